// The project file (".spp"): one file holding a project's settings and
// every version of every section.
//
//   FILE OFFSET  CONTENT
//             0  ProjectRecord, 672 bytes
//           672  first EventBlock, 976 bytes (once a section was added)
//          1648  first SectionTableBlock, 33152 bytes
//   34800 on     section data chunks and further section-table blocks, in
//                the order they were appended
//
// Every record starts with an 8-byte head: three magic characters, 0x11,
// two version bytes and its 2-byte size. Event blocks and section-table
// blocks each form a chain: the 4-byte integer at offset 8 of a block is the
// distance to the next block of its kind, 0 ending the chain. Only the
// project record and the blocks are ever rewritten in place; everything else
// is appended. All integers are little-endian.
//
// SectionTableBlock (33152 bytes):
//   OFFSET  SIZE  MEANING
//        0     8  head 'P','X','Z',0x11,0,1, size
//        8     4  distance to the next section-table block; 0 = last
//       22     2  entries in use, 0..64 (used in order)
//      384 64x512 SectionEntry records
//
// SectionEntry (512 bytes):
//        0   224  SectionInfo
//      224    64  ParagraphFormat
//      288   160  header layout record
//      448     2  previous-version link: 0 none, else 0x8000 + section code
//      450     2  copied unchanged with the entry
//      452     2  copy batch
//      456    11  removal date "YYYY/MM/DD"; empty = present
//      467     9  removal time "HH:MM:SS"
//      476     4  chunk offset from the start of the entry's block; 0 = no data
//
// Chunk: a 160-byte ChunkHeader ('K','V','T'; name length at 8, data length
// at 12, the 96-byte format area at 64), the chunk name, the data, and 0xFF
// padding to a multiple of 16 of name + data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "header/header_layout.h"

