// Tests of the section parser in element-list mode, of the element kinds and
// of the element list.
//
// Most cases build a small section text from {level, text[, attribute line]}
// records and compare the element list, rendered one element per string as
// "Kind(code,fForm) number|text", with a table of expectations.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "section/classify.h"
#include "section/doc_export.h"
#include "section/doc_export_meta.h"
#include "section/element.h"

namespace kvt::section {
namespace {

// ---- Building section texts -----------------------------------------------

// One line record: level byte and text, optionally followed by an attribute
// line (0x40 + attrLevel, then the attribute characters).
struct Rec {
  // Leaves attrLevel at -1, so recordBytes writes a text line with no attribute line after it.
  Rec(int levelByte, std::string lineText) : level(levelByte), text(std::move(lineText)) {}
  // Gives the record an attribute line with its own level, which may differ from the text's level.
  // A text at level 1 can have attributes at level 0 that reach the same column with 21 leading
  // blanks.
  Rec(int levelByte, std::string lineText, int attributeLevel, std::string attributes)
      : level(levelByte), text(std::move(lineText)), attrLevel(attributeLevel), attr(std::move(attributes)) {}

  // Written out as one byte. Values from 0x40 up would read as attribute lines, so text records
  // here stay at 0x3F or below; 0 stands for an untabbed line.
  int level = 0;
  std::string text;
  int attrLevel = -1;  // no attribute line
  std::string attr;
};

// Nothing is escaped. The cast keeps one byte of the level, and a CR LF inside `text` would split
// the record into two lines, the second starting with whatever byte follows as its level byte.
void appendRecord(std::string& out, int levelByte, std::string_view text) {
  out.push_back(static_cast<char>(levelByte));
  out.append(text);
  out.append("\r\n");
}

// The records as section text, each line ended by CR LF.
std::string recordBytes(const std::vector<Rec>& records) {
  std::string out;
  for (const Rec& r : records) {
    appendRecord(out, r.level, r.text);
    // The attribute line has to follow the text line it belongs to. The test is on the level and
    // not on the characters, so attribute level 0 gives the byte 0x40 and an empty attribute
    // string still yields a line.
    if (r.attrLevel >= 0) appendRecord(out, 0x40 + r.attrLevel, r.attr);
  }
  return out;
}

// A signature line: level byte 0, 0x03, '!' and a few setting bytes.
std::string signatureLine() {
  // The NUL level byte is made by count, because a literal starting with "\0" passed as a C string
  // would end before its first character.
  std::string s(1, '\0');
  s.append("\x03!!6 settings\r\n");
  return s;
}

// A whole section: signature line, then the records.
std::string sectionBytes(const std::vector<Rec>& records) { return signatureLine() + recordBytes(records); }

// `n` must not be negative: the cast to an unsigned size would turn -1 into a huge length and the
// string constructor would throw. Since `at` passes column - 1, columns count from 1, and at(22,
// s) puts 21 blanks before `s`.
std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// `s` placed so that it begins at column `column`.
std::string at(int column, std::string_view s) { return spaces(column - 1) + std::string(s); }

// A two-column line: `left` in the margin, `right` from column `column`.
std::string margin(std::string_view left, std::string_view right, int column = 22) {
  std::string s(left);
  // The resize pads or cuts. "1.1  RELATED" has 12 characters and grows to 21, so `right` starts
  // exactly at column 22; a margin text longer than column - 1 would lose its end.
  s.resize(static_cast<std::size_t>(column - 1), ' ');
  return s + std::string(right);
}

// ---- Rendering element lists ------------------------------------------------

std::string render(const Element& e) {
  // The bar is written even when the number is empty, so a header reads "Header(-11,f0) |HDR" and
  // a numbered item "Para(1,f3) .1|Text". An expectation thus shows on which side of the split a
  // piece of text landed.
  std::string s(elementKindName(e.kind));
  s += "(" + std::to_string(e.code) + ",f" + std::to_string(e.form) + ") ";
  s.append(e.number());
  s += "|";
  s.append(e.text());
  return s;
}

// Same split as in render: what stands under the number, a bar, what stands under the text.
// "|____" therefore means that the number has no attributes.
std::string renderAttributes(const Element& e) {
  return std::string(e.numberAttributes()) + "|" + std::string(e.textAttributes());
}

std::vector<std::string> renderAll(const MetaList& list) {
  std::vector<std::string> out;
  for (const Element& e : list) out.push_back(render(e));
  return out;
}

// Gives only the order of the kinds, for lists where full texts would hide the structure or where
// the exact text is not the point of the test.
std::string kindSequence(const MetaList& list) {
  std::string out;
  for (const Element& e : list) {
    if (!out.empty()) out += ' ';
    out.append(elementKindName(e.kind));
  }
  return out;
}

// The defaults select the format with its paragraph column at 22 and the English PART keyword. It
// has to stay an aggregate, since tests fill it with designated initializers such as {.tabFormat =
// 1, .language = 0}.
struct Options {
  int tabFormat = 0;
  int language = 0;
};

// Parses a section whose body is `records`: a one-line header "HDR" and the
// empty line that closes it come first. `elements` are the body's elements,
// between that header block and the footer.
class ParsedBody {
 public:
  // Runs the whole parse in the constructor, so a test only reads `elements` afterwards. Format
  // and language are set before build, because both decide how lines are classified.
  explicit ParsedBody(const std::vector<Rec>& records, Options options = {}) {
    // These two lines keep the header apart from the records under test. Without them the header
    // would take in the first records up to an empty untabbed line, and a PART line placed first
    // would become header text.
    std::vector<Rec> all = {{0, "HDR"}, {0, ""}};
    all.insert(all.end(), records.begin(), records.end());
    bytes_ = sectionBytes(all);
    parser_.setTabFormat(options.tabFormat);
    parser_.setLanguage(options.language);
    parser_.setBuffer(bytes_);
    // `true` drops the signature line that sectionBytes put in front; otherwise that line would be
    // the first line of the header.
    result_ = parser_.build(true);
    const MetaList& list = parser_.elements();
    EXPECT_EQ(result_, 1);
    // The least possible result is the header, the blank line closing it and the footer.
    EXPECT_GE(list.count(), 3u);
    // The fatal ASSERT macros return from the function and cannot be used in a constructor, so the
    // count is checked and then tested again here. Without the return, the next lines would follow
    // null pointers on a short list.
    if (list.count() < 3) return;
    EXPECT_EQ(render(*list.head()), "Header(-11,f0) |HDR");
    EXPECT_EQ(render(*list.head()->next()), "BlnkFull(-2,f0) |");
    EXPECT_EQ(render(*list.tail()), "Footer(-9,f0) |");
    // Starts at the third element and stops before the footer. With no records the third element
    // is the footer itself, and `elements` stays empty.
    for (const Element* e = list.head()->next()->next(); e != nullptr && e != list.tail(); e = e->next()) {
      elements.push_back(e);
    }
  }

  std::vector<std::string> rendered() const {
    std::vector<std::string> out;
    for (const Element* e : elements) out.push_back(render(*e));
    return out;
  }
  std::vector<std::string> attributes() const {
    std::vector<std::string> out;
    for (const Element* e : elements) out.push_back(renderAttributes(*e));
    return out;
  }

  // Pointers into the list owned by parser_. They are valid only as long as this object lives and
  // its parser is not built again.
  std::vector<const Element*> elements;

 private:
  // Kept as a member and declared before parser_, so the text outlives the parser that was given
  // it: members are destroyed in reverse order.
  std::string bytes_;
  DocExportMeta parser_;
  // Starts at a value that is neither of the two results the tests expect from build, 0 for no
  // lines and 1 for a list.
  int result_ = -1;
};

// ---- Element kinds, codes and the element list ------------------------------

TEST(ElementKindTest, NamesFollowTheKindTable) {
  // The position in this table is the kind's number, so a name inserted or removed shifts every
  // later one. Header is at 10, Table at 14 and Para at 22.
  const std::vector<std::string_view> names = {
      "UNUSED1",  "None",     "UNUSED2",    "GOLToR",   "GOWToR",   "GORToL", "GOLToL",
      "GOLWoL",   "GORToW",   "GOLToW",     "Header",   "Body",     "Footer", "RtTbl",
      "Table",    "Title",    "Part",       "Option",   "BlnkPart", "BlnkFull", "SpecNote",
      "UNUSED5",  "Para",     "UNDEFINED",  "StartMatch", "EndMatch", "Match!", "Added",
      "Deleted",  "Moved",    "Expd",       "LfMr",     "RtMr",     "RPar"};
  ASSERT_EQ(names.size(), 34u);
  for (int kind = 0; kind < 34; ++kind) {
    EXPECT_EQ(elementKindName(kind), names[static_cast<std::size_t>(kind)]) << "kind " << kind;
  }
  // Values just outside both ends of the table and the extremes of int, which must not be used as
  // an index. They get the same name as kind 23, so the name alone does not tell an unknown number
  // from that kind.
  for (int kind : {-1, 34, 35, 1000, INT_MIN, INT_MAX}) {
    EXPECT_EQ(elementKindName(kind), "UNDEFINED") << "kind " << kind;
  }
}

TEST(ElementKindTest, KindOfCode) {
  struct Case {
    int code;
    ElementKind kind;
  };
  // Positive codes are paragraph levels and share one kind; 0 and everything below -18 has none.
  // In between each code has its own kind: the code plus 21 gives the place in the name table for
  // the kinds rendered in this file, so -11 is Header at 10 and -1 is SpecNote at 20.
  const Case cases[] = {
      {-21, kKindNone},    {-20, kKindNone},     {-19, kKindNone},     {-18, kKindGoLToR},
      {-17, kKindGoWToR},  {-16, kKindGoRToL},   {-15, kKindGoLToL},   {-14, kKindGoLWoL},
      {-13, kKindGoRToW},  {-12, kKindGoLToW},   {-11, kKindHeader},   {-10, kKindBody},
      {-9, kKindFooter},   {-8, kKindRtTbl},     {-7, kKindTable},     {-6, kKindTitle},
      {-5, kKindPart},     {-4, kKindOption},    {-3, kKindBlnkPart},  {-2, kKindBlnkFull},
      {-1, kKindSpecNote}, {0, kKindNone},       {1, kKindPara},       {2, kKindPara},
      {7, kKindPara},      {11, kKindPara},      {15, kKindPara},      {99, kKindPara},
      {-22, kKindNone},    {INT_MIN, kKindNone}, {INT_MAX, kKindPara},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kindOfCode(c.code), c.kind) << "code " << c.code;
  }
}

TEST(ElementTest, SetTextsTrimsEachTextOnTheRightOnly) {
  Element e;
  // Leading blanks carry meaning, because a title continued in the margin keeps its indentation.
  // Trailing ones come from padded lines and are dropped from all four strings, each by itself.
  e.setTexts(" 1.1  ", "___ ", "  RELATED<br>  REQUIREMENTS   ", "** ");
  EXPECT_EQ(e.number(), " 1.1");
  EXPECT_EQ(e.numberAttributes(), "___");
  EXPECT_EQ(e.text(), "  RELATED<br>  REQUIREMENTS");
  EXPECT_EQ(e.textAttributes(), "**");

  // A second call on the same element with empty strings shows that nothing from the first call is
  // left behind.
  e.setTexts("", "", "text", "");
  EXPECT_EQ(e.number(), "");
  EXPECT_EQ(e.numberAttributes(), "");
  EXPECT_EQ(e.text(), "text");
  EXPECT_EQ(e.textAttributes(), "");
}

// Sets only the kind and the text. The code keeps its default, so these elements suit list and
// comparison tests but not checks that kind and code agree.
Element textElement(int kind, std::string_view text) {
  Element e;
  e.kind = kind;
  e.setTexts({}, {}, text, {});
  return e;
}

// Walks the next() links. backwardTexts walks prev(), and list tests use both because a missed
// link update on one side would leave the other direction looking right.
std::vector<std::string> forwardTexts(const MetaList& list) {
  std::vector<std::string> out;
  for (const Element* e = list.head(); e != nullptr; e = e->next()) out.emplace_back(e->text());
  return out;
}

std::vector<std::string> backwardTexts(const MetaList& list) {
  std::vector<std::string> out;
  for (const Element* e = list.tail(); e != nullptr; e = e->prev()) out.emplace_back(e->text());
  return out;
}

TEST(ElementListTest, AppendAndInsertBeforeKeepDocumentOrder) {
  MetaList list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.head(), nullptr);
  EXPECT_EQ(list.tail(), nullptr);

