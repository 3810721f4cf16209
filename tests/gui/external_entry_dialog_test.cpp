// The external-entry dialog offscreen: the controls it enables for each
// kind and for list mode, the record shown in its controls, and OK that
// hands the controls back (or stays open on a bad section number).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/resource_text.h"
#include "gui/external_entry_dialog.h"
#include "scripted_ui.h"

namespace kvt::gui {

class ExternalEntryDialogTest : public QObject {
  Q_OBJECT

  template <typename T>
  static T* child(QDialog& d, const char* name) {
    return d.findChild<T*>(QLatin1String(name));
  }
  static bool on(QDialog& d, const char* name) { return child<QWidget>(d, name)->isEnabled(); }

 private slots:
  void enablingFollowsKindAndListMode_data() {
    QTest::addColumn<int>("kindChoice");
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<bool>("information");
    QTest::addColumn<bool>("listModeBox");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("list");
    QTest::newRow("information only") << 0 << false << true << true << false << false;
    QTest::newRow("information only, list mode") << 0 << true << false << true << false << true;
    QTest::newRow("with linked file") << 1 << false << true << false << true << false;
  }
  void enablingFollowsKindAndListMode() {
    QFETCH(int, kindChoice);
    QFETCH(bool, listMode);
    testing::ScriptedUi ui;
    ExternalEntryDialog d(app::newExternalEntry(), false, ui, "/tmp/");
    child<QRadioButton>(d, kindChoice == 0 ? "kindInformation" : "kindLinkedFile")->setChecked(true);
    child<QCheckBox>(d, "listMode")->setChecked(listMode);
    QTEST(on(d, "number"), "information");
    QTEST(on(d, "title"), "information");
    QTEST(on(d, "pages"), "information");
    QTEST(on(d, "language"), "information");
    QTEST(on(d, "inContents"), "information");
    QTEST(on(d, "listMode"), "listModeBox");
    QTEST(on(d, "linkedFile"), "linked");
    QTEST(on(d, "linkedBrowse"), "linked");
    QTEST(on(d, "linkUse1"), "linked");
    QTEST(on(d, "listFile"), "list");
    QTEST(on(d, "listBrowse"), "list");
  }

  void recordInAndOut() {
    testing::ScriptedUi ui;
    app::ExternalEntryData entry = app::newExternalEntry();
    entry.number = "09910";
    entry.title = "Peinturage int\xe9rieur";  // Windows-1252
    entry.language = 'E';
    entry.pageCount = 7;
    ExternalEntryDialog d(entry, true, ui, "/tmp/");
    QCOMPARE(child<QLineEdit>(d, "number")->text(), QStringLiteral("09910"));
    QCOMPARE(child<QLineEdit>(d, "title")->text(), QStringLiteral("Peinturage int\u00e9rieur"));
    QCOMPARE(child<QComboBox>(d, "language")->currentIndex(), 1);
    QCOMPARE(child<QLineEdit>(d, "pages")->text(), QStringLiteral("7"));
    QVERIFY(child<QRadioButton>(d, "kindInformation") == nullptr);  // the edit form has no kind choice
    QVERIFY(!on(d, "linkedFile"));
    // A bad number: message 173 and the dialog stays open.
    child<QLineEdit>(d, "number")->setText(QStringLiteral("18000"));
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(ui.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui.shown[0].text), QString::fromStdString(app::resourceText(app::kResInvalidSectionNumber)));
    // Good values come back as the record; English stays selected.
    child<QLineEdit>(d, "number")->setText(QStringLiteral("09920"));
    child<QLineEdit>(d, "pages")->setText(QStringLiteral("400"));
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.data().number, std::string("09920"));
    QCOMPARE(d.data().title, std::string("Peinturage int\xe9rieur"));
    QCOMPARE(d.data().pageCount, 255);
    QCOMPARE(d.data().language, 'E');
    QCOMPARE(d.data().kind, 1);
  }

  // The edit form has no list file and no browse buttons; the controls it
  // does not show still belong to it and go with it.
  void theEditFormLeavesNoControlsBehind() {
    testing::ScriptedUi ui;
    const auto loose = [] {
      int n = 0;
      for (QWidget* w : QApplication::allWidgets()) {
        const QString name = w->objectName();
        if (name == "listFile" || name == "listBrowse" || name == "linkedBrowse") ++n;
      }
      return n;
    };
    const int before = loose();
    {
      ExternalEntryDialog d(app::newExternalEntry(), true, ui, "/tmp/");
      d.show();
      for (const char* name : {"listFile", "listBrowse", "linkedBrowse"}) {
        QWidget* w = d.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(w != nullptr, name);
        QVERIFY2(!w->isVisible(), name);
      }
    }
    QCOMPARE(loose(), before);
  }
};

}  // namespace kvt::gui

QTEST_MAIN(kvt::gui::ExternalEntryDialogTest)
#include "external_entry_dialog_test.moc"
