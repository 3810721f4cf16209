#include "sgml/sgml_output.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "section/ascii_case.h"
#include "sgml/cals_table.h"
#include "sgml/entity_table.h"
#include "sgml/sgml_parser.h"
#include "sgml/standards.h"
#include "sgml/tag_table.h"

namespace kvt::sgml {
namespace {

constexpr unsigned char kSignature[] = {0x03, 0x21, 0x21, 0x36, 0x20, 0x36, 0x3B, 0x40, 0x45, 0x4A,
                                        0x4F, 0x54, 0x59, 0x5E, 0x63, 0x68, 0x68, 0x68, 0x68, 0x68,
                                        0x68, 0x21, 0x21, 0x20, 0x20, 0x20, 0x21, 0x20, 0x23, 0x21};

// Columns taken by an article's number and title; less than the text's first column of 21, so the
// two stay apart.
constexpr int kArticleLabelWidth = 19;

// Strips blanks only; tabs, line ends and glue bytes stay.
std::string trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// Blank lines before a paragraph of depth `d` and ordinal `n`.
int blankLinesBefore(int d, int n) {
  // Ordinal 0 is what writeNote passes, and it gives one blank line at any depth. Numbered
  // paragraphs get 2 at depth 0, 3 for an article, 1 at depth 2 and none deeper.
  if (d == 0) return n != 0 ? 2 : 1;
  if (d == 1) return n != 0 ? 3 : 1;
  if (d == 2) return 1;
  return n != 0 ? 0 : 1;
}

// Label column (from 1) of a paragraph.
int labelColumn(int d, int n) {
  // Ordinal 0 puts a note at column 22 whatever its depth. Otherwise depth 2 gives 22, depth 3
  // gives 27, and so on in steps of 5. Callers subtract 1 because the engine counts columns from
  // 0.
  if (n == 0) return 22;
  if (d == 0) return 1;
  return d * 5 + 12;
}

// Where wrapped lines continue. Only a numbered paragraph of depth 2 moves in, from 22 to 27;
// deeper ones wrap back under their label.
int textColumn(int d, int n) {
  const int l = labelColumn(d, n);
  return (d == 2 && n != 0) ? l + 5 : l;
}

// The label is padded to 5 cells, the same distance textColumn adds at depth 2, so first and
// wrapped lines align there. Ordinals above 99 all show as ".99", which keeps the label within
// that width.
std::string labelText(int n) {
  std::string s = "." + std::to_string(std::min(n, 99));
  s.resize(5, ' ');
  return s;
}

// Overwrites cells in place and stops at the end of the row, so text that is too long is cut and
// the row never grows.
void putText(std::vector<Cell>& cells, std::size_t at, std::string_view text, unsigned char attr) {
  for (std::size_t i = 0; i < text.size() && at + i < cells.size(); ++i) {
    cells[at + i] = Cell{static_cast<unsigned char>(text[i]), attr};
  }
}

// Word-wraps a title into lines of `width`; leading blanks of a wrapped line
// do not count.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end == i) break;
    std::string word(text.substr(i, end - i));
    i = end;
    // A word longer than the width is cut into full lines, after the line in progress is closed.
    // With a width of 28, a word of 60 letters gives two full lines, and its last 4 letters go on
    // as an ordinary word. The width has to be above 0 for this loop to end.
    while (word.size() > width) {
      if (!current.empty()) lines.push_back(std::move(current));
      // A moved-from string has no specified value, so it is cleared before it is used again.
      current.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (current.empty()) {
      current = word;
    } else if (current.size() + 1 + word.size() <= width) {
      current += ' ' + word;
    } else {
      lines.push_back(std::move(current));
      current = word;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

// The first underlined cell of `n`, or `n`: most lines have none, so the
// attributes are looked at four cells at a time.
int firstUnderlined(const Cell* cells, int n) {
  static constexpr Cell kUnderline[4] = {{0, kUnderlined}, {0, kUnderlined}, {0, kUnderlined}, {0, kUnderlined}};
  static_assert(sizeof kUnderline == sizeof(std::uint64_t));
  std::uint64_t mask = 0;
  std::memcpy(&mask, kUnderline, sizeof mask);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint64_t four = 0;
    std::memcpy(&four, cells + i, sizeof four);
    if ((four & mask) != 0) break;
  }
  while (i < n && (cells[i].attr & kUnderlined) == 0) ++i;
  return i;
}

}  // namespace

// ---- Section text lines --------------------------------------------------------


void SectionTextWriter::line(const Cell* cells, int count) {
  if (count <= 0) {
    out_.append(std::string_view("\0\r\n", 3));
    return;
  }
  // Glue that ends the line goes, with its underline; then the blanks.
  int n = count;
  while (n > 0 && cells[n - 1].ch == kGlue) --n;
  int underlineStart = firstUnderlined(cells, n);
  int underlineEnd = n;
  while (underlineEnd > underlineStart && (cells[underlineEnd - 1].attr & kUnderlined) == 0) --underlineEnd;
  int end = n;
  while (end > 0 && cells[end - 1].ch == ' ') --end;
  int lead = 0;
  while (lead < end && cells[lead].ch == ' ') ++lead;

  // A line that starts with 21 or more blanks takes a level byte for them;
  // the record is the level byte, the cells from `drop` to `stop`, CR LF.
  auto begin = [&](int spaces, int stop, unsigned char base) {
    int level = 0;
    int drop = 0;
    if (spaces >= 21) {
      level = std::min(9, (spaces - 16) / 5);
      drop = 16 + 5 * level;
    }
    const std::size_t at = out_.size();
    out_.resize(at + 3 + static_cast<std::size_t>(std::max(stop - drop, 0)));
    char* dst = out_.data() + at;
    *dst++ = static_cast<char>(base + level);
    dst[std::max(stop - drop, 0)] = '\r';
    dst[std::max(stop - drop, 0) + 1] = '\n';
    return std::pair<char*, int>(dst, drop);
  };
  {
    const auto [dst, drop] = begin(lead, end, 0x00);
    for (int i = drop; i < end; ++i) dst[i - drop] = static_cast<char>(cells[i].ch);
  }
  if (underlineEnd > underlineStart) {
    const auto [dst, drop] = begin(underlineStart, underlineEnd, 0x40);
    for (int i = drop; i < underlineEnd; ++i) dst[i - drop] = (cells[i].attr & kUnderlined) ? '_' : ' ';
  }
}

// Writes the bytes unchanged behind a level byte of 0, without the trimming, level and underline
// handling that line() applies.
void SectionTextWriter::rawLine(std::string_view bytes) {
  out_ += '\0';
  out_.append(bytes);
  out_ += "\r\n";
}

// ---- Numbers and dates ----------------------------------------------------------

std::string numberText(const Tag& t) {
  if (t.path.empty()) return "UNKNOWN";
  // A path of one number names the part itself, so it gives a word and not a number.
  if (t.depth() == 0) {
    switch (t.path[0]) {
      case 1: return "GENERAL";
      case 2: return "PRODUCTS";
      case 3: return "EXECUTION";
      case 0: return "SpecNote";
      default: return "UNKNOWN";
    }
  }
  std::string s;
  for (std::size_t i = 0; i < t.path.size(); ++i) {
    if (i > 0) s += '.';
    // Numbers of 100 or more are replaced, so the path 2, 5, 120 gives "2.5.XX".
    s += t.path[i] >= 100 ? std::string("XX") : std::to_string(t.path[i]);
  }
  return s;
}

std::string headerDate(std::string_view converted, ConversionLog* log) {
  // Only the length is checked, not the digits. Any other length gives an empty date, which
  // writeHeaderLines accepts; the log may be null, as when the header data is read.
  if (converted.size() != 10) {
    if (log != nullptr) {
      log->line("   NOTE: section date format is non-standard,");
      log->line(format("         expected len %d, found len %zu.", 10, converted.size()));
    }
    return {};
  }
  // Dates written year, month, day compare correctly as text, so a later date is capped:
  // 2005-01-15 becomes 2004-09-30.
  if (converted > std::string_view("2004-09-30")) return "2004-09-30";
  return std::string(converted);
}

namespace {

WideLayout& layoutAt(RenderContext& context) {
  const std::size_t depth = context.renderDepth++;
  if (context.layouts.size() <= depth) context.layouts.push_back(std::make_unique<WideLayout>());
  WideLayout& layout = *context.layouts[depth];
  layout.collector.text.clear();
  layout.engine.reset();
  return layout;
}

}  // namespace

WideRendering::WideRendering(RenderContext& context, int language, int filter)
    : context_(context), layout_(layoutAt(context)), writer_(layout_.engine, language, filter, nullptr, context) {}

const std::string& WideRendering::finish() {
  layout_.engine.endParagraph();
  return layout_.collector.text;
}

std::string renderElement(const Tag& t, int language, RenderContext& context) {
  WideRendering rendering(context, language, kFilterNone);
  rendering.writer().write(t);
  return rendering.finish();
}

// ---- Elements ---------------------------------------------------------------------

namespace {

// All text of an element and its children, as it stands.
void collectTextOf(const Tag& t, std::string& out) {
  // Depth first, with nothing put between the pieces and without regard to language or filter.
  for (const Child& c : t.children) {
    if (c.element) {
      collectTextOf(*c.element, out);
    } else {
      out += c.text;
    }
  }
}

}  // namespace

void ElementWriter::note(const std::string& text) {
  if (log_ != nullptr) log_->line(text);
}

bool ElementWriter::visible(const Tag& t) const {
  if (filter_ == kFilterNone) return true;
  const std::string* v = t.attribute("PRIVPUB");
  if (v == nullptr) return true;
  const int wanted = section::equalsNoCase(*v, "private")  ? kFilterPrivate
                     : section::equalsNoCase(*v, "public") ? kFilterPublic
                                                           : 0;
  return wanted == 0 || wanted == filter_;
}

void ElementWriter::writeChildren(const Tag& t) {
  for (const Child& c : t.children) {
    if (c.element) {
      write(*c.element);
    } else {
      engine_.addText(c.text);
    }
  }
}

void ElementWriter::write(const Tag& t) {
  switch (t.cls) {
    case ElementClass::kPart:
      writePart(t);
      return;
    case ElementClass::kPara:
      writeArticle(t);
      return;
    case ElementClass::kSubPara:
      writeSubPara(t);
      return;
    case ElementClass::kSpecNote:
      writeNote(t);
      return;
    case ElementClass::kEFText:
      writeLanguageText(t);
      return;
    case ElementClass::kOptions:
    case ElementClass::kAction:
      writeOptions(t);
      return;
    case ElementClass::kEmpty:
      if (visible(t)) engine_.addText("[______]");
      return;
    case ElementClass::kUlst:
    case ElementClass::kDlst:
      writeList(t);
      return;
    case ElementClass::kSubSuper:
      writeSubSuper(t);
      return;
    case ElementClass::kFraction:
      writeFraction(t);
      return;
    case ElementClass::kRefph:
      writeReference(t);
      return;
    case ElementClass::kTable:
    case ElementClass::kTGroup:
      if (visible(t)) writeCalsTable(t, enclosing_, engine_, language_, log_, context_, filter_);
      return;
    case ElementClass::kTag:
    case ElementClass::kSect:
    case ElementClass::kDiv:
    case ElementClass::kMMast:
    case ElementClass::kMSpec:
    case ElementClass::kSectCon:
    case ElementClass::kTagTop:
    case ElementClass::kGraphic:
      // Containers and plain elements: their content as it stands.
      writeChildren(t);
      // Each `text` element is a paragraph of its own.
      if (t.number == kTagText) engine_.endParagraph();
      return;
  }
}

void ElementWriter::writePart(const Tag& t) {
  static constexpr const char* kEnglish[] = {"PART 1 - GENERAL", "PART 2 - PRODUCTS", "PART 3 - EXECUTION"};
  static constexpr const char* kFrench[] = {"PARTIE 1 - GENERALITES", "PARTIE 2 - PRODUITS", "PARTIE 3 - EXECUTION"};
  // Ends the paragraph before the part while the outer definition is still on top.
  engine_.endParagraph();
  ParagraphDefinition d;
  d.blankBeforeText = blankLinesBefore(0, t.partNumber);
  engine_.pushDefinition(d);
  // The value includes the underline bit, so the heading also gets an underline record.
  engine_.pushAttribute(0x8E);
  // A part number out of range takes the nearest heading: 0 is written as part 1, 5 as part 3.
  const int index = std::clamp(t.partNumber, 1, 3) - 1;
  engine_.addText(language_ == 1 ? kFrench[index] : kEnglish[index]);
  engine_.popAttribute();
  engine_.endParagraph();
  // Text directly in a part, other elements and notes of kinds other than 0 and 2 are passed over.
  for (const Child& c : t.children) {
    if (!c.element) continue;
    const Tag& e = *c.element;
    if (e.cls == ElementClass::kPara) {
      writeArticle(e);
    } else if (e.cls == ElementClass::kSpecNote && (e.noteKind == 0 || e.noteKind == 2)) {
      writeNote(e);
    }
  }
  engine_.endParagraph();
  engine_.popDefinition();
}

void ElementWriter::writeArticle(const Tag& t) {
  if (!visible(t)) return;
  const Tag* outer = enclosing_;
  enclosing_ = &t;
  engine_.endParagraph();
  const std::string number = numberText(t);
  std::string title = language_ == 1 ? t.paraTitleFrench : t.paraTitleEnglish;
  if (title.empty()) {
    // Articles 2.1 and 3.1 without a title are left out with all their content; any other article
    // is kept under a substitute title.
    if (number == "2.1" || number == "3.1") {
      note("   NOTE: Paragraph " + number + " is missing a title.");
      return;
    }
    note(format("   NOTE: Paragraph '%s' is missing a title.", number.c_str()));
    title = "[Unknown]";
  }
  ParagraphDefinition d;
  d.label = number;
  d.spacesAfterLabel = 1;
  d.labelTitle = title;
  // The negative width sets number and title as a block beside the text instead of in front of it.
  d.labelWidth = -kArticleLabelWidth;
  d.labelIndent = 0;
  d.underlineMode = 2;
  d.underlineToWidth = 1;
  d.labelAttribute = static_cast<unsigned char>(0x70 | kUnderlined);
  d.blankBeforeLabel = blankLinesBefore(1, t.ordinal());
  // Counted from 0, so this matches column 22 of labelColumn, where notes and paragraphs of depth
  // 2 also start.
  d.firstColumn = 21;
  d.continuationColumn = 26;
  engine_.pushDefinition(d);
  writeChildren(t);
  // Text shorter than the title leaves title lines waiting in the block; they have to be written
  // before the definition goes.
  engine_.flushLabelBlock();
  engine_.endParagraph();
  engine_.popDefinition();
  enclosing_ = outer;
}

void ElementWriter::writeSubPara(const Tag& t) {
  if (!visible(t)) return;
  // Kept and put back at the end, so a table that follows a nested paragraph is again given the
  // outer one.
  const Tag* outer = enclosing_;
  enclosing_ = &t;
  engine_.endParagraph();
  // Starts as a copy of the definition around it, with the label emptied and marked as done, so
  // the copy does not lay out the article's number and title again.
  ParagraphDefinition d = engine_.definition();
  d.label.clear();
  d.labelTitle.clear();
  d.labelDone = true;
  engine_.pushDefinition(d);
  bool labelled = false;
  const int depth = t.depth();
  const int n = t.ordinal();
  for (const Child& c : t.children) {
    if (!c.element) continue;  // text directly in a numbered paragraph is not written
    const Tag& e = *c.element;
    // The number goes in front of the first `text` element only. A paragraph without one shows no
    // number, and its other children keep the copied columns.
    if (!labelled && e.number == kTagText && e.cls == ElementClass::kTag) {
      labelled = true;
      ParagraphDefinition& top = engine_.definition();
      top.blankBeforeText = blankLinesBefore(depth, n);
      // At depth 2 with ordinal 3 these become 21 and 26. The label ".3" fills 5 cells from 21, so
      // the text starts at 26, just where its wrapped lines continue.
      top.firstColumn = labelColumn(depth, n) - 1;
      top.continuationColumn = textColumn(depth, n) - 1;
      // The definition was changed in place, so the engine has to be told; the next text then
      // starts a paragraph with the new columns and blank lines.
      engine_.definitionChanged();
      engine_.addText(labelText(n));
    }
    write(e);
  }
  engine_.endParagraph();
  engine_.popDefinition();
  enclosing_ = outer;
}

void ElementWriter::writeNote(const Tag& t) {
  if (!visible(t)) return;
  static constexpr const char* kKindsEnglish[] = {": ", ": DESCRIPTION: ", ": ENVIRONMENTAL: ", ": SUPPORT: ",
                                                  ": INFORMATION: "};
  static constexpr const char* kKindsFrench[] = {": ", ": OBJET: ", ": PROTECTION DE L'ENVIRONNEMENT: ",
                                                 ": VALIDATION: ", ": INFORMATION: "};
  engine_.endParagraph();
  ParagraphDefinition d;
  // Ordinal 0 selects the note layout in all three helpers: one blank line before, and column 21
  // counted from 0 for first and wrapped lines alike.
  d.blankBeforeText = blankLinesBefore(t.depth(), 0);
  d.firstColumn = labelColumn(t.depth(), 0) - 1;
  d.continuationColumn = textColumn(t.depth(), 0) - 1;
  engine_.pushDefinition(d);
  std::string title = language_ == 1 ? t.paraTitleFrench : t.paraTitleEnglish;
  if (title.empty()) title = language_ == 1 ? "REDACTEUR" : "SPEC NOTE";
  engine_.pushAttribute(kUnderlined);
  engine_.addText(title);
  engine_.popAttribute();
  // Kept within the five entries of the tables, so an unknown kind takes the nearest one.
  const int kind = std::clamp(t.noteKind, 0, 4);
  engine_.addText(language_ == 1 ? kKindsFrench[kind] : kKindsEnglish[kind]);
  writeChildren(t);
  // A numbered paragraph this deep asks for no blank line before itself, so the note asks for one
  // after it. The note's own text is ended first, so that the blank line falls behind it.
  if (t.depth() > 3) {
    engine_.endParagraph();
    engine_.askBlankLines(1);
  }
  engine_.endParagraph();
  engine_.popDefinition();
}

void ElementWriter::writeLanguageText(const Tag& t) {
  // Language 0 takes the English element and 1 the French one; the other is skipped with all its
  // children.
  const bool matches = (t.number == kTagEng && language_ == 0) || (t.number == kTagFr && language_ == 1);
  if (!matches) return;
  bool afterInsert = false;
  for (const Child& c : t.children) {
    if (c.element) {
      write(*c.element);
      const int n = c.element->number;
      // Only the child directly before a text piece counts; the flag is cleared again once that
      // piece has been handled.
      afterInsert = n == kTagParentrf || n == kTagAction || n == kTagEmpty;
      continue;
    }
    std::string_view text = c.text;
    if (afterInsert) {
      // Punctuation right after an inserted piece keeps to it.
      std::size_t i = 0;
      while (i < text.size() && text[i] == ' ') ++i;
      // After an insert, " . Install" becomes ". Install", while " and" keeps its blank. A piece
      // made only of blanks is left alone.
      if (i > 0 && i < text.size() && (text[i] == '.' || text[i] == ',' || text[i] == ';' || text[i] == ':')) {
        text.remove_prefix(i);
      }
    }
    afterInsert = false;
    engine_.addText(text);
  }
}

void ElementWriter::writeSubSuper(const Tag& t) {
  std::string text;
  collectTextOf(t, text);
  if (text.empty()) return;
  const bool sub = t.number == kTagSub;
  std::string out(1, static_cast<char>(kGlue));  // keeps to the text before it
  // The trimmed copy serves the tests only; the loop below writes the text with its blanks.
  const std::string bare = trimmed(text);
  if (!sub && bare == "o") {
    out += static_cast<char>(0xF8);  // the superscript o of a degree
    engine_.addText(out);
    return;
  }
  if (!sub && bare == "0") note("   NOTE: SubSuper::outputTo - Found superscript '0', expecting 'o'.");
  for (const char c : text) {
    if (c == ' ') {
      out += c;
      continue;
    }
    const int b = sub ? subscriptByte(c) : superscriptByte(c);
    // A negative value means the character has no small form. It is logged and written in full
    // size, so no text is lost.
    if (b < 0) {
      note(format("   NOTE: SubSuper::outputTo - %s '%c' not supported; using full-size.", sub ? "Subscript" : "Superscript",
                  c));
      out += c;
    } else {
      out += static_cast<char>(b);
    }
  }
  engine_.addText(out);
}

void ElementWriter::writeFraction(const Tag& t) {
  std::string numerator, denominator;
  for (const Child& c : t.children) {
    if (!c.element) continue;
    if (c.element->number == kTagNu) collectTextOf(*c.element, numerator);
    if (c.element->number == kTagDe) collectTextOf(*c.element, denominator);
  }
  // A part that is more than one number is put in parentheses.
  auto part = [](const std::string& s) {
    // Trimmed first, because a blank inside the part counts as a sign of more than one number. A
    // numerator of 3 and a denominator of "a + b" give "3 / (a + b)".
    const std::string bare = trimmed(s);
    return bare.find_first_of(" +-*/()x") == std::string::npos ? bare : "(" + bare + ")";
  };
  engine_.addText(part(numerator) + " / " + part(denominator));
}

void ElementWriter::writeReference(const Tag& t) {
  if (t.children.empty()) {
    note("Refph::outputTo - No childlist defined!");
    return;
  }
  switch (t.number) {
    case kTagSectref:
    case kTagTermref:
      writeChildren(t);
      return;
    case kTagStandref: {
      // Written as its normalised designation, and only with the
      // organisation it names.
      const std::string* org = t.attribute("IDREF");
      // Without the attribute there is no organisation to check against, and the reference is left
      // out, as it is when the designation cannot be normalised.
      if (org == nullptr) return;
      std::string content, designation;
      collectTextOf(t, content);
      if (normaliseDesignation(content, *org, designation)) engine_.addText(designation);
      return;
    }
    default:
      return;  // a reference to the parent document is not written
  }
}

void ElementWriter::writeOptions(const Tag& t) {
  if (!visible(t)) return;
  std::string content;
  for (const Child& c : t.children) {
    std::string piece = trimmed(c.element ? renderElement(*c.element, language_, context_) : c.text);
    if (c.element && !visible(*c.element)) continue;
    if (piece.empty()) continue;
    // Glue where two children meet goes.
    if (!content.empty() && static_cast<unsigned char>(content.back()) == kGlue) content.pop_back();
    if (static_cast<unsigned char>(piece.front()) == kGlue) piece.erase(0, 1);
    content += piece;
  }
  engine_.addText("[" + content + "]");
}

// The default definition starts at column 0, so the directive stands on a line of its own at the
// left edge, whatever the indent of the list around it.
void ElementWriter::directive(const std::string& text) {
  engine_.endParagraph();
  engine_.endParagraph();
  engine_.pushDefinition(ParagraphDefinition{});
  engine_.addText(text);
  engine_.endParagraph();
  engine_.endParagraph();
  engine_.popDefinition();
}

void ElementWriter::writeList(const Tag& t) {
  engine_.endParagraph();
  engine_.endParagraph();
  ++openBlocks_;
  // This is the nesting depth and not a running count: two lists in a row are both 1, and a list
  // inside another is 2. It is kept for the closing directive, which has to carry the same number.
  const int block = openBlocks_;
  directive("$LIST " + std::to_string(block));
  const int saved = listIndent_;
  const bool ordered = t.number == kTagOl;
  // A negative listIndent_ means no list is open, and the list then starts at the continuation
  // column of the paragraph around it. A nested list starts at the indent of the outer one, and an
  // ordered one 7 further in: inside a list at 26 it starts at 33.
  int indent = listIndent_ >= 0 ? listIndent_ + (ordered ? 7 : 0) : engine_.definition().continuationColumn;
  // Leaves at least 10 columns to the right of the indent; at a width of 72 the indent stops at
  // 62, and the continuation 5 further in still fits.
  indent = std::clamp(indent, 0, engine_.width() - 10);
  listIndent_ = indent;
  int item = 0;
  bool refs = false;
  for (const Child& c : t.children) {
    if (!c.element) continue;
    const Tag& e = *c.element;
    ParagraphDefinition d;
    switch (e.number) {
      case kTagLi: {
        d.firstColumn = indent;
        d.continuationColumn = indent + 5;
        engine_.pushDefinition(d);
        if (ordered) {
          std::string label = "(" + std::to_string(++item) + ")";
          engine_.pushAttribute(kUnderlined);
          engine_.addText(label);
          engine_.popAttribute();
          // Pads the label to the 5 columns of the continuation indent: "(1)" gets two blanks,
          // "(10)" one. A longer label such as "(100)" still gets one blank. The padding comes
          // after the attribute is popped, so it is not underlined.
          engine_.addText(std::string(label.size() < 5 ? 5 - label.size() : 1, ' '));
        }
        writeChildren(e);
        engine_.endParagraph();
        engine_.popDefinition();
        refs = false;
        break;
      }
      case kTagDt:
      case kTagDd:
        // A term starts at the list's indent and its description 5 columns further in; both wrap
        // to their own first column.
        d.firstColumn = d.continuationColumn = e.number == kTagDt ? indent : indent + 5;
        engine_.pushDefinition(d);
        writeChildren(e);
        engine_.endParagraph();
        engine_.popDefinition();
        refs = false;
        break;
      case kTagRefhead:
        d.labelIndent = -1;
        engine_.pushDefinition(d);
        engine_.pushAttribute(kUnderlined);
        writeChildren(e);
        engine_.popAttribute();
        engine_.endParagraph();
        engine_.popDefinition();
        refs = false;
        break;
      case kTagRefref:
        // References follow one another, separated by commas.
        if (!refs) {
          // This definition stays pushed while references follow, so that they run on in one
          // paragraph.
          d.firstColumn = d.continuationColumn = indent;
          engine_.pushDefinition(d);
        } else {
          engine_.addText(",");
        }
        writeChildren(e);
        refs = true;
        break;
      default:
        if (refs) {
          engine_.endParagraph();
          engine_.popDefinition();
          refs = false;
        }
        write(e);
        break;
    }
    if (refs && e.number != kTagRefref) refs = false;
  }
  // A list that ends in references still has their paragraph open and its definition pushed.
  if (refs) {
    engine_.endParagraph();
    engine_.popDefinition();
  }
  listIndent_ = saved;
  directive("$LISTEND " + std::to_string(block));
  --openBlocks_;
}

// ---- Sections ---------------------------------------------------------------------

void ElementWriter::writeHeaderLines(const SectionHeading& h) {
  static constexpr const char* kEnglish[] = {"Veltrian National", "Master Construction", "Specification"};
  static constexpr const char* kFrench[] = {"Devis directeur", "de la construction", "au Veltra"};
  // The title is placed at column 26 and 28 wide, so it ends at column 53, clear of the field at
  // 56.
  std::vector<std::string> title = wrapWords(h.title, 28);
  if (title.size() > 3) {
    note("   NOTE: section title does not fit in 3-line header, truncated.");
    title.resize(3);
  }
  // Fills a short title up with empty lines, because the loop below reads three of them.
  title.resize(3);
  std::string logLine;
  const std::string converted = convertApprovalDate(h.approvalDate, &logLine);
  if (!logLine.empty()) note(std::string(2 + 4 * static_cast<std::size_t>(h.levelCode), ' ') + logLine);
  const std::string date = headerDate(converted, log_);

  for (int i = 0; i < 3; ++i) {
    std::vector<Cell> cells(kLineWidth, Cell{});
    putText(cells, 0, language_ == 1 ? kFrench[i] : kEnglish[i], kBaseAttribute);
    putText(cells, 26, title[static_cast<std::size_t>(i)], kBaseAttribute);
    if (i == 0) {
      putText(cells, 56, "Section", kBaseAttribute);
      putText(cells, 66, h.number, kBaseAttribute);
    } else if (i == 1) {
      putText(cells, 56, "Page  1", kBaseAttribute);
    } else {
      putText(cells, 56, date, kBaseAttribute);
      // The third line closes the header with an underline, up to the end of the date (56 + 10 =
      // 66), or across the whole row when there is no date.
      const std::size_t end = date.empty() ? cells.size() : 56 + date.size();
      for (std::size_t k = 0; k < end; ++k) cells[k].attr |= kUnderlined;
    }
    // The row is already placed cell by cell, so it goes past the paragraph layout.
    engine_.writeLine(cells);
  }
}

void ElementWriter::writeSection(const Tag& sectCon, const SectionHeading& h, SectionTextWriter& sink) {
  // Pending text has to be out before the signature, which goes straight to the sink and not
  // through the engine.
  engine_.endParagraph();
  engine_.pushDefinition(ParagraphDefinition{});
  // The signature line goes out byte for byte: 45 bytes after the level
  // byte, the last one the language.
  std::string signature(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  // The 30 fixed bytes, these 14 blanks and the language byte make the 45; the level byte and the
  // line end bring the record to 48.
  signature.append(14, ' ');
  signature += language_ == 1 ? '!' : ' ';
  sink.rawLine(signature);

  // The row is filled with glue because SectionTextWriter cuts glue from the end together with its
  // underline, so only the identifier is written and underlined.
  std::vector<Cell> id(kLineWidth, Cell{kGlue, static_cast<unsigned char>(kBaseAttribute | kUnderlined)});
  putText(id, 0, "A-" + std::string(language_ == 1 ? "JHW" : "KVT") + h.number + "++",
          static_cast<unsigned char>(kBaseAttribute | kUnderlined));
  engine_.writeLine(id);
  writeHeaderLines(h);

  for (const Child& c : sectCon.children) {
    if (!c.element) continue;
    const Tag& e = *c.element;
    if (e.cls == ElementClass::kPart) {
      writePart(e);
    } else if (e.cls == ElementClass::kSpecNote) {
      writeNote(e);
    }
  }
  engine_.endParagraph();
  engine_.endParagraph();
  engine_.popDefinition();
}

void ElementWriter::writeStructured(const Tag& sectCon, const SectionHeading& h, RecordSink& records) {
  records.record(kRecordIdentifier, "A-" + std::string(language_ == 1 ? "JHW" : "KVT") + h.number + "++", false);
  records.record(kRecordMasterName,
                 language_ == 1 ? "Devis directeur de la construction au Veltra"
                                : "Veltrian National Master Construction Specification",
                 false);
  records.record(kRecordTitle, h.title, false);
  records.record(kRecordNumber, "Section   " + h.number, false);
  records.record(kRecordPage, "Page  1", false);
  std::string converted = convertApprovalDate(h.approvalDate);
  if (converted > "2004-09-30") converted = "2004-09-30";
  records.record(kRecordDate, converted, false);

  // A paragraph's own text, each `text` element as one piece.
  auto content = [&](const Tag& p) {
    for (const Child& c : p.children) {
      if (!c.element) continue;
      const Tag& e = *c.element;
      if (e.isParagraph()) continue;
      const std::string text = trimmed(renderElement(e, language_, context_));
      if (!text.empty()) records.record(0, text, false);
    }
  };
  std::function<void(const Tag&)> paragraph = [&](const Tag& p) {
    if (!visible(p)) return;
    const std::string title = language_ == 1 ? p.paraTitleFrench : p.paraTitleEnglish;
    records.record(kRecordParagraph, numberText(p) + (title.empty() ? "" : "  " + title), false);
    content(p);
    for (const Child& c : p.children) {
      if (c.element && c.element->isParagraph()) paragraph(*c.element);
    }
    records.record(0, {}, false);
  };
  static constexpr const char* kEnglish[] = {"PART 1 - GENERAL", "PART 2 - PRODUCTS", "PART 3 - EXECUTION"};
  static constexpr const char* kFrench[] = {"PARTIE 1 - GENERALITES", "PARTIE 2 - PRODUITS", "PARTIE 3 - EXECUTION"};
  for (const Child& c : sectCon.children) {
    if (!c.element) continue;
    const Tag& e = *c.element;
    if (e.cls == ElementClass::kPart) {
      const int index = std::clamp(e.partNumber, 1, 3) - 1;
      records.record(kRecordPart, language_ == 1 ? kFrench[index] : kEnglish[index], false);
      for (const Child& k : e.children) {
        if (k.element && k.element->isParagraph()) paragraph(*k.element);
      }
      records.record(0, {}, false);
    } else if (e.cls == ElementClass::kSpecNote) {
      paragraph(e);
    }
  }
}

}  // namespace kvt::sgml
