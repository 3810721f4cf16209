// Frames of the local IPC channel that stands in for DDE.
//
//   OFFSET  SIZE  MEANING
//        0     4  length of the rest of the frame (little-endian), at most
//                 kMaxFrame - 4
//        4     1  frame kind
//        5     4  transaction number (little-endian): a request's number,
//                 echoed by its reply; 0 on advise data and disconnects
//        9     2  length of the item name (little-endian)
//       11     n  item name (service/topic, item), Windows-1252
//     11+n     m  data, to the end of the frame
//
// A reply whose number is not the one its client waits for belongs to a
// transaction that already timed out: the client drops it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvt::platform {

inline constexpr std::size_t kFrameHead = 11;
inline constexpr std::size_t kMaxFrame = 1 << 20;  // 1 MiB: a section text fits many times

// Frame kinds; spoken by both peers, never renumber.
enum class FrameKind : std::uint8_t {
  kConnect = 1,      // item: topic; data: service
  kConnectAck = 2,
  kConnectNak = 3,
  kExecute = 4,      // data: command
  kPoke = 5,         // item, data
  kRequest = 6,      // item
  kAdviseStart = 7,  // item; data: "hot" or "warm"
  kAdviseStop = 8,   // item
  kAck = 9,
  kNak = 10,
  kBusy = 11,
  kData = 12,        // reply to a request: data
  kAdvise = 13,      // server to client: item, data (empty for a warm link)
  kDisconnect = 14,
  kFirst = kConnect,
  kLast = kDisconnect,
};

struct Frame {
  FrameKind kind = FrameKind::kAck;
  std::string item;
  std::string data;
  std::uint32_t transaction = 0;
};

// The bytes of a frame. Items longer than 65535 bytes are cut; the caller
// keeps data within kMaxFrame.
std::string encodeFrame(const Frame& frame);

enum class DecodeResult { kFrame, kNeedMore, kMalformed };

// Decodes one frame from the front of `buffer`; on kFrame `consumed` says
// how many bytes it took. A length beyond kMaxFrame, an unknown kind or an
// item running past the frame is malformed.
DecodeResult decodeFrame(std::string_view buffer, Frame& frame, std::size_t& consumed);

}  // namespace kvt::platform
