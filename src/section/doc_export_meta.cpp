/*
 * Empties the list first, so a failed parse leaves no stale elements.
 */
#include "section/doc_export_meta.h"

namespace kvt::section {

int DocExportMeta::build(bool skipFirstLine) {
  elements_.clear();
  return parse(skipFirstLine, &elements_);
}

}  // namespace kvt::section
