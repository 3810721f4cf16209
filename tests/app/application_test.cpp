// The application object: start-up and exit order, the interface language,
// the notifications' routing, the command enabling rules, the recent-file
// list and the window placement.
#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "app/project_properties.h"
#include "app/resource_text.h"
#include "app_fixture.h"
#include "older_project_builder.h"
#include "scripted_ui.h"

namespace kvt::app {
namespace {

using testing::ScriptedUi;

class ApplicationTest : public testing::TempHome {
 protected:
  void writeSettings(const std::string& lines) {
    std::filesystem::create_directories(at("config/ZUR"));
    std::ofstream(at("config/ZUR/KVT-Edit Professional.conf")) << lines;
  }
  std::string settingsFile() const { return readAll(at("config/ZUR/KVT-Edit Professional.conf")); }
  ScriptedUi ui_;
};

TEST_F(ApplicationTest, StartsAndEndsInOrderWithTheChosenLanguage) {
  struct Case {
    const char* stored;  // UILanguage in the settings, empty for none
    std::vector<std::string> args;
    bool french;
  };
  const Case cases[] = {
      {"", {}, false},
      {"French", {}, true},
      {"English", {"/F"}, true},
      {"English", {"-f"}, true},
      {"French", {"/e"}, false},
      {"French", {"-E"}, false},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.stored) + (c.args.empty() ? "" : " " + c.args[0]);
    writeSettings(std::string("[Settings]\n") + (*c.stored != '\0' ? "UILanguage=\"" + std::string(c.stored) + "\"\n" : ""));
    Application app(ui_);
    app.start(c.args);
    EXPECT_EQ(app.french(), c.french) << label;
    EXPECT_EQ(app.caption(), c.french ? "JHW-Edit Professionnel" : "KVT-Edit Professional") << label;
    EXPECT_NE(app.helpFile().find(c.french ? "/fr/" : "/en/"), std::string::npos) << label;
    app.shutdown();
    const std::vector<std::string> expected{
        "settings created",    c.french ? "language French" : "language English",
        "settings read",       "store created",
        "editor link created", "converter created",
        "settings written",    "settings deleted",
        "store deleted",       "editor link deleted",
        "converter deleted"};
    EXPECT_EQ(app.trace(), expected) << label;
    EXPECT_NE(settingsFile().find(c.french ? "French" : "English"), std::string::npos) << label << ": written back";
    EXPECT_TRUE(ui_.shown.empty()) << label;
  }
}

TEST_F(ApplicationTest, CommandLineSwitchesAndFiles) {
  const CommandLine c = parseCommandLine({"/f", "a.spp", "--bogus", "-E", "/tmp/b.spp", "-x"});
  EXPECT_EQ(c.language, 0) << "the last switch wins";
  EXPECT_EQ(c.files, (std::vector<std::string>{"a.spp", "/tmp/b.spp"}));
  EXPECT_EQ(c.unknownSwitches, (std::vector<std::string>{"--bogus", "-x"}));

  Application app(ui_);
  app.start({"--bogus"});
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_NE(ui_.shown[0].text.find("--bogus"), std::string::npos);
}

TEST_F(ApplicationTest, UnreadableSettingsAreReportedAndLeftAlone) {
  std::filesystem::create_directories(at("config/ZUR/KVT-Edit Professional.conf"));  // a folder where the file goes
  Application app(ui_);
  app.start({});
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_NE(ui_.shown[0].text.find("KVT-Edit Professional.conf"), std::string::npos) << ui_.shown[0].text;
  app.shutdown();
  EXPECT_TRUE(std::filesystem::is_directory(at("config/ZUR/KVT-Edit Professional.conf")));
  EXPECT_EQ(ui_.shown.size(), 1u) << "no second message at exit";
}

TEST_F(ApplicationTest, OpenLastProjectTakesTheFirstProjectOfTheRecentList) {
  const std::string project = at("last.spp");
  makeProject(project, 1);
  struct Case {
    const char* label;
    std::vector<std::string> recent;
    bool openLast;
    std::string expected;  // the path opened; empty: a new project
  };
  const Case cases[] = {
      {"only older projects", {at("a.prj"), at("b.PRJ")}, true, ""},
      {"a project after an older one", {at("a.prj"), project}, true, project},
      {"setting off", {project}, false, ""},
      {"the first project is missing", {at("gone.spp"), project}, true, ""},
  };
  for (const Case& c : cases) {
    std::string lines = "[Settings]\nOpenLastProject=dword:0000000" + std::string(c.openLast ? "1" : "0") +
                        "\n[Recent File List]\n";
    for (std::size_t i = 0; i < c.recent.size(); ++i) {
      lines += "File" + std::to_string(i + 1) + "=\"" + c.recent[i] + "\"\n";
    }
    writeSettings(lines);
    ui_.shown.clear();
    Application app(ui_);
    app.start({});
    app.processCommandLine();
    ASSERT_EQ(app.documents().projects().size(), 1u) << c.label;
    const CKVT2000Prj* doc = app.documents().projects()[0].get();
    if (c.expected.empty()) {
      EXPECT_TRUE(doc->isNewProject()) << c.label;
    } else {
      EXPECT_EQ(doc->path(), c.expected) << c.label;
    }
    ASSERT_TRUE(app.queryExit()) << c.label;
  }
}

TEST_F(ApplicationTest, RecentFilesKeepEightNewestFirst) {
  RecentFiles r;
  for (int i = 0; i < 10; ++i) r.add("/p/" + std::to_string(i) + ".spp");
  r.add("/p/5.spp");
  EXPECT_EQ(r.files(), (std::vector<std::string>{"/p/5.spp", "/p/9.spp", "/p/8.spp", "/p/7.spp", "/p/6.spp",
                                                 "/p/4.spp", "/p/3.spp", "/p/2.spp"}));

  // Opened projects go on the list; clearing it writes it back and turns
  // the command off for the rest of the run, and exit leaves it cleared.
  const std::string project = at("recent.spp");
  makeProject(project, 1);
  {
    Application app(ui_);
    app.start({});
    ASSERT_NE(app.openProjectFile(project), nullptr);
    ASSERT_TRUE(app.queryExit());
  }
  EXPECT_NE(settingsFile().find("File1=\"" + project + "\""), std::string::npos) << settingsFile();
  Application app(ui_);
  app.start({});
  ASSERT_EQ(app.recentFiles().files(), std::vector<std::string>{project});
  EXPECT_TRUE(app.enabled(kCmdRecentFirst));
  EXPECT_TRUE(app.execute(kCmdClearRecentFiles));
  EXPECT_EQ(settingsFile().find("File1"), std::string::npos) << "written back at once";
  EXPECT_FALSE(app.enabled(kCmdClearRecentFiles));
  EXPECT_FALSE(app.enabled(kCmdRecentFirst));
  ASSERT_NE(app.openProjectFile(project), nullptr);
  ASSERT_TRUE(app.queryExit());
  app.shutdown();
  EXPECT_EQ(settingsFile().find("File1"), std::string::npos) << "not saved again at exit";
}

TEST_F(ApplicationTest, WindowPosIsReadAsFarAsItGoes) {
  struct Case {
    const char* text;
    int count;
    std::array<int, 4> rect;
  };
  const Case cases[] = {
      {"10,20,810,620", 4, {10, 20, 810, 620}},
      {"-8,-8,1032,776", 4, {-8, -8, 1032, 776}},
      {"10,20,810", 3, {10, 20, 810, 99}},
      {"10,20", 2, {10, 20, 99, 99}},
      {"10", 1, {10, 99, 99, 99}},
      {"", 0, {99, 99, 99, 99}},
      {"x,20,30,40", 0, {99, 99, 99, 99}},
      {"10,,30,40", 1, {10, 99, 99, 99}},
      {" 10, 20, 30, 40", 4, {10, 20, 30, 40}},
      {"99999999999,1,2,3", 0, {99, 99, 99, 99}},
  };
  for (const Case& c : cases) {
    std::array<int, 4> rect{99, 99, 99, 99};
    EXPECT_EQ(parseWindowPos(c.text, rect), c.count) << c.text;
    EXPECT_EQ(rect, c.rect) << c.text;
  }
  EXPECT_EQ(formatWindowPos({1, -2, 3, 4}), "1,-2,3,4");

  Application app(ui_);
  app.start({});
  app.setPlacement({true, {5, 6, 705, 506}});
  app.shutdown();
  EXPECT_NE(settingsFile().find("WindowPos=\"5,6,705,506\""), std::string::npos) << settingsFile();
  Application again(ui_);
  again.start({});
  const WindowPlacement p = again.placement();
  EXPECT_TRUE(p.maximised);
  EXPECT_EQ(p.rect, (std::array<int, 4>{5, 6, 705, 506}));
}

TEST_F(ApplicationTest, CommandEnablingRules) {
  struct Case {
    int command;
    CommandContext context;
    bool enabled;
  };
  CommandContext none;
  CommandContext project;
  project.hasActiveDocument = project.activeIsProject = true;
  CommandContext cleared;
  cleared.recentListCleared = true;
  cleared.recentFileCount = 3;
  CommandContext recent3;
  recent3.recentFileCount = 3;
  CommandContext help;
  help.olderHelpEnglish = true;
  const Case cases[] = {
      {kCmdNewProject, none, true},
      {kCmdOpenProject, none, true},
      {kCmdNewSection, project, false},
      {kCmdReserved1, project, false},
      {32783, project, false},
      {kCmdReserved6, project, false},
      {kCmdAddMasterFiles, none, false},
      {kCmdAddMasterFiles, project, true},
      {kCmdAddWordDocuments, none, false},
      {kCmdAddWordDocuments, project, true},
      {kCmdProjectProperties, none, false},
      {kCmdProjectProperties, project, true},
      {kCmdClearRecentFiles, none, true},
      {kCmdClearRecentFiles, cleared, false},
      {kCmdRecentFirst + 2, recent3, true},
      {kCmdRecentFirst + 3, recent3, false},
      {kCmdRecentFirst, cleared, false},
      {kCmdOlderHelpEnglish, none, false},
      {kCmdOlderHelpEnglish, help, true},
      {kCmdOlderHelpFrench, help, false},
      {kCmdFileSave, none, false},
      {kCmdFileSave, project, true},
      {kCmdFileSaveAs, project, true},
      {kCmdFileClose, project, true},
      {kCmdDemoProject, none, true},
      {kCmdResetSettings, none, true},
      {kCmdPreferences, none, true},
      {kCmdAbout, none, true},
  };
  for (const Case& c : cases) EXPECT_EQ(commandEnabled(c.command, c.context), c.enabled) << c.command;
}

TEST_F(ApplicationTest, ResetSettingsAsksFirst) {
  Application app(ui_);
  app.start({});
  app.settings().setText(Setting::SaveFilePath, "/somewhere/");
  ui_.answers = {kAnswerCancel};
  app.execute(kCmdResetSettings);
  EXPECT_EQ(app.settings().text(Setting::SaveFilePath), "/somewhere/");
  ui_.answers = {kAnswerOk};
  app.execute(kCmdResetSettings);
  EXPECT_EQ(app.settings().text(Setting::SaveFilePath), "");
  ASSERT_EQ(ui_.shown.size(), 2u);
  EXPECT_EQ(ui_.shown[0].buttons, kButtonsOkCancel);
}

TEST_F(ApplicationTest, ImportOlderProjectOpensItAsANewProject) {
  const std::filesystem::path list = kvt::testing::makeOlderProject(at("old"), "River", KVT_SAMPLES_DIR);
  Application app(ui_);
  app.start({});
  const std::size_t before = app.documents().projects().size();
  ui_.files = {list.string()};
  ui_.shown.clear();
  ASSERT_TRUE(app.execute(kCmdImportOlderProject));
  ASSERT_FALSE(ui_.requests.empty());
  EXPECT_EQ(ui_.requests.back().filter, resourceText(kResOlderProjectFilter));
  EXPECT_EQ(app.settings().text(Setting::ImportKVT1ProjectPath), at("old/"));
  ASSERT_EQ(app.documents().projects().size(), before + 1);
  const CKVT2000Prj* doc = app.documents().projects().back().get();
  EXPECT_EQ(doc->kind(), DocumentKind::kOlderProject);
  EXPECT_EQ(doc->title(), "River");
  EXPECT_EQ(ui_.texts(), std::vector<std::string>{withArgs(resourceText(kResOlderFileMissing), {"ES09920.KVT"})});
  // Opening a ".prj" file given to the program imports it the same way.
  app.openFiles({list.string()});
  EXPECT_EQ(app.documents().projects().size(), before + 2);
  for (const auto& p : app.documents().projects()) p->setModified(false);
}

// The properties change the project record in the store; the document
// must know it, or its title shows no mark and closing does not ask.
TEST_F(ApplicationTest, ProjectPropertiesMarkTheDocumentChanged) {
  makeProject(at("p.spp"), 2);
  Application app(ui_);
  app.start({});
  CKVT2000Prj* doc = app.openProjectFile(at("p.spp"));
  ASSERT_NE(doc, nullptr);
  ASSERT_FALSE(doc->modified());
  ASSERT_TRUE(app.execute(kCmdProjectProperties));  // no one answers: cancelled
  EXPECT_FALSE(doc->modified());
  ui_.projectProperties = [](ProjectProperties& p) { p.data.name = "Harbourfront Library"; };
  ASSERT_TRUE(app.execute(kCmdProjectProperties));
  EXPECT_TRUE(doc->modified());
  doc->setModified(false);
}

TEST_F(ApplicationTest, DemoProjectOpensWithItsInstructionsOrSaysItIsMissing) {
  Application app(ui_);
  app.start({});
  const std::string demo = app.settings().programFolder + "KVTPDemo.spp";
  app.settings().programFolder = at("");
  app.execute(kCmdDemoProject);
  EXPECT_EQ(ui_.texts(), std::vector<std::string>{"Sorry, the demo project file is not available."});
  makeProject(at("KVTPDemo.spp"), 1);
  ui_.shown.clear();
  ui_.desktopWorks = false;
  app.execute(kCmdDemoProject);
  ASSERT_EQ(app.documents().projects().size(), 1u);
  EXPECT_EQ(app.documents().projects()[0]->path(), at("KVTPDemo.spp"));
  EXPECT_EQ(ui_.opened, std::vector<std::string>{at("KVTDemoInst.html")});
  EXPECT_EQ(ui_.texts(), std::vector<std::string>{"Error locating / running executable!"});
  (void)demo;
}

// ---- Notifications ------------------------------------------------------------

struct RecordingView : ProjectView {
  void sectionEvent(int type, int handle, SectionDocumentBase* document, std::uint32_t sizes) override {
    events.push_back({type, handle, document, sizes});
  }
  bool singleFileMode() const override { return singleFile; }
  void writeBackSingleFile(int handle) override { writtenBack.push_back(handle); }
  void refreshList() override { ++refreshes; }
  struct Event {
    int type;
    int handle;
    SectionDocumentBase* document;
    std::uint32_t sizes;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;
  std::vector<int> writtenBack;
  bool singleFile = false;
  int refreshes = 0;
};

struct FakeSection : SectionDocumentBase {
  FakeSection(int opening, int current, int editor, std::vector<std::string>& log)
      : opening_(opening), current_(current), editor_(editor), log_(log) {}
  int openingHandle() const override { return opening_; }
  int currentHandle() const override { return current_; }
  int editorHandle() const override { return editor_; }
  void closeDocument() override { log_.push_back("close " + std::to_string(current_)); }
  bool closeFirstView() override {
    log_.push_back("view " + std::to_string(current_));
    return true;
  }
  int opening_, current_, editor_;
  std::vector<std::string>& log_;
};

TEST_F(ApplicationTest, NotificationsAreQueuedAndRoutedToTheirProject) {
  Application app(ui_);
  app.start({});
  DocumentManager& docs = app.documents();
  CKVT2000Prj* first = docs.newProject();
  CKVT2000Prj* second = docs.newProject();
  ASSERT_TRUE(first && second);
  RecordingView v1;
  RecordingView v2;
  v2.singleFile = true;
  docs.setView(first, &v1);
  docs.setView(second, &v2);
  const int h1 = store::handleOf(first->slot(), 7);
  const int h2 = store::handleOf(second->slot(), 9);
  std::vector<std::string> log;
  SectionDocumentBase* s1 = docs.addSectionDocument(std::make_unique<FakeSection>(h1, h1 + 1, 0x4321, log));
  docs.recordSectionWindow(h1 + 1, s1);

  int wakeups = 0;
  app.notifications().setWakeup([&] { ++wakeups; });
  auto& q = app.notifications();
  q.post(Notice::kSectionEvent, kEventSaved, static_cast<std::uint32_t>(h1));
  q.post(Notice::kSectionEvent, kEventDiscardIfOpen, static_cast<std::uint32_t>(h2));
  // An editor save about the section whose editor handle is 0x4321: routed
  // under its current handle with the sizes repacked.
  q.post(Notice::kEditorReply, editorReplyFirst(72, 3, kActionSave), editorReplySecond(0x4321, 120));
  q.post(Notice::kEditorReply, editorReplyFirst(72, 3, kActionSaveExit), editorReplySecond(h2, 100));
  q.post(Notice::kEditorReply, editorReplyFirst(72, 3, kActionNone), editorReplySecond(h2, 100));
  q.post(Notice::kEditorReply, editorReplyFirst(72, 3, 9), editorReplySecond(h2, 100));
  q.post(Notice::kStatusMessage, 0, kResReady);
  q.post(Notice::kStatusMessage, 0, 0, "Saved 09910");
  q.post(Notice::kStatusPane2, 0, 0, "EN");
  q.post(Notice::kCloseSectionWindow, 0, static_cast<std::uint32_t>(h1 + 1));
  q.post(Notice::kSectionWindowClosed, 0, static_cast<std::uint32_t>(h1 + 1));
  q.post(Notice::kCloseSectionWindow, 0, static_cast<std::uint32_t>(h1 + 1));
  docs.setActive(second);
  q.post(Notice::kRefreshActiveList, 0, 0);
  EXPECT_EQ(wakeups, 1) << "one wake-up for a burst";
  EXPECT_TRUE(v1.events.empty()) << "nothing happens while posting";

  app.drainNotifications();
  EXPECT_TRUE(q.empty());
  using E = RecordingView::Event;
  EXPECT_EQ(v1.events, (std::vector<E>{{kEventSaved, h1, nullptr, 0},
                                        {kEventSaved, h1 + 1, s1, 72u | (3u << 16) | (120u << 24)}}));
  EXPECT_EQ(v2.events, (std::vector<E>{{kEventDiscardIfOpen, h2, nullptr, 0},
                                        {kEventSavedFinally, h2, nullptr, 72u | (3u << 16) | (100u << 24)}}));
  EXPECT_EQ(v2.writtenBack, std::vector<int>{h2}) << "single-file mode writes the section back";
  EXPECT_TRUE(v1.writtenBack.empty());
  EXPECT_EQ(ui_.panes, (std::vector<std::string>{"0:Ready", "0:Saved 09910", "2:EN"}));
  EXPECT_EQ(log, std::vector<std::string>{"view " + std::to_string(h1 + 1)}) << "forgotten window not closed";
  EXPECT_EQ(v2.refreshes, 1);
  EXPECT_EQ(v1.refreshes, 0);
  EXPECT_EQ(docs.send(Notice::kLineLength), 0);

  // The editor ends a conversation: its section documents close, and a
  // project opened only for that section closes with them.
  second->setPermanent(false);
  std::vector<CKVT2000Prj*> closing;
  docs.onProjectClosing = [&](CKVT2000Prj* d) { closing.push_back(d); };
  docs.addSectionDocument(std::make_unique<FakeSection>(h2, h2, 1, log));
  q.post(Notice::kConversationEnded, 0, static_cast<std::uint32_t>(h2));
  q.post(Notice::kConversationEnded, 0, static_cast<std::uint32_t>(h1));
  app.drainNotifications();
  EXPECT_EQ(closing, std::vector<CKVT2000Prj*>{second});
  EXPECT_EQ(docs.projects().size(), 1u);
  EXPECT_TRUE(docs.sectionDocuments().empty());
  EXPECT_EQ(log.back(), "close " + std::to_string(h1 + 1));
  ASSERT_TRUE(app.queryExit());
}

}  // namespace
}  // namespace kvt::app
