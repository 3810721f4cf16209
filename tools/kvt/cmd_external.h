// The external document entries of `kvt add --external`: their options
// and the SectionInfo the external-entry dialog would make of them.
#pragma once

#include <string>

#include "cmd_common.h"
#include "store/project_format.h"

namespace kvt::cli {

// The external entry `kvt add --external` makes, from its options: role 3,
// source kind 5, status 7; the section information when a number or title
// is given; the linked file with its use.
struct ExternalEntry {
  bool given = false;
  bool sectionInfo = false;
  std::string number, title;
  long pages = 0;
  char language = 0;
  bool inContents = true;
  long linkUse = 1;
};

// Reads the external-entry options; false with a message when they are
// given without --external or out of range.
bool readExternalOptions(const Args& a, ExternalEntry& x, std::string& error);
// The SectionInfo of an external entry with a linked file (kind 2 with
// section information, else kind 3).
store::SectionInfo externalInfo(const ExternalEntry& x, const std::string& file);

}  // namespace kvt::cli
