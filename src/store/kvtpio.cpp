#include "store/kvtpio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>

#include "store/byte_order.h"
#include "store/section_header_info.h"
#include "store/signature_line.h"

namespace kvt::store {

// `side` runs parallel to the blocks of the file, one SideState per possible entry, so resizeSide
// must follow whatever may add a block, before side() is indexed with the new code. A code has an
// element in `open` while its SideState has `open` set; the two are set and cleared together.
struct KVTPIO::Slot {
  ProjectFile file;
  bool isNew = false;
  // False from openProjectFile until loadProject has read the sections:
  // until then only loading and closing are allowed, so that nothing saves
  // or copies a project whose sections were never read.
  bool loaded = true;
  // Waits for the next storedFormat call, which uses it up and sets it back to 0.
  int charSizeOverride = 0;
  std::vector<std::array<SideState, kEntriesPerBlock>> side;
  std::map<int, OpenSection> open;  // by section code

  void resizeSide() { side.resize(static_cast<std::size_t>(file.blockCount())); }
};

namespace {

std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2.2d", v);
  return buf;
}

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

// tm counts years from 1900 and months from 0, so year 124, month 0, day 5 gives 2024/01/05.
std::string formatDate(const std::tm& tm) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%4.4d/%2.2d/%2.2d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

std::string formatTime(const std::tm& tm) {
  return twoDigits(tm.tm_hour) + ":" + twoDigits(tm.tm_min) + ":" + twoDigits(tm.tm_sec);
}

// The temporary folder: TMP, else TMPDIR, else /tmp.
std::string temporaryFolder() {
  for (const char* var : {"TMP", "TMPDIR"}) {
    const char* v = std::getenv(var);
    // A variable that is set but empty counts as not set.
    if (v != nullptr && *v != '\0') return v;
  }
  return "/tmp";
}

// The top bit says that there is a predecessor and the low ten bits hold its code, so a link to
// code 0 (0x8000) differs from no link (0). 0x8005 names code 5.
bool isPrevious(std::uint16_t link) { return (link & 0x8000) != 0; }

// Changes the caller's copy of the entry; it must still go back through setEntry. Date and time
// come from one reading of the clock, so they cannot fall on two sides of midnight.
void stampRemoved(SectionEntry& e) {
  const std::tm now = localNow();
  e.removalDate = formatDate(now);
  e.removalTime = formatTime(now);
}

}  // namespace

std::string stampDate() { return formatDate(localNow()); }

