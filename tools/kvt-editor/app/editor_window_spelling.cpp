// The editor window's spelling: the checker of the section's language,
// the marks under unknown words, and the spelling dialog.
#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QStatusBar>

#include "editor_window.h"
#include "line_kinds.h"
#include "section_edit.h"
#include "section_highlighter.h"
#include "spelling.h"
#include "spelling_dialog.h"
#include "text_bridge.h"

namespace kvt::sectioneditor {

SpellChecker* EditorWindow::spellChecker() {
  const bool french = model_.french();
  if (checker_ && checkerReady_ && checker_->french() == french) return checker_.get();
  // Another language, or a dictionary that could not be opened before:
  // (again) from the start.
  highlighter_->setSpelling(nullptr, nullptr, nullptr);
  checker_ = std::make_unique<SpellChecker>();
  std::string error;
  checkerReady_ = checker_->open(french, personalDictionaryPath(french), &error);
  if (checkerReady_) return checker_.get();
  if (!checker_->isOpen()) {
    showMessage(french ?
                       //% "Spelling cannot be checked: no French dictionary is installed (Debian package hunspell-fr)."
                       qtTrId("kvted-spell-no-french")
                       //% "Spelling cannot be checked: no English dictionary is installed (Debian package hunspell-en-ca or hunspell-en-us)."
                       : qtTrId("kvted-spell-no-english"),
                15000);
  } else {
    //% "Spelling cannot be checked: your personal dictionary %1 cannot be read. Check its permissions."
    showMessage(qtTrId("kvted-spell-personal-unreadable").arg(QDir::toNativeSeparators(QString::fromStdString(checker_->personalPath()))),
                15000);
  }
  return nullptr;
}

void EditorWindow::setSpellingMarks(bool on) {
  marksWanted_ = on;
  if (marksAction_ && marksAction_->isChecked() != on) marksAction_->setChecked(on);
  if (!opened_) return;
  if (!on) {
    highlighter_->setSpelling(nullptr, nullptr, nullptr);
    return;
  }
  if (SpellChecker* c = spellChecker()) highlighter_->setSpelling(c, &ignoredWords_, edit_);
}

bool EditorWindow::spelling() {
  if (!opened_) return false;
  SpellChecker* checker = spellChecker();
  if (!checker) return false;
  std::vector<EditLine> lines;
  if (!currentLines(lines)) return false;
  const std::vector<LineInfo> infos = classifyLines(lines, model_.tabFormat(), model_.french());
  SpellingPlan plan = planSpelling(lines, infos, *checker, ignoredWords_);
  const QString dictionary = QString::fromStdString(checker->dictionaryName());
  if (plan.words.empty()) {
    //% "Spelling checked (%1): %2 words, all in the dictionary. Nothing was changed."
    showMessage(qtTrId("kvted-spell-none").arg(dictionary).arg(plan.checked), 15000);
    return false;
  }
  const QTextCursor before = edit_->textCursor();
  SpellingDialog dialog(this, edit_, *checker, ignoredWords_, std::move(plan), [this] {
    if (highlighter_->spellingOn()) highlighter_->rehighlight();
  });
  dialog.exec();
  const SpellingTally t = dialog.tally();
  if (t.changed == 0) edit_->setTextCursor(before);
  reclassify();
  //% "Spelling (%1): changed %2, ignored %3, added to your dictionary %4. Ctrl+Z undoes each change."
  showMessage(qtTrId("kvted-spell-done").arg(dictionary).arg(t.changed).arg(t.ignored).arg(t.added), 15000);
  return t.changed > 0;
}

}  // namespace kvt::sectioneditor
