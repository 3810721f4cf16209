// The line reader of section text, on hand-built line records.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "section/line_reader.h"
#include "section/tab_format.h"

namespace kvt::section {
namespace {

using namespace std::string_literals;

// One record: a first byte (level byte, or 0x40 + tab level for an
// attribute line), the text, and the line end.
std::string rec(unsigned char first, std::string_view text, std::string_view end = "\r\n") {
  // The first byte goes in as a raw char, so values from 0x80 up, such as 0xFF, survive the cast
  // bit for bit. The text arrives as a string_view, so a NUL inside it is kept only if the caller
  // passes an s literal or a std::string; a plain literal would end at the NUL.
  std::string s(1, static_cast<char>(first));
  s.append(text);
  s.append(end);
  return s;
}

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// A line as delivered, copied out of the reader.
struct Got {
  // The starting level of -1 can't be mistaken for a real one, since a level comes from a byte and
  // lies in 0 to 255. The strings own their bytes, so a stored line stays valid when the next
  // readLine overwrites the SectionLine it came from.
  int level = -1;
  std::string text;
  std::string full;
  bool hasAttributes = false;
  int attributeByte = 0;
  std::string attributeText;
  std::string attributeFull;
};

// The values are matched to the members of Got by position, so their order here must follow the
// declaration order there.
Got copy(const SectionLine& l) {
  return {l.level,         std::string(l.text),          l.full,           l.hasAttributes,
          l.attributeByte, std::string(l.attributeText), l.attributeFull};
}

// Reads until the reader reports the end, or until `cap` lines came (a
// runaway reader). `ended` tells which.
std::vector<Got> readAll(std::string_view buffer, int format, std::size_t cap, bool& ended) {
  LineReader reader(buffer, format);
  SectionLine line;
  std::vector<Got> out;
  // Set on entry because the caller's variable may hold an old result. It turns true only when
  // readLine itself returns false, so a reader stopped by the cap leaves it false.
  ended = false;
  // The call that reports the end also needs room under the cap. With cap 5, at most four lines
  // may come before the fifth call returns false; five lines fill the cap and end the loop with
  // the end unseen.
  while (out.size() < cap) {
    if (!reader.readLine(line)) {
      ended = true;
      break;
    }
    // One SectionLine is reused for the whole buffer, so the line is copied before the next call
    // changes it. The reuse also lets values left over from an earlier line show up in the
    // results.
    out.push_back(copy(line));
  }
  return out;
}

// Every record takes at least its level byte, so a buffer of n bytes gives
// at most n lines plus the trailing empty one.
std::vector<Got> readAll(std::string_view buffer, int format = kTabsKvt) {
  bool ended = false;
  // The 2 is the trailing empty line plus the call that reports the end. A 3-byte buffer gives at
  // most 3 + 1 lines, and the fifth call must return false, which a cap of 5 still allows.
  auto lines = readAll(buffer, format, buffer.size() + 2, ended);
  // A non-fatal check, so the lines read so far still go back to the caller and its own
  // comparisons can show where the reading went astray.
  EXPECT_TRUE(ended) << "the reader did not report the end";
  return lines;
}

using LevelText = std::pair<int, std::string>;

// Level and text of each line, the trailing empty line left off after
// checking that it is there.
std::vector<LevelText> levelsAndTexts(std::string_view buffer, int format = kTabsKvt) {
  const auto lines = readAll(buffer, format);
  std::vector<LevelText> out;
  if (lines.empty()) {
    // The fatal ASSERT macros work only in functions returning void, so the failure is recorded by
    // hand. The early return is needed because back() on an empty vector is undefined.
    ADD_FAILURE() << "no line at all, not even the trailing empty one";
    return out;
  }
  const Got& last = lines.back();
  EXPECT_EQ(last.level, 0) << "trailing line";
  EXPECT_EQ(last.text, "") << "trailing line";
  EXPECT_FALSE(last.hasAttributes) << "trailing line";
  // Writing i + 1 < size() drops the last line without subtracting from an unsigned size.
  // Attributes are not part of the result, so tests that care about them use readAll instead.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) out.emplace_back(lines[i].level, lines[i].text);
  return out;
}

// ---------------------------------------------------------------------------
// A plain line and the end of the buffer

TEST(LineReader, OneLevelZeroLineWithCrLf) {
  const std::string buf = rec(0x00, "PART 1 - GENERAL");
  LineReader reader(buf, kTabsKvt);
  SectionLine line;
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.level, 0);
  EXPECT_EQ(line.text, "PART 1 - GENERAL");
  EXPECT_EQ(line.full, "PART 1 - GENERAL");
  EXPECT_FALSE(line.hasAttributes);
  EXPECT_EQ(line.attributeText, "");
  EXPECT_EQ(line.attributeFull, "");

