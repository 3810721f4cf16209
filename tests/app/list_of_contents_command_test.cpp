// The List of Contents command and its check as the person sees them: the
// database in the data folder or its absence, the messages shown, and the
// check's findings.
#include "app/list_of_contents_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/resource_text.h"
#include "scripted_ui.h"

namespace kvt::app {
namespace {

namespace fs = std::filesystem;

std::string sample() {
  std::ifstream in(std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ListOfContentsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kvt_loc_cmd_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "empty");
    slot_ = pio_.createProject(3, false, 1, (dir_ / "p.spp").string());
    ASSERT_GT(slot_, 0);
    store::SectionInfo info;
    info.status = store::kStatusEdited;
    info.number = "09910";
    info.title = "Painting";
    info.pageCount = 7;
    ASSERT_GE(pio_.addSectionBuffer(slot_, info, sample(), "s.kvt"), 0);
  }
  void TearDown() override {
    (void)pio_.closeProject(slot_);
    fs::remove_all(dir_);
  }
  std::string locText() const {
    std::string text;
    EXPECT_EQ(pio_.readSectionText(store::findListOfContents(pio_, slot_), text, true), store::kStoreOk);
    return text;
  }

  fs::path dir_;
  store::KVTPIO pio_;
  int slot_ = 0;
  testing::ScriptedUi ui_;
};

TEST_F(ListOfContentsCommand, WithTheShippedDatabaseTheDivisionIsNamed) {
  EXPECT_EQ(runListOfContents(pio_, slot_, ui_, KVT_SHARE_DIR "/"), store::LocOutcome::kStored);
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_NE(locText().find(std::string("\0Division 09 - Finishes\r\n", 25)), std::string::npos);

  // Built again unchanged: the information message, no new version.
  const int before = store::findListOfContents(pio_, slot_);
  EXPECT_EQ(runListOfContents(pio_, slot_, ui_, KVT_SHARE_DIR "/"), store::LocOutcome::kUnchanged);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, resourceText(kResLocUnchanged));
  EXPECT_EQ(ui_.shown[0].icon, kIconInfo);
  EXPECT_EQ(store::findListOfContents(pio_, slot_), before);
}

TEST_F(ListOfContentsCommand, AMissingDatabaseIsReportedAndTheListIsBuiltWithoutTitles) {
  const std::string folder = (dir_ / "empty").string() + "/";
  EXPECT_EQ(runListOfContents(pio_, slot_, ui_, folder), store::LocOutcome::kStored);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].icon, kIconWarning);
  EXPECT_NE(ui_.shown[0].text.find(folder + "DivnTitl.db: the file does not exist"), std::string::npos)
      << ui_.shown[0].text;
  EXPECT_NE(ui_.shown[0].text.find("without division titles"), std::string::npos);
  const std::string text = locText();
  EXPECT_NE(text.find(std::string("\0Division 09\r\n", 14)), std::string::npos);
  EXPECT_EQ(text.find("Finishes"), std::string::npos);
}

TEST_F(ListOfContentsCommand, TheCheckShowsEachFindingOrThatAllIsWell) {
  runListOfContentsCheck(pio_, slot_, ui_);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown.back().text, resourceText(kResLocCheckNone));

  ASSERT_EQ(runListOfContents(pio_, slot_, ui_, KVT_SHARE_DIR "/"), store::LocOutcome::kStored);
  runListOfContentsCheck(pio_, slot_, ui_);
  EXPECT_EQ(ui_.shown.back().text, resourceText(kResLocCheckClean));

  const int painting = pio_.findFirstSection(slot_, true, store::SectionFilter{});
  ASSERT_EQ(pio_.setSectionPageCount(painting, 9), store::kStoreOk);
  runListOfContentsCheck(pio_, slot_, ui_);
  EXPECT_EQ(ui_.shown.back().icon, kIconWarning);
  EXPECT_EQ(ui_.shown.back().text,
            resourceText(kResLocCheckFound) + "\n\n09910 is listed with 7 pages; it has 9 now.\n");
}

TEST(DivisionTitlesTableTest, ListsTheShippedRecordsOrSaysWhyNot) {
  const DivisionTitlesTable shipped = divisionTitlesTable(KVT_SHARE_DIR "/");
  ASSERT_TRUE(shipped.read) << shipped.error;
  ASSERT_EQ(shipped.rows.size(), 16u);
  EXPECT_EQ(shipped.rows[8].division, "09");
  const DivisionTitlesTable none = divisionTitlesTable("/nonexistent/");
  EXPECT_FALSE(none.read);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_NE(none.error.find("/nonexistent/DivnTitl.db"), std::string::npos);
}

}  // namespace
}  // namespace kvt::app
