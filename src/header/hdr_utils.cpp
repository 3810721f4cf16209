#include "header/hdr_utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "section/section_file_kind.h"

namespace kvt::header {
namespace {

constexpr unsigned char kFixedSpace = 0xB0;
// These limits count the whole record from level byte to LF, so 99 leaves room for 96 bytes of
// text before a CR LF. A longer record ends the header search.
constexpr std::size_t kFirstLineLimit = 99;
constexpr std::size_t kLineLimit = 99;
constexpr std::size_t kCopyLimit = 163;

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view trimBoth(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return trimRight(s);
}

// One record of the header area: level byte and text (without CR LF).
struct RawLine {
  std::uint8_t level = 0;
  std::string_view text;
  std::size_t next = 0;  // where the record after it begins
};

// Takes the record at `at` if its LF lies within `limit` bytes.
bool takeLine(std::string_view text, std::size_t at, std::size_t limit, RawLine& line) {
  if (at >= text.size()) return false;
  const std::size_t end = std::min(text.size(), at + limit);
  const auto lf = text.find('\n', at);
  if (lf == std::string_view::npos || lf >= end) return false;
  line.level = static_cast<std::uint8_t>(text[at]);
  std::size_t textEnd = lf;
  // The test against `at + 1` keeps the level byte from being taken for the CR. A record of level
  // byte, CR and LF gives empty text, and so does a lone LF, which then serves as its own level
  // byte.
  if (textEnd > at + 1 && text[textEnd - 1] == '\r') --textEnd;
  line.text = textEnd > at + 1 ? text.substr(at + 1, textEnd - at - 1) : std::string_view();
  line.next = lf + 1;
  return true;
}

// An empty record of level 0x40 counts as an underline too, since nothing in it differs from '_'.
bool isUnderline(const RawLine& l) {
  return l.level == 0x40 && trimRight(l.text).find_first_not_of('_') == std::string_view::npos;
}

// Level 0 text without the word "Section" is enough, so an empty line passes as well; a dash as
// the second character lets a line pass even when it contains that word.
bool isIdLike(const RawLine& l) {
  return l.level == 0 &&
         ((l.text.size() >= 2 && l.text[1] == '-') || l.text.find("Section") == std::string_view::npos);
}

bool isBlank(const RawLine& l) {
  if (l.level != 0) return false;
  for (char c : l.text) {
    if (c != ' ' && static_cast<unsigned char>(c) != kFixedSpace) return false;
  }
  return true;
}

// Wider than isUnderline: any level from 0x40 up, and blanks anywhere. Underlines of level 0x40
// pass here too, so the search has to test isUnderline first where an underline ends the header.
bool isAttributeText(const RawLine& l) {
  return l.level >= 0x40 && l.text.find_first_not_of("_*% ") == std::string_view::npos;
}

// Header text with the fixed space read as a space, trailing spaces removed.
std::string headerText(std::string_view text) {
  std::string s(text.substr(0, kMaxHeaderColumns));
  for (auto& c : s) {
    if (static_cast<unsigned char>(c) == kFixedSpace) c = ' ';
  }
  // Trimming comes after the replacement, so fixed spaces at the end of the line are dropped as
  // well.
  s.resize(trimRight(s).size());
  return s;
}

// Index of the copy limit's LF for the record at `at`; npos when missing.
std::size_t lineEndWithin(std::string_view text, std::size_t at, std::size_t limit) {
  const auto lf = text.find('\n', at);
  if (lf == std::string_view::npos || lf - at >= limit) return std::string_view::npos;
  return lf;
}

// True when the value is a leading part of the default name, so "Veltrian" alone matches while the
// name with more text after it does not. Empty is excluded because every string starts with it.
bool startsDefaultMasterName(std::string_view value) {
  return !value.empty() && kDefaultMasterEnglish.starts_with(value);
}

// The French default master name is written as three lines, as the master
// converter writes it: "Devis directeur" / "de la construction" / "au Veltra".
constexpr std::size_t kFrenchMasterLines[] = {15, 18};

bool startsDefaultFrenchMasterName(std::string_view value) {
  return !value.empty() && kDefaultMasterFrench.starts_with(value);
}

int clampLine(int v) { return std::clamp(v, 1, kMaxHeaderLines); }

}  // namespace

HDRUtils::HDRUtils() { setDefaultLayout(kColumnStyle); }

int HDRUtils::chkSectionFormat(std::string_view buffer, int& kind) {
  kind = section::detectSectionFileKind(buffer);
  return kind == section::kFileSectionText || kind == section::kFileSgmlMaster ? 1 : 0;
}

void HDRUtils::setLayout(const HeaderLayout& layout) {
  layout_ = layout;
  const FieldBox& title = layout_.box(kFieldTitle);
  const FieldBox& number = layout_.box(kFieldNumber);
  // This is the right edge of the title and number boxes, not the layout's own width. The search
  // allows the second record this many text bytes plus level byte, CR and LF: 72 gives 75.
  width_ = std::max(title.lastColumn, number.lastColumn);
}

void HDRUtils::setDefaultLayout(int style) { setLayout(defaultLayout(style)); }

int HDRUtils::openSectionFile(const std::string& path, bool keepLineBreaks) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::string head(1024, '\0');
  std::size_t got = 0;
  // A read may return fewer bytes than asked for, hence the loop. An error is handled like the end
  // of the file: what arrived before it is still used.
  while (got < head.size()) {
    const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // The unused tail is NUL, which would read as level bytes, so it is cut off before the text is
  // examined.
  head.resize(got);
  if (head.size() < section::kMinSectionFileBytes) return 0;
  // No source is passed, so an SGML master gives 0 here although chkSectionFormat accepts it. A
  // record cut by the 1024-byte limit has no LF and ends the header.
  return openBuffer(head, section::kFileUnknown, keepLineBreaks);
}

int HDRUtils::openBuffer(std::string_view text, int kind, bool keepLineBreaks, MasterHeaderSource* source) {
  // The check overwrites `kind`, and the tests below work on the detected value.
  if (kind == section::kFileUnknown && chkSectionFormat(text, kind) == 0) return 0;
  if (kind == section::kFileSectionText) return loadHeader(text, keepLineBreaks) > 0 ? 1 : 0;
  if (kind == section::kFileSgmlMaster && source != nullptr) {
    MasterHeaderData data;
    if (!source->readHeaderData(text, data)) return 0;
    setFieldsFromMaster(data);
    return 1;
  }
  return 0;
}

void HDRUtils::setFieldsFromMaster(const MasterHeaderData& d) {
  // Clearing first matters for the second project line, which none of the rules below sets. A
  // bilingual master puts the French title in the project field and the English one in the title
  // field.
  for (auto& f : fields_) f.clear();
  if (d.language == 2) {
    setField(kFieldProject, d.titleFrench);
    setField(kFieldTitle, d.titleEnglish);
  } else if (d.language == 1) {
    setField(kFieldProject, kDefaultMasterFrench);
    setField(kFieldTitle, d.titleFrench);
  } else {
    setField(kFieldProject, kDefaultMasterEnglish);
    setField(kFieldTitle, d.titleEnglish);
  }
  setField(kFieldNumber, d.number);
  setField(kFieldPage, kDefaultPage);
  setField(kFieldDate, d.date);
}

void HDRUtils::setField(int f, std::string_view value) {
  // A field number outside the range is ignored and does not mark the header as loaded.
  if (f < kFieldFirst || f > kFieldLast) return;
  const auto i = static_cast<std::size_t>(f - 1);
  fields_[i].assign(value.substr(0, kFieldCapacity[i]));
  loaded_ = true;
}

// ---- Owner map --------------------------------------------------------------

void HDRUtils::buildOwnerMap() {
  for (auto& row : owner_) row.fill(' ');
  const int width = std::min<int>(layout_.width, kMaxHeaderColumns);
  for (int i = 1; i <= static_cast<int>(kBoxSlots); ++i) {
    const FieldBox& b = layout_.box(i);
    if (b.code == 0) continue;
    const int lastColumn = std::min<int>(b.lastColumn, width);
    for (int line = std::max<int>(b.firstLine, 1); line <= std::min<int>(b.lastLine, kMaxHeaderLines); ++line) {
      for (int col = std::max<int>(b.firstColumn, 1); col <= lastColumn; ++col) {
        char& cell = owner_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(col - 1)];
        // Where boxes overlap, the one in the lower slot keeps the cell.
        if (cell == ' ') cell = static_cast<char>(0x40 + i);
      }
    }
  }
}

