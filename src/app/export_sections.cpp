#include "app/export_sections.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/project_commands.h"
#include "app/resource_text.h"
#include "platform/soffice_converter.h"
#include "store/safe_file.h"

namespace kvt::app {
namespace {

namespace fs = std::filesystem;

constexpr char kWordFolderTitle[] = "Select target folder for Word sections";
constexpr char kTextFolderTitle[] = "Select target folder for KVT-Edit/Plus sections";
constexpr char kExternalFolderTitle[] = "Select target folder for External sections";

// Removes a private working folder whatever way the run ends.
struct WorkFolder {
  std::string path;
  ~WorkFolder() {
    if (path.empty()) return;
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  ok = static_cast<bool>(in) || in.eof();
  return s.str();
}

std::string joinPath(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

bool isExportCommand(int command) {
  return command == kCmdExportSectionRtf || command == kCmdExportSection || command == kCmdExportAllText ||
         command == kCmdExportAllRtf;
}

std::optional<store::ExportOptions> exportOptionsFor(int command, const ExportDialogData& d) {
  switch (command) {
    case kCmdExportSectionRtf:
      return store::ExportOptions{.format = 2, .rtfOption = 1, .editedOnly = true, .includeExternal = false};
    case kCmdExportAllRtf:
    case kCmdExportAllText:
      return store::ExportOptions{.format = command == kCmdExportAllRtf ? 2 : 1,
                                  .rtfOption = d.mirrorMargins ? 1 : 0,
                                  .editedOnly = d.editedOnly,
                                  .includeExternal = d.includeExternal};
    default:
      return std::nullopt;
  }
}

bool exportableExternal(const store::SectionInfo& info) {
  return (info.selectionBits & 0x20) != 0 && (info.definedMask & 0x08) != 0 && (info.definedBits & 0x08) != 0;
}

bool exportCommandEnabled(int command, const SectionCommandState& s, const store::SectionInfo* current) {
  const bool single = s.current && s.selected <= 1 && s.editable && current != nullptr;
  switch (command) {
    case kCmdExportSectionRtf:
      return single && current->sourceKind == store::kSourceSectionText;
    case kCmdExportSection:
      return single && (current->sourceKind == store::kSourceSectionText ||
                        (current->sourceKind == store::kSourceExternal && exportableExternal(*current)));
    default:
      return true;
  }
}

int markForExport(store::KVTPIO& store, int slot, int whichVersions, bool editedOnly, bool includeExternal) {
  if (store.clearMarks(slot) != store::kStoreOk) return 0;
  store::SectionFilter filter;
  filter.rules = {store::FilterRule{.role = store::kRoleOrdinary,
                                    .sourceKind = store::kSourceSectionText,
                                    .status = editedOnly ? store::kStatusEdited : store::kStatusAny}};
  if (includeExternal) {
    filter.rules.push_back(store::FilterRule{.role = 3,
                                             .sourceKind = store::kSourceExternal,
                                             .status = store::kStatusExternal,
                                             .selection = 0x20,
                                             .mask = 0x08,
                                             .values = 0x08});
  }
  int count = 0;
  for (int h = store.findFirstSection(slot, true, filter); h >= 0 && h != store::kNoSection;
       h = store.findNextSection(h, true, filter)) {
    count += store.markSection(h, whichVersions, false);
  }
  return count;
}

bool setFileTimeFromVersion(const std::string& path, const store::SectionInfo& info) {
  if (info.versionDate.empty()) return false;
  std::string date = info.versionDate, time = info.versionTime;
  for (auto& c : date) c = c == '/' ? ' ' : c;
  for (auto& c : time) c = c == ':' ? ' ' : c;
  std::tm tm{};
  if (std::sscanf(date.c_str(), "%d %d %d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday) != 3) return false;
  if (std::sscanf(time.c_str(), "%d %d %d", &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 3) {
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  }
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  const std::time_t when = std::mktime(&tm);
  if (when == static_cast<std::time_t>(-1)) return false;
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string folderProblem(UserInterface& ui, const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return ui.text(errno == ENOENT ? kResCauseNoFolder : kResCauseFolderLocked);
  if (!S_ISDIR(st.st_mode)) return ui.text(kResCauseNotFolder);
  // Whether the folder takes a new file at all; root passes every
  // permission check, so a test file tells it (read-only drives, /proc).
  std::string probe = joinPath(folder, ".kvt-export-XXXXXX");
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return ui.text(errno == ENOSPC || errno == EDQUOT ? kResCauseDiskFull : kResCauseFolderLocked);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

SectionExporter::SectionExporter(store::KVTPIO& store, UserInterface& ui, platform::SofficeConverter* converter)
    : store_(store), ui_(ui), converter_(converter) {}

std::string SectionExporter::causeOf(int code, const std::string& folder, int error) const {
  std::string cause;
  switch (code) {
    case store::kExportExists: cause = "File already exists"; break;
    case store::kNoData: cause = ui_.text(kResCauseNoData); break;
    case store::kAlreadyOpen: cause = ui_.text(kResCauseSectionOpen); break;
    case store::kOpenFailed:
    case store::kWriteFailed: {
      // A failure to write is most often the folder: gone, locked or full.
      struct statvfs vfs {};
      if (error == ENOSPC || error == EDQUOT || (::statvfs(folder.c_str(), &vfs) == 0 && vfs.f_bavail == 0)) {
        cause = ui_.text(kResCauseDiskFull);
      } else {
        cause = folderProblem(ui_, folder);
        if (cause.empty()) cause = ui_.text(kResCauseNotCreated);
      }
      break;
    }
    default: cause = withArgs(ui_.text(kResCauseStore), {std::to_string(code)}); break;
  }
  return cause + " (error=" + std::to_string(code) + ")";
}

bool SectionExporter::exportOne(int command, int handle) {
  const auto entry = store_.sectionEntry(handle);
  if (!entry) return false;
  const bool external = entry->info.sourceKind == store::kSourceExternal;
  FileRequest request;
  request.title = command == kCmdExportSectionRtf ? kWordFolderTitle : external ? kExternalFolderTitle : kTextFolderTitle;
  const std::string folder = ui_.chooseFolder(request);
  if (folder.empty()) return false;
  const std::optional<store::ExportOptions> options = exportOptionsFor(command);
  if (const std::string problem = folderProblem(ui_, folder); !problem.empty()) {
    ui_.messageBox(withArgs(ui_.text(kResExportFailedIn), {folder, problem}), kButtonsOk, kIconWarning);
    return false;
  }
  store::ExportNames names;
  std::string name;
  errno = 0;
  int rc = store_.exportSection(handle, folder, &names, options ? &*options : nullptr, false, name);
  int error = errno;
  if (rc == store::kExportExists) {
    // The file is there already: replaced only when the person says so,
    // and then only by a whole new one.
    const std::string path = joinPath(folder, name);
    if (ui_.messageBox(withArgs(ui_.text(kResReplaceFiles), {folder, name}), kButtonsYesNo, kIconQuestion) !=
        kAnswerYes) {
      return false;
    }
    names.clear();
    errno = 0;
    rc = store_.exportSection(handle, folder, &names, options ? &*options : nullptr, false, name, {}, true);
    error = errno;
  }
  if (rc != store::kStoreOk) {
    ui_.messageBox(withArgs(ui_.text(kResExportFailedIn), {folder, name + ": " + causeOf(rc, folder, error)}), kButtonsOk,
                   kIconWarning);
    return false;
  }
  const std::string path = joinPath(folder, name);
  if (external) (void)setFileTimeFromVersion(path, entry->info);
  ui_.messageBox(withArgs(ui_.text(kResExportedFile), {path}), kButtonsOk, kIconInfo);
  return true;
}

bool SectionExporter::convertBesideInterface(const std::string& rtf, const std::string& format, const std::string& work,
                                             std::string& produced, std::string& cause) {
  // LibreOffice takes seconds on a document (more the first time, when it
  // makes its profile): it runs beside the interface, which keeps
  // answering, and the progress display with its Cancel button with it. A
  // Cancel is seen before the next section (the display remembers it).
  std::atomic<bool> done{false};
  bool ok = false;
  std::thread worker([&] {
    ok = converter_->convertFile(rtf, format, work + "/out", work + "/profile", produced, cause);
    done = true;
  });
  while (!done) {
    (void)ui_.progress(progressDone_, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  worker.join();
  return ok;
}

int SectionExporter::exportConverted(int handle, const std::string& folder, store::ExportNames& names,
                                     const store::ExportOptions& options, const std::string& format,
                                     const std::string& work, bool overwrite, std::string& name, std::string& cause) {
  // The RTF document first, in the private folder, under the name it
  // would have in the folder; then the converted document takes the same
  // name with its own extension.
  std::string rtfName;
  errno = 0;
  const int rc = store_.exportSection(handle, work + "/rtf", &names, &options, true, rtfName, {}, true);
  const int rtfError = errno;
  name = rtfName.substr(0, rtfName.rfind('.')) + "." + format;
  if (rc != store::kStoreOk) {
    cause = causeOf(rc, work, rtfError);
    return rc;
  }
  const std::string target = joinPath(folder, name);
  struct stat st {};
  if (!overwrite && ::lstat(target.c_str(), &st) == 0) return store::kExportExists;
  std::string produced;
  std::string why;
  if (converter_ == nullptr) {
    why = ui_.text(kResCauseNoConverter);
  } else if (!convertBesideInterface(work + "/rtf/" + rtfName, format, work, produced, why)) {
    why = why.empty() ? ui_.text(kResCauseNoConverter) : why;
  }
  if (produced.empty()) {
    cause = withArgs(ui_.text(kResConvertFailed), {format, why});
    return store::kNoData;
  }
  bool ok = false;
  const std::string bytes = readFile(produced, ok);
  std::error_code ec;
  fs::remove(produced, ec);
  fs::remove(work + "/rtf/" + rtfName, ec);
  if (!ok || bytes.empty()) {
    cause = withArgs(ui_.text(kResConvertFailed), {format, ui_.text(kResCauseNoData)});
    return store::kNoData;
  }
  int error = 0;
  const int wrc = store::writeFileReplacing(target, bytes, overwrite, &error);
  if (wrc != store::kStoreOk) {
    cause = causeOf(wrc, folder, error);
    return wrc;
  }
  return store::kStoreOk;
}

ExportRun SectionExporter::run(int slot, const std::string& folder, const std::optional<store::ExportOptions>& options,
                               int documentFormat, bool overwrite) {
  ExportRun result;
  const store::ProjectFile* file = store_.file(slot);
  if (file == nullptr) return result;
  std::vector<int> marked;
  for (int code = 0; code < file->blockCount() * store::kEntriesPerBlock; ++code) {
    if (!file->validCode(code)) continue;
    const store::SideState* side = store_.sideState(store::handleOf(slot, code));
    if (side != nullptr && side->copyMark != 0) marked.push_back(store::handleOf(slot, code));
  }
  const bool converted = documentFormat != 0 && options && options->format == 2;
  const std::string format = documentFormat == 1 ? "pdf" : "docx";
  WorkFolder work;
  if (converted) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "kvt-export-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
      result.failed.emplace_back(folder, withArgs(ui_.text(kResConvertFailed), {format, std::strerror(errno)}));
      return result;
    }
    work.path = pattern;
    fs::create_directories(work.path + "/rtf", ec);
    fs::create_directories(work.path + "/out", ec);
  }
  store::ExportNames names;
  ui_.beginProgress(ui_.text(kResExportProgress), static_cast<int>(marked.size()));
  for (std::size_t i = 0; i < marked.size(); ++i) {
    const int handle = marked[i];
    const auto entry = store_.sectionEntry(handle);
    if (!entry) continue;
    std::string number = entry->info.number;
    while (!number.empty() && number.back() == ' ') number.pop_back();
    progressDone_ = static_cast<int>(i);
    if (!ui_.progress(progressDone_, number + "  " + entry->info.title)) {
      result.cancelled = true;
      break;
    }
    const bool external = entry->info.sourceKind == store::kSourceExternal;
    std::string name;
    std::string cause;
    int rc = 0;
    if (converted && !external) {
      rc = exportConverted(handle, folder, names, *options, format, work.path, overwrite, name, cause);
    } else {
      errno = 0;
      rc = store_.exportSection(handle, folder, &names, options ? &*options : nullptr, true, name, {}, overwrite);
      const int error = errno;
      if (rc != store::kStoreOk && rc != store::kExportExists) cause = causeOf(rc, folder, error);
    }
    if (rc == store::kExportExists) {
      result.existing.push_back(name);
      continue;
    }
    if (rc != store::kStoreOk) {
      result.failed.emplace_back(name.empty() ? number : name, cause);
      continue;
    }
    ++result.written;
    if (external) (void)setFileTimeFromVersion(joinPath(folder, name), entry->info);
  }
  ui_.endProgress();
  return result;
}

int SectionExporter::exportAll(int command, int slot) {
  ExportDialogData dialog;
  dialog.wordProcessor = command == kCmdExportAllRtf;
  if (!ui_.editExportOptions(dialog)) return 0;
  const std::optional<store::ExportOptions> options = exportOptionsFor(command, dialog);
  const int count = markForExport(store_, slot, dialog.whichVersions, dialog.editedOnly, dialog.includeExternal);
  if (count <= 0) {
    ui_.messageBox(withArgs(ui_.text(kResNothingToExport), {std::to_string(count)}), kButtonsOk, kIconWarning);
    return 0;
  }
  FileRequest request;
  request.title = command == kCmdExportAllRtf ? kWordFolderTitle : kTextFolderTitle;
  const std::string folder = ui_.chooseFolder(request);
  int written = 0;
  if (!folder.empty()) {
    if (const std::string problem = folderProblem(ui_, folder); !problem.empty()) {
      ui_.messageBox(withArgs(ui_.text(kResExportFailedIn), {folder, problem}), kButtonsOk, kIconWarning);
      return 0;
    }
    const int documentFormat = dialog.wordProcessor ? dialog.documentFormat : 0;
    ExportRun r = run(slot, folder, options, documentFormat, false);
    written = r.written;
    if (!r.existing.empty() && !r.cancelled) {
      std::string names;
      for (std::size_t i = 0; i < r.existing.size() && i < 8; ++i) names += "\n" + r.existing[i];
      if (r.existing.size() > 8) names += "\n...";
      if (ui_.messageBox(withArgs(ui_.text(kResReplaceFiles), {folder, names}), kButtonsYesNo, kIconQuestion) ==
          kAnswerYes) {
        // The whole export again, replacing what is there.
        r = run(slot, folder, options, documentFormat, true);
        written = r.written;
      }
    }
    if (!r.failed.empty()) {
      std::string what;
      for (std::size_t i = 0; i < r.failed.size() && i < 8; ++i) {
        what += "\n" + r.failed[i].first + ": " + r.failed[i].second;
      }
      if (r.failed.size() > 8) what += "\n...";
      ui_.messageBox(withArgs(ui_.text(kResExportFailedIn), {folder, what}), kButtonsOk, kIconWarning);
      return written;
    }
    if (r.cancelled) {
      ui_.messageBox(withArgs(ui_.text(kResExportCancelled), {std::to_string(written), folder}), kButtonsOk,
                     kIconInfo);
      return written;
    }
  }
  // Without a folder there is none to name ("exported to ." otherwise).
  ui_.messageBox(folder.empty() ? ui_.text(kResExportNoFolder)
                                : withArgs(ui_.text(kResExportDone), {std::to_string(written), folder}),
                 kButtonsOk, kIconInfo);
  return written;
}

}  // namespace kvt::app
