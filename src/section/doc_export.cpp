#include "section/doc_export.h"

#include "section/classify.h"
#include "section/tab_format.h"

namespace kvt::section {
namespace {

constexpr std::string_view kBr = "<br>";
constexpr std::string_view kOption = "[______]";

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Joins line texts with "<br>" the way element texts are stored. The
// attribute text is only built once some line has attributes, so that
// sections without attribute lines keep empty attribute texts.
struct Joined {
  std::string text;
  std::string attributes;
  int lines = 0;
  bool anyAttributes = false;

  void add(std::string_view t, std::string_view a) {
    if (lines > 0) text.append(kBr);
    text.append(trimRight(t));
    a = trimRight(a);
    if (!a.empty() && !anyAttributes) {
      anyAttributes = true;
      for (int i = 0; i < lines; ++i) attributes.append(kBr);
    } else if (anyAttributes) {
      attributes.append(kBr);
    }
    if (anyAttributes) attributes.append(a);
    ++lines;
  }
};

}  // namespace

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const auto at = text.find(kBr);
    if (at == std::string_view::npos) break;
    lines.push_back(text.substr(0, at));
    text.remove_prefix(at + kBr.size());
  }
  lines.push_back(text);
  return lines;
}

// ---- Default emit operations ----------------------------------------------

void DocExport::writeLine(std::string& out, std::string_view, const LineRecord*) { writeRaw(out); }

int DocExport::writeRaw(std::string_view text) {
  if (suppressNext_) {
    suppressNext_ = false;
    return 0;
  }
  output_.emplace_back(text);
  ++lineCount_;
  return 1;
}

void DocExport::emitHeaderLine(std::string& out, std::string_view text, std::string_view attributeText,
                               bool hasAttributes) {
  std::string t(text);
  const std::size_t original = t.size();
  if (attributeText.size() > t.size()) t.resize(attributeText.size(), ' ');

  // The first digit after "PAGE " (any case, any spaces) becomes the page field.
  std::string upper(t);
  for (auto& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (const auto page = upper.find("PAGE "); page != std::string::npos) {
    const auto digit = upper.find_first_not_of(' ', page + 5);
    if (digit != std::string::npos && upper[digit] >= '0' && upper[digit] <= '9') t[digit] = '\x02';
  }

  if (hasAttributes) pushAttributes(out, 0);
  int current = 0;
  bool pageWritten = false;
  for (std::size_t i = 0; i < t.size();) {
    const int wanted = hasAttributes && i < attributeText.size() ? attributeFlags(attributeText[i]) : 0;
    current = changeAttributes(out, current, wanted, false);
    const auto c = static_cast<unsigned char>(t[i]);
    if (c == 0x02) {
      // The page field ends the piece written so far.
      popAttributes(out, current);
      pageNumber(pageNumber_, out);
      suppressNext_ = false;
      writeRaw(out);
      out.clear();
      pushAttributes(out, current);
      pageWritten = true;
      ++i;
    } else if (t.compare(i, kOption.size(), kOption) == 0) {
      beginMark(out, kCodeOption);
      out.append(kOption);
      endMark(out, kCodeOption);
      i += kOption.size();
    } else {
      if (wanted == 0 || i < original || c != ' ') {
        out += convertChar(c);
      } else {
        out += convertChar(i + 1 == t.size() ? kHardSpace : ' ');
      }
      ++i;
    }
  }
  if (paragraphMode_ == 1) adjustHeaderLine(out, hasAttributes);
  if (hasAttributes) popAttributes(out, current);
  if (pageWritten && paragraphMode_ == 0) suppressNext_ = true;
}

// ---- Shared rendering -----------------------------------------------------

void DocExport::renderLine(std::string_view text, std::string_view attributes, std::string& out,
                           bool endOfLine, unsigned char pad, int /*code*/, const LineRecord* record) {
  std::string t(text);
  std::string a(attributes);
  const std::size_t original = t.size();
  if (a.size() > t.size() && pad != 0) {
    t.resize(a.size(), static_cast<char>(pad));
  } else if (t.size() > a.size()) {
    a.resize(t.size(), ' ');  // only the flags of attribute characters matter
  }

  std::string buffer;
  int current = 0;
  for (std::size_t i = 0; i < t.size();) {
    const int wanted = i < a.size() ? attributeFlags(a[i]) : 0;
    current = changeAttributes(buffer, current, wanted, i == 0 && splitNumbers_ != 0);
    if (t.compare(i, kOption.size(), kOption) == 0) {
      // A fill-in blank goes out whole, never split by attribute changes.
      beginMark(buffer, kCodeOption);
      buffer.append(kOption);
      endMark(buffer, kCodeOption);
      i += kOption.size();
      continue;
    }
    const auto c = static_cast<unsigned char>(t[i]);
    if (wanted == 0 || i < original || c != ' ') {
      buffer += convertChar(c);
    } else {
      // An attributed pad space: a hard space in the last column keeps an
      // underline over trailing blanks.
      buffer += convertChar(i + 1 == t.size() ? kHardSpace : ' ');
    }
    ++i;
  }
  endText(buffer);
  if (current != 0) resetAttributes(buffer, current);
  if (endOfLine) endLine(buffer);
  out += buffer;
  writeLine(out, attributes, record);
  out.clear();
}

void DocExport::applyLayout(int state) {
  if (outputFormat() == kTabsZir) return;
  layoutState_ = state;
  setLayout(state);
}

void DocExport::closeItem(int code) {
  std::string t;
  endItem(t);
  popAttributes(t, kNoAttributes);
  endMark(t, code);
  if (!t.empty() && writeRaw(t) == 0) {
    // The write was suppressed: ask for the closing text again.
    t.clear();
    if (endMark(t, code) != 0 && !t.empty()) writeRaw(t);
  }
}

void DocExport::emitPart(std::string_view text, std::string_view attributes) {
  std::string out;
  pushAttributes(out, kNoAttributes);
  applyLayout(kLayoutTitle);
  beginItem(0, 0);
  beginPartName(out);
  writeRaw(out);
  out.clear();
  pushAttributes(out, kNoAttributes);
  renderLine(text, attributes, out, false, ' ', kCodePart);
  popAttributes(out, kNoAttributes);
  endLine(out);
  writeRaw(out);
  closeItem(kCodeNoMark);
}

void DocExport::emitHeader(const std::vector<std::string_view>& lines,
                           const std::vector<std::string_view>& attributes, bool writeClosing) {
  std::string out;
  pushAttributes(out, kNoAttributes);
  beginHeader();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view a = i < attributes.size() ? attributes[i] : std::string_view();
    emitHeaderLine(out, lines[i], a, !a.empty());
    writeRaw(out);
    out.clear();
    afterHeaderLine();
  }
  out = headerClosing();
  popAttributes(out, kNoAttributes);
  if (writeClosing) writeRaw(out);
}

