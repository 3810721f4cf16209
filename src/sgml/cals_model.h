// A CALS table group read from the element tree: the group settings, its
// column and span specifications, its parts (`thead`, `tbody`, `tfoot`)
// with their rows and entries, each entry placed in its columns, and the
// widths the entries need in each language.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sgml/conversion_log.h"
#include "sgml/render_context.h"
#include "sgml/sgml_element.h"

namespace kvt::sgml {

// Tag numbers of the elements inside a group.
inline constexpr int kCalsEntry = 64;
inline constexpr int kCalsRow = 65;
inline constexpr int kCalsColspec = 66;
inline constexpr int kCalsThead = 67;
inline constexpr int kCalsTbody = 69;
inline constexpr int kCalsTfoot = 70;
inline constexpr int kCalsSpanspec = 72;

// Fixed limits of a group.
inline constexpr int kMaxColumnSpecs = 16;
inline constexpr int kMaxSpanSpecs = 16;
inline constexpr int kMaxColumns = 50;
inline constexpr std::size_t kMaxSpecName = 50;

// Alignment codes (kept; every entry is written left-aligned).
enum Alignment : int {
  kAlignLeft = 0,
  kAlignRight = 1,
  kAlignCentre = 2,
  kAlignJustify = 3,
  kAlignCharacter = 4,
  kAlignInherit = 5,
};

enum VerticalAlignment : int { kValignTop = 0, kValignMiddle = 1, kValignBottom = 2 };

enum WidthUnit : int { kUnitPoints = 0, kUnitProportional = 1, kUnitNone = 2 };

struct GroupSettings {
  int columns = 0;  // "cols"
  int style = 0;
  int columnSeparator = 0;
  int rowSeparator = 0;
  int align = kAlignLeft;
  int alignChar = 32;
  int charOffset = 50;
};

struct ColumnSpec {
  unsigned flags = 0;  // one bit per attribute given, in the order below
  int number = 0;      // "colnum"; 0 when not given
  std::string name;
  int align = kAlignInherit;
  int charOffset = 0;
  int alignChar = 0;
  int width = 0;       // as declared
  int unit = kUnitNone;
  int columnSeparator = 0;
  int rowSeparator = 0;
  int column = -1;     // the column it describes (from 0); -1 when it describes none
};

struct SpanSpec {
  std::string name;
  std::string startName;
  std::string endName;
  int align = kAlignInherit;
  int charOffset = 0;
  int alignChar = 0;
  int columnSeparator = 0;
  int rowSeparator = 0;
};

struct EntrySettings {
  std::string columnName;
  std::string spanName;
  int moreRows = 0;
  int columnSeparator = 0;
  int rowSeparator = 0;
  int rotate = 0;
  int valign = kValignTop;
  int align = kAlignInherit;
  int alignChar = 0;
  int charOffset = 0;
};

struct TableEntry {
  const Tag* element = nullptr;  // the `entry`, owned by the element tree
  EntrySettings settings;
  int first = 0;  // first and last column it covers (from 0)
  int last = 0;
  std::array<int, 2> length{};  // content length in English and in French
};

struct TableRow {
  std::vector<TableEntry> entries;  // placed entries, in document order
  std::vector<const Tag*> strays;   // children that are not entries
  int rowSeparator = 0;
};

enum class PartKind { kHead, kBody, kFoot };

struct TablePart {
  PartKind kind = PartKind::kBody;
  int valign = kValignTop;
  std::vector<TableRow> rows;
  std::vector<const Tag*> strays;  // children that are not rows
};

struct TableGroup {
  GroupSettings settings;
  int columns = 0;  // columns laid out; 0 when the group cannot be written
  std::vector<ColumnSpec> columnSpecs;  // in document order
  std::vector<SpanSpec> spanSpecs;
  std::vector<TablePart> parts;         // in document order
  std::vector<int> declared;            // one width per column in characters; 0 when none
  int declaredWidth = -2;               // D: the widths plus the blanks between them
  std::array<std::vector<int>, 2> actual;  // per language, the widest entry of each column
};

// Reads a `tgroup` element. Attribute and structure problems go to `log`
// (may be null); an entry that cannot be placed is left out. The group
// points into `tgroup`, which must outlive it.
// `context` is the conversion's, used to measure the entries.
TableGroup readTableGroup(const Tag& tgroup, ConversionLog* log, RenderContext& context);

// An entry rendered in a language to one string: its leading blanks and
// trailing glue markers removed, blank pieces of up to 8 spaces directly in
// it dropped, tables nested in it left out.
std::string renderEntry(const Tag& entry, int language, RenderContext& context, int filter = 0);

// True for a `table` or `tgroup`, whatever class it was built as.
bool isTableElement(const Tag& t);
// True when a table stands anywhere inside `t`.
bool containsTable(const Tag& t);

}  // namespace kvt::sgml