// ---- Finding the header lines ----------------------------------------------

int HDRUtils::findHeaderLines(std::string_view text) {
  for (auto& l : lines_) l.clear();
  for (auto& a : attributes_) a.clear();
  hasAttributes_.fill(false);
  attributeByte_.fill(0);
  headerLines_ = 0;
  linesBefore_ = 0;
  headerSpan_ = 0;

  int tallest = 0;
  // The tallest box in use tells how many lines the header may need before an empty one can end
  // it.
  for (const FieldBox& b : layout_.boxes) {
    if (b.code != 0) tallest = std::max(tallest, b.lineCount());
  }

  int s = 4;  // expected first header line
  bool started = false;
  bool firstIdLike = false;
  std::size_t at = 0;
  for (int n = 1;; ++n) {
    // The second record is held to the width of the boxes, the others to the fixed limits.
    const std::size_t limit = n == 1 ? kFirstLineLimit : n == 2 ? static_cast<std::size_t>(width_) + 3 : kLineLimit;
    RawLine line;
    if (!takeLine(text, at, limit, line)) break;  // the header also ends where the text ends
    at = line.next;

    if (!started) {
      if (n == 1) {
        if (line.level == 0 && !line.text.empty() && line.text[0] == '\x03') {
          // the signature line
        } else if (isIdLike(line)) {
          firstIdLike = true;
          s = 3;
        } else {
          s = isUnderline(line) ? 2 : 1;
        }
      } else if (n == 2) {
        if (isIdLike(line)) {
          // a line before the header
        } else if (isUnderline(line)) {
          // After a signature line, an underline in second place means the id line is absent, so
          // the header comes one record earlier. If the first record was id-like, `s` already
          // allows for the underline.
          if (!firstIdLike) --s;
        } else {
          s -= 2;
        }
      } else if (n == 3) {
        if (isUnderline(line)) continue;
        if (s == 4) s = 3;
      }
    }
    if (n <= 3 && isBlank(line)) {
      // A blank inside a started header still counts in the span, so that replacing removes it
      // with the other old lines.
      if (started) ++headerSpan_;
      continue;  // passed over: neither stored nor starting the header
    }
    if (!started) {
      if (n == s) {
        started = true;
        linesBefore_ = s - 1;
      } else {
        // Once the expected start is two records behind, no header is reported.
        if (n >= s + 2) break;
        continue;
      }
    }

    if (n >= s + 2) {  // from the storing limit on, lines are tested
      // Only plain spaces are trimmed here, so a line holding a fixed space is not empty. Since
      // compose writes 0xB0 for an empty line, a composed blank line does not end the header when
      // it is read again.
      const bool emptyUntabbed = line.level == 0 && trimRight(line.text).empty();
      if ((emptyUntabbed && headerLines_ > tallest) || isUnderline(line)) break;
    }
    if (isAttributeText(line)) {
      // An attribute record belongs to the text line above it and takes no line number of its own.
      // A second one under the same line replaces the first; one before any text line is not
      // stored but still counts in the span.
      if (headerLines_ > 0) {
        const auto k = static_cast<std::size_t>(headerLines_ - 1);
        hasAttributes_[k] = true;
        attributeByte_[k] = line.level;
        attributes_[k] = std::string(trimRight(line.text.substr(0, kMaxHeaderColumns)));
      }
    } else {
      if (headerLines_ == kMaxHeaderLines) break;  // the header ends before an eleventh line
      lines_[static_cast<std::size_t>(headerLines_++)] = headerText(line.text);
    }
    ++headerSpan_;
  }
  if (!started) headerSpan_ = 0;
  return headerLines_;
}

