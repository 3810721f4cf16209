// The division titles database: the shipped file, and files that cannot
// serve (missing, damaged, without the table), each with its reason.
#include "platform/division_titles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kvt::platform {
namespace {

namespace fs = std::filesystem;

TEST(DivisionTitles, TheShippedDatabaseNamesEveryDivisionInBothLanguages) {
  std::vector<DivisionRecord> records;
  std::string error;
  ASSERT_TRUE(readDivisionTitles(divisionTitlesPath(KVT_SHARE_DIR "/"), records, error)) << error;
  ASSERT_EQ(records.size(), 16u);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
    EXPECT_EQ(records[i].division, number);
    EXPECT_FALSE(records[i].english.empty()) << number;
    EXPECT_FALSE(records[i].french.empty()) << number;
  }
  EXPECT_EQ(records[0].english, "General Requirements");
  EXPECT_EQ(records[0].french, "Exigences g\u00e9n\u00e9rales");
  ASSERT_TRUE(readDivisionTitles(divisionTitlesPath(KVT_SHARE_DIR "/"), records, error, 5));
  EXPECT_EQ(records.size(), 5u);
}

TEST(DivisionTitles, FilesThatCannotServeSayWhy) {
  const fs::path dir = fs::temp_directory_path() / ("kvt_titles_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string damaged = (dir / "damaged.db").string();
  std::ofstream(damaged) << std::string(4096, 'x');
  const std::string noTable = (dir / "other.db").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(noTable.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Other (x INTEGER);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const std::string missing = (dir / "missing.db").string();

  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {missing, "does not exist"},
      {damaged, "not a database"},
      {noTable, "no such table: Titles"},
  };
  for (const Case& c : cases) {
    std::vector<DivisionRecord> records{DivisionRecord{}};
    std::string error;
    EXPECT_FALSE(readDivisionTitles(c.path, records, error)) << c.path;
    EXPECT_TRUE(records.empty()) << c.path;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(missing)) << "a read-only open never creates the file";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kvt::platform
