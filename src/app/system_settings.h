// The system settings: the user's preferences for the whole program, one
// object for the life of the process. Filled with defaults, read from the
// user's settings (some values falling back to the machine-wide ones),
// edited, and written back at exit (only what changed).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/user_interface.h"
#include "platform/settings_store.h"

namespace kvt::app {

// Stored settings, in the order of the settings table.
enum class Setting : int {
  EditFitTextInWindow,
  EditOpenWindowsFull,
  EditShowIconBar,
  PrintFloatingFooter,
  SuppressRepaginateOnSave,
  ViewRetiredSections,
  TrackTreeToList,
  TrackListToTree,
  ShowUserNameOverUserNumber,
  ViewImportedSections,
  AllowChanges2Imported,
  DefaultViewLanguage,
  ViewSectionsForTranslation,
  DefaultNewProjectLanguage,
  DefaultNewProjectHeaderLayout,
  DefaultFiltertoPrivatePublic,
  PrintAllSeparatorPages,
  AutoOpenHeaderWindow,
  ViewHeaderSectionLayout,
  DefaultProjectEditor,
  OpenLastProject,
  OpenProjectMaximised,
  UILanguage,
  ViewDebuggingData,
  ViewSaveOverSections,
  ShowDebugHeaderStatusBar,
  ViewRemovedSections,
  AddFilePath,
  AddMSWordFilePath,
  SaveFilePath,
  OpenProjectPath,
  OpenSectionPath,
  ImportKVT1ProjectPath,
  Count,
};

enum class SettingKind { kFlag, kInteger, kText, kFolder };
// Where a value came from.
enum class SettingSource { kDefault, kUser, kMachine };

struct SettingInfo {
  std::string_view name;
  SettingKind kind;
  std::int32_t defaultValue;  // flags and integers
  bool machineFallback;       // read from the machine-wide store when the user has none
};

const SettingInfo& settingInfo(Setting s);
// The setting of a stored name; false when there is none.
bool settingByName(std::string_view name, Setting& s);

inline constexpr std::size_t kMaxFolder = 255;

class SystemSettings {
 public:
  // Defaults, with the folders worked out for this machine.
  SystemSettings();

  // Every setting back to its default; derived values worked out again.
  void reset();

  // Reads the user's values and the machine-wide fall-backs. Failures of
  // the machine-wide store are shown through `ui` (when given) and keep the
  // defaults; missing user values keep the defaults silently.
  void read(const platform::SettingsStore& user, platform::SettingsStore::LoadResult machineResult,
            const platform::SettingsStore& machine, UserInterface* ui);
  // Writes what differs from the stored values into `user`, then
  // ViewDebuggingData as 1.
  void write(platform::SettingsStore& user) const;

  bool flag(Setting s) const { return values_[index(s)] == 1; }
  std::int32_t integer(Setting s) const { return values_[index(s)]; }
  const std::string& text(Setting s) const { return texts_[index(s)]; }
  SettingSource source(Setting s) const { return sources_[index(s)]; }

  void setFlag(Setting s, bool on) { values_[index(s)] = on ? 1 : 0; }
  void setInteger(Setting s, std::int32_t v) { values_[index(s)] = v; }
  void setText(Setting s, std::string_view v);

  // The user interface language from UILanguage: true for French.
  bool frenchInterface() const;

  // Values kept with the settings but not stored.
  bool divisionTreeGrouping = true;
  std::string programFolder;   // installed data folder, ending in "/"
  std::string startupFolder;   // working folder at start-up, ending in "/"
  std::string temporaryFolder; // TMP, else TMPDIR, else /tmp, ending in "/"

 private:
  static std::size_t index(Setting s) { return static_cast<std::size_t>(s); }

  std::array<std::int32_t, static_cast<std::size_t>(Setting::Count)> values_{};
  std::array<std::string, static_cast<std::size_t>(Setting::Count)> texts_;
  std::array<SettingSource, static_cast<std::size_t>(Setting::Count)> sources_{};
};

// "user on host", at most 276 characters.
std::string userIdentity();

}  // namespace kvt::app
