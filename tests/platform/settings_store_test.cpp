// The INI settings store: values of both kinds, junk, and whole-file writes.
#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kvt::platform {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process: the tests may run side by side.
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-settings-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& text) {
    const std::string path = (dir_ / "s.conf").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(SettingsStoreTest, ReadsIntegersAndTextsAndIgnoresJunk) {
  SettingsStore s;
  ASSERT_EQ(s.load(write("junk without equals\n[Settings]\r\n"
                         "EditShowIconBar=dword:00000001\n"
                         "UILanguage=\"French \\\"Canada\\\"\"\n"
                         "Word=dword:0000000g\n"
                         "Long=dword:000000001\n"
                         "; comment=dword:00000001\n"
                         "[Other]\nEditShowIconBar=dword:00000000\n")),
            SettingsStore::LoadResult::kLoaded);
  EXPECT_EQ(s.getInt("Settings", "EditShowIconBar"), 1u);
  EXPECT_EQ(s.getInt("Other", "EditShowIconBar"), 0u);
  EXPECT_EQ(s.getText("Settings", "UILanguage"), "French \"Canada\"");
  // Wrong kinds and malformed values read as missing.
  EXPECT_FALSE(s.getInt("Settings", "UILanguage"));
  EXPECT_FALSE(s.getText("Settings", "EditShowIconBar"));
  EXPECT_FALSE(s.getInt("Settings", "Word"));
  EXPECT_FALSE(s.getInt("Settings", "Long"));
  EXPECT_FALSE(s.getInt("Settings", "; comment"));
  EXPECT_FALSE(s.getInt("Settings", "Missing"));
}

// What an administrator writes in a plain INI file reads as it means.
TEST_F(SettingsStoreTest, ReadsHandWrittenValues) {
  SettingsStore s;
  ASSERT_EQ(s.load(write("[settings]\n"
                         "uilanguage=French\n"
                         "EditShowIconBar=0\n"
                         "  DefaultViewLanguage = \"1\"  \n"
                         "\"ViewRetiredSections\"=dword:1\n"
                         "DefaultProjectEditor=-1\n"
                         "SaveFilePath=C:\\Temp\\\n"
                         "Flag=yes\n"
                         "Big=4294967296\n"
                         "[ Recent File List ]\nFILE1=/p/a.spp\n")),
            SettingsStore::LoadResult::kLoaded);
  struct IntCase {
    std::string name;
    std::optional<std::uint32_t> value;
  };
  for (const IntCase& c : std::vector<IntCase>{{"EditShowIconBar", 0u},
                                               {"DEFAULTVIEWLANGUAGE", 1u},
                                               {"ViewRetiredSections", 1u},
                                               {"DefaultProjectEditor", 0xFFFFFFFFu},
                                               {"Flag", std::nullopt},
                                               {"Big", std::nullopt},
                                               {"UILanguage", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.getInt("Settings", c.name), c.value);
  }
  EXPECT_EQ(s.getText("Settings", "UILanguage"), "French");
  EXPECT_EQ(s.getText("SETTINGS", "SaveFilePath"), "C:\\Temp\\");
  EXPECT_EQ(s.recentFiles(), std::vector<std::string>{"/p/a.spp"});
}

TEST_F(SettingsStoreTest, MissingAndUnreadableFiles) {
  SettingsStore s;
  EXPECT_EQ(s.load((dir_ / "none.conf").string()), SettingsStore::LoadResult::kMissing);
  EXPECT_EQ(s.load(dir_.string()), SettingsStore::LoadResult::kUnreadable);  // a folder
  EXPECT_EQ(s.path(), dir_.string());
  EXPECT_EQ(s.loadError(), std::strerror(EISDIR));
}

TEST_F(SettingsStoreTest, WritesWholeFileKeepingUnknownLines) {
  const std::string path = write("# written by hand\n[Settings]\nA=dword:00000001\n[Recent File List]\nFile1=\"/x.spp\"\n");
  SettingsStore s;
  ASSERT_EQ(s.load(path), SettingsStore::LoadResult::kLoaded);
  // An existing key is changed where it stands, and the number is written as eight lower-case
  // digits: 0x2A becomes 0000002a.
  s.setInt("Settings", "A", 0x2A);
  // Backslashes are doubled in the file and undone on loading, so the final backslash cannot be
  // taken for an escape of the closing quote.
  s.setText("Settings", "Path", "C:\\Temp\\");
  s.setInt("New Section", "B", 7);
  std::string error;
  ASSERT_TRUE(s.save(path, error)) << error;
  // The new key Path goes to the end of its own section, ahead of [Recent File List], while a new
  // section goes to the end of the file. The comment line and the untouched entries keep their
  // places.
  EXPECT_EQ(read(path),
            "# written by hand\n[Settings]\nA=dword:0000002a\nPath=\"C:\\\\Temp\\\\\"\n[Recent File List]\n"
            "File1=\"/x.spp\"\n[New Section]\nB=dword:00000007\n");
  SettingsStore again;
  ASSERT_EQ(again.load(path), SettingsStore::LoadResult::kLoaded);
  EXPECT_EQ(again.getText("Settings", "Path"), "C:\\Temp\\");
  // Nothing but the file itself is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A write changes only the values it sets, in the file's own spelling
// and form, keeps the file's permissions and writes through a link.
TEST_F(SettingsStoreTest, WriteKeepsHandWrittenFileModeAndLink) {
  const std::string target = write("; kept\n[settings]\nuilanguage=French\nEditShowIconBar=0\n"
                                   "\"DefaultViewLanguage\"=\"1\"\nOther=x\n");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  const fs::path link = dir_ / "link.conf";
  fs::create_symlink("s.conf", link);
  SettingsStore s;
  ASSERT_EQ(s.load(link.string()), SettingsStore::LoadResult::kLoaded);
  s.setText("Settings", "UILanguage", "English");
  s.setInt("Settings", "EditShowIconBar", 1);
  s.setInt("Settings", "DefaultViewLanguage", 2);
  s.setText("Settings", "SaveFilePath", " /spaced ");
  std::string error;
  ASSERT_TRUE(s.save(link.string(), error)) << error;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(read(target),
            "; kept\n[settings]\nuilanguage=English\nEditShowIconBar=1\n\"DefaultViewLanguage\"=\"2\"\nOther=x\n"
            "SaveFilePath=\" /spaced \"\n");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Only the file and the link are left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(SettingsStoreTest, SaveCreatesTheFolderAndFailsCleanly) {
  SettingsStore s;
  s.setInt("Settings", "A", 1);
  std::string error;
  // The ZUR folder does not exist yet, so save() has to create it.
  const std::string nested = (dir_ / "ZUR" / "KVT-Edit Professional.conf").string();
  ASSERT_TRUE(s.save(nested, error)) << error;
  EXPECT_TRUE(fs::exists(nested));
  // A regular file stands where a folder would be needed, so this save fails whatever the user's
  // rights are.
  const std::string file = write("not a folder");
  EXPECT_FALSE(s.save(file + "/under-a-file.conf", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST_F(SettingsStoreTest, RecentFileListKeepsEightInOrder) {
  SettingsStore s;
  std::vector<std::string> files;
  // Ten files are offered and eight kept: the first eight in the order given, stored under keys
  // counted from 1, File1 to File8.
  for (int i = 1; i <= 10; ++i) files.push_back("/p/" + std::to_string(i) + ".spp");
  s.setRecentFiles(files);
  const auto back = s.recentFiles();
  ASSERT_EQ(back.size(), 8u);
  EXPECT_EQ(back.front(), "/p/1.spp");
  EXPECT_EQ(back.back(), "/p/8.spp");
  EXPECT_EQ(s.getText("Recent File List", "File8"), "/p/8.spp");
  s.setRecentFiles({"/only.spp"});
  EXPECT_EQ(s.recentFiles(), std::vector<std::string>{"/only.spp"});
  // A shorter list must also remove the old higher-numbered keys; if File2 to File8 stayed, they
  // would come back as recent files.
  EXPECT_FALSE(s.has("Recent File List", "File2"));
}

TEST(SettingsPaths, OverrideVariables) {
  ::setenv("KVT_CONFIG_HOME", "/cfg/user", 1);
  ::setenv("KVT_SYSTEM_CONFIG_DIR", "/cfg/machine", 1);
  EXPECT_EQ(userSettingsPath(), "/cfg/user/ZUR/KVT-Edit Professional.conf");
  EXPECT_EQ(systemSettingsPath(), "/cfg/machine/ZUR/KVT-Edit Professional.conf");
  ::unsetenv("KVT_CONFIG_HOME");
  ::unsetenv("KVT_SYSTEM_CONFIG_DIR");
  ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
  // With KVT_CONFIG_HOME gone the user path falls back to XDG_CONFIG_HOME. That variable has no
  // effect on the system path, which falls back to /etc/xdg.
  EXPECT_EQ(userSettingsPath(), "/xdg/ZUR/KVT-Edit Professional.conf");
  EXPECT_EQ(systemSettingsPath(), "/etc/xdg/ZUR/KVT-Edit Professional.conf");
}

}  // namespace
}  // namespace kvt::platform
