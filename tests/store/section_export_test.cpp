// Writing stored section versions into a folder: names, extensions, the
// RTF form, external documents and existing files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "convert/store_rtf_exporter.h"
#include "store/kvtpio.h"

namespace kvt::store {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and zero bytes as they are on disk, so results can be compared byte
// for byte. A file that cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The painting sample with the character size of a new project's format, so
// that opening it merges nothing new into its signature line.
std::string sample() {
  std::string text = readAll(fs::path(KVT_SAMPLES_DIR) / "09910_painting.kvt");
  // Overwrites one byte in place, so the length stays the same; the sample must hold at least 62
  // bytes for this index to exist.
  text[61] = '+';
  return text;
}

class SectionExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test, so that tests run side by side do not clear
    // each other's files.
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-section-export-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
    out_ = (dir_ / "out").string();
    slot_ = pio_.createProject(3, false, 1, (dir_ / "p.spp").string());
    ASSERT_GT(slot_, 0);
    pio_.setRtfExporter(&rtf_);
  }
  void TearDown() override {
    if (pio_.slotInUse(slot_)) (void)pio_.closeProject(slot_);
    fs::remove_all(dir_);
  }

  // Returns the handle of the new version. Valid handles start at 0, while a valid slot is above
  // 0. The default text is read from the sample again on each call.
  int add(const std::string& number, bool french = false, std::uint32_t status = kStatusEdited,
          const std::string& text = sample()) {
    SectionInfo info;
    info.number = number;
    info.status = status;
    const int h = pio_.addSectionBuffer(slot_, info, text, "C:\\Specs\\" + number + ".kvt");
    EXPECT_GE(h, 0);
    if (french) {
      // The language is a format bit set through the handle, so the version must be in the project
      // first.
      EXPECT_EQ(pio_.setSectionFormatBits(h, kFormatFrench, true), kStoreOk);
    }
    return h;
  }

  fs::path dir_;
  std::string out_;
  convert::StoreRtfExporter rtf_;
  KVTPIO pio_;
  int slot_ = 0;
};

TEST_F(SectionExport, NamesCarryLanguageNumberAndAnIndexWhenUsedTwice) {
  const int a = add("01355");
  const int b = add("01355");
  const int french = add("01355", true);
  const ExportOptions rtf;
  // This list carries the names used from call to call. Overwrite is on throughout, so the index
  // in ES01355_1.doc comes from the list and not from the file on disk.
  ExportNames names;
  std::string name;
  EXPECT_EQ(pio_.exportSection(a, out_, &names, nullptr, true, name), kStoreOk);
  EXPECT_EQ(name, "ES01355.doc");
  EXPECT_EQ(pio_.exportSection(b, out_, &names, nullptr, true, name), kStoreOk);
  EXPECT_EQ(name, "ES01355_1.doc");
  EXPECT_EQ(pio_.exportSection(french, out_, &names, &rtf, true, name), kStoreOk);
  EXPECT_EQ(name, "FD01355.rtf");
  // The same version goes out twice without an index, because FD01355.rtf and FD01355.doc differ
  // as whole names. Null options give the stored text as .doc, default options give RTF.
  EXPECT_EQ(pio_.exportSection(french, out_, &names, nullptr, true, name), kStoreOk);
  EXPECT_EQ(name, "FD01355.doc");
  EXPECT_EQ((std::vector<std::string>{"ES01355.doc", "ES01355_1.doc", "FD01355.rtf", "FD01355.doc"}), names);

  EXPECT_EQ(readAll(fs::path(out_) / "ES01355.doc"), sample()) << "section text exported as it is stored";
  const std::string rtfText = readAll(fs::path(out_) / "FD01355.rtf");
  EXPECT_TRUE(rtfText.starts_with("{\\rtf1\\ansi \\deff11\\deflang1033\r\n")) << rtfText.substr(0, 80);
  EXPECT_NE(rtfText.find("Painting"), std::string::npos) << "the header is in the document";
  EXPECT_TRUE(rtfText.ends_with("\\sect}\r\n"));
  EXPECT_EQ(pio_.openText(french), nullptr) << "the section is reset after the export";
}

TEST_F(SectionExport, RtfWithoutAnExporterWritesNothing) {
  const int h = add("09910");
  pio_.setRtfExporter(nullptr);
  const ExportOptions rtf;
  std::string name;
  EXPECT_EQ(pio_.exportSection(h, out_, nullptr, &rtf, false, name), kNoData);
  EXPECT_FALSE(fs::exists(fs::path(out_) / "ES09910.rtf"));
  EXPECT_EQ(pio_.openText(h), nullptr) << "the section is reset after the failed export";
}

TEST_F(SectionExport, ExistingTargetGivesMinus42AndOverwriteReplacesIt) {
  const int h = add("09910");
  std::ofstream(fs::path(out_) / "ES09910.doc") << "older export";
  std::string name;
  EXPECT_EQ(pio_.exportSection(h, out_, nullptr, nullptr, false, name), kExportExists);
  EXPECT_EQ(name, "ES09910.doc") << "the name comes back to the caller";
  EXPECT_EQ(readAll(fs::path(out_) / "ES09910.doc"), "older export");

  ASSERT_EQ(pio_.markSection(h, 0, false), 1);
  int last = 0;
  EXPECT_EQ(pio_.exportSections(slot_, out_, nullptr, false, last), 0);
  EXPECT_EQ(last, kExportExists);
  // The refused export left the mark in place, so the version is not marked again here. The return
  // value counts the versions written, while the last argument receives the result code.
  EXPECT_EQ(pio_.exportSections(slot_, out_, nullptr, true, last), 1);
  EXPECT_EQ(last, kStoreOk);
  EXPECT_EQ(readAll(fs::path(out_) / "ES09910.doc"), sample());
}

