// The structured-section dialogs' data: the filter dialog's count table
// from a converted master, the count format, the standards and section
// references lists, and the buttons that open them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/resource_text.h"
#include "app/structured_dialogs.h"
#include "scripted_ui.h"
#include "sgml/sgml_parser.h"

namespace kvt::app {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The sections of a master fixture converted in a language.
std::vector<sgml::ConvertedSection> converted(const std::string& file, int language, const std::string& more = {}) {
  std::ifstream in(std::string(KVT_TEST_DATA_DIR) + "/sgml/" + file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string doc = bytes.str() + more;
  sgml::SGMLParser parser;
  parser.setBuffer(doc);
  std::string out;
  parser.convertBuffer(language, out);
  return parser.convertedSections();
}

TEST(StructuredDialogs, CountFormatLeavesZeroEmpty) {
  const struct {
    int count;
    const char* text;
  } cases[] = {{0, ""}, {42, "42"}, {7, "7"}, {100, "100"}, {1234, "1234"}};
  for (const auto& c : cases) EXPECT_EQ(countText(c.count), c.text) << c.count;
}

// The count table of the sealants master, as the English and the French
// interface show it.
TEST(StructuredDialogs, FilterDialogOfAConvertedMaster) {
  const auto sections = converted("07920_counted.sgm", 0);
  ASSERT_EQ(sections.size(), 1u);
  kvt::testing::ScriptedUi ui;
  const FilterDialogData d = filterDialogData(sections[0], false, false, 2, ui);
  EXPECT_EQ(d.title, "Filter structured section 07920 - Joint Sealants");
  EXPECT_EQ(d.choice, 2);
  EXPECT_EQ(d.choices[1], resourceText(kResFilterPrivate));
  EXPECT_EQ(d.standardsTotals, (std::array<std::string, 3>{"2", "3", "2"}));
  EXPECT_EQ(d.referencesTotals, (std::array<std::string, 3>{"1", "2", "2"}));
  EXPECT_TRUE(d.standardsEnabled);
  EXPECT_TRUE(d.referencesEnabled);
  const Rows expected = {
      {"Introduction", "Spec Note", "1", "", "1", "2"},
      {"", "", "", "", "", ""},
      {"GENERAL", "Paragraph", "", "", "2", "2"},
      {"", "Sub-Paragraph", "", "1", "2", "3"},
      {"", "Option Field", "", "", "", ""},
      {"", "Spec Note", "1", "", "", "1"},
      {"", "", "", "", "", ""},
      {"PRODUCTS", "Paragraph", "", "1", "", "1"},
      {"", "Sub-Paragraph", "", "2", "", "2"},
      {"", "Option Field", "", "1", "", "1"},
      {"", "Spec Note", "", "", "", ""},
      {"", "", "", "", "", ""},
      {"EXECUTION", "Paragraph", "", "", "1", "1"},
      {"", "Sub-Paragraph", "", "", "1", "1"},
      {"", "Option Field", "", "", "1", "1"},
      {"", "Spec Note", "", "", "1", "1"},
  };
  EXPECT_EQ(d.rows, expected);
  ASSERT_EQ(d.columns.size(), 6u);
  EXPECT_EQ(d.columns[0].heading, "Part");
  EXPECT_EQ(d.columns[0].width, 70);
  EXPECT_EQ(d.columns[2].alignment, ColumnAlignment::kRight);
  EXPECT_EQ(d.columns[5].width, 0) << "the total is as wide as its heading";

  // The French interface on the French conversion: its own headings,
  // widths and names, the French title.
  const auto french = converted("07920_counted.sgm", 1);
  const FilterDialogData f = filterDialogData(french[0], true, true, 7, ui);
  EXPECT_EQ(f.title, "Section \u00e0 structure tagg\u00e9e 07920 - Produits d'\u00e9tanch\u00e9it\u00e9 pour joints");
  EXPECT_EQ(f.choice, 2) << "a setting out of range is kept within the three choices";
  const std::vector<std::pair<std::string, int>> headings = {
      {"Partie", 81}, {"Type de donn\u00e9es", 95}, {"Priv\u00e9", 41}, {"Public", 41}, {"Les deux", 55}, {"Total", 0}};
  for (std::size_t i = 0; i < headings.size(); ++i) {
    EXPECT_EQ(f.columns[i].heading, headings[i].first);
    EXPECT_EQ(f.columns[i].width, headings[i].second) << headings[i].first;
  }
  EXPECT_EQ(f.rows[0][1], "R\u00e9dacteur");
  EXPECT_EQ(f.rows[2][0], "G\u00c9N\u00c9RALITES");
  EXPECT_EQ(f.rows[3][1], "Sous-paragraphe");
  EXPECT_EQ(f.rows[12][0], "EX\u00c9CUTION");
  EXPECT_EQ(f.rows, [&] {
    Rows r = expected;
    for (std::size_t i = 0; i < r.size(); ++i) std::copy(f.rows[i].begin(), f.rows[i].begin() + 2, r[i].begin());
    return r;
  }()) << "the French run counts the same";
}

// The lists: designations with their editions, "YES" with the general
// part's citation left out of the uses, section numbers with their titles.
TEST(StructuredDialogs, StandardsAndReferencesLists) {
  const auto sections = converted("07920_counted.sgm", 0);
  const ListDialogData s = standardsDialogData(sections[0], false, false);
  EXPECT_EQ(s.title, "Standards in section 07920 - Joint Sealants");
  EXPECT_EQ(s.rows, (Rows{{"ASTM C 920-[02], [98]", "YES", "1"}, {"CAN/CGSB-19.13-M87", "YES", ""}}));
  ASSERT_EQ(s.columns.size(), 3u);
  EXPECT_EQ(s.columns[1].heading, "In Gen'l?");
  EXPECT_EQ(s.columns[1].alignment, ColumnAlignment::kCentre);
  EXPECT_EQ(s.columns[0].width, 239);
  const ListDialogData r = referencesDialogData(sections[0], false, false);
  EXPECT_EQ(r.title, "Section references in 07920 - Joint Sealants");
  EXPECT_EQ(r.rows, (Rows{{"01330", "-no-", "1"}, {"07210 - Building Insulation", "YES", ""}}));

  // The joining kinds: a blank after the name (1 and 3), a hyphen (2),
  // nothing without editions; at most four editions.
  sgml::ConvertedSection made;
  made.number = "01355";
  const struct {
    int separator;
    std::vector<std::string> editions;
    const char* shown;
  } kinds[] = {{1, {"2004", "2000"}, "A 1 [2004], [2000]"},
               {2, {"04", "00", "98", "94", "90"}, "A 2-[04], [00], [98], [94]"},
               {3, {"M87"}, "A 3 [M87]"},
               {1, {}, "A 4"}};
  for (const auto& k : kinds) {
    sgml::StandardRecord rec;
    rec.count = 3;
    rec.separator = k.separator;
    rec.editions = k.editions;
    rec.designation = k.shown;
    rec.designation.resize(3);
    made.citations.standards.emplace(rec.designation, rec);
  }
  const ListDialogData m = standardsDialogData(made, false, false);
  ASSERT_EQ(m.rows.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(m.rows[i][0], kinds[i].shown);
    EXPECT_EQ(m.rows[i][1], "-no-");
    EXPECT_EQ(m.rows[i][2], "3");
  }
}

// A section that cites nothing leaves both buttons disabled and its totals
// empty; a section with references only enables the references button.
TEST(StructuredDialogs, ButtonsFollowWhatTheSectionCites) {
  const auto sections = converted(
      "07920_counted.sgm", 0,
      "<sect id=\"s1\"><header><no>09999</no></header><sectcon><general><para><title><eng>Only</eng></title>"
      "</para></general></sectcon></sect>"
      "<sect id=\"s2\"><header><no>09998</no></header><sectcon><general><para><SubPara><text><eng>See "
      "<sectref>Section 01330</sectref>.</eng></text></SubPara></para></general></sectcon></sect>");
  ASSERT_EQ(sections.size(), 3u);
  kvt::testing::ScriptedUi ui;
  const FilterDialogData none = filterDialogData(sections[1], false, false, 0, ui);
  EXPECT_FALSE(none.standardsEnabled);
  EXPECT_FALSE(none.referencesEnabled);
  EXPECT_EQ(none.standardsTotals, (std::array<std::string, 3>{"", "", ""}));
  EXPECT_EQ(none.title, "Filter structured section 09999");
  const FilterDialogData refs = filterDialogData(sections[2], false, false, 0, ui);
  EXPECT_FALSE(refs.standardsEnabled);
  EXPECT_TRUE(refs.referencesEnabled);
  EXPECT_EQ(refs.references.rows, (Rows{{"01330", "YES", ""}}));
}

}  // namespace
}  // namespace kvt::app
