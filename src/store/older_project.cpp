#include "store/older_project.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <span>

#include "section/char_table.h"
#include "store/byte_order.h"

namespace kvt::store {
namespace {

const std::uint8_t* at(std::string_view bytes, std::size_t offset) {
  return reinterpret_cast<const std::uint8_t*>(bytes.data()) + offset;
}

// A length-prefixed string in its 256-byte field; the length byte can
// never point past the field.
std::string fieldString(const std::uint8_t* field) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

// Reads a whole file of at most `limit` bytes. kFileMissing, kOpenFailed,
// kReadFailed, or kTableFull when it is larger than the limit.
int readSmallFile(const std::string& path, std::size_t limit, std::string& data) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kFileMissing : kOpenFailed;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kReadFailed;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    return kTableFull;
  }
  data.assign(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < data.size()) {
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return kReadFailed;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  data.resize(got);
  return kStoreOk;
}

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string dosToWindows(std::string_view dos) {
  std::string out(dos);
  for (char& c : out) c = static_cast<char>(section::convertDosToWindows(static_cast<unsigned char>(c)));
  return out;
}

// The last part of a DOS or POSIX path.
std::string baseNameOf(std::string_view name) {
  const auto cut = name.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// The two places a section file is looked for: the record's own folder
// (DOS separators turned round), then the list file's folder. A name with
// a NUL byte names no file here.
std::string findSectionFile(const OlderProjectRecord& r, const std::string& listFolder) {
  if (r.fileName.empty() || r.fileName.find('\0') != std::string::npos) return {};
  std::string folder = r.folder;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  if (!folder.empty() && folder.find('\0') == std::string::npos) {
    std::string own = folder;
    if (own.back() != '/') own += '/';
    std::string name = r.fileName;
    std::replace(name.begin(), name.end(), '\\', '/');
    own += name;
    if (isRegularFile(own)) return own;
  }
  // Beside the list file only the base name is taken, so that a name can
  // never reach out of that folder.
  const std::string beside = listFolder + baseNameOf(r.fileName);
  if (baseNameOf(r.fileName).empty()) return {};
  return isRegularFile(beside) ? beside : std::string();
}

SectionInfo infoOf(const OlderProjectRecord& r) {
  SectionInfo info;
  info.role = kRoleOrdinary;
  info.sourceKind = kSourceSectionText;
  info.status = kStatusImported;
  if (r.number <= kOlderMaxNumber) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%5.5u", static_cast<unsigned>(r.number));
    info.number = buf;
  }
  info.title = dosToWindows(std::string_view(r.title).substr(0, kOlderTitleUsed));
  info.pageCount = r.pageCount;
  info.sourceName = baseNameOf(r.fileName).substr(0, kOlderSourceNameUsed);
  info.versionDate = dosDateText(r.dosDate);
  info.versionTime = dosTimeText(r.dosTime);
  return info;
}

// The project name: the list file's name without its extension, cut at its
// first "." (the last 80 characters of a longer one).
std::string projectNameOf(const std::string& listPath) {
  std::string name = baseNameOf(listPath);
  if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  if (name.size() > kOlderProjectNameUsed) name = name.substr(name.size() - kOlderProjectNameUsed);
  return section::utf8ToWindows1252(name);
}

OlderImportResult fail(KVTPIO& store, int slot, OlderImportResult r, int code, OlderFault fault,
                       const std::string& file) {
  r.code = code;
  r.fault = fault;
  r.file = file;
  if (store.slotInUse(slot)) (void)store.closeProject(slot);
  return r;
}

}  // namespace

int readOlderProjectList(std::string_view bytes, std::vector<OlderProjectRecord>& records, OlderFault& fault) {
  records.clear();
  fault = OlderFault::kNone;
  if (bytes.size() % kOlderRecordSize != 0) {
    fault = OlderFault::kListEndsInRecord;
    return kOlderBadRecord;
  }
  const std::size_t count = bytes.size() / kOlderRecordSize;
  if (count > kOlderMaxRecords) {
    fault = OlderFault::kListTooLarge;
    return kTableFull;
  }
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = at(bytes, i * kOlderRecordSize);
    OlderProjectRecord r;
    r.number = getU32(p + kOlderNumber);
    r.fileName = fieldString(p + kOlderFileName);
    r.title = fieldString(p + kOlderTitle);
    r.folder = fieldString(p + kOlderFolder);
    r.pageCount = p[kOlderPages];
    r.dosTime = getU16(p + kOlderTime);
    r.dosDate = getU16(p + kOlderDate);
    const bool badNumber = r.number > kOlderMaxNumber;
    const bool longTitle = r.title.size() > kOlderTitleUsed;
    records.push_back(std::move(r));
    if (badNumber || longTitle) {
      fault = badNumber ? OlderFault::kBadNumber : OlderFault::kTitleTooLong;
      return kOlderBadRecord;
    }
  }
  return kStoreOk;
}

