#include "platform/ipc_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace kvt::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll() takes a negative time-out as "wait for ever". Part milliseconds are
// cut off, so 0.9 ms left counts as 0.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool socketAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // The terminating null must fit too: with the 108 bytes Linux gives sun_path, the longest path
  // is 107 characters.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A service name becomes a file name: no folder separators, no dot files.
std::string socketPath(std::string_view service, std::string& error) {
  const std::string folder = ipcSocketFolder(error);
  if (folder.empty()) return {};
  std::string name;
  for (char c : service) name.push_back(c == '/' || c == '\0' ? '_' : c);
  // An empty service becomes "_" and ".x" becomes "_.x", so the result is "_.sock" or "_.x.sock".
  if (name.empty() || name[0] == '.') name.insert(name.begin(), '_');
  return folder + "/" + name + ".sock";
}

}  // namespace

std::string ipcSocketFolder(std::string& error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = runtime != nullptr && *runtime != '\0'
                                 ? std::string(runtime) + "/kvt"
                                 : "/tmp/kvt-" + std::to_string(::getuid());
  // An existing folder is no error here; the check below decides whether it may be used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = "cannot create '" + folder + "': " + std::strerror(errno);
    return {};
  }
  struct stat st {};
  // lstat() judges a symbolic link itself, which then fails S_ISDIR. The owner test matters under
  // /tmp, where another user may have made the name first. Any group or other bit refuses the
  // folder: 0750 & 077 leaves 050.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 077) != 0) {
    error = "'" + folder + "' is not a private folder of this user";
    return {};
  }
  return folder;
}

// ---- FramedSocket -------------------------------------------------------------

FramedSocket::~FramedSocket() { close(); }

void FramedSocket::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  out_.clear();
}

int FramedSocket::flush(int timeoutMs) {
  if (fd_ < 0) return kIpcDisconnected;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!out_.empty()) {
    const ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      out_.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int left = remainingMs(deadline);
      if (left == 0) return 0;
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, left) < 0 && errno != EINTR) return kIpcDisconnected;
      continue;
    }
    return kIpcDisconnected;
  }
  return 1;
}

int FramedSocket::send(const Frame& frame, int timeoutMs) {
  if (fd_ < 0) return kIpcDisconnected;
  const std::string bytes = encodeFrame(frame);
  if (out_.size() + bytes.size() > kMaxQueuedOutput) return kIpcDisconnected;
  out_ += bytes;
  return flush(timeoutMs);
}

bool FramedSocket::send(const Frame& frame) { return send(frame, kSendTimeoutMs) >= 0; }

// Takes the first whole frame off in_ and leaves what follows for the next call. False means
// either "incomplete" or "malformed"; malformed_ tells them apart and stays set, since the frame
// boundaries in the stream are lost.
bool FramedSocket::buffered(Frame& frame) {
  std::size_t used = 0;
  const DecodeResult r = decodeFrame(in_, frame, used);
  if (r == DecodeResult::kMalformed) malformed_ = true;
  if (r != DecodeResult::kFrame) return false;
  in_.erase(0, used);
  return true;
}

int FramedSocket::receive(Frame& frame, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (buffered(frame)) return 1;
    if (malformed_) return kIpcProtocol;
    if (fd_ < 0) return kIpcDisconnected;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, remainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return 0;
    char chunk[65536];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return kIpcDisconnected;
    in_.append(chunk, static_cast<std::size_t>(n));
  }
}

// ---- Client ---------------------------------------------------------------------

namespace {

bool isReply(FrameKind kind) {
  switch (kind) {
    case FrameKind::kAck:
    case FrameKind::kNak:
    case FrameKind::kBusy:
    case FrameKind::kData:
    case FrameKind::kConnectAck:
    case FrameKind::kConnectNak:
      return true;
    default:
      return false;
  }
}

// A socket connected to `addr` without ever blocking: a server whose
// queue of connections is full is asked again until the deadline. -1 with
// the result in `rc` when there is none.
int connectWithin(const sockaddr_un& addr, Clock::time_point deadline, int& rc) {
  for (;;) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
      rc = kIpcSystem;
      return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return fd;
    const int e = errno;
    if (e == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int err = 0;
      socklen_t len = sizeof err;
      if (::poll(&p, 1, remainingMs(deadline)) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
          err == 0) {
        return fd;
      }
      ::close(fd);
      rc = kIpcTimeout;
      return -1;
    }
    ::close(fd);
    if (e != EAGAIN && e != EINTR) {
      rc = kIpcNoServer;
      return -1;
    }
    const int left = remainingMs(deadline);
    if (left == 0) {
      rc = kIpcTimeout;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, 10)));
  }
}

}  // namespace

