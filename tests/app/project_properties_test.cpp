// The project properties: what the pages load from the project record, and
// what OK writes back, page by page, with the pushes to the sections.
#include "app/project_properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/resource_text.h"
#include "app_fixture.h"
#include "header/header_layout.h"
#include "scripted_ui.h"
#include "store/list_of_contents.h"

namespace kvt::app {
namespace {

using testing::ScriptedUi;

class ProjectPropertiesTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    path_ = at("p.spp");
    slot_ = pio_.createProject(3, false, 1, path_);
    ASSERT_GT(slot_, 0);
    // A: takes every project value. B: keeps its own line length.
    store::ParagraphFormat plain = store::defaultParagraphFormat();
    plain.flags = store::kFormatValid;
    a_ = pio_.addSectionBuffer(slot_, sectionInfo("01100", "A"), "text a\r\n", "a", &plain);
    store::ParagraphFormat own = plain;
    own.flags |= store::kOwnLineLength;
    own.lineLength = 500;
    b_ = pio_.addSectionBuffer(slot_, sectionInfo("01200", "B"), "text b\r\n", "b", &own);
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    // One OK without changes makes the page-format choice explicit, so that
    // the cases below start from a project that OK leaves alone.
    ProjectProperties first(pio_, slot_, ui_, false);
    ASSERT_TRUE(first.apply());
    save();
  }

  void save() {
    ASSERT_EQ(pio_.saveProject(slot_), store::kStoreOk);
    ASSERT_EQ(pio_.projectChangeState(slot_), 0);
  }
  std::array<std::uint8_t, store::kProjectRecordSize> record() const { return *pio_.projectRecord(slot_); }
  store::ParagraphFormat projectFormat() const {
    return store::decodeParagraphFormat(pio_.projectRecord(slot_)->data() + store::kProjectFormat);
  }
  store::ParagraphFormat formatOf(int handle) const { return pio_.sectionEntry(handle)->format; }
  int versionsWithRole(std::uint32_t role, bool present) const {
    int n = 0;
    store::SectionFilter f;
    f.rules = {store::FilterRule{role, store::kSourceAny, store::kStatusAny, 255, 0, 0}};
    for (int h = pio_.findFirstSection(slot_, present, f); h != store::kNoSection; h = pio_.findNextSection(h, present, f)) ++n;
    return n;
  }

  store::KVTPIO pio_;
  ScriptedUi ui_;
  std::string path_;
  int slot_ = 0;
  int a_ = 0;
  int b_ = 0;
};

TEST_F(ProjectPropertiesTest, PagesShowTheRecordInTheirFormats) {
  ProjectProperties p(pio_, slot_, ui_, false);
  const ProjectPropertiesData& d = p.data;
  EXPECT_EQ(d.language, 0);
  EXPECT_EQ(d.name, "NewProject");
  EXPECT_EQ(d.lineLength, "6.60");
  EXPECT_EQ(d.margins[0], "0.25");
  EXPECT_EQ(d.margins[3], "0.25");
  EXPECT_TRUE(d.notFrenchBit);
  EXPECT_EQ(d.labelColumn, "SpecNote\nTitle\n\t. 1\n\t. 2\n\t. 3\n\t. 4\n\t. 5\n\t. 6\n\t. 7\n\t. 8\n\t. 9");
  EXPECT_EQ(d.formatValues[0], " 0");
  EXPECT_EQ(d.formatValues[1], " 3");
  EXPECT_EQ(d.tabColumns[0], "22");
  EXPECT_EQ(d.tabColumns[8], "62");
  EXPECT_EQ(d.tabKindHigh[0], " 1");
  EXPECT_EQ(d.tabKindLow[0], " 1");
  EXPECT_EQ(d.fontName, "Courier New");
  EXPECT_EQ(d.charSize, " 11");
  EXPECT_EQ(d.headerKind, 1);
  EXPECT_EQ(d.locOptions, (std::array<bool, 5>{true, true, true, false, false}));
  EXPECT_EQ(d.locNumber, "000");
  // 6.60 inches of an 11-point fixed-pitch font hold 72 characters: the
  // main window has no line length to tell (user+111 answers 0).
  EXPECT_EQ(d.lineLengthText, "Line length is 72 characters.");

  ProjectProperties french(pio_, slot_, ui_, true, [](Notice n) -> std::intptr_t { return n == Notice::kLineLength ? -1 : 0; });
  EXPECT_EQ(french.data.labelColumn.substr(0, 23), "Note au r\xE9" "dac.\nTitre\n\t.");
  EXPECT_EQ(french.data.lineLengthText, "\xC9tablir longueur de ligne \xE0 72 caract\xE8res.");
  EXPECT_EQ(lineLengthCharactersText(80, true), "Longueur de ligne 80 caract\xE8res.");
}

