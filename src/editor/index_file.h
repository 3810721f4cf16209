// The one-line temporary index file that tells a section document what to
// open and which operation to run: handle, project slot, block and entry,
// the program that works on the section, the run mode, the language, the
// data length and the data reference (the section's text file, the
// exported external document, or the open text's in-memory handle).
#pragma once

#include <string>
#include <string_view>

#include "editor/edi_intrf.h"

namespace kvt::editor {

// The program that works on a section, as the index file names it.
enum class EditorKind { kSectionEditor = 0, kWordProcessor = 1, kPrintViaProgram = 2, kUnknown = 3 };
std::string_view editorKindName(EditorKind kind);  // "KVTEDIT", "MICROSWORD", "PRINTAPPVIAOLE"
EditorKind editorKindFromName(std::string_view name);

// The run mode's name in the index file ("EDITOR" ... "PRINTOLE").
std::string_view runModeName(RunMode mode);
// The run mode of a name; false for a name not in the table (run mode 14).
bool runModeFromName(std::string_view name, RunMode& mode);

struct IndexLine {
  int handle = 0;  // low 16 bits are written
  int slot = 1;    // 1 to 8
  int block = 1;   // block index plus 1
  int entry = 1;   // entry index plus 1
  std::string editorName;
  std::string runModeName;
  std::string language;  // "ENG" or "FRN"
  long dataLength = 0;
  std::string dataReference;
};

// "%8.8X %1.1d %2.2d %2.2d %s %s %s %d %s" and CR LF.
std::string formatIndexLine(const IndexLine& line);
// Reads the first line. The data reference is the rest of the line, so that
// a path with blanks survives. False when fewer than the nine fields decode,
// or when slot (1 to 8), block (1 to 16) or entry (1 to 64) is out of range.
bool decodeIndexLine(std::string_view text, IndexLine& line);

// The index file's name: a new file "ZOR" + unique part + `extension` in
// `folder`, created exclusively (empty when none can be made; `error` then
// says why).
std::string newIndexFileName(const std::string& folder, std::string_view extension, std::string& error);
// Writes the line to `path` (a read-only file left there is made writable
// first) and makes the file read only. False with the system's error text
// and number when it cannot be written.
bool writeIndexFile(const std::string& path, const IndexLine& line, std::string& error, int& errorNumber);
// Makes the file writable again and deletes it.
void deleteIndexFile(const std::string& path);

}  // namespace kvt::editor
