// Older projects: the list-file and resource-file readers, the header layout
// an older header turns into, and the import into a new project, on
// projects made by the test generator and on damaged copies of them.
#include "store/older_project.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/older_project_builder.h"
#include "header/header_layout.h"
#include "store/byte_order.h"
#include "store/kvtpio.h"

namespace kvt::store {
namespace {

namespace fs = std::filesystem;
using testing::OlderHeader;
using testing::OlderSection;

class OlderProjects : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kvt-older-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

// Counts what the import reported and answers the missing-file question.
struct CountingMessages : OlderImportMessages {
  bool goOn = true;
  std::vector<std::string> missing;
  std::vector<std::pair<std::string, int>> notAdded;
  bool sectionFileMissing(std::string_view name) override {
    missing.emplace_back(name);
    return goOn;
  }
  void sectionFileNotAdded(std::string_view name, int code) override { notAdded.emplace_back(std::string(name), code); }
};

// ---- The list file ----------------------------------------------------------------

TEST(OlderProjectList, RecordsReadBackAsGenerated) {
  const OlderSection s{12345, "ES12345.KVT", std::string(79, 'T'), "C:\\KVT\\", 17, 0x6C2F, 0x2069};
  std::vector<OlderProjectRecord> records;
  OlderFault fault{};
  ASSERT_EQ(readOlderProjectList(testing::olderList({s, s}), records, fault), kStoreOk);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].number, 12345u);
  EXPECT_EQ(records[1].fileName, "ES12345.KVT");
  EXPECT_EQ(records[1].title, std::string(79, 'T'));
  EXPECT_EQ(records[1].folder, "C:\\KVT\\");
  EXPECT_EQ(records[1].pageCount, 17);
  EXPECT_EQ(records[1].dosTime, 0x6C2F);
  EXPECT_EQ(records[1].dosDate, 0x2069);
  EXPECT_EQ(dosDateText(0x2069), "1996/03/09");
  EXPECT_EQ(dosTimeText(0x6DAF), "13:45:30");
}

TEST(OlderProjectList, DamagedListsGiveTheirCodes) {
  const std::string one = testing::olderListRecord({1355, "A.KVT", "Waste", "", 1});
  OlderSection bigNumber{123456, "B.KVT", "Big", "", 1};
  OlderSection longTitle{1356, "C.KVT", std::string(80, 'x'), "", 1};
  std::string maxLengths = one;
  // Name and folder lengths that reach the end of their fields.
  maxLengths[kOlderFileName] = maxLengths[kOlderFolder] = static_cast<char>(255);
  struct Case {
    const char* label;
    std::string bytes;
    int code;
    OlderFault fault;
    std::size_t records;
  } cases[] = {
      {"empty list", "", kStoreOk, OlderFault::kNone, 0},
      {"string lengths of 255", maxLengths, kStoreOk, OlderFault::kNone, 1},
      {"one byte short", one.substr(0, kOlderRecordSize - 1), kOlderBadRecord, OlderFault::kListEndsInRecord, 0},
      {"a record and a half", one + one.substr(0, 400), kOlderBadRecord, OlderFault::kListEndsInRecord, 0},
      {"number above 99999 ends the list", one + testing::olderListRecord(bigNumber) + one, kOlderBadRecord,
       OlderFault::kBadNumber, 2},
      {"title of 80 ends the list", testing::olderListRecord(longTitle) + one, kOlderBadRecord,
       OlderFault::kTitleTooLong, 1},
      {"more records than a project holds", std::string((kOlderMaxRecords + 1) * kOlderRecordSize, '\0'), kTableFull,
       OlderFault::kListTooLarge, 0},
  };
  for (const Case& c : cases) {
    std::vector<OlderProjectRecord> records;
    OlderFault fault{};
    EXPECT_EQ(readOlderProjectList(c.bytes, records, fault), c.code) << c.label;
    EXPECT_EQ(fault, c.fault) << c.label;
    EXPECT_EQ(records.size(), c.records) << c.label;
  }
}

// ---- The resource file ------------------------------------------------------------

