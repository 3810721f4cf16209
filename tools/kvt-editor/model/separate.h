// Separate and unseparate article titles.
//
// In the two-column layout an article title stands in the margin (left of
// the paragraph column) on the lines of its first paragraph. Separating
// puts the title's margin text on lines of its own above the paragraph,
// with a blank line between them or without; the paragraph's lines keep
// their text at its columns (the margin becomes spaces), and a line that
// held only title text goes away with it moved up. Unseparating joins a
// title on lines of its own (an article number at column 1, every line
// within the margin, then at most one blank line) back onto the lines of
// the paragraph that follows; a title whose lines do not fit the margin
// (one space must stay before the paragraph column) is left and counted.
// Bold and underline go with their characters. The ZIR format has titles
// on lines of their own only: there is nothing to do in it.
#pragma once

#include <vector>

#include "line_edits.h"

namespace kvt::sectioneditor {

struct SeparatePlan {
  int titles = 0;          // titles moved
  int notFitting = 0;      // titles left on their lines (unseparate: no room in the margin)
  std::vector<LineEdit> edits;
};

SeparatePlan planSeparate(const std::vector<EditLine>& lines, int tabFormat, bool french, bool blankLine);
SeparatePlan planUnseparate(const std::vector<EditLine>& lines, int tabFormat, bool french);

}  // namespace kvt::sectioneditor
