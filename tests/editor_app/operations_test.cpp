// The editor's operations on small sections, without a window: each case
// gives the section before and the exact section after, in the KVT and the
// ZIR tab format, English and French; lines an operation does not change
// keep their bytes (line ends, trailing spaces, attribute lines).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drop_notes.h"
#include "drop_options.h"
#include "global_replace.h"
#include "line_edits.h"
#include "reformat.h"
#include "renumber.h"
#include "separate.h"
#include "standards_check.h"
#include "section_document.h"

namespace kvt::sectioneditor {
namespace {

using namespace std::string_literals;

constexpr int kKvt = 0, kZir = 1;

// A 46-byte signature line with the tab stops of `format` and the French
// flag, then CR LF.
std::string signature(int format, bool french) {
  std::string s("\x00\x03!!6 6;@EJOTY^chhhhhh!! ! ! #!", 30);
  if (format == kZir) s.replace(6, 10, "%*/49>CHMR");
  s.resize(46, ' ');
  if (french) s[45] = '!';
  return s + "\r\n";
}

// Records joined: each element is one line record with its line end.
std::string join(const std::vector<std::string>& records) {
  std::string out;
  for (const auto& r : records) out += r;
  return out;
}

// The section text after `edits`, as the editor writes it.
std::string written(const SectionDocument& doc, const std::vector<LineEdit>& edits) {
  std::string out;
  EXPECT_TRUE(doc.write(applyEdits(doc.lines(), edits), out));
  return out;
}

const std::string kHeader = "\0Riverside Community Centre        Painting       Section 09910\r\n"s
                            "@                                  ********\r\n"s
                            "\0\r\n"s;

// ---- Drop specifier's notes ----------------------------------------------------------

struct DropNotesCase {
  const char* label;
  int format;
  bool french;
  std::vector<std::string> before, after;  // body records, after the header
  int notes;
};

const std::string k21(21, ' ');

// `margin` padded to the paragraph column of the KVT format (22).
std::string kvtMargin(const std::string& margin) { return margin + std::string(21 - margin.size(), ' '); }

const DropNotesCase kDropNotes[] = {
    {"KVT: a note on lines of its own, its attribute line and one blank go",
     kKvt, false,
     {"\0PART 1 - GENERAL\r\n"s, "\0\r\n"s, "\0"s + kvtMargin("1.1  SUBMITTALS") + ".1   Submit data.\r\n"s, "\0\r\n"s,
      "\x01SPEC NOTE: Delete when no mock-up\r\n"s, "A_________\r\n"s, "\x01is required.\r\n"s, "\0\r\n"s,
      "\x01.2   Submit **two** samples.  \n"s, "A       *****\r\n"s},
     {"\0PART 1 - GENERAL\r\n"s, "\0\r\n"s, "\0"s + kvtMargin("1.1  SUBMITTALS") + ".1   Submit data.\r\n"s, "\0\r\n"s,
      "\x01.2   Submit **two** samples.  \n"s, "A       *****\r\n"s},
     1},
    {"ZIR, French: REDACTEUR notes, two in a row, the last at the end",
     kZir, true,
     {"\0PARTIE 1 - GENERALITES\r\n"s, "\0\r\n"s, "\0001.1 DOCUMENTS\r\n"s, "\0\r\n"s, "\x01REDACTEUR : Choisir.\r\n"s,
      "\0\r\n"s, "\x01R\xC9" "DACTEUR : Autre note\r\n"s, "\x02suite.\r\n"s, "\0\r\n"s, "\x01.1   Soumettre.\r\n"s, "\0\r\n"s,
      "\x01REDACTEUR : Fin."s},
     {"\0PARTIE 1 - GENERALITES\r\n"s, "\0\r\n"s, "\0001.1 DOCUMENTS\r\n"s, "\0\r\n"s, "\x01.1   Soumettre.\r\n"s,
      "\0\r\n"s},
     3},
    {"KVT: a note beside a title leaves the title and its underline",
     kKvt, false,
     {"\0\r\n"s, "\0"s + kvtMargin("1.3  MOCK-UP") + "SPEC NOTE: Use this\r\n"s, "@     _______\r\n"s, "\0"s + k21 + "article if needed.\r\n"s,
      "\0\r\n"s, "\x01.1   Build a mock-up.\r\n"s},
     {"\0\r\n"s, "\0001.3  MOCK-UP\r\n"s, "@     _______\r\n"s, "\0\r\n"s, "\x01.1   Build a mock-up.\r\n"s},
     1},
    {"KVT: a note between paragraphs without blanks keeps the paragraphs",
     kKvt, false,
     {"\x01.1   First.\r\n"s, "\x01SPEC NOTE: Between.\r\n"s, "\x01.2   Second.\r\n"s},
     {"\x01.1   First.\r\n"s, "\x01.2   Second.\r\n"s},
     1},
    {"no notes: nothing changes; words like Note at the paragraph column stay",
     kKvt, false,
     {"\x01Note: this is free text.\r\n"s, "\x01.1   A paragraph about SPEC NOTE wording.\r\n"s},
     {"\x01Note: this is free text.\r\n"s, "\x01.1   A paragraph about SPEC NOTE wording.\r\n"s},
     0},
};

TEST(DropSpecNotes, ExactTextAfter) {
  for (const auto& c : kDropNotes) {
    SectionDocument doc;
    const std::string sig = signature(c.format, c.french);
    doc.load(sig + kHeader + join(c.before));
    ASSERT_EQ(doc.tabFormat(), c.format) << c.label;
    ASSERT_EQ(doc.french(), c.french) << c.label;
    const DropNotesPlan plan = planDropSpecNotes(doc.lines(), doc.tabFormat(), doc.french());
    EXPECT_EQ(plan.notes, c.notes) << c.label;
    EXPECT_EQ(written(doc, plan.edits), sig + kHeader + join(c.after)) << c.label;
    if (c.notes == 0) {
      EXPECT_TRUE(plan.edits.empty()) << c.label;
    }
  }
}

TEST(DropSpecNotes, TheHeaderIsNeverTouched) {
  SectionDocument doc;
  const std::string header = "\0Section 09910\r\n"s "\x01SPEC NOTE in a header line\r\n"s "\0\r\n"s;
  doc.load(signature(kKvt, false) + header + "\x01.1   Text.\r\n"s);
  EXPECT_EQ(planDropSpecNotes(doc.lines(), doc.tabFormat(), doc.french()).notes, 0);
}

// ---- Drop options --------------------------------------------------------------------

TEST(DropOptions, KeepTheTextOrRemoveTheFieldWithItsSpace) {
  using C = OptionChoice;
  const struct {
    const char* label;
    int format;
    std::string before;
    std::vector<C> choices;
    std::string after;
  } cases[] = {
      {"KVT: keep, remove before a full stop, leave", kKvt,
       "\x01.1   Store at [5 / 10] degrees [or more]. Hauler: [insert hauler].\r\n"s, {C::kKeepText, C::kRemove, C::kLeave},
       "\x01.1   Store at 5 / 10 degrees. Hauler: [insert hauler].\r\n"s},
      {"KVT: a fill-in blank at the start of the text goes with the space after it; bold moves with its word", kKvt,
       "\x01.2   [______] copies, **bold** kept.\r\n"s "A                      ****\r\n"s, {C::kRemove},
       "\x01.2   copies, **bold** kept.\r\n"s "A             ****\r\n"s},
      {"ZIR, French: underlined choice kept without its brackets", kZir,
       "\x01.1   B\x82ton [arm\x82 / non arm\x82].\r\n"s "A           _________________\r\n"s, {C::kKeepText},
       "\x01.1   B\x82ton arm\x82 / non arm\x82.\r\n"s "A           _______________\r\n"s},
      {"all left: nothing changes", kKvt, "\x01.1   A [b] c [d].\r\n"s, {C::kLeave, C::kLeave}, "\x01.1   A [b] c [d].\r\n"s},
  };
  for (const auto& c : cases) {
    SectionDocument doc;
    const std::string sig = signature(c.format, c.format == kZir);
    doc.load(sig + kHeader + c.before);
    const auto fields = findOptionFields(doc.lines());
    ASSERT_EQ(fields.size(), c.choices.size()) << c.label;
    EXPECT_EQ(written(doc, planDropOptions(doc.lines(), fields, c.choices)), sig + kHeader + c.after) << c.label;
  }
}

TEST(DropOptions, TheHeaderAndUnclosedBracketsAreNoFields) {
  SectionDocument doc;
  doc.load(signature(kKvt, false) + "\0Project [name]\r\n\0\r\n\x01.1   An [unclosed bracket.\r\n\x01.2   [a [b] c]\r\n"s);
  const auto fields = findOptionFields(doc.lines());
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].text, "b");
}

