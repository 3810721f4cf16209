// CALS tables written as section text: width fitting, placement, rows and
// underlines, titles, the attribute and structure diagnostics, and hostile
// tables that must be left out or mended without stopping the section.
#include <gtest/gtest.h>

#include "sgml/cals_fit.h"
#include "sgml/cals_model.h"
#include "sgml/sgml_parser.h"

namespace kvt::sgml {
namespace {

// A full-width underline. A table whose columns and blanks add up to 72 has its rule compared with
// this string, which fills the whole line.
const std::string kRule72 = std::string(72, '_');

// ---- Width fitting -----------------------------------------------------------------

TEST(CalsTableFit, WidthsFromDeclarationsOrEntries) {
  // In each row the expected width is the sum of the column widths plus the blanks between them:
  // {21, 21, 14, 7} with 2 blanks is 63 + 3 * 2 = 69, and fourteen columns of 4 with 1 blank are
  // 56 + 13 = 69. A changed expectation has to keep this sum and stay within 72.
  const struct {
    const char* label;
    std::vector<int> declared;
    // Handed over separately from the column widths and not derived from them here, so a case has
    // to give both.
    int declaredWidth;
    // The length of the longest entry per column. It matters only when the declarations cannot be
    // used. In the 40, 40, 30 case the text needs 110 + 4 = 114 characters, 42 too many for the
    // line, so each of the three columns gives up 14 and the result is 26, 26, 16.
    std::vector<int> actual;
    // Tells which set of widths won. One undeclared column among declared ones is enough to turn
    // to the entries, as in {10, 0, 10}, and so is a declared total beyond the line.
    WidthSource source;
    std::vector<int> widths;
    int width;
    // Normally 2. It drops to 1 only for groups that two blanks would keep over the line even
    // after reduction, so it has to be checked together with the widths.
    int space;
    // Compared in full, leading blanks included. It is empty when the declared widths are used, so
    // a note appears only where the widths came from the entries.
    const char* note;
  } cases[] = {
      {"20PT columns after the division by 12", {1, 1, 1}, 7, {30, 30, 30}, WidthSource::kDeclared, {1, 1, 1}, 7, 2, ""},
      {"proportional widths taken as they are", {20, 20, 28}, 72, {5, 5, 5}, WidthSource::kDeclared, {20, 20, 28}, 72,
       2, ""},
      {"declared too wide: the entries fit side by side", {100, 100, 100}, 304, {10, 20, 30}, WidthSource::kActual,
       {10, 20, 30}, 64, 2, "      NOTE: set width to 64 by summing actual widths."},
      {"a remainder of exactly l / 2 does not round up", {100, 100, 100, 100, 100}, 508, {10, 15, 15, 15, 15},
       WidthSource::kActual, {8, 13, 13, 13, 13}, 68, 2, "      NOTE: set width to 68 by reducing actual widths."},
      {"a column without a declared width", {10, 0, 10}, 22, {5, 5, 5}, WidthSource::kActual, {5, 5, 5}, 19, 2,
       "      NOTE: set width to 19 by summing actual widths."},
      {"l = 10: gives up at t = 2 with m = 8, fits at t = 3 with m = 7", {100, 100, 100, 100}, 406, {30, 30, 20, 10},
       WidthSource::kActual, {21, 21, 14, 7}, 69, 2,
       "      NOTE: set width to 69 by reducing actual widths, min=7 col_space=2."},
      {"reduced proportionally at the first minimum", {100, 100, 100}, 304, {40, 40, 30}, WidthSource::kActual,
       {26, 26, 16}, 72, 2, "      NOTE: set width to 72 by reducing actual widths."},
      {"fits only with one blank between columns", {0, 0, 0, 0, 1}, 9, {9, 9, 9, 9, 84}, WidthSource::kActual,
       {5, 5, 5, 5, 48}, 72, 1, "      NOTE: set width to 72 by reducing actual widths, min=5 col_space=1."},
      {"cut to the minimum", {0, 0, 0, 0, 1}, 9, {9, 9, 9, 9, 90}, WidthSource::kActual, {8, 8, 8, 8, 8}, 44, 1,
       "      NOTE: set width to 44 by reducing actual widths to 5 disproportionately, min=8 col_space=1."},
      {"a character off every column", std::vector<int>(14, 100), 1426, std::vector<int>(14, 6), WidthSource::kActual,
       std::vector<int>(14, 4), 69, 1,
       "      NOTE: set width to 69 by reducing actual widths to 2 disproportionately, min=5 col_space=1."},
  };
  for (const auto& c : cases) {
    const WidthFit fit = fitColumnWidths(c.declared, c.declaredWidth, c.actual);
    // The assertion ends the whole test, not just this case: the cases after a group that does not
    // fit are not run.
    ASSERT_TRUE(fit.fits) << c.label;
    EXPECT_EQ(fit.source, c.source) << c.label;
    EXPECT_EQ(fit.widths, c.widths) << c.label;
    EXPECT_EQ(fit.width, c.width) << c.label;
    EXPECT_EQ(fit.columnSpace, c.space) << c.label;
    EXPECT_EQ(fit.note, c.note) << c.label;
  }
}

// The least a column can take is one character, with one blank to its neighbour. Thirty-seven
// columns then need 37 + 36 = 73 characters, one more than the line has, although every entry is a
// single character. Thirty-six would need 71.
TEST(CalsTableFit, GroupsThatCannotBeFitted) {
  const struct {
    const char* label;
    std::vector<int> declared;
    int declaredWidth;
    std::vector<int> actual;
  } cases[] = {
      {"forty columns of ten", std::vector<int>(40, 10), 478, std::vector<int>(40, 10)},
      {"thirty-seven columns of one", std::vector<int>(37, 100), 3672, std::vector<int>(37, 1)},
      {"no columns", {}, -2, {}},
  };
  // For a group that does not fit only the refusal and the width are looked at; the widths and the
  // note are left open. With no columns the declared width is negative, 0 + 2 * (0 - 1) = -2, and
  // it comes back unchanged as well.
  for (const auto& c : cases) {
    const WidthFit fit = fitColumnWidths(c.declared, c.declaredWidth, c.actual);
    EXPECT_FALSE(fit.fits) << c.label;
    EXPECT_EQ(fit.width, c.declaredWidth) << c.label << ": the declared width is kept";
  }
}

// Entries at the measuring limit in two columns still have to end in a full line: the 72
// characters less 2 blanks leave 70, shared as 35 and 35. The declared widths are far beyond the
// line too, so neither source fits without reduction.
TEST(CalsTableFit, AbsurdWidthsAreStillBroughtIntoTheLine) {
  const WidthFit fit = fitColumnWidths({99999, 99999}, 199999, {kMaxMeasuredWidth, kMaxMeasuredWidth});
  ASSERT_TRUE(fit.fits);
  EXPECT_EQ(fit.widths, (std::vector<int>{35, 35}));
  EXPECT_EQ(fit.width, 72);

  // Differs from the {10, 0, 10} case above, where some columns are declared and the entries
  // decide. Here all three are undeclared, so the columns are to be made equal even though the
  // entries have been measured at 12, 0 and 3.
  const WidthFit none = fitColumnWidths({0, 0, 0}, 4, {12, 0, 3});
  EXPECT_TRUE(none.fits);
  EXPECT_EQ(none.source, WidthSource::kEqual) << "no column declares a width";
}

// The share of a column is (room + blanks) / columns, less its blanks: (72 + 2) / 3 = 24 gives 22.
// A share below 8 is raised to 8, so two columns in a room of 10 get 8 and not 4. If the result is
// wider than 72, it is lowered: twenty columns of 1 take 20 * 3 - 2 = 58, while columns of 2 would
// take 78. Twenty-five columns need 73 even at one character, so the answer is empty.
TEST(CalsTableFit, EqualColumns) {
  const struct {
    int columns;
    int room;
    std::vector<int> widths;
  } cases[] = {
      {3, 51, {15, 15, 15}},          // (51 + 2) / 3 = 17 a column
      {3, 72, {22, 22, 22}},          // full width
      {2, 10, {8, 8}},                // at least the minimum 8 plus the blanks
      {20, 51, std::vector<int>(20, 1)},  // lowered until 20 columns fit in 72
      {25, 51, {}},                   // one character each would not fit
      {0, 51, {}},
  };
  // The blanks between columns are fixed at 2 in this call. The function returns an empty vector,
  // not an error, for groups it cannot lay out, including one without columns.
  for (const auto& c : cases) {
    EXPECT_EQ(equalColumnWidths(c.columns, c.room, 2), c.widths) << c.columns << " columns in " << c.room;
  }
}

// ---- Section text --------------------------------------------------------------------

// The records of a section text: "L|text" for a text line of level L,
// "@L|____" for an attribute line.
std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    // Records end in CR LF. A last record without the pair runs to the end of the text, and a pair
    // at the very end does not add an empty record, because the loop stops once the position
    // reaches the size.
    const std::size_t end = text.find("\r\n", at);
    const std::string rec = text.substr(at, (end == std::string::npos ? text.size() : end) - at);
    at = end == std::string::npos ? text.size() : end + 2;
    // The first byte of a record holds its kind and level. It is read as unsigned so that a byte
    // above 0x7F does not turn negative and fall into the text branch.
    const auto lead = static_cast<unsigned char>(rec.empty() ? 0 : rec[0]);
    // Bytes from 0x40 up mark an attribute line, with the level as the excess: 0x45 becomes "@5|",
    // while a text line of level 5 has the byte 5 and becomes "5|". A blank line at level 0 is
    // therefore "0|", which is how the expectations show the line before and after a table.
    out.push_back((lead >= 0x40 ? "@" + std::to_string(lead - 0x40) : std::to_string(lead)) + "|" + rec.substr(1));
  }
  return out;
}