TEST(OlderProjectResource, HeaderValuesAndDamagedFiles) {
  const OlderHeader h = testing::kThreeLineHeader;
  const std::string good = testing::olderResource(h);
  std::string twentyThenJunk;
  for (int i = 0; i < kOlderResMaxRecords; ++i) twentyThenJunk += testing::olderResourceRecord("STR ", 1, "x");
  twentyThenJunk += "JUNK";
  std::string longLength = testing::olderResourceRecord("STR#", 1, "abc");
  putU32(reinterpret_cast<std::uint8_t*>(longLength.data()) + 6, 0xFFFFFFFFu);
  struct Case {
    const char* label;
    std::string bytes;
    int code;
    OlderFault fault;
    bool found;
  } cases[] = {
      {"as generated", good, kStoreOk, OlderFault::kNone, true},
      {"empty", "", kStoreOk, OlderFault::kNone, false},
      {"no HEDR 1000", testing::olderResourceRecord("HEDR", 999, std::string(32, '\1')), kStoreOk, OlderFault::kNone,
       false},
      {"unknown tag", testing::olderResourceRecord("ICON", 1, "x") + good, kResUnknownTag, OlderFault::kResUnknownTag,
       false},
      {"records after the twentieth are not read", twentyThenJunk, kStoreOk, OlderFault::kNone, false},
      {"head cut off", good.substr(0, 4), kShortRead, OlderFault::kResEndsInRecord, false},
      {"data past the end", longLength, kShortRead, OlderFault::kResEndsInRecord, false},
      {"header of 31 bytes", testing::olderResourceRecord("HEDR", 1000, std::string(31, '\1')), kShortRead,
       OlderFault::kHeaderTooShort, false},
  };
  for (const Case& c : cases) {
    OlderHeaderValues values{};
    bool found = false;
    OlderFault fault{};
    EXPECT_EQ(readOlderResource(c.bytes, values, found, fault), c.code) << c.label;
    EXPECT_EQ(fault, c.fault) << c.label;
    EXPECT_EQ(found, c.found) << c.label;
    if (c.found) {
      EXPECT_EQ(values, h) << c.label;
    }
  }
}

// ---- The header layout ------------------------------------------------------------

struct Boxes {
  int box[5][4];  // first column, last column, first line, last line
};

TEST(OlderHeaderLayout, ValuesBecomeBoxes) {
  struct Case {
    const char* label;
    OlderHeader h;
    int height;
    int width;
    Boxes boxes;
  } cases[] = {
      {"three lines: the default column layout",
       testing::kThreeLineHeader,
       3,
       72,
       {{{1, 25, 1, 3}, {27, 55, 1, 3}, {57, 72, 1, 1}, {57, 72, 2, 2}, {57, 72, 3, 3}}}},
      // Five lines, number on line 2, date on 4: the two extra lines go to
      // the number box (one line down) and the date box's end.
      {"five lines",
       {1, 5, 27, 55, 1, 5, 1, 25, 2, 2, 57, 72, 4, 4, 57, 72},
       5,
       72,
       {{{1, 25, 1, 5}, {27, 55, 1, 5}, {57, 72, 3, 4}, {57, 72, 3, 3}, {57, 72, 4, 5}}}},
      // Project and title boxes stop two columns before the next box.
      {"narrow boxes and a header starting on line 3",
       {3, 5, 20, 60, 3, 4, 1, 30, 3, 3, 50, 70, 5, 5, 50, 70},
       3,
       70,
       {{{1, 18, 1, 3}, {20, 48, 1, 3}, {50, 70, 1, 1}, {50, 70, 2, 2}, {50, 70, 3, 3}}}},
  };
  for (const Case& c : cases) {
    header::HeaderLayout layout;
    ASSERT_EQ(olderHeaderLayout(c.h, layout), kStoreOk) << c.label;
    EXPECT_EQ(layout.styleKind(), header::kColumnStyle) << c.label;
    EXPECT_EQ(layout.count, 5) << c.label;
    EXPECT_EQ(layout.height, c.height) << c.label;
    EXPECT_EQ(layout.width, c.width) << c.label;
    for (int i = 0; i < 5; ++i) {
      const header::FieldBox& b = layout.box(i + 1);
      EXPECT_EQ(b.code, header::kFirstFieldCode + i) << c.label << " box " << i + 1;
      const int got[4] = {b.firstColumn, b.lastColumn, b.firstLine, b.lastLine};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], c.boxes.box[i][k]) << c.label << " box " << i + 1 << " value " << k;
    }
  }
}

