// What each line of a section is, as the editor shows it: header, PART
// heading, article title, numbered paragraph, spec note, their continuation
// lines, free text and tables, directives and blanks. The tests are the
// section parser's own line tests; this pass only follows items and titles
// across lines so that every line gets a kind, and it names the structural
// place of a line (PART > article > paragraph) for the status bar.
#pragma once

#include <string>
#include <vector>

#include "section_document.h"

namespace kvt::sectioneditor {

enum class LineKind : unsigned char {
  kHeader,
  kBlank,
  kPart,
  kTitle,          // first line of an article title
  kTitleMore,      // a later line of the title (its margin part)
  kParagraph,      // first line of a numbered paragraph
  kParagraphMore,  // its continuation lines
  kSpecNote,       // first line of a spec note
  kSpecNoteMore,
  kTable,          // free text or table line, kept with its own columns
  kDirective,      // $page, $foot, ... (not printed)
};

struct LineInfo {
  LineKind kind = LineKind::kTable;
  int code = 0;            // paragraph level (1..7), -1 spec note; 0 none
  int itemColumn = 0;      // 1-based column where the item's number or keyword stands; 0 none
  int itemLength = 0;      // length of the number or keyword
  bool inNote = false;     // the line's item part belongs to a spec note
  std::string label;       // PART heading or article title ("1.2 SUBMITTALS")
  std::string itemLabel;   // paragraph number (".1") of an item starting on the line
};

std::vector<LineInfo> classifyLines(const std::vector<EditLine>& lines, int tabFormat, bool french);

// "PART 1 - GENERAL > 1.2 SUBMITTALS > .1 > .2" for line `index`; "Header"
// words are the caller's.
std::string structuralPlace(const std::vector<LineInfo>& infos, int index);

}  // namespace kvt::sectioneditor