// Ends every line with a newline, the last one too. Comparing the joined strings makes a failure
// show a whole table instead of two vectors, and an expectation that spans several records can be
// searched for as one string.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// What one run of the parser leaves behind, copied out so that it stays valid after the parser is
// gone. Tests compare the lines exactly but look up log messages by substring.
struct Conversion {
  std::vector<std::string> lines;
  std::vector<std::string> log;
  // Matches any part of a log line, so an expectation may leave out the severity or the end of the
  // message. Leading blanks given in the expectation do count.
  bool logged(std::string_view text) const {
    for (const auto& l : log) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::string all() const { return joined(lines); }
  // The lines between the article's first numbered paragraph and its second.
  std::vector<std::string> table() const {
    // Finds the article by its number, which is the same in both languages, so French runs can use
    // this too.
    std::size_t from = 0;
    while (from < lines.size() && lines[from].find("|1.1 ") == std::string::npos) ++from;
    // When the article is not found this goes past the end of the lines; the search below then
    // does not start, and the result is empty.
    from += 2;  // the side heading's line and its underline
    // Stops at the label of the second paragraph. Without it the rest of the section is returned.
    // An entry whose text contains ".2" and three blanks would end the table early, so test tables
    // have to avoid that.
    std::size_t to = from;
    while (to < lines.size() && lines[to].find(".2   ") == std::string::npos) ++to;
    // The iterators are formed only for a range that is not empty. As the end never exceeds the
    // number of lines here, a start past the end cannot reach the iterator arithmetic.
    return from < to ? std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                                lines.begin() + static_cast<std::ptrdiff_t>(to))
                     : std::vector<std::string>{};
  }
};

// A section whose article 1.1 holds a numbered paragraph, `content`, and a
// second numbered paragraph.
std::string document(const std::string& content) {
  // The content is pasted in as raw markup without escaping, so a case can hold malformed
  // structure. The paragraph after it is the probe for recovery: if "1|.2   After." is in the
  // output, the table neither stopped the section nor disturbed the numbering.
  return "<sect id=\"s01355\"><header><no>01355</no><title><eng>Security</eng><fr>Securite</fr></title></header>\n"
         "<sectcon><aprvldt>2004-05-12</aprvldt>\n<general><para><title><eng>Schedule</eng><fr>Horaire</fr></title>\n"
         "<SubPara><text><eng>See table.</eng><fr>Voir le tableau.</fr></text></SubPara>\n" +
         content + "\n<SubPara><text><eng>After.</eng><fr>Apres.</fr></text></SubPara>\n</para></general></sectcon></sect>";
}

