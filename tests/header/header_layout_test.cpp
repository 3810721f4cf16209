// The header layout record: its 160 bytes, the default layouts of the two
// styles, packing and rebuilding the shape words, switching styles, the
// height rule and the status-line description.
#include "header/header_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kvt::header {
namespace {

using Record = std::array<std::uint8_t, kLayoutRecordSize>;

// The record starts zeroed, so a byte that encodeLayout failed to write would read as 0. The cases
// that put non-zero values in bytes without meaning depend on this to notice a byte that was
// dropped.
Record encode(const HeaderLayout& l) {
  Record r{};
  encodeLayout(l, r);
  return r;
}

HeaderLayout decode(const Record& r) { return decodeLayout(r); }

// Reads four bytes with the lowest first: 01 02 03 04 gives 0x04030201. Each byte is widened to 32
// unsigned bits before its shift, since a promoted byte of 0x80 or more shifted by 24 would not
// fit a signed int. The caller must keep at + 3 inside the record.
std::uint32_t wordAt(const Record& r, std::size_t at) {
  return static_cast<std::uint32_t>(r[at]) | static_cast<std::uint32_t>(r[at + 1]) << 8 |
         static_cast<std::uint32_t>(r[at + 2]) << 16 | static_cast<std::uint32_t>(r[at + 3]) << 24;
}

// A box as the tables give it: columns, lines, gap, alignment.
struct Expected {
  // Columns and lines count from 1 and both ends are included, so 1 to 25 is 25 columns wide. In
  // the tables the gap is 0 for a box that starts at column 1 and 1 for a box that has a neighbour
  // on its left.
  int firstColumn, lastColumn, firstLine, lastLine, gap, alignment;
};

// Uses EXPECT rather than ASSERT, so one wrong box reports all its wrong members at once. The
// field code is not compared here; tests that depend on it check it themselves.
void expectBox(const FieldBox& b, const Expected& e, const std::string& label) {
  EXPECT_EQ(b.firstColumn, e.firstColumn) << label << ": first column";
  EXPECT_EQ(b.lastColumn, e.lastColumn) << label << ": last column";
  EXPECT_EQ(b.firstLine, e.firstLine) << label << ": first line";
  EXPECT_EQ(b.lastLine, e.lastLine) << label << ": last line";
  EXPECT_EQ(b.gap, e.gap) << label << ": gap";
  EXPECT_EQ(b.alignment, e.alignment) << label << ": alignment";
}

// Moves a box without touching its code, gap or alignment, and it leaves the layout's width and
// height alone too. A test that needs those to match the new boxes must set them itself. The
// arguments are cut to one byte, so they must lie within 0 to 255.
void setBox(FieldBox& b, int firstColumn, int lastColumn, int firstLine, int lastLine) {
  b.firstColumn = static_cast<std::uint8_t>(firstColumn);
  b.lastColumn = static_cast<std::uint8_t>(lastColumn);
  b.firstLine = static_cast<std::uint8_t>(firstLine);
  b.lastLine = static_cast<std::uint8_t>(lastLine);
}

// Boxes and the bytes that carry meaning, without the raw copy.
void expectSameShape(const HeaderLayout& got, const HeaderLayout& want, const std::string& label) {
  // Compares the stored style byte, not styleKind(), so 0 and 1 count as different here although
  // both mean column style. The line flags and the two shape words are left out on purpose of the
  // comparison: switching styles fills in a word while the boxes should come back the same.
  EXPECT_EQ(got.style, want.style) << label << ": style";
  EXPECT_EQ(got.count, want.count) << label << ": count";
  EXPECT_EQ(got.height, want.height) << label << ": height";
  EXPECT_EQ(got.width, want.width) << label << ": width";
  // Goes through all eight slots rather than the first count of them, so a box left behind in an
  // unused slot also fails the comparison.
  for (std::size_t i = 0; i < kBoxSlots; ++i) {
    EXPECT_EQ(got.boxes[i], want.boxes[i]) << label << ": box slot " << i + 1;
  }
}

const Expected kColumnTable[5] = {
    {1, 25, 1, 3, 0, kAlignLeft},  {27, 55, 1, 3, 1, kAlignLeft}, {57, 72, 1, 1, 1, kAlignLeft},
    {57, 72, 2, 2, 1, kAlignLeft}, {57, 72, 3, 3, 1, kAlignLeft},
};
const Expected kRowTable[6] = {
    {1, 20, 2, 2, 0, kAlignLeft},  {22, 72, 2, 2, 1, kAlignRight}, {58, 72, 1, 1, 1, kAlignLeft},
    {66, 72, 3, 3, 1, kAlignLeft}, {1, 56, 1, 1, 0, kAlignLeft},   {1, 64, 3, 3, 0, kAlignLeft},
};

// ---- The 160-byte record ------------------------------------------------------

// A stored record with every byte that has no meaning set to an odd value.
Record oddRecord() {
  // Starting from a valid column layout keeps the meaningful bytes of the first six slots at known
  // values, so a test can change a few fields and predict the whole record.
  Record r = encode(defaultLayout(kColumnStyle));
  r[2] = 0xA5;
  r[3] = 0x5A;
  r[7] = 0xEE;
  for (std::size_t slot = 0; slot < kBoxSlots; ++slot) {
    const std::size_t at = kBoxesOffset + slot * kFieldBoxSize;
    // The slot number is mixed into the value, so a byte carried over from the wrong slot does not
    // match.
    r[at + 1] = static_cast<std::uint8_t>(0x80 + slot);
    // The cast keeps the low eight bits: slot index 7 with k = 15 gives 255 + 7 = 262, stored as
    // 6. What this loop writes to the last two slots is replaced by the next one.
    for (std::size_t k = 8; k < kFieldBoxSize; ++k) r[at + k] = static_cast<std::uint8_t>(0x11 * k + slot);
  }
  for (std::size_t at = 104; at < 136; ++at) r[at] = static_cast<std::uint8_t>(at * 7);  // spare slots 7 and 8
  for (std::size_t at = 136; at < 152; ++at) r[at] = static_cast<std::uint8_t>(0xF0 | (at & 0x0F));
  // As little-endian words these are 0x84030201 and 0xCAFEBABE. Both have bit 31 set, so they use
  // the full unsigned range.
  r[152] = 0x01;
  r[153] = 0x02;
  r[154] = 0x03;
  r[155] = 0x84;
  r[156] = 0xBE;
  r[157] = 0xBA;
  r[158] = 0xFE;
  r[159] = 0xCA;
  return r;
}

// A linear congruential generator: the same seed gives the same bytes, so a failing case can be
// repeated. The multiplication wraps modulo 2^32, which is well defined for unsigned values. Bits
// 16 to 23 are taken because the lowest bits of such a generator repeat after very few steps.
Record noiseRecord(std::uint32_t seed) {
  Record r{};
  for (auto& b : r) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 16);
  }
  return r;
}

