// The real kvt-editor under Xvfb, driven by the keyboard (xdotool): a file
// opened on its own is typed into and saved in place; a section opened by
// the workbench's client is typed into, saved with its reply, and closed
// with save-and-close. The test program runs inside xvfb-run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "editor/edi_intrf.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a shell command, returns its standard output.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

class EditorE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run inside xvfb-run)";
    root_ = fs::path(::testing::TempDir()) /
            ("kvt-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "run");
    ::chmod((root_ / "run").c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    file_ = root_ / "09910_painting.kvt";
    fs::copy_file(fs::path(KVT_SAMPLES_DIR) / "09910_painting.kvt", file_);
    original_ = readFile(file_);
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(root_);
  }

  void start(const std::string& argument) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      ::execl(KVT_EDITOR_PROGRAM, KVT_EDITOR_PROGRAM, "--lang", "en", argument.c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    ASSERT_GT(pid_, 0);
  }
  // The editor's window, focused for the keyboard.
  std::string window(const std::string& title) {
    const std::string id = run("timeout 20 xdotool search --sync --onlyvisible --name '" + title + "' | head -1");
    if (!id.empty()) run("timeout 10 xdotool windowfocus --sync " + id);
    return id;
  }
  void keys(const std::string& args) { run("xdotool " + args); }
  // True when the editor ended within the bound.
  bool ended(int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  fs::path root_, file_;
  std::string original_;
  pid_t pid_ = -1;
};

TEST_F(EditorE2E, TypedIntoAndSavedInPlace) {
  start(file_.string());
  ASSERT_FALSE(window("09910_painting.kvt").empty()) << "no editor window";
  keys("key ctrl+End Return");
  keys("type --delay 20 'Typed by the test.'");
  keys("key ctrl+s");
  keys("key ctrl+w");
  ASSERT_TRUE(ended(20));
  EXPECT_EQ(readFile(file_), original_ + std::string("\0Typed by the test.\r\n", 21));
}

TEST_F(EditorE2E, ServesTheWorkbenchSaveAndSaveAndClose) {
  const fs::path index = root_ / "ZOR1.spd";
  std::ofstream(index, std::ios::binary) << "00000401 1 01 02 KVTEDIT EDITOR ENG 0 " << file_.string() << "\r\n";
  start(index.string());

  std::vector<std::pair<std::string, std::string>> replies;
  bool disconnected = false;
  kvt::editor::TDDEClient client(
      std::string(kvt::editor::kEditorService), [&](const std::string&) { disconnected = true; }, nullptr,
      [&](const std::string&, const std::string& item, const std::string& data) { replies.emplace_back(item, data); });
  kvt::editor::EDIIntrf link(client, 0x401);
  kvt::editor::SectionSettingsPokes pokes;
  pokes.fileSpec = file_.string();
  pokes.sectionName = "09910";
  pokes.projectName = (root_ / "demo.spp").string();
  pokes.pageWidth = "660";
  pokes.printMargins = "25 25 25 25";
  ASSERT_EQ(link.openInEditor(pokes, kvt::editor::RunMode::EDITOR, nullptr), kvt::editor::kEditorOk);
  ASSERT_FALSE(window("09910 of Project demo.spp").empty()) << "no editor window";

  keys("key ctrl+End Return");
  keys("type --delay 20 'Saved by keyboard.'");
  // For people to look at: the editor as the workbench opened it.
  run("mkdir -p '" KVT_SCREENSHOT_DIR "' && import -window root '" KVT_SCREENSHOT_DIR "/kvt_editor_workbench.png'");
  keys("key ctrl+s");
  for (int i = 0; i < 200 && replies.empty(); ++i) client.processMessages(50);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].first, "/DOSAVE");
  EXPECT_EQ(replies[0].second.size(), 10u);
  EXPECT_EQ(replies[0].second.substr(4), "660066");
  EXPECT_EQ(readFile(file_), original_ + std::string("\0Saved by keyboard.\r\n", 21));

  keys("key ctrl+shift+w");
  for (int i = 0; i < 200 && !disconnected; ++i) client.processMessages(50);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[1].first, "/DOSAVEEXIT");
  EXPECT_TRUE(disconnected);
  EXPECT_TRUE(ended(20));
}

}  // namespace
