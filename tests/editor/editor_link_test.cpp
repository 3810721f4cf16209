// The editor link end to end: the program's side (TDDEClient, EDIIntrf)
// against a scripted section editor on the local IPC channel.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <future>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/edi_intrf.h"
#include "scripted_editor.h"

namespace kvt::editor {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory, a store holding one section and a client that records what
// the editor sends back. A test adds the scripted editor itself, because some need it late or not
// at all.
class EditorLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests do not share files, and whatever an earlier
    // run left there is removed first.
    root_ = fs::path(::testing::TempDir()) /
            ("kvt-editor-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    // This becomes XDG_RUNTIME_DIR, which by the XDG convention must be open to its owner only,
    // hence the mode 0700 set below. The variable has to be set before a test starts an editor or
    // connects.
    fs::create_directories(root_ / "run");
    ::chmod((root_ / "run").c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    ::setenv("TMP", root_.c_str(), 1);
    slot_ = store_.createProject(3, false, 1, (root_ / "p.spp").string());
    // A slot must be above 0, but 0 is a valid section handle, so the check on handle_ below
    // allows it.
    ASSERT_GT(slot_, 0);
    store::SectionInfo info;
    info.sourceName = "09910_painting.kvt";
    handle_ = store_.addSection(slot_, info, std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", "09910");
    ASSERT_GE(handle_, 0);
    ASSERT_EQ(store_.openSectionToFile(handle_, textFile_), store::kStoreOk);
  }
  void TearDown() override {
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("TMP");
    fs::remove_all(root_);
  }
  // Lets the editor's thread answer and the client take its notifications.
  void settle() { client_.processMessages(150); }

  fs::path root_;
  store::KVTPIO store_;
  int slot_ = 0;
  int handle_ = 0;
  std::string textFile_;
  // Both lists are declared before client_, so they are destroyed after it. Its callbacks write
  // into them through this and must not outlive them; keep this order.
  std::vector<std::string> disconnects_;
  std::vector<EditorReply> replies_;
  TDDEClient client_{std::string(kEditorService), [this](const std::string& t) { disconnects_.push_back(t); }, nullptr,
                     [this](const std::string& t, const std::string& i, const std::string& d) {
                       replies_.push_back(parseEditorReply(t, i, d));
                     }};
};

TEST_F(EditorLink, OpeningSendsTheSettingsInOrder) {
  // The editor must be listening before openInEditor is called, or the connection attempts have
  // nobody to answer them.
  kvt::testing::ScriptedEditor editor;
  app::SystemSettings settings;
  settings.setFlag(app::Setting::EditOpenWindowsFull, true);
  settings.setFlag(app::Setting::EditShowIconBar, true);
  settings.setFlag(app::Setting::EditFitTextInWindow, false);
  EDIIntrf link(client_, handle_);
  link.setRetryDelayMs(10);
  const auto pokes = sectionSettingsPokes(store_, handle_, settings, textFile_, nullptr);
  ASSERT_EQ(link.openInEditor(pokes, RunMode::EDITOR, nullptr), kEditorOk);
  // The topic is the section handle as eight hex digits; the store's first section has handle 0.
  EXPECT_EQ(link.topic(), "00000000");
  const std::string projectPath = (root_ / "p.spp").string();
  // The order matters: the settings arrive first, then the three hot advises, and /FILEOPEN comes
  // last, so the editor knows the settings and the replies are already being listened for when it
  // opens the file. The switched-off FitTextInWindow leaves no entry in /SETSYSTEMFLAGS.
  EXPECT_EQ(editor.calls(),
            (std::vector<std::string>{
                "connect 00000000", "poke /SETFILESPEC=" + textFile_, "poke /SETSECTIONNAME=09910_painting.kvt",
                "poke /SETPROJNAME=" + projectPath, "poke /SETSYSTEMFLAGS=[OPENWINDOWSFULL][ICONBAR]",
                "poke /SETPROJECTFLAGS=", "poke /SETPRINTMARGINS=25 25 25 25", "poke /SETPAGEWIDTH=660",
                "poke /SETHEADERMAINLAYOUT=01 03 001 025 01 03 027 055 01 01 057 072 02 02 057 072 03 03 057 072",
                "poke /SETHEADERLINES=Y Y", "advise /DOSAVE hot", "advise /DOSAVEEXIT hot", "advise /DODISCARD hot",
                "execute /FILEOPEN"}));

  // A save reply, then save-and-exit and the editor ending the conversation.
  editor.sendReply("/DOSAVE", "0012660066");
  settle();
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_EQ(replies_[0].action, kActionSave);
  EXPECT_EQ(replies_[0].handle, handle_);
  // "0012660066" is read as 0012, 660 and 066: four digits of page count, then three each for line
  // length and character size.
  EXPECT_EQ(replies_[0].pageCount, 12);
  EXPECT_EQ(replies_[0].lineLength, 660);
  EXPECT_EQ(replies_[0].characterSize, 66);
  editor.sendReply("/DOSAVEEXIT", "0013");
  editor.endConversations();
  settle();
  // The reply was sent just before the conversation ended, and it must still be delivered along
  // with the disconnect.
  ASSERT_EQ(replies_.size(), 2u);
  EXPECT_EQ(replies_[1].action, kActionSaveExit);
  // The data was only "0013", so the two sizes are absent and read as -1, not as 0.
  EXPECT_EQ(replies_[1].lineLength, -1);
  EXPECT_EQ(disconnects_, std::vector<std::string>{"00000000"});
  // The conversation is gone: closing finds nothing to stop.
  EXPECT_EQ(link.closeEditor(), kEditorFailed);
  EXPECT_EQ(client_.usedCount(), 0);
}

TEST_F(EditorLink, ClosingFromTheProgramAndWindowCommands) {
  kvt::testing::ScriptedEditor editor;
  EDIIntrf link(client_, handle_);
  link.setRetryDelayMs(10);
  // Window commands need a connection; before ddeInit they return a code of their own and send
  // nothing.
  EXPECT_EQ(link.moveWindow(1, 2), kEditorWindowNotConnected);
  ASSERT_EQ(link.ddeInit(), kEditorOk);
  EXPECT_EQ(link.resizeWindow("NORM", 640, 480), kEditorOk);
  EXPECT_EQ(link.moveWindow(10, 20), kEditorOk);
  EXPECT_EQ(link.activateWindow(true, RunMode::SPELL), kEditorOk);  // never sent outside editing
  EXPECT_EQ(link.activateWindow(true, RunMode::EDITOR), kEditorOk);
  // Only activation depends on the run mode: /RETINACTIVEWINDOW goes out in SPELL mode too, as the
  // call list below shows.
  EXPECT_EQ(link.activateWindow(false, RunMode::SPELL), kEditorOk);
  EXPECT_EQ(link.closeEditor(), kEditorOk);
  // Gives the editor's thread time to record the disconnection before its calls are compared.
  client_.processMessages(100);
  // Closing stops the three advises first and then sends the shutdown command. The stops are sent
  // even though this test connected with ddeInit alone and never started an advise.
  EXPECT_EQ(editor.calls(), (std::vector<std::string>{"connect 00000000", "poke /RETRESIZEWINDOW=NORM 640 480",
                                                       "poke /RETMOVEWINDOW=10 20", "execute /RETACTIVEWINDOW",
                                                       "execute /RETINACTIVEWINDOW", "stop /DOSAVE", "stop /DOSAVEEXIT",
                                                       "stop /DODISCARD", "execute /CMDSHUTDOWN", "disconnected"}));
  EXPECT_TRUE(disconnects_.empty());  // ended by the program: no callback
}

TEST_F(EditorLink, PrintCommandAndItsWait) {
  kvt::testing::ScriptedEditor editor;
  EDIIntrf link(client_, handle_);
  link.setRetryDelayMs(10);
  int waited = -1;
  // Replaces the real sleep, so the test records the wait of 4 seconds without spending it.
  link.setSleeper([&](int s) { waited = s; });
  EditorRequest request;
  request.firstPage = 1;
  request.lastPage = 999;
  request.floatingFooter = true;
  request.waitSeconds = 4;
  request.editorStart = true;
  app::SystemSettings settings;
  const auto pokes = sectionSettingsPokes(store_, handle_, settings, textFile_, &request);
  // Passing a request is what sets this; the opening test passes none, and its calls hold no
  // /SUPPRESSREPAGINATE.
  EXPECT_TRUE(pokes.suppressRepaginate);
  ASSERT_EQ(link.openInEditor(pokes, RunMode::PRINT, &request), kEditorOk);
  const auto calls = editor.calls();
  // In PRINT mode the print command comes last. Its two numbers are the request's first and last
  // page.
  EXPECT_EQ(calls.back(), "execute /PRINTDOCUMENT N Y 1 999");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "poke /SUPPRESSREPAGINATE="), calls.end());
  EXPECT_EQ(waited, 4);
  // Without a request the command is still complete, with N for both flags and 0 for both pages.
  EXPECT_EQ(printCommand(nullptr), "/PRINTDOCUMENT N N 0 0");
}

