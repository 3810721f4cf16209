// kvt contents on a project in a temporary folder: the List of Contents
// printed, stored once, found up to date, and checked after a change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli.h"
#include "cli_runner.h"

namespace kvt::cli {
namespace {

namespace fs = std::filesystem;

TEST(KvtContents, PrintsStoresAndChecksTheListOfContents) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kvt-contents";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string project = (dir / "p.spp").string();
  const std::string sample = std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt";
  ASSERT_EQ(kvt({"new", project}).code, kExitOk);
  ASSERT_EQ(kvt({"add", project, sample}).code, kExitOk);

  const Result printed = kvt({"contents", project});
  ASSERT_EQ(printed.code, kExitOk) << printed.err;
  // A section text: the signature line, then the identifier line.
  EXPECT_TRUE(printed.out.starts_with(std::string("\0\x03", 2)));
  EXPECT_NE(printed.out.find(std::string("\r\n\0A-KVT00000++\r\n", 17)), std::string::npos);
  EXPECT_NE(printed.out.find(std::string("\0Division 09 - Finishes\r\n@", 26)), std::string::npos);
  EXPECT_NE(printed.out.find(std::string("\0$END\r\n", 7)), std::string::npos);

  expectCliCases({
      {{"contents", project, "--check"}, kExitFailure, "", "has no List of Contents"},
      {{"contents", project, "--store"}, kExitOk, "1\n", ""},
      {{"contents", project, "--store"}, kExitOk, "1 (unchanged)", "up to date"},
      {{"contents", project, "--check"}, kExitOk, "is up to date", ""},
      {{"contents", project, "--store", "--check"}, kExitUsage, "", "not both"},
      {{"contents", project, "--titles", (dir / "none.db").string()}, kExitOk, std::string("\0Division 09\r\n", 14),
       "without division titles"},
  });
  ASSERT_EQ(kvt({"remove", project, "0"}).code, kExitOk);
  expectCliCases({
      {{"contents", project, "--check"}, kExitFailure, "09910: listed, but no longer in the project", ""},
      {{"contents", project, "--check", "--json"}, kExitFailure, "{\"finding\": \"gone\", \"number\": \"09910\"", ""},
      // The List of Contents is an editable section itself, never a row.
      {{"contents", project}, kExitOk, std::string("\0$TABLE\r\n\0$END\r\n", 16), ""},
  });
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kvt::cli
