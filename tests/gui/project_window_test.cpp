// The project window offscreen: a project made with the store opens into
// list, tree and HTML pane; a header click sorts; Ctrl+A selects as the
// list's rule says; selecting a version in the tree shows its comparison;
// Enter reports that editing is not available yet; user+109 refreshes,
// keeping the sort and the selection; the page goes with the window. It
// also takes the pictures of the demonstration project in both languages.
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeView>
#include <QtTest>

#include "app/application.h"
#include "app/copy_sections.h"
#include "app/resource_text.h"
#include "gui/html_pane.h"
#include "gui/main_window.h"
#include "gui/project_window.h"
#include "gui/qt_user_interface.h"
#include "gui/section_list_model.h"
#include "gui/section_list_view.h"
#include "gui/texts.h"
#include "recording_ui.h"
#include "project_builder.h"

namespace kvt::gui {

class ProjectWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString at(const QString& name) const { return dir_.filePath(name); }

  // 01355: master (removed) and the edited version saved from it, with a
  // paragraph added; 02200 a structured master; 03300 and 09250 sections
  // of their own; an external entry with section information.
  void makeProject(const QString& path) {
    using testing::VersionSpec;
    std::vector<VersionSpec> v(6);
    v[0] = {.number = "01355", .title = "Waste Management", .status = store::kStatusMaster, .removed = true,
            .date = "2026/11/01", .time = "08:00:00", .pages = 4,
            .text = testing::sectionBody("01355", {".1   Sort waste into bins.", ".2   Keep records."})};
    v[1] = {.number = "01355", .title = "Waste Management", .status = store::kStatusEdited, .previous = 0,
            .date = "2026/12/02", .time = "11:00:00", .pages = 10,
            .text = testing::sectionBody("01355", {".1   Sort waste into bins.", ".2   Keep records.",
                                                   ".3   Recycle all cardboard packaging."})};
    v[2] = {.number = "02200", .title = "Earthwork", .status = store::kStatusMaster,
            .sourceKind = store::kSourceSgmlMaster, .pages = 0, .issue = 9};
    v[3] = {.number = "03300", .title = "Cast-in-Place Concrete", .pages = 9};
    v[4] = {.number = "09250", .title = "Gypsum Board", .status = store::kStatusMaster, .pages = 0};
    v[5] = {.number = "09910", .title = "Painting", .status = store::kStatusExternal,
            .sourceKind = store::kSourceExternal, .role = store::kRoleExternalEntry, .selection = 0x08};
    QCOMPARE(testing::writeProject(path.toStdString(), "Riverside", v), 0);
  }
  void writeSettings(const QByteArray& text) {
    QDir().mkpath(at("config/ZUR"));
    QFile f(at("config/ZUR/KVT-Edit Professional.conf"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }
  static QStringList column(const QAbstractItemModel* m, int c) {
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
    return out;
  }
  static QStringList selectedNumbers(ProjectWindow* w) {
    QList<int> rows;
    for (const QModelIndex& i : w->sectionList()->selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (int r : rows) out << w->sectionList()->model()->index(r, 0).data().toString();
    return out;
  }
  // Clicks the version item of `handle` in the tree as a person would.
  static void clickVersion(ProjectWindow* w, int handle) {
    QTreeView* tree = w->divisionTree();
    const QModelIndex index =
        static_cast<DivisionTreeModel*>(tree->model())->indexOfNode(w->lists().SelectInTree(handle));
    QVERIFY(index.isValid());
    tree->expand(index.parent());
    tree->scrollTo(index);
    const QRect r = tree->visualRect(index);
    QVERIFY(r.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(tree->currentIndex(), index);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("KVT_CONFIG_HOME", at("config").toUtf8());
    qputenv("KVT_SYSTEM_CONFIG_DIR", at("system").toUtf8());
    QDir().mkpath(at("tmp"));
    qputenv("TMP", at("tmp").toUtf8());
  }

  void listTreeAndComparison() {
    const QString path = at("riverside.spp");
    makeProject(path);
    writeSettings("");
    RecordingUi ui;
    app::Application application(ui);
    application.start({});
    {
      MainWindow main(application, ui);
      main.resize(1400, 800);
      main.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main));
      app::CKVT2000Prj* doc = application.openProjectFile(path.toStdString());
      QVERIFY(doc != nullptr);
      auto* w = main.windowOf(doc);
      QVERIFY(w != nullptr);
      w->showMaximized();
      const int slot = doc->slot();
      const int edited = store::handleOf(slot, 1);
      QAbstractItemModel* list = w->sectionList()->model();

      // Present versions and the external entry, in section order.
      QCOMPARE(column(list, app::kColSection), (QStringList{"01355", "02200", "03300", "09250", "09910"}));
      QCOMPARE(column(list, app::kColHistory), (QStringList{"Edited", "2003-01", "Section", "Master", "External"}));
      QCOMPARE(column(list, app::kColLanguage), (QStringList{"E", "B", "E", "E", "B"}));
      QCOMPARE(column(list, app::kColPages), (QStringList{"10", "", "9", "0", "3"}));
      QCOMPARE(list->headerData(app::kColLastEdited, Qt::Horizontal).toString(), QStringLiteral("Last Edited"));
      QCOMPARE(w->sectionCount(), 5);
      // The columns fill the pane; the title takes what is left.
      const QHeaderView* header = w->sectionList()->horizontalHeader();
      int fixed = 0;
      for (int c = 0; c < app::kColTitle; ++c) fixed += header->sectionSize(c);
      QCOMPARE(fixed + header->sectionSize(app::kColTitle), w->sectionList()->viewport()->width());
      QVERIFY(header->sectionSize(app::kColTitle) > 0);
      // The three panes take the window's width by the split rule.
      const QList<int> sizes = w->panes()->sizes();
      QCOMPARE(sizes.size(), 3);
      QVERIFY2(sizes[0] > sizes[1] && sizes[2] > sizes[1], qPrintable(QStringLiteral("%1 %2 %3").arg(sizes[0]).arg(sizes[1]).arg(sizes[2])));

      // Sorting by Pages: the empty count first, 9 before 10.
      QTest::mouseClick(w->sectionList()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(app::kColPages) + 5, 5));
      QCOMPARE(column(list, app::kColPages), (QStringList{"", "0", "3", "9", "10"}));
      QCOMPARE(header->sortIndicatorSection(), int(app::kColPages));
      QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
      // Clicking again sorts the same way (ascending only).
      QTest::mouseClick(w->sectionList()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(app::kColPages) + 5, 5));
      QCOMPARE(column(list, app::kColPages), (QStringList{"", "0", "3", "9", "10"}));

      // Ctrl+A: ordinary sections, neither removed nor structured masters.
      w->sectionList()->setFocus();
      QTest::keyClick(w->sectionList(), Qt::Key_A, Qt::ControlModifier);
      QCOMPARE(selectedNumbers(w), (QStringList{"09250", "03300", "01355"}));
      QCOMPARE(main.statusPane(0), QStringLiteral("3 selected"));

      // Selecting the edited version in the tree compares it with its
      // master, and the list follows.
      clickVersion(w, edited);
      const QString page = w->htmlPane()->page();
      QVERIFY(QFile::exists(page));
      QVERIFY(w->htmlPane()->browser()->toPlainText().contains(QStringLiteral("Recycle all cardboard packaging.")));
      QVERIFY(w->htmlPane()->browser()->toHtml().contains(QStringLiteral("#006600")));
      QCOMPARE(selectedNumbers(w), QStringList{"01355"});

      // Enter opens the current section in the section editor; with no
      // editor program to start it says so, naming the section, and the
      // section is closed again.
      const int current = w->sectionList()->sourceRow(w->sectionList()->currentIndex());
      QVERIFY(current >= 0);
      ui.shown.clear();
      QTest::keyClick(w->sectionList(), Qt::Key_Return);
      QCOMPARE(ui.shown.size(), std::size_t{1});
      QVERIFY2(QString::fromStdString(ui.shown.front()).contains(QStringLiteral("01355")), ui.shown.front().c_str());
      QVERIFY(!application.store().sideState(w->lists().current().handle)->open);

      // A new version stored behind the window's back: user+109 refreshes
      // the list, the sort and the selection staying as they were.
      store::SectionInfo info;
      info.number = "01110";
      info.title = "Summary of Work";
      info.pageCount = 5;
      QVERIFY(application.store().addSectionBuffer(slot, info, testing::sectionBody("01110", {".1   Work."}),
                                                   "01110.doc") >= 0);
      application.notifications().post(app::Notice::kRefreshActiveList, 0, 0);
      QTRY_COMPARE(w->sectionCount(), 6);
      QCOMPARE(column(list, app::kColPages), (QStringList{"", "0", "3", "5", "9", "10"}));
      QCOMPARE(selectedNumbers(w), QStringList{"01355"});

      // The page goes with the window.
      QVERIFY(application.documents().closeProject(doc));
      QTRY_VERIFY(main.mdiArea()->subWindowList().isEmpty());
      QVERIFY(!QFile::exists(page));
    }
    application.shutdown();
  }

