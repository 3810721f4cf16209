// Renumber: the articles of each PART are numbered in order (1.1, 1.2, ...
// under PART 1; 2.1, ... under PART 2) and the numbered paragraphs at each
// level of an article (.1, .2, ...; a deeper level starts again at .1
// under each paragraph above it). Spec notes are not numbered.
//
// Numbers keep their columns: a longer or shorter number takes its room
// from, or gives it to, the spaces after it, so the title text and the
// paragraph text stay where they were (at least one space stays). A title
// beside its first paragraph never pushes the paragraph: when there is no
// room in the margin the title keeps its number and is named in `noRoom`.
// Bold and underline on a number stay on the new number.
//
// References to articles in the text ("see 1.3") are not changed; those
// that name an article whose number changed are listed for the user.
#pragma once

#include <string>
#include <vector>

#include "line_edits.h"

namespace kvt::sectioneditor {

struct CrossReference {
  int line = 0;              // 0-based line index
  std::string number;        // the article number as written in the text
  std::string nowNumbered;   // the number that article has after renumbering
};

struct RenumberPlan {
  int articles = 0;          // article numbers changed
  int paragraphs = 0;        // paragraph numbers changed
  std::vector<int> noRoom;   // lines whose title number could not change
  std::vector<CrossReference> references;
  std::vector<LineEdit> edits;  // one per changed line
};

RenumberPlan planRenumber(const std::vector<EditLine>& lines, int tabFormat, bool french);

}  // namespace kvt::sectioneditor
