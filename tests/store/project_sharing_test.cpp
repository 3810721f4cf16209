// A project file reached by more than one opener: the write lock, closing
// without saving next to another writer, a file shortened under an open
// reader, and appending after a chunk that was cut short.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "store/byte_order.h"
#include "store/kvtpio.h"
#include "store/project_check.h"
#include "store/project_file.h"
#include "store/project_format.h"
#include "store/store_result.h"

namespace kvt::store {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SectionInfo info(const std::string& number) {
  SectionInfo i;
  i.status = kStatusSection;
  i.number = number;
  i.versionDate = "2006/03/14";
  i.versionTime = "10:11:12";
  return i;
}

class SharedProject : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-shared-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "p.spp").string();
    // A saved project of two versions.
    KVTPIO pio;
    const int slot = pio.createProject(3, false, 1, path_);
    ASSERT_GT(slot, 0);
    ASSERT_GE(pio.addSectionBuffer(slot, info("01355"), std::string(3000, 'a'), "a.kvt"), 0);
    ASSERT_GE(pio.addSectionBuffer(slot, info("09910"), std::string(5001, 'b'), "b.kvt"), 0);
    ASSERT_EQ(pio.saveAndCloseProject(slot), kStoreOk);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
};

// The first writer holds the lock until it closes; a second opener reads
// only, is told why, and neither adds nor reports a save. So nothing the
// first writer appends can collide with the second's, and the first one's
// close cannot cut off what the second saved.
TEST_F(SharedProject, SecondWriterReadsOnlyAndNothingSavedIsLost) {
  KVTPIO first, second;
  int a = 0, b = 0;
  ASSERT_EQ(first.openAndLoadProject(path_, 2, a), kStoreOk);
  EXPECT_TRUE(first.readOnlyReason(a).empty());
  ASSERT_GE(first.addSectionBuffer(a, info("01100"), std::string(700, 'x'), "x.kvt"), 0);  // not saved

  ASSERT_EQ(second.openAndLoadProject(path_, 2, b), kReadOnly);
  const std::string why = second.readOnlyReason(b);
  EXPECT_NE(why.find("'" + path_ + "'"), std::string::npos) << why;
  EXPECT_NE(why.find("process " + std::to_string(::getpid())), std::string::npos) << why;
  const int added = second.addSectionBuffer(b, info("02200"), std::string(900, 'y'), "y.kvt");
  const int saved = second.saveAndCloseProject(b);
  EXPECT_LT(added, 0);
  EXPECT_NE(saved, kStoreOk) << "a save that wrote nothing is not reported as done";

  ASSERT_EQ(first.closeProject(a), kStoreOk);  // the stale writer leaves without saving

  // Whatever was reported saved is there and readable.
  KVTPIO reader;
  int r = 0;
  ASSERT_EQ(reader.openAndLoadProject(path_, 0, r), kStoreOk);
  int expected = 2 + (added >= 0 && saved == kStoreOk ? 1 : 0);
  EXPECT_EQ(reader.file(r)->totalEntries(), expected);
  for (int code = 0; code < reader.file(r)->totalEntries(); ++code) {
    std::string text;
    EXPECT_EQ(reader.readSectionText(handleOf(r, code), text), kStoreOk) << "code " << code;
  }
  EXPECT_FALSE(findFileFault(*reader.file(r)).has_value());

  // Mode 1 does not wait for the lock either: the slot stays free.
  ProjectFile holder;
  ASSERT_EQ(holder.open(path_, ProjectFile::kReadWrite), kStoreOk);
  int c = 0;
  EXPECT_EQ(second.openAndLoadProject(path_, 1, c), kReadOnly);
  EXPECT_FALSE(second.slotInUse(1));
}

