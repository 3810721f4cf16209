#include "sgml/cals_table.h"

#include <algorithm>

#include "sgml/cals_fit.h"
#include "sgml/cals_model.h"
#include "sgml/sgml_output.h"

namespace kvt::sgml {
namespace {

constexpr int kMaxRowLines = 32;
constexpr int kWideTableColumn = 26;  // a group of 3 or more columns starts no further right

void note(ConversionLog* log, const std::string& text) {
  if (log != nullptr) log->line(text);
}

// Layout of a table paragraph (ordinal 99) at numbering depth `d`.
int blankLinesBefore(int d) {
  if (d == 0) return 2;
  if (d == 1) return 3;
  if (d == 2) return 1;
  return 0;
}
int labelColumn(int d) { return d == 0 ? 1 : d * 5 + 12; }
int textColumn(int d) { return d == 2 ? labelColumn(d) + 5 : labelColumn(d); }

bool fullWidth(const Tag& table) {
  if (table.attributes.empty()) return false;
  const Attribute& a = table.attributes.front();
  auto same = [](std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const char c = (x[i] >= 'a' && x[i] <= 'z') ? static_cast<char>(x[i] - 32) : x[i];
      if (c != y[i]) return false;
    }
    return true;
  };
  return same(a.name, "TBLWIDTH") && same(a.value, "FULL");
}

// Word-wraps entry text into `width` columns (at least 1), a word longer
// than the width being cut; at most one row's lines, `cut` set when text
// was left over.
std::vector<std::string> wrapEntry(std::string_view text, int width, bool& cut) {
  std::vector<std::string> lines;
  const auto room = static_cast<std::size_t>(width);
  std::string current;
  std::size_t i = 0;
  auto push = [&](std::string line) {
    while (!line.empty() && (line.back() == ' ' || static_cast<unsigned char>(line.back()) == kGlue)) line.pop_back();
    lines.push_back(std::move(line));
  };
  while (i < text.size() && static_cast<int>(lines.size()) < kMaxRowLines) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end == i) break;
    std::string_view word = text.substr(i, end - i);
    if (!current.empty() && current.size() + 1 + word.size() <= room) {
      current += ' ';
      current += word;
      i = end;
      continue;
    }
    if (!current.empty()) {
      push(std::move(current));
      current.clear();
      continue;
    }
    if (word.size() > room) {
      push(std::string(word.substr(0, room)));
      i += room;
      continue;
    }
    current = word;
    i = end;
  }
  if (!current.empty() && static_cast<int>(lines.size()) < kMaxRowLines) {
    push(std::move(current));
    current.clear();
  }
  while (i < text.size() && text[i] == ' ') ++i;
  cut = i < text.size() || !current.empty();
  return lines;
}

// A group ready to be written: read, its widths fitted in the run's
// language and its place on the line found.
struct GroupPlan {
  TableGroup group;
  bool writable = false;
  std::vector<int> widths;
  int space = 2;   // blanks between columns
  int width = 0;   // the table width W
  int indent = 0;  // the column (from 0) the table starts at
};

void abortNote(ConversionLog* log) {
  note(log, "TGroup::outputTo - Computed table width greater than line width, aborting.");
}

// Reads and fits a group to be written in a paragraph whose first line
// starts at `firstColumn`.
GroupPlan planGroup(const Tag& tgroup, const std::string& number, int language, int firstColumn, bool full,
                    ConversionLog* log, RenderContext& context) {
  GroupPlan plan;
  plan.group = readTableGroup(tgroup, log, context);
  const TableGroup& g = plan.group;
  const int columns = g.columns;
  if (columns <= 0) return plan;
  note(log, format("   table number %s: cols=%d width=%d", number.c_str(), columns, g.declaredWidth));
  const WidthFit fit = fitColumnWidths(g.declared, g.declaredWidth, g.actual[language == 1 ? 1 : 0]);
  if (!fit.note.empty()) note(log, fit.note);
  if (!fit.fits) {
    abortNote(log);
    return plan;
  }

  int first = std::clamp(firstColumn, 0, kLineWidth - 1);
  if (columns > 2 && first > kWideTableColumn) first = kWideTableColumn;
  const int room = kLineWidth - first;
  plan.space = fit.columnSpace;
  if (fit.source == WidthSource::kEqual) {
    plan.widths = equalColumnWidths(columns, full ? kLineWidth : room, plan.space);
    if (plan.widths.empty()) {
      abortNote(log);
      return plan;
    }
    plan.width = columns * (plan.widths.front() + plan.space) - plan.space;
    // A full-width table runs from the margin; no table runs past the line.
    if (full) first = 0;
    if (first + plan.width > kLineWidth) first = std::max(0, kLineWidth - plan.width);
  } else {
    // Centred in the room right of the paragraph's first column, or moved left
    // as far as the line needs.
    plan.widths = fit.widths;
    plan.width = fit.width;
    if (plan.width < room) {
      first += (room - plan.width) / 2;
    } else if (plan.width > room) {
      first = std::max(0, first - (plan.width - room));
    }
  }
  plan.indent = first;
  plan.writable = true;
  return plan;
}