// ---- Reformat --------------------------------------------------------------------------

TEST(Reformat, WrapsToTheLineLengthKeepingColumnsAndRuns) {
  const struct {
    const char* label;
    int format;
    std::string before, after;
  } cases[] = {
      {"KVT: short lines joined; the underline that crossed a line end goes on over the space", kKvt,
       "\x01.1   Submit data\r\nA            ____\r\n\x02sheets for each product.  Include the\r\nB______\r\n"
       "\x02manufacturer's instructions for storage, handling and installation of the work.\r\n"s,
       "\x01.1   Submit data sheets for each product.  Include\r\n"
       "A            ___________\r\n"
       "\x02the manufacturer's instructions for storage,\r\n"
       "\x02handling and installation of the work.\r\n"s},
      {"ZIR, French: a long line wrapped at the continuation column, the bold word moves with it", kZir,
       "\x01.1   Fournir les fiches techniques de chaque produit et les instructions du fabricant.\r\n"
       "A" + std::string(76, ' ') + "*********\r\n"s,
       "\x01.1   Fournir les fiches techniques de chaque produit et les\r\n"
       "\x02instructions du fabricant.\r\n"
       "B" + std::string(16, ' ') + "*********\r\n"s},
      {"a spec note and a wrapped paragraph already in shape are left as they are", kKvt,
       "\x01SPEC NOTE: Keep.\r\n\x01.2   Text.\r\n"s, "\x01SPEC NOTE: Keep.\r\n\x01.2   Text.\r\n"s},
      {"titles, their paragraphs and free text stay", kKvt,
       "\0"s + kvtMargin("1.1  SCOPE") + ".1   Work\r\n"s + "\x02short.\r\n"s + "\0\r\n\0Free text\r\n\0line.\r\n"s,
       "\0"s + kvtMargin("1.1  SCOPE") + ".1   Work\r\n"s + "\x02short.\r\n"s + "\0\r\n\0Free text\r\n\0line.\r\n"s},
  };
  for (const auto& c : cases) {
    SectionDocument doc;
    const std::string sig = signature(c.format, c.format == kZir);
    doc.load(sig + kHeader + c.before);
    const ReformatPlan plan = planReformat(doc.lines(), doc.tabFormat(), doc.french(), doc.lineColumns());
    const std::string after = written(doc, plan.edits);
    EXPECT_EQ(after, sig + kHeader + c.after) << c.label;
    // Reformatting again changes nothing.
    SectionDocument again;
    again.load(after);
    EXPECT_TRUE(planReformat(again.lines(), again.tabFormat(), again.french(), again.lineColumns()).edits.empty()) << c.label;
  }
}

