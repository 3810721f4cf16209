// The local IPC channel that stands in for DDE between the workbench and a
// section editor: conversations by service and topic, execute, poke,
// request, advise links (hot: with data; warm: a notice only), disconnect
// from either side.
//
// Each service listens on a Unix-domain socket in a folder of mode 0700
// ($XDG_RUNTIME_DIR/kvt, else /tmp/kvt-UID); one connection carries one
// conversation; every connection's peer must be the same user (others are
// refused and logged). Frames are length-prefixed (ipc_frame.h). Texts are
// passed as bytes; by convention Windows-1252.
//
// The client is synchronous: a transaction waits for its reply with a
// time-out, and advise data and a disconnect that arrive meanwhile are
// delivered on the caller's thread, from inside the wait. Every wait is
// bounded: connecting never blocks (a server whose queue of connections is
// full counts as not answering), sends wait for room only within their
// time-out, and what could not be sent in time goes out before the next
// frame. Transactions are numbered; a reply that comes after its
// transaction timed out is dropped and never taken for a later one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ipc_frame.h"

namespace kvt::platform {

enum IpcResult : int {
  kIpcOk = 0,
  kIpcNoServer = -1,      // nobody serves the service (or the topic was refused)
  kIpcTimeout = -2,       // no reply in time
  kIpcRefused = -3,       // the peer answered "no"
  kIpcBusy = -4,          // the peer stayed busy
  kIpcDisconnected = -5,  // the conversation ended
  kIpcProtocol = -6,      // a malformed or unexpected frame
  kIpcSystem = -7,        // a socket or folder could not be used
};

// The folder of the services' sockets, created with mode 0700 when missing.
// Fails (empty result, `error` set) when it exists but is not ours or is
// open to others.
std::string ipcSocketFolder(std::string& error);

// A socket carrying frames.
class FramedSocket {
 public:
  explicit FramedSocket(int fd = -1) : fd_(fd) {}
  ~FramedSocket();
  FramedSocket(const FramedSocket&) = delete;
  FramedSocket& operator=(const FramedSocket&) = delete;

  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  // Queues the frame and sends what is queued within `timeoutMs`: 1 all
  // sent, 0 some left for later (the frame stays whole in the queue),
  // kIpcDisconnected when the peer is gone or the queue grew too long.
  int send(const Frame& frame, int timeoutMs);
  // As above, within kSendTimeoutMs; false only when the peer is gone.
  bool send(const Frame& frame);
  // Sends queued bytes within `timeoutMs` (results as send()).
  int flush(int timeoutMs);
  bool pendingOutput() const { return !out_.empty(); }
  // 1 a frame, 0 none within the time-out, kIpcDisconnected, kIpcProtocol.
  int receive(Frame& frame, int timeoutMs);
  // A frame already buffered, without waiting.
  bool buffered(Frame& frame);
  void close();

 private:
  int fd_;
  std::string in_;
  std::string out_;  // queued bytes not yet taken by the peer
  bool malformed_ = false;
};

// How long a send without its own time-out waits for room.
inline constexpr int kSendTimeoutMs = 1000;
// Queued output beyond this means the peer stopped reading: it is dropped.
inline constexpr std::size_t kMaxQueuedOutput = 4 * kMaxFrame;

class IpcClient {
 public:
  using AdviseHandler = std::function<void(const std::string& item, const std::string& data)>;
  using DisconnectHandler = std::function<void()>;

  IpcClient() = default;
  ~IpcClient() { disconnect(); }

  void onAdvise(AdviseHandler h) { onAdvise_ = std::move(h); }
  void onDisconnect(DisconnectHandler h) { onDisconnect_ = std::move(h); }

  // Connects to the service on the topic within `timeoutMs`. When the
  // server took the connection but has not answered within the time, the
  // connection is kept half-open: the next connect() with the same service
  // and topic goes on waiting for that answer instead of queueing another
  // connection (kIpcTimeout until then).
  int connect(std::string_view service, std::string_view topic, int timeoutMs);
  int execute(std::string_view command, int timeoutMs);
  int poke(std::string_view item, std::string_view data, int timeoutMs);
  // Asks again up to `busyRetries` times, 50 ms apart, while the peer is busy.
  int request(std::string_view item, std::string& data, int timeoutMs, int busyRetries = 3);
  int adviseStart(std::string_view item, bool hot, int timeoutMs);
  int adviseStop(std::string_view item, int timeoutMs);
  void disconnect();
  bool connected() const { return socket_ && socket_->open() && !handshaking_; }

  // Delivers advise data and a disconnect that arrive within the time-out.
  int pump(int timeoutMs);

 private:
  int transact(Frame frame, Frame& reply, int timeoutMs);
  // Waits for the reply numbered `transaction`; advise data and a
  // disconnect are delivered meanwhile, stale replies dropped.
  int awaitReply(std::uint32_t transaction, Frame& reply, int timeoutMs);
  void dispatch(const Frame& frame);
  void lost();
  void close();

  std::unique_ptr<FramedSocket> socket_;
  std::uint32_t lastTransaction_ = 0;
  // A connection the server has not answered yet (see connect()).
  bool handshaking_ = false;
  std::uint32_t connectTransaction_ = 0;
  std::string handshakeService_, handshakeTopic_;
  AdviseHandler onAdvise_;
  DisconnectHandler onDisconnect_;
};

// What a server does with a conversation's transactions. Returns kIpcOk,
// kIpcRefused or kIpcBusy.
class IpcHandler {
 public:
  virtual ~IpcHandler() = default;
  virtual bool acceptTopic(int conversation, const std::string& topic) = 0;
  virtual int execute(int conversation, const std::string& command) = 0;
  virtual int poke(int conversation, const std::string& item, const std::string& data) = 0;
  virtual int request(int conversation, const std::string& item, std::string& data) = 0;
  virtual int adviseStart(int conversation, const std::string& item, bool hot) = 0;
  virtual void adviseStop(int conversation, const std::string& item) = 0;
  virtual void disconnected(int conversation) = 0;
};

class IpcServer {
 public:
  explicit IpcServer(IpcHandler& handler) : handler_(handler) {}
  ~IpcServer();

  // Serves `service`: a stale socket left by a crashed server is replaced,
  // a live one refused (kIpcSystem).
  int listen(std::string_view service, std::string& error);
  // Accepts connections and answers frames for up to `timeoutMs`; returns
  // after the first round of work or the time-out.
  int serve(int timeoutMs);
  // Sends advise data on a conversation's link (a warm link gets an empty
  // notice). kIpcRefused when there is no such link.
  int advise(int conversation, std::string_view item, std::string_view data);
  // Ends a conversation: the peer is told at once; the conversation is
  // dropped by serve() (so a handler may call this while it answers).
  void disconnect(int conversation);
  std::vector<int> conversations() const;
  // Refused connections and protocol faults, one line each.
  const std::vector<std::string>& log() const { return log_; }

 private:
  struct Conversation {
    std::unique_ptr<FramedSocket> socket;
    bool connected = false;
    bool closing = false;  // ended by this side; dropped by the next serve()
    std::map<std::string, bool> links;  // item -> hot
  };
  void handle(int id, Conversation& c, const Frame& f);
  void drop(int id);

  IpcHandler& handler_;
  int listenFd_ = -1;
  std::string path_;
  int nextId_ = 1;
  std::map<int, Conversation> conversations_;
  std::vector<std::string> log_;
};

}  // namespace kvt::platform