  // The calls build the order in steps: b, then b d, a b d, a b c d and last a b c d e. Together
  // they cover an insertion at the head, in the middle and at the end.
  Element* b = list.append(textElement(kKindPara, "b"));
  EXPECT_EQ(list.head(), b);
  EXPECT_EQ(list.tail(), b);
  Element* d = list.append(textElement(kKindPara, "d"));
  Element* a = list.insertBefore(b, textElement(kKindPara, "a"));     // new head
  Element* c = list.insertBefore(d, textElement(kKindPara, "c"));     // in the middle
  // A null position means "before the end", so insertBefore can serve as append.
  Element* e = list.insertBefore(nullptr, textElement(kKindPara, "e"));  // at the end

  EXPECT_EQ(list.count(), 5u);
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(list.head(), a);
  EXPECT_EQ(list.tail(), e);
  // The outer links must be null, since every walk in this file ends on a null next() or prev().
  EXPECT_EQ(a->prev(), nullptr);
  EXPECT_EQ(e->next(), nullptr);
  EXPECT_EQ(b->next(), c);
  EXPECT_EQ(c->prev(), b);
  EXPECT_EQ(c->next(), d);
  EXPECT_EQ(d->prev(), c);
  const std::vector<std::string> forward = {"a", "b", "c", "d", "e"};
  const std::vector<std::string> backward = {"e", "d", "c", "b", "a"};
  EXPECT_EQ(forwardTexts(list), forward);
  EXPECT_EQ(backwardTexts(list), backward);

  // The list's own iterators are checked apart from next(), because renderAll and kindSequence
  // depend on them.
  std::vector<std::string> iterated;
  for (const Element& x : list) iterated.emplace_back(x.text());
  EXPECT_EQ(iterated, forward);
}

TEST(ElementListTest, AppendStoresACopyWhateverLinksTheOriginalHas) {
  MetaList list;
  Element* first = list.append(textElement(kKindTitle, "first"));
  list.append(textElement(kKindPara, "second"));
  // Appending a copy of an element already in the list: its links are not
  // taken over, the copy goes to the end.
  Element* copy = list.append(*first);
  // The caller gets the address of the new element, not of the one passed in, even when the
  // argument already lives in the same list.
  EXPECT_NE(copy, first);
  EXPECT_EQ(list.count(), 3u);
  EXPECT_EQ(list.tail(), copy);
  EXPECT_EQ(copy->next(), nullptr);
  EXPECT_EQ(copy->kind, kKindTitle);
  EXPECT_EQ(copy->text(), "first");
  const std::vector<std::string> expected = {"first", "second", "first"};
  EXPECT_EQ(forwardTexts(list), expected);
  // "first second first" reads the same from both ends, so the prev() walk must give the same
  // sequence as the next() walk.
  EXPECT_EQ(backwardTexts(list), (std::vector<std::string>{"first", "second", "first"}));
}

TEST(ElementListTest, ElementAddressesStayValidWhileTheListGrows) {
  MetaList list;
  MetaList other;
  Element* first = list.append(textElement(kKindTitle, "first element"));
  Element* partner = other.append(textElement(kKindTitle, "partner"));
  // Partners are plain pointers from an element of one list to an element of another. They stay
  // correct only if neither list moves its elements while growing, which is what the loop below
  // puts to the test.
  first->partner = partner;
  partner->partner = first;
  // Holds the addresses in the order in which they were handed out, not in document order. `first`
  // is at index 0, so element i of the loop is at index i + 1.
  std::vector<Element*> stored = {first};
  for (int i = 0; i < 5000; ++i) {
    const std::string text = "element " + std::to_string(i);
    if (i % 7 == 0) {
      // Every seventh element goes in front of one created about halfway through the list's
      // history. At i = 0, stored holds just `first`, so "element 0" is put before it and becomes
      // the new head.
      stored.push_back(list.insertBefore(stored[stored.size() / 2], textElement(kKindPara, text)));
    } else {
      stored.push_back(list.append(textElement(kKindPara, text)));
    }
    // The second list has to grow as well, because first->partner points into it.
    other.append(textElement(kKindPara, text));
  }
  // The 5000 elements of the loop plus `first`.
  EXPECT_EQ(list.count(), 5001u);
  EXPECT_EQ(first->text(), "first element");
  EXPECT_EQ(first->partner, partner);
  EXPECT_EQ(partner->partner, first);
  EXPECT_EQ(partner->text(), "partner");
  // Every address handed out still holds its element, and the links reach
  // each of them exactly once.
  std::size_t walked = 0;
  for (const Element* e = list.head(); e != nullptr; e = e->next()) ++walked;
  // Equal numbers show that the insertions in the middle lost no element and linked none twice.
  EXPECT_EQ(walked, stored.size());
  // Index 1 is the element made at i = 0, read through the address stored before thousands of
  // further insertions.
  EXPECT_EQ(stored[1]->text(), "element 0");
  EXPECT_EQ(stored.back()->text(), "element 4999");
}

TEST(ElementListTest, ClearEmptiesTheListForReuse) {
  MetaList list;
  list.append(textElement(kKindPara, "x"));
  list.append(textElement(kKindPara, "y"));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.count(), 0u);
  EXPECT_EQ(list.head(), nullptr);
  EXPECT_EQ(list.tail(), nullptr);
  // An emptied list must also give an empty range, or a range-for loop over it would touch
  // released elements.
  EXPECT_EQ(list.begin(), list.end());
  // Appending after clear shows that the head and the tail were both reset; a stale tail would
  // link "z" behind an element that is gone.
  list.append(textElement(kKindPara, "z"));
  EXPECT_EQ(forwardTexts(list), (std::vector<std::string>{"z"}));
}

