// The export framework: the order in which the parser (direct mode) and the
// element-list emitter call the emit operations that exporters override.
//
// A recording exporter overrides every emit operation and keeps a compact
// trace of the calls. Characters go through convertChar unchanged and are not
// traced one by one; attribute changes are written into the line being built
// as "{n}" (n the new attribute flags), and the page field as "{pN}", so that
// each written line shows where its attributes change.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "section/doc_export.h"
#include "section/doc_export_meta.h"
#include "section/doc_export_meta_emission.h"
#include "section/element.h"
#include "section/line_reader.h"
#include "section/line_record.h"

namespace kvt::section {
namespace {

using Trace = std::vector<std::string>;

// ---- The recording exporter ------------------------------------------------

// Printable bytes as they are, every other byte as \xHH.
std::string escaped(std::string_view s) {
  // The digits are upper case because the expected strings in the tests spell bytes such as \xB0
  // and \xFF that way.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string e;
  for (const char ch : s) {
    // Plain char may be signed. Without this cast a byte such as 0xB0 could be negative, and its
    // shifted value would index in front of kHex. With it, 0xB0 gives kHex[11] and kHex[0], hence
    // "\xB0".
    const auto c = static_cast<unsigned char>(ch);
    // A quote or a backslash counts as printable and is not escaped, so a traced text holding one
    // reads exactly as it was written.
    if (c >= 0x20 && c < 0x7F) {
      e += ch;
    } else {
      e += "\\x";
      e += kHex[c >> 4];
      e += kHex[c & 0x0F];
    }
  }
  return e;
}

// Both forms build the same spelling that the expected traces use as literals, with no space after
// the comma: call("beginItem", 1, 0) gives "beginItem(1,0)". Adding a space here would break those
// literals.
std::string call(std::string_view name, int a) { return std::string(name) + "(" + std::to_string(a) + ")"; }
std::string call(std::string_view name, int a, int b) {
  return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
}

// Records every emit operation of `Base` (DocExport or DocExportMetaEmission).
template <class Base>
class Recorder : public Base {
 public:
  // Calls in the order they happen. Nothing clears the trace, so a recorder that is used for a
  // second run would show both runs in it; the tests make a new recorder per case.
  Trace trace;
  std::vector<bool> flushes;                        // flush flag of every changeAttributes call
  std::vector<std::optional<LineRecord>> records;   // line record of every writeLine call

  // Settings that make the recorder behave like an exporter with markup.
  bool writeMarks = false;          // beginMark/endMark write "<c>" and "</c>"
  // A positive count goes down by one with each endMark that writes, and at 0 the mark stays
  // silent. A negative value is never counted down. It has an effect only together with
  // writeMarks.
  int endMarkBudget = -1;           // how many endMark calls may write (-1: all)
  bool suppressAtEndItem = false;   // endItem sets the suppress-next flag
  // headerOf and bodyOf find the end of the header by looking for this exact text in a writeRaw
  // entry, so a recorder with another closing text cannot be used with them.
  std::string closingText = "</header>";

  // Sets the base class flag that makes the next writeRaw drop its text. The "this->" is needed
  // because the member belongs to a base that depends on the template parameter and would not be
  // found by its bare name.
  void suppress() { this->suppressNext_ = true; }

