// `DocExportMeta`: the section parser in element-list mode.
#pragma once

#include "section/doc_export.h"

namespace kvt::section {

class DocExportMeta : public DocExport {
 public:
  // Parses the whole section into the element list (replacing what it held).
  // With `skipFirstLine` the first line (the signature line) is dropped.
  // Returns 1, or 0 when the buffer ends at once (the list stays empty).
  int build(bool skipFirstLine);

  MetaList& elements() { return elements_; }
  const MetaList& elements() const { return elements_; }

 private:
  MetaList elements_;
};

}  // namespace kvt::section
