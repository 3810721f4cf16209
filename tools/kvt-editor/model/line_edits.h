// A change to a section's lines, as the editor's operations propose it:
// a run of lines replaced by others. Operations compute their edits on the
// editor's lines without touching them; the window shows them to the user
// first and then applies all of them as one undo step.
//
// Edits of one plan never overlap and are ordered by `first`. Lines an
// operation does not name are left as they are, so they keep their origin
// and are written back with their original bytes.
#pragma once

#include <string>
#include <vector>

#include "section_document.h"

namespace kvt::sectioneditor {

struct LineEdit {
  int first = 0;                   // 0-based index of the first line replaced
  int count = 0;                   // lines replaced (0: an insertion before `first`)
  std::vector<EditLine> lines;     // what stands there afterwards (empty: removed)
};

// The lines after the edits (the model's own form of what the window does
// to its text document).
std::vector<EditLine> applyEdits(const std::vector<EditLine>& lines, const std::vector<LineEdit>& edits);

// Counts for the summary of a plan.
int removedLineCount(const std::vector<LineEdit>& edits);

}  // namespace kvt::sectioneditor
