// A line record of the editor format: one text line and its attribute line,
// as the editor-format exporter builds them while it writes a section.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "section/line_reader.h"

namespace kvt::section {

struct LineRecord {
  std::uint8_t level = 0;                               // level byte of the text line
  std::string text;                                     // at most 160 bytes
  std::uint8_t attributeByte = kAttributeLineFirst;     // 0x40 + tab level
  std::string attributes;                               // at most 160 bytes

  void setText(std::string_view t) { text.assign(t.substr(0, kMaxLineText)); }
  void setAttributes(std::string_view a) { attributes.assign(a.substr(0, kMaxLineText)); }
};

}  // namespace kvt::section
