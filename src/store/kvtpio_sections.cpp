// The project store: adding section versions, reading their texts, and
// opening them with the project format and header merged in.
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

// ---- Sections -------------------------------------------------------------------

int KVTPIO::appendVersion(Slot& s, const SectionInfo& info, std::string_view text, std::string_view chunkName,
                          const ParagraphFormat* format, int& code) {
  SectionEntry e = unusedSectionEntry();
  e.info = info;
  if (format != nullptr) e.format = *format;
  e.format = storedFormat(s, text, nullptr, e.format);
  const int rc = s.file.appendVersion(e, chunkName, text, code);
  if (rc != kStoreOk) return rc;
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

int KVTPIO::addSectionWithoutData(int slot, const SectionInfo& info, std::string_view chunkName) {
  Slot* s = slotFor(slot);
  if (s == nullptr) return kBadSlot;
  int code = 0;
  const int rc = appendVersion(*s, info, {}, chunkName, nullptr, code);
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
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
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
  const std::time_t mtime = st.st_mtime;
  localtime_r(&mtime, &tm);
  dated.versionDate = formatDate(tm);
  dated.versionTime = formatTime(tm);
  ParagraphFormat f = format ? *format : defaultParagraphFormat();
  if (info.status == kStatusMaster || info.status == kStatusImported || info.status == kStatusSection) {
    f.flags = static_cast<std::uint8_t>(f.flags & ~(kOwnLayoutOption | kOwnLineLength | kOwnFont | kOwnCharSize | kOwnTabs));
  }
  int code = 0;
  const int rc = appendVersion(*s, dated, data, chunkName, &f, code);
  return rc != kStoreOk ? rc : handleOf(slot, code);
}

int KVTPIO::readSectionText(int handle, std::string& text, bool dataOnly) const {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  return dataOnly ? s->file.readVersion(code, nullptr, nullptr, &text) : s->file.readVersion(code, nullptr, &text);
}

void KVTPIO::setCharSizeOverride(int slot, int tenthsOfPoint) {
  if (Slot* s = slotFor(slot)) s->charSizeOverride = std::max(tenthsOfPoint, 0);
}

ParagraphFormat KVTPIO::storedFormat(Slot& s, std::string_view text, const ParagraphFormat* opened,
                                     const ParagraphFormat& current) {
  std::size_t lineLength = 0;
  const FormatArea area = formatAreaFromText(text, lineLength);
  const ParagraphFormat fromText =
      lineLength == 0 ? ParagraphFormat{.flags = 0} : formatFromArea(area, s.charSizeOverride);
  s.charSizeOverride = 0;
  return mergeStoredFormat(lineLength == 0 ? ParagraphFormat{.flags = 0} : fromText, opened, current);
}

ParagraphFormat KVTPIO::openFormat(const Slot& s, int code, int language) const {
  const SectionEntry e = s.file.entry(code);
  const ParagraphFormat project = decodeParagraphFormat(s.file.record().data() + kProjectFormat);
  const int masterLanguage = language == 0 || language == 1 ? language : -1;
  return mergeProjectFormat(e.format, project, e.info.sourceKind == kSourceSgmlMaster, masterLanguage);
}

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

int KVTPIO::resetSection(int handle) {
  int code = 0;
  Slot* s = slotOf(handle, code);
  if (s == nullptr) return kBadSlot;
  SideState& st = side(*s, code);
  if (!st.open) return kNotOpen;
  st.open = false;
  // A section opened to a temporary file has its text there: the file
  // goes with the open state, or it would be left in the temporary folder.
  const auto it = s->open.find(code);
  if (it != s->open.end() && !it->second.path.empty()) std::remove(it->second.path.c_str());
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
  if (projectStyle != 0) {
    const int projectKind = projectStyle > 1 ? header::kRowStyle : header::kColumnStyle;
    if (header::decodeLayout(e.layout).styleKind() != projectKind) {
      header::HeaderLayout target = header::defaultLayout(projectKind);
      if (mergeHeader(*s, code, text, nullptr, e.info.sourceKind, &target, true) == 1) layoutCopy = target;
    }
  }

  // ".kvt", the section text files' own extension: never taken for an
  // index file (".spd", ".spe") by the editor or the desktop.
  std::string pattern = temporaryFolder() + "/KVTXXXXXX.kvt";
  const int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) return errno == EEXIST ? kNoTempName : kOpenFailed;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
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
  const std::uint32_t kind = sourceKindOf ? sourceKindOf->sourceKind : s->file.entry(code).info.sourceKind;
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
  return out.flush() ? 1 : 0;
}

}  // namespace kvt::store