// A writer that closes without saving cuts off only what it appended, and
// not even that when the file grew past its appends (a program that does
// not honour the lock wrote there).
TEST_F(SharedProject, ClosingWithoutSavingCutsOnlyItsOwnAppends) {
  const std::string saved = readAll(path_);
  {
    KVTPIO pio;
    int slot = 0;
    ASSERT_EQ(pio.openAndLoadProject(path_, 2, slot), kStoreOk);
    ASSERT_GE(pio.addSectionBuffer(slot, info("01100"), "own", "o.kvt"), 0);
    ASSERT_EQ(pio.closeProject(slot), kStoreOk);
  }
  EXPECT_EQ(readAll(path_), saved) << "its own unsaved append is gone";

  KVTPIO pio;
  int slot = 0;
  ASSERT_EQ(pio.openAndLoadProject(path_, 2, slot), kStoreOk);
  ASSERT_GE(pio.addSectionBuffer(slot, info("01100"), "own", "o.kvt"), 0);
  const auto grown = fs::file_size(path_);
  std::ofstream(path_, std::ios::binary | std::ios::app) << std::string(160, 'z');
  ASSERT_EQ(pio.closeProject(slot), kStoreOk);
  EXPECT_EQ(fs::file_size(path_), grown + 160) << "another writer's bytes are kept";
}

// A project open for reading survives its file being cut short under it:
// the versions that are gone give read failures, the process lives on.
TEST_F(SharedProject, FileShortenedUnderAnOpenReaderGivesErrorsNotACrash) {
  EXPECT_EXIT(
      {
        KVTPIO pio;
        int slot = 0;
        if (pio.openAndLoadProject(path_, 0, slot) != kStoreOk) std::_Exit(2);
        if (::truncate(path_.c_str(), kFirstBlockOffset + 100) != 0) std::_Exit(3);
        int failures = 0;
        for (int code = 0; code < 2; ++code) {
          const auto e = pio.sectionEntry(handleOf(slot, code));
          if (!e || e->chunkOffset == 0) std::_Exit(4);
          std::string text;
          const int rc = pio.readSectionText(handleOf(slot, code), text);
          if (rc == kShortRead || rc == kReadFailed) ++failures;
        }
        (void)pio.closeProject(slot);
        std::_Exit(failures == 2 ? 0 : 5);
      },
      ::testing::ExitedWithCode(0), "");
}

// Adding to a file whose last chunk was cut short appends after the range
// that chunk claims: the damaged version is not written over (and stays
// found as damaged), the new one reads back whole.
TEST_F(SharedProject, AddAfterATruncatedLastChunkLeavesItsRange) {
  const auto size = fs::file_size(path_);
  fs::resize_file(path_, size - 200);
  const std::string damaged = readAll(path_);

  KVTPIO pio;
  int slot = 0;
  ASSERT_EQ(pio.openAndLoadProject(path_, 2, slot), kStoreOk);
  const int handle = pio.addSectionBuffer(slot, info("01100"), std::string(4000, 'n'), "n.kvt");
  ASSERT_GE(handle, 0);
  ASSERT_EQ(pio.saveProject(slot), kStoreOk);
  const auto e = pio.sectionEntry(handle);
  ASSERT_TRUE(e.has_value());
  EXPECT_GE(kFirstBlockOffset + e->chunkOffset, size) << "the new chunk starts past the damaged one's range";
  EXPECT_EQ((kFirstBlockOffset + e->chunkOffset) % 16, 0u);
  std::string text;
  ASSERT_EQ(pio.readSectionText(handle, text, true), kStoreOk);
  EXPECT_EQ(text, std::string(4000, 'n'));
  ASSERT_EQ(pio.closeProject(slot), kStoreOk);

  const std::string after = readAll(path_);
  EXPECT_EQ(after.substr(kProjectRecordSize + kEventBlockSize + kSectionTableBlockSize,
                         damaged.size() - (kProjectRecordSize + kEventBlockSize + kSectionTableBlockSize)),
            damaged.substr(kProjectRecordSize + kEventBlockSize + kSectionTableBlockSize))
      << "the damaged chunk's bytes are as they were";
  ProjectFile check;
  ASSERT_EQ(check.open(path_, ProjectFile::kReadOnlyMode), kStoreOk);
  const auto fault = findFileFault(check);
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->what.find("section code 1"), std::string::npos) << fault->what;
}

}  // namespace
}  // namespace kvt::store
