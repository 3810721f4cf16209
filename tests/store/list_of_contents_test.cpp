// The List of Contents of a small project: its exact text in English and
// French, what each option bit changes, the number rule, the top and
// bottom files, storing and building again, and the check against the
// project.
#include "store/list_of_contents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "section/char_table.h"

namespace kvt::store {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string sample() {
  std::ifstream in(std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text as lines: a level-0 line is its text, an attribute line "@" and
// its text.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    std::string_view l = text.substr(0, end);
    if (!l.empty() && l.front() == '\0') l.remove_prefix(1);
    lines.emplace_back(l);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

std::string rule(std::size_t n) { return "@" + std::string(n, '_'); }

const std::vector<DivisionTitle> kTitles = {
    {"09", "Finishes"}, {"01", "General Requirements"}, {"02", "Site Work"}, {"01", "Not this one"}};
const std::vector<DivisionTitle> kFrenchTitles = {
    {"09", "Rev\xEAtements de finition"}, {"01", "Exigences g\xE9n\xE9rales"}, {"02", "Travaux d'emplacement"}};

class ListOfContents : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kvt_loc_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    for (int s = 1; s <= kSlotCount; ++s) {
      if (pio_.slotInUse(s)) (void)pio_.closeProject(s);
    }
    fs::remove_all(dir_);
  }

  int add(int slot, SectionInfo info, const std::string& text = sample()) {
    const int h = pio_.addSectionBuffer(slot, info, text, "s.kvt");
    EXPECT_GE(h, 0) << info.number;
    return h;
  }
  static SectionInfo section(std::string number, std::string title, int pages,
                             std::uint32_t kind = kSourceSectionText) {
    SectionInfo i;
    i.sourceKind = kind;
    i.status = kStatusEdited;
    i.number = std::move(number);
    i.title = std::move(title);
    i.pageCount = static_cast<std::uint8_t>(pages);
    return i;
  }

  // The fixture project: sections of divisions 01, 02 (an external entry)
  // and 09, one of a division the titles lack (99), and versions that are
  // never listed.
  int project(bool french, std::uint8_t options) {
    const int slot = pio_.createProject(3, french, 1, (dir_ / "p.spp").string());
    EXPECT_GT(slot, 0);
    (*pio_.editProjectRecord(slot))[kProjectLocOptions] = options;
    add(slot, section("09910", "Painting", 7));
    add(slot, section("01355", "Security", 12));
    add(slot, section("99100", "Odd Items", 1));
    add(slot, section("01110", "Summary of Work", 3));
    add(slot, section("03300", "Cast-in-Place Concrete", 5, kSourceSgmlMaster), "<sect></sect>");
    SectionInfo listed = section("02230", "Site Clearing", 2, kSourceExternal);
    listed.role = kRoleExternalEntry;
    listed.status = kStatusExternal;
    listed.selectionBits = 0x08 | kSelectionInLoc;
    add(slot, listed, "external");
    SectionInfo unlisted = listed;
    unlisted.number = "02315";
    unlisted.selectionBits = 0x08;
    add(slot, unlisted, "external");
    const int gone = add(slot, section("04050", "Masonry", 4));
    EXPECT_EQ(pio_.stampSection(gone), kStoreOk);
    return slot;
  }