int readOlderResource(std::string_view bytes, OlderHeaderValues& values, bool& found, OlderFault& fault) {
  found = false;
  fault = OlderFault::kNone;
  std::size_t pos = 0;
  for (int n = 0; n < kOlderResMaxRecords && pos < bytes.size(); ++n) {
    if (bytes.size() - pos < kOlderResHeadSize) {
      fault = OlderFault::kResEndsInRecord;
      return kShortRead;
    }
    const std::string_view tag = bytes.substr(pos, 4);
    const std::uint16_t id = getU16(at(bytes, pos + 4));
    const std::uint32_t length = getU32(at(bytes, pos + 6));
    if (tag != "HEDR" && tag != "STR#" && tag != "STR ") {
      fault = OlderFault::kResUnknownTag;
      return kResUnknownTag;
    }
    pos += kOlderResHeadSize;
    if (length > bytes.size() - pos) {
      fault = OlderFault::kResEndsInRecord;
      return kShortRead;
    }
    if (tag == "HEDR" && id == kOlderHeaderId && !found) {
      if (length < 2 * kOlderHeaderValues) {
        fault = OlderFault::kHeaderTooShort;
        return kShortRead;
      }
      for (std::size_t i = 0; i < kOlderHeaderValues; ++i) values[i] = getU16(at(bytes, pos + 2 * i));
      found = true;
    }
    pos += length;
  }
  return kStoreOk;
}

int olderHeaderLayout(const OlderHeaderValues& v, header::HeaderLayout& layout) {
  const auto h = [&v](int i) { return static_cast<int>(v[static_cast<std::size_t>(i)]); };
  struct Box {
    int firstColumn, lastColumn, firstLine, lastLine;
  };
  const int height = std::max(h(5) - h(4) + 1, h(1) - h(0) + 1);
  const int width = h(15);
  Box b[5] = {
      {h(6), std::min(h(7), h(2) - 2), 1, height},
      {h(2), std::min(h(3), h(10) - 2), 1, height},
      {h(10), h(11), h(8) - h(0) + 1, h(9) - h(0) + 1},
      {h(10), h(11), h(8) - h(0) + 2, h(9) - h(0) + 2},
      {h(14), h(15), h(12) - h(0) + 1, h(13) - h(0) + 1},
  };
  // Lines beyond three go first to the number box (down, by at most the
  // lines above it), then to the date box's end, then to the page box's
  // end up to the line before the date.
  if (height > 3) {
    int left = height - 3;
    const int down = std::clamp(b[2].firstLine - 1, 0, left);
    b[2].firstLine += down;
    b[2].lastLine += 2 * down;
    left -= down;
    const int date = std::clamp(height - b[4].lastLine, 0, left);
    b[4].lastLine += date;
    left -= date;
    const int page = std::clamp(b[4].firstLine - b[3].lastLine - 1, 0, left);
    b[3].lastLine += page;
  }
  if (height < 1 || height > header::kMaxHeaderLines || width < 1 || width > header::kMaxHeaderColumns) {
    return kOlderBadRecord;
  }
  for (const Box& x : b) {
    if (x.firstColumn < 1 || x.lastColumn < x.firstColumn || x.lastColumn > header::kMaxHeaderColumns ||
        x.firstLine < 1 || x.lastLine < x.firstLine || x.lastLine > header::kMaxHeaderLines) {
      return kOlderBadRecord;
    }
  }
  header::HeaderLayout out = header::defaultLayout(header::kColumnStyle);
  out.height = static_cast<std::uint8_t>(height);
  out.width = static_cast<std::uint8_t>(width);
  out.count = 5;
  for (int i = 0; i < 5; ++i) {
    header::FieldBox& box = out.box(header::kFieldFirst + i);
    box.firstColumn = static_cast<std::uint8_t>(b[i].firstColumn);
    box.lastColumn = static_cast<std::uint8_t>(b[i].lastColumn);
    box.firstLine = static_cast<std::uint8_t>(b[i].firstLine);
    box.lastLine = static_cast<std::uint8_t>(b[i].lastLine);
  }
  layout = out;
  return kStoreOk;
}

std::string dosDateText(std::uint16_t d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04u/%02u/%02u", 1980u + (d >> 9), (d >> 5) & 0x0Fu, d & 0x1Fu);
  return buf;
}

