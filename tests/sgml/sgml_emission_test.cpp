// Master sections written as section text: signature, identifier and header
// lines, PARTs, articles with their side headings, numbered paragraphs,
// notes, options, the visibility filter and the conversion runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sgml/layout_engine.h"
#include "sgml/sgml_output.h"
#include "sgml/sgml_parser.h"

namespace kvt::sgml {
namespace {

// The records of a section text as readable lines: "L|text" for a text line
// of level L, "@L|____" for an attribute line.
std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    // A last record without a line end runs to the end of the text, and setting the position to
    // text.size() then ends the loop. Otherwise the step of 2 skips the "\r\n".
    const std::string rec = text.substr(at, (end == std::string::npos ? text.size() : end) - at);
    at = end == std::string::npos ? text.size() : end + 2;
    // The cast matters where char is signed: a lead byte of 0x80 or above would turn negative and
    // miss the 0x40 test. Lead byte 0x41 gives "@1|", lead byte 0x01 gives "1|".
    const auto lead = static_cast<unsigned char>(rec.empty() ? 0 : rec[0]);
    if (lead >= 0x40) {
      out.push_back("@" + std::to_string(lead - 0x40) + "|" + rec.substr(1));
    } else {
      out.push_back(std::to_string(lead) + "|" + rec.substr(1));
    }
  }
  return out;
}

// One string with a newline after each line lets a failed comparison show the whole output and
// lets tests search it with find. A searched phrase must therefore fit on one output line, since a
// wrap puts a newline inside it.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Builds the smallest section the tests need. The number goes into both the id ("s01355") and the
// header, and content lands after the approval date, so an empty content leaves only what the
// header produces.
std::string section(const std::string& content, const std::string& number = "01355",
                    const std::string& title = "<eng>Security Measures</eng><fr>Mesures de securite</fr>",
                    const std::string& date = "2004-05-12") {
  return "<sect id=\"s" + number + "\"><header><no>" + number + "</no><title>" + title +
         "</title></header>\n<sectcon><aprvldt>" + date + "</aprvldt>\n" + content + "</sectcon></sect>";
}

// Holds its own copies of the output records and log lines, so both stay usable after the parser
// in convert is gone.
struct Conversion {
  std::vector<std::string> lines;
  std::vector<std::string> log;
};

// Runs one conversion with a fresh parser, so no log line or state carries over between calls.
// Line keeping is switched on before the conversion so that its messages can be checked
// afterwards. The document is read in place and has to live until convertBuffer returns, which the
// reference parameter ensures.
Conversion convert(const std::string& doc, int language = 0, int filter = kFilterNone) {
  SGMLParser p;
  p.log().keepLines(true);
  p.setBuffer(doc);
  std::string out;
  p.convertBuffer(language, out, filter);
  return Conversion{records(out), p.log().lines()};
}

// The lines after the signature, identifier and header lines.
std::vector<std::string> body(const Conversion& r) {
  // Seven records come first: the signature, the identifier with its attribute line, three header
  // lines and their attribute line. Output of seven records or fewer gives an empty list instead
  // of an iterator past the end.
  return r.lines.size() > 7 ? std::vector<std::string>(r.lines.begin() + 7, r.lines.end()) : std::vector<std::string>{};
}

