#include "convert/kvt_edit_export.h"

#include <algorithm>
#include <cctype>

#include "convert/section_reading.h"
#include "section/line_reader.h"
#include "section/tab_format.h"

namespace kvt::convert {
namespace {

using section::kAttributeLineFirst;
using section::kMaxLineText;
using section::LineRecord;

bool hasAttributeCharacters(std::string_view attributes) {
  return attributes.find_first_not_of(' ') != std::string_view::npos;
}

void cut(std::string& s) {
  if (s.size() > kMaxLineText) s.resize(kMaxLineText);
}

std::uint8_t attributeForm(std::uint8_t b) { return std::max(b, kAttributeLineFirst); }

// Appends `b` to the line being built in `a`. Attribute characters stay
// under the characters they belong to: `a`'s attribute text is brought to
// the length of its text before `b`'s is appended, and `a`'s text to the
// length of its attribute text (underlined blanks) before `b`'s text is.
void merge(LineRecord& a, const LineRecord& b) {
  const bool attributes = hasAttributeCharacters(b.attributes);
  if (a.attributes.size() > a.text.size() && (!b.text.empty() || attributes)) {
    a.text.resize(a.attributes.size(), ' ');
  }
  if (attributes) {
    a.attributes.resize(a.text.size(), ' ');
    a.attributes += b.attributes;
    cut(a.attributes);
  }
  a.text += b.text;
  cut(a.text);
  a.level = std::max(a.level, b.level);
  a.attributeByte = std::max(attributeForm(a.attributeByte), attributeForm(b.attributeByte));
}

bool isAttributeLine(const std::string& entry) {
  return !entry.empty() && static_cast<unsigned char>(entry[0]) >= kAttributeLineFirst;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// `n` attribute characters from `from`, blanks where the attribute text is
// shorter.
std::string attributesAt(std::string_view attributes, std::size_t from, std::size_t n) {
  std::string a = from < attributes.size() ? std::string(attributes.substr(from, n)) : std::string();
  a.resize(n, ' ');
  return a;
}

struct Piece {
  std::string text;
  std::string attributes;
};

// Breaks a title line into pieces of at most `width` columns at blanks. The
// first piece keeps the article number and the blanks after it; the others
// start under the title text. A word wider than the room is cut.
std::vector<Piece> wrapMarginLine(std::string_view text, std::string_view attributes, std::size_t width) {
  const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
  const std::size_t wordEnd = std::min(text.find(' ', lead), text.size());
  const std::size_t gapEnd = std::min(text.find_first_not_of(' ', wordEnd), text.size());
  std::size_t indent = gapEnd < text.size() && gapEnd < width ? gapEnd : lead;
  if (indent >= width) indent = 0;
  const std::size_t room = width - indent;

  std::vector<Piece> pieces;
  std::size_t pos = indent;
  bool first = true;
  while (pos < text.size()) {
    pos = text.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) break;
    std::size_t end = pos;
    for (std::size_t scan = pos; scan < text.size();) {
      const std::size_t wordStop = std::min(text.find(' ', scan), text.size());
      if (wordStop - pos > room) break;
      end = wordStop;
      scan = std::min(text.find_first_not_of(' ', wordStop), text.size());
    }
    if (end == pos) end = pos + std::min(room, text.size() - pos);
    Piece p;
    if (first) {
      p.text.assign(text.substr(0, indent));
      p.attributes = attributesAt(attributes, 0, indent);
    } else {
      p.text.assign(indent, ' ');
      p.attributes.assign(indent, ' ');
    }
    p.text.append(text.substr(pos, end - pos));
    p.attributes += attributesAt(attributes, pos, end - pos);
    p.attributes = trimRight(std::move(p.attributes));
    pieces.push_back(std::move(p));
    pos = end;
    first = false;
  }
  if (pieces.empty()) pieces.push_back({std::string(text), std::string(attributes)});
  return pieces;
}

void widenTitleGap(std::vector<std::string>& title) {
  // An article number followed by a single blank (as one-column sections
  // write it) gets the two blanks of a title in the margin, so that the
  // title reads and compares as it does in every two-column section.
  if (title.empty() || isAttributeLine(title[0])) return;
  std::string& line = title[0];
  std::size_t i = 1;
  if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return;
  while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '.')) ++i;
  if (i + 1 >= line.size() || line[i] != ' ' || line[i + 1] == ' ') return;
  line.insert(i, 1, ' ');
  if (title.size() > 1 && isAttributeLine(title[1]) && title[1].size() > i) {
    // An underline that runs on under the gap runs on under the new blank.
    std::string& attributes = title[1];
    const char under = attributes[i - 1] == attributes[i] ? attributes[i] : ' ';
    attributes.insert(i, 1, under);
  }
}

}  // namespace

