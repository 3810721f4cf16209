// Header changes across the project: the walk over a small project with
// ordinary sections, a removed version, a structured master, an external
// entry and a section open in the editor; new texts and new layouts in both
// styles, a walk cancelled midway, the preview, and the undo.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/header_editor.h"
#include "app/pfilz_ozadeds.h"
#include "app_fixture.h"
#include "header/hdr_utils.h"
#include "store/signature_line.h"
#include "project_builder.h"
#include "scripted_ui.h"

namespace kvt::app {
namespace {

using header::HDRUtils;

// A section with a three-line column-style header, as the store keeps it
// (no signature line).
std::string sectionText(const std::string& number, const std::string& title, bool signature = true) {
  HDRUtils h;
  h.setDefaultLayout(header::kColumnStyle);
  h.setField(header::kFieldProject, "Riverside Community Centre");
  h.setField(header::kFieldTitle, title);
  h.setField(header::kFieldNumber, "Section " + number);
  h.setField(header::kFieldPage, "Page 1");
  h.setField(header::kFieldDate, "2026-12-01");
  EXPECT_EQ(h.compose(5, 3, 72), 0);
  std::string text = signature ? store::projectSignatureLine(store::defaultParagraphFormat()) : std::string();
  for (int k = 0; k < 3; ++k) text += std::string(1, '\0') + h.composedLines()[static_cast<std::size_t>(k)] + "\r\n";
  text += "\x40" + std::string(72, '_') + "\r\n";  // the underline of the last header line
  text += std::string(1, '\0') + "\r\n";
  text += std::string(1, '\0') + "PART 1 - GENERAL\r\n";
  text += std::string(1, '\x01') + ".1   The " + title + " work.\r\n";
  return text;
}

// The body after the header block (everything from the empty line on).
std::string bodyOf(const std::string& text) {
  const std::size_t at = text.find(std::string(1, '\0') + "\r\n");
  return at == std::string::npos ? std::string() : text.substr(at);
}

struct PreviewingUi : testing::ScriptedUi {
  bool confirmHeaderChange(const HeaderChangePreview& p) override {
    previews.push_back(p);
    return confirm;
  }
  std::vector<HeaderChangePreview> previews;
  bool confirm = true;
};

class HeaderChangeTest : public testing::TempHome {
 protected:
  // Codes: 0, 1 ordinary (1 without signature line); 2 removed; 3 structured master; 4 external entry;
  // 5 ordinary, opened by the test as if in the editor.
  void SetUp() override {
    TempHome::SetUp();
    std::vector<testing::VersionSpec> v(6);
    v[0] = {.number = "01000", .title = "General Requirements", .text = sectionText("01000", "General Requirements")};
    v[1] = {.number = "02000", .title = "Site Work", .text = sectionText("02000", "Site Work", false)};
    v[2] = {.number = "03000", .title = "Concrete", .removed = true, .text = sectionText("03000", "Concrete")};
    v[3] = {.number = "04000", .title = "Masonry", .status = store::kStatusMaster,
            .sourceKind = store::kSourceSgmlMaster};
    v[4] = {.number = "09910", .title = "Painting", .status = store::kStatusExternal,
            .sourceKind = store::kSourceExternal, .role = store::kRoleExternalEntry, .selection = 0x08};
    v[5] = {.number = "05000", .title = "Metals", .text = sectionText("05000", "Metals")};
    ASSERT_EQ(testing::writeProject(at("p.spp"), "Riverside", v), 0);
    ASSERT_EQ(store_.openAndLoadProject(at("p.spp"), store::kOpenWriteOrReadOnly, slot_), 0);
    lists_.setSlot(slot_);
    for (int code = 0; code < 6; ++code) {
      std::string text;
      ASSERT_EQ(store_.readSectionText(h(code), text, true), 0);
      before_.push_back(text);
      before_entries_.push_back(*store_.sectionEntry(h(code)));
    }
    ASSERT_EQ(store_.ZopenSection(h(5)), 0);
  }
  int h(int code) const { return store::handleOf(slot_, code); }
  std::string textOf(int handle) const {
    std::string text;
    EXPECT_EQ(store_.readSectionText(handle, text, true), 0);
    return text;
  }
  // The version made from `code`, kNoSection when none.
  int madeFrom(int code) const {
    for (const auto& [from, made] : lists_.lastHeaderChange().versions) {
      if (from == h(code)) return made;
    }
    return store::kNoSection;
  }
  // The header lines of a stored text read with a layout.
  static std::vector<std::string> header(const std::string& text, const header::HeaderLayout& layout) {
    HDRUtils u;
    u.setLayout(layout);
    std::vector<std::string> lines;
    for (int k = 0, n = u.loadHeader(text, false); k < n; ++k) lines.push_back(u.headerLine(k));
    return lines;
  }
  // The header lines as written: the first `height` lines (after the
  // signature line when there is one), without their level byte, 0xB0 read as a space.
  static std::vector<std::string> written(const std::string& text, int height) {
    std::vector<std::string> lines;
    std::size_t at = text.rfind(std::string("\0\x03", 2), 0) == 0 ? text.find("\r\n") + 2 : 0;
    for (int k = 0; k < height && at < text.size(); ++k) {
      const std::size_t end = text.find("\r\n", at);
      std::string l = text.substr(at + 1, end - at - 1);
      std::replace(l.begin(), l.end(), '\xB0', ' ');
      while (!l.empty() && l.back() == ' ') l.pop_back();
      lines.push_back(l);
      at = end + 2;
    }
    return lines;
  }
  static std::vector<std::string> composed(const header::HeaderLayout& layout, const std::string& title,
                                           const std::string& number) {
    HDRUtils u;
    u.setLayout(layout);
    u.setField(header::kFieldProject, "Riverside Community Centre");
    u.setField(header::kFieldTitle, title);
    u.setField(header::kFieldNumber, "Section " + number);
    u.setField(header::kFieldPage, "Page 1");
    u.setField(header::kFieldDate, "2026-12-01");
    EXPECT_EQ(u.compose(layout.count, layout.height, layout.width), 0);
    std::vector<std::string> lines;
    for (int k = 0; k < u.composedHeight(); ++k) {
      std::string l = u.composedLines()[static_cast<std::size_t>(k)];
      std::replace(l.begin(), l.end(), '\xB0', ' ');
      while (!l.empty() && l.back() == ' ') l.pop_back();
      lines.push_back(l);
    }
    return lines;
  }
  bool shownContains(const std::string& part) const {
    return std::any_of(ui_.shown.begin(), ui_.shown.end(),
                       [&](const auto& s) { return s.text.find(part) != std::string::npos; });
  }
  // Untouched: the entry as it was, present, with no version made from it.
  void expectUntouched(int code) const {
    const auto e = store_.sectionEntry(h(code));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->removed(), before_entries_[static_cast<std::size_t>(code)].removed()) << code;
    EXPECT_EQ(e->info.selectionBits, before_entries_[static_cast<std::size_t>(code)].info.selectionBits) << code;
    EXPECT_EQ(madeFrom(code), store::kNoSection) << code;
    EXPECT_EQ(store_.sideState(h(code))->next1, 0) << code;
  }
  void changeProjectName(const std::string& name) {
    lists_.HeaderEvent(255, {});
    lists_.HeaderEvent(1, name);
    lists_.HeaderEvent(0, {});
  }

