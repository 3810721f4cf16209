// The fixed tag table of the master document type: every tag name maps to
// a tag number, its slot in a string of 8-character slots; a second table
// names the elements that have no content and no end tag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kvt::sgml {

// Tag numbers the converter dispatches on.
enum TagNumber : int {
  kTagKvt = 0,
  kTagDoctype = 1,
  kTagEntity = 2,
  kTagFront = 3,
  kTagDiv = 4,
  kTagBm = 5,
  kTagSect = 25,
  kTagSectl4 = 28,
  kTagRevstatu = 29,
  kTagHeader = 30,
  kTagSectcon = 31,
  kTagAprvldt = 32,
  kTagGeneral = 33,
  kTagProducts = 34,
  kTagExecutio = 35,
  kTagNo = 36,
  kTagTitle = 37,
  kTagPara = 38,
  kTagSubPara = 39,
  kTagSpecNote = 40,
  kTagSndesc = 41,
  kTagSnenv = 42,
  kTagSnsuppor = 43,
  kTagInfosht = 44,
  kTagText = 45,
  kTagTable = 46,
  kTagFigure = 47,
  kTagSectref = 48,
  kTagTermref = 49,
  kTagStandref = 50,
  kTagParentrf = 51,
  kTagEng = 54,
  kTagFr = 55,
  kTagSup = 56,
  kTagSub = 57,
  kTagFrac = 58,
  kTagAction = 59,
  kTagEmpty = 60,
  kTagOptions = 61,
  kTagGraphic = 62,
  kTagTgroup = 68,
  kTagNu = 73,
  kTagDe = 74,
  kTagTblttl = 71,
  kTagMinimast = 75,
  kTagMinispec = 76,
  kTagDt = 79,
  kTagDd = 78,
  kTagRefhead = 82,
  kTagRefref = 83,
  kTagOl = 91,
  kTagNl = 94,
  kTagDl = 95,
  kTagVarl = 101,
  kTagLi = 109,
};

inline constexpr int kTagSlots = 157;

class TagTable {
 public:
  // Builds both tables (upper-cased) as every run does.
  TagTable();

  // The tag number of a name: cut to 8 characters, padded, compared without
  // regard to case; the first matching slot wins. -1 when not found (the
  // caller logs it and uses 0).
  int lookup(std::string_view name) const;
  // The same, and whether the element is empty, in one look.
  int lookup(std::string_view name, bool& empty) const;
  // True for an element without content or end tag.
  bool isEmpty(std::string_view name) const;
  // The name in slot `number` as the table holds it (upper case, no blanks).
  std::string name(int number) const;
  const std::string& names() const { return nameTags_; }

 private:
  std::string nameTags_;
  std::string emptyTags_;
  // Names looked up before: number and emptiness by slot.
  struct Known {
    int number;
    bool empty;
  };
  const Known& known(std::string_view name) const;
  mutable std::unordered_map<std::uint64_t, Known> cache_;  // by the slot's 8 bytes
  // The names met most recently, in front of the map.
  struct Recent {
    std::uint64_t key = 0;
    Known known{-1, false};
  };
  mutable Recent recent_[64];
};

// The 8-character slot of a name: cut, padded with spaces, upper-cased.
std::string slotOf(std::string_view name);

}  // namespace kvt::sgml
