// The project store: storing open sections as new versions, discarding
// them, filtered copies of masters, the project format pushed to the
// sections, and removing and restoring versions.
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
#include "store/section_header_info.h"
#include "store/signature_line.h"

namespace kvt::store {

using namespace kvtpio_detail;

int KVTPIO::closeSection(int handle, bool keepOpen, bool useProjectLayout) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  const int slot = slotOfHandle(handle);
  if (!side(*s, code).open) return kNotOpen;
  OpenSection& section = s->open[code];

  const SectionEntry source = s->file.entry(code);
  SectionInfo info = source.info;
  if (info.sourceKind == kSourceSgmlMaster || info.sourceKind == kSourceUnknownForm) info.sourceKind = kSourceSectionText;
  info.masterIssue = 0;
  info.status = keepOpen ? kStatusSaved : kStatusEdited;
  info.selectionBits = static_cast<std::uint8_t>(info.selectionBits & ~3u);
  info.definedMask = static_cast<std::uint8_t>(info.definedMask & ~1u);
  info.userNumber = 0;
  info.masterFlags = 0;
  info.flags54 = 0;
  const std::tm now = localNow();
  info.versionDate = formatDate(now);
  info.versionTime = formatTime(now);

  // The layout: the one kept while open, else the project's, else the source's.
  std::array<std::uint8_t, header::kLayoutRecordSize> layoutBytes = source.layout;
  const auto& record = s->file.record();
  if (section.layoutCopy) {
    layoutBytes = *section.layoutCopy;
  } else if (useProjectLayout && record[kProjectLayoutSet] != 0) {
    std::copy(record.begin() + kProjectLayout, record.begin() + kProjectLayout + header::kLayoutRecordSize,
              layoutBytes.begin());
  }
  header::HeaderLayout layout = header::decodeLayout(layoutBytes);

  std::string text;
  if (section.path.empty()) {
    text = section.text;
  } else {
    std::ifstream in(section.path, std::ios::binary);
    if (!in) return kOpenFailed;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
  }
  (void)headerToSectionInfo(text, layout, info);

  SectionEntry e = unusedSectionEntry();
  e.info = info;
  e.format = storedFormat(*s, text, section.formatCopy ? &*section.formatCopy : nullptr, source.format);
  header::recomputeHeight(layout);
  header::encodeLayout(layout, e.layout);
  e.previous = static_cast<std::uint16_t>(0x8000 | code);
  int newCode = 0;
  const int rc = s->file.appendVersion(e, section.chunkName, text, newCode);
  if (rc != kStoreOk) return rc;
  s->resizeSide();

  // The source is stamped removed (masters stay) and linked to the new one;
  // a version saved while editing went on is now replaced.
  SectionEntry old = s->file.entry(code);
  if (old.info.status == kStatusSaved) old.info.status = kStatusInvalid;
  s->file.setEntry(code, old);
  if (old.info.sourceKind != kSourceSgmlMaster && !old.removed()) {
    stampRemoved(old);
    s->file.setEntry(code, old);
  }
  SideState& src = side(*s, code);
  SideState& added = side(*s, newCode);
  added = SideState{};
  if (src.next1 == 0) {
    src.next1 = static_cast<std::uint16_t>(newCode);
  } else {
    src.next2 = static_cast<std::uint16_t>(newCode);
  }
  if (src.basecode == kUnassigned) src.basecode = static_cast<std::uint16_t>(newCode);
  added.basecode = src.basecode;
  added.root = src.root;

  OpenSection moved = std::move(section);
  s->open.erase(code);
  src.open = false;
  if (keepOpen) {
    added.open = true;
    moved.layoutCopy.reset();
    s->open[newCode] = std::move(moved);
  } else if (!moved.path.empty() && std::remove(moved.path.c_str()) != 0) {
    return kTempNotReleased;
  }
  return handleOf(slot, newCode);
}

int KVTPIO::zcloseSection(int handle, std::string_view text) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  if (!side(*s, code).open) return kNotOpen;
  OpenSection& section = s->open[code];
  if (!section.path.empty()) std::remove(section.path.c_str());
  section.path.clear();
  section.text.assign(text);
  return closeSection(handle, false, true);
}