  // The trailing empty level-0 line, once.
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.level, 0);
  EXPECT_EQ(line.text, "");
  EXPECT_EQ(line.full, "");
  EXPECT_TRUE(line.blank());
  EXPECT_FALSE(line.hasAttributes);

  // Repeated calls after the end must change nothing: the trailing line comes once, and these
  // failed calls don't add to lineCount, which stays at 2 for one record plus the trailing line.
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_FALSE(reader.readLine(line)) << "the end is reported again, not a second trailing line";
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_EQ(reader.lineCount(), 2u);
}

TEST(LineReader, EmptyBufferGivesOnlyTheTrailingLine) {
  // A default string_view has a null data pointer as well as length 0, so this also covers a
  // reader that is given no memory at all.
  LineReader reader(std::string_view(), kTabsKvt);
  SectionLine line;
  // The line is filled with leftovers first, to show that the trailing line overwrites level and
  // full instead of relying on a fresh SectionLine.
  line.level = 7;
  line.full = "stale";
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.level, 0);
  EXPECT_EQ(line.text, "");
  EXPECT_EQ(line.full, "");
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_FALSE(reader.readLine(line));
}

TEST(LineReader, TrailingLineClearsTheAttributesOfTheLineBefore) {
  const std::string buf = rec(0x02, ".1 Section") + rec('@', "****");
  LineReader reader(buf, kTabsKvt);
  SectionLine line;
  ASSERT_TRUE(reader.readLine(line));
  ASSERT_TRUE(line.hasAttributes);
  // The '@' record was taken together with the text line in the first call, so the second call
  // already gives the trailing line. The same SectionLine is used again, so attributes that were
  // not reset would show here.
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.level, 0);
  EXPECT_EQ(line.text, "");
  EXPECT_EQ(line.full, "");
  EXPECT_FALSE(line.hasAttributes);
  EXPECT_EQ(line.attributeText, "");
  EXPECT_EQ(line.attributeFull, "");
  EXPECT_FALSE(reader.readLine(line));
}

TEST(LineReader, ReaderWithoutAToldFormatUsesTheKvtFormat) {
  const std::string buf = rec(0x02, ".1 Section");
  LineReader reader;
  reader.setBuffer(buf);
  SectionLine line;
  ASSERT_TRUE(reader.readLine(line));
  // Level 2 puts the text at column 27 in the KVT format. Columns count from 1, so that is 26
  // spaces in front, and 9 spaces here would mean the ZIR format.
  EXPECT_EQ(line.full, spaces(26) + ".1 Section");
}

// ---------------------------------------------------------------------------
// Finding the line end