std::string dosTimeText(std::uint16_t t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", static_cast<unsigned>(t >> 11), (t >> 5) & 0x3Fu,
                2u * (t & 0x1Fu));
  return buf;
}

std::string olderResourcePath(const std::string& listPath) {
  std::string base = listPath;
  const auto slash = base.find_last_of('/');
  const auto dot = base.find_last_of('.');
  bool upper = false;
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    upper = base.size() > dot + 1 && base[dot + 1] >= 'A' && base[dot + 1] <= 'Z';
    base.resize(dot);
  }
  return base + (upper ? ".RES" : ".res");
}

OlderImportResult importOlderProject(KVTPIO& store, int slot, const std::string& listPath,
                                     OlderImportMessages& messages) {
  OlderImportResult result;
  if (!store.slotInUse(slot)) {
    result.code = kBadSlot;
    return result;
  }

  // The header layout first, as a project without one cannot be built.
  const std::string resPath = olderResourcePath(listPath);
  std::string res;
  // Twenty records of at most 4 GB each are not worth waiting for: a
  // resource file is a few hundred bytes, so a megabyte is plenty.
  int rc = readSmallFile(resPath, std::size_t{1} << 20, res);
  if (rc != kStoreOk) {
    const OlderFault fault = rc == kFileMissing ? OlderFault::kResMissing : OlderFault::kResUnreadable;
    return fail(store, slot, result, rc == kTableFull ? kReadFailed : rc, fault, resPath);
  }
  OlderHeaderValues values{};
  bool found = false;
  OlderFault fault = OlderFault::kNone;
  rc = readOlderResource(res, values, found, fault);
  if (rc != kStoreOk) return fail(store, slot, result, rc, fault, resPath);
  header::HeaderLayout layout = header::defaultLayout(header::kColumnStyle);
  if (found && olderHeaderLayout(values, layout) != kStoreOk) {
    return fail(store, slot, result, kOlderBadRecord, OlderFault::kHeaderOutOfRange, resPath);
  }
  std::array<std::uint8_t, header::kLayoutRecordSize> layoutBytes{};
  header::encodeLayout(layout, layoutBytes);

  // The list, whole: its size is checked before it is read.
  std::string list;
  rc = readSmallFile(listPath, kOlderMaxRecords * kOlderRecordSize, list);
  if (rc == kTableFull) return fail(store, slot, result, kTableFull, OlderFault::kListTooLarge, listPath);
  if (rc != kStoreOk) {
    const OlderFault f = rc == kFileMissing ? OlderFault::kListMissing : OlderFault::kListUnreadable;
    return fail(store, slot, result, rc, f, listPath);
  }
  std::vector<OlderProjectRecord> records;
  const int listCode = readOlderProjectList(list, records, fault);
  if (listCode != kStoreOk && records.empty()) {
    return fail(store, slot, result, listCode, fault, listPath);
  }

  const std::string listFolder = folderOf(listPath);
  for (const OlderProjectRecord& r : records) {
    const SectionInfo info = infoOf(r);
    const std::string shownName = section::dosToUtf8(r.fileName);
    const std::string path = findSectionFile(r, listFolder);
    if (path.empty()) {
      result.skipped.push_back(shownName);
      if (!messages.sectionFileMissing(shownName)) {
        result.cancelled = true;
        return fail(store, slot, result, kStoreOk, OlderFault::kNone, {});
      }
      continue;
    }
    const int handle = store.addSection(slot, info, path, path);
    if (handle < 0) {
      result.skipped.push_back(shownName);
      messages.sectionFileNotAdded(shownName, handle);
      continue;
    }
    if (store.setSectionLayout(handle, layoutBytes) != kStoreOk) {
      return fail(store, slot, result, kBadSlot, OlderFault::kNone, listPath);
    }
    ++result.imported;
  }
  if (listCode != kStoreOk) {
    result.faultRecord = records.size();
    return fail(store, slot, result, listCode, fault, listPath);
  }

  auto* record = store.editProjectRecord(slot);
  if (record == nullptr) return fail(store, slot, result, kBadSlot, OlderFault::kNone, listPath);
  putText(record->data() + kProjectName, kProjectNameSize, projectNameOf(listPath));
  (*record)[kProjectLanguage] = 0;
  if (store.setProjectHeaderLayout(slot, layoutBytes) != kStoreOk) {
    return fail(store, slot, result, kBadSlot, OlderFault::kNone, listPath);
  }
  return result;
}

}  // namespace kvt::store