  // The record is copied, not kept as a pointer, so that tests can look at it after the run
  // whatever happens to the caller's object. A null pointer is stored as an empty optional, which
  // keeps one entry per call. The base version must still run, since it is what brings the line to
  // writeRaw.
  void writeLine(std::string& out, std::string_view attributeText, const LineRecord* record) override {
    records.push_back(record ? std::optional<LineRecord>(*record) : std::nullopt);
    Base::writeLine(out, attributeText, record);
  }
  int writeRaw(std::string_view text) override {
    // The base goes first because its result tells whether the text was written or dropped. A
    // dropped write is traced too, with "dropped" directly after the closing parenthesis, so the
    // prefix checks on "writeRaw" in the tests match both outcomes.
    const int written = Base::writeRaw(text);
    trace.push_back("writeRaw(\"" + escaped(text) + "\")" + (written ? "" : "dropped"));
    return written;
  }
  void beginDocument() override { trace.emplace_back("beginDocument"); }
  void endDocument() override { trace.emplace_back("endDocument"); }
  void beginHeader() override { trace.emplace_back("beginHeader"); }
  // Only returns the text; the caller writes it. That is why the trace shows "headerClosing", then
  // "popAttributes", and only then the write of the closing text.
  std::string headerClosing() override {
    trace.emplace_back("headerClosing");
    return closingText;
  }
  void emitHeaderLine(std::string& out, std::string_view text, std::string_view attributeText,
                      bool hasAttributes) override {
    // Traced before the base call, so that the attribute, mark and page field calls made while the
    // line is rendered come after this entry and can be read as belonging to it.
    trace.push_back(call("emitHeaderLine", hasAttributes ? 1 : 0));
    Base::emitHeaderLine(out, text, attributeText, hasAttributes);
  }
  void adjustHeaderLine(std::string&, bool hasAttributes) override {
    trace.push_back(call("adjustHeaderLine", hasAttributes ? 1 : 0));
  }
  void beginFooter() override { trace.emplace_back("beginFooter"); }
  void endFooter() override { trace.emplace_back("endFooter"); }
  void setLayout(int state) override { trace.push_back(call("setLayout", state)); }
  void beginItem(int code, int firstLine) override { trace.push_back(call("beginItem", code, firstLine)); }
  // One byte in gives one byte out, so the written text can be compared with the source text
  // column by column. Bytes above 0x7F pass through as well and become readable only in the trace,
  // by way of escaped.
  std::string convertChar(unsigned char byte) override { return std::string(1, static_cast<char>(byte)); }
  // Called for each rendered column, also when nothing changes, so the marker is written only on a
  // real change. The wanted value is returned as the new current one; returning the old one would
  // repeat the marker on the following columns. Going from 0 to 1 over "ab" thus gives "{1}ab".
  int changeAttributes(std::string& out, int current, int wanted, bool flush) override {
    flushes.push_back(flush);
    if (wanted != current) out += "{" + std::to_string(wanted) + "}";
    return wanted;
  }
  void beginMark(std::string& out, int code) override {
    trace.push_back(call("beginMark", code));
    if (writeMarks) out += "<" + std::to_string(code) + ">";
  }
  void pushAttributes(std::string&, int current) override { trace.push_back(call("pushAttributes", current)); }
  int popAttributes(std::string& out, int current) override {
    trace.push_back(call("popAttributes", current));
    // The result comes from the base, so that tracing does not alter the attribute state the
    // caller goes on with.
    return Base::popAttributes(out, current);
  }
  // The result tells the caller whether closing text was added to the string: with 0 there is
  // nothing to write. The call is traced before that decision, so a silent endMark still shows.
  // With a budget of 1 the first call writes and returns 1, and a second one returns 0.
  int endMark(std::string& out, int code) override {
    trace.push_back(call("endMark", code));
    if (!writeMarks || endMarkBudget == 0) return 0;
    if (endMarkBudget > 0) --endMarkBudget;
    out += "</" + std::to_string(code) + ">";
    return 1;
  }
  void beginChange() override { trace.emplace_back("beginChange"); }
  void endChange() override { trace.emplace_back("endChange"); }
  void endText(std::string&) override { trace.emplace_back("endText"); }
  void resetAttributes(std::string&, int current) override { trace.push_back(call("resetAttributes", current)); }
  void titleLineBreak(std::string&) override { trace.emplace_back("titleLineBreak"); }
  void afterNumber(std::string&, int numberLength) override { trace.push_back(call("afterNumber", numberLength)); }
  void endLine(std::string&) override { trace.emplace_back("endLine"); }
  void endItem(std::string&) override {
    trace.emplace_back("endItem");
    // The flag is set before the caller asks for the closing mark, so the write it hits is that of
    // the closing text, if there is one. ExportClosing uses this to see how the caller recovers.
    if (suppressAtEndItem) suppress();
  }
  void beginPartName(std::string&) override { trace.emplace_back("beginPartName"); }
  void beginTitle(std::string&) override { trace.emplace_back("beginTitle"); }
  void afterHeaderLine() override { trace.emplace_back("afterHeaderLine"); }
  void blankLine() override { trace.emplace_back("blankLine"); }
  void pageNumber(int page, std::string& out) override {
    trace.push_back(call("pageNumber", page));
    // The marker stands where an exporter would put its page number code, so the written piece
    // shows the exact position of the field within the line.
    out += "{p" + std::to_string(page) + "}";
  }
};

using RecordingExporter = Recorder<DocExport>;

// Adds the two element-level operations to the trace, each with the editor mode it was given. Both
// are traced ahead of the base call, so the calls that render the element follow its entry.
class RecordingEmitter : public Recorder<DocExportMetaEmission> {
 public:
  void emitTitle(int editorMode) override {
    trace.push_back(call("emitTitle", editorMode));
    DocExportMetaEmission::emitTitle(editorMode);
  }
  void emitItem(int editorMode) override {
    trace.push_back(call("emitItem", editorMode));
    DocExportMetaEmission::emitItem(editorMode);
  }
};

// One entry per line, so that a failing comparison shows a line diff.
std::string joined(const Trace& t) {
  // An empty trace gives an empty string, which is how the tests compare a case that should make
  // no calls at all.
  std::string s;
  for (const auto& e : t) s += e + "\n";
  return s;
}

// ---- Section text ------------------------------------------------------------

// A section text built line by line: the signature line first, then text
// lines (level byte, text, CR LF), each optionally followed by its attribute
// line (0x40 + tab level, attribute characters).
class SectionText {
 public:
  // The signature line is always there, so the buffer has to be run or built with the
  // skip-first-line argument set to true. Otherwise this line would be taken as the first line of
  // the header.
  SectionText() { record(0, "\x03 "); }
  // The level is stored as a raw byte in front of the text, not as spaces. An empty line at level
  // 0 is therefore the bytes 00 0D 0A and one at level 1 is 01 0D 0A, and the parser treats the
  // two differently when it looks for the end of the header.
  SectionText& line(std::string_view text, std::uint8_t level = 0) {
    record(level, text);
    return *this;
  }
  // Belongs to the text line added just before it, so it must follow that line() call directly. A
  // level of 2 makes the first byte 0x42.
  SectionText& attributes(std::string_view attrs, std::uint8_t level = 0) {
    record(static_cast<std::uint8_t>(kAttributeLineFirst + level), attrs);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void record(std::uint8_t first, std::string_view text) {
    // The first byte is often zero, so the section is held as a std::string with its length.
    // Passing it on as a C string would end it at the first level 0 line.
    bytes_ += static_cast<char>(first);
    bytes_.append(text);
    bytes_ += "\r\n";
  }
  std::string bytes_;
};

// `text` starting at `column` (1-based).
std::string col(int column, std::string_view text) {
  // Column 22 needs 21 spaces in front. The column must be at least 1, because a smaller one would
  // turn into a huge unsigned count.
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

// A two-column line of the KVT format: `margin` left of the paragraph column
// (22), `right` from it on.
std::string kvtLine(std::string_view margin, std::string_view right) {
  std::string s(margin);
  // The resize pads a short margin and would cut a longer one, so the margin text may have at most
  // 21 characters. "1.1  SUBMITTALS" has 15 and gets 6 spaces, after which the right-hand text
  // starts in column 22.
  s.resize(21, ' ');
  return s + std::string(right);
}

// Runs the section in direct mode, skipping its signature line.
void runSection(RecordingExporter& r, const SectionText& s) {
  r.setBuffer(s.bytes());
  EXPECT_EQ(1, r.run(true));
}

// The calls made for the header: from after beginDocument up to the header's
// closing write.
Trace headerOf(const Trace& t) {
  Trace h;
  // Starts at 1 to leave out beginDocument. The closing write is included in the result. The
  // prefix test would also accept a dropped closing write, and if there is none at all the rest of
  // the trace is returned, which then shows up in the comparison.
  for (std::size_t i = 1; i < t.size(); ++i) {
    h.push_back(t[i]);
    if (t[i].starts_with("writeRaw(\"</header>\")")) break;
  }
  return h;
}

// The calls made for the body: after the header's closing write and before
// beginFooter.
Trace bodyOf(const Trace& t) {
  Trace b;
  bool inBody = false;
  for (const auto& e : t) {
    if (e == "beginFooter") break;
    // The order of the three checks matters. The entry is added before the flag is set, so the
    // header's closing write itself stays out, and beginFooter is checked first, so the footer's
    // own free-text line is not counted as body.
    if (inBody) b.push_back(e);
    if (e.starts_with("writeRaw(\"</header>\")")) inBody = true;
  }
  return b;
}

// A section whose header is its first, empty line, so that every later line
// belongs to the body.
SectionText bodyOnly() {
  // This empty line is used up by the header and leaves no blank line in the body: the expected
  // bodies below begin directly with the first line a test adds. An empty line that ends a header
  // with text in it is different, as the first ExportRun test shows.
  SectionText s;
  s.line("");
  return s;
}

// The calls of a free-text line whose rendering wrote `written`, with the
// calls made between endText and the write in `beforeWrite`.
Trace freeTextLine(std::string_view written, const Trace& beforeWrite = {}) {
  // This is the sequence for paragraph mode 0 and two-column output. Paragraph mode 1 would add a
  // beginItem call after setLayout, and one-column output would have no setLayout. The text passed
  // as `written` must already be in escaped form.
  Trace t = {"pushAttributes(255)", "setLayout(0)"};
  t.emplace_back("endText");
  t.insert(t.end(), beforeWrite.begin(), beforeWrite.end());
  t.push_back("writeRaw(\"" + std::string(written) + "\")");
  t.insert(t.end(), {"endItem", "popAttributes(255)", "endMark(99)"});
  return t;
}

// ---- Direct mode: the run ------------------------------------------------------

TEST(ExportRun, CallsHeaderBodyFooterAndEndsTheDocument) {
  SectionText s;
  // The last line ends in CR LF, so one more, empty line follows it in the buffer. That is the
  // line the footer shows as free text with an empty write.
  s.line("Section 01355").line("").line("Intro");
  RecordingExporter r;
  runSection(r, s);
  const Trace expected = {
      "beginDocument",
      // header
      "pushAttributes(255)", "beginHeader", "emitHeaderLine(0)", R"(writeRaw("Section 01355"))",
      "afterHeaderLine", "headerClosing", "popAttributes(255)", R"(writeRaw("</header>"))",
      // body: the blank line that ended the header, then a free-text line
      "beginItem(-2,0)", "blankLine",
      "pushAttributes(255)", "setLayout(0)", "endText", R"(writeRaw("Intro"))", "endItem",
      "popAttributes(255)", "endMark(99)",
      // footer: the trailing empty line as a free-text line
      "beginFooter", "pushAttributes(255)", "setLayout(0)", "endText", R"(writeRaw(""))", "endItem",
      "popAttributes(255)", "endMark(99)", "endFooter",
      "endDocument"};
  EXPECT_EQ(joined(expected), joined(r.trace));
  // The blank line adds no entry, because the recorder's blankLine only traces the call. The last,
  // empty entry is the footer's line, which makes four lines in all.
  EXPECT_EQ((DEList{"Section 01355", "</header>", "Intro", ""}), r.output());
  EXPECT_EQ(4, r.outputLineCount());
}

TEST(ExportRun, EveryHeaderLineUpToTheFirstEmptyLineGoesToTheHeader) {
  SectionText s;
  // Both the second and the fourth line have no text, but only the untabbed one ends the header.
  // The tabbed one is expanded to its column, so it is written as 21 spaces and "Project X" still
  // belongs to the header.
  s.line("Section 01355").line("", 1).line("Project X").line("").line("Body");
  RecordingExporter r;
  runSection(r, s);
  const Trace expected = {
      "pushAttributes(255)", "beginHeader",
      "emitHeaderLine(0)", R"(writeRaw("Section 01355"))", "afterHeaderLine",
      // an empty tabbed line stays in the header
      "emitHeaderLine(0)", "writeRaw(\"" + std::string(21, ' ') + "\")", "afterHeaderLine",
      "emitHeaderLine(0)", R"(writeRaw("Project X"))", "afterHeaderLine",
      "headerClosing", "popAttributes(255)", R"(writeRaw("</header>"))"};
  EXPECT_EQ(joined(expected), joined(headerOf(r.trace)));
}

TEST(ExportRun, ReturnsZeroWhenTheBufferEndsBeforeTheHeader) {
  const SectionText signatureOnly;
  const struct {
    const char* label;
    std::string buffer;
    bool skipFirstLine;
  } cases[] = {
      {"empty buffer", "", false},
      {"signature line only", signatureOnly.bytes(), true},
  };
  for (const auto& c : cases) {
    RecordingExporter r;
    r.setBuffer(c.buffer);
    EXPECT_EQ(0, r.run(c.skipFirstLine)) << c.label;
    EXPECT_TRUE(r.output().empty()) << c.label;
    // The document calls are allowed but not required here. What matters is that no header, body
    // or footer call is made and nothing is written once the run has found no line to begin with.
    for (const auto& e : r.trace) {
      EXPECT_TRUE(e == "beginDocument" || e == "endDocument") << c.label << ": unexpected " << e;
    }
  }
}

TEST(ExportRun, PartHeading) {
  SectionText s = bodyOnly();
  // The two empty writes around the heading are the strings handed to beginPartName and endLine.
  // The recorder adds nothing to them, while an exporter with markup can put its codes there. The
  // heading text sits in a push and pop of its own, nested in that of the item.
  s.line("PART 1 - GENERAL");
  RecordingExporter r;
  runSection(r, s);
  const Trace expected = {
      "pushAttributes(255)", "setLayout(1)", "beginItem(0,0)", "beginPartName", R"(writeRaw(""))",
      "pushAttributes(255)", "endText", R"(writeRaw("PART 1 - GENERAL"))", "popAttributes(255)",
      "endLine", R"(writeRaw(""))",
      "endItem", "popAttributes(255)", "endMark(99)"};
  EXPECT_EQ(joined(expected), joined(bodyOf(r.trace)));
}

TEST(ExportRun, TitleThenTheParagraphBesideIt) {
  SectionText s = bodyOnly();
  // The parser goes over these two lines twice. The first pass takes the part left of column 22
  // and gives the title in layout 1, the second takes the part from column 22 on and gives the
  // paragraph in layout 2. In the second pass the number is split off, so ".1 Submit samples."
  // becomes a write of ".1", afterNumber(2) for its two characters, and a write of the rest.
  s.line(kvtLine("1.1  SUBMITTALS", ".1 Submit samples."))
      .line(kvtLine("     AND SAMPLES", "Continued text."));
  RecordingExporter r;
  runSection(r, s);
  const Trace expected = {
      // the title: the margin part of each of its lines
      "pushAttributes(255)", "setLayout(1)", "beginItem(0,0)", "beginTitle",
      "endText", R"(writeRaw("1.1  SUBMITTALS"))", "titleLineBreak", R"(writeRaw(""))",
      "endText", R"(writeRaw("     AND SAMPLES"))", "titleLineBreak", R"(writeRaw(""))",
      "endItem", "popAttributes(255)", "endMark(99)",
      // the same lines again for their right-hand parts
      "pushAttributes(255)", "setLayout(2)", "beginMark(1)", "beginItem(1,1)",
      "endText", R"(writeRaw(".1"))", "afterNumber(2)", "endText",
      "endText", "endLine", R"(writeRaw("Submit samples."))",
      "beginItem(1,0)", "endText", "endLine", R"(writeRaw("Continued text."))",
      "endItem", "popAttributes(255)", "endMark(1)"};
  EXPECT_EQ(joined(expected), joined(bodyOf(r.trace)));
}

TEST(ExportRun, ContinuationLinesBeginItemsOnlyInParagraphMode0) {
  SectionText s = bodyOnly();
  // Three lines at the same level with a number on the first one only, so the other two continue
  // that paragraph. The second argument of beginItem is 1 for the line that opens the paragraph
  // and 0 for a continuation.
  s.line(".1 First line", 1).line("second line", 1).line("third line", 1);
  const Trace opening = {"pushAttributes(255)", "setLayout(2)", "beginMark(1)", "beginItem(1,1)",
                         "endText", R"(writeRaw(".1"))", "afterNumber(2)", "endText",
                         "endText", "endLine", R"(writeRaw("First line"))"};
  const Trace closing = {"endItem", "popAttributes(255)", "endMark(1)"};
  const struct {
    int paragraphMode;
    Trace continuation;
  } cases[] = {
      {0, {"beginItem(1,0)", "endText", "endLine", R"(writeRaw("second line"))",
           "beginItem(1,0)", "endText", "endLine", R"(writeRaw("third line"))"}},
      {1, {"endText", "endLine", R"(writeRaw("second line"))",
           "endText", "endLine", R"(writeRaw("third line"))"}},
  };
  for (const auto& c : cases) {
    RecordingExporter r;
    r.setParagraphMode(c.paragraphMode);
    runSection(r, s);
    // Opening and closing are the same in both modes. Keeping them apart from the table makes it
    // plain that the mode changes nothing but the beginItem calls in the middle.
    Trace expected = opening;
    expected.insert(expected.end(), c.continuation.begin(), c.continuation.end());
    expected.insert(expected.end(), closing.begin(), closing.end());
    EXPECT_EQ(joined(expected), joined(bodyOf(r.trace))) << "paragraph mode " << c.paragraphMode;
  }
}

TEST(ExportRun, SpecNoteOpensAndClosesItsMarkWithoutANumber) {
  SectionText s = bodyOnly();
  // The note starts at the paragraph column, so it goes through the same path as a paragraph, with
  // code -1 in place of a level. As it has no number, the number write, afterNumber and the
  // endText around them are missing, and the first text write follows beginItem directly.
  s.line(col(22, "SPEC NOTE: Edit this."));
  RecordingExporter r;
  runSection(r, s);
  const Trace expected = {"pushAttributes(255)", "setLayout(2)", "beginMark(-1)", "beginItem(-1,1)",
                          "endText", "endLine", R"(writeRaw("SPEC NOTE: Edit this."))",
                          "endItem", "popAttributes(255)", "endMark(-1)"};
  EXPECT_EQ(joined(expected), joined(bodyOf(r.trace)));
}

TEST(ExportRun, NewNumberedLineWithinARun) {
  const Trace first = {"pushAttributes(255)", "setLayout(2)", "beginMark(1)", "beginItem(1,1)",
                       "endText", R"(writeRaw(".1"))", "afterNumber(2)", "endText",
                       "endText", "endLine", R"(writeRaw("First"))"};
  const Trace secondBody = {"beginMark(2)", "beginItem(2,1)",
                            "endText", R"(writeRaw(".1"))", "afterNumber(2)", "endText",
                            "endText", "endLine", R"(writeRaw("Second"))",
                            "endItem", "popAttributes(255)", "endMark(2)"};
  {
    // Untabbed lines: the item is ended and the next opened within the run.
    SectionText s = bodyOnly();
    // Columns 22 and 27 are levels 1 and 2, so the second line has code 2 although it has no tab
    // byte. As the run goes on, the layout is not set again: the item is closed, an empty line is
    // written and the attributes are pushed once more.
    s.line(col(22, ".1 First")).line(col(27, ".1 Second"));
    RecordingExporter r;
    runSection(r, s);
    Trace expected = first;
    expected.insert(expected.end(), {"endItem", "popAttributes(255)", "endMark(1)", R"(writeRaw(""))", "pushAttributes(255)"});
    expected.insert(expected.end(), secondBody.begin(), secondBody.end());
    EXPECT_EQ(joined(expected), joined(bodyOf(r.trace))) << "untabbed";
  }
  {
    // Tabbed lines: the item ends and the next line starts an item of its own.
    SectionText s = bodyOnly();
    // The same text with level bytes. Here the second line goes through the full start of an item,
    // with setLayout(2) again and without the empty write seen in the untabbed case.
    s.line(".1 First", 1).line(".1 Second", 2);
    RecordingExporter r;
    runSection(r, s);
    Trace expected = first;
    expected.insert(expected.end(), {"endItem", "popAttributes(255)", "endMark(1)",
                                     "pushAttributes(255)", "setLayout(2)"});
    expected.insert(expected.end(), secondBody.begin(), secondBody.end());
    EXPECT_EQ(joined(expected), joined(bodyOf(r.trace))) << "tabbed";
  }
}

TEST(ExportRun, FreeTextLineBeginsAnItemOnlyInParagraphMode1) {
  SectionText s = bodyOnly();
  // One untabbed line without a number or heading. Layout 0 and the closing endMark(99) are the
  // same in both modes, so the table differs in the beginItem(-2,0) call alone.
  s.line("Free text");
  const struct {
    int paragraphMode;
    Trace expected;
  } cases[] = {
      {0, {"pushAttributes(255)", "setLayout(0)", "endText", R"(writeRaw("Free text"))",
           "endItem", "popAttributes(255)", "endMark(99)"}},
      {1, {"pushAttributes(255)", "setLayout(0)", "beginItem(-2,0)", "endText", R"(writeRaw("Free text"))",
           "endItem", "popAttributes(255)", "endMark(99)"}},
  };
  for (const auto& c : cases) {
    RecordingExporter r;
    r.setParagraphMode(c.paragraphMode);
    runSection(r, s);
    EXPECT_EQ(joined(c.expected), joined(bodyOf(r.trace))) << "paragraph mode " << c.paragraphMode;
  }
}

TEST(ExportRun, BlankLineIsAPartBlankInsideTheTwoColumnArea) {
  SectionText s = bodyOnly();
  s.line("")                          // before anything: wide
      .line("PART 1 - GENERAL")
      .line("")                       // after a PART heading
      .line(col(22, ".1 Item"))
      .line("")                       // after a paragraph
      .line("Free text")
      .line("");                      // after free text: wide again
  const struct {
    int outputFormat;
    std::vector<std::string> blanks;
    bool setsLayout;
  } cases[] = {
      {0, {"beginItem(-2,0)", "beginItem(-3,0)", "beginItem(-3,0)", "beginItem(-2,0)"}, true},
      // one-column output never changes layout, so every blank line is wide
      {1, {"beginItem(-2,0)", "beginItem(-2,0)", "beginItem(-2,0)", "beginItem(-2,0)"}, false},
  };
  for (const auto& c : cases) {
    RecordingExporter r;
    r.setOutputFormat(c.outputFormat);
    runSection(r, s);
    const Trace body = bodyOf(r.trace);
    Trace blanks;
    bool setsLayout = false;
    // The code of a blank line is in the beginItem call directly before it, so the loop reads the
    // entry in front of each blankLine. Starting at 1 keeps that index within the trace.
    for (std::size_t i = 1; i < body.size(); ++i) {
      if (body[i] == "blankLine") blanks.push_back(body[i - 1]);
    }
    // This looks at the whole trace and not just the body, because one-column output must not set
    // a layout in the header or the footer either.
    for (const auto& e : r.trace) {
      if (e.starts_with("setLayout")) setsLayout = true;
    }
    EXPECT_EQ(joined(c.blanks), joined(blanks)) << "output format " << c.outputFormat;
    EXPECT_EQ(c.setsLayout, setsLayout) << "output format " << c.outputFormat;
  }
}

TEST(ExportRun, OneColumnOutputEmitsTitleAndParagraphWithoutLayout) {
  SectionText s = bodyOnly();
  s.line(kvtLine("1.1  SUBMITTALS", ".1 Submit samples."));
  RecordingExporter r;
  // With this format the margin text and the right-hand text are still taken apart and emitted as
  // title and paragraph. The trace matches the two-column one except that both setLayout calls are
  // gone.
  r.setOutputFormat(1);
  runSection(r, s);
  const Trace expected = {
      "pushAttributes(255)", "beginItem(0,0)", "beginTitle",
      "endText", R"(writeRaw("1.1  SUBMITTALS"))", "titleLineBreak", R"(writeRaw(""))",
      "endItem", "popAttributes(255)", "endMark(99)",
      "pushAttributes(255)", "beginMark(1)", "beginItem(1,1)",
      "endText", R"(writeRaw(".1"))", "afterNumber(2)", "endText",
      "endText", "endLine", R"(writeRaw("Submit samples."))",
      "endItem", "popAttributes(255)", "endMark(1)"};
  EXPECT_EQ(joined(expected), joined(bodyOf(r.trace)));
}

TEST(ExportRun, DirectivesAreSkippedButListMarkersAreFreeText) {
  const struct {
    const char* line;
    bool printed;
  } cases[] = {
      {"$TABLE 1", false}, {"$table", false},  {"$COLS 9 R%2d", false}, {"$END", false},
      {"$space", false},   {"$Reset", false},  {"$foot", false},        {"$PAGE", false},
      {"$LIST 1", true},   {"$LISTEND 1", true}, {"$other", true},
  };
  for (const auto& c : cases) {
    SectionText s = bodyOnly();
    s.line(c.line);
    RecordingExporter r;
    runSection(r, s);
    // A directive must leave no calls at all, not even an empty write, so the expected body is
    // empty. The table covers three rules: upper and lower case are equal, text after the word
    // does not matter, and a "$" with an unlisted word is ordinary text.
    const Trace expected = c.printed ? freeTextLine(c.line) : Trace{};
    EXPECT_EQ(joined(expected), joined(bodyOf(r.trace))) << c.line;
  }
}

TEST(ExportRun, DirectiveEndsAParagraphAndIsNotPrinted) {
  SectionText s = bodyOnly();
  // The directive stands between two numbered lines of the same level. It must close the first
  // paragraph and leave no text behind.
  s.line(".1 First", 1).line("$page").line(".2 Second", 1);
  RecordingExporter r;
  runSection(r, s);
  std::vector<std::string> writes;
  // Only writes and closing marks are kept, since their order is what counts here: endMark(1) of
  // the first paragraph has to come before the write of ".2".
  for (const auto& e : bodyOf(r.trace)) {
    if (e.starts_with("writeRaw") || e.starts_with("endMark")) writes.push_back(e);
  }
  const Trace expected = {R"(writeRaw(".1"))", R"(writeRaw("First"))", "endMark(1)",
                          R"(writeRaw(".2"))", R"(writeRaw("Second"))", "endMark(1)"};
  EXPECT_EQ(joined(expected), joined(writes));
}

// ---- Rendering one line ----------------------------------------------------------

TEST(RenderLine, AttributesChangeColumnByColumn) {
  const struct {
    const char* label;
    std::string text;
    std::string attributes;
    std::string written;  // with "{n}" where the attributes change to n
    Trace beforeWrite;    // resetAttributes when attributes are still on
  } cases[] = {
      {"bold, underline, both", "abcdef", "**__%%", "{1}ab{2}cd{3}ef", {"resetAttributes(3)"}},
      {"attributes from the middle", "abcd", "  **", "ab{1}cd", {"resetAttributes(1)"}},
      {"attribute line shorter than the text", "abcd", "**", "{1}ab{0}cd", {}},
      {"other characters are plain", "abcd", "*x_-", "{1}a{0}b{2}c{0}d", {}},
      {"underline over a space inside the text", "a b", "___", "{2}a b", {"resetAttributes(2)"}},
      {"underlined pad ends with a hard space", "ab", "_____", "{2}ab  \\xFF", {"resetAttributes(2)"}},
      {"bold and underlined pad", "ab", "%%%", "{3}ab\\xFF", {"resetAttributes(3)"}},
      {"plain pad column is an ordinary space", "ab", "__ _", "{2}ab{0} {2}\\xFF", {"resetAttributes(2)"}},
      {"no attribute line", "abcd", "", "abcd", {}},
  };
  // In an attribute line "*" stands for 1, "_" for 2 and "%" for 3; other characters and missing
  // columns count as 0. An attribute line longer than the text pads it: "ab" with five underscores
  // is filled to five columns as "ab", two spaces and the byte 0xFF, so that the underline does
  // not end in a plain space. resetAttributes appears only when the last column leaves attributes
  // on.
  for (const auto& c : cases) {
    SectionText s = bodyOnly();
    s.line(c.text);
    // An empty string here means that the section gets no attribute line, which is not the same
    // input as an attribute line without characters.
    if (!c.attributes.empty()) s.attributes(c.attributes);
    RecordingExporter r;
    runSection(r, s);
    EXPECT_EQ(joined(freeTextLine(c.written, c.beforeWrite)), joined(bodyOf(r.trace))) << c.label;
  }
}

TEST(RenderLine, FillInBlankIsOneUnitNeverSplitByAttributes) {
  const struct {
    const char* label;
    std::string text;
    std::string attributes;
    std::string written;
    Trace beforeWrite;
    bool marked;
  } cases[] = {
      {"attributes change inside the blank", "ab[______]cd", "**___*****", "{1}ab{2}<-4>[______]</-4>{0}cd", {},
       true},
      {"bold starts inside the blank", "[______]x", "   ******", "<-4>[______]</-4>{1}x", {"resetAttributes(1)"},
       true},
      {"plain blank", "Color: [______]", "", "Color: <-4>[______]</-4>", {}, true},
      {"five underscores are ordinary text", "[_____]", "   ****", "[__{1}___]", {"resetAttributes(1)"}, false},
      {"unclosed blank is ordinary text", "[______", "", "[______", {}, false},
  };
  // A blank needs at least six underscores and both brackets. It takes its attributes from the
  // opening bracket alone: in "ab[______]cd" the bracket is in the first underlined column, so {2}
  // holds for all eight characters, and the bold columns inside are ignored. After the blank the
  // attribute line has run out, which gives {0} before "cd".
  for (const auto& c : cases) {
    SectionText s = bodyOnly();
    s.line(c.text);
    if (!c.attributes.empty()) s.attributes(c.attributes);
    RecordingExporter r;
    // With marks written, the position of the blank shows in the line itself. As a side effect the
    // line's own endMark(99) has text too, which is why the expected trace ends with a write of
    // "</99>".
    r.writeMarks = true;
    runSection(r, s);
    Trace expected = {"pushAttributes(255)", "setLayout(0)"};
    // The marks come before endText because they are set while the characters of the line are
    // being rendered.
    if (c.marked) expected.insert(expected.end(), {"beginMark(-4)", "endMark(-4)"});
    expected.emplace_back("endText");
    expected.insert(expected.end(), c.beforeWrite.begin(), c.beforeWrite.end());
    expected.push_back("writeRaw(\"" + c.written + "\")");
    expected.insert(expected.end(),
                    {"endItem", "popAttributes(255)", "endMark(99)", R"(writeRaw("</99>"))"});
    EXPECT_EQ(joined(expected), joined(bodyOf(r.trace))) << c.label;
  }
}

TEST(RenderLine, FlushOnlyOnTheFirstColumnOfEachRenderedPiece) {
  {
    SectionText s = bodyOnly();
    // The number and the text are rendered as two pieces, and the flag is true for the first
    // column of each. The space between them belongs to neither, so there are four calls and not
    // five. The empty lines of header and footer have no columns and add none.
    s.line(".1 Go", 1);
    RecordingExporter r;
    runSection(r, s);
    // the number ".1", then the text "Go", then the footer's empty line
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), r.flushes) << "numbered item";
  }
  {
    RecordingExporter r;
    std::string out;
    // A header line is rendered by a path that never asks for a flush, not even on its first
    // column.
    r.emitHeaderLine(out, "abc", "", false);
    EXPECT_EQ((std::vector<bool>{false, false, false}), r.flushes) << "header line";
  }
}

// ---- Rendering a header line -------------------------------------------------------

TEST(RenderHeader, PageFieldTakesThePlaceOfTheFirstDigitAfterPage) {
  const struct {
    const char* text;
    const char* piece;  // written at the page field; empty when there is none
    const char* rest;   // left in the line being built
  } cases[] = {
      {"Section 01355  Page 2", "Section 01355  Page {p1}", ""},
      {"SECTION 01355 PAGE 2", "SECTION 01355 PAGE {p1}", ""},
      {"Section 01355 pAgE   7 of 9", "Section 01355 pAgE   {p1}", " of 9"},
      {"Page 12", "Page {p1}", "2"},
      {"Homepage 3", "Homepage {p1}", ""},
      {"Pages 2", "", "Pages 2"},
      {"Page x 2", "", "Page x 2"},
      {"Page2", "", "Page2"},
      {"Page ", "", "Page "},
  };
  // The word "page" is found in upper and lower case and also at the end of a longer word, but one
  // or more spaces and a digit must follow. Text up to the field is written at once as a piece of
  // its own, and the rest stays in `out` for the caller. Only one digit is replaced: "Page 12"
  // gives "Page {p1}" and leaves "2".
  for (const auto& c : cases) {
    RecordingExporter r;
    // Paragraph mode 1 makes adjustHeaderLine part of the trace, so each case also shows that the
    // line is finished normally after the page field.
    r.setParagraphMode(1);
    std::string out;
    r.emitHeaderLine(out, c.text, "", false);
    Trace expected = {"emitHeaderLine(0)"};
    if (*c.piece != '\0') {
      expected.insert(expected.end(), {"popAttributes(0)", "pageNumber(1)",
                                       "writeRaw(\"" + std::string(c.piece) + "\")", "pushAttributes(0)"});
    }
    // Comes last in each case, with or without a page field, and receives what is still left of
    // the line.
    expected.emplace_back("adjustHeaderLine(0)");
    EXPECT_EQ(joined(expected), joined(r.trace)) << c.text;
    EXPECT_EQ(c.rest, out) << c.text;
  }
}

TEST(RenderHeader, PageFieldClosesAndReopensAttributes) {
  const struct {
    int paragraphMode;
    Trace expected;
    int nextWriteWritten;
  } cases[] = {
      {0, {"emitHeaderLine(1)", "pushAttributes(0)", "popAttributes(1)", "pageNumber(1)",
           R"(writeRaw("{1}Page {p1}"))", "pushAttributes(1)", "popAttributes(1)"}, 0},
      {1, {"emitHeaderLine(1)", "pushAttributes(0)", "popAttributes(1)", "pageNumber(1)",
           R"(writeRaw("{1}Page {p1}"))", "pushAttributes(1)", "adjustHeaderLine(1)", "popAttributes(1)"}, 1},
  };
  // The attributes in force are closed before the page number and opened again after the piece is
  // written, because that piece is a line by itself. The pair with 1 belongs to this, and it lies
  // within the outer pushAttributes(0) and final popAttributes(1) that a line with attributes
  // gets.
  for (const auto& c : cases) {
    RecordingExporter r;
    r.setParagraphMode(c.paragraphMode);
    std::string out;
    r.emitHeaderLine(out, "Page 2", "******", true);
    EXPECT_EQ(joined(c.expected), joined(r.trace)) << "paragraph mode " << c.paragraphMode;
    // In paragraph mode 0 the line's own write after the page field is dropped.
    EXPECT_EQ(c.nextWriteWritten, r.writeRaw(out)) << "paragraph mode " << c.paragraphMode;
    // Checks that at most one write was dropped: the flag must not reach into the next header line
    // in either mode.
    EXPECT_EQ(1, r.writeRaw("next line")) << "paragraph mode " << c.paragraphMode;
  }
}

TEST(RenderHeader, PageFieldIsWrittenEvenWhenAWriteWasPending) {
  RecordingExporter r;
  // A pending flag would normally drop the next write, and that would be the piece with the page
  // number. The header code has to get this piece out regardless.
  r.suppress();
  std::string out;
  r.emitHeaderLine(out, "Page 2", "", false);
  EXPECT_EQ((DEList{"Page {p1}"}), r.output());
}

TEST(RenderHeader, AttributedCharactersAndPadding) {
  const struct {
    const char* label;
    std::string text;
    std::string attributes;
    std::string out;
    Trace calls;
  } cases[] = {
      {"underlined pad ends with a hard space", "Head", "______", "{2}Head \xFF",
       {"emitHeaderLine(1)", "pushAttributes(0)", "popAttributes(2)"}},
      {"bold word", "Head line", "****", "{1}Head{0} line",
       {"emitHeaderLine(1)", "pushAttributes(0)", "popAttributes(0)"}},
      {"fill-in blank as one unit", "Job [______]", "   ****", "Job{1} <-4>[______]</-4>",
       {"emitHeaderLine(1)", "pushAttributes(0)", "beginMark(-4)", "endMark(-4)", "popAttributes(1)"}},
  };
  // Direct calls with hasAttributes set to true. In the last case the bold begins on the space
  // before the blank, in column 4, and the attribute line ends in column 7, inside the blank. The
  // blank keeps the value of its bracket, so the attributes are still on at the end and
  // popAttributes gets 1.
  for (const auto& c : cases) {
    RecordingExporter r;
    r.writeMarks = true;
    std::string out;
    r.emitHeaderLine(out, c.text, c.attributes, true);
    // `out` is compared directly and not through the trace, so the table holds the byte 0xFF
    // itself here and not the escaped spelling used in the RenderLine cases.
    EXPECT_EQ(c.out, out) << c.label;
    EXPECT_EQ(joined(c.calls), joined(r.trace)) << c.label;
  }
}

TEST(RenderHeader, ParagraphMode0DropsTheWriteAfterAPageField) {
  SectionText s;
  // The page field is the last thing in the first line, so what remains of that line is an empty
  // string. It is this leftover that gets dropped, so that no empty line follows the page number.
  // "Project X" is written as usual.
  s.line("Section 01355  Page 2").line("Project X").line("");
  RecordingExporter r;
  runSection(r, s);
  const Trace expected = {
      "pushAttributes(255)", "beginHeader",
      "emitHeaderLine(0)", "popAttributes(0)", "pageNumber(1)", R"(writeRaw("Section 01355  Page {p1}"))",
      "pushAttributes(0)", R"x(writeRaw("")dropped)x", "afterHeaderLine",
      "emitHeaderLine(0)", R"(writeRaw("Project X"))", "afterHeaderLine",
      "headerClosing", "popAttributes(255)", R"(writeRaw("</header>"))"};
  EXPECT_EQ(joined(expected), joined(headerOf(r.trace)));
}

TEST(RenderHeader, ParagraphMode1AdjustsEveryHeaderLine) {
  SectionText s;
  s.line("Section 01355  Page 2").line("Project X").line("");
  RecordingExporter r;
  // In this mode the leftover after the page field is not dropped: it is written as an empty line
  // of its own after adjustHeaderLine. The adjust call is made for a header line without a page
  // field as well.
  r.setParagraphMode(1);
  runSection(r, s);
  const Trace expected = {
      "pushAttributes(255)", "beginHeader",
      "emitHeaderLine(0)", "popAttributes(0)", "pageNumber(1)", R"(writeRaw("Section 01355  Page {p1}"))",
      "pushAttributes(0)", "adjustHeaderLine(0)", R"(writeRaw(""))", "afterHeaderLine",
      "emitHeaderLine(0)", "adjustHeaderLine(0)", R"(writeRaw("Project X"))", "afterHeaderLine",
      "headerClosing", "popAttributes(255)", R"(writeRaw("</header>"))"};
  EXPECT_EQ(joined(expected), joined(headerOf(r.trace)));
}

TEST(RenderHeader, AttributeLineWithoutAttributeCharactersIsNone) {
  const struct {
    const char* label;
    std::uint8_t level;
    const char* attributes;
    std::uint8_t attributeLevel;
    const char* emitted;
  } cases[] = {
      {"bold line", 0, "****", 0, "emitHeaderLine(1)"},
      {"spaces, untabbed", 0, "     ", 0, "emitHeaderLine(0)"},
      {"no attribute line", 0, nullptr, 0, "emitHeaderLine(0)"},
      {"bold, tabbed", 1, "*****", 1, "emitHeaderLine(1)"},
      {"tabbed line, untabbed spaces", 1, "  ", 0, "emitHeaderLine(0)"},
  };
  for (const auto& c : cases) {
    SectionText s;
    s.line("Title", c.level);
    // A null pointer means that no attribute line is added. The empty string is not used for this,
    // since it would add an attribute line without characters.
    if (c.attributes) s.attributes(c.attributes, c.attributeLevel);
    s.line("");
    RecordingExporter r;
    runSection(r, s);
    const Trace header = headerOf(r.trace);
    // The first two calls are pushAttributes and beginHeader, so the title line's call is at index
    // 2. The length is asserted first because a shorter trace would make that index invalid.
    ASSERT_GE(header.size(), 3u) << c.label;
    EXPECT_EQ(c.emitted, header[2]) << c.label;
  }
}

// An attribute line of spaces only on a tabbed header line is the same as
// none: the header line has no attributes.
TEST(RenderHeader, TabbedAttributeLineOfSpacesIsNone) {
  SectionText s;
  // The level still counts for the text, which is written from column 22 on. Expanding the
  // attribute line in the same way gives more spaces, and those must not be taken for attributes.
  s.line("Title", 1).attributes("     ", 1).line("");
  RecordingExporter r;
  runSection(r, s);
  const Trace expected = {"pushAttributes(255)", "beginHeader", "emitHeaderLine(0)",
                          "writeRaw(\"" + col(22, "Title") + "\")", "afterHeaderLine",
                          "headerClosing", "popAttributes(255)", R"(writeRaw("</header>"))"};
  EXPECT_EQ(joined(expected), joined(headerOf(r.trace)));
}

// ---- Writing lines and the suppress-next flag ----------------------------------------

TEST(ExportWriteRaw, SuppressDropsExactlyOneWrite) {
  RecordingExporter r;
  EXPECT_EQ(1, r.writeRaw("one"));
  // The flag is used up by the write it drops, so "two" and "three" go through again. The return
  // value is 0 for the dropped text, and the line count leaves it out.
  r.suppress();
  EXPECT_EQ(0, r.writeRaw("dropped"));
  EXPECT_EQ(1, r.writeRaw("two"));
  EXPECT_EQ(1, r.writeRaw("three"));
  EXPECT_EQ((DEList{"one", "two", "three"}), r.output());
  EXPECT_EQ(3, r.outputLineCount());
}

TEST(ExportWriteRaw, DefaultWriteLineWritesTheLine) {
  DocExport plain;
  std::string out = "text";
  // Uses the base class without a recorder. The attribute text leaves no mark in the output, and a
  // null record is accepted.
  plain.writeLine(out, "****", nullptr);
  EXPECT_EQ((DEList{"text"}), plain.output());
  EXPECT_EQ(1, plain.outputLineCount());
}

TEST(ExportClosing, SuppressedClosingTextIsAskedForAgain) {
  const struct {
    const char* label;
    bool writeMarks;
    bool suppressAtEndItem;
    int endMarkBudget;
    Trace tail;  // from endItem on
  } cases[] = {
      {"closing without text writes nothing", false, false, -1,
       {"endItem", "popAttributes(255)", "endMark(1)"}},
      {"closing text written once", true, false, -1,
       {"endItem", "popAttributes(255)", "endMark(1)", R"(writeRaw("</1>"))"}},
      {"suppressed closing text asked again", true, true, -1,
       {"endItem", "popAttributes(255)", "endMark(1)", R"x(writeRaw("</1>")dropped)x", "endMark(1)",
        R"(writeRaw("</1>"))"}},
      {"no text the second time: nothing more written", true, true, 1,
       {"endItem", "popAttributes(255)", "endMark(1)", R"x(writeRaw("</1>")dropped)x", "endMark(1)"}},
  };
  // The suppress flag is set in endItem, so it would swallow the closing mark and leave the item
  // open. The caller sees that its write was dropped and calls endMark a second time to get the
  // text again. With a budget of 1 the second call has no text, and then nothing more may be
  // written, not even an empty line.
  for (const auto& c : cases) {
    SectionText s = bodyOnly();
    s.line(".1 Go", 1);
    RecordingExporter r;
    r.writeMarks = c.writeMarks;
    r.suppressAtEndItem = c.suppressAtEndItem;
    r.endMarkBudget = c.endMarkBudget;
    runSection(r, s);
    const Trace body = bodyOf(r.trace);
    Trace tail;
    for (std::size_t i = 0; i < body.size(); ++i) {
      // The tail is replaced at each endItem, so the last item of the body decides.
      if (body[i] == "endItem") tail.assign(body.begin() + static_cast<std::ptrdiff_t>(i), body.end());
    }
    EXPECT_EQ(joined(c.tail), joined(tail)) << c.label;
  }
}

// ---- Element-list emission -------------------------------------------------------------

Element makeElement(ElementKind kind, int code, std::string_view text, std::string_view textAttributes = {},
                    std::string_view number = {}, std::string_view numberAttributes = {},
                    std::uint8_t titleGap = 0) {
  Element e;
  e.kind = kind;
  e.code = code;
  e.titleGap = titleGap;
  // setTexts takes the number before the text, while this helper takes the text first because many
  // elements have no number. All four are string views, so a swapped pair would compile without a
  // message.
  e.setTexts(number, numberAttributes, text, textAttributes);
  return e;
}

// Emits `list` and returns the calls between beginDocument and endDocument.
Trace emitted(RecordingEmitter& r, const MetaList& list, bool useLinks, int editorMode) {
  // The emitter is given a pointer to the list, so the list has to live until emit has returned.
  r.setElements(&list);
  EXPECT_EQ(1, r.emit(useLinks, editorMode));
  EXPECT_GE(r.trace.size(), 2u);
  // front and back need at least one entry and the cut below needs two. The expectation before
  // this does not stop the function, so a short trace is handed back as it is.
  if (r.trace.size() < 2) return r.trace;
  EXPECT_EQ("beginDocument", r.trace.front());
  EXPECT_EQ("endDocument", r.trace.back());
  return Trace(r.trace.begin() + 1, r.trace.end() - 1);
}

Trace emitOne(const Element& e, int editorMode, int paragraphMode = 0, int outputFormat = 0) {
  MetaList list;
  list.append(e);
  // The recorder ends with this call and only its trace comes back. Tests that need the output or
  // the line records make their own recorder and call emitted.
  RecordingEmitter r;
  r.setParagraphMode(paragraphMode);
  r.setOutputFormat(outputFormat);
  return emitted(r, list, false, editorMode);
}

TEST(EmissionList, ReturnsZeroWithoutAList) {
  RecordingEmitter r;
  EXPECT_EQ(0, r.emit(false, 0));
  // Neither links nor the editor mode changes the result when no list was set: there is nothing to
  // emit, and no output may appear.
  EXPECT_EQ(0, r.emit(true, 1));
  EXPECT_TRUE(r.output().empty());
}

TEST(EmissionList, BuiltSectionHeaderTableAndBlankLines) {
  SectionText s;
  s.line("Section 01355")
      .line("Project X")
      .attributes("*******")
      .line("")
      .line("$page")
      .line("Free text")
      .line("");
  DocExportMeta meta;
  meta.setBuffer(s.bytes());
  // Asserted, because the rest of the test works on the list this call builds. The list is reached
  // through `meta`, which therefore has to stay alive while both emitters run.
  ASSERT_EQ(1, meta.build(true));

  // This part is the same for both editor modes and ends before the closing text, whose write each
  // block adds or leaves out. The second line has seven bold columns, so "Project" is bold, the
  // attributes are off again before " X", and the last popAttributes gets 0.
  const Trace header = {"pushAttributes(255)", "beginHeader",
                        "emitHeaderLine(0)", R"(writeRaw("Section 01355"))", "afterHeaderLine",
                        "emitHeaderLine(1)", "pushAttributes(0)", "popAttributes(0)",
                        R"(writeRaw("{1}Project{0} X"))", "afterHeaderLine",
                        "headerClosing", "popAttributes(255)"};
  // Free text is stored as a table element in the list, so it gets layout 3 and change marks here,
  // where direct mode would use layout 0 without them.
  auto tableLine = [](std::string_view written) {
    return Trace{"pushAttributes(255)", "setLayout(3)", "beginChange", "endText", "endLine",
                 "writeRaw(\"" + std::string(written) + "\")", "endItem", "popAttributes(255)",
                 "endMark(99)", "endChange"};
  };
  const Trace blank = {"beginItem(-2,0)", "blankLine"};

  {
    // HTML: the closing is written, the page directive dropped, spaces fixed.
    Trace expected = header;
    expected.emplace_back(R"(writeRaw("</header>"))");
    expected.insert(expected.end(), blank.begin(), blank.end());
    const Trace line = tableLine("Free\\xB0text");
    expected.insert(expected.end(), line.begin(), line.end());
    expected.insert(expected.end(), blank.begin(), blank.end());
    RecordingEmitter r;
    EXPECT_EQ(joined(expected), joined(emitted(r, meta.elements(), false, 0))) << "editor mode 0";
  }
  {
    // Editor format: no closing, the directive kept, spaces kept.
    Trace expected = header;
    expected.insert(expected.end(), blank.begin(), blank.end());
    // In this mode the directive goes through the same calls as a line of text, so one loop can
    // build both expectations.
    for (const auto* written : {"$page", "Free text"}) {
      const Trace line = tableLine(written);
      expected.insert(expected.end(), line.begin(), line.end());
    }
    expected.insert(expected.end(), blank.begin(), blank.end());
    RecordingEmitter r;
    EXPECT_EQ(joined(expected), joined(emitted(r, meta.elements(), false, 1))) << "editor mode 1";
  }
}

TEST(EmissionList, BuiltTitleAndParagraphAreEmittedInOrder) {
  SectionText s;
  // One element of each main kind, with a title and a paragraph sharing a line. The list has to
  // bring them out one after the other: the title first, then the paragraph that stood beside it.
  s.line("Section 05120")
      .line("")
      .line("PART 2 - PRODUCTS")
      .line("")
      .line(kvtLine("2.1  MATERIALS", ".1 Steel."))
      .line(".1 Grade 350W.", 2)
      .line("")
      .line(col(22, "SPEC NOTE: Check."));
  DocExportMeta meta;
  meta.setBuffer(s.bytes());
  ASSERT_EQ(1, meta.build(true));
  RecordingEmitter r;
  emitted(r, meta.elements(), false, 0);
  // The number of the title carries its gap, hence "2.1  " with two spaces. The empty strings
  // around the PART heading and after "MATERIALS" come from the calls that finish those lines. The
  // blank lines of the section add no entries, since the recorder only traces them.
  const DEList expected = {"Section 05120", "</header>", "", "PART 2 - PRODUCTS", "", "2.1  ", "MATERIALS", "",
                           ".1", "Steel.", ".1", "Grade 350W.", "SPEC NOTE: Check."};
  EXPECT_EQ(expected, r.output());
  Trace order;
  for (const auto& e : r.trace) {
    // Keeps one or two entries per element, enough to see the order. A paragraph shows as emitItem
    // followed by beginMark with its level, and the spec note has -1 there.
    if (e.starts_with("emit") || e.starts_with("beginMark") || e == "beginPartName" || e == "blankLine") {
      order.push_back(e);
    }
  }
  const Trace expectedOrder = {"emitHeaderLine(0)", "blankLine",    "beginPartName", "blankLine",
                               "emitTitle(0)",      "emitItem(0)",  "beginMark(1)",  "emitItem(0)",
                               "beginMark(2)",      "blankLine",    "emitItem(0)",   "beginMark(-1)"};
  EXPECT_EQ(joined(expectedOrder), joined(order));
}

TEST(EmissionList, FooterAndKindsWithoutEmissionEmitNothing) {
  const struct {
    const char* label;
    ElementKind kind;
    int code;
  } cases[] = {
      {"Footer", kKindFooter, kCodeFooter}, {"Body", kKindBody, kCodeBody},
      {"Option", kKindOption, kCodeOption}, {"None", kKindNone, kCodeNone},
      {"GOLToR", kKindGoLToR, kCodeGoLToR}, {"Match!", kKindMatch, 0},
  };
  // Each of these kinds is given a text, so an empty result means that the kind itself is passed
  // over and not that there was nothing to print. emitOne still checks that the document is begun
  // and ended.
  for (const auto& c : cases) {
    EXPECT_EQ("", joined(emitOne(makeElement(c.kind, c.code, "text"), 0))) << c.label;
    EXPECT_EQ("", joined(emitOne(makeElement(c.kind, c.code, "text"), 1))) << c.label;
  }
}

TEST(EmissionTable, DirectivesDroppedOnlyForHtml) {
  const struct {
    const char* line;
    bool directive;
  } cases[] = {
      {"$page", true},  {"$PAGE 2", true}, {"$table", true},   {"$TABLE 1", true}, {"$cols 9 R%2d", true},
      {"$End", true},   {"$space", true},  {"$reset", true},   {"$foot", true},
      {"$LIST 1", false}, {"$LISTEND 1", false}, {"Cost $100", false},
  };
  for (const auto& c : cases) {
    // The lines of an element are separated by "<br>". The tested line is put second, behind a
    // normal one, so that dropping it must leave its neighbour alone: one write is left for a
    // directive and two for other text.
    const Element e = makeElement(kKindTable, kCodeTable, std::string("First<br>") + c.line);
    const Trace html = emitOne(e, 0);
    const Trace editor = emitOne(e, 1);
    const auto writes = [](const Trace& t) {
      int n = 0;
      for (const auto& x : t) n += x.starts_with("writeRaw") ? 1 : 0;
      return n;
    };
    EXPECT_EQ(c.directive ? 1 : 2, writes(html)) << c.line << ", editor mode 0";
    EXPECT_EQ(2, writes(editor)) << c.line << ", editor mode 1";
  }
}

TEST(EmissionTable, LineCallsAndHardLayout) {
  const struct {
    const char* label;
    ElementKind kind;
    int code;
    int editorMode;
    int paragraphMode;
    std::string text;
    std::string attributes;
    Trace expected;
  } cases[] = {
      {"html: spaces become fixed spaces", kKindTable, kCodeTable, 0, 0, "  Two words", "",
       {"pushAttributes(255)", "setLayout(3)", "beginChange", "endText", "endLine",
        R"(writeRaw("\xB0\xB0Two\xB0words"))", "endItem", "popAttributes(255)", "endMark(99)", "endChange"}},
      {"html: underline padded with fixed spaces", kKindTable, kCodeTable, 0, 0, "ab", "____",
       {"pushAttributes(255)", "setLayout(3)", "beginChange", "endText", "resetAttributes(2)", "endLine",
        R"(writeRaw("{2}ab\xB0\xB0"))", "endItem", "popAttributes(255)", "endMark(99)", "endChange"}},
      {"html: attribute spaces are plain", kKindTable, kCodeTable, 0, 0, "a b c", "* * *",
       {"pushAttributes(255)", "setLayout(3)", "beginChange", "endText", "resetAttributes(1)", "endLine",
        R"(writeRaw("{1}a{0}\xB0{1}b{0}\xB0{1}c"))", "endItem", "popAttributes(255)", "endMark(99)",
        "endChange"}},
      {"editor: no padding, spaces kept", kKindTable, kCodeTable, 1, 0, "a b", "_____",
       {"pushAttributes(255)", "setLayout(3)", "beginChange", "endText", "resetAttributes(2)", "endLine",
        R"(writeRaw("{2}a b"))", "endItem", "popAttributes(255)", "endMark(99)", "endChange"}},
      {"paragraph mode 1 begins an item", kKindTable, kCodeTable, 0, 1, "Row", "",
       {"pushAttributes(255)", "setLayout(3)", "beginChange", "beginItem(-2,0)", "endText", "endLine",
        R"(writeRaw("Row"))", "endItem", "popAttributes(255)", "endMark(99)", "endChange"}},
      {"right-column table", kKindRtTbl, kCodeRtTbl, 0, 0, "Note", "",
       {"pushAttributes(255)", "setLayout(3)", "beginChange", "endText", "endLine", R"(writeRaw("Note"))",
        "endItem", "popAttributes(255)", "endMark(99)", "endChange"}},
  };
  // With editor mode 0 each space of the text becomes the byte 0xB0, and padding up to the end of
  // the attributes uses the same byte, also in the last column: "ab" with four underscores gives
  // "ab\xB0\xB0". With editor mode 1 the text keeps its spaces and is not padded, so "a b" with
  // five underscores stays three columns long.
  for (const auto& c : cases) {
    EXPECT_EQ(joined(c.expected),
              joined(emitOne(makeElement(c.kind, c.code, c.text, c.attributes), c.editorMode, c.paragraphMode)))
        << c.label;
  }
}

TEST(EmissionTable, OneCallSequencePerLine) {
  const Trace t = emitOne(makeElement(kKindTable, kCodeTable, "One<br>Two<br>Three"), 0);
  Trace writes;
  int changes = 0;
  for (const auto& e : t) {
    if (e.starts_with("writeRaw")) writes.push_back(e);
    if (e == "beginChange") ++changes;
  }
  EXPECT_EQ(joined({R"(writeRaw("One"))", R"(writeRaw("Two"))", R"(writeRaw("Three"))"}), joined(writes));
  // A table element is not one block: each of its lines has its own pair of change marks, unlike a
  // paragraph, where one pair encloses all lines.
  EXPECT_EQ(3, changes);
}

TEST(EmissionTable, EditorLineRecordTakesTheTabLevelOfTheFirstColumn) {
  const struct {
    const char* label;
    int outputFormat;
    ElementKind kind;
    std::string text;
    int level;
    std::string recordText;
  } cases[] = {
      {"KVT, column 1", 0, kKindTable, "x", 0, "x"},
      {"KVT, left of the paragraph column", 0, kKindTable, col(11, "x"), 0, col(11, "x")},
      {"KVT, at the paragraph column", 0, kKindTable, col(22, "x"), 1, "x"},
      {"KVT, between tab columns", 0, kKindTable, col(30, "x y"), 2, "   x y"},
      {"KVT, right of the last tab column", 0, kKindTable, col(80, "x"), 11, col(9, "x")},
      {"ZIR, column 1", 1, kKindTable, "x", 0, "x"},
      {"ZIR, first tab column", 1, kKindTable, col(5, "x"), 1, "x"},
      {"ZIR, past the second tab column", 1, kKindTable, col(12, "x"), 2, "  x"},
      {"right-column entry", 0, kKindRtTbl, "Note", 1, "Note"},
  };
  // The text is cut back to the last tab column at or before its first character, and the level
  // says which one that is. Column 30 lies three past the level 2 column, 27, so three spaces
  // remain in "   x y". Text left of the first tab column gets level 0 and keeps its spaces. The
  // right-column entry has level 1 without being cut.
  for (const auto& c : cases) {
    MetaList list;
    list.append(makeElement(c.kind, c.kind == kKindRtTbl ? kCodeRtTbl : kCodeTable, c.text));
    RecordingEmitter r;
    r.setOutputFormat(c.outputFormat);
    emitted(r, list, false, 1);
    // One line must give one record. Both conditions are asserted because the code below reads the
    // entry and the value in it.
    ASSERT_EQ(1u, r.records.size()) << c.label;
    ASSERT_TRUE(r.records[0].has_value()) << c.label;
    const LineRecord& rec = *r.records[0];
    EXPECT_EQ(c.level, rec.level) << c.label;
    EXPECT_EQ(c.recordText, rec.text) << c.label;
    // The attribute byte follows the level even though these elements have no attributes.
    EXPECT_EQ(kAttributeLineFirst + c.level, rec.attributeByte) << c.label;
    // The written line is the cut text as well, so the indentation that the level stands for does
    // not appear twice.
    EXPECT_EQ((DEList{c.recordText}), r.output()) << c.label;
  }
}

TEST(EmissionTable, EditorLineRecordCutsTheAttributeLineAlike) {
  MetaList list;
  // Text and attributes both start in column 30 and must lose the same 26 columns. If only the
  // text were cut, the attributes would stand too far right.
  list.append(makeElement(kKindTable, kCodeTable, col(30, "x y"), col(30, "*_*")));
  RecordingEmitter r;
  emitted(r, list, false, 1);
  ASSERT_EQ(1u, r.records.size());
  ASSERT_TRUE(r.records[0].has_value());
  EXPECT_EQ(2, r.records[0]->level);
  EXPECT_EQ("   x y", r.records[0]->text);
  EXPECT_EQ(0x42, r.records[0]->attributeByte);
  EXPECT_EQ("   *_*", r.records[0]->attributes);
  // Rendering works on the two cut strings, so each marker is still at its own character: bold x,
  // underlined space, bold y.
  EXPECT_EQ((DEList{"   {1}x{2} {1}y"}), r.output());
}

TEST(EmissionTable, HtmlLinesCarryNoLineRecord) {
  MetaList list;
  list.append(makeElement(kKindTable, kCodeTable, col(30, "x")));
  RecordingEmitter r;
  emitted(r, list, false, 0);
  ASSERT_EQ(1u, r.records.size());
  // The call itself is recorded, but with an empty optional, as the null pointer passed for this
  // mode is stored that way.
  EXPECT_FALSE(r.records[0].has_value());
}

TEST(EmissionTitle, NumberGapThenEachLineWithItsBreak) {
  // The gap of 2 is stored apart from the number and turns into two spaces in its write. The text
  // has two lines, and each gets endText, its write and a titleLineBreak with an empty write.
  const Element title = makeElement(kKindTitle, kCodeTitle, "SUBMITTALS<br>AND SAMPLES", "", "1.1", "", 2);
  const Trace opening = {"emitTitle(0)", "pushAttributes(255)", "setLayout(1)", "beginChange", "beginItem(0,0)",
                         "beginTitle", "endText"};
  const Trace rest = {"endText", R"(writeRaw("SUBMITTALS"))", "titleLineBreak", R"(writeRaw(""))",
                      "endText", R"(writeRaw("AND SAMPLES"))", "titleLineBreak", R"(writeRaw(""))",
                      "endItem", "popAttributes(255)", "endMark(99)", "endChange"};
  const struct {
    int editorMode;
    const char* numberWrite;
  } cases[] = {
      {0, R"(writeRaw("1.1  "))"},
      // the editor format takes the number into the title's first line
      {1, R"x(writeRaw("1.1  ")dropped)x"},
  };
  for (const auto& c : cases) {
    Trace expected = opening;
    // The first entry is the only one in the opening that contains the editor mode, so it is
    // replaced for each case.
    expected[0] = call("emitTitle", c.editorMode);
    expected.emplace_back(c.numberWrite);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(joined(expected), joined(emitOne(title, c.editorMode))) << "editor mode " << c.editorMode;
  }
}

TEST(EmissionTitle, NumberPaddedToItsAttributes) {
  const struct {
    const char* label;
    const char* number;
    const char* numberAttributes;
    std::uint8_t gap;
    Trace numberCalls;  // from endText to the number's write
  } cases[] = {
      {"gap after a plain number", "1.1", "", 2, {"endText", R"(writeRaw("1.1  "))"}},
      {"gap after a bold number", "1.1", "***", 2, {"endText", R"(writeRaw("{1}1.1{0}  "))"}},
      {"attributes longer than the number: padded, no gap", "1.1", "*****", 3,
       {"endText", "resetAttributes(1)", R"(writeRaw("{1}1.1  "))"}},
      {"partly bold number", "12.3", "**", 1, {"endText", R"(writeRaw("{1}12{0}.3 "))"}},
  };
  // The number is filled up to the length of its attributes, and the gap counts only if that adds
  // nothing. "1.1" with five stars becomes "1.1" and two bold spaces, and the gap of 3 is left
  // out. Where the gap is used, it is plain, so {0} comes before it.
  for (const auto& c : cases) {
    const Trace t = emitOne(makeElement(kKindTitle, kCodeTitle, "TITLE", "", c.number, c.numberAttributes, c.gap), 0);
    Trace numberCalls;
    bool in = false;
    // Takes the calls after beginTitle up to and including the first write, which is that of the
    // number. The later calls for the title text would only repeat what the previous test checks.
    for (const auto& e : t) {
      if (e == "beginTitle") {
        in = true;
        continue;
      }
      if (!in) continue;
      numberCalls.push_back(e);
      if (e.starts_with("writeRaw")) break;
    }
    EXPECT_EQ(joined(c.numberCalls), joined(numberCalls)) << c.label;
  }
}

TEST(EmissionPart, PartHeadingBetweenChangeMarks) {
  const Trace expected = {
      "beginChange", "pushAttributes(255)", "setLayout(1)", "beginItem(0,0)", "beginPartName", R"(writeRaw(""))",
      "pushAttributes(255)", "endText", R"(writeRaw("PART 2 - PRODUCTS"))", "popAttributes(255)", "endLine",
      R"(writeRaw(""))", "endItem", "popAttributes(255)", "endMark(99)", "endChange"};
  // The element has the number "2" stored, but the heading is written from its text alone and the
  // number must not appear separately. The change mark opens before pushAttributes here, while
  // titles and paragraphs open it after setLayout.
  EXPECT_EQ(joined(expected), joined(emitOne(makeElement(kKindPart, kCodePart, "PART 2 - PRODUCTS", "", "2"), 0)));
}

TEST(EmissionBlank, PartAndFullBlankLines) {
  const struct {
    const char* label;
    ElementKind kind;
    int code;
    Trace expected;
  } cases[] = {
      {"BlnkPart", kKindBlnkPart, kCodeBlnkPart, {"beginItem(-3,0)", "blankLine"}},
      {"BlnkFull", kKindBlnkFull, kCodeBlnkFull, {"beginItem(-2,0)", "blankLine"}},
  };
  for (const auto& c : cases) {
    for (const int editorMode : {0, 1}) {
      // The layout state does not choose the code here: a paragraph comes first.
      MetaList list;
      list.append(makeElement(kKindPara, 1, "Text", "", ".1"));
      list.append(makeElement(c.kind, c.code, ""));
      RecordingEmitter r;
      const Trace t = emitted(r, list, false, editorMode);
      // The two entries are taken from the end of the trace, behind those of the paragraph, so
      // there must be at least two of them before the iterators are moved back.
      ASSERT_GE(t.size(), 2u) << c.label;
      EXPECT_EQ(joined(c.expected), joined(Trace(t.end() - 2, t.end()))) << c.label << ", editor mode " << editorMode;
    }
  }
}

TEST(EmissionItem, ParagraphsAndSpecNotes) {
  // The paragraph has two lines so that the cases show both the opening line and a continuation.
  // The note is given the number "X" on purpose, to show that it is not written.
  const Element para = makeElement(kKindPara, 2, "First line<br>Second line", "", ".1");
  const Element note = makeElement(kKindSpecNote, kCodeSpecNote, "SPEC NOTE: Check.<br>Then edit.", "", "X");
  const struct {
    const char* label;
    Element element;
    int editorMode;
    int paragraphMode;
    Trace expected;
  } cases[] = {
      {"paragraph", para, 0, 0,
       {"emitItem(0)", "pushAttributes(255)", "setLayout(2)", "beginChange", "beginMark(2)", "beginItem(2,1)",
        "endText", R"(writeRaw(".1"))", "afterNumber(2)", "endText",
        "endText", "endLine", R"(writeRaw("First line"))",
        "beginItem(2,0)", "endText", "endLine", R"(writeRaw("Second line"))",
        "endItem", "popAttributes(255)", "endMark(2)", "endChange"}},
      {"paragraph, paragraph mode 1", para, 0, 1,
       {"emitItem(0)", "pushAttributes(255)", "setLayout(2)", "beginChange", "beginMark(2)", "beginItem(2,1)",
        "endText", R"(writeRaw(".1"))", "afterNumber(2)", "endText",
        "endText", "endLine", R"(writeRaw("First line"))",
        "endText", "endLine", R"(writeRaw("Second line"))",
        "endItem", "popAttributes(255)", "endMark(2)", "endChange"}},
      {"paragraph, editor format", para, 1, 0,
       {"emitItem(1)", "pushAttributes(255)", "setLayout(2)", "beginChange", "beginMark(2)", "beginItem(2,1)",
        "endText", R"x(writeRaw(".1")dropped)x", "afterNumber(2)", "endText",
        "endText", "endLine", R"x(writeRaw("First line")dropped)x",
        "beginItem(2,0)", "endText", "endLine", R"x(writeRaw("Second line")dropped)x",
        "endItem", "popAttributes(255)", "endMark(2)", "endChange"}},
      {"spec note: no number even when one is stored", note, 0, 0,
       {"emitItem(0)", "pushAttributes(255)", "setLayout(2)", "beginChange", "beginMark(-1)", "beginItem(-1,1)",
        "endText", "endLine", R"(writeRaw("SPEC NOTE: Check."))",
        "beginItem(-1,0)", "endText", "endLine", R"(writeRaw("Then edit."))",
        "endItem", "popAttributes(255)", "endMark(-1)", "endChange"}},
  };
  // In the editor format the calls are the same as otherwise, but each write is dropped. An
  // exporter for that format thus still learns about numbers, lines and marks, while the lines
  // themselves do not get out through writeRaw.
  for (const auto& c : cases) {
    EXPECT_EQ(joined(c.expected), joined(emitOne(c.element, c.editorMode, c.paragraphMode))) << c.label;
  }
}

TEST(EmissionItem, AttributesOfNumberAndLines) {
  // The attribute text is divided at "<br>" in step with the text: the four stars belong to "Bold
  // start" and the five underscores to "under". Bold therefore ends after "Bold", and the second
  // line starts without any of the first line's attributes.
  const Element para =
      makeElement(kKindPara, 1, "Bold start<br>under", "****<br>_____", ".1", "**");
  Trace writes;
  // resetAttributes is kept next to the writes because it shows which pieces end with attributes
  // on. "Bold start" ends in plain text and so has none before its write.
  for (const auto& e : emitOne(para, 0)) {
    if (e.starts_with("writeRaw") || e.starts_with("resetAttributes")) writes.push_back(e);
  }
  const Trace expected = {"resetAttributes(1)", R"(writeRaw("{1}.1"))",
                          R"(writeRaw("{1}Bold{0} start"))",
                          "resetAttributes(2)", R"(writeRaw("{2}under"))"};
  EXPECT_EQ(joined(expected), joined(writes));
}

TEST(EmissionLinks, LinkedElementIsEmittedInItsPlace) {
  MetaList third;
  // The pointer returned here is used after another element has been appended, so the list must
  // keep its elements at fixed addresses.
  Element* linkedTitle = third.append(makeElement(kKindTitle, kCodeTitle, "LINKED", "", "3.1", "", 1));
  Element* linkedBlank = third.append(makeElement(kKindBlnkFull, kCodeBlnkFull, ""));

  MetaList list;
  Element withTitle = makeElement(kKindPara, 1, "Own text", "", ".1");
  // The link points into the other list and does not own its target. `third` must therefore
  // outlive the emission, and the link has to be set before the element is appended below.
  withTitle.link = linkedTitle;
  Element withBlank = makeElement(kKindTable, kCodeTable, "Own table");
  withBlank.link = linkedBlank;
  list.append(withTitle);
  list.append(withBlank);
  list.append(makeElement(kKindPara, 2, "Unlinked", "", ".2"));

  const struct {
    bool useLinks;
    Trace markers;
    DEList output;
  } cases[] = {
      {true, {"emitTitle(0)", "beginItem(-2,0)", "emitItem(0)"}, {"3.1 ", "LINKED", "", ".2", "Unlinked"}},
      {false, {"emitItem(0)", "setLayout(3)", "emitItem(0)"}, {".1", "Own text", "Own\xB0table", ".2", "Unlinked"}},
  };
  // With links on, the target takes the whole place of its element: the paragraph's number and
  // text vanish and the title is emitted with emitTitle, by the target's kind. An element without
  // a link is emitted as itself. With links off, the same list gives its own texts.
  for (const auto& c : cases) {
    RecordingEmitter r;
    const Trace t = emitted(r, list, c.useLinks, 0);
    Trace markers;
    for (const auto& e : t) {
      // One marker per element is enough here. Table elements have no traced entry of their own,
      // so setLayout(3) stands for them, and beginItem(-2,0) stands for the linked blank line.
      if (e.starts_with("emit") || e == "beginItem(-2,0)" || e == "setLayout(3)") markers.push_back(e);
    }
    EXPECT_EQ(joined(c.markers), joined(markers)) << "use links " << c.useLinks;
    EXPECT_EQ(c.output, r.output()) << "use links " << c.useLinks;
  }
}

}  // namespace
}  // namespace kvt::section