Conversion convert(const std::string& doc, int language = 0) {
  SGMLParser p;
  // Has to come before the conversion, since the messages of the run are read back from the log
  // afterwards.
  p.log().keepLines(true);
  p.setBuffer(doc);  // read in place: `doc` outlives the conversion
  std::string out;
  // Language 0 selects the English text and 1 the French.
  p.convertBuffer(language, out);
  // The records and log lines go into the result's own vectors before the local parser is
  // destroyed.
  return Conversion{records(out), p.log().lines()};
}

// Builds an entry with English text only. The attributes are placed directly after the tag name,
// so a caller has to start them with a blank, as in " morerows=\"1\"". The text is not escaped,
// which lets a case put further markup inside an entry.
std::string entry(const std::string& english, const std::string& attributes = "") {
  return "<entry" + attributes + "><eng>" + english + "</eng></entry>";
}

// A record of level L above 0 stands for 16 + 5 * L leading blanks, plus those still written in
// the text. A table of width 7 is centred in the 51 characters after the first 21: 21 + (51 - 7) /
// 2 = 43 blanks, written as level 5 (41) and two more. One wider than 51 moves left until it ends
// at column 72, so width 69 starts after 3 blanks. Equal columns are not centred: their 49
// characters begin right after the 21.
TEST(CalsTable, LayoutOfTheEdgeCases) {
  const struct {
    const char* label;
    std::string table;
    // In the tables here without a heading, the first line written is underlined, even in the
    // middle of a row, and the last line again; where both are the same line there is one rule.
    // With a heading the rule comes after its last row, and the body's first line gets none. Each
    // wrapped line has its own level: in the three-column table of 26, 26 and 16 the lone
    // "cccccccc" starts after 56 blanks, which is exactly level 8.
    std::vector<std::string> lines;
    // The width in the table message is the declared one, not the one written. Without any colspec
    // it is 0 + 2 * (0 - 1) = -2, although the equal columns come out 49 wide.
    const char* logLine;
  } cases[] = {
      {"20PT columns are 1 character wide, the table centred",
       "<table><tgroup cols=\"3\"><colspec colwidth=\"20PT\"><colspec colwidth=\"20pt\"><colspec colwidth=\"20PT\">"
       "<tbody><row>" + entry("A") + entry("B") + entry("C") + "</row></tbody></tgroup></table>",
       {"0|", "5|  A  B  C", "@5|  _______", "0|"},
       "   table number 1.1: cols=3 width=7"},
      {"proportional widths fill the line from column 1; the heading is underlined",
       "<table><tgroup cols=\"3\"><colspec colwidth=\"20*\"><colspec colwidth=\"20*\"><colspec colwidth=\"28*\">"
       "<thead><row>" + entry("Mark") + entry("Type") + entry("Set") + "</row></thead><tbody><row>" + entry("D1") +
           entry("Steel") + entry("HW-1") + "</row></tbody></tgroup></table>",
       {"0|", "0|Mark                  Type                  Set", "@0|" + kRule72,
        "0|D1                    Steel                 HW-1", "@0|" + kRule72, "0|"},
       "   table number 1.1: cols=3 width=72"},
      {"entries of 30, 30, 20 and 10 characters in 21, 21, 14 and 7",
       "<table><tgroup cols=\"4\"><colspec colwidth=\"100*\"><colspec colwidth=\"100*\"><colspec colwidth=\"100*\">"
       "<colspec colwidth=\"100*\"><tbody><row>" + entry(std::string(30, 'a')) + entry("bbbbbbbbb bbbbbbbbb bbbbbbbbb b") +
           entry("cccc cccc cccc cccc") + entry("dddd dddd.") + "</row></tbody></tgroup></table>",
       {"0|", "0|   aaaaaaaaaaaaaaaaaaaaa  bbbbbbbbb bbbbbbbbb     cccc cccc      dddd", "@0|   " + std::string(69, '_'),
        "0|   aaaaaaaaa              bbbbbbbbb b             cccc cccc      dddd.", "@0|   " + std::string(69, '_'),
        "0|"},
       "      NOTE: set width to 69 by reducing actual widths, min=7 col_space=2."},
      {"entries of 40, 40 and 30 characters in 26, 26 and 16",
       "<table><tgroup cols=\"3\"><colspec colwidth=\"900PT\"><colspec colwidth=\"900PT\"><colspec colwidth=\"900PT\">"
       "<tbody><row>" + entry("aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaa") + entry("bbbbbbbbbb bbbbbbbbbb bbbbbbbbbb bbbbbbb") +
           entry("cccccccccc cccccccccc cccccccc") + "</row></tbody></tgroup></table>",
       {"0|", "0|aaaaaaaaaa aaaaaaaaaa       bbbbbbbbbb bbbbbbbbbb       cccccccccc", "@0|" + kRule72,
        "0|aaaaaaaaaa aaaaaaa          bbbbbbbbbb bbbbbbb          cccccccccc", "8|cccccccc", "@0|" + kRule72, "0|"},
       "      NOTE: set width to 72 by reducing actual widths."},
      {"cols without colspec: equal columns, empty entries still take a line",
       "<table><tgroup cols=\"3\"><tbody><row><entry></entry><entry></entry><entry></entry></row><row>" + entry("x") +
           entry("y") + entry("z") + "</row></tbody></tgroup></table>",
       {"0|", "0|", "@1|" + std::string(49, '_'), "1|x                y                z", "@1|" + std::string(49, '_'), "0|"},
       "   table number 1.1: cols=3 width=-2"},
      {"valign bottom in a row of three lines; the title at the table's text column",
       "<table><title><eng>Door Schedule</eng><fr>Calendrier</fr></title><tgroup cols=\"3\"><colspec colwidth=\"10*\">"
       "<colspec colwidth=\"10*\"><colspec colwidth=\"10*\"><tbody><row>" + entry("alpha bravo charlie") +
           entry("HW-1", " valign=\"bottom\"") + entry("top") + "</row></tbody></tgroup></table>",
       {"0|", "1|Door Schedule", "2|   alpha                   top", "@2|   " + std::string(34, '_'), "2|   bravo",
        "2|   charlie     HW-1", "@2|   " + std::string(34, '_'), "0|"},
       "   table number 1.1: cols=3 width=34"},
      {"two heading rows are closed together; a foot closes the table after the body",
       "<table><tgroup cols=\"2\"><colspec colwidth=\"10*\"><colspec colwidth=\"10*\"><thead><row>" + entry("H1") +
           entry("H2") + "</row><row>" + entry("h1") + entry("h2") + "</row></thead><tfoot><row>" + entry("F1") +
           entry("F2") + "</row></tfoot><tbody><row>" + entry("B1") + entry("B2") + "</row><row>" + entry("b1") + entry("b2") +
           "</row></tbody></tgroup></table>",
       {"0|", "3|    H1          H2", "3|    h1          h2", "@3|    " + std::string(22, '_'), "3|    B1          B2",
        "3|    b1          b2", "@3|    " + std::string(22, '_'), "3|    F1          F2", "@3|    " + std::string(22, '_'), "0|"},
       "   table number 1.1: cols=2 width=22"},
      {"a span wraps across its columns and one blank per boundary",
       "<table><tgroup cols=\"3\"><colspec colname=\"c1\" colwidth=\"6*\"><colspec colname=\"c2\" colwidth=\"6*\">"
       "<colspec colname=\"c3\" colwidth=\"6*\"><spanspec spanname=\"s\" namest=\"c2\" nameend=\"c3\"><tbody><row>" +
           entry("one") + entry("span over two, rows", " spanname=\"s\"") + "</row><row>" + entry("a") + entry("b") +
           entry("c") + "</row></tbody></tgroup></table>",
       {"0|", "3|    one     span over", "@3|    " + std::string(22, '_'), "5|  two, rows",
        "3|    a       b       c", "@3|    " + std::string(22, '_'), "0|"},
       "   table number 1.1: cols=3 width=22"},
      {"a spanning entry's length widens the column it starts in",
       "<table><tgroup cols=\"2\"><colspec colname=\"c1\" colwidth=\"999*\"><colspec colname=\"c2\" "
       "colwidth=\"999*\"><spanspec spanname=\"both\" namest=\"c1\" nameend=\"c2\"><tbody><row>" +
           entry("heading over both", " spanname=\"both\"") + "</row><row>" + entry("x") + entry("y") +
           "</row></tbody></tgroup></table>",
       {"0|", "4|heading over both", "@4|" + std::string(20, '_'), "4|x                  y", "@4|" + std::string(20, '_'),
        "0|"},
       "      NOTE: set width to 20 by summing actual widths."},
      {"an entry spanning two rows keeps its column in the next row",
       "<table><tgroup cols=\"2\"><colspec colwidth=\"10*\"><colspec colwidth=\"10*\"><tbody><row>" +
           entry("tall", " morerows=\"1\"") + entry("r1") + "</row><row>" + entry("r2") + "</row></tbody></tgroup></table>",
       {"0|", "3|    tall        r1", "@3|    " + std::string(22, '_'), "6| r2", "@3|    " + std::string(22, '_'),
        "0|"},
       "   table number 1.1: cols=2 width=22"},
  };
  // Some expectations rest on a single character. The span over two columns of 6 has 6 + 6 + 1 =
  // 13 characters, so "span over two," with its 14 has to wrap. "heading over both" counts 17 for
  // its first column alone, giving 17 + 2 + 1 = 20. After "tall" takes the first column of both
  // rows, "r2" starts after 35 + 10 + 2 = 47 blanks: level 6 and one more.
  for (const auto& c : cases) {
    const Conversion r = convert(document(c.table));
    // Compares the complete table, the blank lines around it included, so a surplus or missing
    // rule fails as well as a shifted column.
    EXPECT_EQ(joined(r.table()), joined(c.lines)) << c.label;
    EXPECT_TRUE(r.logged(c.logLine)) << c.label << "\n" << joined(r.log);
    EXPECT_NE(r.all().find("1|.2   After."), std::string::npos) << c.label << ": the section goes on";
  }
}

