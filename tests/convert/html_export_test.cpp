// The HTML exporter: characters, attributes, the two-column table layout,
// indentation, the marks of spec notes, option fields and comparison
// changes, and whole pages built from section texts.
#include "convert/html_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/section_reading.h"
#include "section/element.h"
#include "section/tab_format.h"
#include "section_text_builder.h"

namespace kvt::convert {
namespace {

using namespace kvt::convert::testing;
using section::Element;
using section::MetaList;

// The exact line the exporter writes to open a table. Pages are compared line by line, so a change
// of its style has to be made here as well.
const std::string kTable =
    "<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
    "style=\"font-family: Courier New; font-size: 8pt\">";

// Follows the full route from section text to elements to page lines. The parser is held in a
// variable because the element list is reached through it and is needed until the page is built.
std::vector<std::string> pageOf(const std::string& text) {
  const auto parser = buildElementList(text, readingOf(text));
  return elementListToHtml(parser->elements(), false);
}

// Leaves the parser out, so a test can set kind, code, match state and link itself.
std::vector<std::string> pageOf(const std::vector<Element>& elements, bool useLinks = false) {
  MetaList list;
  for (const Element& e : elements) list.append(e);
  return elementListToHtml(list, useLinks);
}

// Where `lines` appear one after another in `page`; npos when they do not.
std::size_t find(const std::vector<std::string>& page, const std::vector<std::string>& lines) {
  if (lines.size() > page.size()) return std::string::npos;
  // Lines must be equal in full and follow each other without a gap; the index of the first such
  // place is returned.
  for (std::size_t i = 0; i + lines.size() <= page.size(); ++i) {
    if (std::equal(lines.begin(), lines.end(), page.begin() + static_cast<std::ptrdiff_t>(i))) return i;
  }
  return std::string::npos;
}

// Ends every line with a line break, for searches across the page and for failure output.
std::string joined(const std::vector<std::string>& page) {
  std::string s;
  for (const std::string& l : page) s += l + "\n";
  return s;
}

std::size_t count(const std::string& haystack, std::string_view needle) {
  std::size_t n = 0;
  // The search goes on one character after each hit, so overlapping hits would count too; tags
  // cannot overlap themselves.
  for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

// The page's table elements open and close in pairs.
void expectBalancedTables(const std::vector<std::string>& page) {
  // Only the numbers of opening and closing tags are compared, not their nesting. Cells are
  // counted by "<td" without the bracket, because some carry a width or alignment.
  const std::string s = joined(page);
  EXPECT_EQ(count(s, "<table "), count(s, "</table>")) << s;
  EXPECT_EQ(count(s, "<tr>"), count(s, "</tr>")) << s;
  EXPECT_EQ(count(s, "<td"), count(s, "</td>")) << s;
  EXPECT_EQ(count(s, "<strike>"), count(s, "</strike>")) << s;
  EXPECT_EQ(count(s, "<em>"), count(s, "</em>")) << s;
}

// Sets the first and third of the four texts and leaves the other two empty. The match state and
// link keep their initial values, for the tests to change.
Element make(int kind, int code, std::string_view number, std::string_view text) {
  Element e;
  e.kind = kind;
  e.code = code;
  e.setTexts(number, {}, text, {});
  return e;
}

// ---- Characters and attributes -------------------------------------------------

TEST(HtmlCharacters, ByteToMarkupTable) {
  const struct {
    // Unsigned, so that codes from 0x80 up stay positive when compared and when printed as a
    // number.
    unsigned char byte;
    std::string html;
  } cases[] = {
      {0x01, " "},        {0x09, " "},        {'"', "&quot;"},   {'&', "&amp;"},   {'\'', "'"},
      {'<', "&lt;"},      {'>', "&gt;"},      {'a', "a"},        {'~', "~"},       {0x7F, "\x7F"},
      {'[', "<FONT COLOR=RED>[</FONT>"},      {']', "<FONT COLOR=RED>]</FONT>"},
      {0x80, "&Ccedil;"}, {0x82, "&eacute;"}, {0x8A, "&egrave;"}, {0x90, "&Eacute;"}, {0x9A, "&Uuml;"},
      {0x9B, "&cent;"},   {0x9C, "&pound;"},  {0x9D, "&yen;"},   {0xA0, "&aacute;"}, {0xA3, "&uacute;"},
      {0xA4, "<sub>6</sub>"}, {0xA9, "<sub>1</sub>"}, {0xAA, "<sub>0</sub>"}, {0xAD, "<sub>9</sub>"},
      {0xAB, "&frac12;"}, {0xAC, "&frac14;"}, {0xAE, "&laquo"},  {0xAF, "&raquo"},
      {0xB0, "&nbsp;"},   {0xFF, "&nbsp;"},   {0xE0, "<sup>0</sup>"}, {0xE1, "<sup>1</sup>"},
      {0xE2, "<sup>-</sup>"}, {0xE4, "<sup>4</sup>"}, {0xE9, "<sup>9</sup>"}, {0xFC, "<sup>3</sup>"},
      {0xFD, "<sup>2</sup>"}, {0xF6, "&divide"},  {0xF8, "&deg;"},  {0xFA, "&middot;"},
      // The plus-minus sign needs the entity a browser knows.
      {0xF1, "&plusmn;"},
      // Bytes outside the table are written as they are.
      {0x9E, "\x9E"},     {0xE3, "\xE3"},     {0xB1, "\xB1"},    {0xFE, "\xFE"},
  };
  HTMLExport h;
  // One exporter serves all bytes, so the result for a byte must not depend on those before it.
  for (const auto& c : cases) EXPECT_EQ(h.convertChar(c.byte), c.html) << "byte " << int(c.byte);
}

TEST(HtmlCharacters, TextAndOptionFieldsInAParagraph) {
  // Two kinds of brackets in one line: around "x" each bracket is coloured by itself and the
  // letter stays plain, while a field of underscores is coloured as a whole.
  const auto page = pageOf(sectionText({Rec(0, "H"), Rec(0, ""), Rec(1, ".1   a < b & c [x] [______] end")}));
  EXPECT_NE(find(page, {"&nbsp;&nbsp;a &lt; b &amp; c <FONT COLOR=RED>[</FONT>x<FONT COLOR=RED>]</FONT> "
                        "<FONT COLOR=RED>[______]</FONT> end<br>"}),
            std::string::npos)
      << joined(page);
}

// Bit 1 is bold and bit 2 is underline, and only bits that differ give a tag: 2 to 3 adds just
// <B>. Underline comes before bold both when opening and closing, so 1 to 2 gives <U></B>. A
// current value of 255 acts as if nothing were open.
TEST(HtmlAttributes, UnderlineThenBoldAndFlush) {
  const struct {
    int current, wanted;
    bool flush;
    std::string out;        // appended to the line being built
    std::string written;    // a line written on the way, or empty
  } cases[] = {
      {0, 0, false, "", ""},        {0, 1, false, "<B>", ""},       {1, 0, false, "</B>", ""},
      {0, 2, false, "<U>", ""},     {2, 0, false, "</U>", ""},      {0, 3, false, "<U><B>", ""},
      {3, 0, false, "</U></B>", ""}, {1, 2, false, "<U></B>", ""},  {2, 3, false, "<B>", ""},
      {0, 1, true, "", "x<B>"},     {1, 0, true, "</B>", ""},       {255, 2, false, "<U>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " to " + std::to_string(c.wanted) + (c.flush ? " flush" : ""));
    HTMLExport h;
    std::string out = "x";
    // The return value is the new current state, which the caller has to keep for the next change.
    EXPECT_EQ(h.changeAttributes(out, c.current, c.wanted, c.flush), c.wanted);
    if (c.written.empty()) {
      EXPECT_EQ(out, "x" + c.out);
      EXPECT_TRUE(h.output().empty());
    } else {
      // With flush, an opening tag ends the line: "x<B>" is written out and the buffer starts
      // empty. A closing tag stays in the buffer, as the row 1 to 0 shows.
      EXPECT_EQ(out, c.out);
      EXPECT_EQ(h.output(), std::vector<std::string>{c.written});
    }
  }
}

// ---- Layout ----------------------------------------------------------------------

TEST(HtmlLayout, EveryChangeOfColumn) {
  // These are the cell openings of the three layouts: 1 is the narrow left column, 2 the right
  // column and 3 a single cell over the full width. Layout 0 means that no table is open.
  const std::string l = "    <td width=170 valign=top>";
  const std::string r = "    <td>";
  const std::string w = "    <td valign=top>";
  const std::string e = "    </td>";
  // Going from 1 to 2 stays in the row, and 2 or 3 to itself writes nothing, but 1 to 1 starts a
  // new row, because each heading needs its own. Layout 3 has one cell per row, so entering or
  // leaving it for another column closes the table and opens a new one. A row left from column 1
  // gets an empty right cell first.
  const struct {
    int from, to;
    std::vector<std::string> lines;
  } cases[] = {
      {0, 0, {}},
      {1, 0, {e, "    <td></td>", "  </tr>", "</table>"}},
      {2, 0, {e, "  </tr>", "</table>"}},
      {3, 0, {e, "  </tr>", "</table>"}},
      {0, 1, {kTable, "  <tr>", l}},
      {1, 1, {e, "    <td></td>", "  </tr>", "  <tr>", l}},
      {2, 1, {e, "  </tr>", "  <tr>", l}},
      {3, 1, {e, "  </tr>", "</table>", kTable, "  <tr>", l}},
      {0, 2, {kTable, "  <tr>", "    <td width=170 valign=top></td>", r}},
      {1, 2, {e, r}},
      {2, 2, {}},
      {3, 2, {e, "  </tr>", "</table>", kTable, "  <tr>", "    <td width=170 valign=top></td>", r}},
      {0, 3, {kTable, "  <tr>", w}},
      {1, 3, {e, "    <td></td>", "  </tr>", "</table>", kTable, "  <tr>", w}},
      {2, 3, {e, "  </tr>", "</table>", kTable, "  <tr>", w}},
      {3, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    HTMLExport h;
    h.setLayout(c.from);
    // The first call only sets up the starting layout; its lines are skipped, so the comparison
    // sees just the change.
    const std::size_t before = h.output().size();
    h.setLayout(c.to);
    EXPECT_EQ(std::vector<std::string>(h.output().begin() + static_cast<std::ptrdiff_t>(before), h.output().end()),
              c.lines);
  }
}

TEST(HtmlLayout, IndentationOfParagraphLevelsAndBlankLines) {
  // Level 1 is indented by four spaces only after its first line, level 2 by four on every line
  // and level 3 by nine. The undefined tab format gives no indentation.
  const struct {
    int format, code, firstLine;
    std::string line;
  } cases[] = {
      {section::kTabsKvt, 1, 1, ""},
      {section::kTabsKvt, 1, 0, "&nbsp;&nbsp;&nbsp;&nbsp;"},
      {section::kTabsKvt, 2, 1, "&nbsp;&nbsp;&nbsp;&nbsp;"},
      {section::kTabsKvt, 2, 0, "&nbsp;&nbsp;&nbsp;&nbsp;"},
      {section::kTabsKvt, 3, 1, std::string(9 * 6, ' ')},  // filled in below
      {section::kTabsZir, 2, 1, "&nbsp;&nbsp;&nbsp;&nbsp;"},
      {section::kTabsUndefined, 2, 1, ""},
      {section::kTabsKvt, section::kCodeBlnkPart, 0, "&nbsp;<br>"},
      {section::kTabsKvt, section::kCodeBlnkFull, 0, "&nbsp;<br>"},
  };
  // Taken by value, because the expected text for level 3 is put in here, one entity for each of
  // its nine columns.
  for (auto c : cases) {
    if (c.code == 3) {
      c.line.clear();
      for (int i = 0; i < 9; ++i) c.line += "&nbsp;";
    }
    SCOPED_TRACE("format " + std::to_string(c.format) + " code " + std::to_string(c.code));
    HTMLExport h;
    h.setOutputFormat(c.format);
    h.beginItem(c.code, c.firstLine);
    // An empty expected text still means one written line, which is not the same as writing
    // nothing.
    EXPECT_EQ(h.output(), std::vector<std::string>{c.line});
  }
  // These codes must add no line at all, not even an empty one.
  for (const int code : {0, int(section::kCodeSpecNote), int(section::kCodeTable), int(section::kCodeTitle), 11}) {
    HTMLExport h;
    h.beginItem(code, 1);
    EXPECT_TRUE(h.output().empty()) << "code " << code;
  }
}

// Number and spaces together fill four columns: ".1" has length 2 and gets two spaces, ".10" gets
// one. From length 4 on nothing is added.
TEST(HtmlLayout, SpacesAfterAParagraphNumber) {
  const struct {
    int length;
    std::string out;
  } cases[] = {{1, "&nbsp;&nbsp;&nbsp;"}, {2, "&nbsp;&nbsp;"}, {3, "&nbsp;"}, {4, ""}, {6, ""}};
  for (const auto& c : cases) {
    HTMLExport h;
    std::string out;
    h.afterNumber(out, c.length);
    EXPECT_EQ(out, c.out) << c.length;
  }
}

// ---- Pages -----------------------------------------------------------------------

TEST(HtmlPage, HeaderBodyAndEnd) {
  // The fourth value of a record marks attributes by position: "____" underlines the first four
  // characters, so "A-KV" is underlined and the rest is not. The row of stars makes the heading
  // bold. The empty third record ends the header and is shown as the first blank line of the body.
  const auto page = pageOf(sectionText({Rec(0, "A-KVT01234++", 0, "____"), Rec(0, "Project    Page 3"),
                                        Rec(0, ""), Rec(0, "PART 1 - GENERAL", 0, "****************"),
                                        Rec(0, ""), Rec(0, margin("1.1  SUMMARY", ".1   Widgets.")),
                                        Rec(2, ".1   Small widgets."), Rec(1, "SPEC NOTE: Check.")}));
  // The page is compared as a whole, so the order of tags counts. The part heading and the article
  // each start a row in the left column. The article's first paragraph moves to the right cell of
  // the same row, and the second stays there. The page field changes from 3 to 1, and the blue
  // colour of the spec note is closed on a line of its own.
  const std::vector<std::string> expected = {
      "<HTML><HEAD>",
      "<TITLE>\n</TITLE></HEAD><BODY><PRE style=\"font-family: Courier New; font-size: 8pt\">",
      // A header line with attributes keeps its text; the page field shows
      // the page number.
      "<U>A-KV</U>T01234++",
      "Project    Page 1",
      "</font></PRE>",
      kTable,
      "  <tr>",
      "    <td width=170 valign=top></td>",
      "    <td>",
      "&nbsp;<br>",
      "    </td>",
      "  </tr>",
      "  <tr>",
      "    <td width=170 valign=top>",
      "<B>",
      "PART 1 - GENERAL</B>",
      "&nbsp;<br>",
      "    </td>",
      "    <td></td>",
      "  </tr>",
      "  <tr>",
      "    <td width=170 valign=top>",
      "1.1  ",
      "SUMMARY",
      "    </td>",
      "    <td>",
      "",
      ".1",
      "&nbsp;&nbsp;Widgets.<br>",
      "&nbsp;&nbsp;&nbsp;&nbsp;",
      ".1",
      "&nbsp;&nbsp;Small widgets.<br>",
      "<FONT COLOR=BLUE>SPEC NOTE: Check.<br>",
      "</FONT>",
      "    </td>",
      "  </tr>",
      "</table>",
      "</BODY></HTML>",
  };
  EXPECT_EQ(page, expected) << joined(page);
}

TEST(HtmlPage, PageTitleIsEscaped) {
  HTMLExport h;
  h.setPageTitle("01234 <Widgets> & \"Co\"");
  MetaList list;
  h.emitPage(list, false);
  ASSERT_GE(h.output().size(), 2u);
  // Only the start is compared, since the line goes on after the title. The title shares the
  // escapes of the text, quotation marks included.
  EXPECT_TRUE(h.output()[1].starts_with("<TITLE>01234 &lt;Widgets&gt; &amp; &quot;Co&quot;\n</TITLE>"))
      << h.output()[1];
}

TEST(HtmlPage, WithoutHeaderThePreformattedBlockIsClosedFirst) {
  // Three ways to have no header text: no elements, a header with only an empty line, and a list
  // that starts with a paragraph.
  for (const auto& [label, page] :
       {std::pair{"empty list", pageOf(std::vector<Element>{})},
        std::pair{"header of one empty line", pageOf(sectionText({Rec(0, ""), Rec(1, ".1   Text.")}))},
        std::pair{"no header element", pageOf({make(section::kKindPara, 1, ".1", "Text.")})}}) {
    SCOPED_TRACE(label);
    ASSERT_GE(page.size(), 3u);
    // Index 2 comes straight after the two opening lines, so nothing was written inside the
    // preformatted block before it was closed.
    EXPECT_EQ(page[2], "</font></PRE>");
    EXPECT_EQ(page.back(), "</BODY></HTML>");
    expectBalancedTables(page);
  }
}

TEST(HtmlPage, FreeTextAndTablesKeepTheirColumns) {
  // Text at column 5 has four spaces before it, and both spaces between A and B are kept as fixed
  // ones; a browser would otherwise fold them into one. It goes into the full-width layout.
  const auto page = pageOf(sectionText({Rec(0, "H"), Rec(0, ""), Rec(0, at(5, "A  B")), Rec(0, "$PAGE")}));
  EXPECT_NE(find(page, {kTable, "  <tr>", "    <td valign=top>", "&nbsp;&nbsp;&nbsp;&nbsp;A&nbsp;&nbsp;B<br>"}),
            std::string::npos)
      << joined(page);
  EXPECT_EQ(joined(page).find("PAGE"), std::string::npos) << "directives are not shown";
}

TEST(HtmlPage, SampleIsBalanced) {
  // If the sample could not be opened, the text would be empty and the searches below would fail,
  // so a missing file does not pass unnoticed.
  std::ifstream in(std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  const auto page = pageOf(s.str());
  expectBalancedTables(page);
  const std::string html = joined(page);
  // The degree sign of the sample comes out as an entity, so the character table is applied to
  // real text too.
  EXPECT_NE(html.find("10&deg;C"), std::string::npos);
  EXPECT_NE(html.find("<FONT COLOR=BLUE>SPEC NOTE</U>"), std::string::npos);
}

// ---- Comparison marks ------------------------------------------------------------

TEST(HtmlChanges, AddedAndRemovedElementsAreWrapped) {
  // Text found only on this side is shown green, strong and emphasised; text found only on the
  // other side is purple and struck out. The tags close in the reverse order of opening.
  Element added = make(section::kKindPara, 1, ".2", "New.");
  added.matchState = section::kOnlyThis;
  Element removed = make(section::kKindPara, 1, ".3", "Old.");
  removed.matchState = section::kOnlyOther;
  Element kept = make(section::kKindPara, 1, ".1", "Kept.");
  kept.matchState = section::kMatchFront;
  const auto page = pageOf({kept, added, removed});
  // The empty line is the indentation of a level 1 first line, which is none. The mark therefore
  // opens before the indentation and closes after the text.
  EXPECT_NE(find(page, {"<font color=\"#006600\"><strong><em>", "", ".2", "&nbsp;&nbsp;New.<br>",
                        "</em></strong></font>"}),
            std::string::npos)
      << joined(page);
  EXPECT_NE(find(page, {"<strike><font color=\"#800080\">", "", ".3", "&nbsp;&nbsp;Old.<br>", "</font></strike>"}),
            std::string::npos)
      << joined(page);
  // The kept paragraph sits directly between the cell opening and the mark of the next element,
  // which leaves no room for a mark of its own.
  EXPECT_NE(find(page, {"    <td>", "", ".1", "&nbsp;&nbsp;Kept.<br>", "<font color=\"#006600\"><strong><em>"}),
            std::string::npos)
      << "no mark around kept text";
}

TEST(HtmlChanges, MarkOfAPartHeadingStaysInsideItsCell) {
  // The heading moves from the right column to the left, so the layout changes just as its mark is
  // due.
  Element part = make(section::kKindPart, section::kCodePart, "2", "PART 2 - PRODUCTS");
  part.matchState = section::kOnlyOther;
  const auto page = pageOf({make(section::kKindPara, 1, ".1", "Text."), part});
  // The cell has to be opened before the mark. The other way round, the strike-out would begin in
  // one cell and end in another.
  const auto cell = find(page, {"    <td width=170 valign=top>", "<strike><font color=\"#800080\">",
                                "PART 2 - PRODUCTS", "</font></strike>"});
  EXPECT_NE(cell, std::string::npos) << joined(page);
  expectBalancedTables(page);
}

TEST(HtmlChanges, LinkedElementsAreShownInTheirPlace) {
  Element french = make(section::kKindPara, 1, ".1", "Texte.");
  french.matchState = section::kOnlyOther;
  MetaList other;
  // The link needs the address of the element inside `other`, so that list has to stay alive while
  // the page is built.
  Element* f = other.append(french);
  Element english = make(section::kKindPara, 1, ".1", "Text.");
  english.link = f;
  MetaList list;
  list.append(english);
  const auto withLinks = elementListToHtml(list, true);
  // With links on, the linked element takes the place of its partner and brings its own match
  // state, hence the strike-out around the French text.
  EXPECT_NE(find(withLinks, {"<strike><font color=\"#800080\">", "", ".1", "&nbsp;&nbsp;Texte.<br>"}),
            std::string::npos)
      << joined(withLinks);
  // With links off, the same list shows its own text and the link has no effect.
  const auto without = elementListToHtml(list, false);
  EXPECT_NE(find(without, {".1", "&nbsp;&nbsp;Text.<br>"}), std::string::npos);
}

}  // namespace
}  // namespace kvt::convert