TEST(OlderHeaderLayout, ValuesOutsideAHeaderAreRefused) {
  OlderHeader h = testing::kThreeLineHeader;
  const struct {
    const char* label;
    int index;
    std::uint16_t value;
  } cases[] = {
      {"eleven lines", 1, 11}, {"width 0", 15, 0},        {"width 161", 15, 161},       {"number above the header", 8, 0},
      {"title ends before it starts", 3, 10}, {"huge column", 11, 0xFFFF}, {"lines upside down", 0, 4},
  };
  for (const auto& c : cases) {
    OlderHeader bad = h;
    bad[static_cast<std::size_t>(c.index)] = c.value;
    header::HeaderLayout layout = header::defaultLayout(header::kRowStyle);
    EXPECT_EQ(olderHeaderLayout(bad, layout), kOlderBadRecord) << c.label;
    EXPECT_EQ(layout.styleKind(), header::kRowStyle) << c.label << ": left as it was";
  }
}

// ---- The import -------------------------------------------------------------------

TEST_F(OlderProjects, GeneratedProjectImportsItsSections) {
  const fs::path list = testing::makeOlderProject(dir_, "River.Centre", KVT_SAMPLES_DIR);
  KVTPIO store;
  const int slot = store.createProject(5, true, 1);
  ASSERT_GT(slot, 0);
  CountingMessages messages;
  const OlderImportResult r = importOlderProject(store, slot, list.string(), messages);
  ASSERT_EQ(r.code, kStoreOk);
  EXPECT_EQ(r.imported, 2);
  EXPECT_EQ(messages.missing, std::vector<std::string>{"ES09920.KVT"});
  EXPECT_EQ(r.skipped, std::vector<std::string>{"ES09920.KVT"});

  header::HeaderLayout expected;
  ASSERT_EQ(olderHeaderLayout(testing::kThreeLineHeader, expected), kStoreOk);
  std::array<std::uint8_t, header::kLayoutRecordSize> expectedBytes{};
  header::encodeLayout(expected, expectedBytes);

  const auto* record = store.projectRecord(slot);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(getText(record->data() + kProjectName, kProjectNameSize), "River");
  EXPECT_EQ((*record)[kProjectLanguage], 0);
  EXPECT_TRUE(std::equal(expectedBytes.begin(), expectedBytes.end(), record->begin() + kProjectLayout));

  struct Want {
    std::string number, title, source;
    int pages;
  } want[] = {{"09910", "Painting", "ES09910.KVT", 6}, {"09911", "Peinture ext\xE9rieure", "ES09911.ZIR", 4}};
  int i = 0;
  for (int h = store.findFirstSection(slot, true, {}); h != kNoSection; h = store.findNextSection(h, true, {}), ++i) {
    ASSERT_LT(i, 2);
    const auto entry = store.sectionEntry(h);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->info.number, want[i].number);
    EXPECT_EQ(entry->info.title, want[i].title);
    EXPECT_EQ(entry->info.sourceName, want[i].source);
    EXPECT_EQ(entry->info.pageCount, want[i].pages);
    EXPECT_EQ(entry->info.status, kStatusImported);
    EXPECT_EQ(entry->layout, expectedBytes);
    std::string text;
    ASSERT_EQ(store.readSectionText(h, text), kStoreOk);
    EXPECT_EQ(text, testing::readFileBytes(fs::path(KVT_SAMPLES_DIR) /
                                           (i == 0 ? "09910_painting.kvt" : "09910_painting.zir")));
  }
  EXPECT_EQ(i, 2);
  EXPECT_EQ(testing::readFileBytes(list), testing::olderList(testing::demoOlderSections(dir_))) << "list untouched";
  (void)store.closeProject(slot);
}