// ---- Field extraction -------------------------------------------------------

bool HDRUtils::triggerFires() const {
  for (int i = 1; i <= static_cast<int>(kBoxSlots); ++i) {
    const FieldBox& box = layout_.box(i);
    if (box.code == 0) continue;
    for (int k = std::max<int>(box.firstLine, 1); k <= std::min<int>(box.lastLine, headerLines_); ++k) {
      const std::string& line = lines_[static_cast<std::size_t>(k - 1)];
      const int len = static_cast<int>(line.size());
      // Columns past the end of the line read as spaces, because stored lines have lost their
      // trailing ones.
      auto at = [&](int col) { return col >= 1 && col <= len ? line[static_cast<std::size_t>(col - 1)] : ' '; };
      auto twoSpaces = [&](int from, int to) {
        for (int col = from; col < to; ++col) {
          if (at(col) == ' ' && at(col + 1) == ' ') return true;
        }
        return false;
      };
      const int b = box.firstColumn;
      const int c = std::min<int>(box.lastColumn, len);
      // Characters on both sides of an edge mean that text runs across it. The right edge is cut
      // to the line length, so it is tested only when the line goes on past the box.
      const bool leftEdge = b >= 2 && b <= len && at(b - 1) != ' ' && at(b) != ' ';
      const bool rightEdge = c >= 1 && c < len && at(c) != ' ' && at(c + 1) != ' ';
      if (leftEdge || rightEdge) return true;
      // A pair of spaces close to an edge hints at a shifted gap. For a box starting at column 27,
      // blanks in 25 and 26 fire, provided the line reaches column 27.
      if (b > 2 && b <= len && twoSpaces(b - 2, b + 2)) return true;
      if (c < len - 1 && c > 2 && twoSpaces(c - 2, c + 2)) return true;
    }
  }
  return false;
}