TEST(ElementTextTest, NormalizedText) {
  struct Case {
    std::string_view label, text, expected;
  };
  // The expectations fix the order of the steps. Each "&nbsp;" goes first, then each "<br>"
  // together with at most one space after it becomes one space, and the ends are trimmed last.
  // "first<br>   second" thus keeps three spaces: one for the break and two of its own.
  // "a<br&nbsp;>b" turns into a line break only because the "&nbsp;" is taken out before breaks
  // are looked for.
  const Case cases[] = {
      {"empty", "", ""},
      {"plain", "Submit samples.", "Submit samples."},
      {"blanks trimmed at both ends", "   Submit   ", "Submit"},
      {"only blanks", "    ", ""},
      {"nbsp removed", "10&nbsp;mm", "10mm"},
      {"every nbsp removed", "&nbsp;a&nbsp;&nbsp;b&nbsp;", "ab"},
      {"line break", "first<br>second", "first second"},
      {"line break with a space after it", "first<br> second", "first second"},
      {"line break keeps further spaces", "first<br>   second", "first   second"},
      {"space before a line break kept", "first <br>second", "first  second"},
      {"two line breaks", "a<br><br>b", "a  b"},
      {"leading line break trimmed", "<br>  title", "title"},
      {"trailing line break trimmed", "title<br>", "title"},
      {"nbsp removed before line breaks", "a<br&nbsp;>b", "a b"},
      {"nbsp and line break", "RELATED<br>&nbsp;&nbsp;REQUIREMENTS", "RELATED REQUIREMENTS"},
      {"unclosed markup kept", "a<b", "a<b"},
      {"ampersand kept", "A & B", "A & B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalizedElementText(c.text), c.expected) << c.label;
  }
}

TEST(ElementTextTest, ElementsEqual) {
  struct Case {
    std::string_view label;
    int kindA;
    std::string_view numberA, textA;
    int kindB;
    std::string_view numberB, textB;
    bool equal;
  };
  // Two elements are equal when their kinds match and their normalized texts match; numbers do not
  // count, so renumbering a paragraph leaves it equal. Both blank kinds skip the text comparison.
  // In the title case the break and one of its five spaces give one space, four more follow, and
  // the result equals the five spaces of the other text.
  const Case cases[] = {
      {"same kind and text", kKindPara, ".1", "Submit.", kKindPara, ".1", "Submit.", true},
      {"different text", kKindPara, ".1", "Submit.", kKindPara, ".1", "Submit!", false},
      {"case matters", kKindPara, ".1", "Submit", kKindPara, ".1", "SUBMIT", false},
      {"different kind", kKindPara, "", "Submit.", kKindSpecNote, "", "Submit.", false},
      {"the number is not compared", kKindPara, ".1", "Submit.", kKindPara, ".2", "Submit.", true},
      {"line break and the space after it give one space", kKindTitle, "1.1", "RELATED<br>     REQUIREMENTS",
       kKindTitle, "1.1", "RELATED     REQUIREMENTS", true},
      {"line break and its space are not two spaces", kKindPara, "", "a<br> b", kKindPara, "", "a  b", false},
      {"line break against one space", kKindTable, "", "a<br>b", kKindTable, "", "a b", true},
      {"nbsp normalised", kKindPara, "", "10&nbsp;mm", kKindPara, "", "10mm", true},
      {"outer blanks ignored", kKindPara, "", "  text ", kKindPara, "", "text", true},
      {"inner blanks count", kKindPara, "", "a  b", kKindPara, "", "a b", false},
      {"full blanks equal whatever their text", kKindBlnkFull, "", "x", kKindBlnkFull, "", "y", true},
      {"part blanks equal whatever their text", kKindBlnkPart, "1", "x", kKindBlnkPart, "", "", true},
      {"full blank is no part blank", kKindBlnkFull, "", "", kKindBlnkPart, "", "", false},
      {"empty texts", kKindTable, "", "", kKindTable, "", "", true},
  };
  for (const Case& c : cases) {
    Element a, b;
    a.kind = c.kindA;
    a.setTexts(c.numberA, {}, c.textA, {});
    b.kind = c.kindB;
    b.setTexts(c.numberB, {}, c.textB, {});
    EXPECT_EQ(elementsEqual(a, b), c.equal) << c.label;
    // The comparison has to be symmetric, so each pair is also tried the other way round.
    EXPECT_EQ(elementsEqual(b, a), c.equal) << c.label << " (reversed)";
  }
}

// ---- Line tests --------------------------------------------------------------

TEST(ClassifyTest, Directives) {
  struct Case {
    std::string_view text;
    bool directive;
  };
  // The word after "$" is matched without regard to case and as a prefix, so "$ending" counts
  // because it starts with "$END". The "$" must be the first character, and the "$LIST" lines are
  // not directives.
  const Case cases[] = {
      {"$page", true},     {"$PAGE", true},      {"$Foot", true},     {"$reset", true},
      {"$SPACE 2", true},  {"$TABLE 1", true},   {"$table", true},    {"$COLS 9 R%2d", true},
      {"$END", true},      {"$ending", true},    {"$LIST 1", false},  {"$LISTEND 1", false},
      {"$pag", false},     {"$", false},         {"", false},         {"page", false},
      {" $page", false},   {"PAGE", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDirective(c.text), c.directive) << "'" << c.text << "'";
  }
}

TEST(ClassifyTest, ZirArticleNumbers) {
  struct Case {
    std::string_view full;
    bool number;
  };
  // A number starts with a digit from 1 to 3 at the first column and has a dot followed by a digit
  // other than 0: "1.20" passes, "1.0" does not. It must end in a digit with a space or the byte
  // 0xB0 right after it, so "1.1" at the end of the line and "1.2x" both fail.
  const Case cases[] = {
      {"1.2 SUBMITTALS", true},   {"3.1 X", true},        {"2.10 X", true},     {"1.2.3 X", true},
      {"12.3 X", true},           {"1.2\xB0X", true},     {"1.2x X", false},    {"1.2. X", false},
      {"1.0 X", false},           {"1.20 X", true},       {"1 X", false},       {"4.1 X", false},
      {"0.1 X", false},           {" 1.1 X", false},      {"1.1", false},       {"", false},
      {"1..2 X", false},          {"1.2-X", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isZirArticleNumber(c.full), c.number) << "'" << c.full << "'";
  }
}

TEST(ClassifyTest, ParagraphCodeOfUntabbedLines) {
  struct Case {
    std::string_view label;
    int tabFormat;
    std::string full;
    int code;
  };
  // The result is a level from 1 up for a numbered item, -1 for a spec note and -21 when the line
  // is neither. In format 1 the columns count from 5 in steps of five, so a dot at column 20 gives
  // 1 + 15 / 5 = 4.
  const Case cases[] = {
      {"dot at the paragraph column", 0, at(22, ".1 x"), 1},
      {"keyword at the paragraph column", 0, at(22, "SPEC NOTE"), -1},
      {"line not longer than the paragraph column", 0, at(21, "."), -21},
      {"line ending at the paragraph column", 0, at(22, "."), -21},
      {"ZIR format, dot at column 20", 1, at(20, ".1 x"), 4},
      {"custom format, any dot is level 7", 2, ".1 x", 7},
  };
  for (const Case& c : cases) {
    SectionLine l;  // level byte 0: the text is the full line
    l.full = c.full;
    l.text = l.full;
    EXPECT_EQ(paragraphCode(l, c.tabFormat), c.code) << c.label;
  }
}

// ---- Header ------------------------------------------------------------------

TEST(ParserHeaderTest, HeaderLines) {
  struct Case {
    std::string_view label;
    std::vector<Rec> records;  // after the signature line
    std::vector<std::string> expected;
  };
  // The header takes the first line even if it is empty, then goes on up to the next empty line at
  // level 0. That line becomes a BlnkFull of its own, unless the empty line is the first one,
  // which is then itself the header. Header lines are not classified, so a PART line stays text. A
  // tabbed line is set out with blanks to its column: level 2 begins at column 27, hence 26 spaces
  // before "Page 1".
  const Case cases[] = {
      {"header ends before the first empty untabbed line",
       {{0, "Project"}, {0, "Section 09910"}, {0, ""}, {0, "PART 1 - GENERAL"}},
       {"Header(-11,f0) |Project<br>Section 09910", "BlnkFull(-2,f0) |", "Part(-5,f0) 1|PART 1 - GENERAL",
        "Footer(-9,f0) |"}},
      {"an empty first line is a header of its own",
       {{0, ""}, {0, "PART 1 - GENERAL"}, {0, ""}},
       {"Header(-11,f0) |", "Part(-5,f0) 1|PART 1 - GENERAL", "BlnkFull(-2,f0) |", "Footer(-9,f0) |"}},
      {"an empty first line followed by another empty line",
       {{0, ""}, {0, ""}, {0, "Text"}},
       {"Header(-11,f0) |", "BlnkFull(-2,f0) |", "Table(-7,f0) |Text", "Footer(-9,f0) |"}},
      {"an empty tabbed line stays in the header",
       {{0, "Project"}, {3, ""}, {0, "Section 09910"}, {0, ""}, {0, "Text"}},
       {"Header(-11,f0) |Project<br><br>Section 09910", "BlnkFull(-2,f0) |", "Table(-7,f0) |Text",
        "Footer(-9,f0) |"}},
      {"a line of spaces is empty and ends the header",
       {{0, "Project"}, {0, "    "}, {0, "Text"}},
       {"Header(-11,f0) |Project", "BlnkFull(-2,f0) |", "Table(-7,f0) |Text", "Footer(-9,f0) |"}},
      {"header lines keep their columns",
       {{0, "  Project"}, {2, "Page 1"}, {0, ""}},
       {"Header(-11,f0) |  Project<br>" + spaces(26) + "Page 1", "BlnkFull(-2,f0) |", "Footer(-9,f0) |"}},
      {"header lines that look like body lines are header lines",
       {{0, "PART 1 - GENERAL"}, {1, ".1 Submit."}, {0, margin("1.1  TITLE", ".1 Text")}, {0, ""}},
       {"Header(-11,f0) |PART 1 - GENERAL<br>" + spaces(21) + ".1 Submit.<br>" + margin("1.1  TITLE", ".1 Text"),
        "BlnkFull(-2,f0) |", "Footer(-9,f0) |"}},
      {"a section that is all header",
       {{0, "Project"}, {0, "Section 09910"}},
       {"Header(-11,f0) |Project<br>Section 09910", "Footer(-9,f0) |"}},
  };
  for (const Case& c : cases) {
    // A named string declared before the parser stays alive through build and all later reads of
    // the elements.
    const std::string bytes = sectionBytes(c.records);
    DocExportMeta parser;
    parser.setBuffer(bytes);
    EXPECT_EQ(parser.build(true), 1) << c.label;
    EXPECT_EQ(renderAll(parser.elements()), c.expected) << c.label;
  }
}

TEST(ParserHeaderTest, HeaderAttributesAreJoinedLikeItsText) {
  // The number side stays empty for a header, so both attribute lines end up behind the bar,
  // joined by "<br>" as the texts are.
  const std::string bytes = sectionBytes({{0, "A-KVT09910", 0, "__________"}, {0, "Project", 0, "*******"}, {0, ""}});
  DocExportMeta parser;
  parser.setBuffer(bytes);
  ASSERT_EQ(parser.build(true), 1);
  // Stops the test before the next line would follow a null head.
  ASSERT_NE(parser.elements().head(), nullptr);
  EXPECT_EQ(renderAttributes(*parser.elements().head()), "|__________<br>*******");
}

TEST(ParserHeaderTest, BuildWithoutAnyLine) {
  struct Case {
    std::string_view label;
    std::string bytes;
    bool skipFirst;
  };
  // When no line is left, build reports 0 and makes no elements, not even a header or footer. The
  // explicit length 3 is needed for the literal that begins with NUL, which would otherwise give
  // an empty string.
  const Case cases[] = {
      {"empty buffer", "", false},
      {"empty buffer, signature line asked for", "", true},
      {"only the signature line", signatureLine(), true},
      {"only a signature line without line end", std::string("\0\x03!", 3), true},
      {"only one text line, skipped", recordBytes({{0, "PART 1 - GENERAL"}}), true},
  };
  for (const Case& c : cases) {
    DocExportMeta parser;
    parser.setBuffer(c.bytes);
    EXPECT_EQ(parser.build(c.skipFirst), 0) << c.label;
    EXPECT_TRUE(parser.elements().empty()) << c.label;
  }
}

TEST(ParserHeaderTest, FirstLineIsKeptUnlessAskedToSkipIt) {
  // No signature line here, so the first line is real content and the argument of build decides
  // whether it is lost.
  const std::string bytes = recordBytes({{0, "Project"}, {0, ""}, {0, "Text"}});
  DocExportMeta parser;
  parser.setBuffer(bytes);
  ASSERT_EQ(parser.build(false), 1);
  EXPECT_EQ(renderAll(parser.elements()),
            (std::vector<std::string>{"Header(-11,f0) |Project", "BlnkFull(-2,f0) |", "Table(-7,f0) |Text",
                                      "Footer(-9,f0) |"}));

  // Skipping drops the first line whatever it holds.
  parser.setBuffer(bytes);
  // With "Project" skipped, the empty line becomes the first line and so the header itself. That
  // is why no BlnkFull follows it, in contrast to the list above.
  ASSERT_EQ(parser.build(true), 1);
  EXPECT_EQ(renderAll(parser.elements()),
            (std::vector<std::string>{"Header(-11,f0) |", "Table(-7,f0) |Text", "Footer(-9,f0) |"}));
}

TEST(ParserHeaderTest, BuildReplacesThePreviousList) {
  const std::string bytes = sectionBytes({{0, "Project"}, {0, ""}, {0, "PART 1 - GENERAL"}});
  DocExportMeta parser;
  parser.setBuffer(bytes);
  ASSERT_EQ(parser.build(true), 1);
  const std::vector<std::string> first = renderAll(parser.elements());
  // The same parser gets its buffer again before the second build, as every build in this file is
  // preceded by setBuffer.
  parser.setBuffer(bytes);
  ASSERT_EQ(parser.build(true), 1);
  EXPECT_EQ(renderAll(parser.elements()), first);
  // Header, blank, Part and Footer. If build added to the old list instead of replacing it, there
  // would be eight.
  EXPECT_EQ(parser.elements().count(), 4u);
}

// ---- PART headings ---------------------------------------------------------------

struct BodyCase {
  // A view, not a string: use literals or text that outlives the table. The expected strings cover
  // the body only, as ParsedBody checks and strips the header, its blank line and the footer.
  std::string_view label;
  std::vector<Rec> records;
  std::vector<std::string> expected;
};

void expectBodies(const std::vector<BodyCase>& cases, Options options = {}) {
  for (const BodyCase& c : cases) {
    // Each case gets a new parser, so no state passes from one case to the next; the options apply
    // to the whole table.
    ParsedBody parsed(c.records, options);
    EXPECT_EQ(parsed.rendered(), c.expected) << c.label;
  }
}

TEST(ParserPartTest, EnglishPartHeadings) {
  // A heading needs upper-case PART at the first column of an untabbed line, one or more spaces
  // and a digit from 1 to 3. The number is the whole word that starts with this digit, so "PART
  // 2A" gives "2A", and it also stays in the text. A line that fails one of these tests falls
  // through to free text and becomes a Table element with its columns kept.
  expectBodies({
      {"PART 1", {{0, "PART 1 - GENERAL"}}, {"Part(-5,f0) 1|PART 1 - GENERAL"}},
      {"PART 2", {{0, "PART 2 - PRODUCTS"}}, {"Part(-5,f0) 2|PART 2 - PRODUCTS"}},
      {"PART 3 alone", {{0, "PART 3"}}, {"Part(-5,f0) 3|PART 3"}},
      {"two spaces before the digit", {{0, "PART  2 - PRODUCTS"}}, {"Part(-5,f0) 2|PART  2 - PRODUCTS"}},
      {"the number is the whole word", {{0, "PART 2A - PRODUCTS"}}, {"Part(-5,f0) 2A|PART 2A - PRODUCTS"}},
      {"PART 4 is no heading", {{0, "PART 4 - X"}}, {"Table(-7,f0) |PART 4 - X"}},
      {"PART 0 is no heading", {{0, "PART 0 - X"}}, {"Table(-7,f0) |PART 0 - X"}},
      {"PART A is no heading", {{0, "PART A - X"}}, {"Table(-7,f0) |PART A - X"}},
      {"lower case is no heading", {{0, "Part 1 - General"}}, {"Table(-7,f0) |Part 1 - General"}},
      {"no space after PART", {{0, "PART1 - GENERAL"}}, {"Table(-7,f0) |PART1 - GENERAL"}},
      {"no digit", {{0, "PART "}}, {"Table(-7,f0) |PART"}},
      {"indented", {{0, " PART 1 - GENERAL"}}, {"Table(-7,f0) | PART 1 - GENERAL"}},
      {"on a tabbed line", {{1, "PART 1 - GENERAL"}}, {"Table(-7,f0) |" + at(22, "PART 1 - GENERAL")}},
      {"French keyword in English", {{0, "PARTIE 2 - PRODUITS"}}, {"Table(-7,f0) |PARTIE 2 - PRODUITS"}},
  });
}

TEST(ParserPartTest, FrenchPartHeadings) {
  // The language replaces the keyword and does not add one: with language 1 "PARTIE 2" is a
  // heading and "PART 2" is free text. The range of digits is the same.
  expectBodies(
      {
          {"PARTIE 2", {{0, "PARTIE 2 - PRODUITS"}}, {"Part(-5,f0) 2|PARTIE 2 - PRODUITS"}},
          {"PARTIE  1 with two spaces", {{0, "PARTIE  1"}}, {"Part(-5,f0) 1|PARTIE  1"}},
          {"PARTIE 4 is no heading", {{0, "PARTIE 4"}}, {"Table(-7,f0) |PARTIE 4"}},
          {"English keyword in French", {{0, "PART 2 - PRODUCTS"}}, {"Table(-7,f0) |PART 2 - PRODUCTS"}},
      },
      {.tabFormat = 0, .language = 1});
}

TEST(ParserPartTest, PartHeadingKeepsItsAttributes) {
  ParsedBody parsed({{0, "PART 1 - GENERAL", 0, "****************"}});
  // The attributes stand wholly on the text side although the element has a number, since that
  // number is still part of the heading text.
  EXPECT_EQ(parsed.attributes(), (std::vector<std::string>{"|****************"}));
}

// ---- Article titles -----------------------------------------------------------

TEST(ParserTitleTest, KvtFormatTitles) {
  // In this format a title needs an article number in the margin and, on the same line, an item or
  // spec note at or beyond column 22; the line then yields two elements. On following lines margin
  // text is added to the title and the right-hand part goes to the paragraph. A line with margin
  // text only closes the paragraph with a BlnkPart, so later text on the right starts an
  // unnumbered Para of form 2. Column 33 gives level 1 + 11 / 5 = 3.
  expectBodies({
      {"number, title and a paragraph on its right",
       {{0, margin("1.1  RELATED", ".1   Section 01330.")}},
       {"Title(-6,f1) 1.1|RELATED", "Para(1,f3) .1|Section 01330."}},
      {"title text continued in the margin keeps its leading spaces",
       {{0, margin("1.1  RELATED", ".1   Section 01330.")}, {0, margin("     REQUIREMENTS", ".2   Section 09220.")}},
       {"Title(-6,f1) 1.1|RELATED<br>     REQUIREMENTS", "Para(1,f3) .1|Section 01330.",
        "Para(1,f3) .2|Section 09220."}},
      {"a margin-only title line gives a blank paragraph part",
       {{0, margin("1.1  RELATED", ".1   Section 01330.")}, {0, "     REQUIREMENTS"}, {0, ""}},
       {"Title(-6,f1) 1.1|RELATED<br>     REQUIREMENTS", "Para(1,f3) .1|Section 01330.", "BlnkPart(-3,f0) |",
        "BlnkFull(-2,f0) |"}},
      {"text after a blank paragraph part is an item of its own",
       {{0, margin("1.1  A", ".1   First.")}, {0, "     B"}, {0, margin("     C", "     more text")}},
       {"Title(-6,f1) 1.1|A<br>     B<br>     C", "Para(1,f3) .1|First.", "BlnkPart(-3,f0) |",
        "Para(1,f2) |more text"}},
      {"the paragraph continues on tabbed lines below the title",
       {{0, margin("1.2  SUBMITTALS", ".1   Submit product data")},
        {2, "01330 - Submittal Procedures."},
        {1, ".2   Submit samples."}},
       {"Title(-6,f1) 1.2|SUBMITTALS", "Para(1,f3) .1|Submit product data<br>01330 - Submittal Procedures.",
        "Para(1,f3) .2|Submit samples."}},
      {"the right-hand item's level comes from its column",
       {{0, margin("1.1  RELATED", ".1   Text", 33)}},
       {"Title(-6,f1) 1.1|RELATED", "Para(3,f3) .1|Text"}},
      {"a spec note on the right of a title",
       {{0, margin("1.4  MOCK-UP", "SPEC NOTE: Delete when not required.")}},
       {"Title(-6,f1) 1.4|MOCK-UP", "SpecNote(-1,f3) |SPEC NOTE: Delete when not required."}},
      {"number only in the margin",
       {{0, margin("1.5", ".1   Text")}},
       {"Title(-6,f1) 1.5|", "Para(1,f3) .1|Text"}},
      {"number indented in the margin",
       {{0, margin("  2.1 MATERIALS", ".1   Text")}},
       {"Title(-6,f1) 2.1|MATERIALS", "Para(1,f3) .1|Text"}},
      {"a title ends at a blank line",
       {{0, margin("1.1  A", ".1   Text")}, {0, ""}, {0, "Free text"}},
       {"Title(-6,f1) 1.1|A", "Para(1,f3) .1|Text", "BlnkFull(-2,f0) |", "Table(-7,f0) |Free text"}},
      {"no title without an item on the right",
       {{0, margin("1.1  RELATED", "Text")}},
       {"Table(-7,f0) |" + margin("1.1  RELATED", "Text")}},
      {"an article number alone is no title in this format",
       {{0, "1.1  RELATED"}, {1, ".1   Text"}},
       {"Table(-7,f0) |1.1  RELATED", "Para(1,f3) .1|Text"}},
      {"margin text of a tabbed line is no title",
       {{1, ".1   Text"}},
       {"Para(1,f3) .1|Text"}},
  });
}

TEST(ParserTitleTest, TitleGapAndAttributes) {
  struct Case {
    std::string_view label;
    Rec line;
    std::string number, text;
    int gap;
    std::string titleAttributes, paraAttributes;
  };
  // The gap counts the blanks between number and title text and is 0 when there is no text.
  // Attributes are cut at the same columns: twelve underscores under "1.1  RELATED" give three for
  // the number, two dropped in the gap and seven for the title. For the paragraph, "**   ____"
  // under ".1   Text" splits into "**" and "____" in the same way.
  const Case cases[] = {
      {"gap of two", {0, margin("1.1  RELATED", ".1   Text")}, "1.1", "RELATED", 2, "|", "|"},
      {"gap of one", {0, margin("1.1 RELATED", ".1   Text")}, "1.1", "RELATED", 1, "|", "|"},
      {"gap of six", {0, margin("1.1      RELATED", ".1   Text")}, "1.1", "RELATED", 6, "|", "|"},
      {"no title text", {0, margin("1.1", ".1   Text")}, "1.1", "", 0, "|", "|"},
      {"number and title underlined",
       {0, margin("1.1  RELATED", ".1   Text"), 0, "____________"},
       "1.1", "RELATED", 2, "___|_______", "|"},
      {"only the title text underlined",
       {0, margin("1.1  RELATED", ".1   Text"), 0, "     _______"},
       "1.1", "RELATED", 2, "|_______", "|"},
      {"paragraph attributes split under number and text",
       {0, margin("1.1  RELATED", ".1   Text"), 0, margin("***", "**   ____")},
       "1.1", "RELATED", 2, "***|", "**|____"},
      {"indented number with attributes",
       {0, margin("  2.1 MATERIALS", ".1   Text"), 0, margin("  *** %%%", "")},
       "2.1", "MATERIALS", 1, "***|%%%", "|"},
  };
  for (const Case& c : cases) {
    ParsedBody parsed({c.line});
    // Fatal on purpose, since the lines below index elements 0 and 1.
    ASSERT_EQ(parsed.elements.size(), 2u) << c.label;
    const Element& title = *parsed.elements[0];
    EXPECT_EQ(title.kind, kKindTitle) << c.label;
    EXPECT_EQ(title.number(), c.number) << c.label;
    EXPECT_EQ(title.text(), c.text) << c.label;
    EXPECT_EQ(title.titleGap, c.gap) << c.label;
    EXPECT_EQ(renderAttributes(title), c.titleAttributes) << c.label;
    EXPECT_EQ(renderAttributes(*parsed.elements[1]), c.paraAttributes) << c.label;
  }
}

TEST(ParserTitleTest, TitleLinesJoinTheirAttributes) {
  ParsedBody parsed({{0, margin("1.1  RELATED", ".1   Text"), 0, "____________"},
                     {0, margin("     REQUIREMENTS", ".2   More"), 0, "     ____________"}});
  ASSERT_EQ(parsed.elements.size(), 3u);
  // Only the first line is split into number and text. The attributes of the second line keep
  // their five leading blanks, so they still stand under the indented "REQUIREMENTS" of the title
  // text.
  EXPECT_EQ(renderAttributes(*parsed.elements[0]), "___|_______<br>     ____________");
}

TEST(ParserTitleTest, UntabbedParagraphTextUnderATitle) {
  // The second line has nothing in the margin: it continues the paragraph
  // on the title's right.
  ParsedBody parsed({{0, margin("1.1  RELATED", ".1   Section 01330")}, {0, at(27, "Submittal Procedures.")}});
  ASSERT_EQ(parsed.elements.size(), 2u);
  EXPECT_EQ(parsed.elements[0]->kind, kKindTitle);
  // Compared in normalized form, which ignores a trailing line break or outer blanks; what counts
  // is that no word of the second line went to the title.
  EXPECT_EQ(normalizedElementText(parsed.elements[0]->text()), "RELATED");
  EXPECT_EQ(render(*parsed.elements[1]), "Para(1,f3) .1|Section 01330<br>Submittal Procedures.");
}

TEST(ParserTitleTest, ZirFormatTitles) {
  // In this format the article number makes the title by itself and stays in its text, so the
  // number is empty and the form is 0. The paragraph column is 5: in "AB  .1   Text" the dot
  // stands there, which also makes the line a title, yet the item on it is not split off. The next
  // item, on a tabbed line, is an element of its own.
  expectBodies(
      {
          {"article title and tabbed paragraphs",
           {{0, "1.1 RELATED REQUIREMENTS"}, {1, ".1   Section 01330."}, {1, ".2   Section 09220."}},
           {"Title(-6,f0) |1.1 RELATED REQUIREMENTS", "Para(1,f3) .1|Section 01330.", "Para(1,f3) .2|Section 09220."}},
          {"a title with nothing numbered at the paragraph column",
           {{0, "1.2 SUBMITTALS"}, {0, ""}},
           {"Title(-6,f0) |1.2 SUBMITTALS", "BlnkFull(-2,f0) |"}},
          {"a title alone at the end", {{0, "1.2 SUBMITTALS"}}, {"Title(-6,f0) |1.2 SUBMITTALS"}},
          {"fixed space after the number",
           {{0, "1.2\xB0" "SUBMITTALS"}},
           {"Title(-6,f0) |1.2\xB0" "SUBMITTALS"}},
          {"deeper article number", {{0, "12.3.4 X"}}, {"Title(-6,f0) |12.3.4 X"}},
          {"a letter after the number", {{0, "1.2x SUBMITTALS"}}, {"Table(-7,f0) |1.2x SUBMITTALS"}},
          {"no dot", {{0, "1 GENERAL"}}, {"Table(-7,f0) |1 GENERAL"}},
          {"zero after the dot", {{0, "1.0 GENERAL"}}, {"Table(-7,f0) |1.0 GENERAL"}},
          {"nothing after the dot", {{0, "1. GENERAL"}}, {"Table(-7,f0) |1. GENERAL"}},
          {"first digit above 3", {{0, "4.1 GENERAL"}}, {"Table(-7,f0) |4.1 GENERAL"}},
          {"indented number", {{0, " 1.1 GENERAL"}}, {"Table(-7,f0) | 1.1 GENERAL"}},
          {"number without text", {{0, "1.1"}}, {"Table(-7,f0) |1.1"}},
          {"a title of two lines",
           {{0, "1.3 QUALITY"}, {0, "    ASSURANCE"}, {1, ".1   Applicator."}},
           {"Title(-6,f0) |1.3 QUALITY<br>    ASSURANCE", "Para(1,f3) .1|Applicator."}},
          {"the whole line is the title, an item on it included",
           {{0, "AB  .1   Text"}, {1, ".2   More."}},
           {"Title(-6,f0) |AB  .1   Text", "Para(1,f3) .2|More."}},
          {"a title ends a free-text group",
           {{0, "Free text"}, {0, "2.1 MATERIALS"}},
           {"Table(-7,f0) |Free text", "Title(-6,f0) |2.1 MATERIALS"}},
      },
      {.tabFormat = 1, .language = 0});
}

TEST(ParserTitleTest, ZirTitleKeepsItsAttributesAndNoNumber) {
  ParsedBody parsed({{0, "1.1 RELATED", 0, "___________"}}, {.tabFormat = 1, .language = 0});
  ASSERT_EQ(parsed.elements.size(), 1u);
  // No number is cut off, so there is no gap to count and the attributes are not split either.
  EXPECT_EQ(parsed.elements[0]->titleGap, 0);
  EXPECT_EQ(parsed.elements[0]->number(), "");
  EXPECT_EQ(renderAttributes(*parsed.elements[0]), "|___________");
}

// ---- Spec notes ----------------------------------------------------------------

TEST(ParserSpecNoteTest, KeywordsAtTheParagraphColumn) {
  // The keyword must be in upper case at column 22 or further right; the code is -1 whatever the
  // level. The literals with \xC9 and \x90 are split in two because D, A and C are hexadecimal
  // digits and would be read as part of the escape. Lines that follow without an item or keyword
  // of their own are joined to the note.
  expectBodies({
      {"SPEC NOTE at column 22", {{0, at(22, "SPEC NOTE: Delete.")}}, {"SpecNote(-1,f3) |SPEC NOTE: Delete."}},
      {"SPEC NOTE right of the paragraph column", {{0, at(30, "SPEC NOTE: Delete.")}},
       {"SpecNote(-1,f3) |SPEC NOTE: Delete."}},
      {"REDACTEUR", {{0, at(22, "REDACTEUR : Supprimer.")}}, {"SpecNote(-1,f3) |REDACTEUR : Supprimer."}},
      {"REDACTEUR with a Windows E acute", {{0, at(22, "R\xC9" "DACTEUR : Supprimer.")}},
       {"SpecNote(-1,f3) |R\xC9" "DACTEUR : Supprimer."}},
      {"REDACTEUR with the DOS E acute is no keyword", {{0, at(22, "R\x90" "DACTEUR : Supprimer.")}},
       {"Table(-7,f0) |" + at(22, "R\x90" "DACTEUR : Supprimer.")}},
      {"Note is no keyword", {{0, at(22, "Note: Delete.")}}, {"Table(-7,f0) |" + at(22, "Note: Delete.")}},
      {"lower case is no keyword", {{0, at(22, "spec note: Delete.")}},
       {"Table(-7,f0) |" + at(22, "spec note: Delete.")}},
      {"SPEC NOTE in the margin is no spec note", {{0, at(10, "SPEC NOTE: Delete.")}},
       {"Table(-7,f0) |" + at(10, "SPEC NOTE: Delete.")}},
      {"tabbed spec note", {{1, "SPEC NOTE: Delete."}}, {"SpecNote(-1,f3) |SPEC NOTE: Delete."}},
      {"tabbed spec note at a deeper level", {{3, "SPEC NOTE: Delete."}}, {"SpecNote(-1,f3) |SPEC NOTE: Delete."}},
      {"spec note continued",
       {{1, "SPEC NOTE: Delete the following article"}, {1, "when no mock-up is required."}},
       {"SpecNote(-1,f3) |SPEC NOTE: Delete the following article<br>when no mock-up is required."}},
  });
}

TEST(ParserSpecNoteTest, SpecNoteKeepsItsAttributesUnderTheText) {
  ParsedBody parsed({{1, "SPEC NOTE: Delete.", 1, "_________"}});
  // A spec note has no number, so the whole attribute line belongs to its text.
  EXPECT_EQ(parsed.attributes(), (std::vector<std::string>{"|_________"}));
}

// ---- Numbered items ------------------------------------------------------------

TEST(ParserItemTest, LevelByColumnOfTheDot) {
  struct Case {
    int tabFormat;
    int column;
    int level;
  };
  // In formats 0 and 1 the level is 1 + (column - first column) / 5 in whole numbers, held at 7;
  // the first column is 22 or 5. Column 26 gives 1 + 4 / 5 = 1, column 27 gives 2, and column 72
  // would give 11 but stays at 7. In formats 2 and 3 an untabbed item gets level 7 at each column
  // tried.
  const Case cases[] = {
      {0, 22, 1}, {0, 24, 1}, {0, 26, 1}, {0, 27, 2}, {0, 31, 2}, {0, 32, 3}, {0, 33, 3}, {0, 37, 4},
      {0, 42, 5}, {0, 47, 6}, {0, 51, 6}, {0, 52, 7}, {0, 72, 7}, {0, 80, 7},
      {1, 5, 1},  {1, 9, 1},  {1, 10, 2}, {1, 15, 3}, {1, 35, 7}, {1, 60, 7},
      {2, 1, 7},  {2, 6, 7},  {3, 1, 7},  {3, 40, 7},
  };
  for (const Case& c : cases) {
    ParsedBody parsed({{0, at(c.column, ".1   Text")}}, {.tabFormat = c.tabFormat, .language = 0});
    EXPECT_EQ(parsed.rendered(), (std::vector<std::string>{"Para(" + std::to_string(c.level) + ",f3) .1|Text"}))
        << "format " << c.tabFormat << ", dot at column " << c.column;
  }
}

TEST(ParserItemTest, LevelByLevelByteOnTabbedLines) {
  struct Case {
    int tabFormat;
    int levelByte;
    int code;
  };
  // On tabbed lines the level byte decides and the limit of 7 does not apply, so 8 and 11 come
  // through. Masking with 0x0F turns 0x13 into 3 and 0x1B into 11.
  const Case cases[] = {
      {0, 1, 1}, {0, 2, 2}, {0, 5, 5}, {0, 7, 7}, {0, 8, 8}, {0, 11, 11},
      {1, 1, 1}, {1, 4, 4},
      // Formats without further tab stops still take the level byte.
      {2, 1, 1}, {2, 3, 3}, {3, 6, 6},
      // Only the low four bits carry the level.
      {0, 0x13, 3}, {0, 0x1B, 11}, {0, 0x21, 1},
  };
  for (const Case& c : cases) {
    ParsedBody parsed({{c.levelByte, ".1   Text"}}, {.tabFormat = c.tabFormat, .language = 0});
    EXPECT_EQ(parsed.rendered(), (std::vector<std::string>{"Para(" + std::to_string(c.code) + ",f3) .1|Text"}))
        << "format " << c.tabFormat << ", level byte " << c.levelByte;
  }
}

TEST(ParserItemTest, NumberAndText) {
  // An item begins with a dot directly followed by a digit, and its number runs to the next blank,
  // letters and further dots included: ".1a" and ".1.2" are whole numbers. The blanks before the
  // text are dropped. ". Submit." and "1. Submit." miss the opening pattern and stay free text
  // with their columns.
  expectBodies({
      {"spaces between number and text", {{1, ".1   Submit samples."}}, {"Para(1,f3) .1|Submit samples."}},
      {"one space", {{1, ".2 Submit."}}, {"Para(1,f3) .2|Submit."}},
      {"two-digit number", {{1, ".12  Submit."}}, {"Para(1,f3) .12|Submit."}},
      {"number with letters", {{1, ".1a  Submit."}}, {"Para(1,f3) .1a|Submit."}},
      {"dotted number", {{2, ".1.2 Submit."}}, {"Para(2,f3) .1.2|Submit."}},
      {"number without text", {{1, ".3"}}, {"Para(1,f3) .3|"}},
      {"untabbed item", {{0, at(27, ".4   Submit.")}}, {"Para(2,f3) .4|Submit."}},
      {"a dot without digit is no item", {{1, ". Submit."}}, {"Table(-7,f0) |" + at(22, ". Submit.")}},
      {"a digit first is no item", {{1, "1. Submit."}}, {"Table(-7,f0) |" + at(22, "1. Submit.")}},
  });
}

TEST(ParserItemTest, ItemAttributesSplitUnderNumberAndText) {
  struct Case {
    std::string_view label;
    Rec line;
    std::string expected;
  };
  // Text and attributes are matched by column of the full line, not by position in the record. In
  // the second case the text starts at column 22 through its level and the attributes through 21
  // blanks, which gives the same split as in the first case.
  const Case cases[] = {
      {"tabbed line, attributes at the same level", {1, ".1   Submit samples.", 1, "**   ______"}, "**|______"},
      {"attributes given without indentation", {1, ".1   Submit samples.", 0, at(22, "**   ______")},
       "**|______"},
      {"attributes only under the text", {1, ".1   Submit samples.", 1, "     ******"}, "|******"},
      {"untabbed line", {0, at(27, ".2   Submit."), 0, at(27, "%%   %%%%%%%")}, "%%|%%%%%%%"},
  };
  for (const Case& c : cases) {
    ParsedBody parsed({c.line});
    EXPECT_EQ(parsed.attributes(), (std::vector<std::string>{c.expected})) << c.label;
  }
}

TEST(ParserItemTest, ContinuationLinesAndItemEnds) {
  // An item takes in following text without its leading blanks until a blank line, margin text, a
  // heading, a title, a spec note or another item appears. The two line types are not treated
  // alike: a tabbed line may continue an untabbed item, but an untabbed line ends a tabbed one. A
  // line that ends the item is classified afresh, so "Second." after a blank line turns into a
  // Table element.
  expectBodies({
      {"tabbed continuation",
       {{1, ".1   Submit product data in accordance"}, {2, "with Section 01330."}},
       {"Para(1,f3) .1|Submit product data in accordance<br>with Section 01330."}},
      {"several continuation lines",
       {{1, ".1   a"}, {2, "b"}, {2, "c"}, {1, "d"}},
       {"Para(1,f3) .1|a<br>b<br>c<br>d"}},
      {"untabbed continuation from its first non-blank column",
       {{0, at(22, ".1   Submit product data")}, {0, at(27, "in accordance.")}},
       {"Para(1,f3) .1|Submit product data<br>in accordance."}},
      {"untabbed continuation at the paragraph column",
       {{0, at(22, ".1   Submit")}, {0, at(22, "data.")}},
       {"Para(1,f3) .1|Submit<br>data."}},
      {"tabbed continuation of an untabbed item",
       {{0, at(22, ".1   Submit")}, {2, "data."}},
       {"Para(1,f3) .1|Submit<br>data."}},
      {"a new tabbed item ends the item",
       {{1, ".2   Submit two samples"}, {2, "of each colour."}, {2, ".1   Label each sample."}},
       {"Para(1,f3) .2|Submit two samples<br>of each colour.", "Para(2,f3) .1|Label each sample."}},
      {"a new untabbed item after an untabbed item",
       {{0, at(22, ".1   First.")}, {0, at(27, ".1   Second.")}},
       {"Para(1,f3) .1|First.", "Para(2,f3) .1|Second."}},
      {"a blank line ends the item",
       {{1, ".1   First."}, {0, ""}, {2, "Second."}},
       {"Para(1,f3) .1|First.", "BlnkFull(-2,f0) |", "Table(-7,f0) |" + at(27, "Second.")}},
      {"an untabbed line after a tabbed one ends the item",
       {{1, ".1   First."}, {0, at(27, "Second.")}},
       {"Para(1,f3) .1|First.", "Table(-7,f0) |" + at(27, "Second.")}},
      {"a tabbed directive-like line continues the item",
       {{1, ".1   First."}, {1, "$PAGE"}},
       {"Para(1,f3) .1|First.<br>$PAGE"}},
      {"margin text below an item ends it",
       {{0, at(22, ".1   First.")}, {0, "Margin note"}},
       {"Para(1,f3) .1|First.", "Table(-7,f0) |Margin note"}},
      {"margin text with text on the right ends the item and stays whole",
       {{0, at(22, ".1   First.")}, {0, margin("Note", "more text")}},
       {"Para(1,f3) .1|First.", "Table(-7,f0) |" + margin("Note", "more text")}},
      {"a PART heading ends the item",
       {{0, at(22, ".1   First.")}, {0, "PART 2 - PRODUCTS"}},
       {"Para(1,f3) .1|First.", "Part(-5,f0) 2|PART 2 - PRODUCTS"}},
      {"a title ends the item",
       {{1, ".1   First."}, {0, margin("1.2  SUBMITTALS", ".1   Second.")}},
       {"Para(1,f3) .1|First.", "Title(-6,f1) 1.2|SUBMITTALS", "Para(1,f3) .1|Second."}},
      {"a spec note ends the item",
       {{1, ".1   First."}, {1, "SPEC NOTE: Delete."}},
       {"Para(1,f3) .1|First.", "SpecNote(-1,f3) |SPEC NOTE: Delete."}},
  });
}

TEST(ParserItemTest, ItemEndsAtADollarLineWithoutMargin) {
  // Formats 2 and 3 have no margin: only the "$" rule separates the
  // directive from the item above it.
  for (int format : {2, 3}) {
    // The item starts at column 1 here, so plain text in the next line cannot be told from margin
    // text and is joined, with its leading blanks dropped.
    expectBodies(
        {
            {"an untabbed $ line ends the item",
             {{0, ".1   First."}, {0, "$PAGE"}},
             {"Para(7,f3) .1|First.", "Table(-7,f0) |$PAGE"}},
            {"other untabbed text continues the item",
             {{0, ".1   First."}, {0, "  second line"}},
             {"Para(7,f3) .1|First.<br>second line"}},
        },
        {.tabFormat = format, .language = 0});
  }
}

TEST(ParserItemTest, ZirFormatItems) {
  // With the paragraph column at 5 the margin is four columns wide. "Note" just fills it and ends
  // the item, while text at column 10 continues it.
  expectBodies(
      {
          {"untabbed item and continuation",
           {{0, at(5, ".1   First")}, {0, at(10, "second.")}},
           {"Para(1,f3) .1|First<br>second."}},
          {"margin text ends the item",
           {{0, at(5, ".1   First.")}, {0, "Note"}},
           {"Para(1,f3) .1|First.", "Table(-7,f0) |Note"}},
          {"spec note at the paragraph column",
           {{0, at(5, "SPEC NOTE: Delete.")}},
           {"SpecNote(-1,f3) |SPEC NOTE: Delete."}},
      },
      {.tabFormat = 1, .language = 0});
}

TEST(ParserItemTest, ContinuationAttributesAreJoined) {
  struct Case {
    std::string_view label;
    std::vector<Rec> records;
    std::string expected;
  };
  // A line without attributes still adds its "<br>", so the attribute string has as many lines as
  // the text: "|<br>_" for attributes on the second line only. If empty lines were left out, the
  // "_" would move up under the first line.
  const Case cases[] = {
      {"both lines", {{1, ".1   A b", 1, "**   * _"}, {2, "c", 2, "%"}}, "**|* _<br>%"},
      {"only the continuation line", {{1, ".1   A"}, {2, "c", 2, "_"}}, "|<br>_"},
      {"only the first line", {{1, ".1   A", 1, "     *"}, {2, "c"}}, "|*<br>"},
  };
  for (const Case& c : cases) {
    ParsedBody parsed(c.records);
    EXPECT_EQ(parsed.attributes(), (std::vector<std::string>{c.expected})) << c.label;
  }
}

// ---- Free text and tables ------------------------------------------------------

TEST(ParserTableTest, FreeTextLinesAreGrouped) {
  // What no other kind claims is collected here, and consecutive lines share one Table element.
  // Whole lines are kept, with the level turned into blanks (level 2 into 26), because columns
  // matter in tables. A blank line, PART heading, title, item or spec note ends the group; "$"
  // lines do not. The line " .1   Text" stays text since its first character is a blank and not
  // the dot.
  expectBodies({
      {"lines joined until a blank line",
       {{0, at(22, "Surface      Primer")}, {0, at(22, "Gypsum board Latex")}, {0, ""}, {0, "After"}},
       {"Table(-7,f0) |" + at(22, "Surface      Primer") + "<br>" + at(22, "Gypsum board Latex"),
        "BlnkFull(-2,f0) |", "Table(-7,f0) |After"}},
      {"tabbed text lines join whole",
       {{0, "Free text"}, {2, "indented"}},
       {"Table(-7,f0) |Free text<br>" + at(27, "indented")}},
      {"a PART heading ends the group",
       {{0, "Free text"}, {0, "PART 2 - PRODUCTS"}},
       {"Table(-7,f0) |Free text", "Part(-5,f0) 2|PART 2 - PRODUCTS"}},
      {"a title ends the group",
       {{0, "Free text"}, {0, margin("1.1  RELATED", ".1   Text")}},
       {"Table(-7,f0) |Free text", "Title(-6,f1) 1.1|RELATED", "Para(1,f3) .1|Text"}},
      {"an untabbed item ends the group",
       {{0, "Free text"}, {0, at(22, ".1   Text")}},
       {"Table(-7,f0) |Free text", "Para(1,f3) .1|Text"}},
      {"a tabbed item ends the group",
       {{0, "Free text"}, {3, ".1   Text"}},
       {"Table(-7,f0) |Free text", "Para(3,f3) .1|Text"}},
      {"a spec note ends the group",
       {{0, "Free text"}, {1, "SPEC NOTE: Delete."}},
       {"Table(-7,f0) |Free text", "SpecNote(-1,f3) |SPEC NOTE: Delete."}},
      {"directive and list lines are free text",
       {{0, "$TABLE 1"}, {0, ""}, {0, "$LIST 1"}, {0, ""}, {0, "$cols 9 R%2d"}, {0, "$END"}},
       {"Table(-7,f0) |$TABLE 1", "BlnkFull(-2,f0) |", "Table(-7,f0) |$LIST 1", "BlnkFull(-2,f0) |",
        "Table(-7,f0) |$cols 9 R%2d<br>$END"}},
      {"a short line with only margin text", {{0, "Short"}}, {"Table(-7,f0) |Short"}},
      {"a fill-in blank stays inside its line",
       {{0, "Colour: [______]"}, {0, "[______]"}},
       {"Table(-7,f0) |Colour: [______]<br>[______]"}},
      {"text at the paragraph column that is no item", {{0, at(22, "Note")}}, {"Table(-7,f0) |" + at(22, "Note")}},
      {"a tabbed line is judged from position 1 of its text",
       {{1, " .1   Text"}},
       {"Table(-7,f0) |" + at(23, ".1   Text")}},
      {"a tabbed line beginning with text",
       {{3, "Note .1 Text"}},
       {"Table(-7,f0) |" + at(32, "Note .1 Text")}},
  });
}

TEST(ParserTableTest, ShortLinesWithoutMarginColumns) {
  for (int format : {2, 3}) {
    // Lines shorter than the margin of the other formats must still be kept. Level 1 adds no
    // blanks in these two formats, so the tabbed and the untabbed line give the same text.
    expectBodies({{"short untabbed line", {{0, "ab"}}, {"Table(-7,f0) |ab"}},
                  {"short tabbed line", {{1, "ab"}}, {"Table(-7,f0) |ab"}}},
                 {.tabFormat = format, .language = 0});
  }
}

TEST(ParserTableTest, TableKeepsItsAttributes) {
  ParsedBody parsed({{0, at(28, "END OF SECTION"), 0, at(28, "**************")}});
  // The 27 leading blanks stay, just as they do in the text of a Table element, so text and
  // attributes still line up by column.
  EXPECT_EQ(parsed.attributes(), (std::vector<std::string>{"|" + at(28, "**************")}));
}

// ---- Blank lines and the footer -----------------------------------------------

TEST(ParserBlankTest, BlankLinesAndFooter) {
  // Blank lines are not grouped: three of them give three elements, whether empty, made of spaces
  // or tabbed. The line end after the last record does not count as a further blank line, while a
  // last record that is empty does.
  expectBodies({
      {"an empty line", {{0, "A"}, {0, ""}, {0, "B"}},
       {"Table(-7,f0) |A", "BlnkFull(-2,f0) |", "Table(-7,f0) |B"}},
      {"a line of spaces", {{0, "A"}, {0, "      "}, {0, "B"}},
       {"Table(-7,f0) |A", "BlnkFull(-2,f0) |", "Table(-7,f0) |B"}},
      {"an empty tabbed line", {{0, "A"}, {4, ""}, {0, "B"}},
       {"Table(-7,f0) |A", "BlnkFull(-2,f0) |", "Table(-7,f0) |B"}},
      {"a blank line with attributes", {{0, "A"}, {0, "   ", 0, "___"}, {0, "B"}},
       {"Table(-7,f0) |A", "BlnkFull(-2,f0) |", "Table(-7,f0) |B"}},
      {"several blank lines", {{0, ""}, {0, ""}, {0, ""}},
       {"BlnkFull(-2,f0) |", "BlnkFull(-2,f0) |", "BlnkFull(-2,f0) |"}},
      {"no blank for the reader's trailing empty line", {{0, "Text"}}, {"Table(-7,f0) |Text"}},
      {"a last empty line of the buffer is one blank", {{0, "Text"}, {0, ""}},
       {"Table(-7,f0) |Text", "BlnkFull(-2,f0) |"}},
      {"nothing after the header", {}, {}},
  });
}

// ---- Robustness ------------------------------------------------------------------

// Checks what holds for every list: a Header first, exactly one Footer and
// it last, kinds that agree with codes, links that agree with the count.
void expectWellFormed(const DocExportMeta& parser, int result, const std::string& label) {
  const MetaList& list = parser.elements();
  // Result 0 and an empty list go together; the checks below need at least a header and a footer.
  if (result == 0) {
    EXPECT_TRUE(list.empty()) << label;
    return;
  }
  EXPECT_EQ(result, 1) << label;
  // Fatal, because head() and tail() are followed next. It returns from this helper only, so the
  // calling test goes on with its next case.
  ASSERT_GE(list.count(), 2u) << label;
  EXPECT_EQ(list.head()->kind, kKindHeader) << label;
  EXPECT_EQ(list.tail()->kind, kKindFooter) << label;
  std::size_t walked = 0, footers = 0;
  const Element* previous = nullptr;
  for (const Element* e = list.head(); e != nullptr; e = e->next()) {
    ++walked;
    if (e->kind == kKindFooter) ++footers;
    // Compares each backward link with the element visited just before; for the head that is null.
    // One forward walk thus checks both directions.
    EXPECT_EQ(e->prev(), previous) << label;
    // Kind and code are two fields that say the same thing, and an element changed in one of them
    // only would show up here.
    EXPECT_EQ(kindOfCode(e->code), e->kind) << label << ": element " << walked << " " << render(*e);
    EXPECT_NE(e->kind, kKindNone) << label;
    previous = e;
  }
  EXPECT_EQ(walked, list.count()) << label;
  EXPECT_EQ(footers, 1u) << label;
}

TEST(ParserRobustnessTest, MalformedSectionTexts) {
  struct Case {
    std::string label;
    std::string bytes;  // after the signature line
    std::vector<std::string> expected;  // whole list; empty: only well-formed
  };
  // The length 6 is given because the bytes contain NULs: level byte 0, "x", a NUL inside the
  // text, "y", CR and LF.
  std::string withNul = recordBytes({{0, "HDR"}, {0, ""}});
  withNul.append(std::string("\0x\0y\r\n", 6));
  // Only 22 bytes follow the inner NUL. The case has no exact expectation and is checked just for
  // a well-formed list; the test with more than 160 bytes after the NUL fixes the exact kinds.
  const std::string nulNearEnd = withNul + recordBytes({{0, "PART 1 - GENERAL"}});

  // Literals with embedded NULs carry their length, which must be changed along with the text:
  // "\0PART 2 - PRODUCTS" is 1 + 17 = 18 bytes. For items the low four bits of the level count, so
  // 0x1C gives 12, while 16 and 32 leave 0 and the line stays a Table. "SPEC NOTE" on level byte
  // 48 is still a note, since its code needs no level. 0x3F is the highest byte below the
  // attribute lines.
  const Case cases[] = {
      {"level bytes above 11",
       recordBytes({{0, "HDR"}, {0, ""}, {12, "twelve"}, {15, "fifteen"}, {0, ""}, {0x3F, "last"}}),
       {"Header(-11,f0) |HDR", "BlnkFull(-2,f0) |", "Table(-7,f0) |twelve<br>fifteen", "BlnkFull(-2,f0) |",
        "Table(-7,f0) |last", "Footer(-9,f0) |"}},
      {"items on level bytes above 11 take the low four bits",
       recordBytes({{0, "HDR"}, {0, ""}, {0x1C, ".1   Twelve"}, {0x2F, ".2   Fifteen"}}),
       {"Header(-11,f0) |HDR", "BlnkFull(-2,f0) |", "Para(12,f3) .1|Twelve", "Para(15,f3) .2|Fifteen",
        "Footer(-9,f0) |"}},
      {"item lines with no level in the low four bits are kept as text",
       recordBytes({{0, "HDR"}, {0, ""}, {16, ".1   Sixteen"}, {0, ""}, {32, ".2   Thirty-two"}, {0, ""},
                    {48, "SPEC NOTE x"}}),
       {"Header(-11,f0) |HDR", "BlnkFull(-2,f0) |", "Table(-7,f0) |.1   Sixteen", "BlnkFull(-2,f0) |",
        "Table(-7,f0) |.2   Thirty-two", "BlnkFull(-2,f0) |", "SpecNote(-1,f3) |SPEC NOTE x", "Footer(-9,f0) |"}},
      {"NUL near the end of the buffer", nulNearEnd, {}},
      {"no line end after the last line",
       recordBytes({{0, "HDR"}, {0, ""}, {0, "Free text"}}) + std::string("\0PART 2 - PRODUCTS", 18),
       {"Header(-11,f0) |HDR", "BlnkFull(-2,f0) |", "Table(-7,f0) |Free text", "Part(-5,f0) 2|PART 2 - PRODUCTS",
        "Footer(-9,f0) |"}},
      {"an item without line end", recordBytes({{0, "HDR"}, {0, ""}}) + std::string("\x01.1   Last", 10),
       {"Header(-11,f0) |HDR", "BlnkFull(-2,f0) |", "Para(1,f3) .1|Last", "Footer(-9,f0) |"}},
      {"LF line ends", std::string("\0HDR\n\0\n\0PART 1\n\x01.1 x\n", 21),
       {"Header(-11,f0) |HDR", "BlnkFull(-2,f0) |", "Part(-5,f0) 1|PART 1", "Para(1,f3) .1|x", "Footer(-9,f0) |"}},
      {"only attribute lines", std::string("@___\r\nA***\r\n"), {}},
      {"a lone level byte", std::string(1, '\x05'), {}},
      {"a lone CR LF", std::string("\r\n"), {}},
      {"lines of CR", std::string(40, '\r'), {}},
  };
  for (const Case& c : cases) {
    const std::string bytes = signatureLine() + c.bytes;
    DocExportMeta parser;
    parser.setBuffer(bytes);
    const int result = parser.build(true);
    expectWellFormed(parser, result, c.label);
    // An empty expectation means that only the general rules are checked, not that the list should
    // be empty.
    if (!c.expected.empty()) {
      EXPECT_EQ(renderAll(parser.elements()), c.expected) << c.label;
    }
  }
}

TEST(ParserRobustnessTest, LinesAreCutAt160Bytes) {
  // Lengths on both sides of the limit of 160, then two far above it.
  for (std::size_t length : {159u, 160u, 161u, 300u, 1000u}) {
    const std::string bytes =
        sectionBytes({{0, "HDR"}, {0, ""}, {0, std::string(length, '1')}, {0, "PART 1 - GENERAL"}});
    DocExportMeta parser;
    parser.setBuffer(bytes);
    const std::string label = std::to_string(length) + " bytes";
    ASSERT_EQ(parser.build(true), 1) << label;
    expectWellFormed(parser, 1, label);
    const Element* first = parser.elements().head()->next()->next();
    ASSERT_NE(first, nullptr) << label;
    EXPECT_EQ(first->kind, kKindTable) << label;
    // The first line of the element holds at most 160 characters: 159 for 159, 160 for 300. The
    // template argument is spelled out because std::min needs one type for both values and the
    // literal 160 is an int.
    EXPECT_EQ(splitLines(first->text()).front(), std::string(std::min<std::size_t>(length, 160), '1')) << label;
    // For longer lines only the cut first line and a well-formed list are checked, so nothing is
    // fixed here about how the remaining bytes are read.
    if (length <= 160) {
      // A line that fits is read whole, and the next record after it.
      EXPECT_EQ(kindSequence(parser.elements()), "Header BlnkFull Table Part Footer") << label;
    }
  }
}

TEST(ParserRobustnessTest, NulBytesInsideLines) {
  // A NUL with more than 160 bytes after it does not end the line: the
  // records after it are read as usual.
  std::string far = sectionBytes({{0, "HDR"}, {0, ""}});
  far.append(std::string("\0x\0y\r\n", 6));
  // Each record has 32 bytes, a level byte, 29 characters and CR LF, so ten of them put 320 bytes
  // behind the NUL, well over the 160 that matter here.
  for (int i = 0; i < 10; ++i) far += recordBytes({{2, "filler text of the table line"}});
  far += recordBytes({{0, ""}, {0, "PART 1 - GENERAL"}});
  DocExportMeta parser;
  parser.setBuffer(far);
  ASSERT_EQ(parser.build(true), 1);
  expectWellFormed(parser, 1, "NUL far from the end");
  // The line with the NUL and the ten filler lines form one Table element. The blank line and the
  // PART heading after them are still recognized, which shows that the reader kept its place.
  EXPECT_EQ(kindSequence(parser.elements()), "Header BlnkFull Table BlnkFull Part Footer");
}

// Random section-like text: records put together from pieces of real
// lines, with random level bytes, line ends and attribute lines, then a few
// bytes overwritten.
std::string randomSectionText(std::mt19937& random) {
  // Pieces that open items, notes, headings and titles are mixed with blanks and odd bytes, so
  // that records come close to real lines or just miss them. The NUL is made by count, since "\0"
  // as a C string would be empty.
  static const std::vector<std::string> pieces = {
      ".1   Submit samples.", ".2 ", "SPEC NOTE: ", "REDACTEUR ", "PART 2 - PRODUCTS", "PARTIE 1",
      "1.1  RELATED", "1.2 SUBMITTALS", "     ", "                     ", "$PAGE", "$LIST 1",
      "[______]", "text", "\xB0", "\xC9", std::string(1, '\0'), "\r", "1.0 ", "3.4.5\xB0"};
  std::string out;
  const std::size_t records = random() % 40;
  for (std::size_t r = 0; r < records; ++r) {
    const std::uint32_t levelDraw = static_cast<std::uint32_t>(random() % 10);
    // Half of the records are untabbed, four in ten have a level from 0 to 11, and one in ten gets
    // any byte at all, which may turn it into an attribute line.
    out.push_back(static_cast<char>(levelDraw < 5 ? 0 : levelDraw < 9 ? random() % 12 : random() % 256));
    // Zero to four pieces; with none the record can become a blank line.
    const std::size_t count = random() % 5;
    for (std::size_t i = 0; i < count; ++i) out += pieces[random() % pieces.size()];
    const std::uint32_t end = static_cast<std::uint32_t>(random() % 8);
    // Of eight draws five give CR LF, two give LF and one gives no line end, so that the next
    // record runs on in the same line.
    out += end < 5 ? "\r\n" : end < 7 ? "\n" : "";
    // About one record in six gets an attribute line at a level from 0 to 11, made of up to 29
    // copies of one character.
    if (random() % 6 == 0) {
      out.push_back(static_cast<char>(0x40 + random() % 12));
      out += std::string(random() % 30, "*_% "[random() % 4]);
      out += "\r\n";
    }
  }
  // With no records the text is empty, and the modulo by its size would divide by zero.
  if (!out.empty()) {
    for (std::size_t i = random() % 4; i > 0; --i) out[random() % out.size()] = static_cast<char>(random() % 256);
  }
  return out;
}

TEST(ParserRobustnessTest, RandomBuffersAlwaysFinishWithAFooter) {
  // A fixed seed, and the standard defines the numbers this engine yields, so the engine starts
  // from the same sequence in every run and a failure can be looked at again.
  std::mt19937 random(20240611u);
  // Collects what the parser produced over all rounds, so the test also fails if the inputs become
  // too dull to reach the interesting branches.
  std::set<int> kindsSeen;
  for (int round = 0; round < 600; ++round) {
    std::string bytes;
    if (round % 3 == 0) {
      // Any bytes at all.
      const std::size_t size = random() % (round < 300 ? 64 : 1200);
      // Every third round uses unstructured bytes, below 64 of them in the first half and below
      // 1200 in the second; short buffers hit the edges at the end of the text more often.
      for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(random() % 256));
    } else {
      bytes = randomSectionText(random);
    }
    DocExportMeta parser;
    parser.setTabFormat(static_cast<int>(random() % 4));
    parser.setLanguage(static_cast<int>(random() % 2));
    parser.setBuffer(bytes);
    // Drawn after the text and the settings. Adding or moving a draw changes all later rounds, and
    // with them the kinds that are reached.
    const bool skip = random() % 2 == 0;
    const int result = parser.build(skip);
    const std::string label = "round " + std::to_string(round) + ", " + std::to_string(bytes.size()) + " bytes";
    expectWellFormed(parser, result, label);
    // Without skipping, any buffer that is not empty holds at least one line, so the result is
    // known. With skipping the dropped line may have been the only one, and both results are
    // possible.
    if (!skip) {
      EXPECT_EQ(result, bytes.empty() ? 0 : 1) << label;
    }
    for (const Element& e : parser.elements()) kindsSeen.insert(e.kind);
  }
  // The generated texts reach every kind the parser makes.
  for (int kind : {kKindHeader, kKindFooter, kKindTable, kKindTitle, kKindPart, kKindBlnkPart, kKindBlnkFull,
                   kKindSpecNote, kKindPara}) {
    // A missing kind points either to the parser or to a generator that no longer builds such
    // lines.
    EXPECT_TRUE(kindsSeen.contains(kind)) << elementKindName(kind);
  }
}

