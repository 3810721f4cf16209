#include "app/system_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace kvt::app {
namespace {

using platform::kSettingsSection;

// Rows must stand in the order of the Setting enumerators, since lookups cast the enumerator to an
// index. A row left out would still compile: the later rows would shift and the last would be
// blank.
constexpr std::array<SettingInfo, static_cast<std::size_t>(Setting::Count)> kSettings = {{
    {"EditFitTextInWindow", SettingKind::kFlag, 0, false},
    {"EditOpenWindowsFull", SettingKind::kFlag, 1, false},
    {"EditShowIconBar", SettingKind::kFlag, 1, false},
    {"PrintFloatingFooter", SettingKind::kFlag, 0, false},
    {"SuppressRepaginateOnSave", SettingKind::kFlag, 0, false},
    {"ViewRetiredSections", SettingKind::kFlag, 0, false},
    {"TrackTreeToList", SettingKind::kFlag, 1, false},
    {"TrackListToTree", SettingKind::kFlag, 0, false},
    {"ShowUserNameOverUserNumber", SettingKind::kFlag, 0, false},
    {"ViewImportedSections", SettingKind::kFlag, 1, false},
    {"AllowChanges2Imported", SettingKind::kFlag, 1, false},
    {"DefaultViewLanguage", SettingKind::kInteger, 0, true},
    {"ViewSectionsForTranslation", SettingKind::kFlag, 0, false},
    {"DefaultNewProjectLanguage", SettingKind::kInteger, 0, true},
    {"DefaultNewProjectHeaderLayout", SettingKind::kInteger, 1, false},
    {"DefaultFiltertoPrivatePublic", SettingKind::kInteger, 0, false},
    {"PrintAllSeparatorPages", SettingKind::kFlag, 0, false},
    {"AutoOpenHeaderWindow", SettingKind::kFlag, 0, false},
    {"ViewHeaderSectionLayout", SettingKind::kInteger, 0, false},
    {"DefaultProjectEditor", SettingKind::kInteger, 0, false},
    {"OpenLastProject", SettingKind::kFlag, 0, false},
    {"OpenProjectMaximised", SettingKind::kFlag, 0, false},
    {"UILanguage", SettingKind::kText, 0, true},
    {"ViewDebuggingData", SettingKind::kFlag, 0, false},
    {"ViewSaveOverSections", SettingKind::kFlag, 0, false},
    {"ShowDebugHeaderStatusBar", SettingKind::kFlag, 1, false},
    {"ViewRemovedSections", SettingKind::kFlag, 0, false},
    {"AddFilePath", SettingKind::kFolder, 0, false},
    {"AddMSWordFilePath", SettingKind::kFolder, 0, false},
    {"SaveFilePath", SettingKind::kFolder, 0, false},
    {"OpenProjectPath", SettingKind::kFolder, 0, false},
    {"OpenSectionPath", SettingKind::kFolder, 0, false},
    {"ImportKVT1ProjectPath", SettingKind::kFolder, 0, false},
}};

constexpr std::string_view kMachineOpenFailure = "SYSIO::GetAppRegistryLocalMachineKey: RegOpenKeyEx 'software' failure.";
constexpr std::string_view kMachineTextFailure =
    "SYSIO::GetMyProfileStringFrom_LOCAL_MACHINE: RegQueryValueEx hSecKey failure.";

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

// The installed data folder: share/kvt beside the program's bin folder, or
// the source tree's share/ when the program runs from a build.
std::string installedDataFolder() {
  // With the error_code overloads a failed lookup falls through to the next choice instead of
  // throwing. Taking the parent twice turns /opt/kvt/bin/kvt into /opt/kvt, to which share/kvt is
  // added.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = exe.parent_path().parent_path() / "share" / "kvt";
    if (std::filesystem::is_directory(installed, ec)) return withSlash(installed.string());
  }
#ifdef KVT_SOURCE_SHARE_DIR
  return withSlash(KVT_SOURCE_SHARE_DIR);
#else
  return withSlash(std::filesystem::current_path(ec).string());
#endif
}

std::string temporaryFolderPath() {
  // TMP is tried before TMPDIR, and a variable set to an empty text counts as unset.
  for (const char* var : {"TMP", "TMPDIR"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && *v != '\0') return withSlash(v);
  }
  return "/tmp/";
}

}  // namespace

const SettingInfo& settingInfo(Setting s) { return kSettings[static_cast<std::size_t>(s)]; }

// The match is exact, including case. When no row matches, `s` is left untouched, so callers must
// test the result first.
bool settingByName(std::string_view name, Setting& s) {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    if (kSettings[i].name == name) {
      s = static_cast<Setting>(i);
      return true;
    }
  }
  return false;
}

SystemSettings::SystemSettings() { reset(); }

void SystemSettings::reset() {
  std::error_code ec;
  // The folders come before the texts because AddFilePath and the three project and section paths
  // below are copies of them.
  programFolder = installedDataFolder();
  startupFolder = withSlash(std::filesystem::current_path(ec).string());
  temporaryFolder = temporaryFolderPath();
  divisionTreeGrouping = true;
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    values_[i] = kSettings[i].defaultValue;
    texts_[i].clear();
    sources_[i] = SettingSource::kDefault;
  }
  // The table has no column for text defaults, so those that are not empty are set here, after the
  // loop has cleared the texts.
  texts_[index(Setting::UILanguage)] = "English";
  texts_[index(Setting::AddFilePath)] = programFolder;
  for (Setting s : {Setting::OpenProjectPath, Setting::OpenSectionPath, Setting::ImportKVT1ProjectPath}) {
    texts_[index(s)] = temporaryFolder;
  }
}

