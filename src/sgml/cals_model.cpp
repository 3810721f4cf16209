#include "sgml/cals_model.h"

#include <algorithm>

#include "section/ascii_case.h"
#include "sgml/cals_fit.h"
#include "sgml/layout_engine.h"
#include "sgml/sgml_output.h"
#include "sgml/tag_table.h"

namespace kvt::sgml {
namespace {

// Index 0 is English and 1 is French, both in TableEntry::length and in TableGroup::actual. Those
// arrays are declared with size 2 in the header, so this count cannot be raised alone.
constexpr int kLanguages = 2;
constexpr int kLargestNumber = 1000000;
constexpr std::size_t kDroppedBlanks = 8;  // a blank piece of up to this many spaces is layout, not content

void note(ConversionLog* log, const std::string& text) {
  if (log != nullptr) log->line(text);
}

using section::equalsNoCase;
using section::asciiUpper;

// Attribute names are known by their first five characters, compared
// without regard to case; a shorter key matches only a name as short.
bool keyIs(std::string_view name, std::string_view key) {
  for (std::size_t i = 0; i < 5; ++i) {
    const char a = i < name.size() ? asciiUpper(name[i]) : '\0';
    const char b = i < key.size() ? key[i] : '\0';
    if (a != b) return false;
    if (a == '\0') return true;
  }
  return true;
}

// The usual decimal conversion: blanks, a sign, digits; whatever follows is
// ignored. Kept within a million so that no sum can overflow.
int decimal(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && v[i] == ' ') ++i;
  bool negative = false;
  // The sign is consumed only here, so "-12" gives -12, "+7" gives 7, "12.5" gives 12, and a text
  // without leading digits gives 0.
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
  int n = 0;
  // The cap is applied at every digit, not at the end: n is at most 1000000 before a step, so n *
  // 10 + 9 is at most 10000009 and stays within an int however long the number is.
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = std::min(n * 10 + (v[i] - '0'), kLargestNumber);
  return negative ? -n : n;
}

int alignment(std::string_view v, int current) {
  if (v.empty()) return current;
  switch (asciiUpper(v[0])) {
    case 'L': return kAlignLeft;
    case 'R': return kAlignRight;
    case 'J': return kAlignJustify;
    case 'C': return (v.size() > 1 && asciiUpper(v[1]) == 'E') ? kAlignCentre : kAlignCharacter;
    default: return current;
  }
}

int verticalAlignment(std::string_view v, int current) {
  if (v.empty()) return current;
  switch (asciiUpper(v[0])) {
    case 'T': return kValignTop;
    case 'M': return kValignMiddle;
    case 'B': return kValignBottom;
    default: return current;
  }
}

// Goes through unsigned char so that a byte above 127 gives a positive code; 0 stands for an empty
// value.
int firstChar(std::string_view v) { return v.empty() ? 0 : static_cast<unsigned char>(v[0]); }

// Definitions and references are both cut to the same 50 characters, so a longer name still finds
// its specification. Two names that differ only after that point are the same name here.
std::string specName(std::string_view v) { return std::string(v.substr(0, kMaxSpecName)); }

GroupSettings readGroupSettings(const Tag& t, ConversionLog* log) {
  GroupSettings s;
  for (const Attribute& a : t.attributes) {
    const std::string& v = a.value;
    if (equalsNoCase(a.name, "COLS")) {
      s.columns = decimal(v);
    } else if (keyIs(a.name, "TGROU")) {
      s.style = decimal(v);
      note(log, "WARN: TGroup::decodeGroupSpec - Decoded new attribute 'tgroupstyle'");
    } else if (keyIs(a.name, "COLSE")) {
      s.columnSeparator = decimal(v);
    } else if (keyIs(a.name, "ROWSE")) {
      s.rowSeparator = decimal(v);
    } else if (keyIs(a.name, "ALIGN")) {
      s.align = alignment(v, s.align);
    } else if (keyIs(a.name, "CHARO")) {
      s.charOffset = decimal(v);
      note(log, "WARN: TGroup::decodeGroupSpec - Decoded new attribute 'charoff'");
    } else if (keyIs(a.name, "CHAR")) {
      s.alignChar = firstChar(v);
      note(log, "WARN: TGroup::decodeGroupSpec - Decoded new attribute 'char'");
    } else {
      note(log, format("SEVR: TGroup::decodeGroupSpec - Unknown attribute '%s'!", a.name.c_str()));
    }
  }
  return s;
}

ColumnSpec readColumnSpec(const Tag& t, ConversionLog* log) {
  ColumnSpec s;
  for (const Attribute& a : t.attributes) {
    const std::string& v = a.value;
    if (keyIs(a.name, "COLNU")) {
      s.flags |= 1u << 0;
      s.number = decimal(v);
    } else if (keyIs(a.name, "COLNA")) {
      s.flags |= 1u << 1;
      s.name = specName(v);
    } else if (keyIs(a.name, "ALIGN")) {
      s.flags |= 1u << 2;
      s.align = alignment(v, s.align);
    } else if (keyIs(a.name, "CHARO")) {
      s.flags |= 1u << 3;
      s.charOffset = decimal(v);
      note(log, "WARN: ColSpec::ColSpec - Decoded new attribute 'charoff'");
    } else if (keyIs(a.name, "CHAR")) {
      s.flags |= 1u << 4;
      s.alignChar = firstChar(v);
      note(log, "WARN: ColSpec::ColSpec - Decoded new attribute 'char'");
    } else if (keyIs(a.name, "COLWI")) {
      s.flags |= 1u << 5;
      s.width = std::max(decimal(v), 0);
      const bool points = v.size() > 2 && asciiUpper(v[v.size() - 2]) == 'P' && asciiUpper(v.back()) == 'T';
      if (points) {
        s.unit = kUnitPoints;
      } else if (!v.empty() && v.back() == '*') {
        s.unit = kUnitProportional;
      } else {
        s.unit = kUnitNone;
        note(log, "WARN: ColSpec::ColSpec - Problem decoding attribute 'colwidth'");
      }
    } else if (keyIs(a.name, "COLSE")) {
      s.flags |= 1u << 6;
      s.columnSeparator = decimal(v);
    } else if (keyIs(a.name, "ROWSE")) {
      s.flags |= 1u << 7;
      s.rowSeparator = decimal(v);
    } else {
      note(log, format("SEVR: ColSpec::ColSpec - Unknown attribute '%s'!", a.name.c_str()));
    }
  }
  return s;
}

SpanSpec readSpanSpec(const Tag& t, ConversionLog* log) {
  SpanSpec s;
  for (const Attribute& a : t.attributes) {
    const std::string& v = a.value;
    if (keyIs(a.name, "NAMES")) {
      s.startName = specName(v);
    } else if (keyIs(a.name, "NAMEE")) {
      s.endName = specName(v);
    } else if (keyIs(a.name, "SPANN")) {
      s.name = specName(v);
    } else if (keyIs(a.name, "ALIGN")) {
      s.align = alignment(v, s.align);
    } else if (keyIs(a.name, "CHARO")) {
      s.charOffset = decimal(v);
      note(log, "WARN: SpanSpec::SpanSpec - Decoded new attribute 'charoff'");
    } else if (keyIs(a.name, "CHAR")) {
      s.alignChar = firstChar(v);
      note(log, "WARN: SpanSpec::SpanSpec - Decoded new attribute 'char'");
    } else if (keyIs(a.name, "COLSE")) {
      s.columnSeparator = decimal(v);
    } else if (keyIs(a.name, "ROWSE")) {
      s.rowSeparator = decimal(v);
    } else {
      note(log, format("SEVR: SpanSpec::SpanSpec - Unknown attribute '%s'!", a.name.c_str()));
    }
  }
  for (const Child& c : t.children) {
    if (c.element) note(log, format("SpanSpec::SpanSpec - Unexpected start tag %d", c.element->number));
  }
  return s;
}

EntrySettings readEntrySettings(const Tag& t, ConversionLog* log) {
  EntrySettings s;
  for (const Attribute& a : t.attributes) {
    const std::string& v = a.value;
    if (keyIs(a.name, "COLNA")) {
      s.columnName = specName(v);
    } else if (keyIs(a.name, "SPANN")) {
      s.spanName = specName(v);
    } else if (keyIs(a.name, "MORER")) {
      // A negative count is taken as 0, so the entry holds only its own row.
      s.moreRows = std::max(decimal(v), 0);
    } else if (keyIs(a.name, "COLSE")) {
      s.columnSeparator = decimal(v);
    } else if (keyIs(a.name, "ROWSE")) {
      s.rowSeparator = decimal(v);
    } else if (keyIs(a.name, "ROTAT")) {
      s.rotate = decimal(v);
    } else if (keyIs(a.name, "VALIG")) {
      s.valign = verticalAlignment(v, s.valign);
    } else if (keyIs(a.name, "ALIGN")) {
      s.align = alignment(v, s.align);
    } else if (keyIs(a.name, "CHARO")) {
      s.charOffset = decimal(v);
      note(log, "WARN: TEntry::decodeEntrySpec - Decoded new attribute 'charoff'");
    } else if (keyIs(a.name, "CHAR")) {
      s.alignChar = firstChar(v);
      note(log, "WARN: TEntry::decodeEntrySpec - Decoded new attribute 'char'");
    } else {
      note(log, format("SEVR: TEntry::decodeEntrySpec - Unknown attribute '%s'!", a.name.c_str()));
    }
  }
  return s;
}

// An empty piece is blank too. Only spaces qualify: a piece with a tab or a line break in it
// counts as content.
bool blankPiece(std::string_view text) {
  return text.size() <= kDroppedBlanks && text.find_first_not_of(' ') == std::string_view::npos;
}

// Renders entry content the way a title is rendered, except that nested
// tables are left out: elements that hold one are walked here, everything
// else writes itself.
class EntryRenderer {
 public:
  EntryRenderer(int language, int filter, RenderContext& context)
      : language_(language), rendering_(context, language, filter) {}

