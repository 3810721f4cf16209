#include "sgml/tag_table.h"

#include "section/ascii_case.h"

#include <array>
#include <cstring>

namespace kvt::sgml {
namespace {

// The 34 groups of names, appended in this order; a name's slot is its tag
// number. The upper-case names near the end repeat earlier ones and are
// never found: the first match wins.
constexpr std::array<std::string_view, 34> kGroups = {
    "kvt     !doctype!entity front   div     bm      ",
    "logo    effdt   pubttl  disclaimcopyrt  KVTdesc orgname street  ",
    "city    prov    ctry    overviewnewsltr glossaryrevgrp  LoR     ",
    "LoA     grpname ContactI",
    "sect    sectl2  sectl3  sectl4  ",
    "revstatuheader  sectcon ",
    "aprvldt general productsexecutio",
    "no      title   para    SubPara SpecNotesndesc  snenv   snsuppor",
    "infosht ",
    "text    table   figure  ",
    "sectref termref standrefPARENTrf",
    "term    defn    ",
    "eng     fr      ",
    "sup     sub     frac    action  empty   ",
    "options graphic p       ",
    "entry   row     colspec thead   ",
    "tgroup  tbody   tfoot   tblttl  spanspec",
    "nu      de      ",
    "minimastminispec",
    "VAR     DD      DT      SYM     BL      REFHEAD ",
    "REFREF  REFTIT  DESC    FNLIST  REVH    REVI    ",
    "ORGNAME ORGADDR ",
    "OL      UOL     SL      NL      ",
    "DL      REVLIST ORGLIST REFLIST FOOTLISTSYML    VARL    ",
    "TERM    MEAS    ARTWORK TOL     FN      NOTE    BIB     LI      ",
    "SCALAR  UNITS   ",
    "TABMAT  TABBODY TABHEAD TABFOOT AROW    C       SC      ",
    "TN      TABCAP  TABDESC TABCOMM ",
    "HP0     HP1     HP2     HP3     HP4     CIT     ",
    "FIGBODY FIGCAP  FIGDESC FIGCOMM ",
    "F       FD      FL      RM      SUP     INF     FEN     ",
    "RP      FR      NU      DE      G       RAD     RCD     ",
    "SUM     LL      UL      B       HSP     ",
    "TOL.UNITTOL.BASEPOSNEG  PISPEC  INS     ",
};

// Searched for presence alone, so the order is free, but each name must fill eight characters. A
// name may be listed here without having a tag number: HEADXR is empty, yet its lookup gives -1.
constexpr std::string_view kEmptyTags =
    "!doctype!entity colspec ContactIeffdt   empty   graphic LoC     LoR     newsltr spanspecheadxr  ins     ";

constexpr std::size_t kNameTagsCapacity = 1359;

constexpr std::size_t namesLength() {
  std::size_t n = 0;
  for (const std::string_view group : kGroups) n += group.size();
  return n;
}
static_assert(namesLength() <= kNameTagsCapacity, "the tag names overflow their table");
static_assert(namesLength() % 8 == 0, "every tag name takes an 8-character slot");
static_assert(namesLength() / 8 == kTagSlots, "the tag table has one slot per tag number");

using section::asciiUpper;

std::string upperCased(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = asciiUpper(c);
  return out;
}

}  // namespace

std::string slotOf(std::string_view name) {
  std::string slot = upperCased(name.substr(0, 8));
  slot.resize(8, ' ');
  return slot;
}

TagTable::TagTable() {
  for (const std::string_view group : kGroups) nameTags_ += group;
  nameTags_ = upperCased(nameTags_);
  emptyTags_ = upperCased(kEmptyTags);
}

const TagTable::Known& TagTable::known(std::string_view name) const {
  char bytes[8];
  for (std::size_t i = 0; i < 8; ++i) bytes[i] = i < name.size() ? asciiUpper(name[i]) : ' ';
  std::uint64_t key = 0;
  std::memcpy(&key, bytes, sizeof key);
  Recent& r = recent_[(key ^ (key >> 29) ^ (key >> 43)) % 64];
  if (r.key == key) return r.known;
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    const std::string slot(bytes, 8);
    // The first match anywhere in the string; its slot is the tag number.
    const std::size_t at = nameTags_.find(slot);
    const Known k{at == std::string::npos ? -1 : static_cast<int>(at / 8), emptyTags_.find(slot) != std::string::npos};
    it = cache_.emplace(key, k).first;
  }
  r.key = key;
  r.known = it->second;
  return it->second;
}

int TagTable::lookup(std::string_view name) const { return known(name).number; }

int TagTable::lookup(std::string_view name, bool& empty) const {
  const Known& k = known(name);
  empty = k.empty;
  return k.number;
}

bool TagTable::isEmpty(std::string_view name) const { return known(name).empty; }

std::string TagTable::name(int number) const {
  if (number < 0 || static_cast<std::size_t>(number) * 8 >= nameTags_.size()) return {};
  std::string n = nameTags_.substr(static_cast<std::size_t>(number) * 8, 8);
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n;
}

}  // namespace kvt::sgml
