// Building a section from a word-processor document.
#include "convert/word_import.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "convert/kvt_edit_export.h"
#include "header/hdr_utils.h"
#include "section/ascii_case.h"
#include "section/char_table.h"
#include "section/tab_format.h"

namespace kvt::convert {
namespace {

using section::Element;

constexpr std::string_view kBreak = "<br>";
constexpr int kZir = 1;
constexpr std::string_view kSpecNoteLabel = "SPEC NOTE: ";
constexpr std::uint8_t kTitleGap = 2;

// The editor's table has no byte for the no-break space (Windows 0xA0):
// kept as it is, it would read as an accented letter in the editor. In the
// body it becomes the section text's hard space; in header lines, whose
// fields are found by their gaps, a plain blank.
std::string toDos(std::string_view win, char noBreak) {
  std::string dos = section::CharTable::instance().windowsToDos(win);
  for (std::size_t i = 0; i < win.size(); ++i) {
    if (win[i] == '\xA0') dos[i] = noBreak;
  }
  return dos;
}
std::string headerToDos(std::string_view win) { return toDos(win, ' '); }
std::string bodyToDos(std::string_view win) { return toDos(win, static_cast<char>(section::kHardSpace)); }
bool isBlank(char c) { return c == ' ' || c == static_cast<char>(section::kHardSpace); }

using section::startsWithNoCase;

// Gives column - 1 blanks, so that the next character appended stands in the 1-based column;
// column 0 gives none.
std::string spaces(int column) { return std::string(static_cast<std::size_t>(std::max(column - 1, 0)), ' '); }

std::string join(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += kBreak;
    out += lines[i];
  }
  return out;
}

// Wraps text at spaces into lines of at most `width` characters (a word
// longer than a line is cut), so that no record passes the editor's line.
std::vector<std::string> wrap(std::string_view text, int width) {
  // The lower limit of 8 keeps the width positive, so each pass of the loop takes text away and
  // the loop ends.
  const auto w = static_cast<std::size_t>(std::max(width, 8));
  std::vector<std::string> lines;
  while (text.size() > w) {
    // The search includes index w, so a word ending exactly at the width stays whole: at width 8,
    // "aaaaaaaa bb" is cut at index 8 into "aaaaaaaa" and "bb".
    std::size_t cut = text.rfind(' ', w);
    if (cut == std::string_view::npos || cut == 0) cut = w;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  // The rest is added even when empty, so the result has at least one line.
  lines.emplace_back(text);
  return lines;
}

// "PART " or "PARTIE " followed by spaces and a digit 1 to 3: the digit.
int partNumber(std::string_view line) {
  for (const std::string_view word : {std::string_view("PART "), std::string_view("PARTIE ")}) {
    if (!startsWithNoCase(line, word)) continue;
    std::size_t i = word.size();
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] >= '1' && line[i] <= '3') return line[i] - '0';
  }
  return 0;
}

// An article number at the start of the line: a digit 1 to 3, then digits
// and dots, every dot followed by a digit 1 to 9, ended by a space or 0xB0.
// Returns its length, 0 when the line does not start with one.
std::size_t articleNumber(std::string_view line) {
  if (line.empty() || line[0] < '1' || line[0] > '3') return 0;
  std::size_t i = 1;
  while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '.')) {
    // A dot must lead to a further number part, so "1.2. Text" and "1.05 Text" are not article
    // numbers.
    if (line[i] == '.' && (i + 1 >= line.size() || line[i + 1] < '1' || line[i + 1] > '9')) return 0;
    ++i;
  }
  // A number that runs to the end of the line, or straight into a letter, does not count: "2.3
  // Scope" gives 3, "2.3" alone gives 0.
  if (i >= line.size() || (line[i] != ' ' && line[i] != '\xB0')) return 0;
  return i;
}

// The number after the first dot of an article number, 0 when none.
long secondNumber(std::string_view number) {
  const std::size_t dot = number.find('.');
  if (dot == std::string_view::npos) return 0;
  long n = 0;
  for (std::size_t i = dot + 1; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i) {
    // The limit of 100000 keeps a long run of digits from overflowing; "2.14.1" gives 14.
    n = std::min(n * 10 + (number[i] - '0'), 100000L);
  }
  return n;
}

bool isSpecNoteKeyword(std::string_view s) {
  return startsWithNoCase(s, "SPEC NOTE") || startsWithNoCase(s, "REDACTEUR") ||
         startsWithNoCase(s, "NOTE AU REDACTEUR");
}

}  // namespace

WordImportMeta::WordImportMeta(DocumentConverter* converter, TraceSink* trace)
    : converter_(converter), trace_(trace) {}

