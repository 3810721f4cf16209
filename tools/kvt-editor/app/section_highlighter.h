// Shows what each line is: PART headings, article titles, paragraph
// numbers, spec notes (in their own colour), directives and fill-in
// option fields. The kinds come from the editor's line classification,
// recomputed shortly after the text changes; the colours are display only
// and never reach the section text.
#pragma once

#include <QSyntaxHighlighter>
#include <vector>

#include "line_kinds.h"

namespace kvt::sectioneditor {

class SectionHighlighter : public QSyntaxHighlighter {
 public:
  explicit SectionHighlighter(QTextDocument* doc);

  // New kinds for all lines; only the lines whose look changes are
  // highlighted again.
  void setInfos(std::vector<LineInfo> infos, int tabFormat);
  const std::vector<LineInfo>& infos() const { return infos_; }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  std::vector<LineInfo> infos_;
  int paragraphColumn_ = 22;
  bool wholeLineTitles_ = false;  // ZIR format: a title is the whole line
};

// Colours, also used by the legend in the status bar's tooltip.
QColor specNoteColor();
QColor partColor();
QColor titleColor();
QColor numberColor();

}  // namespace kvt::sectioneditor
