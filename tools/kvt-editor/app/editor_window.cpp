#include "editor_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include "change_preview.h"
#include "drop_notes.h"
#include "drop_options_dialog.h"
#include "global_replace_dialog.h"
#include "line_kinds.h"
#include "reformat.h"
#include "renumber.h"
#include "separate.h"
#include "standards_check.h"
#include "spelling.h"
#include "section/char_table.h"
#include "section/tab_format.h"
#include "section_edit.h"
#include "section_highlighter.h"
#include "section_printer.h"
#include "text_bridge.h"
#include "translations.h"

namespace kvt::sectioneditor {
namespace {

QString fromWindows(const std::string& s) { return QString::fromStdString(section::windows1252ToUtf8(s)); }

// The title of a deferred run-mode command, for its message.
QString commandTitle(const std::string& command) {
  //% "Global replace"
  if (command == "/GLOBREPL") return qtTrId("kvted-cmd-globrepl");
  //% "Standards check"
  if (command == "/STDSCHECK") return qtTrId("kvted-cmd-stdscheck");
  //% "Spelling check"
  if (command == "/SPELLCHECK") return qtTrId("kvted-cmd-spellcheck");
  //% "Drop spec notes"
  if (command == "/DROPSPECS") return qtTrId("kvted-cmd-dropspecs");
  //% "Drop options"
  if (command == "/DROPOPTIONS") return qtTrId("kvted-cmd-dropoptions");
  //% "Reformat"
  if (command == "/REFORMAT") return qtTrId("kvted-cmd-reformat");
  //% "Renumber"
  if (command == "/RENUMBER") return qtTrId("kvted-cmd-renumber");
  //% "Separate"
  if (command == "/SEPARATE_Y" || command == "/SEPARATE_N") return qtTrId("kvted-cmd-separate");
  //% "Unseparate"
  if (command == "/UNSEPARATE") return qtTrId("kvted-cmd-unseparate");
  return QString::fromStdString(command);
}

}  // namespace

EditorWindow::EditorWindow(QWidget* parent) : QMainWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  edit_ = new SectionEdit(central);
  layout->addWidget(edit_);
  setCentralWidget(central);
  highlighter_ = new SectionHighlighter(edit_->document());
  buildFindBar();
  layout->addWidget(findBar_);
  buildMenus();

  posLabel_ = new QLabel(this);
  levelLabel_ = new QLabel(this);
  placeLabel_ = new QLabel(this);
  formatLabel_ = new QLabel(this);
  placeLabel_->setMinimumWidth(200);
  statusBar()->addWidget(placeLabel_, 1);  // gives way to messages
  statusBar()->addPermanentWidget(levelLabel_);
  statusBar()->addPermanentWidget(posLabel_);
  statusBar()->addPermanentWidget(formatLabel_);

