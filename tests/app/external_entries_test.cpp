// External entries: the section number test, the list-file reader's lines
// and messages, the record <-> SectionInfo mappings, the dialog's OK rules,
// and the add and edit commands over a project in the store.
#include "app/external_entries.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/adding_sections.h"
#include "app/resource_text.h"
#include "app_fixture.h"
#include "scripted_ui.h"
#include "store/kvtpio.h"

namespace kvt::app {
namespace {

namespace fs = std::filesystem;

TEST(SectionNumberTest, AtoiRangeAndLength) {
  const struct {
    const char* number;
    bool valid;
  } cases[] = {{"1355", true},  {"01355", true}, {"-12", true},   {"17999", true}, {" 42", true},
               {"0", false},    {"abc", false},  {"18000", false}, {"", false},     {"123456", false},
               {"00000", false}, {"12ab", true}};
  for (const auto& c : cases) EXPECT_EQ(sectionNumberValid(c.number), c.valid) << c.number;
}

// A step as text: "entry NUMBER|TITLE|PAGES" or the message.
std::vector<std::string> steps(std::string_view content) {
  std::vector<std::string> out;
  for (const ListStep& s : readListLines(content)) {
    out.push_back(s.message.empty() ? "entry " + s.number + "|" + s.title + "|" + std::to_string(s.pages) : s.message);
  }
  return out;
}

TEST(ListFileReader, GoodAndBadLines) {
  const struct {
    const char* label;
    std::string content;
    std::vector<std::string> expected;
  } cases[] = {
      {"tabs", "01355\tGeneral Requirements\t12\r\n", {"entry 01355|General Requirements|12"}},
      {"commas, number as typed", "1355, Concrete, 4\n", {"entry 1355|Concrete|4"}},
      {"tab wins over commas", "03300\tConcrete, Cast-in-Place\t7\n", {"entry 03300|Concrete, Cast-in-Place|7"}},
      {"blanks", "05120 Structural Steel 3", {"entry 05120|Structural Steel|3"}},
      {"empty line skipped",
       "01355,A,1\n\n01450,B,2\n",
       {"entry 01355|A|1", "AddExternal: No delimiter detected on line 2 of file, line is ignored.", "entry 01450|B|2"}},
      {"one delimiter",
       "09910\tPainting\n",
       {"AddExternal: Missing second delimiter on line 1 of file between section title and page count, '0' pages "
        "assumed'.",
        "entry 09910||0"}},
      {"page count 0 stops",
       "01355,A,1\n01450,B,0\n01500,C,3\n",
       {"entry 01355|A|1", "AddExternal: Page count number '0' on line 2 of file is invalid, processing stops."}},
      {"page count 251 stops",
       "01450,B,251\n",
       {"AddExternal: Page count number '251' on line 1 of file is invalid, processing stops."}},
      {"number 18000 stops",
       "01355,A,1\n18000,Too far,2\n01500,C,3\n",
       {"entry 01355|A|1", "AddExternal: Section number '18000' on line 2 of file is invalid, processing stops."}},
      {"number abc stops", "abc,Title,2\n", {"AddExternal: Section number 'abc' on line 1 of file is invalid, processing stops."}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(steps(c.content), c.expected) << c.label;
}

TEST(ExternalEntryMapping, RecordToSectionInfoAndBack) {
  const struct {
    const char* label;
    int kind;
    char language;
    int linkUse;
    bool inContents;
    std::uint8_t selection, mask, bits;
  } cases[] = {
      {"information, English", 1, 'E', 1, true, 0x18, 0x01, 0x00},
      {"information, French, not listed", 1, 'F', 1, false, 0x08, 0x01, 0x01},
      {"with file, export", 2, 0, 1, true, 0x38, 0x18, 0x08},
      {"with file, both", 2, 'E', 2, true, 0x38, 0x19, 0x18},
      {"file only, print", 3, 0, 3, true, 0x30, 0x18, 0x10},
  };
  for (const auto& c : cases) {
    ExternalEntryData d = newExternalEntry();
    d.kind = c.kind;
    d.number = "09910";
    d.title = "Painting";
    d.dateText = "2026/12/15";
    d.pageCount = 12;
    d.language = c.language;
    d.linkUse = c.linkUse;
    d.inContents = c.inContents;
    store::SectionInfo info = newExternalInfo();
    applyExternalEntry(d, info);
    EXPECT_EQ(info.role, store::kRoleExternalEntry) << c.label;
    EXPECT_EQ(info.sourceKind, store::kSourceExternal) << c.label;
    EXPECT_EQ(info.status, store::kStatusExternal) << c.label;
    EXPECT_EQ(info.selectionBits, c.selection) << c.label;
    EXPECT_EQ(info.definedMask, c.mask) << c.label;
    EXPECT_EQ(info.definedBits, c.bits) << c.label;
    const bool information = c.kind != 3;
    EXPECT_EQ(info.number, information ? "09910" : "") << c.label;
    EXPECT_EQ(info.title, information ? "Painting" : "") << c.label;
    EXPECT_EQ(info.pageCount, information ? 12 : 0) << c.label;
    EXPECT_EQ(info.sectionDate, information ? "2026/12/15" : "") << c.label;

    const ExternalEntryData back = externalEntryOf(info, "/docs/painting.pdf");
    EXPECT_EQ(back.kind, c.kind) << c.label;
    EXPECT_EQ(back.language, information ? c.language : 0) << c.label;
    EXPECT_EQ(back.linkUse, c.kind == 1 ? 1 : c.linkUse) << c.label;
    EXPECT_EQ(back.inContents, c.inContents) << c.label;
    EXPECT_EQ(back.linkedPath, c.kind == 1 ? "" : "/docs/painting.pdf") << c.label;
    if (information) {
      EXPECT_EQ(back.number, "09910") << c.label;
    }
  }
  // Long values are cut to the record's fields.
  ExternalEntryData d = newExternalEntry();
  d.number = "1234567";
  d.title = std::string(100, 'T');
  d.dateText = std::string(20, '9');
  store::SectionInfo info = newExternalInfo();
  applyExternalEntry(d, info);
  EXPECT_EQ(info.number, "12345");
  EXPECT_EQ(info.title.size(), 79u);
  EXPECT_EQ(info.sectionDate.size(), 15u);
}

TEST(ExternalEntryControls, EnablingByKindAndListMode) {
  using C = ExternalEntryControls;
  // kindChoice, listMode, information, linked (path, browse, use), list (path, browse)
  const auto make = [](bool listBox, bool info, bool linked, bool list) {
    C c;
    c.kindChoice = true;
    c.listModeBox = listBox;
    c.information = info;
    c.linkedPath = c.linkedBrowse = c.linkUse = linked;
    c.listPath = c.listBrowse = list;
    return c;
  };
  EXPECT_EQ(externalEntryControls(1, 0, false, false), make(true, true, false, false));
  EXPECT_EQ(externalEntryControls(1, 0, true, false), make(true, false, false, true));
  EXPECT_EQ(externalEntryControls(2, 1, true, false), make(false, true, true, false));
  C kind3;
  kind3.linkedPath = kind3.linkedBrowse = kind3.linkUse = true;
  EXPECT_EQ(externalEntryControls(3, -1, false, false), kind3);
  C edit2;
  edit2.information = edit2.linkedPath = edit2.linkUse = true;
  EXPECT_EQ(externalEntryControls(2, -1, false, true), edit2);
  C edit1;
  edit1.information = true;
  EXPECT_EQ(externalEntryControls(1, -1, false, true), edit1);
}

class ExternalEntriesTest : public testing::TempHome {
 protected:
  // The dialog as a person fills it: the form is handed to the OK rule.
  struct DialogUi : testing::ScriptedUi {
    std::optional<ExternalEntryForm> fill;  // none: Cancel
    std::vector<ExternalEntryData> opened;
    bool editExternalEntry(ExternalEntryData& data, bool editing, std::string&) override {
      opened.push_back(data);
      if (!fill) return false;
      ExternalEntryForm f = formOf(data);
      const ExternalEntryForm& g = *fill;
      f.kindChoice = editing ? f.kindChoice : g.kindChoice;
      f.listMode = g.listMode;
      f.number = g.number;
      f.title = g.title;
      f.pageText = g.pageText;
      f.linkedPath = g.linkedPath;
      f.listPath = g.listPath;
      if (g.languageChoice >= 0) f.languageChoice = g.languageChoice;
      return acceptExternalEntry(f, editing, data, *this);
    }
  };

  void SetUp() override {
    TempHome::SetUp();
    slot_ = pio_.createProject(3, false, 1, at("p.spp"));
    ASSERT_GT(slot_, 0);
  }
  void TearDown() override {
    (void)pio_.closeProject(slot_);
    TempHome::TearDown();
  }
  std::vector<store::SectionEntry> entries() const {
    std::vector<store::SectionEntry> out;
    store::SectionFilter any;
    any.rules[0].role = store::kRoleExternalEntry;
    for (int h = pio_.findFirstSection(slot_, false, any); h != store::kNoSection; h = pio_.findNextSection(h, false, any)) {
      out.push_back(*pio_.sectionEntry(h));
    }
    return out;
  }
  ExternalEntryForm form(int kindChoice, const std::string& number) {
    ExternalEntryForm f;
    f.kindChoice = kindChoice;
    f.number = number;
    f.title = "Landscaping";
    f.pageText = "300";
    f.languageChoice = -1;
    return f;
  }

  store::KVTPIO pio_;
  int slot_ = 0;
  DialogUi ui_;
  std::string folder_;
};

TEST_F(ExternalEntriesTest, OkRulesOfTheDialog) {
  ExternalEntryData d = newExternalEntry();
  // A bad number keeps the dialog open after message 173.
  EXPECT_FALSE(acceptExternalEntry(form(0, "0"), false, d, ui_));
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, resourceText(kResInvalidSectionNumber));
  EXPECT_EQ(ui_.shown[0].buttons, kButtonsOkCancel);
  // In list mode the number is not looked at; a list file that is missing
  // or not given keeps the form open (turning list mode off would add one
  // entry with the untested number, here none).
  for (const std::string& path : {at("missing.txt"), std::string()}) {
    ExternalEntryForm list = form(0, "");
    list.listMode = true;
    list.listPath = path;
    EXPECT_FALSE(acceptExternalEntry(list, false, d, ui_)) << path;
    EXPECT_EQ(ui_.shown.back().text, "Warning: File of section numbers and titles '" + path + "' does not exist.");
  }
  writeAll(at("list.txt"), "01355,Summary,2\n");
  ExternalEntryForm list = form(0, "");
  list.listMode = true;
  list.listPath = at("list.txt");
  ASSERT_TRUE(acceptExternalEntry(list, false, d, ui_));
  EXPECT_TRUE(d.listMode);
  // The box left ticked when the second kind is chosen does not count.
  list = form(1, "02900");
  list.listMode = true;
  list.listPath = at("list.txt");
  ASSERT_TRUE(acceptExternalEntry(list, false, d, ui_));
  EXPECT_FALSE(d.listMode);
  EXPECT_EQ(d.kind, 2);
  // A linked file that does not exist makes kind 2 a kind 1; pages above
  // 254 become 255.
  ExternalEntryForm linked = form(1, "02900");
  linked.linkedPath = at("gone.pdf");
  ASSERT_TRUE(acceptExternalEntry(linked, false, d, ui_));
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.pageCount, 255);
  EXPECT_TRUE(d.linkedPath.empty());
  EXPECT_EQ(ui_.shown.back().text, "Warning: External file '" + at("gone.pdf") + "' does not exist.");
  // Editing an entry of the linked file only: no number to test; the link
  // use is taken back.
  ExternalEntryData fileOnly = newExternalEntry();
  fileOnly.kind = 3;
  ExternalEntryForm edit = formOf(fileOnly);
  edit.number.clear();
  edit.linkUseChoice = 2;
  const std::size_t shown = ui_.shown.size();
  ASSERT_TRUE(acceptExternalEntry(edit, true, fileOnly, ui_));
  EXPECT_EQ(fileOnly.linkUse, 3);
  EXPECT_EQ(fileOnly.kind, 3);
  EXPECT_EQ(ui_.shown.size(), shown);
}

TEST_F(ExternalEntriesTest, AddEntryWithLinkedFileStoresTheFileAndWithoutOneStoresNoData) {
  writeAll(at("landscape.pdf"), "%PDF-1.4 a landscape plan");
  const timespec times[2] = {{1700000000, 0}, {1700000000, 0}};  // 2023-11-14, local time
  ASSERT_EQ(::utimensat(AT_FDCWD, at("landscape.pdf").c_str(), times, 0), 0);
  ExternalEntryForm linked = form(1, "02900");
  linked.linkedPath = at("landscape.pdf");
  linked.pageText = "6";
  ui_.fill = linked;
  EXPECT_TRUE(addExternalEntry(pio_, slot_, ui_, folder_));
  ui_.fill = form(0, "02950");
  EXPECT_TRUE(addExternalEntry(pio_, slot_, ui_, folder_));
  ui_.fill.reset();
  EXPECT_FALSE(addExternalEntry(pio_, slot_, ui_, folder_));  // Cancel
  const auto added = entries();
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].info.number, "02900");
  EXPECT_EQ(added[0].info.pageCount, 6);
  EXPECT_EQ(added[0].info.sourceName, "landscape.pdf");
  EXPECT_EQ(added[0].info.versionDate.substr(0, 7), "2023/11");  // the linked file's time
  EXPECT_EQ(added[1].info.versionDate, store::stampDate());
  EXPECT_EQ(added[0].info.selectionBits, 0x38);
  EXPECT_EQ(added[1].info.selectionBits, 0x18);
  store::SectionFilter any;
  any.rules[0].role = store::kRoleExternalEntry;
  const int first = pio_.findFirstSection(slot_, false, any);
  std::string data, chunk;
  ASSERT_EQ(pio_.readSectionText(first, data), store::kStoreOk);
  EXPECT_EQ(data, "%PDF-1.4 a landscape plan");
  ASSERT_EQ(pio_.readSectionSource(first, chunk), store::kStoreOk);
  EXPECT_EQ(chunk, at("landscape.pdf"));
  EXPECT_TRUE(ui_.shown.empty()) << ui_.shown[0].text;
}