  fs::path dir_;
  KVTPIO pio_;
};

// The header every build of the fixture has: the sample's project name and
// date, the List of Contents title and number.
std::vector<std::string> headerLines(bool french) {
  const std::string title = french ? "Table des mati\x8Ares" : "List of Contents";
  std::string first = "Riverside Community       " + title;
  first.resize(56, ' ');
  return {"A-KVT00000++",
          rule(72),
          first + "Section   00000",
          "Centre, Phase 2                                         Page  1",
          "Renovation                                              2026-12-15",
          rule(72),
          "",
          ""};
}

TEST_F(ListOfContents, EnglishWithTheDefaultOptionsIsExactly) {
  const int slot = project(false, kLocDivisionTitles | kLocDivisionWord | kLocUnderline);
  const LocBuild b = buildListOfContents(pio_, slot, &kTitles);
  ASSERT_EQ(b.outcome, LocOutcome::kBuilt);
  EXPECT_TRUE(b.messages.empty());
  std::vector<std::string> expected = headerLines(false);
  const std::vector<std::string> table = {
      "$COLS 9 R68",
      "Section Title                                                      Pages",
      "@_______ _____                                                      _____",
      "$TABLE",
      "",
      "$COLS",
      "Division 01 - General Requirements",
      rule(34),
      "$COLS 9 R73",
      "01110   Summary of Work                                                3",
      "01355   Security                                                      12",
      "",
      "$COLS",
      "Division 02 - Site Work",
      rule(23),
      "$COLS 9 R73",
      "02230   Site Clearing                                                  2",
      "",
      "$COLS",
      "Division 09 - Finishes",
      rule(22),
      "$COLS 9 R73",
      "09910   Painting                                                       7",
      "",
      "$COLS",
      "Division 99 - Unknown",
      rule(21),
      "$COLS 9 R73",
      "99100   Odd Items                                                      1",
      "$END",
  };
  expected.insert(expected.end(), table.begin(), table.end());
  EXPECT_EQ(linesOf(b.text), expected);
  EXPECT_EQ(b.number, "00000");
  // Every row of a five-character number and a page count below 100 is W long.
  for (const std::string& l : linesOf(b.text)) {
    if (l.starts_with("01355")) {
      EXPECT_EQ(l.size(), 72u);
    }
  }
}

TEST_F(ListOfContents, FrenchTakesFrenchWordsAndTitles) {
  const int slot = project(true, kLocDivisionTitles | kLocDivisionWord | kLocUnderline);
  const LocBuild b = buildListOfContents(pio_, slot, &kFrenchTitles);
  ASSERT_EQ(b.outcome, LocOutcome::kBuilt);
  const std::vector<std::string> lines = linesOf(b.text);
  const std::vector<std::string> header = headerLines(true);
  ASSERT_GT(lines.size(), header.size() + 7);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8), header);
  EXPECT_EQ(lines[9], "Section Titre                                                      Pages");
  EXPECT_EQ(lines[14], "Division 01 - Exigences g\x82n\x82rales");  // é is 0x82 in the DOS code page
  EXPECT_EQ(lines[15], rule(33));
  EXPECT_EQ(b.title, "Table des mati\x8Ares");
}

