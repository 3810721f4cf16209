// Fuzzes the header code: a layout record decoded from the first 160 bytes
// (project files are outside input too), the header finder and field
// extraction on the rest, composing, and replacing the header.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "header/hdr_utils.h"
#include "header/header_layout.h"

using namespace kvt::header;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kLayoutRecordSize + 1) return 0;
  const std::uint8_t options = data[0];
  const std::span<const std::uint8_t, kLayoutRecordSize> record(data + 1, kLayoutRecordSize);
  const std::string_view text(reinterpret_cast<const char*>(data + 1 + kLayoutRecordSize),
                              size - 1 - kLayoutRecordSize);

  HeaderLayout layout = decodeLayout(record);
  if (options & 1) layout = defaultLayout((options & 2) ? kRowStyle : kColumnStyle);
  if (options & 4) switchStyle(layout, layout.styleKind() == kRowStyle ? kColumnStyle : kRowStyle);
  recomputeHeight(layout);
  (void)describeLayout("Sec", &layout, layout.styleKind());
  std::uint8_t bytes[kLayoutRecordSize];
  encodeLayout(layout, bytes);

  HDRUtils hdr;
  hdr.setLayout(layout);
  const bool keepBreaks = (options & 8) != 0;
  if (hdr.loadHeader(text, keepBreaks) > 0) {
    for (int f = kFieldFirst; f <= kFieldLast; ++f) {
      if (hdr.field(f).size() > kFieldCapacity[static_cast<std::size_t>(f - 1)]) __builtin_trap();
    }
    if (options & 16) hdr.setField(kFieldTitle, text.substr(0, 200));
    (void)hdr.compose(layout.count, layout.height, layout.width);
    std::string out;
    (void)hdr.replaceHeader(&out, text, (options & 32) ? nullptr : &layout);
  }
  return 0;
}