TEST(LineReader, LineEnds) {
  const struct {
    const char* label;
    std::string buffer;
    std::vector<LevelText> lines;
  } cases[] = {
      {"CR LF", rec(0, "abc") + rec(0, "def"), {{0, "abc"}, {0, "def"}}},
      {"LF without CR", rec(0, "abc", "\n") + rec(0, "def", "\n"), {{0, "abc"}, {0, "def"}}},
      {"mixed LF and CR LF", rec(0, "abc", "\n") + rec(0, "def") + rec(0, "ghi", "\n"),
       {{0, "abc"}, {0, "def"}, {0, "ghi"}}},
      {"last line without a line end", rec(0, "abc") + rec(0, "def", ""), {{0, "abc"}, {0, "def"}}},
      {"only line without a line end", rec(0, "PART 1 - GENERAL", ""), {{0, "PART 1 - GENERAL"}}},
      {"a CR not before an LF is text", rec(0, "ab\rcd", "\n"), {{0, "ab\rcd"}}},
      {"only the CR directly before the LF goes", rec(0, "ab\r", "\r\n"), {{0, "ab\r"}}},
      {"a CR at the end of the buffer is text", rec(0, "ab\r", ""), {{0, "ab\r"}}},
      {"empty texts", rec(0, "", "\n") + rec(0, "") + rec(0, "x"), {{0, ""}, {0, ""}, {0, "x"}}},
      {"level byte 0x0D is not part of a line end", rec(0x0D, "", "\n") + rec(0, "x"),
       {{13, ""}, {0, "x"}}},
      {"level byte 0x0A is not a line end", rec(0x0A, "abc") + rec(0, "x"), {{10, "abc"}, {0, "x"}}},
      {"level byte alone at the end of the buffer", rec(0, "abc") + rec(0x03, "", ""),
       {{0, "abc"}, {3, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The level byte is taken before the search for the line end begins. So the bytes 0D 0A give
    // level 13 with an empty text: the 0D is already used as the level and can't count as the CR
    // of a CR LF pair. Trailing-line checks are made inside levelsAndTexts.
    EXPECT_EQ(levelsAndTexts(c.buffer), c.lines);
  }
}

TEST(LineReader, TrailingSpacesAreRemovedFromTextAndFullLine) {
  const std::string buf = rec(0, "PART 1 - GENERAL   ") + rec(0x02, ".1 Section  ", "\n") +
                          rec(0, "      ") + rec(0, "   indented ") + rec(0, "tab\t") +
                          rec(0, "next");
  const auto lines = readAll(buf);
  // Six records and the trailing line. If the reader moved on by the shortened text, it would take
  // one of the removed spaces for a level byte and the count would change.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].text, "PART 1 - GENERAL");
  EXPECT_EQ(lines[0].full, "PART 1 - GENERAL");
  EXPECT_EQ(lines[1].text, ".1 Section");
  EXPECT_EQ(lines[1].full, spaces(26) + ".1 Section");
  EXPECT_EQ(lines[2].text, "") << "a line of spaces only";
  EXPECT_EQ(lines[2].full, "");
  EXPECT_EQ(lines[3].text, "   indented") << "leading spaces stay";
  EXPECT_EQ(lines[4].text, "tab\t") << "only spaces are trailing spaces";
  // The next record is found from the bytes as stored, not from the
  // shortened text.
  EXPECT_EQ(lines[5].level, 0);
  EXPECT_EQ(lines[5].text, "next");
}

TEST(LineReader, BlankMeansEmptyOrAllSpacesOnTheFullLine) {
  const std::string buf = rec(0, "   ") + rec(0x05, "") + rec(0x05, "x") + rec(0, ".");
  LineReader reader(buf, kTabsKvt);
  SectionLine line;
  // The second line has an empty text at level 5, so its full line holds indentation alone and
  // still counts as blank. The last value belongs to the trailing empty line.
  const bool blank[] = {true, true, false, false, true};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line.blank(), blank[i]);
  }
}

// ---------------------------------------------------------------------------
// Lines longer than 160 bytes

TEST(LineReader, TextOfExactly160BytesIsWhole) {
  // 160 is the longest text that is not cut, so the record after it must be found in its normal
  // place and nothing may be skipped.
  const std::string text(160, 'b');
  const auto got = levelsAndTexts(rec(0, text) + rec(0, "next"));
  const std::vector<LevelText> want{{0, text}, {0, "next"}};
  EXPECT_EQ(got, want);
}

// After a cut the reader moves on by the 160 bytes kept plus the length of the line end it found,
// not to the line end itself. The bytes in between are read as a new record: in the LF case 'Z' is
// passed over, 0x01 becomes the level and "tail" the text.
TEST(LineReader, LongLineIsCutAndTheNextRecordStartsInItsMiddle) {
  const std::string a160(160, 'a');
  const struct {
    const char* label;
    std::string buffer;
  } cases[] = {
      // Text bytes 161 ('Z') is skipped for the one-byte line end; byte 162
      // is the next level byte.
      {"LF: next record 1 byte after the 160th", rec(0, a160 + "Z" + "\x01" + "tail", "\n")},
      // Bytes 161 and 162 are skipped for the two-byte line end.
      {"CR LF: next record 2 bytes after the 160th", rec(0, a160 + "ZZ" + "\x01" + "tail", "\r\n")},
      // No line end: the next record starts right after the 160th byte.
      {"no line end: next record right after the 160th", rec(0, a160 + "\x01" + "tail", "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto lines = readAll(c.buffer);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, 0);
    EXPECT_EQ(lines[0].text, a160);
    // 'Z' is 0x5A, which is not below 0x40, so a reader that moved on by too little would take it
    // as the start of an attribute line and set hasAttributes.
    EXPECT_FALSE(lines[0].hasAttributes) << "the skipped byte 'Z' must not be read as an attribute line";
    EXPECT_EQ(lines[1].level, 1);
    EXPECT_EQ(lines[1].text, "tail");
    EXPECT_EQ(lines[1].full, spaces(21) + "tail");
  }
}

TEST(LineReader, LongAttributeLineIsCutTheSameWay) {
  const std::string stars(160, '*');
  // The '@' record has 160 stars, then 'Z', which is skipped for the one-byte LF, then 0x01, which
  // starts a text line of level 1. Cutting must therefore leave the position right for attribute
  // records too.
  const std::string buf = rec(0, "PART 1") + rec('@', stars + "Z" + "\x01" + "tail", "\n");
  const auto lines = readAll(buf);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].hasAttributes);
  EXPECT_EQ(lines[0].attributeText, stars);
  EXPECT_EQ(lines[1].level, 1);
  EXPECT_EQ(lines[1].text, "tail");
}

// ---------------------------------------------------------------------------
// Full line from the tab format

TEST(LineReader, FullLineFromTheTabFormat) {
  const struct {
    const char* label;
    int format;
    unsigned char level;
    std::string text;
    std::string full;
  } cases[] = {
      {"KVT level 2: text at column 27", kTabsKvt, 2, ".1 Section", spaces(26) + ".1 Section"},
      {"KVT level 1: column 22", kTabsKvt, 1, "SPEC NOTE: x", spaces(21) + "SPEC NOTE: x"},
      {"KVT level 11: column 72", kTabsKvt, 11, ".a", spaces(71) + ".a"},
      {"ZIR level 2: column 10", kTabsZir, 2, ".1 Section", spaces(9) + ".1 Section"},
      {"ZIR level 1: column 5", kTabsZir, 1, "x", spaces(4) + "x"},
      {"ZIR level 11: column 55", kTabsZir, 11, "x", spaces(54) + "x"},
      {"custom level 1: column 1", kTabsCustom, 1, "x", "x"},
      {"custom level 2: no indentation", kTabsCustom, 2, ".1 Section", ".1 Section"},
      {"custom level 11: no indentation", kTabsCustom, 11, "x", "x"},
      {"undefined level 1: column 1", kTabsUndefined, 1, "x", "x"},
      {"undefined level 2: no indentation", kTabsUndefined, 2, ".1 Section", ".1 Section"},
      {"level 0 keeps its own leading spaces (KVT)", kTabsKvt, 0, "   1.1 SUMMARY", "   1.1 SUMMARY"},
      {"level 0 keeps its own leading spaces (ZIR)", kTabsZir, 0, "  x", "  x"},
      {"level byte 12: no indentation", kTabsKvt, 12, "x", "x"},
      {"level byte 15: no indentation", kTabsZir, 15, "x", "x"},
      {"level byte 16: no indentation", kTabsKvt, 16, "x", "x"},
      {"level byte 0x3F: no indentation", kTabsKvt, 0x3F, "x", "x"},
      {"tabbed empty text: indentation only", kTabsKvt, 3, "", spaces(31)},
      {"unknown format 9: no indentation", 9, 2, "x", "x"},
      {"negative format: no indentation", -1, 2, "x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string buf = rec(c.level, c.text);
    LineReader reader(buf, c.format);
    SectionLine line;
    ASSERT_TRUE(reader.readLine(line));
    // The level is the stored byte even where the format has no tab for it, so 0x3F comes back as
    // 63.
    EXPECT_EQ(line.level, c.level);
    EXPECT_EQ(line.text, c.text) << "the text stays as stored";
    // For the tabbed empty text the 31 spaces of indentation must remain. Trailing spaces are
    // therefore taken off the text before the indentation is put in front; trimming the finished
    // line would leave nothing.
    EXPECT_EQ(line.full, c.full);
    EXPECT_FALSE(line.hasAttributes);
  }
}

TEST(LineReader, TabFormatCanBeChangedBeforeReading) {
  const std::string buf = rec(0x02, ".1 Section") + rec(0x02, ".2 Next");
  LineReader reader(buf, kTabsKvt);
  reader.setTabFormat(kTabsZir);
  EXPECT_EQ(reader.tabFormat(), kTabsZir);
  SectionLine line;
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.full, spaces(9) + ".1 Section");
  // The full line is built when the line is read, so a change of format acts from the next
  // readLine on. The same level byte 2 gives 9 spaces in the first line and 26 in the second.
  reader.setTabFormat(kTabsKvt);
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.full, spaces(26) + ".2 Next");
}