// The rules are alternatives: one that fits is enough. Within a rule each test must pass, and a
// filter whose rules all fail matches nothing.
bool SectionFilter::matches(const SectionInfo& info) const {
  for (const FilterRule& r : rules) {
    if (r.role != info.role) continue;
    if (r.sourceKind != kSourceAny && r.sourceKind != info.sourceKind) continue;
    if (r.status != kStatusAny && r.status != info.status) continue;
    if (r.selection != 255 && (r.selection & info.selectionBits) == 0) continue;
    // One bit is enough here: it must be asked for by the rule, defined for the section and have
    // the wanted value. With mask 0x06 and values 0x02, a section with definedMask 0x02 and
    // definedBits 0x02 fits through bit 1. A bit the section does not define cannot match, even
    // when the wanted value is 0.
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

KVTPIO::KVTPIO() = default;

// Also closes projects that were opened but not loaded. Closing does not save, so changes that
// matter have to be saved before the object goes; the results are dropped because a destructor has
// nobody to report to.
KVTPIO::~KVTPIO() {
  for (int s = 1; s <= kSlotCount; ++s) {
    if (slotInUse(s)) (void)closeProject(s);
  }
}

// Slot numbers start at 1 while the array starts at 0. Callers tell the failure code from a slot
// number by its sign.
int KVTPIO::freeSlot() const {
  for (int s = 0; s < kSlotCount; ++s) {
    if (!slots_[static_cast<std::size_t>(s)]) return s + 1;
  }
  return kNoFreeSlot;
}

// Finds a project even before its sections are loaded. Loading, closing and the in-use test need
// that; other calls go through slotFor, which hides such a project.
KVTPIO::Slot* KVTPIO::takenSlot(int slot) const {
  if (slot < 1 || slot > kSlotCount) return nullptr;
  return slots_[static_cast<std::size_t>(slot - 1)].get();
}

KVTPIO::Slot* KVTPIO::slotFor(int slot) const {
  Slot* s = takenSlot(slot);
  return s != nullptr && s->loaded ? s : nullptr;
}

// Small negative results are refused as handles too, since their bit 15 is set: -3 ends in 0xFFFD.
// A failed call's result can therefore be passed on and ends as a bad handle. `code` has a meaning
// only when the result is not null.
KVTPIO::Slot* KVTPIO::slotOf(int handle, int& code) const {
  if ((handle & 0xFFFF) == kNoSection || (handle & 0x8000) != 0) return nullptr;
  Slot* s = slotFor(slotOfHandle(handle));
  code = codeOfHandle(handle);
  if (s == nullptr || !s->file.validCode(code)) return nullptr;
  return s;
}

// No range check is made here. The code must have passed validCode, or be one just appended with
// resizeSide called after it. The reference lasts until `side` grows.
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
  // The record is marked before the caller has written anything, because the writes go through the
  // returned pointer unseen. For mere reading, projectRecord leaves the change state alone.
  s->file.markRecordChanged();
  return &s->file.record();
}

// ---- Projects -----------------------------------------------------------------

int KVTPIO::createProject(int generation, bool french, int headerStyle, const std::string& path) {
  // The slot is filled in the last step, so a failure on the way leaves it free.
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
  // Makes saveProject skip the comparison with a stored record and makes closeProject delete the
  // file. The flag stays set after saveProject; saveAndCloseProject is the way to end such a
  // project and keep its file.
  s->isNew = true;
  slots_[static_cast<std::size_t>(slot - 1)] = std::move(s);
  return slot;
}

// The result and `slot` must be read together. kReadOnly comes back with a valid slot when the
// project was opened for reading, but with slot 0 when mode 1 refuses a locked project. With no
// free slot, `slot` itself holds the negative code.
int KVTPIO::openProjectFile(const std::string& path, int mode, int& slot) {
  slot = freeSlot();
  if (slot < 0) return slot;
  auto s = std::make_unique<Slot>();
  const auto how = mode == 2 ? ProjectFile::kReadWriteOrReadOnly
                   : mode == 1 ? ProjectFile::kReadWrite
                               : ProjectFile::kReadOnlyMode;
  const int rc = s->file.openFile(path, how);
  if (rc != kStoreOk && rc != kReadOnly) {
    slot = 0;
    return rc;
  }
  // Mode 1 insists on writing, so a locked project is refused. The other modes let it in, and the
  // save calls then leave its file alone.
  if (mode == 1 && s->file.record()[kProjectLocked] != 0) {
    slot = 0;
    return kReadOnly;
  }
  // Set before the slot is filled: from here on slotFor hides the project until loadProject
  // succeeds.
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
  // A partly read project counts as loaded and stays in its slot with what could be read; the
  // caller learns of it from the result.
  if (rc != kStoreOk && rc != kPartlyRead) {
    // The file is closed; nothing of the project is left to keep.
    slots_[static_cast<std::size_t>(slot - 1)].reset();
    return rc;
  }
  s->loaded = true;
  relink(*s);
  return rc;
}

// On success the result of the opening step is returned, so that kReadOnly is not lost. `slot`
// goes back to 0 when loading failed, because loadProject has emptied it by then; after
// kPartlyRead it stays usable.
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
  // Nothing is written for a locked or read-only project, and the call still reports success.
  if (s->file.record()[kProjectLocked] != 0 || s->file.readOnly()) {
    relink(*s);
    return kStoreOk;
  }
  // A new project has no earlier stored record to compare with.
  int rc = s->isNew ? kStoreOk : s->file.checkStoredRecord();
  if (rc == kStoreOk) rc = s->file.save();
  // A failed save ends the project: the slot is emptied, and the slot number and its handles are
  // no longer valid for the caller.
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
  // Path and flag are copied first, since the file has to be closed before it is removed.
  const std::string path = s->file.path();
  const bool isNewProject = s->isNew;
  // Sections still open to a file leave temporary files behind, which go with the project; edits
  // in them are not stored.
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
    return closeProject(slot);
  }
  {
    const int rc = saveProject(slot);
    // saveProject has already emptied the slot when it fails, so nothing is left to close here.
    if (rc != kStoreOk) return rc;
  }
  s = slotFor(slot);
  if (s != nullptr) s->file.close();
  slots_[static_cast<std::size_t>(slot - 1)].reset();
  return kStoreOk;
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
  // The bytes are compared first so that setting the same layout again does not mark the project
  // as changed. While the flag is 0 the stored bytes do not count as a layout, whatever they hold.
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

// Derives the chain data from the previous links in two passes. basecode is the code of the newest
// version of a chain, next1 and next2 are the successors, reassignment is the point where a branch
// left, and root is the master the chain starts from. For 0 <- 3 <- 7, the three versions end with
// basecode 7. If 5 also follows 3, then 0, 3 and 5 get basecode 5, while 7 keeps basecode 7 and
// gets reassignment 3.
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
    // Link data alone is reset. Open flags, copy marks and code maps survive, so relinking may
    // happen while sections are open.
    st.root = kNoRoot;
    st.basecode = kUnassigned;
    st.reassignment = kUnassigned;
    st.next1 = st.next2 = 0;
  }
  // Treats a link that points outside the blocks, at an unused entry or at the version itself as
  // no link.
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
    // Codes are visited from high to low, so next1 is the successor with the highest code. A
    // further one goes to next2, which holds just the last of them.
    if (pred.next1 == 0) {
      pred.next1 = static_cast<std::uint16_t>(code);
    } else {
      pred.next2 = static_cast<std::uint16_t>(code);
    }
    if (e.basecode == kUnassigned) e.basecode = static_cast<std::uint16_t>(code);
    // The predecessor already belongs to the chain of a higher code. That chain's newest version
    // records the branch point, and the predecessor then moves over to the present chain.
    if (pred.basecode != kUnassigned && !master[static_cast<std::size_t>(p)] &&
        pred.basecode < total && used[pred.basecode]) {
      side(s, pred.basecode).reassignment = static_cast<std::uint16_t>(p);
    }
    pred.basecode = e.basecode;
  }
  // This pass runs upwards so that a root travels along the chain: with master 0 and versions 3
  // and 7 after it, 3 takes root 0 from the master and 7 takes it from 3. A version's predecessor
  // must have its root before the version is reached.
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

// ---- Sections -------------------------------------------------------------------