int KVTPIO::discardSection(int handle) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  SideState& st = side(*s, code);
  if (!st.open) return kNotOpen;
  const std::string path = s->open[code].path;
  s->open.erase(code);
  st.open = false;
  SectionEntry e = s->file.entry(code);
  if (e.info.status == kStatusSaved) {
    e.info.status = kStatusEdited;
    s->file.setEntry(code, e);
  }
  if (!path.empty() && std::remove(path.c_str()) != 0) return kTempNotReleased;
  return kStoreOk;
}

int KVTPIO::checkSection(int handle, int language) const {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  const ParagraphFormat format = openFormat(*s, code, language);
  std::string text;
  return readText(*s, code, &format, true, 0, false, text, nullptr);
}

int KVTPIO::filterSection(int handle, int options, int language) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  const int slot = slotOfHandle(handle);
  if (side(*s, code).open) return kAlreadyOpen;
  const int filterMode = (options & 2) ? 2 : (options & 4) ? 1 : 0;
  const ParagraphFormat format = openFormat(*s, code, language);
  std::string text, chunkName;
  const int rc = readText(*s, code, &format, true, filterMode, false, text, &chunkName);
  if (rc != kStoreOk) return rc;

  const SectionEntry source = s->file.entry(code);
  SectionEntry e = unusedSectionEntry();
  e.info = source.info;
  e.layout = source.layout;
  if (source.info.sourceKind == kSourceSgmlMaster) {
    e.info.sourceKind = kSourceSectionText;
    e.info.status = kStatusFiltered;
    e.info.definedMask = static_cast<std::uint8_t>((e.info.definedMask & ~1u) | (options & 6));
    e.info.definedBits = static_cast<std::uint8_t>(e.info.definedBits | (options & 6));
    (void)headerToSectionInfo(text, header::decodeLayout(source.layout), e.info);
  }
  // The header recomposed with the section's layout; when that fails (the
  // message has been shown) the converted text is stored as it came.
  (void)mergeHeader(*s, code, text, nullptr, kSourceSectionText, nullptr, false);
  e.format = storedFormat(*s, text, nullptr, source.format);
  const std::tm now = localNow();
  e.info.versionDate = formatDate(now);
  e.info.versionTime = formatTime(now);
  e.previous = static_cast<std::uint16_t>(0x8000 | code);
  int newCode = 0;
  const int arc = s->file.appendVersion(e, chunkName, text, newCode);
  if (arc != kStoreOk) return arc;
  s->resizeSide();
  relink(*s);
  return handleOf(slot, newCode);
}

int KVTPIO::pushProjectFormat(int slot, int parts) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  auto& record = s->file.record();
  ParagraphFormat project = decodeParagraphFormat(record.data() + kProjectFormat);
  const auto bits = static_cast<std::uint8_t>(parts & 0x7C);
  project.flags = static_cast<std::uint8_t>(project.flags | bits);
  encodeParagraphFormat(project, record.data() + kProjectFormat);
  s->file.markRecordChanged();
  auto lower = [](std::string v) {
    for (auto& c : v) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return v;
  };
  for (int code = 0; code < s->file.blockCount() * kEntriesPerBlock; ++code) {
    if (!s->file.validCode(code)) continue;
    SectionEntry e = s->file.entry(code);
    if (e.removed() || e.info.sourceKind == kSourceSgmlMaster) continue;
    const SectionEntry before = e;
    ParagraphFormat& f = e.format;
    f.flags |= kFormatValid;
    if ((bits & kOwnLayoutOption) && !(f.flags & kOwnLayoutOption)) {
      f.flags = static_cast<std::uint8_t>((f.flags & ~kFormatLayoutOption) | (project.flags & kFormatLayoutOption));
    }
    if ((bits & kOwnLineLength) && !(f.flags & kOwnLineLength)) f.lineLength = project.lineLength & 0x7FFF;
    if ((bits & kOwnFont) && !(f.flags & kOwnFont) && lower(f.font) != lower(project.font)) f.font = project.font;
    if ((bits & kOwnCharSize) && !(f.flags & kOwnCharSize)) f.charSize = project.charSize;
    if ((bits & kOwnTabs) && !(f.flags & kOwnTabs)) {
      f.value36 = project.value36;
      f.value37 = project.value37;
      f.tabColumns = project.tabColumns;
      f.tabKinds = project.tabKinds;
    }
    if (!(e == before)) s->file.setEntry(code, e);
  }
  return kStoreOk;
}

