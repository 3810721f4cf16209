// How a converter reads a section text: the tab format and language its
// signature line carries, and the element list built from it.
//
// A section text written by the editor begins with a signature line that
// holds the section's tab stops (column + 32, bytes 6 to 18) and its
// language flag (byte 45, '!' for French). The converters parse the section
// with those settings, so that a section laid out in the ZIR format is read
// as one: its titles at column 1, its paragraphs from column 5. Tab stops of
// any other shape are read as the KVT format, the parser's default.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "section/doc_export_meta.h"

namespace kvt::convert {

struct SectionReading {
  int tabFormat = 0;           // kTabsKvt or kTabsZir
  int language = 0;            // 0 English, 1 French ("PARTIE" headings)
  std::size_t signatureBytes = 0;  // length of the signature line with its line end; 0 when none
};

// The reading of `text`: from its signature line when it has one, else the
// KVT format in English.
SectionReading readingOf(std::string_view text);

// Parses `text` in element-list mode with the reading's settings, dropping
// the signature line when there is one. The list is empty when nothing
// follows the signature line. The text may be released afterwards: the
// elements hold copies of their texts.
std::unique_ptr<section::DocExportMeta> buildElementList(std::string_view text, const SectionReading& reading);

// `signatureLine` (with its line end) with the tab stops of `tabFormat`
// (0 KVT 22, 27, ...; 1 ZIR 5, 10, ...; 2 custom: column 1 only; 3 none),
// each limited to the line length the line records, as the editor writes
// them. A line too short to hold its tab stops comes back unchanged.
std::string signatureLineWithTabs(std::string_view signatureLine, int tabFormat);

}  // namespace kvt::convert