TEST_F(ExternalEntriesTest, ListFileAddsUntilABadLineAndKeepsWhatWasAdded) {
  writeAll(at("list.txt"), "01355\tGeneral Requirements\t12\r\n\r\n1355, Concrete, 4\r\n03300,Bad,251\r\n04000,Never,1\r\n");
  ExternalEntryForm list = form(0, "");
  list.listMode = true;
  list.listPath = at("list.txt");
  ui_.fill = list;
  EXPECT_TRUE(addExternalEntry(pio_, slot_, ui_, folder_));
  const auto added = entries();
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].info.number, "01355");
  EXPECT_EQ(added[0].info.title, "General Requirements");
  EXPECT_EQ(added[0].info.pageCount, 12);
  EXPECT_EQ(added[0].info.selectionBits, 0x18);
  EXPECT_EQ(added[0].info.role, store::kRoleExternalEntry);
  EXPECT_EQ(added[0].info.status, store::kStatusExternal);
  EXPECT_EQ(added[0].info.sectionDate, store::stampDate());
  EXPECT_EQ(added[1].info.number, "1355");
  EXPECT_EQ(added[1].info.title, "Concrete");
  ASSERT_EQ(ui_.shown.size(), 2u);
  EXPECT_EQ(ui_.shown[0].text.rfind("AddExternal: No delimiter detected on line 2 of file", 0), 0u);
  EXPECT_EQ(ui_.shown[1].text.rfind("AddExternal: Page count number '251' on line 4 of file is invalid", 0), 0u);
  EXPECT_NE(ui_.shown[1].text.find(at("list.txt")), std::string::npos);
}

