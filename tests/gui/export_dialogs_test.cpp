// The export (224) and copy (219) dialogs copy their data to the controls
// and back: every choice as it opens, and a changed one coming back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/user_interface.h"
#include "gui/export_dialogs.h"
#include "gui/qt_user_interface.h"

namespace kvt::gui {

class ExportDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void exportDialogRoundTrip_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("editedOnly");
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<bool>("external");
    QTest::addColumn<int>("format");
    QTest::newRow("as it opens") << 0 << true << true << false << 0;
    QTest::newRow("all changed") << 2 << false << false << true << 1;
    QTest::newRow("docx") << 1 << true << true << true << 2;
  }
  void exportDialogRoundTrip() {
    QFETCH(int, which);
    QFETCH(bool, editedOnly);
    QFETCH(bool, mirror);
    QFETCH(bool, external);
    QFETCH(int, format);
    app::ExportDialogData d{which, editedOnly, mirror, external, format, true};
    ExportDialog dialog(d);
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("versions%1").arg(which))->isChecked());
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("format%1").arg(format))->isChecked());
    const app::ExportDialogData same = dialog.data();
    QCOMPARE(same.whichVersions, which);
    QCOMPARE(same.editedOnly, editedOnly);
    QCOMPARE(same.mirrorMargins, mirror);
    QCOMPARE(same.includeExternal, external);
    QCOMPARE(same.documentFormat, format);
    // The person changes every choice.
    dialog.findChild<QRadioButton*>(QStringLiteral("versions%1").arg((which + 1) % 3))->click();
    dialog.findChild<QRadioButton*>(QStringLiteral("sections%1").arg(editedOnly ? 1 : 0))->click();
    dialog.findChild<QRadioButton*>(QStringLiteral("format%1").arg((format + 1) % 3))->click();
    dialog.findChild<QCheckBox*>(QStringLiteral("mirrorMargins"))->click();
    dialog.findChild<QCheckBox*>(QStringLiteral("includeExternal"))->click();
    const app::ExportDialogData changed = dialog.data();
    QCOMPARE(changed.whichVersions, (which + 1) % 3);
    QCOMPARE(changed.editedOnly, !editedOnly);
    QCOMPARE(changed.documentFormat, (format + 1) % 3);
    QCOMPARE(changed.mirrorMargins, !mirror);
    QCOMPARE(changed.includeExternal, !external);
  }

  void sectionTextHasNoDocumentFormat() {
    app::ExportDialogData d;
    d.wordProcessor = false;
    d.documentFormat = 1;
    ExportDialog dialog(d);
    dialog.show();
    QVERIFY(!dialog.findChild<QGroupBox*>(QStringLiteral("format"))->isVisible());
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("mirrorMargins"))->isEnabled());
    QCOMPARE(dialog.data().documentFormat, 0);
  }

  void copyDialogRoundTrip() {
    app::CopyDialogData d;  // as the command opens it
    d.targets = {"second.spp", "third.spp"};
    CopyDialog dialog(d);
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("versions1"))->isChecked());
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("layout0"))->isChecked());
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("pageFormat1"))->isChecked());
    auto* target = dialog.findChild<QComboBox*>(QStringLiteral("copyTarget"));
    QCOMPARE(target->count(), 3);
    QCOMPARE(target->itemText(2), QStringLiteral("third.spp"));
    app::CopyDialogData same = dialog.data();
    QCOMPARE(same.whichVersions, 1);
    QVERIFY(same.includeMasters && same.copyLayout && !same.copyFormat);
    QCOMPARE(same.target, -1);  // dragging

    dialog.findChild<QRadioButton*>(QStringLiteral("versions2"))->click();
    dialog.findChild<QCheckBox*>(QStringLiteral("includeMasters"))->click();
    dialog.findChild<QRadioButton*>(QStringLiteral("layout1"))->click();
    dialog.findChild<QRadioButton*>(QStringLiteral("pageFormat0"))->click();
    target->setCurrentIndex(2);
    const app::CopyDialogData changed = dialog.data();
    QCOMPARE(changed.whichVersions, 2);
    QVERIFY(!changed.includeMasters && !changed.copyLayout && changed.copyFormat);
    QCOMPARE(changed.target, 1);
    QCOMPARE(changed.targets.size(), std::size_t{2});
  }

  // A message during long work (adding documents, exporting) is the
  // progress display's child, so that it stands above it: the display's
  // own timer would otherwise bring it up over the message.
  void messageDuringLongWorkStandsAboveTheProgress() {
    QWidget window;
    window.show();
    QtUserInterface ui;
    ui.setParent(&window);
    QWidget* owner = nullptr;
    bool progressShown = false;
    const auto answer = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      owner = box->parentWidget();
      progressShown = window.findChild<QProgressDialog*>() != nullptr && window.findChild<QProgressDialog*>()->isVisible();
      box->accept();
    };
    QTimer::singleShot(0, answer);
    ui.messageBox("before", app::kButtonsOk, app::kIconWarning);
    QCOMPARE(owner, &window);
    ui.beginProgress("work", 3);
    QVERIFY(ui.progress(0, "01355"));
    QTimer::singleShot(0, answer);
    ui.messageBox("during", app::kButtonsOk, app::kIconWarning);
    QVERIFY(owner != nullptr);
    QCOMPARE(owner, window.findChild<QProgressDialog*>());
    QVERIFY(progressShown);
    ui.endProgress();
  }
};

}  // namespace kvt::gui

QTEST_MAIN(kvt::gui::ExportDialogsTest)
#include "export_dialogs_test.moc"
