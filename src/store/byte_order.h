// Little-endian encoding of the integers in project files, on any host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvt::store {

inline std::uint16_t getU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t getU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void putU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void putU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A NUL-terminated text field of `size` bytes: the bytes before the first
// NUL (all of them when there is none).
inline std::string_view getText(const std::uint8_t* p, std::size_t size) {
  std::size_t n = 0;
  while (n < size && p[n] != 0) ++n;
  return std::string_view(reinterpret_cast<const char*>(p), n);
}
// Writes a text field: at most size - 1 bytes, NUL-padded to the size.
inline void putText(std::uint8_t* p, std::size_t size, std::string_view text) {
  const std::size_t n = text.size() < size ? text.size() : size - 1;
  for (std::size_t i = 0; i < size; ++i) p[i] = i < n ? static_cast<std::uint8_t>(text[i]) : 0;
}

}  // namespace kvt::store
