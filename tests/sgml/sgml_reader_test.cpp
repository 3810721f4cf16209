// The SGML reader: the tag table, tags and text as events, comments, entity
// declarations and entity files, and the description of a section.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sgml/sgml_parser.h"
#include "sgml/tag_table.h"

namespace kvt::sgml {
namespace {

namespace fs = std::filesystem;

// One result of nextEvent together with the text that came before it. Kind 1 is a start tag and
// kind 0 an end tag; number is the slot in the tag table. The end of an ordinary element carries
// 0, as in {0, 0, "a b"}, while the end of an empty element repeats its slot, as colspec does with
// 66.
struct Event {
  int kind;
  int number;
  std::string text;  // element text read before it
  bool operator==(const Event&) const = default;
};

// googletest finds this operator by argument-dependent lookup, so a failed comparison of two event
// lists prints readable events and not raw bytes.
std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << (e.kind == 1 ? "start " : "end ") << e.number << " '" << e.text << "'";
}

class Reader : public ::testing::Test {
 protected:
  // Takes the text inside the loop, since it belongs to the event just read. Text after the last
  // tag meets no event and is therefore missing from the result. The folder is where entity files
  // declared in the document are looked up; documents without such files leave it empty.
  std::vector<Event> read(std::string_view doc, const std::string& folder = {}) {
    parser_.log().keepLines(true);
    parser_.setBuffer(doc, folder);
    parser_.beginEvents(0);
    std::vector<Event> out;
    int kind = 0, number = 0;
    while (parser_.nextEvent(kind, number)) out.push_back(Event{kind, number, parser_.takeText()});
    parser_.endEvents();
    return out;
  }
  // Matches a fragment of a log line, so a test can leave out the parts of a message it does not
  // check.
  bool logged(std::string_view text) {
    for (const std::string& l : parser_.log().lines()) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  SGMLParser parser_;
};

TEST(TagTable, NamesMapToTheirSlots) {
  const TagTable t;
  const struct {
    const char* name;
    int number;
  } cases[] = {{"SECT", 25},     {"sect", 25},   {"execution", 35}, {"executio", 35}, {"TERM", 52},
               {"term", 52},     {"SUP", 56},    {"FR", 55},        {"NU", 73},       {"DE", 74},
               {"ORGNAME", 12},  {"kvt", 0},     {"PISPEC", 155},   {"INS", 156},     {"spanspec", 72},
               {"TOL.UNIT", 152}, {"LI", 109},   {"x-unknown", -1}, {"LoC", -1}};
  for (const auto& c : cases) EXPECT_EQ(t.lookup(c.name), c.number) << c.name;
  // 157 slots of eight characters. A name is compared over that width, so "execution" and
  // "executio" both give slot 35. Slot 0 is a real one, held by "kvt", which is why a miss is -1.
  EXPECT_EQ(t.names().size(), 157u * 8);
  // Being empty is asked apart from having a slot: "LoC" counts as empty although lookup gives -1
  // for it.
  for (const char* e : {"colspec", "COLSPEC", "empty", "LoC", "headxr", "ins", "!doctype"}) EXPECT_TRUE(t.isEmpty(e)) << e;
  for (const char* e : {"sect", "para", "col"}) EXPECT_FALSE(t.isEmpty(e)) << e;
}

TEST_F(Reader, TagsAndTextBecomeEvents) {
  const auto e = read("<SECT id=\"s1\">steel\nplate<sect>a \nb</sect>x-\n<x-unknown>y</x-unknown>");
  // A line break in text becomes one blank, and none is added where a blank already stands: "a
  // \nb" gives "a b". The unknown tag still yields a start event, with number 0, so its text "y"
  // is not lost; the warning in the log is what tells it from a real slot 0.
  const std::vector<Event> expected = {{1, 25, ""},          {1, 25, "steel plate"}, {0, 0, "a b"},
                                       {1, 0, "x- "},        {0, 0, "y"}};
  EXPECT_EQ(e, expected);
  EXPECT_TRUE(logged("WARNING: Tag 'x-unknown' not found in the tag array."));
}

TEST_F(Reader, EmptyElementGivesOneStartAndOneEnd) {
  const auto e = read("<tgroup><colspec colname=\"c1\"></colspec><colspec colname=\"c2\"><tbody></tbody></tgroup>");
  // Each colspec start is followed at once by an end with the same number, and the written
  // </colspec> adds nothing more. The ends of tbody and tgroup, which are not empty elements,
  // carry 0.
  const std::vector<Event> expected = {{1, 68, ""}, {1, 66, ""}, {0, 66, ""}, {1, 66, ""},
                                       {0, 66, ""}, {1, 69, ""}, {0, 0, ""},  {0, 0, ""}};
  EXPECT_EQ(e, expected);
}

TEST_F(Reader, LessThanThatStartsNoTagIsText) {
  const std::string longName(42, 'a');
  // A '<' followed by a blank, by a digit or by a name of 42 letters opens no tag, so the document
  // has just the start and the end of <p>.
  const auto e = read("<p>a < b, 3<4, <" + longName + "> end</p>");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].text, "a < b, 3<4, <" + longName + "> end");
}