// field -> record offset -> push -> marked.
TEST_F(ProjectPropertiesTest, OkWritesEachFieldToItsOffsetWithItsPush) {
  using Bytes = std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>>;
  constexpr std::size_t F = store::kProjectFormat;
  constexpr std::uint8_t kValid = store::kFormatValid;
  struct Case {
    const char* label;
    std::function<void(ProjectPropertiesData&)> edit;
    Bytes expected;  // every byte of the record that changes
    std::function<void(const store::ParagraphFormat& a, const store::ParagraphFormat& b)> sections;
  };
  const std::vector<Case> cases = {
      {"language", [](auto& d) { d.language = 1; }, {{12, {1}}}, nullptr},
      {"name", [](auto& d) { d.name = "Riverside"; }, {{13, {'R', 'i', 'v', 'e', 'r', 's', 'i', 'd', 'e', 0}}}, nullptr},
      {"line length 6.5 -> 650, part 8", [](auto& d) { d.lineLength = "6.5"; },
       {{F, {0x8A, 0x02}}, {F + 35, {kValid | 0x08}}},
       [](const auto& a, const auto& b) {
         EXPECT_EQ(a.lineLength, 650);
         EXPECT_EQ(b.lineLength, 500);  // its own line length stays
       }},
      {"margins, all four stored", [](auto& d) { d.margins[2] = "1.00"; }, {{476, {100, 0}}}, nullptr},
      {"bit 0 check box cleared, part 1", [](auto& d) { d.notFrenchBit = false; }, {{F + 35, {kValid | 0x01}}},
       [](const auto& a, const auto&) { EXPECT_EQ(a.flags & store::kFormatFrench, 0); }},
      {"page-format choice", [](auto& d) { d.pageFormatChoice = true; }, {{436, {4, 0}}}, nullptr},
      {"layout option, part 4", [](auto& d) { d.layoutOption = true; }, {{F + 35, {kValid | 0x02 | 0x04}}},
       [](const auto& a, const auto& b) {
         EXPECT_TRUE(a.flags & store::kFormatLayoutOption);
         EXPECT_TRUE(b.flags & store::kFormatLayoutOption);
       }},
      {"tab column and kind, part 64", [](auto& d) {
         d.tabColumns[0] = "20";
         d.tabKindHigh[1] = "2";
         d.tabKindLow[1] = "3";
       },
       {{F + 38, {20}}, {F + 52, {0x23}}, {F + 35, {kValid | 0x40}}},
       [](const auto& a, const auto&) {
         EXPECT_EQ(a.tabColumns[0], 20);
         EXPECT_EQ(a.tabKinds[1], 0x23);
       }},
      {"format value, part 64", [](auto& d) { d.formatValues[1] = "5"; }, {{F + 37, {5}}, {F + 35, {kValid | 0x40}}},
       [](const auto& a, const auto&) { EXPECT_EQ(a.value37, 5); }},
      {"font name, part 16", [](auto& d) { d.fontName = "Liberation Mono"; },
       {{F + 2, {'L', 'i', 'b', 'e', 'r', 'a', 't', 'i', 'o', 'n', ' ', 'M', 'o', 'n', 'o', 0}}, {F + 35, {kValid | 0x10}}},
       [](const auto& a, const auto&) { EXPECT_EQ(a.font, "Liberation Mono"); }},
      {"font name differing only in case: nothing", [](auto& d) { d.fontName = "COURIER new"; }, {}, nullptr},
      {"character size, part 32", [](auto& d) { d.charSize = "12"; }, {{F + 34, {12}}, {F + 35, {kValid | 0x20}}},
       [](const auto& a, const auto&) { EXPECT_EQ(a.charSize, 12); }},
      {"header kind", [](auto& d) { d.headerKind = 2; }, {{97, {2}}}, nullptr},
      {"List of Contents option", [](auto& d) { d.locOptions[3] = true; d.locOptions[0] = false; }, {{480, {0x0E}}}, nullptr},
      {"List of Contents number 7 -> 007", [](auto& d) { d.locNumber = "7"; }, {{488, {'0', '0', '7', 0}}}, nullptr},
      {"nothing changed", [](auto&) {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    store::KVTPIO pio;
    const std::string copy = at(std::string("case.spp"));
    std::filesystem::copy_file(path_, copy, std::filesystem::copy_options::overwrite_existing);
    int slot = 0;
    ASSERT_EQ(pio.openAndLoadProject(copy, store::kOpenWriteOrReadOnly, slot), store::kStoreOk);
    const auto before = *pio.projectRecord(slot);
    ProjectProperties p(pio, slot, ui_, false);
    c.edit(p.data);
    ASSERT_TRUE(p.apply());
    const auto after = *pio.projectRecord(slot);
    std::set<std::size_t> expectedAt;
    for (const auto& [offset, bytes] : c.expected) {
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        expectedAt.insert(offset + i);
        EXPECT_EQ(after[offset + i], bytes[i]) << "offset " << offset + i;
      }
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (!expectedAt.contains(i)) {
        EXPECT_EQ(after[i], before[i]) << "offset " << i << " changed";
      }
    }
    EXPECT_EQ(pio.projectChangeState(slot) != 0, !c.expected.empty());
    if (c.sections) c.sections(pio.sectionEntry(a_)->format, pio.sectionEntry(b_)->format);
    ASSERT_EQ(pio.closeProject(slot), store::kStoreOk);
  }
}

TEST_F(ProjectPropertiesTest, TheSameLineLengthAgainChangesNothing) {
  {
    ProjectProperties p(pio_, slot_, ui_, false);
    p.data.lineLength = "6.5";
    ASSERT_TRUE(p.apply());
  }
  EXPECT_EQ(projectFormat().lineLength, 650);
  save();
  const auto before = record();
  ProjectProperties again(pio_, slot_, ui_, false);
  EXPECT_EQ(again.data.lineLength, "6.50");
  again.data.lineLength = "6.50";
  ASSERT_TRUE(again.apply());
  EXPECT_EQ(record(), before);
  EXPECT_EQ(pio_.projectChangeState(slot_), 0);
  EXPECT_EQ(hundredthsOfInches("6.599999"), 660);
  EXPECT_EQ(hundredthsOfInches("abc"), -1);
}

TEST_F(ProjectPropertiesTest, ARenameAloneIsKeptBySaving) {
  {
    ProjectProperties p(pio_, slot_, ui_, false);
    p.data.name = std::string(90, 'x');  // more than the 80 the record holds
    ASSERT_TRUE(p.apply());
  }
  save();
  // (A new project's file goes when it is closed: the saved file is read
  // from a copy.)
  std::filesystem::copy_file(path_, at("saved.spp"));
  store::KVTPIO other;
  int slot = 0;
  ASSERT_EQ(other.openAndLoadProject(at("saved.spp"), store::kOpenReadOnly, slot), store::kStoreOk);
  ProjectProperties p(other, slot, ui_, false);
  EXPECT_EQ(p.data.name, std::string(80, 'x'));
  EXPECT_EQ((*other.projectRecord(slot))[93], 0);
}

TEST_F(ProjectPropertiesTest, TheResetOfOwnFormatsWaitsForOk) {
  {
    ProjectProperties cancelled(pio_, slot_, ui_, false);
    ui_.answers = {kAnswerCancel};
    EXPECT_FALSE(cancelled.confirmResetOwnFormats());
    ui_.answers = {kAnswerOk};
    EXPECT_TRUE(cancelled.confirmResetOwnFormats());
    EXPECT_EQ(ui_.shown.back().text, resourceText(kResConfirmResetOwnFormats));
    // Cancel: the object goes without apply().
  }
  EXPECT_TRUE(formatOf(b_).flags & store::kOwnLineLength);
  EXPECT_EQ(pio_.projectChangeState(slot_), 0);

  ProjectProperties p(pio_, slot_, ui_, false);
  ui_.answers = {kAnswerOk};
  ASSERT_TRUE(p.confirmResetOwnFormats());
  ASSERT_TRUE(p.apply());
  EXPECT_EQ(formatOf(b_).flags & 0x7C, 0);
  EXPECT_TRUE(formatOf(b_).flags & store::kFormatValid);
  EXPECT_EQ(pio_.projectChangeState(slot_), 2);
  // Now B follows a change of the project's line length.
  ProjectProperties later(pio_, slot_, ui_, false);
  later.data.lineLength = "7";
  ASSERT_TRUE(later.apply());
  EXPECT_EQ(formatOf(b_).lineLength, 700);
}

TEST_F(ProjectPropertiesTest, RefusedFieldsWriteNothing) {
  const auto before = record();
  const std::vector<std::pair<const char*, std::function<void(ProjectPropertiesData&)>>> bad = {
      {"line length", [](auto& d) { d.lineLength = "six"; }},
      {"line length 0", [](auto& d) { d.lineLength = "0"; }},
      {"tab kind", [](auto& d) { d.tabKindLow[4] = "16"; }},
      {"character size", [](auto& d) { d.charSize = "0"; }},
      {"List of Contents number", [](auto& d) { d.locNumber = "1000"; }},
  };
  for (const auto& [label, edit] : bad) {
    SCOPED_TRACE(label);
    ProjectProperties p(pio_, slot_, ui_, false);
    p.data.language = 1;  // the first page would change, if anything were written
    edit(p.data);
    ui_.shown.clear();
    EXPECT_FALSE(p.apply());
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_NE(ui_.shown[0].text.find("not accepted"), std::string::npos);
    EXPECT_EQ(record(), before);
  }
}

TEST_F(ProjectPropertiesTest, HeaderKindAndLayoutReset) {
  // The project's own layout is of column style; the row style keeps a
  // shape in its word.
  header::HeaderLayout layout = header::defaultLayout(1);
  layout.rowShape = 9;
  std::array<std::uint8_t, header::kLayoutRecordSize> bytes{};
  header::encodeLayout(layout, bytes);
  ASSERT_EQ(pio_.setProjectHeaderLayout(slot_, bytes), store::kStoreOk);
  save();
  ProjectProperties p(pio_, slot_, ui_, false);
  std::vector<int> closed;
  p.closeHeaderWindow = [&closed](int slot) { closed.push_back(slot); };
  EXPECT_TRUE(p.headerResetAvailable(1));
  EXPECT_TRUE(p.headerResetAvailable(2));
  ui_.answers = {kAnswerOk, kAnswerOk};
  EXPECT_TRUE(p.confirmHeaderReset(1));
  EXPECT_FALSE(p.headerResetAvailable(1));
  EXPECT_TRUE(p.confirmHeaderReset(2));
  p.data.headerKind = 2;
  ASSERT_TRUE(p.apply());
  const auto r = record();
  EXPECT_EQ(r[store::kProjectHeaderStyle], 2);
  EXPECT_EQ(r[store::kProjectLayoutSet], 0);
  EXPECT_EQ(r[store::kProjectLayout + header::kRowShapeOffset], 0);
  EXPECT_EQ(closed, std::vector<int>{slot_});

  // Without an own layout and with empty words, nothing is customised.
  save();
  ProjectProperties plain(pio_, slot_, ui_, false);
  EXPECT_FALSE(plain.headerResetAvailable(1));
  EXPECT_FALSE(plain.headerResetAvailable(2));
  plain.closeHeaderWindow = [&closed](int slot) { closed.push_back(slot); };
  ASSERT_TRUE(plain.apply());
  EXPECT_EQ(closed.size(), 1u);  // the kind did not change

  // A reset alone changes the layout under an open header window too: the
  // window is closed rather than left showing the layout that was reset.
  layout = header::defaultLayout(2);
  header::encodeLayout(layout, bytes);
  ASSERT_EQ(pio_.setProjectHeaderLayout(slot_, bytes), store::kStoreOk);
  ProjectProperties reset(pio_, slot_, ui_, false);
  reset.closeHeaderWindow = [&closed](int slot) { closed.push_back(slot); };
  ui_.answers = {kAnswerOk};
  ASSERT_TRUE(reset.confirmHeaderReset(2));
  ASSERT_TRUE(reset.apply());
  EXPECT_EQ((*pio_.projectRecord(slot_))[store::kProjectLayoutSet], 0);
  EXPECT_EQ(closed.size(), 2u);
}

// A project made without a header style (the "none" of the new-project
// preference) shows column style on the page; OK without touching the
// page keeps it without one, so that opening its sections does not start
// recomposing their headers in column style.
TEST_F(ProjectPropertiesTest, AProjectWithoutHeaderStyleKeepsItUnlessTheKindIsChosen) {
  const int none = pio_.createProject(3, false, 0, at("none.spp"));
  ASSERT_GT(none, 0);
  ASSERT_EQ((*pio_.projectRecord(none))[store::kProjectHeaderStyle], 0);
  {
    ProjectProperties p(pio_, none, ui_, false);
    EXPECT_EQ(p.data.headerKind, 1);
    p.data.lineLength = "6.5";  // another page changes
    ASSERT_TRUE(p.apply());
  }
  EXPECT_EQ((*pio_.projectRecord(none))[store::kProjectHeaderStyle], 0);
  ProjectProperties chosen(pio_, none, ui_, false);
  chosen.data.headerKind = 2;
  ASSERT_TRUE(chosen.apply());
  EXPECT_EQ((*pio_.projectRecord(none))[store::kProjectHeaderStyle], 2);
  ASSERT_EQ(pio_.closeProject(none), store::kStoreOk);
}

TEST_F(ProjectPropertiesTest, TopAndBottomFiles) {
  const std::string top = at("top.txt");
  writeAll(top, "PROJECT FRONT MATTER\r\n");
  {
    ProjectProperties p(pio_, slot_, ui_, false);
    ui_.files = {top};
    ASSERT_TRUE(p.browseLocFile(false));
    EXPECT_EQ(ui_.requests.back().filter, resourceText(kResTextFileFilter));
    ASSERT_TRUE(p.apply());
  }
  ASSERT_EQ(versionsWithRole(store::kRoleLocTop, true), 1);
  const int first = pio_.findSectionByRole(slot_, store::kRoleLocTop);
  const auto info = pio_.sectionEntry(first)->info;
  EXPECT_EQ(info.sourceKind, store::kSourceUnknownForm);
  EXPECT_EQ(info.status, store::kStatusLocFile);
  {
    // The page shows the stored file; the same file with the same bytes
    // again adds no version.
    ProjectProperties p(pio_, slot_, ui_, false);
    EXPECT_EQ(p.data.topFile, top);
    ASSERT_TRUE(p.readLocFile(false, top));
    ASSERT_TRUE(p.apply());
  }
  EXPECT_EQ(versionsWithRole(store::kRoleLocTop, false), 1);
  {
    // New contents: the old version is removed, the new one added.
    writeAll(top, "NEW FRONT MATTER\r\n");
    ProjectProperties p(pio_, slot_, ui_, false);
    ASSERT_TRUE(p.readLocFile(false, top));
    ASSERT_TRUE(p.apply());
  }
  EXPECT_EQ(versionsWithRole(store::kRoleLocTop, false), 2);
  EXPECT_EQ(versionsWithRole(store::kRoleLocTop, true), 1);
  std::string text;
  ASSERT_EQ(pio_.readSectionText(pio_.findSectionByRole(slot_, store::kRoleLocTop), text, true), store::kStoreOk);
  EXPECT_EQ(text, "NEW FRONT MATTER\r\n");

  // Files at and over their limits; an empty one warns.
  const std::string big = at("big.txt");
  ProjectProperties p(pio_, slot_, ui_, false);
  writeAll(big, std::string(kTopFileLimit, 'x'));
  EXPECT_TRUE(p.readLocFile(false, big));
  writeAll(big, std::string(kTopFileLimit + 1, 'x'));
  ui_.shown.clear();
  EXPECT_FALSE(p.readLocFile(false, big));
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_NE(ui_.shown[0].text.find("8000"), std::string::npos);
  EXPECT_EQ(p.data.topBytes->size(), kTopFileLimit);  // the refused file took nothing
  EXPECT_TRUE(p.readLocFile(true, big));
  const std::string empty = at("empty.txt");
  writeAll(empty, "");
  ui_.shown.clear();
  EXPECT_TRUE(p.readLocFile(true, empty));
  EXPECT_EQ(ui_.texts(), std::vector<std::string>{"Warning: File is empty!"});
  EXPECT_FALSE(p.readLocFile(true, at("missing.txt")));
}

TEST_F(ProjectPropertiesTest, TheListOfContentsNumberNamesTheListOfContents) {
  ProjectProperties p(pio_, slot_, ui_, false);
  p.data.locNumber = "7";
  ASSERT_TRUE(p.apply());
  EXPECT_EQ(store::locNumber(*pio_.projectRecord(slot_), ""), "00007");
  ProjectProperties again(pio_, slot_, ui_, false);
  EXPECT_EQ(again.data.locNumber, "007");
}

TEST_F(ProjectPropertiesTest, AFontChangeTellsTheMainWindow) {
  std::vector<Notice> sent;
  ProjectProperties p(pio_, slot_, ui_, false, [&sent](Notice n) -> std::intptr_t {
    sent.push_back(n);
    return 0;
  });
  EXPECT_EQ(sent, std::vector<Notice>{Notice::kLineLength});
  ASSERT_TRUE(p.apply());
  EXPECT_EQ(sent.size(), 1u);
  p.data.charSize = "10";
  ASSERT_TRUE(p.apply());
  EXPECT_EQ(sent.back(), Notice::kActiveChild);
}

}  // namespace
}  // namespace kvt::app