TEST_F(ExternalEntriesTest, ListFileStopsWhenTheProjectIsFullAndKeepsWhatWasStored) {
  for (int i = 0; i < 1022; ++i) {
    store::SectionInfo info;
    ASSERT_GE(pio_.addSectionBuffer(slot_, info, "x", "x"), 0);
  }
  writeAll(at("list.txt"), "02900,A,1\n02950,B,2\n02970,C,3\n02980,D,4\n");
  ExternalEntryForm list = form(0, "");
  list.listMode = true;
  list.listPath = at("list.txt");
  ui_.fill = list;
  EXPECT_TRUE(addExternalEntry(pio_, slot_, ui_, folder_));  // the list shows the two stored
  EXPECT_EQ(entries().size(), 2u);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text.rfind("KVTPView: Unable to add section '' to the project, rc=-29.", 0), 0u);
  EXPECT_NE(ui_.shown[0].text.find("1024"), std::string::npos) << ui_.shown[0].text;
}

TEST_F(ExternalEntriesTest, ListFileThatCannotBeReadWholeAddsNothing) {
  // The file is there when the dialog looks, but too large to be a list.
  writeAll(at("huge.txt"), "01355,A,1\n" + std::string(kMaxListFileBytes, 'x'));
  ExternalEntryForm list = form(0, "");
  list.listMode = true;
  list.listPath = at("huge.txt");
  ui_.fill = list;
  EXPECT_FALSE(addExternalEntry(pio_, slot_, ui_, folder_));
  EXPECT_TRUE(entries().empty());
  ASSERT_EQ(ui_.shown.size(), 2u);
  EXPECT_EQ(ui_.shown[0].text.rfind("KVTPView: Error reading file '" + at("huge.txt") + "' to the project, rc=-46.", 0),
            0u);
  EXPECT_NE(ui_.shown[0].text.find("1024 KB"), std::string::npos) << ui_.shown[0].text;
  EXPECT_EQ(ui_.shown[1].text, "KVTPView: Unable to add section '' to the project, rc=-46.");
}

