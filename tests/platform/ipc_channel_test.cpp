// The local IPC channel: a real server on a Unix-domain socket in a thread,
// the client in the test's thread, and raw sockets for what a broken peer
// might send.
#include "platform/ipc_channel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace kvt::platform {
namespace {

namespace fs = std::filesystem;

// A scripted editor side: records what it is sent, answers as told.
class ScriptedHandler : public IpcHandler {
 public:
  bool acceptTopic(int, const std::string& topic) override { return topic != "refused"; }
  int execute(int conversation, const std::string& command) override {
    record("execute " + command);
    // The sleep holds up the serving thread itself. Its 300 ms must stay well above the 100 ms
    // timeout and the 250 ms bound in BusyRetryAndTimeout.
    if (command == "/SLOW") std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The conversation is ended from inside its own callback, so the kIpcOk returned next is not
    // what the client sees; its execute() ends with kIpcDisconnected.
    if (command == "/BYE") server->disconnect(conversation);
    return command == "/NO" ? kIpcRefused : kIpcOk;
  }
  int poke(int, const std::string& item, const std::string& data) override {
    record("poke " + item + "=" + data);
    return kIpcOk;
  }
  int request(int conversation, const std::string& item, std::string& data) override {
    record("request " + item);
    // The count drops for the item "busy" alone, since && stops at any other name. Starting from
    // 2, the first two requests are refused (2 > 0, 1 > 0) and the third finds 0 and falls through
    // to the answer.
    if (item == "busy" && busyLeft-- > 0) return kIpcBusy;
    if (item == "always-busy") return kIpcBusy;
    // Advise data goes out before the reply: the client must take it while
    // it waits.
    if (item == "with-advise") server->advise(conversation, "save", "0001 saved");
    data = "value of " + item;
    return kIpcOk;
  }
  int adviseStart(int, const std::string& item, bool hot) override {
    record(std::string("advise ") + (hot ? "hot " : "warm ") + item);
    return kIpcOk;
  }
  void adviseStop(int, const std::string& item) override { record("stop " + item); }
  void disconnected(int) override { record("disconnected"); }

  // Returns a copy made under the lock, so a test can compare it while the server thread goes on
  // appending.
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex);
    return log;
  }
  void record(std::string s) {
    std::lock_guard lock(mutex);
    log.push_back(std::move(s));
  }

  IpcServer* server = nullptr;
  int busyLeft = 2;
  std::mutex mutex;
  std::vector<std::string> log;
};