// ---------------------------------------------------------------------------
// Attribute lines

TEST(LineReader, AttributeLineBelongsToTheTextLineBefore) {
  const std::string buf = rec(0, "PART 1") + rec('@', "****") + rec(0, "next");
  const auto lines = readAll(buf);
  // Three records give two lines, because the '@' record joins the line before it; the third entry
  // is the trailing line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "PART 1");
  EXPECT_TRUE(lines[0].hasAttributes);
  EXPECT_EQ(lines[0].attributeByte, 0x40);
  EXPECT_EQ(lines[0].attributeText, "****");
  EXPECT_EQ(lines[0].attributeFull, "****");
  EXPECT_EQ(lines[1].text, "next");
  EXPECT_FALSE(lines[1].hasAttributes) << "the attribute line of the line before is not carried over";
  EXPECT_EQ(lines[1].attributeText, "");
  EXPECT_EQ(lines[1].attributeFull, "");
}

// The attribute byte minus 0x40 is the tab level, whatever the level of the text line above. 'B'
// is 0x42, so level 2 and 26 spaces in the KVT format; 'K' gives 11 and 71 spaces; 'L' gives 12,
// which has no tab.
TEST(LineReader, AttributeLineIndentationFromItsOwnByte) {
  const struct {
    const char* label;
    int format;
    unsigned char textLevel;
    unsigned char attrByte;
    std::string attrFull;
  } cases[] = {
      {"'@' under a level-2 line: no indentation", kTabsKvt, 2, '@', "*_%"},
      {"'A' KVT: column 22", kTabsKvt, 0, 'A', spaces(21) + "*_%"},
      {"'B' KVT: column 27", kTabsKvt, 2, 'B', spaces(26) + "*_%"},
      {"'B' ZIR: column 10", kTabsZir, 2, 'B', spaces(9) + "*_%"},
      {"'K' KVT: column 72", kTabsKvt, 11, 'K', spaces(71) + "*_%"},
      {"'B' custom: no indentation", kTabsCustom, 2, 'B', "*_%"},
      {"'L' (level 12): no indentation", kTabsKvt, 2, 'L', "*_%"},
      {"0x7F: no indentation", kTabsKvt, 2, 0x7F, "*_%"},
      {"0xFF: no indentation", kTabsKvt, 2, 0xFF, "*_%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string buf = rec(c.textLevel, ".1 Section") + rec(c.attrByte, "*_%  ");
    LineReader reader(buf, c.format);
    SectionLine line;
    ASSERT_TRUE(reader.readLine(line));
    ASSERT_TRUE(line.hasAttributes);
    // The byte is reported as stored, with 0x40 still in it. It must be read as unsigned: 0xFF has
    // to come out as 255, where a signed char would give -1.
    EXPECT_EQ(line.attributeByte, c.attrByte);
    EXPECT_EQ(line.attributeText, "*_%") << "trailing spaces removed";
    EXPECT_EQ(line.attributeFull, c.attrFull);
    ASSERT_TRUE(reader.readLine(line)) << "trailing line";
    EXPECT_EQ(line.text, "");
    EXPECT_FALSE(reader.readLine(line));
  }
}

// The border lies between 0x3F and 0x40, and the byte matters only for the record straight after a
// text line. The number of entries in hasAttributes is also the expected number of lines.
TEST(LineReader, FirstByteTellsAttributeLinesFromTextLines) {
  const struct {
    const char* label;
    std::string buffer;
    std::vector<bool> hasAttributes;  // per line, trailing line included
  } cases[] = {
      {"0x40 is an attribute line", rec(0, "x") + rec(0x40, "*"), {true, false}},
      {"0x3F starts a text line", rec(0, "x") + rec(0x3F, "*"), {false, false, false}},
      {"0x0B (level 11) starts a text line", rec(0, "x") + rec(0x0B, "*"), {false, false, false}},
      {"attribute line without a line end", rec(0, "x") + rec('@', "**", ""), {true, false}},
      {"attribute line with LF", rec(0, "x") + rec('@', "**", "\n") + rec(0, "y", "\n"),
       {true, false, false}},
      {"empty attribute line", rec(0, "x") + rec('@', "", "\n") + rec(0, "y"), {true, false, false}},
      {"attribute byte alone at the end of the buffer", rec(0, "x") + rec('@', "", ""), {true, false}},
      // Only one attribute line belongs to a text line; a second record of
      // 0x40 or above is read as a line of its own.
      {"two attribute records in a row", rec(0, "x") + rec('@', "*") + rec('@', "_") + rec(0, "y"),
       {true, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto lines = readAll(c.buffer);
    // Fatal on purpose: the loop below indexes both containers with the same i, and a differing
    // count would read past the end of one of them.
    ASSERT_EQ(lines.size(), c.hasAttributes.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i + 1));
      EXPECT_EQ(lines[i].hasAttributes, c.hasAttributes[i]);
    }
  }
}

TEST(LineReader, SecondAttributeRecordIsReadAsALineWithoutIndentation) {
  const std::string buf = rec(0x02, ".1 x") + rec('B', "*") + rec('B', "_") + rec(0, "y");
  const auto lines = readAll(buf);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].attributeText, "*");
  // As a line of its own the record keeps its whole first byte as level, here 0x42 or 66, and no
  // tab exists for that. As an attribute record the same byte would mean tab level 2 and 26
  // spaces.
  EXPECT_EQ(lines[1].level, 'B');
  EXPECT_EQ(lines[1].text, "_");
  EXPECT_EQ(lines[1].full, "_");
  EXPECT_EQ(lines[2].text, "y");
}

