/*
 * Classifies a section file by testing its leading bytes for one signature after another; the
 * first that fits decides.
 */
#include "section/section_file_kind.h"

#include <algorithm>
#include <string>

namespace kvt::section {

SectionFileKind detectSectionFileKind(std::string_view head) {
  if (head.size() >= 3 && head[0] == '\0' && head[1] == '\x03' &&
      (head[2] == ' ' || head[2] == '!')) {
    return kFileSectionText;
  }

  // A lower-case copy makes the SGML and RTF tests ignore the case of A to Z.
  std::string lower(head.substr(0, 120));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  std::string_view rest = lower;
  if (rest.find("<!doctype") != std::string_view::npos) {
    const auto gt = rest.find('>');
    // Cutting through the first '>' keeps the declaration's own text out of the search; without a
    // '>' in the 120 bytes nothing is left to match.
    rest.remove_prefix(gt == std::string_view::npos ? rest.size() : gt + 1);
    const auto first = rest.find_first_not_of(" \t\r\n");
    rest.remove_prefix(first == std::string_view::npos ? rest.size() : first);
  }
  if (rest.find("sect id=") != std::string_view::npos) return kFileSgmlMaster;

  if (head.size() >= 5) {
    std::string_view rtf = std::string_view(lower).substr(0, 5);
    if (rtf == "{\\rtf") return kFileRtf;
  }
  return kFileUnknown;
}

}  // namespace kvt::section
