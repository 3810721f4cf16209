#include "app/adding_sections.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "app/resource_text.h"
#include "app/system_settings.h"
#include "convert/section_reading.h"
#include "convert/word_import.h"
#include "header/hdr_utils.h"
#include "section/char_table.h"
#include "section/section_file_kind.h"
#include "sgml/section_file_info.h"
#include "sgml/sgml_parser.h"
#include "store/kvtpio.h"
#include "store/project_file.h"
#include "store/section_header_info.h"

namespace kvt::app {
namespace {

namespace fs = std::filesystem;

std::string format(const char* fmt, auto... args) {
  const int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, fmt, args...);
  return out;
}

constexpr const char* kUnableToAdd = "KVTPView: Unable to add section '%s' to the project, rc=%d.";

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads at most `limit` bytes of a regular file; false when it cannot be
// read. Opened without waiting: a named pipe (the preview passes over
// whatever the cursor is on) would otherwise hold the interface until a
// writer came.
bool readHead(const std::string& path, std::size_t limit, std::string& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    out.resize(std::min<std::size_t>(limit, static_cast<std::size_t>(st.st_size)));
    std::size_t got = 0;
    while (got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.resize(got);
  }
  ::close(fd);
  return ok;
}

void setModificationTime(const std::string& path, store::SectionInfo& info) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  std::tm tm{};
  const std::time_t t = st.st_mtime;
  localtime_r(&t, &tm);
  info.versionDate = format("%4.4d/%2.2d/%2.2d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  info.versionTime = format("%2.2d:%2.2d:%2.2d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

bool isFrenchProject(const store::KVTPIO& store, int slot) {
  const auto* record = store.projectRecord(slot);
  return record != nullptr && (*record)[store::kProjectLanguage] != 0;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

// Whether an imported document holds anything besides its header, blank
// lines and the footer.
bool hasBodyText(const section::MetaList& elements) {
  for (const section::Element& e : elements) {
    if (e.kind != section::kKindHeader && e.kind != section::kKindFooter && e.kind != section::kKindBlnkFull &&
        e.kind != section::kKindBlnkPart) {
      return true;
    }
  }
  return false;
}

std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from) {
  for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
    if (equalsNoCase(text.substr(i, what.size()), what)) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::string currentTimeText() {
  std::tm tm{};
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &tm);
  return format("%2.2d:%2.2d:%2.2d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int checkAddedFileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > kMaxAddedFileBytes) {
    return kAddedFileTooLarge;
  }
  return 0;
}

std::string causeLine(UserInterface& ui, int code) {
  int resource = 0;
  switch (code) {
    case store::kFileMissing: resource = kResCauseMissing; break;
    case store::kOpenFailed: resource = kResCauseCannotOpen; break;
    case store::kReadFailed: resource = kResCauseReadFailed; break;
    case store::kShortRead: resource = kResAddCauseEmptyOrLarge; break;
    case store::kWriteFailed: resource = kResCauseWriteFailed; break;
    case store::kTableFull: resource = kResAddCauseProjectFull; break;
    default: return {};
  }
  return "\n\n" + withArgs(ui.text(resource), {std::to_string(kMaxAddedFileBytes >> 20)});
}

int sectionInfoForFile(const std::string& path, const std::string* text, store::SectionInfo& info,
                       bool projectFrench) {
  info = store::SectionInfo{};
  info.role = store::kRoleOrdinary;
  const std::string extension = lower(fs::path(path).extension().string());
  info.status = extension == ".mas" || extension == ".sgm" ? store::kStatusMaster : store::kStatusSection;
  setModificationTime(path, info);
  // The header code reads at most 1024 bytes of a file.
  std::string head;
  if (text != nullptr) {
    head = *text;
  } else if (!readHead(path, 1024, head)) {
    return kNoReadableHeader;
  }
  int kind = section::kFileUnknown;
  if (head.size() < section::kMinSectionFileBytes || header::HDRUtils::chkSectionFormat(head, kind) == 0) {
    return kNoReadableHeader;
  }
  const std::string name = fs::path(path).filename().string().substr(0, 63);
  if (kind == section::kFileSgmlMaster) {
    // A master's header comes from its section description, which may lie
    // past the first 1024 bytes: the whole (size-checked) file is read.
    std::string whole;
    if (text != nullptr) {
      whole = *text;
    } else if (!readHead(path, static_cast<std::size_t>(kMaxAddedFileBytes), whole)) {
      return kNoReadableHeader;
    }
    const store::SectionInfo master = sgml::sectionInfoOfFile(whole, name, info.status, projectFrench);
    info.sourceKind = store::kSourceSgmlMaster;
    info.number = master.number;
    info.title = master.title;
    info.sectionDate = master.sectionDate;
  } else if (store::headerToSectionInfo(head, header::decodeLayout(store::unusedSectionEntry().layout), info) != 0) {
    info.sourceKind = static_cast<std::uint32_t>(kind);
  } else {
    info.sourceKind = store::kSourceUnknownForm;
  }
  info.sourceName = name;
  return 0;
}

int addSectionFile(store::KVTPIO& store, int slot, UserInterface& ui, const std::string& path,
                   const std::string* text) {
  std::error_code ec;
  if (text == nullptr && !fs::exists(path, ec)) return 0;
  store::SectionInfo info;
  if (sectionInfoForFile(path, text, info, isFrenchProject(store, slot)) != 0) return kNoReadableHeader;
  int rc = text != nullptr ? store.addSectionBuffer(slot, info, *text, path)
           : checkAddedFileSize(path) != 0 ? kAddedFileTooLarge
                                           : store.addSection(slot, info, path, path);
  if (rc < 0) {
    ui.messageBox(format(kUnableToAdd, path.c_str(), rc) + causeLine(ui, rc), kButtonsOk, kIconWarning);
    return rc;
  }
  projectSizeWarning(store, slot, ui);
  return 0;
}

int projectEntryCount(const store::KVTPIO& store, int slot) {
  const store::ProjectFile* file = store.file(slot);
  return file != nullptr ? file->totalEntries() : 0;
}

void projectSizeWarning(const store::KVTPIO& store, int slot, UserInterface& ui) {
  const int used = projectEntryCount(store, slot);
  if (used > kProjectFullWarningAbove) {
    ui.messageBox(format("Your project is getting full (%d sections); do a SaveAs to save space", used), kButtonsOk,
                  kIconNone);
  }
}

std::string addPreviewText(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "Folder:\r\n\t" + path;
  std::string head;
  if (!readHead(path, 1024, head)) return {};
  int kind = section::kFileUnknown;
  if (head.size() < section::kMinSectionFileBytes) return {};
  if (isMasterDocument(head)) {
    // The preview follows the cursor: only the document's first 4 MB are
    // looked at, enough for the first sections of any master.
    std::string whole;
    if (!readHead(path, std::size_t{4} << 20, whole)) return {};
    std::string error;
    const auto sections = splitMasterDocument(whole, folderOf(path), error, std::size_t{4} << 20);
    std::string out;
    for (std::size_t i = 0; i < sections.size() && i < 40; ++i) {
      out += (i == 0 ? "" : "\r\n") + section::dosToUtf8(sections[i].number + "  " + sections[i].titleEnglish);
    }
    if (sections.size() > 40) out += "\r\n...";
    return out;
  }
  if (header::HDRUtils::chkSectionFormat(head, kind) == 0) return {};
  if (kind == section::kFileSgmlMaster) {
    std::string whole;
    if (!readHead(path, 1 << 20, whole)) return {};
    sgml::SGMLParser parser;
    parser.setBuffer(whole, folderOf(path));
    parser.readSectionInfo();
    const sgml::MasterSectionInfo& d = parser.sectionInfo();
    std::string out = d.number + "\t\t\t\t\t" + d.approvalDate;
    if (!d.titleEnglish.empty() && !d.titleFrench.empty()) {
      out += "\r\nE:" + d.titleEnglish + "\r\nF:" + d.titleFrench;
    } else {
      out += "\r\n" + (d.titleEnglish.empty() ? d.titleFrench : d.titleEnglish);
    }
    return section::dosToUtf8(out);
  }
  header::HDRUtils hdr;
  hdr.setLayout(header::decodeLayout(store::unusedSectionEntry().layout));
  if (hdr.loadHeader(head, true) == 0) return {};
  store::SectionInfo info;
  (void)store::headerToSectionInfo(head, header::decodeLayout(store::unusedSectionEntry().layout), info);
  // A two-language title is two lines of the title box.
  std::string title = hdr.field(header::kFieldTitle);
  std::string out = info.number + "\t\t\t\t\t" + hdr.field(header::kFieldDate);
  const auto brk = title.find(header::kForcedBreak);
  if (brk != std::string::npos) {
    out += "\r\nE:" + title.substr(0, brk) + "\r\nF:" + title.substr(brk + 1);
  } else {
    out += "\r\n" + title;
  }
  std::replace(out.begin(), out.end(), header::kForcedBreak, ' ');
  return section::dosToUtf8(out);
}

// ---- Master documents -----------------------------------------------------------

bool isMasterDocument(std::string_view head) {
  const auto first = head.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  const std::string start = lower(std::string(head.substr(first, 9)));
  if (start.rfind("<kvt>", 0) == 0 || start.rfind("<kvt ", 0) == 0) return true;
  if (start != "<!doctype") return false;
  // "<!DOCTYPE sect>" is one master section.
  const auto name = head.find_first_not_of(" \t\r\n", first + 9);
  return name != std::string_view::npos && !equalsNoCase(head.substr(name, 4), "sect");
}

namespace {

// The external entities a document declares: name -> file.
std::vector<std::pair<std::string, std::string>> entityFiles(std::string_view doc) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t at = 0;
  while ((at = findNoCase(doc, "<!ENTITY", at)) != std::string_view::npos) {
    const std::size_t end = doc.find('>', at);
    if (end == std::string_view::npos) break;
    const std::string_view decl = doc.substr(at + 8, end - at - 8);
    at = end;
    std::size_t p = decl.find_first_not_of(" \t\r\n");
    if (p == std::string_view::npos) continue;
    const std::size_t nameEnd = decl.find_first_of(" \t\r\n", p);
    if (nameEnd == std::string_view::npos) continue;
    const std::string name(decl.substr(p, nameEnd - p));
    const std::size_t system = findNoCase(decl, "SYSTEM", nameEnd);
    if (system == std::string_view::npos) continue;
    const std::size_t q1 = decl.find_first_of("\"'", system + 6);
    if (q1 == std::string_view::npos) continue;
    const std::size_t q2 = decl.find(decl[q1], q1 + 1);
    if (q2 == std::string_view::npos) continue;
    out.emplace_back(name, std::string(decl.substr(q1 + 1, q2 - q1 - 1)));
  }
  return out;
}

// The section's text with its external entity references replaced by the
// files' contents, one level deep (as the masters use them: a section's
// content in a file of its own). A file that cannot be read, or a path
// leaving the document's folder, leaves the reference as it is.
std::string inlineEntities(std::string_view piece, const std::vector<std::pair<std::string, std::string>>& files,
                           const std::string& baseFolder, std::uintmax_t& budget) {
  std::string out;
  std::size_t at = 0;
  while (at < piece.size()) {
    const std::size_t amp = piece.find('&', at);
    if (amp == std::string_view::npos) break;
    const std::size_t semi = piece.find(';', amp);
    out.append(piece.substr(at, amp - at));
    at = amp + 1;
    if (semi == std::string_view::npos || semi - amp > 64) {
      out.push_back('&');
      continue;
    }
    const std::string_view name = piece.substr(amp + 1, semi - amp - 1);
    const auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
    std::string content;
    bool inlined = false;
    if (it != files.end()) {
      const fs::path file = fs::path(it->second).is_absolute() ? fs::path(it->second) : fs::path(baseFolder) / it->second;
      struct stat st {};
      if (::stat(file.c_str(), &st) == 0 && static_cast<std::uintmax_t>(st.st_size) <= budget &&
          readHead(file.string(), static_cast<std::size_t>(budget), content)) {
        budget -= content.size();
        inlined = true;
      }
    }
    if (inlined) {
      out += content;
    } else {
      out.append(piece.substr(amp, semi - amp + 1));
    }
    at = semi + 1;
  }
  if (at < piece.size()) out.append(piece.substr(at));
  return out;
}

}  // namespace

std::vector<MasterDocumentSection> splitMasterDocument(std::string_view document, const std::string& baseFolder,
                                                       std::string& error, std::uintmax_t budget) {
  std::vector<MasterDocumentSection> out;
  const auto files = entityFiles(document);
  // A document that keeps each section in a file of its own names them
  // between its divisions ("&s01355;"): they are put in place first, so
  // that the sections are found; references inside a section follow.
  const std::string expanded = inlineEntities(document, files, baseFolder, budget);
  const std::string_view doc = expanded;
  std::size_t at = 0;
  while ((at = findNoCase(doc, "<sect", at)) != std::string_view::npos) {
    const std::size_t after = at + 5;
    if (after >= doc.size() || (doc[after] != ' ' && doc[after] != '>' && doc[after] != '\t' && doc[after] != '\r' &&
                                doc[after] != '\n')) {
      at = after;
      continue;
    }
    const std::size_t close = findNoCase(doc, "</sect>", after);
    if (close == std::string_view::npos) {
      error = "a section element is not closed";
      break;
    }
    const std::size_t end = close + 7;
    MasterDocumentSection s;
    s.sgml = "<!DOCTYPE sect>\n" + inlineEntities(doc.substr(at, end - at), files, baseFolder, budget) + "\n";
    at = end;
    sgml::SGMLParser parser;
    parser.setBuffer(s.sgml);
    parser.readSectionInfo();
    const sgml::MasterSectionInfo& d = parser.sectionInfo();
    s.number = d.number;
    s.titleEnglish = d.titleEnglish;
    s.titleFrench = d.titleFrench;
    if (s.number.empty()) continue;  // not a section the converter can read
    out.push_back(std::move(s));
  }
  if (out.empty() && error.empty()) error = "it holds no master section";
  if (!out.empty()) error.clear();
  return out;
}

int addMasterDocument(store::KVTPIO& store, int slot, UserInterface& ui, const std::string& path,
                      std::string_view bytes) {
  std::string error;
  const auto sections = splitMasterDocument(bytes, folderOf(path), error);
  if (sections.empty()) {
    ui.messageBox(withArgs(ui.text(kResMasterDocumentEmpty), {path, error}), kButtonsOk, kIconWarning);
    return 0;
  }
  const bool french = isFrenchProject(store, slot);
  std::vector<std::string> items;
  for (const auto& s : sections) {
    const std::string& title = french && !s.titleFrench.empty() ? s.titleFrench : s.titleEnglish;
    items.push_back(section::dosToUtf8(s.number + "  " + title));
  }
  std::vector<bool> chosen(sections.size(), true);
  if (!ui.chooseSeveral(withArgs(ui.text(kResChooseMasterSections), {path}), items, chosen)) return -1;
  const std::string name = fs::path(path).filename().string().substr(0, 63);
  int added = 0;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (i >= chosen.size() || !chosen[i]) continue;
    store::SectionInfo info = sgml::sectionInfoOfFile(sections[i].sgml, name, store::kStatusMaster, french);
    setModificationTime(path, info);
    const int rc = store.addSectionBuffer(slot, info, sections[i].sgml, path);
    if (rc < 0) {
      ui.messageBox(format(kUnableToAdd, (path + " (" + sections[i].number + ")").c_str(), rc) + causeLine(ui, rc),
                    kButtonsOk, kIconWarning);
      break;  // the project is full or cannot be written: the rest would fail alike
    }
    ++added;
  }
  if (added > 0) projectSizeWarning(store, slot, ui);
  return added;
}