// ---- Global replace ------------------------------------------------------------------

struct ReplaceCase {
  const char* label;
  int format;
  bool french;
  ReplaceOptions options;
  std::vector<std::string> before, after;  // body records (the header is kHeader unless changed)
  int matches;
  std::string headerAfter = kHeader;
};

ReplaceOptions opts(std::string find, std::string by, bool matchCase = false, bool words = false, bool header = false) {
  return {std::move(find), std::move(by), matchCase, words, header};
}

const std::string kLong = "\x01.1   "s + std::string(140, 'x') + "\r\n"s;

const ReplaceCase kReplace[] = {
    {"KVT: any case, whole words; the header and longer words are left alone",
     kKvt, false, opts("paint", "coating", false, true),
     {"\0PART 2 - PRODUCTS\r\n"s, "\x01.1   Paint: PAINT to CGSB; painting by others; paint.\r\n"s},
     {"\0PART 2 - PRODUCTS\r\n"s, "\x01.1   coating: coating to CGSB; painting by others; coating.\r\n"s},
     3},
    {"KVT: the replacement takes the bold of the word it replaces",
     kKvt, false, opts("two", "three"),
     {"\x01.2   Submit two samples.\r\n"s "A            ***\r\n"s, "\x01.3   Untouched, two spaces after.  \n"s},
     {"\x01.2   Submit three samples.\r\n"s "A            *****\r\n"s, "\x01.3   Untouched, three spaces after.\r\n"s},
     2},
    {"ZIR, French: accented capitals match without match case",
     kZir, true, opts("b\x82ton", "b\x82ton arm\x82"),
     {"\0PARTIE 2 - PRODUITS\r\n"s, "\x01.1   B\x90TON et b\x82ton coul\x82.\r\n"s "A     _____\r\n"s},
     {"\0PARTIE 2 - PRODUITS\r\n"s, "\x01.1   b\x82ton arm\x82 et b\x82ton arm\x82 coul\x82.\r\n"s "A     __________\r\n"s},
     2},
    {"match case: only the word as typed",
     kKvt, false, opts("Section", "Sect.", true),
     {"\x01.1   Section 01330 and SECTION 01340.\r\n"s},
     {"\x01.1   Sect. 01330 and SECTION 01340.\r\n"s},
     1},
    {"header lines too, when asked; the underline stays on its word",
     kKvt, false, opts("Section", "Sect.", true, false, true),
     {"\x01.1   Section 01330.\r\n"s},
     {"\x01.1   Sect. 01330.\r\n"s},
     2,
     "\0Riverside Community Centre        Painting       Sect. 09910\r\n"s "@                                  ********\r\n"s "\0\r\n"s},
    {"a line that would pass 160 bytes is left as it is",
     kKvt, false, opts("x", "xy"),
     {kLong, "\x01.2   x\r\n"s},
     {kLong, "\x01.2   xy\r\n"s},
     1},
    {"an empty replacement removes the matches; a tabbed line keeps its column",
     kKvt, false, opts(" (optional)", ""),
     {"\x02.1   Primer (optional).\r\n"s},
     {"\x02.1   Primer.\r\n"s},
     1},
};

