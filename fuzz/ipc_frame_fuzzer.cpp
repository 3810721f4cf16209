// Fuzzes the IPC frame decoder with any byte stream, frame after frame.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ipc_frame.h"

using namespace kvt::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  Frame frame;
  std::size_t used = 0;
  while (decodeFrame(rest, frame, used) == DecodeResult::kFrame) {
    if (used == 0 || used > rest.size()) __builtin_trap();
    // What was decoded encodes to the same bytes.
    if (encodeFrame(frame) != rest.substr(0, used)) __builtin_trap();
    rest.remove_prefix(used);
  }
  return 0;
}
