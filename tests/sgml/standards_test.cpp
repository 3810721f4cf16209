// Standards references: designations found in text and wrapped in standref
// tags, their normalised form, and the section's list of what it cites.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sgml/sgml_parser.h"
#include "sgml/standards.h"

namespace kvt::sgml {
namespace {

// The lines after the first, handed to the recognizer when it asks.
struct Lines : MoreLines {
  std::vector<std::string> rest;
  // Returns false when no line is left, which tells the recognizer to decide with what it has. The
  // line break goes in front of the added text, so it ends up inside the wrapped designation, as
  // in "CSA\nA23.1-04".
  bool appendNext(std::string& line) override {
    if (rest.empty()) return false;
    line += '\n' + rest.front();
    rest.erase(rest.begin());
    return true;
  }
};

std::string wrapped(std::string line, std::vector<std::string> more = {}) {
  // The recognizer gets no log and changes the line in place; the changed line is the result. The
  // insertion positions it reports are collected but not checked here.
  StandardsRecognizer r(nullptr);
  Lines lines;
  lines.rest = std::move(more);
  std::vector<std::size_t> inserted;
  r.onLine(line, 1, lines, inserted);
  return line;
}

TEST(StandardsRecognizer, DesignationsAreWrappedWhereTheyEnd) {
  // This byte is expected between an opening bracket and the tag put after it; where a blank comes
  // before the designation, no such byte is added.
  const std::string g = "\xB6";
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {"to CSA A23.1-04, Concrete", "to <standref idref=CSA>CSA A23.1-04</standref>, Concrete"},
      {"ASTM C 90-03 Standard", "<standref idref=ASTM>ASTM C 90-03</standref> Standard"},
      {"to ASTM A 123/A 123M", "to <standref idref=ASTM>ASTM A 123/A</standref> 123M"},
      {"see (CGSB 1-GP-71)", "see (" + g + "<standref idref=CGSB>CGSB 1-GP-71</standref>)"},
      {"ULTRA and UL 1234", "ULTRA and <standref idref=UL>UL 1234</standref>"},
      {"to ANSI/NEMA MG 1.", "to <standref idref=ANSI/NEMA>ANSI/NEMA MG 1</standref>."},
      {"end: CGSB 1-GP-71.", "end: <standref idref=CGSB>CGSB 1-GP-71</standref>."},
      {"to CSA C22.2 No. 0.4-04", "to <standref idref=CSA>CSA C22.2 No</standref>. 0.4-04"},
      {"to CSA-A23.1/A23.2-04", "to <standref idref=CSA>CSA-A23.1/A23</standref>.2-04"},
      {"plain text only", "plain text only"},
      {"in <standref idref=CSA>CSA A23.1</standref> already", "in <standref idref=CSA>CSA A23.1</standref> already"},
      {"two: CSA A23.1 and NFPA 80", "two: <standref idref=CSA>CSA A23.1</standref> and <standref idref=NFPA>NFPA 80</standref>"},
  };
  for (const auto& c : cases) EXPECT_EQ(wrapped(c.text), c.expected) << c.text;
}

TEST(StandardsRecognizer, CandidateNearTheEndIsReadWithTheNextLine) {
  // The padding pushes "CSA" to the end of a long line, with no number after it. Only with the
  // next line added does the candidate become a designation.
  const std::string padding(30, 'x');
  EXPECT_EQ(wrapped("cited " + padding + " CSA", {"A23.1-04 here"}),
            "cited " + padding + " <standref idref=CSA>CSA\nA23.1-04</standref> here");
}

TEST(StandardsNormalisation, Designations) {
  const struct {
    const char* content;
    const char* org;
    const char* expected;
  } cases[] = {
      {"CSAA23.1", "CSA", "CSA A23.1"},
      {"ASTM A123", "ASTM", "ASTM A 123"},
      {"ASTM A 123", "ASTM", "ASTM A 123"},
      {"CSA C22.2No.1", "CSA", "CSA C22.2 No.1"},
      {"CSA A23.1- [2004]", "CSA", "CSA A23.1-[2004]"},
      {"CAN2-1.2", "CAN2", "CAN2-1.2"},  // family 0: as it is
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_TRUE(normaliseDesignation(c.content, c.org, out)) << c.content;
    EXPECT_EQ(out, c.expected) << c.content;
  }
  std::string out;
  // An empty designation and one of 80 characters are both refused with false.
  EXPECT_FALSE(normaliseDesignation("", "CSA", out));
  EXPECT_FALSE(normaliseDesignation(std::string(80, 'A'), "CSA", out));
}

TEST(SectionCitations, RecordsCountsAndEditions) {
  SectionCitations c;
  c.addStandard("CSA A23.1 [2004]", "CSA");
  c.addStandard("csa a23.1-[2000]", "CSA");
  c.addStandard("CSA A23.1 [2004]", "CSA");
  c.addReference(" Section 01330 ");
  c.addReference("Section 01330");
  ASSERT_EQ(c.standards.size(), 1u);
  const StandardRecord& r = c.standards.begin()->second;
  EXPECT_EQ(c.standards.begin()->first, "CSA A23.1");
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.separator, 1);
  EXPECT_EQ(r.editions, (std::vector<std::string>{"2004", "2000"}));
  EXPECT_EQ(c.references.at("Section 01330").count, 2);
}