  store::KVTPIO store_;
  SystemSettings settings_;
  PreviewingUi ui_;
  PFilzOzadeds lists_{store_, settings_, ui_};
  int slot_ = 0;
  std::vector<std::string> before_;
  std::vector<store::SectionEntry> before_entries_;
};

TEST_F(HeaderChangeTest, NewProjectNameGivesEveryOrdinarySectionANewVersion) {
  changeProjectName("Harbour Library");

  ASSERT_EQ(lists_.lastHeaderChange().versions.size(), 2u);
  for (const int code : {0, 1}) {
    SCOPED_TRACE(code);
    const int made = madeFrom(code);
    ASSERT_NE(made, store::kNoSection);
    const auto e = store_.sectionEntry(made);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->info.selectionBits & 0x03, 0x01);  // bit 0 set, bit 1 clear
    EXPECT_EQ(e->previous, 0x8000 | code);
    EXPECT_EQ(e->info.number, before_entries_[static_cast<std::size_t>(code)].info.number);
    EXPECT_EQ(e->info.title, before_entries_[static_cast<std::size_t>(code)].info.title);
    EXPECT_EQ(e->format.lineLength, before_entries_[static_cast<std::size_t>(code)].format.lineLength);
    EXPECT_TRUE(store_.sectionEntry(h(code))->removed());  // saved over

    const std::string text = textOf(made);
    const auto lines = header(text, header::decodeLayout(e->layout));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 16), "Harbour Library ");
    EXPECT_NE(lines[0].find(e->info.title.substr(0, 8)), std::string::npos);
    EXPECT_NE(lines[0].find("Section " + e->info.number), std::string::npos);
    EXPECT_EQ(bodyOf(text), bodyOf(before_[static_cast<std::size_t>(code)]));  // body byte for byte
  }
  // The removed version, the master and the external entry are not visited;
  // the open section is reported and keeps its one version.
  for (const int code : {2, 3, 4, 5}) expectUntouched(code);
  EXPECT_TRUE(shownContains("(-22).\nPFilzOzadeds::changeHeader::ZopenSection::05000"));
  EXPECT_FALSE(shownContains("::01000"));
  // The preview came first: every ordinary present section, one shown.
  ASSERT_EQ(ui_.previews.size(), 1u);
  std::vector<std::string> listed;
  for (const auto& s : ui_.previews[0].sections) listed.push_back(s.number);
  EXPECT_EQ(listed, (std::vector<std::string>{"01000", "02000", "05000"}));
  EXPECT_EQ(ui_.previews[0].sampleHandle, h(0));
  ASSERT_EQ(ui_.previews[0].newHeader.size(), 3u);
  EXPECT_EQ(ui_.previews[0].newHeader[0].substr(0, 15), "Harbour Library");
  EXPECT_EQ(ui_.previews[0].oldHeader[0].substr(0, 17), "Riverside Communi");
  // The list was refreshed with the new versions in it.
  EXPECT_GE(lists_.rowOfHandle(madeFrom(0)), 0);
}

