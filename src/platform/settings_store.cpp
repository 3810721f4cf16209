#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace kvt::platform {
namespace {

constexpr std::size_t kMaxLine = 4096;  // longer lines are junk, not values

// Unset and empty variables both read as "", which lets the path functions fall through to their
// next choice.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

std::string settingsFile(std::string folder) {
  return folder + "/" + std::string(kCompanyKey) + "/" + std::string(kApplicationName) + ".conf";
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Escapes what getText unescapes: C:\a is stored as "C:\\a". Line breaks are the exception; they
// come back as spaces.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    if (c == '\n' || c == '\r') c = ' ';  // a value never spans lines
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// `raw` must hold a '=', which is so for a line that has a name. The first one splits it, so a
// value may contain more. The result points into `raw` and dies with it.
std::string_view valueOf(const std::string& raw) {
  const auto eq = raw.find('=');
  return trim(std::string_view(raw).substr(eq + 1));
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool isQuoted(std::string_view v) { return v.size() >= 2 && v.front() == '"' && v.back() == '"'; }

// A value's text: a quoted one unescaped, a bare one as it stands.
std::string unquoted(std::string_view v) {
  if (!isQuoted(v)) return std::string(v);
  std::string out;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    if (v[i] == '\\' && i + 2 < v.size()) ++i;
    out.push_back(v[i]);
  }
  return out;
}

std::optional<std::uint32_t> hexDword(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// A decimal number, signed or not, within 32 bits (a negative one as its
// two's complement, as the registry keeps it).
std::optional<std::uint32_t> decimal(std::string_view v) {
  bool negative = false;
  if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
    negative = v.front() == '-';
    v.remove_prefix(1);
  }
  if (v.empty() || v.size() > 10) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (negative ? n > 0x80000000ull : n > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(negative ? (~n + 1) & 0xFFFFFFFFull : n);
}

bool isDword(std::string_view v) { return v.size() > 6 && sameName(v.substr(0, 6), "dword:"); }

// The file a path names, symbolic links followed (a dangling one to the
// file it would create).
std::string linkTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  std::error_code ec;
  for (int depth = 0; depth < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++depth) {
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p.string();
}

}  // namespace

std::string userSettingsPath() {
  std::string base = env("KVT_CONFIG_HOME");
  if (base.empty()) base = env("XDG_CONFIG_HOME");
  if (base.empty()) base = env("HOME") + "/.config";
  return settingsFile(base);
}

std::string systemSettingsPath() {
  std::string base = env("KVT_SYSTEM_CONFIG_DIR");
  if (base.empty()) base = "/etc/xdg";
  return settingsFile(base);
}

SettingsStore::LoadResult SettingsStore::load(const std::string& path) {
  lines_.clear();
  path_ = path;
  loadError_.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return LoadResult::kMissing;
    loadError_ = std::strerror(errno);
    return LoadResult::kUnreadable;
  }
  std::string text;
  struct stat st {};
  int failure = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  char chunk[65536];
  while (failure == 0) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = errno;
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (failure != 0) {
    loadError_ = std::strerror(failure);
    return LoadResult::kUnreadable;
  }

  std::string section;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line{section, "", raw, number};
    const std::string_view t = trim(raw);
    if (t.size() > kMaxLine) continue;  // an overlong line is junk and dropped
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      section = std::string(trim(t.substr(1, t.size() - 2)));
      line.section = section;
    } else if (const auto eq = t.find('='); eq != std::string_view::npos && eq > 0 && t.front() != ';' &&
                                            t.front() != '#') {
      std::string_view name = trim(t.substr(0, eq));
      if (isQuoted(name)) name = name.substr(1, name.size() - 2);  // "Name"="value", as registry exports
      line.name = std::string(name);
    }
    lines_.push_back(std::move(line));
  }
  return LoadResult::kLoaded;
}

bool SettingsStore::save(const std::string& path, std::string& error) const {
  // Through a symbolic link to its target, so that the link stays a link.
  const std::string target = linkTarget(path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
  auto fail = [&](int code) {
    error = "cannot write '" + path + "'" + (target != path ? " (link to '" + target + "')" : std::string()) + ": " +
            std::strerror(code);
    return false;
  };
  struct stat st {};
  const bool existed = ::stat(target.c_str(), &st) == 0;
  const std::string temp = target + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fail(errno);
  std::string text;
  for (const Line& l : lines_) text.append(l.raw).push_back('\n');
  int failure = 0;
  // The file keeps the permissions it was given (a settings file made
  // private stays private).
  if (existed && ::fchmod(fd, st.st_mode & 07777) != 0) failure = errno;
  std::size_t written = 0;
  while (failure == 0 && written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) failure = n < 0 ? errno : EIO;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && std::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    std::remove(temp.c_str());
    return fail(failure);
  }
  return true;
}