namespace kvt::store {

inline constexpr std::size_t kHeadSize = 8;
inline constexpr std::size_t kProjectRecordSize = 672;
inline constexpr std::size_t kEventBlockSize = 976;
inline constexpr std::size_t kSectionTableBlockSize = 33152;
inline constexpr std::size_t kChunkHeaderSize = 160;
inline constexpr std::size_t kSectionEntrySize = 512;
inline constexpr std::size_t kSectionInfoSize = 224;
inline constexpr std::size_t kParagraphFormatSize = 64;
inline constexpr std::size_t kFormatAreaSize = 96;
inline constexpr std::size_t kFormatAreaOffset = 64;  // in the chunk header
inline constexpr std::size_t kEntriesOffset = 384;
inline constexpr int kEntriesPerBlock = 64;
inline constexpr int kMaxBlocks = 16;
inline constexpr int kMaxEntries = kEntriesPerBlock * kMaxBlocks;
inline constexpr int kMaxEventBlocks = 10;
inline constexpr int kEventEntries = 24;

inline constexpr std::uint64_t kFirstEventOffset = kProjectRecordSize;
inline constexpr std::uint64_t kFirstBlockOffset = kFirstEventOffset + kEventBlockSize;
inline constexpr std::uint64_t kFirstChunkOffset = kFirstBlockOffset + kSectionTableBlockSize;

static_assert(kFirstBlockOffset == 1648);
static_assert(kFirstChunkOffset == 34800);
static_assert(kEntriesOffset + kEntriesPerBlock * kSectionEntrySize == kSectionTableBlockSize);
static_assert(kSectionInfoSize + kParagraphFormatSize + header::kLayoutRecordSize + 64 == kSectionEntrySize);
static_assert(kFormatAreaOffset + kFormatAreaSize == kChunkHeaderSize);
static_assert(16 + 24 * 8 + 24 * 32 == kEventBlockSize);

// Offsets inside a SectionEntry.
inline constexpr std::size_t kEntryFormat = 224;
inline constexpr std::size_t kEntryLayout = 288;
inline constexpr std::size_t kEntryPrevious = 448;
inline constexpr std::size_t kEntryCopyBatch = 452;
inline constexpr std::size_t kEntryRemovalDate = 456;
inline constexpr std::size_t kEntryRemovalTime = 467;
inline constexpr std::size_t kEntryChunkOffset = 476;

// Offsets inside a ProjectRecord.
inline constexpr std::size_t kProjectGeneration = 8;
inline constexpr std::size_t kProjectLanguage = 12;
inline constexpr std::size_t kProjectName = 13;
inline constexpr std::size_t kProjectNameSize = 81;
inline constexpr std::size_t kProjectLocked = 96;
inline constexpr std::size_t kProjectHeaderStyle = 97;
inline constexpr std::size_t kProjectLayoutSet = 98;
inline constexpr std::size_t kProjectOption = 99;
inline constexpr std::size_t kProjectLayout = 100;
inline constexpr std::size_t kProjectLayout2 = 260;
inline constexpr std::size_t kProjectCopyCounter = 438;
inline constexpr std::size_t kProjectMargins = 472;
inline constexpr std::size_t kProjectLocOptions = 480;
inline constexpr std::size_t kProjectLocNumber = 488;
inline constexpr std::size_t kProjectFormat = 516;
inline constexpr std::size_t kProjectTrailer = 668;

// Record kinds and their heads.
enum class RecordKind { kProject, kEvent, kSectionTable, kChunk };
void writeHead(std::uint8_t* p, RecordKind kind);
// All 8 bytes for the project record and the blocks; the 3 magic
// characters for a chunk header.
bool headMatches(const std::uint8_t* p, RecordKind kind);

// Status codes (SectionInfo offset 8); written to project files, never
// renumber.
enum SectionStatus : std::uint32_t {
  kStatusMaster = 0,
  kStatusImported = 1,
  kStatusFiltered = 2,
  kStatusSection = 3,
  kStatusEdited = 4,
  kStatusSaved = 5,
  kStatusInvalid = 6,
  kStatusExternal = 7,
  kStatusLocFile = 8,  // List of Contents top and bottom files
  kStatusFirst = kStatusMaster,
  kStatusLast = kStatusLocFile,
  kStatusAny = 9,  // in filters only
};

// Source kinds (SectionInfo offset 4); written to project files, never
// renumber. Other values are kept as stored.
enum SourceKind : std::uint32_t {
  kSourceSectionText = 0,
  kSourceSgmlMaster = 1,
  kSourceExternal = 5,
  kSourceUnknownForm = 7,
  kSourceAny = 8,  // in filters only
};

// Roles (SectionInfo offset 0); written to project files, never renumber.
enum SectionRole : std::uint32_t {
  kRoleOrdinary = 0,
  kRoleLocTop = 1,
  kRoleLocBottom = 2,
  kRoleExternalEntry = 3,
};

// The word the section list shows for a status ("Structured" for a master
// of source kind 1), English or French (Windows-1252).
std::string_view statusWord(std::uint32_t status, std::uint32_t sourceKind, bool french);
inline constexpr std::string_view kRemovedWord = "Removed";
inline constexpr std::string_view kRemovedWordFrench = "Enlev\xE9";

// "unknown", "1996-01", ... "2007-01"; "unknown" outside the table.
std::string_view masterIssueText(int index);

// ---- ParagraphFormat (64 bytes) -------------------------------------------

enum FormatFlags : std::uint8_t {
  kFormatFrench = 0x01,
  kFormatLayoutOption = 0x02,
  kOwnLayoutOption = 0x04,
  kOwnLineLength = 0x08,
  kOwnFont = 0x10,
  kOwnCharSize = 0x20,
  kOwnTabs = 0x40,
  kFormatValid = 0x80,
};

struct ParagraphFormat {
  std::uint16_t lineLength = 660;  // hundredths of an inch; bit 15: fixed
  std::string font = "Courier New";
  std::uint8_t charSize = 11;
  std::uint8_t flags = 0;
  std::uint8_t value36 = 0;
  std::uint8_t value37 = 3;
  std::array<std::uint8_t, 13> tabColumns{};
  std::array<std::uint8_t, 13> tabKinds{};

