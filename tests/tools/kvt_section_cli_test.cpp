// kvt cat, checkin and export on a project in a temporary folder: the text
// a version opens with, the editor's save cycle, and files written out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_runner.h"
#include "store/kvtpio.h"

namespace kvt::cli {
namespace {

namespace fs = std::filesystem;

// Follows one section text through a project: out with cat, back in with checkin, and out to files
// with export. The fixture stores the sample as handle 0 and keeps in opened_ the text that a
// reader of that version must get, which the cat and export checks compare with whole. Edited text
// is made by replaced(), which changes the first match only and fails the test when there is none.
// Checkin stores further versions under new handles, so a test must follow the numbers as they go
// up.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // EXPECT lets the function go on after a miss, so the next line returns the text unchanged;
  // replace at npos would throw.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class KvtSection : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-section-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    project_ = (dir_ / "p.spp").string();
    ASSERT_EQ(kvt({"new", project_}).code, kExitOk);
    ASSERT_EQ(kvt({"add", project_, sample_}).code, kExitOk);
    // The sample as a new project opens it: its own character size (10)
    // gives way to the project's (11).
    opened_ = readAll(sample_);
    // Index 61 lies inside the 76-byte signature line, so the section data after it stays the same
    // as in the sample.
    opened_[61] = '+';
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string project_;
  std::string opened_;
  const std::string sample_ = std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt";
};

TEST_F(KvtSection, CatWritesTheTextAsTheEditorGetsIt) {
  const Result cat = kvt({"cat", project_, "0"});
  ASSERT_EQ(cat.code, kExitOk) << cat.err;
  EXPECT_EQ(cat.out, opened_);
  const Result data = kvt({"cat", project_, "0x0", "--data-only"});
  ASSERT_EQ(data.code, kExitOk) << data.err;
  // The 2 is the length of CR LF: the first line, the signature, is what --data-only leaves out.
  EXPECT_EQ(data.out, opened_.substr(opened_.find("\r\n") + 2));
  EXPECT_EQ(kvt({"cat", project_, "0", "--language", "frn"}).out, opened_) << "only a master follows the language";
  EXPECT_EQ(kvt({"cat", project_, "0"}).out, opened_) << "reading twice: the section was reset";

  // 7 is a valid number without a version, which is a failure; deu and seven below are not
  // accepted as values at all and give usage errors.
  const Result missing = kvt({"cat", project_, "7"});
  EXPECT_EQ(missing.code, kExitFailure);
  EXPECT_NE(missing.err.find("no such section version"), std::string::npos) << missing.err;
  EXPECT_EQ(kvt({"cat", project_, "0", "--language", "deu"}).code, kExitUsage);
  EXPECT_EQ(kvt({"cat", project_, "seven"}).code, kExitUsage);
}

TEST_F(KvtSection, CheckinStoresAnEditedVersionWithItsHeaderRead) {
  const fs::path edited = dir_ / "edited.kvt";
  // Both dates are ten characters long, so the header line keeps its columns, while the shorter
  // word in the body changes the length of the text.
  writeAll(edited, replaced(replaced(opened_, "2026-12-15", "2027-02-01"), "Clean surfaces", "Wash surfaces"));
  const Result in = kvt({"checkin", project_, "0", edited.string()});
  ASSERT_EQ(in.code, kExitOk) << in.err;
  EXPECT_EQ(in.out, "0x1\n");
  EXPECT_EQ(kvt({"cat", project_, "1"}).out, readAll(edited));

  const Result list = kvt({"list", project_, "--all", "--json"});
  EXPECT_NE(list.out.find("\"handle\": 1, \"code\": 1, \"number\": \"09910\", \"title\": \"Painting\", \"status\": 4"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("\"section_date\": \"2027-02-01\""), std::string::npos) << "read from the header";
  EXPECT_NE(list.out.find("\"previous\": 0"), std::string::npos);

  // Saved while editing goes on, then closed: the save is replaced.
  const Result kept = kvt({"checkin", project_, "1", edited.string(), "--keep-open"});
  ASSERT_EQ(kept.code, kExitOk) << kept.err;
  // One command stores two versions: 0x2 is the save, listed below with status 6, and 0x3 the
  // closed one with status 4. Only the last handle is printed.
  EXPECT_EQ(kept.out, "0x3\n");
  const Result after = kvt({"list", project_, "--all", "--json"});
  EXPECT_NE(after.out.find("\"handle\": 2, \"code\": 2, \"number\": \"09910\", \"title\": \"Painting\", \"status\": 6"),
            std::string::npos)
      << after.out;
  EXPECT_NE(after.out.find("\"handle\": 3, \"code\": 3, \"number\": \"09910\", \"title\": \"Painting\", \"status\": 4"),
            std::string::npos)
      << after.out;
}

TEST_F(KvtSection, CheckinOfAMissingFileStoresNothing) {
  const auto before = readAll(project_);
  const Result in = kvt({"checkin", project_, "0", (dir_ / "nowhere.kvt").string()});
  EXPECT_EQ(in.code, kExitFailure);
  EXPECT_NE(in.err.find("nowhere.kvt"), std::string::npos) << in.err;
  EXPECT_EQ(readAll(project_), before);
  EXPECT_EQ(kvt({"checkin", project_, "9", sample_}).code, kExitFailure) << "no such version";
  EXPECT_EQ(readAll(project_), before);
}

TEST_F(KvtSection, ExportWritesFilesAndRefusesToOverwriteUnlessAsked) {
  // Adds the same section again as handle 1, so two versions claim ES09910.doc and the second has
  // to become ES09910_1.doc.
  ASSERT_EQ(kvt({"add", project_, sample_}).code, kExitOk);
  const fs::path out = dir_ / "out";
  const Result first = kvt({"export", project_, out.string()});
  ASSERT_EQ(first.code, kExitOk) << first.err;
  EXPECT_EQ(first.out, "2 files written to " + out.string() + "\n");
  EXPECT_EQ(readAll(out / "ES09910.doc"), opened_);
  EXPECT_EQ(readAll(out / "ES09910_1.doc"), opened_);

  // Exported alone, handle 1 has no rival in its own run, so its name is ES09910.doc and not the
  // _1 form, and that file is already there.
  const Result again = kvt({"export", project_, out.string(), "--handles", "0x1"});
  EXPECT_EQ(again.code, kExitFailure);
  EXPECT_NE(again.err.find("ES09910.doc"), std::string::npos) << again.err;
  EXPECT_NE(again.err.find("--overwrite"), std::string::npos) << again.err;
  EXPECT_EQ(kvt({"export", project_, out.string(), "--handles", "0x1", "--overwrite"}).code, kExitOk);

  // Needs no --overwrite, since the .rtf ending gives a new name beside the .doc files.
  const Result rtf = kvt({"export", project_, out.string(), "--rtf", "--mirror-margins", "--handles", "0"});
  ASSERT_EQ(rtf.code, kExitOk) << rtf.err;
  const std::string document = readAll(out / "ES09910.rtf");
  EXPECT_TRUE(document.starts_with("{\\rtf1")) << document.substr(0, 40);
  EXPECT_NE(document.find("\\margmirror"), std::string::npos);

  // Neither version came from checkin, so nothing matches; an empty export still exits with
  // success.
  const Result edited = kvt({"export", project_, (dir_ / "edited").string(), "--edited-only"});
  EXPECT_EQ(edited.code, kExitOk) << edited.err;
  EXPECT_EQ(edited.out, "0 files written to " + (dir_ / "edited").string() + "\n") << "no edited version yet";
  EXPECT_EQ(kvt({"export", project_, out.string(), "--handles", "0x9"}).code, kExitFailure);
}

TEST_F(KvtSection, ExportLeavesOutExternalEntriesWithoutADocument) {
  // A catalogue line (number and title only, as the workbench adds it by
  // hand or from a list file) beside an external entry with its document.
  {
    store::KVTPIO pio;
    int slot = 0;
    ASSERT_EQ(pio.openAndLoadProject(project_, store::kOpenWriteOrReadOnly, slot), store::kStoreOk);
    store::SectionInfo info;
    info.role = store::kRoleExternalEntry;
    info.sourceKind = store::kSourceExternal;
    info.status = store::kStatusExternal;
    info.selectionBits = 0x18;
    info.number = "01355";
    info.title = "General Requirements";
    ASSERT_GE(pio.addSectionWithoutData(slot, info, ""), 0);
    ASSERT_EQ(pio.saveAndCloseProject(slot), store::kStoreOk);
  }
  const fs::path plan = dir_ / "plan.txt";
  writeAll(plan, "the site plan\n");
  ASSERT_EQ(kvt({"add", project_, plan.string(), "--external", "--number", "01010"}).code, kExitOk);
  for (const char* format : {"--text", "--rtf"}) {
    const fs::path out = dir_ / (std::string("out") + format);
    std::vector<std::string> args{"export", project_, out.string()};
    if (std::string(format) != "--text") args.push_back(format);
    const Result r = kvt(args);
    ASSERT_EQ(r.code, kExitOk) << format << ": " << r.err;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    const std::string section = std::string(format) == "--rtf" ? "ES09910.rtf" : "ES09910.doc";
    EXPECT_EQ(names, (std::vector<std::string>{section, "plan.txt"})) << format;
  }
}

TEST_F(KvtSection, ExportOfAMasterSectionAsRtfConvertsItFirst) {
  const std::string master = std::string(KVT_TEST_DATA_DIR) + "/sgml/01355_section.sgm";
  ASSERT_EQ(kvt({"add", project_, master}).code, kExitOk);
  const fs::path out = dir_ / "out";
  const Result r = kvt({"export", project_, out.string(), "--rtf", "--handles", "1"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const std::string rtf = readAll(out / "ES01355.rtf");
  EXPECT_TRUE(rtf.starts_with("{\\rtf1")) << rtf.substr(0, 40);
  EXPECT_NE(rtf.find("Waste Management"), std::string::npos) << "the converted header is in the document";
}

TEST_F(KvtSection, ExportAsWordDocumentsThroughLibreOffice) {
  const std::string soffice = findOnPath("soffice");
  if (soffice.empty()) {
    if (std::getenv("CI") != nullptr) FAIL() << "soffice (LibreOffice) is not on PATH";
    GTEST_SKIP() << "soffice (LibreOffice) is not on PATH";
  }
  ASSERT_EQ(kvt({"add", project_, sample_}).code, kExitOk);
  const fs::path out = dir_ / "out";
  const Result r = kvt({"export", project_, out.string(), "--docx"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.out, "2 files written to " + out.string() + "\n");
  // A Word document is a zip package.
  EXPECT_TRUE(readAll(out / "ES09910.docx").starts_with("PK")) << "docx";
  EXPECT_TRUE(fs::exists(out / "ES09910_1.docx"));
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2) << "nothing but the documents";

  const Result again = kvt({"export", project_, out.string(), "--docx", "--handles", "0"});
  EXPECT_EQ(again.code, kExitFailure);
  EXPECT_NE(again.err.find("'ES09910.docx': the file exists. Use --overwrite"), std::string::npos) << again.err;
  EXPECT_EQ(kvt({"export", project_, out.string(), "--pdf", "--docx"}).code, kExitUsage);
}

}  // namespace
}  // namespace kvt::cli
