#include "editor/index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kvt::editor {
namespace {

constexpr std::array<std::string_view, 14> kRunModeNames = {
    "EDITOR", "REPLACE", "UPSTDS", "SPELL",   "PRINT",   "DROPSPEC", "DROPOPT",
    "REFORM", "RENUMB",  "SEPAR_Y", "SEPAR_N", "UNSEPAR", "EXECFILE", "PRINTOLE"};
constexpr std::array<std::string_view, 3> kEditorNames = {"KVTEDIT", "MICROSWORD", "PRINTAPPVIAOLE"};

template <typename T>
bool decimal(std::string_view s, T& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::string_view editorKindName(EditorKind kind) {
  const int i = static_cast<int>(kind);
  return i >= 0 && i < 3 ? kEditorNames[static_cast<std::size_t>(i)] : std::string_view();
}

EditorKind editorKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kEditorNames.size(); ++i) {
    if (kEditorNames[i] == name) return static_cast<EditorKind>(i);
  }
  return EditorKind::kUnknown;
}

std::string_view runModeName(RunMode mode) { return kRunModeNames[static_cast<std::size_t>(mode)]; }

bool runModeFromName(std::string_view name, RunMode& mode) {
  for (std::size_t i = 0; i < kRunModeNames.size(); ++i) {
    if (kRunModeNames[i] == name) {
      mode = static_cast<RunMode>(i);
      return true;
    }
  }
  return false;
}

std::string formatIndexLine(const IndexLine& l) {
  char head[96];
  std::snprintf(head, sizeof head, "%8.8X %1.1d %2.2d %2.2d ", static_cast<unsigned>(l.handle) & 0xFFFFu, l.slot,
                l.block, l.entry);
  return head + l.editorName + ' ' + l.runModeName + ' ' + l.language + ' ' + std::to_string(l.dataLength) + ' ' +
         l.dataReference + "\r\n";
}

bool decodeIndexLine(std::string_view text, IndexLine& out) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (fields.size() < 8) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t space = line.find(' ', at);
    if (space == std::string_view::npos) break;
    fields.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  while (at < line.size() && line[at] == ' ') ++at;
  if (fields.size() < 8 || at >= line.size()) return false;
  IndexLine l;
  unsigned handle = 0;
  const auto h = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), handle, 16);
  if (h.ec != std::errc() || h.ptr != fields[0].data() + fields[0].size()) return false;
  if (!decimal(fields[1], l.slot) || !decimal(fields[2], l.block) || !decimal(fields[3], l.entry) ||
      !decimal(fields[7], l.dataLength)) {
    return false;
  }
  // The section is named by slot, block and entry: out of their ranges the
  // line names no section at all.
  if (l.slot < 1 || l.slot > 8 || l.block < 1 || l.block > 16 || l.entry < 1 || l.entry > 64) return false;
  l.handle = static_cast<int>(handle & 0xFFFFu);
  l.editorName = std::string(fields[4]);
  l.runModeName = std::string(fields[5]);
  l.language = std::string(fields[6]);
  l.dataReference = std::string(line.substr(at));
  out = std::move(l);
  return true;
}

std::string newIndexFileName(const std::string& folder, std::string_view extension, std::string& error) {
  std::string pattern = folder;
  if (!pattern.empty() && pattern.back() != '/') pattern += '/';
  pattern += "ZORXXXXXX";
  pattern += extension;
  const int fd = ::mkostemps(pattern.data(), static_cast<int>(extension.size()), O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return {};
  }
  ::close(fd);
  return pattern;
}

bool writeIndexFile(const std::string& path, const IndexLine& line, std::string& error, int& errorNumber) {
  // A read-only file of the same name (left by an earlier run of mode 12)
  // is made writable first.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
    (void)::chmod(path.c_str(), st.st_mode | S_IWUSR);
  }
  const std::string text = formatIndexLine(line);
  // O_NOFOLLOW: a link put at the name is not written through.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool ok = fd >= 0;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) {
    errorNumber = errno;
    error = std::strerror(errno);
    return false;
  }
  (void)::chmod(path.c_str(), 0400);
  return true;
}

void deleteIndexFile(const std::string& path) {
  if (path.empty()) return;
  (void)::chmod(path.c_str(), 0600);
  (void)::unlink(path.c_str());
}

}  // namespace kvt::editor
