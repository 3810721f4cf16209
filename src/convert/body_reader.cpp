// The body reader: paragraph splitting, first-token classification, the
// numbering stack and the batches with their level lowering.
#include "convert/body_reader.h"

#include "section/ascii_case.h"

#include <algorithm>
#include <cctype>

namespace kvt::convert {
namespace {

// Both markers are negative so that they cannot be mistaken for a batch position, which starts at
// 0.
constexpr long kNoUncertain = -1;
constexpr long kEarlierBatch = -2;  // remembered from a batch already handed out

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number: digits not starting with 0, ended by the text's end, a tab, a
// space, "." or (after an article number) 0xA0. Returns the digits' length
// or 0; values beyond 9 digits are not numbers.
std::size_t readNumber(std::string_view s, std::size_t at, long& value) {
  // "12. Doors" gives length 2 and value 12, while "05" and "12a" give 0. `value` may have been
  // changed even when 0 is returned, so callers must go by the length.
  std::size_t i = at;
  if (i >= s.size() || !isDigit(s[i]) || s[i] == '0') return 0;
  value = 0;
  while (i < s.size() && isDigit(s[i])) {
    if (i - at >= 9) return 0;
    value = value * 10 + (s[i] - '0');
    ++i;
  }
  if (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '.' && s[i] != '\xA0') return 0;
  return i - at;
}

using section::startsWithNoCase;

// Splits a paragraph after ". " or ": " where a paragraph mark (".1") follows.
void splitParagraph(std::string p, std::vector<std::string>& out) {
  // Tabs become spaces first, so the scan below has one kind of gap to skip, and the lines handed
  // out hold no tabs.
  std::replace(p.begin(), p.end(), '\t', ' ');
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    if (p[i] != '.' && p[i] != ':') continue;
    std::size_t j = i + 1;
    while (j < p.size() && p[j] == ' ') ++j;
    // At least one space must separate the stop from the mark, so "1.2" is not split. "General: .1
    // Scope. .2 Work" becomes "General:", ".1 Scope." and ".2 Work".
    if (j == i + 1 || j + 1 >= p.size() || p[j] != '.' || !isDigit(p[j + 1]) || p[j + 1] == '0') continue;
    long n = 0;
    if (readNumber(p, j + 1, n) == 0) continue;
    out.push_back(p.substr(start, i + 1 - start));
    start = j;
    i = j;
  }
  out.push_back(p.substr(start));
}

}  // namespace

BodyReader::BodyReader(std::string_view text, bool division) : division_(division) {
  // The arrays start as zeros, but 0 is a real batch position, so the marks need their own "none"
  // value.
  uncertain_.fill(kNoUncertain);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view p = text.substr(start, end - start);
    if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
    // The paragraph is cut before it is split, which keeps each resulting piece within
    // kMaxImportLine too.
    splitParagraph(std::string(p.substr(0, kMaxImportLine)), paragraphs_);
    start = end + 1;
  }
}

BodyReader::First BodyReader::firstToken(std::string_view line) const {
  First f;
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  const std::string_view s = line.substr(i);
  if (s.empty()) return f;
  if (isDigit(s[0])) {
    long a = 0;
    const std::size_t la = readNumber(s, 0, a);
    const long maxA = (division_ && !articleSeen_) ? 9 : 3;
    if (la > 0 && a <= maxA && a < 100 && la < s.size() && s[la] == '.') {
      long b = 0;
      if (readNumber(s, la + 1, b) > 0) {
        f.token = Token::kArticle;
        f.a = a;
        f.b = b;
        return f;
      }
    }
    if (division_ && la > 0 && la < s.size() && (s[la] == ' ' || s[la] == '\xA0')) {
      f.token = Token::kBareArticle;
      f.a = a;
      return f;
    }
  }
  for (const std::string_view word : {std::string_view("PART "), std::string_view("PARTIE ")}) {
    if (startsWithNoCase(s, word)) {
      std::size_t j = word.size();
      while (j < s.size() && s[j] == ' ') ++j;
      long n = 0;
      if (readNumber(s, j, n) > 0) {
        f.token = Token::kPart;
        f.a = n;
        return f;
      }
    }
  }
  if (s[0] == '.') {
    long n = 0;
    if (readNumber(s, 1, n) > 0) {
      f.token = Token::kParagraph;
      f.a = n;
      return f;
    }
  }
  if ((startsWithNoCase(s, "SPEC NOTE") || startsWithNoCase(s, "REDACTEUR")) &&
      s.substr(0, 29).find(':') != std::string_view::npos) {
    f.token = Token::kSpecNote;
    return f;
  }
  f.token = Token::kText;
  return f;
}