TEST_F(SectionExport, MarkedVersionsGoOutWithOneNameList) {
  const int first = add("09910");
  const int unmarked = add("09920");
  const int second = add("09910", false, kStatusMaster);
  ASSERT_GE(unmarked, 0);
  ASSERT_GT(pio_.markSection(first, 0, false), 0);
  ASSERT_GT(pio_.markSection(second, 0, false), 0);
  int last = 0;
  EXPECT_EQ(pio_.exportSections(slot_, out_, nullptr, false, last), 2);
  EXPECT_TRUE(fs::exists(fs::path(out_) / "ES09910.doc"));
  EXPECT_TRUE(fs::exists(fs::path(out_) / "ES09910_1.doc"));
  EXPECT_FALSE(fs::exists(fs::path(out_) / "ES09920.doc"));

  // Empties the folder so that the second run starts without the .doc files. The marks outlive the
  // first export, so both versions are still candidates and only the status filter drops the
  // master one.
  fs::remove_all(out_);
  fs::create_directories(out_);
  ExportOptions editedOnly;
  editedOnly.editedOnly = true;
  EXPECT_EQ(pio_.exportSections(slot_, out_, &editedOnly, false, last), 1) << "only the edited version";
  EXPECT_TRUE(fs::exists(fs::path(out_) / "ES09910.rtf"));
}

TEST_F(SectionExport, ExternalDocumentKeepsItsNameAndGetsItsVersionTime) {
  SectionInfo info;
  info.sourceKind = kSourceExternal;
  info.status = kStatusEdited;
  info.number = "01010";
  info.versionDate = "2024/03/05";
  info.versionTime = "14:30:15";
  // The explicit length 11 covers the first literal, and the zero byte is added separately because
  // a C string would end there. The total is 11 + 1 + 8 = 20 bytes, so any handling as a C string
  // would cut the document short.
  const std::string bytes = std::string("PK\x03\x04 binary", 11) + std::string(1, '\0') + "document";
  const int h = pio_.addSectionBuffer(slot_, info, bytes, "C:\\Docs\\Site Plan.odt");
  ASSERT_GE(h, 0);
  ASSERT_GT(pio_.markSection(h, 0, false), 0);
  const ExportOptions rtf;
  int last = 0;
  ASSERT_EQ(pio_.exportSections(slot_, out_, &rtf, false, last), 1) << last;
  const fs::path written = fs::path(out_) / "Site Plan.odt";
  EXPECT_EQ(readAll(written), bytes) << "written as stored, never through the RTF exporter";
  struct stat st {};
  ASSERT_EQ(::stat(written.c_str(), &st), 0);
  std::tm tm{};
  const std::time_t mtime = st.st_mtime;
  // The stored date and time are read as local time, so the check converts back the same way and
  // holds in any time zone. tm counts years from 1900 and months from 0: 124 and 2 stand for March
  // 2024.
  localtime_r(&mtime, &tm);
  EXPECT_EQ(tm.tm_year + 1900, 2024);
  EXPECT_EQ(tm.tm_mon + 1, 3);
  EXPECT_EQ(tm.tm_mday, 5);
  EXPECT_EQ(tm.tm_hour, 14);
  EXPECT_EQ(tm.tm_min, 30);
  EXPECT_EQ(tm.tm_sec, 15);
}

TEST_F(SectionExport, NamesFromStoredTextNeverLeaveTheFolder) {
  SectionInfo external;
  external.sourceKind = kSourceExternal;
  // All four versions are added while this table is built, before the first export. Separators in
  // a number become underscores, so "../x" gives "ES.._x.doc", whereas an external document keeps
  // only the last part of its path. The name ".." would mean a folder, so "document" takes its
  // place.
  const struct {
    const char* label;
    int handle;
    const char* expected;
  } cases[] = {
      {"number with a parent step", add("../x"), "ES.._x.doc"},
      {"number with separators", add("a/b\\c"), "ESa_b_c.doc"},
      {"external document named ..", pio_.addSectionBuffer(slot_, external, "data", "C:\\Docs\\.."), "document"},
      {"external document with a Unix path", pio_.addSectionBuffer(slot_, external, "data", "/etc/passwd"), "passwd"},
  };
  for (const auto& c : cases) {
    std::string name;
    ASSERT_EQ(pio_.exportSection(c.handle, out_, nullptr, nullptr, false, name), kStoreOk) << c.label;
    EXPECT_EQ(name, c.expected) << c.label;
    EXPECT_TRUE(fs::exists(fs::path(out_) / c.expected)) << c.label;
  }
  std::size_t files = 0;
  // Counts from the parent of the export folder, so a file written one level too high would raise
  // the total above 1 + 4 = 5.
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) files += entry.is_regular_file() ? 1u : 0u;
  EXPECT_EQ(files, 5u) << "the project and the four exports, nothing elsewhere";
}

}  // namespace
}  // namespace kvt::store
