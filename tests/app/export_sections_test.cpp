// Exporting sections as the person does it from the project window: the
// export values each command hands to the store, what the three "which
// versions" choices mark, the names and files written, the overwrite
// question and its repeat, a cancelled run, bad folders, the external
// document's file time, and a PDF export read back with pdftotext.
#include "app/export_sections.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/project_commands.h"
#include "app/resource_text.h"
#include "app_fixture.h"
#include "convert/store_rtf_exporter.h"
#include "platform/soffice_converter.h"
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

std::set<std::string> filesIn(const std::string& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

class ExportSections : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    pio_.setRtfExporter(&rtf_);
    slot_ = pio_.createProject(3, false, 1, at("p.spp"));
    ASSERT_GT(slot_, 0);
    // 09910: a section saved twice (three versions in one chain, the last
    // two Edited); 09920 French and Edited; an external entry whose linked
    // document is marked for export.
    store::SectionInfo info = sectionInfo("09910", "Painting");
    first_ = pio_.addSectionBuffer(slot_, info, sample(), "09910.kvt");
    ASSERT_GE(first_, 0);
    ASSERT_EQ(pio_.ZopenSection(first_), store::kStoreOk);
    second_ = pio_.closeSection(first_, false, false);
    ASSERT_GE(second_, 0);
    ASSERT_EQ(pio_.ZopenSection(second_), store::kStoreOk);
    third_ = pio_.closeSection(second_, false, false);
    ASSERT_GE(third_, 0);
    info.number = "09920";
    info.status = store::kStatusEdited;
    french_ = pio_.addSectionBuffer(slot_, info, sample(), "09920.kvt");
    ASSERT_GE(french_, 0);
    ASSERT_EQ(pio_.setSectionFormatBits(french_, store::kFormatFrench, true), store::kStoreOk);
    store::SectionInfo ext;
    ext.role = 3;
    ext.sourceKind = store::kSourceExternal;
    ext.status = store::kStatusExternal;
    ext.selectionBits = 0x20;
    ext.definedMask = 0x08;
    ext.definedBits = 0x08;
    ext.number = "01010";
    writeAll(at("plan.txt"), "the site plan\n");
    external_ = pio_.addSection(slot_, ext, at("plan.txt"), at("plan.txt"));
    ASSERT_GE(external_, 0);
    ASSERT_EQ(pio_.sectionEntry(external_)->info.status, store::kStatusExternal);
    ASSERT_EQ(pio_.relinkProject(slot_), store::kStoreOk);
    fs::create_directories(at("out"));
  }
  void TearDown() override {
    (void)pio_.closeProject(slot_);
    TempHome::TearDown();
  }

  store::KVTPIO pio_;
  convert::StoreRtfExporter rtf_;
  testing::ScriptedUi ui_;
  int slot_ = 0;
  int first_ = 0, second_ = 0, third_ = 0, french_ = 0, external_ = 0;
};

TEST(ExportOptions, EachCommandHandsTheStoreItsFourValues) {
  ExportDialogData dialog;  // the dialog as it opens
  ExportDialogData changed;
  changed.mirrorMargins = false;
  changed.editedOnly = false;
  changed.includeExternal = true;
  struct Case {
    int command;
    ExportDialogData dialog;
    bool any;
    store::ExportOptions expected;
  } cases[] = {
      {kCmdExportSectionRtf, dialog, true, {2, 1, true, false}},
      {kCmdExportSectionRtf, changed, true, {2, 1, true, false}},  // no dialog: fixed values
      {kCmdExportSection, dialog, false, {}},
      {kCmdExportAllText, dialog, true, {1, 1, true, false}},
      {kCmdExportAllRtf, dialog, true, {2, 1, true, false}},
      {kCmdExportAllRtf, changed, true, {2, 0, false, true}},
  };
  for (const Case& c : cases) {
    const auto o = exportOptionsFor(c.command, c.dialog);
    ASSERT_EQ(o.has_value(), c.any) << c.command;
    if (!o) continue;
    EXPECT_EQ(o->format, c.expected.format) << c.command;
    EXPECT_EQ(o->rtfOption, c.expected.rtfOption) << c.command;
    EXPECT_EQ(o->editedOnly, c.expected.editedOnly) << c.command;
    EXPECT_EQ(o->includeExternal, c.expected.includeExternal) << c.command;
  }
}