TEST(HeaderLayoutRecord, RoundTripsByteForByte) {
  // The later records are not sensible layouts. The one filled with 0xFF has a count of 255 for
  // eight slots, for instance. Decoding must therefore accept such values and encoding must return
  // them unchanged, without clamping or tidying up.
  const struct {
    const char* label;
    Record bytes;
  } cases[] = {
      {"default column layout", encode(defaultLayout(kColumnStyle))},
      {"default row layout", encode(defaultLayout(kRowStyle))},
      {"odd values in bytes without meaning", oddRecord()},
      {"all zero", Record{}},
      {"all 0xFF",
       [] {
         Record r;
         r.fill(0xFF);
         return r;
       }()},
      {"noise 1", noiseRecord(1)},
      {"noise 2", noiseRecord(0xDEADBEEF)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encode(decode(c.bytes)), c.bytes) << c.label;
  }
}

TEST(HeaderLayoutRecord, DecodesEveryFieldAtItsOffset) {
  Record r{};
  r[0] = 0x02;
  r[1] = 2;
  r[4] = 7;
  r[5] = 99;
  // The count is 6, yet the loops below fill and check all eight slots: decoding reads the spare
  // boxes whatever the count says.
  r[6] = 6;
  for (std::size_t slot = 0; slot < kBoxSlots; ++slot) {
    // Inside a box the order is first column, first line, last column, last line, unlike setBox,
    // which takes both columns first. The values differ from member to member and from slot to
    // slot, so two swapped offsets show up.
    const std::size_t at = kBoxesOffset + slot * kFieldBoxSize;
    r[at] = static_cast<std::uint8_t>(17 + slot);
    r[at + 2] = static_cast<std::uint8_t>(slot % 2);
    r[at + 3] = slot == 1 ? 3 : 1;
    r[at + 4] = static_cast<std::uint8_t>(10 + slot);  // first column
    r[at + 5] = static_cast<std::uint8_t>(1 + slot);   // first line
    r[at + 6] = static_cast<std::uint8_t>(40 + slot);  // last column
    r[at + 7] = static_cast<std::uint8_t>(2 + slot);   // last line
  }
  r[152] = 0x01;
  r[153] = 0x02;
  r[154] = 0x03;
  r[155] = 0x04;
  r[156] = 0xEF;
  r[157] = 0xBE;
  r[158] = 0xAD;
  r[159] = 0xDE;

  const HeaderLayout l = decode(r);
  EXPECT_EQ(l.lineFlags, 0x02);
  EXPECT_EQ(l.style, 2);
  EXPECT_EQ(l.styleKind(), kRowStyle);
  EXPECT_EQ(l.height, 7);
  EXPECT_EQ(l.width, 99);
  EXPECT_EQ(l.count, 6);
  for (std::size_t slot = 0; slot < kBoxSlots; ++slot) {
    const FieldBox& b = l.boxes[slot];
    const std::string label = "slot " + std::to_string(slot + 1);
    EXPECT_EQ(b.code, 17 + slot) << label;
    EXPECT_EQ(b.gap, slot % 2) << label;
    EXPECT_EQ(b.alignment, slot == 1 ? 3 : 1) << label;
    EXPECT_EQ(b.firstColumn, 10 + slot) << label;
    EXPECT_EQ(b.firstLine, 1 + slot) << label;
    EXPECT_EQ(b.lastColumn, 40 + slot) << label;
    EXPECT_EQ(b.lastLine, 2 + slot) << label;
  }
  EXPECT_EQ(l.columnShape, 0x04030201u) << "little-endian word at 152";
  EXPECT_EQ(l.rowShape, 0xDEADBEEFu) << "little-endian word at 156";
}

