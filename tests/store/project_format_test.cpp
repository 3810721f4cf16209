// Records of the project file: heads, the new project record, paragraph
// formats, section infos and entries, status words, master issues, the
// format area of a chunk and chunk padding.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "header/header_layout.h"
#include "store/project_format.h"

namespace kvt::store {
namespace {

// ---- Little helpers that build raw bytes without the store's own code ------

void le16(std::uint8_t* p, std::uint16_t v) {
  // Low byte first whatever the host's byte order, so 0x8234 becomes 0x34, 0x82. The expected
  // bytes then don't depend on the encoder under test.
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void le32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}
// Copies the characters only, without a closing NUL. The callers start from zeroed arrays and
// leave room after the text, so the NUL and the padding are already there.
void text(std::uint8_t* p, std::string_view s) { std::memcpy(p, s.data(), s.size()); }

// Uses the header module's own encoder. The tests that compare with this result therefore check
// that a store record carries the right layout in the right place, not how a layout is encoded.
std::array<std::uint8_t, header::kLayoutRecordSize> layoutBytes(int style) {
  std::array<std::uint8_t, header::kLayoutRecordSize> b{};
  header::encodeLayout(header::defaultLayout(style), b);
  return b;
}

// A signature line as the section editor writes it (default tabs and
// values), with the French mark and a first format value of 2 so that it
// differs from the default area. With a font part it ends after the NUL of
// the font name; without, after byte 45. Both end in CR LF.
std::string signatureLine(std::string_view font, bool withFontPart) {
  // Blanks stand for zero in most of the line, because small numbers are stored with 32 added to
  // keep them printable. '!' is thus 1 and a space is 0.
  std::string s(62, ' ');
  // The NUL and 0x03 at the front are what marks a text as starting with a signature line. The
  // tests for texts without one break one of these two bytes.
  s[0] = '\0';
  s[1] = '\x03';
  s[2] = '!';
  s[3] = '!';
  s[4] = '6';
  s[5] = ' ';
  // Tab columns 22, 27, 32 and so on, each with 32 added. k = 0 gives 54 and k = 10 gives 104.
  // From k = 11 on the sum would be 109 and more, so it is held at 104, which is column 72.
  for (int k = 0; k < 13; ++k) s[static_cast<std::size_t>(6 + k)] = static_cast<char>(std::min(54 + 5 * k, 104));
  s[19] = s[18];
  s[20] = s[18];
  s[21] = 'h';  // 72 characters
  s[22] = '!';
  s[23] = '!';
  s[25] = '!';
  s[27] = '!';
  // The default area has a space here, meaning 0. The 2 lets a test tell a line that was really
  // read from an area that was merely left at its defaults.
  s[28] = static_cast<char>(2 + 32);
  s[29] = static_cast<char>(3 + 32);
  // A tab kind is split over two bytes, 16 positions apart. Kind 17 is 0x11, so both nibbles are 1
  // and both bytes are '!'. The byte at 46 already belongs to the font part, so the short form
  // loses the high nibble.
  s[30] = '!';  // first tab kind 17: low nibble 1
  s[45] = '!';  // French
  s[46] = '!';  // first tab kind 17: high nibble 1
  s[61] = static_cast<char>(11 + 32);
  // The short form is 46 bytes plus CR LF, 48 in all. This is the count the reader is expected to
  // remove for a line without a font part.
  if (!withFontPart) return s.substr(0, 46) + "\r\n";
  s.append(font);
  // The NUL sits at 62 plus the font length and the CR right after it. Even an empty font name
  // therefore puts the CR at index 63, the lowest index that still counts as a line with a font
  // part.
  s.push_back('\0');
  s.append("\r\n");
  return s;
}

// ---- Heads ------------------------------------------------------------------

struct HeadCase {
  // Shown only in failure messages, since one test loops over all the cases.
  const char* label;
  RecordKind kind;
  std::array<std::uint8_t, 8> bytes;
};

// Bytes 6 and 7 hold a size, low byte first. The project record has 0x02A0 = 672, which ends right
// after its trailer at 668..671. The section table has 0x8180 = 33152, which is 384 bytes of block
// fields plus 64 entries of 512.
constexpr HeadCase kHeads[] = {
    {"project record", RecordKind::kProject, {'Z', 'U', 'R', 0x11, 0x01, 0x01, 0xA0, 0x02}},
    {"event block", RecordKind::kEvent, {'E', 'V', 'T', 0x11, 0x00, 0x01, 0xD0, 0x03}},
    {"section-table block", RecordKind::kSectionTable, {'P', 'X', 'Z', 0x11, 0x00, 0x01, 0x80, 0x81}},
    {"chunk header", RecordKind::kChunk, {'K', 'V', 'T', 0x11, 0x00, 0x01, 0xA0, 0x00}},
};

TEST(ProjectFormatHead, EachRecordKindWritesItsEightBytes) {
  for (const HeadCase& c : kHeads) {
    std::array<std::uint8_t, 10> buf;
    // The two extra bytes keep this filler unless the writer runs past the head. Filling the first
    // eight as well shows that zero bytes of the head are really written.
    buf.fill(0xEE);
    writeHead(buf.data(), c.kind);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(buf[i], c.bytes[i]) << c.label << " byte " << i;
    EXPECT_EQ(buf[8], 0xEE) << c.label << ": nothing written past the head";
    EXPECT_TRUE(headMatches(c.bytes.data(), c.kind)) << c.label;
  }
}

TEST(ProjectFormatHead, BlocksCompareAllEightBytesChunksOnlyTheMagic) {
  for (const HeadCase& c : kHeads) {
    const bool chunk = c.kind == RecordKind::kChunk;
    for (std::size_t i = 0; i < 8; ++i) {
      auto damaged = c.bytes;
      // Flipping a single bit guarantees a changed value, whatever the byte was before, so no case
      // can pass by chance.
      damaged[i] ^= 0x40;
      // For a chunk only bytes 0..2 decide, so even a changed 0x11 at byte 3 is accepted. For the
      // other kinds one wrong byte anywhere in the eight must cause a refusal.
      const bool expected = chunk && i >= 3;
      EXPECT_EQ(headMatches(damaged.data(), c.kind), expected) << c.label << ", byte " << i << " changed";
    }
  }
}

TEST(ProjectFormatHead, OneKindsHeadIsNotAnothers) {
  for (const HeadCase& a : kHeads) {
    // Since a chunk is told by its three letters alone, those letters must differ from the ones of
    // every other kind. This loop would fail if a new kind reused them.
    for (const HeadCase& b : kHeads) {
      if (a.kind == b.kind) continue;
      EXPECT_FALSE(headMatches(a.bytes.data(), b.kind)) << a.label << " read as " << b.label;
    }
  }
}

// ---- New project record ------------------------------------------------------

struct NewProjectCase {
  const char* label;
  bool french;
  int headerStyle;
  std::uint8_t languageByte;
  // The style as stored in the record, kept apart from the layout style below because the two can
  // differ.
  std::uint8_t styleByte;
  int layoutStyle;
};

// The last case has no header style. The record then stores style 0, yet its layout area still
// holds a complete column-style layout and not zeros.
constexpr NewProjectCase kNewProjects[] = {
    {"English, column style", false, 1, 0, 1, header::kColumnStyle},
    {"French, column style", true, 1, 1, 1, header::kColumnStyle},
    {"English, row style", false, 2, 0, 2, header::kRowStyle},
    {"French, row style", true, 2, 1, 2, header::kRowStyle},
    {"English, no header style", false, 0, 0, 0, header::kColumnStyle},
};

// The range is half open: byte `to` is not checked. Neighbouring calls can therefore use the same
// number as the end of one area and the start of the next.
void expectZero(const std::uint8_t* r, std::size_t from, std::size_t to, const char* label) {
  for (std::size_t i = from; i < to; ++i) EXPECT_EQ(r[i], 0) << label << ": byte " << i << " should be zero";
}

TEST(ProjectFormatNewProject, DefaultsAtTheirOffsets) {
  for (const NewProjectCase& c : kNewProjects) {
    SCOPED_TRACE(c.label);
    const auto rec = newProjectRecord(c.french, c.headerStyle);
    const std::uint8_t* r = rec.data();

    const std::uint8_t head[8] = {'Z', 'U', 'R', 0x11, 1, 1, 0xA0, 0x02};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(r[i], head[i]) << "head byte " << i;
    EXPECT_EQ(r[8], 3) << "format generation";
    expectZero(r, 9, 12, "generation high bytes");
    EXPECT_EQ(r[12], c.languageByte) << "language flag";
    // Ten characters from offset 13, so the name ends at 22 and everything from 23 up to 95 must
    // be zero. The name is the same in a French project.
    const std::string_view name = "NewProject";
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(r + 13), name.size()), name);
    expectZero(r, 13 + name.size(), 96, "rest of the name and the two bytes after it");
    EXPECT_EQ(r[96], 0) << "locked flag";
    EXPECT_EQ(r[97], c.styleByte) << "header style";
    EXPECT_EQ(r[99], 0) << "project option byte";