void DocExport::emitFreeLine(std::string_view text, std::string_view attributes, int code) {
  std::string out;
  pushAttributes(out, kNoAttributes);
  applyLayout(kLayoutWide);
  if (paragraphMode_ == 1) beginItem(kCodeBlnkFull, 0);
  renderLine(text, attributes, out, false, ' ', code);
  closeItem(kCodeNoMark);
}

// ---- Parsing --------------------------------------------------------------

int DocExport::run(bool skipFirstLine) {
  beginDocument();
  return parse(skipFirstLine, nullptr);
}

int DocExport::parse(bool skipFirstLine, MetaList* list) {
  list_ = list;
  titleLinesEnd_ = 0;
  if (skipFirstLine) readLine();
  if (endState() != LineReader::kReading || exhausted()) return 0;

  parseHeader();
  parseBody();

  // The trailing empty line closes the section as its footer.
  if (list_) {
    Element footer;
    footer.kind = kKindFooter;
    footer.code = kCodeFooter;
    list_->append(footer);
  } else {
    beginFooter();
    emitFreeLine({}, {}, kCodeFooter);
    endFooter();
    endDocument();
  }
  return 1;
}

void DocExport::parseHeader() {
  // The header is the first line and every following line up to the first
  // empty untabbed line; an empty first line is a header of its own.
  Joined header;
  std::vector<std::string> lines, attributes;
  readLine();
  for (;;) {
    if (list_) {
      header.add(line().full, line().attributeFull);
    } else {
      lines.emplace_back(line().full);
      // An attribute line of spaces only is no attribute line.
      attributes.emplace_back(trimRight(line().attributeFull));
    }
    if (line().level == 0 && line().text.empty()) break;
    if (!readLine()) break;
    if (line().level == 0 && line().text.empty()) {
      keepLine();
      break;
    }
  }
  if (list_) {
    Element e;
    e.kind = kKindHeader;
    e.code = kCodeHeader;
    e.setTexts({}, {}, header.text, header.attributes);
    list_->append(e);
  } else {
    std::vector<std::string_view> l(lines.begin(), lines.end());
    std::vector<std::string_view> a(attributes.begin(), attributes.end());
    emitHeader(l, a, true);
  }
}

bool DocExport::inTitleLines() const { return lineStart().position < titleLinesEnd_; }

