// The header utilities: finding a section's header block, reading its six
// fields, composing a header from values and a layout, and replacing the
// header of a section text.
#include "header/hdr_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "header/header_layout.h"
#include "section/section_file_kind.h"

namespace kvt::header {
namespace {

using Fields = std::array<std::string, 6>;

const std::string kB0 = "\xB0";  // the fixed space
const std::string kBr = "\x0E";  // a forced line break in a field value

// One record: a first byte (level byte, or 0x40 and above for an attribute
// line), the text and the line end.
std::string rec(unsigned char first, std::string_view text, std::string_view end = "\r\n") {
  // The count-and-character constructor stores the first byte even when it is 0, which a plain C
  // string would treat as its end. A record is therefore one byte longer than its text plus line
  // end: rec(0, "") is the three bytes 0, CR, LF. The byte limits checked further down count this
  // first byte.
  std::string s(1, static_cast<char>(first));
  s.append(text);
  s.append(end);
  return s;
}

// A line with each piece of text starting at its 1-based column.
std::string cols(std::initializer_list<std::pair<int, std::string_view>> parts) {
  // The string only grows as far as the last piece placed, so a line has no trailing blanks and
  // the pieces may come in any order. Column 58 with "23 07 13" gives offset 57 and a length of
  // 65, the gap before it being filled with spaces. A later piece overwrites an earlier one where
  // they overlap. Columns must be 1 or more, because the offset is unsigned.
  std::string s;
  for (const auto& [column, text] : parts) {
    const auto at = static_cast<std::size_t>(column - 1);
    if (s.size() < at + text.size()) s.resize(at + text.size(), ' ');
    s.replace(at, text.size(), text);
  }
  return s;
}

// A header line as it is written: a leading blank becomes the fixed space.
std::string written(std::string s) {
  // An empty composed line is expected as a lone fixed space, so its record still has a text byte
  // after the first byte. The finder treats such a line differently from an empty one.
  if (s.empty()) return kB0;
  // Just the first byte changes and the line keeps its length. A title starting in column 27 is
  // thus expected after one fixed space and 25 ordinary spaces.
  if (s[0] == ' ') s[0] = kB0[0];
  return s;
}

// The text starts with byte 3 after the record's first byte 0. Passing "\n" as the end gives a
// line closed by LF alone, which the replace tests use to see that the lines before the header
// keep their own line ends.
std::string signature(std::string_view end = "\r\n") {
  return rec(0, std::string("\x03") + " 1 0 72 Courier New", end);
}
std::string identifier() { return rec(0, "A-KVT01355++"); }
std::string underline() { return rec(0x40, "____________"); }

// Body lines of a section: a PART heading, a blank line, an article with
// its bold attribute line, a tabbed paragraph, a line ending in LF only,
// a line holding a NUL and a fixed space, and a last line without line end.
std::string body() {
  // The explicit length 7 keeps the NUL inside the text; without it the string would stop after
  // "nul". The last line has no line end, so a replacement that adds one, or that stops at a NUL,
  // makes the comparison of the whole text fail.
  return rec(0, "PART 1 - GENERAL") + rec(0, "") + rec(0, "1.1 SUMMARY") + rec(0x40, "***********") +
         rec(2, ".1 Section includes thermal insulation.") + rec(0, "     LF only", "\n") +
         rec(0, std::string("nul\0and", 7) + kB0 + "fixed") + std::string(1, '\0') + "last line";
}

// The three lines of a header in the default column layout, English master.
const std::string kL1 = "Veltrian National         This is the                   Section   12345";
// The pieces start in columns 1, 27 and 57, the left edges of the project, title and right-hand
// boxes. The first line ends in column 71, which is why tests append one or two digits to it to
// reach 72 and 73 columns.
const std::string kL2 = "Master Construction       Section                       Page  1";
const std::string kL3 = "Specification             Title                         1998-12-31";

// The same kind of header in the default row layout.
const std::string kR1 = cols({{1, "1998-12-31"}, {58, "23 07 13"}});
// The title is 18 characters long and right-aligned, so it starts in column 55 and ends in column
// 72.
const std::string kR2 = cols({{1, "Veltrian National"}, {55, "Thermal Insulation"}});
const std::string kR3 = cols({{1, "Master Construction Specification"}, {66, "Page 1"}});

// Each line becomes a record with first byte 0 and CR LF. The lines must already be in written
// form: nothing here turns a leading blank into the fixed space.
std::string headerRecords(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += rec(0, l);
  return s;
}

// As the master converter writes a section: signature, identifier line and
// its underline, the header, the underline of the header's last line, body.
std::string converterSection(const std::vector<std::string>& lines = {kL1, kL2, kL3}) {
  // The signature, identifier and underline are records 1 to 3, so the header starts at record 4.
  // The underline after the header lines is not part of the header's span and has to survive a
  // replacement.
  return signature() + identifier() + underline() + headerRecords(lines) + underline() + body();
}

// Field identifiers run from 1 to 6 while the array starts at 0. The resulting order is project,
// title, number, page, date, second project part, and every expected Fields list in these tests
// relies on it.
Fields fieldsOf(const HDRUtils& h) {
  Fields f;
  for (int i = 1; i <= 6; ++i) f[static_cast<std::size_t>(i - 1)] = h.field(i);
  return f;
}

void expectFields(const Fields& got, const Fields& want, const std::string& label) {
  static const char* const kNames[6] = {"project", "title", "number", "page", "date", "project2"};
  // EXPECT lets the loop go on after a mismatch, so one run reports each of the six fields that
  // differ.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(got[i], want[i]) << label << ": " << kNames[i];
}

// Copies as many lines as the composed height says, so comparing the result with an expected
// vector checks the number of lines as well as their text.
std::vector<std::string> composed(const HDRUtils& h) {
  std::vector<std::string> out;
  for (int k = 0; k < h.composedHeight(); ++k) out.push_back(h.composedLines()[static_cast<std::size_t>(k)]);
  return out;
}

// Composes in the defaults of a style from the given field values.
std::vector<std::string> composeDefault(int style, const Fields& values, int height = 3, int width = 72) {
  // The layout is chosen before composing because its box count is passed to compose. Setting the
  // fields one by one is enough for compose to accept them, with no header loaded from a text. The
  // check is an EXPECT because the ASSERT macros return without a value and cannot be used in a
  // function that returns one.
  HDRUtils h;
  h.setDefaultLayout(style);
  for (int i = 1; i <= 6; ++i) h.setField(i, values[static_cast<std::size_t>(i - 1)]);
  const HeaderLayout& l = h.layout();
  EXPECT_EQ(h.compose(l.count, height, width), kHeaderOk);
  return composed(h);
}

void setBox(FieldBox& b, int firstColumn, int lastColumn, int firstLine, int lastLine) {
  // Edges are stored as single bytes, so values from 0 to 255 arrive unchanged. The box's
  // alignment and its other members stay as the default layout set them.
  b.firstColumn = static_cast<std::uint8_t>(firstColumn);
  b.lastColumn = static_cast<std::uint8_t>(lastColumn);
  b.firstLine = static_cast<std::uint8_t>(firstLine);
  b.lastLine = static_cast<std::uint8_t>(lastLine);
}

// ---- Finding the header block -----------------------------------------------------

struct FinderCase {
  // One text and what the finder must report for it. The label is printed with each failure, since
  // all cases run in a single test.
  const char* label;
  std::string text;
  // The default layout of this style is set before loading. It matters to the result: its tallest
  // box, 3 lines in column style and 1 in row style, decides whether an empty line after the third
  // header line is kept or ends the header.
  int style;
  int lines;  // header text lines; 0: no header
  int first;  // first header line, counting every record from 1
  // The span can exceed the line count, because blank lines passed over inside the header and
  // attribute lines between header lines are counted too. Three header lines with one blank record
  // among them give 3 lines and a span of 4.
  int span;   // records the old header spans
  std::string firstText;
};

std::vector<FinderCase> finderCases() {
  std::string twelveLines;
  // Twelve lines are two more than the finder accepts, so the case that uses them shows it
  // stopping at ten.
  for (int k = 1; k <= 12; ++k) twelveLines += rec(0, "Line " + std::to_string(k));
  const std::string head = signature() + identifier() + underline();
  // The length cases sit on either side of a limit, counted with the first byte and the line end.
  // A later line of 96 characters with CR LF takes 1 + 96 + 2 = 99 bytes and is taken; 97
  // characters make 100 and end the search. For the second line the LF must come by byte 75: 72
  // columns with CR LF and 73 columns with LF alone both make 75 bytes, while 73 columns with CR
  // LF make 76.
  return {
      {"signature, identifier, underline, three lines, underline", converterSection(), kColumnStyle, 3, 4, 3, kL1},
      {"second line holds Section: no identifier line",
       signature() + headerRecords({kL1, kL2, kL3}) + underline() + body(), kColumnStyle, 3, 2, 3, kL1},
      {"identifier without underline", signature() + identifier() + headerRecords({kL1, kL2, kL3}) + underline(),
       kColumnStyle, 3, 3, 3, kL1},
      {"no signature: identifier and underline first",
       identifier() + underline() + headerRecords({kL1, kL2, kL3}) + underline(), kColumnStyle, 3, 3, 3, kL1},
      {"no signature, no identifier: header from line 1", headerRecords({kL1, kL2, kL3}) + underline() + body(),
       kColumnStyle, 3, 1, 3, kL1},
      {"blank second line passed over", signature() + rec(0, "") + headerRecords({kL1, kL2, kL3}) + underline(),
       kColumnStyle, 3, 3, 3, kL1},
      {"second line of fixed spaces and spaces is blank",
       signature() + rec(0, kB0 + "  " + kB0 + " ") + headerRecords({kL1, kL2, kL3}) + underline(), kColumnStyle, 3, 3,
       3, kL1},
      {"blank line inside the first three lines is passed over, counted in the span",
       rec(0, kL1) + rec(0, "   ") + rec(0, kL2) + rec(0, kL3) + underline() + body(), kColumnStyle, 3, 1, 4, kL1},
      {"blank third line after a header started on line 1 is passed over",
       headerRecords({kL1, kL2, ""}) + rec(0, kL3) + underline() + body(), kColumnStyle, 3, 1, 4, kL1},
      {"tallest box 3: an empty line after the third header line is kept",
       head + headerRecords({kL1, kL2, kL3}) + rec(0, "") + underline() + body(), kColumnStyle, 4, 4, 4, kL1},
      {"tallest box 1: an empty line after the third header line ends it",
       head + headerRecords({kR1, kR2, kR3}) + rec(0, "") + body(), kRowStyle, 3, 4, 3, kR1},
      {"tallest box 1: a line of spaces counts as empty",
       head + headerRecords({kR1, kR2, kR3}) + rec(0, "    ") + body(), kRowStyle, 3, 4, 3, kR1},
      {"tallest box 1: a fixed space is not empty",
       head + headerRecords({kR1, kR2, kR3}) + rec(0, kB0) + rec(0, "") + body(), kRowStyle, 4, 4, 4, kR1},
      {"an underline right after the first header line goes with it",
       head + rec(0, kL1) + rec(0x40, "_________") + rec(0, kL2) + rec(0, kL3) + underline() + body(), kColumnStyle, 3,
       4, 4, kL1},
      {"at most ten header lines", head + twelveLines + underline(), kColumnStyle, 10, 4, 10, "Line 1"},
      {"a later line without LF within 99 bytes ends the search",
       head + headerRecords({kL1, kL2, std::string(97, 'x')}) + underline(), kColumnStyle, 2, 4, 2, kL1},
      {"a later line with LF within 99 bytes is taken",
       head + headerRecords({kL1, kL2, std::string(96, 'x')}) + underline(), kColumnStyle, 3, 4, 3, kL1},
      {"last header line without line end", head + headerRecords({kL1, kL2}) + std::string(1, '\0') + kL3, kColumnStyle,
       2, 4, 2, kL1},
      {"second line of 72 columns and CR LF", signature() + headerRecords({kL1 + "6", kL2, kL3}) + underline(),
       kColumnStyle, 3, 2, 3, kL1 + "6"},
      {"second line of 73 columns and CR LF is past the limit",
       signature() + headerRecords({kL1 + "67", kL2, kL3}) + underline(), kColumnStyle, 0, 0, 0, ""},
      {"second line of 73 columns and LF only",
       signature() + rec(0, kL1 + "67", "\n") + headerRecords({kL2, kL3}) + underline(), kColumnStyle, 3, 2, 3,
       kL1 + "67"},
      {"signature of 96 text bytes",
       rec(0, "\x03 " + std::string(94, 's')) + identifier() + underline() + headerRecords({kL1, kL2, kL3}) +
           underline(),
       kColumnStyle, 3, 4, 3, kL1},
      {"signature without LF within 99 bytes",
       rec(0, "\x03 " + std::string(95, 's')) + identifier() + underline() + headerRecords({kL1, kL2, kL3}) +
           underline(),
       kColumnStyle, 0, 0, 0, ""},
      {"only the lines before a header", head, kColumnStyle, 0, 0, 0, ""},
      {"no line end at all", std::string(300, 'a'), kColumnStyle, 0, 0, 0, ""},
      {"empty text", "", kColumnStyle, 0, 0, 0, ""},
  };
}

TEST(HdrUtilsFinder, FindsTheHeaderBlock) {
  for (const auto& c : finderCases()) {
    // A fresh object for each case keeps an earlier header from making a failed search look
    // loaded.
    HDRUtils h;
    h.setDefaultLayout(c.style);
    const int got = h.loadHeader(c.text, false);
    EXPECT_EQ(got, c.lines) << c.label;
    EXPECT_EQ(h.headerLineCount(), c.lines) << c.label;
    EXPECT_EQ(h.loaded(), c.lines > 0) << c.label;
    // When no header is found, both compose and replaceHeader must refuse, and the output string
    // must keep its old content. The position and span are not checked in these cases, so their
    // zeros in the table are mere fillers.
    if (c.lines == 0) {
      EXPECT_EQ(h.compose(5, 3, 72), kHeaderNotLoaded) << c.label << ": compose without a header";
      std::string out = "unchanged";
      EXPECT_EQ(h.replaceHeader(&out, c.text, nullptr), kHeaderNotLoaded) << c.label;
      EXPECT_EQ(out, "unchanged") << c.label;
      continue;
    }
    EXPECT_EQ(h.firstHeaderLine(), c.first) << c.label;
    // The count of lines before the header includes the signature, the identifier and its
    // attribute line: a header at record 4 has 3 records before it.
    EXPECT_EQ(h.linesBefore(), c.first - 1) << c.label;
    EXPECT_EQ(h.headerSpan(), c.span) << c.label;
    EXPECT_EQ(h.headerLine(0), c.firstText) << c.label;
  }
}

TEST(HdrUtilsFinder, KeptEmptyLineAndFixedSpaceLineReadAsEmpty) {
  const std::string head = signature() + identifier() + underline();
  HDRUtils column;
  // The fourth line is kept here because the column style's tallest box has 3 lines. It counts as
  // a header line although its text is empty, so callers cannot take an empty headerLine as the
  // end of the header.
  ASSERT_EQ(column.loadHeader(head + headerRecords({kL1, kL2, kL3}) + rec(0, "") + underline(), false), 4);
  EXPECT_EQ(column.headerLine(3), "");

  HDRUtils row;
  row.setDefaultLayout(kRowStyle);
  // In row style the fixed space keeps the fourth line in the header, while the truly empty record
  // after it ends the search, which gives 4 and not 5.
  ASSERT_EQ(row.loadHeader(head + headerRecords({kR1, kR2, kR3}) + rec(0, kB0 + "  ") + rec(0, ""), false), 4);
  EXPECT_EQ(row.headerLine(3), "") << "fixed space read as a space, trailing spaces removed";

  HDRUtils ten;
  std::string lines;
  for (int k = 1; k <= 12; ++k) lines += rec(0, "Line " + std::to_string(k));
  ASSERT_EQ(ten.loadHeader(head + lines, false), 10);
  EXPECT_EQ(ten.headerLine(9), "Line 10");
}

// ---- Reading the fields ------------------------------------------------------------------

TEST(HdrUtilsExtract, DefaultColumnHeader) {
  const struct {
    const char* label;
    // Decides how a field spanning several lines is joined: with a space between the lines when
    // false, with the forced-break byte when true. Runs of spaces inside one line stay as they
    // are, so "Section   12345" comes out the same both ways.
    bool keep;
    Fields want;
  } cases[] = {
      {"line breaks not kept",
       false,
       {"Veltrian National Master Construction Specification", "This is the Section Title", "Section   12345",
        "Page  1", "1998-12-31", ""}},
      {"line breaks kept",
       true,
       {"Veltrian National" + kBr + "Master Construction" + kBr + "Specification",
        "This is the" + kBr + "Section" + kBr + "Title", "Section   12345", "Page  1", "1998-12-31", ""}},
  };
  for (const auto& c : cases) {
    // No layout is set, so this also checks that a new object reads a header in the default column
    // layout.
    HDRUtils h;
    ASSERT_EQ(h.loadHeader(converterSection(), c.keep), 3) << c.label;
    expectFields(fieldsOf(h), c.want, c.label);
  }
}

TEST(HdrUtilsExtract, Table) {
  auto column = [] { return defaultLayout(kColumnStyle); };
  // One line, project 1-30 and title 20-40: the title box overlaps the
  // project box and gets only the columns the project box left free.
  HeaderLayout overlap = defaultLayout(kColumnStyle);
  // Clearing all boxes first leaves just the two set below, so no default box can claim columns in
  // these small layouts.
  overlap.boxes.fill(FieldBox{});
  overlap.box(kFieldProject) = FieldBox{17, 0, kAlignLeft, 1, 1, 30, 1};
  // In "Acme Tower Annex 2B Heat Pump Insulation" the project box takes columns 1 to 30, which end
  // after "Pump". The title box starts at 20 but gets what is left, columns 31 to 40, and so reads
  // "Insulation".
  overlap.box(kFieldTitle) = FieldBox{18, 1, kAlignLeft, 20, 1, 40, 1};
  overlap.count = 2;
  overlap.height = 1;
  overlap.width = 40;
  // One line, project 1-10 and title 12-20: with no edge crossed and no
  // double space near an edge nothing is adjusted, so the text in the gap
  // column belongs to no box.
  HeaderLayout pair = overlap;
  // With "Northwest A Fan Coil" the letter A stands in column 11, between the two boxes, and is
  // lost. When "   Units" follows, the double space after column 20 sets off the adjustment,
  // column 11 goes to the title box, and the title reads "A Fan Coil".
  pair.box(kFieldProject) = FieldBox{17, 0, kAlignLeft, 1, 1, 10, 1};
  pair.box(kFieldTitle) = FieldBox{18, 1, kAlignLeft, 12, 1, 20, 1};
  pair.width = 30;

  // Two lines, project 1-10 and title 12-20; the second line fires the
  // trigger (double space at the project box's right edge).
  HeaderLayout pair2 = pair;
  // The two cases differ by one character. In "Ab   Cdefg X" the line ends in column 12, two past
  // the project box, and "Cdefg" stays in the project. In "Ab   Cdefg XY" it ends in column 13,
  // three past, and the project keeps "Ab" alone. The second line, with R in column 12, is there
  // to cause the adjustment.
  pair2.box(kFieldProject).lastLine = 2;
  pair2.box(kFieldTitle).lastLine = 2;
  pair2.height = 2;
  // One line, project in column 1 only and title from column 3.
  HeaderLayout narrow = pair;
  // In "1X Thermal" the X stands in column 2, which neither box covers, and the title must not
  // take it.
  narrow.box(kFieldProject) = FieldBox{17, 0, kAlignLeft, 1, 1, 1, 1};
  narrow.box(kFieldTitle) = FieldBox{18, 1, kAlignLeft, 3, 1, 20, 1};

  const std::string head = signature() + identifier() + underline();
  const struct {
    const char* label;
    HeaderLayout layout;
    std::string text;
    bool keep;
    Fields want;
  } cases[] = {
      {"overlapping box gets only free cells",
       overlap,
       head + rec(0, "Acme Tower Annex 2B Heat Pump Insulation") + underline(),
       false,
       {"Acme Tower Annex 2B Heat Pump", "Insulation", "", "", "", ""}},
      {"no trigger: the gap column is nobody's",
       pair,
       head + rec(0, "Northwest A Fan Coil") + underline(),
       false,
       {"Northwest", "Fan Coil", "", "", "", ""}},
      {"trigger (double space at the title's right edge): the gap goes to the box on its right",
       pair,
       head + rec(0, "Northwest A Fan Coil   Units") + underline(),
       false,
       {"Northwest", "A Fan Coil", "", "", "", ""}},
      {"a box starting at column 3 does not grow to the left",
       narrow,
       head + rec(0, "1X Thermal") + underline(),
       false,
       {"1", "Thermal", "", "", "", ""}},
      {"a line reaching two columns past the box keeps the text after its gap",
       pair2,
       head + rec(0, "Ab   Cdefg X") + rec(0, "Q          R") + underline(),
       false,
       {"Ab   Cdefg Q", "X R", "", "", "", ""}},
      {"a line reaching three columns past the box loses the text after its gap",
       pair2,
       head + rec(0, "Ab   Cdefg XY") + rec(0, "Q          R") + underline(),
       false,
       {"Ab Q", "XY R", "", "", "", ""}},
      {"text past the project box's edge goes to the box on its right",
       column(),
       converterSection({cols({{1, "Northern Alberta Hospital Wing"}, {33, "Renovation"}, {57, "12345"}}),
                         cols({{1, "Phase 2"}, {57, "Page 1"}}), cols({{57, "1998-12-31"}})}),
       false,
       {"Northern Alberta Hospital Phase 2", "Wing  Renovation", "12345", "Page 1", "1998-12-31", ""}},
      {"after a gap of three spaces the text is not the title's",
       column(),
       converterSection({cols({{1, "Acme Tower"}, {27, "Thermal Insulation"}, {50, "Section 23 07 13"}}),
                         cols({{1, "North Wing"}, {27, "for Piping"}, {57, "Page 1"}}), cols({{57, "1998-12-31"}})}),
       false,
       {"Acme Tower North Wing", "Thermal Insulation for Piping", "Section 23 07 13", "Page 1", "1998-12-31", ""}},
      {"fixed space read as a space",
       column(),
       converterSection({written(cols({{27, "Thermal" + kB0 + "Insulation"}, {57, "12345"}})),
                         cols({{1, "Acme" + kB0 + "Tower"}, {57, "Page 1"}}), cols({{57, "1998-12-31"}})}),
       false,
       {"Acme Tower", "Thermal Insulation", "12345", "Page 1", "1998-12-31", ""}},
      {"kept breaks: a title on its first line only",
       column(),
       converterSection({cols({{1, "Acme"}, {27, "Thermal Insulation"}, {57, "12345"}}), cols({{57, "Page 1"}}),
                         cols({{57, "1998-12-31"}})}),
       true,
       {"Acme", "Thermal Insulation", "12345", "Page 1", "1998-12-31", ""}},
      {"kept breaks: an empty middle line",
       column(),
       converterSection({cols({{1, "Acme"}, {27, "Thermal"}, {57, "12345"}}), cols({{57, "Page 1"}}),
                         cols({{1, "Tower"}, {27, "Insulation"}, {57, "1998-12-31"}})}),
       true,
       {"Acme" + kBr + kBr + "Tower", "Thermal" + kBr + kBr + "Insulation", "12345", "Page 1", "1998-12-31", ""}},
      {"kept breaks: a field starting on its box's second line",
       column(),
       converterSection(
           {cols({{1, "Acme"}, {57, "12345"}}), cols({{27, "Thermal"}, {57, "Page 1"}}), cols({{57, "1998-12-31"}})}),
       true,
       {"Acme", kBr + "Thermal", "12345", "Page 1", "1998-12-31", ""}},
      {"page cut to 12 bytes",
       column(),
       converterSection({cols({{1, "Acme"}, {27, "Heat"}, {57, "12345"}}), cols({{57, "Page 1 of 200 pp"}}),
                         cols({{57, "1998-12-31"}})}),
       false,
       {"Acme", "Heat", "12345", "Page 1 of 20", "1998-12-31", ""}},
      {"row layout: the second project line is a field of its own",
       defaultLayout(kRowStyle),
       converterSection({kR1, kR2, kR3}),
       false,
       {"Veltrian National", "Thermal Insulation", "23 07 13", "Page 1", "1998-12-31",
        "Master Construction Specification"}},
  };
  for (const auto& c : cases) {
    HDRUtils h;
    // The layout has to be set before loading, since loadHeader both finds the header and cuts the
    // fields out of its lines with the boxes in force at that moment.
    h.setLayout(c.layout);
    ASSERT_GT(h.loadHeader(c.text, c.keep), 0) << c.label;
    expectFields(fieldsOf(h), c.want, c.label);
  }
}

// Values composed into the default column layout read back the same, with
// their line breaks kept.
TEST(HdrUtilsExtract, ComposedHeaderReadsBack) {
  const Fields cases[] = {
      {"Veltrian National" + kBr + "Master Construction" + kBr + "Specification",
       "This is the" + kBr + "Section" + kBr + "Title", "Section   12345", "Page  1", "1998-12-31", ""},
      {"Acme Tower" + kBr + "North Wing", "Thermal Insulation" + kBr + "for Piping", "23 07 13", "Page 1", "2024-02-29",
       ""},
      {"Acme", "Heat" + kBr + kBr + "Pumps", "1", "Pg 7", "2001", ""},
      // A title that fills its box to the last column, after a short project
      // name: the gap the title box takes in on its left is not a gap in it.
      {"Harbour Library", "Waste Management and Disposal", "Section   01355", "Page  1", "2004-06-30", ""},
  };
  int n = 0;
  for (const auto& values : cases) {
    const std::string label = "case " + std::to_string(++n);
    const std::vector<std::string> lines = composeDefault(kColumnStyle, values);
    HDRUtils h;
    ASSERT_EQ(h.loadHeader(converterSection(lines), true), 3) << label;
    expectFields(fieldsOf(h), values, label);
  }
}

// ---- Field values from a master's header data -----------------------------------------------

TEST(HdrUtilsMaster, FieldsByLanguage) {
  const struct {
    const char* label;
    int language;
    // In the bilingual case the project field holds the French title and the title field the
    // English one; the master name appears in the other two languages only. The page reads "Page
    // 1" in all three, though the header data sets no page.
    Fields want;
  } cases[] = {
      {"English",
       0,
       {"Veltrian National Master Construction Specification", "Thermal Insulation", "23 07 13", "Page 1", "2001-06-30",
        ""}},
      {"French",
       1,
       {"Devis directeur de la construction au Veltra", "Isolation thermique", "23 07 13", "Page 1", "2001-06-30", ""}},
      {"bilingual", 2, {"Isolation thermique", "Thermal Insulation", "23 07 13", "Page 1", "2001-06-30", ""}},
  };
  for (const auto& c : cases) {
    HDRUtils h;
    // Filled beforehand so that the empty sixth value expected below proves that
    // setFieldsFromMaster clears the second project part. If it stayed, compose would append it to
    // the master's name.
    h.setField(kFieldProject2, "left over");
    MasterHeaderData d;
    d.number = "23 07 13";
    d.titleEnglish = "Thermal Insulation";
    d.titleFrench = "Isolation thermique";
    d.date = "2001-06-30";
    d.language = c.language;
    h.setFieldsFromMaster(d);
    EXPECT_TRUE(h.loaded()) << c.label;
    expectFields(fieldsOf(h), c.want, c.label);
    EXPECT_EQ(h.compose(5, 3, 72), kHeaderOk) << c.label;
  }
}

TEST(HdrUtilsMaster, ValuesCutToCapacity) {
  HDRUtils h;
  // The language is left at its default. The title check then holds only if that default picks the
  // English title, as the French one is empty here.
  MasterHeaderData d;
  d.number = std::string(40, 'n');
  d.titleEnglish = std::string(200, 't');
  d.date = std::string(30, 'd');
  h.setFieldsFromMaster(d);
  EXPECT_EQ(h.field(kFieldTitle).size(), 120u);
  EXPECT_EQ(h.field(kFieldNumber).size(), 20u);
  EXPECT_EQ(h.field(kFieldDate).size(), 16u);
}

// ---- Composing ---------------------------------------------------------------------------------

TEST(HdrUtilsCompose, CapacitiesOfTheSixFields) {
  HDRUtils h;
  // Capacities in bytes for project, title, number, page, date and second project part. Longer
  // values are cut and not refused.
  const std::size_t want[6] = {120, 120, 20, 12, 16, 120};
  for (int f = 1; f <= 6; ++f) {
    // Each field gets its own letter, b for field 1 up to g for field 6, so a value stored in the
    // wrong field shows up as well as a wrong length.
    h.setField(f, std::string(200, static_cast<char>('a' + f)));
    EXPECT_EQ(h.field(f), std::string(want[f - 1], static_cast<char>('a' + f))) << "field " << f;
  }
}

TEST(HdrUtilsCompose, WithoutLoadedFieldsFails) {
  HDRUtils h;
  EXPECT_EQ(h.compose(5, 3, 72), kHeaderNotLoaded);
  // A refused compose leaves a height of 0, so a loop over the composed lines does nothing.
  EXPECT_EQ(h.composedHeight(), 0);
  std::string out = "unchanged";
  EXPECT_EQ(h.replaceHeader(&out, converterSection(), nullptr), kHeaderNotLoaded);
  EXPECT_EQ(out, "unchanged");
}

TEST(HdrUtilsCompose, ColumnStyle) {
  const std::string master(kDefaultMasterEnglish);
  // The title box covers columns 27 to 55. Wrapping breaks at spaces and never inside a word, so
  // this one cannot be placed, and words after it are not written either: "Heat", this word and
  // "Pipes" leave just "Heat".
  const std::string longWord = "Supercalifragilisticexpialidocious";  // 34 letters, the title box is 29
  const struct {
    const char* label;
    Fields values;
    int height;
    // The project box has 25 columns. "Veltrian National Master" takes 24, so with " 2024" added
    // the name wraps after "Master". The bare master name is split after "Veltrian National"
    // instead, although "Master" would still fit. In the 29-column title box "Mechanical
    // Insulation" takes 21 and adding " Materials" would make 31, so "Materials" moves to the next
    // line.
    std::vector<std::string> want;
  } cases[] = {
      {"the sample header",
       {master, "This is the" + kBr + "Section" + kBr + "Title", "Section   12345", "Page  1", "1998-12-31", ""},
       3,
       {kL1, kL2, kL3}},
      {"default master name breaks after Veltrian National",
       {master, "", "", "", "", ""},
       3,
       {"Veltrian National", "Master Construction", "Specification"}},
      {"default master name given in two parts",
       {"Veltrian National", "", "", "", "", "Master Construction Specification"},
       3,
       {"Veltrian National", "Master Construction", "Specification"}},
      {"a beginning of the master name", {"Veltrian", "", "", "", "", ""}, 3, {"Veltrian", kB0, kB0}},
      {"more than the master name wraps as usual",
       {master + " 2024", "", "", "", "", ""},
       3,
       {"Veltrian National Master", "Construction", "Specification 2024"}},
      {"project name and second part joined by a space",
       {"Acme Tower", "", "", "", "", "North Wing"},
       3,
       {"Acme Tower North Wing", kB0, kB0}},
      {"second part after a forced break when the name holds one",
       {"Acme" + kBr + "Tower", "", "", "", "", "North Wing"},
       3,
       {"Acme", "Tower", "North Wing"}},
      {"second part alone", {"", "", "", "", "", "North Wing"}, 3, {"North Wing", kB0, kB0}},
      {"a leading blank becomes the fixed space; an empty line is the fixed space alone",
       {"", "Thermal Insulation", "12345", "", "", ""},
       4,
       {written(cols({{27, "Thermal Insulation"}, {57, "12345"}})), kB0, kB0, kB0}},
      {"a word longer than the title box is never written", {"", longWord, "", "", "", ""}, 3, {kB0, kB0, kB0}},
      {"after a word too long for the box the box's lines stay empty",
       {"", "Heat " + longWord + " Pipes", "", "", "", ""},
       3,
       {written(cols({{27, "Heat"}})), kB0, kB0}},
      {"forced breaks kept when the segments fit",
       {"", "Thermal" + kBr + "Insulation", "", "", "", ""},
       3,
       {written(cols({{27, "Thermal"}})), written(cols({{27, "Insulation"}})), kB0}},
      {"a segment longer than the box turns every break into a space",
       {"", "Thermal Insulation For Piping Systems" + kBr + "Part", "", "", "", ""},
       3,
       {written(cols({{27, "Thermal Insulation For Piping"}})), written(cols({{27, "Systems Part"}})), kB0}},
      {"a segment of exactly the box width keeps the breaks",
       {"", "Thermal" + kBr + "Insulation For Piping Systems" + kBr + "Part", "", "", "", ""},
       3,
       {written(cols({{27, "Thermal"}})), written(cols({{27, "Insulation For Piping Systems"}})),
        written(cols({{27, "Part"}}))}},
      {"the part after the last break is wrapped and not measured",
       {"", "Heat" + kBr + "Insulation For Piping Systems And Equipment", "", "", "", ""},
       3,
       {written(cols({{27, "Heat"}})), written(cols({{27, "Insulation For Piping Systems"}})),
        written(cols({{27, "And Equipment"}}))}},
      {"a wrapped line ends after the last space before the cut",
       {"", "Mechanical Insulation Materials", "", "", "", ""},
       3,
       {written(cols({{27, "Mechanical Insulation"}})), written(cols({{27, "Materials"}})), kB0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(composeDefault(kColumnStyle, c.values, c.height), c.want) << c.label;
  }
}

TEST(HdrUtilsCompose, RowStyle) {
  // In row style the name has one line of its own beside the title, and what does not fit there
  // goes to the second project line below. Any second project part follows that overflow after a
  // space, as "Phase 2" does here.
  const std::string master(kDefaultMasterEnglish);
  const struct {
    const char* label;
    Fields values;
    std::vector<std::string> want;
  } cases[] = {
      {"project name overflows into the second project line",
       {master, "Thermal Insulation", "23 07 13", "Page 1", "1998-12-31", ""},
       {kR1, kR2, kR3}},
      {"overflow followed by the second part",
       {master, "Thermal Insulation", "23 07 13", "Page 1", "1998-12-31", "Phase 2"},
       {kR1, kR2, cols({{1, "Master Construction Specification Phase 2"}, {66, "Page 1"}})}},
      {"a forced break ends the first project line; the rest goes below",
       {"Acme Tower" + kBr + "North Wing" + kBr + "Renovation", "Heat", "1", "Page 1", "2001", ""},
       {cols({{1, "2001"}, {58, "1"}}), cols({{1, "Acme Tower"}, {69, "Heat"}}),
        cols({{1, "North Wing Renovation"}, {66, "Page 1"}})}},
      {"the title is always wrapped, its breaks become spaces",
       {"", "Thermal" + kBr + "Insulation", "", "", "", ""},
       {kB0, written(cols({{55, "Thermal Insulation"}})), kB0}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> got = composeDefault(kRowStyle, c.values);
    EXPECT_EQ(got, c.want) << c.label;
    // EXPECT_EQ above does not stop the test, so the size must be asserted before the middle line
    // is indexed.
    ASSERT_EQ(got.size(), 3u) << c.label;
    // The middle line carries the title. A title of 4 letters such as "Heat" starts in column 69
    // and ends in column 72; a line that is just the fixed space has no title to measure.
    if (got[1] != kB0) {
      EXPECT_EQ(got[1].size(), 72u) << c.label << ": the right-aligned title ends at column 72";
    }
  }
}

TEST(HdrUtilsCompose, RightAlignedBoxInColumnStyle) {
  HeaderLayout l = defaultLayout(kColumnStyle);
  // The number box ends in column 72, so the five digits move to columns 68 to 72. The page box
  // keeps its left alignment and still starts in column 57, which shows that alignment is applied
  // box by box.
  l.box(kFieldNumber).alignment = kAlignRight;
  HDRUtils h;
  h.setLayout(l);
  h.setField(kFieldNumber, "12345");
  h.setField(kFieldPage, "Page 1");
  ASSERT_EQ(h.compose(5, 3, 72), kHeaderOk);
  EXPECT_EQ(h.composedLines()[0], written(cols({{68, "12345"}})));
  EXPECT_EQ(h.composedLines()[1], written(cols({{57, "Page 1"}})));
}

TEST(HdrUtilsCompose, WidthHeightAndCountLimitTheBoxes) {
  // At width 60 the boxes from column 57 keep columns 57 to 60. "12345" and the date are single
  // words longer than four characters and vanish whole, whereas "Page 1" can be wrapped and leaves
  // "Page".
  const Fields values = {"Acme", "Heat", "12345", "Page 1", "1998-12-31", ""};
  // Width 60 leaves the stacked boxes four columns: only "Page" fits.
  EXPECT_EQ(composeDefault(kColumnStyle, values, 3, 60),
            (std::vector<std::string>{cols({{1, "Acme"}, {27, "Heat"}}), written(cols({{57, "Page"}})), kB0}));
  // Two lines: the date box on line 3 is not composed.
  EXPECT_EQ(
      composeDefault(kColumnStyle, values, 2),
      (std::vector<std::string>{cols({{1, "Acme"}, {27, "Heat"}, {57, "12345"}}), written(cols({{57, "Page 1"}}))}));

  HDRUtils h;
  for (int i = 1; i <= 6; ++i) h.setField(i, values[static_cast<std::size_t>(i - 1)]);
  // The count takes boxes from the start of the layout, so 2 means project and title whatever the
  // other fields hold. The height stays 3 and the unused lines come out as fixed spaces.
  ASSERT_EQ(h.compose(2, 3, 72), kHeaderOk);
  EXPECT_EQ(composed(h), (std::vector<std::string>{cols({{1, "Acme"}, {27, "Heat"}}), kB0, kB0}))
      << "count 2: project name and title only";
}

// ---- Replacing the header ------------------------------------------------------------------------

TEST(HdrUtilsReplace, ThreeLinesByFourKeepsEveryOtherByte) {
  // The signature ends in LF alone while the other lines before the header end in CR LF, so
  // rewriting the line ends to one kind would be noticed.
  const std::string before = signature("\n") + identifier() + underline();
  const std::string after = underline() + body();
  const std::string text = before + headerRecords({kL1, kL2, kL3}) + after;
  HDRUtils h;
  // Breaks are kept here so that each text returns to its own line. Without them "This is the
  // Section Title", 25 characters, would fit the 29-column title box in one line and the expected
  // lines would not match.
  ASSERT_EQ(h.loadHeader(text, true), 3);

  HeaderLayout four = defaultLayout(kColumnStyle);
  // The boxes grow to four lines but the fields still fill three, so the new fourth line is the
  // fixed space alone and the output is one record longer. The body must move down without any
  // change.
  setBox(four.box(kFieldProject), 1, 25, 1, 4);
  setBox(four.box(kFieldTitle), 27, 55, 1, 4);
  setBox(four.box(kFieldDate), 57, 72, 3, 4);
  four.height = 4;
  std::string out;
  ASSERT_EQ(h.replaceHeader(&out, text, &four), kHeaderOk);
  EXPECT_EQ(out, before + headerRecords({kL1, kL2, kL3, kB0}) + after);
}

TEST(HdrUtilsReplace, HeaderFromLineTwoAndNoRecord) {
  const std::string text = signature("\n") + headerRecords({kL1, kL2, kL3}) + underline() + body();
  HDRUtils h;
  ASSERT_EQ(h.loadHeader(text, true), 3);
  std::string out;
  // With no layout given, the defaults of the object's current style are used. Together with the
  // kept breaks this reproduces the old header byte for byte.
  ASSERT_EQ(h.replaceHeader(&out, text, nullptr), kHeaderOk);
  EXPECT_EQ(out, text) << "recomposing unchanged fields gives the same text";

  HDRUtils row;
  row.setDefaultLayout(kRowStyle);
  const std::string rowText = converterSection({kR1, kR2, kR3});
  ASSERT_EQ(row.loadHeader(rowText, false), 3);
  // The output string still holds the previous result here, so the check below also shows that a
  // successful replacement overwrites it and does not append.
  ASSERT_EQ(row.replaceHeader(&out, rowText, nullptr), kHeaderOk);
  EXPECT_EQ(out, rowText) << "no record: the defaults of the row style";
}

TEST(HdrUtilsReplace, ColumnHeaderRecomposedInRowStyle) {
  const std::string text = converterSection();
  HDRUtils h;
  ASSERT_EQ(h.loadHeader(text, false), 3);
  const HeaderLayout row = defaultLayout(kRowStyle);
  std::string out;
  ASSERT_EQ(h.replaceHeader(&out, text, &row), kHeaderOk);
  const std::string want = signature() + identifier() + underline() +
                           headerRecords({cols({{1, "1998-12-31"}, {58, "Section   12345"}}),
                                          cols({{1, "Veltrian National"}, {48, "This is the Section Title"}}),
                                          cols({{1, "Master Construction Specification"}, {66, "Page  1"}})}) +
                           underline() + body();
  EXPECT_EQ(out, want);
}

TEST(HdrUtilsReplace, AttributeLinesFollowTheirComposedLines) {
  const std::string head = signature() + identifier() + underline();
  // Trailing spaces of an attribute line are dropped in the result, while leading ones stay
  // because they place the marks under the right columns. Its first byte is kept too, so 0x41 does
  // not become 0x40.
  const std::string text = head + rec(0, kL1) + rec(0x40, "*****************   ") + rec(0, kL2) + rec(0x41, "  ___") +
                           rec(0, kL3) + underline() + body();
  HDRUtils h;
  ASSERT_EQ(h.loadHeader(text, true), 3);
  // The three header lines and the two attribute lines between them make 5. The underline after
  // the third line is outside the span and is copied with the rest of the text.
  EXPECT_EQ(h.headerSpan(), 5);
  std::string out;
  ASSERT_EQ(h.replaceHeader(&out, text, nullptr), kHeaderOk);
  EXPECT_EQ(out, head + rec(0, kL1) + rec(0x40, "*****************") + rec(0, kL2) + rec(0x41, "  ___") + rec(0, kL3) +
                     underline() + body());

  // A shorter header drops the attribute line of the line that is gone.
  HeaderLayout two = defaultLayout(kColumnStyle);
  setBox(two.box(kFieldProject), 1, 25, 1, 2);
  setBox(two.box(kFieldTitle), 27, 55, 1, 2);
  two.height = 2;  // the date box on line 3 is not composed
  HDRUtils s;
  ASSERT_EQ(s.loadHeader(text, false), 3);
  ASSERT_EQ(s.replaceHeader(&out, text, &two), kHeaderOk);
  const std::string l1 = cols({{1, "Veltrian National"}, {27, "This is the Section Title"}, {57, "Section   12345"}});
  const std::string l2 = cols({{1, "Master Construction"}, {57, "Page  1"}});
  EXPECT_EQ(
      out, head + rec(0, l1) + rec(0x40, "*****************") + rec(0, l2) + rec(0x41, "  ___") + underline() + body());
}

TEST(HdrUtilsReplace, MissingOutput) {
  HDRUtils h;
  const std::string text = converterSection();
  // The header is loaded first so that the result can be told apart from the refusal for an object
  // with nothing loaded.
  ASSERT_EQ(h.loadHeader(text, false), 3);
  EXPECT_EQ(h.replaceHeader(nullptr, text, nullptr), kHeaderMissingOutput);
}

// A header width of 200 lets the finder take a second line of up to 200
// columns; the copy still wants every LF within 163 bytes.
TEST(HdrUtilsReplace, LinesWithoutLineEndWithin163Bytes) {
  HeaderLayout wide = defaultLayout(kColumnStyle);
  // The record limit for copying counts the first byte and CR LF: 160 columns make 1 + 160 + 2 =
  // 163 bytes and pass, 161 make 164 and fail. The widened title box lets such a second line get
  // past the finder, which would otherwise reject it before replaceHeader could.
  wide.box(kFieldTitle).lastColumn = 200;
  const std::string rest = headerRecords({kL2, kL3}) + underline() + body();
  const struct {
    const char* label;
    std::string line2;
    // 3 means the long line is an identifier and the header starts after it; 2 means the long line
    // is the first header line itself. The same excess therefore gives two different result codes,
    // one for lines before the header and one for old header lines.
    int first;
    int rc;
  } cases[] = {
      {"identifier line of 160 columns is copied", "A-" + std::string(158, 'x'), 3, kHeaderOk},
      {"identifier line of 161 columns", "A-" + std::string(159, 'x'), 3, kHeaderLineBeforeTooLong},
      {"header line of 160 columns is replaced", kL1 + std::string(160 - kL1.size(), ' '), 2, kHeaderOk},
      {"header line of 161 columns", kL1 + std::string(161 - kL1.size(), ' '), 2, kHeaderOldLineTooLong},
  };
  for (const auto& c : cases) {
    const std::string text = signature() + rec(0, c.line2) + (c.first == 3 ? rec(0, kL1) : "") + rest;
    HDRUtils h;
    h.setLayout(wide);
    // Loading succeeds even for the lines that are too long to copy. The refusal comes later, from
    // replaceHeader, and must leave the output as it was.
    ASSERT_GT(h.loadHeader(text, false), 0) << c.label;
    EXPECT_EQ(h.firstHeaderLine(), c.first) << c.label;
    std::string out = "unchanged";
    EXPECT_EQ(h.replaceHeader(&out, text, &wide), c.rc) << c.label;
    if (c.rc != kHeaderOk) {
      EXPECT_EQ(out, "unchanged") << c.label;
    } else {
      const std::string before = signature() + (c.first == 3 ? rec(0, c.line2) : "");
      EXPECT_EQ(out.substr(0, before.size()), before) << c.label;
      const std::string after = underline() + body();
      // Must hold before the subtraction below, since a shorter output would make the unsigned
      // difference wrap to a huge offset and substr would throw. The header itself is not
      // compared, just the bytes before and after it.
      ASSERT_GE(out.size(), after.size()) << c.label;
      EXPECT_EQ(out.substr(out.size() - after.size()), after) << c.label;
    }
  }
}

// ---- Opening section texts and files ---------------------------------------------------------------

class FakeMasterSource : public MasterHeaderSource {
 public:
  bool readHeaderData(std::string_view sgml, MasterHeaderData& data) override {
    ++calls;
    // The text arrives as a view, so it is copied to stay readable after the call. The data is
    // filled in only when the source reports success; a failing source leaves it untouched.
    seen.assign(sgml);
    if (ok) data = answer;
    return ok;
  }
  MasterHeaderData answer;
  bool ok = true;
  int calls = 0;
  std::string seen;
};

const std::string kSgml = "<!DOCTYPE sect SYSTEM \"master.dtd\">\n<sect id=\"09910\"><title>Painting</title></sect>";

TEST(HdrUtilsOpen, KindCheck) {
  const struct {
    const char* label;
    // Text holding a leading NUL is built with an explicit length, otherwise it would be empty.
    // The section case with '!' shows that the byte after 0 and 3 need not be a space.
    std::string head;
    int kind;
    int usable;
  } cases[] = {
      {"section text", converterSection(), 0, 1},
      {"section text with '!'", std::string("\0\x03!", 3) + std::string(20, 'x'), 0, 1},
      {"SGML master", kSgml, 1, 1},
      {"RTF", "{\\rtf1\\ansi\\deff0 {\\fonttbl}}", 2, 0},
      {"RTF in capitals", "{\\RTF1\\ANSI}" + std::string(10, ' '), 2, 0},
      {"anything else", "Plain text, not a section at all.", 7, 0},
  };
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a check that fails to set the kind is caught.
    int kind = -1;
    EXPECT_EQ(HDRUtils::chkSectionFormat(c.head, kind), c.usable) << c.label;
    EXPECT_EQ(kind, c.kind) << c.label;
  }
}

TEST(HdrUtilsOpen, Buffers) {
  const Fields sample = {"Veltrian National Master Construction Specification",
                         "This is the Section Title",
                         "Section   12345",
                         "Page  1",
                         "1998-12-31",
                         ""};
  {
    HDRUtils h;
    // With an unknown kind the buffer is classified from its own bytes first. The next block names
    // the kind directly, and both ways must give the same fields.
    EXPECT_EQ(h.openBuffer(converterSection(), section::kFileUnknown, false), 1) << "kind found by the check";
    expectFields(fieldsOf(h), sample, "unknown kind, section text");
  }
  {
    HDRUtils h;
    EXPECT_EQ(h.openBuffer(converterSection(), section::kFileSectionText, false), 1);
    expectFields(fieldsOf(h), sample, "section text");
  }
  const struct {
    const char* label;
    std::string text;
    int kind;
  } refused[] = {
      {"RTF", "{\\rtf1\\ansi\\deff0 {\\fonttbl}}", section::kFileUnknown},
      {"RTF named as such", "{\\rtf1\\ansi\\deff0 {\\fonttbl}}", section::kFileRtf},
      {"not recognised", "Plain text, not a section at all.", section::kFileUnknown},
      {"SGML without a source", kSgml, section::kFileUnknown},
      {"section text without a header", signature() + identifier() + underline(), section::kFileSectionText},
  };
  for (const auto& c : refused) {
    HDRUtils h;
    // Refusal is a return of 0 and an object that stays unloaded. It covers wrong kinds, whether
    // detected or named by the caller, an SGML master with no source to read it, and a section
    // text in which no header is found.
    EXPECT_EQ(h.openBuffer(c.text, c.kind, false), 0) << c.label;
    EXPECT_FALSE(h.loaded()) << c.label;
  }
}

TEST(HdrUtilsOpen, SgmlMasterThroughItsSource) {
  FakeMasterSource source;
  source.answer.number = "09910";
  source.answer.titleEnglish = "Painting";
  source.answer.titleFrench = "Peinture";
  source.answer.date = "2001-06-30";
  source.answer.language = 1;
  HDRUtils h;
  // The unknown kind is recognised as SGML, the source gets the complete text once, and its answer
  // goes through the same filling of fields as setFieldsFromMaster. Language 1 selects the French
  // title and master name. The header can then be composed at once.
  EXPECT_EQ(h.openBuffer(kSgml, section::kFileUnknown, false, &source), 1);
  EXPECT_EQ(source.calls, 1);
  EXPECT_EQ(source.seen, kSgml);
  expectFields(fieldsOf(h),
               {"Devis directeur de la construction au Veltra", "Peinture", "09910", "Page 1", "2001-06-30", ""},
               "French master");
  EXPECT_EQ(h.compose(5, 3, 72), kHeaderOk);

  FakeMasterSource empty;
  empty.ok = false;
  HDRUtils g;
  // When the source reports failure, the open fails as well and no fields count as loaded, even
  // though the kind was named correctly.
  EXPECT_EQ(g.openBuffer(kSgml, section::kFileSgmlMaster, false, &empty), 0) << "the source finds no section";
  EXPECT_FALSE(g.loaded());
}

class HdrUtilsFile : public ::testing::Test {
 protected:
  // Returns the path of the file it wrote. The same name overwrites the earlier file, so tests
  // that need several files at once must use different names.
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + "hdr_utils_test_" + name;
    // Binary mode keeps CR, LF and control bytes exactly as given on platforms that translate line
    // ends in text mode. The byte limits tested below depend on that.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the path is returned, so all bytes have been written out when the file is
    // opened for reading.
    f.close();
    return path;
  }
};

TEST_F(HdrUtilsFile, OpensSectionFiles) {
  HDRUtils h;
  EXPECT_EQ(h.openSectionFile(write("section.kvt", converterSection()), true), 1);
  EXPECT_EQ(h.field(kFieldTitle), "This is the" + kBr + "Section" + kBr + "Title") << "line breaks kept";

  // Three bytes that look like the start of a section text plus 12 letters make 15.
  const std::string short15 = std::string("\0\x03 ", 3) + std::string(12, 'x');
  ASSERT_EQ(short15.size(), 15u);
  const struct {
    const char* label;
    std::string bytes;
  } refused[] = {
      {"15 bytes", short15},
      {"empty", ""},
      {"RTF", "{\\rtf1\\ansi\\deff0 {\\fonttbl}} and more text here"},
      {"not recognised", "Plain text, not a section at all."},
      {"SGML master (no header data source)", kSgml},
  };
  int n = 0;
  for (const auto& c : refused) {
    HDRUtils g;
    EXPECT_EQ(g.openSectionFile(write("refused" + std::to_string(++n), c.bytes), false), 0) << c.label;
  }
  HDRUtils missing;
  // A path that does not exist gives the same 0 as an unusable file.
  EXPECT_EQ(missing.openSectionFile(::testing::TempDir() + "hdr_utils_test_no_such_file", false), 0);
}

TEST_F(HdrUtilsFile, ReadsAtMost1024Bytes) {
  // Ten header lines of 96 bytes after the lines before the header; the
  // length of the identifier's underline decides whether the ninth header
  // line ends within the first 1024 bytes.
  const struct {
    const char* label;
    std::size_t underscores;
    int lines;
  } cases[] = {
      {"ninth header line ends with byte 1024", 43, 9},
      {"ninth header line ends with byte 1025", 44, 8},
  };
  for (const auto& c : cases) {
    // With 43 underscores the first three records take 99 + 15 + 46 = 160 bytes. Nine header lines
    // of 1 + 93 + 2 = 96 bytes add 864, so the ninth ends exactly at byte 1024. One more
    // underscore pushes its LF to byte 1025, out of reach, and eight lines remain.
    std::string text =
        rec(0, "\x03 " + std::string(94, 's')) + identifier() + rec(0x40, std::string(c.underscores, '_'));
    for (int k = 0; k < 10; ++k) text += rec(0, std::string(93, static_cast<char>('a' + k)));
    text += underline() + body();

    HDRUtils buffer;
    // Loading from memory has no such limit and finds all ten lines, so the lower count below
    // comes from the amount read from the file and not from the finder.
    EXPECT_EQ(buffer.loadHeader(text, false), 10) << c.label << ": the whole text";
    HDRUtils file;
    EXPECT_EQ(file.openSectionFile(write("long.kvt", text), false), 1) << c.label;
    EXPECT_EQ(file.headerLineCount(), c.lines) << c.label << ": the file's first 1024 bytes";
  }
}

// ---- Damaged input -------------------------------------------------------------------------------

HeaderLayout layoutFromBytes(std::array<std::uint8_t, kLayoutRecordSize> r) { return decodeLayout(r); }

// Layouts with values that no sensible record has, each paired with every damaged text further
// down. Each starts from a default layout and spoils a few values, except for the noise ones.
std::vector<std::pair<std::string, HeaderLayout>> oddLayouts() {
  std::vector<std::pair<std::string, HeaderLayout>> out;
  out.emplace_back("column defaults", defaultLayout(kColumnStyle));
  out.emplace_back("row defaults", defaultLayout(kRowStyle));
  HeaderLayout l = defaultLayout(kColumnStyle);
  setBox(l.box(kFieldTitle), 27, 255, 1, 3);
  setBox(l.box(kFieldNumber), 150, 250, 1, 1);
  l.width = 255;
  out.emplace_back("boxes beyond the width and past 160 columns", l);
  l = defaultLayout(kRowStyle);
  setBox(l.box(kFieldProject2), 1, 64, 8, 15);
  setBox(l.box(kFieldPage), 66, 72, 11, 12);
  l.height = 200;
  out.emplace_back("boxes beyond 10 lines", l);
  l = defaultLayout(kColumnStyle);
  setBox(l.box(kFieldProject), 0, 25, 0, 3);
  setBox(l.box(kFieldTitle), 0, 0, 1, 3);
  // First and last are swapped in both directions, so the box has no columns and no lines.
  setBox(l.box(kFieldDate), 72, 57, 3, 1);
  out.emplace_back("first column 0, first after last", l);
  l = defaultLayout(kRowStyle);
  l.boxes[6] = FieldBox{23, 9, 7, 1, 1, 160, 10};
  l.boxes[7] = FieldBox{24, 200, 3, 3, 0, 255, 255};
  // Slots 6 and 7 lie after the six named fields. The raised count is what brings them into use.
  l.count = 8;
  out.emplace_back("spare slots in use", l);
  l = defaultLayout(kColumnStyle);
  l.width = 0;
  l.height = 0;
  l.count = 0;
  out.emplace_back("width, height and count 0", l);
  for (std::uint32_t seed : {1u, 7u, 99u, 12345u}) {
    std::array<std::uint8_t, kLayoutRecordSize> r{};
    std::uint32_t s = seed;
    for (auto& b : r) {
      // A simple generator with fixed seeds, so a failure can be repeated. Unsigned arithmetic
      // wraps without undefined behaviour, and the byte is taken from bits 16 to 23. Seed 1 gives
      // 1103527590 in the first step, and that shifted right by 16 is 16838, whose low byte is
      // 198.
      s = s * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(s >> 16);
    }
    out.emplace_back("noise " + std::to_string(seed), layoutFromBytes(r));
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> damagedTexts() {
  std::vector<std::pair<std::string, std::string>> out;
  const std::string whole = converterSection();
  // Starts with the empty text and grows by 7 bytes at a time, so the cuts fall in different
  // places: within a text, at a line end or right after a record's first byte.
  for (std::size_t n = 0; n <= whole.size(); n += 7)
    out.emplace_back("cut at " + std::to_string(n), whole.substr(0, n));
  const std::string head = signature() + identifier() + underline();
  out.emplace_back("300-byte header line", head + headerRecords({std::string(300, 'h'), kL2, kL3}) + underline());
  out.emplace_back("161-byte lines everywhere", rec(0, std::string(161, 'a')) + rec(0, std::string(161, 'b')) +
                                                    rec(0, std::string(161, 'c')) + rec(0, std::string(161, 'd')));
  // The explicit length of 15 keeps the three NUL bytes, the last of which serves as the first
  // byte of the following line. There is no LF anywhere, so nothing here counts as an ended
  // record.
  out.emplace_back("CR only line ends", std::string("\0\x03 sig\r\0A-KVT\r\0", 15) + kL1 + "\r" + kL2 + "\r");
  out.emplace_back("no line ends", std::string("\0\x03 ", 3) + kL1 + kL2 + kL3);
  // These lines lack even the first byte that each record normally has, so code that skips it must
  // cope with a line of zero bytes.
  out.emplace_back("only line ends", std::string(50, '\n'));
  out.emplace_back("attribute lines only", head + rec(0x40, "****") + rec(0x41, "___") + rec(0x40, "%%%") + body());
  out.emplace_back("twenty header lines with attribute lines", [&] {
    std::string s = head;
    // Attribute lines of 160 marks make records of 163 bytes, the longest that replaceHeader still
    // copies, and twenty header lines are twice what the finder accepts.
    for (int k = 0; k < 20; ++k) s += rec(0, kL1) + rec(0x40, std::string(160, '*'));
    return s;
  }());
  out.emplace_back("header lines of fixed spaces", head + headerRecords({std::string(90, '\xB0'), kB0, kB0}));
  return out;
}

TEST(HdrUtilsRobustness, DamagedTextsAndLayoutsDoNotCrash) {
  const auto layouts = oddLayouts();
  for (const auto& [textLabel, text] : damagedTexts()) {
    for (const auto& [layoutLabel, layout] : layouts) {
      const std::string label = textLabel + " / " + layoutLabel;
      for (bool keep : {false, true}) {
        HDRUtils h;
        // The same layout serves for finding, reading, composing and replacing, so its odd values
        // reach each of these steps.
        h.setLayout(layout);
        const int lines = h.loadHeader(text, keep);
        EXPECT_GE(lines, 0) << label;
        EXPECT_LE(lines, 10) << label;
        for (int f = 1; f <= 6; ++f) {
          EXPECT_LE(h.field(f).size(), kFieldCapacity[static_cast<std::size_t>(f - 1)]) << label << " field " << f;
        }
        // Count, height and width are passed as they stand in the layout, including 0 and 255.
        // With a header loaded, compose must still succeed and bring the height into the range 1
        // to 10.
        const int rc = h.compose(layout.count, layout.height, layout.width);
        if (lines == 0) {
          EXPECT_EQ(rc, kHeaderNotLoaded) << label;
          continue;
        }
        EXPECT_EQ(rc, kHeaderOk) << label;
        EXPECT_GE(h.composedHeight(), 1) << label;
        EXPECT_LE(h.composedHeight(), 10) << label;
        for (int k = 0; k < h.composedHeight(); ++k) {
          const std::string& line = h.composedLines()[static_cast<std::size_t>(k)];
          // An empty line must hold at least the fixed space, and no line may exceed 160 bytes or
          // contain CR or LF, which would split it into two records when it is put into a section
          // text.
          EXPECT_FALSE(line.empty()) << label << " line " << k + 1;
          EXPECT_LE(line.size(), 160u) << label << " line " << k + 1;
          EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << label << " line " << k + 1;
        }
        std::string out;
        const int replaced = h.replaceHeader(&out, text, &layout);
        // The texts include records longer than 163 bytes, so the two codes for lines that are too
        // long are valid outcomes next to success. The loaded header rules out the code for
        // missing fields.
        EXPECT_TRUE(replaced == kHeaderOk || replaced == kHeaderLineBeforeTooLong || replaced == kHeaderOldLineTooLong)
            << label << ": " << replaced;
      }
    }
  }
}

}  // namespace
}  // namespace kvt::header

namespace kvt::header {
namespace {

// Forced line breaks win over the break after "Veltrian National": no part
// of the name may be lost.
TEST(HdrUtilsCompose, ForcedBreaksKeepTheWholeMasterName) {
  HDRUtils hdr;
  hdr.setDefaultLayout(kColumnStyle);
  // The literal is split after the break byte because a hex escape takes every hex digit that
  // follows, and the C of "Construction" is one.
  hdr.setField(kFieldProject, "Veltrian National Master\x0E" "Construction Specification");
  ASSERT_EQ(hdr.compose(5, 3, 72), kHeaderOk);
  EXPECT_EQ(hdr.composedLines()[0], "Veltrian National Master");
  // The forced break ends the first line after 24 characters. The remaining "Construction
  // Specification" has 26, one more than the 25 columns of the project box, so it wraps into two
  // lines and the name fills all three.
  EXPECT_EQ(hdr.composedLines()[1], "Construction");
  EXPECT_EQ(hdr.composedLines()[2], "Specification");
}

}  // namespace
}  // namespace kvt::header
