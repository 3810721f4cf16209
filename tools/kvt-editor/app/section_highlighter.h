// Shows what each line is: PART headings, article titles, paragraph
// numbers, spec notes (in their own colour), directives and fill-in
// option fields. The kinds come from the editor's line classification,
// recomputed shortly after the text changes; the colours are display only
// and never reach the section text.
#pragma once

#include <QSyntaxHighlighter>
#include <set>
#include <string>
#include <vector>

#include "line_kinds.h"

class QPlainTextEdit;
class QTextCursor;

namespace kvt::sectioneditor {

class SpellChecker;

class SectionHighlighter : public QSyntaxHighlighter {
 public:
  explicit SectionHighlighter(QTextDocument* doc);

  // New kinds for all lines; only the lines whose look changes are
  // highlighted again.
  void setInfos(std::vector<LineInfo> infos, int tabFormat);
  const std::vector<LineInfo>& infos() const { return infos_; }

  // Words the checker does not know (and that are not in `ignored`) get a
  // wavy red underline; null turns the marks off. Both stay owned by the
  // caller. The word being typed at the cursor of `view` is marked only
  // once the cursor leaves it.
  void setSpelling(SpellChecker* checker, const std::set<std::string>* ignored, const QPlainTextEdit* view);
  bool spellingOn() const { return checker_ != nullptr; }
  // To be called when the cursor of the view moves: marks the word that
  // was being typed when the cursor has left it.
  void cursorMoved(const QTextCursor& cursor);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  std::vector<LineInfo> infos_;
  int paragraphColumn_ = 22;
  bool wholeLineTitles_ = false;  // ZIR format: a title is the whole line
  SpellChecker* checker_ = nullptr;
  const std::set<std::string>* ignored_ = nullptr;
  const QPlainTextEdit* view_ = nullptr;
  int typingBlock_ = -1;   // block whose word at the cursor is not marked yet
  int typingColumn_ = -1;  // where that word ends

  void markMisspelled(const QString& text, const LineInfo& info);
};

// The look of a word the dictionaries do not know.
QTextCharFormat misspelledFormat(QTextCharFormat base);

// Colours, also used by the legend in the status bar's tooltip.
QColor specNoteColor();
QColor partColor();
QColor titleColor();
QColor numberColor();

}  // namespace kvt::sectioneditor
