// Fuzzes the master SGML converter: any bytes as a master document are read
// as events, converted into section text in both languages and with each
// filter, and read for their section description. Entity files are looked
// up in an empty folder, so references to them fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sgml/sgml_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kvt::sgml::SGMLParser parser;  // one converter for the program, as in the application
  if (size == 0) return 0;
  const int options = data[0];
  const std::string_view doc(reinterpret_cast<const char*>(data + 1), size - 1);
  parser.setBuffer(doc, "/nonexistent-kvt-fuzz");
  std::string out;
  const std::size_t written = parser.convertBuffer(options & 1, out, (options >> 1) % 3);
  if (written != out.size()) __builtin_trap();
  // Every section text line ends in CR LF.
  if (!out.empty() && !out.ends_with("\r\n")) __builtin_trap();
  parser.setBuffer(doc);
  parser.readSectionInfo();
  if (parser.sectionInfo().number.size() > 5) __builtin_trap();
  return 0;
}