  void children(const Tag& t, bool dropBlankPieces) {
    for (const Child& c : t.children) {
      if (c.element) {
        element(*c.element);
      } else if (!(dropBlankPieces && blankPiece(c.text))) {
        rendering_.engine().addText(c.text);
      }
    }
  }

  void element(const Tag& t) {
    if (isTableElement(t)) return;
    if (!containsTable(t)) {
      rendering_.writer().write(t);
      return;
    }
    if (t.cls == ElementClass::kEFText) {
      const bool matches = (t.number == kTagEng && language_ == 0) || (t.number == kTagFr && language_ == 1);
      if (matches) children(t, false);
    } else if (t.cls == ElementClass::kTag) {
      children(t, false);
      if (t.number == kTagText) rendering_.engine().endParagraph();
    } else {
      rendering_.writer().write(t);
    }
  }

  // The text without its leading blanks and trailing glue and blanks.
  std::string finish() {
    const std::string& text = rendering_.finish();
    std::string_view s = text;
    const std::size_t lead = s.find_first_not_of(' ');
    s.remove_prefix(lead == std::string_view::npos ? s.size() : lead);
    while (!s.empty() && (static_cast<unsigned char>(s.back()) == kGlue || s.back() == ' ')) s.remove_suffix(1);
    return std::string(s);
  }

