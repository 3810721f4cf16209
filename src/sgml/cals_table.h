// CALS tables of master documents (`table`, `tgroup`, `colspec`,
// `spanspec`, `thead`, `tbody`, `tfoot`, `row`, `entry`) written as section
// text: fixed column widths and starts, the heading rows underlined, widths
// fitted into the 72-column line or the table left out.
#pragma once

#include "sgml/conversion_log.h"
#include "sgml/layout_engine.h"
#include "sgml/render_context.h"
#include "sgml/sgml_element.h"

namespace kvt::sgml {

// Writes a `table` element (class kTable: its titles in paraTitleEnglish /
// paraTitleFrench, its numbering path ending in 99) or a `tgroup` met
// directly in a paragraph (class kTGroup), through the layout engine.
// `enclosing` is the paragraph the table stands in (its number text goes to
// the log; null takes it from the table's numbering path). Problems go to
// `log` (may be null): a group that cannot be fitted into the line writes
// nothing, an entry that has no place in its row is left out, and the
// section goes on. The pending paragraph is ended and the engine's
// paragraph definitions are as they were on return. A table met while
// another one is being written (through an entry's content) is left out.
// `filter` is the run's visibility filter, applied to the entries' content;
// `context` is the conversion's (it knows the tables being written).
void writeCalsTable(const Tag& table, const Tag* enclosing, LayoutEngine& engine, int language, ConversionLog* log,
                    RenderContext& context, int filter = 0);

}  // namespace kvt::sgml