void HDRUtils::adjustOwners() {
  std::vector<int> order;
  for (int i = 1; i <= static_cast<int>(kBoxSlots); ++i) {
    if (layout_.box(i).code != 0) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return layout_.box(a).firstColumn < layout_.box(b).firstColumn;
  });
  for (int i : order) {
    const FieldBox& box = layout_.box(i);
    const char letter = static_cast<char>(0x40 + i);
    const int firstLine = std::max<int>(box.firstLine, 1);
    const int lastLine = std::min<int>(box.lastLine, kMaxHeaderLines);
    auto cell = [&](int line, int col) -> char& {
      return owner_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(col - 1)];
    };
    // (a) Gaps left of the box go to it.
    int first = std::min<int>(box.firstColumn, kMaxHeaderColumns);
    while (first >= 4 && firstLine <= lastLine) {
      bool free = true;
      for (int line = firstLine; line <= lastLine && free; ++line) free = cell(line, first - 1) == ' ';
      if (!free) break;
      for (int line = firstLine; line <= lastLine; ++line) cell(line, first - 1) = letter;
      --first;
    }
    // (b) Text after a gap of three or more spaces is not the box's. The
    // search stops at the box's own first column + 3, not at the column
    // (a) moved it to: the gap (a) just took in lies left of the box's text,
    // and freeing from there would give the whole text to the next box.
    const int own = std::min<int>(box.firstColumn, kMaxHeaderColumns);
    const int lastColumn = std::min<int>({box.lastColumn, layout_.width, kMaxHeaderColumns});
    for (int line = firstLine; line <= std::min(lastLine, headerLines_); ++line) {
      const std::string& t = lines_[static_cast<std::size_t>(line - 1)];
      const int len = static_cast<int>(t.size());
      if (len < lastColumn + 3) continue;
      auto space = [&](int col) { return col < 1 || col > len || t[static_cast<std::size_t>(col - 1)] == ' '; };
      auto window = [&](int x) { return space(x - 2) && space(x - 1) && space(x); };
      const int r = std::min(lastColumn, len);
      int x = r;
      while (x >= own + 3 && !window(x)) --x;
      if (x < own + 3) continue;
      while (x - 1 >= own + 3 && window(x - 1)) --x;
      for (int col = x; col <= r; ++col) {
        if (cell(line, col) == letter) cell(line, col) = ' ';
      }
    }
  }
}