TEST(CalsTable, TitlesByLanguage) {
  const std::string rows = "<tgroup cols=\"1\"><colspec colwidth=\"10*\"><tbody><row><entry><eng>en</eng><fr>fr</fr>"
                           "</entry></row></tbody></tgroup></table>";
  const struct {
    const char* label;
    std::string table;
    int language;
    std::vector<std::string> lines;
  } cases[] = {
      {"English title", "<table><title><eng>Doors</eng><fr>Portes</fr></title>" + rows, 0,
       {"0|", "1|Doors", "5|en", "@5|__________", "0|"}},
      {"only a French title, written in an English run", "<table><tblttl><fr>Portes</fr></tblttl>" + rows, 0,
       {"0|", "1|Portes", "5|en", "@5|__________", "0|"}},
      {"French title in a French run", "<table><title><eng>Doors</eng><fr>Portes</fr></title>" + rows, 1,
       {"0|", "1|Portes", "5|fr", "@5|__________", "0|"}},
      {"only an English title, written in a French run", "<table><title><eng>Doors</eng></title>" + rows, 1,
       {"0|", "1|Doors", "5|fr", "@5|__________", "0|"}},
  };
  for (const auto& c : cases) {
    const Conversion r = convert(document(c.table), c.language);
    EXPECT_EQ(joined(r.table()), joined(c.lines)) << c.label;
  }
}

