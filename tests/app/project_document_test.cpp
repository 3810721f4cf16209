// Project documents: every store failure gives its message (the fixed text
// first, the file and the cause after it), new/open/save/save as/close map
// onto the store, and closing asks to save with Abort/Retry/Ignore when
// section data changed.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "app/document_manager.h"
#include "app/resource_text.h"
#include "store/byte_order.h"
#include "store/project_file.h"
#include "app_fixture.h"
#include "older_project_builder.h"
#include "scripted_ui.h"

namespace kvt::app {
namespace {

using testing::ScriptedUi;

class ProjectDocuments : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    settings_ = std::make_unique<SystemSettings>();
    store_ = std::make_unique<store::KVTPIO>();
    manager_ = std::make_unique<DocumentManager>(*store_, *settings_, ui_);
  }
  void TearDown() override {
    manager_.reset();
    store_.reset();
    TempHome::TearDown();
  }
  static std::string firstLine(const std::string& text) { return text.substr(0, text.find("\n\n")); }
  int slotsInUse() const {
    int n = 0;
    for (int s = 1; s <= store::kSlotCount; ++s) n += store_->slotInUse(s) ? 1 : 0;
    return n;
  }

  ScriptedUi ui_;
  std::unique_ptr<SystemSettings> settings_;
  std::unique_ptr<store::KVTPIO> store_;
  std::unique_ptr<DocumentManager> manager_;
};

