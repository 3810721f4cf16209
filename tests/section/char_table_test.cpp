// Character conversion, tab formats and the kind check of section files.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "section/char_table.h"
#include "section/section_file_kind.h"
#include "section/tab_format.h"

namespace kvt::section {
namespace {

// Bytes are compared as text so that a failure prints 0xE9 and not an unreadable character. The
// buffer fits a byte's four characters and the NUL.
std::string hex(unsigned value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", value);
  return buf;
}

// Turns a string into a list such as "0x61 0x00 0x62", so that NUL and bytes above 0x7F show up in
// a failure message. An empty string gives an empty list.
std::string bytes(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (!out.empty()) out += ' ';
    // Where char is signed, 0x82 would be widened to 0xFFFFFF82; the cast keeps it at 0x82.
    out += hex(static_cast<unsigned char>(c));
  }
  return out;
}

// The DOS bytes the editor's table changes. Which Windows byte each one
// becomes is checked against the system's code page tables below, not
// against a copy of the table.
constexpr std::array<unsigned char, 43> kMappedDosBytes{
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E,
    0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA0, 0xA1, 0xA2,
    0xA3, 0xAB, 0xAC, 0xAE, 0xAF, 0xB0, 0xE0, 0xE6, 0xED, 0xF1, 0xF8, 0xFC, 0xFD,
};

// Where the editor's table differs from code page 850 on purpose: the fixed
// space of section text (a shade block in the code page) shows as "~", and
// 0xE0 and 0xED (O-acute and Y-acute in the code page) are the degree sign
// and O-stroke of the editor's own character set.
struct OwnPair {
  unsigned char dos;
  unsigned char win;
  const char* why;
};
constexpr OwnPair kOwnPairs[] = {
    {0xB0, 0x7E, "fixed space"},
    {0xE0, 0xB0, "second degree sign"},
    {0xED, 0xD8, "O-stroke"},
};

// The Windows-1252 byte of the character that DOS code page 850 has at
// `dos`, from the C library's iconv tables; -1 when Windows-1252 has no such
// character, -2 when the system has no tables for either code page.
int codePage850ToWindows(unsigned char dos) {
  const iconv_t cd = ::iconv_open("CP1252", "CP850");
  if (cd == reinterpret_cast<iconv_t>(-1)) return -2;
  char in[1] = {static_cast<char>(dos)};
  char out[4] = {};
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  const std::size_t rc = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || outLeft != sizeof out - 1) return -1;
  return static_cast<unsigned char>(out[0]);
}

bool isMappedDos(unsigned b) {
  return std::find(kMappedDosBytes.begin(), kMappedDosBytes.end(), b) != kMappedDosBytes.end();
}

// ---------------------------------------------------------------------------
// DOS -> Windows

TEST(CharTable, DosToWindowsAgreesWithCodePage850ButForItsOwnPairs) {
  if (codePage850ToWindows('A') != 'A') GTEST_SKIP() << "this system's iconv has no CP850 or CP1252 tables";
  for (const unsigned char dos : kMappedDosBytes) {
    SCOPED_TRACE("DOS " + hex(dos));
    const auto own = std::find_if(std::begin(kOwnPairs), std::end(kOwnPairs),
                                  [&](const OwnPair& p) { return p.dos == dos; });
    const int codePage = codePage850ToWindows(dos);
    if (own != std::end(kOwnPairs)) {
      SCOPED_TRACE(own->why);
      EXPECT_EQ(hex(convertDosToWindows(dos)), hex(own->win));
      EXPECT_NE(codePage, own->win) << "no longer differs from the code page: not an own pair";
    } else {
      ASSERT_GE(codePage, 0) << "the code page's character is not in Windows-1252";
      EXPECT_EQ(hex(convertDosToWindows(dos)), hex(static_cast<unsigned>(codePage)));
      EXPECT_EQ(hex(CharTable::instance().dosToWindows(dos)), hex(static_cast<unsigned>(codePage)));
    }
  }
}