class IpcChannel : public ::testing::Test {
 protected:
  // The order matters: the folder and XDG_RUNTIME_DIR must be in place before listen(), which puts
  // its socket there, and handler_.server must be set before the thread starts, because callbacks
  // use it. Listening before the thread starts also means a client can connect as soon as the test
  // body begins.
  void SetUp() override {
    // One folder per test, so that tests may run side by side.
    runtime_ = fs::path(::testing::TempDir()) /
               ("kvt-ipc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(runtime_);
    fs::create_directories(runtime_);
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    handler_.server = &server_;
    std::string error;
    ASSERT_EQ(server_.listen("DAZI2000", error), kIpcOk) << error;
    // stop_ is looked at between calls of serve(), so a callback that is still running, such as
    // the /SLOW sleep, is finished before the loop ends.
    thread_ = std::thread([this] {
      while (!stop_) server_.serve(10);
    });
  }
  // The thread is joined before the variable and the folder go away, so nothing is being served
  // while they are removed.
  void TearDown() override {
    stop_ = true;
    thread_.join();
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(runtime_);
  }
  // A fixed pause for events that send the client no reply to wait for, such as its own disconnect
  // or a dropped raw socket.
  void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

  fs::path runtime_;
  ScriptedHandler handler_;
  // Built with a reference to handler_, so handler_ has to stay declared above it: members are
  // constructed in that order and destroyed in reverse.
  IpcServer server_{handler_};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Each transaction waits for its reply, so the log holds the calls in the order the client made
// them. disconnect() is the exception, hence settle() before the log is compared.
TEST_F(IpcChannel, TransactionsInOrder) {
  IpcClient client;
  ASSERT_EQ(client.connect("DAZI2000", "0000ABCD", 1000), kIpcOk);
  EXPECT_EQ(client.poke("[ICONBAR]", "1", 1000), kIpcOk);
  EXPECT_EQ(client.execute("/FILEOPEN", 1000), kIpcOk);
  // Refused by the handler's return value, after it was recorded; "execute /NO" therefore still
  // appears in the log below.
  EXPECT_EQ(client.execute("/NO", 1000), kIpcRefused);
  std::string data;
  EXPECT_EQ(client.request("status", data, 1000), kIpcOk);
  EXPECT_EQ(data, "value of status");
  EXPECT_EQ(client.adviseStart("save", true, 1000), kIpcOk);
  EXPECT_EQ(client.adviseStart("close", false, 1000), kIpcOk);
  EXPECT_EQ(client.adviseStop("close", 1000), kIpcOk);
  client.disconnect();
  settle();
  // The "save" link is still open when the client leaves, and the expected log has no "stop save":
  // the handler just hears "disconnected".
  EXPECT_EQ(handler_.calls(), (std::vector<std::string>{"poke [ICONBAR]=1", "execute /FILEOPEN", "execute /NO",
                                                         "request status", "advise hot save", "advise warm close",
                                                         "stop close", "disconnected"}));
}

TEST_F(IpcChannel, ConnectFailures) {
  IpcClient client;
  EXPECT_EQ(client.connect("NOBODY", "x", 500), kIpcNoServer);
  // The server exists here but acceptTopic() turns this topic down; the client reports that with
  // the same code as a missing server.
  EXPECT_EQ(client.connect("DAZI2000", "refused", 500), kIpcNoServer);
  EXPECT_FALSE(client.connected());
  EXPECT_EQ(client.execute("/X", 100), kIpcDisconnected);
}

TEST_F(IpcChannel, BusyRetryAndTimeout) {
  IpcClient client;
  ASSERT_EQ(client.connect("DAZI2000", "t", 1000), kIpcOk);
  std::string data;
  EXPECT_EQ(client.request("busy", data, 1000, 3), kIpcOk);  // busy twice, then answered
  // This item never stops being busy, so the retries run out and the last busy answer becomes the
  // result.
  EXPECT_EQ(client.request("always-busy", data, 1000, 2), kIpcBusy);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.execute("/SLOW", 100), kIpcTimeout);
  // The bound lies between the 100 ms timeout and the handler's 300 ms sleep. Staying below 250 ms
  // shows that the client gave up by itself and did not wait for the late reply.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
}

// The editor answers a transaction after it timed out: the late reply is
// neither taken for the next transaction's nor for a broken conversation.
TEST_F(IpcChannel, LateRepliesAreDropped) {
  IpcClient client;
  bool lost = false;
  client.onDisconnect([&] { lost = true; });
  ASSERT_EQ(client.connect("DAZI2000", "t", 1000), kIpcOk);
  EXPECT_EQ(client.execute("/SLOW", 50), kIpcTimeout);
  std::string data;
  EXPECT_EQ(client.request("status", data, 1000), kIpcOk);
  EXPECT_EQ(data, "value of status");
  EXPECT_EQ(client.execute("/SLOW", 50), kIpcTimeout);
  EXPECT_EQ(client.pump(500), kIpcOk);  // the late acknowledgement arrives here
  EXPECT_FALSE(lost);
  EXPECT_TRUE(client.connected());
  EXPECT_EQ(client.execute("/NO", 1000), kIpcRefused);
  EXPECT_EQ(client.request("again", data, 1000), kIpcOk);
  EXPECT_EQ(data, "value of again");
}

TEST_F(IpcChannel, AdviseAndDisconnectArriveOnTheCallersThread) {
  IpcClient client;
  std::vector<std::string> advised;
  bool lost = false;
  const auto caller = std::this_thread::get_id();
  client.onAdvise([&](const std::string& item, const std::string& data) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    advised.push_back(item + ":" + data);
  });
  // lost and advised are plain variables without a lock, which is sound because the callbacks run
  // on the thread that calls the client.
  client.onDisconnect([&] { lost = true; });
  ASSERT_EQ(client.connect("DAZI2000", "t", 1000), kIpcOk);
  ASSERT_EQ(client.adviseStart("save", true, 1000), kIpcOk);
  std::string data;
  // Delivered from inside the synchronous request.
  EXPECT_EQ(client.request("with-advise", data, 1000), kIpcOk);
  EXPECT_EQ(advised, std::vector<std::string>{"save:0001 saved"});
  // The server ends the conversation while the client executes.
  EXPECT_EQ(client.execute("/BYE", 1000), kIpcDisconnected);
  EXPECT_TRUE(lost);
  EXPECT_FALSE(client.connected());
}

// The handler sends the same "0001 saved" as in the hot case, but this link was started with hot =
// false: the notice arrives with the item name and empty data.
TEST_F(IpcChannel, WarmLinksCarryNoData) {
  IpcClient client;
  std::vector<std::string> advised;
  client.onAdvise([&](const std::string& item, const std::string& data) { advised.push_back(item + ":" + data); });
  ASSERT_EQ(client.connect("DAZI2000", "t", 1000), kIpcOk);
  ASSERT_EQ(client.adviseStart("save", false, 1000), kIpcOk);
  std::string data;
  ASSERT_EQ(client.request("with-advise", data, 1000), kIpcOk);
  EXPECT_EQ(advised, std::vector<std::string>{"save:"});
}

