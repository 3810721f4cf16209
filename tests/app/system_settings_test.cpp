// The system settings: defaults, reading with machine-wide fall-backs,
// writing only what changed, and the rules of single settings.
#include "app/system_settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kvt::app {
namespace {

namespace fs = std::filesystem;
using platform::SettingsStore;

// Answers every message box and records its text.
class RecordingUi : public UserInterface {
 public:
  // Texts are kept in call order, so a test can check both how many boxes a read raised and what
  // each one said. The OK answer is fixed.
  int messageBox(std::string_view text, int, int) override {
    messages.emplace_back(text);
    return kAnswerOk;
  }
  std::vector<std::string> messages;
};

// A store is filled here by loading a real file, so the text takes the same route as a stored
// configuration. One file name serves every call. That works because each call deletes its file
// before it returns, even when two calls stand in one argument list. An empty text gives an empty
// file, which must still load as kLoaded.
SettingsStore storeOf(const std::string& text) {
  const fs::path path = fs::path(::testing::TempDir()) / "kvt-system-settings.conf";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before load() opens it.
  std::ofstream(path, std::ios::binary) << text;
  SettingsStore s;
  // EXPECT, not ASSERT: the fatal form returns without a value and cannot be used in a function
  // that returns a store.
  EXPECT_EQ(s.load(path.string()), SettingsStore::LoadResult::kLoaded);
  fs::remove(path);
  return s;
}

TEST(SystemSettings, Defaults) {
  const SystemSettings s;
  EXPECT_FALSE(s.flag(Setting::EditFitTextInWindow));
  EXPECT_TRUE(s.flag(Setting::EditOpenWindowsFull));
  EXPECT_TRUE(s.flag(Setting::TrackTreeToList));
  EXPECT_EQ(s.integer(Setting::DefaultNewProjectHeaderLayout), 1);
  EXPECT_EQ(s.text(Setting::UILanguage), "English");
  EXPECT_FALSE(s.frenchInterface());
  EXPECT_TRUE(s.divisionTreeGrouping);
  // Folder defaults differ by setting: one starts at the temporary folder, one at the program
  // folder, and SaveFilePath starts empty. The empty one matters for write(), which leaves empty
  // folders out.
  EXPECT_EQ(s.text(Setting::OpenProjectPath), s.temporaryFolder);
  EXPECT_EQ(s.text(Setting::AddFilePath), s.programFolder);
  EXPECT_TRUE(s.text(Setting::SaveFilePath).empty());
  EXPECT_EQ(s.source(Setting::UILanguage), SettingSource::kDefault);
}

TEST(SystemSettings, ReadingRules) {
  struct Case {
    std::string label;
    std::string user;
    std::string machine;
    Setting setting;
    std::int32_t expected;
    SettingSource from;
  };
  const std::vector<Case> cases = {
      {"flag on only for 1", "[Settings]\nEditShowIconBar=dword:00000002\n", "", Setting::EditShowIconBar, 0,
       SettingSource::kUser},
      {"flag 0xFFFF keeps the default", "[Settings]\nEditShowIconBar=dword:0000ffff\n", "", Setting::EditShowIconBar, 1,
       SettingSource::kDefault},
      {"header layout 5 gives 0", "[Settings]\nDefaultNewProjectHeaderLayout=dword:00000005\n", "",
       Setting::DefaultNewProjectHeaderLayout, 0, SettingSource::kUser},
      {"header layout 2 kept", "[Settings]\nDefaultNewProjectHeaderLayout=dword:00000002\n", "",
       Setting::DefaultNewProjectHeaderLayout, 2, SettingSource::kUser},
      {"editor -1 keeps the default", "[Settings]\nDefaultProjectEditor=dword:ffffffff\n", "",
       Setting::DefaultProjectEditor, 0, SettingSource::kDefault},
      {"machine fall-back", "", "[Settings]\nDefaultNewProjectLanguage=dword:00000001\n",
       Setting::DefaultNewProjectLanguage, 1, SettingSource::kMachine},
      {"user wins over machine", "[Settings]\nDefaultNewProjectLanguage=dword:00000000\n",
       "[Settings]\nDefaultNewProjectLanguage=dword:00000001\n", Setting::DefaultNewProjectLanguage, 0,
       SettingSource::kUser},
      {"no fall-back for others", "", "[Settings]\nDefaultFiltertoPrivatePublic=dword:00000002\n",
       Setting::DefaultFiltertoPrivatePublic, 0, SettingSource::kDefault},
      {"wrong kind keeps the default", "[Settings]\nEditOpenWindowsFull=\"off\"\n", "", Setting::EditOpenWindowsFull, 1,
       SettingSource::kDefault},
      {"plain flag", "[settings]\neditshowiconbar=0\n", "", Setting::EditShowIconBar, 0, SettingSource::kUser},
      {"plain machine fall-back", "", "[SETTINGS]\nDefaultNewProjectLanguage = \"1\"\n",
       Setting::DefaultNewProjectLanguage, 1, SettingSource::kMachine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SystemSettings s;
    RecordingUi ui;
    s.read(storeOf(c.user), SettingsStore::LoadResult::kLoaded, storeOf(c.machine), &ui);
    EXPECT_EQ(s.integer(c.setting), c.expected);
    EXPECT_EQ(s.source(c.setting), c.from);
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST(SystemSettings, InterfaceLanguage) {
  struct Case {
    std::string user, machine;
    bool french;
  };
  for (const Case& c : std::vector<Case>{{"[Settings]\nUILanguage=\"french\"\n", "", true},
                                         {"[Settings]\nUILanguage=\"Fr\"\n", "", false},
                                         {"", "[Settings]\nUILanguage=\"FRENCH\"\n", true},
                                         {"[settings]\nuilanguage=French\n", "", true},
                                         {"", "[settings]\nUILANGUAGE=french\n", true},
                                         {"[Settings]\nUILanguage=\"English\"\n", "[Settings]\nUILanguage=\"FRENCH\"\n",
                                          false}}) {
    SCOPED_TRACE(c.user + "|" + c.machine);
    SystemSettings s;
    s.read(storeOf(c.user), SettingsStore::LoadResult::kLoaded, storeOf(c.machine), nullptr);
    EXPECT_EQ(s.frenchInterface(), c.french);
  }
}

TEST(SystemSettings, MachineFailuresAreShownAndDefaultsKept) {
  // A machine-wide file that cannot be read (here a folder where the file
  // belongs): the message names the path and the system's reason.
  const fs::path folder = fs::path(::testing::TempDir()) / "kvt-machine-unreadable.conf";
  fs::create_directories(folder);
  SettingsStore machine;
  const auto result = machine.load(folder.string());
  ASSERT_EQ(result, SettingsStore::LoadResult::kUnreadable);
  SystemSettings s;
  RecordingUi ui;
  s.read(storeOf(""), result, machine, &ui);
  fs::remove_all(folder);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "SYSIO::GetAppRegistryLocalMachineKey: RegOpenKeyEx 'software' failure.\n"
                            "Cannot read DefaultViewLanguage from '" + folder.string() + "': " +
                                std::strerror(EISDIR) + ".");
  EXPECT_EQ(s.text(Setting::UILanguage), "English");

  // A number where a text belongs: the file, its line and the value.
  SystemSettings t;
  RecordingUi ui2;
  const SettingsStore numbers = storeOf("[Settings]\n\nUILanguage=dword:00000001\n");
  t.read(storeOf(""), SettingsStore::LoadResult::kLoaded, numbers, &ui2);
  ASSERT_EQ(ui2.messages.size(), 1u);
  EXPECT_EQ(ui2.messages[0], "SYSIO::GetMyProfileStringFrom_LOCAL_MACHINE: RegQueryValueEx hSecKey failure.\n'" +
                                 numbers.path() + "', line 3 (UILanguage): dword:00000001 is a number, not a text.");
}

// A hand-written user file: read as meant, and an exit that changes
// nothing leaves its lines as they were.
TEST(SystemSettings, HandWrittenUserFileSurvivesTheExitWrite) {
  const std::string text =
      "# my settings\n[settings]\nuilanguage=French\nEditShowIconBar=0\nDefaultNewProjectHeaderLayout=\"2\"\n"
      "ViewDebuggingData=1\nSaveFilePath=/home/spec/projects/\n";
  SettingsStore user = storeOf(text);
  SystemSettings s;
  s.read(user, SettingsStore::LoadResult::kLoaded, SettingsStore(), nullptr);
  EXPECT_TRUE(s.frenchInterface());
  EXPECT_FALSE(s.flag(Setting::EditShowIconBar));
  EXPECT_EQ(s.integer(Setting::DefaultNewProjectHeaderLayout), 2);
  EXPECT_EQ(s.text(Setting::SaveFilePath), "/home/spec/projects/");
  s.write(user);
  const fs::path path = fs::path(::testing::TempDir()) / "kvt-hand-written.conf";
  std::string error;
  ASSERT_TRUE(user.save(path.string(), error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(path);
  // The hand-written lines come first, unchanged; defaults of the values
  // the file did not have follow.
  EXPECT_EQ(written.substr(0, text.size()), text);
}

TEST(SystemSettings, WritesOnlyWhatChanged) {
  // Everything stored already, ViewDebuggingData not yet 1.
  SystemSettings first;
  SettingsStore user;
  // Writing default settings into an empty store gives the baseline in which the values already
  // match.
  first.write(user);
  user.setInt("Settings", "ViewDebuggingData", 0);
  SystemSettings s;
  s.read(user, SettingsStore::LoadResult::kMissing, SettingsStore(), nullptr);
  // The copy is taken before the write, so `user` stays as the state to compare with.
  SettingsStore after = user;
  // No setter was called after the read, yet ViewDebuggingData goes from 0 to 1: write() sets it
  // on its own.
  s.write(after);
  // Only ViewDebuggingData changed: the two stores differ in that value alone.
  EXPECT_EQ(after.getInt("Settings", "ViewDebuggingData"), 1u);
  // Putting the one expected difference back lets the loop compare every setting without an
  // exception.
  after.setInt("Settings", "ViewDebuggingData", 0);
  for (int i = 0; i < static_cast<int>(Setting::Count); ++i) {
    const auto name = settingInfo(static_cast<Setting>(i)).name;
    SCOPED_TRACE(std::string(name));
    // Comparing both as a number and as text covers each setting without asking which kind it is.
    EXPECT_EQ(after.getInt("Settings", name), user.getInt("Settings", name));
    EXPECT_EQ(after.getText("Settings", name), user.getText("Settings", name));
  }
  // Empty folders are not written; a changed one is; UILanguage as a word.
  SystemSettings changed;
  changed.setText(Setting::SaveFilePath, "/home/spec/projects/");
  changed.setText(Setting::UILanguage, "french");
  SettingsStore out;
  changed.write(out);
  EXPECT_EQ(out.getText("Settings", "SaveFilePath"), "/home/spec/projects/");
  EXPECT_FALSE(out.has("Settings", "AddMSWordFilePath"));
  // The language is stored in a fixed spelling: "french" was set, "French" is written.
  EXPECT_EQ(out.getText("Settings", "UILanguage"), "French");
}

TEST(SystemSettings, ResetAndFolderLimit) {
  SystemSettings s;
  s.setFlag(Setting::ViewRemovedSections, true);
  // A folder that is too long is cut to kMaxFolder, not refused.
  s.setText(Setting::SaveFilePath, std::string(300, 'x'));
  EXPECT_EQ(s.text(Setting::SaveFilePath).size(), kMaxFolder);
  s.reset();
  EXPECT_FALSE(s.flag(Setting::ViewRemovedSections));
  EXPECT_TRUE(s.text(Setting::SaveFilePath).empty());
  // Reset brings back the computed default, not an empty text.
  EXPECT_EQ(s.text(Setting::ImportKVT1ProjectPath), s.temporaryFolder);
}

TEST(SystemSettings, UserIdentity) {
  // The result depends on who runs the test and where, so only its form and greatest length are
  // checked.
  const std::string id = userIdentity();
  EXPECT_NE(id.find(" on "), std::string::npos);
  EXPECT_LE(id.size(), 276u);
}

}  // namespace
}  // namespace kvt::app