 private:
  int language_;
  WideRendering rendering_;
};

int measure(const Tag& t, int language, RenderContext& context) {
  EntryRenderer r(language, kFilterNone, context);
  r.element(t);
  return static_cast<int>(std::min<std::size_t>(r.finish().size(), kMaxMeasuredWidth));
}

// The column named `name`, or -1.
int columnNamed(const TableGroup& g, std::string_view name) {
  // Specifications without a column are passed over, so this finds nothing until placeColumnSpecs
  // has run. When names repeat, the first one in document order wins.
  if (name.empty()) return -1;
  for (const ColumnSpec& s : g.columnSpecs) {
    if (s.column >= 0 && s.name == name) return s.column;
  }
  return -1;
}

// The pointer leads into g.spanSpecs and holds only while that vector does not grow, which is the
// case once the parts are being read.
const SpanSpec* spanNamed(const TableGroup& g, std::string_view name) {
  for (const SpanSpec& s : g.spanSpecs) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Counts entries, not columns: one that spans three columns still adds one.
int entriesIn(const Tag& row) {
  int n = 0;
  for (const Child& c : row.children) n += (c.element && c.element->number == kCalsEntry) ? 1 : 0;
  return n;
}

bool isPart(int number) { return number == kCalsThead || number == kCalsTbody || number == kCalsTfoot; }

// Reads the parts of a group: rows, entries placed in their columns, and
// the widest entry of each column. Columns held by an entry that spans
// rows stay taken in the following rows of the part.
class PartReader {
 public:
  PartReader(TableGroup& g, ConversionLog* log, RenderContext& context) : g_(g), log_(log), context_(context) {}

  void read(const Tag& t) {
    TablePart part;
    part.kind = t.number == kCalsThead ? PartKind::kHead : t.number == kCalsTfoot ? PartKind::kFoot : PartKind::kBody;
    if (const std::string* v = t.attribute("VALIGN")) part.valign = verticalAlignment(*v, part.valign);
    // Starts every part afresh, so an entry in the head that asks for more rows than the head has
    // does not block columns in the body.
    held_.assign(static_cast<std::size_t>(g_.columns), 0);
    for (const Child& c : t.children) {
      if (!c.element) continue;
      if (c.element->number == kCalsRow) {
        part.rows.push_back(readRow(*c.element));
      } else {
        note(log_, format("TPart::TPart - Unexpected child tag %d", c.element->number));
        part.strays.push_back(c.element.get());
      }
    }
    g_.parts.push_back(std::move(part));
  }

 private:
  TableRow readRow(const Tag& t) {
    TableRow row;
    if (const std::string* v = t.attribute("ROWSEP")) row.rowSeparator = decimal(*v);
    // `taken` is copied before the count goes down, and entries of this row set their own count
    // afterwards. With morerows 2 in row 1 the count is 2; row 2 finds the column taken and leaves
    // 1, row 3 finds it taken and leaves 0, and row 4 has it free.
    std::vector<bool> taken(held_.size());
    for (std::size_t c = 0; c < held_.size(); ++c) {
      taken[c] = held_[c] > 0;
      if (held_[c] > 0) --held_[c];
    }
    int cursor = 0;
    for (const Child& c : t.children) {
      if (!c.element) continue;
      const Tag& e = *c.element;
      if (e.number != kCalsEntry) {
        note(log_, format("TRow::TRow - Unexpected child tag %d", e.number));
        row.strays.push_back(&e);
        continue;
      }
      TableEntry entry = readEntry(e);
      // An entry without room neither moves the cursor nor adds to the column widths, though its
      // attributes have been read and its notes logged.
      if (!place(entry, taken, cursor)) continue;
      for (int k = entry.first; k <= entry.last; ++k) {
        taken[static_cast<std::size_t>(k)] = true;
        int& h = held_[static_cast<std::size_t>(k)];
        h = std::max(h, entry.settings.moreRows);
      }
      // The cursor follows the last entry placed, even backwards: after an entry named into column
      // 0, the next unnamed one looks for a free column from 1 on.
      cursor = entry.last + 1;
      // An entry counts in the column it starts in, a spanning one too: its
      // text then has room in the span whatever the other columns need.
      for (int lang = 0; lang < kLanguages; ++lang) {
        int& w = g_.actual[static_cast<std::size_t>(lang)][static_cast<std::size_t>(entry.first)];
        w = std::max(w, entry.length[static_cast<std::size_t>(lang)]);
      }
      row.entries.push_back(std::move(entry));
    }
    return row;
  }

  TableEntry readEntry(const Tag& e) {
    TableEntry entry;
    entry.element = &e;
    entry.settings = readEntrySettings(e, log_);
    for (const Child& c : e.children) {
      if (!c.element) {
        if (!blankPiece(c.text)) {
          note(log_, format("WARN: TEntry::TEntry - Found wayward text string, len=%d text;'%s'",
                            static_cast<int>(c.text.size()), c.text.c_str()));
        }
        continue;
      }
      if (c.element->number == kTagEng) entry.length[0] += measure(*c.element, 0, context_);
      if (c.element->number == kTagFr) entry.length[1] += measure(*c.element, 1, context_);
    }
    for (int& l : entry.length) l = std::min(l, kMaxMeasuredWidth);
    if (containsTable(e)) note(log_, "      NOTE: table nested in a table entry, left out.");
    return entry;
  }

  // Finds the entry's columns: a named span, a named column, or the next
  // free column. False (after a note) when it has no room in the row.
  bool place(TableEntry& entry, const std::vector<bool>& taken, int cursor) {
    const EntrySettings& s = entry.settings;
    int first = -1;
    int last = -1;
    if (!s.spanName.empty()) {
      if (const SpanSpec* span = spanNamed(g_, s.spanName)) {
        first = columnNamed(g_, span->startName);
        last = columnNamed(g_, span->endName);
        if (first < 0 || last < 0) {
          note(log_, format("      NOTE: span '%s' names a column the table does not have.", s.spanName.c_str()));
          first = last = -1;
        } else if (first > last) {
          // A span may name its ends in either order: from column 3 to column 1 it covers 1 to 3,
          // which the loop below needs.
          std::swap(first, last);
        }
      } else {
        note(log_, format("      NOTE: table entry names an unknown span '%s'.", s.spanName.c_str()));
      }
    }
    // Reached without a usable span as well, so the choices fall through: a bad span gives way to
    // the column name, and a bad column name to the next free column.
    if (first < 0 && !s.columnName.empty()) {
      first = last = columnNamed(g_, s.columnName);
      if (first < 0) {
        note(log_, format("      NOTE: table entry names an unknown column '%s'.", s.columnName.c_str()));
      }
    }
    if (first < 0) {
      first = cursor;
      while (first < g_.columns && taken[static_cast<std::size_t>(first)]) ++first;
      last = first;
    }
    // Only the search for a free column can run past the end, because named columns come from
    // placed specifications. The test must precede the loop, which indexes `taken`.
    if (first >= g_.columns) {
      note(log_, "      NOTE: more table entries than columns, entry left out.");
      return false;
    }
    // The whole range is tested before anything is marked, so an entry that overlaps another in
    // just one column leaves the row unchanged.
    for (int k = first; k <= last; ++k) {
      if (taken[static_cast<std::size_t>(k)]) {
        note(log_, "      NOTE: table entry placed over another one, left out.");
        return false;
      }
    }
    entry.first = first;
    entry.last = last;
    return true;
  }

  TableGroup& g_;
  ConversionLog* log_;
  RenderContext& context_;
  std::vector<int> held_;  // rows each column stays taken by an entry above
};

// Gives each column specification its column ("colnum", or the one after
// the previous specification's), then the declared widths: points become
// characters (12 points each) unless the first specification is
// proportional, in which case every width is taken as it is.
void placeColumnSpecs(TableGroup& g, ConversionLog* log) {
  std::vector<bool> described(static_cast<std::size_t>(g.columns));
  int next = 0;
  for (ColumnSpec& s : g.columnSpecs) {
    // "colnum" counts from 1 and columns from 0; a number of 0 or less is treated as not given. In
    // a five-column group, specifications with no number, number 4 and no number describe columns
    // 0, 3 and 4.
    const int column = s.number > 0 ? s.number - 1 : next;
    // The range test comes first and guards the index. An ignored specification keeps column -1,
    // which hides it from columnNamed and from the widths below.
    if (column >= g.columns || described[static_cast<std::size_t>(column)]) {
      note(log, format("      NOTE: column specification for column %d of %d, ignored.", column + 1, g.columns));
      continue;
    }
    s.column = column;
    described[static_cast<std::size_t>(column)] = true;
    next = column + 1;
  }
  const bool proportional = !g.columnSpecs.empty() && g.columnSpecs.front().unit == kUnitProportional;
  g.declared.assign(static_cast<std::size_t>(g.columns), 0);
  int total = 0;
  int placed = 0;
  for (const ColumnSpec& s : g.columnSpecs) {
    if (s.column < 0) continue;
    // The division drops the remainder: 100 points give 8 characters, and anything under 12 points
    // gives 0, which later reads as no declared width.
    const int w = proportional ? s.width : s.width / 12;
    g.declared[static_cast<std::size_t>(s.column)] = w;
    total += w;
    ++placed;
  }
  // Two blanks stand between neighbouring columns: 120pt and 240pt give 10 + 20 + 2 = 32. Without
  // any placed specification the result is -2, the member's default. The total cannot overflow,
  // with at most 16 specifications of up to a million each.
  g.declaredWidth = total + 2 * (placed - 1);
}

}  // namespace

bool isTableElement(const Tag& t) {
  return t.number == kTagTable || t.number == kTagTgroup || t.cls == ElementClass::kTable ||
         t.cls == ElementClass::kTGroup;
}

// Looks below `t` only and stops at the first table found; `t` itself is not tested, which is why
// EntryRenderer::element asks isTableElement first.
bool containsTable(const Tag& t) {
  for (const Child& c : t.children) {
    if (c.element && (isTableElement(*c.element) || containsTable(*c.element))) return true;
  }
  return false;
}

std::string renderEntry(const Tag& entry, int language, RenderContext& context, int filter) {
  EntryRenderer r(language, filter, context);
  r.children(entry, true);
  return r.finish();
}

TableGroup readTableGroup(const Tag& tgroup, ConversionLog* log, RenderContext& context) {
  TableGroup g;
  g.settings = readGroupSettings(tgroup, log);

  int mostEntries = 0;
  for (const Child& c : tgroup.children) {
    if (!c.element) continue;
    const Tag& e = *c.element;
    if (e.number == kCalsColspec) {
      if (static_cast<int>(g.columnSpecs.size()) < kMaxColumnSpecs) {
        g.columnSpecs.push_back(readColumnSpec(e, log));
      } else {
        note(log, "      NOTE: more than 16 column specifications in a table, one ignored.");
      }
    } else if (e.number == kCalsSpanspec) {
      if (static_cast<int>(g.spanSpecs.size()) < kMaxSpanSpecs) {
        g.spanSpecs.push_back(readSpanSpec(e, log));
      } else {
        note(log, "      NOTE: more than 16 span specifications in a table, one ignored.");
      }
    } else if (isPart(e.number)) {
      for (const Child& r : e.children) {
        if (r.element && r.element->number == kCalsRow) mostEntries = std::max(mostEntries, entriesIn(*r.element));
      }
    } else {
      note(log, format("TGroup::TGroup - Unexpected child tag %d", e.number));
    }
  }

  // A group that does not say how many columns it has takes them from its
  // column specifications, or else from its widest row.
  int columns = g.settings.columns;
  if (columns <= 0) {
    columns = !g.columnSpecs.empty() ? static_cast<int>(g.columnSpecs.size()) : mostEntries;
    if (columns > 0) note(log, format("      NOTE: table without a column count, %d columns taken.", columns));
  }
  if (columns <= 0) {
    note(log, "      NOTE: table without columns, left out.");
    return g;
  }
  if (columns > kMaxColumns) {
    note(log, format("      NOTE: table of %d columns, more than %d, left out.", columns, kMaxColumns));
    return g;
  }
  g.columns = columns;
  placeColumnSpecs(g, log);
  for (auto& widths : g.actual) widths.assign(static_cast<std::size_t>(columns), 0);

  PartReader parts(g, log, context);
  for (const Child& c : tgroup.children) {
    if (c.element && isPart(c.element->number)) parts.read(*c.element);
  }
  return g;
}

}  // namespace kvt::sgml
