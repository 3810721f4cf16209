#include "app/external_entries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/adding_sections.h"
#include "app/resource_text.h"
#include "section/char_table.h"
#include "store/kvtpio.h"

namespace kvt::app {
namespace {

constexpr std::uint8_t kSelInformation = 0x08;
constexpr std::uint8_t kSelInContents = 0x10;
constexpr std::uint8_t kSelLinkedFile = 0x20;
constexpr std::uint8_t kLanguageBit = 0x01;
constexpr std::uint8_t kLinkExportBit = 0x08;
constexpr std::uint8_t kLinkPrintBit = 0x10;

std::string format(const char* fmt, auto... args) {
  const int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, fmt, args...);
  return out;
}

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The integer read from the start of a text as atoi reads it; large values
// are clamped rather than overflowing.
long readInteger(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\v' || s[i] == '\f')) {
    ++i;
  }
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = std::min(value * 10 + (s[i] - '0'), 1000000000L);
  return negative ? -value : value;
}

void setBit(std::uint8_t& byte, std::uint8_t bit, bool on) {
  byte = static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit);
}

bool isFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool validUtf8WithHighBytes(std::string_view s) {
  bool high = false;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    high = true;
    std::size_t more = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
    } else {
      return false;
    }
    if (i + more >= s.size()) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return high;
}

constexpr const char* kUnableToAdd = "KVTPView: Unable to add section '%s' to the project, rc=%d.";

}  // namespace

ExternalEntryData newExternalEntry() {
  ExternalEntryData d;
  d.dateText = store::stampDate();
  return d;
}

bool sectionNumberValid(std::string_view number) {
  if (number.size() > 5) return false;
  const long value = readInteger(number);
  return value != 0 && value <= 17999;
}

store::SectionInfo newExternalInfo() {
  store::SectionInfo info;
  info.role = store::kRoleExternalEntry;
  info.sourceKind = store::kSourceExternal;
  info.status = store::kStatusExternal;
  return info;
}

void applyExternalEntry(const ExternalEntryData& d, store::SectionInfo& info) {
  setBit(info.selectionBits, kSelInContents, d.inContents);
  if (d.kind == 1 || d.kind == 2) {
    info.pageCount = static_cast<std::uint8_t>(std::clamp(d.pageCount, 0, 255));
    setBit(info.definedMask, kLanguageBit, d.language != 0);
    setBit(info.definedBits, kLanguageBit, d.language == 'F');
    info.number = d.number.substr(0, 5);
    info.sectionDate = d.dateText.substr(0, 15);
    info.title = d.title.substr(0, 79);
    setBit(info.selectionBits, kSelInformation, true);
  } else {
    info.pageCount = 0;
    info.number.clear();
    info.sectionDate.clear();
    info.title.clear();
    setBit(info.selectionBits, kSelInformation, false);
  }
  if (d.kind == 2 || d.kind == 3) {
    info.definedMask |= kLinkExportBit | kLinkPrintBit;
    setBit(info.definedBits, kLinkExportBit, d.linkUse == 1 || d.linkUse == 2);
    setBit(info.definedBits, kLinkPrintBit, d.linkUse == 2 || d.linkUse == 3);
    setBit(info.selectionBits, kSelLinkedFile, true);
  } else {
    setBit(info.selectionBits, kSelLinkedFile, false);
  }
}

ExternalEntryData externalEntryOf(const store::SectionInfo& info, const std::string& linkedPath) {
  ExternalEntryData d;
  const bool information = (info.selectionBits & kSelInformation) != 0;
  const bool linked = (info.selectionBits & kSelLinkedFile) != 0;
  d.kind = information && linked ? 2 : linked ? 3 : 1;
  d.number = info.number;
  d.title = info.title;
  d.dateText = info.sectionDate;
  d.pageCount = info.pageCount;
  if ((info.definedMask & kLanguageBit) != 0) d.language = (info.definedBits & kLanguageBit) != 0 ? 'F' : 'E';
  d.inContents = (info.selectionBits & kSelInContents) != 0;
  if ((info.definedMask & (kLinkExportBit | kLinkPrintBit)) != 0) {
    const bool exportBit = (info.definedBits & kLinkExportBit) != 0;
    const bool printBit = (info.definedBits & kLinkPrintBit) != 0;
    d.linkUse = exportBit && printBit ? 2 : exportBit ? 1 : printBit ? 3 : 0;
  }
  if (d.kind == 2 || d.kind == 3) d.linkedPath = linkedPath;
  return d;
}

