// What a project records of a section file it adds: whether the file is a
// master SGML section or section text, and its number, title and date
// (from the master's section description, or from the header block read
// with the layout a new version gets).
#pragma once

#include <string>
#include <string_view>

#include "store/project_format.h"

namespace kvt::sgml {

// The SectionInfo of a file added with `status`; `head` is the file's
// bytes, `sourceName` its name as the project keeps it (cut to 63
// characters). A master's French title is taken in a French project when
// the master has one.
store::SectionInfo sectionInfoOfFile(std::string_view head, const std::string& sourceName, std::uint32_t status,
                                     bool projectFrench);

}  // namespace kvt::sgml
