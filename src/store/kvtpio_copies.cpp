// The project store: marking versions for copying, copying them between
// projects, and the compacted copy of a project.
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
#include "store/project_archive.h"
#include "store/safe_file.h"

namespace kvt::store {

using namespace kvtpio_detail;

int KVTPIO::markSection(int handle, int scope, bool includeMasters) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return 0;
  const int slot = slotOfHandle(handle);
  auto isMaster = [&](int c) { return s->file.entry(c).info.sourceKind == kSourceSgmlMaster; };
  if (isMaster(code) && !includeMasters) return 0;
  side(*s, code).copyMark = 1;
  int added = 0;
  auto mark = [&](int c) {
    SideState& st = side(*s, c);
    if (st.copyMark == 0) {
      st.copyMark = 1;
      ++added;
    }
  };
  if (scope == 1) {
    const int first = firstVersion(handle);
    if (first >= 0) mark(first);
  } else if (scope == 2) {
    int working = 0;
    if (workingVersion(handle, working)) {
      mark(working);
      int current = working;
      int previous = 0;
      for (int guard = 0; guard < kMaxEntries && previousVersion(handleOf(slot, current), true, previous); ++guard) {
        if (isMaster(previous) && !includeMasters) break;
        mark(previous);
        current = previous;
      }
    }
  }
  return 1 + added;
}

int KVTPIO::clearMarks(int slot) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  for (auto& block : s->side) {
    for (SideState& st : block) st.copyMark = 0;
  }
  return kStoreOk;
}

int KVTPIO::copySectionFrom(int targetSlot, int sourceHandle, std::uint16_t copyBatch) {
  int code = 0;
  Slot* source = slotOf(sourceHandle, code);
  Slot* target = slotFor(targetSlot);
  if (source == nullptr || target == nullptr) return kBadSlot;
  std::string name, data;
  FormatArea area{};
  const int rc = source->file.readVersion(code, &name, nullptr, &data, &area);
  if (rc != kStoreOk) return rc;
  SectionEntry e = source->file.entry(code);
  e.previous = 0;
  e.copyBatch = copyBatch;
  e.chunkOffset = 0;
  int newCode = 0;
  const int wrc = target->file.appendChunk(e, name, data, area, newCode);
  if (wrc != kStoreOk) return wrc;
  target->resizeSide();
  side(*target, newCode) = SideState{};
  return handleOf(targetSlot, newCode);
}

