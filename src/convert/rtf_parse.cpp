// The RTF reader: a tokenizer over the document with a stack of group
// states. Destination groups that hold no body text are consumed whole by
// skipGroup, which only has to balance braces (escaped braces and "\bin"
// data do not count); the header group is read with the same token loop as
// the body, into its own lines.
#include "convert/rtf_parse.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kvt::convert {
namespace {

// Destinations whose text is not part of the section: pictures, objects,
// notes, the other headers and footers, and the tables of newer writers.
constexpr std::array<std::string_view, 27> kSkippedDestinations = {
    "footer",     "footerl",   "footerr",       "footerf",    "headerl",   "headerf",      "pict",
    "object",     "footnote",  "annotation",    "shp",        "shppict",   "nonshppict",   "themedata",
    "listtable",  "listoverridetable",          "rsidtbl",    "generator", "xmlnstbl",     "latentstyles",
    "datastore",  "colorschememapping",         "pgdsctbl",   "fldinst",   "bkmkstart",    "bkmkend",
    "revtbl",
};

// Matches the whole word, case included. "header" and "headerr" are absent from the table because
// controlWord reads the first such group as the header and skips later ones itself.
bool isSkippedDestination(std::string_view word) {
  return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) != kSkippedDestinations.end();
}

// Returns -1 for a character that is no hexadecimal digit. Callers must test for that before
// combining digits.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Compares ASCII ranges, so the locale has no influence and bytes above 0x7F never become part of
// a control word.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A character above Latin-1 given by "\u", as the nearest Windows-1252 byte.
char fromUnicode(long code) {
  if (code < 0) code += 65536;
  if (code >= 0 && code < 256) return static_cast<char>(code);
  switch (code) {
    case 0x2018: case 0x2019: return '\'';
    case 0x201C: case 0x201D: return '"';
    case 0x2013: case 0x2014: return '-';
    case 0x20AC: return static_cast<char>(0x80);
    default: return '?';
  }
}

}  // namespace

RTFParse::RTFParse(std::string_view rtf, bool cut) : rtf_(rtf), cut_(cut) {}

// The opening brace is only checked here, not consumed. run reads it again and pushes the first
// group, which is why the stop depth is 1: the brace that closes this group ends the document, and
// what follows it is not read.
int RTFParse::parseDocument() {
  if (rtf_.substr(0, 5) != "{\\rtf") {
    messages_.emplace_back("RTFParse::parseDocument: The text does not begin with \"{\\rtf\".");
    return kRtfNotRtf;
  }
  const int rc = run(1, Sink::kBody);
  if (rc != kRtfOk) return rc;
  // Text after the last "\par" has no paragraph end of its own and would be lost without this
  // call. With nothing pending, no empty line is added.
  endParagraph(Sink::kBody, false);
  return kRtfOk;
}

// Keeps its own depth count and leaves groups_ alone until the closing brace, where it pops the
// one entry of the group being skipped. The caller's group is therefore gone on success but still
// on the stack on failure. For "{\pict{a}b}" the count runs 1, 2, 1, 0.
int RTFParse::skipGroup() {
  // The current group is open; read until its closing brace.
  std::size_t depth = 1;
  while (pos_ < rtf_.size()) {
    const char c = rtf_[pos_++];
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth == 0) {
        groups_.pop_back();
        return kRtfOk;
      }
    } else if (c == '\\') {
      if (pos_ >= rtf_.size()) break;
      if (!isLetter(rtf_[pos_])) {
        ++pos_;  // an escaped brace or backslash, or another control symbol
        continue;
      }
      std::string word;
      bool hasParam = false;
      long param = 0;
      if (const int rc = readControlWord(word, hasParam, param); rc != kRtfOk) return rc;
      // The raw bytes after "\bin" may contain braces and backslashes, so they are jumped over by
      // count. The negative test comes before the cast, which would turn a negative length into a
      // huge one. A length past the end leaves the loop and is reported as end of file.
      if (word == "bin" && hasParam) {
        if (param < 0 || static_cast<std::size_t>(param) > rtf_.size() - pos_) break;
        pos_ += static_cast<std::size_t>(param);
      }
    }
  }
  return kRtfEndOfFile;
}

