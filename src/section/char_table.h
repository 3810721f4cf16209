// DOS <-> Windows character conversion of section text.
//
// Section text is stored in the section editor's DOS code page; titles in
// records, RTF and the user interface use Windows-1252. The table is the
// editor's own: 46 explicit byte pairs, every other byte maps to itself.
// Byte 0xB0 is the fixed space of section text and converts to "~".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::section {

// The conversion tables, built once on first use from the explicit pairs.
class CharTable {
 public:
  static const CharTable& instance();

  unsigned char dosToWindows(unsigned char dos) const { return dosToWin_[dos]; }
  unsigned char windowsToDos(unsigned char win) const { return winToDos_[win]; }

  std::string dosToWindows(std::string_view dos) const;
  std::string windowsToDos(std::string_view win) const;

  // Clashes met while the reverse table was built: two listed DOS bytes
  // giving one Windows byte. They are recorded, never shown; the shipped
  // table has exactly one, for the degree sign (DOS 0xF8 keeps it).
  const std::vector<std::string>& windowsSideClashes() const { return winClashes_; }

 private:
  CharTable();

  unsigned char dosToWin_[256];
  unsigned char winToDos_[256];
  std::vector<std::string> winClashes_;
};

inline unsigned char convertDosToWindows(unsigned char dos) {
  return CharTable::instance().dosToWindows(dos);
}
inline unsigned char convertWindowsToDos(unsigned char win) {
  return CharTable::instance().windowsToDos(win);
}

// Windows-1252 bytes to UTF-8, for the edges of the program (JSON output,
// user interface). The five bytes that Windows-1252 leaves undefined map to
// the C1 control of the same value so that nothing is lost.
std::string windows1252ToUtf8(std::string_view win);

// UTF-8 to Windows-1252, for text that comes in at the edges (command-line
// values). Characters Windows-1252 cannot hold, and malformed UTF-8, become
// '?'.
std::string utf8ToWindows1252(std::string_view utf8);

// Section (DOS) bytes to UTF-8: the DOS-to-Windows table, then Windows-1252.
std::string dosToUtf8(std::string_view dos);

// UTF-8 to section (DOS) bytes: Windows-1252, then the Windows-to-DOS table.
std::string utf8ToDos(std::string_view utf8);

}  // namespace kvt::section