int IpcClient::connect(std::string_view service, std::string_view topic, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  Frame reply;
  if (!(handshaking_ && socket_ && service == handshakeService_ && topic == handshakeTopic_)) {
    disconnect();
    std::string error;
    const std::string path = socketPath(service, error);
    sockaddr_un addr{};
    if (path.empty() || !socketAddress(path, addr)) return kIpcSystem;
    int rc = kIpcOk;
    const int fd = connectWithin(addr, deadline, rc);
    if (fd < 0) return rc;
    socket_ = std::make_unique<FramedSocket>(fd);
    handshaking_ = true;
    handshakeService_ = std::string(service);
    handshakeTopic_ = std::string(topic);
    if (++lastTransaction_ == 0) ++lastTransaction_;
    connectTransaction_ = lastTransaction_;
    Frame hello{FrameKind::kConnect, std::string(topic), std::string(service)};
    hello.transaction = connectTransaction_;
    if (socket_->send(hello, remainingMs(deadline)) < 0) {
      close();
      return kIpcNoServer;
    }
  }
  const int rc = awaitReply(connectTransaction_, reply, remainingMs(deadline));
  if (rc == kIpcTimeout) return kIpcTimeout;  // still half-open: the next try waits on
  if (!socket_) return rc == kIpcDisconnected ? kIpcNoServer : rc;
  handshaking_ = false;
  if (rc == kIpcOk && reply.kind == FrameKind::kConnectAck) return kIpcOk;
  close();
  return rc == kIpcOk || rc == kIpcRefused ? kIpcNoServer : rc;
}

void IpcClient::close() {
  socket_.reset();
  handshaking_ = false;
}

void IpcClient::lost() {
  if (!socket_) return;
  const bool wasConnected = !handshaking_;
  socket_->send(Frame{FrameKind::kDisconnect, {}, {}}, 0);  // best effort: the peer may be gone
  close();
  if (wasConnected && onDisconnect_) onDisconnect_();
}

void IpcClient::dispatch(const Frame& f) {
  if (f.kind == FrameKind::kAdvise) {
    if (onAdvise_) onAdvise_(f.item, f.data);
  } else if (f.kind == FrameKind::kDisconnect) {
    lost();
  }
}

int IpcClient::awaitReply(std::uint32_t transaction, Frame& reply, int timeoutMs) {
  if (!socket_) return kIpcDisconnected;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (socket_->pendingOutput() && socket_->flush(timeoutMs) < 0) {
    lost();
    return kIpcDisconnected;
  }
  for (;;) {
    const int rc = socket_->receive(reply, remainingMs(deadline));
    if (rc == 0) return kIpcTimeout;
    if (rc < 0) {
      lost();
      return rc;
    }
    if (reply.kind == FrameKind::kAdvise || reply.kind == FrameKind::kDisconnect) {
      dispatch(reply);  // on this thread, while waiting
      if (!socket_) return kIpcDisconnected;
      continue;
    }
    // A reply numbered otherwise answers a transaction that already timed
    // out; a frame a server never sends is ignored as well.
    if (!isReply(reply.kind) || reply.transaction != transaction) continue;
    switch (reply.kind) {
      case FrameKind::kNak:
      case FrameKind::kConnectNak:
        return kIpcRefused;
      case FrameKind::kBusy:
        return kIpcBusy;
      default:
        return kIpcOk;
    }
  }
}

int IpcClient::transact(Frame frame, Frame& reply, int timeoutMs) {
  if (!connected()) return kIpcDisconnected;
  if (++lastTransaction_ == 0) ++lastTransaction_;
  frame.transaction = lastTransaction_;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const int sent = socket_->send(frame, timeoutMs);
  if (sent < 0) {
    lost();
    return kIpcDisconnected;
  }
  if (sent == 0) return kIpcTimeout;  // the rest goes out before the next frame
  return awaitReply(frame.transaction, reply, remainingMs(deadline));
}

int IpcClient::execute(std::string_view command, int timeoutMs) {
  Frame reply;
  return transact(Frame{FrameKind::kExecute, {}, std::string(command)}, reply, timeoutMs);
}

int IpcClient::poke(std::string_view item, std::string_view data, int timeoutMs) {
  Frame reply;
  return transact(Frame{FrameKind::kPoke, std::string(item), std::string(data)}, reply, timeoutMs);
}

