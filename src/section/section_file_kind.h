// Recognising the kind of a section file from its first bytes.
#pragma once

#include <string_view>

namespace kvt::section {

// Kinds of section file; the numbers are those the header utilities and the
// store pass around, never renumber.
enum SectionFileKind : int {
  kFileSectionText = 0,  // section text: 00 03 then space or '!'
  kFileSgmlMaster = 1,   // a master SGML section ("<sect id=")
  kFileRtf = 2,          // an RTF document
  kFileUnknown = 7,
};

// A buffer shorter than this is not a section file of any kind.
inline constexpr std::size_t kMinSectionFileBytes = 16;

// The kind check, in its fixed order: section text, SGML master (looked for
// in the first 120 bytes, past a document type declaration), RTF. Only the
// bytes present are looked at; the length rule above is the caller's.
SectionFileKind detectSectionFileKind(std::string_view head);

}  // namespace kvt::section
