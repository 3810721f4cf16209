// Section comparison: an edited section against the master section it came
// from, element by element within each PART, and the section's element list
// with the master elements the writer removed merged back in, ready to be
// shown with the differences marked.
//
// The comparison works on element lists (`MetaList`) and fills in their
// comparison fields:
//   match state  1 matched in the common beginning of a PART, 2 in its common
//                end, 3 found elsewhere in the PART, 4 only in the section
//                (added), 5 only in the master (removed); 0 not compared
//                (blank lines, tables and other kinds in the middle of a PART)
//   partner      the matched element of the other list
//   link         for the other-language display, the master element's
//                counterpart in the other language
// Two elements match when their kinds are equal and, unless they are blank
// lines, their texts are equal after normalisation (`elementsEqual`);
// paragraph numbers are not compared.
//
// All functions take lists freshly built by the parser (states 0, no
// partners, no links); the lists must stay alive as long as their partner
// and link references are used.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "section/element.h"

namespace kvt::convert {

// The four segments of a list: before PART 1, PART 1, PART 2 and PART 3.
inline constexpr std::size_t kSegmentCount = 4;

// Elements [begin, end) of a list's element vector.
struct Segment {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool empty() const { return begin >= end; }
};
using Segments = std::array<Segment, kSegmentCount>;

// The list's elements in order, for walking by position.
std::vector<section::Element*> elementsOf(const section::MetaList& list);

// Cuts a list into its segments at its PART headings: the Part element whose
// number begins with 1, 2 or 3 starts that PART's segment, which runs up to
// the next PART that is present or to the end of the list; what comes
// before PART 1 is segment 0, and a missing PART has an empty segment. When
// a PART heading appears twice, the later one counts; a PART heading that
// comes before a lower PART's heading is taken as missing, so that segments
// never overlap.
Segments segmentList(std::span<section::Element* const> elements);

// Compares one segment of the section with the same segment of the master:
// the common beginning (state 1), the common end (state 2), the middle
// search (state 3 for a Title, Part, SpecNote or Para that has an equal
// partner elsewhere, state 4 for one that has none) and the removed master
// elements (state 5).
void compareSegment(std::span<section::Element* const> section, std::span<section::Element* const> master);

// The middle search alone: each Title, Part, SpecNote or Para of `section`
// without partner is paired, in order, with the first master element of
// those kinds that has no partner and is equal to it (both state 3), or
// marked added (4). Master elements are indexed by kind and normalised text,
// so the search takes time in proportion to the texts, not to the product
// of the element counts.
void matchMiddle(std::span<section::Element* const> section, std::span<section::Element* const> master);

// Pairs the master list with its counterpart in the other language: the two
// are walked together, runs of blank lines skipped on both sides where
// either has a BlnkPart; each master element links to the counterpart
// element at its place.
void pairCounterpart(section::MetaList& master, section::MetaList& counterpart);

// Compares the section list with the master list PART by PART and merges
// copies of the removed master elements (state 5) into the section list at
// their old places, each removed paragraph with the blank line after it.
void compareAndMerge(section::MetaList& section, section::MetaList& master);

// The other-language display: the counterparts take their master elements'
// states, and every section element matched in the master takes the text of
// its partner's counterpart. Render with links afterwards.
void showOtherLanguage(section::MetaList& section, section::MetaList& master);

// The page of a compared section list: added elements green, bold and
// italic; removed ones struck through in purple.
std::vector<std::string> renderComparison(const section::MetaList& section, bool useLinks,
                                          std::string_view pageTitle = {});

// Two section texts compared: each is parsed with the tab format and
// language of its own signature line (see section_reading.h), then compared
// and merged. The texts need not outlive the object.
class TextComparison {
 public:
  TextComparison(std::string_view masterText, std::string_view sectionText);
  ~TextComparison();
  TextComparison(const TextComparison&) = delete;
  TextComparison& operator=(const TextComparison&) = delete;

  // The section's element list with the removed master elements merged in.
  const section::MetaList& merged() const;
  // The page that shows it.
  std::vector<std::string> page(std::string_view pageTitle = {}) const;

 private:
  struct Lists;
  std::unique_ptr<Lists> lists_;
};

// Writes `lines` to `path`, each followed by LF, whole: through a temporary
// file beside it that is renamed into place, so that a failed write leaves
// an earlier file as it was. Returns 0, or the store's kOpenFailed or
// kWriteFailed.
[[nodiscard]] int writeLinesToFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace kvt::convert