int KVTPIO::copySections(int targetSlot, int sourceSlot, int options) {
  Slot* source = slotFor(sourceSlot);
  Slot* target = slotFor(targetSlot);
  if (source == nullptr || target == nullptr || source == target) return kBadSlot;
  const int total = source->file.blockCount() * kEntriesPerBlock;
  for (int c = 0; c < total; ++c) {
    if (source->file.validCode(c)) {
      side(*source, c).codeMap = 0;
      if (side(*source, c).open && side(*source, c).copyMark != 0) return kAlreadyOpen;
    }
  }
  // A branch that left an older chain is copied after that chain.
  for (int c = 0; c < total; ++c) {
    if (!source->file.validCode(c)) continue;
    const std::uint16_t p = side(*source, c).reassignment;
    if (p == kUnassigned || !source->file.validCode(p)) continue;
    const SideState& ps = side(*source, p);
    const bool firstMarked = source->file.validCode(ps.next1) && side(*source, ps.next1).copyMark != 0;
    const bool secondMarked = ps.next2 != 0 && source->file.validCode(ps.next2) && side(*source, ps.next2).copyMark != 0;
    if (firstMarked && !secondMarked && side(*source, ps.next1).copyMark == 1) side(*source, ps.next1).copyMark = 2;
  }
  auto& record = target->file.record();
  const auto batch = static_cast<std::uint16_t>(getU16(record.data() + kProjectCopyCounter) + 1);
  std::vector<std::pair<int, int>> copied;  // source code, new code
  for (int pass = 1; pass <= 2; ++pass) {
    for (int c = 0; c < total; ++c) {
      if (!source->file.validCode(c) || side(*source, c).copyMark != pass) continue;
      const int h = copySectionFrom(targetSlot, handleOf(sourceSlot, c), batch);
      if (h < 0) return h;
      side(*source, c).codeMap = static_cast<std::uint16_t>(codeOfHandle(h));
      copied.emplace_back(c, codeOfHandle(h));
    }
  }
  putU16(record.data() + kProjectCopyCounter, batch);
  const auto& from = source->file.record();
  if (options & 1) {
    record[kProjectHeaderStyle] = from[kProjectHeaderStyle];
    record[kProjectLayoutSet] = from[kProjectLayoutSet];
    record[kProjectOption] = from[kProjectOption];
    std::copy(from.begin() + kProjectLayout, from.begin() + kProjectLayout + 320, record.begin() + kProjectLayout);
    header::HeaderLayout layout = header::decodeLayout(
        std::span<const std::uint8_t, header::kLayoutRecordSize>(record.data() + kProjectLayout, header::kLayoutRecordSize));
    layout.columnShape = layout.rowShape = 0;
    header::recomputeHeight(layout);
    header::encodeLayout(layout, std::span<std::uint8_t, header::kLayoutRecordSize>(record.data() + kProjectLayout,
                                                                                    header::kLayoutRecordSize));
  }
  if (options & 2) {
    std::copy(from.begin() + 432, from.begin() + 438, record.begin() + 432);
    std::copy(from.begin() + kProjectMargins, from.begin() + kProjectMargins + 8, record.begin() + kProjectMargins);
    std::copy(from.begin() + kProjectFormat, from.begin() + kProjectFormat + kParagraphFormatSize,
              record.begin() + kProjectFormat);
  }
  target->file.markRecordChanged();
  // Links: each copy points at the copy of its nearest copied predecessor.
  for (const auto& [from_code, to_code] : copied) {
    int current = from_code;
    int previous = 0;
    for (int guard = 0; guard < kMaxEntries && previousVersion(handleOf(sourceSlot, current), true, previous); ++guard) {
      if (side(*source, previous).copyMark != 0) {
        SectionEntry e = target->file.entry(to_code);
        e.previous = static_cast<std::uint16_t>(0x8000 | side(*source, previous).codeMap);
        target->file.setEntry(to_code, e);
        break;
      }
      current = previous;
    }
  }
  relink(*target);
  return kStoreOk;
}

// ---- Compacted copy -----------------------------------------------------------