TEST(HeaderLayoutRecord, EncodesChangedFieldsAndKeepsTheRest) {
  // The starting record has odd values in the bytes without meaning, so a byte that encoding
  // resets to 0 or to its default is caught below.
  const Record before = oddRecord();
  HeaderLayout l = decode(before);
  l.lineFlags = 0x04;
  l.style = 2;
  l.height = 5;
  l.width = 80;
  l.count = 6;
  setBox(l.box(kFieldPage), 60, 79, 4, 5);
  l.box(kFieldPage).gap = 2;
  l.box(kFieldPage).alignment = kAlignRight;
  l.box(kFieldPage).code = 20;
  l.columnShape = 0x0A0B0C0Du;
  l.rowShape = 0x11223344u;
  const Record after = encode(l);

  // The expectation is the old record with just the edited bytes replaced. Every other byte must
  // therefore survive a decode, an edit and an encode.
  Record want = before;
  want[0] = 0x04;
  want[1] = 2;
  want[4] = 5;
  want[5] = 80;
  want[6] = 6;
  // Field numbers start at 1 and slots at 0, so the page box, field 4, is the slot with index 3.
  // With the boxes starting at byte 8 and 16 bytes each, that is byte 56.
  const std::size_t page = kBoxesOffset + 3 * kFieldBoxSize;
  want[page + 0] = 20;
  want[page + 2] = 2;
  want[page + 3] = 3;
  want[page + 4] = 60;
  want[page + 5] = 4;
  want[page + 6] = 79;
  want[page + 7] = 5;
  // Both words are stored lowest byte first, so 0x0A0B0C0D begins with 0x0D.
  want[152] = 0x0D;
  want[153] = 0x0C;
  want[154] = 0x0B;
  want[155] = 0x0A;
  want[156] = 0x44;
  want[157] = 0x33;
  want[158] = 0x22;
  want[159] = 0x11;
  // Compared byte by byte instead of as whole arrays, so that a failure names the offset.
  for (std::size_t i = 0; i < kLayoutRecordSize; ++i) {
    EXPECT_EQ(after[i], want[i]) << "byte " << i;
  }
}

// ---- Default layouts -----------------------------------------------------------

TEST(HeaderLayoutDefaults, MatchTheStyleTables) {
  const struct {
    const char* label;
    int style;
    int count;
    const Expected* table;
  } cases[] = {
      {"column style (1)", kColumnStyle, 5, kColumnTable},
      {"column style asked as 0", 0, 5, kColumnTable},
      {"row style", kRowStyle, 6, kRowTable},
  };
  for (const auto& c : cases) {
    const HeaderLayout l = defaultLayout(c.style);
    const Record r = encode(l);
    // A requested style above 1 means row style; 0 and 1 both mean column style.
    EXPECT_EQ(l.styleKind(), c.style > 1 ? kRowStyle : kColumnStyle) << c.label;
    if (c.style > 1) {
      EXPECT_EQ(r[1], 2) << c.label << ": style byte";
    } else {
      // Either 0 or 1 is accepted, because both bytes read back as column style. Row style has to
      // be stored as exactly 2.
      EXPECT_LE(r[1], 1) << c.label << ": style byte";
    }
    EXPECT_EQ(r[0], 6) << c.label << ": header line flags";
    EXPECT_EQ(r[2], 0) << c.label << ": reserved byte 2";
    EXPECT_EQ(r[3], 0) << c.label << ": reserved byte 3";
    EXPECT_EQ(r[4], 3) << c.label << ": height";
    EXPECT_EQ(r[5], 72) << c.label << ": width";
    EXPECT_EQ(r[6], c.count) << c.label << ": count";
    // Unlike bytes 2 and 3, this byte is 1 in a new layout, so clearing all the reserved bytes
    // would change the record.
    EXPECT_EQ(r[7], 1) << c.label << ": reserved byte 7";
    // box(f) takes the field number from 1, while the table and the record slots count from 0.
    // Field 3 is table entry 2, starts at byte 8 + 2 * 16 = 40 and carries the code 16 + 3 = 19.
    for (int f = 1; f <= c.count; ++f) {
      const std::string label = std::string(c.label) + ", field " + std::to_string(f);
      expectBox(l.box(f), c.table[f - 1], label);
      const std::size_t at = kBoxesOffset + static_cast<std::size_t>(f - 1) * kFieldBoxSize;
      EXPECT_EQ(r[at], 16 + f) << label << ": field code";
      EXPECT_EQ(r[at + 1], 0) << label << ": byte 1";
      for (std::size_t k = 8; k < kFieldBoxSize; ++k) EXPECT_EQ(r[at + k], 0) << label << ": byte " << k;
    }
    // The reserved block and both words.
    for (std::size_t at = 136; at < kLayoutRecordSize; ++at) EXPECT_EQ(r[at], 0) << c.label << ": byte " << at;
    EXPECT_EQ(l.columnShape, 0u) << c.label;
    EXPECT_EQ(l.rowShape, 0u) << c.label;
  }
}