// ---------------------------------------------------------------------------
// NUL bytes

TEST(LineReader, SignatureLineHoldingANulIsReadThroughToItsLf) {
  const std::string sig = "\x03 KVT\0\x01\x02 flags"s;
  const std::string buf = rec(0, sig) + rec(0, "PART 1 - GENERAL");
  const auto got = levelsAndTexts(buf);
  const std::vector<LevelText> want{{0, sig}, {0, "PART 1 - GENERAL"}};
  EXPECT_EQ(got, want);
}

TEST(LineReader, FirstLineNulRuleCases) {
  const struct {
    const char* label;
    std::string buffer;
    std::vector<LevelText> lines;
  } cases[] = {
      {"several NULs, then CR LF", rec(0, "\x03!\0\0\0"s) + rec(0, "x", "\n"),
       {{0, "\x03!\0\0\0"s}, {0, "x"}}},
      {"NUL right after the level byte", rec(0, "\0abc"s, "\n") + rec(0, "x", "\n"),
       {{0, "\0abc"s}, {0, "x"}}},
      {"NUL and no line end", rec(0, "\x03 ab\0cd"s, ""), {{0, "\x03 ab\0cd"s}}},
      // A first line holding a NUL and no LF runs to the end, cut at 160;
      // the next record starts right after the 160th byte.
      {"NUL, no line end, long", rec(0, "\x03 \0"s + std::string(157, 'k') + "\x02" + "rest", ""),
       {{0, "\x03 \0"s + std::string(157, 'k')}, {2, "rest"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(levelsAndTexts(c.buffer), c.lines);
  }
}

TEST(LineReader, NulInALaterLineNearTheEndRunsToTheEndOfTheBuffer) {
  // Fewer than 160 bytes remain from the NUL: the LFs after it are text.
  const std::string buf = rec(0, "first") + rec(0, "ab\0cd"s) + rec(0, "ef");
  const auto got = levelsAndTexts(buf);
  // Only 10 bytes remain from the NUL: five up to the first LF and five for the "ef" record. The
  // closing CR LF stays in the text as well, because the line ran to the end of the buffer and so
  // has no line end to remove.
  const std::vector<LevelText> want{{0, "first"}, {0, "ab\0cd\r\n\0ef\r\n"s}};
  EXPECT_EQ(got, want);
}

TEST(LineReader, NulInALaterLineNearTheEndIsCutAt160) {
  // The line runs to the end of the buffer (162 bytes), is cut at 160, and
  // the next record starts right after the 160th byte: the 0x05.
  const std::string text = std::string(158, 'a') + "\0b\x05\n"s;
  const std::string buf = rec(0, "first", "\n") + rec(0, text, "");
  const auto got = levelsAndTexts(buf);
  const std::vector<LevelText> want{
      {0, "first"}, {0, std::string(158, 'a') + "\0b"s}, {5, ""}};
  EXPECT_EQ(got, want);
}

TEST(LineReader, NulInALaterLineWithMoreThan160BytesAfterItIsPassed) {
  std::string later;
  for (int i = 0; i < 10; ++i) later += rec(0, "line " + std::to_string(i) + " of the filler");
  // Guards the test's own setup: ten records of 23 bytes make 230, so well over 160 bytes follow
  // the NUL. With shorter filler the test would slip into the case where the line runs to the end.
  ASSERT_GT(later.size(), 160u);
  const std::string buf = rec(0, "first") + rec(0, "ab\0cd"s) + later;
  const auto lines = readAll(buf);
  // The first line, the line with the NUL, ten filler lines and the trailing line.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[1].text, "ab\0cd"s);
  EXPECT_EQ(lines[2].text, "line 0 of the filler");
  EXPECT_EQ(lines[11].text, "line 9 of the filler");
}

TEST(LineReader, NulRuleBoundaryCountsFromTheNulByteItself) {
  // "first" line, then 00 'ab' NUL 'cd' LF, then one filler record of
  // dashes. The bytes from the NUL to the end of the buffer are
  // 1 + 3 + (dashes + 2).
  const auto build = [](std::size_t dashes) {
    return rec(0, "first", "\n") + rec(0, "ab\0cd"s, "\n") + rec(0, std::string(dashes, '-'), "\n");
  };
  {
    SCOPED_TRACE("161 bytes from the NUL: the search goes on");
    const auto got = levelsAndTexts(build(155));
    // 1 + 3 + (155 + 2) = 161 bytes from the NUL, just over the limit, so the LF after "cd" still
    // ends the line.
    const std::vector<LevelText> want{{0, "first"}, {0, "ab\0cd"s}, {0, std::string(155, '-')}};
    EXPECT_EQ(got, want);
  }
  {
    SCOPED_TRACE("160 bytes from the NUL: the line runs to the end of the buffer");
    const auto lines = readAll(build(154));
    ASSERT_EQ(lines.size(), 4u);
    // The line would be 162 bytes long: "ab" and the 160 bytes from the NUL on. The cut at 160
    // keeps 7 bytes up to the filler's level byte and 153 of the 154 dashes.
    const std::string expected = "ab\0cd\n\0"s + std::string(153, '-');
    EXPECT_EQ(lines[1].text, expected);
    EXPECT_EQ(lines[1].text.size(), 160u);
    // The rest of the buffer, a dash and an LF, is a record of its own.
    EXPECT_EQ(lines[2].level, '-');
    EXPECT_EQ(lines[2].text, "");
  }
}

TEST(LineReader, NulRuleAppliesToManyShortLines) {
  // 1000 records of 00 NUL LF. Each NUL is passed while more than 160
  // bytes remain from it; the record whose NUL has 158 bytes left runs to
  // the end of the buffer.
  std::string buf;
  for (int i = 0; i < 1000; ++i) buf += rec(0, "\0"s, "\n");
  const auto lines = readAll(buf);
  // The buffer has 3000 bytes, and the NUL of record i, counted from 0, has 2999 - 3i bytes left.
  // For i = 946 that is 161, so the line ends at its LF; for i = 947 it is 158, and that line
  // takes the rest. This makes 948 lines and the trailing one.
  ASSERT_EQ(lines.size(), 948u + 1u);
  EXPECT_EQ(lines[0].text, "\0"s);
  EXPECT_EQ(lines[946].text, "\0"s);
  EXPECT_EQ(lines[947].text.size(), 158u);
  EXPECT_EQ(lines[948].text, "") << "trailing line";
}

// ---------------------------------------------------------------------------
// mark() and restore()

TEST(LineReader, RestoreReadsTheSameLinesAgain) {
  const std::string buf = rec(0, "\x03 sig\0x"s) + rec(0, "PART 1") + rec('@', "****") + rec(0x02, ".1 A");
  LineReader reader(buf, kTabsKvt);
  SectionLine line;
  const LineReader::Mark atStart = reader.mark();

  ASSERT_TRUE(reader.readLine(line));
  const LineReader::Mark afterFirst = reader.mark();
  EXPECT_EQ(afterFirst.lineCount, 1u);
  ASSERT_TRUE(reader.readLine(line));
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.text, ".1 A");
  // At this mark and at the one taken after the end, the buffer is used up in both cases. A mark
  // must still tell them apart, since one has the trailing line to come and the other has not.
  const LineReader::Mark beforeTrailing = reader.mark();
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.text, "");
  EXPECT_FALSE(reader.readLine(line));
  const LineReader::Mark afterEnd = reader.mark();

  {
    SCOPED_TRACE("back to after the first line");
    reader.restore(afterFirst);
    EXPECT_EQ(reader.lineCount(), 1u);
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line.text, "PART 1");
    EXPECT_TRUE(line.hasAttributes);
    EXPECT_EQ(line.attributeText, "****");
    EXPECT_EQ(reader.lineCount(), 2u);
  }
  {
    SCOPED_TRACE("back to the start: the signature line is read through its NUL again");
    // The mark must also bring back that the next line is the first. Only 27 bytes remain from the
    // NUL in the signature, so under the rule for later lines it would run to the end of the
    // buffer and "PART 1" would be lost.
    reader.restore(atStart);
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line.text, "\x03 sig\0x"s);
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line.text, "PART 1");
  }
  {
    SCOPED_TRACE("back to before the trailing line: it comes once more");
    reader.restore(beforeTrailing);
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line.level, 0);
    EXPECT_EQ(line.text, "");
    EXPECT_FALSE(reader.readLine(line));
  }
  {
    SCOPED_TRACE("back to after the end: still the end");
    // Going back first makes sure the end state really comes from the afterEnd mark and is not
    // just left over from the block before. It also shows that a mark can be used to jump forward.
    reader.restore(afterFirst);
    reader.restore(afterEnd);
    EXPECT_FALSE(reader.readLine(line));
  }
}