    // The layout fills 100..259. Comparing it as a whole covers all its bytes, and the two single
    // checks after the loop pin the style and box count to literal numbers, so that an error
    // shared with the header encoder would still show.
    const auto layout = layoutBytes(c.layoutStyle);
    for (std::size_t i = 0; i < layout.size(); ++i) EXPECT_EQ(r[100 + i], layout[i]) << "layout byte " << i;
    EXPECT_EQ(r[101], c.layoutStyle) << "style byte of the default layout";
    EXPECT_EQ(r[106], c.layoutStyle == header::kRowStyle ? 6 : 5) << "box count of the default layout";
    expectZero(r, 260, 434, "second layout area and option values");
    expectZero(r, 440, 472, "reserved before the margins");

    // Each margin is a 16-bit value with the low byte first, so margin m lies at 472 + 2m and its
    // high byte at 473 + 2m. The last one ends at 479, just before the List of Contents bits.
    for (int m = 0; m < 4; ++m) {
      EXPECT_EQ(r[472 + 2 * m], 25) << "margin " << m;
      EXPECT_EQ(r[473 + 2 * m], 0) << "margin " << m << " high byte";
    }
    EXPECT_EQ(r[480], 7) << "List of Contents bits";
    expectZero(r, 481, 488, "bytes after the List of Contents bits");
    expectZero(r, 492, 516, "reserved before the paragraph format");

    // Paragraph format at 516.
    EXPECT_EQ(r[516], 0x94) << "line length 660, low byte";
    EXPECT_EQ(r[517], 0x02) << "line length 660, high byte";
    // The length 12 is given so that the NUL after the name is compared too. A view made from the
    // literal alone would stop before it.
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(r + 518), 12), std::string_view("Courier New\0", 12));
    EXPECT_EQ(r[550], 11) << "character size";
    EXPECT_NE(r[551] & 0x80, 0) << "valid flag";
    // The mask 0x7C covers bits 2 to 6 only. The valid flag is bit 7, and the two lowest bits are
    // left out of this check.
    EXPECT_EQ(r[551] & 0x7C, 0) << "no own-value marks pushed yet";
    EXPECT_EQ(r[552], 0) << "first format value";
    EXPECT_EQ(r[553], 3) << "second format value";
    // Plain column numbers, without the 32 that the format area of a chunk adds: 22 for the first
    // and 82 for the last. There is no limit at 72 here either.
    for (int k = 0; k < 13; ++k) EXPECT_EQ(r[554 + k], 22 + 5 * k) << "tab column " << k;
    EXPECT_EQ(r[567], 17) << "first tab kind";
    expectZero(r, 568, 580, "other tab kinds");

    expectZero(r, 580, 582, "580");
    EXPECT_EQ(r[582], 10);
    EXPECT_EQ(r[583], 0);
    EXPECT_EQ(r[584], 2);
    expectZero(r, 585, 588, "584 high bytes");
    expectZero(r, 588, 668, "reserved before the trailer");
    EXPECT_EQ(r[668], 0x11);
    EXPECT_EQ(r[669], 'M');
    EXPECT_EQ(r[670], 'E');
    EXPECT_EQ(r[671], 'T');

    // Ties the writer to the reader's check: what newProjectRecord builds must be accepted as it
    // is, in every language and style.
    EXPECT_TRUE(projectRecordValid(rec));
  }
}

