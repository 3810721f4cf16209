// kvt on projects that other programs reach too: writers taking turns, a
// project locked by another program or by its locked flag, exports and
// outputs that replace files, masters exported as RTF, damage that kvt
// check finds, and external document entries.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_runner.h"
#include "store/byte_order.h"
#include "store/kvtpio.h"

namespace kvt::cli {
namespace {

namespace fs = std::filesystem;

class KvtShared : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-shared-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    project_ = path("p.spp");
    ASSERT_EQ(kvt({"new", project_}).code, kExitOk);
    ASSERT_EQ(kvt({"add", project_, kvtSample_, "--status", "3"}).code, kExitOk);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  std::string project_;
  const std::string kvtSample_ = std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt";
  const std::string master_ = std::string(KVT_TEST_DATA_DIR) + "/sgml/01355_section.sgm";
};

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Two processes adding to one project at the same time take turns: every
// add reported done is in the file afterwards, and the file is sound.
TEST_F(KvtShared, TwoProcessesAddingAtOnceKeepEveryReportedAdd) {
  std::vector<std::string> files;
  for (const char* name : {"one.kvt", "two.kvt"}) {
    // Big enough that writing a chunk takes a while.
    std::ofstream(path(name), std::ios::binary) << std::string(4 << 20, name[0]);
    files.push_back(path(name));
  }
  constexpr int kRounds = 4;
  std::vector<pid_t> children;
  for (const std::string& file : files) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Long enough for the other's adds on a loaded machine; still bounded.
      ::setenv("KVT_LOCK_WAIT_MS", "60000", 1);
      int done = 0;
      for (int i = 0; i < kRounds; ++i) done += kvt({"add", project_, file}).code == kExitOk ? 1 : 0;
      std::_Exit(done);
    }
    children.push_back(child);
  }
  std::vector<int> reported;
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    reported.push_back(WEXITSTATUS(status));
  }
  const Result list = kvt({"list", project_, "--json"});
  ASSERT_EQ(list.code, kExitOk) << list.err;
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(reported[i], kRounds) << "each add waits its turn";
    EXPECT_EQ(count(list.out, "\"chunk_name\": \"" + files[i] + "\", \"data_length\": " + std::to_string(4 << 20)),
              static_cast<std::size_t>(reported[i]))
        << files[i];
  }
  const Result check = kvt({"check", project_});
  EXPECT_EQ(check.code, kExitOk) << check.err;
}

// While another program has the project open for changes, a writing
// command waits a bounded time, then fails naming the file and the holder;
// reading commands go on.
TEST_F(KvtShared, WritingCommandFailsWhileAnotherProgramHoldsTheProject) {
  store::KVTPIO other;
  int slot = 0;
  ASSERT_EQ(other.openAndLoadProject(project_, 2, slot), store::kStoreOk);
  const std::string before = readAll(project_);
  ::setenv("KVT_LOCK_WAIT_MS", "100", 1);
  const Result add = kvt({"add", project_, kvtSample_});
  ::unsetenv("KVT_LOCK_WAIT_MS");
  EXPECT_EQ(add.code, kExitFailure);
  EXPECT_EQ(add.out, "");
  EXPECT_NE(add.err.find("'" + project_ + "' is open for changes in another program"), std::string::npos) << add.err;
  EXPECT_NE(add.err.find("process " + std::to_string(::getpid())), std::string::npos) << add.err;
  EXPECT_EQ(kvt({"list", project_}).code, kExitOk);
  (void)other.closeProject(slot);
  EXPECT_EQ(readAll(project_), before);
}

// A project whose locked flag is set takes no change from any command.
TEST_F(KvtShared, LockedProjectRefusesEveryWritingCommand) {
  const std::string target = path("t.spp");
  ASSERT_EQ(kvt({"new", target}).code, kExitOk);
  const std::string edited = path("edited.kvt");
  fs::copy_file(kvtSample_, edited);
  for (const std::string& p : {project_, target}) {
    std::string bytes = readAll(p);
    bytes[96] = 1;  // the locked flag of the project record
    writeAll(p, bytes);
  }
  const std::string before = readAll(project_);
  const std::string targetBefore = readAll(target);
  const std::vector<std::vector<std::string>> commands = {
      {"add", project_, kvtSample_},       {"remove", project_, "0"},
      {"restore", project_, "0"},          {"checkin", project_, "0", edited},
      {"copy", project_, target, "0"},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c[0]);
    const Result r = kvt(c);
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.out, "") << "no handle is reported";
    EXPECT_NE(r.err.find("Project is locked; all changes are discarded.\nSaveAs to a new project"), std::string::npos)
        << r.err;
  }
  EXPECT_EQ(readAll(project_), before);
  EXPECT_EQ(readAll(target), targetBefore);
}

