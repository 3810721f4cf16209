// The project properties and system preferences dialogs, offscreen: their
// pages in order, the values they show and collect, the French buttons,
// unique mnemonics on every page in both languages, and a refused field
// bringing its page forward. Pictures of every page go to the screenshots.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/project_properties.h"
#include "app/resource_text.h"
#include "app/system_preferences.h"
#include "gui/project_properties_dialog.h"
#include "gui/system_preferences_dialog.h"
#include "gui/texts.h"
#include "scripted_ui.h"
#include "store/kvtpio.h"

namespace kvt::gui {
namespace {

// The mnemonic letters of the texts on a page, and the texts that share one.
QString mnemonicClash(QWidget* page) {
  QHash<QChar, QString> used;
  QStringList texts;
  for (auto* b : page->findChildren<QAbstractButton*>()) texts << b->text();
  for (auto* l : page->findChildren<QLabel*>()) texts << l->text();
  for (auto* g : page->findChildren<QGroupBox*>()) texts << g->title();
  for (const QString& t : texts) {
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
      if (t.at(i) != QLatin1Char('&')) continue;
      if (t.at(i + 1) == QLatin1Char('&')) {
        ++i;
        continue;
      }
      const QChar key = t.at(i + 1).toLower();
      if (used.contains(key)) return used.value(key) + QStringLiteral(" / ") + t;
      used.insert(key, t);
      break;
    }
  }
  return {};
}

void savePicture(QWidget* w, const QString& name) {
  const QString dir = QStringLiteral(KVT_SCREENSHOT_DIR);
  QDir().mkpath(dir);
  w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

class PropertySheetsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  store::KVTPIO pio_;
  int slot_ = 0;

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("TMP", dir_.path().toUtf8());
    slot_ = pio_.createProject(3, false, 1, dir_.filePath("p.spp").toStdString());
    QVERIFY(slot_ > 0);
  }
  void cleanupTestCase() { (void)pio_.closeProject(slot_); }

  void projectPagesShowAndCollect_data() {
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    QTest::newRow("French") << true;
  }
  void projectPagesShowAndCollect() {
    QFETCH(bool, french);
    installTranslations(french);
    testing::ScriptedUi ui;
    app::ProjectProperties p(pio_, slot_, ui, french);
    ProjectPropertiesDialog dialog(p);
    dialog.resize(dialog.sizeHint());
    QCOMPARE(dialog.windowTitle(), french ? QStringLiteral("Propriétés du projet") : QStringLiteral("Project Properties"));
    QTabWidget* tabs = dialog.tabs();
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(tabs->tabText(0), uiText(app::kResPageGeneral));
    QCOMPARE(tabs->tabText(5), uiText(app::kResPageListOfContents));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (french) {
      QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
      QCOMPARE(buttons->button(QDialogButtonBox::Help)->text(), QStringLiteral("Aide"));
      QCOMPARE(tabs->tabText(0), QStringLiteral("Général"));
    }
    const QStringList names = {"general", "page_format", "paragraph_format", "font", "header", "list_of_contents"};
    for (int t = 0; t < tabs->count(); ++t) {
      const QString clash = mnemonicClash(tabs->widget(t));
      QVERIFY2(clash.isEmpty(), qPrintable(tabs->tabText(t) + QStringLiteral(": ") + clash));
      tabs->setCurrentIndex(t);
      dialog.show();
      QCoreApplication::processEvents();
      savePicture(&dialog, QStringLiteral("project_properties_%1_%2").arg(names[t], french ? "fr" : "en"));
    }
    dialog.hide();

    // What the fields show.
    auto* lineLength = tabs->widget(1)->findChildren<QLineEdit*>().at(0);
    QCOMPARE(lineLength->text(), QStringLiteral("6.60"));
    auto* lineText = dialog.findChild<QLabel*>(QStringLiteral("lineLengthText"));
    QCOMPARE(lineText->text(), french ? QStringLiteral("Longueur de ligne 72 caractères.")
                                      : QStringLiteral("Line length is 72 characters."));
    // Typing a new line length tells the characters it holds.
    lineLength->clear();
    QTest::keyClicks(lineLength, QStringLiteral("7.70"));
    QVERIFY(lineText->text().contains(QStringLiteral("84")));
    const QStringList labels = [&] {
      QStringList out;
      for (auto* l : tabs->widget(2)->findChildren<QLabel*>()) out << l->text();
      return out;
    }();
    QVERIFY(labels.contains(french ? QStringLiteral("Note au rédac.") : QStringLiteral("SpecNote")));
    QVERIFY(labels.contains(QStringLiteral("    . 9")));

    // Edits come back into the data on collect; the font chooser's choice
    // lands in the font page.
    auto* name = tabs->widget(0)->findChild<QLineEdit*>();
    name->setText(QStringLiteral("Théâtre Riverside"));
    tabs->widget(4)->findChildren<QRadioButton*>().at(1)->setChecked(true);
    dialog.pickFont = [](QFont& f) {
      f = QFont(QStringLiteral("DejaVu Sans Mono"), 10);
      return true;
    };
    tabs->widget(3)->findChild<QPushButton*>(QStringLiteral("chooseFont"))->click();
    dialog.collect();
    QCOMPARE(p.data.name, std::string("Th\xE9\xE2tre Riverside"));
    QCOMPARE(p.data.lineLength, std::string("7.70"));
    QCOMPARE(p.data.headerKind, 2);
    QCOMPARE(p.data.charSize, std::string("10"));
    QVERIFY(!p.data.fontName.empty());
    // Nothing reached the project.
    QCOMPARE(app::ProjectProperties(pio_, slot_, ui, french).data.name, std::string("NewProject"));
    installTranslations(false);
  }