// What each option bit does to the headings of division 01 (known) and 99
// (not in the titles): the lines between "$COLS" and "$COLS 9 R73".
TEST_F(ListOfContents, EachOptionBitShapesTheDivisionHeadings) {
  struct Case {
    std::uint8_t options;
    std::vector<std::string> division01;
    std::vector<std::string> division99;
  };
  const Case cases[] = {
      {0, {""}, {""}},
      {kLocDivisionTitles, {"General Requirements"}, {"Unknown"}},
      {kLocDivisionWord, {"Division 01"}, {"Division 99"}},
      {kLocUnderline, {""}, {""}},  // an empty heading gets no underline
      {kLocDivisionWord | kLocUnderline, {"Division 01", rule(11)}, {"Division 99", rule(11)}},
      {kLocDivisionTitles | kLocUnderline, {"General Requirements", rule(20)}, {"Unknown", rule(7)}},
      {kLocDivisionTitles | kLocDivisionWord, {"Division 01 - General Requirements"}, {"Division 99 - Unknown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("options " + std::to_string(c.options));
    const int slot = project(false, c.options);
    const LocBuild b = buildListOfContents(pio_, slot, &kTitles);
    ASSERT_EQ(b.outcome, LocOutcome::kBuilt);
    const std::vector<std::string> lines = linesOf(b.text);
    auto headingAfter = [&](const std::string& row) {
      const auto at = std::find(lines.begin(), lines.end(), row);
      EXPECT_NE(at, lines.end()) << row;
      if (at == lines.end()) return std::vector<std::string>{};
      auto cols = at;
      while (cols != lines.begin() && *cols != "$COLS 9 R73") --cols;
      auto start = cols;
      while (start != lines.begin() && *start != "$COLS") --start;
      return std::vector<std::string>(start + 1, cols);
    };
    EXPECT_EQ(headingAfter("01110   Summary of Work                                                3"), c.division01);
    EXPECT_EQ(headingAfter("99100   Odd Items                                                      1"), c.division99);
    ASSERT_EQ(pio_.closeProject(slot), kStoreOk);
    fs::remove(dir_ / "p.spp");
  }
}

TEST_F(ListOfContents, WithoutADatabaseTheHeadingsHaveNoTitles) {
  const int slot = project(false, kLocDivisionTitles | kLocDivisionWord | kLocUnderline);
  const LocBuild b = buildListOfContents(pio_, slot, nullptr);
  ASSERT_EQ(b.outcome, LocOutcome::kBuilt);
  const std::vector<std::string> lines = linesOf(b.text);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Division 01"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Division 99 - Unknown"), lines.end());
  // An empty table is a database without records: every title is unknown.
  const std::vector<DivisionTitle> none;
  const LocBuild empty = buildListOfContents(pio_, slot, &none);
  const std::vector<std::string> emptyLines = linesOf(empty.text);
  EXPECT_NE(std::find(emptyLines.begin(), emptyLines.end(), "Division 01 - Unknown"), emptyLines.end());
}

TEST_F(ListOfContents, TopAndBottomFiles) {
  const int slot = project(false, kLocTopFile | kLocBottomFile);
  std::string hundred;
  for (int i = 1; i <= 100; ++i) hundred += "Line " + std::to_string(i) + "\r\n";
  SectionInfo top;
  top.role = kRoleLocTop;
  top.status = kStatusLocFile;
  add(slot, top, hundred);
  SectionInfo bottom = top;
  bottom.role = kRoleLocBottom;
  add(slot, bottom, "Issued for tender\nEnd of list");  // LF only, no LF at the end
  const LocBuild b = buildListOfContents(pio_, slot, &kTitles);
  ASSERT_EQ(b.outcome, LocOutcome::kBuilt);
  const std::vector<std::string> lines = linesOf(b.text);
  // 81 top lines after the header's two empty lines, then one empty line.
  EXPECT_EQ(lines[8], "Line 1");
  EXPECT_EQ(lines[8 + 80], "Line 81");
  EXPECT_EQ(lines[8 + 81], "");
  EXPECT_EQ(lines[8 + 82], "$COLS 9 R68");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
            (std::vector<std::string>{"99100   Odd Items                                                      1", "",
                                      "Issued for tender", "End of list", "$END"}));
  ASSERT_EQ(b.messages.size(), 1u);
  EXPECT_EQ(b.messages[0].resource, kResLocTopTooLong);
  EXPECT_EQ(b.messages[0].argument, "81");
  EXPECT_EQ(b.messages[0].icon, LocIcon::kWarning);

  // A bottom file of 100 lines comes in whole, with a warning.
  const int bottom100 = pio_.findSectionByRole(slot, kRoleLocBottom);
  ASSERT_EQ(pio_.stampSection(bottom100), kStoreOk);
  add(slot, bottom, hundred);
  (*pio_.editProjectRecord(slot))[kProjectLocOptions] = kLocBottomFile;
  const LocBuild again = buildListOfContents(pio_, slot, &kTitles);
  const std::vector<std::string> againLines = linesOf(again.text);
  EXPECT_EQ(againLines[againLines.size() - 2], "Line 100");
  ASSERT_EQ(again.messages.size(), 1u);
  EXPECT_EQ(again.messages[0].resource, kResLocBottomLong);
  EXPECT_EQ(again.messages[0].argument, "100");
}

