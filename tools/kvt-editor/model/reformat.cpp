#include "reformat.h"

#include "line_kinds.h"
#include "section/tab_format.h"

namespace kvt::sectioneditor {
namespace {

struct Word {
  std::string text, attrs;
  int spacesAfter = 1;      // 1, or 2 after a full stop followed by two spaces
  char spaceAttr = kPlain;  // attribute of the space after the word
};

char attrAt(const EditLine& l, std::size_t i) { return i < l.attrs.size() ? l.attrs[i] : static_cast<char>(kPlain); }

// Words of `l` from byte `from` on.
void wordsOf(const EditLine& l, std::size_t from, std::vector<Word>& out) {
  const std::string& f = l.full;
  std::size_t i = from;
  while (i < f.size()) {
    while (i < f.size() && f[i] == ' ') ++i;
    if (i >= f.size()) break;
    Word w;
    const std::size_t start = i;
    while (i < f.size() && f[i] != ' ') ++i;
    w.text = f.substr(start, i - start);
    for (std::size_t k = start; k < i; ++k) w.attrs += attrAt(l, k);
    std::size_t spaces = 0;
    while (i + spaces < f.size() && f[i + spaces] == ' ') ++spaces;
    w.spacesAfter = spaces >= 2 && w.text.back() == '.' ? 2 : 1;
    // A run goes on over the space when both its sides carry it; at a line
    // end the next word decides (below).
    w.spaceAttr = i + spaces < f.size() ? static_cast<char>(attrAt(l, i) & attrAt(l, i - 1) & attrAt(l, i + spaces)) : static_cast<char>(kPlain);
    out.push_back(std::move(w));
  }
}

int levelAt(int tabFormat, std::size_t column) {
  for (int k = 1; k <= section::kMaxTabLevel; ++k) {
    if (section::tabColumn(tabFormat, k) == static_cast<int>(column) + 1) return k;
  }
  return 0;
}

bool sameLine(const EditLine& a, const EditLine& b) {
  return a.level == b.level && trimmedRight(a.full) == trimmedRight(b.full) &&
         std::string_view(a.attrs).substr(0, std::min(a.attrs.size(), trimmedRight(a.full).size())) ==
             std::string_view(b.attrs).substr(0, std::min(b.attrs.size(), trimmedRight(b.full).size()));
}

}  // namespace

ReformatPlan planReformat(const std::vector<EditLine>& lines, int tabFormat, bool french, int lineColumns) {
  ReformatPlan plan;
  const std::vector<LineInfo> infos = classifyLines(lines, tabFormat, french);
  const auto width = static_cast<std::size_t>(lineColumns);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineKind kind = infos[i].kind;
    if ((kind != LineKind::kParagraph && kind != LineKind::kSpecNote) || infos[i].itemColumn == 0) continue;
    const LineKind more = kind == LineKind::kParagraph ? LineKind::kParagraphMore : LineKind::kSpecNoteMore;
    std::size_t end = i + 1;
    while (end < lines.size() && infos[end].kind == more) ++end;
    const EditLine& first = lines[i];
    // The number (or keyword) and the column of the text after it.
    const auto numberAt = static_cast<std::size_t>(infos[i].itemColumn - 1);
    std::size_t textAt = numberAt + static_cast<std::size_t>(infos[i].itemLength);
    while (textAt < first.full.size() && first.full[textAt] == ' ') ++textAt;
    if (kind == LineKind::kSpecNote) textAt = numberAt;  // the keyword is a word of the text
    std::size_t contAt = textAt;
    if (end > i + 1) {
      const std::string& second = lines[i + 1].full;
      const auto lead = second.find_first_not_of(' ');
      if (lead != std::string::npos) contAt = lead;
    }
    std::vector<Word> words;
    wordsOf(first, textAt, words);
    for (std::size_t k = i + 1; k < end; ++k) {
      const std::size_t before = words.size();
      if (before > 0) {
        // The line end between two words: a run that goes on both sides spans it.
        std::vector<Word> next;
        wordsOf(lines[k], 0, next);
        if (!next.empty()) {
          Word& last = words.back();
          last.spaceAttr = static_cast<char>(last.attrs.back() & next.front().attrs.front());
          last.spacesAfter = 1;
        }
        words.insert(words.end(), next.begin(), next.end());
      } else {
        wordsOf(lines[k], 0, words);
      }
    }
    if (words.empty() || textAt >= width || contAt >= width) {
      i = end - 1;
      continue;
    }
    // Lay the words out.
    std::vector<EditLine> out;
    EditLine cur;
    cur.level = first.level;
    cur.full = first.full.substr(0, textAt);
    cur.attrs = first.attrs.substr(0, std::min(first.attrs.size(), textAt));
    cur.origin = first.origin;
    bool lineHasWord = false;
    const int contLevel = levelAt(tabFormat, contAt);
    for (std::size_t w = 0; w < words.size(); ++w) {
      const Word& word = words[w];
      const std::size_t gap = lineHasWord ? static_cast<std::size_t>(words[w - 1].spacesAfter) : 0;
      if (lineHasWord && cur.full.size() + gap + word.text.size() > width) {
        out.push_back(std::move(cur));
        cur = EditLine{};
        cur.level = static_cast<std::uint8_t>(contLevel);
        cur.full.assign(contAt, ' ');
        lineHasWord = false;
      }
      if (lineHasWord) {
        cur.attrs.resize(cur.full.size(), static_cast<char>(kPlain));
        cur.full.append(gap, ' ');
        cur.attrs.append(gap, words[w - 1].spaceAttr);
      }
      cur.attrs.resize(cur.full.size(), static_cast<char>(kPlain));
      cur.full += word.text;
      cur.attrs += word.attrs;
      lineHasWord = true;
    }
    out.push_back(std::move(cur));
    for (auto& l : out) {
      while (!l.attrs.empty() && l.attrs.back() == static_cast<char>(kPlain)) l.attrs.pop_back();
    }
    // Lines that come out as they were keep their origin (and bytes).
    bool same = out.size() == end - i;
    for (std::size_t k = 0; k < out.size(); ++k) {
      if (i + k < end && sameLine(out[k], lines[i + k])) out[k].origin = lines[i + k].origin;
      else same = false;
    }
    if (!same) {
      plan.edits.push_back({static_cast<int>(i), static_cast<int>(end - i), std::move(out)});
      ++plan.paragraphs;
    }
    i = end - 1;
  }
  return plan;
}

}  // namespace kvt::sectioneditor
