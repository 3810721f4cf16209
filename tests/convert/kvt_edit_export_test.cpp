// The editor-format exporter: element lists written back as section text,
// line records and attribute lines, articles merged into the two-column
// layout, and whole sections laid out again in another tab format.
#include "convert/kvt_edit_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/section_reading.h"
#include "section/doc_export_meta.h"
#include "section/element.h"
#include "section/tab_format.h"
#include "section_text_builder.h"

namespace kvt::convert {
namespace {

using namespace kvt::convert::testing;
using section::Element;
using section::MetaList;

// A file that cannot be opened gives an empty string, not an error, so a caller that needs the
// content has to check for that itself. Binary mode keeps the CR LF line ends and zero level bytes
// as they are on disk.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kSamples = KVT_SAMPLES_DIR;

// The text's attributes come before the number's here, the reverse of setTexts, because most
// callers give only the first. Titles get kFormTitle and all other kinds kFormNumbered; a test
// that needs another form sets it afterwards.
Element make(int kind, int code, std::string_view number, std::string_view text, std::string_view textAttrs = {},
             std::string_view numberAttrs = {}) {
  Element e;
  e.kind = kind;
  e.code = code;
  e.form = kind == section::kKindTitle ? section::kFormTitle : section::kFormNumbered;
  e.setTexts(number, numberAttrs, text, textAttrs);
  return e;
}

// The gap is the number of blanks written between number and text: gap 2 with "1.1" and "SUMMARY"
// comes out as "1.1  SUMMARY". It is stored in eight bits, so it must stay below 256.
Element title(std::string_view number, int gap, std::string_view text, std::string_view attrs = {},
              std::string_view numberAttrs = {}) {
  Element e = make(section::kKindTitle, section::kCodeTitle, number, text, attrs, numberAttrs);
  e.titleGap = static_cast<std::uint8_t>(gap);
  return e;
}

// The level is stored as the element's code and comes back as the level byte of the record:
// para(2, ...) is written as a line starting with \x02.
Element para(int level, std::string_view number, std::string_view text, std::string_view attrs = {},
             std::string_view numberAttrs = {}) {
  return make(section::kKindPara, level, number, text, attrs, numberAttrs);
}

// For elements without any text, such as the blank lines; the form keeps its default.
Element kindOnly(int kind, int code) {
  Element e;
  e.kind = kind;
  e.code = code;
  return e;
}

Element table(std::string_view text) { return make(section::kKindTable, section::kCodeTable, {}, text); }

// The records the exporter writes for `elements`, each escaped.
std::vector<std::string> export_(const std::vector<Element>& elements, int outputFormat = section::kTabsKvt) {
  MetaList list;
  for (const Element& e : elements) list.append(e);
  // A new exporter for each call, so no title still waiting for paragraphs can carry over from an
  // earlier list.
  KVTEditExport exporter;
  exporter.setOutputFormat(outputFormat);
  exporter.emitSection(list);
  std::vector<std::string> out;
  // Escaping turns the leading level byte into visible characters, which is the form that line0
  // and tabbed build for the expected values.
  for (const std::string& line : exporter.output()) out.push_back(escaped(line));
  return out;
}

// The doubled backslash gives the four visible characters \x00, not a zero byte, to match an
// escaped record.
std::string line0(std::string_view text) { return "\\x00" + std::string(text); }
// Works for one-digit levels only, since the digit is appended to a fixed "\x0".
std::string tabbed(int level, std::string_view text) { return "\\x0" + std::to_string(level) + std::string(text); }

// Every field of every element, for comparing two parses.
std::vector<std::string> describe(const MetaList& list) {
  // One string per element, so comparing two vectors also catches a missing, extra or moved
  // element, and a failure prints the element in readable form.
  std::vector<std::string> out;
  for (const Element& e : list) {
    out.push_back(std::string(section::elementKindName(e.kind)) + " code=" + std::to_string(e.code) +
                  " form=" + std::to_string(e.form) + " gap=" + std::to_string(e.titleGap) + " [" +
                  escaped(e.number()) + "|" + escaped(e.numberAttributes()) + "] " + escaped(e.text()) + " @" +
                  escaped(e.textAttributes()));
  }
  return out;
}

// The tab format is taken from the text itself through readingOf, so a KVT text and a ZIR text are
// each parsed by their own layout and can then be compared as elements.
std::vector<std::string> parsed(std::string_view text) {
  return describe(buildElementList(text, readingOf(text))->elements());
}

// EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a value;
// after a failed call the test goes on with whatever is in out.
std::string relayout(std::string_view text, int format) {
  std::string out;
  EXPECT_EQ(relayoutSection(text, format, out), kEditOk);
  return out;
}

// ---- Line records ------------------------------------------------------------

TEST(EditExportRecords, ParagraphLinesTakeTheLevelBytesOfTheirTabs) {
  // The first line of a paragraph stands at its level; continuation lines of
  // level 1 at the next tab, of other levels at their own.
  EXPECT_EQ(export_({para(1, ".1", "Level one first<br>level one continued"),
                     para(2, ".1", "Level two first<br>level two continued<br>and more"),
                     make(section::kKindSpecNote, section::kCodeSpecNote, {}, "SPEC NOTE: first<br>second")}),
            (std::vector<std::string>{tabbed(1, ".1   Level one first"), tabbed(2, "level one continued"),
                                      tabbed(2, ".1   Level two first"), tabbed(2, "level two continued"),
                                      tabbed(2, "and more"), tabbed(1, "SPEC NOTE: first"), tabbed(1, "second")}));
}

// An attribute line starts with '@' plus the level of its text line: '@' for level 0, 'A' for
// level 1, 'B' for level 2. The header's second line has an empty attribute part after the <br>,
// so no attribute line follows it.
TEST(EditExportRecords, HeaderLinesKeepTheirColumnsAndAttributeLines) {
  Element header = make(section::kKindHeader, section::kCodeHeader, {}, "A-KVT01234++<br>  Project    Page 1",
                        "____________<br>");
  EXPECT_EQ(export_({header, kindOnly(section::kKindBlnkFull, section::kCodeBlnkFull)}),
            (std::vector<std::string>{line0("A-KVT01234++"), "@____________", line0("  Project    Page 1"),
                                      line0("")}));
}

// The number ".1" takes two columns and three blanks fill up to the text at column 5, so the
// attributes become "__", three blanks and "______". The second line moves to level 2, and its
// attribute line changes from 'A' to 'B' with it.
TEST(EditExportRecords, AttributesStayUnderTheirCharacters) {
  // Number, the blanks after it and the text are built into one line; the
  // underline of the text must stay under the text.
  EXPECT_EQ(export_({para(1, ".1", "Submit shop drawings<br>and samples", "______<br>    ___", "__")}),
            (std::vector<std::string>{tabbed(1, ".1   Submit shop drawings"), "A__   ______",
                                      tabbed(2, "and samples"), "B    ___"}));
}

// ".1   " shows the usual number field of five columns. ".1.2.3" has six characters and overruns
// it, so a single blank is put in to keep number and text apart.
TEST(EditExportRecords, ANumberOfFiveCharactersKeepsABlankBeforeItsText) {
  EXPECT_EQ(export_({para(3, ".1.2.3", "Text")}), (std::vector<std::string>{tabbed(3, ".1.2.3 Text")}));
}

// A PART heading holds its whole line in the text, so the separate number "1" is not written in
// front of it.
TEST(EditExportRecords, AnAttributeLineOfOneCharacterIsWritten) {
  EXPECT_EQ(export_({make(section::kKindPart, section::kCodePart, "1", "PART 1 - X", "*")}),
            (std::vector<std::string>{line0("PART 1 - X"), "@*"}));
}

// The limit counts the number field but not the level byte: five columns for ".1   " and 155 of
// the 200 x's make 160. The rest is dropped, not carried to a second record.
TEST(EditExportRecords, TextsAreCutAt160Bytes) {
  const std::string longText(200, 'x');
  const auto out = export_({para(1, ".1", longText)});
  // Must stop the test on failure, as out[0] below needs at least one record.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], tabbed(1, ".1   " + std::string(155, 'x')));
}

// ---- Articles in the two-column layout -----------------------------------------

TEST(EditExportArticles, TitleLinesTakeTheParagraphTextBesideThem) {
  // A title of two lines beside a level-1 paragraph of three lines.
  EXPECT_EQ(export_({title("1.1", 2, "DELIVERY,<br>     STORAGE"),
                     para(1, ".1", "Deliver materials in<br>original packaging with<br>labels intact.")}),
            (std::vector<std::string>{line0(margin("1.1  DELIVERY,", ".1   Deliver materials in")),
                                      line0(margin("     STORAGE", "original packaging with", 27)),
                                      tabbed(2, "labels intact.")}));
}

// The first title has no paragraph and is written alone with its own attributes. The second has
// none, yet an attribute line is made for "****". It starts with '@' because the merged line has
// level 0, and the 26 blanks are 21 columns up to the number plus five for ".1   ".
TEST(EditExportArticles, ParagraphAttributesGoOnTheTitlesAttributeLine) {
  EXPECT_EQ(export_({title("1.1", 2, "SUMMARY", "_______", "___"),
                     title("1.2", 2, "SCOPE"),
                     para(1, ".1", "Bold words", "****")}),
            (std::vector<std::string>{line0("1.1  SUMMARY"), "@___  _______", line0(margin("1.2  SCOPE", ".1   Bold words")),
                                      "@" + spaces(26) + "****"}));
}

// kKindBlnkPart writes no record of its own while a title is waiting: it uses up "TWO" with
// nothing beside it, so ".2" lands beside "THREE". kKindBlnkFull gives a real empty record.
TEST(EditExportArticles, BlankRightHandPartPassesOverATitleLine) {
  EXPECT_EQ(export_({title("2.1", 2, "ONE<br>     TWO<br>     THREE"), para(1, ".1", "First."),
                     kindOnly(section::kKindBlnkPart, section::kCodeBlnkPart), para(1, ".2", "Second."),
                     kindOnly(section::kKindBlnkFull, section::kCodeBlnkFull)}),
            (std::vector<std::string>{line0(margin("2.1  ONE", ".1   First.")), line0("     TWO"),
                                      line0(margin("     THREE", ".2   Second.")), line0("")}));
}

// The second title line "TWO" has to be written before the free text, and ".2" then gets an
// ordinary level-1 record although a title line had still been unused when the free text came.
TEST(EditExportArticles, TextAfterTheArticleNeverJoinsItsTitle) {
  // A free-text line or a blank line across the page ends the wait: what
  // follows is written after the title's remaining lines, in list order.
  EXPECT_EQ(export_({title("1.1", 2, "ONE<br>     TWO"), para(1, ".1", "First."), table("Free text"),
                     para(1, ".2", "Second.")}),
            (std::vector<std::string>{line0(margin("1.1  ONE", ".1   First.")), line0("     TWO"),
                                      line0("Free text"), tabbed(1, ".2   Second.")}));
  // The full blank line writes out both waiting lines, "TWO" and "THREE", before itself. The next
  // title then starts a wait of its own, so "Third." joins "NEXT".
  EXPECT_EQ(export_({title("1.1", 2, "ONE<br>     TWO<br>     THREE"), para(1, ".1", "First."),
                     kindOnly(section::kKindBlnkFull, section::kCodeBlnkFull), title("1.2", 2, "NEXT"),
                     para(1, ".1", "Third.")}),
            (std::vector<std::string>{line0(margin("1.1  ONE", ".1   First.")), line0("     TWO"),
                                      line0("     THREE"), line0(""), line0(margin("1.2  NEXT", ".1   Third."))}));
}

TEST(EditExportArticles, TitlesWiderThanTheMarginAreBrokenAtBlanks) {
  // A title written across the page (ZIR format, form 0) goes into the
  // 20 columns left of the paragraph column, continuation under its text.
  Element zirTitle = make(section::kKindTitle, section::kCodeTitle, {}, "1.4 DELIVERY, STORAGE AND HANDLING",
                          "__________________________________");
  zirTitle.form = section::kFormWhole;
  EXPECT_EQ(export_({zirTitle, para(1, ".1", "Deliver.<br>Store.")}),
            (std::vector<std::string>{line0(margin("1.4  DELIVERY,", ".1   Deliver.")), "@______________",
                                      line0(margin("     STORAGE AND", "Store.", 27)), "@     ___________",
                                      line0("     HANDLING"), "@     ________"}));
}

// A title never runs into the paragraph beside it, and its number is
// followed by the two blanks of every two-column section.
TEST(EditExportArticles, TitlesKeepABlankBeforeTheParagraphAndTheUsualGap) {
  const struct {
    const char* label;
    Element title;
    std::vector<std::string> lines;
  } cases[] = {
      {"21 columns with a gap of one", title("1.3", 1, "QUALITY ASSURANCE"),
       {line0(margin("1.3  QUALITY", ".1   Text.")), line0("     ASSURANCE")}},
      {"21 columns with a gap of two", title("1.3", 2, "QUALITY ASSURANC"),
       {line0(margin("1.3  QUALITY", ".1   Text.")), line0("     ASSURANC")}},
      {"20 columns", title("1.3", 2, "QUALITY ASSURAN"), {line0(margin("1.3  QUALITY ASSURAN", ".1   Text."))}},
      {"short, gap of one", title("1.2", 1, "SCOPE"), {line0(margin("1.2  SCOPE", ".1   Text."))}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(export_({c.title, para(1, ".1", "Text.")}), c.lines) << c.label;
  }
}

// With ZIR as output format nothing is merged: both title lines come first, then each paragraph as
// a level-1 record, though the elements are of the kind that KVT output sets side by side.
TEST(EditExportArticles, OneColumnOutputWritesParagraphsBelowTheTitle) {
  EXPECT_EQ(export_({title("1.1", 2, "ONE<br>     TWO"), para(1, ".1", "First."), para(1, ".2", "Second.")},
                    section::kTabsZir),
            (std::vector<std::string>{line0("1.1  ONE"), line0("     TWO"), tabbed(1, ".1   First."),
                                      tabbed(1, ".2   Second.")}));
}

// ---- Section text buffers ------------------------------------------------------

TEST(EditExportBuffer, JoinReservesThePrefixAndEndsLinesWithCrLf) {
  std::string buffer = "old";
  // The explicit length is needed because the record starts with a zero byte, which would
  // otherwise end the string at once.
  ASSERT_EQ(joinSectionText({std::string("\0A", 2), "@_"}, 3, buffer), kEditOk);
  // The old content is replaced: three reserved zero bytes, then the first record with its own
  // zero level byte and CR LF (4 bytes), then "@_" with CR LF (4 bytes), 11 in all.
  EXPECT_EQ(buffer, std::string("\0\0\0\0A\r\n@_\r\n", 11));
  ASSERT_EQ(joinSectionText({"x"}, kMaxPrefix, buffer), kEditOk);
  EXPECT_EQ(buffer.size(), kMaxPrefix + 3);
  // kMaxPrefix itself is still accepted; one byte more is refused, and the buffer is emptied so
  // that no earlier text can be taken for the result.
  EXPECT_EQ(joinSectionText({"x"}, kMaxPrefix + 1, buffer), kPrefixTooLong);
  EXPECT_TRUE(buffer.empty());
}

TEST(EditExportBuffer, SignatureLineGetsTheTabStopsOfTheTarget) {
  const struct {
    int format;
    std::string stops;  // bytes 6 to 20
    int readAs;         // the format the converters read it as
  } cases[] = {
      {section::kTabsKvt, "6;@EJOTY^chhhhh", section::kTabsKvt},
      {section::kTabsZir, "%*/49>CHMRW\\aaa", section::kTabsZir},
      {section::kTabsCustom, "!              ", section::kTabsKvt},
      {section::kTabsUndefined, "               ", section::kTabsKvt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string line = signatureLineWithTabs(signatureLine(Tabs::kZir, true), c.format);
    // Checked with ASSERT because substr(21) below throws on a line shorter than that.
    ASSERT_EQ(line.size(), 48u);
    EXPECT_EQ(line.substr(6, 15), c.stops);
    EXPECT_EQ(line.substr(0, 6), signatureLine().substr(0, 6));
    EXPECT_EQ(line.substr(21), signatureLine(Tabs::kZir, true).substr(21)) << "the rest of the line is kept";
    const SectionReading reading = readingOf(line + "\x00X\r\n");
    EXPECT_EQ(reading.tabFormat, c.readAs);
    EXPECT_EQ(reading.language, 1);
    // The 48 bytes are the whole signature line, and a section's records start right after them;
    // the relayout test below cuts its result at the same place.
    EXPECT_EQ(reading.signatureBytes, 48u);
  }
  // A line of ten bytes ends before the tab stops would begin to fit, so it comes back unchanged
  // and is not padded.
  EXPECT_EQ(signatureLineWithTabs(std::string("\x00\x03 short\r\n", 10), section::kTabsZir),
            std::string("\x00\x03 short\r\n", 10));
}

// ---- Laying sections out again ---------------------------------------------------

// Written again in its own tab format, a section reads back as the same
// elements: the same kinds, numbers, texts and attributes.
TEST(Relayout, SamplesReadBackAsTheSameElements) {
  for (const auto& [file, format] : {std::pair{"/09910_painting.kvt", section::kTabsKvt},
                                     std::pair{"/09910_painting.zir", section::kTabsZir}}) {
    SCOPED_TRACE(file);
    const std::string text = readFile(kSamples + file);
    // Without this check a missing sample would read as empty text, and comparing empty with empty
    // could pass.
    ASSERT_FALSE(text.empty());
    const std::string again = relayout(text, format);
    EXPECT_EQ(parsed(again), parsed(text));
    // The element lists do not show which layout they were read from, so the format is checked
    // separately.
    EXPECT_EQ(readingOf(again).tabFormat, format);
  }
}

// The way back has to merge one-column paragraphs into the title lines again, so this covers both
// the splitting and the merging of articles.
TEST(Relayout, KvtToZirAndBackReadsAsTheOriginal) {
  const std::string text = readFile(kSamples + "/09910_painting.kvt");
  const std::string zir = relayout(text, section::kTabsZir);
  // Proves that the text in between really is in ZIR format; otherwise the way back would show
  // nothing.
  EXPECT_EQ(readingOf(zir).tabFormat, section::kTabsZir);
  EXPECT_EQ(parsed(relayout(zir, section::kTabsKvt)), parsed(text));
}

TEST(Relayout, ZirArticleBecomesATwoColumnArticle) {
  const std::string zir = sectionText(
      {Rec(0, "Header"), Rec(0, ""), Rec(0, "PART 1 - GENERAL", 0, "****************"), Rec(0, ""),
       Rec(0, "1.1 RELATED REQUIREMENTS", 0, "________________________"),
       Rec(1, ".1   Section 01330 - Submittal Procedures."), Rec(1, ".2   Section 09220."), Rec(2, "Plaster."),
       Rec(0, ""), Rec(1, "SPEC NOTE: Keep.", 1, "_________")},
      Tabs::kZir);
  const std::string kvt = relayout(zir, section::kTabsKvt);
  EXPECT_EQ(kvt.substr(0, 48), signatureLineWithTabs(signatureLine(Tabs::kZir), section::kTabsKvt));
  std::vector<std::string> records;
  for (const std::string& r : splitRecords(kvt.substr(48))) records.push_back(escaped(r));
  EXPECT_EQ(records, (std::vector<std::string>{
                         line0("Header"), line0(""), line0("PART 1 - GENERAL"), "@****************", line0(""),
                         line0(margin("1.1  RELATED", ".1   Section 01330 - Submittal Procedures.")), "@____________",
                         line0(margin("     REQUIREMENTS", ".2   Section 09220.")), "@     ____________",
                         tabbed(2, "Plaster."), line0(""), tabbed(1, "SPEC NOTE: Keep."), "A_________"}));
}

// These inputs must come back byte for byte, not just as equal elements. Above all, a text without
// a signature line must not be given one.
TEST(Relayout, HeaderOfOneEmptyLineStaysAndEmptyInputsComeBackAsTheyWere) {
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"header of one empty line", sectionText({Rec(0, ""), Rec(0, "PART 1 - GENERAL"), Rec(0, ""),
                                                Rec(1, ".1   Text.")})},
      {"only blank lines", sectionText({Rec(0, ""), Rec(0, ""), Rec(0, "")})},
      {"signature line only", signatureLine()},
      {"no signature line", recordBytes({Rec(0, "Header"), Rec(0, ""), Rec(1, ".1   Text.")})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(escaped(relayout(c.text, section::kTabsKvt)), escaped(c.text));
  }
}

// The signature line goes into the prefix reserved by joinSectionText, so its length is bound by
// the same limit. This one has 1104 bytes: 2 at the start, 1100 x's and CR LF. As there, the
// output is emptied on refusal.
TEST(Relayout, SignatureLineLongerThanAPrefixIsRefused) {
  std::string text("\x00\x03", 2);
  text += std::string(1100, 'x') + "\r\n" + recordBytes({Rec(0, "Header")});
  std::string out = "old";
  EXPECT_EQ(relayoutSection(text, section::kTabsKvt, out), kPrefixTooLong);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace kvt::convert
