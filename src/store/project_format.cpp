/*
 * Translates between the fixed byte positions of a project file's records and the structs used in
 * memory, and builds the first content of new records and blocks. Encoders and decoders are pairs
 * that repeat the same literal offsets, so a change on one side must be made on the other. A
 * section entry is coded by handing parts of its bytes to the section-info and paragraph-format
 * coders. Signature lines go through formatAreaFromText() and come back through
 * signatureLineFromArea(), with byte 23 of the area telling whether there is a line. Functions
 * given a bare pointer check no length: the caller supplies the full size.
 */
#include "store/project_format.h"

#include <algorithm>
#include <cstring>

#include "store/byte_order.h"

namespace kvt::store {
namespace {

// The parts of a head that differ by kind. The magic has no terminating zero, so it must not be
// handled as a C string.
struct Head {
  char magic[3];
  std::uint8_t v4, v5;
  std::uint16_t size;
};

Head headOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::kProject: return {{'Z', 'U', 'R'}, 1, 1, static_cast<std::uint16_t>(kProjectRecordSize)};
    case RecordKind::kEvent: return {{'E', 'V', 'T'}, 0, 1, static_cast<std::uint16_t>(kEventBlockSize)};
    case RecordKind::kSectionTable:
      return {{'P', 'X', 'Z'}, 0, 1, static_cast<std::uint16_t>(kSectionTableBlockSize)};
    case RecordKind::kChunk: return {{'K', 'V', 'T'}, 0, 1, static_cast<std::uint16_t>(kChunkHeaderSize)};
  }
  // A kind outside the cases above gets an all-zero head.
  return {};
}

// Position is the meaning here: index 0 doubles as the fallback and index 22 is "2007-01". A new
// issue belongs at the end, because an insertion would shift the meaning of every later index.
constexpr std::string_view kIssues[] = {
    "unknown", "1996-01", "1996-02", "1997-01", "1998-01", "1999-01", "2000-01", "2001-01",
    "2002-01", "2003-01", "2004-01", "2004-02", "2004-03", "2004-04", "2005-01", "2005-02",
    "2005-03", "2005-04", "2006-01", "2006-02", "2006-03", "2006-04", "2007-01"};

}  // namespace

void writeHead(std::uint8_t* p, RecordKind kind) {
  const Head h = headOf(kind);
  p[0] = static_cast<std::uint8_t>(h.magic[0]);
  p[1] = static_cast<std::uint8_t>(h.magic[1]);
  p[2] = static_cast<std::uint8_t>(h.magic[2]);
  // Byte 3 is the same for all kinds, which is why Head has no field for it.
  p[3] = 0x11;
  p[4] = h.v4;
  p[5] = h.v5;
  putU16(p + 6, h.size);
}

bool headMatches(const std::uint8_t* p, RecordKind kind) {
  std::uint8_t expected[kHeadSize];
  writeHead(expected, kind);
  // A chunk is recognised by its three magic letters alone, so other values in the rest of its
  // head do not reject it. The other kinds must match the whole head, size field included.
  const std::size_t n = kind == RecordKind::kChunk ? 3 : kHeadSize;
  return std::memcmp(p, expected, n) == 0;
}

// Accented letters are single Latin-1 bytes, not UTF-8, so output in another encoding has to
// convert them. The source kind matters for the master status only, and an unknown status gives an
// empty view.
std::string_view statusWord(std::uint32_t status, std::uint32_t sourceKind, bool french) {
  switch (status) {
    case kStatusMaster:
      if (sourceKind == kSourceSgmlMaster) return french ? "Balis\xE9" : "Structured";
      return french ? "Ma\xEEtre" : "Master";
    case kStatusImported: return french ? "Import\xE9" : "Imported";
    case kStatusFiltered: return french ? "Filtr\xE9" : "Filtered";
    case kStatusSection: return "Section";
    case kStatusEdited: return french ? "Revis\xE9" : "Edited";
    case kStatusSaved: return french ? "Sauvegard\xE9" : "Saved";
    case kStatusInvalid: return "INVALID";
    case kStatusExternal: return french ? "Externale" : "External";
    default: return {};
  }
}