TEST(GlobalReplace, ExactTextAfter) {
  for (const auto& c : kReplace) {
    SectionDocument doc;
    const std::string sig = signature(c.format, c.french);
    doc.load(sig + kHeader + join(c.before));
    const ReplacePlan plan = planGlobalReplace(doc.lines(), doc.tabFormat(), c.options);
    EXPECT_EQ(plan.matches, c.matches) << c.label;
    EXPECT_EQ(written(doc, plan.edits), sig + c.headerAfter + join(c.after)) << c.label;
  }
}

TEST(GlobalReplace, CountsLinesTooLongAndFindsNothingForAnEmptyText) {
  SectionDocument doc;
  doc.load(signature(kKvt, false) + kHeader + kLong);
  EXPECT_EQ(planGlobalReplace(doc.lines(), doc.tabFormat(), opts("x", "xy")).tooLong, 1);
  EXPECT_TRUE(planGlobalReplace(doc.lines(), doc.tabFormat(), opts("", "y")).edits.empty());
}

// ---- Renumber ----------------------------------------------------------------------

TEST(Renumber, ArticlesPerPartAndParagraphsPerLevel) {
  const std::vector<std::string> before = {
      "\0PART 1 - GENERAL\r\n"s, "\0\r\n"s,
      "\0"s + kvtMargin("1.1  SCOPE") + ".1   Work of this section.\r\n"s,
      "\0"s + kvtMargin("     OF WORK") + ".2   Work of others.\r\n"s,
      "\x01.4   Related work: see 1.3 and 1.25mm.\r\n"s,
      "\x02.5   Sub.\r\n"s,
      "\x01SPEC NOTE: not numbered.\r\n"s,
      "\x01.2   Next.\r\n"s, "\0\r\n"s,
      "\0"s + kvtMargin("1.3  SUBMITTALS") + ".1   Submit.\r\n"s, "@***\r\n"s, "\0\r\n"s,
      "\0PART 2 - PRODUCTS\r\n"s, "\0\r\n"s,
      "\0"s + kvtMargin("1.4  MATERIALS") + ".2   Paint.\r\n"s,
      "\x01.9   Primer.  \n"s};
  const std::vector<std::string> after = {
      "\0PART 1 - GENERAL\r\n"s, "\0\r\n"s,
      "\0"s + kvtMargin("1.1  SCOPE") + ".1   Work of this section.\r\n"s,
      "\0"s + kvtMargin("     OF WORK") + ".2   Work of others.\r\n"s,
      "\x01.3   Related work: see 1.3 and 1.25mm.\r\n"s,
      "\x02.1   Sub.\r\n"s,
      "\x01SPEC NOTE: not numbered.\r\n"s,
      "\x01.4   Next.\r\n"s, "\0\r\n"s,
      "\0"s + kvtMargin("1.2  SUBMITTALS") + ".1   Submit.\r\n"s, "@***\r\n"s, "\0\r\n"s,
      "\0PART 2 - PRODUCTS\r\n"s, "\0\r\n"s,
      "\0"s + kvtMargin("2.1  MATERIALS") + ".1   Paint.\r\n"s,
      "\x01.2   Primer.\r\n"s};
  SectionDocument doc;
  const std::string sig = signature(kKvt, false);
  doc.load(sig + kHeader + join(before));
  const RenumberPlan plan = planRenumber(doc.lines(), doc.tabFormat(), doc.french());
  EXPECT_EQ(written(doc, plan.edits), sig + kHeader + join(after));
  EXPECT_EQ(plan.articles, 2);
  EXPECT_EQ(plan.paragraphs, 5);
  // "see 1.3" names the article now numbered 1.2; "1.25mm" is no reference.
  ASSERT_EQ(plan.references.size(), 1u);
  EXPECT_EQ(plan.references[0].line, 6);
  EXPECT_EQ(plan.references[0].number, "1.3");
  EXPECT_EQ(plan.references[0].nowNumbered, "1.2");
  // Once numbered, nothing more to do.
  SectionDocument again;
  again.load(written(doc, plan.edits));
  EXPECT_TRUE(planRenumber(again.lines(), again.tabFormat(), again.french()).edits.empty());
}