TEST_F(EditorLink, AnEditorThatNeverAnswers) {
  EDIIntrf link(client_, handle_);
  // No editor is started here, so every attempt fails; the short delay keeps the full round of
  // retries quick.
  link.setRetryDelayMs(1);
  EXPECT_EQ(link.ddeInit(), kEditorNotConnected);
  EXPECT_EQ(client_.usedCount(), 0);  // the topic is removed again
  EXPECT_FALSE(link.connected());
}

// Something listens at the editor's address but never accepts or never
// answers (a hung editor): the opening gives up within its retries instead
// of hanging, and waits on one connection instead of queueing more.
TEST_F(EditorLink, AHungEditorDoesNotHangTheOpening) {
  struct Case {
    std::string label;
    bool queueFull;
  };
  for (const Case& c : std::vector<Case>{{"queue full", true}, {"never answers", false}}) {
    SCOPED_TRACE(c.label);
    std::string error;
    const std::string path = platform::ipcSocketFolder(error) + "/DAZI2000.sock";
    ::unlink(path.c_str());
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, c.queueFull ? 0 : 8), 0);
    std::vector<int> queued;
    while (c.queueFull && queued.size() < 64) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        break;
      }
      queued.push_back(fd);
    }
    EDIIntrf link(client_, handle_);
    link.setRetryDelayMs(10);
    auto opening = std::async(std::launch::async, [&] { return link.ddeInit(); });
    const bool finished = opening.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!finished) {
      ::close(listener);  // frees a connect stuck on it
      listener = -1;
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(opening.get(), kEditorNotConnected);
    EXPECT_EQ(client_.usedCount(), 0);
    if (!c.queueFull && listener >= 0) {
      // One connection was made and waited on, not one per try.
      ::fcntl(listener, F_SETFL, O_NONBLOCK);
      int accepted = 0;
      for (int fd; (fd = ::accept(listener, nullptr, nullptr)) >= 0; ++accepted) ::close(fd);
      EXPECT_EQ(accepted, 1);
    }
    for (int fd : queued) ::close(fd);
    if (listener >= 0) ::close(listener);
    ::unlink(path.c_str());
  }
}

