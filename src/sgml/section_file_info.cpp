#include "sgml/section_file_info.h"

#include "section/char_table.h"
#include "section/section_file_kind.h"
#include "sgml/sgml_output.h"
#include "sgml/sgml_parser.h"
#include "store/section_header_info.h"

namespace kvt::sgml {

store::SectionInfo sectionInfoOfFile(std::string_view head, const std::string& sourceName, std::uint32_t status,
                                     bool projectFrench) {
  store::SectionInfo info;
  info.status = status;
  info.sourceKind = section::detectSectionFileKind(head) == section::kFileSgmlMaster ? store::kSourceSgmlMaster
                                                                                      : store::kSourceSectionText;
  info.sourceName = sourceName.substr(0, 63);
  if (info.sourceKind == store::kSourceSgmlMaster) {
    // Number, title and date from the master's section description.
    SGMLParser parser;
    parser.setBuffer(head);
    parser.readSectionInfo();
    const MasterSectionInfo& d = parser.sectionInfo();
    const bool french = projectFrench && !d.titleFrench.empty();
    info.number = d.number.substr(0, 5);
    info.title = section::CharTable::instance().dosToWindows(french ? d.titleFrench : d.titleEnglish).substr(0, 79);
    info.sectionDate = headerDate(d.approvalDate, nullptr);
  } else {
    // Number, date and title from the header, read with the layout the new
    // version gets (the default column layout), as the store reads it.
    (void)store::headerToSectionInfo(head, header::decodeLayout(store::unusedSectionEntry().layout), info);
  }
  return info;
}

}  // namespace kvt::sgml