  void aRefusedFieldBringsItsPageForward() {
    testing::ScriptedUi ui;
    app::ProjectProperties p(pio_, slot_, ui, false);
    ProjectPropertiesDialog dialog(p);
    dialog.show();
    QTabWidget* tabs = dialog.tabs();
    auto* size = tabs->widget(3)->findChildren<QLineEdit*>().at(1);
    size->setText(QStringLiteral("0"));
    tabs->setCurrentIndex(0);
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(ui.shown.size(), std::size_t{1});
    size->setText(QStringLiteral("12"));
    dialog.accept();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  void resetButtonsAskAndStayDisabled() {
    testing::ScriptedUi ui;
    app::ProjectProperties p(pio_, slot_, ui, false);
    ProjectPropertiesDialog dialog(p);
    auto* reset = dialog.tabs()->widget(0)->findChild<QPushButton*>();
    ui.answers = {app::kAnswerCancel};
    reset->click();
    QVERIFY(reset->isEnabled());
    ui.answers = {app::kAnswerOk};
    reset->click();
    QVERIFY(!reset->isEnabled());
    QVERIFY(p.data.resetOwnFormats);
    // A project without own layout or kept shapes has no layout to reset.
    QVERIFY(!dialog.tabs()->widget(4)->findChild<QPushButton*>(QStringLiteral("resetLayout"))->isEnabled());
  }

  // A mnemonic takes the cursor to its field on the page shown, also when
  // another page has a label with the same letter.
  void mnemonicsMoveTheFocus() {
    testing::ScriptedUi ui;
    app::ProjectProperties p(pio_, slot_, ui, false);
    ProjectPropertiesDialog dialog(p);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTabWidget* tabs = dialog.tabs();
    tabs->setCurrentIndex(3);
    auto* fontName = tabs->widget(3)->findChildren<QLineEdit*>().at(0);
    auto* size = tabs->widget(3)->findChildren<QLineEdit*>().at(1);
    fontName->setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), size);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_N, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), fontName);
    tabs->setCurrentIndex(5);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_N, Qt::AltModifier);
    auto* number = tabs->widget(5)->findChildren<QLineEdit*>().at(0);
    QCOMPARE(QApplication::focusWidget(), number);
    QCOMPARE(fontName->text(), QStringLiteral("Courier New"));
    QCOMPARE(number->text(), QStringLiteral("000"));
  }

  void theFontDialogStartsOnAFixedPitchFont() {
    const QFont f = startingFixedFont();
    QCOMPARE(f.pointSize(), 11);
    QVERIFY2(QFontInfo(f).fixedPitch(), qPrintable(QFontInfo(f).family()));
    QCOMPARE(toWindows1252(QStringLiteral("é€x")), std::string("\xE9\x80x"));
  }

  void systemPagesShowAndCollect_data() {
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    QTest::newRow("French") << true;
  }
  void systemPagesShowAndCollect() {
    QFETCH(bool, french);
    installTranslations(french);
    app::SystemSettings settings;
    settings.setInteger(app::Setting::DefaultNewProjectHeaderLayout, 2);
    app::SystemPreferences p(settings);
    SystemPreferencesDialog dialog(p, french);
    dialog.resize(dialog.sizeHint());
    QCOMPARE(dialog.windowTitle(),
             french ? QStringLiteral("Préférences du système") : QStringLiteral("System Preferences"));
    QTabWidget* tabs = dialog.tabs();
    QCOMPARE(tabs->count(), 5);
    const QStringList names = {"system", "project", "list_tree", "viewer", "editor"};
    for (int t = 0; t < tabs->count(); ++t) {
      const QString clash = mnemonicClash(tabs->widget(t));
      QVERIFY2(clash.isEmpty(), qPrintable(tabs->tabText(t) + QStringLiteral(": ") + clash));
      // A choice list shows its items as they read: a mnemonic's "&" of a
      // text shared with buttons elsewhere is not shown.
      for (const QComboBox* box : tabs->widget(t)->findChildren<QComboBox*>()) {
        for (int i = 0; i < box->count(); ++i) QVERIFY2(!box->itemText(i).contains(QLatin1Char('&')), qPrintable(box->itemText(i)));
      }
      tabs->setCurrentIndex(t);
      dialog.show();
      QCoreApplication::processEvents();
      savePicture(&dialog, QStringLiteral("system_preferences_%1_%2").arg(names[t], french ? "fr" : "en"));
    }
    // Ctrl+Tab goes to the next page also from a choice list.
    tabs->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    tabs->widget(1)->findChildren<QComboBox*>().at(0)->setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    if (french) {
      auto* buttons = dialog.findChild<QDialogButtonBox*>();
      QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
      QCOMPARE(buttons->button(QDialogButtonBox::Help)->text(), QStringLiteral("Aide"));
    }
    // The header layout of new projects: second choice shown for 2; the
    // last choice ("none") gives 0.
    auto* layout = tabs->widget(1)->findChildren<QComboBox*>().at(1);
    QCOMPARE(layout->currentIndex(), 1);
    layout->setCurrentIndex(2);
    tabs->widget(2)->findChildren<QCheckBox*>().at(0)->setChecked(true);  // retired sections
    tabs->widget(4)->findChildren<QCheckBox*>().at(2)->setChecked(false);  // icon bar
    dialog.collect();
    QCOMPARE(p.data.newProjectHeaderLayout, 0);
    QVERIFY(p.data.viewRetiredSections);
    QVERIFY(!p.data.editShowIconBar);
    QVERIFY(!settings.flag(app::Setting::ViewRetiredSections));  // not before apply()
    installTranslations(false);
  }
};

}  // namespace kvt::gui

QTEST_MAIN(kvt::gui::PropertySheetsTest)
#include "property_sheets_test.moc"
