// The project commands with the real application objects and a scripted
// section editor on the local IPC channel: a section opened for the editor,
// its index file, the settings the editor gets, saves, save-and-close and
// discards stored as versions, the section document's end, and the edge
// cases of opening and printing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/application.h"
#include "app/pfilz_ozadeds.h"
#include "app/project_commands.h"
#include "app/resource_text.h"
#include "app_fixture.h"
#include "editor/index_file.h"
#include "scripted_editor.h"
#include "scripted_ui.h"
#include "sgml/section_file_info.h"

namespace kvt::app {
namespace {

namespace fs = std::filesystem;
using editor::RunMode;

// The project window as the notifications reach it.
struct TestView : ProjectView {
  ProjectCommands* commands = nullptr;
  void sectionEvent(int type, int handle, SectionDocumentBase* document, std::uint32_t sizes) override {
    commands->sectionEvent(type, handle, document, sizes);
  }
  void refreshList() override {}
  bool singleFileMode() const override { return commands->singleFile(); }
  void writeBackSingleFile(int) override { commands->writeBackSingleFile(); }
};

class ProjectCommandsTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    fs::create_directories(at("run"));
    ::chmod(at("run").c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", at("run").c_str(), 1);
  }
  void TearDown() override {
    commands_.reset();
    lists_.reset();
    if (app_) app_->shutdown();
    app_.reset();
    ::unsetenv("XDG_RUNTIME_DIR");
    TempHome::TearDown();
  }

