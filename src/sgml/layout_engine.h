// The layout engine of the master conversion: text is added piece by piece
// to the current paragraph and laid out into fixed-width lines of cells
// (character and attribute), following a stack of paragraph definitions
// (columns, blank lines, label blocks) and a stack of text attributes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::sgml {

inline constexpr unsigned char kGlue = 0xB6;       // joins pieces without a space
inline constexpr unsigned char kMiddleDot = 0xFA;  // a place to break a line
inline constexpr unsigned char kUnderlined = 0x80;
inline constexpr unsigned char kBaseAttribute = 0x10;
inline constexpr int kLineWidth = 72;
inline constexpr int kStackDepth = 19;

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = kBaseAttribute;
};

// How a paragraph is laid out. Columns count from 0.
struct ParagraphDefinition {
  int firstColumn = 0;
  int continuationColumn = 0;
  int blankBeforeLabel = 0;
  int blankBeforeText = 0;
  int labelIndent = 0;  // -1 centres every line
  char fill = ' ';
  std::string label;
  int spacesAfterLabel = 0;
  std::string labelTitle;
  int labelWidth = 0;  // negative: a block of that many columns beside the text
  int underlineMode = 1;  // 1 every line of the block, 2 its last line
  int underlineToWidth = 0;
  unsigned char labelAttribute = 0x70;
  bool labelDone = false;  // the block has been laid out
};

// Receives every finished line; a count of 0 is a blank line.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void line(const Cell* cells, int count) = 0;
};

class LayoutEngine {
 public:
  LayoutEngine(int width, LineSink& sink);

  // Paragraph definitions; pushing or changing one makes the next text
  // start a new paragraph. A full stack reuses its top entry.
  bool pushDefinition(const ParagraphDefinition& d);
  void popDefinition();
  ParagraphDefinition& definition() { return defs_.back(); }
  void definitionChanged() { needStart_ = true; }

  // Text attributes: a pushed entry is the one below with `bits` added.
  bool pushAttribute(unsigned char bits);
  void popAttribute();
  unsigned char attribute() const { return attrs_.back(); }

  void addText(std::string_view text);
  // Writes out what is pending of the paragraph.
  void endParagraph();
  // The next paragraph starts after `n` empty lines.
  void askBlankLines(int n);
  // Writes the lines of a label block still waiting beside the text.
  void flushLabelBlock();
  // A line written as it is (the header lines).
  void writeLine(const std::vector<Cell>& cells);
  void reset();

  int width() const { return width_; }
  std::size_t depth() const { return defs_.size(); }

 private:
  void startParagraph();
  void beginLine();
  void putChar(unsigned char c, unsigned char attr);
  void breakLine();
  void emitLine(bool moreFollows);
  void emitBlank();
  void layLabelBlock(ParagraphDefinition& d);
  bool sideEmpty() const { return sideHead_ == side_.size(); }
  std::vector<Cell> takeSide();

  int width_;
  LineSink& sink_;
  std::vector<ParagraphDefinition> defs_;
  std::vector<unsigned char> attrs_;
  std::vector<Cell> line_;
  std::vector<Cell> carry_;  // the word a line break carries over (kept for its room)
  int length_ = 0;         // cells in use on the current line
  bool lineOpen_ = false;  // the current line has been begun
  int textStart_ = 0;      // where the paragraph's text starts on this line
  bool firstLine_ = true;  // the current line is the paragraph's first
  bool needStart_ = true;
  bool hasText_ = false;   // the paragraph has text
  unsigned char last_ = 0; // its last character
  int pendingBlank_ = 0;
  // Label block lines still to be written: those from `sideHead_` on.
  std::vector<std::vector<Cell>> side_;
  std::size_t sideHead_ = 0;
  int dirty_ = 0;  // cells of `line_` that may hold something, from its start
  int sideExtent_ = 0;  // columns the block takes
};

}  // namespace kvt::sgml