// Bytes beyond the field's capacity are dropped silently, so later pieces may vanish entirely.
void HDRUtils::appendToField(int f, std::string_view piece) {
  std::string& value = fields_[static_cast<std::size_t>(f - 1)];
  value.append(piece);
  if (value.size() > kFieldCapacity[static_cast<std::size_t>(f - 1)]) {
    value.resize(kFieldCapacity[static_cast<std::size_t>(f - 1)]);
  }
}

void HDRUtils::extractFields(bool keepLineBreaks) {
  for (auto& f : fields_) f.clear();
  buildOwnerMap();
  // The adjustment edits the map just built, so it must run after buildOwnerMap and before any
  // cell is read.
  if (triggerFires()) adjustOwners();
  std::array<bool, 6> started{};
  for (int k = 1; k <= headerLines_; ++k) {
    const std::string& line = lines_[static_cast<std::size_t>(k - 1)];
    const auto& row = owner_[static_cast<std::size_t>(k - 1)];
    for (int i = 1; i <= 6; ++i) {
      const char letter = static_cast<char>(0x40 + i);
      // One unbroken run of the letter is read from each row. Adjusting keeps runs whole, as it
      // adds cells at the left edge and frees them up to the right edge.
      const auto begin = std::find(row.begin(), row.end(), letter);
      if (begin == row.end()) continue;
      const auto end = std::find_if(begin, row.end(), [&](char c) { return c != letter; });
      const auto from = static_cast<std::size_t>(begin - row.begin());
      // A line may end before the box does, or even before it begins; the latter gives an empty
      // piece.
      const auto to = std::min(static_cast<std::size_t>(end - row.begin()), line.size());
      const std::string_view piece = from < to ? trimBoth(std::string_view(line).substr(from, to - from))
                                               : std::string_view();
      const auto fi = static_cast<std::size_t>(i - 1);
      // Without line breaks the pieces are joined by one space and empty ones are skipped.
      if (!keepLineBreaks) {
        if (!piece.empty()) {
          if (!fields_[fi].empty()) appendToField(i, " ");
          appendToField(i, piece);
        }
      } else if (!started[fi]) {
        appendToField(i, piece);
      } else {
        // The break is added even for an empty piece, so the text keeps its line position: "A", an
        // empty line and "B" give two breaks between A and B. `started` is needed because the
        // first piece may itself be empty.
        appendToField(i, std::string_view(&kForcedBreak, 1));
        appendToField(i, piece);
      }
      started[fi] = true;
    }
  }
  if (keepLineBreaks) {
    for (auto& f : fields_) {
      while (!f.empty() && f.back() == kForcedBreak) f.pop_back();
    }
  }
}

int HDRUtils::loadHeader(std::string_view text, bool keepLineBreaks) {
  // Cleared first, so that compose refuses to work after a failed load.
  loaded_ = false;
  if (findHeaderLines(text) == 0) return 0;
  extractFields(keepLineBreaks);
  loaded_ = true;
  return headerLines_;
}

// ---- Compose ----------------------------------------------------------------