// A section whose header was recomposed in the project's style on opening:
// the editor gets the layout it was recomposed with, not the stored one.
TEST_F(EditorLink, HeaderLayoutPokeCarriesTheOpenLayoutCopy) {
  const int slot = store_.createProject(3, false, 2, (root_ / "rows.spp").string());
  ASSERT_GT(slot, 0);
  store::SectionInfo info;
  info.sourceName = "09910_painting.kvt";
  const int handle = store_.addSection(slot, info, std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", "09910");
  ASSERT_GE(handle, 0);
  std::string textFile;
  ASSERT_EQ(store_.openSectionToFile(handle, textFile), store::kStoreOk);
  ASSERT_NE(store_.layoutCopy(handle), nullptr);
  const auto pokes = sectionSettingsPokes(store_, handle, app::SystemSettings(), textFile, nullptr);
  EXPECT_EQ(pokes.headerMainLayout, "02 02 001 020 02 02 022 072 01 01 058 072 03 03 066 072 01 01 001 056");
  EXPECT_EQ(pokes.headerLines, "Y Y");
  // The fixture's section kept its stored column layout.
  EXPECT_EQ(store_.layoutCopy(handle_), nullptr);
}

TEST(TDDEClientTable, TopicsAndUnknownTopics) {
  TDDEClient client("NOBODY-HERE", nullptr, nullptr, nullptr);
  for (int i = 0; i < kMaxTopics; ++i) ASSERT_EQ(client.addTopic(EDIIntrf::topicText(i)), 1) << i;
  // The table is full after kMaxTopics entries, and a further topic is refused with 0 while the
  // existing ones stay.
  EXPECT_EQ(client.addTopic("00000999"), 0);
  EXPECT_EQ(client.usedCount(), kMaxTopics);
  EXPECT_EQ(client.poke("not-registered", "/X", "1"), 1);  // unknown topic: nothing sent, 1
  EXPECT_EQ(client.poke("00000001", "/X", "1"), 0);        // registered, not connected
  EXPECT_EQ(client.execute("00000001", "/X"), 0);
  EXPECT_EQ(client.adviseStart("00000001", "/DOSAVE", true), 0);
  // "0000007F" is topicText(127), registered by the loop above. Removing it returns 1 and frees a
  // place, which the long topic below then takes; removing it again finds nothing and returns 0.
  EXPECT_EQ(client.removeTopic("0000007F"), 1);
  EXPECT_EQ(client.usedCount(), kMaxTopics - 1);
  EXPECT_EQ(client.removeTopic("0000007F"), 0);
  EXPECT_EQ(client.addTopic("a-topic-longer-than-twenty-characters"), 1);
  // Both names cut to the same 20 characters, "a-topic-longer-than-", so the shorter one finds the
  // entry. Topics must therefore differ within their first 20 characters.
  EXPECT_EQ(client.removeTopic("a-topic-longer-than-twenty"), 1);  // kept cut to 20
}

TEST(EditorReplies, Parsing) {
  struct Case {
    std::string item, data;
    int action, pages, lineLength, charSize;
  };
  // An expected -1 means the size was not in the data. The "0003" case carries a trailing NUL,
  // kept by the explicit length of 5, and must parse as if it were not there. An unknown item
  // gives no action and 0 pages, whatever its data.
  for (const Case& c : std::vector<Case>{{"/DOSAVE", "0012", kActionSave, 12, -1, -1},
                                         {"/DOSAVE", "0012660066", kActionSave, 12, 660, 66},
                                         {"/DOSAVEEXIT", std::string("0003\0", 5), kActionSaveExit, 3, -1, -1},
                                         {"/DODISCARD", "", kActionDiscard, 0, -1, -1},
                                         {"/DOSAVEAS", "0001", kActionSaveAs, 1, -1, -1},
                                         {"/OTHER", "12ab", kActionNone, 0, -1, -1}}) {
    SCOPED_TRACE(c.item + " " + c.data);
    const EditorReply r = parseEditorReply("00000401", c.item, c.data);
    EXPECT_EQ(r.action, c.action);
    // The handle comes from the topic, read as hex: "00000401" is 0x401, or 1025. The check after
    // the loop goes the other way with topicText.
    EXPECT_EQ(r.handle, 0x401);
    EXPECT_EQ(r.pageCount, c.pages);
    EXPECT_EQ(r.lineLength, c.lineLength);
    EXPECT_EQ(r.characterSize, c.charSize);
  }
  EXPECT_EQ(EDIIntrf::topicText(0x401), "00000401");
}

}  // namespace
}  // namespace kvt::editor