std::string_view masterIssueText(int index) {
  // A negative index or one past the table, such as 23, reads as "unknown" instead of running off
  // the array.
  if (index < 0 || index >= static_cast<int>(std::size(kIssues))) return kIssues[0];
  return kIssues[index];
}

// ---- ParagraphFormat --------------------------------------------------------

ParagraphFormat defaultParagraphFormat() {
  ParagraphFormat f;
  // Gives columns 22, 27, 32 and so on up to 82 for the thirteenth tab.
  for (int i = 0; i < 13; ++i) f.tabColumns[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 5 + 22);
  f.tabKinds.fill(0);
  f.tabKinds[0] = 17;
  return f;
}

// Reads 64 bytes: the font name fills 2 to 33, and the two 13-byte tab arrays fill 38 to 50 and 51
// to 63, so column and kind of one tab lie 13 bytes apart.
ParagraphFormat decodeParagraphFormat(const std::uint8_t* p) {
  ParagraphFormat f;
  f.lineLength = getU16(p);
  f.font = std::string(getText(p + 2, 32));
  f.charSize = p[34];
  f.flags = p[35];
  f.value36 = p[36];
  f.value37 = p[37];
  std::copy(p + 38, p + 51, f.tabColumns.begin());
  std::copy(p + 51, p + 64, f.tabKinds.begin());
  return f;
}

void encodeParagraphFormat(const ParagraphFormat& f, std::uint8_t* p) {
  putU16(p, f.lineLength);
  putText(p + 2, 32, f.font);
  p[34] = f.charSize;
  p[35] = f.flags;
  p[36] = f.value36;
  p[37] = f.value37;
  std::copy(f.tabColumns.begin(), f.tabColumns.end(), p + 38);
  std::copy(f.tabKinds.begin(), f.tabKinds.end(), p + 51);
}

// ---- SectionInfo ------------------------------------------------------------

SectionInfo decodeSectionInfo(const std::uint8_t* p) {
  SectionInfo s;
  s.role = getU32(p);
  s.sourceKind = getU32(p + 4);
  s.status = getU32(p + 8);
  s.versionDate = std::string(getText(p + 12, 11));
  s.versionTime = std::string(getText(p + 23, 9));
  s.selectionBits = p[32];
  s.pageCount = p[33];
  // Bytes 34 to 47, and byte 63 further on, have no field. They are skipped here and written as
  // zero by encodeSectionInfo(), so decoding and encoding again does not carry their content over.
  s.definedMask = p[48];
  s.definedBits = p[49];
  s.userNumber = getU16(p + 50);
  s.masterFlags = getU16(p + 52);
  s.flags54 = getU16(p + 54);
  s.masterIssue = p[56];
  s.number = std::string(getText(p + 57, 6));
  s.sectionDate = std::string(getText(p + 64, 16));
  s.title = std::string(getText(p + 80, 80));
  s.sourceName = std::string(getText(p + 160, 64));
  return s;
}

void encodeSectionInfo(const SectionInfo& s, std::uint8_t* p) {
  // Clearing first gives the bytes without a field a defined value; it must stay ahead of the
  // field writes.
  std::memset(p, 0, kSectionInfoSize);
  putU32(p, s.role);
  putU32(p + 4, s.sourceKind);
  putU32(p + 8, s.status);
  putText(p + 12, 11, s.versionDate);
  putText(p + 23, 9, s.versionTime);
  p[32] = s.selectionBits;
  p[33] = s.pageCount;
  p[48] = s.definedMask;
  p[49] = s.definedBits;
  putU16(p + 50, s.userNumber);
  putU16(p + 52, s.masterFlags);
  putU16(p + 54, s.flags54);
  p[56] = s.masterIssue;
  putText(p + 57, 6, s.number);
  putText(p + 64, 16, s.sectionDate);
  putText(p + 80, 80, s.title);
  putText(p + 160, 64, s.sourceName);
}

// ---- SectionEntry -----------------------------------------------------------

