// The editor's side of the editor link against the workbench's own client
// (TDDEClient, EDIIntrf) in one process: the editor serves in its thread,
// the workbench side waits in its transactions as it does for a real
// editor.
#include "editor_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "editor/edi_intrf.h"

namespace kvt::sectioneditor {
namespace {

namespace fs = std::filesystem;

// Records what the editor was told to do.
class RecordingHost : public SessionHost {
 public:
  std::vector<std::string> events() {
    std::lock_guard<std::mutex> l(m_);
    return events_;
  }
  void openSection() override { add("open"); }
  void printSection(const PrintOptions& o) override {
    add("print " + std::to_string(o.separatorPage) + std::to_string(o.floatingFooter) + " " +
        std::to_string(o.firstPage) + "-" + std::to_string(o.lastPage));
  }
  void runOperation(const std::string& c) override { add("run " + c); }
  void commandNotAvailable(const std::string& c) override { add("not available " + c); }
  void shutdownRequested() override { add("shutdown"); }
  void moveRequested(int l, int t) override { add("move " + std::to_string(l) + " " + std::to_string(t)); }
  void resizeRequested(const std::string& h, int w, int ht) override {
    add("resize " + h + " " + std::to_string(w) + " " + std::to_string(ht));
  }
  void activeChanged(bool a) override { add(a ? "active" : "inactive"); }
  void settingsChanged() override {}
  void linkLost() override { add("link lost"); }

