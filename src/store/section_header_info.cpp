/*
 * Loads a section text's header through HDRUtils and cuts three of its fields to the lengths
 * SectionInfo stores, leaving its other members untouched.
 */
#include "store/section_header_info.h"

#include "header/hdr_utils.h"
#include "section/char_table.h"

namespace kvt::store {

int headerToSectionInfo(std::string_view text, const header::HeaderLayout& layout, SectionInfo& info) {
  info.number.clear();
  info.sectionDate.clear();
  info.title.clear();
  header::HDRUtils hdr;
  hdr.setLayout(layout);
  if (hdr.loadHeader(text, false) == 0) return 0;
  // The number box usually carries the label too ("Section 09910"); the
  // number is what follows it.
  std::string_view number = hdr.field(header::kFieldNumber);
  // The label is compared without regard to case: "Section 09910" loses 7 characters and the
  // blank, leaving "09910".
  if (number.size() >= 7) {
    std::string label(number.substr(0, 7));
    for (auto& c : label) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (label == "SECTION") {
      number.remove_prefix(7);
      while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    }
  }
  info.number = std::string(number.substr(0, 5));
  info.sectionDate = hdr.field(header::kFieldDate).substr(0, 15);
  // Converting before cutting makes the limit count Windows-1252 characters.
  info.title = section::CharTable::instance().dosToWindows(hdr.field(header::kFieldTitle)).substr(0, 79);
  return 1;
}

}  // namespace kvt::store
