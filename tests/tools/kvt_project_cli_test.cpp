// The project commands of kvt, run in process on project files in a
// temporary folder: create, add, list, remove, restore, compact, copy and
// check, and what they do with damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_runner.h"

namespace kvt::cli {
namespace {

namespace fs = std::filesystem;

// Drives the project commands end to end: each test runs kvt with argument lists and judges it by
// exit code, output, error text or the bytes left on disk. The fixture gives every test a folder
// named after it, and path() builds names inside that folder. No project is carried from one test
// to the next, so each test creates its own with new before it adds, removes or copies versions.
// Handles count from 0 in the order of adding, which is why later commands can name 0 or 1
// outright.
class KvtProject : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-project-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that was killed before TearDown may have left: new refuses an existing
    // file, so a leftover project would fail the test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  const std::string kvtSample_ = std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt";
  const std::string zirSample_ = std::string(KVT_SAMPLES_DIR) + "/09910_painting.zir";
};

TEST_F(KvtProject, NewAddListRoundTrip) {
  const std::string p = path("riverside.spp");
  ASSERT_EQ(kvt({"new", p, "--name", "Riverside Centre"}).code, kExitOk);
  EXPECT_EQ(fs::file_size(p), 672u);
  const Result again = kvt({"new", p});
  EXPECT_EQ(again.code, kExitFailure);
  EXPECT_NE(again.err.find("already exists"), std::string::npos);

  const Result add = kvt({"add", p, kvtSample_, zirSample_, "--status", "3"});
  ASSERT_EQ(add.code, kExitOk) << add.err;
  EXPECT_EQ(add.out, "0x0 " + kvtSample_ + "\n0x1 " + zirSample_ + "\n");

  const Result list = kvt({"list", p, "--json"});
  ASSERT_EQ(list.code, kExitOk) << list.err;
  // The stored data leaves the signature line in the chunk header.
  const auto sampleSize = fs::file_size(kvtSample_);
  // The search string spans several fields, so it also pins their order and spacing. The --status
  // 3 given to add shows both as the number and as the word Section.
  EXPECT_NE(list.out.find("\"handle\": 0, \"code\": 0, \"number\": \"09910\", \"title\": \"Painting\", \"status\": 3, "
                          "\"status_word\": \"Section\", \"source_kind\": 0, \"role\": 0, \"language\": \"ENG\""),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("\"data_length\": " + std::to_string(sampleSize - 76)), std::string::npos) << list.out;

  const Result info = kvt({"info", p, "--json"});
  ASSERT_EQ(info.code, kExitOk) << info.err;
  EXPECT_NE(info.out.find("\"name\": \"Riverside Centre\", \"generation\": 3, \"language\": \"ENG\", \"locked\": false, "
                          "\"header_style\": 1"),
            std::string::npos)
      << info.out;
  EXPECT_NE(info.out.find("\"versions\": 2"), std::string::npos);
  EXPECT_EQ(kvt({"check", p}).code, kExitOk);

  // A row-style project reads headers with the row-style layout.
  const std::string row = path("row.spp");
  ASSERT_EQ(kvt({"new", row, "--header-style", "2", "--french"}).code, kExitOk);
  const Result rowInfo = kvt({"info", row, "--json"});
  EXPECT_NE(rowInfo.out.find("\"language\": \"FRN\", \"locked\": false, \"header_style\": 2"), std::string::npos)
      << rowInfo.out;
  EXPECT_NE(rowInfo.out.find("Prj: 3 ht; Dt:1-56 S#:58-72 (1)"), std::string::npos) << rowInfo.out;
}

TEST_F(KvtProject, RemoveRestoreAndCompact) {
  const std::string p = path("p.spp");
  ASSERT_EQ(kvt({"new", p}).code, kExitOk);
  ASSERT_EQ(kvt({"add", p, kvtSample_, zirSample_}).code, kExitOk);
  // Handles are read as hexadecimal or decimal: 0x1 here and 1 in the next command name the same
  // version, so the second removal fails as a repeat.
  ASSERT_EQ(kvt({"remove", p, "0x1"}).code, kExitOk);
  EXPECT_EQ(kvt({"remove", p, "1"}).code, kExitFailure);  // already removed
  EXPECT_EQ(kvt({"list", p}).out.find("09910_painting.zir"), std::string::npos);
  EXPECT_NE(kvt({"list", p, "--all"}).out.find("Removed"), std::string::npos);

  // A removed version that was not replaced stays in a compacted copy.
  const std::string c = path("c.spp");
  ASSERT_EQ(kvt({"compact", p, c}).code, kExitOk);
  EXPECT_NE(kvt({"list", c, "--all"}).out.find("Removed"), std::string::npos);
  // Less or equal, because no version here was replaced, so the copy need not be smaller.
  EXPECT_LE(fs::file_size(c), fs::file_size(p));
  EXPECT_EQ(kvt({"compact", p, c}).code, kExitFailure);  // never overwrites
  // A target without an extension gets .spp: c becomes c.spp, which the first compact has written,
  // so this is refused too.
  EXPECT_EQ(kvt({"compact", p, path("c")}).code, kExitFailure) << "nor the name with .spp added";
  // To standard output: the same bytes, for a pipe.
  const Result piped = kvt({"compact", p, "-"});
  ASSERT_EQ(piped.code, kExitOk) << piped.err;
  EXPECT_TRUE(piped.out == readAll(c)) << piped.out.size() << " bytes written";
  EXPECT_FALSE(fs::exists(path("-.spp")));

  ASSERT_EQ(kvt({"restore", p, "1"}).code, kExitOk);
  EXPECT_EQ(kvt({"list", p, "--all"}).out.find("Removed"), std::string::npos);
  // A handle that was never given out is a usage error, unlike the repeated removal above, which
  // is a plain failure.
  EXPECT_EQ(kvt({"remove", p, "0x3f"}).code, kExitUsage);  // no such version
}

TEST_F(KvtProject, CopyBetweenProjects) {
  const std::string source = path("s.spp");
  const std::string target = path("t.spp");
  ASSERT_EQ(kvt({"new", source}).code, kExitOk);
  ASSERT_EQ(kvt({"new", target}).code, kExitOk);
  ASSERT_EQ(kvt({"add", source, kvtSample_, zirSample_}).code, kExitOk);
  // Takes handle 1 alone, so the path of handle 0 must not turn up in the target.
  ASSERT_EQ(kvt({"copy", source, target, "1"}).code, kExitOk);
  const Result list = kvt({"list", target, "--json"});
  EXPECT_NE(list.out.find("\"chunk_name\": \"" + zirSample_ + "\""), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\"copy_batch\": 1"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find(kvtSample_), std::string::npos);
  EXPECT_NE(kvt({"info", target}).out.find("Copy counter:   1"), std::string::npos);
}

// A whole master document is not one master section: it is stored as
// text, with a warning that points to kvt convert; a master section is not
// warned about.
TEST_F(KvtProject, AddWarnsAboutAWholeMasterDocument) {
  const std::string p = path("p.spp");
  ASSERT_EQ(kvt({"new", p}).code, kExitOk);
  const std::string data = std::string(KVT_TEST_DATA_DIR) + "/sgml/";
  const Result whole = kvt({"add", p, data + "01355_small.sgm"});
  EXPECT_EQ(whole.code, kExitOk) << whole.err;
  EXPECT_NE(whole.err.find("is a whole master document"), std::string::npos) << whole.err;
  const Result section = kvt({"add", p, data + "01355_section.sgm"});
  EXPECT_EQ(section.code, kExitOk) << section.err;
  EXPECT_EQ(section.err, "");
  EXPECT_NE(kvt({"list", p, "--json"}).out.find("\"source_kind\": 1"), std::string::npos);
}

// A failed add saves nothing: the file stays byte for byte as it was.
TEST_F(KvtProject, FailedAddLeavesTheFileAsSaved) {
  const std::string p = path("p.spp");
  ASSERT_EQ(kvt({"new", p}).code, kExitOk);
  ASSERT_EQ(kvt({"add", p, kvtSample_}).code, kExitOk);
  const std::string before = readAll(p);
  // The first file is good and the second is missing, so the byte comparison below shows that add
  // is all or nothing across its arguments.
  const Result r = kvt({"add", p, zirSample_, path("missing.spd")});
  EXPECT_EQ(r.code, kExitFailure);
  EXPECT_NE(r.err.find("missing.spd"), std::string::npos) << r.err;
  EXPECT_EQ(readAll(p), before);
}

TEST_F(KvtProject, CheckReportsTheFirstFault) {
  const std::string p = path("p.spp");
  ASSERT_EQ(kvt({"new", p}).code, kExitOk);
  ASSERT_EQ(kvt({"add", p, kvtSample_}).code, kExitOk);
  const std::string good = readAll(p);
  // One kind of damage: bytes is written over the file at offset, and inErr is the part of the
  // message that check must then print.
  struct Case {
    std::string label;
    std::size_t offset;
    std::string bytes;
    std::string inErr;
  };
  // The offsets belong to a project that holds just this sample. An empty project is 672 bytes, so
  // 668 to 671 are its last four bytes and 672 is the first byte past it. A change to the sample
  // or the file layout means finding these numbers again.
  const std::vector<Case> cases = {
      {"trailer", 668, "XXXX", "record head, trailer or magic"},
      {"event head", 672, "QQQ", "offset 672"},
      {"block head", 1648, "QQQ", "section table could be read only in part"},
      {"chunk magic", 34800, "QQQ", "data chunk at offset 34800"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string bad = good;
    // Writing over the same number of bytes keeps the file size and the later offsets as they
    // were, and starting from good keeps damage from adding up between cases.
    bad.replace(c.offset, c.bytes.size(), c.bytes);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bad;
    const Result r = kvt({"check", p});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
  }
  // Ends the file 100 bytes into the chunk at 34800, so its start is intact but its data runs out.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << good.substr(0, 34800 + 100);
  const Result cut = kvt({"check", p});
  EXPECT_EQ(cut.code, kExitFailure);
  EXPECT_NE(cut.err.find("empty or shorter"), std::string::npos) << cut.err;
}

TEST_F(KvtProject, UsageErrors) {
  const std::string p = path("p.spp");
  ASSERT_EQ(kvt({"new", p}).code, kExitOk);
  std::vector<CliCase> usage;
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"new"}, {"new", path("x.spp"), "--header-style", "5"}, {"add", p}, {"add", p, kvtSample_, "--status", "x"},
           {"list"}, {"list", p, "--colour"}, {"remove", p}, {"remove", p, "zz"}, {"compact", p}, {"copy", p, p},
           {"check"}}) {
    usage.push_back({std::move(args), kExitUsage, "", "kvt "});
  }
  expectCliCases(usage);
  const Result missing = kvt({"list", path("none.spp")});
  EXPECT_EQ(missing.code, kExitFailure);
  EXPECT_NE(missing.err.find("does not exist; error=-40"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace kvt::cli
