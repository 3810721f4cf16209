#include "sgml/cals_table.h"

namespace kvt::sgml {

void writeCalsTable(const Tag& /*table*/, const Tag* /*enclosing*/, LayoutEngine& /*engine*/, int /*language*/,
                    ConversionLog* log) {
  // Being written: the table code replaces this.
  if (log != nullptr) log->line("   NOTE: table not converted.");
}

}  // namespace kvt::sgml