void DocExport::parseBody() {
  const bool french = language() == 1;
  while (readLine()) {
    const SectionLine& l = line();
    if (l.blank()) {
      if (endState() != LineReader::kReading) continue;  // the trailing empty line
      if (list_) {
        Element e;
        e.kind = kKindBlnkFull;
        e.code = kCodeBlnkFull;
        list_->append(e);
      } else {
        beginItem(layoutState_ != kLayoutWide ? kCodeBlnkPart : kCodeBlnkFull, 0);
        blankLine();
      }
      continue;
    }
    if (!inTitleLines()) {
      if (const std::string_view number = partNumber(l, french); !number.empty()) {
        if (list_) {
          Element e;
          e.kind = kKindPart;
          e.code = kCodePart;
          e.setTexts(number, {}, l.full, l.attributeFull);
          list_->append(e);
        } else {
          emitPart(l.full, l.attributeFull);
        }
        continue;
      }
      if (isTitleStart(l, tabFormat())) {
        parseTitle();
        // In the ZIR format the whole line is the title: reading goes on
        // after it. Otherwise the title's lines are read again for their
        // right-hand parts, starting with its first line.
        if (tabFormat() == kTabsZir) continue;
      }
    }
    classifyItemOrTable();
  }
}

void DocExport::classifyItemOrTable() {
  const SectionLine& l = line();
  const int column = itemPosition(l, tabFormat());
  if (column != 0 && startsItem(l.full, column) && paragraphCode(l, tabFormat()) != 0) {
    parseItem(column);
    return;
  }
  if (!list_ && isDirective(l.text)) return;  // directives are not printed
  parseTable();
}

void DocExport::parseTitle() {
  const bool zir = tabFormat() == kTabsZir;
  const int p = paragraphColumn(tabFormat());
  const LineReader::Mark first = lineStart();
  auto part = [&](std::string_view s) { return trimRight(zir ? s : columns(s, 1, p - 1)); };

  std::string out;
  if (!list_) {
    pushAttributes(out, kNoAttributes);
    applyLayout(kLayoutTitle);
    beginItem(0, 0);
    beginTitle(out);
  }
  Element title;
  title.kind = kKindTitle;
  title.code = kCodeTitle;
  title.form = zir ? kFormWhole : kFormTitle;
  std::string number, numberAttributes;
  Joined text;
  bool firstLine = true;
  for (;;) {
    const std::string_view margin = part(line().full);
    const std::string_view marginAttributes = part(line().attributeFull);
    if (!list_) {
      renderLine(margin, marginAttributes, out, false, ' ', kCodeTitle);
      titleLineBreak(out);
      writeRaw(out);
      out.clear();
    } else if (firstLine && !zir) {
      // Number, the gap of spaces, then the title text.
      const auto start = margin.find_first_not_of(' ');
      const auto numberEnd = std::min(margin.find(' ', start), margin.size());
      const auto textStart = std::min(margin.find_first_not_of(' ', numberEnd), margin.size());
      number = margin.substr(start, numberEnd - start);
      numberAttributes = columns(marginAttributes, static_cast<int>(start) + 1, static_cast<int>(numberEnd));
      title.titleGap = static_cast<std::uint8_t>(textStart - numberEnd);
      text.add(margin.substr(textStart), fromColumn(marginAttributes, static_cast<int>(textStart) + 1));
    } else {
      text.add(margin, marginAttributes);
    }
    firstLine = false;
    if (!readLine()) break;
    if (line().blank() || line().level != 0) break;
  }
  if (!list_) {
    closeItem(kCodeNoMark);
  } else {
    title.setTexts(number, numberAttributes, text.text, text.attributes);
    list_->append(title);
  }

  if (zir) {
    if (endState() != LineReader::kEnded) keepLine();
    return;
  }
  // Back to the first line: its right-hand part and those of the lines
  // below it are read again as items.
  titleLinesEnd_ = lineStart().position;
  returnTo(first);
}

struct DocExport::ItemBuild {
  Element element;
  std::string number, numberAttributes;
  Joined text;
  bool open = false;
};