TEST_F(HeaderChangeTest, NothingHappensWithoutEditsOrWhenThePreviewIsDeclined) {
  ui_.confirm = false;
  changeProjectName("Harbour Library");
  EXPECT_TRUE(lists_.lastHeaderChange().versions.empty());
  for (const int code : {0, 1, 5}) expectUntouched(code);
  EXPECT_EQ(textOf(h(0)), before_[0]);

  // A project of masters and external entries only: no version, no preview.
  ASSERT_EQ(testing::writeProject(at("m.spp"), "Masters",
                                  {{.number = "04000", .title = "Masonry", .status = store::kStatusMaster,
                                    .sourceKind = store::kSourceSgmlMaster},
                                   {.number = "09910", .title = "Painting", .status = store::kStatusExternal,
                                    .sourceKind = store::kSourceExternal, .role = store::kRoleExternalEntry}}),
            0);
  int slot = 0;
  ASSERT_EQ(store_.openAndLoadProject(at("m.spp"), store::kOpenWriteOrReadOnly, slot), 0);
  PFilzOzadeds masters{store_, settings_, ui_};
  masters.setSlot(slot);
  ui_.confirm = true;
  masters.HeaderEvent(255, {});
  masters.HeaderEvent(5, "2027-01-03");
  masters.HeaderEvent(0, {});
  EXPECT_EQ(ui_.previews.size(), 1u);
  EXPECT_FALSE(masters.canUndoHeaderChange());
  EXPECT_EQ(store_.findFirstSection(slot, true, store::SectionFilter{}), store::handleOf(slot, 0));
  EXPECT_EQ(store_.sideState(store::handleOf(slot, 0))->next1, 0);
}

// A new layout declined in the preview is taken back; the change before it
// can still be undone.
TEST_F(HeaderChangeTest, ADeclinedLayoutKeepsTheUndoOfTheChangeBefore) {
  changeProjectName("Harbour Library");
  ASSERT_EQ(lists_.lastHeaderChange().versions.size(), 2u);
  const auto before = *store_.projectRecord(slot_);
  HeaderEditor editor;
  editor.load(header::defaultLayout(header::kColumnStyle), {});
  editor.storeLayout = [this](const header::HeaderLayout& l) { lists_.storeProjectLayout(l); };
  editor.sendEvent = [this](int code, std::string_view text) { lists_.HeaderEvent(code, text); };
  ASSERT_EQ(editor.secondButton(), HeaderButtonResult::kResizeStarted);
  ASSERT_TRUE(editor.resize(header::kFieldProject, -2, 0));
  ui_.confirm = false;
  ASSERT_EQ(editor.firstButton(), HeaderButtonResult::kApplied);
  EXPECT_EQ(*store_.projectRecord(slot_), before);  // the layout taken back
  ASSERT_TRUE(lists_.canUndoHeaderChange());
  EXPECT_EQ(lists_.undoHeaderChange(), 2);
  EXPECT_EQ(textOf(h(0)), before_[0]);
}

