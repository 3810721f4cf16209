// kvt-editor: the section editor.
//
//   kvt-editor FILE             edit a section text file; saves go back to it
//   kvt-editor INDEXFILE        started by the workbench: serve the section
//                               named by the index file over the editor link
//   kvt-editor --print-pdf OUT FILE   print a section to a PDF file and exit
//
// One editor serves the editor link for all sections: a second start with
// an index file hands it to the running editor and ends.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "editor_service.h"
#include "platform/ipc_channel.h"
#include "editor_window.h"
#include "index_file.h"
#include "translations.h"

using namespace kvt::sectioneditor;

namespace {

// The socket a second editor hands its index file over on: beside the
// editor link's own sockets, in the user's private folder.
QString handoffName() {
  std::string error;
  const std::string folder = kvt::platform::ipcSocketFolder(error);
  if (folder.empty()) return QStringLiteral("kvt-editor-%1").arg(::getuid());
  return QString::fromStdString(folder) + QStringLiteral("/kvt-editor.handoff");
}

// How long a section waits for the workbench to connect before the editor
// gives up on it.
constexpr int kConnectWaitMs = 30000;

bool readIndexFile(const QString& path, IndexFile& index) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(4096);
  if (head.isEmpty() || head.at(0) == '\0') return false;
  std::string error;
  return parseIndexFile(std::string_view(head.constData(), static_cast<std::size_t>(head.size())), index, error);
}

class Editor : public QObject {
 public:
  explicit Editor(EditorService& service) : service_(service) {
    pump_.setInterval(10);
    connect(&pump_, &QTimer::timeout, this, [this] { service_.serve(0); });
  }

  bool startServing(QString& error) {
    std::string e;
    if (service_.listen(e) != kvt::platform::kIpcOk) {
      error = QString::fromStdString(e);
      return false;
    }
    pump_.start();
    handoff_.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(handoffName());
    if (handoff_.listen(handoffName())) {
      connect(&handoff_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = handoff_.nextPendingConnection()) {
          connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->canReadLine()) return;
            const QString path = QString::fromUtf8(s->readLine()).trimmed();
            IndexFile index;
            s->write(readIndexFile(path, index) && openIndex(index) ? "ok\n" : "no\n");
            s->flush();
            s->disconnectFromServer();
          });
          connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
      });
    }
    return true;
  }

  bool openIndex(const IndexFile& index) {
    auto* w = new EditorWindow;
    w->serve(service_, index.topic, QString::fromStdString(index.dataPath));
    // A window closed before it was ever shown does not end the program by
    // itself: the editor ends when no section is left.
    connect(w, &QObject::destroyed, this, [] {
      QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (qobject_cast<EditorWindow*>(top)) return;
        }
        QApplication::quit();
      });
    });
    // A workbench that never connects leaves no window behind.
    QTimer::singleShot(kConnectWaitMs, w, [w] {
      if (!w->isVisible() && w->session() && !w->session()->linked()) {
        std::fprintf(stderr, "kvt-editor: the workbench did not connect to section %s\n", w->session()->topic().c_str());
        w->close();
      }
    });
    return true;
  }

 private:
  EditorService& service_;
  QTimer pump_;
  QLocalServer handoff_;
};

bool handOff(const QString& indexPath) {
  QLocalSocket s;
  s.connectToServer(handoffName());
  if (!s.waitForConnected(2000)) return false;
  s.write((QFileInfo(indexPath).absoluteFilePath() + QLatin1Char('\n')).toUtf8());
  s.flush();
  if (!s.waitForReadyRead(5000)) return false;
  return s.readLine().trimmed() == "ok";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kvt-editor"));
  QApplication::setOrganizationName(QStringLiteral("ZUR"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Section editor"));
  parser.addHelpOption();
  QCommandLineOption langOption(QStringLiteral("lang"), QStringLiteral("user interface language: en or fr"), QStringLiteral("LANG"));
  QCommandLineOption pdfOption(QStringLiteral("print-pdf"), QStringLiteral("print FILE to the PDF file OUT and exit"), QStringLiteral("OUT"));
  parser.addOption(langOption);
  parser.addOption(pdfOption);
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a section text file, or the workbench's index file"));
  parser.process(app);
  const QStringList args = parser.positionalArguments();
  if (args.size() != 1) {
    std::fprintf(stderr, "kvt-editor: give one section text file or index file\n");
    return 2;
  }
  const QString path = args.front();
  IndexFile index;
  const bool indexMode = readIndexFile(path, index);

  QString lang = parser.value(langOption);
  if (lang.isEmpty()) lang = indexMode ? (index.french() ? QStringLiteral("fr") : QStringLiteral("en"))
                                       : (QLocale::system().language() == QLocale::French ? QStringLiteral("fr") : QStringLiteral("en"));
  installTranslations(lang);

  if (parser.isSet(pdfOption)) {
    EditorWindow w;
    QString error;
    if (!w.openFile(path, &error) || !w.printToPdf(parser.value(pdfOption), PrintOptions{}, &error)) {
      std::fprintf(stderr, "kvt-editor: %s\n", qPrintable(error));
      return 1;
    }
    return 0;
  }

  if (!indexMode) {
    auto* w = new EditorWindow;
    QString error;
    if (!w->openFile(path, &error)) {
      std::fprintf(stderr, "kvt-editor: %s\n", qPrintable(error));
      QMessageBox::critical(nullptr, QStringLiteral("kvt-editor"), error);
      delete w;
      return 1;
    }
    w->show();
    return app.exec();
  }

  EditorService service;
  Editor editor(service);
  QString error;
  if (!editor.startServing(error)) {
    // Another editor serves the link: it takes this section.
    if (handOff(path)) return 0;
    std::fprintf(stderr, "kvt-editor: cannot serve the editor link: %s\n", qPrintable(error));
    return 1;
  }
  editor.openIndex(index);
  app.setQuitOnLastWindowClosed(true);
  return app.exec();
}