  // A project of the painting sample, open in the application, with its
  // first section current; `editorSetting` is DefaultProjectEditor.
  // With `sgmlMaster` (a fixture of tests/data/sgml), that structured
  // master is the project's section instead.
  void openProject(int editorSetting = 0, bool twoSections = false, const std::string& sgmlMaster = {}) {
    writeAll(at("config/ZUR/KVT-Edit Professional.conf"), "");
    fs::create_directories(at("config/ZUR"));
    writeAll(at("config/ZUR/KVT-Edit Professional.conf"),
             "[Settings]\nDefaultProjectEditor=dword:0000000" + std::to_string(editorSetting) + "\n");
    {
      store::KVTPIO pio;
      const int slot = pio.createProject(3, false, 1, at("p.spp"));
      ASSERT_GT(slot, 0);
      store::SectionInfo info = sectionInfo("09910", "Painting");
      info.sourceName = "09910_painting.kvt";
      if (!sgmlMaster.empty()) {
        const std::string path = std::string(KVT_TEST_DATA_DIR) + "/sgml/" + sgmlMaster;
        info = sgml::sectionInfoOfFile(readAll(path), sgmlMaster, store::kStatusMaster, false);
        ASSERT_EQ(info.sourceKind, store::kSourceSgmlMaster);
        ASSERT_GE(pio.addSection(slot, info, path, sgmlMaster), 0);
      } else {
        ASSERT_GE(pio.addSection(slot, info, std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", "09910"), 0);
      }
      if (twoSections) {
        info.number = "09911";
        info.title = "Painting, Second";
        ASSERT_GE(pio.addSection(slot, info, std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", "09911"), 0);
      }
      ASSERT_EQ(pio.saveAndCloseProject(slot), store::kStoreOk);
    }
    app_ = std::make_unique<Application>(ui_);
    app_->start({});
    project_ = app_->openProjectFile(at("p.spp"));
    ASSERT_NE(project_, nullptr);
    lists_ = std::make_unique<PFilzOzadeds>(app_->store(), app_->settings(), ui_);
    lists_->setSlot(project_->slot());
    lists_->Refresh(0);
    ASSERT_TRUE(lists_->HitTest(0));
    handle_ = lists_->current().handle;
    commands_ = std::make_unique<ProjectCommands>(app_->documents(), *project_, *lists_, services());
    commands_->refresh = [this] { lists_->Refresh(0); };
    view_.commands = commands_.get();
    app_->documents().setView(project_, &view_);
  }

  SectionServices services() {
    SectionServices services = app_->sectionServices();
    services.retryDelayMs = 10;
    services.startEditor = [this](const std::string& index, std::string&) {
      started_.push_back(index);
      return true;
    };
    services.printWait = [this](int seconds) { waits_.push_back(seconds); };
    return services;
  }

  // Lets the editor's replies arrive and the notifications be carried out
  // until `done` holds (or about 3 seconds have passed).
  template <typename Done>
  bool pumpUntil(Done done) {
    for (int i = 0; i < 150; ++i) {
      app_->editorLink()->processMessages(20);
      app_->drainNotifications();
      if (done()) return true;
    }
    return false;
  }

  std::optional<store::SectionEntry> entry(int handle) const { return app_->store().sectionEntry(handle); }
  // The newest version of the project (the last one stored).
  int newestHandle() const {
    int newest = store::kNoSection;
    store::SectionFilter all;
    for (int h = app_->store().findFirstSection(project_->slot(), false, all); h != store::kNoSection;
         h = app_->store().findNextSection(h, false, all)) {
      newest = h;
    }
    return newest;
  }
  std::vector<std::string> temporaryFiles() const {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(at("tmp"))) {
      const std::string name = f.path().filename().string();
      if (name.rfind("ZOR", 0) == 0 || name.rfind("KVT", 0) == 0) out.push_back(name);
    }
    return out;
  }
  bool sawCall(kvt::testing::ScriptedEditor& editor, const std::string& call) {
    for (const std::string& c : editor.calls()) {
      if (c == call) return true;
    }
    return false;
  }

  kvt::testing::ScriptedUi ui_;
  std::unique_ptr<Application> app_;
  CKVT2000Prj* project_ = nullptr;
  std::unique_ptr<PFilzOzadeds> lists_;
  std::unique_ptr<ProjectCommands> commands_;
  TestView view_;
  int handle_ = 0;
  std::vector<std::string> started_;
  std::vector<int> waits_;
};

// The everyday road: open, save twice while editing, save and close, the
// editor ends the conversation; nothing is left in the temporary folder.
TEST_F(ProjectCommandsTest, EditedSectionComesBackAsNewVersions) {
  openProject();
  kvt::testing::ScriptedEditor editor;
  ASSERT_TRUE(commands_->open(handle_, RunMode::EDITOR, 2));

  // The index file: one read-only line naming the section's own text file.
  ASSERT_EQ(started_.size(), 1u);
  const std::string index = started_.front();
  EXPECT_EQ(fs::path(index).filename().string().rfind("ZOR", 0), 0u);
  EXPECT_EQ(fs::path(index).extension(), ".spd");
  EXPECT_EQ(fs::status(index).permissions() & fs::perms::owner_write, fs::perms::none);
  editor::IndexLine line;
  ASSERT_TRUE(editor::decodeIndexLine(readAll(index), line));
  EXPECT_EQ(readAll(index).substr(0, 39), "00000000 1 01 01 KVTEDIT EDITOR ENG 0 /");
  EXPECT_EQ(fs::path(line.dataReference).extension(), ".kvt");
  EXPECT_EQ(readAll(line.dataReference).substr(0, 2), std::string("\0\3", 2));
  EXPECT_TRUE(app_->store().sideState(handle_)->open);
  EXPECT_TRUE(sawCall(editor, "poke /SETFILESPEC=" + line.dataReference));
  EXPECT_TRUE(sawCall(editor, "execute /FILEOPEN"));
  ASSERT_TRUE(lists_->HitTest(lists_->rowOfHandle(handle_)));
  EXPECT_EQ(lists_->current().icon, kIconOpen);

  // Saved, editing goes on: a version of status 5, still open; the section
  // document follows it.
  const std::string edited = readAll(line.dataReference) + std::string("\0Added by the specifier.\r\n", 26);
  writeAll(line.dataReference, edited);
  editor.sendReply("/DOSAVE", "0002660120");
  ASSERT_TRUE(pumpUntil([&] { return newestHandle() != handle_; }));
  const int saved = newestHandle();
  EXPECT_EQ(entry(saved)->info.status, store::kStatusSaved);
  EXPECT_TRUE(app_->store().sideState(saved)->open);
  EXPECT_TRUE(entry(handle_)->removed());
  ASSERT_EQ(app_->documents().sectionDocuments().size(), 1u);
  EXPECT_EQ(app_->documents().sectionDocuments().front()->currentHandle(), saved);
  EXPECT_TRUE(project_->modified());

  // Saved and closed: status 4 with the page count the editor reported.
  editor.sendReply("/DOSAVEEXIT", "0003660120");
  ASSERT_TRUE(pumpUntil([&] { return newestHandle() != saved; }));
  const int final = newestHandle();
  EXPECT_EQ(entry(final)->info.status, store::kStatusEdited);
  EXPECT_EQ(entry(final)->info.pageCount, 3);
  EXPECT_FALSE(app_->store().sideState(final)->open);
  std::string text;
  ASSERT_EQ(app_->store().readSectionText(final, text), store::kStoreOk);
  EXPECT_NE(text.find("Added by the specifier."), std::string::npos);

  // The editor ends the conversation: the document closes and takes its
  // index file with it.
  editor.endConversations();
  ASSERT_TRUE(pumpUntil([&] { return app_->documents().sectionDocuments().empty(); }));
  EXPECT_FALSE(fs::exists(index));
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// A discard leaves the version as it was; a page count of 0 changes nothing.
TEST_F(ProjectCommandsTest, DiscardKeepsTheVersion) {
  openProject();
  kvt::testing::ScriptedEditor editor;
  ASSERT_TRUE(commands_->open(handle_, RunMode::EDITOR, 2));
  const store::SectionEntry before = *entry(handle_);
  editor.sendReply("/DODISCARD", "0000");
  ASSERT_TRUE(pumpUntil([&] { return !app_->store().sideState(handle_)->open; }));
  EXPECT_EQ(*entry(handle_), before);
  EXPECT_EQ(newestHandle(), handle_);
  editor.endConversations();
  ASSERT_TRUE(pumpUntil([&] { return app_->documents().sectionDocuments().empty(); }));
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// Opening twice says so and writes no second index file; closing the
// section from the list ends its document, which discards what is open.
TEST_F(ProjectCommandsTest, OpeningTwiceAndClosingFromTheList) {
  openProject();
  kvt::testing::ScriptedEditor editor;
  ASSERT_TRUE(commands_->open(handle_, RunMode::EDITOR, 2));
  ui_.panes.clear();
  EXPECT_TRUE(commands_->open(handle_, RunMode::EDITOR, 2));
  EXPECT_EQ(started_.size(), 1u);
  EXPECT_EQ(ui_.panes, std::vector<std::string>{"0:" + resourceText(kResAlreadyOpen)});

  ASSERT_TRUE(lists_->HitTest(0));
  commands_->openOrClose();
  ASSERT_TRUE(pumpUntil([&] {
    return app_->documents().sectionDocuments().empty() && !app_->store().sideState(handle_)->open;
  }));
  EXPECT_TRUE(sawCall(editor, "execute /CMDSHUTDOWN"));
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// A section left open without a section document (its index file could not
// be written) is closed by the open command as edited, and its text file
// goes with its open state: nothing is left in the temporary folder.
TEST_F(ProjectCommandsTest, OpenSectionWithoutWindowIsClosedWithItsTextFile) {
  openProject();
  std::string textPath;
  ASSERT_EQ(app_->store().openSectionToFile(handle_, textPath, 0), store::kStoreOk);
  ASSERT_TRUE(fs::exists(textPath));
  ASSERT_TRUE(lists_->HitTest(0));
  commands_->openOrClose();
  EXPECT_EQ(ui_.panes.back(), "0:" + resourceText(kResOpenWithoutWindow));
  EXPECT_FALSE(app_->store().sideState(handle_)->open);
  EXPECT_EQ(entry(handle_)->info.status, store::kStatusEdited);
  EXPECT_TRUE(project_->modified()) << "the new status is saved with the project";
  EXPECT_FALSE(fs::exists(textPath));
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// Remove stamps the current section and restore takes the stamp off; each
// marks the project modified, so that its window says so before it is
// saved.
TEST_F(ProjectCommandsTest, RemoveAndRestoreMarkTheProjectModified) {
  openProject();
  commands_->refresh = {};  // the row stays current for the restore
  ASSERT_FALSE(project_->modified());
  ASSERT_TRUE(commands_->execute(kCmdRemove));
  EXPECT_TRUE(entry(handle_)->removed());
  EXPECT_TRUE(project_->modified()) << "after remove";
  project_->setModified(false);
  ASSERT_TRUE(commands_->execute(32822));  // restore
  EXPECT_FALSE(entry(handle_)->removed());
  EXPECT_TRUE(project_->modified()) << "after restore";
}

// With the word processor's "PRINTAPPVIAOLE" as the editor setting an
// ordinary section cannot be opened: -51, and it stays closed.
TEST_F(ProjectCommandsTest, EditorSettingTwoRefusesTheOpen) {
  openProject(2);
  EXPECT_FALSE(commands_->open(handle_, RunMode::EDITOR, 2));
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown.front().text, "KVTPView: Unable to create temporary data file for editing, rc=-51.");
  EXPECT_FALSE(app_->store().sideState(handle_)->open);
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// A removed section is not opened; an editor that cannot be started leaves
// the section closed and says why.
TEST_F(ProjectCommandsTest, RemovedSectionAndMissingEditor) {
  openProject();
  ASSERT_EQ(app_->store().stampSection(handle_), store::kStoreOk);
  EXPECT_FALSE(commands_->open(handle_, RunMode::EDITOR, 2));
  EXPECT_EQ(ui_.panes.back(), "0:" + resourceText(kResSectionRemoved));
  ASSERT_EQ(app_->store().restoreSection(handle_), store::kStoreOk);

  SectionServices services = app_->sectionServices();
  services.startEditor = [](const std::string&, std::string& error) {
    error = "kvt-editor: No such file or directory";
    return false;
  };
  ProjectCommands commands(app_->documents(), *project_, *lists_, services);
  EXPECT_FALSE(commands.open(handle_, RunMode::EDITOR, 2));
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_NE(ui_.shown.back().text.find("09910"), std::string::npos);
  EXPECT_NE(ui_.shown.back().text.find("No such file or directory"), std::string::npos);
  EXPECT_FALSE(app_->store().sideState(handle_)->open);
  EXPECT_TRUE(app_->documents().sectionDocuments().empty());
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// Run mode 12 names its index file ZORExec and the window's counter; the
// print commands ask for pages 1 to 999 or 1 to 1, and the first print of
// the run waits 3 seconds, the next 1.
TEST_F(ProjectCommandsTest, ExecFileNamesAndPrintRequests) {
  openProject();
  kvt::testing::ScriptedEditor editor;
  for (int run = 1; run <= 2; ++run) {
    ASSERT_TRUE(commands_->open(handle_, RunMode::EXECFILE, 2));
    const auto& docs = app_->documents().sectionDocuments();
    ASSERT_EQ(docs.size(), 1u);
    const auto* doc = dynamic_cast<const CKVT2000Doc*>(docs.front().get());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(fs::path(doc->indexPath()).filename().string(), "ZORExec" + std::to_string(run) + ".spd");
    editor.sendReply("/DODISCARD", "0000");
    editor.endConversations();
    ASSERT_TRUE(pumpUntil([&] { return app_->documents().sectionDocuments().empty(); }));
  }
  EXPECT_TRUE(started_.empty()) << "run mode 12 uses the editor that is there";

  // A printed section is closed again at once, the editor shut down.
  ASSERT_TRUE(lists_->HitTest(0));
  EXPECT_TRUE(commands_->execute(kCmdPrintSection));
  EXPECT_TRUE(sawCall(editor, "execute /PRINTDOCUMENT N N 1 999"));
  ASSERT_TRUE(pumpUntil([&] {
    return app_->documents().sectionDocuments().empty() && !app_->store().sideState(handle_)->open;
  }));
  EXPECT_TRUE(sawCall(editor, "execute /CMDSHUTDOWN"));
  ASSERT_TRUE(lists_->HitTest(0));
  EXPECT_TRUE(commands_->execute(kCmdPrintFirstPage));
  EXPECT_TRUE(pumpUntil([&] { return sawCall(editor, "execute /PRINTDOCUMENT N N 1 1"); }));
  EXPECT_EQ(waits_, (std::vector<int>{3, 1}));
}

// Print on several selected sections: one after another, each closed once
// printed; cancelling stops before the next section.
TEST_F(ProjectCommandsTest, PrintEverySelectedSection) {
  openProject(0, true);
  kvt::testing::ScriptedEditor editor;
  const int second = lists_->rows().back().handle;
  ASSERT_NE(second, handle_);
  EXPECT_EQ(commands_->executeOnSections(kCmdPrintSection, {handle_, second}), 2);
  EXPECT_EQ(ui_.progressItems.size(), 2u);
  int prints = 0;
  for (const std::string& c : editor.calls()) prints += c == "execute /PRINTDOCUMENT N N 1 999";
  EXPECT_EQ(prints, 2);
  ASSERT_TRUE(pumpUntil([&] {
    return app_->documents().sectionDocuments().empty() && !app_->store().sideState(handle_)->open &&
           !app_->store().sideState(second)->open;
  }));

  ui_.cancelAt = 1;
  ui_.progressItems.clear();
  EXPECT_EQ(commands_->executeOnSections(kCmdPrintFirstPage, {handle_, second}), 1);
  EXPECT_FALSE(app_->store().sideState(second)->open);
  ASSERT_TRUE(pumpUntil([&] {
    return app_->documents().sectionDocuments().empty() && !app_->store().sideState(handle_)->open;
  }));
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// Print with options takes the dialog's pages; Cancel prints nothing. The
// project is printed section by section in number order, every section
// or only the edited ones.
TEST_F(ProjectCommandsTest, PrintOptionsAndTheProject) {
  openProject(0, true);
  kvt::testing::ScriptedEditor editor;
  auto prints = [&](const std::string& command) {
    int n = 0;
    for (const std::string& c : editor.calls()) n += c == "execute " + command;
    return n;
  };
  auto settled = [&] {
    return pumpUntil([&] {
      bool open = false;
      for (const auto& row : lists_->rows()) open = open || app_->store().sideState(row.handle)->open;
      return app_->documents().sectionDocuments().empty() && !open;
    });
  };
  PrintOptionsData range;
  range.allPages = false;
  range.firstPage = 2;
  range.lastPage = 5;
  range.separatorPages = true;  // not for one section
  ui_.printOptions = range;
  ASSERT_TRUE(lists_->HitTest(0));
  EXPECT_TRUE(commands_->execute(kCmdPrintWithOptions));
  EXPECT_EQ(prints("/PRINTDOCUMENT N N 2 5"), 1);
  ASSERT_TRUE(settled());

  ui_.cancelPrintOptions = true;
  EXPECT_TRUE(commands_->execute(kCmdPrintWithOptions));
  EXPECT_EQ(prints("/PRINTDOCUMENT N N 2 5"), 1);
  ui_.cancelPrintOptions = false;

  PrintOptionsData all;
  all.editedOnly = false;
  all.separatorPages = true;
  all.waitSeconds = 12;  // above 9: no wait
  ui_.printOptions = all;
  EXPECT_EQ(commands_->printProject(), 2);
  EXPECT_EQ(prints("/PRINTDOCUMENT Y N 1 999"), 2);
  ASSERT_TRUE(settled());
  EXPECT_EQ(ui_.progressItems, (std::vector<std::string>{"09910  Painting", "09911  Painting, Second"}));

  all.editedOnly = true;  // no section is edited
  ui_.printOptions = all;
  EXPECT_EQ(commands_->printProject(), 0);
  EXPECT_EQ(ui_.printDialogs, (std::vector<bool>{false, false, true, true}));
}

// Single-file mode: an untitled project takes the file as its one section
// and opens it; when the editor is done the edited text goes back under the
// file's name, the file before it is kept as NAME.bak, and the untitled
// project closes.
TEST_F(ProjectCommandsTest, SingleFileIsWrittenBackToItsFile) {
  openProject();
  kvt::testing::ScriptedEditor editor;
  const std::string file = at("09910_painting.kvt");
  fs::copy_file(std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", file);
  const std::string original = readAll(file);
  CKVT2000Prj* untitled = app_->documents().newProject();
  ASSERT_NE(untitled, nullptr);
  const int slot = untitled->slot();
  PFilzOzadeds lists(app_->store(), app_->settings(), ui_);
  lists.setSlot(slot);
  ProjectCommands single(app_->documents(), *untitled, lists, services());
  single.refresh = [&] { lists.Refresh(0); };
  TestView view;
  view.commands = &single;
  app_->documents().setView(untitled, &view);

  ASSERT_TRUE(single.startSingleFile(file));
  EXPECT_TRUE(single.singleFile());
  ASSERT_EQ(lists.rows().size(), 1u);
  const auto& docs = app_->documents().sectionDocuments();
  ASSERT_EQ(docs.size(), 1u);
  const std::string text = dynamic_cast<const CKVT2000Doc&>(*docs.front()).dataPath();
  writeAll(text, readAll(text) + std::string("\0Edited on its own.\r\n", 22));
  editor.sendReply("/DOSAVEEXIT", "0001660120");
  ASSERT_TRUE(pumpUntil([&] {
    store::SectionFilter any;
    const int first = app_->store().findFirstSection(slot, true, any);
    return first != store::kNoSection && store::codeOfHandle(first) != 0;
  }));
  // A section event writes back too (the word processor's store comes as
  // one), and the end of the conversation then writes back again: the file
  // kept as NAME.bak stays the one from before the editing.
  single.writeBackSingleFile();
  EXPECT_EQ(readAll(at("09910_painting.bak")), original);
  editor.endConversations();
  ASSERT_TRUE(pumpUntil([&] { return app_->documents().projectOfSlot(slot) == nullptr; }));
  EXPECT_NE(readAll(file).find("Edited on its own."), std::string::npos);
  EXPECT_EQ(readAll(at("09910_painting.bak")), original) << "after the second write-back";
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// An external document is printed by its own program: exported into the
// temporary folder, handed to the print command, and removed again; a
// print that fails says why.
TEST_F(ProjectCommandsTest, ExternalDocumentIsPrintedByItsProgram) {
  openProject();
  const std::string document = at("specs.pdf");
  writeAll(document, "%PDF-1.4 external");
  store::SectionInfo info = sectionInfo("00010", "Drawings List");
  info.role = store::kRoleExternalEntry;
  info.sourceKind = store::kSourceExternal;
  info.status = store::kStatusExternal;
  info.selectionBits = 0x38;
  info.definedMask = 0x18;
  info.definedBits = 0x10;
  const int external = app_->store().addSection(project_->slot(), info, document, document);
  ASSERT_GE(external, 0);
  lists_->Refresh(0);
  ASSERT_TRUE(lists_->HitTest(lists_->rowOfHandle(external)));
  EXPECT_TRUE(commands_->execute(kCmdPrintSection));
  ASSERT_EQ(ui_.printed.size(), 1u);
  const std::string printed = ui_.printed.front().substr(0, ui_.printed.front().find('|'));
  EXPECT_EQ(fs::path(printed).parent_path(), fs::path(at("tmp")));
  EXPECT_NE(printed.find("specs.pdf"), std::string::npos);
  EXPECT_EQ(ui_.printed.front().substr(ui_.printed.front().find('|') + 1), "%PDF-1.4 externa");
  ASSERT_TRUE(pumpUntil([&] { return app_->documents().sectionDocuments().empty(); }));
  EXPECT_FALSE(fs::exists(printed));
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
  EXPECT_TRUE(started_.empty()) << "no section editor for an external document";

  ui_.printWorks = false;
  ui_.shown.clear();
  ASSERT_TRUE(lists_->HitTest(lists_->rowOfHandle(external)));
  EXPECT_TRUE(commands_->execute(kCmdPrintSection));
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown.front().text, "Error: lp: Error - No default destination.");
  ASSERT_TRUE(pumpUntil([&] { return app_->documents().sectionDocuments().empty(); }));
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// The editor's reported width: another width than the project's becomes
// the section's own; a section with its own width keeps the mark when the
// editor later reports the project's width.
TEST_F(ProjectCommandsTest, LineLengthRule) {
  openProject();
  kvt::testing::ScriptedEditor editor;
  ASSERT_TRUE(commands_->open(handle_, RunMode::EDITOR, 2));
  ASSERT_EQ(entry(handle_)->format.flags & store::kOwnLineLength, 0);
  editor.sendReply("/DOSAVE", "0001720120");
  ASSERT_TRUE(pumpUntil([&] { return newestHandle() != handle_; }));
  const int first = newestHandle();
  EXPECT_EQ(entry(first)->format.lineLength & 0x7FFF, 720);
  EXPECT_NE(entry(first)->format.flags & store::kOwnLineLength, 0);

  const auto* record = app_->store().projectRecord(project_->slot());
  const int projectWidth = store::decodeParagraphFormat(record->data() + store::kProjectFormat).lineLength & 0x7FFF;
  ASSERT_LT(projectWidth, 1000);
  ASSERT_NE(projectWidth, 720);
  char data[16];
  std::snprintf(data, sizeof data, "0001%03d120", projectWidth);
  editor.sendReply("/DOSAVE", data);
  ASSERT_TRUE(pumpUntil([&] { return newestHandle() != first; }));
  const int second = newestHandle();
  EXPECT_EQ(entry(second)->format.lineLength & 0x7FFF, projectWidth);
  EXPECT_NE(entry(second)->format.flags & store::kOwnLineLength, 0);
  editor.sendReply("/DODISCARD", "0000");
  editor.endConversations();
  ASSERT_TRUE(pumpUntil([&] { return app_->documents().sectionDocuments().empty(); }));
}

// The availability rules of the section commands, case by case.
// A structured master opens as a filtered version of itself: the filter
// dialog shows the converter's statistics of the master, the choice made
// there decides what the version keeps. Opened in both languages it has two
// filtered versions, and a double-click then only says so.
TEST_F(ProjectCommandsTest, StructuredMasterGoesThroughTheFilterDialog) {
  openProject(0, false, "07920_counted.sgm");
  app_->settings().setInteger(Setting::DefaultFiltertoPrivatePublic, 1);
  kvt::testing::ScriptedEditor editor;
  const auto openAndDiscard = [&](int language, int answer) {
    ui_.filterAnswer = answer;
    const int before = newestHandle();
    EXPECT_TRUE(commands_->open(handle_, RunMode::EDITOR, language));
    const int filtered = newestHandle();
    EXPECT_NE(filtered, before);
    editor.sendReply("/DODISCARD", "0000");
    EXPECT_TRUE(pumpUntil([&] { return !app_->store().sideState(filtered)->open; }));
    editor.endConversations();
    EXPECT_TRUE(pumpUntil([&] { return app_->documents().sectionDocuments().empty(); }));
    return filtered;
  };

  // English, the public version.
  const int publicVersion = openAndDiscard(0, 2);
  ASSERT_EQ(ui_.filterDialogs.size(), 1u);
  const FilterDialogData& shown = ui_.filterDialogs[0];
  EXPECT_EQ(shown.title, "Filter structured section 07920 - Joint Sealants");
  EXPECT_EQ(shown.choice, 1) << "DefaultFiltertoPrivatePublic is the first selection";
  EXPECT_TRUE(shown.standardsEnabled);
  EXPECT_EQ(shown.rows[7], (std::vector<std::string>{"PRODUCTS", "Paragraph", "", "1", "", "1"}));
  EXPECT_EQ(entry(publicVersion)->info.status, store::kStatusFiltered);
  EXPECT_EQ(entry(publicVersion)->info.definedBits & 6, 2) << "the public filter's option";
  std::string text;
  ASSERT_EQ(app_->store().readSectionText(publicVersion, text), store::kStoreOk);
  EXPECT_NE(text.find("Elastomeric Joint Sealants"), std::string::npos) << "public content is kept";
  EXPECT_EQ(text.find("Reviewed by the technical"), std::string::npos) << "private content is left out";

  // French, the private version: the dialog's title is the French title.
  const int privateVersion = openAndDiscard(1, 1);
  ASSERT_EQ(ui_.filterDialogs.size(), 2u);
  EXPECT_NE(ui_.filterDialogs[1].title.find("Produits d'\u00e9tanch\u00e9it\u00e9"), std::string::npos);
  EXPECT_EQ(entry(privateVersion)->info.definedBits & 6, 4) << "the private filter's option";
  EXPECT_NE(entry(privateVersion)->format.flags & store::kFormatFrench, 0);
  ASSERT_EQ(app_->store().readSectionText(privateVersion, text), store::kStoreOk);
  EXPECT_NE(text.find("Revu par le comit"), std::string::npos);
  EXPECT_EQ(text.find("Mastics"), std::string::npos) << "public content is left out";

  // Two filtered versions: the double-click says so and asks nothing.
  ASSERT_TRUE(lists_->HitTest(lists_->rowOfHandle(handle_)));
  ASSERT_EQ(lists_->current().nextVersions, 2);
  ui_.panes.clear();
  commands_->doubleClick();
  EXPECT_EQ(ui_.panes, std::vector<std::string>{"0:" + resourceText(kResMasterHasFiltered)});
  EXPECT_EQ(ui_.filterDialogs.size(), 2u);

  // Cancel in the filter dialog stores nothing and opens nothing.
  ui_.filterAnswer = -1;
  const int newest = newestHandle();
  EXPECT_FALSE(commands_->open(handle_, RunMode::EDITOR, 0));
  EXPECT_EQ(newestHandle(), newest);
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// Convert to editor format: the section laid out again in the tab format
// chosen and stored as a new version; Cancel changes nothing; a structured
// master or an external entry is not offered the command.
TEST_F(ProjectCommandsTest, ConvertToEditorFormat) {
  openProject();
  EXPECT_TRUE(sectionCommandEnabled(32859, commands_->state(1)));
  std::string before;
  ASSERT_EQ(app_->store().readSectionText(handle_, before), store::kStoreOk);

  ui_.choiceAnswers = {-1};
  EXPECT_TRUE(commands_->execute(32859));
  EXPECT_EQ(newestHandle(), handle_);
  EXPECT_EQ(ui_.choiceTitles, std::vector<std::string>{resourceText(kResConvertTitle)});

  // The ZIR format: paragraph text under its title, the ZIR tab stops in
  // the signature line; the header as it was.
  ui_.choiceAnswers = {1};
  EXPECT_TRUE(commands_->execute(32859));
  const int zir = newestHandle();
  ASSERT_NE(zir, handle_);
  EXPECT_EQ(commands_->lastStored(), zir);
  EXPECT_EQ(entry(zir)->info.status, store::kStatusEdited);
  EXPECT_FALSE(app_->store().sideState(zir)->open);
  EXPECT_FALSE(app_->store().sideState(handle_)->open);
  EXPECT_EQ(entry(zir)->format.tabColumns[0], 5);
  EXPECT_EQ(entry(zir)->info.number, "09910");
  EXPECT_EQ(entry(zir)->info.title, "Painting");
  EXPECT_TRUE(project_->modified());
  std::string text;
  ASSERT_EQ(app_->store().readSectionText(zir, text, true), store::kStoreOk);
  EXPECT_NE(text.find(std::string("\0Riverside Community       Painting", 35)), std::string::npos);
  EXPECT_NE(text.find(std::string("\0" "1.1  RELATED\r\n", 15)), std::string::npos) << "the title stands alone";

  // Back in the KVT format, from the ZIR version: the title in the margin.
  ASSERT_TRUE(lists_->HitTest(lists_->rowOfHandle(zir)));
  ui_.choiceAnswers = {0};
  EXPECT_TRUE(commands_->execute(32859));
  const int kvt = newestHandle();
  ASSERT_NE(kvt, zir);
  EXPECT_EQ(entry(kvt)->format.tabColumns[0], 22);
  ASSERT_EQ(app_->store().readSectionText(kvt, text, true), store::kStoreOk);
  EXPECT_NE(text.find("1.1  RELATED         .1   Section 01330"), std::string::npos);

  // The third choice lays the header out again with the project's layout
  // (here the section title from column 33); the first two keep it.
  header::HeaderLayout layout = header::defaultLayout(header::kColumnStyle);
  layout.box(header::kFieldTitle).firstColumn = 33;
  std::array<std::uint8_t, header::kLayoutRecordSize> bytes{};
  header::encodeLayout(layout, bytes);
  ASSERT_EQ(app_->store().setProjectHeaderLayout(project_->slot(), bytes), store::kStoreOk);
  ASSERT_TRUE(lists_->HitTest(lists_->rowOfHandle(kvt)));
  ui_.choiceAnswers = {2};
  EXPECT_TRUE(commands_->execute(32859));
  const int relaid = newestHandle();
  ASSERT_NE(relaid, kvt);
  ASSERT_EQ(app_->store().readSectionText(relaid, text, true), store::kStoreOk);
  EXPECT_NE(text.find(std::string("\0Riverside Community             Painting", 41)), std::string::npos)
      << text.substr(0, 200);
  EXPECT_NE(text.find("1.1  RELATED         .1   Section 01330"), std::string::npos);

  SectionCommandState master = commands_->state(1);
  master.sourceKind = store::kSourceSgmlMaster;
  EXPECT_FALSE(sectionCommandEnabled(32859, master));
  master.sourceKind = store::kSourceExternal;
  EXPECT_FALSE(sectionCommandEnabled(32859, master));
  master.sourceKind = 0;
  master.selected = 2;
  EXPECT_FALSE(sectionCommandEnabled(32859, master));
}

TEST(SectionCommands, Availability) {
  SectionCommandState plain;
  plain.current = true;
  plain.selected = 1;
  plain.present = true;
  plain.editable = true;
  plain.status = store::kStatusMaster;
  struct Case {
    const char* what;
    SectionCommandState state;
    int command;
    bool enabled;
  };
  auto with = [&](auto change) {
    SectionCommandState s = plain;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"open a plain section", plain, kCmdOpenSection, true},
      {"open with two rows selected", with([](auto& s) { s.selected = 2; }), kCmdOpenSection, false},
      {"open a version that has a next one", with([](auto& s) { s.nextVersions = 1; }), kCmdOpenSection, false},
      {"open (close) an open one with a next one",
       with([](auto& s) { s.nextVersions = 1, s.open = true; }), kCmdOpenSection, true},
      {"open a structured master filtered in the other language",
       with([](auto& s) { s.sourceKind = store::kSourceSgmlMaster, s.nextVersions = 1; }), kCmdOpenSection, true},
      {"open a structured master filtered in the project's language",
       with([](auto& s) { s.sourceKind = store::kSourceSgmlMaster, s.nextVersions = 1, s.nextInProjectLanguage = true; }),
       kCmdOpenSection, false},
      {"open a removed one", with([](auto& s) { s.present = false; }), kCmdOpenSection, false},
      {"other language of an external document", with([](auto& s) { s.sourceKind = store::kSourceExternal; }),
       kCmdOpenOtherLanguage, false},
      {"print an external entry without a printable file", with([](auto& s) { s.status = store::kStatusExternal; }),
       kCmdPrintSection, false},
      {"print an external entry with its file marked",
       with([](auto& s) { s.status = store::kStatusExternal, s.printableExternal = true; }), kCmdPrintSection, true},
      {"print the first page of an external entry",
       with([](auto& s) { s.status = store::kStatusExternal, s.printableExternal = true; }), kCmdPrintFirstPage, false},
      {"remove a version with one next version", with([](auto& s) { s.nextVersions = 1; }), kCmdRemove, false},
      {"remove a version with two next versions", with([](auto& s) { s.nextVersions = 2; }), kCmdRemove, true},
      {"remove-or-restore a removed one", with([](auto& s) { s.present = false; }), kCmdRemoveOrRestore, true},
      {"restore a present one with a working version", plain, 32822, false},
      {"restore a present one without a working version", with([](auto& s) { s.hasWorkingVersion = false; }), 32822,
       true},
      {"a run-mode command with no section current", SectionCommandState{}, 32800, true},
      {"open with no section current", SectionCommandState{}, kCmdOpenSection, false},
      {"own line length, mark set",
       with([](auto& s) { s.formatFlags = store::kFormatValid | store::kOwnLineLength; }), 32853, true},
      {"own font, only the line length marked",
       with([](auto& s) { s.formatFlags = store::kFormatValid | store::kOwnLineLength; }), 32854, false},
      {"own line length, format not valid", with([](auto& s) { s.formatFlags = store::kOwnLineLength; }), 32853,
       false},
      {"reset with a mark set", with([](auto& s) { s.formatFlags = store::kFormatValid | store::kOwnTabs; }), 32852,
       true},
      {"reset with only the language bit", with([](auto& s) { s.formatFlags = store::kFormatValid | 1; }), 32852,
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(sectionCommandEnabled(c.command, c.state), c.enabled) << c.what;
}

TEST(OwnFormat, ItemTexts) {
  store::ParagraphFormat f = store::defaultParagraphFormat();
  f.lineLength = 0x8000 | 660;
  f.font = "Courier New";
  f.charSize = 11;
  f.tabColumns = {22, 27, 32, 37, 42, 47, 52, 57, 62, 67, 0, 0, 0};
  EXPECT_EQ(ownFormatText(32853, f, false), "Document Width: 6.60");
  EXPECT_EQ(ownFormatText(32853, f, true), "Largeur du document : 6.60");
  EXPECT_EQ(ownFormatText(32854, f, true), "Caract\u00e8res : Courier New");
  EXPECT_EQ(ownFormatText(32855, f, false), "Font Size: 11");
  EXPECT_EQ(ownFormatText(32856, f, false), "");
  EXPECT_EQ(ownFormatText(32857, f, false), "Tabs: KVT format");
  f.tabColumns = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 0, 0, 0};
  EXPECT_EQ(ownFormatText(32857, f, true), "Tabulations : format DOV");
  f.tabColumns = {};
  EXPECT_EQ(ownFormatText(32857, f, false), "Tabs: undefined");
  f.tabColumns[3] = 9;
  EXPECT_EQ(ownFormatText(32857, f, false), "Tabs: custom format");
}

// Choosing an own-format item drops the section's own value: its mark is
// cleared, the others kept; the reset clears all five.
TEST_F(ProjectCommandsTest, OwnFormatItemsClearTheirMarks) {
  openProject();
  ASSERT_EQ(app_->store().setSectionFormatBits(handle_, store::kOwnLineLength | store::kOwnFont | 1, true),
            store::kStoreOk);
  ASSERT_TRUE(lists_->HitTest(0));
  EXPECT_TRUE(commands_->execute(32853));
  EXPECT_EQ(entry(handle_)->format.flags & 0xFF,
            store::kFormatValid | store::kOwnFont | 1);
  ASSERT_EQ(app_->store().setSectionFormatBits(handle_, store::kOwnTabs | store::kOwnCharSize, true), store::kStoreOk);
  EXPECT_TRUE(commands_->execute(32852));
  EXPECT_EQ(entry(handle_)->format.flags & 0xFF, store::kFormatValid | 1);
}

TEST(IndexFile, LineFormAndReading) {
  editor::IndexLine l;
  l.handle = 0x0443;
  l.slot = 2;
  l.block = 2;
  l.entry = 4;
  l.editorName = "KVTEDIT";
  l.runModeName = "EDITOR";
  l.language = "ENG";
  l.dataReference = "/tmp/KVTabc.kvt";
  EXPECT_EQ(editor::formatIndexLine(l), "00000443 2 02 04 KVTEDIT EDITOR ENG 0 /tmp/KVTabc.kvt\r\n");

  editor::IndexLine read;
  ASSERT_TRUE(editor::decodeIndexLine("00000443 2 02 04 KVTEDIT NOSUCH XXX 0 /tmp/a b.kvt\r\n", read));
  EXPECT_EQ(read.dataReference, "/tmp/a b.kvt");
  editor::RunMode mode{};
  EXPECT_FALSE(editor::runModeFromName(read.runModeName, mode));
  EXPECT_TRUE(editor::runModeFromName("SEPAR_N", mode));
  EXPECT_EQ(mode, RunMode::SEPAR_N);
  for (const char* bad : {"", "00000443 2 02 04 KVTEDIT EDITOR ENG 0", "XYZ 2 02 04 KVTEDIT EDITOR ENG 0 /x",
                          "00000443 two 02 04 KVTEDIT EDITOR ENG 0 /x"}) {
    EXPECT_FALSE(editor::decodeIndexLine(bad, read)) << bad;
  }
}

}  // namespace
}  // namespace kvt::app