TEST_F(Reader, CommentEndsAtTheFirstGreaterThan) {
  const auto e = read("<p>before<!-- note > more -->after</p>");
  ASSERT_EQ(e.size(), 2u);
  // The comment stops after "note >", and the rest, " more -->after", is read as ordinary text.
  EXPECT_EQ(e[1].text, "before more -->after");
}

TEST_F(Reader, AttributesQuotedUnquotedAndBroken) {
  parser_.setBuffer("<table a=\"one\ntwo\" b = three c=\"x>y\" d=4>");
  parser_.beginEvents(0);
  int kind = 0, number = 0;
  ASSERT_TRUE(parser_.nextEvent(kind, number));
  const auto& attrs = parser_.attributes();
  ASSERT_EQ(attrs.size(), 2u) << "the quoted value that runs past '>' ends the list";
  EXPECT_EQ(attrs[0].name, "a");
  // Inside a quoted value a line break is dropped, so "one\ntwo" becomes "onetwo"; in element text
  // the same break would become a blank.
  EXPECT_EQ(attrs[0].value, "onetwo");
  EXPECT_EQ(attrs[1].name, "b");
  EXPECT_EQ(attrs[1].value, "three");
  parser_.endEvents();
}

TEST_F(Reader, EntityReferences) {
  const auto e = read("<p>x&s0abc;y &eacute; &s1; &nope; &amp; &toolongname;</p>");
  ASSERT_EQ(e.size(), 2u);
  // The names s0abc and s1 write nothing, which leaves the two blanks around &s1; side by side. An
  // unknown short name becomes '?', and a name too long for the table stays as written.
  EXPECT_EQ(e[1].text, "xy \x82  ? & &toolongname;");
  EXPECT_TRUE(logged("entity instance 's0abc' NOT FOUND!"));
}

TEST_F(Reader, EntityFilesAreFollowedTwoLevelsDeep) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kvt-sgml-entities";
  fs::create_directories(dir);
  std::ofstream(dir / "ch1.sgm") << "<p>one &ch2;</p>";
  std::ofstream(dir / "ch2.sgm") << "<p>two &ch3;</p>";
  std::ofstream(dir / "ch3.sgm") << "<p>three</p>";
  const std::string doc =
      "<!DOCTYPE kvt [\n<!ENTITY ch1 SYSTEM \"ch1.sgm\">\n<!ENTITY ch2 SYSTEM ch2.sgm>\n"
      "<!ENTITY ch3 SYSTEM \"ch3.sgm\">\n<!ENTITY gone SYSTEM \"missing.sgm\">]>\n<kvt>&ch1;&gone;</kvt>";
  const auto e = read(doc, dir.string());
  std::string text;
  int starts = 0;
  for (const Event& ev : e) {
    text += ev.text + "|";
    // Number 63 is the slot of <p>, and each entity file holds one, so the count tells how many
    // files were opened.
    starts += ev.kind == 1 && ev.number == 63 ? 1 : 0;
  }
  EXPECT_EQ(starts, 2) << "the documents at levels 2 and 3; the fourth is not opened";
  EXPECT_NE(text.find("one"), std::string::npos) << text;
  EXPECT_NE(text.find("two"), std::string::npos) << text;
  EXPECT_EQ(text.find("three"), std::string::npos) << text;
  EXPECT_TRUE(logged("Found entity instance 'ch1', path 'ch1.sgm'."));
  EXPECT_TRUE(logged("ERROR: Exceeded entity level, entity not processed."));
  EXPECT_TRUE(logged("ERROR: Unable to open entity file 'missing.sgm'."));
  fs::remove_all(dir);
}