// The undo of a new layout puts the project's layout back, and nothing
// else of the record: a layout kind chosen in the project properties since
// stays.
TEST_F(HeaderChangeTest, UndoOfALayoutKeepsAKindChosenSince) {
  HeaderEditor editor;
  editor.load(header::defaultLayout(header::kColumnStyle), {});
  editor.storeLayout = [this](const header::HeaderLayout& l) { lists_.storeProjectLayout(l); };
  editor.sendEvent = [this](int code, std::string_view text) { lists_.HeaderEvent(code, text); };
  ASSERT_EQ(editor.secondButton(), HeaderButtonResult::kResizeStarted);
  ASSERT_TRUE(editor.resize(header::kFieldProject, -2, 0));
  ASSERT_EQ(editor.firstButton(), HeaderButtonResult::kApplied);
  ASSERT_EQ(lists_.lastHeaderChange().versions.size(), 2u);
  (*store_.editProjectRecord(slot_))[store::kProjectHeaderStyle] = 2;  // the properties' Header page
  EXPECT_EQ(lists_.undoHeaderChange(), 2);
  EXPECT_EQ((*store_.projectRecord(slot_))[store::kProjectLayoutSet], 0);
  EXPECT_EQ((*store_.projectRecord(slot_))[store::kProjectHeaderStyle], 2);
}

TEST_F(HeaderChangeTest, CancelMidwayLeavesTheSectionsDoneAndTheRestAsTheyWere) {
  ui_.cancelAt = 1;  // before the second section
  changeProjectName("Harbour Library");
  ASSERT_EQ(lists_.lastHeaderChange().versions.size(), 1u);
  EXPECT_NE(madeFrom(0), store::kNoSection);
  for (const int code : {1, 2, 3, 4}) expectUntouched(code);
  EXPECT_FALSE(store_.sideState(h(1))->open);
  EXPECT_EQ(textOf(h(1)), before_[1]);
  EXPECT_FALSE(shownContains("05000"));  // not reached
}

// A project whose section table fills up during the walk: the section that
// cannot be stored is reported once and put back as it was (not left open),
// and the walk ends there instead of failing, one message each, on every
// section after it. The versions made stay and can be undone.
TEST_F(HeaderChangeTest, AFullSectionTableEndsTheWalk) {
  std::vector<testing::VersionSpec> v;
  for (int i = 0; i < 4; ++i) {
    const std::string number = std::to_string(11000 + i);
    v.push_back({.number = number, .title = "Work", .text = sectionText(number, "Work")});
  }
  while (v.size() < 1022) v.push_back({.number = "00000", .title = "Old", .removed = true});
  ASSERT_EQ(testing::writeProject(at("full.spp"), "Full", v), 0);
  int slot = 0;
  ASSERT_EQ(store_.openAndLoadProject(at("full.spp"), store::kOpenWriteOrReadOnly, slot), 0);
  PFilzOzadeds full{store_, settings_, ui_};
  full.setSlot(slot);
  ui_.shown.clear();
  full.HeaderEvent(255, {});
  full.HeaderEvent(5, "2027-01-03");
  full.HeaderEvent(0, {});

  EXPECT_EQ(full.lastHeaderChange().versions.size(), 2u);  // 1022 + 2 fill the 16 blocks
  EXPECT_EQ(ui_.texts().size(), 1u);
  EXPECT_TRUE(shownContains("(-29).\nPFilzOzadeds::changeHeader::closeSection::11002"));
  EXPECT_FALSE(shownContains("11003"));
  for (const int code : {2, 3}) {
    const int handle = store::handleOf(slot, code);
    EXPECT_FALSE(store_.sideState(handle)->open) << code;
    EXPECT_FALSE(store_.sectionEntry(handle)->removed()) << code;
  }
  EXPECT_EQ(full.undoHeaderChange(), 2);
}

