// Section comparison: the PART segments, the pairing of elements (common
// beginning and end, the middle search, removed elements), the merge of
// removed master elements into the section, the other-language display and
// the page that shows the result.
#include "convert/section_compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "convert/section_reading.h"
#include "section/element.h"
#include "store/store_result.h"
#include "section_text_builder.h"

namespace kvt::convert {
namespace {

using namespace kvt::convert::testing;
using section::Element;
using section::MetaList;

// A section from compact lines: "1|.1   Text." is a record of level byte 1,
// "0|PART 1" an untabbed one; "|" alone an empty line. Header: one line.
std::string text(const std::vector<std::string>& lines) {
  // Each section starts with a header line and an empty one, which is why the expected token
  // strings below begin with "_".
  std::vector<Rec> records = {Rec(0, "Widgets"), Rec(0, "")};
  // The first character is the level digit and the text starts after the bar. An empty line is
  // written "0|"; a string of fewer than two characters would make substr throw.
  for (const std::string& l : lines) records.emplace_back(l[0] - '0', l.substr(2));
  return sectionText(records);
}

// One token per element between header and footer: the normalised text (a
// PART heading's whole line), "_" for a blank line, "t:" and the text for
// free text; "+" before an added element, "-" before a removed one, "~"
// before one found elsewhere in its PART.
std::string tokens(const MetaList& list) {
  std::string out;
  for (const Element& e : list) {
    // Left out because they surround each list and would only lengthen the expected strings.
    if (e.kind == section::kKindHeader || e.kind == section::kKindFooter) continue;
    std::string t;
    // Elements matched from the front or the back get no mark, so an unchanged section gives plain
    // text only.
    switch (e.matchState) {
      case section::kOnlyThis: t = "+"; break;
      case section::kOnlyOther: t = "-"; break;
      case section::kMatchMiddle: t = "~"; break;
      default: break;
    }
    if (e.kind == section::kKindBlnkFull || e.kind == section::kKindBlnkPart) {
      t += "_";
    } else if (e.kind == section::kKindTable) {
      t += "t:" + section::normalizedElementText(e.text());
    } else {
      // The number is stored apart from the text and does not appear in the token, so a renumbered
      // paragraph looks the same as before.
      t += section::normalizedElementText(e.text());
    }
    if (!out.empty()) out += " ";
    out += t;
  }
  return out;
}

// Joining lets a search run across line ends, which the checks on the page's tags and texts below
// depend on.
std::string joined(const std::vector<std::string>& page) {
  std::string s;
  for (const std::string& l : page) s += l + "\n";
  return s;
}

// The tests address these lines by index: 3 is Beta, 7 to 9 are Gamma, Delta and Epsilon, 10 is
// the blank line before PART 3, 15 is Eta and 16 the blank line after it. Inserting a line here
// shifts all of those edits.
const std::vector<std::string> kMaster = {
    "0|PART 1",   "0|",           "1|.1   Alpha.", "1|.2   Beta.", "0|",
    "0|PART 2",   "0|",           "1|.1   Gamma.", "1|.2   Delta.", "1|.3   Epsilon.", "0|",
    "0|PART 3",   "0|",           "1|.1   Zeta.",  "0|",            "1|.2   Eta.",      "0|",
    "1|.3   Theta."};

// Works on a copy, so kMaster stays as it is. Erasing comes first and the new lines go in at the
// same index: erase 0 only inserts, and an empty insert only deletes. at + erase must not pass the
// end. When two edits are nested, the one at the higher index goes first, so that the lower index
// still fits.
std::vector<std::string> edited(std::vector<std::string> lines, std::size_t at, std::size_t erase,
                                const std::vector<std::string>& insert = {}) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at),
              lines.begin() + static_cast<std::ptrdiff_t>(at + erase));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
  return lines;
}

// ---- Segments -------------------------------------------------------------------

