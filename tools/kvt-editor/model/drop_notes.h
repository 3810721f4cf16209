// Drop specifier's notes: every spec note of the body (its keyword line
// "SPEC NOTE" / "REDACTEUR" and the lines that continue it) is removed.
//
// A note that stands on lines of its own goes with its lines; when blank
// lines stood on both sides of it, the blank after it goes too, so that the
// text around keeps one blank line. A note written beside an article title
// (the two-column layout) leaves the title: only the part of those lines
// from the paragraph column on is removed. The header is never touched.
#pragma once

#include <vector>

#include "line_edits.h"

namespace kvt::sectioneditor {

struct DropNotesPlan {
  int notes = 0;                // spec notes found
  std::vector<LineEdit> edits;  // one per note, in order
};

DropNotesPlan planDropSpecNotes(const std::vector<EditLine>& lines, int tabFormat, bool french);

}  // namespace kvt::sectioneditor