// Real sections: the samples are numbered in order; the converted master
// starts PART 2 at 2.2 (its first article was left out), which becomes 2.1.
TEST(Renumber, SamplesAndConvertedMasters) {
  const struct {
    const char* file;
    int articles, paragraphs;
  } cases[] = {{KVT_SAMPLES_DIR "/09910_painting.kvt", 0, 0},
               {KVT_SAMPLES_DIR "/09910_painting.zir", 0, 0},
               {KVT_TEST_DATA_DIR "/sgml/01355_small.kvt", 1, 0},
               {KVT_TEST_DATA_DIR "/sgml/01355_small_fr.kvt", 1, 0}};
  for (const auto& c : cases) {
    std::ifstream in(c.file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ASSERT_FALSE(bytes.str().empty()) << c.file;
    SectionDocument doc;
    doc.load(bytes.str());
    const RenumberPlan plan = planRenumber(doc.lines(), doc.tabFormat(), doc.french());
    EXPECT_EQ(plan.articles, c.articles) << c.file;
    EXPECT_EQ(plan.paragraphs, c.paragraphs) << c.file;
    for (const LineEdit& e : plan.edits) EXPECT_EQ(e.lines[0].full.substr(0, 4), "2.1 ") << c.file;
  }
}

TEST(Renumber, LongerNumbersKeepTheColumnsOrAreNamedWhenThereIsNoRoom) {
  // ZIR, French: ten paragraphs all numbered .1 and ten articles all 2.1
  // under PARTIE 2; the tenth of each grows by a digit.
  std::vector<std::string> zirBefore{"\0PARTIE 2 - PRODUITS\r\n"s, "\0\r\n"s}, zirAfter = zirBefore;
  for (int a = 1; a <= 10; ++a) {
    zirBefore.push_back("\0002.1 ARTICLE\r\n"s);
    zirAfter.push_back("\0"s + "2." + std::to_string(a) + " ARTICLE\r\n");
  }
  for (int p = 1; p <= 10; ++p) {
    zirBefore.push_back("\x01.1   Article \x82l\x82ment.\r\n"s);
    zirAfter.push_back("\x01." + std::to_string(p) + (p < 10 ? "   " : "  ") + "Article \x82l\x82ment.\r\n"s);
  }
  SectionDocument zir;
  zir.load(signature(kZir, true) + kHeader + join(zirBefore));
  const RenumberPlan zp = planRenumber(zir.lines(), zir.tabFormat(), zir.french());
  EXPECT_EQ(written(zir, zp.edits), signature(kZir, true) + kHeader + join(zirAfter));

  // KVT: the tenth title takes its room from the spaces before the
  // paragraph column; the eleventh, whose margin is full, keeps its number.
  std::vector<std::string> kvtBefore{"\0PART 1 - GENERAL\r\n"s}, kvtAfter = kvtBefore;
  for (int a = 1; a <= 11; ++a) {
    const std::string title = a == 11 ? "1.1 TITLE-FILLS-MARGIN"s.substr(0, 21) : "1.1  TITLE"s;
    kvtBefore.push_back("\0"s + kvtMargin(title) + ".1   Text.\r\n"s);
    const std::string now = a == 11 ? title : "1." + std::to_string(a) + (a < 10 ? "  TITLE" : " TITLE");
    kvtAfter.push_back("\0"s + kvtMargin(now) + ".1   Text.\r\n"s);
  }
  SectionDocument kvt;
  kvt.load(signature(kKvt, false) + kHeader + join(kvtBefore));
  const RenumberPlan kp = planRenumber(kvt.lines(), kvt.tabFormat(), kvt.french());
  EXPECT_EQ(written(kvt, kp.edits), signature(kKvt, false) + kHeader + join(kvtAfter));
  EXPECT_EQ(kp.noRoom, std::vector<int>{13});
}

// ---- Separate and unseparate -------------------------------------------------------

// A two-column title over three lines, underlined, beside a paragraph
// whose second line has a bold word, then a title beside a spec note.
const std::vector<std::string> kTwoColumn = {
    "\0PART 1 - GENERAL\r\n"s, "\0\r\n"s,
    "\0"s + kvtMargin("1.1  DELIVERY,") + ".1   Store materials off ground.\r\n"s, "@     _________\r\n"s,
    "\0"s + kvtMargin("     STORAGE AND") + "     Keep **dry**.\r\n"s, "@     ___________          *****\r\n"s,
    "\0     HANDLING\r\n"s,
    "\x01.2   Protect from weather.\r\n"s, "\0\r\n"s,
    "\0"s + kvtMargin("1.2  MOCK-UP") + "SPEC NOTE: Use when needed.\r\n"s};

const std::vector<std::string> kSeparated = {
    "\0PART 1 - GENERAL\r\n"s, "\0\r\n"s,
    "\0001.1  DELIVERY,\r\n"s "@     _________\r\n"s,
    "\0     STORAGE AND\r\n"s "@     ___________\r\n"s,
    "\0     HANDLING\r\n"s,
    "\0\r\n"s,
    "\0"s + k21 + ".1   Store materials off ground.\r\n"s,
    "\0"s + k21 + "     Keep **dry**.\r\n"s "@" + std::string(26, ' ') + "*****\r\n"s,
    "\x01.2   Protect from weather.\r\n"s, "\0\r\n"s,
    "\0001.2  MOCK-UP\r\n"s, "\0\r\n"s,
    "\0"s + k21 + "SPEC NOTE: Use when needed.\r\n"s};

TEST(Separate, TitlesOnLinesOfTheirOwnWithOrWithoutABlankLine) {
  const std::string sig = signature(kKvt, false);
  for (const bool blankLine : {true, false}) {
    SectionDocument doc;
    doc.load(sig + kHeader + join(kTwoColumn));
    const SeparatePlan plan = planSeparate(doc.lines(), doc.tabFormat(), doc.french(), blankLine);
    EXPECT_EQ(plan.titles, 2);
    std::vector<std::string> expected = kSeparated;
    if (!blankLine) {
      expected.erase(expected.begin() + 11);
      expected.erase(expected.begin() + 5);
    }
    const std::string separated = written(doc, plan.edits);
    EXPECT_EQ(separated, sig + kHeader + join(expected)) << blankLine;
    // Unseparate gives back the two-column layout, byte for byte.
    SectionDocument again;
    again.load(separated);
    const SeparatePlan back = planUnseparate(again.lines(), again.tabFormat(), again.french());
    EXPECT_EQ(back.titles, 2) << blankLine;
    EXPECT_EQ(written(again, back.edits), sig + kHeader + join(kTwoColumn)) << blankLine;
  }
}

TEST(Separate, NothingInZirAndTitlesTooWideStay) {
  SectionDocument zir;
  zir.load(signature(kZir, true) + kHeader + "\0001.1 DOCUMENTS\r\n\x01.1   Soumettre.\r\n"s);
  EXPECT_TRUE(planSeparate(zir.lines(), zir.tabFormat(), zir.french(), true).edits.empty());
  EXPECT_TRUE(planUnseparate(zir.lines(), zir.tabFormat(), zir.french()).edits.empty());
  // A title that reaches the paragraph column's last space has no room.
  SectionDocument kvt;
  kvt.load(signature(kKvt, false) + kHeader + "\0001.1 TITLE-FILLS-MARGI\r\n\x01.1   Text.\r\n"s);
  const SeparatePlan plan = planUnseparate(kvt.lines(), kvt.tabFormat(), kvt.french());
  EXPECT_TRUE(plan.edits.empty());
  EXPECT_EQ(plan.notFitting, 1);
}

}  // namespace
}  // namespace kvt::sectioneditor