// With busyRetries 3, up to four requests go out with three pauses between them, and each request
// gets the full timeoutMs. `data` is changed only on success.
int IpcClient::request(std::string_view item, std::string& data, int timeoutMs, int busyRetries) {
  for (int attempt = 0;; ++attempt) {
    Frame reply;
    const int rc = transact(Frame{FrameKind::kRequest, std::string(item), {}}, reply, timeoutMs);
    if (rc == kIpcOk) {
      if (reply.kind != FrameKind::kData) return kIpcProtocol;
      data = std::move(reply.data);
      return kIpcOk;
    }
    if (rc != kIpcBusy || attempt >= busyRetries) return rc;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

int IpcClient::adviseStart(std::string_view item, bool hot, int timeoutMs) {
  Frame reply;
  // The link type travels as text in the data field; the server takes anything but "warm" as hot.
  return transact(Frame{FrameKind::kAdviseStart, std::string(item), hot ? "hot" : "warm"}, reply, timeoutMs);
}

int IpcClient::adviseStop(std::string_view item, int timeoutMs) {
  Frame reply;
  return transact(Frame{FrameKind::kAdviseStop, std::string(item), {}}, reply, timeoutMs);
}

void IpcClient::disconnect() {
  if (!socket_) return;
  socket_->send(Frame{FrameKind::kDisconnect, {}, {}}, 0);  // closing tells the peer as well
  close();
}

int IpcClient::pump(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (connected()) {
    if (socket_->pendingOutput() && socket_->flush(0) < 0) {
      lost();
      return kIpcDisconnected;
    }
    Frame f;
    const int rc = socket_->receive(f, remainingMs(deadline));
    if (rc == 0) return kIpcOk;
    if (rc < 0) {
      lost();
      return rc;
    }
    // Advise data and a disconnect are delivered; anything else here is a
    // late reply to a transaction that timed out, and is dropped.
    if (f.kind == FrameKind::kAdvise || f.kind == FrameKind::kDisconnect) dispatch(f);
    if (remainingMs(deadline) == 0) break;
  }
  return socket_ ? kIpcOk : kIpcDisconnected;
}

// ---- Server ---------------------------------------------------------------------

IpcServer::~IpcServer() {
  for (auto& [id, c] : conversations_) {
    if (c.socket) c.socket->send(Frame{FrameKind::kDisconnect, {}, {}}, 0);
  }
  conversations_.clear();
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    ::unlink(path_.c_str());
  }
}

int IpcServer::listen(std::string_view service, std::string& error) {
  path_ = socketPath(service, error);
  sockaddr_un addr{};
  if (path_.empty() || !socketAddress(path_, addr)) {
    if (error.empty()) error = "the socket path is too long";
    return kIpcSystem;
  }
  // A socket file nobody answers on was left by a crashed server; one whose
  // queue is full has a live (if stuck) server. The probe never blocks.
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (probe >= 0) {
    const bool live = ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 || errno == EAGAIN ||
                      errno == EINPROGRESS;
    ::close(probe);
    if (live) {
      error = "another program already serves '" + std::string(service) + "'";
      return kIpcSystem;
    }
  }
  ::unlink(path_.c_str());
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 8) != 0) {
    error = "cannot listen on '" + path_ + "': " + std::strerror(errno);
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    return kIpcSystem;
  }
  return kIpcOk;
}

std::vector<int> IpcServer::conversations() const {
  std::vector<int> ids;
  for (const auto& [id, c] : conversations_) {
    if (c.connected && !c.closing) ids.push_back(id);
  }
  return ids;
}

void IpcServer::drop(int id) {
  auto it = conversations_.find(id);
  if (it == conversations_.end()) return;
  const bool wasConnected = it->second.connected;
  // Erased before the handler is told, so calls it makes for this id find no conversation. A peer
  // whose topic was never accepted goes without a notice.
  conversations_.erase(it);
  if (wasConnected) handler_.disconnected(id);
}

void IpcServer::disconnect(int id) {
  auto it = conversations_.find(id);
  if (it == conversations_.end() || it->second.closing) return;
  it->second.socket->send(Frame{FrameKind::kDisconnect, {}, {}}, 0);
  it->second.closing = true;
}