TEST(ExportAvailability, SingleEditableAndTheRightSourceKind) {
  store::SectionInfo text;  // source kind 0
  store::SectionInfo master = text;
  master.sourceKind = store::kSourceSgmlMaster;
  store::SectionInfo linked;
  linked.sourceKind = store::kSourceExternal;
  linked.selectionBits = 0x20;
  linked.definedMask = 0x08;
  linked.definedBits = 0x08;
  store::SectionInfo unlinked = linked;
  unlinked.definedBits = 0;  // its linked file is not marked for export
  SectionCommandState one{.current = true, .selected = 1, .present = true, .editable = true};
  SectionCommandState two = one;
  two.selected = 2;
  SectionCommandState open = one;
  open.editable = false;
  struct Case {
    const char* label;
    const SectionCommandState& state;
    const store::SectionInfo& info;
    bool rtf, section;
  } cases[] = {
      {"section text", one, text, true, true},
      {"two rows", two, text, false, false},
      {"open or replaced", open, text, false, false},
      {"structured master", one, master, false, false},
      {"external, linked for export", one, linked, false, true},
      {"external, not for export", one, unlinked, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exportCommandEnabled(kCmdExportSectionRtf, c.state, &c.info), c.rtf) << c.label;
    EXPECT_EQ(exportCommandEnabled(kCmdExportSection, c.state, &c.info), c.section) << c.label;
    EXPECT_TRUE(exportCommandEnabled(kCmdExportAllRtf, c.state, &c.info)) << c.label;
    EXPECT_TRUE(exportCommandEnabled(kCmdExportAllText, c.state, &c.info)) << c.label;
  }
  EXPECT_FALSE(exportCommandEnabled(kCmdExportSection, SectionCommandState{}, nullptr));
}

