// The editor window offscreen: the round trip through Qt's text document,
// typing, levels, bold, undo of compound edits, refused characters,
// printing to PDF, and the window serving the editor link for the
// workbench's client.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <atomic>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "editor/edi_intrf.h"
#include "change_preview.h"
#include "drop_notes.h"
#include "drop_options_dialog.h"
#include "global_replace_dialog.h"
#include "reformat.h"
#include "renumber.h"
#include "standards_check.h"
#include "spelling_dialog.h"
#include "editor_window.h"
#include "page_layout.h"
#include "section_edit.h"
#include "translations.h"

using namespace kvt::sectioneditor;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of a section text (split at LF).
QList<QByteArray> records(const QByteArray& b) { return b.split('\n'); }

// Indexes of the records that differ (both texts have as many).
QList<int> differing(const QByteArray& a, const QByteArray& b) {
  const auto ra = records(a), rb = records(b);
  QList<int> out;
  for (int i = 0; i < std::max(ra.size(), rb.size()); ++i) {
    if (i >= ra.size() || i >= rb.size() || ra[i] != rb[i]) out << i;
  }
  return out;
}

QByteArray bytesOf(EditorWindow& w) {
  std::string s;
  if (!w.currentBytes(s)) return QByteArray("<cannot write>");
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

void goToBlock(SectionEdit* e, int n, bool end = true) {
  QTextCursor c(e->document()->findBlockByNumber(n));
  if (end) c.movePosition(QTextCursor::EndOfBlock);
  e->setTextCursor(c);
}

// The first block whose text contains `s`.
int blockWith(SectionEdit* e, const QString& s) {
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
    if (b.text().contains(s)) return b.blockNumber();
  }
  return -1;
}

// Answers the next dialog of type D: lets `fill` set its fields, takes its
// picture for people to look at, and accepts or cancels it.
template <typename D>
void answerDialog(bool accept, const QString& picture, std::function<void(D*)> fill = {}) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [=] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d) return;
    timer->stop();
    timer->deleteLater();
    if (fill) fill(d);
    QDir().mkpath(QStringLiteral(KVT_SCREENSHOT_DIR));
    d->grab().save(QStringLiteral(KVT_SCREENSHOT_DIR "/") + picture + QStringLiteral(".png"));
    if (accept) d->accept();
    else d->reject();
  });
  timer->start();
}

void answerPreview(bool accept, const QString& picture, QString* summary = nullptr) {
  answerDialog<ChangePreviewDialog>(accept, picture, [summary](ChangePreviewDialog* d) {
    if (summary) *summary = d->findChild<QLabel*>()->text();
  });
}

// True when the spelling marks underline column `column` of `block`.
bool markedAt(const QTextBlock& block, int column) {
  for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
    if (r.start <= column && column < r.start + r.length && r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
      return true;
  }
  return false;
}

// What the model says the section becomes when its spec notes are dropped.
QByteArray withoutSpecNotes(const QByteArray& original) {
  SectionDocument doc;
  doc.load(original.toStdString());
  const DropNotesPlan plan = planDropSpecNotes(doc.lines(), doc.tabFormat(), doc.french());
  std::string out;
  if (!doc.write(applyEdits(doc.lines(), plan.edits), out)) return {};
  return QByteArray::fromStdString(out);
}

}  // namespace

class EditorWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString copyOf(const QString& source) {
    const QString target = dir_.filePath(QFileInfo(source).fileName());
    QFile::remove(target);
    QFile::copy(source, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
  }
  QString sample() { return copyOf(QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.kvt")); }

 private slots:
  void initTestCase() { QVERIFY(installTranslations(QStringLiteral("en"))); }

  void roundTripWithoutEdits_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("KVT sample") << QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.kvt");
    QTest::newRow("ZIR sample") << QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.zir");
    QTest::newRow("converted master") << QStringLiteral(KVT_TEST_DATA_DIR "/sgml/01355_small.kvt");
    QTest::newRow("converted master, French") << QStringLiteral(KVT_TEST_DATA_DIR "/sgml/01355_small_fr.kvt");
  }
  void roundTripWithoutEdits() {
    QFETCH(QString, file);
    const QString path = copyOf(file);
    const QByteArray original = readAll(path);
    EditorWindow w;
    QVERIFY(w.openFile(path));
    QCOMPARE(bytesOf(w), original);
    // Saving in place writes the very same bytes.
    QVERIFY(w.save());
    QCOMPARE(readAll(path), original);
  }

  void typingChangesOnlyThatLine() {
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorWindow w;
    QVERIFY(w.openFile(path));
    SectionEdit* e = w.edit();
    const int n = blockWith(e, QStringLiteral("samples of each colour and"));
    QVERIFY(n > 0);
    goToBlock(e, n);
    QTest::keyClicks(e, QStringLiteral(" Extra"));
    QByteArray now = bytesOf(w);
    QCOMPARE(differing(original, now), QList<int>{static_cast<int>(records(original).indexOf("\x01.2   Submit two 300 x 300 mm samples of each colour and\r"))});
    QVERIFY(now.contains("\n\x01.2   Submit two 300 x 300 mm samples of each colour and Extra\r\n"));
    // A line with an attribute line keeps it when its text changes.
    goToBlock(e, blockWith(e, QStringLiteral("Portland Cement Plaster.")));
    QTest::keyClicks(e, QStringLiteral("!"));
    now = bytesOf(w);
    QVERIFY(now.contains("Portland Cement Plaster.!\r\n@     ____________\r\n"));
    QCOMPARE(differing(original, now).size(), 2);
    e->undo();
    QVERIFY(e->document()->isModified());
    // Back with undo: the original bytes again.
    e->undo();
    QCOMPARE(bytesOf(w), original);
  }

  void enterStartsTheNewLineAtTheTabColumn() {
    EditorWindow w;
    QVERIFY(w.openFile(sample()));
    SectionEdit* e = w.edit();
    goToBlock(e, blockWith(e, QStringLiteral("samples of each colour and")));
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClicks(e, QStringLiteral(".3   New"));
    QVERIFY(bytesOf(w).contains("colour and\r\n\x01.3   New\r\n\x02sheen"));
  }

  void levelChangeOfSelectedLinesIsOneUndoStep() {
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorWindow w;
    QVERIFY(w.openFile(path));
    SectionEdit* e = w.edit();
    const int first = blockWith(e, QStringLiteral("Submit two 300"));
    QVERIFY(first > 0);
    QTextCursor c(e->document()->findBlockByNumber(first));
    c.setPosition(e->document()->findBlockByNumber(first + 1).position() + 3, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    QTest::keyClick(e, Qt::Key_Tab);
    const QByteArray now = bytesOf(w);
    QVERIFY(now.contains("\n\x02.2   Submit two 300"));
    QVERIFY(now.contains("\n\x03sheen on the substrate"));
    QCOMPARE(differing(original, now).size(), 2);
    QTest::keyClick(e, Qt::Key_Backtab);
    QCOMPARE(bytesOf(w), original);
    QTest::keyClick(e, Qt::Key_Tab);
    e->undo();
    QCOMPARE(bytesOf(w), original);
  }

  void boldAndUnderlineBecomeAttributeLines() {
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorWindow w;
    QVERIFY(w.openFile(path));
    SectionEdit* e = w.edit();
    const int n = blockWith(e, QStringLiteral("latest edition, low odour"));
    QTextCursor c(e->document()->findBlockByNumber(n));
    const int at = static_cast<int>(c.block().text().indexOf(QStringLiteral("latest")));
    c.setPosition(c.block().position() + at);
    c.setPosition(c.block().position() + at + 6, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    e->toggleBold();
    QVERIFY(bytesOf(w).contains("\x02latest edition, low odour, VOC <= 50 g/L.\r\nB******\r\n"));
    e->toggleUnderline();
    QVERIFY(bytesOf(w).contains("g/L.\r\nB%%%%%%\r\n"));
    e->toggleBold();
    e->toggleUnderline();
    QCOMPARE(bytesOf(w), original);
  }

  void replaceAllIsOneUndoStep() {
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorWindow w;
    QVERIFY(w.openFile(path));
    SectionEdit* e = w.edit();
    QTextCursor all(e->document());
    // The same compound edit the replace bar makes.
    all.beginEditBlock();
    for (QTextCursor f = e->document()->find(QStringLiteral("Section")); !f.isNull();
         f = e->document()->find(QStringLiteral("Section"), f)) {
      f.insertText(QStringLiteral("Sektion"));
    }
    all.endEditBlock();
    QVERIFY(!bytesOf(w).contains("Section 01330"));
    e->undo();
    QCOMPARE(bytesOf(w), original);
  }

  void charactersOutsideTheCodePageAreRefused() {
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorWindow w;
    QVERIFY(w.openFile(path));
    SectionEdit* e = w.edit();
    goToBlock(e, blockWith(e, QStringLiteral("Remove paint")));
    QSignalSpy refused(e, &SectionEdit::refused);
    QKeyEvent euro(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x20AC)));  // euro sign
    QApplication::sendEvent(e, &euro);
    QCOMPARE(refused.size(), 1);
    QVERIFY(refused.at(0).at(0).toString().contains(QChar(0x20AC)));
    QCOMPARE(bytesOf(w), original);
    QVERIFY(w.statusBar()->currentMessage().contains(QChar(0x20AC)));
    // French and DOS characters go in as their DOS bytes.
    for (const QChar c : QStringLiteral(" \u00e9\u00b0")) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(e, &key);
    }
    QVERIFY(bytesOf(w).contains("surfaces. \x82\xf8\r\n"));
  }

