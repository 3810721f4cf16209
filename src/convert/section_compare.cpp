#include "convert/section_compare.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <unordered_map>

#include "convert/html_export.h"
#include "convert/section_reading.h"
#include "store/safe_file.h"
#include "store/store_result.h"

namespace kvt::convert {
namespace {

using section::Element;
using section::MetaList;

// The kinds the middle search pairs and the removed marks are given to.
bool isCompared(const Element& e) {
  return e.kind == section::kKindTitle || e.kind == section::kKindPart || e.kind == section::kKindSpecNote ||
         e.kind == section::kKindPara;
}

bool isBlank(const Element& e) { return e.kind == section::kKindBlnkFull || e.kind == section::kKindBlnkPart; }

void pairUp(Element& a, Element& b, int state) {
  a.matchState = b.matchState = state;
  a.partner = &b;
  b.partner = &a;
}

std::vector<std::string> normalizedTexts(std::span<Element* const> elements) {
  std::vector<std::string> texts;
  texts.reserve(elements.size());
  for (const Element* e : elements) {
    texts.push_back(isBlank(*e) ? std::string() : section::normalizedElementText(e->text()));
  }
  return texts;
}

// A segment's elements with their normalised texts, computed once.
struct Keyed {
  std::span<Element* const> elements;
  std::vector<std::string> texts;

  explicit Keyed(std::span<Element* const> e) : elements(e), texts(normalizedTexts(e)) {}
  Element& at(std::size_t i) const { return *elements[i]; }
};

// `elementsEqual` on the texts normalised beforehand.
bool equalAt(const Keyed& s, std::size_t i, const Keyed& m, std::size_t j) {
  const Element& a = s.at(i);
  const Element& b = m.at(j);
  if (a.kind != b.kind) return false;
  return isBlank(a) || s.texts[i] == m.texts[j];
}

struct Key {
  std::int32_t kind;
  std::string_view text;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    return std::hash<std::string_view>()(k.text) * 31u + static_cast<std::size_t>(k.kind);
  }
};

// The master elements of one key, in list order; `next` is the first one
// still without partner (they are only ever paired from the front).
struct Candidates {
  std::vector<std::size_t> at;
  std::size_t next = 0;
};

void matchMiddleKeyed(const Keyed& s, std::size_t sFrom, std::size_t sTo, const Keyed& m, std::size_t mFrom,
                      std::size_t mTo) {
  std::unordered_map<Key, Candidates, KeyHash> index;
  index.reserve(mTo > mFrom ? mTo - mFrom : 0);
  for (std::size_t j = mFrom; j < mTo; ++j) {
    const Element& e = m.at(j);
    if (e.partner == nullptr && isCompared(e)) index[Key{e.kind, m.texts[j]}].at.push_back(j);
  }
  for (std::size_t i = sFrom; i < sTo; ++i) {
    Element& e = s.at(i);
    if (e.partner != nullptr || !isCompared(e)) continue;
    const auto found = index.find(Key{e.kind, s.texts[i]});
    if (found != index.end() && found->second.next < found->second.at.size()) {
      pairUp(e, m.at(found->second.at[found->second.next++]), section::kMatchMiddle);
    } else {
      e.matchState = section::kOnlyThis;
    }
  }
}

// Merges the removed master elements of one segment into the section list.
// `after` is the element after the section's segment (the place for what
// is left when the section's segment is used up), or null for the end.
void mergeSegment(MetaList& list, std::span<Element* const> s, Element* after, std::span<Element* const> m) {
  auto insertCopy = [&](Element* before, const Element& from) {
    Element copy = from;
    copy.matchState = section::kOnlyOther;
    copy.partner = nullptr;
    list.insertBefore(before, copy);
  };

  std::size_t i = 0;
  std::size_t j = 0;
  bool afterInsertion = false;
  while (j < m.size()) {
    const Element& me = *m[j];
    const int ms = me.matchState;
    bool inserted = false;
    if (i >= s.size()) {
      // The section's segment is used up: what the master still holds of
      // it was removed at its end; removed paragraphs keep their blank line.
      if ((afterInsertion && isBlank(me)) || ms == section::kOnlyOther) {
        insertCopy(after, me);
        inserted = true;
      }
      ++j;
      afterInsertion = inserted;
      continue;
    }
    Element* e = s[i];
    const int es = e->matchState;
    const bool matchedItem = isCompared(*e) && (es == section::kMatchBack || es == section::kMatchMiddle);
    if (afterInsertion && (matchedItem || e->kind == section::kKindFooter) && isBlank(me)) {
      insertCopy(e, me);
      ++j;
      inserted = true;
    } else if (es != section::kMatchFront && es != section::kOnlyOther && ms == section::kOnlyOther) {
      insertCopy(e, me);
      ++j;
      inserted = true;
    } else if (es == section::kOnlyThis &&
               (ms == section::kMatchNone || ms == section::kMatchBack || ms == section::kMatchMiddle)) {
      ++i;
    } else if (es == section::kMatchMiddle && ms == section::kMatchMiddle) {
      ++i;
      ++j;
    } else if (es == section::kMatchBack && ms == section::kMatchBack) {
      break;  // the common end: nothing was removed after it
    } else if (es == section::kMatchFront) {
      if (ms == section::kMatchFront) ++j;
      ++i;
    } else if (ms == section::kMatchBack) {
      ++i;
    } else if (es == section::kMatchBack && (ms == section::kMatchFront || ms == section::kMatchMiddle)) {
      ++j;
    } else {
      bool moved = false;
      if (es == section::kMatchNone) {
        ++i;
        moved = true;
      }
      if (ms == section::kMatchNone) {
        ++j;
        moved = true;
      }
      // States that the comparison never leaves side by side; the master
      // walk goes on so that the merge always ends.
      if (!moved) ++j;
    }
    afterInsertion = inserted;
  }
}

}  // namespace