int KVTPIO::appendVersion(Slot& s, const SectionInfo& info, std::string_view text, std::string_view chunkName,
                          const ParagraphFormat* format, int& code) {
  SectionEntry e = unusedSectionEntry();
  e.info = info;
  if (format != nullptr) e.format = *format;
  // Format details found in the text itself are merged with the given format before the entry is
  // stored.
  e.format = storedFormat(s, text, nullptr, e.format);
  const int rc = s.file.appendVersion(e, chunkName, text, code);
  if (rc != kStoreOk) return rc;
  // The append may have started a new block, so the side state has to grow before the new code is
  // used as an index.
  s.resizeSide();
  side(s, code) = SideState{};
  return kStoreOk;
}

int KVTPIO::addSectionBuffer(int slot, const SectionInfo& info, std::string_view text, std::string_view chunkName,
                             const ParagraphFormat* format) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  if (text.empty()) return kShortRead;
  int code = 0;
  const int rc = appendVersion(*s, info, text, chunkName, format, code);
  return rc != kStoreOk ? rc : handleOf(slot, code);
}

int KVTPIO::addSection(int slot, const SectionInfo& info, const std::string& sourcePath, std::string_view chunkName,
                       const ParagraphFormat* format) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  const int fd = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kFileMissing : kOpenFailed;
  struct stat st {};
  std::string data;
  // The size from fstat is used to reserve the buffer, which has a meaning for regular files; a
  // folder or device is refused.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // read may deliver less than asked for or be interrupted by a signal, so it is repeated. If
    // the file has become shorter meanwhile, the string is cut to what arrived.
    while (got < data.size()) {
      const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    data.resize(got);
  }
  ::close(fd);
  if (!ok) return kReadFailed;
  if (data.empty()) return kShortRead;

  SectionInfo dated = info;
  std::tm tm{};
  // The version is dated by the file's last modification, not by the present time; dates passed in
  // `info` are replaced.
  const std::time_t mtime = st.st_mtime;
  localtime_r(&mtime, &tm);
  dated.versionDate = formatDate(tm);
  dated.versionTime = formatTime(tm);
  ParagraphFormat f = format ? *format : defaultParagraphFormat();
  if (info.status == kStatusMaster || info.status == kStatusImported || info.status == kStatusSection) {
    // Without these bits the section has no format settings of its own, so pushProjectFormat may
    // later give it the project's values.
    f.flags = static_cast<std::uint8_t>(f.flags & ~(kOwnLayoutOption | kOwnLineLength | kOwnFont | kOwnCharSize | kOwnTabs));
  }
  int code = 0;
  const int rc = appendVersion(*s, dated, data, chunkName, &f, code);
  return rc != kStoreOk ? rc : handleOf(slot, code);
}

// Merges no project format in and converts nothing; the overload with OpenOptions does the first
// and, if asked, the second.
int KVTPIO::readSectionText(int handle, std::string& text, bool dataOnly) const {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  return dataOnly ? s->file.readVersion(code, nullptr, nullptr, &text) : s->file.readVersion(code, nullptr, &text);
}

void KVTPIO::setCharSizeOverride(int slot, int tenthsOfPoint) {
  if (Slot* s = slotFor(slot)) s->charSizeOverride = std::max(tenthsOfPoint, 0);
}

// Combines three sources: what the text states about its format, the format the section was opened
// with, if there is one, and the current one. A line length of 0 means that the text gave nothing
// usable, and a format with flags 0 then stands for "none".
ParagraphFormat KVTPIO::storedFormat(Slot& s, std::string_view text, const ParagraphFormat* opened,
                                     const ParagraphFormat& current) {
  std::size_t lineLength = 0;
  const FormatArea area = formatAreaFromText(text, lineLength);
  const ParagraphFormat fromText =
      lineLength == 0 ? ParagraphFormat{.flags = 0} : formatFromArea(area, s.charSizeOverride);
  // Cleared even when the text had no format to apply it to, so that it cannot reach a later
  // section.
  s.charSizeOverride = 0;
  return mergeStoredFormat(lineLength == 0 ? ParagraphFormat{.flags = 0} : fromText, opened, current);
}

ParagraphFormat KVTPIO::openFormat(const Slot& s, int code, int language) const {
  const SectionEntry e = s.file.entry(code);
  const ParagraphFormat project = decodeParagraphFormat(s.file.record().data() + kProjectFormat);
  // Languages other than 0 and 1 are passed on as -1: 0 stays 0, 5 becomes -1.
  const int masterLanguage = language == 0 || language == 1 ? language : -1;
  return mergeProjectFormat(e.format, project, e.info.sourceKind == kSourceSgmlMaster, masterLanguage);
}