// Covers the two things that move a table away from its usual place: the full-width attribute, and
// a group that stands in the paragraph without a table around it.
TEST(CalsTable, PlacementByParagraph) {
  // A full-width table of equal columns starts at column 1.
  const Conversion full = convert(document("<table tblwidth=\"Full\"><tgroup cols=\"3\"><tbody><row>" + entry("x") +
                                           entry("y") + entry("z") + "</row></tbody></tgroup></table>"));
  // The room is now 72 instead of 51, so each column gets (72 + 2) / 3 - 2 = 22 characters. The
  // rule is 3 * 22 + 2 * 2 = 70 long, not 72, because the division leaves a remainder of 2 that no
  // column receives.
  EXPECT_EQ(joined(full.table()),
            joined({"0|", "0|x                       y                       z", "@0|" + std::string(70, '_'), "0|"}));

  // A group met directly in a paragraph is written like a table without a
  // title; first in its article, the side heading goes out before it.
  const std::string doc =
      "<sect id=\"s1\"><header><no>01355</no><title><eng>T</eng></title></header><sectcon>"
      "<general><para><title><eng>Hardware</eng></title><tgroup cols=\"2\"><colspec colwidth=\"10*\">"
      "<colspec colwidth=\"10*\"><tbody><row>" + entry("k1") + entry("v1") + "</row></tbody></tgroup>"
      "<SubPara><text><eng>Next.</eng></text></SubPara></para></general></sectcon></sect>";
  // This needs its own section text, since document() puts a numbered paragraph before the content
  // and the heading would already have been written.
  const Conversion direct = convert(doc);
  const std::string all = direct.all();
  // The search string covers the heading, both blank lines and the next paragraph in one piece,
  // which proves their order. The paragraph is numbered .1: the table before it does not use up a
  // number.
  EXPECT_NE(all.find("0|1.1 Hardware\n@0|____________\n0|\n3|    k1          v1\n@3|    " + std::string(22, '_') +
                     "\n0|\n1|.1   Next.\n"),
            std::string::npos)
      << all;
  EXPECT_TRUE(direct.logged("   table number 1.1: cols=2 width=22"));
}

TEST(CalsTable, DeepTablesOfThreeColumnsStartNoFurtherRightThanColumn27) {
  // Tables at depth 4 (label column 32): three columns are placed from
  // column 27, two from column 32; both are centred in the room left.
  const std::string doc =
      "<sect id=\"s1\"><header><no>01355</no><title><eng>T</eng></title></header><sectcon><general><para>"
      "<title><eng>Deep</eng></title><SubPara><text><eng>One.</eng></text><SubPara><text><eng>Two.</eng></text>"
      "<table><tgroup cols=\"3\"><colspec colwidth=\"10*\"><colspec colwidth=\"10*\"><colspec colwidth=\"10*\">"
      "<tbody><row>" + entry("a") + entry("b") + entry("c") + "</row></tbody></tgroup></table>"
      "<table><tgroup cols=\"2\"><colspec colwidth=\"10*\"><colspec colwidth=\"10*\"><tbody><row>" + entry("a") +
      entry("b") + "</row></tbody></tgroup></table></SubPara></SubPara></para></general></sectcon></sect>";
  // Three columns of 10 are 34 wide. From column 27 there are 46 characters left, so the table
  // starts after 26 + (46 - 34) / 2 = 32 blanks, which is level 3 and one more.
  const std::string all = convert(doc).all();
  // Two columns are 22 wide. From column 32 there are 41 characters left: 31 + (41 - 22) / 2 = 40
  // blanks, written as level 4 (36) and four more. The search string joins both tables, so no line
  // may come between them.
  const std::string expected = "2|.1   Two.\n3| a           b           c\n@3| " + std::string(34, '_') +
                               "\n4|    a           b\n@4|    " + std::string(22, '_') + "\n";
  EXPECT_NE(all.find(expected), std::string::npos) << all;
}

TEST(CalsTable, AttributeDiagnostics) {
  // One table carries known, newly decoded and unknown attributes on all four elements that have a
  // decoder. The same name can be judged differently by element: namest is known on a spanspec but
  // unknown on an entry. COLSEP is in capitals to show that the case of a name does not matter.
  const std::string table =
      "<table><tgroup cols=\"2\" frame=\"all\" tgroupstyle=\"3\" char=\".\" charoff=\"40\" COLSEP=\"1\">"
      "<colspec colname=\"c1\" colwidth=\"30\" char=\",\" charoff=\"10\" bogus=\"1\" colnum=\"1\" align=\"center\">"
      "<colspec colname=\"c2\" colwidth=\"30PT\" rowsep=\"1\">"
      "<spanspec spanname=\"s\" namest=\"c1\" nameend=\"c2\" char=\"x\" charoff=\"5\" weird=\"1\">"
      "<tbody><row>" + entry("a", " char=\";\" charoff=\"1\" rotate=\"1\" namest=\"c1\"") + entry("b") +
      "</row></tbody></tgroup></table>";
  const Conversion r = convert(document(table));
  // Unknown names are logged as severe and newly decoded ones as warnings. The colwidth without a
  // unit is warned about but still used: 30 / 12 is 2 after truncation, so the width is 2 + 2 + 2
  // = 6.
  const char* expected[] = {
      "SEVR: TGroup::decodeGroupSpec - Unknown attribute 'frame'!",
      "WARN: TGroup::decodeGroupSpec - Decoded new attribute 'tgroupstyle'",
      "WARN: TGroup::decodeGroupSpec - Decoded new attribute 'char'",
      "WARN: TGroup::decodeGroupSpec - Decoded new attribute 'charoff'",
      "WARN: ColSpec::ColSpec - Problem decoding attribute 'colwidth'",
      "WARN: ColSpec::ColSpec - Decoded new attribute 'char'",
      "WARN: ColSpec::ColSpec - Decoded new attribute 'charoff'",
      "SEVR: ColSpec::ColSpec - Unknown attribute 'bogus'!",
      "WARN: SpanSpec::SpanSpec - Decoded new attribute 'char'",
      "WARN: SpanSpec::SpanSpec - Decoded new attribute 'charoff'",
      "SEVR: SpanSpec::SpanSpec - Unknown attribute 'weird'!",
      "WARN: TEntry::decodeEntrySpec - Decoded new attribute 'char'",
      "WARN: TEntry::decodeEntrySpec - Decoded new attribute 'charoff'",
      "SEVR: TEntry::decodeEntrySpec - Unknown attribute 'namest'!",
      // 30 (no unit) and 30PT both become 2 characters.
      "   table number 1.1: cols=2 width=6",
  };
  for (const char* line : expected) EXPECT_TRUE(r.logged(line)) << line << "\n" << joined(r.log);
  // These attributes are set somewhere in the table and must not be reported as unknown by any of
  // the elements. The check leaves out the name of the decoder for that reason.
  for (const char* known : {"COLSEP", "rowsep", "rotate", "colnum", "align"}) {
    EXPECT_FALSE(r.logged("Unknown attribute '" + std::string(known) + "'")) << known;
  }
}

