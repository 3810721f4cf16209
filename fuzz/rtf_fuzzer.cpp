// Fuzzes the RTF reader: any bytes, read whole and as a document cut at the
// converted-text limit. The outputs must stay within what was read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/rtf_parse.h"

using kvt::convert::RTFParse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool cut : {false, true}) {
    RTFParse parser(text, cut);
    const int rc = parser.parseDocument();
    if (rc != kvt::convert::kRtfOk && parser.messages().empty()) __builtin_trap();
    std::size_t headerBytes = 0;
    for (const auto& line : parser.headerLines()) headerBytes += line.size();
    // Every output byte comes from at least one input byte; a paragraph end
    // ("\\par", four bytes) adds CR LF.
    if (headerBytes > size || parser.bodyText().size() > 3 * size + 2) __builtin_trap();
  }
  return 0;
}
