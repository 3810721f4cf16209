// Element kinds, element records and the element list (`MetaList`).
//
// The parser's element-list mode turns a section into one element record per
// structural item, in document order. Comparison, the HTML exporter and the
// editor-format exporter work on that list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace kvt::section {

// Element kinds. The values index the kind-name table, are stored in element
// records and are tested by comparison and the exporters: never renumber.
enum ElementKind : std::int32_t {
  kKindUnused1 = 0,
  kKindNone = 1,
  kKindUnused2 = 2,
  kKindGoLToR = 3,
  kKindGoWToR = 4,
  kKindGoRToL = 5,
  kKindGoLToL = 6,
  kKindGoLWoL = 7,
  kKindGoRToW = 8,
  kKindGoLToW = 9,
  kKindHeader = 10,
  kKindBody = 11,
  kKindFooter = 12,
  kKindRtTbl = 13,
  kKindTable = 14,
  kKindTitle = 15,
  kKindPart = 16,
  kKindOption = 17,
  kKindBlnkPart = 18,
  kKindBlnkFull = 19,
  kKindSpecNote = 20,
  kKindUnused5 = 21,
  kKindPara = 22,
  kKindUndefined = 23,
  // Names reserved for comparison results and trace output.
  kKindStartMatch = 24,
  kKindEndMatch = 25,
  kKindMatch = 26,
  kKindAdded = 27,
  kKindDeleted = 28,
  kKindMoved = 29,
  kKindExpd = 30,
  kKindLfMr = 31,
  kKindRtMr = 32,
  kKindRPar = 33,
  kKindFirst = kKindUnused1,
  kKindLast = kKindRPar,
};

// Element codes: the signed numbers the parser passes to the emitter. Codes
// above 0 are paragraph levels.
enum ElementCode : std::int32_t {
  kCodeNone = -21,
  kCodeGoLToR = -18,
  kCodeHeader = -11,
  kCodeBody = -10,
  kCodeFooter = -9,
  kCodeRtTbl = -8,
  kCodeTable = -7,
  kCodeTitle = -6,
  kCodePart = -5,
  kCodeOption = -4,
  kCodeBlnkPart = -3,
  kCodeBlnkFull = -2,
  kCodeSpecNote = -1,
  kCodeNoMark = 99,  // closing of an item that began no mark
};

// How an element's first line was split; stored in element records.
enum ElementForm : std::int32_t {
  kFormWhole = 0,     // whole line
  kFormTitle = 1,     // article number, then title text
  kFormItemText = 2,  // item text from the item column, without a number
  kFormNumbered = 3,  // numbered or keyword item
};

// Comparison results, set by the comparison; 0 until then.
enum MatchState : std::int32_t {
  kMatchNone = 0,
  kMatchFront = 1,
  kMatchBack = 2,
  kMatchMiddle = 3,
  kOnlyThis = 4,
  kOnlyOther = 5,
};

// Name of a kind ("Para", "Title", ...); "UNDEFINED" outside the table.
std::string_view elementKindName(int kind);

// Kind of a code: code + 21 for -18..-1, Para for any code above 0, None for
// everything else.
ElementKind kindOfCode(int code);

// One element. The four texts share one allocation: number, number
// attributes, text and text attributes. Texts joined from several lines
// carry "<br>" between the lines.
class Element {
 public:
  std::int32_t kind = kKindNone;
  std::int32_t code = 0;
  std::int32_t form = kFormWhole;
  std::int32_t matchState = kMatchNone;
  std::uint8_t titleGap = 0;   // spaces between a title's number and text
  Element* partner = nullptr;  // matched element of the other list
  Element* link = nullptr;     // element at the same place in a third list

  std::string_view number() const { return std::string_view(data_).substr(0, numberLen_); }
  std::string_view numberAttributes() const {
    return std::string_view(data_).substr(numberLen_, numberAttrLen_);
  }
  std::string_view text() const {
    return std::string_view(data_).substr(numberLen_ + numberAttrLen_, textLen_);
  }
  std::string_view textAttributes() const {
    return std::string_view(data_).substr(numberLen_ + numberAttrLen_ + textLen_);
  }

  // Stores the four texts, each trimmed of spaces on the right.
  void setTexts(std::string_view number, std::string_view numberAttributes,
                std::string_view text, std::string_view textAttributes);

  Element* next() const { return next_; }
  Element* prev() const { return prev_; }

  // Bytes this element holds on the heap (for memory accounting).
  std::size_t heapBytes() const { return data_.capacity() > 15 ? data_.capacity() + 1 : 0; }

 private:
  friend class MetaList;
  std::string data_;
  std::uint32_t numberLen_ = 0;
  std::uint32_t numberAttrLen_ = 0;
  std::uint32_t textLen_ = 0;
  Element* prev_ = nullptr;
  Element* next_ = nullptr;
};

// The ordered element list. It owns its elements; their addresses never
// change, so partner and link references stay valid while the list lives.
class MetaList {
 public:
  MetaList() = default;
  MetaList(const MetaList&) = delete;
  MetaList& operator=(const MetaList&) = delete;

  Element* head() const { return head_; }
  Element* tail() const { return tail_; }
  std::size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Appends a copy of `e` (its list links ignored) and returns the stored one.
  Element* append(const Element& e);
  // Inserts a copy of `e` before `before` (appends when `before` is null).
  Element* insertBefore(Element* before, const Element& e);
  void clear();

  class Iterator {
   public:
    explicit Iterator(Element* e) : e_(e) {}
    Element& operator*() const { return *e_; }
    Element* operator->() const { return e_; }
    Iterator& operator++() { e_ = e_->next(); return *this; }
    bool operator==(const Iterator& o) const { return e_ == o.e_; }
   private:
    Element* e_;
  };
  Iterator begin() const { return Iterator(head_); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  std::deque<Element> storage_;  // stable addresses; order lives in the links
  Element* head_ = nullptr;
  Element* tail_ = nullptr;
  std::size_t count_ = 0;
};

// The text used to compare elements: "&nbsp;" removed, "<br> " and "<br>"
// turned into one space, blanks trimmed at both ends.
std::string normalizedElementText(std::string_view text);

// Two elements are equal when their kinds are equal and, unless the kind is
// BlnkFull or BlnkPart, their normalised texts are equal byte for byte.
bool elementsEqual(const Element& a, const Element& b);

}  // namespace kvt::section