int RTFParse::skipDestination() {
  const int rc = skipGroup();
  // Only the end of file gets a message here. The other failure skipGroup can return comes from
  // readControlWord, which has already written its own.
  if (rc == kRtfEndOfFile) messages_.emplace_back("RTFParse::parseDocument: End-of-file encountered.");
  return rc;
}

int RTFParse::parseFontTbl() {
  const int rc = skipGroup();
  if (rc == kRtfEndOfFile) messages_.emplace_back("RTFParse::parseFontTbl: End-of-file encountered.");
  return rc;
}

int RTFParse::parseColorTbl() {
  const int rc = skipGroup();
  if (rc == kRtfEndOfFile) messages_.emplace_back("RTFParse::parseColorTbl: End-of-file encountered.");
  return rc;
}

int RTFParse::parseStyleSheet() {
  const int rc = skipGroup();
  if (rc == kRtfEndOfFile) messages_.emplace_back("RTFParse::parseStyleSheet: End-of-file encountered.");
  return rc;
}

int RTFParse::parseInfo() {
  const int rc = skipGroup();
  if (rc == kRtfEndOfFile) messages_.emplace_back("RTFParse::parseInfo: End-of-file encountered.");
  return rc;
}

int RTFParse::parseHeader() {
  // The body's unfinished paragraph waits while the header is read.
  std::string bodyLine;
  std::swap(bodyLine, line_);
  const bool bodyUnderlined = lineUnderlined_;
  lineUnderlined_ = false;
  // The header's group is already open, so its present depth is the stop depth: run returns at the
  // brace that closes this group and pops it, while groups nested inside the header end normally.
  const std::size_t depth = groups_.size();
  const bool wasCut = cut_;
  cut_ = false;  // a header must end inside the text, cut or not
  int rc = run(depth, Sink::kHeader);
  cut_ = wasCut;
  if (rc == kRtfOk) {
    endParagraph(Sink::kHeader, false);
    // Set only after a complete read. From then on controlWord skips further "\header" and
    // "\headerr" groups, so the first one wins.
    headerTaken_ = true;
  } else if (rc == kRtfEndOfFile) {
    messages_.emplace_back("RTFParse::parseHeader: End-of-file encountered.");
    messages_.emplace_back("RTFParse::parseDocument: Error processing header text.");
  }
  // Restored on failure too, so the header's text never runs into the body line that was
  // interrupted.
  line_ = std::move(bodyLine);
  lineUnderlined_ = bodyUnderlined;
  return rc;
}

