// Small section texts for the converter suites: line records with level
// bytes and attribute lines, behind a signature line that names the KVT or
// ZIR tab format the way the editor writes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvt::convert::testing {

// One record: level byte and text, optionally followed by an attribute line
// (0x40 + attrLevel, then the attribute characters).
struct Rec {
  Rec(int levelByte, std::string lineText) : level(levelByte), text(std::move(lineText)) {}
  Rec(int levelByte, std::string lineText, int attributeLevel, std::string attributes)
      : level(levelByte), text(std::move(lineText)), attrLevel(attributeLevel), attr(std::move(attributes)) {}

  int level = 0;
  std::string text;
  int attrLevel = -1;  // no attribute line
  std::string attr;
};

inline std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// `s` placed so that it begins at column `column`.
inline std::string at(int column, std::string_view s) { return spaces(column - 1) + std::string(s); }

// A two-column line: `left` in the margin, `right` from column `column`.
inline std::string margin(std::string_view left, std::string_view right, int column = 22) {
  std::string s(left);
  s.resize(static_cast<std::size_t>(column - 1), ' ');
  return s + std::string(right);
}

// The records as section text, each line ended by CR LF.
inline std::string recordBytes(const std::vector<Rec>& records) {
  std::string out;
  for (const Rec& r : records) {
    out.push_back(static_cast<char>(r.level));
    out += r.text + "\r\n";
    if (r.attrLevel >= 0) {
      out.push_back(static_cast<char>(0x40 + r.attrLevel));
      out += r.attr + "\r\n";
    }
  }
  return out;
}

enum class Tabs { kKvt, kZir };

// A 46-byte signature line without font part: tab stops (column + 32) at
// bytes 6 to 18, line length 72 at byte 21, the French flag at byte 45.
inline std::string signatureLine(Tabs tabs = Tabs::kKvt, bool french = false) {
  std::string s("\x00\x03!!6 ", 6);
  s += tabs == Tabs::kKvt ? "6;@EJOTY^chhhhhh" : "%*/49>CHMRW\\aaah";
  s += "!! ! ! #!";
  s.resize(45, ' ');
  s += french ? '!' : ' ';
  return s + "\r\n";
}

// A whole section: signature line, then the records.
inline std::string sectionText(const std::vector<Rec>& records, Tabs tabs = Tabs::kKvt, bool french = false) {
  return signatureLine(tabs, french) + recordBytes(records);
}

// Splits a buffer into its records (line ends removed).
inline std::vector<std::string> splitRecords(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const auto lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.emplace_back(line);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  }
  return out;
}

// Printable bytes as they are, every other byte as \xHH.
inline std::string escaped(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string e;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F) {
      e += ch;
    } else {
      e += "\\x";
      e += kHex[c >> 4];
      e += kHex[c & 0x0F];
    }
  }
  return e;
}

}  // namespace kvt::convert::testing