namespace {

// Word wrapping: up to `w` characters; a cut inside a word moves back to the
// last space before it; a word longer than the line is never written.
std::string_view wrapLine(std::string_view& rest, int w, bool skipLeading) {
  while (skipLeading && !rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const auto width = static_cast<std::size_t>(std::max(w, 0));
  if (rest.size() <= width) {
    const std::string_view all = rest;
    rest = {};
    return all;
  }
  if (width == 0) return {};
  // The cut falls inside a word only if both neighbouring characters are non-blank. "Concrete
  // Work" at width 10 would split "Work", so "Concrete " is returned and "Work" remains.
  if (rest[width - 1] != ' ' && rest[width] != ' ') {
    const auto space = rest.substr(0, width).find_last_of(' ');
    if (space == std::string_view::npos || space == 0) return {};  // tried again on the next line
    const std::string_view piece = rest.substr(0, space + 1);
    rest.remove_prefix(space + 1);
    return piece;
  }
  const std::string_view piece = rest.substr(0, width);
  rest.remove_prefix(width);
  return piece;
}

}  // namespace

void HDRUtils::writeBox(int i, std::string_view value, std::string& rest) {
  const FieldBox& box = layout_.box(i);
  const bool row = layout_.styleKind() == kRowStyle;
  const int firstLine = std::max<int>(box.firstLine, 1);
  const int lastLine = std::min(static_cast<int>(box.lastLine), composedHeight_);
  const int lastColumn = std::min<int>({box.lastColumn, layout_.width, kMaxHeaderColumns});
  const int w = lastColumn - box.firstColumn + 1;
  const int n = box.lastLine - box.firstLine + 1;
  if (box.firstColumn < 1 || w <= 0 || firstLine > lastLine) {
    rest.assign(value);
    return;
  }

  std::string v(value);
  // Forced breaks are kept when each of the first n segments that ends at a
  // break fits the box; the row-style title is always wrapped.
  bool forced = v.find(kForcedBreak) != std::string::npos && !(row && i == kFieldTitle);
  if (forced) {
    std::size_t start = 0;
    for (int seg = 0; seg < n; ++seg) {
      const auto brk = v.find(kForcedBreak, start);
      if (brk == std::string::npos) break;
      if (static_cast<int>(brk - start) > w) {
        forced = false;
        break;
      }
      start = brk + 1;
    }
  }
  if (!forced || (row && i == kFieldProject)) {
    // Row style: the project name keeps only its first forced segment.
    const std::size_t keep = forced ? v.find(kForcedBreak) : std::string::npos;
    for (std::size_t j = keep == std::string::npos ? 0 : keep + 1; j < v.size(); ++j) {
      if (v[j] == kForcedBreak) v[j] = ' ';
    }
  }

  // The default master name breaks after "Veltrian National".
  std::string plain(v);
  std::replace(plain.begin(), plain.end(), kForcedBreak, ' ');
  // Forced breaks already say where the lines end; cutting at column 18 as
  // well would drop the rest of the first segment.
  const bool masterBreak = !row && i == kFieldProject && !forced && w > 18 && box.firstColumn <= 18 &&
                           startsDefaultMasterName(plain);

  // The French one breaks after "Devis directeur" and "de la construction"
  // when the box can hold those lines.
  const bool frenchMasterBreak = !row && i == kFieldProject && !forced &&
                                 w >= static_cast<int>(kFrenchMasterLines[1]) &&
                                 startsDefaultFrenchMasterName(plain);

  std::string_view remaining = v;
  for (int line = firstLine; line <= lastLine; ++line) {
    int lineWidth = w;
    if (masterBreak && line == firstLine) lineWidth = std::min(w, 18 - box.firstColumn + 1);
    if (frenchMasterBreak && line - firstLine < 2) {
      // One column more than the line, so that the blank after it is the cut.
      lineWidth = std::min(w, static_cast<int>(kFrenchMasterLines[line - firstLine]) + 1);
    }
    std::string_view piece;
    const auto brk = remaining.find(kForcedBreak);
    if (brk != std::string_view::npos) {
      piece = remaining.substr(0, std::min<std::size_t>(brk, static_cast<std::size_t>(lineWidth)));
      remaining.remove_prefix(brk + 1);
    } else {
      // Spaces at the start of every line but the box's first are skipped.
      piece = wrapLine(remaining, lineWidth, line != firstLine);
    }
    piece = trimRight(piece);
    std::string& out = work_[static_cast<std::size_t>(line - 1)];
    int col = box.firstColumn;
    if (box.alignment == kAlignRight && !piece.empty()) col = lastColumn - static_cast<int>(piece.size()) + 1;
    col = std::max(col, static_cast<int>(box.firstColumn));
    for (std::size_t j = 0; j < piece.size() && col + static_cast<int>(j) <= lastColumn; ++j) {
      out[static_cast<std::size_t>(col - 1) + j] = piece[j];
    }
  }
  while (!remaining.empty() && remaining.front() == ' ') remaining.remove_prefix(1);
  rest.assign(remaining);
}

int HDRUtils::compose(int count, int height, int width) {
  if (!loaded_) return kHeaderNotLoaded;
  composedHeight_ = clampLine(height);
  const int columns = std::clamp(width, 1, kMaxHeaderColumns);
  for (auto& l : work_) l.assign(static_cast<std::size_t>(columns), ' ');
  for (auto& l : composed_) l.clear();
  const bool row = layout_.styleKind() == kRowStyle;
  const std::uint8_t savedWidth = layout_.width;
  // writeBox clips at the layout's width, while the work lines are `columns` long. Setting the two
  // equal for the duration keeps its writes inside the lines.
  layout_.width = static_cast<std::uint8_t>(columns);

  auto joined = [](const std::string& first, const std::string& second) {
    if (second.empty()) return first;
    if (first.empty()) return second;
    // If the first part has forced breaks, the second must start on a line of its own; a space
    // would glue it to the last segment.
    const char sep = first.find(kForcedBreak) != std::string::npos ? kForcedBreak : ' ';
    return first + sep + second;
  };

  std::string projectRest;
  const int boxes = std::clamp(count, 0, static_cast<int>(kBoxSlots));
  for (int i = 1; i <= boxes; ++i) {
    if (layout_.box(i).code == 0) continue;
    std::string value;
    switch (i) {
      case kFieldProject:
        value = row ? field(kFieldProject) : joined(field(kFieldProject), field(kFieldProject2));
        break;
      case kFieldProject2:
        value = joined(projectRest, field(kFieldProject2));
        break;
      default:
        value = i <= 6 ? field(i) : std::string();
        break;
    }
    std::string rest;
    writeBox(i, value, rest);
    // Box 1 is handled before box 6, so its overflow is ready when the second project line is
    // composed. With a count below 6 the overflow is not written.
    if (i == kFieldProject && row) projectRest = rest;
  }
  layout_.width = savedWidth;

  for (int k = 0; k < composedHeight_; ++k) {
    std::string line(trimRight(work_[static_cast<std::size_t>(k)]));
    if (line.empty()) {
      line.assign(1, static_cast<char>(kFixedSpace));
    } else if (line[0] == ' ') {
      line[0] = static_cast<char>(kFixedSpace);
    }
    composed_[static_cast<std::size_t>(k)] = std::move(line);
  }
  return kHeaderOk;
}

// ---- Replace ----------------------------------------------------------------

int HDRUtils::replaceHeader(std::string* out, std::string_view text, const HeaderLayout* record) {
  if (out == nullptr) return kHeaderMissingOutput;
  if (!loaded_) return kHeaderNotLoaded;
  // The style is read before setLayout replaces the layout. The new layout stays in the object
  // after the call, even when a later step fails.
  const HeaderLayout layout = record != nullptr ? *record : defaultLayout(layout_.styleKind());
  setLayout(layout);
  buildOwnerMap();
  const int rc = compose(layout.count, layout.height, layout.width);
  if (rc != kHeaderOk) return rc;

  // The text is built apart and moved to `out` at the end. This keeps `out` unchanged on failure
  // and also lets `text` be a view of it.
  std::string result;
  result.reserve(text.size() + static_cast<std::size_t>(composedHeight_) * 166);
  std::size_t at = 0;
  for (int n = 0; n < linesBefore_; ++n) {
    const auto lf = lineEndWithin(text, at, kCopyLimit);
    if (lf == std::string_view::npos) return kHeaderLineBeforeTooLong;
    result.append(text.substr(at, lf + 1 - at));
    at = lf + 1;
  }
  // The old header is stepped over without being copied, including the blank and attribute records
  // that the search counted.
  for (int n = 0; n < headerSpan_; ++n) {
    const auto lf = lineEndWithin(text, at, kCopyLimit);
    if (lf == std::string_view::npos) return kHeaderOldLineTooLong;
    at = lf + 1;
  }
  for (int k = 0; k < composedHeight_; ++k) {
    const auto i = static_cast<std::size_t>(k);
    result.push_back('\0');
    result.append(composed_[i]);
    result.append("\r\n");
    // Attribute records are kept by line position, not by the text they stood under. Those of old
    // lines beyond the new height are dropped.
    if (k < headerLines_ && hasAttributes_[i]) {
      result.push_back(static_cast<char>(attributeByte_[i]));
      result.append(trimRight(attributes_[i]));
      result.append("\r\n");
    }
  }
  result.append(text.substr(std::min(at, text.size())));
  *out = std::move(result);
  return kHeaderOk;
}

}  // namespace kvt::header