  bool operator==(const ParagraphFormat&) const = default;
};
ParagraphFormat defaultParagraphFormat();
ParagraphFormat decodeParagraphFormat(const std::uint8_t* p);
void encodeParagraphFormat(const ParagraphFormat& f, std::uint8_t* p);

// ---- SectionInfo (224 bytes) ----------------------------------------------

struct SectionInfo {
  std::uint32_t role = kRoleOrdinary;
  std::uint32_t sourceKind = kSourceSectionText;
  std::uint32_t status = kStatusMaster;
  std::string versionDate;  // "YYYY/MM/DD"
  std::string versionTime;  // "HH:MM:SS"
  std::uint8_t selectionBits = 0;
  std::uint8_t pageCount = 0;
  std::uint8_t definedMask = 0;
  std::uint8_t definedBits = 0;
  std::uint16_t userNumber = 0;
  std::uint16_t masterFlags = 0;
  std::uint16_t flags54 = 0;
  std::uint8_t masterIssue = 0;
  std::string number;       // 5 characters
  std::string sectionDate;  // at most 15
  std::string title;        // at most 79, Windows-1252
  std::string sourceName;   // at most 63

  bool operator==(const SectionInfo&) const = default;
};
SectionInfo decodeSectionInfo(const std::uint8_t* p);
// Writes every named field; the bytes the record leaves zero are zeroed.
void encodeSectionInfo(const SectionInfo& info, std::uint8_t* p);

// ---- SectionEntry (512 bytes) ---------------------------------------------

struct SectionEntry {
  SectionInfo info;
  ParagraphFormat format = defaultParagraphFormat();
  std::array<std::uint8_t, header::kLayoutRecordSize> layout{};
  std::uint16_t previous = 0;  // 0 none, else 0x8000 + section code
  std::uint8_t byte450 = 0;
  std::uint8_t byte451 = 0;
  std::uint16_t copyBatch = 0;
  std::string removalDate;  // empty: present
  std::string removalTime;
  std::uint32_t chunkOffset = 0;  // from the start of the entry's block; 0 = no data

  bool removed() const { return !removalDate.empty(); }
  bool operator==(const SectionEntry&) const = default;
};
// An unused entry: info zero, default format, default column-style layout.
SectionEntry unusedSectionEntry();
SectionEntry decodeSectionEntry(const std::uint8_t* p);
void encodeSectionEntry(const SectionEntry& e, std::uint8_t* p);

// ---- Format area (96 bytes of the chunk header) ----------------------------

using FormatArea = std::array<std::uint8_t, kFormatAreaSize>;
// The content used for a text without signature line (byte 23 'U').
FormatArea defaultFormatArea();
// True when the text begins with a signature line (00 03).
bool hasSignatureLine(std::string_view text);
// Moves the signature line of `text` into a format area: returns the area
// and the number of bytes of the line (with CR LF) taken off the text. A
// text without signature line gives the default area and 0.
FormatArea formatAreaFromText(std::string_view text, std::size_t& lineLength);
// The signature line rebuilt from an area (with CR LF); empty for 'U'.
std::string signatureLineFromArea(const FormatArea& area);

// ---- Blocks -----------------------------------------------------------------

// The default project record of a new project.
std::array<std::uint8_t, kProjectRecordSize> newProjectRecord(bool french, int headerStyle);
bool projectRecordValid(std::span<const std::uint8_t, kProjectRecordSize> record);

// A new section-table block: head, no entries, every entry unused.
void initSectionTableBlock(std::uint8_t* block);
// A new event block: head, all zero.
void initEventBlock(std::uint8_t* block);

// Chunk sizes: 160 + name + data + padding to a multiple of 16.
inline std::size_t chunkPadding(std::size_t nameLength, std::size_t dataLength) {
  return (16 - (nameLength + dataLength) % 16) % 16;
}

// The padding after a chunk whose header, name and data take `body` bytes.
inline std::size_t chunkPaddingAfter(std::uint64_t body) {
  return chunkPadding(0, static_cast<std::size_t>((body - kChunkHeaderSize) % 16));
}

}  // namespace kvt::store