bool logged(const Conversion& r, std::string_view text) {
  for (const auto& l : r.log) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(SgmlSection, SignatureIdentifierAndHeaderLines) {
  SGMLParser p;
  const std::string doc = section("");
  p.setBuffer(doc);  // the parser reads the caller's bytes in place
  std::string out;
  p.convertBuffer(0, out);
  ASSERT_GE(out.size(), 48u);
  // The length 31 is spelled out because the signature starts with a zero byte, where a plain C
  // string would end. 31 bytes, 15 blanks and the two line end bytes make 48.
  EXPECT_EQ(out.substr(0, 48), std::string("\0\x03!!6 6;@EJOTY^chhhhhh!!   ! #!", 31) + std::string(15, ' ') + "\r\n")
      << "48 bytes with the level byte and the line end, the last one the language";
  const std::vector<std::string> expected = {
      "0|A-KVT01355++",
      "@0|____________",
      "0|Veltrian National         Security Measures             Section   01355",
      "0|Master Construction                                     Page  1",
      "0|Specification                                           2004-06-30",
      "@0|" + std::string(66, '_'),
  };
  const auto lines = records(out.substr(48));
  EXPECT_EQ(joined(lines), joined(expected));

  std::string french;
  // The same parser converts the buffer a second time without another setBuffer call. Index 45 is
  // the last byte before the line end: a blank for English, '!' for French.
  p.convertBuffer(1, french);
  EXPECT_EQ(french[45], '!') << "French";
  const auto fr = records(french.substr(48));
  ASSERT_GE(fr.size(), 6u);
  EXPECT_EQ(fr[0], "0|A-JHW01355++");
  EXPECT_EQ(fr[2], "0|Devis directeur           Mesures de securite           Section   01355");
}

// The header date need not be the approval date: approval on 2004-05-12 shows 2004-06-30 and
// 2004-11-02 shows 2004-09-30, while 1999-05-01 is shown unchanged and logged as outdated. A
// malformed or empty date leaves the field blank and logs a note.
TEST(SgmlSection, HeaderDates) {
  const struct {
    const char* aprvldt;
    const char* shown;
    bool note;
  } cases[] = {
      {"2004-05-12", "2004-06-30", false}, {"2004-11-02", "2004-09-30", false}, {"1999-05-01", "1999-05-01", false},
      {"2004/05", "", true},               {"", "", true},
  };
  for (const auto& c : cases) {
    const Conversion r = convert(section("", "01355", "<eng>T</eng>", c.aprvldt));
    ASSERT_GE(r.lines.size(), 7u) << c.aprvldt;
    const std::string line3 = r.lines[5];
    // Record 5 is the third header line. The date begins at column 56, or 58 with the "0|" prefix.
    // The min keeps substr from throwing when the line is shorter, so a missing date compares as
    // an empty string.
    EXPECT_EQ(line3.substr(std::min<std::size_t>(line3.size(), 58)), c.shown) << c.aprvldt;
    // With a date the underline is 56 + 10 = 66 wide, ending under its last digit; without one it
    // spans all 72 columns.
    EXPECT_EQ(r.lines[6], "@0|" + std::string(*c.shown ? 66 : 72, '_')) << c.aprvldt << ": underline to the date or across";
    EXPECT_EQ(logged(r, "   NOTE: section date format is non-standard,"), c.note) << c.aprvldt;
  }
  EXPECT_TRUE(logged(convert(section("", "01355", "<eng>T</eng>", "2004/05")), "         expected len 10, found len 7."));
  EXPECT_TRUE(logged(convert(section("", "01355", "<eng>T</eng>", "2004-05-12")), "  2004-02: approved on 2004-05-12"));
  EXPECT_TRUE(logged(convert(section("", "01355", "<eng>T</eng>", "1999-05-01")), "      outdated on 1999-05-01"));
}

// The title field starts at column 26, after the two prefix characters, and is 28 wide. "Existing
// Buildings and Sites" fills it exactly, so "Including Hazardous Materials" has no fourth line to
// go to and is dropped with a note.
TEST(SgmlSection, LongTitleWrapsInTheHeaderAndIsCut) {
  const Conversion r = convert(section("", "01355",
                                "<eng>Waste Management and Disposal for Renovation of Existing Buildings and Sites "
                                "Including Hazardous Materials</eng>"));
  ASSERT_GE(r.lines.size(), 6u);
  ASSERT_GE(r.lines.size(), 7u);
  EXPECT_EQ(r.lines[3].substr(2 + 26, 28), "Waste Management and        ");
  EXPECT_EQ(r.lines[4].substr(2 + 26, 28), "Disposal for Renovation of  ");
  EXPECT_EQ(r.lines[5].substr(2 + 26, 28), "Existing Buildings and Sites");
  EXPECT_TRUE(logged(r, "   NOTE: section title does not fit in 3-line header, truncated."));
}

// The article title wraps in the left column beside the first paragraphs, so ".1" and ".2" share
// level 0 records with it and its underline follows its last line. Below the heading, levels show
// the nesting: the inner ".1" is at level 2, then ".3" resumes the outer count at level 1 and its
// wrapped text moves to level 2.
TEST(SgmlSection, PartsArticlesAndNumberedParagraphs) {
  const std::string content =
      "<general><para><title><eng>Delivery, Storage and Handling</eng></title>"
      "<SubPara><text><eng>Store materials off ground.</eng></text></SubPara>"
      "<SubPara><text><eng>Protect from weather.</eng></text>"
      "<SubPara><text><eng>Cover with tarpaulins.</eng></text></SubPara></SubPara>"
      "<SubPara><text><eng>Deliver in original packaging bearing the manufacturer's labels, intact and "
      "legible.</eng></text></SubPara></para></general>";
  const std::vector<std::string> expected = {
      "0|",
      "0|",
      "0|PART 1 - GENERAL",
      "@0|________________",
      "0|",
      "0|",
      "0|",
      "0|1.1 Delivery,        .1   Store materials off ground.",
      "0|Storage and",
      "0|Handling             .2   Protect from weather.",
      "@0|___________________",
      "2|.1   Cover with tarpaulins.",
      "0|",
      "1|.3   Deliver in original packaging bearing the",
      "2|manufacturer's labels, intact and legible.",
  };
  EXPECT_EQ(joined(body(convert(section(content)))), joined(expected));
}

// Only the French text of a note is written. The default label gives way to the note's own title,
// and the underline covers the label alone: 9 characters for REDACTEUR, 4 for AVIS. The products
// element is PARTIE 2 even though no general part comes before it.
TEST(SgmlSection, FrenchPartsAndNotes) {
  const std::string content =
      "<SpecNote><text><eng>English note.</eng><fr>Note.</fr></text></SpecNote>"
      "<products><SpecNote><title><fr>AVIS</fr></title><text><fr>Titled.</fr></text></SpecNote></products>";
  const std::vector<std::string> expected = {
      "0|", "1|REDACTEUR: Note.", "@1|_________", "0|", "0|", "0|PARTIE 2 - PRODUITS", "@0|___________________",
      "0|", "1|AVIS: Titled.", "@1|____",
  };
  EXPECT_EQ(joined(body(convert(section(content), 1))), joined(expected));
}

// Placement decides as well as kind: snsuppor is written ahead of the parts but dropped inside
// general, where snenv is written and sndesc is not.
TEST(SgmlSection, NoteKindsAndWhereTheyAreWritten) {
  const std::string content =
      "<snsuppor><text><eng>Reviewed.</eng></text></snsuppor>"
      "<general><snsuppor><text><eng>Not written.</eng></text></snsuppor>"
      "<snenv><text><eng>Recycle.</eng></text></snenv><sndesc><text><eng>Nor this.</eng></text></sndesc></general>";
  const std::string all = joined(body(convert(section(content))));
  EXPECT_NE(all.find("1|SPEC NOTE: SUPPORT: Reviewed."), std::string::npos) << all;
  EXPECT_NE(all.find("1|SPEC NOTE: ENVIRONMENTAL: Recycle."), std::string::npos) << all;
  EXPECT_EQ(all.find("Not written"), std::string::npos) << all;
  EXPECT_EQ(all.find("Nor this"), std::string::npos) << all;
}

// A missing title is handled differently by part. In general the article stays under the heading
// "[Unknown]"; in products its text is left out. The log messages differ too, with the number
// quoted in the first case and bare in the second. The empty third para takes no number, so the
// next one is 1.3 and not 1.4.
TEST(SgmlSection, ArticlesWithoutTitle) {
  const std::string content =
      "<general><para><SubPara><text><eng>One.</eng></text></SubPara></para>"
      "<para><title><eng>Second</eng></title><SubPara><text><eng>Two.</eng></text></SubPara></para>"
      "<para></para>"
      "<para><SubPara><text><eng>Three.</eng></text></SubPara></para></general>"
      "<products><para><SubPara><text><eng>Not written.</eng></text></SubPara></para></products>";
  const Conversion r = convert(section(content));
  const std::string all = joined(body(r));
  EXPECT_NE(all.find("0|1.1 [Unknown]        .1   One."), std::string::npos) << all;
  EXPECT_NE(all.find("0|1.3 [Unknown]        .1   Three."), std::string::npos) << "the empty para gave its number on\n"
                                                                             << all;
  EXPECT_EQ(all.find("Not written"), std::string::npos) << all;
  EXPECT_TRUE(logged(r, "   NOTE: Paragraph '1.1' is missing a title."));
  EXPECT_TRUE(logged(r, "   NOTE: Paragraph 2.1 is missing a title."));
}

// The filter works on whole notes and on single inline elements. An element without PRIVPUB passes
// both filters, so the plain note appears in all three runs while its options and blank come and
// go. "Public" is written with a capital here and still has to match kFilterPublic.
TEST(SgmlSection, VisibilityFilter) {
  const std::string content =
      "<SpecNote PRIVPUB=\"private\"><text><eng>Private note.</eng></text></SpecNote>"
      "<SpecNote><text><eng>Plain note, <options PRIVPUB=\"Public\">a / b</options> <empty PRIVPUB=\"private\"> "
      "end.</eng></text></SpecNote>";
  const std::string none = joined(body(convert(section(content))));
  EXPECT_NE(none.find("Private note."), std::string::npos);
  EXPECT_NE(none.find("Plain note, [a / b] [______] end."), std::string::npos) << none;
  const std::string pub = joined(body(convert(section(content), 0, kFilterPublic)));
  EXPECT_EQ(pub.find("Private note."), std::string::npos) << pub;
  // The blank before the left-out blank stays: two blanks, as the pieces
  // were written.
  EXPECT_NE(pub.find("Plain note, [a / b]  end."), std::string::npos) << pub;
  const std::string priv = joined(body(convert(section(content), 0, kFilterPrivate)));
  EXPECT_NE(priv.find("Private note."), std::string::npos) << priv;
  // Here the public options are left out, and the blanks on either side of them both remain before
  // the private blank.
  EXPECT_NE(priv.find("Plain note,  [______] end."), std::string::npos) << priv;
}

// Spacing depends on what meets at a join. A bracket gets a space before it even where the source
// has none ("20" and the blank), while the space ahead of the semicolon is removed. Separate eng
// pieces are joined with a space unless the next one starts with the 0xB6 byte, which gives
// "togetherhere".
TEST(SgmlSection, PiecesJoinByTheSpacingRules) {
  const std::string content =
      "<SpecNote><text><eng>At 20<empty PRIVPUB=\"x\"></empty>, then <action>name</action> ; and "
      "<options>a</options>.</eng></text><text><eng>Keep it</eng><eng>together</eng><eng>\xB6here</eng></text></SpecNote>";
  const std::string all = joined(body(convert(section(content))));
  EXPECT_NE(all.find("At 20 [______], then [name]; and [a]."), std::string::npos) << all;
  EXPECT_NE(all.find("Keep it togetherhere"), std::string::npos) << all;
}

TEST(SgmlSection, DeepParagraphsAndLongWordsLoseNoText) {
  // Paragraphs nested ten deep start near the right margin; a word longer
  // than any line is cut, line after line, and nothing of it is lost.
  const std::string word(150, 'x');
  std::string content = "<general><para><title><eng>Deep</eng></title>";
  // The ten paragraphs stay open here, so each nests in the one before; the later loop closes them
  // after the long word's paragraph.
  for (int i = 0; i < 10; ++i) content += "<SubPara><text><eng>level " + std::to_string(i) + "</eng></text>";
  content += "<SubPara><text><eng>" + word + " end</eng></text></SubPara>";
  for (int i = 0; i < 10; ++i) content += "</SubPara>";
  content += "</para></general>";
  std::string letters;
  // The cuts may fall anywhere, so the x's are gathered across all lines and compared with the 150
  // put in. This works because no other text in the fixture contains an x; adding one would break
  // the count.
  for (const std::string& l : body(convert(section(content)))) {
    for (const char c : l) letters += c == 'x' ? "x" : "";
  }
  EXPECT_EQ(letters, word);
}

// Feeds the layout engine directly, with a sink that turns each finished line of cells back into a
// string.
TEST(LayoutEngine, GlueJoinsPiecesWithoutASpace) {
  struct Lines : LineSink {
    void line(const Cell* cells, int count) override {
      std::string s;
      for (int i = 0; i < count; ++i) s += static_cast<char>(cells[i].ch);
      out.push_back(s);
    }
    std::vector<std::string> out;
  } sink;
  LayoutEngine e(kLineWidth, sink);
  e.addText("20");
  // The literal is split because C is a hex digit and would otherwise be read as part of the \xF8
  // escape. The leading 0xB6 suppresses the space before this piece and is not itself written;
  // "then" has no such byte and gets its space.
  e.addText("\xB6\xF8" "C");
  e.addText("then");
  // Ends the paragraph so that the pending line reaches the sink before the checks read it.
  e.endParagraph();
  ASSERT_EQ(sink.out.size(), 1u);
  EXPECT_EQ(sink.out[0], "20\xF8" "C then");
}

TEST(SgmlRuns, FrontAndBackMatterAddNothing) {
  const std::string doc = "<kvt><front><pubttl>Publication</pubttl><disclaim>No warranty.</disclaim></front>" +
                          section("<general><SpecNote><text><eng>Only.</eng></text></SpecNote></general>") +
                          "<bm><glossary>Terms</glossary></bm></kvt>";
  SGMLParser p;
  p.log().keepLines(true);
  p.setBuffer(doc);
  std::string out;
  p.convertBuffer(0, out);
  ASSERT_EQ(p.convertedSections().size(), 1u);
  const std::string all = joined(records(out));
  EXPECT_EQ(all.find("Publication"), std::string::npos);
  EXPECT_EQ(all.find("warranty"), std::string::npos);
  EXPECT_EQ(all.find("Terms"), std::string::npos);
  EXPECT_NE(all.find("Only."), std::string::npos);
  // Shows that the front matter was visited and not merely missed, although it adds nothing to the
  // output.
  EXPECT_EQ(p.log().lines().front(), "Processing pfront...");
}

// A division with a header but no section is valid input: the call returns 0 and leaves the output
// empty.
TEST(SgmlRuns, DocumentWithoutSectionContentGivesNothing) {
  SGMLParser p;
  p.setBuffer("<kvt><div id=\"d1\"><header><no>01</no></header></div></kvt>");
  std::string out;
  EXPECT_EQ(p.convertBuffer(0, out), 0u);
  EXPECT_TRUE(out.empty());
}

TEST(SgmlRuns, SectionsOfADivisionAreEachConverted) {
  const std::string doc = "<kvt><div id=\"d01\"><header><no>01</no><title><eng>General</eng></title></header>" +
                          section("", "01010", "<eng>Summary</eng>") + section("", "01330", "<eng>Submittals</eng>") +
                          "</div></kvt>";
  SGMLParser p;
  p.log().keepLines(true);
  p.setBuffer(doc);
  std::string out;
  p.convertBuffer(0, out);
  ASSERT_EQ(p.convertedSections().size(), 2u);
  EXPECT_EQ(p.convertedSections()[0].number, "01010");
  EXPECT_EQ(p.convertedSections()[1].number, "01330");
  // The second section starts exactly where the first one's length ends, so the sections lie back
  // to back and the division's own title puts nothing between them.
  EXPECT_EQ(p.convertedSections()[1].offset, p.convertedSections()[0].length);
  EXPECT_EQ(p.log().lines()[0], "Process division 'd01', number '01', 'General'...");
  EXPECT_EQ(p.log().lines()[1], "Process section 's01010', number 01010, 'Summary'...");
}

// Elements are reused from one section to the next: nothing of the section
// before (titles, visibility, numbering, notes) may show in the next one,
// which converts exactly as it does alone. Both sections have many articles,
// so that the second is built of the first's elements.
TEST(SgmlRuns, ASectionConvertsTheSameAfterAnother) {
  std::string titled, untitled;
  for (int i = 0; i < 20; ++i) {
    titled += "<para PRIVPUB=\"private\"><title><eng>Scope</eng></title>"
              "<SubPara PRIVPUB=\"private\"><text><eng>Private text, to CSA A23.1-04.</eng></text></SubPara>"
              "<SpecNote><title><eng>Note</eng></title><text><eng>A note.</eng></text></SpecNote></para>";
    untitled += "<para><SubPara><text><eng>Untitled article text.</eng></text></SubPara>"
                "<SubPara><text><eng>More text.</eng></text></SubPara></para>";
  }
  const std::string first = section("<general>" + titled + "</general>", "01010", "<eng>Summary</eng>");
  const std::string second = section("<products>" + untitled + "</products>", "01330", "<eng>Submittals</eng>");
  const std::string doc = "<kvt>" + first + second + "</kvt>";
  const std::string lone = "<kvt>" + second + "</kvt>";  // the parser reads, not copies, its buffer
  for (const int filter : {kFilterNone, kFilterPublic}) {
    SGMLParser both;
    both.setBuffer(doc);
    std::string out;
    both.convertBuffer(0, out, filter);
    ASSERT_EQ(both.convertedSections().size(), 2u);
    const ConvertedSection& s = both.convertedSections()[1];
    SGMLParser alone;
    alone.setBuffer(lone);
    std::string expected;
    alone.convertBuffer(0, expected, filter);
    EXPECT_EQ(joined(records(out.substr(s.offset, s.length))), joined(records(expected))) << filter;
  }
}

}  // namespace
}  // namespace kvt::sgml

