// Character entities and the inline elements written from text: the entity
// table, superscripts and subscripts, fractions and references.
#include <gtest/gtest.h>

#include "sgml/entity_table.h"
#include "sgml/sgml_parser.h"

namespace kvt::sgml {
namespace {

std::string converted(std::string_view text, std::vector<std::string>* log = nullptr) {
  ConversionLog l;
  l.keepLines(true);
  EntityTable table(&l);
  std::string out;
  table.convert(text, out);
  if (log) *log = l.lines();
  return out;
}

TEST(EntityTable, ReferencesBecomeTheirBytes) {
  const struct {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"&eacute;t&eacute;", "\x82t\x82"},
      {"&Eacute;", "\x90"},
      {"&frac12;&half;", "\xAB\xAB"},
      {"&thetasym;", "\xE9"},  // eight letters, matched on the first six
      {"&pound;&divide;", "\x9C\xF6"},
      {"&Acirc;&Egrave;&yacute;", "AEy"},
      {"&ldquo;x&rdquo; &lsquo;&mdash;&times;&puncsp;", "\"x\" '-x "},
      {"R&D, A & B, &x.; &a;", "R&D, A & B, &x.; &a;"},
      {"&toolongname;", "&toolongname;"},
      {"&deg;C &sup2; &dot;", "\xF8" "C \xFD \xFA"},
  };
  for (const auto& c : cases) EXPECT_EQ(converted(c.text), c.bytes) << c.text;
  EXPECT_EQ(EntityTable().size(), 161u);
}

TEST(EntityTable, UnknownNamesAngleBracketsAndFixedSpaces) {
  std::vector<std::string> log;
  EXPECT_EQ(converted("&foo;", &log), "?");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "WARNING: System data entity '[foo   ]' not defined.");
  EXPECT_EQ(converted("&lt;", &log), "<");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "NOTE: Found angle bracket entity '<' may be incorrect.");
  // A fixed space that starts a piece keeps to the text before it.
  EXPECT_EQ(converted("&nbsp;mm"), "\xB6\xB0mm");
  EXPECT_EQ(converted("10&nbsp;mm"), "10\xB0mm");
}

// One paragraph of a section: the converted line after "SPEC NOTE: ".
std::string noteText(const std::string& inline_, std::vector<std::string>* log = nullptr) {
  const std::string doc = "<sect id=\"s1\"><header><no>01355</no><title><eng>T</eng></title></header><sectcon>"
                          "<SpecNote><text><eng>" + inline_ + "</eng></text></SpecNote></sectcon></sect>";
  SGMLParser p;
  p.log().keepLines(true);
  p.setBuffer(doc);
  std::string out;
  p.convertBuffer(0, out);
  if (log) *log = p.log().lines();
  const std::size_t at = out.find("SPEC NOTE: ");
  if (at == std::string::npos) return {};
  const std::size_t end = out.find("\r\n", at);
  return out.substr(at + 11, end - at - 11);
}

bool contains(const std::vector<std::string>& log, std::string_view text) {
  for (const auto& l : log) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(InlineElements, SuperscriptsAndSubscripts) {
  std::vector<std::string> log;
  // The degree joins the number; the letter after it is a piece of its own
  // and is joined with a space, as every piece is.
  EXPECT_EQ(noteText("10<sup>o</sup>C"), "10\xF8 C");
  EXPECT_EQ(noteText("m<sup>2</sup> and m<sup>3</sup>"), "m\xFD and m\xFC");
  EXPECT_EQ(noteText("x<sup>0</sup>", &log), "x\xE0");
  EXPECT_TRUE(contains(log, "   NOTE: SubSuper::outputTo - Found superscript '0', expecting 'o'."));
  EXPECT_EQ(noteText("x<sup>a</sup>", &log), "xa");
  EXPECT_TRUE(contains(log, "   NOTE: SubSuper::outputTo - Superscript 'a' not supported; using full-size."));
  EXPECT_EQ(noteText("CO<sub>2</sub> and x<sub>-1</sub>"), "CO\xA8 and x \xA9");
  EXPECT_EQ(noteText("x<sub>n</sub>", &log), "xn");
  EXPECT_TRUE(contains(log, "   NOTE: SubSuper::outputTo - Subscript 'n' not supported; using full-size."));
  EXPECT_EQ(noteText("x<sup></sup>y"), "x y") << "an empty superscript writes nothing";
}

TEST(InlineElements, FractionsAndReferences) {
  EXPECT_EQ(noteText("<frac><nu>1</nu><de>2</de></frac> of span"), "1 / 2 of span");
  EXPECT_EQ(noteText("<frac><nu>a+b</nu><de> 2 </de></frac>"), "(a+b) / 2");
  EXPECT_EQ(noteText("<frac><nu>1</nu><de></de></frac>"), "1 /");
  EXPECT_EQ(noteText("see <sectref>Section 01330</sectref>."), "see Section 01330.");
  EXPECT_EQ(noteText("to <standref idref=\"CSA\">CSA A23.1</standref>."), "to CSA A23.1.");
  // Left-out references leave the blanks around them as they were.
  EXPECT_EQ(noteText("to <standref>CSA A23.1</standref>."), "to .") << "no organisation: not written";
  EXPECT_EQ(noteText("as <PARENTrf>parent</PARENTrf> says"), "as  says");
}

}  // namespace
}  // namespace kvt::sgml
