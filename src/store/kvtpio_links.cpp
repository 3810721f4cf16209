// The project store: section filters, finding versions, and the links
// between the versions of a section.
#include "store/kvtpio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "store/byte_order.h"
#include "store/kvtpio_internal.h"

namespace kvt::store {

using namespace kvtpio_detail;

bool SectionFilter::matches(const SectionInfo& info) const {
  for (const FilterRule& r : rules) {
    if (r.role != info.role) continue;
    if (r.sourceKind != kSourceAny && r.sourceKind != info.sourceKind) continue;
    if (r.status != kStatusAny && r.status != info.status) continue;
    if (r.selection != 255 && (r.selection & info.selectionBits) == 0) continue;
    if (r.mask != 0) {
      bool any = false;
      for (int bit = 0; bit < 8 && !any; ++bit) {
        const auto b = static_cast<std::uint8_t>(1u << bit);
        any = (r.mask & b) && (info.definedMask & b) && ((info.definedBits & b) == (r.values & b));
      }
      if (!any) continue;
    }
    return true;
  }
  return false;
}

void KVTPIO::relink(Slot& s) {
  s.resizeSide();
  const int total = s.file.blockCount() * kEntriesPerBlock;
  std::vector<std::uint16_t> links(static_cast<std::size_t>(total), 0);
  std::vector<bool> master(static_cast<std::size_t>(total), false);
  std::vector<bool> used(static_cast<std::size_t>(total), false);
  for (int code = 0; code < total; ++code) {
    if (!s.file.validCode(code)) continue;
    used[static_cast<std::size_t>(code)] = true;
    links[static_cast<std::size_t>(code)] = s.file.previousLink(code);
    master[static_cast<std::size_t>(code)] = s.file.sourceKind(code) == kSourceSgmlMaster;
    SideState& st = side(s, code);
    st.root = kNoRoot;
    st.basecode = kUnassigned;
    st.reassignment = kUnassigned;
    st.next1 = st.next2 = 0;
  }
  auto predecessor = [&](int code) {
    const std::uint16_t link = links[static_cast<std::size_t>(code)];
    if (!isPrevious(link)) return -1;
    const int p = link & 0x3FF;
    return p < total && used[static_cast<std::size_t>(p)] && p != code ? p : -1;
  };
  // Newest first: a straight chain ends with its newest version's code as
  // every version's basecode.
  for (int code = total - 1; code >= 0; --code) {
    if (!used[static_cast<std::size_t>(code)]) continue;
    const int p = predecessor(code);
    if (p < 0) continue;
    SideState& e = side(s, code);
    SideState& pred = side(s, p);
    if (pred.next1 == 0) {
      pred.next1 = static_cast<std::uint16_t>(code);
    } else {
      pred.next2 = static_cast<std::uint16_t>(code);
    }
    if (e.basecode == kUnassigned) e.basecode = static_cast<std::uint16_t>(code);
    if (pred.basecode != kUnassigned && !master[static_cast<std::size_t>(p)] &&
        pred.basecode < total && used[pred.basecode]) {
      side(s, pred.basecode).reassignment = static_cast<std::uint16_t>(p);
    }
    pred.basecode = e.basecode;
  }
  for (int code = 0; code < total; ++code) {
    if (!used[static_cast<std::size_t>(code)]) continue;
    const int p = predecessor(code);
    if (p < 0) continue;
    if (master[static_cast<std::size_t>(p)]) {
      side(s, p).root = static_cast<std::uint16_t>(p);
    }
    side(s, code).root = side(s, p).root;
  }
}

int KVTPIO::findNextSection(int handle, bool skipRemoved, const SectionFilter& filter) const {
  const Slot* s = slotFor(slotOfHandle(handle));
  if (s == nullptr) return kNoSection;
  const int slot = slotOfHandle(handle);
  for (int code = codeOfHandle(handle) + 1; code < s->file.blockCount() * kEntriesPerBlock; ++code) {
    if (!s->file.validCode(code)) continue;
    const SectionEntry e = s->file.entry(code);
    if (skipRemoved && e.removed()) continue;
    if (filter.matches(e.info)) return handleOf(slot, code);
  }
  return kNoSection;
}

int KVTPIO::findFirstSection(int slot, bool skipRemoved, const SectionFilter& filter) const {
  const Slot* s = slotFor(slot);
  if (s == nullptr || s->file.totalEntries() == 0) return kNoSection;
  const SectionEntry first = s->file.entry(0);
  if (s->file.validCode(0) && !(skipRemoved && first.removed()) && filter.matches(first.info)) {
    return handleOf(slot, 0);
  }
  return findNextSection(handleOf(slot, 0), skipRemoved, filter);
}

int KVTPIO::findSectionByRole(int slot, std::uint32_t role) const {
  SectionFilter f;
  f.rules[0].role = role;
  return findFirstSection(slot, true, f);
}

std::optional<SectionEntry> KVTPIO::sectionEntry(int handle) const {
  int code = 0;
  const Slot* s = slotOf(handle, code);
  if (s == nullptr) return std::nullopt;
  return s->file.entry(code);
}

const SideState* KVTPIO::sideState(int handle) const {
  int code = 0;
  Slot* s = slotOf(handle, code);
  return s ? &side(*s, code) : nullptr;
}

// ---- Version links ------------------------------------------------------------

bool KVTPIO::previousVersion(int handle, bool skipReplaced, int& previous) const {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return false;
  const SideState& start = side(*s, code);
  int current = code;
  for (int guard = 0; guard <= kMaxEntries; ++guard) {
    const std::uint16_t link = s->file.entry(current).previous;
    if (!isPrevious(link)) return false;
    const int p = link & 0x3FF;
    if (!s->file.validCode(p) || p == current) return false;
    // Past a recorded branch point, a predecessor of another chain is none.
    if (start.reassignment != kUnassigned && side(*s, p).basecode != start.basecode) return false;
    if (!skipReplaced || s->file.entry(p).info.status != kStatusInvalid) {
      previous = p;
      return true;
    }
    current = p;
  }
  return false;
}

bool KVTPIO::workingVersion(int handle, int& working) const {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return false;
  const SectionEntry e = s->file.entry(code);
  if (e.info.sourceKind == kSourceSgmlMaster) return false;
  const std::uint16_t base = side(*s, code).basecode;
  if (base == kUnassigned) {
    if (e.removed()) return false;
    working = code;
    return true;
  }
  if (!s->file.validCode(base)) return false;
  int current = base;
  for (int guard = 0; guard <= kMaxEntries; ++guard) {
    const SectionEntry c = s->file.entry(current);
    if (!c.removed() && c.info.sourceKind != kSourceSgmlMaster) {
      working = current;
      return true;
    }
    if (!isPrevious(c.previous)) return false;
    const int p = c.previous & 0x3FF;
    if (!s->file.validCode(p) || p == current) return false;
    current = p;
  }
  return false;  // the walk loops
}

int KVTPIO::firstVersion(int handle) const {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return -1;
  int current = code;
  for (int guard = 0; guard <= kMaxEntries; ++guard) {
    const SectionEntry c = s->file.entry(current);
    if (c.info.status == kStatusFiltered) return current;
    if (!isPrevious(c.previous)) return current;
    const int p = c.previous & 0x3FF;
    if (!s->file.validCode(p) || p == current) return current;
    const SideState& st = side(*s, current);
    if (st.reassignment != kUnassigned && side(*s, p).basecode != st.basecode) return current;
    current = p;
  }
  return current;
}

}  // namespace kvt::store