TEST(ProjectFormatNewProject, ValidOnlyWithRightHeadAndTrailer) {
  // One undamaged record serves as the source of all copies, so each case below changes exactly
  // one byte and the refusal can only come from that byte.
  const auto good = newProjectRecord(false, 1);
  struct Damage {
    const char* label;
    std::size_t offset;
    std::uint8_t value;
  };
  const Damage damages[] = {
      {"magic", 0, 'X'},          {"0x11 of the head", 3, 0x12}, {"first version byte", 4, 0},
      {"second version byte", 5, 2}, {"size", 6, 0xA1},           {"trailer 0x11", 668, 0x10},
      {"trailer M", 669, 'm'},    {"trailer E", 670, 'F'},       {"trailer T", 671, 0},
  };
  for (const Damage& d : damages) {
    auto rec = good;
    rec[d.offset] = d.value;
    EXPECT_FALSE(projectRecordValid(rec)) << d.label;
  }
  auto edited = good;
  // The validity check looks at the head and the trailer, not at the contents between them. Were
  // it to cover the name or the lock, a normal edit would make a project unreadable.
  edited[kProjectName] = 'P';  // a name change keeps the record valid
  edited[kProjectLocked] = 1;
  EXPECT_TRUE(projectRecordValid(edited));
}

// ---- ParagraphFormat -----------------------------------------------------------

TEST(ProjectFormatParagraph, DefaultFormat) {
  const ParagraphFormat f = defaultParagraphFormat();
  EXPECT_EQ(f.lineLength, 660);
  EXPECT_EQ(f.font, "Courier New");
  EXPECT_EQ(f.charSize, 11);
  EXPECT_EQ(f.value36, 0);
  EXPECT_EQ(f.value37, 3);
  for (std::size_t k = 0; k < 13; ++k) {
    EXPECT_EQ(f.tabColumns[k], k * 5 + 22) << "tab column " << k;
    EXPECT_EQ(f.tabKinds[k], k == 0 ? 17 : 0) << "tab kind " << k;
  }

  std::array<std::uint8_t, 64> b;
  // A zeroed buffer would hide an encoder that skips its padding. With 0xAA underneath, the zero
  // checks below pass only if those bytes are really written.
  b.fill(0xAA);
  encodeParagraphFormat(f, b.data());
  EXPECT_EQ(b[0], 0x94);
  EXPECT_EQ(b[1], 0x02);
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(b.data() + 2), 11), "Courier New");
  expectZero(b.data(), 13, 34, "font name padding");
  EXPECT_EQ(b[34], 11);
  EXPECT_EQ(b[36], 0);
  EXPECT_EQ(b[37], 3);
  EXPECT_EQ(b[38], 22);
  EXPECT_EQ(b[50], 82);
  EXPECT_EQ(b[51], 17);
  expectZero(b.data(), 52, 64, "tab kinds 2 to 13");
}

std::array<std::uint8_t, 64> fullParagraphBytes() {
  std::array<std::uint8_t, 64> b{};
  // The top bit marks the length as fixed and the rest is hundredths of an inch. 0x8000 | 564 is
  // 0x8234, so a decoder that drops the top bit would return 564 and fail the comparison.
  le16(b.data(), 0x8000 | 564);  // fixed line length of 5.64 inches
  text(b.data() + 2, "Arial Narrow");
  b[34] = 12;
  b[35] = 0xFF;
  b[36] = 1;
  b[37] = 4;
  // Columns 10, 14 up to 58, then kinds 0x12 up to 0x1E. All values differ from each other and
  // from the defaults, so a swapped index or a field left at its default is noticed.
  for (int k = 0; k < 13; ++k) b[static_cast<std::size_t>(38 + k)] = static_cast<std::uint8_t>(10 + 4 * k);
  for (int k = 0; k < 13; ++k) b[static_cast<std::size_t>(51 + k)] = static_cast<std::uint8_t>(0x12 + k);
  return b;
}

TEST(ProjectFormatParagraph, DecodeReadsEveryFieldAndEncodeGivesTheSameBytes) {
  const auto raw = fullParagraphBytes();
  const ParagraphFormat f = decodeParagraphFormat(raw.data());
  EXPECT_EQ(f.lineLength, 0x8000 | 564);
  EXPECT_EQ(f.font, "Arial Narrow");
  EXPECT_EQ(f.charSize, 12);
  EXPECT_EQ(f.flags, 0xFF);
  EXPECT_EQ(f.value36, 1);
  EXPECT_EQ(f.value37, 4);
  EXPECT_EQ(f.tabColumns[0], 10);
  EXPECT_EQ(f.tabColumns[12], 58);
  EXPECT_EQ(f.tabKinds[0], 0x12);
  EXPECT_EQ(f.tabKinds[12], 0x1E);

  std::array<std::uint8_t, 64> again;
  again.fill(0xAA);
  encodeParagraphFormat(f, again.data());
  // Compares all 64 bytes, padding of the font name included. This works because the source array
  // was zeroed, and the encoder must clear what follows the NUL.
  EXPECT_EQ(again, raw);
}

TEST(ProjectFormatParagraph, EncodeDecodeKeepsEveryField) {
  ParagraphFormat f;
  f.lineLength = 0x8000 | 720;
  f.font = "Times New Roman";
  f.charSize = 10;
  f.flags = kFormatFrench | kOwnFont | kOwnTabs | kFormatValid;
  f.value36 = 7;
  f.value37 = 9;
  for (std::size_t k = 0; k < 13; ++k) {
    // The columns fall from 100 to 88, the reverse of the usual rising order. The codec must carry
    // them as they are, without sorting or checking them.
    f.tabColumns[k] = static_cast<std::uint8_t>(100 - k);
    f.tabKinds[k] = static_cast<std::uint8_t>(0x21 + k);
  }
  std::array<std::uint8_t, 64> b{};
  encodeParagraphFormat(f, b.data());
  // Goes the other way from the test above, from fields to bytes and back. A field that is missing
  // in either direction comes back with its default and breaks the equality.
  EXPECT_EQ(decodeParagraphFormat(b.data()), f);
}