TEST_F(ProjectDocuments, OpenGivesTheMessageOfEachStoreCode) {
  const std::string good = at("good.spp");
  makeProject(good, 2);
  const std::string bytes = readAll(good);
  struct Case {
    const char* label;
    std::function<std::string(const std::string&)> make;  // returns the path to open
    std::string message;                                   // the fixed first part
    std::string cause;                                     // a word of the cause line
    bool opens;
  };
  const Case cases[] = {
      {"missing file", [&](const std::string& p) { return p; },
       "KVT-3 Project: Unable to initialise an old project; error=-40.", "does not exist", false},
      {"empty file", [&](const std::string& p) { writeAll(p, ""); return p; },
       "KVT-3 Project: Unable to initialise an old project; error=-46.", "not a project file", false},
      {"foreign file", [&](const std::string& p) { writeAll(p, std::string(4000, 'x')); return p; },
       "KVT-3 Project: Unable to initialise an old project; error=-31.", "not a project file", false},
      {"folder", [&](const std::string& p) { std::filesystem::create_directory(p); return p; },
       "KVT-3 Project: Unable to initialise an old project; error=", "folder", false},
      {"damaged event block", [&](const std::string& p) { std::string b = bytes; b[672] = 'X'; writeAll(p, b); return p; },
       "KVT-3 Project: Unable to load old project data; error=-31.", "not a project file", false},
      {"damaged section table", [&](const std::string& p) { std::string b = bytes; b[1648] = 'X'; writeAll(p, b); return p; },
       "KVT-3 Project: Errors were detected while read section data; the latest edits may be unavailable.", "File:",
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    ui_.shown.clear();
    const std::string path = c.make(at("case" + std::to_string(n++) + ".spp"));
    std::error_code ec;
    const std::string before = std::filesystem::is_regular_file(path, ec) ? readAll(path) : std::string();
    CKVT2000Prj* doc = manager_->openProject(path);
    ASSERT_EQ(ui_.shown.size(), 1u) << c.label;
    const std::string& text = ui_.shown[0].text;
    EXPECT_EQ(firstLine(text).substr(0, c.message.size()), c.message) << c.label << ": " << text;
    EXPECT_NE(text.find(path), std::string::npos) << c.label << ": names the file";
    EXPECT_NE(text.find(c.cause), std::string::npos) << c.label << ": " << text;
    EXPECT_EQ(doc != nullptr, c.opens) << c.label;
    EXPECT_EQ(slotsInUse(), c.opens ? 1 : 0) << c.label;
    if (doc != nullptr) {
      ASSERT_TRUE(manager_->closeProject(doc)) << c.label;
    }
    if (std::filesystem::is_regular_file(path, ec)) {
      EXPECT_EQ(readAll(path), before) << c.label << ": file kept";
    }
  }
}

TEST_F(ProjectDocuments, NinthProjectIsRefusedWithoutAWindow) {
  std::vector<CKVT2000Prj*> opened;
  manager_->onProjectOpened = [&](CKVT2000Prj* d) { opened.push_back(d); };
  for (int i = 0; i < 8; ++i) ASSERT_NE(manager_->newProject(), nullptr) << i;
  const std::string path = at("ninth.spp");
  makeProject(path, 1);
  ui_.shown.clear();
  EXPECT_EQ(manager_->openProject(path), nullptr);
  EXPECT_EQ(manager_->newProject(), nullptr);
  ASSERT_EQ(ui_.texts(), (std::vector<std::string>{"ERROR: Too many projects open (maximum is 8).",
                                                   "ERROR: Too many projects open (maximum is 8)."}));
  EXPECT_EQ(opened.size(), 8u);
  EXPECT_EQ(manager_->projects().size(), 8u);
}

TEST_F(ProjectDocuments, NewProjectWithoutATemporaryFolderIsRefused) {
  ::setenv("TMP", at("missing").c_str(), 1);
  EXPECT_EQ(manager_->newProject(), nullptr);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(firstLine(ui_.shown[0].text), "KVT-3 Project: Unable to open a new project; error=-43.");
  EXPECT_EQ(slotsInUse(), 0);
}

TEST_F(ProjectDocuments, NewProjectSavedUnderANameIsReopenedFromThere) {
  settings_->setText(Setting::SaveFilePath, at(""));
  CKVT2000Prj* doc = manager_->newProject();
  ASSERT_NE(doc, nullptr);
  ASSERT_GE(store_->addSectionBuffer(doc->slot(), sectionInfo("09910", "Painting"), "text\r\n", "a"), 0);
  int slotChanges = 0;
  doc->onSlotChanged = [&] { ++slotChanges; };
  std::filesystem::create_directory(at("projects"));
  ui_.files.push_back(at("projects/riverside"));
  ASSERT_TRUE(doc->save()) << (ui_.shown.empty() ? "" : ui_.shown[0].text);
  ASSERT_EQ(ui_.requests.size(), 1u);
  EXPECT_EQ(ui_.requests[0].suggestedName, at("NewProject.spp")) << "preset from SaveFilePath and the title";
  EXPECT_EQ(doc->path(), at("projects/riverside.spp"));
  EXPECT_EQ(doc->title(), "riverside.spp");
  EXPECT_TRUE(doc->savedUnderNewName());
  EXPECT_FALSE(doc->isNewProject());
  EXPECT_EQ(slotChanges, 1);
  EXPECT_EQ(settings_->text(Setting::SaveFilePath), at("projects/"));
  EXPECT_EQ(slotsInUse(), 1) << "the temporary project is gone, the saved one open";
  EXPECT_EQ(store_->file(doc->slot())->totalEntries(), 1);
  EXPECT_TRUE(ui_.shown.empty());

  // A failing copy keeps the document on its project.
  const int slot = doc->slot();
  ui_.files.push_back(at("no/such/folder/x.spp"));
  EXPECT_FALSE(doc->saveAs());
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(firstLine(ui_.shown[0].text), "KVT-3 Project: Unable to save the new project; error=-43.");
  EXPECT_EQ(doc->slot(), slot);
  EXPECT_EQ(doc->path(), at("projects/riverside.spp"));
}

TEST_F(ProjectDocuments, LockedProjectIsNeverSavedInPlace) {
  const std::string path = at("locked.spp");
  makeProject(path, 1, true);
  const std::string before = readAll(path);
  CKVT2000Prj* doc = manager_->openProject(path);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(ui_.shown.empty());
  ASSERT_GE(store_->addSectionBuffer(doc->slot(), sectionInfo("09910", "Painting"), "late\r\n", "l"), 0);
  EXPECT_TRUE(doc->save());
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "Project is locked; all changes are discarded.\nSaveAs to a new project to make changes.");
  EXPECT_EQ(ui_.shown[0].icon, kIconInfo);
  ASSERT_TRUE(manager_->closeProject(doc));
  EXPECT_EQ(readAll(path), before);
}