TEST_F(ExportSections, TheThreeVersionChoicesMarkWhatTheyCount) {
  // Edited only: the newest 09910 and the French 09920. Choice 1 adds the
  // first version of 09910's chain; choice 2 every version it was saved
  // from. The external entry counts only when included.
  struct Case {
    int which;
    bool external;
    int count;
    std::vector<int> marked;
  } cases[] = {
      {0, false, 2, {third_, french_}},
      {1, false, 3, {first_, third_, french_}},
      {2, false, 4, {first_, second_, third_, french_}},
      {0, true, 3, {third_, french_, external_}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(markForExport(pio_, slot_, c.which, true, c.external), c.count) << c.which;
    std::vector<int> marked;
    for (int h : {first_, second_, third_, french_, external_}) {
      if (pio_.sideState(h)->copyMark != 0) marked.push_back(h);
    }
    EXPECT_EQ(marked, c.marked) << c.which;
  }
  // All sections: the first version is removed, so it is left out.
  EXPECT_EQ(markForExport(pio_, slot_, 0, false, false), 2);
}

TEST_F(ExportSections, AllAsRtfWithNamesTheOverwriteQuestionAndItsRepeat) {
  ui_.exportOptions = ExportDialogData{.whichVersions = 2, .editedOnly = true, .includeExternal = true};
  ui_.folders = {at("out")};
  SectionExporter exporter(pio_, ui_);
  EXPECT_EQ(exporter.exportAll(kCmdExportAllRtf, slot_), 5);
  EXPECT_EQ(ui_.requests.back().title, "Select target folder for Word sections");
  EXPECT_EQ(filesIn(at("out")), (std::set<std::string>{"ES09910.rtf", "ES09910_1.rtf", "ES09910_2.rtf",
                                                        "FD09920.rtf", "plan.txt"}));
  EXPECT_EQ(readAll(at("out/ES09910_2.rtf")).rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(readAll(at("out/plan.txt")), "the site plan\n");
  ASSERT_EQ(ui_.texts().size(), 1u);
  EXPECT_EQ(ui_.texts()[0], withArgs(resourceText(kResExportDone), {"5", at("out")}));

  // Again: the files exist. No keeps them (nothing written, 0 reported);
  // Yes writes the whole export again over them.
  writeAll(at("out/FD09920.rtf"), "older");
  ui_.shown.clear();
  ui_.folders = {at("out")};
  ui_.answers = {kAnswerNo};
  EXPECT_EQ(exporter.exportAll(kCmdExportAllRtf, slot_), 0);
  ASSERT_EQ(ui_.shown.size(), 2u);
  EXPECT_EQ(ui_.shown[0].buttons, kButtonsYesNo);
  EXPECT_NE(ui_.shown[0].text.find("FD09920.rtf"), std::string::npos);
  EXPECT_EQ(ui_.shown[1].text, withArgs(resourceText(kResExportDone), {"0", at("out")}));
  EXPECT_EQ(readAll(at("out/FD09920.rtf")), "older");

  ui_.shown.clear();
  ui_.folders = {at("out")};
  ui_.answers = {kAnswerYes};
  EXPECT_EQ(exporter.exportAll(kCmdExportAllRtf, slot_), 5);
  EXPECT_EQ(readAll(at("out/FD09920.rtf")).rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(filesIn(at("out")).size(), 5u);
}

TEST_F(ExportSections, NothingToExportAndACancelledFolderDialog) {
  ui_.exportOptions = ExportDialogData{.editedOnly = true};
  SectionExporter exporter(pio_, ui_);
  ASSERT_EQ(pio_.removeSection(french_), store::kStoreOk);
  ASSERT_EQ(pio_.removeSection(third_), store::kStoreOk);
  EXPECT_EQ(exporter.exportAll(kCmdExportAllText, slot_), 0);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, withArgs(resourceText(kResNothingToExport), {"0"}));
  EXPECT_EQ(ui_.shown[0].icon, kIconWarning);
  EXPECT_TRUE(ui_.requests.empty());  // no folder was asked for

  // Something to export, but the folder dialog is cancelled: 0 files.
  ui_.shown.clear();
  ui_.exportOptions = ExportDialogData{.editedOnly = false};
  ASSERT_EQ(pio_.restoreSection(third_), store::kStoreOk);
  EXPECT_EQ(exporter.exportAll(kCmdExportAllText, slot_), 0);
  EXPECT_EQ(ui_.requests.back().title, "Select target folder for KVT-Edit/Plus sections");
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, resourceText(kResExportNoFolder));
  EXPECT_TRUE(filesIn(at("out")).empty());
}

TEST_F(ExportSections, ACancelledRunLeavesOnlyWholeFiles) {
  ui_.exportOptions = ExportDialogData{.whichVersions = 2, .editedOnly = true};
  ui_.folders = {at("out")};
  ui_.cancelAt = 2;  // the person cancels before the third section
  SectionExporter exporter(pio_, ui_);
  EXPECT_EQ(exporter.exportAll(kCmdExportAllText, slot_), 2);
  EXPECT_EQ(filesIn(at("out")), (std::set<std::string>{"ES09910.doc", "ES09910_1.doc"}));
  std::string text;
  ASSERT_EQ(pio_.readSectionText(first_, store::OpenOptions{}, text), store::kStoreOk);
  EXPECT_EQ(readAll(at("out/ES09910.doc")), text);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, withArgs(resourceText(kResExportCancelled), {"2", at("out")}));
}

