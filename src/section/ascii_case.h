// Comparisons without regard to case for the keywords, tag and attribute
// names and file-name extensions of the formats. Only the ASCII letters
// fold; every other byte (the DOS and Windows letters among them) compares
// as it is, whatever the locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace kvt::section {

constexpr char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  }
  return true;
}

constexpr bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

constexpr bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

constexpr bool containsNoCase(std::string_view s, std::string_view word) {
  if (word.size() > s.size()) return false;
  for (std::size_t at = 0; at + word.size() <= s.size(); ++at) {
    if (equalsNoCase(s.substr(at, word.size()), word)) return true;
  }
  return false;
}

}  // namespace kvt::section