TEST(ProjectFormatParagraph, FontNameIsCutToThirtyOneCharactersAndNul) {
  struct Case {
    const char* label;
    std::string font;
    std::string stored;
  };
  // The name field is bytes 2..33, 32 in all, and the last is kept for the NUL. That leaves 31
  // characters; a name of 32 is the first to be cut. The cut is silent, so the caller learns of it
  // only by reading the name back.
  const Case cases[] = {
      {"31 characters fit", std::string(31, 'F'), std::string(31, 'F')},
      {"32 characters lose one", std::string(32, 'G'), std::string(31, 'G')},
      {"45 characters", std::string(45, 'H'), std::string(31, 'H')},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    ParagraphFormat f = defaultParagraphFormat();
    f.font = c.font;
    std::array<std::uint8_t, 64> b;
    b.fill(0xAA);
    encodeParagraphFormat(f, b.data());
    EXPECT_EQ(b[33], 0) << c.label << ": the last byte of the name field is a NUL";
    EXPECT_EQ(b[34], 11) << c.label << ": the character size is not overwritten";
    EXPECT_EQ(decodeParagraphFormat(b.data()).font, c.stored) << c.label;
  }
}

// ---- SectionInfo -------------------------------------------------------------

std::array<std::uint8_t, kSectionInfoSize> fullInfoBytes() {
  std::array<std::uint8_t, kSectionInfoSize> b{};
  // Offsets are written as plain numbers and not taken from the store's constants, so moving a
  // constant by mistake makes these tests fail. The three numbers differ, so mixing up the fields
  // shows as well.
  le32(b.data() + 0, 3);
  le32(b.data() + 4, 7);
  le32(b.data() + 8, 5);
  text(b.data() + 12, "2006/03/14");
  text(b.data() + 23, "13:45:09");
  b[32] = 0x03;
  b[33] = 42;
  b[48] = 0x81;
  b[49] = 0x01;
  // 1234 is 0x04D2, and each of the 16-bit values here has two different bytes. Reading one of
  // them in the wrong byte order gives another number.
  le16(b.data() + 50, 1234);
  le16(b.data() + 52, 0xBEEF);
  le16(b.data() + 54, 0x0102);
  b[56] = 22;
  text(b.data() + 57, "01355");
  text(b.data() + 64, "March 14, 2006");
  // 0xE9 is a single Windows-1252 byte and not valid UTF-8 in this place. The codec has to pass it
  // through unchanged, as any conversion would alter the length and the file's bytes.
  text(b.data() + 80, "B\xE9ton coul\xE9 en place");
  text(b.data() + 160, "C:\\Masters\\03300.sgm");
  return b;
}

TEST(ProjectFormatSectionInfo, DecodeReadsEveryFieldAndEncodeGivesTheSameBytes) {
  const auto raw = fullInfoBytes();
  const SectionInfo s = decodeSectionInfo(raw.data());
  EXPECT_EQ(s.role, 3u);
  EXPECT_EQ(s.sourceKind, 7u);
  EXPECT_EQ(s.status, 5u);
  EXPECT_EQ(s.versionDate, "2006/03/14");
  EXPECT_EQ(s.versionTime, "13:45:09");
  EXPECT_EQ(s.selectionBits, 0x03);
  EXPECT_EQ(s.pageCount, 42);
  EXPECT_EQ(s.definedMask, 0x81);
  EXPECT_EQ(s.definedBits, 0x01);
  EXPECT_EQ(s.userNumber, 1234);
  EXPECT_EQ(s.masterFlags, 0xBEEF);
  EXPECT_EQ(s.flags54, 0x0102);
  EXPECT_EQ(s.masterIssue, 22);
  EXPECT_EQ(s.number, "01355");
  EXPECT_EQ(s.sectionDate, "March 14, 2006");
  EXPECT_EQ(s.title, "B\xE9ton coul\xE9 en place");
  EXPECT_EQ(s.sourceName, "C:\\Masters\\03300.sgm");

  std::array<std::uint8_t, kSectionInfoSize> again;
  again.fill(0xAA);
  encodeSectionInfo(s, again.data());
  EXPECT_EQ(again, raw);
}

TEST(ProjectFormatSectionInfo, EncodeDecodeKeepsEveryField) {
  SectionInfo s;
  s.role = kRoleLocTop;
  s.sourceKind = kSourceSgmlMaster;
  s.status = kStatusLocFile;
  s.versionDate = "1999/12/31";
  s.versionTime = "23:59:59";
  s.selectionBits = 0xA5;
  s.pageCount = 255;
  s.definedMask = 0x0F;
  s.definedBits = 0x05;
  s.userNumber = 65535;
  s.masterFlags = 0x8001;
  s.flags54 = 0x7FFE;
  s.masterIssue = 13;
  s.number = "09910";
  // The texts from here on have the greatest length that fits, one less than their fields of 16,
  // 80 and 64 bytes. They must survive whole, with no character lost to the NUL.
  s.sectionDate = std::string(15, 'D');
  s.title = std::string(79, 'T');
  s.sourceName = std::string(63, 'S');
  std::array<std::uint8_t, kSectionInfoSize> b{};
  encodeSectionInfo(s, b.data());
  EXPECT_EQ(decodeSectionInfo(b.data()), s);
}

TEST(ProjectFormatSectionInfo, ZeroInfoIsAllZeroBytesAndReservedBytesAreCleared) {
  std::array<std::uint8_t, kSectionInfoSize> b;
  b.fill(0xAA);
  // An empty info must give all zeros even over old contents. An unused entry of the section table
  // depends on this, as its first 224 bytes are such an info.
  encodeSectionInfo(SectionInfo{}, b.data());
  expectZero(b.data(), 0, kSectionInfoSize, "zero info");

  b.fill(0xAA);
  // Repeats the check with every field filled, since only then could a value or text spill into
  // the reserved bytes 34..47 or into byte 63 between the number and the section date.
  encodeSectionInfo(decodeSectionInfo(fullInfoBytes().data()), b.data());
  expectZero(b.data(), 34, 48, "reserved 34..47");
  EXPECT_EQ(b[63], 0) << "byte after the section number";
}

