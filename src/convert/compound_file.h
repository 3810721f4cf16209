// A reader of the compound-file directory (the container of word-processor
// binary documents), just far enough to list the names of its entries.
//
// Layout (little-endian):
//   OFFSET  SIZE  MEANING
//   0       8     signature D0 CF 11 E0 A1 B1 1A E1
//   30      2     sector shift: 9 (512-byte sectors) or 12 (4096)
//   44      4     number of FAT sectors
//   48      4     first directory sector
//   68      4     first DIFAT sector (0xFFFFFFFE: none)
//   72      4     number of DIFAT sectors
//   76      436   the first 109 FAT sector numbers
// Sector n starts at byte (n + 1) << shift. A DIFAT sector holds FAT sector
// numbers and, in its last four bytes, the next DIFAT sector. The directory
// is a chain of sectors through the FAT, each holding 128-byte entries:
//   0       64    name, UTF-16LE, NUL-terminated
//   64      2     name length in bytes, the NUL included (at most 64)
//   66      1     type: 0 unused, 1 storage, 2 stream, 5 root
//
// Nothing in the file is trusted: every sector number is checked against the
// file's size and every chain is cut after as many steps as the file has
// sectors, so a loop cannot hang the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::convert {

inline constexpr std::string_view kCompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
inline constexpr std::size_t kCompoundHeaderSize = 512;
inline constexpr std::size_t kCompoundHeaderFatEntries = 109;
inline constexpr std::size_t kCompoundEntrySize = 128;
inline constexpr std::size_t kCompoundNameBytes = 64;

inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

// Result codes of the compound-file reader.
inline constexpr int kCompoundOk = 0;
inline constexpr int kCompoundNotCompound = -1;  // no signature, or shorter than its header
inline constexpr int kCompoundDamaged = -2;      // a sector number or size outside the file

// One directory entry's name, in the code units it was stored with (names
// of the streams that matter are ASCII but may start with a control code).
struct CompoundEntry {
  std::u16string name;
  int type = 0;
};

// Reads the directory of the compound file held in `bytes`. On failure
// `entries` is empty and `cause` says why.
[[nodiscard]] int readCompoundDirectory(std::string_view bytes, std::vector<CompoundEntry>& entries,
                                        std::string& cause);

// Whether the directory holds a stream with this name.
bool hasCompoundStream(const std::vector<CompoundEntry>& entries, std::u16string_view name);

}  // namespace kvt::convert
