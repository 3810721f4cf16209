// Filtering a stored master into an editable section, with a stand-in for
// the SGML converter (the converter itself is tested with its own code).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/kvtpio.h"

namespace kvt::store {
namespace {

namespace fs = std::filesystem;

// Answers every conversion with a fixed section text and records the call.
class FixedConverter : public SgmlConverter {
 public:
  int convertBuffer(std::string_view sgml, int language, int filterMode, std::string& text) override {
    seen = std::string(sgml);
    lastLanguage = language;
    lastFilter = filterMode;
    text = result;
    return code;
  }
  std::string result;
  std::string seen;
  int lastLanguage = -1;
  int lastFilter = -1;
  int code = 0;
};

std::string sample() {
  std::ifstream in(std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class FilterSection : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / "kvt-filter-section";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    slot_ = pio_.createProject(3, false, 1, (dir_ / "p.spp").string());
    ASSERT_GT(slot_, 0);
    SectionInfo master;
    master.sourceKind = kSourceSgmlMaster;
    master.number = "09910";
    master_ = pio_.addSectionBuffer(slot_, master, "<sect id=\"s09910\"><title>Painting</title></sect>", "09910.sgm");
    ASSERT_GE(master_, 0);
    // The converter's result begins with its own 48-byte signature line.
    converter_.result = std::string(48, '#') + sample().substr(sample().find('\n') + 1);
  }
  void TearDown() override { fs::remove_all(dir_); }

  KVTPIO pio_;
  FixedConverter converter_;
  fs::path dir_;
  int slot_ = 0;
  int master_ = 0;
};

TEST_F(FilterSection, MasterBecomesAFilteredSection) {
  pio_.setSgmlConverter(&converter_);
  const int filtered = pio_.filterSection(master_, 2, 1);
  ASSERT_GE(filtered, 0);
  EXPECT_EQ(converter_.seen, "<sect id=\"s09910\"><title>Painting</title></sect>");
  EXPECT_EQ(converter_.lastFilter, 2);  // option 2: public
  EXPECT_EQ(converter_.lastLanguage, 1);

  const auto e = pio_.sectionEntry(filtered);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->info.sourceKind, kSourceSectionText);
  EXPECT_EQ(e->info.status, kStatusFiltered);
  EXPECT_EQ(e->info.definedMask & 2, 2);
  EXPECT_EQ(e->info.definedBits & 2, 2);
  EXPECT_EQ(e->info.title, "Painting");
  EXPECT_EQ(e->previous, 0x8000 | codeOfHandle(master_));
  EXPECT_EQ(pio_.sideState(filtered)->root, codeOfHandle(master_));

  // The stored text is the converted text with the project's signature line
  // in place of the converter's own.
  std::string text;
  ASSERT_EQ(pio_.readSectionText(filtered, text), kStoreOk);
  const std::size_t lineEnd = text.find("\r\n");
  ASSERT_NE(lineEnd, std::string::npos);
  EXPECT_EQ(text.substr(0, 2), std::string("\0\x03", 2));
  EXPECT_EQ(text[45], '!') << "French, as the language option asked";
  EXPECT_EQ(text.substr(lineEnd + 2), converter_.result.substr(48));
  EXPECT_EQ(pio_.checkSection(master_), kStoreOk);
}

TEST_F(FilterSection, PrivateFilterAndFailures) {
  EXPECT_EQ(pio_.filterSection(master_, 4, 0), kNoData);  // no converter yet
  pio_.setSgmlConverter(&converter_);
  converter_.code = -5;
  EXPECT_EQ(pio_.filterSection(master_, 4, 0), -5);
  EXPECT_EQ(pio_.checkSection(master_), -5);
  converter_.code = 0;
  ASSERT_GE(pio_.filterSection(master_, 4, 0), 0);
  EXPECT_EQ(converter_.lastFilter, 1);  // option 4: private
  EXPECT_EQ(pio_.filterSection(handleOf(slot_, 40), 4, 0), kBadSlot);
}

}  // namespace
}  // namespace kvt::store
