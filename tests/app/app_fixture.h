// A temporary folder as the settings home, the temporary folder and the
// place of the project files, and small project files made with the store.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/kvtpio.h"
#include "store/project_file.h"
#include "store/project_format.h"

namespace kvt::testing {

class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kvt-app-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (const char* var : {"TMP", "KVT_CONFIG_HOME", "KVT_SYSTEM_CONFIG_DIR"}) {
      const char* old = std::getenv(var);
      saved_.push_back({var, old != nullptr ? std::string(old) : std::string("\x01")});
    }
    std::filesystem::create_directories(dir_ + "/tmp");
    std::filesystem::create_directories(dir_ + "/config");
    std::filesystem::create_directories(dir_ + "/system");
    ::setenv("TMP", (dir_ + "/tmp").c_str(), 1);
    ::setenv("KVT_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    ::setenv("KVT_SYSTEM_CONFIG_DIR", (dir_ + "/system").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [var, value] : saved_) {
      if (value == "\x01") {
        ::unsetenv(var.c_str());
      } else {
        ::setenv(var.c_str(), value.c_str(), 1);
      }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string at(const std::string& name) const { return dir_ + "/" + name; }

  static std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  static store::SectionInfo sectionInfo(const std::string& number, const std::string& title) {
    store::SectionInfo info;
    info.role = store::kRoleOrdinary;
    info.sourceKind = store::kSourceSectionText;
    info.status = store::kStatusSection;
    info.versionDate = "2026/12/15";
    info.versionTime = "10:11:12";
    info.number = number;
    info.title = title;
    return info;
  }

  // A saved project file with `sections` sections; `locked` sets the
  // project's locked flag.
  void makeProject(const std::string& path, int sections, bool locked = false) {
    store::ProjectFile f;
    ASSERT_EQ(f.create(path, false, 1), store::kStoreOk) << path;
    if (locked) {
      f.record()[store::kProjectLocked] = 1;
      f.markRecordChanged();
    }
    for (int i = 0; i < sections; ++i) {
      store::SectionEntry e = store::unusedSectionEntry();
      e.info = sectionInfo("0" + std::to_string(1000 + i), "Section " + std::to_string(i));
      e.format.flags = store::kFormatValid;
      int code = -1;
      ASSERT_EQ(f.appendVersion(e, "s" + std::to_string(i), "line one\r\nline two\r\n", code), store::kStoreOk);
    }
    ASSERT_EQ(f.save(), store::kStoreOk);
    f.close();
  }

  std::string dir_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

}  // namespace kvt::testing
