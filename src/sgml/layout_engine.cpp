#include "sgml/layout_engine.h"

#include <algorithm>

namespace kvt::sgml {
namespace {

bool joinsWithoutSpaceAfter(unsigned char c) { return c == ' ' || c == kMiddleDot || c == '\''; }

bool joinsWithoutSpaceBefore(unsigned char c) {
  switch (c) {
    case ' ':
    case kMiddleDot:
    case ',':
    case '.':
    case ':':
    case ';':
    case '\'':
    case ')':
    case 0xF8:  // degree sign
    case '%':
    case 0xFC:  // superscript three
    case 0xFD:  // superscript two
      return true;
    default:
      return false;
  }
}

}  // namespace

LayoutEngine::LayoutEngine(int width, LineSink& sink) : width_(width), sink_(sink) { reset(); }

void LayoutEngine::reset() {
  defs_.assign(1, ParagraphDefinition{});
  attrs_.assign(1, kBaseAttribute);
  // The line's cells are cleared as each line begins: only a line of a new
  // width is laid out afresh here.
  dirty_ = std::max(dirty_, length_);
  if (line_.size() != static_cast<std::size_t>(width_)) {
    line_.assign(static_cast<std::size_t>(width_), Cell{});
    dirty_ = 0;
  }
  length_ = 0;
  lineOpen_ = false;
  textStart_ = 0;
  firstLine_ = true;
  needStart_ = true;
  hasText_ = false;
  last_ = 0;
  pendingBlank_ = 0;
  side_.clear();
  sideHead_ = 0;
}

bool LayoutEngine::pushDefinition(const ParagraphDefinition& d) {
  needStart_ = true;
  if (defs_.size() >= kStackDepth) {
    defs_.back() = d;
    return false;
  }
  defs_.push_back(d);
  return true;
}

// The bottom definition is never removed, so defs_.back() stays valid. An open line is not written
// here and would be sent later under the definition then on top.
void LayoutEngine::popDefinition() {
  if (defs_.size() > 1) defs_.pop_back();
  needStart_ = true;
}

bool LayoutEngine::pushAttribute(unsigned char bits) {
  const auto next = static_cast<unsigned char>(attrs_.back() | bits);
  if (attrs_.size() >= kStackDepth) {
    attrs_.back() = next;
    return false;
  }
  attrs_.push_back(next);
  return true;
}

void LayoutEngine::popAttribute() {
  if (attrs_.size() > 1) attrs_.pop_back();
}

std::vector<Cell> LayoutEngine::takeSide() {
  std::vector<Cell> cells = std::move(side_[sideHead_++]);
  if (sideHead_ == side_.size()) {
    side_.clear();
    sideHead_ = 0;
  }
  return cells;
}

// Requests do not add up: asking for 1 and then 2 gives 2.
void LayoutEngine::askBlankLines(int n) { pendingBlank_ = std::max(pendingBlank_, n); }

void LayoutEngine::emitBlank() {
  // A line that holds only the next line of a label block counts as blank.
  if (!sideEmpty()) {
    std::vector<Cell> cells = takeSide();
    sink_.line(cells.data(), static_cast<int>(cells.size()));
    return;
  }
  sink_.line(nullptr, 0);
}

void LayoutEngine::flushLabelBlock() {
  if (lineOpen_) emitLine(false);
  ParagraphDefinition& top = defs_.back();
  if (!top.labelDone && (!top.label.empty() || !top.labelTitle.empty())) {
    // Nothing was written beside the block: it stands on lines of its own.
    const int blank = std::max(pendingBlank_, top.blankBeforeLabel);
    pendingBlank_ = 0;
    while (!sideEmpty()) emitBlank();
    for (int i = 0; i < blank; ++i) emitBlank();
    layLabelBlock(top);
  }
  while (!sideEmpty()) emitBlank();
}

// The cells bypass the paragraph state: no indent, pending blank lines or label lines are applied.
// Label lines still queued would come out after this line, which is why writeCalsTable calls
// flushLabelBlock first.
void LayoutEngine::writeLine(const std::vector<Cell>& cells) {
  if (lineOpen_) emitLine(false);
  sink_.line(cells.data(), static_cast<int>(cells.size()));
}

void LayoutEngine::layLabelBlock(ParagraphDefinition& d) {
  d.labelDone = true;
  std::string block = d.label;
  if (!d.labelTitle.empty()) {
    block.append(static_cast<std::size_t>(std::max(d.spacesAfterLabel, 0)), ' ');
    block += d.labelTitle;
  }
  const bool titled = !d.labelTitle.empty() && (d.labelAttribute & kUnderlined) != 0;
  const unsigned char attr = titled ? 0x60 : d.labelAttribute;
  // A negative labelWidth gives a block of that many columns, queued to stand beside text: -20
  // means 20 columns. Otherwise the block may use the line from its indent on and goes straight to
  // the sink.
  const bool fixed = d.labelWidth < 0;
  const int indent = std::max(d.labelIndent, 0);
  const int room = std::max(1, fixed ? -d.labelWidth : width_ - indent);

  // Word-wrap the block within its room.
  std::vector<std::string> lines;
  std::string_view rest = block;
  while (!rest.empty()) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) break;
    std::size_t take = rest.size();
    if (take > static_cast<std::size_t>(room)) {
      // The search looks one character past the room, so a word ending exactly at its edge stays
      // whole: with room 10, a space at index 10 gives a take of 10. Without a space the word is
      // cut at the room.
      const std::size_t space = rest.substr(0, static_cast<std::size_t>(room) + 1).rfind(' ');
      take = (space == std::string_view::npos || space == 0) ? static_cast<std::size_t>(room) : space;
    }
    std::string piece(rest.substr(0, take));
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    lines.push_back(std::move(piece));
    rest.remove_prefix(take);
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool underlined = d.underlineMode == 1 || i + 1 == lines.size();
    unsigned char a = attr;
    // 0x60 and the underline do not combine: an underlined line swaps one for the other.
    if (attr == 0x60 && underlined) a = kUnderlined;
    std::vector<Cell> cells(static_cast<std::size_t>(indent), Cell{});
    for (const char c : lines[i]) cells.push_back(Cell{static_cast<unsigned char>(c), a});
    if (underlined && d.underlineToWidth != 0) {
      while (cells.size() < static_cast<std::size_t>(indent + room)) cells.push_back(Cell{kGlue, kUnderlined});
    }
    if (fixed) {
      side_.push_back(std::move(cells));
    } else {
      sink_.line(cells.data(), static_cast<int>(cells.size()));
    }
  }
  // This is the first column after the block. beginLine lets text stand beside it only from the
  // next column on, so an extent of 20 needs text at column 21 or later.
  sideExtent_ = indent + room;
}

