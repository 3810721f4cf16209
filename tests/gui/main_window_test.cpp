// The main window offscreen: notifications reach the status bar through the
// event loop, commands are actions by number with the keys people expect,
// both languages have every text, the recent files and the placement come
// from the settings, dropped files open, and the splash yields to a key.
#include <QAction>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/application.h"
#include "app/resource_text.h"
#include "gui/main_window.h"
#include "gui/project_window.h"
#include "gui/qt_user_interface.h"
#include "gui/splash.h"
#include "gui/texts.h"
#include "store/project_file.h"

namespace kvt::gui {

// Answers every message box with its default and records it.
class QuietUi : public QtUserInterface {
 public:
  int messageBox(std::string_view text, int, int) override {
    shown.push_back(std::string(text));
    return app::kAnswerNo;
  }
  std::vector<std::string> shown;
};

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString at(const QString& name) const { return dir_.filePath(name); }
  void makeProject(const QString& path) {
    store::ProjectFile f;
    QCOMPARE(f.create(path.toStdString(), false, 1), 0);
    QCOMPARE(f.save(), 0);
    f.close();
  }
  void writeSettings(const QByteArray& text) {
    QDir().mkpath(at("config/ZUR"));
    QFile f(at("config/ZUR/KVT-Edit Professional.conf"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("KVT_CONFIG_HOME", at("config").toUtf8());
    qputenv("KVT_SYSTEM_CONFIG_DIR", at("system").toUtf8());
    qputenv("TMP", dir_.path().toUtf8());
  }

  void notificationsArriveThroughTheEventLoop() {
    writeSettings("");
    QuietUi ui;
    app::Application application(ui);
    application.start({});
    MainWindow w(application, ui);
    QSignalSpy spy(&w, &MainWindow::notificationDelivered);
    auto& q = application.notifications();
    q.post(app::Notice::kStatusMessage, 0, app::kResReady);
    q.post(app::Notice::kStatusPane1, 0, 0, "one");
    q.post(app::Notice::kStatusPane2, 0, 0, "two");
    q.post(app::Notice::kStatusPane3, 0, 0, "three");
    q.post(app::Notice::kStatusMessage, 0, 0, "Stored 09910");
    QCOMPARE(spy.count(), 0);
    QVERIFY(spy.wait(2000));
    QCOMPARE(spy.count(), 5);
    QList<int> numbers;
    for (const auto& args : spy) numbers << args.at(0).toInt();
    QCOMPARE(numbers, (QList<int>{1128, 1129, 1130, 1131, 1128}));
    QCOMPARE(w.statusPane(0), QStringLiteral("Stored 09910"));
    QCOMPARE(w.statusPane(1), QStringLiteral("one"));
    QCOMPARE(w.statusPane(2), QStringLiteral("two"));
    QCOMPARE(w.statusPane(3), QStringLiteral("three"));
    QVERIFY(application.queryExit());
  }

  void commandsHaveTheirKeys_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("keys");
    QTest::newRow("new") << int(app::kCmdNewProject) << "Ctrl+N";
    QTest::newRow("open") << int(app::kCmdOpenProject) << "Ctrl+O";
    QTest::newRow("save") << int(app::kCmdFileSave) << "Ctrl+S";
    QTest::newRow("save as") << int(app::kCmdFileSaveAs) << "Ctrl+Shift+S";
    QTest::newRow("close") << int(app::kCmdFileClose) << "Ctrl+W";
    QTest::newRow("quit") << int(app::kCmdExit) << "Ctrl+Q";
    QTest::newRow("help") << int(app::kCmdHelpIndex) << "F1";
  }
  void commandsHaveTheirKeys() {
    QFETCH(int, command);
    QFETCH(QString, keys);
    QuietUi ui;
    app::Application application(ui);
    application.start({});
    MainWindow w(application, ui);
    QAction* a = w.action(command);
    QVERIFY(a != nullptr);
    QCOMPARE(a->shortcut(), QKeySequence(keys));
  }

  // Every menu entry has a mnemonic, and no two entries of one menu share
  // one, in both languages; every text has its French translation.
  void menusHaveDistinctMnemonicsInBothLanguages() {
    for (bool french : {false, true}) {
      installTranslations(french);
      QHash<int, QSet<QChar>> used;
      for (const app::CommandInfo& c : app::commandTable()) {
        if (c.text.empty()) continue;
        const QString text = uiText(c.number);
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
        const QChar key = text.at(amp + 1).toLower();
        QSet<QChar>& menu = used[static_cast<int>(c.menu)];
        QVERIFY2(!menu.contains(key), qPrintable(QStringLiteral("%1 (French %2)").arg(text).arg(french)));
        menu.insert(key);
        if (french) {
          const QByteArray id = "kvt-" + QByteArray::number(c.number);
          QVERIFY2(qtTrId(id.constData()) != QLatin1String(id), id.constData());
        }
      }
    }
    for (int r : {100, 114, 144, 155, 57344, 200, 201, 206, 213, 230, 235, 300, 310}) {
      const QByteArray id = "kvt-" + QByteArray::number(r);
      QVERIFY2(qtTrId(id.constData()) != QLatin1String(id), id.constData());
    }
    QCOMPARE(uiText(app::kCmdNewProject), QStringLiteral("&Nouveau projet"));
    QCOMPARE(uiText(57344), QStringLiteral("JHW-Edit Professionnel"));
    installTranslations(false);
    QCOMPARE(uiText(app::kCmdNewProject), QStringLiteral("&New Project"));
  }

  void commandsFollowTheEnablingRules() {
    writeSettings("");
    QuietUi ui;
    app::Application application(ui);
    application.start({});
    MainWindow w(application, ui);
    w.updateActions();
    QVERIFY(!w.action(app::kCmdFileSave)->isEnabled());
    QVERIFY(!w.action(app::kCmdAddMasterFiles)->isEnabled());
    QVERIFY(!w.action(app::kCmdNewSection)->isEnabled());
    w.runCommand(app::kCmdNewProject);
    QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
    QVERIFY(w.action(app::kCmdFileSave)->isEnabled());
    QVERIFY(w.action(app::kCmdAddMasterFiles)->isEnabled());
    QVERIFY(!w.action(app::kCmdNewSection)->isEnabled());
    // Ctrl+W closes the active project (and belongs to nothing else).
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(w.mdiArea()->subWindowList().front()->widget(), Qt::Key_W, Qt::ControlModifier);
    QTRY_COMPARE(w.mdiArea()->subWindowList().size(), 0);
    QVERIFY(!w.action(app::kCmdFileSave)->isEnabled());
  }

  // At the end of the program the window goes away with its project
  // windows still open; the projects are closed after it.
  void windowGoesAwayWithProjectsOpen() {
    writeSettings("");
    QuietUi ui;
    app::Application application(ui);
    application.start({});
    {
      MainWindow w(application, ui);
      w.show();
      w.runCommand(app::kCmdNewProject);
      w.runCommand(app::kCmdNewProject);
      QCOMPARE(w.mdiArea()->subWindowList().size(), 2);
    }
    application.shutdown();
    QVERIFY(ui.shown.empty());
  }

  void recentFilesAndDroppedFilesOpen() {
    const QString project = at("dropped.spp");
    makeProject(project);
    writeSettings("");
    QuietUi ui;
    app::Application application(ui);
    application.start({});
    MainWindow w(application, ui);
    QVERIFY(!w.action(app::kCmdRecentFirst)->isVisible());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(project)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application's notify() would first look
    // for a drag in progress, and there is none.
    static_cast<QObject&>(w).event(&drop);
    QTRY_VERIFY2(w.mdiArea()->subWindowList().size() == 1, ui.shown.empty() ? "no window" : ui.shown.front().c_str());
    auto* pw = qobject_cast<ProjectWindow*>(w.mdiArea()->subWindowList().front());
    QVERIFY(pw != nullptr);
    QCOMPARE(QString::fromStdString(pw->document().path()), project);
    w.updateActions();
    QVERIFY(w.action(app::kCmdRecentFirst)->isVisible());
    QCOMPARE(w.action(app::kCmdRecentFirst)->text(), QStringLiteral("&1 dropped.spp"));
    QVERIFY(ui.shown.empty());
    QVERIFY(application.queryExit());
  }

  void placementComesFromTheSettings_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QRect>("expected");  // null: left as the system gave it
    QTest::newRow("whole") << QByteArray("WindowPos=\"100,120,900,720\"") << QRect(100, 120, 800, 600);
    QTest::newRow("left and top only") << QByteArray("WindowPos=\"30,40\"") << QRect();
  }
  void placementComesFromTheSettings() {
    QFETCH(QByteArray, stored);
    QFETCH(QRect, expected);
    writeSettings("[Settings]\n" + stored + "\n");
    QuietUi ui;
    app::Application application(ui);
    application.start({});
    MainWindow w(application, ui);
    const QSize before = w.size();
    w.restorePlacement();
    if (expected.isNull()) {
      QCOMPARE(w.geometry().topLeft(), QPoint(30, 40));
      QVERIFY(w.width() >= 320);
      (void)before;
    } else {
      QCOMPARE(w.geometry(), expected);
    }
  }

  void keyClosesTheSplashAtOnce() {
    QElapsedTimer start;
    start.start();
    auto* splash = new Splash(QStringLiteral("KVT-Edit Professional"), QStringLiteral("x"), start);
    QPointer<Splash> guard(splash);
    splash->show();
    QVERIFY(splash->isVisible());
    QWidget other;
    other.show();
    QTest::keyClick(&other, Qt::Key_Space);
    QVERIFY(guard.isNull() || !guard->isVisible());
    QTRY_VERIFY(guard.isNull());
  }
};

}  // namespace kvt::gui

QTEST_MAIN(kvt::gui::MainWindowTest)
#include "main_window_test.moc"