// The common reader behind opening, checking and filtering. It reads the data and the format area,
// puts the wanted format into the area, rebuilds the signature line from it, and joins line and
// data unless `dataOnly` is set. Conversion happens for masters alone, even when asked for. On
// failure `text` is left as it was.
int KVTPIO::readText(const Slot& s, int code, const ParagraphFormat* format, bool convert, int filterMode,
                     bool dataOnly, std::string& text, std::string* chunkName) const {
  std::string data;
  FormatArea area{};
  const int rc = s.file.readVersion(code, chunkName, nullptr, &data, &area);
  if (rc != kStoreOk) return rc;
  // A text stored without signature line (an external or plain document)
  // is read back without one; a converted master gets one.
  const SectionEntry e = s.file.entry(code);
  const bool converting = convert && e.info.sourceKind == kSourceSgmlMaster;
  if (format != nullptr && (area[23] != 'U' || converting)) applyFormatToArea(*format, area);
  std::string line = signatureLineFromArea(area);
  if (converting) {
    // A master cannot be converted until a converter has been set; other sections do not need one.
    if (converter_ == nullptr) return kNoData;
    const ParagraphFormat& f = format != nullptr ? *format : e.format;
    std::string converted;
    const int crc = converter_->convertBuffer(data, (f.flags & kFormatFrench) ? 1 : 0, filterMode, converted);
    if (crc < 0) return crc;
    // The converter's own signature line gives way to the rebuilt one.
    data = converted.size() > 48 ? converted.substr(48) : std::string();
  }
  if (dataOnly) {
    text = std::move(data);
  } else {
    text = std::move(line);
    text += data;
  }
  return kStoreOk;
}

int KVTPIO::readSectionText(int handle, const OpenOptions& options, std::string& text, std::string* chunkName) const {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  const ParagraphFormat format = openFormat(*s, code, options.language);
  return readText(*s, code, &format, options.convertSgml, 0, options.dataOnly, text, chunkName);
}

// Opens a section in memory. Its path stays empty, and this is how merging and closing know that
// the text is in the object and not in a file. Reading comes before any state is changed, so a
// failure leaves the section closed.
int KVTPIO::ZopenSection(int handle, const OpenOptions& options) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  SideState& st = side(*s, code);
  if (st.open) return kAlreadyOpen;
  std::string text, name;
  const int rc = readSectionText(handle, options, text, &name);
  if (rc != kStoreOk) return rc;
  st.open = true;
  OpenSection& section = s->open[code];
  section = OpenSection{};
  section.text = std::move(text);
  section.chunkName = std::move(name);
  if (options.keepFormat) section.formatCopy = openFormat(*s, code, options.language);
  return kStoreOk;
}

// The caller may change the format through this pointer, and closeSection takes the changes into
// the new version. The pointer ends with the open section, also when closeSection keeps the text
// open, since it then moves to the new version. Opening other sections does not disturb it, as map
// elements stay in place.
ParagraphFormat* KVTPIO::formatCopy(int handle) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return nullptr;
  const auto it = s->open.find(code);
  if (it == s->open.end() || !it->second.formatCopy) return nullptr;
  return &*it->second.formatCopy;
}

const std::array<std::uint8_t, header::kLayoutRecordSize>* KVTPIO::layoutCopy(int handle) const {
  int code = 0;
  const Slot* s = slotOf(handle, code);
  if (s == nullptr) return nullptr;
  const auto it = s->open.find(code);
  if (it == s->open.end() || !it->second.layoutCopy) return nullptr;
  return &*it->second.layoutCopy;
}

const std::string* KVTPIO::openText(int handle) const {
  int code = 0;
  const Slot* s = slotOf(handle, code);
  if (s == nullptr) return nullptr;
  const auto it = s->open.find(code);
  return it == s->open.end() ? nullptr : &it->second.text;
}

// Forgets the open text without storing a version and without touching the entry. discardSection
// goes further: it removes the temporary file and puts the status of a saved version back.
int KVTPIO::resetSection(int handle) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  SideState& st = side(*s, code);
  if (!st.open) return kNotOpen;
  st.open = false;
  s->open.erase(code);
  return kStoreOk;
}

int KVTPIO::openSectionToFile(int handle, std::string& path, int language) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  SideState& st = side(*s, code);
  if (st.open) return kAlreadyOpen;
  const ParagraphFormat format = openFormat(*s, code, language);
  std::string text, name;
  const int rc = readText(*s, code, &format, false, 0, false, text, &name);
  if (rc != kStoreOk) return rc;

  // A header laid out in the other style than the project's is recomposed
  // in the project's style before the writer sees it.
  std::optional<header::HeaderLayout> layoutCopy;
  const SectionEntry e = s->file.entry(code);
  const int projectStyle = s->file.record()[kProjectHeaderStyle];
  // Style 0 leaves the header alone; 1 asks for columns and higher values for rows. If the merge
  // fails, the text is unchanged and is opened as it is.
  if (projectStyle != 0) {
    const int projectKind = projectStyle > 1 ? header::kRowStyle : header::kColumnStyle;
    if (header::decodeLayout(e.layout).styleKind() != projectKind) {
      header::HeaderLayout target = header::defaultLayout(projectKind);
      // The layout really used comes back in `target` and is kept, so that closeSection stores the
      // layout the writer's text was composed with.
      if (mergeHeader(*s, code, text, nullptr, e.info.sourceKind, &target, true) == 1) layoutCopy = target;
    }
  }

  std::string pattern = temporaryFolder() + "/KVTXXXXXX.spd";
  // 4 is the length of the ".spd" suffix, which stays behind the generated part of the name.
  // EEXIST means that no unused name was found.
  const int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) return errno == EEXIST ? kNoTempName : kOpenFailed;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // The file is handed out only when it is complete and flushed; otherwise it is removed and the
  // section stays closed.
  const bool ok = written == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    std::remove(pattern.c_str());
    return kWriteFailed;
  }
  st.open = true;
  OpenSection& section = s->open[code];
  section = OpenSection{};
  section.path = pattern;
  section.chunkName = std::move(name);
  section.formatCopy = format;
  if (layoutCopy) {
    std::array<std::uint8_t, header::kLayoutRecordSize> bytes{};
    header::encodeLayout(*layoutCopy, bytes);
    section.layoutCopy = bytes;
  }
  path = pattern;
  return kStoreOk;
}