TEST_F(ListOfContents, NumberRule) {
  struct Case {
    std::string field;
    std::string existing;
    std::string number;
  };
  const Case cases[] = {
      {"001", "", "00001"}, {"12", "", "00012"},     {"999", "", "00999"},  {"", "", "00000"},
      {"", "00042", "00042"}, {"7", "00042", "00007"}, {" 5", "", "00005"}, {"12x", "", "00012"},
      {"-5", "00042", "00042"},  // no digits first: as if empty
      {"abc", "", "00000"},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, kProjectRecordSize> record = newProjectRecord(false, 1);
    std::fill_n(record.begin() + kProjectLocNumber, 4, std::uint8_t{0});
    std::copy(c.field.begin(), c.field.end(), record.begin() + kProjectLocNumber);
    EXPECT_EQ(locNumber(record, c.existing), c.number) << "'" << c.field << "' with '" << c.existing << "'";
  }
}

TEST_F(ListOfContents, StoredOnceThenAsNewVersionsOnlyWhenChanged) {
  const int slot = project(false, 7);
  std::copy_n("012", 3, pio_.editProjectRecord(slot)->begin() + kProjectLocNumber);
  LocBuild b = buildListOfContents(pio_, slot, &kTitles);
  storeListOfContents(pio_, slot, b);
  ASSERT_EQ(b.outcome, LocOutcome::kStored);
  const auto e = pio_.sectionEntry(b.handle);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->info.selectionBits, kSelectionLoc);
  EXPECT_EQ(e->info.number, "00012");
  EXPECT_EQ(e->info.title, "List of Contents");
  EXPECT_EQ(e->info.sectionDate, "2026-12-15");
  EXPECT_EQ(e->info.status, kStatusEdited);
  EXPECT_EQ(e->info.pageCount, 0);
  EXPECT_EQ(e->format.flags & (kFormatValid | kFormatFrench), kFormatValid);
  std::string stored;
  ASSERT_EQ(pio_.readSectionText(b.handle, stored, true), kStoreOk);
  EXPECT_EQ(stored, b.text);
  // Stored with the project's signature line, so that it is a section text.
  ASSERT_EQ(pio_.readSectionText(b.handle, stored, false), kStoreOk);
  EXPECT_TRUE(hasSignatureLine(stored));
  EXPECT_EQ(stored, b.sectionText());
  EXPECT_EQ(b.signatureLine, pio_.projectSignatureLine(slot));
  EXPECT_EQ(findListOfContents(pio_, slot), b.handle);

  // The List of Contents is never one of its own rows.
  LocBuild same = buildListOfContents(pio_, slot, &kTitles);
  EXPECT_EQ(same.text, b.text);
  storeListOfContents(pio_, slot, same);
  EXPECT_EQ(same.outcome, LocOutcome::kUnchanged);
  ASSERT_EQ(same.messages.size(), 1u);
  EXPECT_EQ(same.messages[0].resource, kResLocUnchanged);
  EXPECT_EQ(findListOfContents(pio_, slot), b.handle);

  // A changed project gives a new version that keeps the mark.
  add(slot, section("09250", "Gypsum Board", 4));
  LocBuild changed = buildListOfContents(pio_, slot, &kTitles);
  storeListOfContents(pio_, slot, changed);
  ASSERT_EQ(changed.outcome, LocOutcome::kStored);
  EXPECT_NE(changed.handle, b.handle);
  EXPECT_EQ(findListOfContents(pio_, slot), changed.handle);
  EXPECT_TRUE(pio_.sectionEntry(b.handle)->removed());
  EXPECT_EQ(pio_.sectionEntry(changed.handle)->info.selectionBits & 0x07, kSelectionLoc);
}