// A project file that cannot be written: permissions for an ordinary user,
// the immutable attribute for root (who ignores permissions).
bool makeUnwritable(const std::string& path, bool on) {
  if (::geteuid() != 0) return ::chmod(path.c_str(), on ? 0444 : 0644) == 0;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

TEST_F(ProjectDocuments, ReadOnlyProjectOpensAndItsSaveFails) {
  const std::string path = at("readonly.spp");
  makeProject(path, 1);
  const std::string before = readAll(path);
  struct Restore {
    std::string path;
    ~Restore() { makeUnwritable(path, false); }
  } restore{path};
  if (!makeUnwritable(path, true) || ::access(path.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "no way to make a file unwritable here";
  }
  CKVT2000Prj* doc = manager_->openProject(path);
  ASSERT_EQ(ui_.shown.size(), 1u);
  ASSERT_NE(doc, nullptr) << ui_.shown[0].text;
  EXPECT_EQ(firstLine(ui_.shown[0].text),
            "KVT-3 Project: Project file is on a read-only drive; edits will be discarded.");
  EXPECT_NE(ui_.shown[0].text.find(path), std::string::npos);
  (*store_->editProjectRecord(doc->slot()))[store::kProjectName] = 'Q';
  EXPECT_FALSE(doc->save());
  ASSERT_EQ(ui_.shown.size(), 2u);
  EXPECT_EQ(firstLine(ui_.shown[1].text), "KVT-3 Project: Unable to save an old project; error=-11.");
  EXPECT_GT(doc->slot(), 0) << "still open, so that Save As can keep the changes";
  ui_.answers = {kAnswerNo};
  EXPECT_TRUE(manager_->closeProject(doc));
  EXPECT_EQ(readAll(path), before);
}

// A project another program has open for changes opens read only, and the
// message says who holds it.
TEST_F(ProjectDocuments, ProjectHeldByAnotherProgramOpensReadOnlyNamingTheHolder) {
  const std::string path = at("held.spp");
  makeProject(path, 1);
  store::ProjectFile other;
  ASSERT_EQ(other.open(path, store::ProjectFile::kReadWrite), store::kStoreOk);
  CKVT2000Prj* doc = manager_->openProject(path);
  ASSERT_EQ(ui_.shown.size(), 1u);
  ASSERT_NE(doc, nullptr) << ui_.shown[0].text;
  EXPECT_EQ(firstLine(ui_.shown[0].text),
            "KVT-3 Project: Project file is on a read-only drive; edits will be discarded.");
  EXPECT_NE(ui_.shown[0].text.find("'" + path + "' is open for changes in another program"), std::string::npos)
      << ui_.shown[0].text;
  EXPECT_NE(ui_.shown[0].text.find("process " + std::to_string(::getpid())), std::string::npos) << ui_.shown[0].text;
  EXPECT_FALSE(doc->save());
  ui_.answers = {kAnswerNo};
  EXPECT_TRUE(manager_->closeProject(doc));
}

// Closing with changes: Yes saves; No with changed section data asks
// Abort/Retry/Ignore (Retry asks again); No with only the record changed
// closes at once; Cancel keeps the project.
TEST_F(ProjectDocuments, AskToSaveBeforeClosing) {
  struct Case {
    const char* label;
    bool sectionChange;             // a section added (state 2) or only the name changed (state 1)
    std::vector<int> answers;
    std::vector<int> buttonsAsked;  // the message boxes, by their buttons
    bool closes;
    bool saved;
  };
  const Case cases[] = {
      {"yes saves", true, {kAnswerYes}, {kButtonsYesNoCancel}, true, true},
      {"cancel keeps", true, {kAnswerCancel}, {kButtonsYesNoCancel}, false, false},
      {"no, abort keeps", true, {kAnswerNo, kAnswerAbort}, {kButtonsYesNoCancel, kButtonsAbortRetryIgnore}, false, false},
      {"no, ignore discards", true, {kAnswerNo, kAnswerIgnore}, {kButtonsYesNoCancel, kButtonsAbortRetryIgnore}, true,
       false},
      {"no, retry, yes", true, {kAnswerNo, kAnswerRetry, kAnswerYes},
       {kButtonsYesNoCancel, kButtonsAbortRetryIgnore, kButtonsYesNoCancel}, true, true},
      {"no on a record change", false, {kAnswerNo}, {kButtonsYesNoCancel}, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = at("ask" + std::to_string(n++) + ".spp");
    makeProject(path, 1);
    const std::string before = readAll(path);
    CKVT2000Prj* doc = manager_->openProject(path);
    ASSERT_NE(doc, nullptr) << c.label;
    if (c.sectionChange) {
      ASSERT_GE(store_->addSectionBuffer(doc->slot(), sectionInfo("09910", "Painting"), "new\r\n", "n"), 0);
    } else {
      (*store_->editProjectRecord(doc->slot()))[store::kProjectName] = 'Q';
    }
    ui_.shown.clear();
    ui_.answers.assign(c.answers.begin(), c.answers.end());
    const bool closed = manager_->closeProject(doc);
    EXPECT_EQ(closed, c.closes) << c.label;
    std::vector<int> asked;
    for (const auto& s : ui_.shown) asked.push_back(s.buttons);
    EXPECT_EQ(asked, c.buttonsAsked) << c.label;
    if (asked.size() > 1) {
      EXPECT_EQ(ui_.shown[1].text, resourceText(114)) << c.label;
    }
    if (!closed) {
      ui_.answers = {kAnswerNo, kAnswerIgnore};
      ASSERT_TRUE(manager_->closeProject(doc)) << c.label;
    }
    EXPECT_EQ(readAll(path) != before, c.saved) << c.label;
    EXPECT_EQ(slotsInUse(), 0) << c.label;
  }
}

TEST_F(ProjectDocuments, OlderProjectOpensAsANewProjectSavedUnderANewName) {
  const std::filesystem::path list = kvt::testing::makeOlderProject(at("old"), "River", KVT_SAMPLES_DIR);
  const std::string listBytes = readAll(list.string());
  CKVT2000Prj* doc = manager_->openOlderProject(list.string());
  ASSERT_NE(doc, nullptr);
  // The one listed file that is not there is named, and the rest imported.
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, withArgs(resourceText(kResOlderFileMissing), {"ES09920.KVT"}));
  EXPECT_EQ(ui_.shown[0].buttons, kButtonsOkCancel);
  EXPECT_EQ(ui_.shown[0].icon, kIconWarning);
  EXPECT_EQ(doc->kind(), DocumentKind::kOlderProject);
  EXPECT_EQ(doc->title(), "River");
  EXPECT_TRUE(doc->modified());
  EXPECT_TRUE(doc->path().empty());
  EXPECT_EQ(static_cast<CKVT2000Pjo*>(doc)->importedCount(), 2);
  std::vector<std::string> numbers;
  for (int h = store_->findFirstSection(doc->slot(), true, {}); h != store::kNoSection;
       h = store_->findNextSection(h, true, {})) {
    numbers.push_back(store_->sectionEntry(h)->info.number);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"09910", "09911"}));

  // The save asks for a ".spp" name, starting from the project's name; the
  // document is an ordinary project document afterwards.
  settings_->setText(Setting::SaveFilePath, at(""));
  ui_.files = {at("River")};
  ASSERT_TRUE(doc->save());
  ASSERT_EQ(ui_.requests.size(), 1u);
  EXPECT_EQ(ui_.requests[0].suggestedName, at("River.spp"));
  EXPECT_EQ(doc->path(), at("River.spp"));
  EXPECT_EQ(doc->kind(), DocumentKind::kProject);
  EXPECT_FALSE(doc->modified());
  EXPECT_EQ(readAll(list.string()), listBytes);
  ASSERT_TRUE(manager_->closeProject(doc));

  store::KVTPIO reader;
  int slot = 0;
  ASSERT_EQ(reader.openAndLoadProject(at("River.spp"), store::kOpenReadOnly, slot), store::kStoreOk);
  EXPECT_EQ(store::getText(reader.projectRecord(slot)->data() + store::kProjectName, store::kProjectNameSize), "River");
  int versions = 0;
  for (int h = reader.findFirstSection(slot, true, {}); h != store::kNoSection; h = reader.findNextSection(h, true, {})) {
    ++versions;
  }
  EXPECT_EQ(versions, 2);
  (void)reader.closeProject(slot);
}