// ---- The commands ------------------------------------------------------------------

int addMasterFiles(store::KVTPIO& store, int slot, UserInterface& ui, SystemSettings& settings) {
  FileRequest request;
  request.title = ui.text(kResAddMasterTitle);
  request.folder = settings.text(Setting::AddFilePath);
  request.filter = std::string(kMasterFileFilter);
  request.preview = addPreviewText;
  const std::vector<std::string> files = ui.chooseOpenFiles(request);
  if (files.empty()) return 0;
  if (const std::string folder = folderOf(files.front()); !folder.empty()) {
    settings.setText(Setting::AddFilePath, folder);
  }
  int added = 0;
  std::vector<std::string> notSections;
  for (const std::string& path : files) {
    if (checkAddedFileSize(path) != 0) {
      ui.messageBox(format(kUnableToAdd, path.c_str(), kAddedFileTooLarge) + causeLine(ui, kAddedFileTooLarge),
                    kButtonsOk, kIconWarning);
      continue;
    }
    std::string head;
    if (readHead(path, 1024, head) && isMasterDocument(head)) {
      std::string whole;
      if (!readHead(path, static_cast<std::size_t>(kMaxAddedFileBytes), whole)) {
        ui.messageBox(format(kUnableToAdd, path.c_str(), store::kReadFailed) + causeLine(ui, store::kReadFailed),
                      kButtonsOk, kIconWarning);
        continue;
      }
      const int n = addMasterDocument(store, slot, ui, path, whole);
      if (n > 0) added += n;
      continue;
    }
    const int rc = addSectionFile(store, slot, ui, path);
    if (rc == kNoReadableHeader) notSections.push_back(path);
    if (rc == 0) ++added;
  }
  // AddSectionFile passes over a file without a readable header silently;
  // the person is told once which files were left out and why.
  if (!notSections.empty()) {
    std::string list;
    for (const std::string& f : notSections) list += "\n" + f;
    ui.messageBox(withArgs(ui.text(kResFilesNotSections), {list}), kButtonsOk, kIconInfo);
  }
  return added;
}