// The spare box slots 7 and 8 of a new layout hold nothing: all 32 bytes 0.
TEST(HeaderLayoutDefaults, SpareBoxSlotsAreZero) {
  for (int style : {kColumnStyle, kRowStyle}) {
    const Record r = encode(defaultLayout(style));
    for (std::size_t at = 104; at < 136; ++at) {
      EXPECT_EQ(r[at], 0) << (style == kColumnStyle ? "column" : "row") << ": byte " << at;
    }
  }
}

// ---- Setting the style -----------------------------------------------------------

TEST(HeaderLayoutSetStyle, FillsDefaultsOnlyWhenTheStyleChanges) {
  HeaderLayout column = defaultLayout(kColumnStyle);
  setBox(column.box(kFieldProject), 1, 30, 1, 4);
  const HeaderLayout edited = column;

  HeaderLayout same = edited;
  setStyle(same, kColumnStyle);
  expectSameShape(same, edited, "column layout set to column style");

  HeaderLayout zero = edited;
  setStyle(zero, 0);
  expectSameShape(zero, edited, "column layout set to style 0 (also column)");

  HeaderLayout styleZero = edited;
  // The decision rests on the kind of style, not on the byte. Going from 0 to 1 is no change, so
  // neither the boxes nor the style byte may be rewritten.
  styleZero.style = 0;
  setStyle(styleZero, kColumnStyle);
  EXPECT_EQ(styleZero.style, 0) << "style byte 0 is column style already";
  expectBox(styleZero.box(kFieldProject), {1, 30, 1, 4, 0, kAlignLeft}, "style byte 0 kept its boxes");

  HeaderLayout toRow = edited;
  // Here the kind does change, so the edited boxes are given up for the row table. Saving a shape
  // for later is the work of switchStyle, which is tested further down.
  setStyle(toRow, kRowStyle);
  EXPECT_EQ(toRow.style, 2);
  EXPECT_EQ(toRow.count, 6);
  for (int f = 1; f <= 6; ++f) expectBox(toRow.box(f), kRowTable[f - 1], "to row, field " + std::to_string(f));

  HeaderLayout row = defaultLayout(kRowStyle);
  setBox(row.box(kFieldTitle), 25, 72, 2, 2);
  HeaderLayout rowSame = row;
  setStyle(rowSame, kRowStyle);
  expectSameShape(rowSame, row, "row layout set to row style");
  // The other direction has one box fewer. The sixth slot must be cleared as well as left out of
  // the count, which the last check of this test confirms through its code.
  setStyle(rowSame, kColumnStyle);
  EXPECT_EQ(rowSame.styleKind(), kColumnStyle);
  EXPECT_EQ(rowSame.count, 5);
  for (int f = 1; f <= 5; ++f) expectBox(rowSame.box(f), kColumnTable[f - 1], "to column, field " + std::to_string(f));
  EXPECT_EQ(rowSame.box(kFieldProject2).code, 0) << "no sixth box in column style";
}

// ---- Packing the shapes -------------------------------------------------------------

TEST(HeaderLayoutPack, DefaultShapesAndFlagBits) {
  // The two flag bits cross over in the word: bit 1 of the flags goes to bit 31 and bit 2 to bit
  // 30. The value 0xF9 has all the other bits set, which shows that none of them leaks into the
  // word.
  const struct {
    const char* label;
    std::uint8_t flags;
    std::uint32_t flagBits;
  } flags[] = {
      {"flags 6: bits 1 and 2", 6, 0xC0000000u},
      {"flags 2: bit 1 only goes to bit 31", 2, 0x80000000u},
      {"flags 4: bit 2 only goes to bit 30", 4, 0x40000000u},
      {"flags 0xF9: neither bit", 0xF9, 0},
      {"flags 0", 0, 0},
  };
  // Column defaults: widths 25, 29, 16 and one line each for number, page
  // and date. Row defaults: number 15, project 20, title 51, page 7 wide,
  // one line for each pair.
  const std::uint32_t column = 24u | 28u << 6 | 15u << 12 | 1u << 18 | 1u << 21 | 1u << 24;
  // Widths are stored minus 1 and line counts as they are. From bit 0 up: number (4 bits), project
  // name (6), title (7), page (4), then three bits each for the lines of date, project name and
  // second project line. A project name 20 wide is thus 19 << 4.
  const std::uint32_t row = 14u | 19u << 4 | 50u << 10 | 6u << 17 | 1u << 21 | 1u << 24 | 1u << 27;
  // ASSERT stops the test when the expected words were put together wrongly, before packing gets
  // the blame.
  ASSERT_EQ(column, 0x0124F718u);
  ASSERT_EQ(row, 0x092CC93Eu);
  for (const auto& f : flags) {
    HeaderLayout c = defaultLayout(kColumnStyle);
    c.lineFlags = f.flags;
    EXPECT_EQ(packColumnShape(c), column | f.flagBits) << f.label;
    HeaderLayout r = defaultLayout(kRowStyle);
    r.lineFlags = f.flags;
    EXPECT_EQ(packRowShape(r), row | f.flagBits) << f.label;
  }
}