KVTEditExport::KVTEditExport() { setParagraphMode(0); }

int KVTEditExport::emitSection(const section::MetaList& list) {
  list_ = &list;
  setElements(&list);
  return emit(false, 1);
}

bool KVTEditExport::twoColumns() const {
  // One-column output (ZIR) writes paragraphs below their titles; formats
  // without a margin (paragraph column 1) have no room for a title beside.
  return outputFormat() != section::kTabsZir && section::paragraphColumn(outputFormat()) > 2;
}

// ---- Writing records ----------------------------------------------------------

void KVTEditExport::appendRaw(std::string line) {
  // Records already decided on go out whatever a pending suppression says;
  // that flag belongs to the emission of the next piece.
  const bool pending = suppressNext_;
  suppressNext_ = false;
  DocExport::writeRaw(line);
  suppressNext_ = pending;
}

void KVTEditExport::appendRecord(const LineRecord& record) {
  std::string text(1, static_cast<char>(record.level));
  text.append(record.text, 0, kMaxLineText);
  std::string attributes;
  // An attribute line is written when it marks anything; one of blanks only
  // says nothing.
  if (hasAttributeCharacters(record.attributes)) {
    attributes.assign(1, static_cast<char>(attributeForm(record.attributeByte)));
    attributes.append(trimRight(record.attributes), 0, kMaxLineText);
  }
  if (collectingTitle_) {
    title_.push_back(std::move(text));
    if (!attributes.empty()) title_.push_back(std::move(attributes));
    return;
  }
  appendRaw(std::move(text));
  if (!attributes.empty()) appendRaw(std::move(attributes));
}

void KVTEditExport::releaseTitle() {
  std::vector<std::string> lines;
  lines.swap(title_);
  waiting_ = 0;
  for (std::string& line : lines) appendRaw(std::move(line));
}

void KVTEditExport::passTitleLine() {
  ++waiting_;
  if (waiting_ < title_.size() && isAttributeLine(title_[waiting_])) ++waiting_;
  if (waiting_ >= title_.size()) releaseTitle();
}

bool KVTEditExport::placeBesideTitle(const LineRecord& record) {
  if (record.level == 0) return false;
  const int column = section::tabColumn(outputFormat(), record.level);
  if (column <= 1) return false;
  const auto margin = static_cast<std::size_t>(column - 1);
  std::string& line = title_[waiting_];
  std::string text = line.substr(1);
  if (text.size() > margin) return false;
  text.resize(margin, ' ');
  text += record.text;
  cut(text);
  line.resize(1);
  line += text;

  const std::size_t next = waiting_ + 1;
  const bool hasAttributeLine = next < title_.size() && isAttributeLine(title_[next]);
  if (hasAttributeCharacters(record.attributes)) {
    // The title line is untabbed, so the paragraph's attributes are placed
    // at its column on an untabbed attribute line.
    std::string attributes = hasAttributeLine ? title_[next].substr(1) : std::string();
    attributes.resize(margin, ' ');
    attributes += record.attributes;
    cut(attributes);
    if (hasAttributeLine) {
      title_[next].resize(1);
      title_[next] += trimRight(std::move(attributes));
    } else {
      title_.insert(title_.begin() + static_cast<std::ptrdiff_t>(next),
                    std::string(1, static_cast<char>(kAttributeLineFirst)) + trimRight(std::move(attributes)));
    }
    waiting_ = next + 1;
  } else {
    if (hasAttributeLine && title_[next].size() - 1 > margin) title_[next].resize(margin + 1);
    waiting_ = hasAttributeLine ? next + 1 : next;
  }
  if (waiting_ >= title_.size()) releaseTitle();
  return true;
}

void KVTEditExport::putLine(const LineRecord& record, bool fromItem) {
  if (collectingTitle_) {
    appendRecord(record);
    return;
  }
  if (fromItem && !title_.empty() && placeBesideTitle(record)) return;
  // Anything else ends the title's waiting: text written after it must stay
  // after it.
  releaseTitle();
  appendRecord(record);
}