// ---- Sample section -------------------------------------------------------------

std::string readFile(const std::string& path) {
  // Binary mode keeps CR LF and the level bytes as they are on platforms that translate text
  // files. A file that cannot be opened gives an empty string, which the caller has to check for.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ParserGoldenTest, PaintingSampleInKvtFormat) {
  const std::string bytes = readFile(std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt");
  // Catches a missing sample first, so that it is not mistaken for a parser failure.
  ASSERT_FALSE(bytes.empty());
  DocExportMeta parser;
  parser.setTabFormat(0);
  parser.setBuffer(bytes);
  ASSERT_EQ(parser.build(true), 1);
  const MetaList& list = parser.elements();
  // Checked before the single elements: if the structure is off, this one string shows where, and
  // the positions in it are the indexes used below.
  EXPECT_EQ(kindSequence(list),
            "Header BlnkFull Part BlnkFull Title Para Para BlnkFull Title Para Para Para BlnkFull SpecNote "
            "BlnkFull Title Para BlnkFull Part BlnkFull Title Para BlnkFull Table BlnkFull Part BlnkFull Title "
            "Para Para BlnkFull Title Para BlnkFull Table Footer");

  std::vector<const Element*> e;
  for (const Element& x : list) e.push_back(&x);
  // Fatal, as the fixed indexes below go up to 34. The pointers stay valid because the parser is
  // not built again.
  ASSERT_EQ(e.size(), 36u);
  EXPECT_EQ(splitLines(e[0]->text()).size(), 4u);
  EXPECT_EQ(splitLines(e[0]->text()).front(), "A-KVT09910++");
  EXPECT_EQ(render(*e[2]), "Part(-5,f0) 1|PART 1 - GENERAL");
  EXPECT_EQ(render(*e[4]), "Title(-6,f1) 1.1|RELATED<br>     REQUIREMENTS");
  EXPECT_EQ(e[4]->titleGap, 2);
  // The first attribute line is split at the columns of "1.1" and "RELATED" with the gap of two
  // dropped; the second belongs to the continued title and keeps its five blanks.
  EXPECT_EQ(renderAttributes(*e[4]), "___|_______<br>     ____________");
  EXPECT_EQ(render(*e[5]), "Para(1,f3) .1|Section 01330 - Submittal Procedures.");
  // The paragraph stands on the right of a title and goes on in the next line, so its two lines
  // are joined without the blanks before the second.
  EXPECT_EQ(render(*e[9]), "Para(1,f3) .1|Submit product data in accordance with Section<br>01330 - Submittal Procedures.");
  EXPECT_EQ(render(*e[11]), "Para(2,f3) .1|Label each sample with the project name, the<br>product name and the colour number.");
  EXPECT_EQ(render(*e[13]),
            "SpecNote(-1,f3) |SPEC NOTE: Delete the following article when no mock-up<br>is required by the Contract.");
  // The fill-in blank "[______]" is ordinary text inside the paragraph and does not end it.
  EXPECT_EQ(render(*e[16]),
            "Para(1,f3) .1|Applicator: a company specializing in the work of<br>this Section with [______] years "
            "documented<br>experience.");
  EXPECT_EQ(splitLines(e[23]->text()).size(), 4u);
  // "$PAGE" is followed by the closing line with no blank line between them, so both share one
  // Table element; the second keeps its 27 leading blanks.
  EXPECT_EQ(render(*e[34]), "Table(-7,f0) |$PAGE<br>" + at(28, "END OF SECTION"));
}

}  // namespace
}  // namespace kvt::section