SectionEntry unusedSectionEntry() {
  // An unused entry is not all zeros: it carries the default column-style layout, while the other
  // fields keep the struct's own initial values.
  SectionEntry e;
  std::uint8_t layout[header::kLayoutRecordSize];
  header::encodeLayout(header::defaultLayout(header::kColumnStyle), layout);
  std::copy(std::begin(layout), std::end(layout), e.layout.begin());
  return e;
}

SectionEntry decodeSectionEntry(const std::uint8_t* p) {
  SectionEntry e;
  e.info = decodeSectionInfo(p);
  e.format = decodeParagraphFormat(p + kEntryFormat);
  std::copy(p + kEntryLayout, p + kEntryLayout + header::kLayoutRecordSize, e.layout.begin());
  e.previous = getU16(p + kEntryPrevious);
  e.byte450 = p[450];
  e.byte451 = p[451];
  e.copyBatch = getU16(p + kEntryCopyBatch);
  e.removalDate = std::string(getText(p + kEntryRemovalDate, 11));
  e.removalTime = std::string(getText(p + kEntryRemovalTime, 9));
  // The chunk's place is held in 32 bits, so a chunk must start below 4 GiB to be addressable.
  e.chunkOffset = getU32(p + kEntryChunkOffset);
  return e;
}

void encodeSectionEntry(const SectionEntry& e, std::uint8_t* p) {
  std::memset(p, 0, kSectionEntrySize);
  encodeSectionInfo(e.info, p);
  encodeParagraphFormat(e.format, p + kEntryFormat);
  std::copy(e.layout.begin(), e.layout.end(), p + kEntryLayout);
  putU16(p + kEntryPrevious, e.previous);
  p[450] = e.byte450;
  p[451] = e.byte451;
  putU16(p + kEntryCopyBatch, e.copyBatch);
  putText(p + kEntryRemovalDate, 11, e.removalDate);
  putText(p + kEntryRemovalTime, 9, e.removalTime);
  putU32(p + kEntryChunkOffset, e.chunkOffset);
}

// ---- Format area --------------------------------------------------------------

FormatArea defaultFormatArea() {
  FormatArea a{};
  const std::uint8_t start[6] = {0, 3, '!', '!', '6', ' '};
  std::copy(std::begin(start), std::end(start), a.begin());
  // Rises by 5 from 54 at index 6 and reaches the cap of 104 at index 16; indexes 17 to 20 stay at
  // 104.
  for (int i = 6; i <= 20; ++i) a[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::min(54 + 5 * (i - 6), 104));
  a[21] = 104;
  const char mid[] = "!U ! ! #";
  // Copies eight characters without the terminating zero, to bytes 22 to 29. The 'U' lands on byte
  // 23, where signatureLineFromArea() takes it to mean that the text had no signature line.
  std::copy(mid, mid + 8, a.begin() + 22);
  for (int i = 30; i <= 60; ++i) a[static_cast<std::size_t>(i)] = ' ';
  a[30] = '!';
  a[46] = '!';
  a[61] = '+';
  return a;
}

bool hasSignatureLine(std::string_view text) {
  return text.size() >= 2 && text[0] == '\0' && text[1] == '\x03';
}

// `lineLength` receives how many leading bytes of the text belong to the signature line, CR LF
// included, so the caller can split off the data behind it. It is 0 when there is no line, and
// never more than the text's size.
FormatArea formatAreaFromText(std::string_view text, std::size_t& lineLength) {
  lineLength = 0;
  if (!hasSignatureLine(text)) return defaultFormatArea();
  FormatArea a{};
  const std::size_t n = std::min(text.size(), kFormatAreaSize);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), a.begin());
  const auto cr = text.substr(0, n).find('\r');
  // The CR must be at index 63 or later to count as ending a font part. That fits
  // signatureLineFromArea(), which looks for the closing zero from index 62 on.
  if (cr != std::string_view::npos && cr + 1 >= 64) {
    // A line with a font part: everything from its CR on is filled with 254.
    std::fill(a.begin() + static_cast<std::ptrdiff_t>(cr), a.end(), 254);
    // With the CR at index 70 this gives 72: 70 bytes of line plus CR and LF.
    lineLength = std::min(text.size(), cr + 2);
  } else {
    // A line of 46 bytes without font part, then CR LF.
    std::fill(a.begin() + 46, a.end(), 0);
    lineLength = std::min<std::size_t>(text.size(), 48);
  }
  // Overwrites whatever the text had here, so that a 'U' in the line cannot be mistaken for the
  // default area's mark.
  a[23] = '!';
  return a;
}

