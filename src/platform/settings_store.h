// A key-value settings store kept in an INI file: our stand-in for the
// registry's per-user and machine-wide application keys.
//
// File format: "[Section]" lines, then "Name=value" lines. Integers are
// written as "dword:XXXXXXXX" (eight hex digits, as registry exports do),
// texts in double quotes with \\ and \" escaped. Lines that are not
// understood are kept when the file is written again but never read as
// values; a value of the wrong kind reads as missing.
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

  // Reads a settings file. A missing file is an empty store.
  LoadResult load(const std::string& path);
  // Writes the whole file to a temporary file beside it and renames it into
  // place (creating the folder). False with `error` set on failure.
  bool save(const std::string& path, std::string& error) const;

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
  };
  Line* find(std::string_view section, std::string_view name);
  const Line* find(std::string_view section, std::string_view name) const;
  void put(std::string_view section, std::string_view name, std::string raw);

  std::vector<Line> lines_;
};

}  // namespace kvt::platform
