// The RTF exporter the project store writes its RTF documents with: the
// caller plugs it into the store (KVTPIO::setRtfExporter), so that the
// store itself never depends on the converters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/word_export.h"
#include "store/kvtpio.h"

namespace kvt::convert {

class StoreRtfExporter final : public store::RtfExporter {
 public:
  std::vector<std::string> sectionToRtf(std::string_view text, bool mirrorMargins) override {
    return convert::sectionToRtf(text, mirrorMargins);
  }
};

}  // namespace kvt::convert