std::string storeFailureMessage(int code, std::string_view where) {
  return "The project store could not complete its work (code " + std::to_string(code) + ").\r\n" +
         std::string(where);
}

// Recomposes the header in `text` under the chosen layout and returns 1. On failure it shows a
// message, if a message target is set, leaves `text` and `layoutTarget` alone and returns 0.
int KVTPIO::mergeHeader(Slot& s, int code, std::string& text, const HeaderValues* values, std::uint32_t sourceKind,
                        header::HeaderLayout* layoutTarget, bool useProjectLayout) {
  const SectionEntry e = s.file.entry(code);
  header::HDRUtils hdr;
  hdr.setLayout(header::decodeLayout(e.layout));
  const int kind = sourceKind == kSourceSectionText ? 0 : sourceKind == kSourceSgmlMaster ? 1 : 7;
  (void)hdr.openBuffer(text, kind, false, masterHeaders_);

  if (values != nullptr && hdr.loaded()) {
    const std::pair<int, const std::string*> wanted[] = {{header::kFieldProject, &values->projectName},
                                                         {header::kFieldProject2, &values->projectName2},
                                                         {header::kFieldDate, &values->sectionDate}};
    for (const auto& [field, value] : wanted) {
      // kNullValue means "leave this field alone", which lets an empty value clear it. Fields that
      // already hold the wanted value are not set again.
      if (*value != kNullValue && *value != hdr.field(field)) hdr.setField(field, *value);
    }
  }

  // The layout: the project's (in the project's style), the default of the
  // project's style when it has none, or the section's own.
  auto& record = s.file.record();
  const int projectKind = record[kProjectHeaderStyle] > 1 ? header::kRowStyle : header::kColumnStyle;
  header::HeaderLayout layout;
  if (useProjectLayout && record[kProjectLayoutSet] != 0) {
    std::span<std::uint8_t, header::kLayoutRecordSize> stored(record.data() + kProjectLayout,
                                                              header::kLayoutRecordSize);
    layout = header::decodeLayout(stored);
    // Merging into a section can change the project too: a stored layout of the wrong style is
    // switched, written back into the record and marked for saving.
    if (layout.styleKind() != projectKind) {
      header::switchStyle(layout, projectKind);
      header::encodeLayout(layout, stored);
      s.file.markRecordChanged();
    }
  } else if (useProjectLayout) {
    layout = header::defaultLayout(projectKind);
  } else {
    layout = header::decodeLayout(e.layout);
  }

  std::string merged;
  const int rc = hdr.loaded() ? hdr.replaceHeader(&merged, text, &layout) : header::kHeaderNotLoaded;
  if (rc != header::kHeaderOk) {
    // Reduces the heading to its bare number for the message: "Section 3.1" loses seven characters
    // and then the blank, leaving "3.1".
    std::string_view number = hdr.field(header::kFieldNumber);
    if (number.size() >= 7 && (number.substr(0, 7) == "Section" || number.substr(0, 7) == "SECTION")) {
      number.remove_prefix(7);
    }
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    if (messages_ != nullptr) {
      (void)messages_->messageBox(
          storeFailureMessage(rc, "KVTPIO::mergeProjectHeaderIntoSection::storeKVT1Header::" + std::string(number)),
          1, 0x30);
    }
    return 0;
  }
  text = std::move(merged);
  if (layoutTarget != nullptr) *layoutTarget = layout;
  return 1;
}

int KVTPIO::mergeProjectHeaderIntoSection(int handle, const HeaderValues* values, const SectionInfo* sourceKindOf,
                                          header::HeaderLayout* layoutTarget, bool useProjectLayout) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr || !side(*s, code).open) return 0;
  OpenSection& section = s->open[code];
  // The caller may name another source kind than the stored one, for a text that has changed its
  // kind since it was opened.
  const std::uint32_t kind = sourceKindOf ? sourceKindOf->sourceKind : s->file.entry(code).info.sourceKind;
  // The text in memory is changed in place, so a later closeSection stores the merged header.
  if (section.path.empty()) return mergeHeader(*s, code, section.text, values, kind, layoutTarget, useProjectLayout);

  // Open to a file: the file is read, merged and written back in place.
  std::string text;
  {
    std::ifstream in(section.path, std::ios::binary);
    if (!in) return 0;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
  }
  if (mergeHeader(*s, code, text, values, kind, layoutTarget, useProjectLayout) != 1) return 0;
  // The file is ours (created exclusively when the section was opened).
  std::ofstream out(section.path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushing here makes a write error show in the result, which it would not if the stream were
  // left to its destructor. The section stays open either way.
  return out.flush() ? 1 : 0;
}