void SystemSettings::setText(Setting s, std::string_view v) {
  // Only folders are cut, to kMaxFolder bytes; other texts are kept whole.
  texts_[index(s)] = std::string(v.substr(0, settingInfo(s).kind == SettingKind::kFolder ? kMaxFolder : v.size()));
}

// Only the letters a to z are raised, so "french" and "French" both match; any other text, even an
// empty one, means English.
bool SystemSettings::frenchInterface() const {
  std::string upper = text(Setting::UILanguage);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
  return upper == "FRENCH";
}

void SystemSettings::read(const platform::SettingsStore& user, platform::SettingsStore::LoadResult machineResult,
                          const platform::SettingsStore& machine, UserInterface* ui) {
  const bool machineReadable = machineResult != platform::SettingsStore::LoadResult::kUnreadable;
  bool machineFailureShown = false;
  // The message names the file, the line or value, and the reason.
  auto machineFailed = [&](std::string_view message, const std::string& detail) {
    if (ui != nullptr && !machineFailureShown) ui->messageBox(std::string(message) + "\n" + detail, kButtonsOk, kIconError);
    machineFailureShown = true;
  };
  auto unreadable = [&](std::string_view name) {
    return "Cannot read " + std::string(name) + " from '" + machine.path() + "': " + machine.loadError() + ".";
  };
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const SettingInfo& info = kSettings[i];
    const auto s = static_cast<Setting>(i);
    switch (info.kind) {
      case SettingKind::kFlag:
        if (const auto v = user.getInt(kSettingsSection, info.name); v && *v != 0xFFFF) {
          values_[i] = *v == 1 ? 1 : 0;
          sources_[i] = SettingSource::kUser;
        }
        break;
      case SettingKind::kInteger: {
        auto v = user.getInt(kSettingsSection, info.name);
        SettingSource from = SettingSource::kUser;
        if (!v && info.machineFallback) {
          if (!machineReadable) {
            machineFailed(kMachineOpenFailure, unreadable(info.name));
          } else {
            v = machine.getInt(kSettingsSection, info.name);  // unreadable integers keep their default silently
            from = SettingSource::kMachine;
          }
        }
        if (!v || *v == 0xFFFF) break;
        auto value = static_cast<std::int32_t>(*v);
        if (s == Setting::DefaultNewProjectHeaderLayout && value != 1 && value != 2) value = 0;
        if (s == Setting::DefaultProjectEditor && value == -1) break;
        values_[i] = value;
        sources_[i] = from;
        break;
      }
      case SettingKind::kText: {
        if (const auto v = user.getText(kSettingsSection, info.name)) {
          texts_[i] = *v;
          sources_[i] = SettingSource::kUser;
        } else if (!machineReadable) {
          machineFailed(kMachineOpenFailure, unreadable(info.name));
        } else if (const auto m = machine.getText(kSettingsSection, info.name)) {
          texts_[i] = *m;
          sources_[i] = SettingSource::kMachine;
        } else if (machine.has(kSettingsSection, info.name)) {
          // Present but not a text.
          machineFailed(kMachineTextFailure, machine.where(kSettingsSection, info.name) + ": " +
                                                 machine.rawValue(kSettingsSection, info.name) + " is a number, not a text.");
        }
        break;
      }
      case SettingKind::kFolder:
        if (const auto v = user.getText(kSettingsSection, info.name); v && !v->empty()) {
          setText(s, *v);
          sources_[i] = SettingSource::kUser;
        }
        break;
    }
  }
}

// A missing entry differs from any value, so the first write also stores defaults and values that
// came from the machine-wide store. From then on the user's own entry is found first.
void SystemSettings::write(platform::SettingsStore& user) const {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const SettingInfo& info = kSettings[i];
    const auto s = static_cast<Setting>(i);
    // Skipped because its stored value does not depend on the held one; it is written after the
    // loop.
    if (s == Setting::ViewDebuggingData) continue;
    switch (info.kind) {
      case SettingKind::kFlag:
      case SettingKind::kInteger: {
        const auto value = static_cast<std::uint32_t>(values_[i]);
        if (user.getInt(kSettingsSection, info.name) != value) user.setInt(kSettingsSection, info.name, value);
        break;
      }
      case SettingKind::kText: {
        // UILanguage is the table's one text row, so the language is written in a fixed spelling
        // rather than as held: "FRENCH" is stored as "French", "german" as "English".
        const std::string value = frenchInterface() ? "French" : "English";
        if (user.getText(kSettingsSection, info.name) != value) user.setText(kSettingsSection, info.name, value);
        break;
      }
      case SettingKind::kFolder:
        // An empty folder is not written, so whatever the user's store holds for it stays.
        if (!texts_[i].empty() && user.getText(kSettingsSection, info.name) != texts_[i]) {
          user.setText(kSettingsSection, info.name, texts_[i]);
        }
        break;
    }
  }
  const std::string_view debugging = settingInfo(Setting::ViewDebuggingData).name;
  if (user.getInt(kSettingsSection, debugging) != 1u) user.setInt(kSettingsSection, debugging, 1);
}

std::string userIdentity() {
  const char* user = std::getenv("USER");
  std::string name = user != nullptr && *user != '\0' ? user : "";
  if (name.empty()) {
    // The password database is asked only when USER is unset or empty; "unknown" covers a user
    // without an entry.
    const passwd* pw = ::getpwuid(::getuid());
    name = pw != nullptr && pw->pw_name != nullptr ? pw->pw_name : "unknown";
  }
  char host[HOST_NAME_MAX + 1] = {};
  // The zeroed buffer is one byte longer than the size passed, so the text stays terminated even
  // if the name is cut. A failure leaves the host empty, as in "ann on ".
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  std::string identity = name + " on " + host;
  if (identity.size() > 276) identity.resize(276);
  return identity;
}

}  // namespace kvt::app