TEST(ProjectFormatSectionInfo, TextsAreCutToTheirFieldsWithANul) {
  struct Case {
    const char* label;
    // A setter and a getter per field let one loop run the same checks on all six texts. `offset`
    // and `size` describe the field in bytes, its NUL included.
    std::function<void(SectionInfo&, const std::string&)> set;
    std::function<std::string(const SectionInfo&)> get;
    std::size_t offset;
    std::size_t size;
  };
  const Case cases[] = {
      {"version date", [](SectionInfo& s, const std::string& v) { s.versionDate = v; },
       [](const SectionInfo& s) { return s.versionDate; }, 12, 11},
      {"version time", [](SectionInfo& s, const std::string& v) { s.versionTime = v; },
       [](const SectionInfo& s) { return s.versionTime; }, 23, 9},
      {"section number", [](SectionInfo& s, const std::string& v) { s.number = v; },
       [](const SectionInfo& s) { return s.number; }, 57, 6},
      {"section date", [](SectionInfo& s, const std::string& v) { s.sectionDate = v; },
       [](const SectionInfo& s) { return s.sectionDate; }, 64, 16},
      {"title", [](SectionInfo& s, const std::string& v) { s.title = v; },
       [](const SectionInfo& s) { return s.title; }, 80, 80},
      {"source name", [](SectionInfo& s, const std::string& v) { s.sourceName = v; },
       [](const SectionInfo& s) { return s.sourceName; }, 160, 64},
  };
  for (const Case& c : cases) {
    // Every field one character too long and far too long; the neighbours
    // keep their values.
    for (std::size_t extra : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
      SectionInfo s = decodeSectionInfo(fullInfoBytes().data());
      std::string value;
      // For the section number, with a size of 6, the lengths are 5, 6 and 45: an exact fit, one
      // too many and far too many. In each case "abcde" is stored. The letters run on from 'a', so
      // a cut at the wrong end or place gives a different text.
      for (std::size_t i = 0; i < c.size - 1 + extra; ++i) value.push_back(static_cast<char>('a' + i % 26));
      c.set(s, value);
      std::array<std::uint8_t, kSectionInfoSize> b;
      b.fill(0xAA);
      encodeSectionInfo(s, b.data());
      EXPECT_EQ(b[c.offset + c.size - 1], 0) << c.label << " +" << extra << ": last byte is the NUL";
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + c.offset), c.size - 1),
                value.substr(0, c.size - 1))
          << c.label << " +" << extra;
      const SectionInfo back = decodeSectionInfo(b.data());
      EXPECT_EQ(c.get(back), value.substr(0, c.size - 1)) << c.label << " +" << extra;
      const SectionInfo original = decodeSectionInfo(fullInfoBytes().data());
      SectionInfo others = back;
      // Puts the original text back into the one field that was changed. If the long value had run
      // into the next field, or the encoder had disturbed another, the two infos would still
      // differ.
      c.set(others, c.get(original));
      EXPECT_EQ(others, original) << c.label << " +" << extra << ": neighbours keep their values";
    }
  }
}

// ---- SectionEntry ------------------------------------------------------------

std::array<std::uint8_t, kSectionEntrySize> fullEntryBytes() {
  std::array<std::uint8_t, kSectionEntrySize> b{};
  const auto info = fullInfoBytes();
  // The entry is put together from the records tested above: the info at 0..223, the paragraph
  // format at 224..287 and the layout at 288..447. Its own fields start at 448.
  std::copy(info.begin(), info.end(), b.begin());
  const auto format = fullParagraphBytes();
  std::copy(format.begin(), format.end(), b.begin() + 224);
  // Steps of 7, modulo 256, give 160 different values, so a layout copied with a shift is found.
  // The last byte is 159 * 7 + 1 = 1114, which is 90 after the cut to a byte. It isn't a
  // meaningful layout: the entry must carry these bytes unread.
  for (std::size_t i = 0; i < 160; ++i) b[288 + i] = static_cast<std::uint8_t>(i * 7 + 1);
  le16(b.data() + 448, 0x8000 + 65);
  b[450] = 0x5A;
  b[451] = 0xA5;
  le16(b.data() + 452, 3);
  text(b.data() + 456, "2006/04/01");
  text(b.data() + 467, "08:15:00");
  le32(b.data() + 476, 0x00012345);
  return b;
}

TEST(ProjectFormatSectionEntry, DecodeReadsEveryFieldAndEncodeGivesTheSameBytes) {
  const auto raw = fullEntryBytes();
  const SectionEntry e = decodeSectionEntry(raw.data());
  EXPECT_EQ(e.info, decodeSectionInfo(fullInfoBytes().data()));
  EXPECT_EQ(e.format, decodeParagraphFormat(fullParagraphBytes().data()));
  EXPECT_EQ(e.format.font, "Arial Narrow");
  EXPECT_EQ(e.layout[0], 1);
  EXPECT_EQ(e.layout[159], static_cast<std::uint8_t>(159 * 7 + 1));
  EXPECT_EQ(e.previous, 0x8000 + 65);
  EXPECT_EQ(e.byte450, 0x5A);
  EXPECT_EQ(e.byte451, 0xA5);
  EXPECT_EQ(e.copyBatch, 3);
  EXPECT_EQ(e.removalDate, "2006/04/01");
  EXPECT_EQ(e.removalTime, "08:15:00");
  EXPECT_TRUE(e.removed());
  EXPECT_EQ(e.chunkOffset, 0x00012345u);

  std::array<std::uint8_t, kSectionEntrySize> again;
  // The two gaps checked at the end, 454..455 and 480..511, belong to no field. They come out as
  // zero only if the encoder clears them itself.
  again.fill(0xAA);
  encodeSectionEntry(e, again.data());
  EXPECT_EQ(again, raw);
  expectZero(again.data(), 454, 456, "after the copy batch");
  expectZero(again.data(), 480, 512, "tail of the entry");
}

