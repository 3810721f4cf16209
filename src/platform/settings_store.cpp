/*
 * Holds an INI file as the ordered list of its lines, each tagged with its section and, for a
 * value line, its name. Lookups scan that list and parse the raw text when asked; changes replace,
 * insert or remove lines, which is how text that is not understood can pass from load to save.
 * Nothing reaches the disk before save, and load discards whatever the store held.
 */
#include "platform/settings_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return errno == ENOENT ? LoadResult::kMissing : LoadResult::kUnreadable;
  std::string section;
  std::string raw;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // `raw` is stored before trimming so that indentation survives a save; the trimmed view below
    // only serves to recognise the line.
    Line line{section, "", raw};
    const std::string_view t = trim(raw);
    if (t.size() > kMaxLine) continue;  // an overlong line is junk and dropped
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      section = std::string(t.substr(1, t.size() - 2));
      // The header is tagged with the section it opens, not the one before, so that put also finds
      // a section that has no values yet.
      line.section = section;
    } else if (const auto eq = t.find('='); eq != std::string_view::npos && eq > 0 && t.front() != ';' &&
                                            t.front() != '#') {
      // Not empty, since t starts with a non-blank and eq > 0. That matters because an empty name
      // marks a line as plain text.
      line.name = std::string(trim(t.substr(0, eq)));
    }
    lines_.push_back(std::move(line));
  }
  // A read error ends the loop just as the end of the file does. The half-read lines are dropped,
  // as saving them would cut off the rest of the file.
  if (in.bad()) {
    lines_.clear();
    return LoadResult::kUnreadable;
  }
  return LoadResult::kLoaded;
}

bool SettingsStore::save(const std::string& path, std::string& error) const {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // In the same folder, so that the rename stays within one file system and replaces the old file
  // in a single step. The process id keeps two running programs from writing the same temporary
  // file.
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::string text;
  for (const Line& l : lines_) text.append(l.raw).push_back('\n');
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The call stands before `ok` here and below, so that flush, sync and close still run after a
  // failed write.
  ok = std::fflush(f) == 0 && ok;
  // The bytes must be on the disk before the rename makes them visible, or a power cut could leave
  // an empty file under the real name.
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Matches byte for byte, case included, and the first of several duplicates wins. The pointer
// holds only until lines_ grows or shrinks.
SettingsStore::Line* SettingsStore::find(std::string_view section, std::string_view name) {
  for (Line& l : lines_) {
    if (!l.name.empty() && l.section == section && l.name == name) return &l;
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
  const std::string_view v = valueOf(l->raw);
  // "dword:" and eight digits make 6 + 8 = 14 characters. Eight digits also fill 32 bits exactly,
  // so the shifts below lose nothing: 0000001f gives 1, then 1 * 16 + 15 = 31.
  if (!v.starts_with("dword:") || v.size() != 14) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : v.substr(6)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

std::optional<std::string> SettingsStore::getText(std::string_view section, std::string_view name) const {
  const Line* l = find(section, name);
  if (l == nullptr) return std::nullopt;
  const std::string_view v = valueOf(l->raw);
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    if (v[i] == '\\' && i + 2 < v.size()) ++i;
    out.push_back(v[i]);
  }
  return out;
}

// `raw` is the complete "Name=value" line. An existing entry is overwritten where it stands, which
// keeps the order of the file.
void SettingsStore::put(std::string_view section, std::string_view name, std::string raw) {
  if (Line* l = find(section, name)) {
    l->raw = std::move(raw);
    return;
  }
  // After the section's last line, or in a new section at the end.
  std::size_t at = lines_.size();
  bool sectionSeen = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].section == section) {
      sectionSeen = true;
      // Moves on with each match, so a section split into two blocks gets the new line at the end
      // of the later one.
      at = i + 1;
    }
  }
  if (!sectionSeen) {
    lines_.push_back(Line{std::string(section), "", "[" + std::string(section) + "]"});
    at = lines_.size();
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::string(section), std::string(name), std::move(raw)});
}

void SettingsStore::setInt(std::string_view section, std::string_view name, std::uint32_t value) {
  char buf[24];
  // Padded to eight digits because getInt takes no other length: 31 becomes dword:0000001f.
  std::snprintf(buf, sizeof buf, "dword:%08x", value);
  put(section, name, std::string(name) + "=" + buf);
}

void SettingsStore::setText(std::string_view section, std::string_view name, std::string_view value) {
  put(section, name, std::string(name) + "=" + quoted(value));
}

void SettingsStore::erase(std::string_view section, std::string_view name) {
  // Removes duplicates too; taking out only the first would bring the next one to light in find.
  // The section header has no name and stays.
  std::erase_if(lines_, [&](const Line& l) { return !l.name.empty() && l.section == section && l.name == name; });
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