int KVTPIO::writeCompactedCopy(int slot, ProjectArchive& out, ProjectFile& copy) {
  Slot& s = *slotFor(slot);
  const auto& from = s.file.record();
  std::array<std::uint8_t, kProjectRecordSize> to = newProjectRecord(false, 0);
  auto copyRange = [&](std::size_t at, std::size_t n) { std::copy(from.begin() + static_cast<std::ptrdiff_t>(at), from.begin() + static_cast<std::ptrdiff_t>(at + n), to.begin() + static_cast<std::ptrdiff_t>(at)); };
  copyRange(kProjectGeneration, 4);
  copyRange(kProjectLanguage, 1);
  copyRange(kProjectName, kProjectNameSize);
  copyRange(kProjectHeaderStyle, 3);
  copyRange(kProjectLayout, 320);
  copyRange(420, 4);
  copyRange(432, 8);
  copyRange(kProjectMargins, 8);
  copyRange(kProjectLocOptions, 1);
  copyRange(482, 10);
  copyRange(kProjectFormat, kParagraphFormatSize);
  copyRange(580, 8);
  to[kProjectLocked] = 0;
  {
    const std::span<std::uint8_t, header::kLayoutRecordSize> bytes(to.data() + kProjectLayout, header::kLayoutRecordSize);
    header::HeaderLayout layout = header::decodeLayout(bytes);
    layout.columnShape = layout.rowShape = 0;
    header::recomputeHeight(layout);
    header::encodeLayout(layout, bytes);
  }
  const std::string targetPath = out.targetPath();
  if (!targetPath.empty() && getText(to.data() + kProjectName, kProjectNameSize) == "NewProject") {
    putText(to.data() + kProjectName, kProjectNameSize,
            std::filesystem::path(targetPath).stem().string().substr(0, kProjectNameSize - 1));
  }
  copy.startLayout(to);

  // First pass: which versions are kept, their new entries and links, and
  // the room their chunks take.
  struct Kept {
    std::uint64_t at = 0;    // chunk offset in the source
    std::uint64_t body = 0;  // header, name and data
    bool padded = false;     // the source's padding is as the copy writes it
  };
  std::vector<Kept> keptByNewCode(kMaxEntries);
  // The source's texts must be at hand: an archive copy holds none, and a
  // file whose length cannot be told would have every version left out.
  const std::uint64_t sourceSize = s.file.isOpen() ? s.file.currentSize() : 0;
  if (sourceSize < kProjectRecordSize) return kReadFailed;
  const int total = s.file.blockCount() * kEntriesPerBlock;
  std::vector<int> newCode(static_cast<std::size_t>(total), -1);
  for (int code = 0; code < total; ++code) {
    if (!s.file.validCode(code)) continue;
    if (side(s, code).open) return kAlreadyOpen;
    SectionEntry e = s.file.entry(code);
    if (e.removed() && (e.info.status == kStatusInvalid || (e.info.selectionBits & 1))) continue;
    Kept k;
    // A version without data or with a damaged chunk is left out; a read
    // that fails stops the copy, as the source is closed after it.
    if (const int rc = s.file.chunkExtent(code, sourceSize, k.at, k.body, k.padded); rc == kReadFailed) {
      return rc;
    } else if (rc != kStoreOk) {
      continue;
    }
    if (e.info.sourceKind == kSourceUnknownForm) e.info.sourceKind = kSourceSectionText;
    // The nearest kept predecessor, past replaced and skipped versions.
    e.previous = 0;
    int current = code;
    int previous = 0;
    for (int guard = 0; guard < kMaxEntries && previousVersion(handleOf(slot, current), true, previous); ++guard) {
      if (newCode[static_cast<std::size_t>(previous)] >= 0) {
        e.previous = static_cast<std::uint16_t>(0x8000 | newCode[static_cast<std::size_t>(previous)]);
        break;
      }
      current = previous;
    }
    int c = 0;
    if (const int rc = copy.reserveChunk(e, k.body + chunkPaddingAfter(k.body), c); rc != kStoreOk) return rc;
    newCode[static_cast<std::size_t>(code)] = c;
    keptByNewCode[static_cast<std::size_t>(c)] = k;
  }

  // Second pass: the file in order. A chunk whose padding is already right
  // goes over whole, so that the chunks between two blocks go in one run.
  return copy.writeLaidOut(out, [&](int code, ProjectArchive& a) -> int {
    const Kept& k = keptByNewCode[static_cast<std::size_t>(code)];
    const std::size_t padding = chunkPaddingAfter(k.body);
    if (k.padded) return s.file.copyBytesTo(k.at, k.body + padding, a);
    if (const int rc = s.file.copyBytesTo(k.at, k.body, a); rc != kStoreOk) return rc;
    static const std::string kPadding(16, '\xFF');
    return a.write(kPadding.data(), padding) ? kStoreOk : kWriteFailed;
  });
}

int KVTPIO::saveProjectAs(int slot, const std::string& targetPath) {
  if (slotFor(slot) == nullptr) return kBadSlot;
  if (const int free = freeSlot(); free < 0) return free;
  std::string target = targetPath;
  if (std::filesystem::path(target).extension() != ".spp") target += ".spp";
  // The copy is written whole to a new temporary file beside the target,
  // made durable, and renamed into place: a crash leaves the target as it
  // was.
  ReplacementFile temp;
  if (const int rc = temp.open(target); rc != kStoreOk) return rc;
  FileArchive out(temp.descriptor(), target);
  ProjectFile copy;
  if (const int rc = writeCompactedCopy(slot, out, copy); rc != kStoreOk) return rc;
  if (const int rc = temp.commit(true); rc != kStoreOk) return rc;
  (void)closeProject(slot);
  int opened = 0;
  const int rc = openAndLoadProject(target, 2, opened);
  return opened > 0 ? opened : rc;
}

int KVTPIO::saveProjectAs(int slot, ProjectArchive& archive) {
  if (slotFor(slot) == nullptr) return kBadSlot;
  const int newSlot = freeSlot();
  if (newSlot < 0) return newSlot;
  auto copy = std::make_unique<Slot>();
  if (const int rc = writeCompactedCopy(slot, archive, copy->file); rc != kStoreOk) return rc;
  (void)closeProject(slot);
  relink(*copy);
  slots_[static_cast<std::size_t>(newSlot - 1)] = std::move(copy);
  return newSlot;
}

}  // namespace kvt::store