TEST_F(ExportSections, ABadFolderIsNamedWithItsCauseAndNothingIsWritten) {
  writeAll(at("plain"), "a file");
  struct Case {
    std::string folder;
    int cause;
  } cases[] = {
      {at("missing"), kResCauseNoFolder},
      {at("plain"), kResCauseNotFolder},
      {"/proc", kResCauseFolderLocked},
  };
  for (const Case& c : cases) {
    ui_.shown.clear();
    ui_.folders = {c.folder, c.folder};
    ui_.exportOptions = ExportDialogData{.editedOnly = false};
    SectionExporter exporter(pio_, ui_);
    EXPECT_EQ(exporter.exportAll(kCmdExportAllRtf, slot_), 0) << c.folder;
    EXPECT_FALSE(exporter.exportOne(kCmdExportSectionRtf, third_)) << c.folder;
    ASSERT_EQ(ui_.shown.size(), 2u) << c.folder;
    for (const auto& s : ui_.shown) {
      EXPECT_EQ(s.text, withArgs(resourceText(kResExportFailedIn), {c.folder, resourceText(c.cause)})) << c.folder;
      EXPECT_EQ(s.icon, kIconWarning);
    }
  }
  EXPECT_EQ(readAll(at("plain")), "a file");
  EXPECT_FALSE(fs::exists(at("missing")));
}