// A misplaced element can be reported twice, once when the tree is built and once more when the
// group is written. Cases with two log lines check both stages.
TEST(CalsTable, StructureDiagnostics) {
  const struct {
    const char* label;
    std::string table;
    std::vector<const char*> logLines;
  } cases[] = {
      {"a row straight in the group", "<table><tgroup cols=\"1\"><row>" + entry("x") + "</row></tgroup></table>",
       {"TGroup::TGroup - Unexpected child tag 65"}},
      {"a colspec in a body",
       "<table><tgroup cols=\"1\"><tbody><colspec colwidth=\"5*\"><row>" + entry("x") + "</row></tbody></tgroup></table>",
       {"TPart::TPart - Unexpected child tag 66", "TGroup::outputTo - COLSPEC WITHIN THEAD OR TBODY"}},
      {"an entry straight in a body", "<table><tgroup cols=\"1\"><tbody>" + entry("x") + "</tbody></tgroup></table>",
       {"TPart::TPart - Unexpected child tag 64", "TGroup::outputTo - Unexpected tag: not a Row."}},
      {"a paragraph in a row",
       "<table><tgroup cols=\"1\"><tbody><row>" + entry("x") + "<text>y</text></row></tbody></tgroup></table>",
       {"TRow::TRow - Unexpected child tag 45", "TGroup::outputTo - Unexpected tag: not an Entry."}},
      {"text straight in an entry",
       "<table><tgroup cols=\"1\"><tbody><row><entry>  loose words<eng>x</eng>        </entry></row></tbody>"
       "</tgroup></table>",
       {"WARN: TEntry::TEntry - Found wayward text string, len=13 text;'  loose words'"}},
  };
  // The stray text is logged with its leading blanks: "  loose words" is 2 + 5 + 1 + 5 = 13
  // characters.
  for (const auto& c : cases) {
    const Conversion r = convert(document(c.table));
    for (const char* line : c.logLines) EXPECT_TRUE(r.logged(line)) << c.label << ": " << line << "\n" << joined(r.log);
    // The blank after the number keeps lengths such as 80 from matching. Only the last case has
    // such a run of blanks in an entry; for the others the check holds trivially.
    EXPECT_FALSE(r.logged("len=8 ")) << c.label << ": eight blanks are dropped silently";
    EXPECT_NE(r.all().find("1|.2   After."), std::string::npos) << c.label;
  }
}

