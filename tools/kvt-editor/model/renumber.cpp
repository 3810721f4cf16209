#include "renumber.h"

#include <array>
#include <cctype>
#include <map>

#include "line_kinds.h"
#include "section/classify.h"
#include "section/tab_format.h"

namespace kvt::sectioneditor {
namespace {

constexpr int kLevels = 7;

bool digit(char c) { return c >= '0' && c <= '9'; }

// ".12": a paragraph number this operation rewrites.
bool plainParagraphNumber(std::string_view s) {
  if (s.size() < 2 || s[0] != '.') return false;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!digit(s[i])) return false;
  }
  return true;
}

// "1.12": an article number this operation rewrites.
bool plainArticleNumber(std::string_view s) {
  const auto dot = s.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= s.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i != dot && !digit(s[i])) return false;
  }
  return true;
}

// Replaces the `oldLength` bytes at `at` (0-based) by `number`, keeping
// the text after the number at its column when the spaces after it allow
// (one space stays). `limit` is the column (0-based, exclusive) that text
// must not be pushed past beyond the room of the spaces just before it;
// -1 lets the rest of the line move. False when there is no room.
bool replaceNumber(EditLine& line, std::size_t at, std::size_t oldLength, const std::string& number, int limit) {
  std::string& full = line.full;
  std::string& attrs = line.attrs;
  if (attrs.size() < full.size()) attrs.resize(full.size(), static_cast<char>(kPlain));
  const char numberAttr = attrs[at];
  const std::size_t end = at + oldLength;
  std::size_t spaces = 0;
  while (end + spaces < full.size() && full[end + spaces] == ' ') ++spaces;
  const bool textAfter = end + spaces < full.size();
  std::string newFull = full.substr(0, at) + number;
  std::string newAttrs = attrs.substr(0, at) + std::string(number.size(), numberAttr);
  const long delta = static_cast<long>(number.size()) - static_cast<long>(oldLength);
  long gap = static_cast<long>(spaces) - delta;
  long push = 0;  // how far the text after the gap moves right
  if (textAfter && gap < 1) {
    push = 1 - gap;
    gap = 1;
  } else if (!textAfter) {
    gap = static_cast<long>(spaces);
  }
  newFull.append(static_cast<std::size_t>(gap), ' ');
  newAttrs.append(static_cast<std::size_t>(gap), static_cast<char>(kPlain));
  std::string rest = full.substr(end + spaces);
  std::string restAttrs = attrs.substr(end + spaces);
  if (push > 0 && limit >= 0 && full.size() > static_cast<std::size_t>(limit)) {
    // Take the room from the spaces before `limit` (the margin's end).
    const auto lim = static_cast<std::size_t>(limit);
    const std::size_t restStart = end + spaces;
    if (lim <= restStart) return false;
    std::size_t room = 0;
    while (lim - 1 - room > restStart && full[lim - 1 - room] == ' ') ++room;
    // One space must stay between the title text and the paragraph column
    // only when the text reaches that column already.
    if (room < static_cast<std::size_t>(push)) return false;
    const std::size_t cut = lim - restStart - static_cast<std::size_t>(push);
    rest.erase(cut, static_cast<std::size_t>(push));
    restAttrs.erase(cut, std::min(restAttrs.size() - std::min(cut, restAttrs.size()), static_cast<std::size_t>(push)));
  }
  newFull += rest;
  newAttrs += restAttrs;
  while (!newAttrs.empty() && newAttrs.back() == static_cast<char>(kPlain)) newAttrs.pop_back();
  full = std::move(newFull);
  attrs = std::move(newAttrs);
  return true;
}

// Article numbers named in a line's text: a digit 1 to 3, a dot and
// digits, standing as a word of their own.
std::vector<std::string> articleReferences(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] < '1' || s[i] > '3' || (i > 0 && (digit(s[i - 1]) || s[i - 1] == '.'))) continue;
    std::size_t j = i + 1;
    while (j < s.size() && digit(s[j])) ++j;
    if (j >= s.size() || s[j] != '.' || j + 1 >= s.size() || !digit(s[j + 1])) continue;
    std::size_t k = j + 1;
    while (k < s.size() && digit(s[k])) ++k;
    // "1.2.3" and "1.25mm" are something else; "1.2." ends a sentence.
    const bool longer = k < s.size() && ((s[k] == '.' && k + 1 < s.size() && digit(s[k + 1])) ||
                                         std::isalpha(static_cast<unsigned char>(s[k])));
    if (longer) {
      i = k;
      continue;
    }
    out.emplace_back(s.substr(i, k - i));
    i = k;
  }
  return out;
}

}  // namespace

