// The section list and the division tree without a window: the status word
// and icon of every kind of version, the language letters, the sort
// comparators, the column and pane arithmetic, the context menu's texts,
// and a project filled into rows and tree (grouping, hiding, selection,
// the current-section state) and its comparison pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/comparison_page.h"
#include "app/pfilz_ozadeds.h"
#include "app/resource_text.h"
#include "app_fixture.h"
#include "project_builder.h"
#include "scripted_ui.h"

namespace kvt::app {
namespace {

using store::SectionInfo;
using testing::ScriptedUi;
using testing::VersionSpec;

// ---- Status word and icon ----------------------------------------------------------

struct StatusCase {
  const char* label;
  std::uint32_t status;
  std::uint32_t sourceKind;
  std::uint8_t selection;
  bool open;
  bool saveOver;  // ViewSaveOverSections
  int icon;       // 0: not listed
  const char* english;
  const char* french;  // Windows-1252
};

TEST(SectionListStatus, WordAndIconFollowStatusKindAndSelectionBits) {
  const StatusCase cases[] = {
      {"structured master", 0, 1, 0, false, false, 7, "Structured", "Balis\xE9"},
      {"structured master open", 0, 1, 0, true, false, 2, "Structured", "Balis\xE9"},
      {"master", 0, 0, 0, false, false, 6, "Master", "Ma\xEEtre"},
      {"imported", 1, 0, 0, false, false, 6, "Imported", "Import\xE9"},
      {"imported open", 1, 0, 0, true, false, 2, "Imported", "Import\xE9"},
      {"filtered", 2, 0, 0, false, false, 8, "Filtered", "Filtr\xE9"},
      {"filtered open", 2, 0, 0, true, false, 2, "Filtered", "Filtr\xE9"},
      {"section", 3, 0, 0, false, false, 1, "Section", "Section"},
      {"section open", 3, 0, 0, true, false, 2, "Section", "Section"},
      {"section by header text", 3, 0, 0x01, false, false, 9, "Section", "Section"},
      {"section by header text and layout", 3, 0, 0x03, false, false, 9, "Section", "Section"},
      {"section by header layout", 3, 0, 0x02, false, false, 10, "Section", "Section"},
      {"section by header layout, contents", 3, 0, 0x06, false, false, 10, "Section", "Section"},
      {"list of contents", 3, 0, 0x04, false, false, 11, "Section", "Section"},
      {"section, other bits", 3, 0, 0xF8, false, false, 1, "Section", "Section"},
      {"edited", 4, 0, 0, false, false, 1, "Edited", "Revis\xE9"},
      {"edited open", 4, 0, 0, true, false, 3, "Edited", "Revis\xE9"},
      {"edited contents", 4, 0, 0x04, false, false, 11, "Edited", "Revis\xE9"},
      {"saved", 5, 0, 0, false, false, 3, "Saved", "Sauvegard\xE9"},
      {"saved open", 5, 0, 0, true, false, 3, "Saved", "Sauvegard\xE9"},
      {"replaced, not shown", 6, 0, 0, false, false, 0, "INVALID", "INVALID"},
      {"replaced, shown", 6, 0, 0, false, true, 4, "INVALID", "INVALID"},
      {"replaced open, shown", 6, 0, 0, true, true, 4, "INVALID", "INVALID"},
      {"external", 7, 5, 0, false, false, 14, "External", "Externale"},
      {"external with section information", 7, 5, 0x08, false, false, 12, "External", "Externale"},
      {"external with a linked file", 7, 5, 0x28, false, false, 13, "External", "Externale"},
      {"external, linked file without information", 7, 5, 0x20, false, false, 14, "External", "Externale"},
      {"list of contents files", 8, 0, 0, false, true, 0, "", ""},
      {"unknown status", 12, 0, 0, false, true, 0, "", ""},
  };
  for (const StatusCase& c : cases) {
    SectionInfo info;
    info.status = c.status;
    info.sourceKind = c.sourceKind;
    info.selectionBits = c.selection;
    EXPECT_EQ(statusIcon(info, c.open, c.saveOver), c.icon) << c.label;
    EXPECT_EQ(historyText(info, {}, false), c.english) << c.label;
    EXPECT_EQ(historyText(info, {}, true), c.french) << c.label;
  }
}

TEST(SectionListStatus, HistoryShowsRemovalAndMasterIssue) {
  struct Case {
    const char* label;
    std::uint32_t status;
    std::uint32_t sourceKind;
    std::uint8_t issue;
    VersionState state;
    const char* english;
    const char* french;
  } const cases[] = {
      {"removed, nothing saved from it", 4, 0, 0, {false, true, 0}, "Removed", "Enlev\xE9"},
      {"removed, saved from once", 4, 0, 0, {false, true, 1}, "Edited", "Revis\xE9"},
      {"removed, saved from twice", 3, 0, 0, {false, true, 2}, "Section", "Section"},
      {"structured master of an issue", 0, 1, 9, {}, "2003-01", "2003-01"},
      {"structured master, issue unknown", 0, 1, 0, {}, "Structured", "Balis\xE9"},
      {"master text of an issue", 0, 0, 1, {}, "1996-01", "1996-01"},
      {"edited version keeps its word", 4, 0, 9, {}, "Edited", "Revis\xE9"},
      {"filtered structured kind shows the issue", 2, 1, 9, {}, "2003-01", "2003-01"},
  };
  for (const Case& c : cases) {
    SectionInfo info;
    info.status = c.status;
    info.sourceKind = c.sourceKind;
    info.masterIssue = c.issue;
    EXPECT_EQ(historyText(info, c.state, false), c.english) << c.label;
    EXPECT_EQ(historyText(info, c.state, true), c.french) << c.label;
  }
}

TEST(SectionListLanguage, LetterTable) {
  struct Case {
    const char* label;
    std::uint32_t sourceKind;
    std::uint8_t mask;
    std::uint8_t bits;
    std::uint8_t formatFlags;
    const char* english;
    const char* french;
  } const cases[] = {
      {"structured master", 1, 0, 0, 0, "B", "D"},
      {"structured master, French defined", 1, 1, 1, 1, "B", "D"},
      {"defined French", 0, 1, 1, 0, "F", "F"},
      {"defined English over a French format", 0, 1, 0, 1, "E", "A"},
      {"value without its defined bit", 0, 0, 1, 0, "E", "A"},
      {"external document", 5, 0, 0, 1, "B", "D"},
      {"external document, defined French", 5, 1, 1, 0, "F", "F"},
      {"French format", 0, 0, 0, 1, "F", "F"},
      {"English format", 0, 0, 0, 0, "E", "A"},
      {"other kind, French format", 7, 0, 0, 0x81, "F", "F"},
  };
  for (const Case& c : cases) {
    SectionInfo info;
    info.sourceKind = c.sourceKind;
    info.definedMask = c.mask;
    info.definedBits = c.bits;
    store::ParagraphFormat format;
    format.flags = c.formatFlags;
    EXPECT_EQ(languageLetter(info, format, false), c.english) << c.label;
    EXPECT_EQ(languageLetter(info, format, true), c.french) << c.label;
  }
}

TEST(SectionListRows, TextsOfTheColumns) {
  SectionRow row;
  row.info.number = "01355";
  row.info.title = "Concrete \xE9tanche";
  row.info.status = store::kStatusEdited;
  row.info.userNumber = 17;
  row.info.versionDate = "2026/12/15";
  row.info.versionTime = "10:11:12";
  row.info.pageCount = 12;
  row.info.sectionDate = "2026-12-01";
  setRowTexts(row, store::ParagraphFormat{}, {});
  EXPECT_EQ(row.texts, (std::array<std::string, kColumnCount>{"01355", "E", "Edited", "0017", "2026/12/15  10:11:12", "12",
                                                               "2026-12-01", "Concrete \xE9tanche"}));
  setRowTexts(row, store::ParagraphFormat{}, {true, true});
  EXPECT_EQ(row.texts[kColUser], "UserName");
  EXPECT_EQ(row.texts[kColLanguage], "A");
  row.info.userNumber = 0;
  row.info.versionDate.clear();
  row.info.sourceKind = store::kSourceSgmlMaster;
  setRowTexts(row, store::ParagraphFormat{}, {});
  EXPECT_EQ(row.texts[kColUser], "");
  EXPECT_EQ(row.texts[kColLastEdited], "");
  EXPECT_EQ(row.texts[kColPages], "") << "a structured master has no page count";
  EXPECT_EQ(rowKey(0x0C05, 767, 511), 0x0C05u | (767u << 13) | (511u << 23));
  EXPECT_EQ(handleOfKey(rowKey(0x1C05, 12, 3)), 0x1C05);
  EXPECT_EQ(basecodeOfKey(rowKey(0x1C05, 12, 3)), 12);
  EXPECT_EQ(rootOfKey(rowKey(0x1C05, 12, 3)), 3);
}

// ---- Sorting -----------------------------------------------------------------------------

SectionRow row(const std::string& number, const std::string& letter, int root, int basecode, int indent,
               const std::string& edited, const std::string& pages = "1", const std::string& history = "Section") {
  SectionRow r;
  r.key = rowKey(1, static_cast<std::uint16_t>(basecode), static_cast<std::uint16_t>(root));
  r.indent = indent;
  r.texts = {number, letter, history, "", edited, pages, "", "Title " + number};
  return r;
}

TEST(SectionListSort, ComparatorsOfEachColumn) {
  struct Case {
    const char* label;
    SectionRow a;
    SectionRow b;
    int column;
    int sign;  // of compare(a, b)
  } const cases[] = {
      {"empty page count before 1", row("1", "E", 1, 1, 0, "", ""), row("2", "E", 1, 1, 0, "", "1"), kColPages, -1},
      {"9 before 10", row("1", "E", 1, 1, 0, "", "9"), row("2", "E", 1, 1, 0, "", "10"), kColPages, -1},
      {"equal page counts", row("1", "E", 1, 1, 0, "", "0"), row("2", "E", 1, 1, 0, "", ""), kColPages, 0},
      {"numbers", row("01355", "E", 511, 767, 0, ""), row("02200", "E", 511, 767, 0, ""), kColSection, -1},
      {"versions of one section stand together: root before language",
       row("01355", "F", 3, 10, 0, ""), row("01355", "E", 4, 2, 0, ""), kColSection, -1},
      {"language before basecode", row("01355", "E", 5, 900, 0, ""), row("01355", "F", 5, 2, 0, ""), kColSection, -1},
      {"basecode", row("01355", "E", 5, 10, 0, ""), row("01355", "E", 5, 12, 0, ""), kColSection, -1},
      {"present before removed", row("01355", "E", 5, 10, 1, "2026/01/01  00:00:00"),
       row("01355", "E", 5, 10, 0, "2026/12/31  00:00:00"), kColSection, 1},
      {"oldest edit first", row("01355", "E", 5, 10, 0, "2026/01/01  00:00:00"),
       row("01355", "E", 5, 10, 0, "2026/12/31  00:00:00"), kColSection, -1},
      {"byte order, not alphabetical", row("a", "E", 1, 1, 0, ""), row("B", "E", 1, 1, 0, ""), kColSection, 1},
      {"language letter first", row("09", "E", 1, 1, 0, ""), row("01", "F", 1, 1, 0, ""), kColLanguage, -1},
      {"equal letters fall back to the section order", row("09", "E", 1, 1, 0, ""), row("01", "E", 1, 1, 0, ""),
       kColLanguage, 1},
      {"history word", row("09", "E", 1, 1, 0, "", "1", "Edited"), row("01", "E", 1, 1, 0, "", "1", "Master"),
       kColHistory, -1},
      {"equal history falls back to the section order", row("09", "E", 1, 1, 0, "", "1", "Edited"),
       row("01", "E", 1, 1, 0, "", "1", "Edited"), kColHistory, 1},
      {"titles unsigned: accented after plain", row("1", "E", 1, 1, 0, ""), row("2", "E", 1, 1, 0, ""), kColTitle, -1},
      {"last edited", row("1", "E", 1, 1, 0, "2026/12/02  08:00:00"), row("2", "E", 1, 1, 0, "2026/12/01  09:00:00"),
       kColLastEdited, 1},
      {"equal user texts", row("1", "E", 1, 1, 0, ""), row("2", "E", 1, 1, 0, ""), kColUser, 0},
  };
  for (const Case& c : cases) {
    const int r = compareRows(c.a, c.b, c.column);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.label;
    const int back = compareRows(c.b, c.a, c.column);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.label << " (reversed)";
  }
  EXPECT_LT(compareBytes("Zinc", "\xC9tanch\xE9it\xE9"), 0) << "bytes are unsigned";
  EXPECT_EQ(compareBytes(std::string("ab\0x", 4), "ab"), 0) << "up to the first NUL";
}

// ---- Column layout and panes ---------------------------------------------------------------

TEST(SectionListLayout, ColumnWidthsFillFromTheLeft) {
  struct Case {
    int width;
    bool nt5;
    std::array<int, kColumnCount> expected;
  } const cases[] = {
      {576, false, {68, 21, 61, 42, 118, 42, 66, 158}},
      {576, true, {68, 21, 63, 42, 118, 42, 68, 154}},
      {418, false, {68, 21, 61, 42, 118, 42, 66, 0}},
      {422, true, {68, 21, 63, 42, 118, 42, 68, 0}},
      {420, false, {68, 21, 61, 42, 118, 42, 66, 2}},
      {60, false, {60, 0, 0, 0, 0, 0, 0, 0}},
      {100, false, {68, 21, 11, 0, 0, 0, 0, 0}},
      {400, false, {68, 21, 61, 42, 118, 42, 48, 0}},
      {0, false, {0, 0, 0, 0, 0, 0, 0, 0}},
      {-20, false, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(columnWidths(c.width, c.nt5), c.expected) << c.width << (c.nt5 ? " NT 5" : "");
  }
  int fixed = 0;
  for (int i = 0; i < kColTitle; ++i) fixed += listColumns()[static_cast<std::size_t>(i)].width;
  EXPECT_EQ(fixed, kFixedColumnsWidth);
}

TEST(SectionListLayout, PaneSplitOfTheProjectWindow) {
  struct Case {
    int width;
    PaneSplit expected;
  } const cases[] = {
      {500, {200, 100, 200}},
      {596, {238, 119, 239}},
      {597, {581, 5, 11}},
      {610, {581, 5, 24}},
      {700, {581, 23, 96}},
      {1354, {581, 154, 619}},
      {0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PaneSplit s = paneSplit(c.width);
    EXPECT_EQ(s.list, c.expected.list) << c.width;
    EXPECT_EQ(s.tree, c.expected.tree) << c.width;
    EXPECT_EQ(s.html, c.expected.html) << c.width;
  }
}

// ---- Context menu ---------------------------------------------------------------------------

TEST(SectionListMenu, TextsFollowTheClickedRow) {
  struct Case {
    const char* label;
    int icon;
    bool editable;
    bool present;
    bool projectFrench;
    ContextMenuPlan expected;
  } const cases[] = {
      {"no row", 0, true, true, false, {false, 0, false, 0, 0}},
      {"section", 1, true, true, false, {true, kResOpenItemText, false, 0, 0}},
      {"open section keeps the close text", 2, false, true, false, {true, 0, false, 0, 0}},
      {"saved section", 3, false, true, false, {true, 0, false, 0, 0}},
      {"replaced version", 4, false, false, false, {true, 0, false, 0, 0}},
      {"master", 6, true, true, false, {true, kResOpenItemText, false, 0, 0}},
      {"structured master, English project", 7, true, true, false, {true, kResOpenItemText, true, kResOpenInFrench, 0}},
      {"structured master, French project", 7, true, true, true, {true, kResOpenItemText, true, kResOpenInEnglish, 0}},
      {"removed section can be restored", 1, true, false, false, {true, kResOpenItemText, false, 0, kResRestoreItemText}},
      {"removed but open", 3, false, false, false, {true, 0, false, 0, 0}},
      {"external entry", 14, true, true, false, {true, kResOpenItemText, false, 0, 0}},
      {"folder image", 15, true, true, false, {true, 0, false, 0, 0}},
  };
  for (const Case& c : cases) {
    const ContextMenuPlan p = contextMenuPlan(c.icon, c.editable, c.present, c.projectFrench);
    EXPECT_EQ(p.shown, c.expected.shown) << c.label;
    EXPECT_EQ(p.openText, c.expected.openText) << c.label;
    EXPECT_EQ(p.otherLanguage, c.expected.otherLanguage) << c.label;
    EXPECT_EQ(p.otherLanguageText, c.expected.otherLanguageText) << c.label;
    EXPECT_EQ(p.removeText, c.expected.removeText) << c.label;
  }
}

// ---- A project in the list and the tree ------------------------------------------------------

// Codes: 0 master of 01355 (removed), 1 its first save (replaced, removed),
// 2 its second save; 3 a structured master of 02200 and 4 a version
// filtered from it; 5 an external entry with section information, 6 one
// without; 7 a section of 03300 on its own.
std::vector<VersionSpec> demoVersions() {
  std::vector<VersionSpec> v(8);
  v[0] = {.number = "01355", .title = "Concrete", .status = store::kStatusMaster, .removed = true,
          .date = "2026/11/01", .time = "08:00:00",
          .text = testing::sectionBody("01355", {".1   Alpha.", ".2   Beta."})};
  v[1] = {.number = "01355", .title = "Concrete", .status = store::kStatusInvalid, .previous = 0, .removed = true,
          .date = "2026/12/01", .time = "10:00:00", .user = 7};
  v[2] = {.number = "01355", .title = "Concrete Work", .status = store::kStatusEdited, .previous = 1,
          .date = "2026/12/02", .time = "11:00:00", .pages = 12, .user = 7,
          .text = testing::sectionBody("01355", {".1   Alpha.", ".2   Beta.", ".3   Added by the specifier."})};
  v[3] = {.number = "02200", .title = "Earthwork", .status = store::kStatusMaster,
          .sourceKind = store::kSourceSgmlMaster, .pages = 0, .issue = 9};
  v[4] = {.number = "02200", .title = "Earthwork", .status = store::kStatusFiltered, .previous = 3,
          .definedMask = 0x02, .definedBits = 0x02};
  v[5] = {.number = "09910", .title = "Painting", .status = store::kStatusExternal,
          .sourceKind = store::kSourceExternal, .role = store::kRoleExternalEntry, .selection = 0x08};
  v[6] = {.number = "09920", .title = "Coatings", .status = store::kStatusExternal,
          .sourceKind = store::kSourceExternal, .role = store::kRoleExternalEntry};
  v[7] = {.number = "03300", .title = "Cast-in-place Concrete", .pages = 9};
  return v;
}

class SectionListFill : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    ASSERT_EQ(testing::writeProject(at("p.spp"), "Riverside", demoVersions()), 0);
    int slot = 0;
    ASSERT_EQ(store_.openAndLoadProject(at("p.spp"), store::kOpenWriteOrReadOnly, slot), 0);
    slot_ = slot;
    list_.setSlot(slot_);
  }
  int h(int code) const { return store::handleOf(slot_, code); }
  // The rows' handles as section codes, in fill order.
  std::vector<int> codes() const {
    std::vector<int> out;
    for (const SectionRow& r : list_.rows()) out.push_back(store::codeOfHandle(r.handle));
    return out;
  }
  std::vector<int> codesOf(const std::vector<int>& rows) const {
    std::vector<int> out;
    for (int r : rows) out.push_back(store::codeOfHandle(list_.rows()[static_cast<std::size_t>(r)].handle));
    return out;
  }
  // The tree as text: one line per item, two blanks of indent per level.
  std::string tree() const {
    std::string out;
    const auto& nodes = list_.treeNodes();
    auto walk = [&](auto&& self, int n, int depth) -> void {
      out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + nodes[static_cast<std::size_t>(n)].text + "\n";
      for (int c : nodes[static_cast<std::size_t>(n)].children) self(self, c, depth + 1);
    };
    if (!nodes.empty()) walk(walk, 0, 0);
    return out;
  }
  void set(Setting s, bool on) { settings_.setFlag(s, on); }

  store::KVTPIO store_;
  SystemSettings settings_;
  ScriptedUi ui_;
  PFilzOzadeds list_{store_, settings_, ui_};
  int slot_ = 0;
  const std::string me_ = userIdentity();
};

TEST_F(SectionListFill, WhichVersionsAreListed) {
  struct Case {
    const char* label;
    bool retired;   // ViewRetiredSections
    bool saveOver;  // ViewSaveOverSections
    std::vector<int> codes;
  } const cases[] = {
      {"defaults: present versions, external entries with information", false, false, {2, 3, 4, 5, 7}},
      {"replaced versions that are removed stay hidden", false, true, {2, 3, 4, 5, 7}},
      {"removed versions too", true, false, {0, 2, 3, 4, 5, 7}},
      {"removed and replaced versions", true, true, {0, 1, 2, 3, 4, 5, 7}},
  };
  for (const Case& c : cases) {
    set(Setting::ViewRetiredSections, c.retired);
    set(Setting::ViewSaveOverSections, c.saveOver);
    list_.Refresh(0);
    EXPECT_EQ(codes(), c.codes) << c.label;
  }
  const auto& rows = list_.rows();
  EXPECT_EQ(rows[0].indent, 1);
  EXPECT_EQ(rows[0].texts[kColHistory], "Master") << "saved from: keeps its word";
  EXPECT_EQ(rows[1].texts[kColHistory], "INVALID");
  EXPECT_EQ(rows[1].icon, kIconInvalid);
  EXPECT_EQ(rows[2].texts, (std::array<std::string, kColumnCount>{"01355", "E", "Edited", "0007", "2026/12/02  11:00:00",
                                                                    "12", "2026-12-01", "Concrete Work"}));
  EXPECT_EQ(rows[3].texts[kColLanguage], "B");
  EXPECT_EQ(rows[3].texts[kColHistory], "2003-01");
  EXPECT_EQ(rows[3].texts[kColPages], "");
  EXPECT_EQ(rows[5].texts[kColLanguage], "B");
  EXPECT_EQ(rows[5].icon, kIconExternalInfo);
  EXPECT_EQ(handleOfKey(rows[2].key), h(2));
  EXPECT_EQ(basecodeOfKey(rows[0].key), 2) << "a chain's basecode is its newest version";
  EXPECT_EQ(rootOfKey(rows[4].key), 3) << "a filtered version's root is its structured master";
  EXPECT_EQ(rootOfKey(rows[2].key), store::kNoRoot);

  // Sorted by section: the versions of 01355 together, present first.
  list_.Refresh(kColSection);
  std::vector<int> sorted;
  for (int r : list_.sortedRows()) sorted.push_back(store::codeOfHandle(rows[static_cast<std::size_t>(r)].handle));
  EXPECT_EQ(sorted, (std::vector<int>{2, 0, 1, 3, 4, 7, 5}));
}

TEST_F(SectionListFill, FrenchInterfaceTexts) {
  settings_.setText(Setting::UILanguage, "French");
  set(Setting::ViewRetiredSections, true);
  list_.Refresh(0);
  EXPECT_EQ(list_.rows()[1].texts[kColHistory], "Revis\xE9");
  EXPECT_EQ(list_.rows()[2].texts[kColLanguage], "D");
  EXPECT_NE(tree().find("02200(D) - [Balis\xE9]"), std::string::npos) << tree();
}

TEST_F(SectionListFill, TreeGroupsChainsNewestFirst) {
  set(Setting::ViewRetiredSections, true);
  set(Setting::ViewSaveOverSections, true);
  list_.Refresh(0);
  EXPECT_EQ(tree(), "Riverside\n"
                    "  01355(E) - Concrete Work\n"
                    "    2026/12/02 11:00:00: " + me_ + "\n"
                    "    2026/12/01 10:00:00: " + me_ + "\n"
                    "    2026/11/01 08:00:00: " + me_ + " [Not Compared]\n"
                    "  02200(B) - [Structured]\n"
                    "  02200(E) - Earthwork\n"
                    "    2026/12/01 09:00:00: PUBLIC Filtering\n"
                    "  03300(E) - Cast-in-place Concrete\n"
                    "    2026/12/01 09:00:00: " + me_ + " [Not Compared]\n");
  EXPECT_EQ(list_.groupKeys(), "01355E0002|02200B0004|02200E0004|03300E0767|");

  // Without replaced versions the save of 10:00 is missing, and the save
  // of 11:00 is compared with the master past it.
  set(Setting::ViewSaveOverSections, false);
  list_.Refresh(0);
  EXPECT_EQ(tree().substr(0, tree().find("  02200")), "Riverside\n"
                                                       "  01355(E) - Concrete Work\n"
                                                       "    2026/12/02 11:00:00: " + me_ + "\n"
                                                       "    2026/11/01 08:00:00: " + me_ + " [Not Compared]\n");
  // The item icons are the list's.
  const auto& nodes = list_.treeNodes();
  const int newest = nodes[static_cast<std::size_t>(nodes[0].children[0])].children[0];
  EXPECT_EQ(nodes[static_cast<std::size_t>(newest)].icon, kIconSection);
  EXPECT_EQ(nodes[0].icon, kIconFolder);
  EXPECT_EQ(nodes[0].selectedIcon, kIconFolderOpen);
}

TEST_F(SectionListFill, TreeHidesRemovedChainsAndExternalDocuments) {
  // With the defaults only present versions reach the tree.
  list_.Refresh(0);
  EXPECT_EQ(tree(), "Riverside\n"
                    "  01355(E) - Concrete Work\n"
                    "    2026/12/02 11:00:00: " + me_ + "\n"
                    "  02200(B) - [Structured]\n"
                    "  02200(E) - Earthwork\n"
                    "    2026/12/01 09:00:00: PUBLIC Filtering\n"
                    "  03300(E) - Cast-in-place Concrete\n"
                    "    2026/12/01 09:00:00: " + me_ + " [Not Compared]\n");
  EXPECT_EQ(tree().find("09910"), std::string::npos) << "external documents are never in the tree";
  // Without the division-tree switch: no items, and a root only for a
  // structured master that is the current section.
  settings_.divisionTreeGrouping = false;
  list_.Refresh(0);
  EXPECT_FALSE(list_.hasTreeRoot());
  ASSERT_TRUE(list_.HitTest(list_.rowOfHandle(h(3))));
  list_.Refresh(0);
  EXPECT_EQ(tree(), "02200\n");
  EXPECT_EQ(codes().size(), 5u) << "the list is filled all the same";
}

TEST_F(SectionListFill, EmptyProjectHasOnlyTheRoot) {
  int slot = 0;
  ASSERT_EQ(testing::writeProject(at("empty.spp"), "Empty", {}), 0);
  ASSERT_EQ(store_.openAndLoadProject(at("empty.spp"), store::kOpenWriteOrReadOnly, slot), 0);
  list_.setSlot(slot);
  list_.Refresh(0);
  EXPECT_TRUE(list_.rows().empty());
  EXPECT_EQ(tree(), "Empty\n");
}

TEST_F(SectionListFill, SelectionAndCurrentSection) {
  set(Setting::ViewRetiredSections, true);
  list_.Refresh(0);
  // Ctrl+A: ordinary sections, present, not structured masters.
  EXPECT_EQ(codesOf(list_.selectAllRows()), (std::vector<int>{2, 4, 7}));

  EXPECT_EQ(list_.current().handle, store::kNoSection);
  EXPECT_FALSE(list_.HitTest(-1));
  ASSERT_TRUE(list_.HitTest(list_.rowOfHandle(h(0))));
  EXPECT_EQ(list_.current().handle, h(0));
  EXPECT_EQ(list_.current().icon, kIconMaster);
  EXPECT_TRUE(list_.current().editable);
  EXPECT_FALSE(list_.current().present);
  EXPECT_EQ(list_.current().nextVersions, 1);
  ASSERT_TRUE(list_.HitTest(list_.rowOfHandle(h(2))));
  EXPECT_TRUE(list_.current().present);
  EXPECT_EQ(list_.current().nextVersions, 0);
  ASSERT_TRUE(list_.HitTest(list_.rowOfHandle(h(3))));
  EXPECT_EQ(list_.current().nextVersions, 1) << "the filtered version made from the master";

  // Select remembers the handle: the next fill selects its row.
  EXPECT_EQ(codesOf(list_.Select(h(7))), (std::vector<int>{7}));
  list_.Refresh(kColTitle);
  EXPECT_EQ(list_.sortColumn(), kColTitle);
  std::vector<int> selected;
  for (const SectionRow& r : list_.rows()) {
    if (r.selected) selected.push_back(store::codeOfHandle(r.handle));
  }
  EXPECT_EQ(selected, (std::vector<int>{7}));
  EXPECT_TRUE(list_.Select(store::kNoSection).empty());
  EXPECT_EQ(list_.CountSelected(3), 3);
  EXPECT_EQ(ui_.panes.back(), "0:3 selected");
}

TEST_F(SectionListFill, ListAndTreeFollowEachOther) {
  set(Setting::TrackListToTree, true);
  set(Setting::TrackTreeToList, true);
  list_.Refresh(0);
  int node = -2;
  ASSERT_TRUE(list_.HitTest(list_.rowOfHandle(h(2)), &node));
  ASSERT_GE(node, 0);
  EXPECT_EQ(list_.treeNodes()[static_cast<std::size_t>(node)].kind, TreeNode::Kind::kVersion);
  EXPECT_EQ(list_.handleOfNode(node), h(2));
  // A structured master has no version item: its group stands for it.
  const int master = list_.SelectInTree(h(3));
  ASSERT_GE(master, 0);
  EXPECT_EQ(list_.treeNodes()[static_cast<std::size_t>(master)].kind, TreeNode::Kind::kGroup);
  EXPECT_EQ(list_.SelectInTree(h(5)), -1) << "external documents are not in the tree";

  // The person selects the version item: the list follows, and the version
  // is compared with the one it was saved from.
  TreeSelection s = list_.treeSelectionChanged(node);
  EXPECT_TRUE(s.act);
  EXPECT_EQ(s.handle, h(2));
  EXPECT_TRUE(s.selectInList);
  EXPECT_EQ(codesOf(s.listRows), (std::vector<int>{2}));
  EXPECT_TRUE(s.compare);
  EXPECT_FALSE(s.firstVersion);
  // A group compares its newest version with the first of its chain.
  const int group = list_.treeNodes()[static_cast<std::size_t>(node)].parent;
  s = list_.treeSelectionChanged(group);
  EXPECT_EQ(s.handle, h(2));
  EXPECT_TRUE(s.firstVersion);
  // The program's own selection does nothing.
  list_.programmaticSelection = true;
  EXPECT_FALSE(list_.treeSelectionChanged(node).act);
  list_.programmaticSelection = false;
  // The root names no section.
  s = list_.treeSelectionChanged(0);
  EXPECT_FALSE(s.compare);
  settings_.setFlag(Setting::TrackTreeToList, false);
  EXPECT_FALSE(list_.treeSelectionChanged(node).selectInList);
}

TEST_F(SectionListFill, ComparisonPagesReplaceEachOther) {
  const std::string folder = at("pages");
  std::filesystem::create_directories(folder);
  auto files = [&] {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().string());
    return out;
  };
  {
    ComparisonPage page(folder);
    ASSERT_EQ(page.show(store_, h(2), false, settings_), store::kStoreOk);
    const std::string first = page.path();
    EXPECT_EQ(files(), std::vector<std::string>{first});
    std::ifstream in(first);
    std::stringstream html;
    html << in.rdbuf();
    EXPECT_NE(html.str().find("Added by the specifier."), std::string::npos);
    // An external document has no text: the page stays as it was.
    EXPECT_EQ(page.show(store_, h(5), false, settings_), store::kNoData);
    EXPECT_EQ(page.path(), first);
    EXPECT_EQ(files(), std::vector<std::string>{first});
    ASSERT_EQ(page.show(store_, h(7), true, settings_), store::kStoreOk);
    EXPECT_NE(page.path(), first);
    EXPECT_EQ(files(), std::vector<std::string>{page.path()});
  }
  EXPECT_TRUE(files().empty()) << "the last page goes with the window";
}

}  // namespace
}  // namespace kvt::app