void WordImportMeta::buildHeader(DocLineSource& source) {
  header::HDRUtils hdr;
  hdr.setDefaultLayout(header::kColumnStyle);
  // A page header is laid out with tabs; they go to the next column where a
  // box of the layout begins, so that the fields land in their boxes.
  std::vector<int> stops;
  for (const header::FieldBox& b : hdr.layout().boxes) {
    if (b.code != 0 && b.firstColumn > 1) stops.push_back(b.firstColumn);
  }
  std::sort(stops.begin(), stops.end());
  auto expandTabs = [&stops](std::string_view in) {
    std::string out;
    for (const char c : in) {
      if (c != '\t') {
        out.push_back(c);
        continue;
      }
      const int column = static_cast<int>(out.size()) + 1;
      auto next = std::upper_bound(stops.begin(), stops.end(), column);
      const int to = next != stops.end() ? *next : column + 1;
      out.resize(static_cast<std::size_t>(to - 1), ' ');
    }
    return out;
  };
  std::vector<std::string> lines;
  std::string line;
  std::size_t dropped = 0;
  while (lines.size() < kImportHeaderLines && source.DocHdr(section::kMaxLineText, line) >= 0) {
    std::string expanded = expandTabs(headerToDos(line));
    while (!expanded.empty() && expanded.back() == ' ') expanded.pop_back();
    if (expanded.empty()) continue;
    if (dropped < droppedHeaderLines_.size() && lines.empty()) {
      std::string want = headerToDos(droppedHeaderLines_[dropped]);
      while (!want.empty() && want.back() == ' ') want.pop_back();
      if (expanded == want) {
        ++dropped;
        continue;
      }
      dropped = droppedHeaderLines_.size();
    }
    lines.push_back(std::move(expanded));
  }
  if (lines.empty()) {
    for (const std::string_view s : kSampleHeader) lines.emplace_back(s);
  }
  auto isIdentifier = [](const std::string& l) { return l.size() > 1 && l[1] == '-'; };
  if (isIdentifier(lines[0]) || lines[0].find("Section") == std::string::npos) lines.erase(lines.begin());

  // The header utilities read the taken lines as a header block: an
  // identifier line and its underline, the lines, the closing underline.
  std::string block = std::string(1, '\0') + "A-KVT00000++\r\n@" + std::string(12, '_') + "\r\n";
  for (const std::string& l : lines) block += std::string(1, '\0') + l + "\r\n";
  block += "@" + std::string(kImportWidth, '_') + "\r\n";
  std::vector<std::string> composed;
  std::string number;
  if (!lines.empty() && hdr.loadHeader(block, false) > 0 &&
      hdr.compose(5, static_cast<int>(lines.size()), kImportWidth) == 0) {
    for (int k = 0; k < hdr.composedHeight(); ++k) composed.push_back(hdr.composedLines()[static_cast<std::size_t>(k)]);
    std::string_view n = hdr.field(header::kFieldNumber);
    if (startsWithNoCase(n, "Section")) n.remove_prefix(7);
    while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
    number = std::string(n);
  }

  std::vector<std::string> text, attributes;
  const std::string underline(kImportWidth, '_');
  const bool identifier = !lines.empty() && lines[0].find("Section") != std::string::npos && !isIdentifier(lines[0]);
  text.push_back(identifier || lines.empty() ? "A-KVT" + number + "++" : lines[0]);
  attributes.push_back(underline);
  for (std::size_t k = identifier ? 0 : 1; k < composed.size(); ++k) {
    std::string l = composed[k];
    if (l.size() >= 4 && l.compare(l.size() - 4, 4, "Page") == 0) l += "  1";
    text.push_back(l);
    attributes.emplace_back(k + 1 == composed.size() ? underline : "");
  }
  if (attributes.size() > 1) attributes.back() = underline;
  Element e;
  e.kind = section::kKindHeader;
  e.code = section::kCodeHeader;
  e.setTexts("", "", join(text), join(attributes));
  elements_.append(e);
  // An empty line ends the header, as in every section; without it the
  // section parser would read the whole body as header.
  Element blank;
  blank.kind = section::kKindBlnkFull;
  blank.code = section::kCodeBlnkFull;
  elements_.append(blank);
}

// Collects consecutive lines in one table element. Text and attributes each grow by one separator
// and one line, so that line n of the one belongs to line n of the other. Any other element in
// between, such as a blank line, starts a new table.
void WordImportMeta::addTableLine(const std::string& line, std::string_view attributes) {
  Element* last = elements_.tail();
  if (last != nullptr && last->kind == section::kKindTable) {
    std::string text(last->text()), attrs(last->textAttributes());
    text += std::string(kBreak) + line;
    attrs += std::string(kBreak) + std::string(attributes);
    last->setTexts("", "", text, attrs);
    return;
  }
  Element e;
  e.kind = section::kKindTable;
  e.code = section::kCodeTable;
  e.setTexts("", "", line, attributes);
  elements_.append(e);
}