TEST(ProjectFormatSectionEntry, EncodeDecodeKeepsEveryField) {
  // Starts from the unused entry and changes only some fields, so the equality at the end also
  // covers default values sitting beside set ones.
  SectionEntry e = unusedSectionEntry();
  e.info.status = kStatusSaved;
  e.info.number = "01355";
  e.info.title = "Cast-in-Place Concrete";
  e.format.lineLength = 700;
  e.format.font = "Lucida Console";
  e.format.flags = kFormatValid | kOwnLineLength;
  e.layout[4] = 4;
  e.layout[152] = 0x12;
  e.previous = 0x8000 + 1023;
  e.byte450 = 1;
  e.byte451 = 2;
  e.copyBatch = 7;
  e.removalDate = "2007/01/02";
  e.removalTime = "03:04:05";
  // Has the top bit set, so an offset held or widened as a signed number on the way would come
  // back different.
  e.chunkOffset = 0xFFFFFFF0u;
  std::array<std::uint8_t, kSectionEntrySize> b{};
  encodeSectionEntry(e, b.data());
  EXPECT_EQ(decodeSectionEntry(b.data()), e);
}

TEST(ProjectFormatSectionEntry, RemovalStampIsCutAndEmptyMeansPresent) {
  SectionEntry e = unusedSectionEntry();
  EXPECT_FALSE(e.removed());
  // Both stamps are longer than their fields. The date has 11 bytes from 456 and the time 9 from
  // 467, so an uncut date would run into the time and an uncut time into the chunk offset at 476.
  e.removalDate = "2006/04/01 and more";
  e.removalTime = "08:15:00.250";
  std::array<std::uint8_t, kSectionEntrySize> b;
  b.fill(0xAA);
  encodeSectionEntry(e, b.data());
  EXPECT_EQ(b[466], 0) << "NUL closing the date";
  EXPECT_EQ(b[475], 0) << "NUL closing the time";
  const SectionEntry back = decodeSectionEntry(b.data());
  EXPECT_EQ(back.removalDate, "2006/04/01");
  EXPECT_EQ(back.removalTime, "08:15:00");
  // The cut leaves a stamp in place, so the entry still counts as removed after reading it back.
  // Only the entry without a stamp, checked at the start, counts as present.
  EXPECT_TRUE(back.removed());
}

TEST(ProjectFormatSectionEntry, UnusedEntry) {
  const SectionEntry e = unusedSectionEntry();
  EXPECT_EQ(e.info, SectionInfo{});
  EXPECT_EQ(e.format, defaultParagraphFormat());
  // An unused entry isn't all zeros: it carries a usable default format and a column-style layout.
  // Code that looks for free entries can't simply compare with 512 zero bytes.
  EXPECT_EQ(e.layout, layoutBytes(header::kColumnStyle));
  EXPECT_EQ(e.previous, 0);
  EXPECT_EQ(e.copyBatch, 0);
  EXPECT_FALSE(e.removed());
  EXPECT_EQ(e.chunkOffset, 0u);

  std::array<std::uint8_t, kSectionEntrySize> b;
  b.fill(0xAA);
  encodeSectionEntry(e, b.data());
  expectZero(b.data(), 0, 224, "section info");
  // The format starts at 224 and the layout at 288, so these are format offsets 0, 2, 34, 38 and
  // 51 and layout offsets 1, 4, 5 and 6. Literal values are used because the comparisons above
  // rely on the store's and header's own functions.
  EXPECT_EQ(b[224], 0x94) << "default line length";
  EXPECT_EQ(b[226], 'C') << "default font";
  EXPECT_EQ(b[258], 11) << "default character size";
  EXPECT_EQ(b[262], 22) << "first default tab column";
  EXPECT_EQ(b[275], 17) << "first default tab kind";
  EXPECT_EQ(b[288 + 1], header::kColumnStyle) << "layout style";
  EXPECT_EQ(b[288 + 4], 3) << "layout height";
  EXPECT_EQ(b[288 + 5], 72) << "layout width";
  EXPECT_EQ(b[288 + 6], 5) << "layout box count";
  expectZero(b.data(), 448, 512, "links, stamp and chunk offset");
}

// ---- Blocks --------------------------------------------------------------------

TEST(ProjectFormatBlocks, NewSectionTableBlockHasHeadAndUnusedEntries) {
  // A vector because of the size: the block takes more than 32 KB, and the filler again shows
  // which bytes the function writes.
  std::vector<std::uint8_t> b(kSectionTableBlockSize, 0xAA);
  initSectionTableBlock(b.data());
  EXPECT_TRUE(headMatches(b.data(), RecordKind::kSectionTable));
  EXPECT_EQ(b[6], 0x80);
  EXPECT_EQ(b[7], 0x81);
  expectZero(b.data(), 8, 384, "block fields before the entries");
  std::array<std::uint8_t, kSectionEntrySize> unused{};
  encodeSectionEntry(unusedSectionEntry(), unused.data());
  for (int i = 0; i < 64; ++i) {
    // Entry i starts at 384 + 512 * i. The last, number 63, starts at 32640 and ends at 33152,
    // which is the size in the head. All 64 must be set up, since zeros alone would not give a
    // valid default format.
    EXPECT_TRUE(std::equal(unused.begin(), unused.end(), b.begin() + 384 + i * 512)) << "entry " << i;
  }
}

TEST(ProjectFormatBlocks, NewEventBlockIsHeadThenZero) {
  std::vector<std::uint8_t> b(kEventBlockSize, 0xAA);
  initEventBlock(b.data());
  const std::uint8_t head[8] = {'E', 'V', 'T', 0x11, 0, 1, 0xD0, 0x03};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(b[i], head[i]) << "head byte " << i;
  expectZero(b.data(), 8, kEventBlockSize, "event block body");
}

TEST(ProjectFormatBlocks, ChunkPaddingToSixteen) {
  struct Case {
    std::size_t name, data, padding;
  };
  // The padding follows from the sum of both lengths, not from each one by itself. 10 + 6 is 16
  // and needs none, 8 + 9 is 17 and needs 15 to reach 32. A sum that is already a multiple of 16,
  // zero included, gets 0 and not 16.
  const Case cases[] = {
      {0, 0, 0}, {16, 0, 0}, {0, 16, 0}, {10, 6, 0},  {100, 60, 0}, {17, 0, 15}, {0, 17, 15},
      {1, 16, 15}, {5, 0, 11}, {15, 0, 1}, {3, 30, 15}, {0, 1, 15},  {8, 9, 15},  {0, 4095, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chunkPadding(c.name, c.data), c.padding) << "name " << c.name << " + data " << c.data;
  }
}