void DocExport::parseItem(int column) {
  const int p = paragraphColumn(tabFormat());
  std::string out;
  ItemBuild build;
  int code = paragraphCode(line(), tabFormat());
  bool hadTabbed = line().level != 0;

  // Starts an item on the current line at `at`: its number and text.
  auto start = [&](int at, int itemCode, bool firstOfRun) {
    const SectionLine& l = line();
    const std::string_view full = l.full;
    const std::string_view attrs = l.attributeFull;
    std::string_view number, numberAttrs, text, textAttrs;
    if (startsSpecNoteKeyword(full, at)) {
      text = fromColumn(full, at);
      textAttrs = fromColumn(attrs, at);
    } else {
      const std::string_view rest = fromColumn(full, at);
      const auto numberLength = std::min(rest.find(' '), rest.size());
      const auto textOffset = std::min(rest.find_first_not_of(' ', numberLength), rest.size());
      number = rest.substr(0, numberLength);
      numberAttrs = columns(attrs, at, at + static_cast<int>(numberLength) - 1);
      text = rest.substr(textOffset);
      textAttrs = fromColumn(attrs, at + static_cast<int>(textOffset));
    }
    if (list_) {
      build.element = Element();
      build.element.kind = kindOfCode(itemCode);
      build.element.code = itemCode;
      build.element.form = kFormNumbered;
      build.number.assign(number);
      build.numberAttributes.assign(numberAttrs);
      build.text = Joined();
      build.text.add(text, textAttrs);
      build.open = true;
      return;
    }
    if (firstOfRun) {
      pushAttributes(out, kNoAttributes);
      applyLayout(kLayoutParagraph);
    }
    beginMark(out, itemCode);
    beginItem(itemCode, 1);
    if (!number.empty()) {
      renderLine(number, numberAttrs, out, false, ' ', itemCode);
      afterNumber(out, static_cast<int>(number.size()));
      endText(out);
    }
    renderLine(text, textAttrs, out, true, ' ', itemCode);
  };
  auto commit = [&]() {
    if (!list_ || !build.open) return;
    build.element.setTexts(build.number, build.numberAttributes, build.text.text, build.text.attributes);
    list_->append(build.element);
    build.open = false;
  };

  start(column, code, true);
  int previousLevel = line().level;
  bool stoppedOnLine = false;
  while (readLine()) {
    const SectionLine& l = line();
    if (l.blank() || (l.level == 0 && l.text.starts_with("$")) || (l.level == 0 && previousLevel != 0)) {
      stoppedOnLine = true;
      break;
    }
    // Margin text below an item belongs to an article title when the line
    // is one of the title's lines; anywhere else it is text of its own and
    // ends the item, so that none of it is lost.
    if (l.level == 0 && !inTitleLines() && marginHasText(l.full, tabFormat())) {
      stoppedOnLine = true;
      break;
    }
    const int at = itemPosition(l, tabFormat());
    if (at != 0 && startsItem(l.full, at)) {
      const int nextCode = paragraphCode(l, tabFormat());
      if (l.level != 0 || (!list_ && hadTabbed) || nextCode == 0) {
        stoppedOnLine = true;
        break;
      }
      // A new item within the run, as on a title's right-hand side. The
      // item before it is ended like any other, so that an exporter that
      // ends paragraphs (RTF) keeps the two apart.
      if (list_) {
        commit();
      } else {
        endItem(out);
        popAttributes(out, kNoAttributes);
        endMark(out, code);
        writeRaw(out);
        out.clear();
        pushAttributes(out, kNoAttributes);
      }
      code = nextCode;
      start(at, code, false);
      previousLevel = l.level;
      hadTabbed = hadTabbed || l.level != 0;
      continue;
    }
    if (at == 0) {
      // Nothing right of the paragraph column, as on the second line of a
      // two-line title.
      if (list_) {
        commit();
        Element blank;
        blank.kind = kKindBlnkPart;
        blank.code = kCodeBlnkPart;
        list_->append(blank);
      } else {
        if (paragraphMode_ == 0) beginItem(code, 0);
        renderLine({}, {}, out, true, ' ', code);
      }
      previousLevel = l.level;
      continue;
    }
    // A continuation line: its text from the item column on.
    const int from = l.level != 0 ? at : firstNonBlankFrom(l.full, p);
    const std::string_view text = fromColumn(l.full, from);
    const std::string_view attrs = fromColumn(l.attributeFull, from);
    if (list_) {
      if (!build.open) {
        // Text after a blank right-hand part starts an item of its own.
        build.element = Element();
        build.element.kind = kindOfCode(code);
        build.element.code = code;
        build.element.form = kFormItemText;
        build.number.clear();
        build.numberAttributes.clear();
        build.text = Joined();
        build.open = true;
      }
      build.text.add(text, attrs);
    } else {
      if (paragraphMode_ == 0) beginItem(code, 0);
      renderLine(text, attrs, out, true, ' ', code);
    }
    previousLevel = l.level;
    hadTabbed = hadTabbed || l.level != 0;
  }
  if (stoppedOnLine) keepLine();
  if (list_) {
    commit();
  } else {
    closeItem(code);
  }
}

void DocExport::parseTable() {
  if (!list_) {
    // Direct mode: each free-text line on its own.
    emitFreeLine(line().full, line().attributeFull, kCodeTable);
    return;
  }
  const bool french = language() == 1;
  Joined text;
  text.add(line().full, line().attributeFull);
  while (readLine()) {
    const SectionLine& l = line();
    const int at = itemPosition(l, tabFormat());
    if (l.blank() || !partNumber(l, french).empty() || isTitleStart(l, tabFormat()) ||
        (at != 0 && startsItem(l.full, at))) {
      keepLine();
      break;
    }
    text.add(l.full, l.attributeFull);
  }
  Element e;
  e.kind = kKindTable;
  e.code = kCodeTable;
  e.setTexts({}, {}, text.text, text.attributes);
  list_->append(e);
}

}  // namespace kvt::section