int KVTEditExport::writeRecord(const LineRecord& record) {
  if (suppressNext_) {
    // A piece of the line being built (a paragraph's number, a title's
    // number before its text).
    suppressNext_ = false;
    if (!item_) item_.emplace();
    merge(*item_, record);
    itemDirty_ = true;
    return 0;
  }
  if (item_) {
    merge(*item_, record);
    putLine(*item_, true);
    *item_ = LineRecord();
    itemDirty_ = false;
    return 1;
  }
  putLine(record, false);
  return 1;
}

void KVTEditExport::flushItem() {
  if (item_ && itemDirty_) putLine(*item_, true);
  if (item_) *item_ = LineRecord();
  itemDirty_ = false;
}

// ---- Emit operations ------------------------------------------------------------

void KVTEditExport::writeLine(std::string& out, std::string_view attributeText, const LineRecord* record) {
  if (record != nullptr) {
    writeRecord(*record);
    return;
  }
  LineRecord r;
  r.setText(out);
  r.setAttributes(attributeText);
  writeRecord(r);
}

int KVTEditExport::writeRaw(std::string_view text) {
  if (headerRecord_) {
    const LineRecord r = std::move(*headerRecord_);
    headerRecord_.reset();
    return writeRecord(r);
  }
  if (suppressNext_) {
    suppressNext_ = false;
    return 0;
  }
  // Every line of section text starts with its level byte: an empty piece
  // (the end of a PART heading) is no line at all.
  if (text.empty()) return 0;
  LineRecord r;
  r.setText(text);
  return writeRecord(r);
}

void KVTEditExport::beginDocument() {
  // A header of one empty line is not emitted from the list, but the line
  // must stay: without it the lines after it would become the header.
  const section::Element* first = list_ != nullptr ? list_->head() : nullptr;
  if (first != nullptr && first->kind == section::kKindHeader && first->text().empty()) {
    putLine(LineRecord(), false);
  }
}

void KVTEditExport::endDocument() { releaseTitle(); }

void KVTEditExport::emitHeaderLine(std::string& out, std::string_view text, std::string_view attributeText,
                                   bool hasAttributes) {
  LineRecord r;
  r.setText(text);
  if (hasAttributes) r.setAttributes(attributeText);
  headerRecord_ = std::move(r);
  out.clear();
}

void KVTEditExport::setLayout(int state) { layout_ = state; }

void KVTEditExport::beginItem(int code, int firstLine) {
  if (inItem_) flushItem();
  int level = 0;
  if (code >= 1 && code <= section::kMaxTabLevel) {
    // Continuation text of a level-1 paragraph stands at the next tab.
    level = (firstLine == 0 && code == 1) ? 2 : code;
  } else if (code == section::kCodeSpecNote) {
    level = 1;
  }
  if (level != 0) {
    if (!item_) item_.emplace();
    item_->level = static_cast<std::uint8_t>(level);
    item_->attributeByte = static_cast<std::uint8_t>(kAttributeLineFirst + level);
    return;
  }
  if (code == section::kCodeBlnkPart && !title_.empty()) {
    // A blank right-hand part beside a title line: the title line stays as
    // it is.
    passTitleLine();
    return;
  }
  // A blank line across the page ends the article: it is written after all
  // of the title's lines (so that no following text joins the title).
  if (code == section::kCodeBlnkPart || code == section::kCodeBlnkFull) putLine(LineRecord(), false);
}

std::string KVTEditExport::convertChar(unsigned char byte) { return std::string(1, static_cast<char>(byte)); }

int KVTEditExport::changeAttributes(std::string&, int, int wanted, bool) { return wanted; }

void KVTEditExport::pushAttributes(std::string&, int current) { attributeStack_.push_back(current); }

int KVTEditExport::popAttributes(std::string& out, int current) {
  int saved = section::kNoAttributes;
  if (!attributeStack_.empty()) {
    saved = attributeStack_.back();
    attributeStack_.pop_back();
  }
  if (current == section::kNoAttributes) {
    suppressNext_ = false;
    return section::kNoAttributes;
  }
  suppressNext_ = true;
  return changeAttributes(out, current, saved, false);
}

int KVTEditExport::endMark(std::string&, int code) {
  return code == section::kCodeSpecNote || code == section::kCodeOption ? 1 : 0;
}

void KVTEditExport::resetAttributes(std::string& out, int current) { changeAttributes(out, current, 0, false); }

void KVTEditExport::titleLineBreak(std::string&) { suppressNext_ = true; }

