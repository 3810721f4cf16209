// Line tests of the section parser: what a line of section text is, judged
// from its full line, its text, its level byte and the tab format.
//
// Columns are 1-based on the full line; 0 means "none".
#pragma once

#include <string>
#include <string_view>

#include "section/line_reader.h"

namespace kvt::section {

// The PART number of a PART heading ("PART" or, in French, "PARTIE", one or
// more spaces, a digit 1 to 3): the word after the keyword. Empty when the
// line is no PART heading. Only level-0 lines can be PART headings.
std::string_view partNumber(const SectionLine& line, bool french);

// True when the text at `column` of the full line begins a numbered item
// ("." and a digit) or a spec-note keyword ("SPEC NOTE", "REDACTEUR", or
// "RÉDACTEUR" with É as the Windows byte 0xC9).
bool startsItem(std::string_view full, int column);

// True for "SPEC NOTE", "REDACTEUR" or "RÉDACTEUR" at `column`.
bool startsSpecNoteKeyword(std::string_view full, int column);

// First non-blank column at or right of `from`; 0 when there is none.
int firstNonBlankFrom(std::string_view full, int from);

// Where a line's item stands: position 1 of the text for a tabbed line, the
// first non-blank column at or right of the paragraph column otherwise.
int itemPosition(const SectionLine& line, int tabFormat);

// True when some column left of the paragraph column is not blank.
bool marginHasText(std::string_view full, int tabFormat);

// An article number at column 1, as the ZIR format writes it: a digit 1 to 3,
// digits and dots with at least one dot and a digit 1 to 9 after every dot,
// then a space or the fixed space 0xB0.
bool isZirArticleNumber(std::string_view full);

// The title test: a level-0 line with text in the margin whose right-hand
// part begins an item, or (ZIR format) a line beginning with an article
// number.
bool isTitleStart(const SectionLine& line, int tabFormat);

// Element code of a numbered item line: the paragraph level (the low four
// bits of the level byte for tabbed lines, 1..7 by the column of the dot
// otherwise), -1 for a spec note, -21 when an untabbed line ends before the
// paragraph column. A tabbed line whose level byte has no level in its low
// four bits gives 0.
int paragraphCode(const SectionLine& line, int tabFormat);

// A directive line: "$page", "$foot", "$reset", "$space", "$table", "$cols"
// or "$end" at the start of the text, in any case. "$LIST" is no directive.
bool isDirective(std::string_view text);

// The part of `s` from column `column` on (empty past its end).
inline std::string_view fromColumn(std::string_view s, int column) {
  const auto at = static_cast<std::size_t>(column > 0 ? column - 1 : 0);
  return at < s.size() ? s.substr(at) : std::string_view();
}

// Columns `first`..`last` of `s` (as far as `s` reaches).
inline std::string_view columns(std::string_view s, int first, int last) {
  if (last < first) return {};
  const auto at = static_cast<std::size_t>(first > 0 ? first - 1 : 0);
  if (at >= s.size()) return {};
  return s.substr(at, static_cast<std::size_t>(last - first + 1));
}

}  // namespace kvt::section