TEST_F(HeaderChangeTest, UndoPutsThePreviousVersionsBack) {
  changeProjectName("Harbour Library");
  const int made0 = madeFrom(0);
  const int made1 = madeFrom(1);
  ASSERT_TRUE(lists_.canUndoHeaderChange());
  EXPECT_EQ(lists_.undoHeaderChange(), 2);
  EXPECT_FALSE(lists_.canUndoHeaderChange());
  for (const int code : {0, 1}) {
    EXPECT_FALSE(store_.sectionEntry(h(code))->removed()) << code;
    EXPECT_EQ(textOf(h(code)), before_[static_cast<std::size_t>(code)]) << code;
  }
  EXPECT_TRUE(store_.sectionEntry(made0)->removed());
  EXPECT_TRUE(store_.sectionEntry(made1)->removed());
  // The present ordinary sections are the ones before the change.
  std::vector<int> present;
  for (int x = store_.findFirstSection(slot_, true, store::SectionFilter{}); x != store::kNoSection;
       x = store_.findNextSection(x, true, store::SectionFilter{})) {
    present.push_back(store::codeOfHandle(x));
  }
  EXPECT_EQ(present, (std::vector<int>{0, 1, 3, 5}));
  EXPECT_TRUE(shownContains("2 sections have their previous versions again"));
}

// A version left with status 5 (saved while editing went on, the editing
// never ended) becomes "saved over" (6) when the change stores its new
// version, and the store does not bring such a version back: the undo keeps
// the new version rather than leave the section without a present one.
TEST_F(HeaderChangeTest, UndoKeepsTheNewVersionOfASavedOverOne) {
  ASSERT_EQ(testing::writeProject(at("saved.spp"), "Saved",
                                  {{.number = "06000", .title = "Wood", .status = store::kStatusSaved,
                                    .text = sectionText("06000", "Wood")}}),
            0);
  int slot = 0;
  ASSERT_EQ(store_.openAndLoadProject(at("saved.spp"), store::kOpenWriteOrReadOnly, slot), 0);
  PFilzOzadeds saved{store_, settings_, ui_};
  saved.setSlot(slot);
  saved.HeaderEvent(255, {});
  saved.HeaderEvent(5, "2027-01-03");
  saved.HeaderEvent(0, {});
  ASSERT_EQ(saved.lastHeaderChange().versions.size(), 1u);
  const int made = saved.lastHeaderChange().versions[0].second;
  EXPECT_EQ(saved.undoHeaderChange(), 0);
  EXPECT_FALSE(store_.sectionEntry(made)->removed());
  EXPECT_EQ(store_.findFirstSection(slot, true, store::SectionFilter{}), made);
  EXPECT_TRUE(shownContains("1 sections were edited or removed"));
}

TEST_F(HeaderChangeTest, UndoKeepsAVersionEditedAfterTheChange) {
  changeProjectName("Harbour Library");
  const int made0 = madeFrom(0);
  // The writer edits the new version of 01000 before undoing.
  ASSERT_EQ(store_.ZopenSection(made0), 0);
  EXPECT_EQ(lists_.undoHeaderChange(), 1);
  EXPECT_FALSE(store_.sectionEntry(made0)->removed());
  EXPECT_TRUE(store_.sectionEntry(h(0))->removed());
  EXPECT_FALSE(store_.sectionEntry(h(1))->removed());
  EXPECT_TRUE(shownContains("1 sections were edited or removed"));
}