TEST(HeaderLayoutPack, ColumnShapeFields) {
  HeaderLayout l = defaultLayout(kColumnStyle);
  // With the flags at 0 the top two bits stay clear, and the word shows the shape alone.
  l.lineFlags = 0;
  setBox(l.box(kFieldProject), 1, 20, 1, 4);
  setBox(l.box(kFieldTitle), 22, 51, 1, 4);
  setBox(l.box(kFieldNumber), 53, 64, 1, 2);
  setBox(l.box(kFieldPage), 53, 64, 3, 3);
  setBox(l.box(kFieldDate), 53, 64, 4, 4);
  // Traced: 19 | 29 << 6 | 11 << 12 | 2 << 18 | 1 << 21 | 1 << 24.
  EXPECT_EQ(packColumnShape(l), 0x0128B753u) << "widths 20, 30, 12; lines 2, 1, 1";

  // Limits of the fields: a width of 1 is stored as 0, and 7 is the largest line count that three
  // bits hold. The line ranges of the three boxes overlap from here on, which does not matter
  // because packing uses how many lines a box spans, not where it starts.
  setBox(l.box(kFieldNumber), 53, 53, 1, 7);
  setBox(l.box(kFieldPage), 53, 64, 1, 5);
  setBox(l.box(kFieldDate), 53, 64, 1, 3);
  const std::uint32_t w = packColumnShape(l);
  EXPECT_EQ((w >> 12) & 63u, 0u) << "a number box one column wide";
  EXPECT_EQ((w >> 18) & 7u, 7u) << "number line count";
  EXPECT_EQ((w >> 21) & 7u, 5u) << "page line count";
  EXPECT_EQ((w >> 24) & 7u, 3u) << "date line count";

  // A project-name box wider than the six bits can carry must not spill
  // into the title's bits.
  setBox(l.box(kFieldProject), 1, 100, 1, 4);
  const std::uint32_t wide = packColumnShape(l);
  EXPECT_EQ((wide >> 6) & 63u, 29u) << "title bits intact beside a 100-column project box";
  // The column word ends at bit 26. Bits 27 to 29 have no use in it and the two flag bits are off
  // in this test.
  EXPECT_EQ(wide >> 27, 0u) << "no bits above the date line count";
}

TEST(HeaderLayoutPack, RowShapeFieldsAndCaps) {
  HeaderLayout l = defaultLayout(kRowStyle);
  l.lineFlags = 0;
  setBox(l.box(kFieldProject), 1, 30, 2, 3);
  setBox(l.box(kFieldTitle), 32, 71, 2, 3);
  setBox(l.box(kFieldNumber), 62, 71, 1, 1);
  setBox(l.box(kFieldPage), 64, 71, 4, 4);
  setBox(l.box(kFieldDate), 1, 60, 1, 1);
  setBox(l.box(kFieldProject2), 1, 62, 4, 4);
  // Traced: 9 | 29 << 4 | 39 << 10 | 7 << 17 | 1 << 21 | 2 << 24 | 1 << 27. The widths of the date
  // and the second project line are not in the word; rebuilding works them out from the other
  // boxes.
  EXPECT_EQ(packRowShape(l), 0x0A2E9DD9u) << "widths 10, 30, 40, 8; lines 1, 2, 1";

  // Widths that are too large are capped, not cut to their low bits. A project name of 90 columns
  // gives 63, the code for 64; masking 89 with 63 would give 25 instead. In the same way a page of
  // 30 columns gives 15, not 13.
  const struct {
    const char* label;
    int projectWidth, titleWidth, pageWidth;
    std::uint32_t project, title, page;
  } caps[] = {
      {"project 64 wide fits", 64, 40, 8, 63, 39, 7},
      {"project 90 wide counts as 64", 90, 40, 8, 63, 39, 7},
      {"page 16 wide fits", 30, 40, 16, 29, 39, 15},
      {"page 30 wide counts as 16", 30, 40, 30, 29, 39, 15},
      {"title 128 wide fits its seven bits", 20, 128, 7, 19, 127, 6},
  };
  for (const auto& c : caps) {
    // Each case works on a fresh copy, so the boxes of one case do not carry over into the next.
    // The boxes all start at column 1 and overlap, since only their widths are packed.
    HeaderLayout x = l;
    setBox(x.box(kFieldProject), 1, c.projectWidth, 2, 3);
    setBox(x.box(kFieldTitle), 1, c.titleWidth, 2, 3);
    setBox(x.box(kFieldPage), 1, c.pageWidth, 4, 4);
    const std::uint32_t w = packRowShape(x);
    EXPECT_EQ((w >> 4) & 63u, c.project) << c.label << ": project bits";
    EXPECT_EQ((w >> 10) & 127u, c.title) << c.label << ": title bits";
    EXPECT_EQ((w >> 17) & 15u, c.page) << c.label << ": page bits";
    EXPECT_EQ(w & 15u, 9u) << c.label << ": number bits untouched";
    EXPECT_EQ((w >> 21) & 7u, 1u) << c.label << ": date lines untouched";
    EXPECT_EQ((w >> 24) & 7u, 2u) << c.label << ": project lines untouched";
    EXPECT_EQ((w >> 27) & 7u, 1u) << c.label << ": second project line count untouched";
  }
}