std::string SettingsStore::where(std::string_view section, std::string_view name) const {
  const Line* l = find(section, name);
  std::string out = "'" + path_ + "'";
  if (l != nullptr && l->number > 0) out += ", line " + std::to_string(l->number);
  return out + " (" + std::string(l != nullptr ? std::string_view(l->name) : name) + ")";
}

std::string SettingsStore::rawValue(std::string_view section, std::string_view name) const {
  const Line* l = find(section, name);
  return l != nullptr ? std::string(valueOf(l->raw)) : std::string();
}

SettingsStore::Line* SettingsStore::find(std::string_view section, std::string_view name) {
  for (Line& l : lines_) {
    if (!l.name.empty() && sameName(l.section, section) && sameName(l.name, name)) return &l;
  }
  return nullptr;
}

const SettingsStore::Line* SettingsStore::find(std::string_view section, std::string_view name) const {
  return const_cast<SettingsStore*>(this)->find(section, name);
}

bool SettingsStore::has(std::string_view section, std::string_view name) const { return find(section, name) != nullptr; }

std::optional<std::uint32_t> SettingsStore::getInt(std::string_view section, std::string_view name) const {
  const Line* l = find(section, name);
  if (l == nullptr) return std::nullopt;
  std::string_view v = valueOf(l->raw);
  if (isQuoted(v)) v = trim(v.substr(1, v.size() - 2));
  if (isDword(v)) return hexDword(v.substr(6));
  return decimal(v);
}

std::optional<std::string> SettingsStore::getText(std::string_view section, std::string_view name) const {
  const Line* l = find(section, name);
  if (l == nullptr) return std::nullopt;
  const std::string_view v = valueOf(l->raw);
  if (isDword(v)) return std::nullopt;  // a number, not a text
  return unquoted(v);
}

void SettingsStore::put(std::string_view section, std::string_view name, std::string value) {
  if (Line* l = find(section, name)) {
    // Keeps the name as the file spells it, and its quotes.
    const std::string_view t = trim(l->raw);
    l->raw = std::string(t.substr(0, t.find('='))) + "=" + value;
    l->number = 0;
    return;
  }
  // After the section's last line, or in a new section at the end.
  std::size_t at = lines_.size();
  bool sectionSeen = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (sameName(lines_[i].section, section)) {
      sectionSeen = true;
      at = i + 1;
    }
  }
  if (!sectionSeen) {
    lines_.push_back(Line{std::string(section), "", "[" + std::string(section) + "]"});
    at = lines_.size();
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                Line{std::string(section), std::string(name), std::string(name) + "=" + value});
}

void SettingsStore::setInt(std::string_view section, std::string_view name, std::uint32_t value) {
  char buf[24];
  const Line* l = find(section, name);
  const std::string_view old = l != nullptr ? valueOf(l->raw) : std::string_view();
  if (l != nullptr && !isDword(old) && decimal(isQuoted(old) ? old.substr(1, old.size() - 2) : old)) {
    // A number written in decimal by hand stays in decimal.
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(static_cast<std::int32_t>(value)));
    put(section, name, isQuoted(old) ? "\"" + std::string(buf) + "\"" : std::string(buf));
    return;
  }
  std::snprintf(buf, sizeof buf, "dword:%08x", value);
  put(section, name, buf);
}

void SettingsStore::setText(std::string_view section, std::string_view name, std::string_view value) {
  const Line* l = find(section, name);
  const std::string_view old = l != nullptr ? valueOf(l->raw) : std::string_view();
  // A bare text stays bare while it reads back the same.
  const bool bare = l != nullptr && !old.empty() && !isQuoted(old) && !value.empty() && trim(value) == value &&
                    value.front() != '"' && value.find_first_of("\r\n") == std::string_view::npos &&
                    !isDword(value);
  put(section, name, bare ? std::string(value) : quoted(value));
}

void SettingsStore::erase(std::string_view section, std::string_view name) {
  std::erase_if(lines_, [&](const Line& l) {
    return !l.name.empty() && sameName(l.section, section) && sameName(l.name, name);
  });
}

std::vector<std::string> SettingsStore::recentFiles() const {
  std::vector<std::string> files;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    // Empty or missing slots are skipped, so File1 and File3 alone come back as entries 0 and 1.
    if (auto f = getText(kRecentFileSection, "File" + std::to_string(i)); f && !f->empty()) files.push_back(*f);
  }
  return files;
}

void SettingsStore::setRecentFiles(const std::vector<std::string>& files) {
  // Visits every slot, so that a shorter list also clears the old tail: three files erase File4 to
  // File8. Files past the eighth are not stored.
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const std::string name = "File" + std::to_string(i);
    if (static_cast<std::size_t>(i) <= files.size()) {
      setText(kRecentFileSection, name, files[static_cast<std::size_t>(i - 1)]);
    } else {
      erase(kRecentFileSection, name);
    }
  }
}

}  // namespace kvt::platform