ExternalEntryControls externalEntryControls(int kind, int kindChoice, bool listMode, bool editing) {
  ExternalEntryControls c;
  if (editing) {
    c.information = kind == 1 || kind == 2;
    c.linkedPath = kind == 2 || kind == 3;
    c.linkUse = c.linkedPath;
    return c;
  }
  if (kind == 3) {
    c.linkedPath = c.linkedBrowse = c.linkUse = true;
    return c;
  }
  c.kindChoice = true;
  if (kindChoice == 1) {
    c.information = true;
    c.linkedPath = c.linkedBrowse = c.linkUse = true;
    return c;
  }
  c.listModeBox = true;
  c.information = !listMode;
  c.listPath = c.listBrowse = listMode;
  return c;
}

ExternalEntryForm formOf(const ExternalEntryData& d) {
  ExternalEntryForm f;
  f.kindChoice = d.kind == 1 || d.kind == 2 ? d.kind - 1 : -1;
  f.listMode = d.listMode;
  f.number = d.number;
  f.title = d.title;
  f.dateText = d.dateText;
  f.pageText = std::to_string(d.pageCount);
  f.languageChoice = d.language == 'E' ? 1 : d.language == 'F' ? 2 : 0;
  f.inContents = d.inContents;
  f.linkedPath = d.linkedPath;
  f.linkUseChoice = d.linkUse >= 1 && d.linkUse <= 3 ? d.linkUse - 1 : -1;
  f.listPath = d.listPath;
  return f;
}

bool acceptExternalEntry(const ExternalEntryForm& f, bool editing, ExternalEntryData& d, UserInterface& ui) {
  // An entry of the linked file only has no number to give (its fields are
  // disabled), so its edit form is not held on one.
  const bool numberNeeded = editing ? d.kind != 3 : (f.kindChoice == 0 && !f.listMode) || f.kindChoice == 1;
  const std::string number(trim(f.number));
  if (numberNeeded && !sectionNumberValid(number)) {
    ui.messageBox(ui.text(kResInvalidSectionNumber), kButtonsOkCancel, kIconWarning);
    return false;
  }
  // List mode without a list file to read: turning list mode off would add
  // one entry with the number field's text, which was never tested (the
  // field is disabled in list mode), so "00000" or nothing would be stored.
  // The form stays open for a list file to be chosen, or list mode left.
  if (!editing && f.kindChoice == 0 && f.listMode && !isFile(f.listPath)) {
    ui.messageBox("Warning: File of section numbers and titles '" + f.listPath + "' does not exist.", kButtonsOk,
                  kIconWarning);
    return false;
  }
  if (!editing) {
    d.kind = f.kindChoice == 0 ? 1 : f.kindChoice == 1 ? 2 : 0;
    // The list-mode box belongs to the first kind (it is disabled, not
    // cleared, when the second is chosen).
    d.listMode = f.listMode && f.kindChoice == 0;
  }
  d.number = number.substr(0, 5);
  d.dateText = f.dateText.substr(0, 15);
  const long pages = readInteger(f.pageText);
  d.pageCount = pages > 254 ? 255 : static_cast<int>(std::max(pages, 0L));
  d.title = f.title;
  d.language = f.languageChoice == 1 ? 'E' : f.languageChoice == 2 ? 'F' : 0;
  d.inContents = f.inContents;
  d.linkUse = f.linkUseChoice >= 0 && f.linkUseChoice <= 2 ? f.linkUseChoice + 1 : 0;
  if (editing) return true;  // the linked file is shown, not taken back
  d.linkedPath.clear();
  if (!f.linkedPath.empty()) {
    if (isFile(f.linkedPath)) {
      d.linkedPath = f.linkedPath;
    } else {
      ui.messageBox("Warning: External file '" + f.linkedPath + "' does not exist.", kButtonsOk, kIconWarning);
      if (d.kind == 2) d.kind = 1;
    }
  }
  d.listPath = f.listPath;
  if (d.listPath.empty()) {
    d.listMode = false;
  } else if (!isFile(d.listPath)) {
    ui.messageBox("Warning: File of section numbers and titles '" + d.listPath + "' does not exist.", kButtonsOk,
                  kIconWarning);
    d.listMode = false;
  }
  return true;
}