TEST(ListFile, TooLargeAndUtf8) {
  char pattern[] = "/tmp/kvt-list-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/big.txt") << std::string(kMaxListFileBytes + 1, 'x');
  std::ofstream(dir + "/utf8.txt") << "09910,Peinturage int\xc3\xa9rieur,3\n";
  std::string ignored;
  EXPECT_EQ(readListFile(dir, ignored), store::kReadFailed);
  std::string content;
  EXPECT_EQ(readListFile(dir + "/big.txt", content), store::kShortRead);
  EXPECT_TRUE(content.empty());
  EXPECT_EQ(readListFile(dir + "/none.txt", content), store::kFileMissing);
  ASSERT_EQ(readListFile(dir + "/utf8.txt", content), 0);
  EXPECT_EQ(content, "09910,Peinturage int\xe9rieur,3\n");
  // A spreadsheet's "CSV UTF-8" begins with a byte-order mark, which is
  // not part of the first section number.
  for (const std::string text : {"\xef\xbb\xbf" "09910,Peinturage int\xc3\xa9rieur,3\n", "\xef\xbb\xbf" "09910,Painting,3\n"}) {
    std::ofstream(dir + "/bom.txt", std::ios::trunc) << text;
    ASSERT_EQ(readListFile(dir + "/bom.txt", content), 0);
    const auto steps = readListLines(content);
    ASSERT_EQ(steps.size(), 1u) << content;
    EXPECT_EQ(steps[0].number, "09910") << steps[0].message;
    EXPECT_TRUE(steps[0].message.empty()) << steps[0].message;
  }
  fs::remove_all(dir);
}

