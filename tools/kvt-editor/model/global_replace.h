// Global replace: every match of a text over the whole section replaced
// by another, with match case and whole words. Header lines are left alone
// unless asked; the signature line never is.
//
// Texts are DOS bytes. Without match case, ASCII letters and the accented
// letters that have both cases in the DOS set (é/É, ç/Ç, ü/Ü, ...) match
// either case. A match lies within a line's text (never in the
// indentation of a tabbed line) and the replacement takes the bold and
// underline of the match's first character, so runs stay on their words.
// A line that the replacement would make longer than 160 bytes is left as
// it is and counted in `tooLong`.
#pragma once

#include <string>
#include <vector>

#include "line_edits.h"

namespace kvt::sectioneditor {

struct ReplaceOptions {
  std::string find;            // DOS bytes; empty finds nothing
  std::string replacement;     // DOS bytes
  bool matchCase = false;
  bool wholeWords = false;
  bool includeHeader = false;
};

struct ReplacePlan {
  int matches = 0;             // matches replaced by the edits
  int tooLong = 0;             // lines left as they were: they would pass 160 bytes
  std::vector<LineEdit> edits; // one per changed line
};

ReplacePlan planGlobalReplace(const std::vector<EditLine>& lines, int tabFormat, const ReplaceOptions& options);

}  // namespace kvt::sectioneditor