// The token loop for body and header. It returns kRtfOk when the group at stopDepth closes,
// whether by its own brace or because a destination consumed it. Text goes through putChar and
// line ends through endParagraph, both of which receive the sink.
int RTFParse::run(std::size_t stopDepth, Sink sink) {
  while (pos_ < rtf_.size()) {
    const char c = rtf_[pos_++];
    switch (c) {
      case '{':
        if (groups_.size() >= kMaxRtfDepth) {
          messages_.emplace_back("RTFParse::parseDocument: Groups nested deeper than " +
                                 std::to_string(kMaxRtfDepth) + " levels at byte " + std::to_string(pos_ - 1) +
                                 ".");
          return kRtfTooDeep;
        }
        groups_.push_back(groups_.empty() ? Group{} : groups_.back());
        break;
      case '}':
        if (groups_.empty()) break;  // a stray brace after the document
        if (groups_.size() == stopDepth) {
          groups_.pop_back();
          return kRtfOk;
        }
        groups_.pop_back();
        break;
      case '\\': {
        if (pos_ >= rtf_.size()) break;
        const char next = rtf_[pos_];
        if (isLetter(next)) {
          std::string word;
          bool hasParam = false;
          long param = 0;
          if (const int rc = readControlWord(word, hasParam, param); rc != kRtfOk) return rc;
          if (const int rc = controlWord(word, hasParam, param, sink); rc != kRtfOk) return rc;
          if (groups_.size() < stopDepth) return kRtfOk;  // a destination took the whole group
          break;
        }
        ++pos_;
        switch (next) {
          case '\\': case '{': case '}': putChar(next, sink); break;
          case '\'': {
            // Two hexadecimal digits make one byte; a broken escape gives none
            // and leaves what follows it to be read as usual.
            if (rtf_.size() - pos_ >= 2 && hexValue(rtf_[pos_]) >= 0 && hexValue(rtf_[pos_ + 1]) >= 0) {
              putChar(static_cast<char>(hexValue(rtf_[pos_]) * 16 + hexValue(rtf_[pos_ + 1])), sink);
              pos_ += 2;
            }
            break;
          }
          case '~': putChar(static_cast<char>(0xA0), sink); break;
          case '_': putChar('-', sink); break;
          case '\t': putChar('\t', sink); break;
          // A backslash before a source line end means the same as "\par". With CR LF the
          // backslash takes the CR and the LF is then ignored as a source line end, so one
          // paragraph results.
          case '\r': case '\n':
            if (!groups_.empty() && !groups_.back().skip) endParagraph(sink, true);
            break;
          case '*':
            // An optional destination this reader does not know.
            if (groups_.size() > 1) {
              // Skipping pops the group, so the depth has to be compared again before the loop
              // goes on.
              if (const int rc = skipDestination(); rc != kRtfOk) return rc;
              if (groups_.size() < stopDepth) return kRtfOk;
            }
            break;
          default: break;  // "\-", "\|", "\:" and the like carry no text
        }
        break;
      }
      case '\r': case '\n': break;  // line ends of the source are not text
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') putChar(c, sink);
        break;
    }
  }
  if (groups_.empty()) return kRtfOk;
  // A text known to be cut may end with groups still open. parseDocument then writes out the
  // unfinished last line as it does for a complete document.
  if (cut_ && sink == Sink::kBody) return kRtfOk;
  if (sink == Sink::kBody) messages_.emplace_back("RTFParse::parseDocument: End-of-file encountered.");
  return kRtfEndOfFile;
}

// Expects pos_ on the first letter after the backslash and leaves it behind the word, its
// parameter and one delimiting blank. That blank belongs to the control word; a second one is
// text. "\li-360 x" gives "li", -360, and reading goes on at 'x'.
int RTFParse::readControlWord(std::string& word, bool& hasParam, long& param) {
  const std::size_t start = pos_;
  while (pos_ < rtf_.size() && isLetter(rtf_[pos_])) {
    if (pos_ - start >= kMaxControlWord) {
      messages_.emplace_back("RTFParse::parseDocument: Control word longer than " +
                             std::to_string(kMaxControlWord) + " letters at byte " + std::to_string(start) + ".");
      return kRtfBadControlWord;
    }
    ++pos_;
  }
  word.assign(rtf_.substr(start, pos_ - start));
  hasParam = false;
  param = 0;
  const std::size_t paramStart = pos_;
  const bool negative = pos_ < rtf_.size() && rtf_[pos_] == '-';
  if (negative) ++pos_;
  while (pos_ < rtf_.size() && isDigit(rtf_[pos_])) {
    // The length is counted from paramStart, so a minus sign uses up one of the permitted
    // characters.
    if (pos_ - paramStart >= kMaxParameter) {
      messages_.emplace_back("RTFParse::parseDocument: Parameter of \\" + word + " longer than " +
                             std::to_string(kMaxParameter) + " characters at byte " + std::to_string(start) + ".");
      return kRtfBadControlWord;
    }
    param = param * 10 + (rtf_[pos_] - '0');
    hasParam = true;
    ++pos_;
  }
  if (!hasParam) pos_ = paramStart;  // a lone '-' is text
  if (negative) param = -param;
  if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
  return kRtfOk;
}