void WordImportMeta::buildBody(DocLineSource& source) {
  const int paraColumn = section::paragraphColumn(tabFormat_);
  const bool zir = tabFormat_ == kZir;
  int part = 0;
  long lastTitle = 0;
  bool started = false;  // a body element has been made
  std::string raw;
  int level = 0;
  while (source.DocBody(kMaxImportLine, raw, level) >= 0) {
    std::string line = bodyToDos(raw);
    while (!line.empty() && isBlank(line.back())) line.pop_back();
    const std::size_t first = line.find_first_not_of(' ');
    const std::string_view body = first == std::string::npos ? std::string_view() : std::string_view(line).substr(first);
    Element e;

    if (body.empty()) {
      if (!started) continue;
      e.kind = section::kKindBlnkFull;
      e.code = section::kCodeBlnkFull;
      elements_.append(e);
      continue;
    }
    started = true;
    if (level == kUncertainLevel && !zir) {
      e.kind = section::kKindRtTbl;
      e.code = section::kCodeRtTbl;
      e.form = section::kFormItemText;
      e.setTexts("", "", spaces(paraColumn) + std::string(kSpecNoteLabel) + std::string(body),
                 spaces(paraColumn) + std::string(kSpecNoteLabel.size() - 2, '_'));
      elements_.append(e);
      continue;
    }
    if (const int p = partNumber(body); p != 0) {
      part = p;
      lastTitle = 0;
      e.kind = section::kKindPart;
      e.code = section::kCodePart;
      const std::string text(body.substr(0, section::kMaxLineText));
      e.setTexts(std::to_string(p), "", text, std::string(text.size(), '_'));
      elements_.append(e);
      continue;
    }
    if (const std::size_t n = articleNumber(body); n != 0) {
      const std::string_view number = body.substr(0, n);
      const long second = secondNumber(number);
      if (zir || (number[0] - '0' == part && second <= lastTitle + 1)) {
        lastTitle = second;
        std::size_t t = n;
        while (t < body.size() && (body[t] == ' ' || body[t] == '\xB0')) ++t;
        e.kind = section::kKindTitle;
        e.code = section::kCodeTitle;
        e.form = section::kFormTitle;
        // The gap sections put between an article's number and its title,
        // whatever the document had.
        e.titleGap = kTitleGap;
        const int width = kImportWidth - paraColumn + 1;
        e.setTexts(number, "", join(wrap(body.substr(t), width)), "");
        elements_.append(e);
        continue;
      }
    }
    const bool numbered = body.size() > 1 && body[0] == '.' && std::isdigit(static_cast<unsigned char>(body[1]));
    if (numbered || isSpecNoteKeyword(body)) {
      const int code = std::clamp(level, 1, section::kMaxTabLevel);
      std::string_view number, text = body;
      if (numbered) {
        const std::size_t end = std::min(body.find(' '), body.size());
        number = body.substr(0, end);
        text = body.substr(end);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
      }
      const int column = section::tabColumn(tabFormat_, std::min(code + (numbered ? 1 : 0), section::kMaxTabLevel));
      e.kind = section::kKindPara;
      e.code = code;
      e.form = numbered ? section::kFormNumbered : section::kFormItemText;
      e.setTexts(number, "", join(wrap(text, kImportWidth - std::max(column, paraColumn) + 1)), "");
      elements_.append(e);
      continue;
    }
    if (body.size() < kShortLine) {
      addTableLine(spaces(paraColumn) + std::string(body));
    } else {
      for (const std::string& piece : wrap(body, kImportWidth)) addTableLine(piece);
    }
  }
  Element footer;
  footer.kind = section::kKindFooter;
  footer.code = section::kCodeFooter;
  elements_.append(footer);
}

// Converts the document at path into a section text headed by the given signature line. The header
// must be built before the body, since both read on from the same source. section is filled only
// on success; after a failure it is empty and message_ and cause_ tell why.
int WordImportMeta::importDocument(const std::string& path, std::string_view signatureLine, std::string& section) {
  section.clear();
  elements_.clear();
  message_.clear();
  cause_.clear();
  // The line must reach past kFrenchFlag, because that byte may be written below.
  if (signatureLine.size() <= kFrenchFlag || signatureLine.size() > kMaxPrefix) {
    cause_ = "the project's signature line is " + std::to_string(signatureLine.size()) + " bytes long";
    message_ = "KVT file '" + path + "' cannot be converted.\r\n";
    return kImportBadSignature;
  }
  DocLineSource source(converter_, trace_);
  if (source.DocInit(path) != 1) {
    cause_ = source.message();
    message_ = "KVT file '" + path + "' cannot be converted.\r\n";
    return kImportNotConverted;
  }
  buildHeader(source);
  buildBody(source);
  source.DocClose();

  KVTEditExport exporter;
  exporter.setTabFormat(tabFormat_);
  exporter.setOutputFormat(tabFormat_);
  exporter.emitSection(elements_);
  std::string text;
  // The signature's length is passed along so that the text has room for it in front; the copy
  // below overwrites those bytes and needs the text to be at least that long.
  if (const int rc = joinSectionText(exporter.output(), signatureLine.size(), text); rc != kEditOk) {
    cause_ = "the section text could not be built";
    message_ = "KVT file '" + path + "' cannot be converted.\r\n";
    return kImportBadSignature;
  }
  std::copy(signatureLine.begin(), signatureLine.end(), text.begin());
  // The search starts behind the signature, so its own bytes cannot set the flag. Without a match
  // the flag stays as the signature line had it.
  if (text.find("JHW", signatureLine.size()) != std::string::npos) text[kFrenchFlag] = '!';
  section = std::move(text);
  return kImportOk;
}

}  // namespace kvt::convert