std::vector<Element*> elementsOf(const MetaList& list) {
  std::vector<Element*> out;
  out.reserve(list.count());
  for (Element* e = list.head(); e != nullptr; e = e->next()) out.push_back(e);
  return out;
}

Segments segmentList(std::span<Element* const> elements) {
  // The last PART heading of each number.
  std::array<std::optional<std::size_t>, 4> part;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = *elements[i];
    if (e.kind != section::kKindPart || e.number().empty()) continue;
    const char digit = e.number().front();
    if (digit >= '1' && digit <= '3') part[static_cast<std::size_t>(digit - '0')] = i;
  }
  // Only headings in PART order start segments.
  std::optional<std::size_t> previous;
  for (std::size_t d = 1; d <= 3; ++d) {
    if (!part[d]) continue;
    if (previous && *part[d] <= *previous) {
      part[d].reset();
      continue;
    }
    previous = part[d];
  }
  // Boundaries: a missing PART's segment is empty, at the place where the
  // next PART (or the end) begins.
  std::array<std::size_t, kSegmentCount + 1> bound{};
  bound[kSegmentCount] = elements.size();
  for (std::size_t d = 3; d >= 1; --d) bound[d] = part[d] ? *part[d] : bound[d + 1];
  bound[0] = 0;
  Segments segments;
  for (std::size_t k = 0; k < kSegmentCount; ++k) segments[k] = Segment{bound[k], bound[k + 1]};
  return segments;
}

void matchMiddle(std::span<Element* const> section, std::span<Element* const> master) {
  const Keyed s(section);
  const Keyed m(master);
  matchMiddleKeyed(s, 0, section.size(), m, 0, master.size());
}

void compareSegment(std::span<Element* const> section, std::span<Element* const> master) {
  const Keyed s(section);
  const Keyed m(master);
  std::size_t s1 = 0, s2 = section.size();
  std::size_t m1 = 0, m2 = master.size();
  // Common beginning.
  while (s1 < s2 && m1 < m2 && equalAt(s, s1, m, m1)) {
    pairUp(s.at(s1), m.at(m1), section::kMatchFront);
    ++s1;
    ++m1;
  }
  // Common end, from the back; neither side goes back into its beginning.
  while (s2 > s1 && m2 > m1 && equalAt(s, s2 - 1, m, m2 - 1)) {
    pairUp(s.at(s2 - 1), m.at(m2 - 1), section::kMatchBack);
    --s2;
    --m2;
  }
  matchMiddleKeyed(s, s1, s2, m, m1, m2);
  // What the master still holds in its middle was removed.
  for (std::size_t j = m1; j < m2; ++j) {
    Element& e = m.at(j);
    if (e.partner == nullptr && isCompared(e)) e.matchState = section::kOnlyOther;
  }
}