TEST(LineReader, SetBufferStartsAfresh) {
  const std::string first = rec(0, "one");
  const std::string second = rec(0, "two") + rec(0, "three");
  LineReader reader(first, kTabsKvt);
  SectionLine line;
  // The body is empty because only the state after the end matters: setBuffer must clear both the
  // line count and the fact that the trailing line was already given.
  while (reader.readLine(line)) {
  }
  reader.setBuffer(second);
  EXPECT_EQ(reader.lineCount(), 0u);
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.text, "two");
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.text, "three");
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.text, "");
  EXPECT_FALSE(reader.readLine(line));
}

// ---------------------------------------------------------------------------
// Pathological inputs: no crash, the end is reached, and the number of
// lines (the trailing empty line included) is what the rules give.

std::string repeat(std::string_view unit, std::size_t times) {
  std::string s;
  // The unit is appended by its length, so units holding NULs, such as the three bytes 00 00 0A,
  // are repeated whole.
  for (std::size_t i = 0; i < times; ++i) s.append(unit);
  return s;
}

TEST(LineReaderPathological, TerminatesWithTheLineCountTheRulesGive) {
  const struct {
    const char* label;
    std::string buffer;
    std::size_t lines;
  } cases[] = {
      {"empty buffer", "", 1},
      {"single byte 0x00", "\0"s, 2},
      {"single byte 0x40", "\x40", 2},
      {"single byte 0xFF", "\xFF", 2},
      {"single LF", "\n", 2},
      {"single CR LF", "\r\n", 2},
      // Each line: a 160-byte record and a 160-byte attribute record.
      {"1000 bytes 0xFF", std::string(1000, '\xFF'), 5},
      {"1000 at signs", std::string(1000, '@'), 5},
      {"10,000 bytes of 'x', no LF", std::string(10000, 'x'), 33},
      // Each line: a 161-byte record, no attribute line (dash < 0x40).
      {"level 0 and 9,999 dashes, no LF", "\0"s + std::string(9999, '-'), 64},
      {"1000 CR bytes", std::string(1000, '\r'), 8},
      {"1000 NUL bytes", std::string(1000, '\0'), 8},
      {"10,000 NUL bytes", std::string(10000, '\0'), 64},
      {"1000 LF bytes", std::string(1000, '\n'), 501},
      {"500 records '@' LF", repeat("@\n", 500), 251},
      // Records 00 NUL LF: each NUL is passed while more than 160 bytes
      // remain from it; the 448th record runs to the end of the buffer.
      {"500 records 00 NUL LF", repeat("\0\0\n"s, 500), 449},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    bool ended = false;
    // The longer overload is called so that a reader which doesn't stop is reported here along
    // with the number of lines it gave.
    const auto lines = readAll(c.buffer, kTabsKvt, c.buffer.size() + 2, ended);
    EXPECT_TRUE(ended) << "no end after " << lines.size() << " lines";
    EXPECT_EQ(lines.size(), c.lines);
    for (const Got& l : lines) {
      EXPECT_LE(l.text.size(), kMaxLineText);
      EXPECT_LE(l.attributeText.size(), kMaxLineText);
    }
  }
}

