// What the element writers of one conversion share down the recursion of
// paragraphs, tables and rendered titles. It is passed to every writer
// explicitly, so that two conversions never share state, whatever thread
// they run on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "sgml/layout_engine.h"

namespace kvt::sgml {

// Which elements a run writes: all, or those not marked for the other
// audience (`privpub` "private" or "public").
enum VisibilityFilter : int { kFilterNone = 0, kFilterPrivate = 1, kFilterPublic = 2 };

// Collects the lines of a private wide layout into one string, one blank
// between lines.
class LineCollector : public LineSink {
 public:
  void line(const Cell* cells, int count) override {
    if (count <= 0) return;
    if (!text.empty()) text += ' ';
    for (int i = 0; i < count; ++i) text += static_cast<char>(cells[i].ch);
  }
  std::string text;
};

// Columns of the private layout an element is rendered in: wide enough that
// a title is never broken.
inline constexpr int kRenderWidth = 640;

// A private wide layout and the text it collects.
struct WideLayout {
  LineCollector collector;
  LayoutEngine engine{kRenderWidth, collector};
};

struct RenderContext {
  // Tables being written: a table met inside a table entry is left out.
  int openTables = 0;
  // Titles are rendered for every article: the wide layouts are kept and
  // reset rather than built each time, one per nesting depth of renderings.
  std::vector<std::unique_ptr<WideLayout>> layouts;
  std::size_t renderDepth = 0;
};

}  // namespace kvt::sgml