void pairCounterpart(MetaList& master, MetaList& counterpart) {
  Element* m = master.head();
  Element* c = counterpart.head();
  while (m != nullptr && c != nullptr) {
    if (m->kind == section::kKindBlnkPart || c->kind == section::kKindBlnkPart) {
      while (m != nullptr && isBlank(*m)) m = m->next();
      while (c != nullptr && isBlank(*c)) c = c->next();
      if (m == nullptr || c == nullptr) break;
    }
    m->link = c;
    c->matchState = m->matchState;
    m = m->next();
    c = c->next();
  }
}

void compareAndMerge(MetaList& section, MetaList& master) {
  const std::vector<Element*> s = elementsOf(section);
  const std::vector<Element*> m = elementsOf(master);
  const Segments ss = segmentList(s);
  const Segments ms = segmentList(m);
  auto part = [](const std::vector<Element*>& v, const Segment& g) {
    return std::span<Element* const>(v).subspan(g.begin, g.end - g.begin);
  };
  for (std::size_t k = 0; k < kSegmentCount; ++k) compareSegment(part(s, ss[k]), part(m, ms[k]));
  // The places are taken from the list as parsed: copies go before the
  // first element after their segment, so earlier segments' copies stay
  // in front of later ones. The footer stays last.
  for (std::size_t k = 0; k < kSegmentCount; ++k) {
    Element* after = ss[k].end < s.size() ? s[ss[k].end] : nullptr;
    if (after == nullptr && !s.empty() && s.back()->kind == section::kKindFooter) after = s.back();
    mergeSegment(section, part(s, ss[k]), after, part(m, ms[k]));
  }
}

void showOtherLanguage(MetaList& section, MetaList& master) {
  for (Element& m : master) {
    if (m.link != nullptr) m.link->matchState = m.matchState;
  }
  for (Element& e : section) {
    if (e.partner == nullptr || e.partner->link == nullptr) continue;
    const Element& other = *e.partner->link;
    // Copies first: the element's own texts share the storage being replaced.
    const std::string number(e.number()), numberAttributes(e.numberAttributes());
    const std::string text(other.text()), textAttributes(other.textAttributes());
    e.setTexts(number, numberAttributes, text, textAttributes);
  }
}

std::vector<std::string> renderComparison(const MetaList& section, bool useLinks, std::string_view pageTitle) {
  return elementListToHtml(section, useLinks, pageTitle);
}

// ---- Two texts ------------------------------------------------------------------

struct TextComparison::Lists {
  std::unique_ptr<section::DocExportMeta> master;
  std::unique_ptr<section::DocExportMeta> section;
};

TextComparison::TextComparison(std::string_view masterText, std::string_view sectionText)
    : lists_(std::make_unique<Lists>()) {
  lists_->master = buildElementList(masterText, readingOf(masterText));
  lists_->section = buildElementList(sectionText, readingOf(sectionText));
  compareAndMerge(lists_->section->elements(), lists_->master->elements());
}

TextComparison::~TextComparison() = default;

const MetaList& TextComparison::merged() const { return lists_->section->elements(); }

std::vector<std::string> TextComparison::page(std::string_view pageTitle) const {
  return renderComparison(merged(), false, pageTitle);
}

// ---- Files ----------------------------------------------------------------------

int writeLinesToFile(const std::string& path, const std::vector<std::string>& lines) {
  std::string page;
  for (const std::string& line : lines) {
    page += line;
    page += '\n';
  }
  return store::writeFileReplacing(path, page, true);
}

}  // namespace kvt::convert
