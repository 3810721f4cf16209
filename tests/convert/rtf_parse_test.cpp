// The RTF reader: body paragraphs and header lines out of small documents,
// the escapes and quotes, skipped destinations, and every kind of broken
// document ending with its message.
#include "convert/rtf_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvt::convert {
namespace {

// Each paragraph ends with CR LF, even the last one without \par. \pard after text also ends a
// paragraph, but directly after \par it adds no empty one. Table cells end in a tab and rows in a
// line end. \bin3 skips three bytes by count, so the braces among them open no groups, and reading
// stops at the brace that closes the document.
TEST(RTFParse, BodyParagraphs) {
  const struct {
    std::string rtf;
    std::string body;
  } cases[] = {
      {"{\\rtf1 Hello\\par World\\par}", "Hello\r\nWorld\r\n"},
      {"{\\rtf1 last paragraph without mark}", "last paragraph without mark\r\n"},
      {"{\\rtf1\\pard First\\par\\pard Second}", "First\r\nSecond\r\n"},
      {"{\\rtf1 a\\pard b}", "a\r\nb\r\n"},
      {"{\\rtf1 .1\\tab Text}", ".1\tText\r\n"},
      {"{\\rtf1 caf\\'e9 \\'4}", "caf\xe9 4\r\n"},
      {"{\\rtf1 \\\\ \\{x\\}}", "\\ {x}\r\n"},
      {"{\\rtf1 \\lquote a\\rquote  \\ldblquote b\\rdblquote}", "'a' \"b\"\r\n"},
      {"{\\rtf1 \\uc1\\u8220\\'93x\\u8221?}", "\"x\"\r\n"},
      {"{\\rtf1 2.1\\~General}", "2.1\xa0General\r\n"},
      {"{\\rtf1 line\r\nend}", "lineend\r\n"},
      {"{\\rtf1 cell one\\cell two\\cell\\row next}", "cell one\ttwo\t\r\nnext\r\n"},
      {"{\\rtf1{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red0;}{\\stylesheet{\\s1 Heading;}}{\\info{\\title T}}Body}",
       "Body\r\n"},
      {"{\\rtf1{\\*\\generator LibreOffice;}{\\pict\\bin3 {{{}x}", "x\r\n"},
      {"{\\rtf1 a{\\footer foot\\par}b}", "ab\r\n"},
      {"{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}}", "7\r\n"},
      {"{\\rtf1 x} trailing text}}", "x\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtf);
    RTFParse p(c.rtf);
    // The first message is printed on failure; the test for an empty list keeps messages()[0] from
    // reading past its end.
    ASSERT_EQ(p.parseDocument(), kRtfOk) << (p.messages().empty() ? "" : p.messages()[0]);
    EXPECT_EQ(p.bodyText(), c.body);
    EXPECT_TRUE(p.messages().empty());
  }
}

// Header lines come without line ends, body paragraphs with them. Neither the font table, the used
// header nor the skipped \headerr group may leave text in the body.
TEST(RTFParse, HeaderLinesComeFromTheFirstHeaderGroup) {
  RTFParse p(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}}"
      "{\\header\\pard Veltrian\\tab Section 09910\\par Master\\par}"
      "{\\headerr ignored\\par}"
      "Body text\\par}");
  ASSERT_EQ(p.parseDocument(), kRtfOk);
  EXPECT_EQ(p.headerLines(), (std::vector<std::string>{"Veltrian\tSection 09910", "Master"}));
  EXPECT_EQ(p.bodyText(), "Body text\r\n");
  EXPECT_EQ(p.bodyLineCount(), 1u);
}

TEST(RTFParse, UnderlineIsNoticedPerParagraph) {
  RTFParse p("{\\rtf1 {\\ul PART 1}\\par plain \\ul\\ulnone  text\\par {\\ul0 no}\\par}");
  ASSERT_EQ(p.parseDocument(), kRtfOk);
  EXPECT_TRUE(p.underlined(0));
  EXPECT_FALSE(p.underlined(1));
  EXPECT_FALSE(p.underlined(2));
  // An index past the last paragraph answers false and needs no check by the caller.
  EXPECT_FALSE(p.underlined(99));
}

