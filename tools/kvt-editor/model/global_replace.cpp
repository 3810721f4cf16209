#include "global_replace.h"

#include <array>

#include "section/line_reader.h"
#include "section/tab_format.h"

namespace kvt::sectioneditor {
namespace {

// DOS bytes folded to one case: ASCII, and the letter pairs of the DOS set
// (code page 437 has capitals only for these).
const std::array<unsigned char, 256>& foldTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'A' + 'a');
    constexpr std::pair<unsigned char, unsigned char> kPairs[] = {
        {0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82}, {0x8E, 0x84}, {0x8F, 0x86}, {0x92, 0x91}, {0x99, 0x94}};
    for (auto [upper, lower] : kPairs) t[upper] = lower;
    return t;
  }();
  return table;
}

// Letters and digits of the DOS set, for whole-word matches.
bool wordByte(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA3);
}

std::size_t indentOf(const EditLine& line, int tabFormat) {
  if (line.level == 0) return 0;
  const int col = section::tabColumn(tabFormat, line.level);
  const auto indent = static_cast<std::size_t>(col > 0 ? col - 1 : 0);
  // Indentation edited away: the line is written untabbed, all of it text.
  for (std::size_t i = 0; i < indent; ++i) {
    if (i >= line.full.size() || line.full[i] != ' ') return 0;
  }
  return indent;
}

}  // namespace

ReplacePlan planGlobalReplace(const std::vector<EditLine>& lines, int tabFormat, const ReplaceOptions& o) {
  ReplacePlan plan;
  if (o.find.empty()) return plan;
  const auto& fold = foldTable();
  const auto same = [&](unsigned char a, unsigned char b) { return o.matchCase ? a == b : fold[a] == fold[b]; };
  const std::size_t n = o.find.size();
  const int header = o.includeHeader ? 0 : headerLineCount(lines);
  for (std::size_t li = static_cast<std::size_t>(header); li < lines.size(); ++li) {
    const EditLine& line = lines[li];
    const std::string& full = line.full;
    const std::size_t from = indentOf(line, tabFormat);
    if (full.size() < from + n) continue;
    std::string out;
    std::string attrs;
    bool changed = false;
    int count = 0;
    std::size_t copied = 0;
    for (std::size_t at = from; at + n <= full.size();) {
      std::size_t k = 0;
      while (k < n && same(static_cast<unsigned char>(full[at + k]), static_cast<unsigned char>(o.find[k]))) ++k;
      bool match = k == n;
      if (match && o.wholeWords) {
        const bool before = at > 0 && wordByte(static_cast<unsigned char>(full[at - 1])) && wordByte(static_cast<unsigned char>(o.find.front()));
        const bool after = at + n < full.size() && wordByte(static_cast<unsigned char>(full[at + n])) &&
                           wordByte(static_cast<unsigned char>(o.find.back()));
        match = !before && !after;
      }
      if (!match) {
        ++at;
        continue;
      }
      if (!changed) {
        out.reserve(full.size() + o.replacement.size());
        changed = true;
      }
      const auto attrAt = [&](std::size_t i) { return i < line.attrs.size() ? line.attrs[i] : static_cast<char>(kPlain); };
      for (std::size_t i = copied; i < at; ++i) {
        out += full[i];
        attrs += attrAt(i);
      }
      out += o.replacement;
      attrs.append(o.replacement.size(), attrAt(at));
      at += n;
      copied = at;
      ++count;
    }
    if (!changed) continue;
    for (std::size_t i = copied; i < full.size(); ++i) {
      out += full[i];
      attrs += i < line.attrs.size() ? line.attrs[i] : static_cast<char>(kPlain);
    }
    if (trimmedRight(out).size() > from + section::kMaxLineText) {
      ++plan.tooLong;
      continue;
    }
    EditLine e = line;
    e.full = std::move(out);
    while (!attrs.empty() && attrs.back() == static_cast<char>(kPlain)) attrs.pop_back();
    e.attrs = std::move(attrs);
    plan.edits.push_back({static_cast<int>(li), 1, {std::move(e)}});
    plan.matches += count;
  }
  return plan;
}

}  // namespace kvt::sectioneditor