std::string checkBrowsedFile(const std::string& path, UserInterface& ui) {
  if (path.empty()) return {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a named pipe does not hold it
  struct stat st {};
  const bool readable = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (fd >= 0) ::close(fd);
  if (!readable) {
    ui.messageBox("Severe: File is not accessible!", kButtonsOk, kIconError);
    return {};
  }
  if (st.st_size == 0) {
    ui.messageBox("Warning: File is empty!", kButtonsOk, kIconWarning);
    return {};
  }
  return path;
}

int readListFile(const std::string& path, std::string& content) {
  content.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a named pipe does not hold it
  if (fd < 0) return errno == ENOENT ? store::kFileMissing : store::kOpenFailed;
  struct stat st {};
  int rc = store::kStoreOk;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    rc = store::kReadFailed;
  } else if (static_cast<std::size_t>(st.st_size) > kMaxListFileBytes) {
    rc = store::kShortRead;
  } else {
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        rc = store::kReadFailed;
        break;
      }
      if (n == 0) break;
      content.append(buffer, static_cast<std::size_t>(n));
      if (content.size() > kMaxListFileBytes) {
        rc = store::kShortRead;
        break;
      }
    }
  }
  ::close(fd);
  if (rc != store::kStoreOk) {
    content.clear();
    return rc;
  }
  // A list saved by a spreadsheet as UTF-8 starts with a byte-order mark;
  // it would otherwise spoil the first section number.
  if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);
  // A list written on this desktop is UTF-8; titles are kept in the
  // Windows code page.
  if (validUtf8WithHighBytes(content)) content = section::utf8ToWindows1252(content);
  return rc;
}

std::vector<ListStep> readListLines(std::string_view content) {
  std::vector<ListStep> steps;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    ListStep step;
    step.line = lineNumber;
    const char delimiter = line.find('\t') != std::string_view::npos   ? '\t'
                           : line.find(',') != std::string_view::npos ? ','
                           : line.find(' ') != std::string_view::npos ? ' '
                                                                       : '\0';
    if (delimiter == '\0') {
      step.message = format("AddExternal: No delimiter detected on line %d of file, line is ignored.", lineNumber);
      steps.push_back(step);
      continue;
    }
    const std::size_t first = line.find(delimiter);
    const std::size_t last = line.rfind(delimiter);
    step.number = std::string(trim(line.substr(0, first)));
    if (!sectionNumberValid(step.number)) {
      step.message = format("AddExternal: Section number '%s' on line %d of file is invalid, processing stops.",
                            step.number.c_str(), lineNumber);
      steps.push_back(step);
      return steps;
    }
    if (last == first) {
      ListStep note;
      note.line = lineNumber;
      note.message = format(
          "AddExternal: Missing second delimiter on line %d of file between section title and page count, '0' "
          "pages assumed'.",
          lineNumber);
      steps.push_back(note);
    } else {
      const std::string pageText(trim(line.substr(last + 1)));
      const long pages = readInteger(pageText);
      if (pages < 1 || pages > 250) {
        step.message = format("AddExternal: Page count number '%s' on line %d of file is invalid, processing stops.",
                              pageText.c_str(), lineNumber);
        steps.push_back(step);
        return steps;
      }
      step.pages = static_cast<int>(pages);
      step.title = std::string(trim(line.substr(first + 1, last - first - 1)));
    }
    steps.push_back(step);
  }
  return steps;
}