// Writes the rows of one planned group.
class GroupWriter {
 public:
  GroupWriter(LayoutEngine& engine, int language, int filter, ConversionLog* log, RenderContext& context,
              int& blanksDue)
      : engine_(engine), language_(language), filter_(filter), log_(log), context_(context), blanksDue_(blanksDue) {}

  void write(const GroupPlan& plan) {
    const TableGroup& g = plan.group;
    plan_ = &plan;
    starts_.assign(plan.widths.size(), 0);
    for (std::size_t k = 1; k < starts_.size(); ++k) starts_[k] = starts_[k - 1] + plan.widths[k - 1] + plan.space;

    // Headings first, then bodies; a foot closes the table whatever its place.
    std::vector<const TablePart*> order;
    for (const TablePart& p : g.parts) {
      if (p.kind != PartKind::kFoot) order.push_back(&p);
    }
    for (const TablePart& p : g.parts) {
      if (p.kind == PartKind::kFoot) order.push_back(&p);
    }
    const bool heading = std::any_of(order.begin(), order.end(),
                                     [](const TablePart* p) { return p->kind == PartKind::kHead && !p->rows.empty(); });
    bool firstBodyRow = true;
    for (const TablePart* p : order) {
      for (const Tag* stray : p->strays) {
        note(log_, stray->number == kCalsColspec ? "TGroup::outputTo - COLSPEC WITHIN THEAD OR TBODY"
                                                 : "TGroup::outputTo - Unexpected tag: not a Row.");
      }
      for (std::size_t r = 0; r < p->rows.size(); ++r) {
        const bool lastRow = r + 1 == p->rows.size();
        const bool body = p->kind != PartKind::kHead;
        const bool underlineFirst = body && !heading && firstBodyRow;
        if (body) firstBodyRow = false;
        writeRow(p->rows[r], underlineFirst, lastRow);
      }
    }
    plan_ = nullptr;
  }

 private:
  void writeRow(const TableRow& row, bool underlineFirst, bool underlineLast) {
    const GroupPlan& plan = *plan_;
    for (std::size_t i = 0; i < row.strays.size(); ++i) note(log_, "TGroup::outputTo - Unexpected tag: not an Entry.");
    struct Placed {
      int start;
      bool bottom;
      std::vector<std::string> lines;
    };
    std::vector<Placed> placed;
    int height = 1;  // an empty row still takes its line
    for (const TableEntry& e : row.entries) {
      const std::string text = renderEntry(*e.element, language_, context_, filter_);
      int width = 0;
      for (int k = e.first; k <= e.last; ++k) width += plan.widths[static_cast<std::size_t>(k)];
      width += e.last - e.first;  // one blank per column boundary a span covers
      if (text.empty()) continue;
      if (width <= 0) {
        note(log_, "      NOTE: table entry in a column without width, left out.");
        continue;
      }
      bool cut = false;
      Placed p{starts_[static_cast<std::size_t>(e.first)], e.settings.valign == kValignBottom, wrapEntry(text, width, cut)};
      if (cut) note(log_, "      NOTE: table entry longer than 32 lines, cut.");
      height = std::max(height, static_cast<int>(p.lines.size()));
      placed.push_back(std::move(p));
    }

    const auto lineLength = static_cast<std::size_t>(plan.indent + plan.width);
    std::vector<std::vector<Cell>> lines(static_cast<std::size_t>(height), std::vector<Cell>(lineLength, Cell{}));
    const auto fill = static_cast<unsigned char>(engine_.definition().fill);
    for (auto& cells : lines) {
      for (int i = 0; i < plan.indent; ++i) cells[static_cast<std::size_t>(i)].ch = fill;
    }
    for (const Placed& p : placed) {
      const int down = (p.bottom && height > 1) ? height - static_cast<int>(p.lines.size()) : 0;
      for (std::size_t l = 0; l < p.lines.size(); ++l) {
        std::vector<Cell>& cells = lines[l + static_cast<std::size_t>(down)];
        const std::string& s = p.lines[l];
        for (std::size_t c = 0; c < s.size(); ++c) {
          const std::size_t at = static_cast<std::size_t>(plan.indent + p.start) + c;
          if (at < cells.size()) cells[at].ch = static_cast<unsigned char>(s[c]);
        }
      }
    }
    for (std::size_t l = 0; l < lines.size(); ++l) {
      std::vector<Cell>& cells = lines[l];
      const bool underline = (underlineFirst && l == 0) || (underlineLast && l + 1 == lines.size());
      if (underline) {
        // Over the whole table width, blanks included.
        for (std::size_t c = static_cast<std::size_t>(plan.indent); c < cells.size(); ++c) cells[c].attr |= kUnderlined;
      } else {
        while (!cells.empty() && cells.back().ch == ' ') cells.pop_back();
      }
      while (blanksDue_ > 0) {
        engine_.writeLine({});
        --blanksDue_;
      }
      engine_.writeLine(cells);
    }
  }

