// kvt import-project on older projects made by the test generator: the new
// project's sections, titles, numbers and header layout as kvt list, info
// and header show them, and damaged older projects that import nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/older_project_builder.h"
#include "cli.h"
#include "cli_runner.h"

namespace kvt::cli {
namespace {

namespace fs = std::filesystem;

class KvtImportProject : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs the tests side by side.
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("kvt-import-project-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(KvtImportProject, GeneratedProjectComesOverWithItsSectionsAndLayout) {
  const fs::path list = testing::makeOlderProject(dir_ / "old", "River", KVT_SAMPLES_DIR);
  const std::string project = (dir_ / "River").string();  // ".spp" is added
  const Result imported = kvt({"import-project", list.string(), project, "--json"});
  ASSERT_EQ(imported.code, kExitOk) << imported.err;
  EXPECT_EQ(imported.out,
            "{\"project\": \"" + project + ".spp\", \"imported\": 2, \"skipped\": [\"ES09920.KVT\"]}\n");
  EXPECT_NE(imported.err.find("section file 'ES09920.KVT' is found neither"), std::string::npos) << imported.err;

  const std::string spp = project + ".spp";
  expectCliCases({
      {{"list", spp, "--json"}, kExitOk,
       "\"number\": \"09910\", \"title\": \"Painting\", \"status\": 1, \"status_word\": \"Imported\"", ""},
      {{"list", spp, "--json"}, kExitOk,
       "\"number\": \"09911\", \"title\": \"Peinture ext\xC3\xA9rieure\", \"status\": 1", ""},
      {{"list", spp, "--json"}, kExitOk, "\"pages\": 4", ""},
      {{"info", spp, "--json"}, kExitOk, "{\"name\": \"River\", \"generation\": 3, \"language\": \"ENG\"", ""},
      {{"info", spp, "--json"}, kExitOk,
       "\"layout\": \"Prj: 3 ht; cols(rows): P:1-25(3); S:27-55(3); rest:57-72(S#:1 Pg:1 Dt:1)\"", ""},
      {{"info", spp, "--json"}, kExitOk, "\"versions\": 2}", ""},
      {{"check", spp}, kExitOk, "", ""},
  });
  // The section's text comes over as it was: its header reads as before.
  const Result text = kvt({"cat", spp, "0"});
  ASSERT_EQ(text.code, kExitOk) << text.err;
  const fs::path section = dir_ / "section.kvt";
  testing::writeFileBytes(section, text.out);
  expectCliCases({{{"header", section.string(), "--json"}, kExitOk,
                   "\"title\": \"Painting\", \"number\": \"Section 09910\", \"page\": \"Page 1\"", ""}});

  // A taller older header gives a taller layout.
  const fs::path tall = testing::makeOlderProject(dir_ / "tall", "Tall", KVT_SAMPLES_DIR,
                                                  {1, 5, 27, 55, 1, 5, 1, 25, 2, 2, 57, 72, 4, 4, 57, 72});
  const std::string tallProject = (dir_ / "Tall.spp").string();
  ASSERT_EQ(kvt({"import-project", tall.string(), tallProject}).code, kExitOk);
  expectCliCases({{{"info", tallProject, "--json"}, kExitOk,
                   "\"layout\": \"Prj: 5 ht; cols(rows): P:1-25(5); S:27-55(5); rest:57-72(S#:2 Pg:1 Dt:2)\"", ""}});
}

TEST_F(KvtImportProject, DamagedOlderProjectsImportNothing) {
  const fs::path good = testing::makeOlderProject(dir_, "Good", KVT_SAMPLES_DIR);
  const std::string list = testing::readFileBytes(good);
  const std::string res = testing::readFileBytes(dir_ / "Good.res");
  struct Case {
    const char* name;
    std::string list;  // "-": no such file
    std::string res;
    std::string inErr;
  } cases[] = {
      {"NoRes", list, "-", "NoRes.res': the resource file does not exist; error=-40."},
      {"Cut", list.substr(0, 791 + 300), res, "ends inside a record (its size is not a multiple of 791 bytes); error=-12."},
      {"BigNumber", list.substr(0, 791) + testing::olderListRecord({123456, "ES09910.KVT", "Big", "", 1}), res,
       "record 2 has a section number above 99999; error=-12."},
      {"LongTitle", testing::olderListRecord({9910, "ES09910.KVT", std::string(200, 'T'), "", 1}), res,
       "record 1 has a title longer than 79 characters; error=-12."},
      {"BadTag", list, "XXXX" + res, "a record of an unknown kind; error=-13."},
      {"ShortRes", list, res.substr(0, 15), "runs past its end; error=-46."},
      {"Huge", std::string(1025 * 791, '\x01'), res, "more sections than a project holds (1024); error=-29."},
      {"NoList", "-", res, "NoList.prj': the list file does not exist; error=-40."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.list != "-") testing::writeFileBytes(dir_ / (std::string(c.name) + ".prj"), c.list);
    if (c.res != "-") testing::writeFileBytes(dir_ / (std::string(c.name) + ".res"), c.res);
    const fs::path target = dir_ / (std::string(c.name) + ".spp");
    const Result r = kvt({"import-project", (dir_ / (std::string(c.name) + ".prj")).string(), target.string()});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Nothing was imported."), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(target));
  }
  const std::string existing = (dir_ / "There.spp").string();
  testing::writeFileBytes(existing, "keep");
  expectCliCases({
      {{"import-project", good.string(), existing}, kExitFailure, "", "already exists; it is left as it is"},
      {{"import-project", good.string()}, kExitUsage, "", "give OLD.prj and NEW.spp"},
      {{"import-project", "--help"}, kExitOk, "Usage: kvt import-project OLD.prj NEW.spp", ""},
  });
  EXPECT_EQ(testing::readFileBytes(existing), "keep");
}

}  // namespace
}  // namespace kvt::cli
