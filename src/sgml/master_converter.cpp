/*
 * Hands a master section held in memory to one shared parser, either to convert all of it into
 * section text or to read its heading data. Each call sets the parser's buffer again, so the order
 * of calls does not matter.
 */
#include "sgml/master_converter.h"

#include "sgml/sgml_output.h"

namespace kvt::sgml {

int MasterConverter::convertBuffer(std::string_view sgml, int language, int filterMode, std::string& text) {
  text.clear();
  parser_.setBuffer(sgml);
  (void)parser_.convertBuffer(language == 1 ? 1 : 0, text, filterMode);
  return store::kStoreOk;
}

bool MasterConverter::readHeaderData(std::string_view sgml, header::MasterHeaderData& data) {
  parser_.setBuffer(sgml);
  parser_.readSectionInfo();
  const MasterSectionInfo& info = parser_.sectionInfo();
  if (info.number.empty() && info.titleEnglish.empty() && info.titleFrench.empty()) return false;
  data.number = info.number;
  data.titleEnglish = info.titleEnglish;
  data.titleFrench = info.titleFrench;
  data.date = headerDate(info.approvalDate, nullptr);
  // French is chosen only when a French title stands alone.
  data.language = info.titleEnglish.empty() && !info.titleFrench.empty() ? 1 : 0;
  return true;
}

}  // namespace kvt::sgml