RenumberPlan planRenumber(const std::vector<EditLine>& lines, int tabFormat, bool french) {
  RenumberPlan plan;
  const std::vector<LineInfo> infos = classifyLines(lines, tabFormat, french);
  const int P = section::paragraphColumn(tabFormat);
  const bool zir = tabFormat == section::kTabsZir;
  std::string part;          // number of the current PART ("1")
  int article = 0;
  std::array<int, kLevels + 1> counters{};
  std::map<std::string, std::string> renumbered;  // old article number -> new
  std::vector<EditLine> changed(lines.size());
  std::vector<bool> isChanged(lines.size(), false);
  section::SectionLine sl;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineInfo& info = infos[i];
    const EditLine& line = lines[i];
    if (info.kind == LineKind::kPart) {
      sl.level = line.level;
      sl.full.assign(trimmedRight(line.full));
      sl.text = sl.full;
      part = std::string(section::partNumber(sl, french));
      article = 0;
      counters.fill(0);
      continue;
    }
    // A title line begins an article when its margin starts with a number
    // at column 1; a second title line with a paragraph beside it ("1.1
    // RELATED" over "REQUIREMENTS") passes the title test too, but it only
    // goes on with the title.
    if (info.kind == LineKind::kTitle && !line.full.empty() && digit(line.full[0])) {
      counters.fill(0);
      // The article number is the first word of the title.
      const std::string_view full(line.full);
      const std::size_t start = 0;
      {
        const auto stop = full.find(' ', start);
        const std::string old(full.substr(start, (stop == std::string_view::npos ? full.size() : stop) - start));
        if (plainArticleNumber(old) && (zir || static_cast<int>(old.size()) < P)) {
          const std::string major = part.empty() ? old.substr(0, old.find('.')) : part;
          const std::string now = major + "." + std::to_string(++article);
          if (now != old) {
            EditLine e = line;
            if (replaceNumber(e, start, old.size(), now, zir ? -1 : P - 1)) {
              changed[i] = std::move(e);
              isChanged[i] = true;
              ++plan.articles;
              renumbered.emplace(old, now);
            } else {
              plan.noRoom.push_back(static_cast<int>(i));
            }
          }
        }
      }
    }
    const bool paragraph = info.code > 0 && info.code <= kLevels && info.itemColumn > 0 && !info.inNote &&
                           (info.kind == LineKind::kParagraph || info.kind == LineKind::kTitle || info.kind == LineKind::kTitleMore);
    if (!paragraph) continue;
    const int level = info.code;
    ++counters[static_cast<std::size_t>(level)];
    for (int k = level + 1; k <= kLevels; ++k) counters[static_cast<std::size_t>(k)] = 0;
    if (!plainParagraphNumber(info.itemLabel)) continue;
    const std::string now = "." + std::to_string(counters[static_cast<std::size_t>(level)]);
    if (now == info.itemLabel) continue;
    EditLine& e = isChanged[i] ? changed[i] : (changed[i] = line);
    // The title's number may have moved nothing right of the margin, so
    // the item column is still where it was.
    if (replaceNumber(e, static_cast<std::size_t>(info.itemColumn - 1), info.itemLabel.size(), now, -1)) {
      isChanged[i] = true;
      ++plan.paragraphs;
    }
  }

  // References in the text to the articles that changed.
  if (!renumbered.empty()) {
    const int header = headerLineCount(lines);
    for (std::size_t i = static_cast<std::size_t>(header); i < lines.size(); ++i) {
      if (infos[i].kind == LineKind::kTitle && !zir) {
        // The title's own number is not a reference; its right-hand part may hold some.
        for (const auto& n : articleReferences(section::fromColumn(lines[i].full, P))) {
          if (auto it = renumbered.find(n); it != renumbered.end()) plan.references.push_back({static_cast<int>(i), n, it->second});
        }
        continue;
      }
      if (infos[i].kind == LineKind::kTitle || infos[i].kind == LineKind::kPart) continue;
      for (const auto& n : articleReferences(lines[i].full)) {
        if (auto it = renumbered.find(n); it != renumbered.end()) plan.references.push_back({static_cast<int>(i), n, it->second});
      }
    }
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isChanged[i]) plan.edits.push_back({static_cast<int>(i), 1, {std::move(changed[i])}});
  }
  return plan;
}

}  // namespace kvt::sectioneditor