TEST(RTFParse, BrokenDocumentsEndWithTheirMessage) {
  // Forty letters, over the limit of 32. Counted from 0, the backslash stands at byte 7 and the
  // word begins at byte 8, the position in the message.
  const std::string longWord = "{\\rtf1 \\" + std::string(40, 'a') + " x}";
  // A broken header gives two messages, the inner one first. In the nesting case the run of braces
  // starts at byte 7; with the document's own group, 255 of them fill 256 levels, and the next
  // stands at byte 262.
  const struct {
    std::string rtf;
    int rc;
    std::vector<std::string> messages;
  } cases[] = {
      {"{\\rtf1{\\fonttbl{\\f0 Arial;}", kRtfEndOfFile, {"RTFParse::parseFontTbl: End-of-file encountered."}},
      {"{\\rtf1{\\colortbl;\\red0", kRtfEndOfFile, {"RTFParse::parseColorTbl: End-of-file encountered."}},
      {"{\\rtf1{\\stylesheet{\\s0 N;}", kRtfEndOfFile, {"RTFParse::parseStyleSheet: End-of-file encountered."}},
      {"{\\rtf1{\\info{\\title x}", kRtfEndOfFile, {"RTFParse::parseInfo: End-of-file encountered."}},
      {"{\\rtf1{\\header Section 1\\par",
       kRtfEndOfFile,
       {"RTFParse::parseHeader: End-of-file encountered.", "RTFParse::parseDocument: Error processing header text."}},
      {"{\\rtf1 body {\\b bold", kRtfEndOfFile, {"RTFParse::parseDocument: End-of-file encountered."}},
      {"{\\rtf1{\\pict\\bin999 ab}}", kRtfEndOfFile, {"RTFParse::parseDocument: End-of-file encountered."}},
      {longWord, kRtfBadControlWord, {"RTFParse::parseDocument: Control word longer than 32 letters at byte 8."}},
      {"{\\rtf1 \\fs123456789012 x}",
       kRtfBadControlWord,
       {"RTFParse::parseDocument: Parameter of \\fs longer than 10 characters at byte 8."}},
      {"{\\rtf1 " + std::string(300, '{'), kRtfTooDeep,
       {"RTFParse::parseDocument: Groups nested deeper than 256 levels at byte 262."}},
      {"MZ\x90\x00", kRtfNotRtf, {"RTFParse::parseDocument: The text does not begin with \"{\\rtf\"."}},
  };
  for (const auto& c : cases) {
    // Cut to 40 characters so that the case of 300 braces does not flood the output.
    SCOPED_TRACE(c.rtf.substr(0, 40));
    RTFParse p(c.rtf);
    EXPECT_EQ(p.parseDocument(), c.rc);
    if (!c.messages.empty()) {
      EXPECT_EQ(p.messages(), c.messages);
    }
    EXPECT_FALSE(p.messages().empty());
  }
}

// A document cut at the converted-text limit keeps the body read so far; its
// header must still be whole.
TEST(RTFParse, CutDocumentKeepsItsBody) {
  // The second argument says that the text was cut, so the open group at the end is accepted and
  // the unfinished paragraph still gets its CR LF.
  RTFParse cut("{\\rtf1 First\\par Sec", true);
  ASSERT_EQ(cut.parseDocument(), kRtfOk);
  EXPECT_EQ(cut.bodyText(), "First\r\nSec\r\n");
  // The same flag does not excuse an unfinished header, which still ends in kRtfEndOfFile.
  RTFParse cutHeader("{\\rtf1{\\header Sect", true);
  EXPECT_EQ(cutHeader.parseDocument(), kRtfEndOfFile);
}

}  // namespace
}  // namespace kvt::convert