TEST_F(IpcChannel, MalformedFramesDropTheConversation) {
  std::string error;
  const std::string path = ipcSocketFolder(error) + "/DAZI2000.sock";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Copying at most size - 1 bytes into the zeroed structure leaves a terminating NUL in place.
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The length field is little-endian, so these four bytes read as 0x7FFFFFFF; 0x01 is the first
  // byte after it. The array also holds a NUL, which is why 5 is sent and not sizeof junk.
  const char junk[] = "\xff\xff\xff\x7f\x01";  // a length far beyond the limit
  ASSERT_EQ(::send(fd, junk, 5, MSG_NOSIGNAL), 5);
  settle();
  char byte = 0;
  // A result of 0 means the peer closed the stream. Had the server kept the conversation open,
  // MSG_DONTWAIT would make this return -1 at once instead of blocking.
  EXPECT_EQ(::recv(fd, &byte, 1, MSG_DONTWAIT), 0);  // closed by the server
  ::close(fd);
  // The server goes on serving others.
  IpcClient client;
  EXPECT_EQ(client.connect("DAZI2000", "t", 1000), kIpcOk);
}

TEST_F(IpcChannel, ListeningTwiceIsRefusedAndStaleSocketsReplaced) {
  ScriptedHandler other;
  IpcServer second(other);
  std::string error;
  // The fixture's server_ already listens under this name, so the second server must fail and
  // leave the first one's socket alone.
  EXPECT_EQ(second.listen("DAZI2000", error), kIpcSystem);
  EXPECT_NE(error.find("already serves"), std::string::npos);

  // A socket file left by a crashed server: bound, then its server gone.
  const std::string path = ipcSocketFolder(error) + "/STALE.sock";
  // Closing a bound Unix socket does not remove its file, so bind and close are enough to leave a
  // dead socket behind.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  ASSERT_TRUE(fs::exists(path));
  IpcServer third(other);
  // A plain bind() on an existing path fails with "address in use", so success here shows that the
  // dead file was cleared first.
  EXPECT_EQ(third.listen("STALE", error), kIpcOk) << error;
}

// The modes are set with chmod because those of a newly created folder depend on the umask. 0755
// lets others in and gives an empty path with an error text; 0700 on the same folder is accepted.
TEST(IpcSocketFolder, MustBePrivate) {
  const fs::path runtime = fs::path(::testing::TempDir()) / "kvt-ipc-open";
  fs::remove_all(runtime);
  fs::create_directories(runtime / "kvt");
  ::chmod((runtime / "kvt").c_str(), 0755);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  std::string error;
  EXPECT_TRUE(ipcSocketFolder(error).empty());
  EXPECT_NE(error.find("not a private folder"), std::string::npos);
  ::chmod((runtime / "kvt").c_str(), 0700);
  EXPECT_EQ(ipcSocketFolder(error), (runtime / "kvt").string());
  ::unsetenv("XDG_RUNTIME_DIR");
  fs::remove_all(runtime);
}

TEST(IpcFrame, EncodeDecodeAndBadInput) {
  Frame f{FrameKind::kPoke, "[PROJECTNAME]", std::string("Riverside\0Centre", 16)};
  f.transaction = 0x01020304;
  const std::string bytes = encodeFrame(f);
  Frame back;
  std::size_t used = 0;
  ASSERT_EQ(decodeFrame(bytes + "extra", back, used), DecodeResult::kFrame);
  EXPECT_EQ(used, bytes.size());
  EXPECT_EQ(back.kind, FrameKind::kPoke);
  EXPECT_EQ(back.item, f.item);
  EXPECT_EQ(back.data, f.data);
  EXPECT_EQ(back.transaction, f.transaction);

  struct Case {
    std::string label;
    std::string bytes;
    DecodeResult expected;
  };
  const std::vector<Case> cases = {
      {"empty", "", DecodeResult::kNeedMore},
      {"cut length", bytes.substr(0, 3), DecodeResult::kNeedMore},
      {"cut body", bytes.substr(0, bytes.size() - 1), DecodeResult::kNeedMore},
      {"too long", std::string("\x00\x00\x10\x00\x05", 5), DecodeResult::kMalformed},
      {"too short", std::string("\x06\x00\x00\x00\x05\x00\x00\x00\x00\x00", 10), DecodeResult::kMalformed},
      {"unknown kind", std::string("\x07\x00\x00\x00\x63\x00\x00\x00\x00\x00\x00", 11), DecodeResult::kMalformed},
      {"unknown kind, cut", std::string("\x30\x00\x00\x00\x00", 5), DecodeResult::kMalformed},
      {"item past the end", std::string("\x08\x00\x00\x00\x05\x00\x00\x00\x00\x09\x00x", 12),
       DecodeResult::kMalformed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(decodeFrame(c.bytes, back, used), c.expected);
  }
}

}  // namespace
}  // namespace kvt::platform