  LayoutEngine& engine_;
  int language_;
  int filter_;
  ConversionLog* log_;
  RenderContext& context_;
  int& blanksDue_;  // blank lines still owed before the table's first line
  const GroupPlan* plan_ = nullptr;
  std::vector<int> starts_;  // where each column starts, from the table's left edge
};

// Counts a table as being written for as long as it lives.
class OpenTable {
 public:
  explicit OpenTable(RenderContext& context) : context_(context) { ++context_.openTables; }
  ~OpenTable() { --context_.openTables; }
  OpenTable(const OpenTable&) = delete;
  OpenTable& operator=(const OpenTable&) = delete;

 private:
  RenderContext& context_;
};

}  // namespace

void writeCalsTable(const Tag& table, const Tag* enclosing, LayoutEngine& engine, int language, ConversionLog* log,
                    RenderContext& context, int filter) {
  if (context.openTables > 0) {
    note(log, "      NOTE: table nested in a table entry, left out.");
    return;
  }
  const OpenTable open(context);
  const bool isTable = table.cls == ElementClass::kTable;
  std::string number;
  if (enclosing != nullptr) {
    number = numberText(*enclosing);
  } else {
    Tag outer;
    outer.path = table.path;
    if (!outer.path.empty()) outer.path.pop_back();
    number = numberText(outer);
  }

  // The table is a paragraph of ordinal 99 at its own numbering depth.
  const int depth = table.depth();
  ParagraphDefinition d;
  d.firstColumn = labelColumn(depth) - 1;
  d.continuationColumn = textColumn(depth) - 1;
  d.blankBeforeText = blankLinesBefore(depth);
  d.labelDone = true;

  // Every group is read and fitted before anything is written, so that a
  // table none of whose groups can be written leaves no title behind.
  const bool full = isTable && fullWidth(table);
  std::vector<GroupPlan> plans;
  if (isTable) {
    for (const Child& c : table.children) {
      if (c.element && c.element->cls == ElementClass::kTGroup) {
        plans.push_back(planGroup(*c.element, number, language, d.firstColumn, full, log, context));
      }
    }
  } else {
    plans.push_back(planGroup(table, number, language, d.firstColumn, false, log, context));
  }
  const bool anyWritable = std::any_of(plans.begin(), plans.end(), [](const GroupPlan& p) { return p.writable; });
  std::string title;
  // The title in the run's language, the other one when the master gives
  // only that.
  const std::string& own = language == 1 ? table.paraTitleFrench : table.paraTitleEnglish;
  const std::string& other = language == 1 ? table.paraTitleEnglish : table.paraTitleFrench;
  if (isTable) title = !own.empty() ? own : other;
  const bool titled = !title.empty() && (anyWritable || plans.empty());

  engine.endParagraph();
  // Rows are whole lines: a side heading still waiting goes out before
  // them, unless the title can stand beside it.
  if (!titled) engine.flushLabelBlock();
  engine.pushDefinition(d);
  int blanksDue = d.blankBeforeText;
  if (titled) {
    engine.addText(title);
    engine.endParagraph();
    blanksDue = 0;
  }
  engine.flushLabelBlock();

  GroupWriter groups(engine, language, filter, log, context, blanksDue);
  if (!isTable) {
    if (plans.front().writable) groups.write(plans.front());
  } else {
    ElementWriter writer(engine, language, kFilterNone, log, context);
    std::size_t next = 0;
    for (const Child& c : table.children) {
      if (!c.element) {
        if (c.text.find_first_not_of(' ') != std::string::npos) blanksDue = 0;
        engine.addText(c.text);
        continue;
      }
      const Tag& e = *c.element;
      if (e.cls == ElementClass::kTGroup) {
        engine.endParagraph();
        const GroupPlan& plan = plans[next++];
        if (plan.writable) groups.write(plan);
        engine.endParagraph();
      } else if (isTableElement(e)) {
        note(log, "      NOTE: table nested in a table, left out.");
      } else {
        // Anything else in the table is written as it would be elsewhere.
        if (!renderElement(e, language, context).empty()) blanksDue = 0;
        writer.write(e);
      }
    }
  }
  engine.endParagraph();
  engine.popDefinition();
}

}  // namespace kvt::sgml