// ---- Status words and master issues --------------------------------------------

TEST(ProjectFormatWords, StatusWordsInEnglishAndFrench) {
  struct Case {
    std::uint32_t status;
    std::uint32_t sourceKind;
    std::string_view english;
    std::string_view french;
  };
  // The source kind matters for the master status only, and there only for an SGML master, which
  // reads "Structured". An imported section keeps its word even when it comes from such a master.
  // "INVALID" is the same in both languages.
  const Case cases[] = {
      {kStatusMaster, kSourceSectionText, "Master", "Ma\xEEtre"},
      {kStatusMaster, kSourceSgmlMaster, "Structured", "Balis\xE9"},
      {kStatusMaster, kSourceExternal, "Master", "Ma\xEEtre"},
      {kStatusMaster, kSourceUnknownForm, "Master", "Ma\xEEtre"},
      {kStatusImported, kSourceSectionText, "Imported", "Import\xE9"},
      {kStatusImported, kSourceSgmlMaster, "Imported", "Import\xE9"},
      {kStatusFiltered, kSourceSectionText, "Filtered", "Filtr\xE9"},
      {kStatusSection, kSourceSectionText, "Section", "Section"},
      {kStatusEdited, kSourceSectionText, "Edited", "Revis\xE9"},
      {kStatusSaved, kSourceSectionText, "Saved", "Sauvegard\xE9"},
      {kStatusInvalid, kSourceSectionText, "INVALID", "INVALID"},
      {kStatusExternal, kSourceExternal, "External", "Externale"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(statusWord(c.status, c.sourceKind, false), c.english) << "status " << c.status << " kind " << c.sourceKind;
    EXPECT_EQ(statusWord(c.status, c.sourceKind, true), c.french) << "status " << c.status << " kind " << c.sourceKind;
  }
  EXPECT_EQ(kRemovedWord, "Removed");
  EXPECT_EQ(kRemovedWordFrench, "Enlev\xE9");
  // The cast is needed because plain char may be signed. 0xE9 would then be negative and unequal
  // to 233.
  EXPECT_EQ(static_cast<unsigned char>(statusWord(kStatusSaved, 0, true).back()), 0xE9) << "Windows-1252 e acute";
  EXPECT_EQ(static_cast<unsigned char>(statusWord(kStatusMaster, 0, true)[2]), 0xEE) << "Windows-1252 i circumflex";
}

TEST(ProjectFormatWords, MasterIssueTable) {
  const std::string_view table[] = {
      "unknown", "1996-01", "1996-02", "1997-01", "1998-01", "1999-01", "2000-01", "2001-01",
      "2002-01", "2003-01", "2004-01", "2004-02", "2004-03", "2004-04", "2005-01", "2005-02",
      "2005-03", "2005-04", "2006-01", "2006-02", "2006-03", "2006-04", "2007-01"};
  // The index is the number stored in a section's master issue byte, so the order is part of the
  // file format. Inserting an issue in the middle would give other dates to existing files; a new
  // one belongs at the end.
  for (int i = 0; i < 23; ++i) EXPECT_EQ(masterIssueText(i), table[i]) << "index " << i;
  // Index 23 is the first past the table and 255 the largest a byte can hold. Numbers out of
  // range, negative ones too, must give the same word as index 0 and not read outside the table.
  for (int i : {-1, 23, 24, 255, -1000}) EXPECT_EQ(masterIssueText(i), "unknown") << "index " << i;
}

// ---- Format area --------------------------------------------------------------

FormatArea expectedDefaultArea() {
  // Written out by hand as a second source, so that a change to the store's default area is
  // noticed here and not simply copied into the expectation.
  FormatArea a{};
  a[0] = 0;
  a[1] = 3;
  a[2] = '!';
  a[3] = '!';
  a[4] = '6';
  a[5] = ' ';
  // The same columns as in a signature line: 54 is 22 + 32, and from the eleventh on all stay at
  // 104, or column 72.
  const std::uint8_t tabs[15] = {54, 59, 64, 69, 74, 79, 84, 89, 94, 99, 104, 104, 104, 104, 104};
  for (int i = 0; i < 15; ++i) a[static_cast<std::size_t>(6 + i)] = tabs[i];
  a[21] = 104;
  const char mid[8] = {'!', 'U', ' ', '!', ' ', '!', ' ', '#'};
  for (int i = 0; i < 8; ++i) a[static_cast<std::size_t>(22 + i)] = static_cast<std::uint8_t>(mid[i]);
  for (int i = 30; i <= 60; ++i) a[static_cast<std::size_t>(i)] = ' ';
  a[30] = '!';
  a[46] = '!';
  a[61] = '+';
  return a;  // 62..95 zero
}

TEST(ProjectFormatArea, DefaultContentByteByByte) {
  const FormatArea a = defaultFormatArea();
  const FormatArea e = expectedDefaultArea();
  for (std::size_t i = 0; i < kFormatAreaSize; ++i) EXPECT_EQ(a[i], e[i]) << "byte " << i;
  // 'U' marks an area that came from no signature line. As long as it stands here,
  // signatureLineFromArea returns an empty text, so saving doesn't add a line the section never
  // had.
  EXPECT_EQ(a[23], 'U');
}

TEST(ProjectFormatArea, TextWithoutSignatureLineKeepsTheDefaultArea) {
  // Covers an empty text, plain section text, a wrong first byte, a wrong second byte and a text
  // too short to hold both. The lengths are passed because a string built from the literal alone
  // would end at the NUL.
  const std::string texts[] = {
      "",
      "Section 01355\r\nCAST-IN-PLACE CONCRETE\r\n",
      std::string("\x03 no level byte", 15),
      std::string("\0\x04 wrong second byte\r\n", 22),
      std::string("\0", 1),
  };
  for (const std::string& t : texts) {
    // A starting value that can't be right, so the check for 0 shows that the function sets the
    // count even when it finds no line.
    std::size_t removed = 99;
    const FormatArea a = formatAreaFromText(t, removed);
    EXPECT_EQ(a, expectedDefaultArea()) << "text of " << t.size() << " bytes";
    EXPECT_EQ(removed, 0u) << "text of " << t.size() << " bytes";
    EXPECT_FALSE(hasSignatureLine(t));
    EXPECT_EQ(signatureLineFromArea(a), "") << "'U' rebuilds nothing";
  }
  // Two bytes are enough for this test; it doesn't ask for a complete line or a CR.
  EXPECT_TRUE(hasSignatureLine(std::string("\0\x03", 2)));
}

TEST(ProjectFormatArea, SignatureLineWithFontPart) {
  struct Case {
    const char* label;
    std::string font;
  };
  // The lengths sit on the edges of the 96-byte area. With 31 characters the CR is at 94 and the
  // LF at 95; with 32 the CR is at 95 and the LF no longer fits, yet it must still be counted as
  // removed.
  const Case cases[] = {
      {"default font", "Courier New"},
      {"empty font name: CR at position 64", ""},
      {"20-character font name", "ABCDEFGHIJKLMNOPQRST"},
      {"31-character font name: CR LF end the area", std::string(31, 'W')},
      {"32-character font name: CR is the area's last byte", std::string(32, 'V')},
  };
  const std::string body = "Section 01355\r\nCAST-IN-PLACE CONCRETE\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string line = signatureLine(c.font, true);
    const std::size_t cr = line.size() - 2;
    // Stops the case early if the test line is too short to count as one with a font part, since
    // all the expectations below are for that form.
    ASSERT_GE(cr, 63u);
    std::size_t removed = 0;
    const FormatArea a = formatAreaFromText(line + body, removed);
    EXPECT_EQ(removed, line.size()) << "the line with CR LF";
    for (std::size_t i = 0; i < cr && i < kFormatAreaSize; ++i) {
      EXPECT_EQ(a[i], static_cast<std::uint8_t>(line[i])) << "line byte " << i;
    }
    // The area takes the line up to its CR and is filled with 254 from there on. The CR LF isn't
    // kept and has to be added again when the line is rebuilt.
    for (std::size_t i = cr; i < kFormatAreaSize; ++i) EXPECT_EQ(a[i], 254) << "byte " << i << " from the CR on";
    EXPECT_EQ(a[23], '!');
    EXPECT_EQ(signatureLineFromArea(a), line) << "rebuilt with the same bytes";
  }
}

