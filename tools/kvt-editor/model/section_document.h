// The editor's document: a section text as lines the user edits, kept so
// that it can be written back without loss.
//
// A section text file is a signature line (kept as it is, never shown),
// then line records: a level byte, up to 160 bytes of DOS text, LF or
// CR LF, and an optional attribute line. The document reads them with the
// engines' line reader and keeps, for every record, its exact bytes. When
// the text is written back, a line whose level, text and character
// attributes are what they were when the file was read is written with its
// original bytes (its line end, its trailing spaces, its attribute line,
// even bytes a reader skips); only changed or new lines are written afresh,
// as level byte, text, CR LF and an attribute line when the line has bold
// or underlined characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::sectioneditor {

// Character attributes of one column: the flags of the attribute line.
enum CharAttr : unsigned char { kPlain = 0, kBold = 1, kUnderline = 2, kBoldUnderline = 3 };

// One line as the editor holds it. `full` is the line as shown: the
// indentation of a tabbed line rebuilt from the tab format, then its text,
// in DOS bytes. `attrs` has one flag per column of `full` (it may be
// shorter: missing columns are plain).
struct EditLine {
  std::uint8_t level = 0;  // level byte: 0, or a tab level 1..11
  std::string full;
  std::string attrs;       // CharAttr values, one per column
  int origin = -1;         // index of the line as read, -1 for a new line
};

// Why a text could not be written.
struct WriteProblem {
  int line = 0;            // 1-based index among the edit lines; 0 none
  std::string what;        // "too-long": the stored text passes 160 bytes
};

class SectionDocument {
 public:
  // Reads a section text. Any bytes are accepted: what the reader cannot
  // make sense of stays in the lines' original bytes.
  void load(std::string bytes);

  const std::string& bytes() const { return bytes_; }
  bool hasSignature() const { return signatureBytes_ > 0; }
  std::string_view signatureLine() const { return std::string_view(bytes_).substr(0, signatureBytes_); }

  // Settings carried by the signature line: tab format (0 KVT, 1 ZIR,
  // 2 custom, 3 undefined; KVT without a signature line), the line length
  // in columns (72 without one) and the French flag.
  int tabFormat() const { return tabFormat_; }
  int lineColumns() const { return lineColumns_; }
  bool french() const { return french_; }

  // The lines as read, in order, with their origins set.
  const std::vector<EditLine>& lines() const { return lines_; }

  // The section text for `lines`: the signature line, then every line,
  // unchanged ones with their original bytes. Fails (and returns false)
  // when a line's stored text would pass 160 bytes; nothing is cut.
  bool write(const std::vector<EditLine>& lines, std::string& out, WriteProblem* problem = nullptr) const;

  // True when `line` still reads as the original line `origin`.
  bool unchanged(const EditLine& line) const;

 private:
  struct Original {
    std::size_t offset = 0, size = 0;  // the record's bytes, attribute line included
  };

  std::string bytes_;
  std::size_t signatureBytes_ = 0;
  int tabFormat_ = 0;
  int lineColumns_ = 72;
  bool french_ = false;
  std::vector<EditLine> lines_;
  std::vector<Original> originals_;
};

// The bytes of one new or changed line record, CR LF ended, with its
// attribute line when any column is bold or underlined. A tabbed line whose
// indentation was edited away is written as an untabbed line with the text
// where it stands. Returns false when the stored text passes 160 bytes.
bool encodeLine(const EditLine& line, int tabFormat, std::string& out);

// Levels a line can move to with Tab (+1) and Shift+Tab (-1). The text
// keeps its characters and attributes; only its indentation changes.
struct LevelChange {
  std::uint8_t level = 0;
  int removeSpaces = 0;  // leading spaces taken off
  int addSpaces = 0;     // leading spaces put in front
  bool possible = false;
};
LevelChange levelChange(const EditLine& line, int tabFormat, int direction);

// Applies a level change to a line (the model's own form of what the
// editor widget does with its text).
void applyLevelChange(EditLine& line, const LevelChange& change);

// Header block: the number of lines (of `lines`, which follow the
// signature line) that form the section's header: the first line and every
// line after it up to the first untabbed line with empty text.
int headerLineCount(const std::vector<EditLine>& lines);

// The editor's line with trailing spaces (and their attributes) removed.
std::string_view trimmedRight(std::string_view s);

}  // namespace kvt::sectioneditor
