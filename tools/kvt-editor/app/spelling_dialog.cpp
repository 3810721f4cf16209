#include "spelling_dialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "section_edit.h"
#include "text_bridge.h"

namespace kvt::sectioneditor {

SpellingDialog::SpellingDialog(QWidget* parent, SectionEdit* edit, SpellChecker& checker, std::set<std::string>& ignored,
                               SpellingPlan plan, std::function<void()> changedWords)
    : QDialog(parent), edit_(edit), checker_(checker), ignored_(ignored), plan_(std::move(plan)),
      changedWords_(std::move(changedWords)) {
  setWindowTitle(qtTrId("kvted-cmd-spellcheck"));
  auto* layout = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  heading_->setWordWrap(true);
  layout->addWidget(heading_);
  context_ = new QLabel(this);
  context_->setTextFormat(Qt::RichText);
  context_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  context_->setFrameShape(QFrame::StyledPanel);
  context_->setMargin(6);
  context_->setMinimumWidth(context_->fontMetrics().horizontalAdvance(QString(64, QLatin1Char('M'))));
  //% "The word in its line of the section"
  context_->setToolTip(qtTrId("kvted-spell-context-tip"));
  layout->addWidget(context_);

  auto* grid = new QGridLayout;
  //% "Change &to:"
  auto* changeLabel = new QLabel(qtTrId("kvted-spell-change-to"), this);
  changeTo_ = new QLineEdit(this);
  changeLabel->setBuddy(changeTo_);
  //% "The word that takes the place of the one not in the dictionary"
  changeTo_->setToolTip(qtTrId("kvted-spell-change-to-tip"));
  //% "&Suggestions:"
  auto* suggestLabel = new QLabel(qtTrId("kvted-spell-suggestions"), this);
  suggestions_ = new QListWidget(this);
  suggestLabel->setBuddy(suggestions_);
  //% "Words of the dictionary close to the one found; Enter or a double-click changes to the chosen one"
  suggestions_->setToolTip(qtTrId("kvted-spell-suggestions-tip"));
  grid->addWidget(changeLabel, 0, 0);
  grid->addWidget(changeTo_, 0, 1);
  grid->addWidget(suggestLabel, 1, 0, Qt::AlignTop);
  grid->addWidget(suggestions_, 1, 1);

  auto* buttons = new QVBoxLayout;
  auto button = [&](const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, this);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  //% "&Ignore"
  ignoreButton_ = button(qtTrId("kvted-spell-ignore"),
                         //% "Leave the word as it is here and go to the next one"
                         qtTrId("kvted-spell-ignore-tip"));
  //% "I&gnore All"
  ignoreAllButton_ = button(qtTrId("kvted-spell-ignore-all"),
                            //% "Leave the word as it is everywhere in this section until the editor ends"
                            qtTrId("kvted-spell-ignore-all-tip"));
  //% "&Add to Dictionary"
  addButton_ = button(qtTrId("kvted-spell-add"),
                      //% "Add the word to your personal dictionary; it is never marked again"
                      qtTrId("kvted-spell-add-tip"));
  buttons->addSpacing(8);
  //% "&Change"
  changeButton_ = button(qtTrId("kvted-spell-change"),
                         //% "Put the word in the Change to field in its place (one undo step)"
                         qtTrId("kvted-spell-change-tip"));
  //% "Change A&ll"
  changeAllButton_ = button(qtTrId("kvted-spell-change-all"),
                            //% "Change the word everywhere it stands in the section (one undo step)"
                            qtTrId("kvted-spell-change-all-tip"));
  buttons->addStretch(1);
  //% "Close"
  closeButton_ = button(qtTrId("kvted-spell-close"),
                        //% "End the spelling check (Esc); the changes made stay and can be undone"
                        qtTrId("kvted-spell-close-tip"));
  changeButton_->setDefault(true);
  grid->addLayout(buttons, 0, 2, 2, 1);
  layout->addLayout(grid, 1);
  progress_ = new QLabel(this);
  progress_->setWordWrap(true);
  layout->addWidget(progress_);

  connect(ignoreButton_, &QPushButton::clicked, this, &SpellingDialog::ignoreOnce);
  connect(ignoreAllButton_, &QPushButton::clicked, this, &SpellingDialog::ignoreAll);
  connect(addButton_, &QPushButton::clicked, this, &SpellingDialog::addToDictionary);
  connect(changeButton_, &QPushButton::clicked, this, &SpellingDialog::changeOnce);
  connect(changeAllButton_, &QPushButton::clicked, this, &SpellingDialog::changeAll);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(suggestions_, &QListWidget::currentTextChanged, this, [this](const QString& s) {
    if (!s.isEmpty()) changeTo_->setText(s);
  });
  connect(suggestions_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { changeOnce(); });
  connect(changeTo_, &QLineEdit::textChanged, this, [this](const QString& s) {
    const bool can = !finished() && !s.isEmpty();
    changeButton_->setEnabled(can);
    changeAllButton_->setEnabled(can);
    // Enter changes when there is something to change to, else passes on.
    (can ? changeButton_ : ignoreButton_)->setDefault(true);
  });
  showCurrent();
}

std::string SpellingDialog::currentWord() const { return finished() ? std::string() : plan_.words[index_].word; }

bool SpellingDialog::stillThere(const Misspelling& m) const {
  const QTextBlock b = edit_->document()->findBlockByNumber(m.line);
  if (!b.isValid()) return false;
  return b.text().mid(m.column, static_cast<qsizetype>(m.word.size())) == dosToQString(m.word);
}

void SpellingDialog::showCurrent() {
  while (index_ < plan_.words.size()) {
    const Misspelling& m = plan_.words[index_];
    if (ignored_.count(m.word) == 0 && !checker_.correct(m.word) && stillThere(m)) break;
    ++index_;
  }
  const bool done = finished();
  for (QPushButton* b : {ignoreButton_, ignoreAllButton_, addButton_, changeButton_, changeAllButton_}) b->setEnabled(!done);
  changeTo_->setEnabled(!done);
  suggestions_->setEnabled(!done);
  if (done) {
    //% "The spelling check is complete."
    heading_->setText(qtTrId("kvted-spell-complete"));
    context_->clear();
    changeTo_->clear();
    suggestions_->clear();
    //% "Changed: %1, ignored: %2, added to your dictionary: %3."
    progress_->setText(qtTrId("kvted-spell-tally").arg(tally_.changed).arg(tally_.ignored).arg(tally_.added));
    closeButton_->setDefault(true);
    closeButton_->setFocus();
    return;
  }
  const Misspelling& m = plan_.words[index_];
  const QString word = dosToQString(m.word);
  //% "Not in the dictionary (%1), line %2:"
  heading_->setText(qtTrId("kvted-spell-not-found").arg(QString::fromStdString(checker_.dictionaryName())).arg(m.line + 1));
  // The line around the word, the word marked.
  const QString text = edit_->document()->findBlockByNumber(m.line).text();
  const int from = std::max(0, m.column - 40);
  const int to = std::min(static_cast<int>(text.size()), m.column + static_cast<int>(word.size()) + 40);
  QString before = text.mid(from, m.column - from);
  int lead = 0;
  while (lead < before.size() && before.at(lead) == QLatin1Char(' ')) ++lead;
  before = before.mid(lead);
  const QString after = text.mid(m.column + word.size(), to - m.column - word.size());
  context_->setText(QStringLiteral("<span style='white-space:pre'>%1<b style='color:#c00000'>%2</b>%3</span>")
                        .arg((text.left(from).trimmed().isEmpty() ? QString() : QStringLiteral("\u2026")) + before.toHtmlEscaped(),
                             word.toHtmlEscaped(),
                             after.toHtmlEscaped() + (to < text.size() ? QStringLiteral("\u2026") : QString())));
  suggestions_->clear();
  const std::vector<std::string> s = checker_.suggestions(m.word);
  for (const std::string& w : s) suggestions_->addItem(dosToQString(w));
  if (s.empty()) {
    //% "(no suggestions)"
    auto* none = new QListWidgetItem(qtTrId("kvted-spell-no-suggestions"), suggestions_);
    none->setFlags(Qt::NoItemFlags);
    changeTo_->setText(word);
    changeTo_->selectAll();
    changeTo_->setFocus();
  } else {
    suggestions_->setCurrentRow(0);
    changeTo_->setText(dosToQString(s.front()));
    suggestions_->setFocus();
  }
  int places = 0, remaining = 0;
  for (std::size_t i = index_; i < plan_.words.size(); ++i) {
    if (plan_.words[i].word == m.word) ++places;
  }
  for (std::size_t i = index_; i < plan_.words.size(); ++i) {
    if (ignored_.count(plan_.words[i].word) == 0) ++remaining;
  }
  //% "Places left to look at: %1. This word stands %2 time(s) from here on; Change All changes them all."
  progress_->setText(qtTrId("kvted-spell-progress").arg(remaining).arg(places));
  // The word selected in the text, so that it is seen in its place.
  const QTextBlock b = edit_->document()->findBlockByNumber(m.line);
  QTextCursor c(b);
  c.setPosition(b.position() + m.column);
  c.setPosition(b.position() + m.column + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
  edit_->setTextCursor(c);
  edit_->centerCursor();
}

void SpellingDialog::ignoreOnce() {
  if (finished()) return;
  ++tally_.ignored;
  ++index_;
  showCurrent();
}

void SpellingDialog::ignoreAll() {
  if (finished()) return;
  const std::string word = plan_.words[index_].word;
  for (std::size_t i = index_; i < plan_.words.size(); ++i) {
    if (plan_.words[i].word == word) ++tally_.ignored;
  }
  ignored_.insert(word);
  if (changedWords_) changedWords_();
  showCurrent();
}

void SpellingDialog::addToDictionary() {
  if (finished()) return;
  std::string error;
  if (!checker_.addToPersonal(plan_.words[index_].word, &error)) {
    QMessageBox::warning(this, windowTitle(),
                         //% "The word could not be added to your dictionary %1 (%2). It is ignored for now."
                         qtTrId("kvted-spell-add-failed").arg(QString::fromStdString(checker_.personalPath()),
                                                              QString::fromStdString(error)));
    ignoreAll();
    return;
  }
  ++tally_.added;
  if (changedWords_) changedWords_();
  showCurrent();
}

std::string SpellingDialog::replacementText(bool* ok) {
  const QString with = changeTo_->text();
  const QChar bad = firstUntypable(with);
  std::string dos;
  *ok = bad.isNull() && qstringToDos(with, dos) && !dos.empty();
  if (!bad.isNull()) QMessageBox::information(this, windowTitle(), refusedCharacterMessage(bad));
  return dos;
}

bool SpellingDialog::replaceAt(std::size_t i, const std::string& with) {
  Misspelling& m = plan_.words[i];
  if (!stillThere(m)) return false;
  const QTextBlock b = edit_->document()->findBlockByNumber(m.line);
  QTextCursor c(b);
  // The new word takes the look (bold, underline) of the old one's first
  // character.
  c.setPosition(b.position() + m.column + 1);
  const QTextCharFormat format = c.charFormat();
  c.setPosition(b.position() + m.column);
  c.setPosition(b.position() + m.column + static_cast<int>(m.word.size()), QTextCursor::KeepAnchor);
  c.insertText(dosToQString(with), format);
  // Later words of the same line move with the change.
  const int delta = static_cast<int>(with.size()) - static_cast<int>(m.word.size());
  for (std::size_t j = i + 1; j < plan_.words.size() && plan_.words[j].line == m.line; ++j) {
    if (plan_.words[j].column > m.column) plan_.words[j].column += delta;
  }
  ++tally_.changed;
  return true;
}

void SpellingDialog::changeOnce() {
  if (finished()) return;
  bool ok = false;
  const std::string with = replacementText(&ok);
  if (!ok) return;
  replaceAt(index_, with);
  ++index_;
  showCurrent();
}

void SpellingDialog::changeAll() {
  if (finished()) return;
  bool ok = false;
  const std::string with = replacementText(&ok);
  if (!ok) return;
  const std::string word = plan_.words[index_].word;
  QTextCursor group(edit_->document());
  group.beginEditBlock();  // every place of the word: one undo step
  for (std::size_t i = index_; i < plan_.words.size(); ++i) {
    if (plan_.words[i].word == word) replaceAt(i, with);
  }
  group.endEditBlock();
  ++index_;
  showCurrent();
}

}  // namespace kvt::sectioneditor