TEST(CharTable, DosToWindowsChangesExactlyTheMappedBytes) {
  for (unsigned b = 0; b < 256; ++b) {
    SCOPED_TRACE("DOS " + hex(b));
    EXPECT_EQ(convertDosToWindows(static_cast<unsigned char>(b)) != b, isMappedDos(b));
  }
}

// These expectations are written out separately from kListedPairs, so a slip in that list does not
// hide itself here.
TEST(CharTable, DosToWindowsSampleBytes) {
  const struct {
    const char* label;
    unsigned char dos;
    unsigned char win;
  } cases[] = {
      {"letter A", 'A', 'A'},
      {"space", 0x20, 0x20},
      {"tilde is not listed on the DOS side", 0x7E, 0x7E},
      {"fixed space becomes tilde", 0xB0, 0x7E},
      {"both degree bytes give the degree sign (0xE0)", 0xE0, 0xB0},
      {"both degree bytes give the degree sign (0xF8)", 0xF8, 0xB0},
      {"0xB1 is unlisted", 0xB1, 0xB1},
      {"0xE9 (a superscript digit) is unlisted", 0xE9, 0xE9},
      {"hard space 0xFF is unlisted", 0xFF, 0xFF},
      {"NUL", 0x00, 0x00},
      {"LF", 0x0A, 0x0A},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(hex(convertDosToWindows(c.dos)), hex(c.win));
  }
}

// ---------------------------------------------------------------------------
// Windows -> DOS

TEST(CharTable, WindowsToDosInvertsEveryMappedByteExceptTheLosingDegree) {
  for (const unsigned char dos : kMappedDosBytes) {
    SCOPED_TRACE("DOS " + hex(dos));
    // The degree sign goes back to the higher of its two DOS bytes.
    const unsigned expected = dos == 0xE0 ? 0xF8 : dos;
    EXPECT_EQ(hex(convertWindowsToDos(convertDosToWindows(dos))), hex(expected));
  }
}

// A listed pair takes precedence over the rule that a byte stands for itself, so the two
// directions are not exact inverses. DOS 0xE9 is unlisted and becomes Windows 0xE9, yet Windows
// 0xE9 goes back to DOS 0x82. In the same way a DOS tilde returns as 0xB0.
TEST(CharTable, WindowsToDosRules) {
  const struct {
    const char* label;
    unsigned char win;
    unsigned char dos;
  } cases[] = {
      {"tilde goes back to the fixed space, not to tilde", '~', 0xB0},
      {"degree sign goes back to 0xF8, the higher of its two DOS bytes", 0xB0, 0xF8},
      {"listed e-acute beats the identity default of 0xE9", 0xE9, 0x82},
      {"listed C-cedilla beats the identity default of 0xC7", 0xC7, 0x80},
      {"listed u-umlaut beats the identity default of 0xFC", 0xFC, 0x81},
      {"listed superscript three beats the identity default of 0xB3", 0xB3, 0xFC},
      {"listed plus-minus beats the identity default of 0xB1", 0xB1, 0xF1},
      {"y-umlaut goes back to 0x98", 0xFF, 0x98},
      {"E-acute goes back to 0x90", 0xC9, 0x90},
      {"backslash is listed as itself", 0x5C, 0x5C},
      {"left brace is listed as itself", 0x7B, 0x7B},
      {"right brace is listed as itself", 0x7D, 0x7D},
      {"letter A", 'A', 'A'},
      {"space", 0x20, 0x20},
      {"euro sign, given by no DOS byte, stays itself", 0x80, 0x80},
      {"0xA7, given by no listed DOS byte, stays itself", 0xA7, 0xA7},
      {"NUL stays itself", 0x00, 0x00},
      {"LF stays itself", 0x0A, 0x0A},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(hex(convertWindowsToDos(c.win)), hex(c.dos));
    EXPECT_EQ(hex(CharTable::instance().windowsToDos(c.win)), hex(c.dos));
  }
}

