#include "section/line_reader.h"

#include <cstring>

#include "section/tab_format.h"

namespace kvt::section {
namespace {

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

void LineReader::setBuffer(std::string_view buffer) {
  buffer_ = buffer;
  position_ = 0;
  lineCount_ = 0;
  endState_ = kReading;
}

void LineReader::readRecord(std::size_t start, bool firstLine, std::uint8_t& level,
                            std::string_view& text, std::size_t& next) const {
  const char* base = buffer_.data();
  const std::size_t end = buffer_.size();
  level = static_cast<std::uint8_t>(base[start]);
  const std::size_t textStart = start + 1;

  // Find the line end. A NUL before any LF stops the search, except on the
  // first line (the signature line may hold NULs) or while more than 160
  // bytes remain; otherwise the line runs to the end of the buffer.
  std::size_t lineEnd = end;
  std::size_t endLength = 0;
  std::size_t search = textStart;
  while (search < end) {
    const void* lf = std::memchr(base + search, '\n', end - search);
    const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : end;
    const void* nul = std::memchr(base + search, '\0', lfAt - search);
    if (nul) {
      const auto nulAt = static_cast<std::size_t>(static_cast<const char*>(nul) - base);
      if (firstLine || end - nulAt > kMaxLineText) {
        search = nulAt + 1;
        continue;
      }
      break;  // the line runs to the end of the buffer
    }
    if (lf) {
      lineEnd = lfAt;
      endLength = 1;
      if (lfAt > textStart && base[lfAt - 1] == '\r') {
        lineEnd = lfAt - 1;
        endLength = 2;
      }
    }
    break;
  }

  std::size_t length = lineEnd > textStart ? lineEnd - textStart : 0;
  if (length > kMaxLineText) length = kMaxLineText;
  text = trimRight(std::string_view(base + (textStart < end ? textStart : end), length));
  // A cut line goes on in the middle: the next record starts as many bytes
  // after the 160th as the line's own end is long.
  next = textStart + length + endLength;
  if (next > end) next = end;
}

void LineReader::buildFull(std::uint8_t level, std::string_view text, std::string& full) const {
  full.clear();
  const int column = level == 0 ? 0 : tabColumn(tabFormat_, level);
  if (column > 1) full.append(static_cast<std::size_t>(column - 1), ' ');
  full.append(text);
}

bool LineReader::readLine(SectionLine& line) {
  if (endState_ == kEnded) return false;
  if (position_ >= buffer_.size()) {
    if (endState_ == kTrailingDelivered) {
      endState_ = kEnded;
      return false;
    }
    // Deliver one empty level-0 line, as if the buffer ended with 00 LF.
    endState_ = kTrailingDelivered;
    line.level = 0;
    line.text = {};
    line.full.clear();
    line.hasAttributes = false;
    line.attributeByte = 0;
    line.attributeText = {};
    line.attributeFull.clear();
    ++lineCount_;
    return true;
  }

  std::size_t next = 0;
  readRecord(position_, position_ == 0, line.level, line.text, next);
  buildFull(line.level, line.text, line.full);

  line.hasAttributes = next < buffer_.size() &&
                       static_cast<unsigned char>(buffer_[next]) >= kAttributeLineFirst;
  if (line.hasAttributes) {
    std::size_t after = 0;
    readRecord(next, false, line.attributeByte, line.attributeText, after);
    buildFull(static_cast<std::uint8_t>(line.attributeByte - kAttributeLineFirst),
              line.attributeText, line.attributeFull);
    next = after;
  } else {
    line.attributeByte = 0;
    line.attributeText = {};
    line.attributeFull.clear();
  }
  position_ = next;
  ++lineCount_;
  return true;
}

}  // namespace kvt::section