TEST(CompareSegments, PartHeadingsCutTheListIntoFourSegments) {
  // Lists as kind letters: P1..P3 PART headings, p paragraphs, H header, F
  // footer; each expected segment as [begin, end).
  const struct {
    const char* list;
    // The four ranges join without gaps: the first starts at 0, each next one where the last
    // ended, and the fourth ends at the list's size. A missing PART gives an empty range: in "H P1
    // p P3 p F" PART 2 is [3, 3).
    Segments expected;
  } cases[] = {
      {"H p p F", {{{0, 4}, {4, 4}, {4, 4}, {4, 4}}}},
      {"H P1 p P2 p P3 p F", {{{0, 1}, {1, 3}, {3, 5}, {5, 8}}}},
      {"H P1 p P3 p F", {{{0, 1}, {1, 3}, {3, 3}, {3, 6}}}},
      {"H P1 p P2 p F", {{{0, 1}, {1, 3}, {3, 6}, {6, 6}}}},
      {"H P1 p F", {{{0, 1}, {1, 4}, {4, 4}, {4, 4}}}},
      {"H P2 p F", {{{0, 1}, {1, 1}, {1, 4}, {4, 4}}}},
      // The later of two equal PART headings counts.
      {"H P1 p P1 p P2 p F", {{{0, 3}, {3, 5}, {5, 8}, {8, 8}}}},
      // A heading before a lower PART's heading does not start a segment.
      {"H P3 p P1 p P2 p F", {{{0, 3}, {3, 5}, {5, 8}, {8, 8}}}},
      {"H P2 p P1 p F", {{{0, 3}, {3, 6}, {6, 6}, {6, 6}}}},
      {"", {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    MetaList list;
    std::istringstream in(c.list);
    // Splits the list at blanks, so the position of a word is the index of its element.
    for (std::string w; in >> w;) {
      Element e;
      if (w[0] == 'P') {
        e.kind = section::kKindPart;
        e.setTexts(w.substr(1), {}, "PART " + w.substr(1), {});
      } else {
        // "p" is a paragraph and "H" the header; any other word that does not start with 'P'
        // becomes a footer.
        e.kind = w == "p" ? section::kKindPara : w == "H" ? section::kKindHeader : section::kKindFooter;
      }
      list.append(e);
    }
    const Segments s = segmentList(elementsOf(list));
    for (std::size_t k = 0; k < kSegmentCount; ++k) {
      EXPECT_EQ(s[k].begin, c.expected[k].begin) << "segment " << k;
      EXPECT_EQ(s[k].end, c.expected[k].end) << "segment " << k;
    }
  }
}

// ---- Comparing and merging ----------------------------------------------------------

TEST(CompareSections, IdenticalSectionIsMatchedAndUnmarked) {
  // Two separately built texts are compared, so the match can rest only on content.
  const TextComparison c(text(kMaster), text(kMaster));
  for (const Element& e : c.merged()) {
    EXPECT_TRUE(e.matchState == section::kMatchFront || e.matchState == section::kMatchBack)
        << section::elementKindName(e.kind) << " " << e.text() << " state " << e.matchState;
    // Holds for blank lines, header and footer too, not only for the paragraphs.
    EXPECT_NE(e.partner, nullptr);
  }
  const std::string page = joined(c.page());
  // Removed text is struck and added text is coloured #006600; neither may appear when nothing
  // changed.
  EXPECT_EQ(page.find("<strike>"), std::string::npos);
  EXPECT_EQ(page.find("#006600"), std::string::npos);
}

// A removed element is shown after the match of the master element before it, so "-Delta." stands
// right after "Gamma." and ahead of "+Delta changed.". When Eta is deleted, the common beginning
// runs through the blank line after Zeta; Eta and the blank line behind it are what remains of the
// master.
TEST(CompareSections, EditsAreMarkedAtTheirPlaces) {
  const struct {
    const char* label;
    std::vector<std::string> master;
    std::vector<std::string> section;
    std::string expected;
  } cases[] = {
      {"a paragraph inserted in PART 2 is added; the paragraphs around it are not marked", kMaster,
       edited(kMaster, 8, 0, {"1|.2   Added."}),
       "_ PART 1 _ Alpha. Beta. _ PART 2 _ Gamma. +Added. Delta. Epsilon. _ PART 3 _ Zeta. _ Eta. _ Theta."},
      {"a paragraph deleted from PART 3 is shown at its old place, with its blank line", kMaster,
       edited(kMaster, 15, 2),
       "_ PART 1 _ Alpha. Beta. _ PART 2 _ Gamma. Delta. Epsilon. _ PART 3 _ Zeta. _ -Eta. -_ Theta."},
      {"a changed paragraph number is no change", kMaster, edited(kMaster, 8, 1, {"1|.7   Delta."}),
       "_ PART 1 _ Alpha. Beta. _ PART 2 _ Gamma. Delta. Epsilon. _ PART 3 _ Zeta. _ Eta. _ Theta."},
      {"a paragraph moved within its PART is found", kMaster,
       edited(kMaster, 7, 3, {"1|.1   Epsilon.", "1|.2   Gamma.", "1|.3   Delta."}),
       "_ PART 1 _ Alpha. Beta. _ PART 2 _ ~Epsilon. ~Gamma. ~Delta. _ PART 3 _ Zeta. _ Eta. _ Theta."},
      {"a paragraph moved to another PART is removed from one and added to the other", kMaster,
       edited(edited(kMaster, 10, 0, {"1|.4   Beta."}), 3, 1),
       "_ PART 1 _ Alpha. -Beta. _ PART 2 _ Gamma. Delta. Epsilon. +Beta. _ PART 3 _ Zeta. _ Eta. _ Theta."},
      {"a paragraph replaced by another: the new one added, the old one removed", kMaster,
       edited(kMaster, 8, 1, {"1|.2   Delta changed."}),
       "_ PART 1 _ Alpha. Beta. _ PART 2 _ Gamma. -Delta. +Delta changed. Epsilon. _ PART 3 _ Zeta. _ Eta. _ "
       "Theta."},
      {"of two equal master paragraphs the first is matched, the second removed",
       {"0|PART 2", "1|.1   Gamma.", "1|.2   Same.", "1|.3   Other.", "1|.4   Same.", "1|.5   Epsilon."},
       {"0|PART 2", "1|.1   Gamma.", "1|.2   New one.", "1|.3   Same.", "1|.4   New two.", "1|.5   Epsilon."},
       "_ PART 2 Gamma. +New one. ~Same. -Other. -Same. +New two. Epsilon."},
      {"a spec note and a title take part like paragraphs",
       {"0|PART 1", "0|", "0|" + margin("1.1  SCOPE", ".1   Alpha."), "0|", "1|SPEC NOTE: Old note."},
       {"0|PART 1", "0|", "0|" + margin("1.1  RANGE", ".1   Alpha."), "0|", "1|SPEC NOTE: New note."},
       "_ PART 1 _ -SCOPE +RANGE ~Alpha. _ -SPEC NOTE: Old note. +SPEC NOTE: New note."},
      {"without PART headings the whole sections are one segment", {"1|.1   A.", "1|.2   B.", "1|.3   C."},
       {"1|.1   B.", "1|.2   C.", "1|.3   A."}, "_ ~B. ~C. ~A."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The master comes first and the section second; with the two swapped, "+" and "-" would
    // change places.
    const TextComparison comparison(text(c.master), text(c.section));
    EXPECT_EQ(tokens(comparison.merged()), c.expected);
  }
}

TEST(CompareSections, StatesOfTheCommonBeginningEndAndMiddle) {
  const TextComparison c(text(kMaster), text(edited(kMaster, 8, 0, {"1|.2   Added."})));
  // In the numbers below, 1 is a match from the front, 2 a match from the back and 4 an element
  // only this section has.
  std::vector<int> states;
  for (const Element& e : c.merged()) states.push_back(e.matchState);
  // Segments that are equal throughout are matched from the front; in
  // PART 2 the front reaches Gamma, the back Delta, and the added
  // paragraph is left alone in the middle.
  const std::vector<int> expected = {1, 1,                      // before PART 1
                                     1, 1, 1, 1, 1,             // PART 1
                                     1, 1, 1, 4, 2, 2, 2,       // PART 2
                                     1, 1, 1, 1, 1, 1, 1, 1};   // PART 3 and the footer
  // There are 22 states: the 18 master lines and the added one, the header with its blank line,
  // and the footer at the end.
  EXPECT_EQ(states, expected);
}

TEST(CompareSections, RemovedElementsCarryNoPartner) {
  // Takes out Eta and the blank line after it, which gives the two removed elements counted at the
  // end.
  const TextComparison c(text(kMaster), text(edited(kMaster, 15, 2)));
  int removed = 0;
  for (const Element& e : c.merged()) {
    if (e.matchState != section::kOnlyOther) {
      if (e.partner != nullptr) {
        // Partners point at each other; code that changes one side must change the other as well.
        EXPECT_EQ(e.partner->partner, &e) << e.text();
      }
      continue;
    }
    ++removed;
    EXPECT_EQ(e.partner, nullptr);
  }
  EXPECT_EQ(removed, 2);
}

// Any pair of sections, however built, compares without fault: every
// element of the section is kept in its order, every master paragraph is
// either matched or shown removed exactly once, and the page is whole.
void expectSoundMerge(const std::string& masterText, const std::string& sectionText) {
  // Both texts are also parsed on their own, because the comparison marks its lists and adds
  // elements to the section's. These untouched lists are what its result is measured against.
  const auto sectionAlone = buildElementList(sectionText, readingOf(sectionText));
  const auto masterAlone = buildElementList(masterText, readingOf(masterText));
  const TextComparison c(masterText, sectionText);

  std::vector<std::string> kept, removed;
  for (const Element& e : c.merged()) {
    if (e.matchState == section::kOnlyOther) {
      // Removed blank lines are shown but not counted, since the sum below covers only elements
      // that carry text.
      if (e.kind != section::kKindBlnkFull && e.kind != section::kKindBlnkPart) removed.emplace_back(e.text());
      continue;
    }
    kept.push_back(std::string(section::elementKindName(e.kind)) + ":" + std::string(e.text()));
    if (e.partner != nullptr) {
      EXPECT_EQ(e.partner->partner, &e);
    }
  }
  std::vector<std::string> original;
  for (const Element& e : sectionAlone->elements()) {
    original.push_back(std::string(section::elementKindName(e.kind)) + ":" + std::string(e.text()));
  }
  // With the removed elements taken out again, the merged list must be the section as it was, in
  // kind, text and order.
  EXPECT_EQ(kept, original);

  // Master paragraphs without an equal partner are the removed ones, in order.
  std::size_t matched = 0;
  // Limited to the four kinds that the middle search pairs. Blank lines can have partners as well,
  // but would upset the sum below.
  for (const Element& e : c.merged()) {
    if (e.partner != nullptr && e.kind != section::kKindBlnkFull && e.kind != section::kKindBlnkPart &&
        (e.kind == section::kKindPara || e.kind == section::kKindTitle || e.kind == section::kKindPart ||
         e.kind == section::kKindSpecNote)) {
      ++matched;
    }
  }
  std::size_t compared = 0;
  for (const Element& e : masterAlone->elements()) {
    if (e.kind == section::kKindPara || e.kind == section::kKindTitle || e.kind == section::kKindPart ||
        e.kind == section::kKindSpecNote) {
      ++compared;
    }
  }
  // Each counted master element is either some section element's partner or shown as removed. A
  // lost or doubled one breaks the sum, and so would free text shown as removed, as it is not
  // among the elements counted in the master.
  EXPECT_EQ(matched + removed.size(), compared);

  const std::string page = joined(c.page());
  // The closing tags must come last, which shows that the page was written to its end.
  EXPECT_EQ(c.page().back(), "</BODY></HTML>");
  // Counts opening and closing tags on the joined page; equal numbers show that no table, row or
  // strike was left open. "<table " is searched with its blank because that tag carries
  // attributes, while "<tr>" has none.
  auto count = [&](std::string_view needle) {
    std::size_t n = 0;
    for (auto at = page.find(needle); at != std::string::npos; at = page.find(needle, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<table "), count("</table>"));
  EXPECT_EQ(count("<tr>"), count("</tr>"));
  EXPECT_EQ(count("<strike>"), count("</strike>"));
}

// Covers headings that are missing, doubled or out of order and inputs with little or no content.
// Only the general rules of expectSoundMerge are checked, so no exact pairing is fixed for these
// cases.
TEST(CompareSections, BadInputGivesSoundPages) {
  const std::string normal = text(kMaster);
  const struct {
    const char* label;
    std::string master;
    std::string section;
  } cases[] = {
      {"no PART headings in either", text({"1|.1   A.", "0|", "1|.2   B."}), text({"1|.1   B.", "1|.2   C."})},
      {"section without PART headings", normal, text({"1|.1   Alpha.", "1|.2   Gamma."})},
      {"master without PART headings", text({"1|.1   Alpha.", "1|.2   Gamma."}), normal},
      {"duplicated PART headings", normal,
       text({"0|PART 1", "1|.1   Alpha.", "0|PART 2", "1|.1   Gamma.", "0|PART 1", "1|.1   Beta.", "0|PART 3",
             "1|.1   Zeta."})},
      {"PART 3 before PART 1", normal,
       text({"0|PART 3", "1|.1   Zeta.", "0|PART 1", "1|.1   Alpha.", "0|PART 2", "1|.1   Gamma."})},
      {"master with PART 3 before PART 1",
       text({"0|PART 3", "1|.1   Zeta.", "0|PART 1", "1|.1   Alpha.", "0|PART 2", "1|.1   Gamma."}), normal},
      {"empty section", normal, ""},
      {"empty master", "", normal},
      {"both empty", "", ""},
      {"section of a signature line only", normal, signatureLine()},
      {"section of blank lines only", normal, sectionText({Rec(0, ""), Rec(0, ""), Rec(0, ""), Rec(0, "")})},
      {"master of blank lines only", sectionText({Rec(0, ""), Rec(0, "")}), normal},
      {"section of one PART heading only", normal, sectionText({Rec(0, "PART 2")})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    expectSoundMerge(c.master, c.section);
  }
}

TEST(CompareSections, RandomEditsGiveSoundPages) {
  // The fixed seed gives the same rounds on each run, so a reported round number can be repeated.
  std::mt19937 random(20240611);
  // The pool is small on purpose of the test: equal lines, repeated PART headings and "Alpha."
  // both alone and beside a title come up often.
  const std::vector<std::string> pool = {"1|.1   Alpha.", "1|.2   Beta.",   "0|",         "0|PART 1",
                                         "0|PART 2",      "0|PART 3",       "2|.1   Sub.", "1|SPEC NOTE: N.",
                                         "0|" + margin("1.1  TITLE", ".1   Alpha."), "0|Free text"};
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> m, s;
    const auto n = static_cast<int>(random() % 12);
    for (int i = 0; i < n; ++i) m.push_back(pool[random() % pool.size()]);
    s = m;
    // The section starts as the master's copy and gets up to three edits, so that long common
    // parts remain around the changes.
    for (int edits = static_cast<int>(random() % 4); edits > 0; --edits) {
      const std::size_t at = s.empty() ? 0 : random() % s.size();
      // An empty list can only grow, because there is nothing to erase; the insertion then goes to
      // position 0.
      if (random() % 2 == 0 && !s.empty()) {
        s.erase(s.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), pool[random() % pool.size()]);
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    expectSoundMerge(text(m), text(s));
    // Stops at the first bad round, so that one fault does not repeat its output through the
    // remaining ones.
    if (HasFailure()) break;
  }
}

// ---- The middle search ----------------------------------------------------------------

// The search as written for the writer: for each section element in order,
// the first master element of the four kinds, without partner, equal to it.
void searchByHand(const std::vector<Element*>& s, const std::vector<Element*>& m) {
  // Blank lines and free text are left out on both sides: they are neither paired nor marked here
  // and keep the state they had.
  auto compared = [](const Element& e) {
    return e.kind == section::kKindTitle || e.kind == section::kKindPart || e.kind == section::kKindSpecNote ||
           e.kind == section::kKindPara;
  };
  // The order decides who gets a match. With "a", "a" in the section and a single "a" in the
  // master, the first takes it and the second is marked kOnlyThis.
  for (Element* e : s) {
    if (e->partner != nullptr || !compared(*e)) continue;
    Element* found = nullptr;
    for (Element* c : m) {
      // The partner test keeps a master element from being taken twice, and stopping at the first
      // hit makes the earliest of several equal ones win.
      if (c->partner == nullptr && compared(*c) && section::elementsEqual(*e, *c)) {
        found = c;
        break;
      }
    }
    if (found != nullptr) {
      e->partner = found;
      found->partner = e;
      e->matchState = found->matchState = section::kMatchMiddle;
    } else {
      // Only the section's side is marked. A master element left without a partner keeps its state
      // in this search.
      e->matchState = section::kOnlyThis;
    }
  }
}

TEST(CompareMiddle, IndexedSearchPairsExactlyAsTheSearchInOrder) {
  std::mt19937 random(7);
  const int kinds[] = {section::kKindPara, section::kKindTitle, section::kKindSpecNote, section::kKindPart,
                       section::kKindBlnkFull, section::kKindTable};
  // Texts that normalise alike or apart: line breaks, hard-space entities,
  // outer blanks.
  const std::string texts[] = {"a", " a", "a<br>", "a<br> b", "a b", "a&nbsp;", "b", "c", ""};
  // Takes the generator by reference, so both lists draw from one sequence and differ from each
  // other.
  auto randomList = [&](MetaList& list, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      Element e;
      e.kind = kinds[random() % std::size(kinds)];
      e.setTexts({}, {}, texts[random() % std::size(texts)], {});
      list.append(e);
    }
  };
  // The two runs work on separate copies, whose pointers can never be equal. Each partner is
  // therefore given as its index in the other list, and the list's size stands for no partner.
  auto positions = [](const std::vector<Element*>& own, const std::vector<Element*>& other) {
    std::vector<std::string> out;
    for (const Element* e : own) {
      std::size_t at = other.size();
      for (std::size_t j = 0; j < other.size(); ++j) {
        if (other[j] == e->partner) at = j;
      }
      out.push_back(std::to_string(e->matchState) + "@" + std::to_string(at));
    }
    return out;
  };
  for (int round = 0; round < 500; ++round) {
    MetaList s1, m1;
    randomList(s1, random() % 20);
    randomList(m1, random() % 20);
    // Copied before any partner is set, so that no element of the second pair of lists points into
    // the first.
    MetaList s2, m2;
    for (const Element& e : s1) s2.append(e);
    for (const Element& e : m1) m2.append(e);
    // Some elements are partnered before the search, as the common
    // beginning and end would leave them.
    const auto vs1 = elementsOf(s1), vm1 = elementsOf(m1), vs2 = elementsOf(s2), vm2 = elementsOf(m2);
    // The same pair is set in both copies, whatever the two elements contain. Each search must
    // pass over them and leave the link as it is.
    if (!vs1.empty() && !vm1.empty() && random() % 2 == 0) {
      vs1[0]->partner = vm1[0];
      vm1[0]->partner = vs1[0];
      vs2[0]->partner = vm2[0];
      vm2[0]->partner = vs2[0];
    }
    matchMiddle(vs1, vm1);
    searchByHand(vs2, vm2);
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(positions(vs1, vm1), positions(vs2, vm2));
    // The master's side is compared too, since a one-sided link would not show in the section's
    // list.
    EXPECT_EQ(positions(vm1, vs1), positions(vm2, vs2));
    if (HasFailure()) break;
  }
}

// ---- The other language ----------------------------------------------------------------

TEST(CompareOtherLanguage, CounterpartIsPairedPastRunsOfBlankLines) {
  MetaList master, other;
  // Returns the pointer that append gives, so the test can look at the element inside the list
  // after pairing.
  auto add = [](MetaList& list, int kind, std::string_view textIn) {
    Element e;
    e.kind = kind;
    e.setTexts({}, {}, textIn, {});
    return list.append(e);
  };
  Element* m0 = add(master, section::kKindPart, "PART 1");
  add(master, section::kKindBlnkPart, "");
  add(master, section::kKindBlnkFull, "");
  Element* m3 = add(master, section::kKindPara, "Alpha.");
  Element* m4 = add(master, section::kKindPara, "Beta.");
  Element* o0 = add(other, section::kKindPart, "PARTIE 1");
  add(other, section::kKindBlnkFull, "");
  Element* o2 = add(other, section::kKindPara, "Alpha (fr).");
  // Set before the pairing to show that the state is carried over to the counterpart element.
  m3->matchState = section::kOnlyOther;
  // Pairing goes by order and not by text, as the languages differ. The master has two blank lines
  // after the heading and the counterpart only one, yet "Alpha." must still meet "Alpha (fr).".
  pairCounterpart(master, other);
  EXPECT_EQ(m0->link, o0);
  EXPECT_EQ(m3->link, o2);
  EXPECT_EQ(o2->matchState, section::kOnlyOther);
  EXPECT_EQ(m4->link, nullptr) << "the counterpart ended";
}

TEST(CompareOtherLanguage, MatchedTextIsShownInTheOtherLanguage) {
  const std::string masterEn = text({"0|PART 1", "0|", "1|.1   Alpha.", "1|.2   Beta.", "1|.3   Gamma."});
  const std::string masterFr = sectionText({Rec(0, "Widgets"), Rec(0, ""), Rec(0, "PARTIE 1"), Rec(0, ""),
                                            Rec(1, ".1   Alpha fr."), Rec(1, ".2   Beta fr."),
                                            Rec(1, ".3   Gamma fr.")},
                                           Tabs::kKvt, true);
  const std::string sectionEn = text({"0|PART 1", "0|", "1|.1   Alpha.", "1|.2   Added.", "1|.3   Gamma."});
  const auto master = buildElementList(masterEn, readingOf(masterEn));
  const auto other = buildElementList(masterFr, readingOf(masterFr));
  const auto section = buildElementList(sectionEn, readingOf(sectionEn));
  // Pairing links the master to its other-language counterpart, and the comparison then matches
  // the section with the master in English. showOtherLanguage has to come last: once the section's
  // texts were French, they would no longer equal the English master's.
  pairCounterpart(master->elements(), other->elements());
  compareAndMerge(section->elements(), master->elements());
  showOtherLanguage(section->elements(), master->elements());

  // The removed paragraph still holds its English text "Beta." in the list; it turns into "Beta
  // fr." only on the page drawn below. "Added." has no counterpart and stays English in both.
  EXPECT_EQ(tokens(section->elements()), "_ PARTIE 1 _ Alpha fr. -Beta. +Added. Gamma fr.");
  // The second argument asks for the page in the other language.
  const std::string page = joined(renderComparison(section->elements(), true));
  EXPECT_NE(page.find("PARTIE 1"), std::string::npos) << "the matched PART heading in French";
  EXPECT_NE(page.find("<strike><font color=\"#800080\">\n\n.2\n&nbsp;&nbsp;Beta fr.<br>"), std::string::npos)
      << "the removed paragraph in French, struck\n" << page;
  EXPECT_NE(page.find("<font color=\"#006600\"><strong><em>\n\n.2\n&nbsp;&nbsp;Added.<br>"), std::string::npos)
      << "the added paragraph as written\n" << page;
}

// ---- Files -------------------------------------------------------------------------

TEST(CompareFiles, PageIsWrittenWholeOrNotAtAll) {
  const std::string dir = ::testing::TempDir() + "kvt_compare_files";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/page.html";
  ASSERT_EQ(writeLinesToFile(path, {"<HTML>", "</HTML>"}), store::kStoreOk);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "<HTML>\n</HTML>\n");
  const auto entries = [&dir] {
    return std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{});
  };
  EXPECT_EQ(entries(), 1) << "no temporary file is left beside the page";
  EXPECT_EQ(writeLinesToFile(dir + "/missing/page.html", {"x"}), store::kOpenFailed);
  // A folder in the way of the page: the earlier content is not lost.
  std::filesystem::create_directories(dir + "/taken");
  EXPECT_EQ(writeLinesToFile(dir + "/taken", {"x"}), store::kWriteFailed);
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/taken"));
  EXPECT_EQ(entries(), 2) << "the failed write leaves no temporary file";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kvt::convert