// ---- Rebuilding from a word -------------------------------------------------------------

TEST(HeaderLayoutRebuild, WordZeroLeavesTheDefaults) {
  for (int style : {kColumnStyle, kRowStyle}) {
    // Starts from the opposite style with an edited box, so a rebuild that kept any of the old
    // boxes would differ from the defaults.
    HeaderLayout l = defaultLayout(style == kColumnStyle ? kRowStyle : kColumnStyle);
    setBox(l.box(kFieldProject), 3, 40, 2, 5);
    l.boxes[6] = FieldBox{23, 4, 1, 9, 9, 90, 9};  // junk in spare slot 7
    l.boxes[7] = FieldBox{24, 4, 1, 9, 9, 90, 9};  // and in slot 8
    // Zero can stand for "no shape saved": a box of 1 to 7 lines puts a non-zero count into its
    // word, so packing such a layout does not give 0.
    l.columnShape = 0;
    l.rowShape = 0;
    rebuildStyle(l, style);
    const HeaderLayout want = defaultLayout(style);
    const std::string label = style == kColumnStyle ? "column" : "row";
    EXPECT_EQ(l.styleKind(), style) << label;
    EXPECT_EQ(l.count, want.count) << label;
    for (std::size_t i = 0; i < kBoxSlots; ++i) {
      EXPECT_EQ(l.boxes[i], want.boxes[i]) << label << ": slot " << i + 1;
    }
  }
}

TEST(HeaderLayoutRebuild, ColumnStyleFromItsWord) {
  HeaderLayout l = defaultLayout(kRowStyle);
  // The flags are off while the word has both flag bits on, so the check at the end can tell
  // whether a rebuild copies them back.
  l.lineFlags = 0;
  // Widths 20, 30, 12; number 2 lines, page 1, date 1; both flag bits set.
  l.columnShape = 0x0128B753u | 0xC0000000u;
  rebuildStyle(l, kColumnStyle);
  EXPECT_EQ(l.styleKind(), kColumnStyle);
  EXPECT_EQ(l.count, 5);
  // The boxes are laid from left to right with one column between them: 20 wide ends at 20, 30
  // wide runs from 22 to 51, 12 wide from 53 to 64. Project name and title take the 2 + 1 + 1 = 4
  // lines of the stack beside them.
  expectBox(l.box(kFieldProject), {1, 20, 1, 4, 0, kAlignLeft}, "project name");
  expectBox(l.box(kFieldTitle), {22, 51, 1, 4, 1, kAlignLeft}, "title after a gap of 1");
  expectBox(l.box(kFieldNumber), {53, 64, 1, 2, 1, kAlignLeft}, "number");
  expectBox(l.box(kFieldPage), {53, 64, 3, 3, 1, kAlignLeft}, "page below the number");
  expectBox(l.box(kFieldDate), {53, 64, 4, 4, 1, kAlignLeft}, "date below the page");
  EXPECT_EQ(l.width, 64) << "width: the number box's last column";
  EXPECT_EQ(l.height, 4) << "height: the date box's last line";
  EXPECT_EQ(l.lineFlags, 0) << "flag bits of the word are not written back";
  EXPECT_EQ(l.box(kFieldProject2).code, 0);
}