TEST(CharTable, StringConversionsWorkByteForByteAndKeepNul) {
  const CharTable& t = CharTable::instance();
  // The literal is split after \xF8 because the C that follows is a hexadecimal digit and would be
  // read as part of the escape. The explicit length keeps the NUL from ending the string.
  const std::string dos("Caf\x82 \xF8" "C\0~\xB0", 9);
  const std::string win("Caf\xE9 \xB0" "C\0~~", 9);
  EXPECT_EQ(bytes(t.dosToWindows(dos)), bytes(win));
  // Back again: the tilde and the fixed space both come back as the fixed
  // space.
  EXPECT_EQ(bytes(t.windowsToDos(win)), bytes(std::string("Caf\x82 \xF8" "C\0\xB0\xB0", 9)));
  EXPECT_EQ(t.dosToWindows(std::string_view()), "");
  EXPECT_EQ(t.windowsToDos(std::string_view()), "");
}

TEST(CharTable, ExactlyOneWindowsSideClashForTheDegreeSign) {
  const auto& clashes = CharTable::instance().windowsSideClashes();
  // Has to be an ASSERT: the check below reads clashes[0], which must not be touched if the list
  // is empty.
  ASSERT_EQ(clashes.size(), 1u);
  // Windows 0xB0 was first given DOS 0xF8; DOS 0xE0 then asked for it.
  EXPECT_EQ(clashes[0],
            "Attempted to convert ANSI b0/176(\xB0) to e0/224(\xE0); "
            "currently assigned to f8/248(\xF8).");
}

// ---------------------------------------------------------------------------
// UTF-8 at the edges