int addWordDocument(store::KVTPIO& store, int slot, UserInterface& ui, const std::string& path,
                    convert::DocumentConverter* converter) {
  if (checkAddedFileSize(path) != 0) {
    ui.messageBox(format(kUnableToAdd, path.c_str(), kAddedFileTooLarge) + causeLine(ui, kAddedFileTooLarge),
                  kButtonsOk, kIconWarning);
    return kAddedFileTooLarge;
  }
  const std::string signature = store.projectSignatureLine(slot);
  convert::WordImportMeta import(converter);
  import.setTabFormat(convert::readingOf(signature).tabFormat);
  std::string section;
  if (const int rc = import.importDocument(path, signature, section); rc != convert::kImportOk) {
    std::string text = import.message();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!import.cause().empty()) text += "\n\n" + import.cause();
    ui.messageBox(text, kButtonsOk, kIconWarning);
    return rc < 0 ? rc : -1;
  }
  // An empty document, or one with nothing but a page header, still gets
  // a header from the import (the sample header of a plain text): it
  // would be stored as a section numbered 12345 with no text.
  if (!hasBodyText(import.elements())) {
    ui.messageBox(withArgs(ui.text(kResDocumentWithoutText), {path}), kButtonsOk, kIconWarning);
    return convert::kImportNotConverted;
  }
  const int rc = addSectionFile(store, slot, ui, path, &section);
  if (rc == kNoReadableHeader) {
    // The import always writes a signature line and a header; a document
    // that still gives none is reported rather than dropped.
    ui.messageBox(withArgs(ui.text(kResFilesNotSections), {"\n" + path}), kButtonsOk, kIconInfo);
  }
  return rc;
}