// Stores the edited text as a new version and returns its handle. With `keepOpen` the open text
// moves to the new version, so the caller must go on with the returned handle; the old one is no
// longer open. If storing fails, the section stays open as it was.
int KVTPIO::closeSection(int handle, bool keepOpen, bool useProjectLayout) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  const int slot = slotOfHandle(handle);
  if (!side(*s, code).open) return kNotOpen;
  OpenSection& section = s->open[code];

  const SectionEntry source = s->file.entry(code);
  SectionInfo info = source.info;
  // An edited master or a text of unknown form becomes plain section text, since the editor's
  // result is no longer the source it was made from.
  if (info.sourceKind == kSourceSgmlMaster || info.sourceKind == kSourceUnknownForm) info.sourceKind = kSourceSectionText;
  info.masterIssue = 0;
  // kStatusSaved marks a version stored while editing goes on. The next close turns it into a
  // replaced one, and discardSection turns it into a finished edit.
  info.status = keepOpen ? kStatusSaved : kStatusEdited;
  // The new version does not inherit the two lowest selection bits: 0x07 becomes 0x04.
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
  // A layout kept from opening has priority over the project's, because the text in the temporary
  // file was composed with it.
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
  // The height depends on the rest of the layout and has to be right before the layout is encoded
  // into the entry.
  header::recomputeHeight(layout);
  header::encodeLayout(layout, e.layout);
  // Closing an edit of code 5 stores the link 0x8005 in the new entry.
  e.previous = static_cast<std::uint16_t>(0x8000 | code);
  int newCode = 0;
  const int rc = s->file.appendVersion(e, section.chunkName, text, newCode);
  if (rc != kStoreOk) return rc;
  // Growing may move the side states in memory, so the references `src` and `added` are taken
  // after this line and not before.
  s->resizeSide();

  // The source is stamped removed (masters stay) and linked to the new one;
  // a version saved while editing went on is now replaced.
  SectionEntry old = s->file.entry(code);
  if (old.info.status == kStatusSaved) old.info.status = kStatusInvalid;
  s->file.setEntry(code, old);
  // A source that was already removed keeps its first removal date.
  if (old.info.sourceKind != kSourceSgmlMaster && !old.removed()) {
    stampRemoved(old);
    s->file.setEntry(code, old);
  }
  SideState& src = side(*s, code);
  SideState& added = side(*s, newCode);
  added = SideState{};
  // The first successor goes to next1; a second edit of the same version goes to next2, as in
  // relink.
  if (src.next1 == 0) {
    src.next1 = static_cast<std::uint16_t>(newCode);
  } else {
    src.next2 = static_cast<std::uint16_t>(newCode);
  }
  if (src.basecode == kUnassigned) src.basecode = static_cast<std::uint16_t>(newCode);
  added.basecode = src.basecode;
  added.root = src.root;

  // Moved out before the erase, which destroys what `section` refers to.
  OpenSection moved = std::move(section);
  s->open.erase(code);
  src.open = false;
  if (keepOpen) {
    added.open = true;
    // The layout has been stored in the new entry, so the next close starts again from the
    // project's or that entry's layout.
    moved.layoutCopy.reset();
    s->open[newCode] = std::move(moved);
  } else if (!moved.path.empty() && std::remove(moved.path.c_str()) != 0) {
    // The version has been stored and the section is closed by now; this code says only that the
    // temporary file is still there.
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
  // An empty path makes closeSection take the text given here, so whatever the temporary file held
  // is ignored.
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
  // Copied because the erase destroys the open section before its file is removed.
  const std::string path = s->open[code].path;
  s->open.erase(code);
  st.open = false;
  SectionEntry e = s->file.entry(code);
  // Editing ends here, so the version last stored during it stands as a finished edit.
  if (e.info.status == kStatusSaved) {
    e.info.status = kStatusEdited;
    s->file.setEntry(code, e);
  }
  if (!path.empty() && std::remove(path.c_str()) != 0) return kTempNotReleased;
  return kStoreOk;
}

// A trial run: the section is read and, if a master, converted; the text is thrown away and the
// result code is what counts. Nothing is opened or stored.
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
  // Bit 2 wins over bit 4: options 6 and 2 give mode 2, 4 gives mode 1, and neither gives 0.
  const int filterMode = (options & 2) ? 2 : (options & 4) ? 1 : 0;
  const ParagraphFormat format = openFormat(*s, code, language);
  std::string text, chunkName;
  const int rc = readText(*s, code, &format, true, filterMode, false, text, &chunkName);
  if (rc != kStoreOk) return rc;

  const SectionEntry source = s->file.entry(code);
  SectionEntry e = unusedSectionEntry();
  e.info = source.info;
  e.layout = source.layout;
  // Other sections keep their kind and status; their new version differs in header, format and
  // date alone.
  if (source.info.sourceKind == kSourceSgmlMaster) {
    e.info.sourceKind = kSourceSectionText;
    e.info.status = kStatusFiltered;
    // Bit 0 is cleared and the chosen options become defined bits: a mask of 0x09 with options 4
    // becomes 0x0C. SectionFilter rules can then tell the filtered versions apart.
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
  // The source may already have successors, so the chains are worked out again in full. The source
  // itself is not stamped as removed.
  relink(*s);
  return handleOf(slot, newCode);
}