TEST_F(ProjectDocuments, OlderProjectThatCannotBeImportedOpensNothing) {
  const std::filesystem::path list = kvt::testing::makeOlderProject(at("old"), "River", KVT_SAMPLES_DIR);
  const std::string good = readAll(list.string());
  const std::string res = (list.parent_path() / "River.res").string();
  const std::string resBytes = readAll(res);
  struct Case {
    const char* label;
    std::function<void()> damage;
    std::deque<int> answers;
    std::vector<std::string> texts;  // the first lines shown
  };
  const std::string cut = withArgs(resourceText(kResFileLine), {list.string()}) + "\n" +
                          resourceText(kResOlderListEndsInRecord);
  const std::string noRes = withArgs(resourceText(kResFileLine), {res}) + "\n" + resourceText(kResCauseMissing);
  const std::string missing = withArgs(resourceText(kResOlderFileMissing), {"ES09920.KVT"});
  const Case cases[] = {
      {"truncated list", [&] { writeAll(list.string(), good.substr(0, 1000)); }, {},
       {"Create KVT-2 Project: Unable to import old project; error=-12.\n\n" + cut}},
      {"no resource file", [&] { std::filesystem::remove(res); }, {},
       {"Create KVT-2 Project: Unable to import old project; error=-40.\n\n" + noRes}},
      {"cancel at the missing file", [] {}, {kAnswerCancel}, {missing}},
  };
  for (const Case& c : cases) {
    writeAll(list.string(), good);
    writeAll(res, resBytes);
    c.damage();
    ui_.shown.clear();
    ui_.answers = c.answers;
    EXPECT_EQ(manager_->openOlderProject(list.string()), nullptr) << c.label;
    EXPECT_EQ(ui_.texts(), c.texts) << c.label;
    EXPECT_EQ(slotsInUse(), 0) << c.label;
    EXPECT_TRUE(manager_->projects().empty()) << c.label;
  }
}

}  // namespace
}  // namespace kvt::app
