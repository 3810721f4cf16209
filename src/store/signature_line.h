// A section's paragraph format and its signature line (the first line of
// its text, kept in the chunk header's 96-byte format area). Values in the
// line are stored as numbers plus 32 so that they stay printable.
#pragma once

#include <string>

#include "store/project_format.h"

namespace kvt::store {

// The paragraph format a signature line (as its format area) carries.
// `charSizeOverride` is the character width the editor reported with a
// save, 0 for none (then 66 is used for the line length). A line marked
// 'U' gives a format without the valid bit.
ParagraphFormat formatFromArea(const FormatArea& area, int charSizeOverride = 0);

// Writes a paragraph format into a format area; a format without the valid
// bit only marks the area 'U'.
void applyFormatToArea(const ParagraphFormat& format, FormatArea& area);

// The project's signature line: the default area with the project format
// applied, without font part: 46 bytes and CR LF.
std::string projectSignatureLine(const ParagraphFormat& projectFormat);

// The format a section is read with: the section's own values, and the
// project's for every part the section has no own-value mark for. A
// section without a valid format takes the project's when that is valid.
// `masterLanguage` (0 English, 1 French, -1 leave as stored) sets the
// French bit of an SGML master.
ParagraphFormat mergeProjectFormat(const ParagraphFormat& section, const ParagraphFormat& project,
                                   bool sgmlMaster, int masterLanguage);

// The format of a version stored from a text whose signature line carries
// `fromText`: what the writer changed in the editor becomes the section's
// own value. `opened` is the format the section was opened with (none when
// it was not kept), `current` the entry's format before the store. A text
// without a valid signature line changes nothing.
ParagraphFormat mergeStoredFormat(const ParagraphFormat& fromText, const ParagraphFormat* opened,
                                  const ParagraphFormat& current);

}  // namespace kvt::store
