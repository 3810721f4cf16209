// Standards check: the references to standards in the section's body, found
// by the recogniser of the master conversion, checked against a table of
// current editions (designation, current edition, title; tab-separated).
// References whose edition is older than the current one can be brought up
// to it; withdrawn and unknown ones are only reported. The header is never
// looked at.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line_edits.h"

namespace kvt::sectioneditor {

struct EditionEntry {
  std::string designation;  // as written in the table
  std::string edition;      // "withdrawn" for a standard no longer published
  std::string title;
};

struct EditionsTable {
  std::map<std::string, EditionEntry> byKey;  // by designation in upper case, without blanks
  // Reads the table's text (added to what is there; a later line wins).
  // Returns false with `error` naming the first damaged line.
  bool read(std::string_view text, std::string& error);
};

enum class StandardStatus { kCurrent, kOutdated, kWithdrawn, kUnknown };

struct StandardReference {
  int line = 0;             // 0-based line index
  std::string text;         // as written ("CSA A23.1-04")
  std::string designation;  // without its edition
  std::string edition;      // as written, empty when undated
  StandardStatus status = StandardStatus::kUnknown;
  std::string current;      // the table's edition, title
  std::string title;
};

struct StandardsPlan {
  std::vector<StandardReference> references;  // every one found, in order
  std::vector<LineEdit> edits;                // outdated editions brought up to date
  int outdated = 0, withdrawn = 0, unknown = 0;
};

// Where the designations of standards stand in one line of text: 0-based
// start and length of each in `full`, in order (the recogniser of the
// master conversion, the line on its own).
std::vector<std::pair<int, int>> standardSpans(std::string_view full);

StandardsPlan planStandardsCheck(const std::vector<EditLine>& lines, int tabFormat, bool french,
                                 const EditionsTable& table);

}  // namespace kvt::sectioneditor