  classifyTimer_.setSingleShot(true);
  classifyTimer_.setInterval(150);
  connect(&classifyTimer_, &QTimer::timeout, this, &EditorWindow::reclassify);
  connect(edit_->document(), &QTextDocument::contentsChanged, this, [this] { classifyTimer_.start(); });
  connect(edit_, &QPlainTextEdit::cursorPositionChanged, this, &EditorWindow::updateStatus);
  connect(edit_, &QPlainTextEdit::cursorPositionChanged, this, [this] { highlighter_->cursorMoved(edit_->textCursor()); });
  connect(edit_->document(), &QTextDocument::modificationChanged, this, [this](bool) { updateTitle(); });
  connect(edit_, &SectionEdit::refused, this, [this](const QString& m) {
    QApplication::beep();
    showMessage(m);
  });
  resize(std::max(1000, edit_->charWidth() * 110 + edit_->lineNumberWidth() + 40), 840);
  updateTitle();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::buildMenus() {
  auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
    QAction* a = menu->addAction(text);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  //% "&File"
  QMenu* file = menuBar()->addMenu(qtTrId("kvted-menu-file"));
  //% "&Save"
  add(file, qtTrId("kvted-save"), QKeySequence::Save, [this] { save(); });
  //% "Save and &Close"
  add(file, qtTrId("kvted-save-close"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W), [this] { saveAndClose(); });
  //% "Save &As..."
  add(file, qtTrId("kvted-save-as"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
  file->addSeparator();
  //% "&Print..."
  add(file, qtTrId("kvted-print"), QKeySequence::Print, [this] { print(); });
  //% "Print to P&DF..."
  add(file, qtTrId("kvted-print-pdf"), QKeySequence(), [this] {
    //% "Print to PDF"
    const QString f = QFileDialog::getSaveFileName(this, qtTrId("kvted-print-pdf-title"), QString(), QStringLiteral("PDF (*.pdf)"));
    if (f.isEmpty()) return;
    QString error;
    if (printToPdf(f, PrintOptions{}, &error)) {
      //% "The section was printed to %1."
      showMessage(qtTrId("kvted-printed-pdf").arg(f));
    } else {
      QMessageBox::warning(this, windowTitle(), error);
    }
  });
  file->addSeparator();
  //% "&Close"
  add(file, qtTrId("kvted-close"), QKeySequence::Close, [this] { close(); });

  //% "&Edit"
  QMenu* editMenu = menuBar()->addMenu(qtTrId("kvted-menu-edit"));
  //% "&Undo"
  QAction* undo = add(editMenu, qtTrId("kvted-undo"), QKeySequence::Undo, [this] { edit_->undo(); });
  //% "&Redo"
  QAction* redo = add(editMenu, qtTrId("kvted-redo"), QKeySequence::Redo, [this] { edit_->redo(); });
  undo->setEnabled(false);
  redo->setEnabled(false);
  connect(edit_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
  connect(edit_, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
  editMenu->addSeparator();
  //% "Cu&t"
  add(editMenu, qtTrId("kvted-cut"), QKeySequence::Cut, [this] { edit_->cut(); });
  //% "&Copy"
  add(editMenu, qtTrId("kvted-copy"), QKeySequence::Copy, [this] { edit_->copy(); });
  //% "&Paste"
  add(editMenu, qtTrId("kvted-paste"), QKeySequence::Paste, [this] { edit_->paste(); });
  //% "Select &All"
  add(editMenu, qtTrId("kvted-select-all"), QKeySequence::SelectAll, [this] { edit_->selectAll(); });
  editMenu->addSeparator();
  //% "&Find..."
  add(editMenu, qtTrId("kvted-find"), QKeySequence::Find, [this] { showFind(false); });
  //% "Find &Next"
  add(editMenu, qtTrId("kvted-find-next"), QKeySequence(Qt::Key_F3), [this] { findNext(false); });
  //% "Find Pre&vious"
  add(editMenu, qtTrId("kvted-find-previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findNext(true); });
  //% "R&eplace..."
  add(editMenu, qtTrId("kvted-replace"), QKeySequence(Qt::CTRL | Qt::Key_H), [this] { showFind(true); });
  //% "&Go to Line..."
  add(editMenu, qtTrId("kvted-goto"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { goToLine(); });

  //% "F&ormat"
  QMenu* format = menuBar()->addMenu(qtTrId("kvted-menu-format"));
  //% "&Bold"
  add(format, qtTrId("kvted-bold"), QKeySequence::Bold, [this] { edit_->toggleBold(); });
  //% "&Underline"
  add(format, qtTrId("kvted-underline"), QKeySequence::Underline, [this] { edit_->toggleUnderline(); });
  format->addSeparator();
  // Tab and Shift+Tab reach the text area itself; the menu shows them.
  //% "Level &Up\tTab"
  add(format, qtTrId("kvted-level-up"), QKeySequence(), [this] { edit_->changeLevel(+1); });
  //% "Level &Down\tShift+Tab"
  add(format, qtTrId("kvted-level-down"), QKeySequence(), [this] { edit_->changeLevel(-1); });

  //% "&Tools"
  QMenu* tools = menuBar()->addMenu(qtTrId("kvted-menu-tools"));
  //% "Drop &Spec Notes..."
  add(tools, qtTrId("kvted-op-dropspecs"), QKeySequence(), [this] { dropSpecNotes(); });
  //% "Drop &Options..."
  add(tools, qtTrId("kvted-op-dropoptions"), QKeySequence(), [this] { dropOptions(); });
  //% "&Global Replace..."
  add(tools, qtTrId("kvted-op-globrepl"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), [this] { globalReplace(); });
  //% "S&tandards Check..."
  add(tools, qtTrId("kvted-op-stdscheck"), QKeySequence(), [this] { standardsCheck(); });
  //% "Spe&lling..."
  add(tools, qtTrId("kvted-op-spelling"), QKeySequence(Qt::Key_F7), [this] { spelling(); });
  //% "&Mark Misspelled Words"
  marksAction_ = tools->addAction(qtTrId("kvted-op-spelling-marks"));
  marksAction_->setCheckable(true);
  marksAction_->setChecked(marksWanted_);
  //% "Underline the words that the dictionary does not know as you type"
  marksAction_->setToolTip(qtTrId("kvted-op-spelling-marks-tip"));
  connect(marksAction_, &QAction::toggled, this, [this](bool on) { setSpellingMarks(on); });
  tools->addSeparator();
  //% "Re&format Paragraphs..."
  add(tools, qtTrId("kvted-op-reformat"), QKeySequence(), [this] { reformat(); });
  //% "Re&number..."
  add(tools, qtTrId("kvted-op-renumber"), QKeySequence(), [this] { renumber(); });
  tools->addSeparator();
  //% "Se&parate Titles, Blank Line After..."
  add(tools, qtTrId("kvted-op-separate-y"), QKeySequence(), [this] { separateTitles(true); });
  //% "Separate Titles, No &Blank Line..."
  add(tools, qtTrId("kvted-op-separate-n"), QKeySequence(), [this] { separateTitles(false); });
  //% "&Join Titles to Their Paragraphs..."
  add(tools, qtTrId("kvted-op-unseparate"), QKeySequence(), [this] { unseparateTitles(); });
}

bool EditorWindow::currentLines(std::vector<EditLine>& lines) {
  int badLine = 0;
  if (!linesOfDocument(*edit_->document(), lines, &badLine)) {
    //% "Line %1 holds a character outside the section's character set; the operation was not run."
    showMessage(qtTrId("kvted-op-bad-char").arg(badLine));
    return false;
  }
  return true;
}

bool EditorWindow::globalReplace() {
  if (!opened_) return false;
  std::vector<EditLine> lines;
  if (!currentLines(lines)) return false;
  QString find = edit_->textCursor().selectedText();
  if (find.contains(QChar::ParagraphSeparator)) find.clear();
  if (find.isEmpty() && findEdit_) find = findEdit_->text();
  GlobalReplaceDialog dialog(this, lines, model_.tabFormat(), find);
  if (dialog.exec() != QDialog::Accepted || dialog.plan().edits.empty()) {
    showMessage(qtTrId("kvted-op-cancelled"), 3000);
    return false;
  }
  const ReplacePlan& plan = dialog.plan();
  applyEditsToDocument(*edit_->document(), plan.edits);
  reclassify();
  //% "Replaced %1 matches on %2 lines. Undo (Ctrl+Z) brings the old text back; save when you are satisfied."
  showMessage(qtTrId("kvted-globrepl-done").arg(plan.matches).arg(plan.edits.size()), 15000);
  return true;
}

bool EditorWindow::renumber() {
  if (!opened_) return false;
  std::vector<EditLine> lines;
  if (!currentLines(lines)) return false;
  const RenumberPlan plan = planRenumber(lines, model_.tabFormat(), model_.french());
  QStringList remarks;
  for (const CrossReference& r : plan.references) {
    //% "Line %1: \"%2\" names the article now numbered %3: %4"
    remarks << qtTrId("kvted-renumber-reference")
                   .arg(r.line + 1)
                   .arg(QString::fromStdString(r.number), QString::fromStdString(r.nowNumbered),
                        dosToQString(trimmedRight(lines[static_cast<std::size_t>(r.line)].full)).trimmed());
  }
  for (int line : plan.noRoom) {
    //% "Line %1: the title keeps its number; the margin has no room for the new one: %2"
    remarks << qtTrId("kvted-renumber-no-room").arg(line + 1).arg(dosToQString(trimmedRight(lines[static_cast<std::size_t>(line)].full)));
  }
  if (plan.edits.empty()) {
    //% "The articles and paragraphs are numbered in order; nothing was changed."
    showMessage(qtTrId("kvted-renumber-none"));
    if (plan.noRoom.empty()) return false;
  }
  ChangePreviewDialog dialog(this, qtTrId("kvted-cmd-renumber"),
                             //% "Article numbers to change: %1; paragraph numbers to change: %2. References to check afterwards: %3."
                             qtTrId("kvted-renumber-summary").arg(plan.articles).arg(plan.paragraphs).arg(plan.references.size()),
                             //% "&Renumber"
                             qtTrId("kvted-renumber-apply"), lines, plan.edits,
                             //% "Check these lines by hand; they are not changed:"
                             qtTrId("kvted-renumber-remarks"), remarks);
  if (dialog.exec() != QDialog::Accepted || plan.edits.empty()) {
    showMessage(qtTrId("kvted-op-cancelled"), 3000);
    return false;
  }
  applyEditsToDocument(*edit_->document(), plan.edits);
  reclassify();
  //% "Renumbered: %1 articles, %2 paragraphs. References to check: %3. Undo (Ctrl+Z) brings the old numbers back."
  showMessage(qtTrId("kvted-renumber-done").arg(plan.articles).arg(plan.paragraphs).arg(plan.references.size()), 15000);
  return true;
}

bool EditorWindow::separateTitles(bool blankLine) {
  if (!opened_) return false;
  std::vector<EditLine> lines;
  if (!currentLines(lines)) return false;
  const SeparatePlan plan = planSeparate(lines, model_.tabFormat(), model_.french(), blankLine);
  if (plan.edits.empty()) {
    //% "No article title shares its lines with a paragraph; nothing was changed."
    showMessage(qtTrId("kvted-separate-none"));
    return false;
  }
  ChangePreviewDialog dialog(this, qtTrId("kvted-cmd-separate"),
                             //% "Titles to put on lines of their own: %1."
                             qtTrId("kvted-separate-summary").arg(plan.titles),
                             //% "&Separate"
                             qtTrId("kvted-separate-apply"), lines, plan.edits);
  if (dialog.exec() != QDialog::Accepted) {
    showMessage(qtTrId("kvted-op-cancelled"), 3000);
    return false;
  }
  applyEditsToDocument(*edit_->document(), plan.edits);
  reclassify();
  //% "Titles separated: %1. Undo (Ctrl+Z) brings the two-column layout back."
  showMessage(qtTrId("kvted-separate-done").arg(plan.titles), 15000);
  return true;
}

bool EditorWindow::unseparateTitles() {
  if (!opened_) return false;
  std::vector<EditLine> lines;
  if (!currentLines(lines)) return false;
  const SeparatePlan plan = planUnseparate(lines, model_.tabFormat(), model_.french());
  //% " Titles left on their own lines because they do not fit the margin: %1."
  const QString notFitting = plan.notFitting ? qtTrId("kvted-unseparate-not-fitting").arg(plan.notFitting) : QString();
  if (plan.edits.empty()) {
    //% "No title on lines of its own can join its paragraph; nothing was changed."
    showMessage(qtTrId("kvted-unseparate-none") + notFitting);
    return false;
  }
  ChangePreviewDialog dialog(this, qtTrId("kvted-cmd-unseparate"),
                             //% "Titles to join to their first paragraph: %1."
                             qtTrId("kvted-unseparate-summary").arg(plan.titles) + notFitting,
                             //% "&Join"
                             qtTrId("kvted-unseparate-apply"), lines, plan.edits);
  if (dialog.exec() != QDialog::Accepted) {
    showMessage(qtTrId("kvted-op-cancelled"), 3000);
    return false;
  }
  applyEditsToDocument(*edit_->document(), plan.edits);
  reclassify();
  //% "Titles joined to their paragraphs: %1. Undo (Ctrl+Z) puts them back on their own lines."
  showMessage(qtTrId("kvted-unseparate-done").arg(plan.titles) + notFitting, 15000);
  return true;
}

bool EditorWindow::dropOptions() {
  if (!opened_) return false;
  std::vector<EditLine> lines;
  if (!currentLines(lines)) return false;
  std::vector<OptionField> fields = findOptionFields(lines);
  if (fields.empty()) {
    //% "The section has no option fields left; nothing was changed."
    showMessage(qtTrId("kvted-dropoptions-none"));
    return false;
  }
  DropOptionsDialog dialog(this, lines, std::move(fields));
  if (dialog.exec() != QDialog::Accepted || dialog.edits().empty()) {
    showMessage(qtTrId("kvted-op-cancelled"), 3000);
    return false;
  }
  int kept = 0, removed = 0;
  for (OptionChoice c : dialog.choices()) {
    kept += c == OptionChoice::kKeepText;
    removed += c == OptionChoice::kRemove;
  }
  applyEditsToDocument(*edit_->document(), dialog.edits());
  reclassify();
  //% "Option fields kept without brackets: %1; removed: %2. Undo (Ctrl+Z) brings them back."
  showMessage(qtTrId("kvted-dropoptions-done").arg(kept).arg(removed), 15000);
  return true;
}

bool EditorWindow::reformat() {
  if (!opened_) return false;
  std::vector<EditLine> lines;
  if (!currentLines(lines)) return false;
  const ReformatPlan plan = planReformat(lines, model_.tabFormat(), model_.french(), model_.lineColumns());
  if (plan.edits.empty()) {
    //% "Every paragraph is already wrapped to the line length; nothing was changed."
    showMessage(qtTrId("kvted-reformat-none"));
    return false;
  }
  ChangePreviewDialog dialog(this, qtTrId("kvted-cmd-reformat"),
                             //% "Paragraphs to wrap again to %1 columns: %2."
                             qtTrId("kvted-reformat-summary").arg(model_.lineColumns()).arg(plan.paragraphs),
                             //% "Re&format"
                             qtTrId("kvted-reformat-apply"), lines, plan.edits);
  if (dialog.exec() != QDialog::Accepted) {
    showMessage(qtTrId("kvted-op-cancelled"), 3000);
    return false;
  }
  applyEditsToDocument(*edit_->document(), plan.edits);
  reclassify();
  //% "Paragraphs wrapped again: %1. Undo (Ctrl+Z) brings the old lines back."
  showMessage(qtTrId("kvted-reformat-done").arg(plan.paragraphs), 15000);
  return true;
}

QString EditorWindow::editionsFile() const {
  if (!editionsFile_.isEmpty()) return editionsFile_;
  // The data folder: share/kvt beside the program's bin folder, or the
  // source tree's share/ when the program runs from a build.
  const QString installed = QCoreApplication::applicationDirPath() + "/../share/kvt/standards/current_editions.tsv";
  if (QFileInfo::exists(installed)) return QFileInfo(installed).absoluteFilePath();
#ifdef KVT_EDITOR_SHARE_DIR
  return QStringLiteral(KVT_EDITOR_SHARE_DIR "/standards/current_editions.tsv");
#else
  return installed;
#endif
}

bool EditorWindow::standardsCheck() {
  if (!opened_) return false;
  std::vector<EditLine> lines;
  if (!currentLines(lines)) return false;
  EditionsTable table;
  // The shipped table, then the user's own additions (which win).
  const QString shipped = editionsFile();
  const QString own = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/current_editions.tsv";
  for (const QString& path : {shipped, own}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      if (path == own) continue;
      //% "The list of current editions cannot be read: %1. Nothing was checked."
      showMessage(qtTrId("kvted-stdscheck-nofile").arg(QDir::toNativeSeparators(path)), 15000);
      return false;
    }
    const QByteArray bytes = file.readAll();
    std::string error;
    if (!table.read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error)) {
      //% "The list of current editions %1 is damaged (%2). Nothing was checked."
      showMessage(qtTrId("kvted-stdscheck-damaged").arg(QDir::toNativeSeparators(path), QString::fromStdString(error)),
                  15000);
      return false;
    }
  }
  const StandardsPlan plan = planStandardsCheck(lines, model_.tabFormat(), model_.french(), table);
  if (plan.references.empty()) {
    //% "The section cites no standards; nothing was changed."
    showMessage(qtTrId("kvted-stdscheck-none"));
    return false;
  }
  QStringList remarks;
  for (const StandardReference& r : plan.references) {
    if (r.status == StandardStatus::kCurrent) continue;
    QString what;
    //% "out of date, current edition %1"
    if (r.status == StandardStatus::kOutdated) what = qtTrId("kvted-stdscheck-outdated").arg(fromWindows(r.current));
    //% "withdrawn"
    else if (r.status == StandardStatus::kWithdrawn) what = qtTrId("kvted-stdscheck-withdrawn");
    //% "not in the list of current editions"
    else what = qtTrId("kvted-stdscheck-unknown");
    QString row = QString("%1  %2: %3").arg(r.line + 1, 5).arg(fromWindows(r.text), what);
    if (!r.title.empty()) row += " (" + fromWindows(r.title) + ")";
    remarks << row;
  }
  const int current = static_cast<int>(plan.references.size()) - plan.outdated - plan.withdrawn - plan.unknown;
  if (remarks.isEmpty()) {
    //% "Standards cited: %1, all at their current edition; nothing was changed."
    showMessage(qtTrId("kvted-stdscheck-allcurrent").arg(current), 15000);
    return false;
  }
  ChangePreviewDialog dialog(this, qtTrId("kvted-cmd-stdscheck"),
                             //% "Standards cited: %1; out of date: %2, withdrawn: %3, unknown: %4. Update changes only the out-of-date editions."
                             qtTrId("kvted-stdscheck-summary")
                                 .arg(plan.references.size())
                                 .arg(plan.outdated)
                                 .arg(plan.withdrawn)
                                 .arg(plan.unknown),
                             //% "&Update"
                             qtTrId("kvted-stdscheck-apply"), lines, plan.edits,
                             //% "References to check (line, designation, finding):"
                             qtTrId("kvted-stdscheck-remarks"), remarks);
  if (dialog.exec() != QDialog::Accepted || plan.edits.empty()) {
    showMessage(qtTrId("kvted-op-cancelled"), 3000);
    return false;
  }
  applyEditsToDocument(*edit_->document(), plan.edits);
  reclassify();
  //% "Editions brought up to date: %1; withdrawn or unknown left as written: %2. Undo (Ctrl+Z) brings the old editions back."
  showMessage(qtTrId("kvted-stdscheck-done").arg(plan.outdated).arg(plan.withdrawn + plan.unknown), 15000);
  return true;
}

bool EditorWindow::dropSpecNotes() {
  if (!opened_) return false;
  std::vector<EditLine> lines;
  if (!currentLines(lines)) return false;
  const DropNotesPlan plan = planDropSpecNotes(lines, model_.tabFormat(), model_.french());
  if (plan.notes == 0) {
    //% "The section has no spec notes; nothing was changed."
    showMessage(qtTrId("kvted-dropspecs-none"));
    return false;
  }
  const int removed = removedLineCount(plan.edits);
  ChangePreviewDialog dialog(this, qtTrId("kvted-cmd-dropspecs"),
                             //% "Spec notes to remove: %1 (%2 lines). Check them below; the text is changed only when you choose Remove."
                             qtTrId("kvted-dropspecs-summary").arg(plan.notes).arg(removed),
                             //% "&Remove"
                             qtTrId("kvted-dropspecs-apply"), lines, plan.edits);
  if (dialog.exec() != QDialog::Accepted) {
    //% "Nothing was changed."
    showMessage(qtTrId("kvted-op-cancelled"), 3000);
    return false;
  }
  applyEditsToDocument(*edit_->document(), plan.edits);
  reclassify();
  //% "Spec notes removed: %1 (%2 lines). Undo (Ctrl+Z) brings them back; save when you are satisfied."
  showMessage(qtTrId("kvted-dropspecs-done").arg(plan.notes).arg(removed), 15000);
  return true;
}

void EditorWindow::buildFindBar() {
  findBar_ = new QWidget(this);
  auto* v = new QVBoxLayout(findBar_);
  v->setContentsMargins(6, 4, 6, 4);
  auto* row = new QHBoxLayout;
  //% "Find:"
  auto* findLabel = new QLabel(qtTrId("kvted-find-label"), findBar_);
  findEdit_ = new QLineEdit(findBar_);
  findLabel->setBuddy(findEdit_);
  //% "Text to find in the section"
  findEdit_->setToolTip(qtTrId("kvted-find-tip"));
  //% "&Previous"
  auto* prev = new QPushButton(qtTrId("kvted-find-prev-button"), findBar_);
  //% "&Next"
  auto* next = new QPushButton(qtTrId("kvted-find-next-button"), findBar_);
  //% "Match &case"
  caseBox_ = new QCheckBox(qtTrId("kvted-match-case"), findBar_);
  auto* closeButton = new QToolButton(findBar_);
  closeButton->setText(QStringLiteral("\u00d7"));
  //% "Close the find bar (Esc)"
  closeButton->setToolTip(qtTrId("kvted-find-close"));
  row->addWidget(findLabel);
  row->addWidget(findEdit_, 1);
  row->addWidget(prev);
  row->addWidget(next);
  row->addWidget(caseBox_);
  row->addWidget(closeButton);
  v->addLayout(row);

  replaceRow_ = new QWidget(findBar_);
  auto* r = new QHBoxLayout(replaceRow_);
  r->setContentsMargins(0, 0, 0, 0);
  //% "Replace with:"
  auto* replaceLabel = new QLabel(qtTrId("kvted-replace-label"), replaceRow_);
  replaceEdit_ = new QLineEdit(replaceRow_);
  replaceLabel->setBuddy(replaceEdit_);
  //% "Text that replaces what is found"
  replaceEdit_->setToolTip(qtTrId("kvted-replace-tip"));
  //% "&Replace"
  auto* one = new QPushButton(qtTrId("kvted-replace-button"), replaceRow_);
  //% "Replace &All"
  auto* all = new QPushButton(qtTrId("kvted-replace-all-button"), replaceRow_);
  r->addWidget(replaceLabel);
  r->addWidget(replaceEdit_, 1);
  r->addWidget(one);
  r->addWidget(all);
  v->addWidget(replaceRow_);
  findBar_->hide();

  connect(findEdit_, &QLineEdit::returnPressed, this, [this] { findNext(false); });
  connect(replaceEdit_, &QLineEdit::returnPressed, this, [this] { replaceOne(); });
  connect(prev, &QPushButton::clicked, this, [this] { findNext(true); });
  connect(next, &QPushButton::clicked, this, [this] { findNext(false); });
  connect(one, &QPushButton::clicked, this, [this] { replaceOne(); });
  connect(all, &QPushButton::clicked, this, [this] { replaceAll(); });
  auto hide = [this] {
    findBar_->hide();
    edit_->setFocus();
  };
  connect(closeButton, &QToolButton::clicked, this, hide);
  auto* esc = new QAction(findBar_);
  esc->setShortcut(Qt::Key_Escape);
  esc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QAction::triggered, this, hide);
  findBar_->addAction(esc);
}

void EditorWindow::showFind(bool replace) {
  replaceRow_->setVisible(replace);
  findBar_->show();
  const QString selected = edit_->textCursor().selectedText();
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) findEdit_->setText(selected);
  findEdit_->setFocus();
  findEdit_->selectAll();
}

bool EditorWindow::findNext(bool backward) {
  const QString what = findEdit_->text();
  if (what.isEmpty()) {
    showFind(false);
    return false;
  }
  QTextDocument::FindFlags flags;
  if (backward) flags |= QTextDocument::FindBackward;
  if (caseBox_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  if (edit_->find(what, flags)) return true;
  // Wrap around once.
  QTextCursor c = edit_->textCursor();
  c.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
  const QTextCursor found = edit_->document()->find(what, c, flags);
  if (!found.isNull()) {
    edit_->setTextCursor(found);
    //% "Search went on from the other end of the section."
    showMessage(qtTrId("kvted-find-wrapped"), 3000);
    return true;
  }
  //% "\"%1\" was not found in the section."
  showMessage(qtTrId("kvted-not-found").arg(what));
  return false;
}

void EditorWindow::replaceOne() {
  const QString what = findEdit_->text();
  const QString with = replaceEdit_->text();
  const QChar bad = firstUntypable(with);
  if (!bad.isNull()) {
    showMessage(refusedCharacterMessage(bad));
    return;
  }
  QTextCursor c = edit_->textCursor();
  const Qt::CaseSensitivity cs = caseBox_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (c.hasSelection() && c.selectedText().compare(what, cs) == 0) {
    c.insertText(with);
    edit_->setTextCursor(c);
  }
  findNext(false);
}

void EditorWindow::replaceAll() {
  const QString what = findEdit_->text();
  const QString with = replaceEdit_->text();
  if (what.isEmpty()) return;
  const QChar bad = firstUntypable(with);
  if (!bad.isNull()) {
    showMessage(refusedCharacterMessage(bad));
    return;
  }
  QTextDocument::FindFlags flags;
  if (caseBox_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  QTextDocument* doc = edit_->document();
  QTextCursor edit(doc);
  edit.beginEditBlock();  // all replacements undo as one step
  int count = 0;
  QTextCursor at(doc);
  for (;;) {
    QTextCursor found = doc->find(what, at, flags);
    if (found.isNull()) break;
    found.insertText(with);
    at = found;
    ++count;
  }
  edit.endEditBlock();
  //% "%n replacement(s) made."
  showMessage(qtTrId("kvted-replaced", count));
}

void EditorWindow::goToLine() {
  bool ok = false;
  const int lines = edit_->document()->blockCount();
  //% "Go to Line"
  const QString title = qtTrId("kvted-goto-title");
  //% "Line (1 to %1):"
  const QString label = qtTrId("kvted-goto-label").arg(lines);
  const int n = QInputDialog::getInt(this, title, label,
                                     edit_->textCursor().blockNumber() + 1, 1, lines, 1, &ok);
  if (!ok) return;
  QTextCursor c(edit_->document()->findBlockByNumber(n - 1));
  edit_->setTextCursor(c);
  edit_->centerCursor();
  edit_->setFocus();
}

void EditorWindow::showMessage(const QString& text, int ms) { statusBar()->showMessage(text, ms); }

// ---- Loading and saving -----------------------------------------------------

void EditorWindow::loadBytes(std::string bytes) {
  model_.load(std::move(bytes));
  edit_->setTabFormat(model_.tabFormat());
  edit_->setLineColumns(model_.lineColumns());
  loadIntoDocument(*edit_->document(), model_.lines());
  // The lines just read are what the document holds: no need to read them
  // back out of it.
  classify(model_.lines());
  edit_->moveCursor(QTextCursor::Start);
  opened_ = true;
  updateTitle();
  updateStatus();
  // The marks once the window is up: opening the dictionary takes a moment.
  if (marksWanted_) {
    QTimer::singleShot(0, this, [this] {
      if (marksWanted_ && opened_) setSpellingMarks(true);
    });
  }
}

bool EditorWindow::openFile(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    //% "Cannot open the section file %1: %2"
    if (error) *error = qtTrId("kvted-cannot-open").arg(path, f.errorString());
    return false;
  }
  const QByteArray content = f.readAll();
  path_ = QFileInfo(path).absoluteFilePath();
  loadBytes(std::string(content.constData(), static_cast<std::size_t>(content.size())));
  return true;
}

void EditorWindow::serve(EditorService& service, const std::string& topic, const QString& indexDataPath) {
  session_ = std::make_unique<EditorSession>(service, topic, *this);
  indexDataPath_ = indexDataPath;
  updateTitle();
}

bool EditorWindow::currentBytes(std::string& out, QString* problem) {
  std::vector<EditLine> lines;
  int badLine = 0;
  QChar bad;
  if (!linesOfDocument(*edit_->document(), lines, &badLine, &bad)) {
    //% "Line %1 holds the character \"%2\", which is not in the section's DOS character set. Remove it before saving."
    if (problem) *problem = qtTrId("kvted-bad-char-line").arg(badLine).arg(QString(bad));
    return false;
  }
  WriteProblem wp;
  if (!model_.write(lines, out, &wp)) {
    //% "Line %1 is longer than 160 characters. Shorten it before saving."
    if (problem) *problem = qtTrId("kvted-line-too-long").arg(wp.line);
    return false;
  }
  return true;
}

bool EditorWindow::writeTo(const QString& path, QString* error) {
  std::string bytes;
  QString problem;
  if (!currentBytes(bytes, &problem)) {
    if (error) *error = problem;
    return false;
  }
  // A temporary file beside the target, renamed over it when complete.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) ||
      f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !f.commit()) {
    //% "The section could not be saved to %1: %2"
    if (error) *error = qtTrId("kvted-cannot-save").arg(path, f.errorString());
    return false;
  }
  return true;
}

PageGeometry EditorWindow::geometry() const {
  PageGeometry g;
  g.columns = model_.lineColumns();
  if (session_) {
    const auto& s = session_->settings();
    g.marginLeft = s.margins[0];
    g.marginTop = s.margins[1];
    g.marginRight = s.margins[2];
    g.marginBottom = s.margins[3];
    if (s.pageWidth > 0) g.lineLength = s.pageWidth;
  }
  return g;
}

int EditorWindow::pageCount() {
  std::vector<EditLine> lines;
  if (!linesOfDocument(*edit_->document(), lines)) return 0;
  return static_cast<int>(layoutPages(lines, headerLineCount(lines), geometry(), PrintOptions{}).size());
}

bool EditorWindow::save() {
  if (!opened_) return false;
  if (linkGone_ || (session_ == nullptr && path_.isEmpty())) return saveAs();
  QString error;
  if (!writeTo(path_, &error)) {
    QMessageBox::warning(this, windowTitle(), error);
    return false;
  }
  edit_->document()->setModified(false);
  if (linked()) {
    // The workbench reads the file when the reply arrives.
    if (session_->sendSave(saveReplyData(pageCount(), geometry())) != platform::kIpcOk) {
      //% "The section was written to %1, but the workbench could not be told. Keep the window open and save again, or save to a file of your choice."
      QMessageBox::warning(this, windowTitle(), qtTrId("kvted-reply-failed").arg(path_));
      return false;
    }
    savedOnce_ = true;
  }
  //% "Saved."
  showMessage(qtTrId("kvted-saved"), 3000);
  return true;
}

bool EditorWindow::saveAndClose() {
  if (!linked()) {
    if (edit_->document()->isModified() && !save()) return false;
    closing_ = true;
    close();
    return true;
  }
  QString error;
  if (!writeTo(path_, &error)) {
    QMessageBox::warning(this, windowTitle(), error);
    return false;
  }
  edit_->document()->setModified(false);
  session_->sendSaveExit(saveReplyData(pageCount(), geometry()));
  closing_ = true;
  close();
  return true;
}

bool EditorWindow::saveAs() {
  //% "Save Section As"
  const QString f = QFileDialog::getSaveFileName(this, qtTrId("kvted-save-as-title"), path_);
  if (f.isEmpty()) return false;
  QString error;
  if (!writeTo(f, &error)) {
    QMessageBox::warning(this, windowTitle(), error);
    return false;
  }
  if (!linked()) {
    path_ = f;
    edit_->document()->setModified(false);
  }
  //% "Saved to %1."
  showMessage(qtTrId("kvted-saved-to").arg(f), 5000);
  updateTitle();
  return true;
}

EditorWindow::CloseChoice EditorWindow::askSaveDiscardCancel() {
  QMessageBox box(QMessageBox::Warning, windowTitle(),
                  //% "The section %1 has changes that are not saved."
                  qtTrId("kvted-unsaved").arg(sectionLabel()), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  this);
  //% "Save keeps them, Discard drops them, Cancel goes back to editing."
  box.setInformativeText(qtTrId("kvted-unsaved-info"));
  box.setDefaultButton(QMessageBox::Save);
  const int r = box.exec();
  if (r == QMessageBox::Save) return CloseChoice::Save;
  if (r == QMessageBox::Discard) return CloseChoice::Discard;
  return CloseChoice::Cancel;
}

void EditorWindow::closeEvent(QCloseEvent* e) {
  if (closing_ || !opened_) {
    if (session_) session_->end();
    e->accept();
    return;
  }
  const bool modified = edit_->document()->isModified();
  if (linked()) {
    if (modified) {
      switch (askSaveDiscardCancel()) {
        case CloseChoice::Save: {
          QString error;
          if (!writeTo(path_, &error)) {
            QMessageBox::warning(this, windowTitle(), error);
            e->ignore();
            return;
          }
          session_->sendSaveExit(saveReplyData(pageCount(), geometry()));
          break;
        }
        case CloseChoice::Discard: session_->sendDiscard(); break;
        case CloseChoice::Cancel: e->ignore(); return;
      }
    } else if (savedOnce_) {
      // Ending after saves: the last save becomes the edited version.
      QString error;
      if (writeTo(path_, &error)) session_->sendSaveExit(saveReplyData(pageCount(), geometry()));
      else session_->sendDiscard();
    } else {
      session_->sendDiscard();
    }
    e->accept();
    return;
  }
  if (modified) {
    switch (askSaveDiscardCancel()) {
      case CloseChoice::Save:
        if (!save()) {
          e->ignore();
          return;
        }
        break;
      case CloseChoice::Discard: break;
      case CloseChoice::Cancel: e->ignore(); return;
    }
  }
  if (session_) session_->end();
  e->accept();
}

// ---- Print --------------------------------------------------------------------

bool EditorWindow::printToPdf(const QString& file, const PrintOptions& options, QString* error) {
  PrintJob job;
  if (!linesOfDocument(*edit_->document(), job.lines)) {
    //% "The section holds a character that cannot be printed."
    if (error) *error = qtTrId("kvted-print-bad-char");
    return false;
  }
  job.headerLines = headerLineCount(job.lines);
  job.geometry = geometry();
  job.options = options;
  job.title = sectionLabel();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  if (kvt::sectioneditor::printSection(printer, job) < 0) {
    //% "The PDF file %1 could not be written."
    if (error) *error = qtTrId("kvted-pdf-failed").arg(file);
    return false;
  }
  return true;
}

void EditorWindow::print() {
  PrintJob job;
  if (!linesOfDocument(*edit_->document(), job.lines)) return;
  job.headerLines = headerLineCount(job.lines);
  job.geometry = geometry();
  job.title = sectionLabel();
  QPrinter printer(QPrinter::HighResolution);
  if (QPrinterInfo::defaultPrinter().isNull() && QPrinterInfo::availablePrinters().isEmpty()) {
    //% "No printer is set up on this computer. You can print the section to a PDF file instead (File > Print to PDF)."
    showMessage(qtTrId("kvted-no-printer"), 10000);
  }
  QPrintDialog dialog(&printer, this);
  //% "Print Section"
  dialog.setWindowTitle(qtTrId("kvted-print-title"));
  if (dialog.exec() != QDialog::Accepted) return;
  if (printer.printRange() == QPrinter::PageRange) {
    job.options.firstPage = printer.fromPage();
    job.options.lastPage = printer.toPage();
  }
  //% "The section could not be printed: the printer did not start."
  if (kvt::sectioneditor::printSection(printer, job) < 0) QMessageBox::warning(this, windowTitle(), qtTrId("kvted-print-failed"));
}

// ---- The conversation -----------------------------------------------------------

bool EditorWindow::openFromSession() {
  if (opened_) {
    // Opened already: a second "/FILEOPEN" must not drop the user's edits.
    show();
    raise();
    activateWindow();
    return true;
  }
  QString file = session_ ? QString::fromStdString(session_->settings().fileSpec) : QString();
  if (file.isEmpty()) file = indexDataPath_;
  QString error;
  if (!openFile(file, &error)) {
    show();
    QMessageBox::critical(this, windowTitle(), error);
    return false;
  }
  if (session_ && session_->settings().systemFlags.find("[OPENWINDOWSFULL]") != std::string::npos) showMaximized();
  else show();
  raise();
  activateWindow();
  edit_->setFocus();
  return true;
}

void EditorWindow::openSection() {
  QTimer::singleShot(0, this, [this] { openFromSession(); });
}

void EditorWindow::runOperation(const std::string& command) {
  // The workbench keeps the conversation open: the user reviews the
  // result, then saves and closes as after editing by hand.
  QTimer::singleShot(0, this, [this, command] {
    if (!openFromSession()) return;
    if (command == "/DROPSPECS") dropSpecNotes();
    else if (command == "/GLOBREPL") globalReplace();
    else if (command == "/STDSCHECK") standardsCheck();
    else if (command == "/SPELLCHECK") spelling();
    else if (command == "/RENUMBER") renumber();
    else if (command == "/DROPOPTIONS") dropOptions();
    else if (command == "/REFORMAT") reformat();
    else if (command == "/SEPARATE_Y") separateTitles(true);
    else if (command == "/SEPARATE_N") separateTitles(false);
    else if (command == "/UNSEPARATE") unseparateTitles();
  });
}

void EditorWindow::printSection(const PrintOptions& options) {
  QTimer::singleShot(0, this, [this, options] {
    if (!opened_) {
      QString file = session_ ? QString::fromStdString(session_->settings().fileSpec) : QString();
      if (file.isEmpty()) file = indexDataPath_;
      QString error;
      if (!openFile(file, &error)) {
        QMessageBox::critical(this, windowTitle(), error);
        return;
      }
    }
    // A PDF file instead of the printer when the environment asks for one
    // (scripts and tests).
    const QString pdf = qEnvironmentVariable("KVT_EDITOR_PRINT_PDF");
    if (!pdf.isEmpty()) {
      QString error;
      if (!printToPdf(pdf, options, &error)) QMessageBox::warning(this, windowTitle(), error);
      return;
    }
    if (QPrinterInfo::defaultPrinter().isNull()) {
      show();
      QMessageBox::warning(this, windowTitle(),
                           //% "The section %1 could not be printed: no printer is set up on this computer. Set up a printer, or print to a PDF file with File > Print to PDF."
                           qtTrId("kvted-no-printer-command").arg(sectionLabel()));
      return;
    }
    PrintJob job;
    if (!linesOfDocument(*edit_->document(), job.lines)) return;
    job.headerLines = headerLineCount(job.lines);
    job.geometry = geometry();
    job.options = options;
    job.title = sectionLabel();
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    if (kvt::sectioneditor::printSection(printer, job) < 0) QMessageBox::warning(this, windowTitle(), qtTrId("kvted-print-failed"));
  });
}

void EditorWindow::commandNotAvailable(const std::string& command) {
  QTimer::singleShot(0, this, [this, command] {
    if (!opened_) openSection();
    show();
    QMessageBox::information(this, windowTitle(),
                             //% "%1 (%2) is not available yet in this editor. The section is open for editing by hand."
                             qtTrId("kvted-not-available").arg(commandTitle(command), QString::fromStdString(command)));
  });
}

// The workbench's shutdown or the end of its link can come while a modal
// dialog is open (an operation's preview, the no-printer warning of a print
// run): the dialog lives on the stack of the code that waits for it, so the
// window closes only once no modal dialog is left, and the person has
// answered it.
constexpr int kModalRetryMs = 100;

void EditorWindow::shutdownRequested() {
  QTimer::singleShot(0, this, [this] {
    if (QApplication::activeModalWidget() != nullptr) {
      QTimer::singleShot(kModalRetryMs, this, [this] { shutdownRequested(); });
      return;
    }
    if (opened_ && edit_->document()->isModified()) {
      //% "The workbench closed section %1 while it had unsaved changes."
      offerRescue(qtTrId("kvted-shutdown-unsaved").arg(sectionLabel()));
      return;
    }
    closing_ = true;
    close();
  });
}

void EditorWindow::linkLost() {
  QTimer::singleShot(0, this, [this] {
    linkGone_ = true;
    updateTitle();
    if (QApplication::activeModalWidget() != nullptr) {
      QTimer::singleShot(kModalRetryMs, this, [this] { linkLost(); });
      return;
    }
    if (opened_ && edit_->document()->isModified()) {
      //% "The workbench is no longer connected to section %1."
      offerRescue(qtTrId("kvted-link-lost").arg(sectionLabel()));
      return;
    }
    closing_ = true;
    close();
  });
}

void EditorWindow::offerRescue(const QString& why) {
  linkGone_ = true;
  updateTitle();
  show();
  raise();
  QMessageBox box(QMessageBox::Warning, windowTitle(), why, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  this);
  //% "Your text is still here. Save it to a file of your choice so that nothing is lost, or discard it. Cancel keeps the window open."
  box.setInformativeText(qtTrId("kvted-rescue-info"));
  box.setDefaultButton(QMessageBox::Save);
  const int r = box.exec();
  if (r == QMessageBox::Save) {
    if (saveAs()) {
      edit_->document()->setModified(false);
      closing_ = true;
      close();
    }
  } else if (r == QMessageBox::Discard) {
    closing_ = true;
    close();
  }
}

void EditorWindow::moveRequested(int left, int top) { move(left, top); }

void EditorWindow::resizeRequested(const std::string& how, int width, int height) {
  if (how == "MAX") showMaximized();
  else if (how == "MIN") showMinimized();
  else {
    if (isMaximized() || isMinimized()) showNormal();
    if (width > 100 && height > 100) resize(width, height);
  }
}

void EditorWindow::activeChanged(bool active) {
  if (active && isVisible()) {
    raise();
    activateWindow();
  }
}

void EditorWindow::settingsChanged() { updateTitle(); }

// ---- Title and status -------------------------------------------------------------

QString EditorWindow::sectionLabel() const {
  if (session_ && !session_->settings().sectionName.empty()) return fromWindows(session_->settings().sectionName);
  if (!path_.isEmpty()) return QFileInfo(path_).fileName();
  return QString::fromStdString(session_ ? session_->topic() : std::string());
}

void EditorWindow::updateTitle() {
  QString title = sectionLabel();
  if (session_ && !session_->settings().projectName.empty()) {
    //% "%1 of Project %2"
    title = qtTrId("kvted-title-project").arg(title, QFileInfo(fromWindows(session_->settings().projectName)).fileName());
  }
  //% " (not connected to the workbench)"
  if (linkGone_) title += qtTrId("kvted-title-unlinked");
  setWindowTitle(title + QStringLiteral("[*] \u2014 kvt-editor"));
  setWindowModified(edit_->document()->isModified());
  if (formatLabel_) formatLabel_->setText(QString::fromUtf8(section::tabFormatName(model_.tabFormat(), uiFrench()).data()));
}

void EditorWindow::reclassify() {
  std::vector<EditLine> lines;
  linesOfDocument(*edit_->document(), lines);
  // Lines with characters that have no DOS byte cannot come in through the
  // editor; a failed conversion leaves the last classification.
  if (lines.empty() && edit_->document()->blockCount() > 1) return;
  classify(lines);
}

void EditorWindow::classify(const std::vector<EditLine>& lines) {
  auto infos = classifyLines(lines, model_.tabFormat(), model_.french());
  edit_->setHeaderLines(headerLineCount(lines));
  highlighter_->setInfos(std::move(infos), model_.tabFormat());
  updateStatus();
}

void EditorWindow::updateStatus() {
  const QTextCursor c = edit_->textCursor();
  const QTextBlock b = c.block();
  const int line = b.blockNumber() + 1;
  const int column = c.positionInBlock() + 1;
  //% "Line %1, Col %2"
  posLabel_->setText(qtTrId("kvted-status-pos").arg(line).arg(column));
  int level = blockLevel(b);
  if (level > 0) {
    const int col = section::tabColumn(model_.tabFormat(), level);
    const QString t = b.text();
    int spaces = 0;
    while (spaces < t.size() && t.at(spaces) == QLatin1Char(' ')) ++spaces;
    if (col > 1 && spaces < col - 1) level = 0;  // written untabbed
  }
  if (level > 0) {
    //% "Level %1"
    levelLabel_->setText(qtTrId("kvted-status-level").arg(level));
  } else {
    //% "Untabbed"
    levelLabel_->setText(qtTrId("kvted-status-untabbed"));
  }
  const auto& infos = highlighter_->infos();
  const int index = b.blockNumber();
  QString place;
  if (static_cast<std::size_t>(index) < infos.size()) {
    //% "Header"
    if (infos[static_cast<std::size_t>(index)].kind == LineKind::kHeader) place = qtTrId("kvted-status-header");
    else place = dosToQString(structuralPlace(infos, index));
  }
  placeLabel_->setText(place);
}

}  // namespace kvt::sectioneditor
