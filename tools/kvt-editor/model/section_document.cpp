#include "section_document.h"

#include <algorithm>
#include <array>
#include <span>

#include "section/line_reader.h"
#include "section/tab_format.h"

namespace kvt::sectioneditor {
namespace {

// Signature line bytes the editor reads (values are stored as number + 32).
constexpr std::size_t kFirstTabStop = 6;
constexpr std::size_t kRecognisedStops = 10;
constexpr std::size_t kLineLengthByte = 21;
constexpr std::size_t kFrenchFlag = 45;
constexpr unsigned char kStoredOffset = 32;
constexpr int kDefaultColumns = 72;

bool startsWithSignature(std::string_view b) {
  return b.size() >= 3 && b[0] == '\0' && b[1] == '\x03' && (b[2] == ' ' || b[2] == '!');
}

std::string_view trimmedAttrs(std::string_view a) {
  while (!a.empty() && a.back() == kPlain) a.remove_suffix(1);
  return a;
}

char attrChar(unsigned char flags) {
  switch (flags) {
    case kBold: return '*';
    case kUnderline: return '_';
    case kBoldUnderline: return '%';
    default: return ' ';
  }
}

int indentOf(int tabFormat, int level) {
  const int col = section::tabColumn(tabFormat, level);
  return col > 0 ? col - 1 : 0;
}

int leadingSpaces(std::string_view s) {
  const auto at = s.find_first_not_of(' ');
  return static_cast<int>(at == std::string_view::npos ? s.size() : at);
}

}  // namespace

std::string_view trimmedRight(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

void SectionDocument::load(std::string bytes) {
  bytes_ = std::move(bytes);
  signatureBytes_ = 0;
  tabFormat_ = section::kTabsKvt;
  lineColumns_ = kDefaultColumns;
  french_ = false;
  lines_.clear();
  originals_.clear();

  const std::string_view all(bytes_);
  section::LineReader reader(all, section::kTabsKvt);
  section::SectionLine line;
  if (startsWithSignature(all)) {
    (void)reader.readLine(line);
    signatureBytes_ = reader.position();
    // Offsets count from the line's first byte (its level byte).
    std::string_view sig = all.substr(0, signatureBytes_);
    while (!sig.empty() && (sig.back() == '\n' || sig.back() == '\r')) sig.remove_suffix(1);
    if (sig.size() > kFirstTabStop + kRecognisedStops) {
      std::array<std::uint8_t, kRecognisedStops> stops{};
      for (std::size_t k = 0; k < kRecognisedStops; ++k) {
        const auto b = static_cast<unsigned char>(sig[kFirstTabStop + k]);
        stops[k] = b < kStoredOffset ? 0 : static_cast<std::uint8_t>(b - kStoredOffset);
      }
      tabFormat_ = section::tabFormatOfStops(std::span<const std::uint8_t, kRecognisedStops>(stops));
    }
    if (sig.size() > kLineLengthByte) {
      const int columns = static_cast<unsigned char>(sig[kLineLengthByte]) - kStoredOffset;
      if (columns >= 20 && columns <= 160) lineColumns_ = columns;
    }
    french_ = sig.size() > kFrenchFlag && sig[kFrenchFlag] == '!';
    reader.setTabFormat(tabFormat_);
  } else {
    reader.setTabFormat(tabFormat_);
  }

  while (!reader.exhausted()) {
    const std::size_t start = reader.position();
    if (!reader.readLine(line)) break;
    EditLine e;
    e.level = line.level;
    e.full = line.full;
    if (line.hasAttributes) {
      const std::string& af = line.attributeFull;
      e.attrs.assign(af.size(), static_cast<char>(kPlain));
      for (std::size_t i = 0; i < af.size(); ++i) {
        e.attrs[i] = static_cast<char>(section::attributeFlags(af[i]));
      }
      const auto kept = trimmedAttrs(e.attrs).size();
      e.attrs.resize(kept);
      // Underlined blanks past the text's end are shown as spaces.
      if (e.full.size() < kept) e.full.append(kept - e.full.size(), ' ');
    }
    e.origin = static_cast<int>(lines_.size());
    lines_.push_back(std::move(e));
    originals_.push_back({start, reader.position() - start});
  }
}

bool SectionDocument::unchanged(const EditLine& line) const {
  if (line.origin < 0 || static_cast<std::size_t>(line.origin) >= lines_.size()) return false;
  const EditLine& o = lines_[static_cast<std::size_t>(line.origin)];
  return o.level == line.level && trimmedRight(o.full) == trimmedRight(line.full) &&
         trimmedAttrs(o.attrs) == trimmedAttrs(line.attrs);
}

bool SectionDocument::write(const std::vector<EditLine>& lines, std::string& out, WriteProblem* problem) const {
  out.clear();
  out.reserve(bytes_.size() + 64);
  out.append(bytes_, 0, signatureBytes_);
  std::string record;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const EditLine& line = lines[i];
    // A record read without a line end (the file's last) needs one when
    // more lines follow it now.
    if (!out.empty() && out.back() != '\n') out += "\r\n";
    if (unchanged(line)) {
      const Original& o = originals_[static_cast<std::size_t>(line.origin)];
      out.append(bytes_, o.offset, o.size);
      continue;
    }
    record.clear();
    if (!encodeLine(line, tabFormat_, record)) {
      if (problem) *problem = {static_cast<int>(i + 1), "too-long"};
      out.clear();
      return false;
    }
    out += record;
  }
  return true;
}

bool encodeLine(const EditLine& line, int tabFormat, std::string& out) {
  std::uint8_t level = line.level <= section::kMaxTabLevel ? line.level : 0;
  const std::string_view full(line.full);
  std::size_t indent = level ? static_cast<std::size_t>(indentOf(tabFormat, level)) : 0;
  if (level && (full.size() < indent || static_cast<std::size_t>(leadingSpaces(full)) < indent)) {
    // The indentation of the tab level is gone: the text stands at its own
    // columns.
    level = 0;
    indent = 0;
  }
  const std::string_view text = trimmedRight(full.substr(std::min(indent, full.size())));
  if (text.size() > section::kMaxLineText) return false;
  out.push_back(static_cast<char>(level));
  out.append(text);
  out += "\r\n";

  const std::string_view attrs = trimmedAttrs(line.attrs);
  if (attrs.empty()) return true;
  std::size_t attrIndent = indent;
  if (std::any_of(attrs.begin(), attrs.begin() + static_cast<std::ptrdiff_t>(std::min(indent, attrs.size())),
                  [](char c) { return c != kPlain; })) {
    attrIndent = 0;
  }
  std::string chars;
  for (std::size_t i = attrIndent; i < attrs.size(); ++i) chars += attrChar(static_cast<unsigned char>(attrs[i]));
  if (chars.size() > section::kMaxLineText) return false;
  out.push_back(static_cast<char>(section::kAttributeLineFirst + (attrIndent ? level : 0)));
  out += chars;
  out += "\r\n";
  return true;
}

LevelChange levelChange(const EditLine& line, int tabFormat, int direction) {
  LevelChange c;
  const int leading = leadingSpaces(line.full);
  const int start = leading + 1;  // column where the text begins
  int target = -1;
  if (direction > 0) {
    // A tabbed line goes one level deeper; an untabbed one to the first
    // tab column right of its text.
    if (line.level > 0) {
      if (line.level < section::kMaxTabLevel) target = line.level + 1;
    } else {
      target = 1;
      for (int k = 1; k <= section::kMaxTabLevel; ++k) {
        if (section::tabColumn(tabFormat, k) > start) {
          target = k;
          break;
        }
      }
    }
  } else {
    if (line.level > 0) {
      target = line.level - 1;
    } else {
      target = 0;
      for (int k = section::kMaxTabLevel; k >= 1; --k) {
        const int col = section::tabColumn(tabFormat, k);
        if (col > 0 && col < start) {
          target = k;
          break;
        }
      }
    }
  }
  if (target < 0) return c;
  const int want = target == 0 ? 0 : indentOf(tabFormat, target);
  if (target == line.level && want == leading) return c;
  c.level = static_cast<std::uint8_t>(target);
  c.addSpaces = want > leading ? want - leading : 0;
  c.removeSpaces = leading > want ? leading - want : 0;
  c.possible = true;
  return c;
}

void applyLevelChange(EditLine& line, const LevelChange& change) {
  if (!change.possible) return;
  const auto remove = static_cast<std::size_t>(change.removeSpaces);
  const auto add = static_cast<std::size_t>(change.addSpaces);
  line.full.erase(0, std::min(remove, line.full.size()));
  line.full.insert(0, add, ' ');
  if (!line.attrs.empty()) {
    line.attrs.erase(0, std::min(remove, line.attrs.size()));
    line.attrs.insert(0, add, static_cast<char>(kPlain));
  }
  line.level = change.level;
}

int headerLineCount(const std::vector<EditLine>& lines) {
  if (lines.empty()) return 0;
  const auto emptyUntabbed = [](const EditLine& l) { return l.level == 0 && trimmedRight(l.full).empty(); };
  if (emptyUntabbed(lines[0])) return 1;
  std::size_t n = 1;
  while (n < lines.size() && !(lines[n].level == 0 && trimmedRight(lines[n].full).empty())) ++n;
  return static_cast<int>(n);
}

}  // namespace kvt::sectioneditor
