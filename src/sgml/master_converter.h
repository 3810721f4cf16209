// The SGML converter as the project store and the header code use it: a
// master section held in memory converted into section text, and the
// description of its section read for the header.
#pragma once

#include <string>
#include <string_view>

#include "header/hdr_utils.h"
#include "sgml/sgml_parser.h"
#include "store/kvtpio.h"

namespace kvt::sgml {

class MasterConverter : public store::SgmlConverter, public header::MasterHeaderSource {
 public:
  explicit MasterConverter(SGMLParser& parser) : parser_(parser) {}

  // Section text of every section of `sgml` (it starts with the converter's
  // own 48-byte signature line). Always 0: a master without sections gives
  // an empty text.
  int convertBuffer(std::string_view sgml, int language, int filterMode, std::string& text) override;
  // Number, titles and approval date of the first section; false when the
  // text holds none.
  bool readHeaderData(std::string_view sgml, header::MasterHeaderData& data) override;

 private:
  SGMLParser& parser_;
};

}  // namespace kvt::sgml