TEST_F(Reader, SingleQuotedAttributeValues) {
  // One tag read the short way (on its line), one over two lines.
  parser_.setBuffer("<colspec colwidth='20*' colname=\"c1\"><table frame='all'\nid='t 1'>");
  parser_.beginEvents(0);
  int kind = 0, number = 0;
  ASSERT_TRUE(parser_.nextEvent(kind, number));
  std::vector<Attribute> attrs = parser_.attributes();
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[0].value, "20*");
  EXPECT_EQ(attrs[1].value, "c1");
  parser_.clearText();
  while (parser_.nextEvent(kind, number) && kind != 1) parser_.clearText();
  attrs = parser_.attributes();
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[0].value, "all");
  EXPECT_EQ(attrs[1].value, "t 1");
  parser_.endEvents();
}

// A line the standards recognition reads together with the next one: the
// line break between them is one blank, never a line feed in the text.
TEST_F(Reader, JoinedLinesBreakAsOneBlank) {
  const auto e = read("<p>.3   Pipe hangers by the CSA\nagency and\nothers.</p>");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].text, ".3   Pipe hangers by the CSA agency and others.");
}

TEST_F(Reader, TextAroundAnEntityFileIsKept) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kvt-sgml-entity-text";
  fs::create_directories(dir);
  std::ofstream(dir / "ch1.sgm") << "entity text\n";
  const auto e = read("<!DOCTYPE kvt [<!ENTITY ch1 SYSTEM \"ch1.sgm\">]>\n<p><eng>L1 &ch1; back1</eng></p>",
                      dir.string());
  std::string text;
  for (const Event& ev : e) text += ev.text;
  EXPECT_EQ(text, "L1 entity text  back1");
  fs::remove_all(dir);
}

// Entity files are regular files of a sane size: a device, a folder or a
// huge file is refused with the reason, and the run goes on.
TEST_F(Reader, EntityFilesThatAreNoRegularFilesAreRefused) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kvt-sgml-entity-kinds";
  fs::create_directories(dir / "folder");
  {
    std::ofstream(dir / "huge.sgm");
  }
  fs::resize_file(dir / "huge.sgm", (std::uintmax_t{256} << 20) + 1);  // sparse: takes no disk space
  const struct {
    std::string path;
    std::string logLine;
  } cases[] = {
      {"/dev/zero", "ERROR: Unable to open entity file '/dev/zero'. It is not a regular file."},
      {"folder", "ERROR: Unable to open entity file 'folder'. It is not a regular file."},
      {"huge.sgm", "ERROR: Unable to open entity file 'huge.sgm'. It is larger than 256 MB."},
      {"none.sgm", "ERROR: Unable to open entity file 'none.sgm'. No such file or directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto e = read("<!DOCTYPE kvt [<!ENTITY e SYSTEM \"" + c.path + "\">]>\n<p>a &e; b</p>", dir.string());
    EXPECT_TRUE(logged(c.logLine));
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.back().text, "a  b");
  }
  fs::remove_all(dir);
}

TEST_F(Reader, ManualStandardsReferenceIsLogged) {
  (void)read("<p>to <standref idref=\"CSA\">CSA A23.1</standref> and <standref>X\nY</standref></p>");
  EXPECT_TRUE(logged("   Info - getTag: found manual <standref> 'CSA A23.1'."));
  EXPECT_TRUE(logged("   Info - getTag: found manually edited standard number."));
}

TEST_F(Reader, HostileInputIsReadThroughWithoutLoss) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kvt-sgml-hostile";
  fs::create_directories(dir);
  // An entity file that includes itself stops at the level limit.
  std::ofstream(dir / "loop.sgm") << "<p>again &loop;</p>";
  std::string attrs;
  for (int i = 0; i < 14; ++i) attrs += " a" + std::to_string(i) + "=\"" + std::string(60, 'v') + "\"";
  const std::string longText(30000, 't');
  const std::string doc = "<!DOCTYPE kvt [<!ENTITY loop SYSTEM \"loop.sgm\">]><kvt>&loop;<p" + attrs + ">" + longText +
                          "</p><para><SubPara><text>unclosed";
  const auto e = read(doc, dir.string());
  EXPECT_TRUE(logged("ERROR: Exceeded entity level, entity not processed."));
  std::size_t longest = 0;
  bool unclosed = false;
  for (const Event& ev : e) {
    longest = std::max(longest, ev.text.size());
    unclosed = unclosed || ev.text == "unclosed";
  }
  EXPECT_EQ(longest, longText.size()) << "a text run longer than 24,000 characters is kept whole";
  EXPECT_FALSE(unclosed) << "text after the last tag belongs to no event";
  // The document is read again because attributes() describes the current event; it has to be
  // asked before the next call of nextEvent.
  parser_.setBuffer(doc, dir.string());
  parser_.beginEvents(0);
  int kind = 0, number = 0;
  std::size_t most = 0;
  while (parser_.nextEvent(kind, number)) {
    most = std::max(most, parser_.attributes().size());
    parser_.clearText();
  }
  parser_.endEvents();
  EXPECT_EQ(most, 14u) << "more than 10 attributes, and values over 40 characters, are kept";
  // The whole document converts without a section and without trouble.
  std::string out;
  parser_.setBuffer(doc, dir.string());
  EXPECT_EQ(parser_.convertBuffer(0, out), 0u);
  fs::remove_all(dir);
}

