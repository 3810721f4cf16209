// A key-value settings store kept in an INI file: our stand-in for the
// registry's per-user and machine-wide application keys.
//
// File format: "[Section]" lines, then "Name=value" lines. Section and
// value names match without regard to case, as registry keys do; a name
// may be written in double quotes. Integers are read from "dword:" and one
// to eight hex digits (as registry exports write them) or from a decimal
// number, quoted or not; texts from a double-quoted value (\\ and \"
// escaped) or from the bare rest of the line. We write integers as
// "dword:XXXXXXXX" and texts quoted, but a value already in the file keeps
// its name's spelling and its plain form. Lines that are not understood are
// kept when the file is written again but never read as values; a value of
// the wrong kind reads as missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::platform {

inline constexpr std::string_view kCompanyKey = "ZUR";
inline constexpr std::string_view kApplicationName = "KVT-Edit Professional";
inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::string_view kRecentFileSection = "Recent File List";
inline constexpr int kRecentFileCount = 8;

// The per-user settings file: $KVT_CONFIG_HOME, else $XDG_CONFIG_HOME,
// else ~/.config, then "ZUR/KVT-Edit Professional.conf".
std::string userSettingsPath();
// The machine-wide, read-only settings file: $KVT_SYSTEM_CONFIG_DIR, else
// /etc/xdg, then "ZUR/KVT-Edit Professional.conf".
std::string systemSettingsPath();

class SettingsStore {
 public:
  enum class LoadResult { kLoaded, kMissing, kUnreadable };

  // Reads a settings file. A missing file is an empty store. The path and,
  // for an unreadable file, the system's reason are kept for messages.
  LoadResult load(const std::string& path);
  // Writes the whole file to a temporary file beside it and renames it into
  // place (creating the folder). A symbolic link is written through to its
  // target; an existing file keeps its permission bits. False with `error`
  // (naming the file and the reason) set on failure.
  bool save(const std::string& path, std::string& error) const;

  const std::string& path() const { return path_; }
  // Why the last load() found the file unreadable; empty otherwise.
  const std::string& loadError() const { return loadError_; }
  // Where a value stands, for messages: "'PATH', line N (Name)"; without
  // the line for a value not read from the file.
  std::string where(std::string_view section, std::string_view name) const;
  // The value as written after "=", for messages; empty when missing.
  std::string rawValue(std::string_view section, std::string_view name) const;

  std::optional<std::uint32_t> getInt(std::string_view section, std::string_view name) const;
  std::optional<std::string> getText(std::string_view section, std::string_view name) const;
  void setInt(std::string_view section, std::string_view name, std::uint32_t value);
  void setText(std::string_view section, std::string_view name, std::string_view value);
  void erase(std::string_view section, std::string_view name);
  bool has(std::string_view section, std::string_view name) const;

  // The recent-file list: "File1".."File8" of "Recent File List".
  std::vector<std::string> recentFiles() const;
  void setRecentFiles(const std::vector<std::string>& files);

 private:
  struct Line {
    std::string section;  // the section the line belongs to
    std::string name;     // empty: not a value line (kept as text)
    std::string raw;      // the line as read or as it will be written
    int number = 0;       // line number in the file as read; 0 for new lines
  };
  Line* find(std::string_view section, std::string_view name);
  const Line* find(std::string_view section, std::string_view name) const;
  // Sets the value text after "=" of a line, adding the line when missing.
  void put(std::string_view section, std::string_view name, std::string value);

  std::vector<Line> lines_;
  std::string path_;
  std::string loadError_;
};

}  // namespace kvt::platform
