#include "index_file.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace kvt::sectioneditor {
namespace {

bool allOf(std::string_view s, int (*test)(int)) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!test(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

template <typename T>
bool number(std::string_view s, T& out) {
  if (!allOf(s, [](int c) { return std::isdigit(c); })) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

bool parseIndexFile(std::string_view content, IndexFile& out, std::string& error) {
  std::string_view line = content.substr(0, content.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (fields.size() < 8) {
    const auto space = line.find(' ', at);
    if (space == std::string_view::npos) break;
    fields.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  if (fields.size() < 8 || at >= line.size()) {
    error = "the line does not have its nine fields";
    return false;
  }
  const std::string_view path = line.substr(at);
  if (!allOf(fields[0], [](int c) { return std::isxdigit(c); }) || fields[0].size() > 8) {
    error = "the topic is not hexadecimal";
    return false;
  }
  IndexFile f;
  f.topic = std::string(fields[0]);
  if (!number(fields[1], f.slot) || !number(fields[2], f.block) || !number(fields[3], f.entry) ||
      !number(fields[7], f.dataLength)) {
    error = "a number field is not a number";
    return false;
  }
  f.editor = std::string(fields[4]);
  f.runMode = std::string(fields[5]);
  f.language = std::string(fields[6]);
  f.dataPath = std::string(path);
  out = std::move(f);
  return true;
}

}  // namespace kvt::sectioneditor
