#include "gui/single_instance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <QLocalServer>
#include <QLocalSocket>

namespace kvt::gui {
namespace {

constexpr char kHello[] = "KVTPRO-OPEN 1\n";
constexpr char kAck[] = "OK\n";

// The user's own folder for the socket, made with mode 0700; empty when the
// folder belongs to someone else or is open to others.
QString privateFolder() {
  QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QString folder = base.isEmpty() ? QStringLiteral("/tmp/kvt-%1").arg(::getuid()) : base + QStringLiteral("/kvt");
  const QByteArray path = QFile::encodeName(folder);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 0077) != 0) {
    return {};
  }
  return folder;
}

bool peerIsUs(qintptr fd) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::getuid();
}

// Whether something listens on the socket: a refused connection (a crash's
// leftover) or a missing socket answers at once, where QLocalSocket would
// keep trying until its time-out.
bool someoneListens(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath() {
  const QString folder = privateFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/kvtpro");
}

bool SingleInstance::handOff(const QStringList& files, int timeoutMs) {
  const QString path = socketPath();
  if (path.isEmpty() || !someoneListens(path)) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(timeoutMs)) return false;
  QByteArray message(kHello);
  for (const QString& f : files) message += f.toUtf8() + '\n';
  message += '\n';
  socket.write(message);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
  return socket.readLine() == kAck;
}

bool SingleInstance::listen() {
  const QString path = socketPath();
  if (path.isEmpty()) return false;
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    // Nobody answered there (a running workbench is asked first): the
    // socket is a crash's leftover.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
  return true;
}

void SingleInstance::acceptConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (!peerIsUs(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      if (buffer->size() > 1 << 20) {
        socket->abort();
        return;
      }
      if (!buffer->endsWith("\n\n") && *buffer != QByteArray(kHello) + '\n') return;
      const QList<QByteArray> lines = buffer->split('\n');
      if (lines.isEmpty() || lines.front() + '\n' != QByteArray(kHello)) {
        socket->abort();
        return;
      }
      QStringList files;
      for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty()) files << QString::fromUtf8(lines[i]);
      }
      socket->write(kAck);
      socket->flush();
      socket->disconnectFromServer();
      emit filesReceived(files);
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  }
}

}  // namespace kvt::gui