int IpcServer::advise(int id, std::string_view item, std::string_view data) {
  auto it = conversations_.find(id);
  if (it == conversations_.end() || it->second.closing) return kIpcDisconnected;
  const auto link = it->second.links.find(std::string(item));
  if (link == it->second.links.end()) return kIpcRefused;
  const Frame f{FrameKind::kAdvise, std::string(item), link->second ? std::string(data) : std::string()};
  // Queued when the client is not reading just now; serve() sends the rest.
  if (it->second.socket->send(f, 0) >= 0) return kIpcOk;
  it->second.closing = true;
  return kIpcDisconnected;
}

void IpcServer::handle(int id, Conversation& c, const Frame& f) {
  // Every reply carries its request's number. A client that does not read
  // is never waited for: what it does not take stays queued for serve().
  auto reply = [&](FrameKind kind, std::string item, std::string data) {
    Frame r{kind, std::move(item), std::move(data)};
    r.transaction = f.transaction;
    if (c.socket->send(r, 0) < 0) c.closing = true;
  };
  auto answer = [&](int rc) {
    if (c.closing) return;  // the handler ended the conversation
    reply(rc == kIpcOk ? FrameKind::kAck : rc == kIpcBusy ? FrameKind::kBusy : FrameKind::kNak, {}, {});
  };
  if (!c.connected) {
    if (f.kind == FrameKind::kConnect && handler_.acceptTopic(id, f.item)) {
      c.connected = true;
      reply(FrameKind::kConnectAck, {}, {});
    } else {
      reply(FrameKind::kConnectNak, {}, {});
    }
    return;
  }
  switch (f.kind) {
    case FrameKind::kExecute: answer(handler_.execute(id, f.data)); break;
    case FrameKind::kPoke: answer(handler_.poke(id, f.item, f.data)); break;
    case FrameKind::kRequest: {
      std::string data;
      const int rc = handler_.request(id, f.item, data);
      if (rc == kIpcOk) {
        if (!c.closing) reply(FrameKind::kData, f.item, std::move(data));
      } else {
        answer(rc);
      }
      break;
    }
    case FrameKind::kAdviseStart: {
      const bool hot = f.data != "warm";
      const int rc = handler_.adviseStart(id, f.item, hot);
      if (rc == kIpcOk) c.links[f.item] = hot;
      answer(rc);
      break;
    }
    case FrameKind::kAdviseStop:
      c.links.erase(f.item);
      handler_.adviseStop(id, f.item);
      answer(kIpcOk);
      break;
    default:
      log_.push_back("conversation " + std::to_string(id) + ": unexpected frame kind " +
                     std::to_string(static_cast<int>(f.kind)));
      answer(kIpcRefused);
      break;
  }
}

int IpcServer::serve(int timeoutMs) {
  if (listenFd_ < 0) return kIpcSystem;
  for (auto it = conversations_.begin(); it != conversations_.end();) {
    const int id = it->first;
    ++it;
    if (conversations_[id].closing) drop(id);
  }
  std::vector<pollfd> fds;
  std::vector<int> ids;
  fds.push_back({listenFd_, POLLIN, 0});
  for (const auto& [id, c] : conversations_) {
    fds.push_back({c.socket->fd(), static_cast<short>(POLLIN | (c.socket->pendingOutput() ? POLLOUT : 0)), 0});
    ids.push_back(id);
  }
  const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
  if (ready <= 0) return kIpcOk;
  if (fds[0].revents & POLLIN) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) {
      ucred peer{};
      socklen_t len = sizeof peer;
      if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != ::getuid()) {
        log_.push_back("refused a connection from user " + std::to_string(peer.uid));
        ::close(fd);
      } else {
        conversations_[nextId_++].socket = std::make_unique<FramedSocket>(fd);
      }
    }
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int id = ids[i];
    auto it = conversations_.find(id);
    if (it == conversations_.end()) continue;
    if ((fds[i + 1].revents & POLLOUT) && it->second.socket->flush(0) < 0) {
      drop(id);
      continue;
    }
    if (!(fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    Frame f;
    int rc = it->second.socket->receive(f, 0);
    while (rc == 1 && !it->second.closing) {
      if (f.kind == FrameKind::kDisconnect) {
        rc = kIpcDisconnected;
        break;
      }
      handle(id, it->second, f);
      rc = it->second.socket->buffered(f) ? 1 : 0;
    }
    if (rc == kIpcProtocol) log_.push_back("conversation " + std::to_string(id) + ": malformed frame; dropped");
    if (rc < 0) drop(id);
  }
  return kIpcOk;
}

}  // namespace kvt::platform