namespace {

// One of the fixed messages, with the file it is about on a second line.
std::string aboutFile(UserInterface& ui, const std::string& message, const std::string& path) {
  return message + "\n\n" + withArgs(ui.text(kResFileLine), {path});
}

bool addFromList(store::KVTPIO& store, int slot, const std::string& listPath, UserInterface& ui) {
  std::string content;
  if (const int rc = readListFile(listPath, content); rc != store::kStoreOk) {
    std::string text = format("KVTPView: Error reading file '%s' to the project, rc=%d.", listPath.c_str(), rc);
    if (rc == store::kShortRead) text += "\n\n" + withArgs(ui.text(kResListFileTooLarge), {std::to_string(kMaxListFileBytes / 1024)});
    ui.messageBox(text, kButtonsOk, kIconWarning);
    ui.messageBox(format(kUnableToAdd, "", rc), kButtonsOk, kIconWarning);
    return false;
  }
  bool stored = false;
  for (const ListStep& step : readListLines(content)) {
    if (!step.message.empty()) {
      ui.messageBox(aboutFile(ui, step.message, listPath), kButtonsOk, kIconWarning);
      continue;
    }
    ExternalEntryData d = newExternalEntry();
    d.kind = 1;
    d.number = step.number;
    d.title = step.title;
    d.pageCount = step.pages;
    d.language = 0;
    d.inContents = true;
    store::SectionInfo info = newExternalInfo();
    applyExternalEntry(d, info);
    info.versionDate = store::stampDate();
    info.versionTime = currentTimeText();
    const int rc = store.addSectionWithoutData(slot, info, "");
    if (rc < 0) {
      if (rc != kNoReadableHeader) {
        ui.messageBox(format(kUnableToAdd, "", rc) + causeLine(ui, rc), kButtonsOk, kIconWarning);
      }
      // The entries stored before stay; the list shows them.
      return stored;
    }
    stored = true;
  }
  projectSizeWarning(store, slot, ui);
  return true;
}

}  // namespace

bool addExternalEntry(store::KVTPIO& store, int slot, UserInterface& ui, std::string& browseFolder) {
  ExternalEntryData d = newExternalEntry();
  if (!ui.editExternalEntry(d, false, browseFolder) || d.kind == 0) return false;
  if (d.listMode) return addFromList(store, slot, d.listPath, ui);
  store::SectionInfo info = newExternalInfo();
  applyExternalEntry(d, info);
  int rc = 0;
  if (d.kind == 2 || d.kind == 3) {
    info.sourceName = std::filesystem::path(d.linkedPath).filename().string().substr(0, 63);
    rc = checkAddedFileSize(d.linkedPath);
    // The store dates the version with the linked file's modification time.
    if (rc == 0) rc = store.addSection(slot, info, d.linkedPath, d.linkedPath);
  } else {
    info.versionDate = store::stampDate();
    info.versionTime = currentTimeText();
    rc = store.addSectionWithoutData(slot, info, "");
  }
  if (rc < 0) {
    if (rc != kNoReadableHeader) {
      const std::string name = d.kind == 1 ? std::string() : d.linkedPath;
      ui.messageBox(format(kUnableToAdd, name.c_str(), rc) + causeLine(ui, rc), kButtonsOk, kIconWarning);
    }
    return false;
  }
  projectSizeWarning(store, slot, ui);
  return true;
}

bool editExternalEntry(store::KVTPIO& store, int handle, UserInterface& ui, std::string& browseFolder) {
  const auto entry = store.sectionEntry(handle);
  if (!entry) return false;
  std::string linked;
  (void)store.readSectionSource(handle, linked);
  ExternalEntryData d = externalEntryOf(entry->info, linked);
  if (!ui.editExternalEntry(d, true, browseFolder)) return false;
  if (d.kind == 0) return false;
  store::SectionInfo info = entry->info;
  applyExternalEntry(d, info);
  if (info == entry->info) return false;
  return store.setSectionInfo(handle, info) == store::kStoreOk;
}

}  // namespace kvt::app
