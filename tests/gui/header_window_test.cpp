// The header window offscreen over a copy of the demonstration project: the
// Project menu's command opens it on the current section; Change makes the
// date pane editable, OK sends the change and every ordinary section gets
// a new version; the undo puts the previous versions back; Resize works
// from the keyboard and Escape cancels it; with section layouts shown both
// buttons only warn.
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/application.h"
#include "app/commands.h"
#include "app/header_change.h"
#include "app/project_properties.h"
#include "app/system_preferences.h"
#include "app/resource_text.h"
#include "gui/header_window.h"
#include "gui/main_window.h"
#include "gui/project_window.h"
#include "gui/section_list_view.h"
#include "gui/texts.h"
#include "recording_ui.h"

namespace kvt::gui {

// Applies every previewed change without showing the dialog.
class ConfirmingUi : public RecordingUi {
 public:
  bool confirmHeaderChange(const app::HeaderChangePreview& preview) override {
    previews.push_back(preview);
    return confirm;
  }
  bool confirm = true;
  std::vector<app::HeaderChangePreview> previews;
  // The property sheets answer OK with one change made.
  bool editProjectProperties(app::ProjectProperties& p) override {
    p.data.headerKind = p.data.headerKind == 1 ? 2 : 1;
    return true;
  }
  bool editSystemPreferences(app::SystemPreferences& p) override {
    p.data.viewHeaderSectionLayout = 1 - p.data.viewHeaderSectionLayout;
    return true;
  }
};

class HeaderWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString at(const QString& name) const { return dir_.filePath(name); }
  void writeSettings(const QByteArray& text) {
    QDir().mkpath(at("config/ZUR"));
    QFile f(at("config/ZUR/KVT-Edit Professional.conf"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }
  // The present ordinary versions of source kind 0 and how many of them
  // carry selection bit `bit`.
  static std::pair<int, int> ordinary(const store::KVTPIO& store, int slot, std::uint8_t bit) {
    int all = 0;
    int marked = 0;
    const store::SectionFilter filter;
    for (int h = store.findFirstSection(slot, true, filter); h != store::kNoSection; h = store.findNextSection(h, true, filter)) {
      const auto e = store.sectionEntry(h);
      if (!e || e->info.sourceKind != store::kSourceSectionText) continue;
      ++all;
      if ((e->info.selectionBits & bit) != 0) ++marked;
    }
    return {all, marked};
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("KVT_CONFIG_HOME", at("config").toUtf8());
    qputenv("KVT_SYSTEM_CONFIG_DIR", at("system").toUtf8());
    QDir().mkpath(at("tmp"));
    qputenv("TMP", at("tmp").toUtf8());
  }

  void changeUndoAndResize() {
    const QString path = at("demo.spp");
    QFile::remove(path);
    QVERIFY(QFile::copy(QStringLiteral(KVT_SHARE_DIR) + "/KVTPDemo.spp", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    writeSettings("");
    ConfirmingUi ui;
    app::Application application(ui);
    application.start({});
    {
      MainWindow main(application, ui);
      main.resize(1400, 900);
      main.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main));
      app::CKVT2000Prj* doc = application.openProjectFile(path.toStdString());
      QVERIFY(doc != nullptr);
      ProjectWindow* w = main.windowOf(doc);
      QVERIFY(w != nullptr);
      const int slot = doc->slot();
      const auto [sections, none] = ordinary(application.store(), slot, 0x01);
      QVERIFY(sections > 2);
      QCOMPARE(none, 0);

      // The header commands wait for the window; 32850 opens it.
      QVERIFY(!w->headerCommandEnabled(app::kCmdChangeHeader));
      main.runCommand(app::kCmdHeaderWindow);
      HeaderWindow* h = w->headerWindow();
      QVERIFY(h != nullptr);
      QVERIFY(w->headerCommandEnabled(app::kCmdChangeHeader));
      QCOMPARE(h->windowTitle(), QStringLiteral("Section Header of project Riverside Community Centre"));
      QCOMPARE(h->firstButton()->text(), uiText(app::kResHeaderChange));
      QVERIFY(h->pane(header::kFieldProject2) == nullptr);  // column style: five panes
      QVERIFY(h->pane(header::kFieldDate)->isReadOnly());

      // Change through the Project menu's command: only the date is typed.
      main.runCommand(app::kCmdChangeHeader);
      QCOMPARE(h->firstButton()->text(), uiText(app::kResHeaderOk));
      QCOMPARE(h->secondButton()->text(), uiText(app::kResHeaderCancel));
      QVERIFY(!h->pane(header::kFieldDate)->isReadOnly());
      QVERIFY(h->pane(header::kFieldTitle)->isReadOnly());
      h->pane(header::kFieldDate)->setPlainText(QStringLiteral("2027-01-15"));
      QVERIFY(h->wholeHeader()->toPlainText().contains(QStringLiteral("2027-01-15")));
      QTest::mouseClick(h->firstButton(), Qt::LeftButton);
      QCOMPARE(int(ui.previews.size()), 1);
      QCOMPARE(int(ui.previews[0].sections.size()), sections);
      const auto [after, marked] = ordinary(application.store(), slot, 0x01);
      QCOMPARE(after, sections);
      QCOMPARE(marked, sections);
      QCOMPARE(h->firstButton()->text(), uiText(app::kResHeaderChange));
      QVERIFY(h->undoButton()->isEnabled());
      // The new versions wait for a save, and the title says so.
      QVERIFY(doc->modified());
      QVERIFY(w->windowTitle().endsWith(QLatin1Char('*')));

      // A new layout declined in the preview: the window shows the
      // project's layout again, and the text change can still be undone.
      ui.confirm = false;
      QTest::mouseClick(h->secondButton(), Qt::LeftButton);
      h->pane(header::kFieldProject)->setFocus();
      QTest::keyClick(h->pane(header::kFieldProject), Qt::Key_Left, Qt::ControlModifier);
      QTest::mouseClick(h->firstButton(), Qt::LeftButton);
      ui.confirm = true;
      QCOMPARE(int(ui.previews.size()), 2);
      QCOMPARE(h->editor().mode(), app::HeaderMode::kViewing);
      QCOMPARE(int(h->editor().layout().box(header::kFieldProject).lastColumn), 25);
      QVERIFY(h->undoButton()->isEnabled());

      // The undo: the versions before the change are the present ones again.
      QTest::mouseClick(h->undoButton(), Qt::LeftButton);
      QCOMPARE(ordinary(application.store(), slot, 0x01), std::make_pair(sections, 0));
      QVERIFY(!h->undoButton()->isEnabled());

      // Resize from the keyboard: Ctrl+Left narrows the project-name box
      // and its ruler follows; Escape cancels.
      QTest::mouseClick(h->secondButton(), Qt::LeftButton);
      QPlainTextEdit* project = h->pane(header::kFieldProject);
      project->setFocus();
      QTest::keyClick(project, Qt::Key_Left, Qt::ControlModifier);
      QCOMPARE(int(h->editor().layout().box(header::kFieldProject).lastColumn), 24);
      QVERIFY(project->toPlainText().endsWith(QStringLiteral("<--------24 cols------->")));
      QTest::keyClick(project, Qt::Key_Escape);
      QCOMPARE(h->editor().mode(), app::HeaderMode::kViewing);
      QCOMPARE(int(h->editor().layout().box(header::kFieldProject).lastColumn), 25);
      QCOMPARE(int(ui.previews.size()), 2);

      // Ctrl+W in the active header window closes that window, not the
      // project.
      QCOMPARE(main.mdiArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(h));
      QTest::keyClick(h->pane(header::kFieldProject), Qt::Key_W, Qt::ControlModifier);
      QTRY_VERIFY(w->headerWindow() == nullptr);
      QVERIFY(main.windowOf(doc) == w);

      // The project window closes its header window when asked.
      main.runCommand(app::kCmdHeaderWindow);
      QVERIFY(w->headerWindow() != nullptr);
      w->closeHeaderWindow();
      QTRY_VERIFY(w->headerWindow() == nullptr);
      QVERIFY(!w->headerCommandEnabled(app::kCmdResizeHeader));
    }
    application.shutdown();
  }

  // The project properties close the header window of their project when
  // the layout kind changes; the preferences close every header window when
  // ViewHeaderSectionLayout changes, since each one took the setting when it
  // was opened.
  void propertiesAndPreferencesCloseHeaderWindows() {
    writeSettings("");
    ConfirmingUi ui;
    app::Application application(ui);
    application.start({});
    {
      MainWindow main(application, ui);
      main.resize(1400, 900);
      main.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main));
      std::vector<ProjectWindow*> windows;
      for (const char* name : {"KVTPDemo.spp", "JHWPDemo.spp"}) {
        const QString path = at(QStringLiteral("closing-") + name);
        QFile::remove(path);
        QVERIFY(QFile::copy(QStringLiteral(KVT_SHARE_DIR) + "/" + name, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        app::CKVT2000Prj* doc = application.openProjectFile(path.toStdString());
        QVERIFY(doc != nullptr);
        windows.push_back(main.windowOf(doc));
        QVERIFY(windows.back() != nullptr);
        main.runCommand(app::kCmdHeaderWindow);
        QVERIFY(windows.back()->headerWindow() != nullptr);
      }
      // The second project is the active one.
      main.runCommand(app::kCmdProjectProperties);
      QTRY_VERIFY(windows[1]->headerWindow() == nullptr);
      QVERIFY(windows[0]->headerWindow() != nullptr);
      main.runCommand(app::kCmdHeaderWindow);
      QVERIFY(windows[1]->headerWindow() != nullptr);
      main.runCommand(app::kCmdPreferences);
      QTRY_VERIFY(windows[0]->headerWindow() == nullptr);
      QTRY_VERIFY(windows[1]->headerWindow() == nullptr);
    }
    application.shutdown();
  }

  void sectionLayoutsOnlyWarn() {
    const QString path = at("demo2.spp");
    QFile::remove(path);
    QVERIFY(QFile::copy(QStringLiteral(KVT_SHARE_DIR) + "/KVTPDemo.spp", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    writeSettings("[Settings]\nViewHeaderSectionLayout=dword:00000001\nAutoOpenHeaderWindow=dword:00000001\n");
    ConfirmingUi ui;
    app::Application application(ui);
    application.start({});
    {
      MainWindow main(application, ui);
      main.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main));
      app::CKVT2000Prj* doc = application.openProjectFile(path.toStdString());
      QVERIFY(doc != nullptr);
      ProjectWindow* w = main.windowOf(doc);
      QTRY_VERIFY(w->headerWindow() != nullptr);  // AutoOpenHeaderWindow
      HeaderWindow* h = w->headerWindow();
      QVERIFY(!w->headerCommandEnabled(app::kCmdChangeHeader));
      ui.shown.clear();
      QTest::mouseClick(h->firstButton(), Qt::LeftButton);
      QTest::mouseClick(h->secondButton(), Qt::LeftButton);
      QCOMPARE(int(ui.shown.size()), 2);
      QCOMPARE(QString::fromStdString(ui.shown[0]), uiText(app::kResHeaderSectionLayouts));
      QCOMPARE(h->editor().mode(), app::HeaderMode::kViewing);
    }
    application.shutdown();
  }
};

}  // namespace kvt::gui

QTEST_MAIN(kvt::gui::HeaderWindowTest)
#include "header_window_test.moc"
