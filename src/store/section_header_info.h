// Reading a stored section's number, date and title from its header block
// into its SectionInfo.
#pragma once

#include <string_view>

#include "header/header_layout.h"
#include "store/project_format.h"

namespace kvt::store {

// Loads the header of a section text with `layout` and fills the section
// number (its first 5 characters, after a leading "Section" label), the
// section date (at most 15 characters) and the title (DOS to Windows, at
// most 79 characters). Returns 1, or 0 when no header could be read (the
// three fields are then emptied).
int headerToSectionInfo(std::string_view text, const header::HeaderLayout& layout, SectionInfo& info);

}  // namespace kvt::store
