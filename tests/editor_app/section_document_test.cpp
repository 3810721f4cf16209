// The editor's document model without a window: the lossless round trip
// over real sections, what an edited line becomes, level changes, the
// header block, line kinds and places, page layout and the index file.
#include "section_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "convert/word_import.h"
#include "dos_codec.h"
#include "index_file.h"
#include "line_kinds.h"
#include "page_layout.h"
#include "sgml/master_converter.h"

namespace kvt::sectioneditor {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string sample(const char* name) { return readFile(fs::path(KVT_SAMPLES_DIR) / name); }

// A 46-byte signature line with KVT tab stops, and CR LF.
std::string signature() {
  std::string s("\x00\x03!!6 6;@EJOTY^chhhhhh!! ! ! #!", 30);
  s.resize(46, ' ');
  return s + "\r\n";
}

std::string convertedMaster() {
  sgml::SGMLParser parser;
  sgml::MasterConverter converter(parser);
  std::string text;
  (void)converter.convertBuffer(readFile(fs::path(KVT_TEST_DATA_DIR) / "sgml/01355_section.sgm"), 0, 0, text);
  return text;
}

std::string importedDocument() {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
      "{\\header\\pard Veltrian National\\tab Painting\\tab Section 09910\\par"
      " Master Construction\\tab\\tab Page\\par Specification\\tab\\tab 2026-12-15\\par\\par}"
      "\\pard PART 2 PRODUCTS\\par\\par 2.1\\tab MATERIALS\\par .1 Paint.\\par .1 Primer.\\par .2 Finish.\\par"
      " Short free text\\par}";
  const std::string path = ::testing::TempDir() + "editor_import.rtf";
  std::ofstream(path, std::ios::binary) << rtf;
  convert::WordImportMeta import(nullptr);
  std::string section;
  (void)import.importDocument(path, signature(), section);
  return section;
}

TEST(SectionDocument, OpenedAndWrittenWithoutEditsIsByteIdentical) {
  const struct {
    std::string label;
    std::string bytes;
  } cases[] = {
      {"KVT sample", sample("09910_painting.kvt")},
      {"ZIR sample", sample("09910_painting.zir")},
      {"converted master", convertedMaster()},
      {"converted master, small", readFile(fs::path(KVT_TEST_DATA_DIR) / "sgml/01355_small.kvt")},
      {"converted master, French", readFile(fs::path(KVT_TEST_DATA_DIR) / "sgml/01355_small_fr.kvt")},
      {"imported document", importedDocument()},
      {"LF line ends, no final line end", "\0PART 1 - GENERAL\n\x01.1 Text\n\0last"s},
      {"trailing spaces and attribute line", "\0Title   \r\n@*****  \r\n\x02.1 x  \r\n"s},
      {"line of 170 bytes", "\0"s + std::string(170, 'x') + "\r\n\0next\r\n"s},
      {"level byte 12 and NUL in text", "\x0c"s + "odd\r\n\0a\0b\r\n"s},
      {"empty file", ""},
      {"signature only, no line end", signature().substr(0, 46)},
      {"attribute line before any text line", "@___\r\n\0text\r\n"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_FALSE(c.bytes.empty() && c.label != "empty file");
    SectionDocument doc;
    doc.load(c.bytes);
    std::string out;
    ASSERT_TRUE(doc.write(doc.lines(), out));
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(SectionDocument, AnEditedLineChangesOnlyItsOwnRecord) {
  const std::string bytes = sample("09910_painting.kvt");
  SectionDocument doc;
  doc.load(bytes);
  EXPECT_EQ(doc.tabFormat(), 0);
  EXPECT_EQ(doc.lineColumns(), 72);
  auto lines = doc.lines();
  // The first level-1 paragraph line: its text is rewritten.
  auto it = std::find_if(lines.begin(), lines.end(), [](const EditLine& l) { return l.level == 1; });
  ASSERT_NE(it, lines.end());
  const std::string before = it->full;
  it->full = before.substr(0, 21) + ".9   Changed.";
  std::string out;
  ASSERT_TRUE(doc.write(lines, out));
  const std::string oldRecord = "\x01"s + before.substr(21) + "\r\n";
  const auto at = bytes.find(oldRecord);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(out, bytes.substr(0, at) + "\x01.9   Changed.\r\n" + bytes.substr(at + oldRecord.size()));

  // Undoing the edit by hand gives the original bytes again.
  it->full = before;
  ASSERT_TRUE(doc.write(lines, out));
  EXPECT_EQ(out, bytes);
}

TEST(SectionDocument, NewAndChangedLinesAreEncodedFromLevelTextAndAttributes) {
  const struct {
    std::string label;
    EditLine line;
    int tabFormat;
    std::string expected;
  } cases[] = {
      {"untabbed", {0, "PART 1 - GENERAL", "", -1}, 0, "\0PART 1 - GENERAL\r\n"s},
      {"tabbed KVT level 2", {2, std::string(26, ' ') + ".1 Submit  ", "", -1}, 0, "\x02.1 Submit\r\n"},
      {"tabbed ZIR level 1", {1, "    .1 Submit", "", -1}, 1, "\x01.1 Submit\r\n"},
      {"indentation edited away: untabbed", {1, "   .1 x", "", -1}, 0, "\0   .1 x\r\n"s},
      {"bold title, attribute line at the text's level", {1, std::string(21, ' ') + "ABC", std::string(21, '\0') + "\1\1\3", -1}, 0,
       "\x01" "ABC\r\nA**%\r\n"s},
      {"underline inside the indentation: untabbed attribute line", {1, std::string(21, ' ') + "A", "\2"s, -1}, 0,
       "\x01" "A\r\n@_\r\n"s},
      {"underlined blanks past the text", {0, "Sign:      ", "\0\0\0\0\0\2\2\2"s, -1}, 0, "\0Sign:\r\n@     ___\r\n"s},
      {"level byte above 11 becomes untabbed", {12, "x", "", -1}, 0, "\0x\r\n"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string out;
    ASSERT_TRUE(encodeLine(c.line, c.tabFormat, out));
    EXPECT_EQ(out, c.expected);
  }
  std::string out;
  EXPECT_FALSE(encodeLine({0, std::string(161, 'x'), "", -1}, 0, out)) << "161 bytes of text";
  EXPECT_TRUE(encodeLine({1, std::string(21, ' ') + std::string(160, 'x'), "", -1}, 0, out)) << "160 after the tab column";

  SectionDocument doc;
  doc.load(sample("09910_painting.kvt"));
  auto lines = doc.lines();
  lines.push_back({0, std::string(161, 'y'), "", -1});
  WriteProblem problem;
  EXPECT_FALSE(doc.write(lines, out, &problem));
  EXPECT_EQ(problem.line, static_cast<int>(lines.size()));
  EXPECT_TRUE(out.empty());
}

TEST(SectionDocument, LevelChangesMoveTheTextToTheTabColumns) {
  const struct {
    std::string label;
    EditLine line;
    int tabFormat;
    int direction;
    bool possible;
    int level;
    std::string full;
  } cases[] = {
      {"blank untabbed line, Tab", {0, "", "", -1}, 0, +1, true, 1, std::string(21, ' ')},
      {"level 1 to 2", {1, std::string(21, ' ') + ".1 a", "", -1}, 0, +1, true, 2, std::string(26, ' ') + ".1 a"},
      {"level 2 to 1", {2, std::string(26, ' ') + ".1 a", "", -1}, 0, -1, true, 1, std::string(21, ' ') + ".1 a"},
      {"level 1 to untabbed at column 1", {1, std::string(21, ' ') + "a", "", -1}, 0, -1, true, 0, "a"},
      {"untabbed at column 30, Tab: level 3", {0, std::string(29, ' ') + "a", "", -1}, 0, +1, true, 3, std::string(31, ' ') + "a"},
      {"untabbed at column 30, Shift+Tab: level 2", {0, std::string(29, ' ') + "a", "", -1}, 0, -1, true, 2, std::string(26, ' ') + "a"},
      {"untabbed at column 1, Shift+Tab: nothing", {0, "a", "", -1}, 0, -1, false, 0, "a"},
      {"level 11, Tab: nothing", {11, std::string(71, ' ') + "a", "", -1}, 0, +1, false, 11, std::string(71, ' ') + "a"},
      {"ZIR level 1 to 2", {1, "    a", "", -1}, 1, +1, true, 2, std::string(9, ' ') + "a"},
      {"custom format: level 1 to 2 keeps column 1", {1, "a", "", -1}, 2, +1, true, 2, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EditLine line = c.line;
    const LevelChange ch = levelChange(line, c.tabFormat, c.direction);
    EXPECT_EQ(ch.possible, c.possible);
    applyLevelChange(line, ch);
    EXPECT_EQ(line.level, c.level);
    EXPECT_EQ(line.full, c.full);
  }
  // Attributes move with their characters.
  EditLine bold{0, "ab", "\1\1", -1};
  applyLevelChange(bold, levelChange(bold, 0, +1));
  EXPECT_EQ(bold.attrs, std::string(21, '\0') + "\1\1");
}

TEST(SectionDocument, HeaderBlockEndsAtTheFirstEmptyUntabbedLine) {
  auto lines = [](std::initializer_list<EditLine> l) { return std::vector<EditLine>(l); };
  EXPECT_EQ(headerLineCount(lines({{0, "A", "", -1}, {0, "B", "", -1}, {0, "", "", -1}, {0, "C", "", -1}})), 2);
  EXPECT_EQ(headerLineCount(lines({{0, "", "", -1}, {0, "B", "", -1}})), 1) << "an empty first line is the header";
  EXPECT_EQ(headerLineCount(lines({{0, "A", "", -1}, {1, "", "", -1}, {0, "  ", "", -1}})), 2)
      << "an empty tabbed line stays in the header";
  EXPECT_EQ(headerLineCount({}), 0);
}

TEST(LineKinds, SampleLinesAreKnownByKindAndPlace) {
  SectionDocument doc;
  doc.load(sample("09910_painting.kvt"));
  const auto& lines = doc.lines();
  const auto infos = classifyLines(lines, doc.tabFormat(), false);
  auto find = [&](std::string_view start) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (trimmedRight(lines[i].full).find(start) != std::string_view::npos) return static_cast<int>(i);
    }
    return -1;
  };
  const struct {
    std::string text;
    LineKind kind;
    std::string place;
  } cases[] = {
      {"Section 09910", LineKind::kHeader, ""},
      {"PART 1 - GENERAL", LineKind::kPart, "PART 1 - GENERAL"},
      {"1.2  SUBMITTALS", LineKind::kTitle, "PART 1 - GENERAL > 1.2 SUBMITTALS > .1"},
      {"sheen on the substrate", LineKind::kParagraphMore, "PART 1 - GENERAL > 1.2 SUBMITTALS > .2"},
      {"Label each sample", LineKind::kParagraph, "PART 1 - GENERAL > 1.2 SUBMITTALS > .2 > .1"},
      {"SPEC NOTE: Delete", LineKind::kSpecNote, "PART 1 - GENERAL > 1.2 SUBMITTALS"},
      {"is required by the Contract", LineKind::kSpecNoteMore, "PART 1 - GENERAL > 1.2 SUBMITTALS"},
      {"Gypsum board", LineKind::kTable, "PART 2 - PRODUCTS > 2.1 MATERIALS"},
      {"$PAGE", LineKind::kDirective, "PART 3 - EXECUTION > 3.2 CLEANING"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const int i = find(c.text);
    ASSERT_GE(i, 0);
    EXPECT_EQ(infos[static_cast<std::size_t>(i)].kind, c.kind);
    if (c.kind != LineKind::kHeader) {
      EXPECT_EQ(structuralPlace(infos, i), c.place);
    }
  }
}

TEST(PageLayout, HeaderOnEveryPageWithItsPageNumberAndPageBreaks) {
  std::vector<EditLine> lines = {{0, "Title", "", -1}, {0, "Painting    Page  1", "", -1}, {0, "", "", -1}};
  for (int i = 0; i < 100; ++i) lines.push_back({1, std::string(21, ' ') + "line " + std::to_string(i), "", -1});
  lines.push_back({0, "$page", "", -1});
  lines.push_back({0, "after the break", "", -1});
  PageGeometry g;  // Letter, quarter-inch margins, 6.6 inch line
  const int perPage = g.linesPerPage();
  ASSERT_GT(perPage, 10);
  const auto pages = layoutPages(lines, 2, g, PrintOptions{});
  ASSERT_GE(pages.size(), 3u);
  for (const auto& p : pages) {
    SCOPED_TRACE(p.number);
    ASSERT_GE(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[1].text, "Painting    Page  " + std::to_string(p.number));
    EXPECT_LE(static_cast<int>(p.lines.size()), perPage);
  }
  EXPECT_EQ(pages.back().lines.back().text, "after the break");
  EXPECT_EQ(pages.back().lines.size(), 3u) << "the header and the one line after $page";
  for (const auto& p : pages) {
    for (const auto& l : p.lines) EXPECT_NE(l.text, "$page");
  }

  PrintOptions range;
  range.firstPage = 2;
  range.lastPage = 2;
  const auto some = pagesInRange(pages, range);
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0].number, 2);

  EXPECT_EQ(numberedHeaderLine("Section 09910   page   1", 12), "Section 09910   page   12");
  EXPECT_EQ(numberedHeaderLine("Pages 1", 3), "Pages 1");
  g.lineLength = 660;
  EXPECT_EQ(saveReplyData(12, g), "0012660066");
  g.lineLength = 600;
  EXPECT_EQ(saveReplyData(1, g), "0001600060");
}

TEST(PageLayout, FloatingFooterAtTheFootOfEveryPage) {
  std::vector<EditLine> lines = {{0, "Head", "", -1}, {0, "", "", -1}};
  for (int i = 0; i < 80; ++i) lines.push_back({0, "body " + std::to_string(i), "", -1});
  lines.push_back({0, "$FOOT", "", -1});
  lines.push_back({0, "Footer text", "", -1});
  PrintOptions o;
  o.floatingFooter = true;
  const auto pages = layoutPages(lines, 1, PageGeometry{}, o);
  ASSERT_GE(pages.size(), 2u);
  for (const auto& p : pages) {
    ASSERT_EQ(p.footer.size(), 1u);
    EXPECT_EQ(p.footer[0].text, "Footer text");
    for (const auto& l : p.lines) EXPECT_NE(l.text, "Footer text");
  }
}

TEST(IndexFile, ReadsTheNineFieldsAndRefusesOtherLines) {
  IndexFile f;
  std::string error;
  ASSERT_TRUE(parseIndexFile("00000401 1 01 02 KVTEDIT EDITOR ENG 0 /tmp/dir with space/KVT1.spd\r\n", f, error)) << error;
  EXPECT_EQ(f.topic, "00000401");
  EXPECT_EQ(f.slot, 1);
  EXPECT_EQ(f.entry, 2);
  EXPECT_EQ(f.runMode, "EDITOR");
  EXPECT_FALSE(f.french());
  EXPECT_EQ(f.dataPath, "/tmp/dir with space/KVT1.spd");
  ASSERT_TRUE(parseIndexFile("0000AB01 2 03 04 KVTEDIT PRINT FRN 0 x.spd", f, error));
  EXPECT_TRUE(f.french());
  for (const char* bad : {"", "00000401 1 01 02 KVTEDIT EDITOR ENG 0", "XYZ 1 01 02 KVTEDIT EDITOR ENG 0 p",
                          "00000401 a 01 02 KVTEDIT EDITOR ENG 0 p", "\0\x03!!6 6;@EJOTY^c"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseIndexFile(bad, f, error));
  }
}

TEST(DosCodec, EveryByteHasItsOwnCharacterAndOnlyTheseAreTyped) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(unicodeToDos(dosToUnicode(static_cast<unsigned char>(b))), b) << b;
  }
  EXPECT_EQ(unicodeToDos(U'é'), 0x82);
  EXPECT_EQ(unicodeToDos(U'°'), 0xF8);
  EXPECT_EQ(unicodeToDos(U'Ø'), 0xED);
  EXPECT_EQ(unicodeToDos(U'€'), -1);
  EXPECT_EQ(unicodeToDos(U'œ'), -1);
  EXPECT_TRUE(typable(U'a'));
  EXPECT_FALSE(typable(U'€'));
  EXPECT_FALSE(typable(dosToUnicode('\r')));
  EXPECT_FALSE(typable(dosToUnicode('\n')));
  EXPECT_FALSE(typable(dosToUnicode(0)));
}

}  // namespace
}  // namespace kvt::sectioneditor