// Each case checks three things: the message that explains the decision, the text that has to
// survive, and the text that must be gone. A table left out takes its title with it, which is why
// those cases search for the title.
TEST(CalsTable, HostileTablesAreMendedOrLeftOut) {
  // One column specification more than the 16 a table keeps. The group declares 17 columns, so the
  // last specification is dropped because of the limit and not for naming a column that does not
  // exist.
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += "<colspec colwidth=\"1*\">";
  // Forty words of one letter. In a column of 12PT, one character wide, every word needs its own
  // line, so the entry passes the 32-line limit by 8.
  std::string tall;
  for (int i = 0; i < 40; ++i) tall += "w ";
  const struct {
    const char* label;
    std::string table;
    const char* logLine;
    const char* written;     // must appear in the section text ("" for none)
    const char* leftOut;     // must not appear ("" for none)
  } cases[] = {
      {"zero columns: taken from the rows", "<table><tgroup cols=\"0\"><tbody><row>" + entry("p") + entry("q") +
           "</row></tbody></tgroup></table>",
       "      NOTE: table without a column count, 2 columns taken.", "p", ""},
      {"no columns and no entries", "<table><title><eng>Empty</eng></title><tgroup><tbody><row></row></tbody>"
                                    "</tgroup></table>",
       "      NOTE: table without columns, left out.", "", "Empty"},
      {"negative columns", "<table><tgroup cols=\"-3\"><tbody><row>" + entry("p") + "</row></tbody></tgroup></table>",
       "      NOTE: table without a column count, 1 columns taken.", "p", ""},
      {"more entries than columns", "<table><tgroup cols=\"2\"><tbody><row>" + entry("p") + entry("q") +
           entry("extra") + "</row></tbody></tgroup></table>",
       "      NOTE: more table entries than columns, entry left out.", "q", "extra"},
      {"absurd declared widths", "<table><tgroup cols=\"2\"><colspec colwidth=\"99999*\"><colspec colwidth=\"99999*\">"
                                 "<tbody><row>" + entry("p") + entry("q") + "</row></tbody></tgroup></table>",
       "      NOTE: set width to 4 by summing actual widths.", "p  q", ""},
      {"negative declared widths", "<table><tgroup cols=\"2\"><colspec colwidth=\"-5*\"><colspec colwidth=\"-5*\">"
                                   "<tbody><row>" + entry("p") + entry("q") + "</row></tbody></tgroup></table>",
       "   table number 1.1: cols=2 width=2", "q", ""},
      {"absurd column count", "<table><title><eng>Wide</eng></title><tgroup cols=\"100000\"><tbody><row>" + entry("p") +
           "</row></tbody></tgroup></table>",
       "      NOTE: table of 100000 columns, more than 50, left out.", "", "Wide"},
      {"too many columns to fit", "<table><title><eng>Crowded</eng></title><tgroup cols=\"40\"><tbody><row>" +
           entry("p") + "</row></tbody></tgroup></table>",
       "TGroup::outputTo - Computed table width greater than line width, aborting.", "", "Crowded"},
      {"a table nested in an entry",
       "<table><tgroup cols=\"1\"><tbody><row><entry><eng>outer</eng><table><tgroup cols=\"1\"><tbody><row>" +
           entry("inner") + "</row></tbody></tgroup></table></entry></row></tbody></tgroup></table>",
       "      NOTE: table nested in a table entry, left out.", "outer", "inner"},
      {"a table nested in an entry's text",
       "<table><tgroup cols=\"1\"><tbody><row><entry><eng>outer <table><tgroup cols=\"1\"><tbody><row>" +
           entry("inner") + "</row></tbody></tgroup></table> end</eng></entry></row></tbody></tgroup></table>",
       "      NOTE: table nested in a table entry, left out.", "outer end", "inner"},
      {"a table in a table", "<table><table><tgroup cols=\"1\"><tbody><row>" + entry("inner") +
           "</row></tbody></tgroup></table><tgroup cols=\"1\"><tbody><row>" + entry("outer") +
           "</row></tbody></tgroup></table>",
       "      NOTE: table nested in a table, left out.", "outer", "inner"},
      {"a group in a group", "<table><tgroup cols=\"1\"><tgroup cols=\"1\"><tbody><row>" + entry("inner") +
           "</row></tbody></tgroup><tbody><row>" + entry("outer") + "</row></tbody></tgroup></table>",
       "TGroup::TGroup - Unexpected child tag 68", "outer", "inner"},
      {"a span naming an unknown column",
       "<table><tgroup cols=\"2\"><colspec colname=\"c1\"><spanspec spanname=\"s\" namest=\"c1\" nameend=\"nowhere\">"
       "<tbody><row>" + entry("spanned", " spanname=\"s\"") + "</row></tbody></tgroup></table>",
       "      NOTE: span 's' names a column the table does not have.", "spanned", ""},
      {"an unknown span", "<table><tgroup cols=\"2\"><tbody><row>" + entry("p", " spanname=\"nope\"") +
           "</row></tbody></tgroup></table>",
       "      NOTE: table entry names an unknown span 'nope'.", "p", ""},
      {"an unknown column name", "<table><tgroup cols=\"2\"><tbody><row>" + entry("p", " colname=\"nope\"") +
           "</row></tbody></tgroup></table>",
       "      NOTE: table entry names an unknown column 'nope'.", "p", ""},
      {"two entries in one column", "<table><tgroup cols=\"2\"><colspec colname=\"c1\"><tbody><row>" + entry("p") +
           entry("again", " colname=\"c1\"") + "</row></tbody></tgroup></table>",
       "      NOTE: table entry placed over another one, left out.", "p", "again"},
      {"a column specification beyond the columns", "<table><tgroup cols=\"1\"><colspec colnum=\"5\"><tbody><row>" +
           entry("p") + "</row></tbody></tgroup></table>",
       "      NOTE: column specification for column 5 of 1, ignored.", "p", ""},
      {"seventeen column specifications", "<table><tgroup cols=\"17\">" + seventeen + "<tbody><row>" + entry("p") +
           "</row></tbody></tgroup></table>",
       "      NOTE: more than 16 column specifications in a table, one ignored.", "p", ""},
      {"an entry longer than 32 lines", "<table><tgroup cols=\"1\"><colspec colwidth=\"12PT\"><tbody><row>" +
           entry(tall) + "</row></tbody></tgroup></table>",
       "      NOTE: table entry longer than 32 lines, cut.", "w", ""},
      {"a huge rows span", "<table><tgroup cols=\"2\"><tbody><row>" + entry("p", " morerows=\"2000000000\"") +
           entry("q") + "</row><row>" + entry("r") + "</row></tbody></tgroup></table>",
       "   table number 1.1: cols=2 width=-2", "r", ""},
  };
  // Several widths here come from small sums. Two columns declared as -5 count as 0 each, so the
  // message says 0 + 0 + 2 = 2. With absurd declarations the one-letter entries decide, 1 + 2 + 1
  // = 4, and "p  q" shows the two blanks between them.
  for (const auto& c : cases) {
    const Conversion r = convert(document(c.table));
    EXPECT_TRUE(r.logged(c.logLine)) << c.label << "\n" << joined(r.log);
    const std::string all = r.all();
    // The empty string stands for no check. It has to be skipped explicitly, at the latest in the
    // next test: searching for an empty string always succeeds, so the left-out check would fail
    // for each case that does not use it.
    if (*c.written != '\0') {
      EXPECT_NE(all.find(c.written), std::string::npos) << c.label << "\n" << all;
    }
    if (*c.leftOut != '\0') {
      EXPECT_EQ(all.find(c.leftOut), std::string::npos) << c.label << "\n" << all;
    }
    EXPECT_NE(all.find("1|.2   After."), std::string::npos) << c.label << ": the section goes on\n" << all;
  }
}

// The case above shows only that the cut is logged. This one counts the lines, so that neither a
// line too many nor an early cut goes unnoticed.
TEST(CalsTable, LongEntryIsCutAtThirtyTwoLines) {
  std::string words;
  for (int i = 0; i < 40; ++i) words += "w ";
  const Conversion r =
      convert(document("<table><tgroup cols=\"1\"><colspec colwidth=\"12PT\"><tbody><row>" + entry(words) +
                       "</row></tbody></tgroup></table>"));
  int written = 0;
  // Counts lines whose text begins with the word right after the bar. This works because the
  // column of width 1 starts after 21 + (51 - 1) / 2 = 46 blanks, which is exactly level 6, so no
  // blanks precede the text.
  for (const std::string& l : r.table()) written += l.find("|w") != std::string::npos ? 1 : 0;
  EXPECT_EQ(written, 32);
}

// Well-formed table markup of random shape: column counts, widths, spans,
// names and entries drawn from hostile as well as ordinary values.
class RandomTable {
 public:
  // The seed is the whole state of the generator, so the draws of one object depend on nothing
  // outside it.
  explicit RandomTable(std::uint32_t seed) : seed_(seed) {}