int KVTPIO::readSectionSource(int handle, std::string& chunkName) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  if (side(*s, code).open) return kAlreadyOpen;
  return s->file.readVersion(code, &chunkName, nullptr);
}

int KVTPIO::removeSection(int handle, std::uint32_t newStatus) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  if (side(*s, code).open) return kAlreadyOpen;
  SectionEntry e = s->file.entry(code);
  if (e.removed()) return kAlreadyRemoved;
  if (e.info.sourceKind == kSourceSgmlMaster) return kStoreOk;  // masters stay
  if (newStatus != 8) e.info.status = newStatus;
  stampRemoved(e);
  s->file.setEntry(code, e);
  return kStoreOk;
}

int KVTPIO::stampSection(int handle) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  SectionEntry e = s->file.entry(code);
  if (e.removed()) return kStoreOk;
  stampRemoved(e);
  const SideState& st = side(*s, code);
  const bool newest = st.basecode == kUnassigned || st.basecode == code;
  if (e.info.status == kStatusFiltered && newest) e.info.status = kStatusInvalid;
  s->file.setEntry(code, e);
  return kStoreOk;
}

int KVTPIO::restoreSection(int handle) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  SectionEntry e = s->file.entry(code);
  if (!e.removed() || e.info.status == kStatusInvalid) return kStoreOk;
  e.removalDate.clear();
  e.removalTime.clear();
  s->file.setEntry(code, e);
  int working = 0;
  const SideState& st = side(*s, code);
  if (workingVersion(handle, working) && st.next1 != 0 && s->file.validCode(st.next1)) {
    // The restored version becomes the working one: its successor leaves
    // the chain.
    SectionEntry successor = s->file.entry(st.next1);
    successor.previous = 0;
    s->file.setEntry(st.next1, successor);
  }
  relink(*s);
  return kStoreOk;
}

int KVTPIO::setSectionFormatBits(int handle, std::uint8_t bits, bool on) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  SectionEntry e = s->file.entry(code);
  e.format.flags = static_cast<std::uint8_t>(on ? (e.format.flags | bits) : (e.format.flags & ~bits));
  e.format.flags |= kFormatValid;
  s->file.setEntry(code, e);
  return kStoreOk;
}

namespace {

// Changes one field of a version's entry, writing the entry only when the
// field changes (so that an unchanged block stays clean).
template <typename Change>
int changeEntry(ProjectFile& file, int code, Change change) {
  SectionEntry e = file.entry(code);
  const SectionEntry before = e;
  change(e);
  if (!(e == before)) file.setEntry(code, e);
  return kStoreOk;
}

}  // namespace

int KVTPIO::setSectionInfo(int handle, const SectionInfo& info) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  return changeEntry(s->file, code, [&info](SectionEntry& e) { e.info = info; });
}

int KVTPIO::setSectionPageCount(int handle, int pages) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  return changeEntry(s->file, code,
                     [pages](SectionEntry& e) { e.info.pageCount = static_cast<std::uint8_t>(std::clamp(pages, 0, 255)); });
}

int KVTPIO::setSectionLineLength(int handle, int width) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  return changeEntry(s->file, code,
                     [width](SectionEntry& e) { e.format.lineLength = static_cast<std::uint16_t>(width & 0x7FFF); });
}

int KVTPIO::setSectionSelectionBits(int handle, std::uint8_t bits, bool on) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  return changeEntry(s->file, code, [bits, on](SectionEntry& e) {
    e.info.selectionBits = static_cast<std::uint8_t>(on ? (e.info.selectionBits | bits) : (e.info.selectionBits & ~bits));
  });
}

int KVTPIO::setSectionLayout(int handle, std::span<const std::uint8_t, header::kLayoutRecordSize> layout) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  return changeEntry(s->file, code, [layout](SectionEntry& e) { std::copy(layout.begin(), layout.end(), e.layout.begin()); });
}

int KVTPIO::setSectionStatus(int handle, std::uint32_t status) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  return changeEntry(s->file, code, [status](SectionEntry& e) { e.info.status = status; });
}

}  // namespace kvt::store
