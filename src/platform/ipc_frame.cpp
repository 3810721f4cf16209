#include "platform/ipc_frame.h"

namespace kvt::platform {

std::string encodeFrame(const Frame& f) {
  const std::string_view item = std::string_view(f.item).substr(0, 0xFFFF);
  const std::size_t rest = kFrameHead - 4 + item.size() + f.data.size();
  std::string out;
  out.reserve(4 + rest);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((rest >> (8 * i)) & 0xFF));
  out.push_back(static_cast<char>(f.kind));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((f.transaction >> (8 * i)) & 0xFF));
  out.push_back(static_cast<char>(item.size() & 0xFF));
  out.push_back(static_cast<char>(item.size() >> 8));
  out.append(item).append(f.data);
  return out;
}

DecodeResult decodeFrame(std::string_view b, Frame& f, std::size_t& consumed) {
  consumed = 0;
  if (b.size() < 4) return DecodeResult::kNeedMore;
  std::size_t rest = 0;
  for (int i = 0; i < 4; ++i) rest |= static_cast<std::size_t>(static_cast<unsigned char>(b[static_cast<std::size_t>(i)])) << (8 * i);
  if (rest < kFrameHead - 4 || rest > kMaxFrame - 4) return DecodeResult::kMalformed;
  if (b.size() < 4 + rest) {
    // The kind is known early: reject junk without waiting for its body.
    if (b.size() > 4) {
      const auto kind = static_cast<unsigned char>(b[4]);
      if (kind < static_cast<unsigned char>(FrameKind::kFirst) || kind > static_cast<unsigned char>(FrameKind::kLast)) {
        return DecodeResult::kMalformed;
      }
    }
    return DecodeResult::kNeedMore;
  }
  const auto kind = static_cast<unsigned char>(b[4]);
  if (kind < static_cast<unsigned char>(FrameKind::kFirst) || kind > static_cast<unsigned char>(FrameKind::kLast)) {
    return DecodeResult::kMalformed;
  }
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])); };
  const std::size_t itemLength = byte(9) | byte(10) << 8;
  if (kFrameHead - 4 + itemLength > rest) return DecodeResult::kMalformed;
  f.kind = static_cast<FrameKind>(kind);
  f.transaction = byte(5) | byte(6) << 8 | byte(7) << 16 | byte(8) << 24;
  f.item.assign(b.substr(kFrameHead, itemLength));
  f.data.assign(b.substr(kFrameHead + itemLength, rest - (kFrameHead - 4) - itemLength));
  consumed = 4 + rest;
  return DecodeResult::kFrame;
}

}  // namespace kvt::platform