  void printsToPdfWithTheHeaderOnEveryPage() {
    // A long section: the sample's header and many paragraph lines.
    const QString path = dir_.filePath(QStringLiteral("long.kvt"));
    QByteArray text = readAll(QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.kvt"));
    for (int i = 0; i < 150; ++i) text += "\x01.1   Paragraph line " + QByteArray::number(i) + "\r\n";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    EditorWindow w;
    QVERIFY(w.openFile(path));
    const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
    QString error;
    QVERIFY2(w.printToPdf(pdf, PrintOptions{}, &error), qPrintable(error));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto pages = out.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), w.pageCount());
    QVERIFY(pages.size() >= 3);
    for (int i = 0; i < pages.size(); ++i) {
      QVERIFY2(pages[i].contains(QStringLiteral("Section 09910")), qPrintable(QString::number(i)));
      QVERIFY2(pages[i].contains(QStringLiteral("Page %1").arg(i + 1)), qPrintable(pages[i].left(400)));
    }
    QVERIFY(out.contains(QStringLiteral("PART 1 - GENERAL")));
    QVERIFY(out.contains(QStringLiteral("Paragraph line 149")));
    QVERIFY(!out.contains(QStringLiteral("$PAGE")));

    // The page range of the print command.
    PrintOptions range;
    range.firstPage = 2;
    range.lastPage = 2;
    QVERIFY(w.printToPdf(pdf, range, &error));
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString second = QString::fromUtf8(p.readAllStandardOutput());
    QCOMPARE(second.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 1);
    QVERIFY(second.contains(QStringLiteral("Page 2")));
  }

  void dropSpecNotesShowsFirstAndIsOneUndoStep_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("picture");
    QTest::newRow("KVT sample") << QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.kvt") << QStringLiteral("dropspecs-kvt");
    QTest::newRow("ZIR sample") << QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.zir") << QStringLiteral("dropspecs-zir");
    QTest::newRow("converted master, French") << QStringLiteral(KVT_TEST_DATA_DIR "/sgml/01355_small_fr.kvt")
                                              << QStringLiteral("dropspecs-fr");
  }
  void dropSpecNotesShowsFirstAndIsOneUndoStep() {
    QFETCH(QString, file);
    QFETCH(QString, picture);
    const QString path = copyOf(file);
    const QByteArray original = readAll(path);
    const QByteArray expected = withoutSpecNotes(original);
    QVERIFY(expected.size() < original.size());
    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.show();
    // Cancelled: nothing changes.
    answerPreview(false, picture);
    QVERIFY(!w.dropSpecNotes());
    QCOMPARE(bytesOf(w), original);
    QVERIFY(!w.edit()->document()->isModified());
    QString summary;
    answerPreview(true, picture, &summary);
    QVERIFY(w.dropSpecNotes());
    QCOMPARE(bytesOf(w), expected);
    QVERIFY(summary.contains(QStringLiteral("Spec notes to remove")));
    QVERIFY(w.statusBar()->currentMessage().startsWith(QStringLiteral("Spec notes removed: ")));
    // Nothing is saved by the operation.
    QCOMPARE(readAll(path), original);
    QVERIFY(!w.dropSpecNotes());  // none left
    w.edit()->undo();
    QCOMPARE(bytesOf(w), original);
    w.edit()->redo();
    QCOMPARE(bytesOf(w), expected);
    w.edit()->undo();
    w.edit()->document()->setModified(false);
  }

  void globalReplaceShowsEachChangeAndIsOneUndoStep() {
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.show();
    int previewRows = 0;
    QString count;
    answerDialog<GlobalReplaceDialog>(true, QStringLiteral("globrepl"), [&](GlobalReplaceDialog* d) {
      d->findEdit()->setText(QStringLiteral("section"));
      d->replaceEdit()->setText(QStringLiteral("Section No."));
      d->wholeWordsBox()->setChecked(true);
      d->refresh();
      previewRows = d->findChild<QListWidget*>()->count();
      count = d->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->text();
    });
    QVERIFY(w.globalReplace());
    const QByteArray now = bytesOf(w);
    // The header's "Section 09910" stays; the body's references change.
    QVERIFY(now.contains("Section 09910\r\n"));
    QVERIFY(now.contains("Section No. 01330"));
    QVERIFY(!now.contains("with Section\r\n"));
    QVERIFY(previewRows >= 4);
    QVERIFY(w.statusBar()->currentMessage().startsWith(QStringLiteral("Replaced ")));
    QCOMPARE(readAll(path), original);
    w.edit()->undo();
    QCOMPARE(bytesOf(w), original);
    w.edit()->document()->setModified(false);
  }

  // In French: the preview, its list of references to check, undo.
  void renumberListsReferencesAndIsOneUndoStep() {
    QVERIFY(installTranslations(QStringLiteral("fr")));
    QByteArray text = readAll(QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.kvt"));
    // Misnumber the second article and a paragraph, and refer to the article.
    text.replace("1.2  SUBMITTALS", "1.5  SUBMITTALS");
    text.replace("\x01.2   Submit two 300", "\x01.7   Submit two 300");
    text.replace("colour number.", "colour number; see 1.5.");
    const QString path = dir_.filePath(QStringLiteral("misnumbered.kvt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    SectionDocument doc;
    doc.load(text.toStdString());
    const RenumberPlan plan = planRenumber(doc.lines(), doc.tabFormat(), doc.french());
    QVERIFY(plan.articles >= 1 && plan.paragraphs >= 1);
    QCOMPARE(plan.references.size(), std::size_t(1));
    std::string expected;
    QVERIFY(doc.write(applyEdits(doc.lines(), plan.edits), expected));
    QVERIFY(QByteArray::fromStdString(expected).contains(QByteArray("\n\0" "1.2  SUBMITTALS", 17)));

    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.show();
    int remarks = 0;
    answerDialog<ChangePreviewDialog>(true, QStringLiteral("renumber-fr"), [&](ChangePreviewDialog* d) {
      const auto lists = d->findChildren<QListWidget*>();
      remarks = lists.size() == 2 ? lists[1]->count() : -1;
    });
    QVERIFY(w.renumber());
    QCOMPARE(remarks, 1);
    QCOMPARE(bytesOf(w), QByteArray::fromStdString(expected));
    QVERIFY(w.statusBar()->currentMessage().startsWith(QStringLiteral("Renumérotés")));
    w.edit()->undo();
    QCOMPARE(bytesOf(w), text);
    w.edit()->document()->setModified(false);
    QVERIFY(installTranslations(QStringLiteral("en")));
  }

  // Separating and joining again give back the sample's bytes; each step
  // undoes on its own.
  void separateThenUnseparateGivesTheSectionBack() {
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.show();
    answerPreview(true, QStringLiteral("separate"));
    QVERIFY(w.separateTitles(true));
    const QByteArray separated = bytesOf(w);
    QVERIFY(separated.contains(QByteArray("\n\0" "1.2  SUBMITTALS\r\n", 19)));
    QVERIFY(w.statusBar()->currentMessage().startsWith(QStringLiteral("Titles separated: ")));
    answerPreview(true, QStringLiteral("unseparate"));
    QVERIFY(w.unseparateTitles());
    QCOMPARE(bytesOf(w), original);
    w.edit()->undo();
    QCOMPARE(bytesOf(w), separated);
    w.edit()->undo();
    QCOMPARE(bytesOf(w), original);
    w.edit()->document()->setModified(false);
  }

  // The converted master's option fields: the first kept without its
  // brackets, the rest removed with "Remove the Rest"; one undo step.
  void dropOptionsKeepsOrRemovesEachField() {
    const QString path = copyOf(QStringLiteral(KVT_TEST_DATA_DIR "/sgml/01355_small.kvt"));
    const QByteArray original = readAll(path);
    SectionDocument doc;
    doc.load(original.toStdString());
    const auto fields = findOptionFields(doc.lines());
    QVERIFY(fields.size() >= 3);
    std::vector<OptionChoice> choices(fields.size(), OptionChoice::kRemove);
    choices[0] = OptionChoice::kKeepText;
    std::string expected;
    QVERIFY(doc.write(applyEdits(doc.lines(), planDropOptions(doc.lines(), fields, choices)), expected));

    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.show();
    answerDialog<DropOptionsDialog>(true, QStringLiteral("dropoptions"), [](DropOptionsDialog* d) {
      d->setChoice(0, OptionChoice::kKeepText);
      d->removeUnchosen();
      // Take the picture with the preview filled.
      QApplication::processEvents();
    });
    QVERIFY(w.dropOptions());
    QCOMPARE(bytesOf(w), QByteArray::fromStdString(expected));
    QVERIFY(!bytesOf(w).contains("[______]"));
    QVERIFY(w.statusBar()->currentMessage().startsWith(QStringLiteral("Option fields kept without brackets: 1; removed: %1.").arg(fields.size() - 1)));
    w.edit()->undo();
    QCOMPARE(bytesOf(w), original);
    w.edit()->document()->setModified(false);
  }

  // An outdated edition updated, a withdrawn and an unknown one listed and
  // left; one undo step; the preview's picture.
  void standardsCheckUpdatesOutdatedEditionsAndIsOneUndoStep() {
    QByteArray original = readAll(QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.kvt"));
    const QByteArray line = "Submit two 300 x 300 mm samples of each colour and";
    QVERIFY(original.contains(line));
    original.replace(line, "Prime to CSA A23.1-04, CAN/CGSB-51.34-M86, CSA Z999-01 and");
    const QString path = dir_.filePath(QStringLiteral("standards.kvt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(original);
    f.close();
    QByteArray expected = original;
    expected.replace("CSA A23.1-04,", "CSA A23.1-19,");
    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.show();
    QString summary;
    QStringList rows;
    answerDialog<ChangePreviewDialog>(true, QStringLiteral("stdscheck"), [&](ChangePreviewDialog* d) {
      summary = d->findChild<QLabel*>()->text();
      for (QListWidget* l : d->findChildren<QListWidget*>()) {
        for (int i = 0; i < l->count(); ++i) rows << l->item(i)->text();
      }
    });
    QVERIFY(w.standardsCheck());
    QVERIFY2(summary.contains("out of date: 1, withdrawn: 1, unknown: 1"), qPrintable(summary));
    const QString all = rows.join('\n');
    QVERIFY2(all.contains("CSA A23.1-04: out of date, current edition 19"), qPrintable(all));
    QVERIFY2(all.contains("CAN/CGSB-51.34-M86: withdrawn"), qPrintable(all));
    QVERIFY2(all.contains("CSA Z999-01: not in the list"), qPrintable(all));
    QCOMPARE(bytesOf(w), expected);
    QVERIFY(w.statusBar()->currentMessage().contains("Editions brought up to date: 1"));
    w.edit()->undo();
    QCOMPARE(bytesOf(w), original);
    w.edit()->document()->setModified(false);
  }

  void standardsCheckSaysWhenTheListIsMissingOrDamaged_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("cannot be read");
    QTest::newRow("damaged") << QByteArray("CSA A23.1 19 no tabs\n") << QStringLiteral("is damaged (line 1:");
  }
  void standardsCheckSaysWhenTheListIsMissingOrDamaged() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString list = dir_.filePath(QStringLiteral("editions.tsv"));
    QFile::remove(list);
    if (!content.isEmpty()) {
      QFile f(list);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.setEditionsFile(list);
    QVERIFY(!w.standardsCheck());
    QVERIFY2(w.statusBar()->currentMessage().contains(message), qPrintable(w.statusBar()->currentMessage()));
    QCOMPARE(bytesOf(w), original);
  }

  // The sample with misspellings put in: the dialog changes one word once
  // and another everywhere; each change undoes as one step, back to the
  // bytes it had.
  void spellingChangesEachWordAsOneUndoStep() {
    qputenv("KVT_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    const QByteArray pristine = readAll(QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.kvt"));
    QByteArray injected = pristine;
    injected.replace("samples of each colour", "sampels of each colour");
    injected.replace("Clean surfaces", "Clean surfacs");
    injected.replace("adjacent surfaces", "adjacent surfacs");
    QByteArray halfway = pristine;  // Change All undone
    halfway.replace("Clean surfaces", "Clean surfacs");
    halfway.replace("adjacent surfaces", "adjacent surfacs");
    const QString path = dir_.filePath(QStringLiteral("misspelt.kvt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(injected);
    f.close();
    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.show();
    QStringList seen;
    answerDialog<SpellingDialog>(true, QStringLiteral("spelling-done"), [&](SpellingDialog* d) {
      QDir().mkpath(QStringLiteral(KVT_SCREENSHOT_DIR));
      d->grab().save(QStringLiteral(KVT_SCREENSHOT_DIR "/spelling-dialog.png"));
      while (!d->finished()) {
        const QString word = QString::fromStdString(d->currentWord());
        seen << word;
        if (word == "sampels") {
          QCOMPARE(d->changeToEdit()->text(), QStringLiteral("samples"));  // the first suggestion
          d->changeOnce();
        } else if (word == "surfacs") {
          d->changeToEdit()->setText(QStringLiteral("surfaces"));
          d->changeAll();
        } else {
          d->ignoreOnce();
        }
      }
    });
    QVERIFY(w.spelling());
    QVERIFY2(seen.count("sampels") == 1 && seen.count("surfacs") == 1, qPrintable(seen.join(' ')));
    QCOMPARE(bytesOf(w), pristine);
    QVERIFY2(w.statusBar()->currentMessage().contains("changed 3"), qPrintable(w.statusBar()->currentMessage()));
    w.edit()->undo();
    QCOMPARE(bytesOf(w), halfway);
    w.edit()->undo();
    QCOMPARE(bytesOf(w), injected);
    w.edit()->document()->setModified(false);
    qunsetenv("KVT_CONFIG_HOME");
  }

  // Marks under unknown words: not under labels, numbers or capitals; a
  // word being typed is marked once the cursor leaves it; the marks go
  // when turned off.
  void spellingMarksFollowTyping() {
    qputenv("KVT_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    QByteArray injected = readAll(QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.kvt"));
    injected.replace("samples of each colour", "sampels of each colour");
    const QString path = dir_.filePath(QStringLiteral("marks.kvt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(injected);
    f.close();
    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.show();
    w.activateWindow();
    SectionEdit* e = w.edit();
    const QTextBlock typo = e->document()->findBlockByNumber(blockWith(e, QStringLiteral("sampels")));
    const int at = static_cast<int>(typo.text().indexOf(QStringLiteral("sampels")));
    QTRY_VERIFY(markedAt(typo, at));
    QVERIFY(markedAt(typo, at + 6));
    QVERIFY(!markedAt(typo, at - 2));  // "mm"
    const QTextBlock note = e->document()->findBlockByNumber(blockWith(e, QStringLiteral("SPEC NOTE")));
    const QTextBlock related = e->document()->findBlockByNumber(blockWith(e, QStringLiteral("Section 01330")));
    for (int c = 0; c < note.text().size(); ++c) QVERIFY2(!markedAt(note, c), qPrintable(note.text()));
    for (int c = 0; c < related.text().size(); ++c) QVERIFY2(!markedAt(related, c), qPrintable(related.text()));
    w.grab().save(QStringLiteral(KVT_SCREENSHOT_DIR "/spelling-marks.png"));

    const int line = blockWith(e, QStringLiteral("Remove paint"));
    goToBlock(e, line);
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    const int end = static_cast<int>(e->document()->findBlockByNumber(line).text().size());
    QTest::keyClicks(e, QStringLiteral(" Thn"));
    QVERIFY(!markedAt(e->document()->findBlockByNumber(line), end + 2));  // still being typed
    QTest::keyClicks(e, QStringLiteral(" "));
    QVERIFY(markedAt(e->document()->findBlockByNumber(line), end + 2));
    w.setSpellingMarks(false);
    QVERIFY(!markedAt(typo, at));
    QVERIFY(!markedAt(e->document()->findBlockByNumber(line), end + 2));
    e->document()->setModified(false);
    qunsetenv("KVT_CONFIG_HOME");
  }

  void reformatIsOneUndoStep() {
    // The sample with a paragraph's first line shortened: words of the
    // next line move up.
    QByteArray original = readAll(QStringLiteral(KVT_SAMPLES_DIR "/09910_painting.kvt"));
    QVERIFY(original.contains("Submit two 300 x 300 mm samples of each colour and"));
    original.replace("Submit two 300 x 300 mm samples of each colour and", "Submit two samples");
    const QString path = dir_.filePath(QStringLiteral("short-line.kvt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(original);
    f.close();
    SectionDocument doc;
    doc.load(original.toStdString());
    const ReformatPlan plan = planReformat(doc.lines(), doc.tabFormat(), doc.french(), doc.lineColumns());
    QVERIFY(plan.paragraphs >= 1);
    std::string expected;
    QVERIFY(doc.write(applyEdits(doc.lines(), plan.edits), expected));
    EditorWindow w;
    QVERIFY(w.openFile(path));
    w.show();
    answerPreview(true, QStringLiteral("reformat"));
    QVERIFY(w.reformat());
    QCOMPARE(bytesOf(w), QByteArray::fromStdString(expected));
    QVERIFY(bytesOf(w).contains("\x01.2   Submit two samples sheen on the substrate\r\n\x02specified.\r\n"));
    w.edit()->undo();
    QCOMPARE(bytesOf(w), original);
    w.edit()->document()->setModified(false);
  }

  // The workbench sends the run-mode command instead of "/FILEOPEN": the
  // editor opens the section, shows the preview (or the spelling dialog),
  // and leaves the result to the user, who saves and closes as usual.
  void runModeCommandFromTheWorkbench_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("/DROPSPECS") << static_cast<int>(kvt::editor::RunMode::DROPSPEC);
    QTest::newRow("/SPELLCHECK") << static_cast<int>(kvt::editor::RunMode::SPELL);
  }
  void runModeCommandFromTheWorkbench() {
    QFETCH(int, mode);
    const auto runMode = static_cast<kvt::editor::RunMode>(mode);
    const bool spelling = runMode == kvt::editor::RunMode::SPELL;
    QTemporaryDir run;
    ::chmod(run.path().toLocal8Bit().constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", run.path().toLocal8Bit());
    qputenv("KVT_CONFIG_HOME", run.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString path = sample();
    QByteArray original = readAll(path);
    QByteArray expected = withoutSpecNotes(original);
    if (spelling) {
      // One misspelling put in, changed back by the dialog's first suggestion.
      expected = original;
      original.replace("samples of each colour", "sampels of each colour");
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(original);
    }
    EditorService service;
    std::string error;
    QVERIFY(service.listen(error) == kvt::platform::kIpcOk);
    QTimer pump;
    QObject::connect(&pump, &QTimer::timeout, [&] { service.serve(0); });
    pump.start(5);
    auto* w = new EditorWindow;
    QPointer<EditorWindow> alive(w);
    w->serve(service, "00000401", QString());
    if (spelling) {
      answerDialog<SpellingDialog>(true, QStringLiteral("spelling-run-mode"), [](SpellingDialog* d) {
        while (!d->finished()) {
          if (d->currentWord() == "sampels") d->changeOnce();
          else d->ignoreOnce();
        }
      });
    } else {
      answerPreview(true, QStringLiteral("dropspecs-run-mode"));
    }

    std::atomic<int> opened{-99};
    std::atomic<bool> saveSeen{false}, exitSeen{false}, disconnected{false};
    std::thread workbench([&] {
      kvt::editor::TDDEClient client(
          std::string(kvt::editor::kEditorService), [&](const std::string&) { disconnected = true; }, nullptr,
          [&](const std::string&, const std::string& item, const std::string&) {
            if (item == "/DOSAVE") saveSeen = true;
            if (item == "/DOSAVEEXIT") exitSeen = true;
          });
      kvt::editor::EDIIntrf link(client, 0x401);
      link.setRetryDelayMs(20);
      kvt::editor::SectionSettingsPokes pokes;
      pokes.fileSpec = path.toStdString();
      pokes.sectionName = "09910";
      opened = link.openInEditor(pokes, runMode, nullptr);
      for (int i = 0; i < 400 && !disconnected; ++i) client.processMessages(25);
    });
    QTRY_VERIFY_WITH_TIMEOUT(alive && w->edit()->document()->isModified(), 10000);
    QCOMPARE(opened.load(), 0);
    QVERIFY(w->isVisible());
    QCOMPARE(bytesOf(*w), expected);
    QCOMPARE(readAll(path), original);  // the user saves
    QVERIFY(w->save());
    QTRY_VERIFY_WITH_TIMEOUT(saveSeen.load(), 10000);
    QCOMPARE(readAll(path), expected);
    QVERIFY(w->saveAndClose());
    QTRY_VERIFY_WITH_TIMEOUT(exitSeen.load() && disconnected.load(), 10000);
    workbench.join();
    QTRY_VERIFY(alive.isNull());
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("KVT_CONFIG_HOME");
  }

  // The workbench shuts the editor down (it closed the section, or a print
  // run's wait is over) while one of the editor's modal dialogs is open: the
  // window stays until the dialog is answered, then closes. Deleting it under
  // the dialog, which lives on the stack of the code waiting for it, freed
  // the dialog twice.
  void shutdownWhileADialogIsOpenWaitsForIt() {
    QTemporaryDir run;
    ::chmod(run.path().toLocal8Bit().constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", run.path().toLocal8Bit());
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorService service;
    std::string error;
    QVERIFY(service.listen(error) == kvt::platform::kIpcOk);
    QTimer pump;
    QObject::connect(&pump, &QTimer::timeout, [&] { service.serve(0); });
    pump.start(5);
    auto* w = new EditorWindow;
    QPointer<EditorWindow> alive(w);
    w->serve(service, "00000401", QString());

    // Answers the preview from inside its own event loop, a few ticks after
    // the shutdown was answered (the editor takes it in before it answers).
    std::atomic<bool> previewUp{false}, shutDown{false};
    int ticksAfterShutdown = 0;
    bool aliveWhileWaiting = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* d = qobject_cast<ChangePreviewDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      previewUp = true;
      if (!shutDown || ++ticksAfterShutdown < 3) return;
      aliveWhileWaiting = !alive.isNull();
      answer.stop();
      d->reject();
    });
    answer.start();

    std::atomic<int> opened{-99};
    std::thread workbench([&] {
      kvt::editor::TDDEClient client(std::string(kvt::editor::kEditorService), nullptr, nullptr, nullptr);
      kvt::editor::EDIIntrf link(client, 0x401);
      link.setRetryDelayMs(20);
      kvt::editor::SectionSettingsPokes pokes;
      pokes.fileSpec = path.toStdString();
      pokes.sectionName = "09910";
      opened = link.openInEditor(pokes, kvt::editor::RunMode::DROPSPEC, nullptr);
      for (int i = 0; i < 400 && !previewUp; ++i) client.processMessages(25);
      (void)link.closeEditor();
      shutDown = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 15000);
    workbench.join();
    QCOMPARE(opened.load(), 0);
    QVERIFY(previewUp.load());
    QVERIFY2(aliveWhileWaiting, "the window waited for its dialog");
    QCOMPARE(readAll(path), original);
    qunsetenv("XDG_RUNTIME_DIR");
  }

  void servesTheWorkbenchSaveAndSaveExit() {
    QTemporaryDir run;
    ::chmod(run.path().toLocal8Bit().constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", run.path().toLocal8Bit());
    const QString path = sample();
    const QByteArray original = readAll(path);
    EditorService service;
    std::string error;
    QVERIFY(service.listen(error) == kvt::platform::kIpcOk);
    QTimer pump;
    QObject::connect(&pump, &QTimer::timeout, [&] { service.serve(0); });
    pump.start(5);
    auto* w = new EditorWindow;
    QPointer<EditorWindow> alive(w);
    w->serve(service, "00000401", QString());

    // The workbench, in its own thread as it is in its own process.
    std::atomic<int> opened{-99};
    std::atomic<bool> saveSeen{false}, exitSeen{false}, disconnected{false};
    std::string saveData;
    std::thread workbench([&] {
      kvt::editor::TDDEClient client(
          std::string(kvt::editor::kEditorService), [&](const std::string&) { disconnected = true; }, nullptr,
          [&](const std::string&, const std::string& item, const std::string& data) {
            if (item == "/DOSAVE") {
              saveData = data;
              saveSeen = true;
            }
            if (item == "/DOSAVEEXIT") exitSeen = true;
          });
      kvt::editor::EDIIntrf link(client, 0x401);
      link.setRetryDelayMs(20);
      kvt::editor::SectionSettingsPokes pokes;
      pokes.fileSpec = path.toStdString();
      pokes.sectionName = "09910";
      pokes.pageWidth = "660";
      pokes.printMargins = "25 25 25 25";
      opened = link.openInEditor(pokes, kvt::editor::RunMode::EDITOR, nullptr);
      for (int i = 0; i < 400 && !disconnected; ++i) client.processMessages(25);
    });
    QTRY_VERIFY_WITH_TIMEOUT(alive && w->isVisible(), 10000);
    QCOMPARE(opened.load(), 0);
    SectionEdit* e = w->edit();
    goToBlock(e, blockWith(e, QStringLiteral("Remove paint")));
    QTest::keyClicks(e, QStringLiteral(" Now."));
    QVERIFY(w->save());
    QTRY_VERIFY_WITH_TIMEOUT(saveSeen.load(), 10000);
    QCOMPARE(QByteArray::fromStdString(saveData), QByteArray::fromStdString(saveReplyData(w->pageCount(), w->geometry())));
    QCOMPARE(saveData.size(), std::size_t(10));
    const QByteArray saved = readAll(path);
    QCOMPARE(differing(original, saved).size(), 1);
    QVERIFY(saved.contains("surfaces. Now.\r\n"));
    QVERIFY(w->saveAndClose());
    QTRY_VERIFY_WITH_TIMEOUT(exitSeen.load() && disconnected.load(), 10000);
    workbench.join();
    QTRY_VERIFY(alive.isNull());
    qunsetenv("XDG_RUNTIME_DIR");
  }
};

QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