void LayoutEngine::startParagraph() {
  needStart_ = false;
  if (lineOpen_) emitLine(false);
  ParagraphDefinition& top = defs_.back();
  // The nearest label block not yet laid out, on this definition or below.
  ParagraphDefinition* armed = nullptr;
  for (auto it = defs_.rbegin(); it != defs_.rend(); ++it) {
    if (!it->labelDone && (!it->label.empty() || !it->labelTitle.empty())) {
      armed = &*it;
      break;
    }
  }
  int blank = pendingBlank_;
  if (armed != nullptr) blank = std::max(blank, armed->blankBeforeLabel);
  if (armed != &top) blank = std::max(blank, top.blankBeforeText);
  pendingBlank_ = 0;
  if (armed != nullptr) {
    // A new side heading: what is left of an earlier one goes first.
    while (!sideEmpty()) emitBlank();
  }
  for (int i = 0; i < blank; ++i) emitBlank();
  if (armed != nullptr) layLabelBlock(*armed);
  firstLine_ = true;
  hasText_ = false;
  last_ = 0;
}

void LayoutEngine::beginLine() {
  // Only the cells written since the last clearing can hold anything.
  dirty_ = std::min(std::max(dirty_, length_), static_cast<int>(line_.size()));
  std::fill(line_.begin(), line_.begin() + dirty_, Cell{});
  dirty_ = 0;
  length_ = 0;
  const ParagraphDefinition& top = defs_.back();
  const int wanted = std::clamp(firstLine_ ? top.firstColumn : top.continuationColumn, 0, width_ - 1);
  if (!sideEmpty() && wanted <= sideExtent_) {
    // Text that starts within the block's columns cannot stand beside it.
    while (!sideEmpty()) emitBlank();
  }
  if (!sideEmpty()) {
    const std::vector<Cell> cells = takeSide();
    const auto n = std::min<std::size_t>(cells.size(), line_.size());
    std::copy(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n), line_.begin());
    length_ = static_cast<int>(n);
  }
  const int column = wanted;
  // Label-block glue before the text becomes (underlined) space.
  for (int i = 0; i < length_; ++i) {
    if (line_[static_cast<std::size_t>(i)].ch == kGlue) line_[static_cast<std::size_t>(i)].ch = ' ';
  }
  length_ = std::max(length_, column);
  textStart_ = length_;
  lineOpen_ = true;
}

