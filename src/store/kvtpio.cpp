// The project store: its slots, and opening, loading, saving and closing
// projects.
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
#include "store/signature_line.h"

namespace kvt::store {

using namespace kvtpio_detail;

std::string stampDate() { return formatDate(localNow()); }

KVTPIO::KVTPIO() = default;

KVTPIO::~KVTPIO() {
  for (int s = 1; s <= kSlotCount; ++s) {
    if (slotInUse(s)) (void)closeProject(s);
  }
}

int KVTPIO::freeSlot() const {
  for (int s = 0; s < kSlotCount; ++s) {
    if (!slots_[static_cast<std::size_t>(s)]) return s + 1;
  }
  return kNoFreeSlot;
}

KVTPIO::Slot* KVTPIO::takenSlot(int slot) const {
  if (slot < 1 || slot > kSlotCount) return nullptr;
  return slots_[static_cast<std::size_t>(slot - 1)].get();
}

KVTPIO::Slot* KVTPIO::slotFor(int slot) const {
  Slot* s = takenSlot(slot);
  return s != nullptr && s->loaded ? s : nullptr;
}

KVTPIO::Slot* KVTPIO::slotOf(int handle, int& code) const {
  if ((handle & 0xFFFF) == kNoSection || (handle & 0x8000) != 0) return nullptr;
  Slot* s = slotFor(slotOfHandle(handle));
  code = codeOfHandle(handle);
  if (s == nullptr || !s->file.validCode(code)) return nullptr;
  return s;
}

SideState& KVTPIO::side(Slot& s, int code) const {
  return s.side[static_cast<std::size_t>(code / kEntriesPerBlock)][static_cast<std::size_t>(code % kEntriesPerBlock)];
}

bool KVTPIO::slotInUse(int slot) const { return takenSlot(slot) != nullptr; }
bool KVTPIO::isNew(int slot) const {
  const Slot* s = slotFor(slot);
  return s != nullptr && s->isNew;
}
const ProjectFile* KVTPIO::file(int slot) const {
  const Slot* s = slotFor(slot);
  return s ? &s->file : nullptr;
}
const std::array<std::uint8_t, kProjectRecordSize>* KVTPIO::projectRecord(int slot) const {
  const Slot* s = slotFor(slot);
  return s ? &s->file.record() : nullptr;
}
std::array<std::uint8_t, kProjectRecordSize>* KVTPIO::editProjectRecord(int slot) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return nullptr;
  s->file.markRecordChanged();
  return &s->file.record();
}

// ---- Projects -----------------------------------------------------------------

int KVTPIO::createProject(int generation, bool french, int headerStyle, const std::string& path) {
  const int slot = freeSlot();
  if (slot < 0) return slot;
  auto s = std::make_unique<Slot>();
  std::string target = path;
  if (target.empty()) {
    // A unique "prj..." name, created exclusively and then reused.
    std::string pattern = temporaryFolder() + "/prjXXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return kOpenFailed;
    ::close(fd);
    ::unlink(pattern.c_str());
    target = pattern;
  }
  const int rc = s->file.create(target, french, headerStyle);
  if (rc != kStoreOk) return rc;
  putU32(s->file.record().data() + kProjectGeneration, static_cast<std::uint32_t>(generation));
  s->isNew = true;
  slots_[static_cast<std::size_t>(slot - 1)] = std::move(s);
  return slot;
}

int KVTPIO::openProjectFile(const std::string& path, int mode, int& slot) {
  slot = freeSlot();
  if (slot < 0) return slot;
  auto s = std::make_unique<Slot>();
  const auto how = mode == kOpenWriteOrReadOnly       ? ProjectFile::kReadWriteOrReadOnly
                   : mode == kOpenWriteRefusingLocked ? ProjectFile::kReadWrite
                                                      : ProjectFile::kReadOnlyMode;
  const int rc = s->file.openFile(path, how);
  if (rc != kStoreOk && (rc != kReadOnly || mode == kOpenWriteRefusingLocked)) {
    slot = 0;
    return rc;
  }
  if (mode == kOpenWriteRefusingLocked && s->file.record()[kProjectLocked] != 0) {
    slot = 0;
    return kReadOnly;
  }
  s->loaded = false;
  slots_[static_cast<std::size_t>(slot - 1)] = std::move(s);
  return rc;
}

