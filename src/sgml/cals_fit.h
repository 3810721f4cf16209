// Column widths of a table group: the declared widths when they fit in the
// 72-column line, otherwise the widths of the entries, reduced step by step
// (proportionally, then disproportionately) until the table fits.
#pragma once

#include <string>
#include <vector>

namespace kvt::sgml {

// Narrowest reduction minimum, and the widest a column is measured: an entry
// longer than 32 lines of 200 characters is never written whole anyway.
inline constexpr int kReductionMinimum = 8;
inline constexpr int kMaxMeasuredWidth = 32 * 200;

enum class WidthSource {
  kDeclared,  // the column specifications' widths
  kEqual,     // no column declares a width: equal columns, set when placed
  kActual,    // the entries' widths, summed or reduced
};

struct WidthFit {
  bool fits = false;
  WidthSource source = WidthSource::kDeclared;
  int width = 0;        // the table width W (the declared width D when it does not fit)
  int columnSpace = 2;  // blanks between two columns
  std::vector<int> widths;  // one per column; empty for kEqual
  std::string note;     // the log line saying how widths were taken from the entries
};

// Fits a group of `actual.size()` columns (at least one) into the line.
// `declared` holds one width per column, already in characters (0: none
// declared); `declaredWidth` is the group's declared width D, the sum of its
// column specifications' widths and the blanks between them. `actual` holds
// the largest entry length of each column in the run's language.
//
// The declared widths are used when D is below 73 and every column declares
// one; a group where no column declares a width gets equal columns; any
// other group is fitted from `actual`. On failure `fits` is false.
WidthFit fitColumnWidths(const std::vector<int>& declared, int declaredWidth, const std::vector<int>& actual);

// Equal columns for a group without declared widths, in `room` columns
// (72 for a full-width table): each column takes the same share, at least
// the reduction minimum, and the whole fits in the line. Empty when the
// columns cannot each be at least one character wide.
std::vector<int> equalColumnWidths(int columns, int room, int columnSpace);

}  // namespace kvt::sgml
