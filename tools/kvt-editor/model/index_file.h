// The one-line index file the workbench starts the editor with:
// "%8.8X %1.1d %2.2d %2.2d %s %s %s %d %s" and CR LF: topic, project slot,
// block and entry, editor name, run mode, language, data length, and the
// path of the section's text file (the rest of the line, so that a path
// may hold spaces).
#pragma once

#include <string>
#include <string_view>

namespace kvt::sectioneditor {

struct IndexFile {
  std::string topic;     // the conversation's topic, as written
  int slot = 0, block = 0, entry = 0;
  std::string editor;    // "KVTEDIT", ...
  std::string runMode;   // "EDITOR", "PRINT", ...
  std::string language;  // "ENG" or "FRN"
  long dataLength = 0;
  std::string dataPath;

  bool french() const { return language != "ENG"; }
};

// Reads the first line of an index file. False, with `error` set, when the
// line does not have the nine fields in their forms.
bool parseIndexFile(std::string_view content, IndexFile& out, std::string& error);

}  // namespace kvt::sectioneditor
