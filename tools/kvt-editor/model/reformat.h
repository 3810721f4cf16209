// Reformat: every numbered paragraph and spec note of the body is wrapped
// again to the section's line length. The first line keeps its number (or
// keyword) at its column and its text column; the following lines stand at
// the paragraph's continuation column (that of its second line as it is,
// else its text column). Words are joined with one space, except that two
// spaces after a full stop stay; bold and underline stay on their
// characters, and a run that crossed a line end goes on over the space
// that joins the words. Header, PART headings, titles and the paragraphs
// beside them, tables, free text and directives are left as they are; a
// word longer than a line stands on a line of its own.
#pragma once

#include <vector>

#include "line_edits.h"

namespace kvt::sectioneditor {

struct ReformatPlan {
  int paragraphs = 0;           // paragraphs whose lines change
  std::vector<LineEdit> edits;  // one per paragraph
};

ReformatPlan planReformat(const std::vector<EditLine>& lines, int tabFormat, bool french, int lineColumns);

}  // namespace kvt::sectioneditor