int RTFParse::controlWord(const std::string& word, bool hasParam, long param, Sink sink) {
  // The skipping and header functions pop groups_, which leaves this pointer dangling. Each of
  // those branches therefore returns at once, and g is used only after them.
  Group* g = groups_.empty() ? nullptr : &groups_.back();
  if (word == "fonttbl") return parseFontTbl();
  if (word == "colortbl") return parseColorTbl();
  if (word == "stylesheet") return parseStyleSheet();
  if (word == "info") return parseInfo();
  // The test for more than one open group keeps such a word in the outermost group from consuming
  // the rest of the document as its destination.
  if (groups_.size() > 1 && (word == "header" || word == "headerr")) {
    if (headerTaken_ || sink == Sink::kHeader) return skipDestination();
    return parseHeader();
  }
  if (groups_.size() > 1 && isSkippedDestination(word)) return skipDestination();
  if (word == "bin") {
    if (!hasParam || param < 0 || static_cast<std::size_t>(param) > rtf_.size() - pos_) {
      // Moving to the end stops the token loop, which then decides between an error and the
      // accepted end of a cut text.
      pos_ = rtf_.size();
      return kRtfOk;  // the loop reports the document's end
    }
    pos_ += static_cast<std::size_t>(param);
    return kRtfOk;
  }
  if (g == nullptr) return kRtfOk;
  // "\par" and "\line" write a line even when it is empty, which keeps blank lines. The words in
  // the next branch only finish a line that has text, so "\par\pard" gives one line end and not
  // two.
  if (word == "par" || word == "line") {
    if (!g->skip) endParagraph(sink, true);
  } else if (word == "pard" || word == "row" || word == "sect" || word == "page") {
    // Cells add a tab and only the row ends the line: "a\cell b\cell\row" becomes one line holding
    // a, tab, b, tab.
    if (!g->skip) endParagraph(sink, false);
  } else if (word == "tab" || word == "cell") {
    putChar('\t', sink);
  } else if (word == "lquote" || word == "rquote") {
    putChar('\'', sink);
  } else if (word == "ldblquote" || word == "rdblquote") {
    putChar('"', sink);
  } else if (word == "emdash" || word == "endash") {
    putChar('-', sink);
  } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth") {
    g->underline = !hasParam || param != 0;
  } else if (word == "ulnone" || word == "plain") {
    g->underline = false;
  } else if (word == "uc") {
    g->unicodeSkip = static_cast<int>(std::clamp<long>(hasParam ? param : 1, 0, 8));
  } else if (word == "u" && hasParam) {
    putChar(fromUnicode(param), sink);
    pendingSkip_ = g->unicodeSkip;
  }
  return kRtfOk;
}

void RTFParse::putChar(char c, Sink) {
  if (groups_.empty() || groups_.back().skip) return;
  if (pendingSkip_ > 0) {
    --pendingSkip_;
    return;
  }
  line_.push_back(c);
  // Underlined blanks and tabs alone do not mark a line as underlined; one other underlined
  // character marks the whole line.
  if (groups_.back().underline && c != ' ' && c != '\t') lineUnderlined_ = true;
}

void RTFParse::endParagraph(Sink sink, bool always) {
  pendingSkip_ = 0;
  if (!always && line_.empty()) return;
  if (sink == Sink::kHeader) {
    header_.push_back(line_);
  } else {
    body_ += line_;
    body_ += "\r\n";
    // One entry per body line: underlined_, bodyLines_ and the CR LF ends in body_ must grow
    // together. Header lines go to header_ without a line end or an underline flag.
    underlined_.push_back(lineUnderlined_);
    ++bodyLines_;
  }
  line_.clear();
  lineUnderlined_ = false;
}

}  // namespace kvt::convert