namespace kvt::sgml {
namespace {

// A section from the synthetic master generator (tables, entities, lists,
// citations, both languages) converts cleanly in either language.
TEST(SgmlRuns, GeneratedSectionConvertsCleanly) {
  // Binary mode keeps the bytes and line ends as they are on disk. A file that cannot be opened
  // yields an empty string, which the assertion below catches before any conversion runs.
  std::ifstream in(std::string(KVT_TEST_DATA_DIR) + "/sgml/generated_09250.sgm", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string doc = bytes.str();
  ASSERT_FALSE(doc.empty());
  // A new parser for each language keeps the log, sections and citations of one run out of the
  // checks of the other.
  for (const int language : {0, 1}) {
    SGMLParser p;
    p.log().keepLines(true);
    p.setBuffer(doc);
    std::string out;
    p.convertBuffer(language, out);
    ASSERT_EQ(p.convertedSections().size(), 1u) << language;
    for (const std::string& l : p.log().lines()) {
      EXPECT_EQ(l.find("not defined"), std::string::npos) << l;
      EXPECT_EQ(l.find("aborting"), std::string::npos) << l;
      EXPECT_EQ(l.find("SEVR"), std::string::npos) << l;
    }
    EXPECT_GE(p.convertedSections()[0].citations.standards.size(), 5u) << language;
    // This holds only while the generated text has no ampersand of its own, since one written as
    // an entity would also come out as '&'.
    EXPECT_EQ(out.find('&'), std::string::npos) << "every entity became a character";
    // Subtracting the prefix and its bar leaves the text width: a full underline "@0|" plus 72
    // characters is 75 - 2 - 1 = 72, the widest line allowed.
    for (const std::string& line : records(out)) EXPECT_LE(line.size() - line.find('|') - 1, 72u) << line;
  }
}

}  // namespace
}  // namespace kvt::sgml