TEST(HeaderLayoutRebuild, RowStyleFromItsWord) {
  HeaderLayout l = defaultLayout(kColumnStyle);
  // The reverse of the column test: the flags are on and the word has no flag bits, so a rebuild
  // must not clear them either.
  l.lineFlags = 6;
  // Number 10, project 30, title 40, page 8 wide; date 1 line, project 2,
  // second project line 1; no flag bits.
  l.rowShape = 0x0A2E9DD9u;
  rebuildStyle(l, kRowStyle);
  EXPECT_EQ(l.style, 2);
  EXPECT_EQ(l.count, 6);
  // The title ends at 30 + 1 + 40 = 71, which sets the width. Number and page are placed against
  // that edge: 10 columns give 62 to 71 and 8 columns give 64 to 71. The date and the second
  // project line get what is left before the gap, up to 60 and 62. The lines follow from the
  // counts 1, 2 and 1.
  expectBox(l.box(kFieldProject), {1, 30, 2, 3, 0, kAlignLeft}, "project name");
  expectBox(l.box(kFieldTitle), {32, 71, 2, 3, 1, kAlignRight}, "title");
  expectBox(l.box(kFieldNumber), {62, 71, 1, 1, 1, kAlignLeft}, "number ends at the width");
  expectBox(l.box(kFieldDate), {1, 60, 1, 1, 0, kAlignLeft}, "date ends before the number and its gap");
  expectBox(l.box(kFieldProject2), {1, 62, 4, 4, 0, kAlignLeft}, "second project line");
  expectBox(l.box(kFieldPage), {64, 71, 4, 4, 1, kAlignLeft}, "page after the second project line");
  EXPECT_EQ(l.width, 71) << "width: the title's last column";
  EXPECT_EQ(l.height, 4) << "height: the page box's last line";
  EXPECT_EQ(l.lineFlags, 6) << "flags untouched";
}

TEST(HeaderLayoutRebuild, RowStyleWordOfTheDefaultsGivesTheDefaults) {
  HeaderLayout l = defaultLayout(kColumnStyle);
  l.rowShape = 0x092CC93Eu;
  rebuildStyle(l, kRowStyle);
  for (int f = 1; f <= 6; ++f) expectBox(l.box(f), kRowTable[f - 1], "field " + std::to_string(f));
  EXPECT_EQ(l.width, 72);
  EXPECT_EQ(l.height, 3);
}

// ---- Switching styles -------------------------------------------------------------------

TEST(HeaderLayoutSwitch, BackAndForthRestoresEachShape) {
  HeaderLayout l = defaultLayout(kColumnStyle);
  setBox(l.box(kFieldProject), 1, 20, 1, 4);
  setBox(l.box(kFieldTitle), 22, 51, 1, 4);
  setBox(l.box(kFieldNumber), 53, 64, 1, 2);
  setBox(l.box(kFieldPage), 53, 64, 3, 3);
  setBox(l.box(kFieldDate), 53, 64, 4, 4);
  // setBox does not update the layout's width or height, so they are set by hand to what a rebuild
  // will derive. Otherwise the comparison after switching back would fail.
  l.width = 64;
  l.height = 4;
  const HeaderLayout columnShape = l;

  // The current shape is packed into its own word first, and then the new style is rebuilt from
  // the other word. That word is still 0 here, so the row defaults appear. Rebuilding first would
  // lose the edited column boxes.
  switchStyle(l, kRowStyle);
  EXPECT_EQ(l.columnShape, 0x0128B753u | 0xC0000000u) << "column word saved with the flag bits";
  EXPECT_EQ(l.styleKind(), kRowStyle);
  for (int f = 1; f <= 6; ++f) expectBox(l.box(f), kRowTable[f - 1], "first row, field " + std::to_string(f));

  setBox(l.box(kFieldProject), 1, 30, 2, 3);
  setBox(l.box(kFieldTitle), 32, 71, 2, 3);
  setBox(l.box(kFieldNumber), 62, 71, 1, 1);
  setBox(l.box(kFieldPage), 64, 71, 4, 4);
  setBox(l.box(kFieldDate), 1, 60, 1, 1);
  setBox(l.box(kFieldProject2), 1, 62, 4, 4);
  l.width = 71;
  l.height = 4;
  const HeaderLayout rowShape = l;

  switchStyle(l, kColumnStyle);
  EXPECT_EQ(l.rowShape, 0x0A2E9DD9u | 0xC0000000u) << "row word saved";
  // The snapshot has no sixth box, so this also checks that the second project line of the row
  // style is cleared again.
  expectSameShape(l, columnShape, "back to column");

  switchStyle(l, kRowStyle);
  expectSameShape(l, rowShape, "back to row");

  // Both shapes must outlast saving: after encoding, the word of the style not in use is still
  // there for a later switch.
  const Record r = encode(l);
  EXPECT_EQ(wordAt(r, kColumnShapeOffset), l.columnShape) << "words travel in the record";
  EXPECT_EQ(wordAt(r, kRowShapeOffset), l.rowShape);
}

// ---- The height rule ----------------------------------------------------------------------