namespace kvt::sectioneditor {
namespace {

// ---- Standards check -----------------------------------------------------------------

const char kEditions[] =
    "# designation, current edition, title\n"
    "CSA A23.1\t19\tConcrete materials\n"
    "CAN/CGSB-1.181\t99\tZinc-rich coating\n"
    "ASTM C150/C150M\t22\tPortland cement\n"
    "CAN/CGSB-51.34\twithdrawn\tPolyethylene sheet\n";

struct StandardsCase {
  const char* label;
  std::vector<std::string> before, after;  // body records
  int outdated, withdrawn, unknown;
};

const StandardsCase kStandards[] = {
    {"an outdated edition is brought up to date, its attribute line kept",
     {"\x01.1   Concrete to CSA A23.1-04, as shown.\r\n"s, "A                    *******\r\n"s, "\x01.2   Other.  \n"s},
     {"\x01.1   Concrete to CSA A23.1-19, as shown.\r\n"s, "A                    *******\r\n"s, "\x01.2   Other.  \n"s},
     1, 0, 0},
    {"two on one line, the second growing from two to four digits stays in step",
     {"\x01.1   To ASTM C150/C150M-2018 and CSA A23.1-94.\r\n"s},
     {"\x01.1   To ASTM C150/C150M-22 and CSA A23.1-19.\r\n"s},
     2, 0, 0},
    {"withdrawn and unknown ones are reported and left; a current one stays",
     {"\x01.1   Sheet to CAN/CGSB-51.34-M86.\r\n"s, "\x01.2   Primer to CSA Z999-01.\r\n"s,
      "\x01.3   Coating to CAN/CGSB-1.181-99.\r\n"s},
     {"\x01.1   Sheet to CAN/CGSB-51.34-M86.\r\n"s, "\x01.2   Primer to CSA Z999-01.\r\n"s,
      "\x01.3   Coating to CAN/CGSB-1.181-99.\r\n"s},
     0, 1, 1},
};

TEST(StandardsCheck, ExactTextAfter) {
  EditionsTable table;
  std::string error;
  ASSERT_TRUE(table.read(kEditions, error)) << error;
  for (const auto& c : kStandards) {
    SectionDocument doc;
    const std::string sig = signature(kKvt, false);
    doc.load(sig + kHeader + join(c.before));
    const StandardsPlan plan = planStandardsCheck(doc.lines(), doc.tabFormat(), doc.french(), table);
    EXPECT_EQ(plan.outdated, c.outdated) << c.label;
    EXPECT_EQ(plan.withdrawn, c.withdrawn) << c.label;
    EXPECT_EQ(plan.unknown, c.unknown) << c.label;
    EXPECT_EQ(written(doc, plan.edits), sig + kHeader + join(c.after)) << c.label;
  }
}

TEST(StandardsCheck, ReportsEachReferenceWithItsLineAndTheHeaderIsLeft) {
  EditionsTable table;
  std::string error;
  ASSERT_TRUE(table.read(kEditions, error));
  SectionDocument doc;
  const std::string header = "\0Concrete to CSA A23.1-04    Section 03300\r\n"s "\0\r\n"s;
  doc.load(signature(kKvt, false) + header + "\x01.1   Sheet to CAN/CGSB-51.34-M86.\r\n"s);
  const StandardsPlan plan = planStandardsCheck(doc.lines(), doc.tabFormat(), doc.french(), table);
  ASSERT_EQ(plan.references.size(), 1u);
  EXPECT_TRUE(plan.edits.empty());
  const StandardReference& r = plan.references[0];
  EXPECT_EQ(r.status, StandardStatus::kWithdrawn);
  EXPECT_EQ(r.text, "CAN/CGSB-51.34-M86");
  EXPECT_EQ(r.designation, "CAN/CGSB-51.34");
  EXPECT_EQ(r.edition, "M86");
  EXPECT_NE(doc.lines()[static_cast<std::size_t>(r.line)].full.find(".1   Sheet"), std::string::npos);
}

TEST(StandardsCheck, ADamagedTableNamesItsLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {{"CSA A23.1\t19\tConcrete\nCSA S16 19 Steel\n", "line 2: three fields separated by tabs are expected"},
               {"# comment\n\t19\tNo designation\n", "line 2: a designation and an edition are needed"}};
  for (const auto& c : cases) {
    EditionsTable table;
    std::string error;
    EXPECT_FALSE(table.read(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(StandardsCheck, TheShippedTableReadsAndKnowsTheGeneratedMastersStandards) {
  std::ifstream in(KVT_SHARE_DIR "/standards/current_editions.tsv", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  EditionsTable table;
  std::string error;
  ASSERT_TRUE(table.read(text.str(), error)) << error;
  EXPECT_GE(table.byKey.size(), 20u);
  // Designations as the generated masters write them.
  for (const char* d : {"ASTM A123/A123M-02", "ASTM C 90-03", "AASHTO M213-01", "AWWA C651-99", "CSA A23.2-3C",
                        "CSA G30.18-M92", "CGSB 1-GP-71", "CAN/ULC-S102-10", "CSA A23.1-04"}) {
    SectionDocument doc;
    doc.load(signature(kKvt, false) + kHeader + "\x01.1   To "s + d + ".\r\n"s);
    const StandardsPlan plan = planStandardsCheck(doc.lines(), doc.tabFormat(), doc.french(), table);
    ASSERT_EQ(plan.references.size(), 1u) << d;
    EXPECT_EQ(plan.references[0].text, d);
    EXPECT_NE(plan.references[0].status, StandardStatus::kUnknown) << d;
  }
}

}  // namespace
}  // namespace kvt::sectioneditor