// The header window's preview of a section: its texts read with the
// section's own layout (as its header was written), laid into the layout
// in force, with the sample number, page and date, and the rectangles in
// the status bar. In a row-style project the column-style sections still
// show their own project name and title.
TEST_F(HeaderChangeTest, HeaderPreviewReadsTheSectionWithItsOwnLayout) {
  for (const int style : {1, 2}) {
    SCOPED_TRACE(style);
    (*store_.editProjectRecord(slot_))[store::kProjectHeaderStyle] = static_cast<std::uint8_t>(style);
    ui_.panes.clear();
    const HeaderPreview p = lists_.headerPreview(h(0));
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.sectionTexts);
    EXPECT_EQ(p.layout.styleKind(), style);
    EXPECT_EQ(p.fields[header::kFieldProject], "Riverside Community\x0E" "Centre");  // its line break kept
    EXPECT_EQ(p.fields[header::kFieldTitle], "General Requirements");
    EXPECT_EQ(p.fields[header::kFieldNumber], "Section   01000");
    EXPECT_EQ(p.fields[header::kFieldPage], "Page  1");
    ASSERT_EQ(static_cast<int>(p.lines.size()), p.layout.height);
    EXPECT_EQ(p.rectangles, fieldRectangles(p.layout));
    EXPECT_EQ(ui_.panes, std::vector<std::string>{"0:" + p.rectangles});
  }
}

// A new layout in both styles: the header window stores it as the project's
// own, then every ordinary section is recomposed with it (selection bit 1).
TEST_F(HeaderChangeTest, ResizeInBothStyles) {
  struct Case {
    int projectStyle;  // the project record's header style byte
    int field, columns, lines;
  };
  const Case cases[] = {{0, header::kFieldProject, -3, 0}, {2, header::kFieldTitle, -6, 0}, {2, header::kFieldDate, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.projectStyle * 100 + c.field);
    ASSERT_EQ(lists_.undoHeaderChange() >= 0, true);
    (*store_.editProjectRecord(slot_))[store::kProjectHeaderStyle] = static_cast<std::uint8_t>(c.projectStyle);
    HeaderEditor editor;
    editor.load(header::defaultLayout(c.projectStyle > 1 ? header::kRowStyle : header::kColumnStyle), {});
    editor.storeLayout = [this](const header::HeaderLayout& l) { lists_.storeProjectLayout(l); };
    editor.sendEvent = [this](int code, std::string_view text) { lists_.HeaderEvent(code, text); };
    ASSERT_EQ(editor.secondButton(), HeaderButtonResult::kResizeStarted);
    ASSERT_TRUE(editor.resize(c.field, c.columns, c.lines));
    const header::HeaderLayout layout = editor.layout();
    ASSERT_EQ(editor.firstButton(), HeaderButtonResult::kApplied);

    const auto* record = store_.projectRecord(slot_);
    EXPECT_EQ((*record)[store::kProjectLayoutSet], 1);
    std::array<std::uint8_t, header::kLayoutRecordSize> bytes{};
    header::encodeLayout(layout, bytes);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record->begin() + store::kProjectLayout));
    ASSERT_EQ(lists_.lastHeaderChange().versions.size(), 2u);
    // The preview showed the new header as it is written, blank lines too.
    EXPECT_EQ(ui_.previews.back().newHeader, composed(layout, "General Requirements", "01000"));
    for (const int code : {0, 1}) {
      const auto e = store_.sectionEntry(madeFrom(code));
      ASSERT_TRUE(e);
      EXPECT_EQ(e->info.selectionBits & 0x03, 0x02);
      const std::string& title = before_entries_[static_cast<std::size_t>(code)].info.title;
      const std::string& number = before_entries_[static_cast<std::size_t>(code)].info.number;
      std::string full;
      ASSERT_EQ(store_.readSectionText(madeFrom(code), full, false), 0);
      EXPECT_EQ(written(full, layout.height), composed(layout, title, number)) << code;
      EXPECT_EQ(bodyOf(textOf(madeFrom(code))), bodyOf(before_[static_cast<std::size_t>(code)]));
    }
    for (const int code : {2, 3, 4}) expectUntouched(code);
  }
  // Undoing the last one puts the project's previous layout back too.
  const std::array<std::uint8_t, header::kLayoutRecordSize> last = [&] {
    std::array<std::uint8_t, header::kLayoutRecordSize> b{};
    std::copy_n(store_.projectRecord(slot_)->begin() + store::kProjectLayout, b.size(), b.begin());
    return b;
  }();
  EXPECT_EQ(lists_.undoHeaderChange(), 2);
  EXPECT_FALSE(std::equal(last.begin(), last.end(), store_.projectRecord(slot_)->begin() + store::kProjectLayout));
  EXPECT_EQ((*store_.projectRecord(slot_))[store::kProjectLayoutSet], 0);
}

}  // namespace
}  // namespace kvt::app