namespace {

// The word processor runs for seconds on a document: it is run beside the
// interface, which keeps answering (and its progress display with its
// Cancel button keeps showing) while it waits.
class ConverterBesideInterface : public convert::DocumentConverter {
 public:
  // `inner` must not be null and must outlive this object.
  ConverterBesideInterface(convert::DocumentConverter* inner, std::function<void()> wait)
      : inner_(*inner), wait_(std::move(wait)) {}
  bool available() override { return inner_.available(); }
  bool toRtf(const std::string& path, std::string& rtf, std::string& cause) override {
    std::atomic<bool> done{false};
    bool ok = false;
    std::thread worker([&] {
      ok = inner_.toRtf(path, rtf, cause);
      done = true;
    });
    while (!done) {
      wait_();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    worker.join();
    return ok;
  }

 private:
  convert::DocumentConverter& inner_;
  std::function<void()> wait_;
};

}  // namespace

int addWordDocuments(store::KVTPIO& store, int slot, UserInterface& ui, SystemSettings& settings,
                     convert::DocumentConverter* converter) {
  FileRequest request;
  request.title = ui.text(kResAddDocumentTitle);
  request.folder = settings.text(Setting::AddMSWordFilePath);
  request.filter = ui.text(kResAddDocumentFilter);
  const std::vector<std::string> files = ui.chooseOpenFiles(request);
  if (files.empty()) return 0;
  if (const std::string folder = folderOf(files.front()); !folder.empty()) {
    settings.setText(Setting::AddMSWordFilePath, folder);
  }
  // Progress with Cancel: shown once the work takes longer than a moment;
  // Cancel stops before the next document.
  ui.beginProgress(ui.text(kResAddingDocuments), static_cast<int>(files.size()));
  int added = 0;
  bool cancelled = false;
  std::size_t current = 0;
  std::unique_ptr<ConverterBesideInterface> beside;
  if (converter != nullptr) {
    beside = std::make_unique<ConverterBesideInterface>(converter, [&] {
      if (!ui.progress(static_cast<int>(current), {})) cancelled = true;
    });
  }
  for (current = 0; current < files.size() && !cancelled; ++current) {
    // The progress line shows titles in the Windows code page.
    const std::string name = section::utf8ToWindows1252(fs::path(files[current]).filename().string());
    if (!ui.progress(static_cast<int>(current), name)) break;
    if (addWordDocument(store, slot, ui, files[current], beside.get()) == 0) ++added;
  }
  ui.progress(static_cast<int>(files.size()), {});
  ui.endProgress();
  return added;
}

}  // namespace kvt::app