TEST_F(OlderProjects, FailuresGiveTheirCodeAndFreeTheSlot) {
  const fs::path sample = fs::path(KVT_SAMPLES_DIR) / "09910_painting.kvt";
  const std::string folder = dir_.string() + "/";
  const OlderSection first{1355, "A.KVT", "First", folder, 1};
  struct Case {
    const char* label;
    std::string list;  // nullopt-like: "-" for no list file
    std::string res;   // "-" for no resource file
    bool cancel;
    int code;
    OlderFault fault;
    std::string faultFile;  // "prj" or "res"
    std::size_t missingAsked;
  } cases[] = {
      {"no resource file", testing::olderList({first}), "-", false, kFileMissing, OlderFault::kResMissing, "res", 0},
      {"no list file", "-", testing::olderResource(testing::kThreeLineHeader), false, kFileMissing,
       OlderFault::kListMissing, "prj", 0},
      {"unknown resource tag", testing::olderList({first}), testing::olderResourceRecord("ICON", 1, ""), false,
       kResUnknownTag, OlderFault::kResUnknownTag, "res", 0},
      {"truncated record", testing::olderList({first}).substr(0, 500),
       testing::olderResource(testing::kThreeLineHeader), false, kOlderBadRecord, OlderFault::kListEndsInRecord,
       "prj", 0},
      {"second record numbered 123456",
       testing::olderList({first, {123456, "GONE.KVT", "Big", "", 1}, first}),
       testing::olderResource(testing::kThreeLineHeader), false, kOlderBadRecord, OlderFault::kBadNumber, "prj", 1},
      {"cancel at a missing file", testing::olderList({{1356, "GONE.KVT", "Gone", "", 1}, first}),
       testing::olderResource(testing::kThreeLineHeader), true, kStoreOk, OlderFault::kNone, "", 1},
      {"huge list file", std::string((kOlderMaxRecords + 1) * kOlderRecordSize, '\0'),
       testing::olderResource(testing::kThreeLineHeader), false, kTableFull, OlderFault::kListTooLarge, "prj", 0},
  };
  fs::copy_file(sample, dir_ / "A.KVT", fs::copy_options::overwrite_existing);
  for (const Case& c : cases) {
    const fs::path list = dir_ / "old.prj";
    const fs::path res = dir_ / "old.res";
    fs::remove(list);
    fs::remove(res);
    if (c.list != "-") testing::writeFileBytes(list, c.list);
    if (c.res != "-") testing::writeFileBytes(res, c.res);
    KVTPIO store;
    const int slot = store.createProject(5, false, 1);
    ASSERT_GT(slot, 0) << c.label;
    CountingMessages messages;
    messages.goOn = !c.cancel;
    const OlderImportResult r = importOlderProject(store, slot, list.string(), messages);
    EXPECT_EQ(r.code, c.code) << c.label;
    EXPECT_EQ(r.fault, c.fault) << c.label;
    EXPECT_EQ(r.cancelled, c.cancel) << c.label;
    EXPECT_EQ(r.file, c.faultFile.empty() ? std::string() : (dir_ / ("old." + c.faultFile)).string()) << c.label;
    EXPECT_EQ(messages.missing.size(), c.missingAsked) << c.label;
    EXPECT_FALSE(store.slotInUse(slot)) << c.label << ": the new project is thrown away";
    if (c.list != "-") {
      EXPECT_EQ(testing::readFileBytes(list), c.list) << c.label << ": list untouched";
    }
  }
}

TEST_F(OlderProjects, UnusableSectionFilesAreSkippedByName) {
  testing::writeFileBytes(dir_ / "EMPTY.KVT", "");
  fs::create_directory(dir_ / "FOLDER.KVT");
  fs::copy_file(fs::path(KVT_SAMPLES_DIR) / "09910_painting.kvt", dir_ / "A.KVT");
  std::string nulName("A.K\0T", 5);
  const std::vector<OlderSection> sections = {
      {1, "EMPTY.KVT", "Empty", "", 1},
      {2, "FOLDER.KVT", "A folder", "", 1},
      {3, nulName, "NUL in the name", "", 1},
      {4, "", "No name", "", 1},
      {5, "..\\..\\A.KVT", "Found by its base name beside the list", "Z:\\NOWHERE\\", 1},
  };
  testing::writeFileBytes(dir_ / "old.prj", testing::olderList(sections));
  testing::writeFileBytes(dir_ / "old.res", testing::olderResource(testing::kThreeLineHeader));
  KVTPIO store;
  const int slot = store.createProject(5, false, 1);
  ASSERT_GT(slot, 0);
  CountingMessages messages;
  const OlderImportResult r = importOlderProject(store, slot, (dir_ / "old.prj").string(), messages);
  ASSERT_EQ(r.code, kStoreOk);
  EXPECT_EQ(r.imported, 1);
  ASSERT_EQ(messages.notAdded.size(), 1u);
  EXPECT_EQ(messages.notAdded[0].first, "EMPTY.KVT");
  EXPECT_EQ(messages.notAdded[0].second, kShortRead);
  EXPECT_EQ(messages.missing.size(), 3u);
  EXPECT_EQ(r.skipped.size(), 4u);
  (void)store.closeProject(slot);
}

}  // namespace
}  // namespace kvt::store