TEST_F(ExternalEntriesTest, EditStartsWithTheEntrysValuesAndRewritesItsInfo) {
  ExternalEntryData d = newExternalEntry();
  d.number = "09910";
  d.title = "Painting";
  d.language = 'E';
  store::SectionInfo info = newExternalInfo();
  applyExternalEntry(d, info);
  const int handle = pio_.addSectionWithoutData(slot_, info, "");
  ASSERT_GE(handle, 0);
  // OK without changes: English stays selected, nothing is rewritten.
  ExternalEntryForm same = formOf(d);
  ui_.fill = same;
  EXPECT_FALSE(editExternalEntry(pio_, handle, ui_, folder_));
  ASSERT_EQ(ui_.opened.size(), 1u);
  EXPECT_EQ(ui_.opened[0].language, 'E');
  EXPECT_EQ(formOf(ui_.opened[0]).languageChoice, 1);
  EXPECT_EQ(pio_.sectionEntry(handle)->info, info);
  // A new title and French.
  ExternalEntryForm changed = same;
  changed.title = "Painting and Coating";
  changed.languageChoice = 2;
  ui_.fill = changed;
  EXPECT_TRUE(editExternalEntry(pio_, handle, ui_, folder_));
  const auto after = pio_.sectionEntry(handle)->info;
  EXPECT_EQ(after.title, "Painting and Coating");
  EXPECT_EQ(after.definedBits & 1, 1);
  EXPECT_EQ(after.role, store::kRoleExternalEntry);
}

}  // namespace
}  // namespace kvt::app
