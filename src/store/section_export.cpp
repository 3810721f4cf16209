// Writing stored section versions out as files: RTF documents, section
// text, or the external document a version links.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <ctime>

#include "store/kvtpio.h"

namespace kvt::store {
namespace {

// A file name made from stored text: path separators and control bytes
// become '_', so that a section number such as "../x" stays inside the
// export folder.
std::string safeFileName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    out += (c == '/' || c == '\\' || b < 32 || b == 127) ? '_' : c;
  }
  if (out.empty() || out == "." || out == "..") out = "document";
  return out;
}

// The base name of a stored chunk name, written with either separator.
std::string_view baseName(std::string_view path) {
  // The colon counts as a separator too, so "C:spec.doc" gives "spec.doc". A path ending in a
  // separator gives an empty name, which safeFileName turns into "document".
  const std::size_t cut = path.find_last_of("/\\:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// write() may take fewer bytes than asked, so the loop drops what was taken and goes on with the
// rest. An interrupted call is repeated; a result of 0 ends as failure instead of looping.
bool writeWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The version date and time ("YYYY/MM/DD", "HH:MM:SS") as a local time.
bool versionTime(const SectionInfo& info, std::time_t& when) {
  std::string date = info.versionDate, time = info.versionTime;
  for (auto& c : date) {
    if (c == '/') c = ' ';
  }
  for (auto& c : time) {
    if (c == ':') c = ' ';
  }
  std::tm tm{};
  if (std::sscanf(date.c_str(), "%d %d %d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday) != 3) return false;
  if (std::sscanf(time.c_str(), "%d %d %d", &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 3) return false;
  // struct tm counts years from 1900 and months from 0, so "1996/01" becomes 96 and 0. The -1 lets
  // mktime decide whether daylight saving time applied on that day.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  when = std::mktime(&tm);
  return when != static_cast<std::time_t>(-1);
}

}  // namespace

int KVTPIO::exportSection(int handle, const std::string& folder, ExportNames* names, const ExportOptions* options,
                          bool uniqueName, std::string& fileName, const std::string& targetName) {
  const std::optional<SectionEntry> e = sectionEntry(handle);
  if (!e) return kBadSlot;
  const bool external = e->info.sourceKind == kSourceExternal;
  const bool rtf = options != nullptr && options->format == 2 && !external;

  std::string name;
  if (external) {
    std::string chunkName;
    if (targetName.empty()) {
      const int rc = readSectionText(handle, OpenOptions{}, name, &chunkName);
      if (rc != kStoreOk) return rc;
      name = safeFileName(baseName(chunkName));
    } else {
      name = safeFileName(baseName(targetName));
    }
  } else {
    std::string number = e->info.number;
    while (!number.empty() && number.back() == ' ') number.pop_back();
    name = safeFileName(((e->format.flags & kFormatFrench) ? "FD" : "ES") + number);
    name += rtf ? ".rtf" : ".doc";
  }
  if (names != nullptr && uniqueName) {
    const auto used = [&](const std::string& n) { return std::find(names->begin(), names->end(), n) != names->end(); };
    if (used(name)) {
      const std::size_t dot = name.rfind('.');
      const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
      const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
      for (int i = 1;; ++i) {
        const std::string candidate = stem + "_" + std::to_string(i) + ext;
        if (!used(candidate)) {
          name = candidate;
          break;
        }
      }
    }
  }
  if (names != nullptr) names->push_back(name);
  fileName = name;

  std::string dir = folder.empty() ? std::string(".") : folder;
  if (dir.back() != '/') dir += '/';
  const std::string path = dir + name;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return kExportExists;

  // A master goes out as section text only when it becomes an RTF document.
  OpenOptions open;
  open.language = 2;
  open.dataOnly = rtf;
  open.convertSgml = rtf;
  if (const int rc = ZopenSection(handle, open); rc != kStoreOk) return rc;
  std::string out;
  if (rtf) {
    const auto lines = rtfExporter_ == nullptr
                           ? std::vector<std::string>{}
                           : rtfExporter_->sectionToRtf(*openText(handle), (options->rtfOption & 1) != 0);
    if (lines.empty()) {
      // No exporter, or nothing after the dropped first line: no document
      // to write.
      (void)resetSection(handle);
      return kNoData;
    }
    for (const std::string& line : lines) {
      out += line;
      out += "\r\n";
    }
  } else {
    out = *openText(handle);
  }
  (void)resetSection(handle);

  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? kExportExists : kOpenFailed;
  const bool ok = writeWhole(fd, out);
  if (::close(fd) != 0 || !ok) {
    std::remove(path.c_str());
    return kWriteFailed;
  }
  return kStoreOk;
}

int KVTPIO::exportSections(int slot, const std::string& folder, const ExportOptions* options, bool overwrite,
                           int& lastCode, std::vector<std::pair<std::string, int>>* failures) {
  lastCode = kStoreOk;
  const ProjectFile* f = file(slot);
  if (f == nullptr) {
    lastCode = kBadSlot;
    return 0;
  }
  ExportNames names;
  int written = 0;
  std::string dir = folder.empty() ? std::string(".") : folder;
  if (dir.back() != '/') dir += '/';
  for (int code = 0; code < f->blockCount() * kEntriesPerBlock; ++code) {
    if (!f->validCode(code)) continue;
    const int handle = handleOf(slot, code);
    const SideState* st = sideState(handle);
    // A nonzero copyMark is what selects a version for this export.
    if (st == nullptr || st->copyMark == 0) continue;
    const SectionEntry e = f->entry(code);
    if (options != nullptr && options->editedOnly && e.info.status != kStatusEdited) continue;
    if (options != nullptr && !options->includeExternal && e.info.sourceKind == kSourceExternal) continue;
    std::string name;
    int rc = exportSection(handle, folder, &names, options, true, name);
    if (rc == kExportExists && overwrite) {
      if (std::remove((dir + name).c_str()) == 0) {
        // exportSection has already added the name to the list. Without taking it off, the retry
        // would find its own name used and write "ES09910_1.doc" instead of replacing
        // "ES09910.doc".
        names.pop_back();
        rc = exportSection(handle, folder, &names, options, true, name);
      }
    }
    // Holds the result of the latest attempt only, so a success after a failure sets it back to
    // kStoreOk; `failures` keeps each failed one.
    lastCode = rc;
    if (rc != kStoreOk) {
      // The name is still empty when exportSection failed before choosing one, so the handle
      // identifies the version instead.
      if (failures != nullptr) failures->emplace_back(name.empty() ? "version " + std::to_string(handle) : name, rc);
      continue;
    }
    ++written;
    if (e.info.sourceKind == kSourceExternal) {
      std::time_t when = 0;
      if (versionTime(e.info, when)) {
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        (void)::utimensat(AT_FDCWD, (dir + name).c_str(), times, 0);
      }
    }
  }
  return written;
}

}  // namespace kvt::store
