// The List of Contents from the workbench and the Division Titles window,
// offscreen: the demonstration project gets its List of Contents from the
// Project menu's command and lists it with its icon; the Division Titles
// window opens once, lists the database in its order in the interface's
// language and sorts by a column. Pictures of both go to the screenshots.
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "app/application.h"
#include "app/resource_text.h"
#include "app/section_list.h"
#include "gui/division_titles_window.h"
#include "section/char_table.h"
#include "gui/main_window.h"
#include "gui/project_window.h"
#include "gui/qt_user_interface.h"
#include "gui/texts.h"
#include "recording_ui.h"

namespace kvt::gui {

class ListOfContentsWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("KVT_CONFIG_HOME", dir_.filePath("config").toUtf8());
    qputenv("KVT_SYSTEM_CONFIG_DIR", dir_.filePath("system").toUtf8());
  }

  void listOfContentsOfTheDemonstrationProject_data() {
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    QTest::newRow("French") << true;
  }
  void listOfContentsOfTheDemonstrationProject() {
    QFETCH(bool, french);
    const QString source = QStringLiteral(KVT_SHARE_DIR) + (french ? "/JHWPDemo.spp" : "/KVTPDemo.spp");
    if (!QFile::exists(source)) QSKIP("the demonstration projects are not built");
    const QString project = dir_.filePath(french ? "demo_fr.spp" : "demo_en.spp");
    QFile::remove(project);
    QVERIFY(QFile::copy(source, project));
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    RecordingUi ui;
    app::Application application(ui);
    application.onLanguageChosen = [](bool f) { installTranslations(f); };
    application.start({french ? "-f" : "-e"});
    {
      MainWindow main(application, ui);
      main.resize(1400, 900);
      main.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main));
      app::CKVT2000Prj* doc = application.openProjectFile(project.toStdString());
      QVERIFY(doc != nullptr);
      ProjectWindow* w = main.windowOf(doc);
      QVERIFY(w != nullptr);
      w->showMaximized();
      const int before = w->sectionCount();

      QAction* action = main.action(app::kCmdListOfContents);
      QVERIFY(action != nullptr);
      QVERIFY(action->isEnabled());
      action->trigger();
      QVERIFY2(ui.shown.empty(), ui.shown.empty() ? "" : ui.shown.front().c_str());
      QTRY_COMPARE(w->sectionCount(), before + 1);
      QVERIFY(doc->modified());
      const app::SectionRow* loc = nullptr;
      for (const app::SectionRow& r : w->lists().rows()) {
        if (r.info.number == "00000") loc = &r;
      }
      QVERIFY(loc != nullptr);
      QCOMPARE(loc->icon, static_cast<int>(app::kIconContents));
      QCOMPARE(QString::fromStdString(section::windows1252ToUtf8(loc->info.title)), french ? QStringLiteral("Table des mati\u00e8res")
                                                              : QStringLiteral("List of Contents"));

      // Built again: up to date, nothing new.
      action->trigger();
      QCOMPARE(ui.shown.size(), std::size_t{1});
      QCOMPARE(QString::fromStdString(ui.shown[0]), uiText(app::kResLocUnchanged));
      QCOMPARE(w->sectionCount(), before + 1);

      // The check agrees.
      main.runCommand(app::kCmdCheckListOfContents);
      QCOMPARE(ui.shown.size(), std::size_t{2});
      QCOMPARE(QString::fromStdString(ui.shown[1]), uiText(app::kResLocCheckClean));

      QCoreApplication::processEvents();
      QDir().mkpath(QStringLiteral(KVT_SCREENSHOT_DIR));
      QVERIFY(main.grab().save(QStringLiteral(KVT_SCREENSHOT_DIR) +
                                   (french ? "/list_of_contents_fr.png" : "/list_of_contents_en.png"),
                               "PNG"));
      QVERIFY(application.queryExit());
    }
    application.shutdown();
    installTranslations(false);
  }

  void divisionTitlesWindow_data() {
    QTest::addColumn<bool>("french");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("English") << false << QStringList{"Division", "English Title", "French Title"};
    QTest::newRow("French") << true << QStringList{"Division", "Titre anglais", "Titre fran\u00e7ais"};
  }
  void divisionTitlesWindow() {
    QFETCH(bool, french);
    QFETCH(QStringList, headers);
    RecordingUi ui;
    app::Application application(ui);
    application.onLanguageChosen = [](bool f) { installTranslations(f); };
    application.start({french ? "-f" : "-e"});
    {
      MainWindow main(application, ui);
      main.resize(900, 600);
      main.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main));
      main.runCommand(app::kCmdDivisionTitles);
      main.runCommand(app::kCmdDivisionTitles);  // the open one comes forward; no second window
      QVERIFY2(ui.shown.empty(), ui.shown.empty() ? "" : ui.shown.front().c_str());
      QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
      DivisionTitlesWindow* titles = main.divisionTitlesWindow();
      QVERIFY(titles != nullptr);
      QCOMPARE(titles->windowTitle(), french ? QStringLiteral("Titres des divisions") : QStringLiteral("Division Titles"));
      QTreeWidget* list = titles->list();
      QStringList shownHeaders;
      for (int c = 0; c < 3; ++c) shownHeaders << list->headerItem()->text(c);
      QCOMPARE(shownHeaders, headers);
      QCOMPARE(list->topLevelItemCount(), 16);
      QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("01"));
      QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("General Requirements"));
      QCOMPARE(list->topLevelItem(15)->text(0), QStringLiteral("16"));
      QCOMPARE(list->currentItem(), list->topLevelItem(0));
      QCOMPARE(list->columnWidth(0), 50);
      QCOMPARE(list->columnWidth(1), 250);

      QCoreApplication::processEvents();
      QDir().mkpath(QStringLiteral(KVT_SCREENSHOT_DIR));
      QVERIFY(main.grab().save(QStringLiteral(KVT_SCREENSHOT_DIR) +
                                   (french ? "/division_titles_fr.png" : "/division_titles_en.png"),
                               "PNG"));

      // A click on the English Title header sorts by it.
      list->sortByColumn(1, Qt::AscendingOrder);
      QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("Concrete"));
      QCOMPARE(list->topLevelItem(15)->text(1), QStringLiteral("Wood and Plastics"));

      // Close (Ctrl+W) closes the Division Titles window, and a new one can open.
      QVERIFY(main.action(app::kCmdFileClose)->isEnabled());
      main.runCommand(app::kCmdFileClose);
      QTRY_VERIFY(main.divisionTitlesWindow() == nullptr);
      QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 0);
      main.runCommand(app::kCmdDivisionTitles);
      QVERIFY(main.divisionTitlesWindow() != nullptr);
      QVERIFY(application.queryExit());
    }
    application.shutdown();
    installTranslations(false);
  }

  void columnWidths_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("first layout") << 576 << QList<int>{50, 250, 250};
    QTest::newRow("narrow") << 200 << QList<int>{50, 150, 0};
    QTest::newRow("tiny") << 30 << QList<int>{30, 0, 0};
    QTest::newRow("none") << 0 << QList<int>{0, 0, 0};
    QTest::newRow("negative") << -5 << QList<int>{0, 0, 0};
  }
  void columnWidths() {
    QFETCH(int, total);
    QFETCH(QList<int>, widths);
    const std::array<int, 3> w = DivisionTitlesWindow::columnWidths(total);
    QCOMPARE((QList<int>{w[0], w[1], w[2]}), widths);
  }
};

}  // namespace kvt::gui

QTEST_MAIN(kvt::gui::ListOfContentsWindowTest)
#include "list_of_contents_window_test.moc"