TEST(LineReaderPathological, EveryPrefixOfASectionReadsSafely) {
  // The 170 'q' are cut at 160 and two more are skipped for the CR LF, so the other eight are read
  // as an attribute record: 'q' is not below 0x40. The NUL in "ab\0cd" has 15 bytes left in the
  // whole section, so that line takes in the two records after it.
  const std::string section = rec(0, "\x03 KVT\0\x01\x02"s) + rec(0, "PART 1 - GENERAL") +
                              rec('@', "****") + rec(0, "") + rec(0, "1.1", "\n") +
                              rec(0x02, ".1 Section \xB0 text") + rec('B', "__  %%") +
                              rec(0x0F, std::string(170, 'q')) + rec(0, "ab\0cd"s, "\n") +
                              rec(0xFF, "odd") + rec(0, "last", "");
  // Each length from 0 to the whole section is tried, so the buffer also ends between a CR and its
  // LF, right after a level byte and right after a NUL.
  for (std::size_t n = 0; n <= section.size(); ++n) {
    SCOPED_TRACE("first " + std::to_string(n) + " bytes");
    // 7 stands for a format the reader doesn't know. The int{} around the constants gives the list
    // a single element type, which the loop needs to deduce it.
    for (int format : {int{kTabsKvt}, int{kTabsZir}, int{kTabsCustom}, int{kTabsUndefined}, 7}) {
      bool ended = false;
      const auto lines = readAll(std::string_view(section).substr(0, n), format, n + 2, ended);
      ASSERT_TRUE(ended) << "format " << format;
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back().text, "") << "trailing line, format " << format;
      for (const Got& l : lines) {
        EXPECT_LE(l.text.size(), kMaxLineText);
        EXPECT_LE(l.attributeText.size(), kMaxLineText);
        // 71 spaces is the widest indentation, from level 11 at column 72 in the KVT format, so a
        // full line can't pass that plus the longest text.
        EXPECT_LE(l.full.size(), 71 + kMaxLineText);
      }
    }
  }
}

}  // namespace
}  // namespace kvt::section
