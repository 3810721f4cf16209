/*
 * Builds and links the element records of a section and supplies the text form in which two
 * elements are compared. Storage order and list order are separate: elements stay where the deque
 * put them, and the links alone give the sequence. Comparison checks kinds first and normalises
 * copies of the texts only when they decide the result, so stored texts keep their markup.
 */
#include "section/element.h"

#include <array>

namespace kvt::section {
namespace {

// Indexed directly by kind value, so the order must follow ElementKind: entry 22 is "Para".
constexpr std::array<std::string_view, kKindLast + 1> kKindNames = {
    "UNUSED1",    "None",     "UNUSED2", "GOLToR", "GOWToR",   "GORToL",  "GOLToL",
    "GOLWoL",     "GORToW",   "GOLToW",  "Header", "Body",     "Footer",  "RtTbl",
    "Table",      "Title",    "Part",    "Option", "BlnkPart", "BlnkFull", "SpecNote",
    "UNUSED5",    "Para",     "UNDEFINED", "StartMatch", "EndMatch", "Match!", "Added",
    "Deleted",    "Moved",    "Expd",    "LfMr",   "RtMr",     "RPar"};

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string_view elementKindName(int kind) {
  if (kind < kKindFirst || kind > kKindLast) return "UNDEFINED";
  return kKindNames[static_cast<std::size_t>(kind)];
}

ElementKind kindOfCode(int code) {
  // -18 + 21 = 3 (GoLToR) and -1 + 21 = 20 (SpecNote); both enums must keep this offset.
  if (code >= kCodeGoLToR && code <= kCodeSpecNote) return static_cast<ElementKind>(code + 21);
  if (code > 0) return kKindPara;
  return kKindNone;
}

void Element::setTexts(std::string_view number, std::string_view numberAttributes,
                       std::string_view text, std::string_view textAttributes) {
  number = trimRight(number);
  numberAttributes = trimRight(numberAttributes);
  text = trimRight(text);
  textAttributes = trimRight(textAttributes);
  // The arguments must not be views of this element's own texts, since data_ is emptied before
  // they are copied in.
  data_.clear();
  data_.reserve(number.size() + numberAttributes.size() + text.size() + textAttributes.size());
  data_.append(number).append(numberAttributes).append(text).append(textAttributes);
  numberLen_ = static_cast<std::uint32_t>(number.size());
  numberAttrLen_ = static_cast<std::uint32_t>(numberAttributes.size());
  textLen_ = static_cast<std::uint32_t>(text.size());
}

Element* MetaList::append(const Element& e) { return insertBefore(nullptr, e); }

Element* MetaList::insertBefore(Element* before, const Element& e) {
  Element& stored = storage_.emplace_back(e);
  // The copy brought the links of `e` along, so both are overwritten here; `before` must belong to
  // this list.
  stored.next_ = before;
  stored.prev_ = before ? before->prev_ : tail_;
  if (stored.prev_) {
    stored.prev_->next_ = &stored;
  } else {
    head_ = &stored;
  }
  if (before) {
    before->prev_ = &stored;
  } else {
    tail_ = &stored;
  }
  ++count_;
  return &stored;
}

// Destroys the elements, so partner and link pointers to them from other lists dangle afterwards.
void MetaList::clear() {
  storage_.clear();
  head_ = tail_ = nullptr;
  count_ = 0;
}

namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  // The search resumes behind each match in the source, so inserted text is not scanned again; an
  // empty `from` would never advance.
  for (std::size_t at; (at = s.find(from, i)) != std::string::npos; i = at + from.size()) {
    out.append(s, i, at - i).append(to);
  }
  out.append(s, i, std::string::npos);
  s.swap(out);
}

}  // namespace

std::string normalizedElementText(std::string_view text) {
  // Three replacements in this order, as each would be done over the whole
  // text: an "&nbsp;" removed can join the bytes around it.
  std::string out(text);
  if (out.find('&') != std::string::npos) replaceAll(out, "&nbsp;", "");
  if (out.find('<') != std::string::npos) {
    // The longer form goes first: "a<br> b" becomes "a b", where replacing "<br>" alone would
    // leave two spaces.
    replaceAll(out, "<br> ", " ");
    replaceAll(out, "<br>", " ");
  }
  const auto first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = out.find_last_not_of(' ');
  return out.substr(first, last - first + 1);
}

bool elementsEqual(const Element& a, const Element& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == kKindBlnkFull || a.kind == kKindBlnkPart) return true;
  return normalizedElementText(a.text()) == normalizedElementText(b.text());
}

}  // namespace kvt::section
