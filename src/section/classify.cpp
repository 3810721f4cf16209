#include "section/classify.h"

#include "section/ascii_case.h"
#include "section/tab_format.h"

namespace kvt::section {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view partNumber(const SectionLine& line, bool french) {
  if (line.level != 0) return {};
  const std::string_view keyword = french ? "PARTIE" : "PART";
  std::string_view t = line.text;
  if (!t.starts_with(keyword)) return {};
  t.remove_prefix(keyword.size());
  const auto digit = t.find_first_not_of(' ');
  // At least one space must follow the keyword, so "PART2" fails, and so does "PARTIE 1" when
  // `french` is false. "PART 2 PRODUCTS" yields "2".
  if (digit == 0 || digit == std::string_view::npos) return {};
  if (t[digit] < '1' || t[digit] > '3') return {};
  t.remove_prefix(digit);
  return t.substr(0, t.find(' '));
}

bool startsSpecNoteKeyword(std::string_view full, int column) {
  const std::string_view s = fromColumn(full, column);
  // The last literal is split after \xC9 because the D and A behind it are hex digits and would
  // join the escape.
  return s.starts_with("SPEC NOTE") || s.starts_with("REDACTEUR") ||
         s.starts_with("R\xC9" "DACTEUR");
}

bool startsItem(std::string_view full, int column) {
  const std::string_view s = fromColumn(full, column);
  if (s.size() >= 2 && s[0] == '.' && isDigit(s[1])) return true;
  return startsSpecNoteKeyword(full, column);
}

int firstNonBlankFrom(std::string_view full, int from) {
  const auto at = static_cast<std::size_t>(from > 0 ? from - 1 : 0);
  // With "  .1" and `from` 1 the dot is found at index 2, which is column 3. A start past the end
  // finds nothing.
  const auto found = full.find_first_not_of(' ', at);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

int itemPosition(const SectionLine& line, int tabFormat) {
  if (line.level != 0) {
    // Relies on `text` being the tail of `full`: lengths 10 and 7 put it in column 4.
    return static_cast<int>(line.full.size() - line.text.size()) + 1;
  }
  return firstNonBlankFrom(line.full, paragraphColumn(tabFormat));
}

bool marginHasText(std::string_view full, int tabFormat) {
  const std::string_view margin = columns(full, 1, paragraphColumn(tabFormat) - 1);
  return margin.find_first_not_of(' ') != std::string_view::npos;
}

// "1.10 Text" passes. "2 Text" has no dot, "1.0 Text" has a zero after the dot, and a bare "1.1"
// lacks the blank that must follow.
bool isZirArticleNumber(std::string_view full) {
  if (full.empty() || full[0] < '1' || full[0] > '3') return false;
  bool sawDot = false;
  std::size_t i = 1;
  for (; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '.') {
      if (i + 1 >= full.size() || full[i + 1] < '1' || full[i + 1] > '9') return false;
      sawDot = true;
    } else if (!isDigit(c)) {
      break;
    }
  }
  if (!sawDot || i >= full.size()) return false;
  return full[i] == ' ' || static_cast<unsigned char>(full[i]) == kFixedSpace;
}

bool isTitleStart(const SectionLine& line, int tabFormat) {
  if (line.level != 0 || !marginHasText(line.full, tabFormat)) return false;
  const int right = firstNonBlankFrom(line.full, paragraphColumn(tabFormat));
  // With nothing to the right of the margin, only an article number can still make the line a
  // title.
  if (right != 0 && startsItem(line.full, right)) return true;
  return tabFormat == kTabsZir && isZirArticleNumber(line.full);
}

int paragraphCode(const SectionLine& line, int tabFormat) {
  if (line.level != 0) {
    // Only the low four bits give the level: 0x13 counts as 3.
    return line.text.starts_with(".") ? (line.level & 0x0F) : -1;
  }
  const int p = paragraphColumn(tabFormat);
  // -21 says that the line ends at or before the paragraph column; -1 below says that it goes on
  // but does not start with a dot there.
  if (static_cast<int>(line.full.size()) <= p) return -21;
  const int j = firstNonBlankFrom(line.full, p);
  if (j == 0 || line.full[static_cast<std::size_t>(j - 1)] != '.') return -1;
  // The deepest level whose column is at or left of the dot; a column of 0
  // counts as left of it, so formats 2 and 3 put every dot at level 7.
  int level = 1;
  // Runs through all seven without stopping, so the last match wins. A dot to the left of every
  // column keeps level 1.
  for (int g = 1; g <= 7; ++g) {
    if (tabColumn(tabFormat, g) <= j) level = g;
  }
  return level;
}

bool isDirective(std::string_view text) {
  if (text.empty() || text[0] != '$') return false;
  for (std::string_view word : {"$table", "$cols", "$end", "$space", "$reset", "$foot", "$page"}) {
    if (startsWithNoCase(text, word)) return true;
  }
  return false;
}

}  // namespace kvt::section
