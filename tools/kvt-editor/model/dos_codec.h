// The characters of section text as the editor shows them.
//
// Section text is stored in the editor's DOS code page, one byte a column.
// The editor shows every byte as one Unicode character and must get the
// very same byte back, so the mapping here is one to one over all 256
// bytes: the PC code page 437 glyphs, with the section format's own uses
// where they differ and do not clash (0xED is Ø, 0xFC is ³). The fixed
// space 0xB0 keeps its code page glyph ░ so that it stays visible.
//
// The Windows table of the exporters is not one to one (two bytes give °),
// which is why the editor has its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvt::sectioneditor {

// The Unicode character shown for a DOS byte.
char32_t dosToUnicode(unsigned char dos);

// The DOS byte of a Unicode character; -1 when the code page has none.
int unicodeToDos(char32_t c);

// True when a character may be typed into a line: it has a DOS byte and
// that byte is not one the line format reserves (NUL, LF, CR).
bool typable(char32_t c);

}  // namespace kvt::sectioneditor