TEST(SectionInfo, FirstSectionOfABufferAfterADivision) {
  SGMLParser p;
  const std::string doc =
      "<kvt><div id=\"d09\"><header><no>09</no><title><eng>Finishes</eng></title></header>"
      "<sect id=\"s09910xyz\"><header><no>09910</no><title><eng> Painting  and\nCoating </eng>"
      "<fr>Peinturage</fr></title></header><sectcon><aprvldt>2004-05-12</aprvldt></sectcon></sect></div></kvt>";
  p.setBuffer(doc);
  p.readSectionInfo();
  EXPECT_EQ(p.sectionInfo().number, "09910");
  // The identifier s09910xyz is cut to eight characters. The number comes from the section's own
  // header, not from the division's "09" that stands before it.
  EXPECT_EQ(p.sectionInfo().identifier, "s09910xy");
  EXPECT_EQ(p.sectionInfo().titleEnglish, "Painting and Coating");
  EXPECT_EQ(p.sectionInfo().titleFrench, "Peinturage");
  EXPECT_EQ(p.sectionInfo().approvalDate, "2004-06-30") << "found within the first 640 bytes, converted";
}

TEST(SectionInfo, ApprovalDateFromTheFirstBytesAndFileOffsets) {
  const fs::path file = fs::path(::testing::TempDir()) / "kvt-sgml-offset.sgm";
  std::string padding(4464, ' ');
  const std::string sect =
      "<sect id=\"s1\"><header><no>01355</no><title><eng>Security Measures</eng></title></header>"
      "<sectcon><aprvldt>2004-05-12</aprvldt></sectcon></sect>";
  std::ofstream(file, std::ios::binary) << padding << sect;
  SGMLParser p;
  p.setFile(file.string());
  p.readSectionInfoAt(70000);  // 70,000 modulo 65,536 is 4,464
  EXPECT_EQ(p.sectionInfo().number, "01355");
  EXPECT_EQ(p.sectionInfo().approvalDate, "") << "the date lies past the first 640 bytes of the file";
  // The same section is written again without padding, so its date now lies within the first
  // bytes. setFile is called anew after the rewrite.
  std::ofstream(file, std::ios::binary) << sect;
  p.setFile(file.string());
  p.readSectionInfoAt(0);
  EXPECT_EQ(p.sectionInfo().approvalDate, "2004-06-30");
  fs::remove(file);
}

TEST(SectionInfo, MiniSpecificationTakesItsNumberFromItsIdentifier) {
  SGMLParser p;
  p.setBuffer("<minispec id=\"MS-01355\"><header><title><eng>Mini</eng></title></header><sectcon></sectcon></minispec>");
  p.readSectionInfo();
  // The header has no <no> element, so the number is what follows "MS-" in the identifier.
  EXPECT_EQ(p.sectionInfo().number, "01355");
  EXPECT_EQ(p.sectionInfo().titleEnglish, "Mini");
}

// A trace file that cannot be opened stops neither the run nor its kept
// lines; the log says so to the caller instead of printing it.
TEST(ConversionLog, TraceFileThatCannotBeOpenedIsReportedToTheCaller) {
  ConversionLog log;
  log.keepLines(true);
  log.setTraceFolder("/nonexistent-kvt-trace");
  log.startRun(0);
  EXPECT_EQ(log.fileError(), "Unable to open trace file '/nonexistent-kvt-trace/ZOzaded.txt'.");
  log.line("a note");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"a note"});

  const fs::path folder = fs::path(::testing::TempDir()) / "kvt-trace";
  fs::create_directories(folder);
  log.setTraceFolder(folder.string());
  log.startRun(1);
  EXPECT_EQ(log.fileError(), "") << "a run that opens its file has no error";
  log.endRun();
  EXPECT_TRUE(fs::exists(folder / "FViewer.txt"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kvt::sgml