namespace kvt::editor {
namespace {

// The editor program takes a moment to start: the connection is tried
// again until it answers, and a discard reply comes through.
TEST_F(EditorLink, ConnectRetriesUntilTheEditorIsUpThenDiscard) {
  EDIIntrf link(client_, handle_);
  link.setRetryDelayMs(20);
  // Filled by the starter thread and not touched here until after join(), so it needs no lock.
  std::unique_ptr<kvt::testing::ScriptedEditor> editor;
  std::thread starter([&] {
    // With 20 ms between attempts, 120 ms makes several of them fail before the editor exists.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    editor = std::make_unique<kvt::testing::ScriptedEditor>();
  });
  const int rc = link.ddeInit();
  // The join must come before the ASSERT: a failed ASSERT returns from the test, and destroying a
  // thread that is still joinable ends the whole program.
  starter.join();
  ASSERT_EQ(rc, kEditorOk);
  // ddeInit only connects. The advises have to be started separately, before the editor replies,
  // for the discard to reach the client.
  ASSERT_EQ(link.startAdvise(), kEditorOk);
  editor->sendReply("/DODISCARD", "0000");
  editor->endConversations();
  settle();
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_EQ(replies_[0].action, kActionDiscard);
  EXPECT_EQ(disconnects_, std::vector<std::string>{"00000000"});
}

}  // namespace
}  // namespace kvt::editor
