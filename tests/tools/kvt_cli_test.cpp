// The kvt command-line tool, run in process through the same entry point as
// the program: usage errors, unreadable files, and the element listing of
// the bundled samples against their golden JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace kvt::cli {
namespace {

struct Result {
  int code;
  std::string out;
  std::string err;
};

Result runKvt(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runMain(args, out, err);
  return {code, out.str(), err.str()};
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string tempFile(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(KvtCli, HelpAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string inOut;  // expected in stdout
    std::string inErr;  // expected in stderr
  };
  const std::string sample = std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt";
  const std::vector<Case> cases = {
      {{"--help"}, kExitOk, "parse", ""},
      {{"parse", "--help"}, kExitOk, "--skip-first", ""},
      {{}, kExitUsage, "", "Usage: kvt COMMAND"},
      {{"frobnicate"}, kExitUsage, "", "unknown command 'frobnicate'"},
      {{"parse"}, kExitUsage, "", "no FILE given"},
      {{"parse", sample, "--tabs", "5"}, kExitUsage, "", "--tabs must be 0, 1, 2 or 3"},
      {{"parse", sample, "--tabs"}, kExitUsage, "", "--tabs needs a value"},
      {{"parse", sample, "--colour"}, kExitUsage, "", "unknown option '--colour'"},
      {{"parse", sample, sample}, kExitUsage, "", "only one FILE"},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const auto& a : c.args) label += a + " ";
    SCOPED_TRACE(label);
    const Result r = runKvt(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
  }
}

TEST(KvtCli, MissingFileIsOneLineNamingTheFile) {
  const Result r = runKvt({"parse", "/nonexistent/dir/01355.spd"});
  EXPECT_EQ(r.code, kExitFailure);
  EXPECT_EQ(r.err, "kvt parse: cannot open '/nonexistent/dir/01355.spd': No such file or directory\n");
  EXPECT_TRUE(r.out.empty());
}

TEST(KvtCli, DirectoryIsAFailureNotACrash) {
  const Result r = runKvt({"parse", ::testing::TempDir()});
  EXPECT_EQ(r.code, kExitFailure);
  EXPECT_NE(r.err.find(::testing::TempDir()), std::string::npos) << r.err;
}

// The samples in share/samples are parsed exactly as their golden listings say.
TEST(KvtCli, SamplesMatchGoldenJson) {
  struct Case {
    std::string file;
    std::string tabs;
  };
  for (const Case& c : {Case{"09910_painting.kvt", "0"}, Case{"09910_painting.zir", "1"}}) {
    SCOPED_TRACE(c.file);
    const Result r = runKvt({"parse", std::string(KVT_SAMPLES_DIR) + "/" + c.file, "--skip-first",
                             "--tabs", c.tabs, "--json"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.out, readAll(std::string(KVT_TEST_DATA_DIR) + "/golden/" + c.file + ".json"));
  }
}

// Texts leave the tool as UTF-8: DOS bytes through the DOS-to-Windows table,
// then Windows-1252; control bytes are escaped.
TEST(KvtCli, JsonTextsAreUtf8) {
  // Header "Caf\x82 \xF8", a blank line, then a free-text line holding a NUL
  // byte and a tab.
  using namespace std::string_literals;
  const std::string bytes = "\x00" "Caf\x82 10\xF8" "C\r\n"s + "\x00\r\n"s + "\x00" "a\tb\x01" "\r\n"s;
  const std::string path = tempFile("kvt_cli_utf8.spd", bytes);
  const Result r = runKvt({"parse", path, "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_NE(r.out.find("\"text\": \"Caf\xC3\xA9 10\xC2\xB0" "C\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"text\": \"a\\tb\\u0001\""), std::string::npos) << r.out;
}

TEST(KvtCli, EmptyFileGivesAnEmptyList) {
  const std::string path = tempFile("kvt_cli_empty.spd", "");
  const Result json = runKvt({"parse", path, "--json"});
  EXPECT_EQ(json.code, kExitOk);
  EXPECT_EQ(json.out, "[]\n");
  const Result listing = runKvt({"parse", path});
  EXPECT_EQ(listing.code, kExitOk);
  EXPECT_NE(listing.out.find("0 elements"), std::string::npos) << listing.out;
}

TEST(KvtCli, ListingShowsKindsNumbersAndLines) {
  const Result r = runKvt({"parse", std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", "--skip-first"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_NE(r.out.find("section text"), std::string::npos);
  EXPECT_NE(r.out.find("Tabs: KVT format"), std::string::npos);
  EXPECT_NE(r.out.find("Title     code  -6  form 1  number \"1.1\"  gap 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("| Keep the temperature at or above 10\xC2\xB0" "C during"), std::string::npos);
}

}  // namespace
}  // namespace kvt::cli