TEST_F(ListOfContents, ProjectsItCannotBeBuiltFor) {
  // Only SGML masters and external entries: no editable section.
  const int slot = pio_.createProject(3, false, 1, (dir_ / "p.spp").string());
  add(slot, section("03300", "Concrete", 5, kSourceSgmlMaster), "<sect></sect>");
  LocBuild b = buildListOfContents(pio_, slot, &kTitles);
  EXPECT_EQ(b.outcome, LocOutcome::kNotBuilt);
  ASSERT_EQ(b.messages.size(), 1u);
  EXPECT_EQ(b.messages[0].text, kLocNoEditableSection);

  // Sections without a header block: nothing to take the name from.
  add(slot, section("01110", "Summary", 1), "\0PART 1 - GENERAL\r\n"s);
  b = buildListOfContents(pio_, slot, &kTitles);
  EXPECT_EQ(b.outcome, LocOutcome::kNotBuilt);
  ASSERT_EQ(b.messages.size(), 1u);
  EXPECT_EQ(b.messages[0].resource, kResLocNoHeader);
  EXPECT_EQ(findListOfContents(pio_, slot), kNoSection);
}

TEST_F(ListOfContents, CheckFindsGoneMissingAndChangedSections) {
  const int slot = project(false, 7);
  // One number twice, listed twice: each listing pairs with its own row.
  add(slot, section("05500", "Metal Fabrications", 2));
  add(slot, section("05500", "Ornamental Metal", 3));
  LocBuild b = buildListOfContents(pio_, slot, &kTitles);
  storeListOfContents(pio_, slot, b);
  ASSERT_EQ(b.outcome, LocOutcome::kStored);
  EXPECT_TRUE(checkListOfContents(pio_, slot).findings.empty());

  // 01110 removed; 05120 added; 09910 grows to 123 pages; 01355 renamed.
  std::vector<int> handles;
  const SectionFilter all;
  for (int h = pio_.findFirstSection(slot, true, all); h != kNoSection; h = pio_.findNextSection(h, true, all)) {
    handles.push_back(h);
  }
  for (const int h : handles) {
    const auto e = pio_.sectionEntry(h);
    if (e->info.number == "01110" || e->info.number == "01355") {
      ASSERT_EQ(pio_.stampSection(h), kStoreOk);
    } else if (e->info.number == "09910") {
      ASSERT_EQ(pio_.setSectionPageCount(h, 123), kStoreOk);
    }
  }
  add(slot, section("01355", "Security Measures", 12));
  add(slot, section("05120", "Structural Steel", 6));
  const LocCheck c = checkListOfContents(pio_, slot);
  ASSERT_TRUE(c.found);
  struct Expected {
    LocFindingKind kind;
    std::string number, listed, current;
  };
  const std::vector<Expected> expected = {
      {LocFindingKind::kGone, "01110", "Summary of Work", ""},
      {LocFindingKind::kTitleChanged, "01355", "Security", "Security Measures"},
      {LocFindingKind::kMissing, "05120", "", "Structural Steel"},
      {LocFindingKind::kPagesChanged, "09910", "7", "123"},
  };
  ASSERT_EQ(c.findings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].number);
    EXPECT_EQ(c.findings[i].kind, expected[i].kind);
    EXPECT_EQ(c.findings[i].number, expected[i].number);
    EXPECT_EQ(c.findings[i].listed, expected[i].listed);
    EXPECT_EQ(c.findings[i].current, expected[i].current);
  }

  // Built again, the row of 123 pages still ends at column 72.
  LocBuild again = buildListOfContents(pio_, slot, &kTitles);
  const std::vector<std::string> lines = linesOf(again.text);
  const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("09910"); });
  ASSERT_NE(row, lines.end());
  EXPECT_EQ(*row, "09910   Painting                                                     123");
  storeListOfContents(pio_, slot, again);
  EXPECT_TRUE(checkListOfContents(pio_, slot).findings.empty());
}

}  // namespace
}  // namespace kvt::store
