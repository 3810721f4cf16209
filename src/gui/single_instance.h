// One workbench per user: the first start listens on a local socket in the
// user's runtime folder; a second start hands it its files (absolute
// paths) and exits. The folder is the user's own (mode 0700, checked), and
// the listening side accepts only peers of its own user, so another user's
// workbench is never reached.
#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace kvt::gui {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QObject* parent = nullptr);
  ~SingleInstance() override;

  // The socket's path: $XDG_RUNTIME_DIR/kvt/kvtpro, else /tmp/kvt-<uid>/kvtpro.
  static QString socketPath();
  // Hands the files to a running workbench. True when one took them.
  static bool handOff(const QStringList& files, int timeoutMs = 3000);
  // Starts listening, replacing a socket left by a crash. False when the
  // folder is not safe or the socket cannot be made.
  bool listen();

 signals:
  void filesReceived(const QStringList& files);

 private:
  void acceptConnection();
  QLocalServer* server_ = nullptr;
};

}  // namespace kvt::gui