TEST(CharTable, Windows1252ToUtf8) {
  const struct {
    const char* label;
    std::string win;
    std::string utf8;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII unchanged", "PART 1 - GENERAL", "PART 1 - GENERAL"},
      {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"0x80 euro sign", "\x80", "\xE2\x82\xAC"},
      {"0x92 right single quote", "\x92", "\xE2\x80\x99"},
      {"0x9F Y-umlaut", "\x9F", "\xC5\xB8"},
      {"0xE9 e-acute", "\xE9", "\xC3\xA9"},
      {"0xB0 degree sign", "\xB0", "\xC2\xB0"},
      {"0xA0 no-break space", "\xA0", "\xC2\xA0"},
      {"0xFF y-umlaut", "\xFF", "\xC3\xBF"},
      {"undefined 0x81 becomes U+0081", "\x81", "\xC2\x81"},
      {"undefined 0x8D becomes U+008D", "\x8D", "\xC2\x8D"},
      {"undefined 0x8F becomes U+008F", "\x8F", "\xC2\x8F"},
      {"undefined 0x90 becomes U+0090", "\x90", "\xC2\x90"},
      {"undefined 0x9D becomes U+009D", "\x9D", "\xC2\x9D"},
      {"mixed", "d\xE9" "fini \x80", "d\xC3\xA9" "fini \xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(bytes(windows1252ToUtf8(c.win)), bytes(c.utf8));
  }
}

// The bytes pass through two steps, DOS to Windows and then Windows to UTF-8. DOS 0x80 first
// becomes 0xC7 and then C3 87; skipping the first step would turn it into the euro sign.
TEST(CharTable, DosToUtf8GoesThroughTheWindowsTable) {
  const struct {
    const char* label;
    std::string dos;
    std::string utf8;
  } cases[] = {
      {"ASCII unchanged", "SECTION 01 00", "SECTION 01 00"},
      {"0x82 e-acute", "\x82", "\xC3\xA9"},
      {"0x80 is C-cedilla, not the euro sign", "\x80", "\xC3\x87"},
      {"0x90 E-acute", "\x90", "\xC3\x89"},
      {"fixed space becomes tilde", "\xB0", "~"},
      {"0xF8 degree sign", "\xF8", "\xC2\xB0"},
      {"0xE0 degree sign", "\xE0", "\xC2\xB0"},
      {"0xFD superscript two", "\xFD", "\xC2\xB2"},
      {"0x81 u-umlaut", "\x81", "\xC3\xBC"},
      {"word", "R\x90" "DACTEUR", "R\xC3\x89" "DACTEUR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(bytes(dosToUtf8(c.dos)), bytes(c.utf8));
  }
}

// ---------------------------------------------------------------------------
// Tab formats

TEST(TabFormat, ColumnOfEveryLevelInEveryFormat) {
  // Format 0 starts at 22 and format 1 at 5, both going up by 5 a level, so level 11 stands at 72
  // and 55. The other two formats have a column for level 1 alone, and 0 means there is none.
  const int rows[4][11] = {
      {22, 27, 32, 37, 42, 47, 52, 57, 62, 67, 72},
      {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (int format = 0; format < 4; ++format) {
    for (int level = 1; level <= 11; ++level) {
      SCOPED_TRACE("format " + std::to_string(format) + " level " + std::to_string(level));
      // Levels count from 1 and the array from 0, hence the - 1.
      EXPECT_EQ(tabColumn(format, level), rows[format][level - 1]);
    }
  }
}

TEST(TabFormat, LevelsOutsideOneToElevenHaveNoColumn) {
  for (int format = 0; format < 4; ++format) {
    // 0 and 12 lie just outside the range. In a flat table, level 12 of format 0 would land on the
    // first entry of format 1 and give 5 instead of 0. INT_MIN would overflow if 1 were subtracted
    // before the range check.
    for (int level : {0, 12, 15, 16, 64, 255, -1, INT_MIN, INT_MAX}) {
      SCOPED_TRACE("format " + std::to_string(format) + " level " + std::to_string(level));
      EXPECT_EQ(tabColumn(format, level), 0);
    }
  }
}

TEST(TabFormat, UnknownFormatsHaveNoColumn) {
  // 4 is the first number past the known formats. Valid levels are tried as well as invalid ones,
  // so that a 0 here can be put down to the format.
  for (int format : {-1, 4, 5, 255, INT_MIN, INT_MAX}) {
    for (int level : {0, 1, 2, 11, 12}) {
      SCOPED_TRACE("format " + std::to_string(format) + " level " + std::to_string(level));
      EXPECT_EQ(tabColumn(format, level), 0);
    }
  }
}

TEST(TabFormat, ParagraphColumnIsTheColumnOfLevelOne) {
  const struct {
    int format;
    int column;
  } cases[] = {{0, 22}, {1, 5}, {2, 1}, {3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("format " + std::to_string(c.format));
    // Checked against fixed numbers as well as against tabColumn(), so that an error shared by
    // both functions would still be noticed.
    EXPECT_EQ(paragraphColumn(c.format), c.column);
    EXPECT_EQ(paragraphColumn(c.format), tabColumn(c.format, 1));
  }
}

TEST(TabFormat, NamesInEnglishAndFrench) {
  const struct {
    int format;
    const char* english;
    const char* frenchUtf8;
  } cases[] = {
      {0, "Tabs: KVT format", "Tabulations : format JHW"},
      {1, "Tabs: ZIR format", "Tabulations : format DOV"},
      {2, "Tabs: custom format", "Tabulations : format fait sur commande"},
      {3, "Tabs: undefined", "Tabulations : non d\xC3\xA9" "fini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("format " + std::to_string(c.format));
    EXPECT_EQ(tabFormatName(c.format, false), c.english);
    // User-interface texts are Windows-1252.
    EXPECT_EQ(windows1252ToUtf8(tabFormatName(c.format, true)), c.frenchUtf8);
  }
}

// A record holds ten stops, while the column table has eleven levels, so 72 is not part of the KVT
// pattern. All ten stops must match: one changed stop makes the format custom. Ten zeros mean
// undefined, and the row of format 2 is not recognised as a pattern of its own but falls under
// custom.
TEST(TabFormat, FormatShownForARecordsTenTabStops) {
  using Stops = std::array<std::uint8_t, 10>;
  const struct {
    const char* label;
    Stops stops;
    int format;
  } cases[] = {
      {"22..67 is the KVT format", {22, 27, 32, 37, 42, 47, 52, 57, 62, 67}, kTabsKvt},
      {"5..50 is the ZIR format", {5, 10, 15, 20, 25, 30, 35, 40, 45, 50}, kTabsZir},
      {"all zero is undefined", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kTabsUndefined},
      {"KVT with the last stop changed", {22, 27, 32, 37, 42, 47, 52, 57, 62, 68}, kTabsCustom},
      {"KVT with the first stop changed", {21, 27, 32, 37, 42, 47, 52, 57, 62, 67}, kTabsCustom},
      {"KVT shifted by one stop", {27, 32, 37, 42, 47, 52, 57, 62, 67, 72}, kTabsCustom},
      {"ZIR with the last stop zero", {5, 10, 15, 20, 25, 30, 35, 40, 45, 0}, kTabsCustom},
      {"one stop set", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, kTabsCustom},
      {"format 2 row", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kTabsCustom},
      {"all 0xFF", {255, 255, 255, 255, 255, 255, 255, 255, 255, 255}, kTabsCustom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(tabFormatOfStops(std::span<const std::uint8_t, 10>(c.stops)), c.format);
  }
}

// ---------------------------------------------------------------------------
// Kind of a section file

std::string padTo(std::size_t n, char fill = 'x') { return std::string(n, fill); }

// The tests for the kinds have an order, shown by the heads that fit two of them: the 00 03 mark
// wins over a sect tag, and a sect tag wins over RTF. The mark needs a third byte, a space or '!',
// so 00 03 alone is unknown. Case does not matter for the sect tag and RTF, but the spacing does:
// two blanks in the tag, or one before the RTF brace, spoil the match.
TEST(SectionFileKind, RecognisedKinds) {
  const struct {
    const char* label;
    std::string head;
    SectionFileKind kind;
  } cases[] = {
      {"section text, 00 03 space", std::string("\0\x03 KVTFORMAT settings....", 25), kFileSectionText},
      {"section text, 00 03 !", std::string("\0\x03!KVTFORMAT settings....", 25), kFileSectionText},
      {"section text wins over a sect tag", std::string("\0\x03 <sect id=\"1\">", 17), kFileSectionText},
      {"00 03 then another byte", std::string("\0\x03\"<anything>.....", 19), kFileUnknown},
      {"00 04 space", std::string("\0\x04 .............", 16), kFileUnknown},
      {"01 03 space", std::string("\x01\x03 .............", 16), kFileUnknown},
      {"03 space without the leading 00", std::string("\x03 ..............", 16), kFileUnknown},
      {"doctype then sect", "<!DOCTYPE x><sect id=\"1\">", kFileSgmlMaster},
      {"doctype, blanks, then sect", "<!DOCTYPE master SYSTEM \"m.dtd\">  \r\n\t<SECT ID=\"07\">", kFileSgmlMaster},
      {"upper-case sect tag at the start", "<SECT ID=\"08 10 00\"><TITLE>", kFileSgmlMaster},
      {"sect tag after other text", "<?xml version=\"1.0\"?>\n<!-- x -->\n<SECT ID=\"1\">", kFileSgmlMaster},
      {"mixed case", "<Sect Id=\"1\">", kFileSgmlMaster},
      {"sect id= inside the doctype is removed with it", "<!DOCTYPE sect id=\"1\">\n<body>", kFileUnknown},
      {"doctype in the middle: removal runs to the first '>'",
       "<sect id=\"1\"><!doctype x>body....", kFileUnknown},
      {"two spaces in the tag", "<sect  id=\"1\">.......", kFileUnknown},
      {"sect tag wins over RTF", "{\\rtf1 <sect id=\"1\">", kFileSgmlMaster},
      {"RTF upper case", "{\\RTF1\\ansi\\deff0 {\\fonttbl}", kFileRtf},
      {"RTF lower case", "{\\rtf1\\ansi\\deff0 {\\fonttbl}", kFileRtf},
      {"RTF mixed case", "{\\Rtf1\\ansi\\deff0 {\\fonttbl}", kFileRtf},
      {"RTF after a blank", " {\\rtf1\\ansi\\deff0 {\\fonttbl}", kFileUnknown},
      {"RTF-like word", "{\\rtx1\\ansi\\deff0 {\\fonttbl}", kFileUnknown},
      {"plain text", "PART 1 - GENERAL\r\n1.1 SUMMARY\r\n", kFileUnknown},
      {"all NUL", std::string(64, '\0'), kFileUnknown},
      {"all 0xFF", std::string(64, '\xFF'), kFileUnknown},
      {"empty", "", kFileUnknown},
      {"one byte 00", std::string("\0", 1), kFileUnknown},
      {"two bytes 00 03", std::string("\0\x03", 2), kFileUnknown},
      {"four bytes of RTF", "{\\rt", kFileUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The heads of zero, one, two and four bytes make sure that nothing is read past the end of a
    // short buffer.
    EXPECT_EQ(detectSectionFileKind(c.head), c.kind);
  }
}

TEST(SectionFileKind, SectTagIsLookedForInTheFirst120BytesOnly) {
  // "<SECT ID=" with its "sect id=" in bytes 112..119: the last eight bytes
  // of the first 120.
  const std::string inside = padTo(111) + "<SECT ID=\"1\">";
  EXPECT_EQ(detectSectionFileKind(inside), kFileSgmlMaster) << "ends at byte 120";
  // One byte later, the '=' is byte 121.
  const std::string outside = padTo(112) + "<SECT ID=\"1\">";
  EXPECT_EQ(detectSectionFileKind(outside), kFileUnknown) << "ends at byte 121";
  EXPECT_EQ(detectSectionFileKind(padTo(400) + "<sect id=\"1\">"), kFileUnknown) << "far beyond";
  // A buffer that ends exactly on the tag.
  EXPECT_EQ(detectSectionFileKind(padTo(112) + "sect id="), kFileSgmlMaster) << "whole buffer 120 bytes";
}

TEST(SectionFileKind, DoctypeWithoutClosingBracketDoesNotCrash) {
  // The first three heads have no '>' at all. In the fourth it comes at offset 131, after 100 fill
  // bytes, 11 of doctype and 20 blanks, and so outside the 120 bytes that are looked at.
  const std::string cases[] = {
      "<!DOCTYPE",
      "<!doctype sect id=\"1\"",
      "<!DOCTYPE x " + padTo(200),
      padTo(100) + "<!DOCTYPE x" + padTo(20, ' ') + ">" + "<sect id=\"1\">",
  };
  for (const std::string& head : cases) {
    SCOPED_TRACE(head.substr(0, 40));
    const SectionFileKind kind = detectSectionFileKind(head);
    // Either answer is accepted, because the point is that the search for the missing '>' ends;
    // the section text and RTF kinds would still be wrong.
    EXPECT_TRUE(kind == kFileSgmlMaster || kind == kFileUnknown) << kind;
  }
}

TEST(SectionFileKind, DoctypeClosedBeyond120BytesIsNotASectFile) {
  // Neither the '>' nor the tag lies in the first 120 bytes.
  const std::string head = "<!DOCTYPE x" + padTo(150) + "><sect id=\"1\">";
  EXPECT_EQ(detectSectionFileKind(head), kFileUnknown);
}

}  // namespace
}  // namespace kvt::section