int BodyReader::apply(const First& f, bool& uncertain) {
  uncertain = false;
  // Evaluated when called, so it gives the code for the depth after the case has changed it.
  auto code = [this] { return std::min(std::max(depth_ - 1, 0), kMaxLevelCode); };
  switch (f.token) {
    case Token::kPart:
      depth_ = 0;
      part_ = f.a;
      return 0;
    case Token::kArticle:
      depth_ = 1;
      articleA_ = f.a;
      articleB_ = f.b;
      articleSeen_ = true;
      return 0;
    case Token::kBareArticle:
      depth_ = 1;
      articleA_ = f.a;
      articleB_ = 0;
      articleSeen_ = true;
      return 0;
    case Token::kParagraph: {
      const long n = f.a;
      const int deepest = kMaxLevelCode + 1;
      if (n == 1) {
        // A .1 opens a new level below the current one, and never above depth 2, even right after
        // a PART. The new level takes over the uncertain mark of the one it opens from; at the
        // deepest level nothing moves.
        const int from = std::max(depth_, 1);
        depth_ = std::min(from + 1, deepest);
        if (depth_ != from) uncertain_[static_cast<std::size_t>(depth_)] = uncertain_[static_cast<std::size_t>(from)];
      } else if (depth_ >= 2 && n == number_[static_cast<std::size_t>(depth_)] + 1) {
        // the same depth
      } else {
        while (depth_ > 2 && number_[static_cast<std::size_t>(depth_)] + 1 != n) --depth_;
        depth_ = std::max(depth_, 2);
      }
      number_[static_cast<std::size_t>(depth_)] = n;
      // The number equals that of the level above, so the nesting is in doubt: a .1 straight after
      // a .1 lands at depth 3 and is marked.
      uncertain = depth_ >= 3 && n == number_[static_cast<std::size_t>(depth_ - 1)];
      return code();
    }
    case Token::kSpecNote:
      return std::max(code(), 1);
    case Token::kText:
    case Token::kEmpty:
      return code();
  }
  return code();
}

// Must be asked after apply() has taken in the line before, because it tests for the number
// expected next. After article 2.3 only 2.4 or 3.1 ends the batch; numbers out of sequence stay in
// it.
bool BodyReader::endsBatch(const First& n) const {
  switch (n.token) {
    case Token::kPart: return n.a == part_ + 1;
    case Token::kArticle:
      return (n.a == articleA_ + 1 && n.b == 1) || (n.a == articleA_ && n.b == articleB_ + 1);
    case Token::kBareArticle: return n.a == articleA_ + 1;
    case Token::kSpecNote: return depth_ == 0;
    case Token::kParagraph:
    case Token::kText:
    case Token::kEmpty: return false;
  }
  return false;
}

void BodyReader::fillBatch() {
  batch_.clear();
  batchPos_ = 0;
  // Positions remembered from the batch before lie before every line of this one.
  for (long& u : uncertain_) {
    // The old positions mean nothing once the batch is cleared, but the fact that there was a
    // doubt is kept.
    if (u != kNoUncertain) u = kEarlierBatch;
  }
  while (nextParagraph_ < paragraphs_.size() && batch_.size() < kMaxBatch) {
    const std::string& text = paragraphs_[nextParagraph_++];
    // The line is classified before apply(), which sets articleSeen_ and so changes how later
    // lines are read.
    First f = firstToken(text);
    bool uncertain = false;
    ImportLine line{text, apply(f, uncertain)};
    if (f.token == Token::kArticle) {
      // A fixed space after the article number is an ordinary space here.
      const std::size_t at = line.text.find_first_not_of(' ');
      const std::size_t end = line.text.find_first_not_of("0123456789.", at);
      if (end != std::string::npos && line.text[end] == '\xA0') line.text[end] = ' ';
    }
    batch_.push_back(std::move(line));
    if (uncertain) {
      // Recorded before the notice is added, so the mark points at the doubtful paragraph itself.
      uncertain_[static_cast<std::size_t>(depth_)] = static_cast<long>(batch_.size() - 1);
      batch_.push_back({std::string(kUncertainText), kUncertainLevel});
    }
    const bool last = nextParagraph_ >= paragraphs_.size() ||
                      endsBatch(firstToken(paragraphs_[nextParagraph_]));
    if (last) break;
  }
  // The mark for the depth reached at the batch's end decides the lowering, which starts after the
  // marked line. For ".1 A", ".1 B", ".2 C" the levels 1, 2, 15, 2 become 1, 2, 15, 1; the notice
  // keeps its 15.
  const long mark = uncertain_[static_cast<std::size_t>(std::max(depth_, 0))];
  if (mark != kNoUncertain) {
    const std::size_t from = mark == kEarlierBatch ? 0 : static_cast<std::size_t>(mark) + 1;
    for (std::size_t k = from; k < batch_.size(); ++k) {
      if (batch_[k].level != kUncertainLevel && batch_[k].level > 0) --batch_[k].level;
    }
  }
}

bool BodyReader::next(ImportLine& line) {
  // A new batch is built only when the last is used up, as levels are final only once a whole
  // batch has been read.
  if (batchPos_ >= batch_.size()) {
    if (nextParagraph_ >= paragraphs_.size()) return false;
    fillBatch();
    if (batch_.empty()) return false;
  }
  line = batch_[batchPos_++];
  return true;
}

}  // namespace kvt::convert