void LayoutEngine::emitLine(bool moreFollows) {
  int n = length_;
  if (moreFollows) {
    // Glue at the end of a line that more text follows becomes a space.
    for (int i = n - 1; i >= textStart_ && line_[static_cast<std::size_t>(i)].ch == kGlue; --i) {
      line_[static_cast<std::size_t>(i)].ch = ' ';
    }
  }
  if (defs_.back().labelIndent == -1 && n > 0) {
    // Centred: the line's text in the middle of the width.
    int first = 0;
    while (first < n && line_[static_cast<std::size_t>(first)].ch == ' ') ++first;
    int end = n;
    while (end > first && line_[static_cast<std::size_t>(end - 1)].ch == ' ') --end;
    const int shift = std::max(0, (width_ - (end - first)) / 2);
    std::vector<Cell> centred(static_cast<std::size_t>(shift), Cell{});
    centred.insert(centred.end(), line_.begin() + first, line_.begin() + end);
    sink_.line(centred.data(), static_cast<int>(centred.size()));
  } else {
    sink_.line(line_.data(), n);
  }
  lineOpen_ = false;
  dirty_ = std::max(dirty_, length_);
  length_ = 0;
  firstLine_ = false;
}

void LayoutEngine::breakLine() {
  // After the last space or middle dot of the text that fits.
  int at = -1;
  for (int i = length_ - 1; i >= textStart_; --i) {
    const unsigned char c = line_[static_cast<std::size_t>(i)].ch;
    if (c == ' ' || c == kMiddleDot) {
      at = i;
      break;
    }
  }
  std::vector<Cell>& carry = carry_;
  carry.clear();
  if (at >= textStart_ && at + 1 < length_) {
    carry.assign(line_.begin() + at + 1, line_.begin() + length_);
    dirty_ = std::max(dirty_, length_);
    length_ = at + 1;
  } else if (at == -1) {
    // One word longer than the room: cut at the room.
  }
  emitLine(true);
  beginLine();
  // The carried word; one that does not fit even here is cut again.
  for (const Cell& c : carry) {
    if (length_ >= width_) {
      emitLine(true);
      beginLine();
    }
    line_[static_cast<std::size_t>(length_++)] = c;
  }
}

void LayoutEngine::putChar(unsigned char c, unsigned char attr) {
  if (!lineOpen_) beginLine();
  while (length_ >= width_) breakLine();
  line_[static_cast<std::size_t>(length_++)] = Cell{c, attr};
  last_ = c;
  hasText_ = true;
}

void LayoutEngine::addText(std::string_view text) {
  if (needStart_) {
    // A paragraph does not start with blanks.
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return;
    startParagraph();
  } else if (!hasText_) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return;
  }
  if (hasText_) {
    const bool glueBefore = last_ == kGlue;
    const bool glueAfter = static_cast<unsigned char>(text.front()) == kGlue;
    if (glueBefore && lineOpen_ && length_ > textStart_ &&
        line_[static_cast<std::size_t>(length_ - 1)].ch == kGlue) {
      dirty_ = std::max(dirty_, length_);
      --length_;
    }
    if (glueAfter) text.remove_prefix(1);
    if (text.empty()) {
      last_ = lineOpen_ && length_ > 0 ? line_[static_cast<std::size_t>(length_ - 1)].ch : 0;
      return;
    }
    if (lineOpen_ && length_ >= width_) {
      // The line is full where the pieces meet: that is where it breaks.
      emitLine(true);
      beginLine();
    } else if (!glueBefore && !glueAfter && !joinsWithoutSpaceAfter(last_) &&
               !joinsWithoutSpaceBefore(static_cast<unsigned char>(text.front()))) {
      putChar(' ', attribute());
    }
  }
  const unsigned char a = attribute();
  if (!lineOpen_) beginLine();
  while (!text.empty()) {
    // What fits on the line goes in whole; the rest a character at a time
    // through the line breaking.
    const auto room = static_cast<std::size_t>(std::max(width_ - length_, 0));
    const std::size_t n = std::min(room, text.size());
    Cell* cells = line_.data() + length_;
    for (std::size_t i = 0; i < n; ++i) cells[i] = Cell{static_cast<unsigned char>(text[i]), a};
    length_ += static_cast<int>(n);
    if (n > 0) {
      last_ = static_cast<unsigned char>(text[n - 1]);
      hasText_ = true;
    }
    text.remove_prefix(n);
    if (!text.empty()) {
      putChar(static_cast<unsigned char>(text.front()), a);
      text.remove_prefix(1);
    }
  }
}

// Blank-line requests and queued label lines are kept, so the next paragraph can still stand
// beside an earlier label block.
void LayoutEngine::endParagraph() {
  if (lineOpen_) emitLine(false);
  needStart_ = true;
  hasText_ = false;
  last_ = 0;
}

}  // namespace kvt::sgml