TEST(ProjectFormatArea, StoredLineIsMarkedValid) {
  for (bool fontPart : {true, false}) {
    std::string line = signatureLine("Courier New", fontPart);
    // A line may arrive with 'U' at this place. Storing it as it is would make the area look like
    // the default one, and the line would be lost on the way back, so the reader must put '!'
    // there.
    line[23] = 'U';
    std::size_t removed = 0;
    const FormatArea a = formatAreaFromText(line + "x", removed);
    EXPECT_EQ(a[23], '!') << (fontPart ? "with" : "without") << " font part";
    std::string expected = line;
    expected[23] = '!';
    EXPECT_EQ(signatureLineFromArea(a), expected) << (fontPart ? "with" : "without") << " font part";
  }
}

TEST(ProjectFormatArea, SignatureLineWithoutFontPartTakesFortyEightBytes) {
  const std::string full = signatureLine("Courier New", true);
  struct Case {
    const char* label;
    std::string text;
    std::string rebuilt;
  };
  const std::string body = "Section 09910\r\nPAINTING\r\n";
  const Case cases[] = {
      {"46 bytes and CR LF", signatureLine("", false) + body, signatureLine("", false)},
      {"first CR at position 63", full.substr(0, 62) + "\r\n" + body, full.substr(0, 46) + "\r\n"},
      {"no CR within 96 bytes", std::string("\0\x03", 2) + std::string(150, 'x'),
       std::string("\0\x03", 2) + std::string(21, 'x') + "!" + std::string(22, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::size_t removed = 0;
    const FormatArea a = formatAreaFromText(c.text, removed);
    EXPECT_EQ(removed, 48u);
    for (std::size_t i = 0; i < 46; ++i) {
      // Index 23 is the one byte that may differ from the text, because the valid mark is written
      // over it.
      const std::uint8_t expected = i == 23 ? '!' : static_cast<std::uint8_t>(c.text[i]);
      EXPECT_EQ(a[i], expected) << "byte " << i;
    }
    // Zero here and not 254 as in the long form. The zero at byte 46 is how the rebuilding later
    // knows that there was no font part.
    for (std::size_t i = 46; i < kFormatAreaSize; ++i) EXPECT_EQ(a[i], 0) << "byte " << i << " cleared";
    EXPECT_EQ(signatureLineFromArea(a), c.rebuilt);
  }
}

TEST(ProjectFormatArea, SignatureLineFromAreasBuiltByHand) {
  // Without font part: 46 bytes, whatever follows byte 46.
  FormatArea a = expectedDefaultArea();
  a[23] = '!';
  // This byte alone chooses the short form. The 'Z' at 70 is there to show that leftovers behind
  // it don't bring the font part back.
  a[46] = 0;
  a[70] = 'Z';
  std::string expected(reinterpret_cast<const char*>(a.data()), 46);
  EXPECT_EQ(signatureLineFromArea(a), expected + "\r\n") << "byte 46 zero";

  // With font part: through the NUL after the font name at 62.
  FormatArea f = expectedDefaultArea();
  f[23] = '!';
  const std::string_view font = "Times";
  std::copy(font.begin(), font.end(), f.begin() + 62);
  // The NUL ends the rebuilt line, not the length of the area. "Times" fills 62..66 and the NUL is
  // at 67, so 68 bytes are taken and CR LF makes 70. The 254 bytes after it must not appear in the
  // result.
  f[67] = 0;
  std::fill(f.begin() + 68, f.end(), 254);
  std::string withFont(reinterpret_cast<const char*>(f.data()), 68);
  EXPECT_EQ(signatureLineFromArea(f), withFont + "\r\n") << "font part";
  EXPECT_EQ(signatureLineFromArea(f).size(), 70u);

  // 'U' wins over everything else.
  f[23] = 'U';
  EXPECT_EQ(signatureLineFromArea(f), "");
}

}  // namespace
}  // namespace kvt::store