TEST(StandardsInSections, WrittenNormalisedAndListed) {
  const std::string doc =
      "<sect id=\"s1\"><header><no>01355</no><title><eng>T</eng></title></header><sectcon><SpecNote><text>"
      "<eng>Quality to CSA A23.1-04 and <standref idref=\"ASTM\">ASTM A123</standref>; see <sectref>Section "
      "01330</sectref>.</eng><fr>Selon CSA A23.1-04 et la norme NFPA 80.</fr></text></SpecNote></sectcon></sect>";
  SGMLParser p;
  p.setBuffer(doc);
  std::string out;
  p.convertBuffer(0, out);
  EXPECT_NE(out.find("SPEC NOTE: Quality to CSA A23.1-04 and ASTM A 123;\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("see Section 01330.\r\n"), std::string::npos) << out;
  ASSERT_EQ(p.convertedSections().size(), 1u);
  const SectionCitations& c = p.convertedSections()[0].citations;
  ASSERT_EQ(c.standards.size(), 2u) << "the French text's NFPA 80 is not an English citation";
  EXPECT_EQ(c.standards.at("CSA A23.1-04").count, 1);
  EXPECT_EQ(c.standards.at("ASTM A 123").organisation, "ASTM");
  EXPECT_EQ(c.references.at("Section 01330").count, 1);
}

// The statistics the structured-section dialogs show: the count table by
// PART and visibility (an outer private or public mark decides for what it
// holds; options count once, in the run's language; an empty paragraph is
// not counted), and whether a citation stands in PART 1.
TEST(SectionStatistics, CountTableAndGeneralPart) {
  std::ifstream in(std::string(KVT_TEST_DATA_DIR) + "/sgml/07920_counted.sgm", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string doc = bytes.str() + "<sect id=\"s2\"><header><no>09999</no></header><sectcon><general>"
                          "<para><title><eng>Only</eng></title></para><para></para></general></sectcon></sect>";
  for (const int language : {0, 1}) {
    SGMLParser p;
    p.setBuffer(doc);
    std::string out;
    p.convertBuffer(language, out);
    ASSERT_EQ(p.convertedSections().size(), 2u);
    const ConvertedSection& s = p.convertedSections()[0];
    const SectionCounts& n = s.counts;
    struct Cell {
      const char* what;
      const VisibilityCounts& counts;
      int privateOnly, publicOnly, both;
    };
    const Cell cells[] = {
        {"introduction notes", n.introductionNotes, 1, 0, 1},
        {"1 paragraphs", n.parts[0][kParagraphs], 0, 0, 2},
        {"1 subparagraphs", n.parts[0][kSubParagraphs], 0, 1, 2},
        {"1 options", n.parts[0][kOptionFields], 0, 0, 0},
        {"1 notes", n.parts[0][kSpecNotes], 1, 0, 0},
        {"2 paragraphs", n.parts[1][kParagraphs], 0, 1, 0},
        {"2 subparagraphs (a private one inside a public paragraph)", n.parts[1][kSubParagraphs], 0, 2, 0},
        {"2 options", n.parts[1][kOptionFields], 0, 1, 0},
        {"2 notes", n.parts[1][kSpecNotes], 0, 0, 0},
        {"3 paragraphs", n.parts[2][kParagraphs], 0, 0, 1},
        {"3 subparagraphs", n.parts[2][kSubParagraphs], 0, 0, 1},
        {"3 options", n.parts[2][kOptionFields], 0, 0, 1},
        {"3 notes", n.parts[2][kSpecNotes], 0, 0, 1},
    };
    for (const Cell& c : cells) {
      EXPECT_EQ(c.counts.privateOnly, c.privateOnly) << c.what << " language " << language;
      EXPECT_EQ(c.counts.publicOnly, c.publicOnly) << c.what << " language " << language;
      EXPECT_EQ(c.counts.both, c.both) << c.what << " language " << language;
    }
    const StandardRecord& astm = s.citations.standards.at("ASTM C 920");
    EXPECT_EQ(astm.count, 2);
    EXPECT_TRUE(astm.inGeneral) << "cited in PART 1 and PART 2";
    EXPECT_EQ(astm.separator, 2);
    EXPECT_TRUE(s.citations.standards.at("CAN/CGSB-19.13-M87").inGeneral);
    EXPECT_FALSE(s.citations.references.at("Section 01330").inGeneral);
    // The next section starts its table afresh: one titled paragraph, the
    // empty one left out.
    const SectionCounts& next = p.convertedSections()[1].counts;
    EXPECT_EQ(next.parts[0][kParagraphs].both, 1);
    EXPECT_EQ(next.introductionNotes.total(), 0);
    EXPECT_TRUE(p.convertedSections()[1].citations.standards.empty());
  }
}

}  // namespace
}  // namespace kvt::sgml