 private:
  void add(std::string e) {
    std::lock_guard<std::mutex> l(m_);
    events_.push_back(std::move(e));
  }
  std::mutex m_;
  std::vector<std::string> events_;
};

class EditorServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("kvt-edsvc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "run");
    ::chmod((root_ / "run").c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    std::string error;
    ASSERT_EQ(service_.listen(error), platform::kIpcOk) << error;
    session_ = std::make_unique<EditorSession>(service_, "00000401", host_);
    thread_ = std::thread([this] {
      while (!stop_) {
        service_.serve(10);
        std::vector<std::function<void()>> tasks;
        {
          std::lock_guard<std::mutex> l(m_);
          tasks.swap(tasks_);
        }
        for (auto& t : tasks) t();
      }
    });
  }
  void TearDown() override {
    stop_ = true;
    thread_.join();
    session_.reset();
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(root_);
  }
  // Runs `f` on the editor's thread and waits for it.
  void onEditor(std::function<void()> f) {
    std::atomic<bool> done{false};
    {
      std::lock_guard<std::mutex> l(m_);
      tasks_.push_back([&] {
        f();
        done = true;
      });
    }
    while (!done) client_.processMessages(10);
  }
  void settle() { client_.processMessages(150); }

  editor::SectionSettingsPokes pokes() {
    editor::SectionSettingsPokes p;
    p.fileSpec = "/tmp/KVT1.spd";
    p.sectionName = "09910 Painting";
    p.projectName = "/tmp/p.spp";
    p.systemFlags = "[ICONBAR]";
    p.printMargins = "50 60 70 80";
    p.pageWidth = "600";
    p.headerMainLayout = "01 03 001 025 01 03 027 055 01 01 057 072 02 02 057 072 03 03 057 072";
    p.headerLines = "Y N";
    return p;
  }

  fs::path root_;
  RecordingHost host_;
  EditorService service_;
  std::unique_ptr<EditorSession> session_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex m_;
  std::vector<std::function<void()>> tasks_;
  std::vector<std::string> disconnects_;
  std::vector<editor::EditorReply> replies_;
  editor::TDDEClient client_{std::string(editor::kEditorService), [this](const std::string& t) { disconnects_.push_back(t); },
                             nullptr, [this](const std::string& t, const std::string& i, const std::string& d) {
                               replies_.push_back(editor::parseEditorReply(t, i, d));
                             }};
};

TEST_F(EditorServiceTest, OpeningSettingsSavesAndSaveExit) {
  editor::EDIIntrf link(client_, 0x401);
  link.setRetryDelayMs(10);
  ASSERT_EQ(link.openInEditor(pokes(), editor::RunMode::EDITOR, nullptr), editor::kEditorOk);
  settle();
  EXPECT_EQ(host_.events(), std::vector<std::string>{"open"});
  onEditor([&] {
    const auto& s = session_->settings();
    EXPECT_EQ(s.fileSpec, "/tmp/KVT1.spd");
    EXPECT_EQ(s.sectionName, "09910 Painting");
    EXPECT_EQ(s.systemFlags, "[ICONBAR]");
    EXPECT_EQ(s.margins, (std::array<int, 4>{50, 60, 70, 80}));
    EXPECT_EQ(s.pageWidth, 600);
    EXPECT_EQ(s.headerLines, "Y N");
    EXPECT_TRUE(session_->adviseActive(kItemSave));
    EXPECT_TRUE(session_->adviseActive(kItemSaveExit));
    EXPECT_TRUE(session_->adviseActive(kItemDiscard));
  });

  EXPECT_EQ(link.resizeWindow("NORM", 640, 480), editor::kEditorOk);
  EXPECT_EQ(link.moveWindow(10, 20), editor::kEditorOk);
  EXPECT_EQ(link.activateWindow(true, editor::RunMode::EDITOR), editor::kEditorOk);
  settle();
  EXPECT_EQ(host_.events(), (std::vector<std::string>{"open", "resize NORM 640 480", "move 10 20", "active"}));

  int rc = -1;
  onEditor([&] { rc = session_->sendSave("0012660066"); });
  EXPECT_EQ(rc, platform::kIpcOk);
  settle();
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_EQ(replies_[0].action, editor::kActionSave);
  EXPECT_EQ(replies_[0].handle, 0x401);
  EXPECT_EQ(replies_[0].pageCount, 12);
  EXPECT_EQ(replies_[0].lineLength, 660);
  EXPECT_EQ(replies_[0].characterSize, 66);

  onEditor([&] { rc = session_->sendSaveExit("0013600060"); });
  settle();
  ASSERT_EQ(replies_.size(), 2u);
  EXPECT_EQ(replies_[1].action, editor::kActionSaveExit);
  EXPECT_EQ(disconnects_, std::vector<std::string>{"00000401"});
  onEditor([&] { EXPECT_FALSE(session_->linked()); });
  EXPECT_EQ(host_.events().back(), "active") << "an end the editor chose is no lost link";
}

TEST_F(EditorServiceTest, DiscardEndsTheConversation) {
  editor::EDIIntrf link(client_, 0x401);
  link.setRetryDelayMs(10);
  ASSERT_EQ(link.openInEditor(pokes(), editor::RunMode::EDITOR, nullptr), editor::kEditorOk);
  onEditor([&] { session_->sendDiscard(); });
  settle();
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_EQ(replies_[0].action, editor::kActionDiscard);
  EXPECT_EQ(disconnects_.size(), 1u);
}

TEST_F(EditorServiceTest, ShutdownFromTheWorkbenchIsNoLostLink) {
  editor::EDIIntrf link(client_, 0x401);
  link.setRetryDelayMs(10);
  ASSERT_EQ(link.openInEditor(pokes(), editor::RunMode::EDITOR, nullptr), editor::kEditorOk);
  EXPECT_EQ(link.closeEditor(), editor::kEditorOk);
  settle();
  EXPECT_EQ(host_.events(), (std::vector<std::string>{"open", "shutdown"}));
  onEditor([&] {
    EXPECT_TRUE(session_->shutdownReceived());
    EXPECT_FALSE(session_->linked());
  });
}

TEST_F(EditorServiceTest, AVanishedWorkbenchIsReported) {
  {
    editor::TDDEClient gone(std::string(editor::kEditorService), nullptr, nullptr, nullptr);
    editor::EDIIntrf link(gone, 0x401);
    link.setRetryDelayMs(10);
    ASSERT_EQ(link.openInEditor(pokes(), editor::RunMode::EDITOR, nullptr), editor::kEditorOk);
  }  // the client goes away without closing the editor
  for (int i = 0; i < 50 && host_.events().back() != "link lost"; ++i) settle();
  EXPECT_EQ(host_.events(), (std::vector<std::string>{"open", "link lost"}));
  int rc = 0;
  onEditor([&] { rc = session_->sendSave("0001"); });
  EXPECT_EQ(rc, platform::kIpcDisconnected);
}

TEST_F(EditorServiceTest, RunModeCommandsPrintAndRunOperations) {
  editor::EDIIntrf link(client_, 0x401);
  link.setRetryDelayMs(10);
  editor::EditorRequest request;
  request.separatorPages = true;
  request.firstPage = 2;
  request.lastPage = 5;
  ASSERT_EQ(link.openInEditor(pokes(), editor::RunMode::PRINT, &request), editor::kEditorOk);
  ASSERT_EQ(link.runCommand(editor::RunMode::SPELL, nullptr), editor::kEditorOk);
  ASSERT_EQ(link.runCommand(editor::RunMode::EXECFILE, nullptr), editor::kEditorOk);
  ASSERT_EQ(link.runCommand(editor::RunMode::DROPSPEC, nullptr), editor::kEditorOk);
  settle();
  EXPECT_EQ(host_.events(), (std::vector<std::string>{"print 10 2-5", "run /SPELLCHECK", "open", "run /DROPSPECS"}));
  // Every run-mode command is either an operation or not available yet.
  for (const char* c : {"/GLOBREPL", "/STDSCHECK", "/SPELLCHECK", "/DROPSPECS", "/DROPOPTIONS", "/REFORMAT",
                        "/RENUMBER", "/SEPARATE_Y", "/SEPARATE_N", "/UNSEPARATE"}) {
    EXPECT_NE(isDeferredRunCommand(c), isOperationCommand(c)) << c;
  }
  EXPECT_TRUE(isOperationCommand("/DROPSPECS"));
  EXPECT_TRUE(isOperationCommand("/STDSCHECK"));
  EXPECT_TRUE(isOperationCommand("/SPELLCHECK"));
  EXPECT_FALSE(isDeferredRunCommand("/FILEOPEN"));
  EXPECT_FALSE(isOperationCommand("/FILEOPEN"));
}

TEST_F(EditorServiceTest, OnlyTheSectionsTopicIsServed) {
  editor::EDIIntrf other(client_, 0x402);
  other.setRetryDelayMs(1);
  EXPECT_EQ(other.ddeInit(), editor::kEditorNotConnected);
}

}  // namespace
}  // namespace kvt::sectioneditor