int KVTPIO::pushProjectFormat(int slot, int parts) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  auto& record = s->file.record();
  ParagraphFormat project = decodeParagraphFormat(record.data() + kProjectFormat);
  // Limits the request to the bits 0x04 to 0x40, so that the other format flags of the project
  // cannot be set through `parts`.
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
    // Removed versions keep the format they had, and masters are left alone as well.
    if (e.removed() || e.info.sourceKind == kSourceSgmlMaster) continue;
    const SectionEntry before = e;
    ParagraphFormat& f = e.format;
    f.flags |= kFormatValid;
    // The same pattern holds for each part below: a value is handed down if it was asked for and
    // the section has not declared its own.
    if ((bits & kOwnLayoutOption) && !(f.flags & kOwnLayoutOption)) {
      f.flags = static_cast<std::uint8_t>((f.flags & ~kFormatLayoutOption) | (project.flags & kFormatLayoutOption));
    }
    if ((bits & kOwnLineLength) && !(f.flags & kOwnLineLength)) f.lineLength = project.lineLength & 0x7FFF;
    // Font names that differ only in the case of their letters count as equal and are not
    // replaced.
    if ((bits & kOwnFont) && !(f.flags & kOwnFont) && lower(f.font) != lower(project.font)) f.font = project.font;
    if ((bits & kOwnCharSize) && !(f.flags & kOwnCharSize)) f.charSize = project.charSize;
    if ((bits & kOwnTabs) && !(f.flags & kOwnTabs)) {
      f.value36 = project.value36;
      f.value37 = project.value37;
      f.tabColumns = project.tabColumns;
      f.tabKinds = project.tabKinds;
    }
    // Entries that come out unchanged are not written back, so they do not count as changes to the
    // project.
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

// The entry is only stamped with date and time and the text stays in the project, which is why
// restoreSection can undo a removal by clearing the stamp.
int KVTPIO::removeSection(int handle, std::uint32_t newStatus) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  if (side(*s, code).open) return kAlreadyOpen;
  SectionEntry e = s->file.entry(code);
  if (e.removed()) return kAlreadyRemoved;
  if (e.info.sourceKind == kSourceSgmlMaster) return kStoreOk;  // masters stay
  // 8 stands for "keep the present status".
  if (newStatus != 8) e.info.status = newStatus;
  stampRemoved(e);
  s->file.setEntry(code, e);
  return kStoreOk;
}

// Unlike removeSection, this works on open sections and masters too and treats an earlier removal
// as success.
int KVTPIO::stampSection(int handle) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  SectionEntry e = s->file.entry(code);
  if (e.removed()) return kStoreOk;
  stampRemoved(e);
  const SideState& st = side(*s, code);
  // Newest means the head of its chain, or a version without links. A filtered version in that
  // place becomes invalid, after which restoreSection no longer brings it back.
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
  // A version that is not removed, or that has been replaced, is left unchanged without an error.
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
  // The side states still describe the old chain until this call; cutting off the successor has
  // made two chains of it.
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

// Starts behind the given handle, whose own code need not be in use, so a caller can loop by
// passing each result back in until kNoSection comes.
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
  // Code 0 is tested here because findNextSection begins with the code after the one it is given.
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

// Points into the slot's side states, which may move when a version is added, so the pointer
// should not be kept across such calls.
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
  // The branch test below uses the version asked about, not the one reached. In the example given
  // at relink, 7 has reassignment 3 and basecode 7 while 3 has basecode 5, so 7 has no
  // predecessor.
  const SideState& start = side(*s, code);
  int current = code;
  // Limits the steps, so that damaged links that form a ring end the search.
  for (int guard = 0; guard <= kMaxEntries; ++guard) {
    const std::uint16_t link = s->file.entry(current).previous;
    if (!isPrevious(link)) return false;
    const int p = link & 0x3FF;
    if (!s->file.validCode(p) || p == current) return false;
    // Past a recorded branch point, a predecessor of another chain is none.
    if (start.reassignment != kUnassigned && side(*s, p).basecode != start.basecode) return false;
    // Replaced versions are passed over if asked: for 4 <- 7 <- 9 with 7 replaced, the predecessor
    // of 9 is 4.
    if (!skipReplaced || s->file.entry(p).info.status != kStatusInvalid) {
      previous = p;
      return true;
    }
    current = p;
  }
  return false;
}