TEST(HeaderLayoutHeight, RecomputedOnlyWhenTheBoxesAgree) {
  struct Case {
    const char* label;
    int style;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*edit)(HeaderLayout&);
    int height;
  };
  const Case cases[] = {
      {"column defaults", kColumnStyle, [](HeaderLayout&) {}, 3},
      {"column, all on 5 lines", kColumnStyle,
       [](HeaderLayout& l) {
         // All parts agree: number, page and date cover 2 + 1 + 2 = 5 lines, as many as project
         // name and title.
         setBox(l.box(kFieldProject), 1, 25, 1, 5);
         setBox(l.box(kFieldTitle), 27, 55, 1, 5);
         setBox(l.box(kFieldNumber), 57, 72, 1, 2);
         setBox(l.box(kFieldPage), 57, 72, 3, 3);
         setBox(l.box(kFieldDate), 57, 72, 4, 5);
       },
       5},
      {"column, title shorter than project name", kColumnStyle,
       [](HeaderLayout& l) {
         // The stack covers 1 + 1 + 2 = 4 lines and matches the project name, so the title with
         // its 3 lines is the one box that disagrees.
         setBox(l.box(kFieldProject), 1, 25, 1, 4);
         setBox(l.box(kFieldDate), 57, 72, 3, 4);
       },
       9},
      {"column, stacked boxes span more than the project name", kColumnStyle,
       [](HeaderLayout& l) { setBox(l.box(kFieldDate), 57, 72, 3, 4); }, 9},
      {"row defaults", kRowStyle, [](HeaderLayout&) {}, 3},
      {"row, pairs of 2, 1 and 3 lines", kRowStyle,
       [](HeaderLayout& l) {
         // In row style the two boxes of each pair must span the same number of lines, and the
         // height is the sum over the pairs: 2 + 1 + 3 = 6.
         setBox(l.box(kFieldDate), 1, 56, 1, 2);
         setBox(l.box(kFieldNumber), 58, 72, 1, 2);
         setBox(l.box(kFieldProject), 1, 20, 3, 3);
         setBox(l.box(kFieldTitle), 22, 72, 3, 3);
         setBox(l.box(kFieldProject2), 1, 64, 4, 6);
         setBox(l.box(kFieldPage), 66, 72, 4, 6);
       },
       6},
      {"row, number spans fewer lines than the date", kRowStyle,
       [](HeaderLayout& l) { setBox(l.box(kFieldDate), 1, 56, 1, 2); }, 9},
      {"row, title spans more lines than the project name", kRowStyle,
       [](HeaderLayout& l) { setBox(l.box(kFieldTitle), 22, 72, 2, 3); }, 9},
      {"row, page differs from the second project line", kRowStyle,
       [](HeaderLayout& l) { setBox(l.box(kFieldPage), 66, 72, 3, 4); }, 9},
  };
  for (const auto& c : cases) {
    HeaderLayout l = defaultLayout(c.style);
    // Neither style gives 9 for these boxes, so a 9 after the call means that the height was left
    // alone and any other value that it was recomputed.
    l.height = 9;
    c.edit(l);
    recomputeHeight(l);
    EXPECT_EQ(l.height, c.height) << c.label;
  }
}

// ---- Description ---------------------------------------------------------------------------

TEST(HeaderLayoutDescribe, FourFormats) {
  const HeaderLayout column = defaultLayout(kColumnStyle);
  const HeaderLayout row = defaultLayout(kRowStyle);
  HeaderLayout custom = defaultLayout(kRowStyle);
  custom.columnShape = 0x0128B753u;
  rebuildStyle(custom, kColumnStyle);
  HeaderLayout customRow = defaultLayout(kColumnStyle);
  customRow.rowShape = 0x0A2E9DD9u;
  rebuildStyle(customRow, kRowStyle);

  const struct {
    const char* label;
    std::string got;
    const char* want;
  } cases[] = {
      {"column record", describeLayout("Prj", &column, kColumnStyle),
       "Prj: 3 ht; cols(rows): P:1-25(3); S:27-55(3); rest:57-72(S#:1 Pg:1 Dt:1)"},
      {"row record", describeLayout("Sec", &row, kRowStyle),
       "Sec: 3 ht; Dt:1-56 S#:58-72 (1); P:1-20 S:22-72 (1); P2:1-64 Pg:66-72 (1)"},
      {"no record, column style", describeLayout("Prj", nullptr, kColumnStyle),
       "Prj: 3 ht; cols(default rows): P:1-25; S:27-55; rest:57-72"},
      {"no record, row style", describeLayout("Sec", nullptr, kRowStyle),
       "Sec: 3 ht; cols(1 row each): Dt:1-56 S#:58-72; P:1-20 S:22-72; P2:1-64 Pg:66-72"},
      {"rebuilt column record", describeLayout("Sec", &custom, kColumnStyle),
       "Sec: 4 ht; cols(rows): P:1-20(4); S:22-51(4); rest:53-64(S#:2 Pg:1 Dt:1)"},
      {"rebuilt row record", describeLayout("Prj", &customRow, kRowStyle),
       "Prj: 4 ht; Dt:1-60 S#:62-71 (1); P:1-30 S:32-71 (2); P2:1-62 Pg:64-71 (1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.label;
}

}  // namespace
}  // namespace kvt::header