int KVTPIO::loadProject(int slot) {
  Slot* s = takenSlot(slot);
  if (s == nullptr) return kBadSlot;
  // Reading the blocks again would leave open sections pointing at entries
  // that may have gone.
  if (!s->open.empty()) return kAlreadyOpen;
  const int rc = s->file.load();
  if (rc != kStoreOk && rc != kPartlyRead) {
    // The file is closed; nothing of the project is left to keep.
    slots_[static_cast<std::size_t>(slot - 1)].reset();
    return rc;
  }
  s->loaded = true;
  relink(*s);
  return rc;
}

int KVTPIO::openAndLoadProject(const std::string& path, int mode, int& slot) {
  const int opened = openProjectFile(path, mode, slot);
  if (slot <= 0 || (opened != kStoreOk && opened != kReadOnly)) return opened;
  const int loaded = loadProject(slot);
  if (loaded == kStoreOk) return opened;
  if (loaded != kPartlyRead) slot = 0;
  return loaded;
}

int KVTPIO::saveProject(int slot) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  // A locked project or a file that can only be read is never written; the
  // caller learns that its changes were not saved. The slot stays as it is.
  if (s->file.record()[kProjectLocked] != 0 || s->file.readOnly()) {
    relink(*s);
    return kReadOnly;
  }
  int rc = s->isNew ? kStoreOk : s->file.checkStoredRecord();
  if (rc == kStoreOk) rc = s->file.save();
  if (rc != kStoreOk) {
    s->file.close();
    slots_[static_cast<std::size_t>(slot - 1)].reset();
    return rc;
  }
  relink(*s);
  return kStoreOk;
}

int KVTPIO::closeProject(int slot) {
  Slot* s = takenSlot(slot);
  if (s == nullptr) return kBadSlot;
  const std::string path = s->file.path();
  const bool isNewProject = s->isNew;
  for (const auto& [code, section] : s->open) {
    if (!section.path.empty()) std::remove(section.path.c_str());
  }
  int rc = kStoreOk;
  if (isNewProject) {
    s->file.close();
    std::remove(path.c_str());
  } else {
    rc = s->file.closeWithoutSave();
  }
  slots_[static_cast<std::size_t>(slot - 1)].reset();
  return rc;
}

int KVTPIO::saveAndCloseProject(int slot) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  if (s->file.record()[kProjectLocked] != 0 || s->file.readOnly()) {
    // A locked project's changes are discarded: back to its saved state.
    const int rc = closeProject(slot);
    return rc == kStoreOk ? kReadOnly : rc;
  }
  {
    const int rc = saveProject(slot);
    if (rc != kStoreOk) return rc;
  }
  s = slotFor(slot);
  if (s != nullptr) s->file.close();
  slots_[static_cast<std::size_t>(slot - 1)].reset();
  return kStoreOk;
}

std::string KVTPIO::readOnlyReason(int slot) const {
  const Slot* s = takenSlot(slot);
  return s != nullptr ? s->file.readOnlyReason() : std::string();
}

int KVTPIO::projectChangeState(int slot) const {
  const Slot* s = slotFor(slot);
  if (s == nullptr) return 0;
  return s->file.changeState();
}

int KVTPIO::setProjectHeaderLayout(int slot, std::span<const std::uint8_t, header::kLayoutRecordSize> layout) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  auto& r = s->file.record();
  if (r[kProjectLayoutSet] == 0 || !std::equal(layout.begin(), layout.end(), r.begin() + kProjectLayout)) {
    std::copy(layout.begin(), layout.end(), r.begin() + kProjectLayout);
    r[kProjectLayoutSet] = 1;
    s->file.markRecordChanged();
  }
  return kStoreOk;
}

std::string KVTPIO::projectSignatureLine(int slot) const {
  const Slot* s = slotFor(slot);
  if (s == nullptr) return {};
  return store::projectSignatureLine(decodeParagraphFormat(s->file.record().data() + kProjectFormat));
}

int KVTPIO::relinkProject(int slot) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  relink(*s);
  return kStoreOk;
}

}  // namespace kvt::store