// Goes to the newest version of the chain and back from there to the first that is neither removed
// nor a master. For 2 <- 5 <- 8 with 8 removed, the answer is 5 whichever of the three is asked
// about.
bool KVTPIO::workingVersion(int handle, int& working) const {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return false;
  const SectionEntry e = s->file.entry(code);
  if (e.info.sourceKind == kSourceSgmlMaster) return false;
  const std::uint16_t base = side(*s, code).basecode;
  // A version without links stands for itself and is the working one unless it is removed.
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

// Walks back to where this text began: a filtered version, a version without a usable link, or the
// first one after a branch point. The result is a code and not a handle; -1 stands for a bad
// handle.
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

int KVTPIO::markSection(int handle, int scope, bool includeMasters) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return 0;
  const int slot = slotOfHandle(handle);
  auto isMaster = [&](int c) { return s->file.entry(c).info.sourceKind == kSourceSgmlMaster; };
  if (isMaster(code) && !includeMasters) return 0;
  // The section asked for is marked in each scope and counted as the 1 in the result; `added`
  // counts further versions that had no mark yet. For 2 <- 5 <- 8, none removed, marking 8 with
  // scope 2 returns 3.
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

// copySections leaves the marks in place, so a new selection has to start with this call.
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
  // Link and chunk offset refer to the source file and mean nothing in the target. copySections
  // sets the link once the new codes are known.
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
      // Open sections are refused before anything has been copied, so the target is still
      // untouched here.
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
    // The mark doubles as the number of the copying pass: 2 delays this branch until the versions
    // marked 1 have been copied.
    if (firstMarked && !secondMarked && side(*source, ps.next1).copyMark == 1) side(*source, ps.next1).copyMark = 2;
  }
  auto& record = target->file.record();
  // The copies made by one call share a batch number, one above the target's counter. The counter
  // itself moves on after the copying has succeeded.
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
  // Bit 1 takes over the header settings and bit 2 the margins and formats; 3 takes both and 0
  // leaves the target's own.
  if (options & 1) {
    record[kProjectHeaderStyle] = from[kProjectHeaderStyle];
    record[kProjectLayoutSet] = from[kProjectLayoutSet];
    record[kProjectOption] = from[kProjectOption];
    std::copy(from.begin() + kProjectLayout, from.begin() + kProjectLayout + 320, record.begin() + kProjectLayout);
    header::HeaderLayout layout = header::decodeLayout(
        std::span<const std::uint8_t, header::kLayoutRecordSize>(record.data() + kProjectLayout, header::kLayoutRecordSize));
    // The shape values are not taken over, and the height is worked out again after they are
    // cleared.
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
  // The record was written to directly above, at least for the batch counter, so it has to be
  // marked by hand.
  target->file.markRecordChanged();
  // Links: each copy points at the copy of its nearest copied predecessor.
  for (const auto& [from_code, to_code] : copied) {
    int current = from_code;
    int previous = 0;
    // Links come after both passes, when the codes of the copies are known. If 2 and 8 of 2 <- 5
    // <- 8 were copied as 10 and 11, the walk from 8 passes the unmarked 5, finds 2, and gives
    // version 11 the link 0x800A.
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
  // The slot is used without a test, so callers check it first.
  Slot& s = *slotFor(slot);
  const auto& from = s.file.record();
  // Starts from a fresh record and takes over the listed ranges alone; fields outside them get the
  // values of a new project.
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
  // A project that still has the default name is named after its file: "/work/plan.spp" gives
  // "plan", cut to leave room for the closing NUL.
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
    // A removed version is left out when it has been replaced or has selection bit 0 set; other
    // removed versions go along and can still be restored.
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
    // newCode is filled in rising order, so a link can name only a version already given a place.
    // If 1 of 0 <- 1 <- 2 was replaced and left out, 2 becomes code 1 with the link 0x8000.
    for (int guard = 0; guard < kMaxEntries && previousVersion(handleOf(slot, current), true, previous); ++guard) {
      if (newCode[static_cast<std::size_t>(previous)] >= 0) {
        e.previous = static_cast<std::uint16_t>(0x8000 | newCode[static_cast<std::size_t>(previous)]);
        break;
      }
      current = previous;
    }
    int c = 0;
    // The room reserved here must equal what the second pass writes, so both work out the padding
    // from the same body length.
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
    // The padding buffer holds 16 bytes, which is the most that one chunk may need here.
    static const std::string kPadding(16, '\xFF');
    return a.write(kPadding.data(), padding) ? kStoreOk : kWriteFailed;
  });
}

int KVTPIO::saveProjectAs(int slot, const std::string& targetPath) {
  if (slotFor(slot) == nullptr) return kBadSlot;
  if (const int free = freeSlot(); free < 0) return free;
  std::string target = targetPath;
  // The comparison minds the case and the last extension: "plan" becomes "plan.spp", and
  // "plan.txt" becomes "plan.txt.spp".
  if (std::filesystem::path(target).extension() != ".spp") target += ".spp";
  // The copy is written whole to a temporary file beside the target, made
  // durable, and renamed into place: a crash leaves the target as it was.
  const std::string temp = target + ".tmp-kvt";
  std::remove(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return kOpenFailed;
  FileArchive out(fd, target);
  ProjectFile copy;
  int rc = writeCompactedCopy(slot, out, copy);
  // The bytes must be on disk before the rename, or the target's name could lead to an incomplete
  // file after a crash.
  if (rc == kStoreOk && ::fsync(fd) != 0) rc = kWriteFailed;
  // close can report a late write error, so its result counts, but it does not hide an earlier
  // code.
  if (::close(fd) != 0 && rc == kStoreOk) rc = kWriteFailed;
  if (rc == kStoreOk && std::rename(temp.c_str(), target.c_str()) != 0) rc = kWriteFailed;
  if (rc != kStoreOk) {
    std::remove(temp.c_str());
    return rc;
  }
  // The new name is made durable too before the source (for a new project
  // its only file) goes.
  std::string folder = std::filesystem::path(target).parent_path().string();
  // A target without a folder part lies in the current folder.
  if (folder.empty()) folder = ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  (void)closeProject(slot);
  int opened = 0;
  rc = openAndLoadProject(target, 2, opened);
  // On success the result is the slot of the reopened project, which can differ from the old one,
  // so the caller must drop the old slot and its handles. A positive slot is returned even if the
  // project came back read-only or partly read.
  return opened > 0 ? opened : rc;
}

int KVTPIO::saveProjectAs(int slot, ProjectArchive& archive) {
  if (slotFor(slot) == nullptr) return kBadSlot;
  const int newSlot = freeSlot();
  if (newSlot < 0) return newSlot;
  auto copy = std::make_unique<Slot>();
  // The source is closed after the copy has been written, so a failure leaves it open and
  // unchanged in its slot.
  if (const int rc = writeCompactedCopy(slot, archive, copy->file); rc != kStoreOk) return rc;
  (void)closeProject(slot);
  // The new slot is built from the entries laid out in memory and not read back from the archive,
  // so its chain data has to be derived here.
  relink(*copy);
  slots_[static_cast<std::size_t>(newSlot - 1)] = std::move(copy);
  return newSlot;
}

}  // namespace kvt::store
