// Tab formats of section text.
//
// A tab format is a row of 11 columns: tab level k (1..11) puts a line's
// text at the k-th column. The column of tab level 1 is the paragraph
// column: numbered paragraphs and spec notes stand at or right of it,
// article numbers and titles left of it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kvt::section {

// Tab format numbers; written to project files and signature lines, never
// renumber.
enum TabFormat : int {
  kTabsKvt = 0,        // columns 22, 27, ... 72
  kTabsZir = 1,        // columns 5, 10, ... 55
  kTabsCustom = 2,     // column 1, no further stops
  kTabsUndefined = 3,  // column 1, no further stops
  kTabFormatFirst = kTabsKvt,
  kTabFormatLast = kTabsUndefined,
};

inline constexpr int kMaxTabLevel = 11;

// Column (1-based) of a tab level in a format. 0 means "no indentation": the
// levels 2..11 of formats 2 and 3, any level outside 1..11 and any format
// outside 0..3 (level bytes above 11 are invalid but must read safely).
int tabColumn(int format, int level);

// Column of tab level 1.
int paragraphColumn(int format);

// Name of a tab format as the status line shows it (French when asked).
std::string_view tabFormatName(int format, bool french);

// Which format a section record's ten tab stop bytes show as: 22..67 is the
// KVT format, 5..50 the ZIR format, all zero undefined, anything else custom.
int tabFormatOfStops(std::span<const std::uint8_t, 10> stops);

}  // namespace kvt::section
