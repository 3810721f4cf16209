// The RTF exporter: the document's fixed lines, the page header with its
// page field, the table rows of the two-column layout, paragraph styles,
// characters and attributes, each checked line by line on small sections,
// and the whole bundled sample checked for a well-formed ASCII document.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/word_export.h"
#include "section/line_reader.h"
#include "section/tab_format.h"

namespace kvt::convert {
namespace {

using Lines = std::vector<std::string>;

// One entry per line, so that a failing comparison shows a line diff.
std::string joined(const Lines& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// A section text built line by line: the signature line first, then text
// lines (level byte, text, CR LF), each optionally followed by its attribute
// line (0x40 + tab level, attribute characters).
class SectionText {
 public:
  SectionText() { record(0, "\x03 "); }
  SectionText& line(std::string_view text, std::uint8_t level = 0) {
    record(level, text);
    return *this;
  }
  SectionText& attributes(std::string_view attrs, std::uint8_t level = 0) {
    record(static_cast<std::uint8_t>(section::kAttributeLineFirst + level), attrs);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void record(std::uint8_t first, std::string_view text) {
    bytes_ += static_cast<char>(first);
    bytes_.append(text);
    bytes_ += "\r\n";
  }
  std::string bytes_;
};

// A section whose header is the one line 'Header', so that every later line
// belongs to the body.
SectionText withHeader() {
  SectionText s;
  s.line("Header").line("");
  return s;
}

// A two-column line of the KVT format: `margin` left of the paragraph column
// (22), `right` from it on.
std::string kvtLine(std::string_view margin, std::string_view right) {
  std::string s(margin);
  s.resize(21, ' ');
  return s + std::string(right);
}

// The exporter over a section in the given tab format, two-column output.
Lines exportSection(const SectionText& s, int tabFormat) {
  WordExport w;
  w.setBuffer(s.bytes());
  w.setTabFormat(tabFormat);
  EXPECT_EQ(1, w.run(true));
  return w.takeOutput();
}

constexpr std::string_view kHeaderClosing = R"(\pard \sl-240\slmult0\nowidctlpar {\f11 \par }}})";

// Lines after the header group's closing line.
Lines afterHeader(const Lines& rtf) {
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == kHeaderClosing) return Lines(rtf.begin() + static_cast<std::ptrdiff_t>(i) + 1, rtf.end());
  }
  ADD_FAILURE() << "no header closing line in\n" << joined(rtf);
  return {};
}

// The closing of every document whose last body line ended the layout in
// wide text: the footer's free-text paragraph, then the document's end.
const Lines kFooterAndEnd = {R"(\pard\plain\s20\nowidctlpar)", "{ ", R"(\par})",
                             R"(\pard\plain\s20\nowidctlpar)", R"({\par})", R"(\sect})"};

// The body: after the header group, without the blank line that ended the
// header and without the footer and the document's end.
Lines bodyOf(const Lines& rtf) {
  Lines tail = afterHeader(rtf);
  const Lines blankFull = {R"(\pard\plain\s20\nowidctlpar)", R"({\par})"};
  if (tail.size() < blankFull.size() + kFooterAndEnd.size() ||
      !std::equal(blankFull.begin(), blankFull.end(), tail.begin()) ||
      !std::equal(kFooterAndEnd.begin(), kFooterAndEnd.end(), tail.end() - 6)) {
    ADD_FAILURE() << "unexpected start or end of the body in\n" << joined(tail);
    return tail;
  }
  return Lines(tail.begin() + 2, tail.end() - 6);
}

// `count` lines of `rtf` from index `from`.
Lines slice(const Lines& rtf, std::size_t from, std::size_t count) {
  if (from + count > rtf.size()) {
    ADD_FAILURE() << "fewer than " << from + count << " lines in\n" << joined(rtf);
    return {};
  }
  const auto begin = rtf.begin() + static_cast<std::ptrdiff_t>(from);
  return Lines(begin, begin + static_cast<std::ptrdiff_t>(count));
}

// The lines of the document start: fonts and the style sheet.
constexpr std::size_t kDocumentStartLines = 19;

// Table-row pieces.
const std::string P = R"(\pard\plain\nowidctlpar\intbl)";
const std::string C = R"({\cell})";
const std::string R = R"({\row})";
const std::string D = R"(\trowd \trleft144 \cellx3312\cellx10224)";

// ---- Document start and end --------------------------------------------------

TEST(WordExportDocument, StartLinesWithTheParagraphStyleOfEveryLevel) {
  const Lines rtf = sectionToRtf(withHeader().bytes(), false);
  const Lines expected = {
      R"({\rtf1\ansi \deff11\deflang1033)",
      R"({\fonttbl{\f11\fmodern\fcharset0\fprq1 Courier New;}})",
      R"({\stylesheet{\widctlpar \f4\fs20 \snext0 Normal;})",
      R"({\*\cs10 \additive Default Paragraph Font;})",
      R"({\s18\nowidctlpar \f11 \sbasedon0\snext18 SpecNote;})",
      R"({\s19\nowidctlpar \f11\fs24 \sbasedon0\snext19 Title;})",
      R"({\s20\nowidctlpar \f11 \sbasedon0\snext20 Other;})",
      R"({\s21\fi-684\li720\nowidctlpar\tx720 \f11 \fs24 \sbasedon0\snext21 P1;})",
      R"({\s22\fi16\li720\nowidctlpar\tx1420 \f11 \fs24 \sbasedon0\snext22 P2;})",
      R"({\s23\fi16\li1420\nowidctlpar\tx2120 \f11 \fs24 \sbasedon0\snext23 P3;})",
      R"({\s24\fi16\li2120\nowidctlpar\tx2820 \f11 \fs24 \sbasedon0\snext24 P4;})",
      R"({\s25\fi16\li2820\nowidctlpar\tx3520 \f11 \fs24 \sbasedon0\snext25 P5;})",
      R"({\s26\fi16\li3520\nowidctlpar\tx4220 \f11 \fs24 \sbasedon0\snext26 P6;})",
      R"({\s27\fi16\li4220\nowidctlpar\tx4920 \f11 \fs24 \sbasedon0\snext27 P7;})",
      R"({\s28\fi16\li4920\nowidctlpar\tx5620 \f11 \fs24 \sbasedon0\snext28 P8;})",
      R"({\s29\fi16\li5620\nowidctlpar\tx6320 \f11 \fs24 \sbasedon0\snext29 P9;})",
      R"({\s30\fi16\li6320\nowidctlpar\tx7020 \f11 \fs24 \sbasedon0\snext30 P10;})",
      R"({\s31\nowidctlpar \f11\fs24 \sbasedon0\snext31 KVTHdr;})",
      R"({\s32\nowidctlpar \f11\fs24 \sbasedon0\snext32 PartName;}})",
  };
  ASSERT_EQ(kDocumentStartLines, expected.size());
  EXPECT_EQ(joined(expected), joined(slice(rtf, 0, expected.size())));
}

TEST(WordExportDocument, OneColumnOutputMeasuresLevelsFromTheLeftMargin) {
  // ZIR columns 5, 10, 15 ... from column 0 instead of the paragraph column.
  WordExport w;
  w.setOutputFormat(section::kTabsZir);
  w.beginDocument();
  const Lines& out = w.output();
  ASSERT_GE(out.size(), 9u);
  EXPECT_EQ(R"({\s21\fi-684\li1420\nowidctlpar\tx1420 \f11 \fs24 \sbasedon0\snext21 P1;})", out[7]);
  EXPECT_EQ(R"({\s22\fi16\li1420\nowidctlpar\tx2120 \f11 \fs24 \sbasedon0\snext22 P2;})", out[8]);
}

TEST(WordExportDocument, SectionWithOnlyAHeaderIsAWholeDocument) {
  SectionText s;
  s.line("Section 01355");
  const Lines rtf = sectionToRtf(s.bytes(), false);
  ASSERT_FALSE(rtf.empty());
  EXPECT_EQ(R"({\rtf1\ansi \deff11\deflang1033)", rtf.front());
  const Lines tail = afterHeader(rtf);
  EXPECT_EQ(joined(kFooterAndEnd), joined(tail));
}

TEST(WordExportDocument, TextEndingBeforeItsHeaderGivesNoDocument) {
  const SectionText signatureOnly;
  EXPECT_TRUE(sectionToRtf(signatureOnly.bytes(), false).empty());
  EXPECT_TRUE(sectionToRtf("", false).empty());
}

// ---- Section and page header -------------------------------------------------

TEST(WordExportHeader, SectionLinesHeaderLinesAndPageField) {
  SectionText s;
  s.line("Project X").line("Painting  Page 3 of 9").line("");
  const std::string margins = R"(\margl1440\margr504\margt864\margb864 \widowctrl\ftnbj\aenddoc)";
  const struct {
    bool mirror;
    std::string firstLine;
  } cases[] = {
      {false, margins},
      {true, margins + R"(\margmirror)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mirror ? "mirror margins" : "plain margins");
    const Lines rtf = sectionToRtf(s.bytes(), c.mirror);
    const Lines expected = {
        c.firstLine,
        R"(\aftnnar\notabind\wraptrsp\transmf\truncatefontheight\subfontbysize\dntblnsbdb)",
        R"(\hyphcaps0 \fet0\sectd \psz1\linex0\headery864\footery864)",
        R"({\header \pard\plain \s31 \ri0\nowidctlpar \f11\fs24)",
        // the brace of the header's attribute group opens the first line
        "{Project X",
        R"(\par)",
        // the page digit becomes the field, outside the attribute group
        "Painting  Page }",
        R"({\field {\*\fldinst {\f11 PAGE }}{\fldrslt {\f11\lang1024 1}}})",
        "{ of 9",
        R"(\par)",
        std::string(kHeaderClosing),
    };
    EXPECT_EQ(joined(expected), joined(slice(rtf, kDocumentStartLines, expected.size())));
  }
}

TEST(WordExportHeader, HeaderLineRendering) {
  const std::string field = R"({\field {\*\fldinst {\f11 PAGE }}{\fldrslt {\f11\lang1024 1}}})";
  // 66 columns of text under 72 underline characters.
  const std::string dated = "Renovation" + std::string(46, ' ') + "2026-12-15";
  const struct {
    const char* label;
    std::string text;
    std::string attributes;
    Lines expected;  // the lines written for the header's second line
  } cases[] = {
      {"any case of PAGE, first digit only", "Section 01355  page  12", "",
       {"Section 01355  page  }", field, "{2", R"(\par)"}},
      {"PAGE without a digit is text", "PAGE x", "", {"PAGE x", R"(\par)"}},
      {"fixed spaces at the start", "\xB0\xB0Painting", "", {R"(\'7e\'7ePainting)", R"(\par)"}},
      {"attributed line in its own group", "Project X", "*******", {R"({\b Project\b0  X})", R"(\par)"}},
      {"full-width underline loses one pad column", dated, std::string(72, '_'),
       {"{\\ul " + dated + "    \\~}", R"(\par)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SectionText s;
    s.line("Top line").line(c.text);
    if (!c.attributes.empty()) s.attributes(c.attributes);
    s.line("");
    const Lines rtf = sectionToRtf(s.bytes(), false);
    // after the four section lines, the first header line and its \par
    EXPECT_EQ(joined(c.expected), joined(slice(rtf, kDocumentStartLines + 6, c.expected.size())));
  }
}

TEST(WordExportHeader, AdjustHeaderLine) {
  std::string seventyFive;
  for (int i = 0; i < 75; ++i) seventyFive += static_cast<char>('0' + i % 10);
  std::string cut = seventyFive;
  cut.erase(74, 1);
  const std::string full = std::string(69, 'x') + "   ";  // 72 columns ending in blanks
  const struct {
    const char* label;
    bool hasAttributes;
    std::string in, out;
  } cases[] = {
      {"attributed: index 74 removed", true, seventyFive, cut},
      {"attributed: 74 long kept", true, seventyFive.substr(0, 74), seventyFive.substr(0, 74)},
      {"plain: 72 long with trailing blanks trimmed", false, full, std::string(69, 'x')},
      {"plain: 71 long with a trailing blank kept", false, full.substr(1), full.substr(1)},
      {"plain: 73 long with a trailing blank kept", false, "x" + full, "x" + full},
      {"plain: 72 long without a trailing blank kept", false, std::string(72, 'y'), std::string(72, 'y')},
      {"plain: 75 long not cut", false, seventyFive, seventyFive},
  };
  for (const auto& c : cases) {
    WordExport w;
    std::string out = c.in;
    w.adjustHeaderLine(out, c.hasAttributes);
    EXPECT_EQ(c.out, out) << c.label;
  }
}

// ---- Table rows ------------------------------------------------------------------

TEST(WordExportLayout, RowSequenceForEveryChangeOfLayout) {
  const struct {
    int from, to;
    Lines expected;
  } cases[] = {
      {0, 0, {}},
      {0, 1, {D}},
      {0, 2, {D, P, C}},
      {0, 3, {}},
      {1, 0, {P, C, P, C, P, R}},
      {1, 1, {P, C, P, C, P, R}},
      {1, 2, {P, C}},
      {1, 3, {}},
      {2, 0, {P, C, P, R}},
      {2, 1, {P, C, P, R}},
      {2, 2, {}},
      {2, 3, {}},
      {3, 0, {}},
      {3, 1, {}},
      {3, 2, {}},
  };
  for (const auto& c : cases) {
    WordExport w;
    w.setLayout(c.from);
    const std::size_t before = w.output().size();
    w.setLayout(c.to);
    const Lines written(w.output().begin() + static_cast<std::ptrdiff_t>(before), w.output().end());
    EXPECT_EQ(joined(c.expected), joined(written)) << "from " << c.from << " to " << c.to;
  }
}

TEST(WordExportLayout, ArticleIsOneRow) {
  SectionText s = withHeader();
  s.line(kvtLine("1.1  SUBMITTALS", ".1 Submit samples.")).line("");
  const Lines expected = {
      D,
      R"(\pard\plain\s19\nowidctlpar\intbl)",
      R"({\f11\fs24 1.1  SUBMITTALS )",
      R"(\line)",
      R"(\par})",
      P,
      C,
      R"(\pard\plain\s21\fi-684\li720\nowidctlpar\intbl\tx720)",
      "{.1 ",
      R"(\tab Submit samples. )",
      R"(\par})",
      // the blank line stays in the right cell
      R"(\pard\plain\s19\nowidctlpar\intbl)",
      R"({\par})",
      // the footer closes the row
      P,
      C,
      P,
      R,
  };
  EXPECT_EQ(joined(expected), joined(bodyOf(sectionToRtf(s.bytes(), false))));
}

TEST(WordExportLayout, WideTextAfterTheLeftCellClosesTheRowWithAnEmptyRightCell) {
  const Lines closeWithEmptyRight = {P, C, P, C, P, R};
  SectionText part = withHeader();
  part.line("PART 1 - GENERAL").line("Intro text");
  SectionText title = withHeader();
  title.line("1.2 SUBMITTALS").line("Free text", 1);

  const struct {
    const char* label;
    const SectionText& section;
    int tabFormat;
    Lines leftCell;
    Lines wide;
  } cases[] = {
      {"PART heading",
       part,
       section::kTabsKvt,
       {R"(\pard\plain\s19\nowidctlpar\intbl)", R"({\s32\f11\fs24)", "{PART 1 - GENERAL ", "}", R"(\par})"},
       {R"(\pard\plain\s20\nowidctlpar)", "{Intro text ", R"(\par})"}},
      {"title",
       title,
       section::kTabsZir,
       {R"(\pard\plain\s19\nowidctlpar\intbl)", R"({\f11\fs24 1.2 SUBMITTALS )", R"(\line)", R"(\par})"},
       {R"(\pard\plain\s20\nowidctlpar)", "{    Free text ", R"(\par})"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Lines expected = {D};
    expected.insert(expected.end(), c.leftCell.begin(), c.leftCell.end());
    expected.insert(expected.end(), closeWithEmptyRight.begin(), closeWithEmptyRight.end());
    expected.insert(expected.end(), c.wide.begin(), c.wide.end());
    EXPECT_EQ(joined(expected), joined(bodyOf(exportSection(c.section, c.tabFormat))));
  }
}

// ---- Paragraph starts ------------------------------------------------------------

TEST(WordExportParagraphs, StartLineForEachCode) {
  const struct {
    int outputFormat;
    int code;
    std::string expected;  // empty: nothing written
  } cases[] = {
      {0, 0, R"(\pard\plain\s19\nowidctlpar\intbl)"},
      {0, -3, R"(\pard\plain\s19\nowidctlpar\intbl)"},
      {0, -2, R"(\pard\plain\s20\nowidctlpar)"},
      {0, -1, R"(\pard\plain\s18\nowidctlpar\intbl)"},
      {0, 1, R"(\pard\plain\s21\fi-684\li720\nowidctlpar\intbl\tx720)"},
      {0, 2, R"(\pard\plain\s22\fi16\li720\nowidctlpar\intbl\tx1420)"},
      {0, 3, R"(\pard\plain\s23\fi16\li1420\nowidctlpar\intbl\tx2120)"},
      {0, 7, R"(\pard\plain\s27\fi16\li4220\nowidctlpar\intbl\tx4920)"},
      {0, 10, R"(\pard\plain\s30\fi16\li6320\nowidctlpar\intbl\tx7020)"},
      {0, 11, ""},
      {0, -4, ""},
      {0, -7, ""},
      {0, -9, ""},
      // one-column output has no table cells
      {1, 0, R"(\pard\plain\s19\nowidctlpar)"},
      {1, -1, R"(\pard\plain\s18\nowidctlpar)"},
      {1, 1, R"(\pard\plain\s21\fi-684\li1420\nowidctlpar\tx1420)"},
  };
  for (const auto& c : cases) {
    for (const int firstLine : {0, 1}) {
      WordExport w;
      w.setOutputFormat(c.outputFormat);
      w.beginItem(c.code, firstLine);
      const Lines expected = c.expected.empty() ? Lines{} : Lines{c.expected};
      EXPECT_EQ(joined(expected), joined(w.output()))
          << "output format " << c.outputFormat << ", code " << c.code << ", first line " << firstLine;
    }
  }
}

// ---- Characters ------------------------------------------------------------------

TEST(WordExportCharacters, EachByteAsRtf) {
  const struct {
    unsigned char byte;
    std::string expected;
  } cases[] = {
      {0x00, " "},       {0x02, " "},        {0x09, " "},        {0x1F, " "},       {0x20, " "},
      {'A', "A"},        {'~', "~"},         {0x7F, "\x7F"},     {'\\', R"(\\)"},   {'{', R"(\{)"},
      {'}', R"(\})"},    {0x80, R"(\'c7)"},  {0x82, R"(\'e9)"},  {0x90, R"(\'c9)"}, {0xA0, R"(\'e1)"},
      {0xB0, R"(\'7e)"}, {0xE0, R"(\'b0)"},  {0xF8, R"(\'b0)"},  {0xFD, R"(\'b2)"}, {0xB1, R"(\'b1)"},
      {0xFE, R"(\'fe)"}, {0xFF, R"(\~)"},
  };
  WordExport w;
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, w.convertChar(c.byte)) << "byte 0x" << std::hex << static_cast<int>(c.byte);
  }
}

TEST(WordExportCharacters, FreeTextLineIsEscaped) {
  SectionText s = withHeader();
  s.line("a\\b{c}\td\x82\x80\xFF");
  const Lines expected = {R"(\pard\plain\s20\nowidctlpar)", R"({a\\b\{c\} d\'e9\'c7\~ )", R"(\par})"};
  EXPECT_EQ(joined(expected), joined(bodyOf(sectionToRtf(s.bytes(), false))));
}

// ---- Attributes ------------------------------------------------------------------

TEST(WordExportAttributes, SwitchesOffBeforeOnUnderlineBeforeBold) {
  const struct {
    int current, wanted;
    std::string expected;
  } cases[] = {
      {0, 0, ""},           {3, 3, ""},         {0, 1, R"(\b )"},         {0, 2, R"(\ul )"},
      {0, 3, R"(\ul \b )"}, {3, 0, R"(\ul0 \b0 )"}, {1, 2, R"(\b0 \ul )"}, {2, 1, R"(\ul0 \b )"},
      {3, 1, R"(\ul0 )"},   {3, 2, R"(\b0 )"},  {1, 3, R"(\ul )"},        {2, 3, R"(\b )"},
  };
  for (const auto& c : cases) {
    WordExport w;
    std::string out = "x";
    EXPECT_EQ(c.wanted, w.changeAttributes(out, c.current, c.wanted, false)) << c.current << "->" << c.wanted;
    EXPECT_EQ("x" + c.expected, out) << c.current << "->" << c.wanted;
    EXPECT_TRUE(w.output().empty()) << c.current << "->" << c.wanted;
  }
}

TEST(WordExportAttributes, FlushWritesEachSwitchOnAsItsOwnLine) {
  WordExport w;
  std::string out = "abc";
  EXPECT_EQ(3, w.changeAttributes(out, 0, 3, true));
  EXPECT_EQ((Lines{R"(abc\ul )", R"(\b )"}), w.output());
  EXPECT_EQ("", out);
}

TEST(WordExportAttributes, AttributedWordsInText) {
  const struct {
    const char* label;
    std::string text, attributes;
    Lines expected;
  } cases[] = {
      {"bold and underlined word",
       "Use WORD here",
       "    %%%%",
       {R"(\pard\plain\s20\nowidctlpar)", R"({Use \ul \b WORD\ul0 \b0  here )", R"(\par})"}},
      // the first column's switch goes out ahead of the line; attributes
      // still on at its end are reset
      {"bold from the first column",
       "Note this",
       "****",
       {R"(\pard\plain\s20\nowidctlpar)", R"(\b )", R"({Note\b0  this )", R"(\par})"}},
      {"underline to the end",
       "Note",
       "____",
       {R"(\pard\plain\s20\nowidctlpar)", R"(\ul )", R"({Note \plain)", R"(\par})"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SectionText s = withHeader();
    s.line(c.text).attributes(c.attributes);
    EXPECT_EQ(joined(c.expected), joined(bodyOf(sectionToRtf(s.bytes(), false))));
  }
}

// ---- Engine behaviour seen in the RTF ----------------------------------------------

// Two numbered paragraphs beside one article title, the second on the
// title's second line, each end with their own paragraph end, so that a word
// processor keeps them apart.
TEST(WordExportEngine, SecondParagraphBesideATitleEndsTheFirst) {
  SectionText s = withHeader();
  s.line(kvtLine("1.1  RELATED", ".1 First.")).line(kvtLine("     REQUIREMENTS", ".2 Second."));
  const Lines body = bodyOf(sectionToRtf(s.bytes(), false));
  std::size_t first = body.size(), second = body.size();
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i].find("First.") != std::string::npos) first = i;
    if (body[i].find("Second.") != std::string::npos) second = i;
  }
  ASSERT_LT(first, second) << joined(body);
  // "\par" as a control word of its own, not the start of "\pard".
  auto endsParagraph = [](const std::string& line) {
    for (auto at = line.find(R"(\par)"); at != std::string::npos; at = line.find(R"(\par)", at + 1)) {
      if (at + 4 == line.size() || !std::isalpha(static_cast<unsigned char>(line[at + 4]))) return true;
    }
    return false;
  };
  bool ended = false;
  for (std::size_t i = first; i < second; ++i) ended = ended || endsParagraph(body[i]);
  EXPECT_TRUE(ended) << joined(body);
}

// ---- The bundled sample ------------------------------------------------------------

std::string readSample(const std::string& name) {
  std::ifstream in(std::string(KVT_SAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WordExportSample, WellFormedAsciiDocument) {
  const std::string text = readSample("09910_painting.kvt");
  ASSERT_FALSE(text.empty());
  const Lines rtf = sectionToRtf(text, false);
  ASSERT_FALSE(rtf.empty());
  EXPECT_EQ(R"(\sect})", rtf.back());

  // Braces balance: the document group closes with the last line and never
  // before it.
  int depth = 0;
  bool closedEarly = false;
  for (std::size_t n = 0; n < rtf.size(); ++n) {
    const std::string& line = rtf[n];
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "line " << n << " column " << i << ": " << line;
      if (c == '\\') {
        ++i;  // an escaped character or the first letter of a control word
      } else if (c == '{') {
        ++depth;
      } else if (c == '}') {
        --depth;
        closedEarly = closedEarly || (depth <= 0 && n + 1 < rtf.size());
      }
    }
  }
  EXPECT_EQ(0, depth);
  EXPECT_FALSE(closedEarly);

  // The header's page field and the degree sign of the body.
  const auto has = [&](std::string_view needle) {
    for (const auto& l : rtf) {
      if (l.find(needle) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(R"({\field {\*\fldinst {\f11 PAGE }})"));
  EXPECT_TRUE(has(R"(10\'b0C during)"));
}

}  // namespace
}  // namespace kvt::convert
