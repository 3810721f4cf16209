// The line reader of section text.
//
// Section text is a run of line records: a level byte, up to 160 text bytes
// in the DOS code page, and LF or CR LF. A record whose first byte is 0x40
// or more, directly after a text line, is that line's attribute line
// (0x40 + tab level, then `*` bold, `_` underline, `%` both, column for
// column under the text line).
//
// The reader never trusts the buffer: lines longer than 160 bytes are cut,
// level bytes above 11 read without indentation, NUL bytes and missing line
// ends are handled as the editor handles them, and every access stays inside
// the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvt::section {

inline constexpr std::size_t kMaxLineText = 160;
inline constexpr unsigned char kAttributeLineFirst = 0x40;  // '@'
inline constexpr unsigned char kFixedSpace = 0xB0;
inline constexpr unsigned char kHardSpace = 0xFF;

// Attribute flags, as exporters receive them.
enum AttributeFlags : int {
  kAttrPlain = 0,
  kAttrBold = 1,
  kAttrUnderline = 2,
  kAttrBoldUnderline = 3,
};

// Flags of one attribute character.
constexpr int attributeFlags(char c) {
  return c == '*' ? kAttrBold : c == '_' ? kAttrUnderline : c == '%' ? kAttrBoldUnderline : kAttrPlain;
}

// One text line as read, with its attribute line when it has one. The views
// point into the reader's buffer and stay valid while that buffer lives; the
// full forms are owned and reused from line to line.
struct SectionLine {
  std::uint8_t level = 0;           // level byte: 0, or a tab level 1..11
  std::string_view text;            // bytes as stored, trailing spaces removed
  std::string full;                 // indentation rebuilt; column 1 = full[0]
  bool hasAttributes = false;       // an attribute line follows the text line
  std::uint8_t attributeByte = 0;   // 0x40 + the attribute line's tab level
  std::string_view attributeText;   // attribute characters as stored
  std::string attributeFull;        // attribute line with its indentation

  // True when the full line is empty or all spaces.
  bool blank() const { return full.find_first_not_of(' ') == std::string::npos; }
};

class LineReader {
 public:
  // End states: reading, trailing empty line delivered, ended.
  enum EndState : int { kReading = 0, kTrailingDelivered = 1, kEnded = 2 };

  // Where the reader stands; saved and restored to read lines again.
  struct Mark {
    std::size_t position = 0;
    std::size_t lineCount = 0;
    int endState = kReading;
  };

  LineReader() = default;
  LineReader(std::string_view buffer, int tabFormat) { setBuffer(buffer); setTabFormat(tabFormat); }

  // The buffer is not copied and must outlive the reader's use of it.
  void setBuffer(std::string_view buffer);
  void setTabFormat(int format) { tabFormat_ = format; }
  int tabFormat() const { return tabFormat_; }

  // Reads the next line into `line`. After the last record it delivers one
  // empty level-0 line, and only at the call after that returns false.
  bool readLine(SectionLine& line);

  Mark mark() const { return {position_, lineCount_, endState_}; }
  void restore(const Mark& m) { position_ = m.position; lineCount_ = m.lineCount; endState_ = m.endState; }

  std::size_t position() const { return position_; }
  std::size_t lineCount() const { return lineCount_; }
  int endState() const { return endState_; }
  // True when no record is left (the trailing empty line may still come).
  bool exhausted() const { return position_ >= buffer_.size(); }

 private:
  // Reads the record at `start`: its level byte and text, and where the
  // record after it begins.
  void readRecord(std::size_t start, bool firstLine, std::uint8_t& level,
                  std::string_view& text, std::size_t& next) const;
  void buildFull(std::uint8_t level, std::string_view text, std::string& full) const;

  std::string_view buffer_;
  int tabFormat_ = 0;
  std::size_t position_ = 0;
  std::size_t lineCount_ = 0;
  int endState_ = kReading;
};

}  // namespace kvt::section