// Rebuilds the line including its CR LF, or returns an empty string for an area marked as having
// none.
std::string signatureLineFromArea(const FormatArea& a) {
  if (a[23] == 'U') return {};
  std::size_t length = 46;
  if (a[46] != 0) {
    length = kFormatAreaSize;
    // The search starts at 62 because earlier bytes may be zero, as byte 0 of a signature line is.
    // The zero found is kept: at index 70 the line has 71 bytes before CR LF. Without a zero the
    // whole area is used.
    for (std::size_t i = 62; i < kFormatAreaSize; ++i) {
      if (a[i] == 0) {
        length = i + 1;
        break;
      }
    }
  }
  std::string line(reinterpret_cast<const char*>(a.data()), length);
  line.append("\r\n");
  return line;
}

// ---- Blocks -------------------------------------------------------------------

std::array<std::uint8_t, kProjectRecordSize> newProjectRecord(bool french, int headerStyle) {
  std::array<std::uint8_t, kProjectRecordSize> r{};
  std::uint8_t* p = r.data();
  writeHead(p, RecordKind::kProject);
  putU32(p + kProjectGeneration, 3);
  p[kProjectLanguage] = french ? 1 : 0;
  putText(p + kProjectName, kProjectNameSize, "NewProject");
  // The stored style is held to 0 to 2, while the layout below is chosen from the raw argument.
  // Both agree: 5 is stored as 2 and gets the row layout, -1 is stored as 0 and gets the column
  // layout.
  p[kProjectHeaderStyle] = static_cast<std::uint8_t>(std::clamp(headerStyle, 0, 2));
  header::encodeLayout(header::defaultLayout(headerStyle > 1 ? header::kRowStyle : header::kColumnStyle),
                       std::span<std::uint8_t, header::kLayoutRecordSize>(p + kProjectLayout,
                                                                          header::kLayoutRecordSize));
  for (int i = 0; i < 4; ++i) putU16(p + kProjectMargins + 2 * i, 25);
  p[kProjectLocOptions] = 7;
  ParagraphFormat f = defaultParagraphFormat();
  // The default format comes without this flag, so it has to be set before encoding.
  f.flags = kFormatValid;
  encodeParagraphFormat(f, p + kProjectFormat);
  putU16(p + 582, 10);
  putU32(p + 584, 2);
  p[kProjectTrailer] = 0x11;
  p[kProjectTrailer + 1] = 'M';
  p[kProjectTrailer + 2] = 'E';
  p[kProjectTrailer + 3] = 'T';
  return r;
}

// Checks the two ends of the record, head and trailer; the fields between them are not examined,
// so a true result says nothing about their values.
bool projectRecordValid(std::span<const std::uint8_t, kProjectRecordSize> r) {
  return headMatches(r.data(), RecordKind::kProject) && r[kProjectTrailer] == 0x11 &&
         r[kProjectTrailer + 1] == 'M' && r[kProjectTrailer + 2] == 'E' && r[kProjectTrailer + 3] == 'T';
}

void initSectionTableBlock(std::uint8_t* block) {
  std::memset(block, 0, kSectionTableBlockSize);
  writeHead(block, RecordKind::kSectionTable);
  // Encoded once per slot, since the zeros from the memset would leave the entries without their
  // default layout.
  const SectionEntry unused = unusedSectionEntry();
  for (int i = 0; i < kEntriesPerBlock; ++i) {
    encodeSectionEntry(unused, block + kEntriesOffset + static_cast<std::size_t>(i) * kSectionEntrySize);
  }
}

// Behind the head an empty event block is all zeros, unlike a section-table block, whose slots
// need content.
void initEventBlock(std::uint8_t* block) {
  std::memset(block, 0, kEventBlockSize);
  writeHead(block, RecordKind::kEvent);
}

}  // namespace kvt::store