// An export over an existing file that fails leaves that file as it was;
// one that succeeds replaces it.
TEST_F(KvtShared, FailedExportOverAnExistingFileKeepsIt) {
  const fs::path out = dir_ / "out";
  fs::create_directories(out);
  writeAll(out / "ES09910.doc", "the user's file");
  std::string bytes = readAll(project_);
  const std::string good = bytes;
  bytes.replace(34800, 3, "QQQ");  // the first chunk's magic
  writeAll(project_, bytes);
  const Result failed = kvt({"export", project_, out.string(), "--overwrite"});
  EXPECT_EQ(failed.code, kExitFailure);
  EXPECT_EQ(readAll(out / "ES09910.doc"), "the user's file");

  writeAll(project_, good);
  const Result done = kvt({"export", project_, out.string(), "--overwrite"});
  EXPECT_EQ(done.code, kExitOk) << done.err;
  EXPECT_NE(readAll(out / "ES09910.doc"), "the user's file");
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1) << "no temporary file left";
}

// An output never follows a symbolic link planted where a temporary file
// might be made; the link's target stays untouched.
TEST_F(KvtShared, OutputsNeverFollowALinkAtATemporaryName) {
  const std::string victim = path("victim.txt");
  writeAll(victim, "keep me");
  for (const std::string command : {"rtf", "html"}) {
    SCOPED_TRACE(command);
    const std::string output = path("x." + command);
    fs::create_symlink(victim, output + ".kvt-tmp");
    const Result r = kvt({command, kvtSample_, "-o", output});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(readAll(victim), "keep me");
    EXPECT_GT(fs::file_size(output), 100u);
  }
}

TEST_F(KvtShared, ExportTurnsAMasterIntoRtf) {
  const Result add = kvt({"add", project_, master_});
  ASSERT_EQ(add.code, kExitOk) << add.err;
  const fs::path out = dir_ / "rtf";
  const Result r = kvt({"export", project_, out.string(), "--rtf", "--handles", "1"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const std::string document = readAll(out / "ES01355.rtf");
  EXPECT_TRUE(document.starts_with("{\\rtf1")) << document.substr(0, 40);
  EXPECT_NE(document.find("PART"), std::string::npos);
}

// Damage an independent reader finds, also where a later add covers it.
TEST_F(KvtShared, CheckFindsSharedChunksTrailingBytesAndHiddenDamage) {
  ASSERT_EQ(kvt({"add", project_, kvtSample_}).code, kExitOk);
  ASSERT_EQ(kvt({"check", project_}).code, kExitOk);
  const std::string good = readAll(project_);
  constexpr std::size_t kEntries = 1648 + 384;
  const std::size_t second = kEntries + 512;
  struct Case {
    std::string label;
    std::function<void(std::string&)> damage;
    std::string inErr;
  };
  const std::vector<Case> cases = {
      {"shared chunk",
       [&](std::string& b) { b.replace(second + 476, 4, b.substr(kEntries + 476, 4)); },
       "section codes 0 and 1 share the data chunk at offset 34800"},
      {"trailing bytes", [](std::string& b) { b += std::string(40, '\0'); }, "40 bytes after the last record"},
      {"chunk cut short and written over",
       [](std::string& b) {
         // The first chunk claims more data than there was room for: its
         // end lies inside the second one, as after an append over a cut.
         store::putU32(reinterpret_cast<std::uint8_t*>(b.data()) + 34800 + 12,
                       store::getU32(reinterpret_cast<const std::uint8_t*>(b.data()) + 34800 + 12) + 64);
       },
       "the data chunk of section code 0 at offset 34800 runs into the data chunk of section code 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string bad = good;
    c.damage(bad);
    writeAll(project_, bad);
    const Result r = kvt({"check", project_});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
  }
}

TEST_F(KvtShared, AddsAnExternalDocumentEntry) {
  const std::string document = path("Site Plan.pdf");
  writeAll(document, "%PDF-1.4 plan");
  const Result add = kvt({"add", project_, document, "--external", "--number", "01010", "--title", "Site plan",
                          "--pages", "3", "--language", "E"});
  ASSERT_EQ(add.code, kExitOk) << add.err;
  const Result list = kvt({"list", project_, "--json"});
  EXPECT_NE(list.out.find("\"number\": \"01010\", \"title\": \"Site plan\", \"status\": 7, \"status_word\": "
                          "\"External\", \"source_kind\": 5, \"role\": 3"),
            std::string::npos)
      << list.out;
  const fs::path out = dir_ / "out";
  ASSERT_EQ(kvt({"export", project_, out.string(), "--handles", "1"}).code, kExitOk);
  EXPECT_EQ(readAll(out / "Site Plan.pdf"), "%PDF-1.4 plan") << "exported under its own name";

  const std::string before = readAll(project_);
  const std::vector<std::vector<std::string>> refused = {
      {"add", project_, document, "--status", "7"},
      {"add", project_, document, "--external", "--status", "3"},
      {"add", project_, document, "--title", "Site plan"},
      {"add", project_, document, "--external", "--number", "123456"},
      {"add", project_, document, "--external", "--link-use", "0"},
  };
  for (const auto& c : refused) {
    const Result r = kvt(c);
    EXPECT_EQ(r.code, kExitUsage) << c[3];
  }
  EXPECT_EQ(readAll(project_), before);
}

}  // namespace
}  // namespace kvt::cli