  std::string table() {
    std::string t = pick({"<table>", "<table tblwidth=\"full\">"});
    if (draw(2) == 0) t += "<title><eng>Title</eng></title>";
    // One or two groups. The count is drawn once, in the loop's initialiser, and not again on each
    // pass.
    for (int g = 1 + draw(2); g > 0; --g) t += group();
    // A quarter of the tables also hold a table directly inside the table, after the groups.
    if (draw(4) == 0) t += "<table>" + group() + "</table>";
    return t + "</table>";
  }

 private:
  // Returns a number from 0 to n - 1; n has to be above 0. The state wraps around in unsigned
  // arithmetic, which is well defined. The result is taken from the upper half because the low
  // bits of such a generator repeat after short periods.
  int draw(int n) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 16) % static_cast<std::uint32_t>(n));
  }
  // All choices are equally likely. Listing one twice would double its share, and the empty string
  // stands for leaving the attribute or text out.
  std::string pick(std::initializer_list<const char*> choices) {
    return *(choices.begin() + draw(static_cast<int>(choices.size())));
  }

  // Column counts, specifications and entries are drawn independently of each other, so a group
  // can have more entries than columns or specifications for columns it does not have. The markup
  // itself stays balanced: every row, part and entry that is opened is closed.
  std::string group() {
    std::string t = "<tgroup" + pick({"", " cols=\"0\"", " cols=\"1\"", " cols=\"3\"", " cols=\"7\"",
                                       " cols=\"40\"", " cols=\"-2\"", " cols=\"99999\""}) + ">";
    // Up to five specifications with names from c0 to c8. Names can repeat, and the widths include
    // zero, negative, unitless and far too large ones.
    for (int i = draw(6); i > 0; --i) {
      t += "<colspec colname=\"c" + std::to_string(draw(9)) + "\"" +
           pick({"", " colwidth=\"2PT\"", " colwidth=\"99999*\"", " colwidth=\"5*\"", " colwidth=\"0*\"",
                 " colwidth=\"-3*\"", " colwidth=\"12\"", " colnum=\"4\""}) + ">";
    }
    // Both ends are drawn without looking at the specifications, so the span may name missing
    // columns, run backwards or cover a single column.
    if (draw(2) == 0) t += "<spanspec spanname=\"s\" namest=\"c" + std::to_string(draw(9)) + "\" nameend=\"c" +
                           std::to_string(draw(9)) + "\">";
    // One to three parts in any order and with repeats, so a foot can come before the body and a
    // group can have several headings or no body.
    for (int p = 1 + draw(3); p > 0; --p) {
      const std::string part = pick({"thead", "tbody", "tfoot"});
      t += "<" + part + ">";
      // Zero rows and zero entries are possible, which leaves empty parts and empty rows in the
      // markup.
      for (int r = draw(5); r > 0; --r) {
        t += "<row>";
        for (int e = draw(7); e > 0; --e) {
          // The attributes refer to a span and a column that may not exist in this group, and a
          // rows span of 3 can reach past the last row of its part.
          t += "<entry" + pick({"", " spanname=\"s\"", " colname=\"c2\"", " morerows=\"3\"", " valign=\"bottom\""}) +
               ">" + pick({"", "<eng>word</eng>", "<eng>a much longer text that has to wrap in narrow columns</eng>",
                           "<eng>outer <table><tgroup cols=\"1\"><tbody><row><entry><eng>inner</eng></entry></row>"
                           "</tbody></tgroup></table></eng>",
                           " stray words <eng>x</eng>"}) +
               "</entry>";
        }
        t += "</row>";
      }
      t += "</" + part + ">";
    }
    return t + "</tgroup>";
  }

  std::uint32_t seed_;
};

TEST(CalsTable, RandomTablesNeverStopTheSection) {
  // Whatever comes of a table, the paragraph after it is written and every
  // line stays within the 72 columns.
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    const std::string table = RandomTable(seed).table();
    const Conversion r = convert(document(table));
    EXPECT_NE(r.all().find("1|.2   After."), std::string::npos) << table;
    for (const std::string& l : r.lines) {
      const std::size_t bar = l.find('|');
      // The level starts after the "@" of an attribute line. The piece cut out may still contain
      // the bar, but the conversion to a number stops there.
      const int level = std::stoi(l.substr(l[0] == '@' ? 1 : 0, bar));
      // Records above level 0 do not contain their indentation, so it is added back before
      // measuring. A rule "@2|" with 3 blanks and 34 underscores reaches 26 + 3 + 34 = 63. At
      // level 0 nothing was dropped and the text length is the full width.
      const std::size_t dropped = level > 0 ? static_cast<std::size_t>(16 + 5 * level) : 0;
      EXPECT_LE(dropped + l.size() - bar - 1, 72u) << table << "\n" << l;
    }
  }
}

}  // namespace
}  // namespace kvt::sgml

namespace kvt::sgml {
namespace {

// Shows that the filter chosen for the conversion also applies to marked text inside a table
// entry, and that hiding it leaves the neighbouring entry in place.
TEST(CalsTable, VisibilityFilterReachesTheEntries) {
  const std::string doc = document(
      "<table><tgroup cols=\"2\"><tbody><row>" + entry("Mix <options PRIVPUB=\"private\">A / B</options>") +
      entry("Strength") + "</row></tbody></tgroup></table>");
  // The parser is driven directly because convert() passes no filter. Each filter gets a new
  // parser, so nothing carries over from the run before.
  for (const int filter : {kFilterNone, kFilterPublic, kFilterPrivate}) {
    SGMLParser p;
    p.setBuffer(doc);
    std::string out;
    p.convertBuffer(0, out, filter);
    EXPECT_NE(out.find("Strength"), std::string::npos) << filter;
    // The private options are written in brackets without a filter and with the private one, and
    // are absent with the public one. The bracketed text can be searched for in one piece because
    // it does not wrap: two equal columns have (51 + 2) / 2 - 2 = 24 characters and "Mix [A / B]"
    // needs 11.
    EXPECT_EQ(out.find("[A / B]") != std::string::npos, filter != kFilterPublic) << filter;
  }
}

}  // namespace
}  // namespace kvt::sgml
