// The structured-section dialogs on the screen (offscreen): the filter
// dialog takes its choice in and gives it back, shows the count table and
// the totals, enables the list buttons as its data says and opens the
// lists; pictures of both languages go to the screenshot folder.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "app/resource_text.h"
#include "gui/qt_user_interface.h"
#include "gui/structured_section_dialogs.h"
#include "gui/texts.h"
#include "sgml/sgml_parser.h"

using namespace kvt;

namespace {

// The sealants master and a section that cites nothing, converted.
std::vector<sgml::ConvertedSection> converted(int language) {
  std::ifstream in(std::string(KVT_TEST_DATA_DIR) + "/sgml/07920_counted.sgm", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string doc = bytes.str() +
                          "<sect id=\"s1\"><header><no>09999</no></header><sectcon><general><para><title><eng>Only"
                          "</eng></title></para></general></sectcon></sect>";
  sgml::SGMLParser parser;
  parser.setBuffer(doc);
  std::string out;
  parser.convertBuffer(language, out);
  return parser.convertedSections();
}

// The filter dialog the application would show, found once it runs.
gui::FilterDialog* runningFilterDialog() {
  return qobject_cast<gui::FilterDialog*>(QApplication::activeModalWidget());
}

void save(QWidget& w, const QString& name) {
  QDir().mkpath(QStringLiteral(KVT_SCREENSHOT_DIR));
  QVERIFY(w.grab().save(QStringLiteral(KVT_SCREENSHOT_DIR) + "/" + name, "PNG"));
}

}  // namespace

class StructuredDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { gui::installTranslations(false); }

  // The choice goes in as the setting gives it and comes out as chosen;
  // Cancel gives -1.
  void choiceInAndOut() {
    const auto sections = converted(0);
    gui::QtUserInterface texts;
    app::FilterDialogData data = app::filterDialogData(sections[0], false, false, 1, texts);
    {
      gui::FilterDialog dialog(data);
      QVERIFY(dialog.choiceButton(1)->isChecked());
      QCOMPARE(dialog.choice(), 1);
      QCOMPARE(dialog.table()->topLevelItemCount(), 16);
      QCOMPARE(dialog.table()->topLevelItem(0)->text(2), QStringLiteral("1"));
      QCOMPARE(dialog.table()->topLevelItem(4)->text(2), QString());
      QCOMPARE(dialog.table()->headerItem()->text(4), QStringLiteral("Both"));
      QVERIFY((dialog.table()->topLevelItem(2)->textAlignment(4) & Qt::AlignRight) != 0);
      QVERIFY(dialog.standardsButton()->isEnabled());
      QVERIFY(dialog.referencesButton()->isEnabled());
      QVERIFY(dialog.table()->columnWidth(1) >= 90);
    }
    gui::QtUserInterface ui;
    QTimer::singleShot(0, [] {
      gui::FilterDialog* d = runningFilterDialog();
      QVERIFY(d != nullptr);
      QTest::mouseClick(d->choiceButton(2), Qt::LeftButton);
      d->accept();
    });
    QCOMPARE(ui.filterStructuredSection(data), 2);
    QTimer::singleShot(0, [] {
      gui::FilterDialog* d = runningFilterDialog();
      QVERIFY(d != nullptr);
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(ui.filterStructuredSection(data), -1);

    // Nothing cited: both buttons disabled.
    const app::FilterDialogData none = app::filterDialogData(sections[1], false, false, 0, texts);
    gui::FilterDialog empty(none);
    QVERIFY(!empty.standardsButton()->isEnabled());
    QVERIFY(!empty.referencesButton()->isEnabled());
    QVERIFY(empty.choiceButton(0)->isChecked());
  }

  // The two buttons open the lists; pictures of the dialog and its lists
  // in both languages.
  void listsAndPictures_data() {
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    QTest::newRow("French") << true;
  }
  void listsAndPictures() {
    QFETCH(bool, french);
    gui::installTranslations(french);
    const auto sections = converted(french ? 1 : 0);
    gui::QtUserInterface texts;
    const app::FilterDialogData data = app::filterDialogData(sections[0], french, french, 0, texts);
    gui::FilterDialog dialog(data);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QString::fromStdString(data.title));
    QCOMPARE(dialog.standardsButton()->text(), gui::uiText(app::kResStandardsButton));
    const QString suffix = french ? QStringLiteral("_fr.png") : QStringLiteral("_en.png");
    save(dialog, "structured_filter" + suffix);
    QStringList seen;
    dialog.onListShown = [&](gui::StructuredListDialog& list) {
      QTimer::singleShot(0, &list, [&] {
        seen << list.windowTitle();
        QTreeWidget* rows = list.list();
        QStringList first;
        for (int i = 0; i < rows->topLevelItemCount(); ++i) first << rows->topLevelItem(i)->text(0);
        seen << first.join('|') << rows->topLevelItem(0)->text(1);
        save(list, (seen.size() <= 3 ? "structured_standards" : "structured_references") + suffix);
        list.reject();
      });
    };
    QTest::mouseClick(dialog.standardsButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.referencesButton(), Qt::LeftButton);
    QCOMPARE(seen.size(), 6);
    QVERIFY(seen[0].startsWith(french ? "Normes de la section 07920" : "Standards in section 07920"));
    QCOMPARE(seen[1], QStringLiteral("ASTM C 920-[02], [98]|CAN/CGSB-19.13-M87"));
    QCOMPARE(seen[2], french ? QStringLiteral("OUI") : QStringLiteral("YES"));
    QCOMPARE(seen[4], QStringLiteral("01330|07210 - ") +
                          (french ? QStringLiteral("Isolants thermiques") : QStringLiteral("Building Insulation")));
    QVERIFY2(dialog.isVisible(), "the lists change nothing and leave the dialog open");
  }
};

QTEST_MAIN(StructuredDialogsTest)
#include "structured_dialogs_test.moc"