TEST_F(ExportSections, AFullDiskIsSaidSoAndLeavesOnlyWholeFiles) {
  // A small file system of its own, made full; only where one can be
  // mounted (as root).
  fs::create_directories(at("full"));
  if (::mount("tmpfs", at("full").c_str(), "tmpfs", 0, "size=8k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount(path.c_str()); }
  } unmount{at("full")};
  writeAll(at("full/fill"), std::string(4096, 'x'));
  ui_.exportOptions = ExportDialogData{.whichVersions = 2, .editedOnly = true};
  ui_.folders = {at("full")};
  SectionExporter exporter(pio_, ui_);
  const int written = exporter.exportAll(kCmdExportAllRtf, slot_);
  EXPECT_LT(written, 4);
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_NE(ui_.shown.back().text.find(resourceText(kResCauseDiskFull)), std::string::npos) << ui_.shown.back().text;
  EXPECT_EQ(ui_.shown.back().icon, kIconWarning);
  // What is there is whole: the filler and complete documents, no part.
  for (const std::string& name : filesIn(at("full"))) {
    if (name == "fill") continue;
    const std::string rtf = readAll(at("full/" + name));
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << name;
    EXPECT_EQ(rtf.back(), '\n') << name;
  }
  EXPECT_EQ(filesIn(at("full")).size(), static_cast<std::size_t>(written) + 1);
}

TEST_F(ExportSections, OneSectionAndAnExternalDocumentWithItsFileTime) {
  SectionExporter exporter(pio_, ui_);
  ui_.folders = {at("out"), at("out"), at("out")};
  EXPECT_TRUE(exporter.exportOne(kCmdExportSectionRtf, french_));
  EXPECT_EQ(ui_.requests.back().title, "Select target folder for Word sections");
  EXPECT_TRUE(exporter.exportOne(kCmdExportSection, external_));
  EXPECT_EQ(ui_.requests.back().title, "Select target folder for External sections");
  EXPECT_EQ(ui_.texts(), (std::vector<std::string>{withArgs(resourceText(kResExportedFile), {at("out/FD09920.rtf")}),
                                                  withArgs(resourceText(kResExportedFile), {at("out/plan.txt")})}));
  // The linked document takes the version's stored date and time.
  const store::SectionInfo info = pio_.sectionEntry(external_)->info;
  std::tm tm{};
  ASSERT_EQ(std::sscanf((info.versionDate + " " + info.versionTime).c_str(), "%d/%d/%d %d:%d:%d", &tm.tm_year,
                        &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec),
            6);
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  struct stat st {};
  ASSERT_EQ(::stat(at("out/plan.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, std::mktime(&tm));

  // The section text again: the file exists; No keeps it, Yes replaces it.
  writeAll(at("out/ES09910.doc"), "older");
  ui_.shown.clear();
  ui_.folders = {at("out"), at("out")};
  ui_.answers = {kAnswerNo};
  EXPECT_FALSE(exporter.exportOne(kCmdExportSection, third_));
  EXPECT_EQ(readAll(at("out/ES09910.doc")), "older");
  ui_.answers = {kAnswerYes};
  EXPECT_TRUE(exporter.exportOne(kCmdExportSection, third_));
  EXPECT_EQ(ui_.requests.back().title, "Select target folder for KVT-Edit/Plus sections");
  EXPECT_NE(readAll(at("out/ES09910.doc")), "older");
}

TEST_F(ExportSections, AProjectAsPdfReadsBackWithItsText) {
  platform::SofficeConverter soffice;
  if (!soffice.available() || run("command -v pdftotext").empty()) {
    if (std::getenv("CI") != nullptr) FAIL() << "soffice or pdftotext is not on PATH";
    GTEST_SKIP() << "soffice or pdftotext is not on PATH";
  }
  ui_.exportOptions = ExportDialogData{.editedOnly = true, .includeExternal = true, .documentFormat = 1};
  ui_.folders = {at("out")};
  SectionExporter exporter(pio_, ui_, &soffice);
  EXPECT_EQ(exporter.exportAll(kCmdExportAllRtf, slot_), 3) << (ui_.texts().empty() ? "" : ui_.texts().back());
  EXPECT_EQ(filesIn(at("out")), (std::set<std::string>{"ES09910.pdf", "FD09920.pdf", "plan.txt"}));
  EXPECT_EQ(readAll(at("out/ES09910.pdf")).rfind("%PDF", 0), 0u);
  const std::string text = run("pdftotext '" + at("out/ES09910.pdf") + "' -");
  EXPECT_NE(text.find("Painting"), std::string::npos) << text.substr(0, 600);
  EXPECT_NE(text.find("PART 1 - GENERAL"), std::string::npos) << text.substr(0, 600);
}

// A converter that takes its time: it finishes as soon as the interface
// has been asked to answer while it works (at most two seconds), and says
// whether it was.
class PatientConverter : public platform::SofficeConverter {
 public:
  std::atomic<bool> converting{false};
  std::atomic<bool> answered{false};
  std::vector<bool> answeredWhileConverting;
  bool convertFile(const std::string& path, const std::string& format, const std::string& outDir, const std::string&,
                   std::string& produced, std::string&) override {
    answered = false;
    converting = true;
    for (int i = 0; i < 200 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    converting = false;
    answeredWhileConverting.push_back(answered);
    fs::create_directories(outDir);
    produced = outDir + "/" + fs::path(path).stem().string() + "." + format;
    std::ofstream(produced, std::ios::binary) << "%PDF-1.4 " << std::ifstream(path, std::ios::binary).rdbuf();
    return true;
  }
};

struct AnsweringUi : testing::ScriptedUi {
  PatientConverter* converter = nullptr;
  bool progress(int done, std::string_view item) override {
    if (converter != nullptr && converter->converting) converter->answered = true;
    return ScriptedUi::progress(done, item);
  }
};

TEST_F(ExportSections, TheInterfaceKeepsAnsweringWhileLibreOfficeConverts) {
  PatientConverter converter;
  AnsweringUi ui;
  ui.converter = &converter;
  ui.exportOptions = ExportDialogData{.editedOnly = true, .documentFormat = 1};
  ui.folders = {at("out")};
  SectionExporter exporter(pio_, ui, &converter);
  EXPECT_EQ(exporter.exportAll(kCmdExportAllRtf, slot_), 2) << (ui.texts().empty() ? "" : ui.texts().back());
  EXPECT_EQ(filesIn(at("out")), (std::set<std::string>{"ES09910.pdf", "FD09920.pdf"}));
  EXPECT_EQ(converter.answeredWhileConverting, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace kvt::app