void KVTEditExport::afterNumber(std::string& out, int numberLength) {
  // The text follows at the next tab; a number of five characters or more
  // keeps one blank, so that number and text stay two words.
  const auto gap = static_cast<std::size_t>(std::max(1, 5 - numberLength));
  if (item_) {
    item_->text.append(gap, ' ');
    cut(item_->text);
    itemDirty_ = true;
  } else {
    out.append(gap, ' ');
  }
}

void KVTEditExport::beginPartName(std::string&) { suppressNext_ = true; }

void KVTEditExport::pageNumber(int page, std::string& out) { out += std::to_string(page); }

void KVTEditExport::emitTitle(int editorMode) {
  releaseTitle();
  if (!twoColumns()) {
    DocExportMetaEmission::emitTitle(editorMode);
    item_.reset();
    itemDirty_ = false;
    return;
  }
  collectingTitle_ = true;
  DocExportMetaEmission::emitTitle(editorMode);
  collectingTitle_ = false;
  item_.reset();
  itemDirty_ = false;
  wrapTitle();
  waiting_ = 0;
}

void KVTEditExport::wrapTitle() {
  // Title lines must end left of the paragraph column. A title read from
  // the margin of a two-column section fits it already; one that was
  // written across the page (ZIR format) is broken at blanks so that a
  // blank stays between it and the paragraph text beside it.
  // A title may use the margin up to the column before the paragraph's,
  // never that column itself: one blank always stays between them.
  const auto paragraph = static_cast<std::size_t>(section::paragraphColumn(outputFormat()));
  const std::size_t width = paragraph - 2;
  const std::size_t widest = width;
  widenTitleGap(title_);
  std::vector<std::string> wrapped;
  for (std::size_t i = 0; i < title_.size(); ++i) {
    if (isAttributeLine(title_[i])) {
      wrapped.push_back(title_[i]);  // an attribute line without its text line (not written so)
      continue;
    }
    const bool hasAttributeLine = i + 1 < title_.size() && isAttributeLine(title_[i + 1]);
    const std::string_view text = std::string_view(title_[i]).substr(1);
    if (text.size() <= widest) {
      wrapped.push_back(title_[i]);
      if (hasAttributeLine) wrapped.push_back(title_[++i]);
      continue;
    }
    const char level = title_[i][0];
    const char attributeByte = hasAttributeLine ? title_[i + 1][0] : static_cast<char>(kAttributeLineFirst);
    const std::string attributes = hasAttributeLine ? title_[i + 1].substr(1) : std::string();
    for (Piece& p : wrapMarginLine(text, attributes, width)) {
      wrapped.push_back(std::string(1, level) + p.text);
      if (hasAttributeCharacters(p.attributes)) wrapped.push_back(std::string(1, attributeByte) + p.attributes);
    }
    if (hasAttributeLine) ++i;
  }
  title_.swap(wrapped);
}

void KVTEditExport::emitItem(int editorMode) {
  item_.emplace();
  itemDirty_ = false;
  inItem_ = true;
  DocExportMetaEmission::emitItem(editorMode);
  flushItem();
  item_.reset();
  inItem_ = false;
}

// ---- Section text buffers -----------------------------------------------------

int joinSectionText(const std::vector<std::string>& lines, std::size_t prefixLength, std::string& buffer) {
  buffer.clear();
  if (prefixLength > kMaxPrefix) return kPrefixTooLong;
  std::size_t size = prefixLength;
  for (const std::string& line : lines) size += line.size() + 2;
  buffer.reserve(size);
  buffer.assign(prefixLength, '\0');
  for (const std::string& line : lines) {
    buffer += line;
    buffer += "\r\n";
  }
  return kEditOk;
}

int relayoutSection(std::string_view text, int targetFormat, std::string& out) {
  out.clear();
  const SectionReading reading = readingOf(text);
  if (reading.signatureBytes > kMaxPrefix) return kPrefixTooLong;
  const auto parser = buildElementList(text, reading);

  KVTEditExport exporter;
  exporter.setTabFormat(targetFormat);
  exporter.setOutputFormat(targetFormat);
  exporter.setLanguage(reading.language);
  exporter.emitSection(parser->elements());

  const std::string signature =
      reading.signatureBytes != 0 ? signatureLineWithTabs(text.substr(0, reading.signatureBytes), targetFormat)
                                  : std::string();
  if (const int rc = joinSectionText(exporter.output(), signature.size(), out); rc != kEditOk) return rc;
  std::copy(signature.begin(), signature.end(), out.begin());
  return kEditOk;
}

}  // namespace kvt::convert