  // Sections dragged from one project window to another: the copy
  // command starts the drag and its image; a click on a row of the other
  // list ends it without copying; a click on an empty part copies.
  void dragSectionsToAnotherWindow() {
    makeProject(at("from.spp"));
    makeProject(at("to.spp"));
    writeSettings("");
    struct CopyUi : RecordingUi {
      bool editCopyOptions(app::CopyDialogData& d) override {
        d.whichVersions = 0;
        return true;
      }
    } ui;
    app::Application application(ui);
    application.start({});
    {
      MainWindow main(application, ui);
      main.resize(1400, 800);
      main.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main));
      app::CKVT2000Prj* to = application.openProjectFile(at("to.spp").toStdString());
      app::CKVT2000Prj* from = application.openProjectFile(at("from.spp").toStdString());
      QVERIFY(to != nullptr && from != nullptr);
      main.mdiArea()->tileSubWindows();
      ProjectWindow* source = main.windowOf(from);
      ProjectWindow* target = main.windowOf(to);
      const auto dragImage = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (w->objectName() == QStringLiteral("sectionDragImage") && w->isVisible()) return true;
        }
        return false;
      };
      const auto copy = [&] {
        main.mdiArea()->setActiveSubWindow(source);
        QTest::keyClick(source->sectionList(), Qt::Key_A, Qt::ControlModifier);  // 01355, 03300, 09250
        QVERIFY(source->sectionCommandEnabled(app::kCmdCopyToProject));
        main.runCommand(app::kCmdCopyToProject);
        QVERIFY(dragImage());
        QVERIFY(main.statusPane(0).startsWith(QStringLiteral("3 section versions are ready to copy")));
      };
      ZERI2000RUdiz* list = target->sectionList();
      copy();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
      QVERIFY(!dragImage());
      QCOMPARE(target->sectionCount(), 5);
      QCOMPARE(main.statusPane(0), QStringLiteral("Copying ended; nothing was copied."));

      copy();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 5));
      QVERIFY(!dragImage());
      QCOMPARE(target->sectionCount(), 8);
      QVERIFY(to->modified());
      QCOMPARE(main.statusPane(0), QStringLiteral("3 section versions copied into to.spp."));
      QCOMPARE(source->sectionCount(), 5);

      // Esc in a dialog opened during a drag closes the dialog; the next
      // Esc ends the drag.
      copy();
      QDialog dialog(&main);
      QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTimer::singleShot(0, &dialog, [&] { dialog.done(42); });  // only when Esc was taken from it
      });
      QCOMPARE(dialog.exec(), int(QDialog::Rejected));
      QVERIFY(dragImage());
      QTest::keyClick(list, Qt::Key_Escape);
      QVERIFY(!dragImage());
    }
    application.shutdown();
  }

  // The demonstration project in both languages, for people to look at:
  // the edited 03300 selected in the tree and compared with its master.
  void screenshotsOfTheDemonstrationProject_data() {
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    QTest::newRow("French") << true;
  }
  void screenshotsOfTheDemonstrationProject() {
    QFETCH(bool, french);
    const QString project = QStringLiteral(KVT_SHARE_DIR) + (french ? "/JHWPDemo.spp" : "/KVTPDemo.spp");
    if (!QFile::exists(project)) QSKIP("the demonstration projects are not built");
    writeSettings("[Settings]\nOpenProjectMaximised=1\n");
    RecordingUi ui;
    app::Application application(ui);
    application.onLanguageChosen = [](bool f) { installTranslations(f); };
    application.start({french ? "-f" : "-e"});
    {
      MainWindow main(application, ui);
      main.resize(1600, 1000);
      main.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main));
      app::CKVT2000Prj* doc = application.openProjectFile(project.toStdString());
      QVERIFY(doc != nullptr);
      auto* w = main.windowOf(doc);
      QVERIFY(w != nullptr);
      // 03300 and its edited version.
      int handle = -1;
      for (const app::SectionRow& r : w->lists().rows()) {
        if (r.info.number == "03300" && r.info.status == store::kStatusEdited) handle = r.handle;
      }
      QVERIFY(handle >= 0);
      clickVersion(w, handle);
      QVERIFY(w->htmlPane()->browser()->toHtml().contains(QStringLiteral("#006600")));
      QCoreApplication::processEvents();
      QDir().mkpath(QStringLiteral(KVT_SCREENSHOT_DIR));
      const QString file = QStringLiteral(KVT_SCREENSHOT_DIR) + (french ? "/project_window_fr.png" : "/project_window_en.png");
      QVERIFY(main.grab().save(file, "PNG"));
      QVERIFY(application.queryExit());
    }
    application.shutdown();
    installTranslations(false);
  }
};

}  // namespace kvt::gui

QTEST_MAIN(kvt::gui::ProjectWindowTest)
#include "project_window_test.moc"
