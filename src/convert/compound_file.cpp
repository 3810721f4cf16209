// The compound-file directory reader: FAT sector list from the header and
// the DIFAT chain, then the directory chain through the FAT.
#include "convert/compound_file.h"

namespace kvt::convert {
namespace {

// The caller must make sure four bytes exist at `at`. The step through unsigned char stops bytes
// from 0x80 up from being sign-extended into the higher ones.
std::uint32_t le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

struct Layout {
  std::string_view bytes;
  std::size_t sectorSize = 512;
  std::size_t sectorCount = 0;  // whole sectors after the header

  // The sector's bytes, or an empty view when it lies outside the file.
  std::string_view sector(std::uint32_t n) const {
    if (n >= sectorCount) return {};
    // The header takes the first sector-sized slot, hence the added 1: with 512-byte sectors,
    // sector 0 starts at byte 512.
    return bytes.substr((static_cast<std::size_t>(n) + 1) * sectorSize, sectorSize);
  }
};

}  // namespace

// `entries` is emptied at once and stays empty on each failure; `cause` is written only on
// failure.
int readCompoundDirectory(std::string_view bytes, std::vector<CompoundEntry>& entries, std::string& cause) {
  entries.clear();
  if (bytes.size() < kCompoundHeaderSize || bytes.substr(0, 8) != kCompoundSignature) {
    cause = "not a compound document";
    return kCompoundNotCompound;
  }
  const std::uint16_t shift = le16(bytes, 30);
  // Only 512-byte (9) and 4096-byte (12) sectors pass, which also keeps the shift below within
  // range.
  if (shift != 9 && shift != 12) {
    cause = "compound document with a sector shift of " + std::to_string(shift);
    return kCompoundDamaged;
  }
  Layout layout{bytes, std::size_t{1} << shift, 0};
  // Without this test the subtraction below would wrap round for a 600-byte file with 4096-byte
  // sectors.
  if (bytes.size() < layout.sectorSize) {
    cause = "compound document shorter than one sector";
    return kCompoundDamaged;
  }
  layout.sectorCount = bytes.size() / layout.sectorSize - 1;
  const std::size_t perSector = layout.sectorSize / 4;

  // The FAT sector numbers: 109 in the header, the rest in DIFAT sectors.
  std::vector<std::uint32_t> fatSectors;
  const std::uint32_t fatCount = le32(bytes, 44);
  // Checking the claimed count against the file's size bounds the list built below.
  if (fatCount > layout.sectorCount) {
    cause = "compound document claims " + std::to_string(fatCount) + " FAT sectors in a file of " +
            std::to_string(layout.sectorCount);
    return kCompoundDamaged;
  }
  for (std::size_t i = 0; i < kCompoundHeaderFatEntries && fatSectors.size() < fatCount; ++i) {
    fatSectors.push_back(le32(bytes, 76 + 4 * i));
  }
  std::uint32_t difat = le32(bytes, 68);
  // Runs only when the header's entries were not enough. The last four bytes of a DIFAT sector
  // link to the next one, so a 512-byte sector brings 127 numbers. The step limit ends a chain
  // that loops.
  for (std::size_t steps = 0; fatSectors.size() < fatCount; ++steps) {
    const std::string_view s = layout.sector(difat);
    if (s.empty() || steps > layout.sectorCount) {
      cause = "compound document with a broken DIFAT chain";
      return kCompoundDamaged;
    }
    for (std::size_t i = 0; i + 1 < perSector && fatSectors.size() < fatCount; ++i) {
      fatSectors.push_back(le32(s, 4 * i));
    }
    difat = le32(s, layout.sectorSize - 4);
  }
  // Looks up the sector that follows `n`. With 512-byte sectors, sector 300 is entry 44 of the
  // third FAT sector. `n` is passed by value, so the caller may give one variable as both input
  // and output.
  auto next = [&](std::uint32_t n, std::uint32_t& out) {
    const std::size_t fatIndex = n / perSector;
    if (fatIndex >= fatSectors.size()) return false;
    const std::string_view s = layout.sector(fatSectors[fatIndex]);
    if (s.empty()) return false;
    out = le32(s, 4 * (n % perSector));
    return true;
  };

  // The directory chain.
  std::uint32_t dir = le32(bytes, 48);
  // A chain that ends at once gives success with no entries. As above, the step limit catches a
  // chain that comes back on itself.
  for (std::size_t steps = 0; dir != kEndOfChain; ++steps) {
    const std::string_view s = layout.sector(dir);
    if (s.empty() || steps > layout.sectorCount) {
      entries.clear();
      cause = "compound document with a broken directory chain";
      return kCompoundDamaged;
    }
    for (std::size_t at = 0; at + kCompoundEntrySize <= s.size(); at += kCompoundEntrySize) {
      const int type = static_cast<unsigned char>(s[at + 66]);
      if (type == 0) continue;
      const std::size_t nameBytes = le16(s, at + 64);
      CompoundEntry e;
      e.type = type;
      // The length counts the terminating NUL; a length beyond the field is damage.
      const std::size_t units = nameBytes >= 2 && nameBytes <= kCompoundNameBytes ? nameBytes / 2 - 1 : 0;
      for (std::size_t u = 0; u < units; ++u) e.name.push_back(static_cast<char16_t>(le16(s, at + 2 * u)));
      entries.push_back(std::move(e));
    }
    // The link is followed only after the sector's entries are taken; if it cannot be read, those
    // already collected are dropped.
    if (!next(dir, dir)) {
      entries.clear();
      cause = "compound document with a directory sector outside its FAT";
      return kCompoundDamaged;
    }
  }
  return kCompoundOk;
}

bool hasCompoundStream(const std::vector<CompoundEntry>& entries, std::u16string_view name) {
  for (const CompoundEntry& e : entries) {
    // Type 2 is a stream, so a storage of the same name does not count; the name must match
    // exactly, case included.
    if (e.type == 2 && e.name == name) return true;
  }
  return false;
}

}  // namespace kvt::convert
