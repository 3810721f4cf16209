// The system preferences: each page's controls read from the settings, and
// OK copying them back, with the refresh and the header window they ask for.
#include "app/system_preferences.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvt::app {
namespace {

TEST(SystemPreferencesTest, PagesShowTheSettings) {
  SystemSettings s;
  s.setText(Setting::UILanguage, "french");
  s.setInteger(Setting::DefaultNewProjectHeaderLayout, 0);
  s.setInteger(Setting::DefaultViewLanguage, 7);  // unset or unknown: the first choice
  s.setFlag(Setting::AllowChanges2Imported, false);
  const SystemPreferences p(s);
  EXPECT_EQ(p.data.uiLanguage, 1);
  EXPECT_EQ(p.data.newProjectHeaderLayout, 0);
  EXPECT_EQ(p.data.viewLanguage, 0);
  EXPECT_TRUE(p.data.protectImported);
  EXPECT_TRUE(p.data.trackTreeToList);
  EXPECT_TRUE(p.data.divisionTree);
  EXPECT_TRUE(p.data.editOpenWindowsFull);
  EXPECT_FALSE(p.data.viewRetiredSections);
}

// page -> control -> setting, and what else OK does.
TEST(SystemPreferencesTest, OkWritesEachPageBack) {
  struct Case {
    const char* label;
    std::function<void(SystemPreferencesData&)> edit;
    std::function<bool(const SystemSettings&)> written;
    bool refresh;
    bool closesHeader;
  };
  const std::vector<Case> cases = {
      {"System: open last project", [](auto& d) { d.openLastProject = true; },
       [](const auto& s) { return s.flag(Setting::OpenLastProject); }, false, false},
      {"System: maximised", [](auto& d) { d.openProjectMaximised = true; },
       [](const auto& s) { return s.flag(Setting::OpenProjectMaximised); }, false, false},
      {"System: interface language", [](auto& d) { d.uiLanguage = 1; },
       [](const auto& s) { return s.text(Setting::UILanguage) == "French"; }, false, false},
      {"Project: language", [](auto& d) { d.newProjectLanguage = 1; },
       [](const auto& s) { return s.integer(Setting::DefaultNewProjectLanguage) == 1; }, false, false},
      {"Project: no header layout", [](auto& d) { d.newProjectHeaderLayout = 0; },
       [](const auto& s) { return s.integer(Setting::DefaultNewProjectHeaderLayout) == 0; }, false, false},
      {"Project: filter", [](auto& d) { d.filter = 2; },
       [](const auto& s) { return s.integer(Setting::DefaultFiltertoPrivatePublic) == 2; }, false, false},
      {"Project: separator pages", [](auto& d) { d.printAllSeparatorPages = true; },
       [](const auto& s) { return s.flag(Setting::PrintAllSeparatorPages); }, false, false},
      {"Project: header window", [](auto& d) { d.autoOpenHeaderWindow = true; },
       [](const auto& s) { return s.flag(Setting::AutoOpenHeaderWindow); }, false, false},
      {"Project: section's header layout in the status bar", [](auto& d) { d.viewHeaderSectionLayout = 1; },
       [](const auto& s) { return s.integer(Setting::ViewHeaderSectionLayout) == 1; }, false, true},
      {"Project: editor", [](auto& d) { d.projectEditor = 2; },
       [](const auto& s) { return s.integer(Setting::DefaultProjectEditor) == 2; }, false, false},
      {"List: retired sections", [](auto& d) { d.viewRetiredSections = true; },
       [](const auto& s) { return s.flag(Setting::ViewRetiredSections); }, true, false},
      {"List: list follows tree", [](auto& d) { d.trackListToTree = true; },
       [](const auto& s) { return s.flag(Setting::TrackListToTree); }, false, false},
      {"List: tree follows list", [](auto& d) { d.trackTreeToList = false; },
       [](const auto& s) { return !s.flag(Setting::TrackTreeToList); }, false, false},
      {"List: division tree", [](auto& d) { d.divisionTree = false; },
       [](const auto& s) { return !s.divisionTreeGrouping; }, true, false},
      {"List: imported sections", [](auto& d) { d.viewImportedSections = false; },
       [](const auto& s) { return !s.flag(Setting::ViewImportedSections); }, false, false},
      {"List: protect imported", [](auto& d) { d.protectImported = true; },
       [](const auto& s) { return !s.flag(Setting::AllowChanges2Imported); }, false, false},
      {"Viewer: language", [](auto& d) { d.viewLanguage = 1; },
       [](const auto& s) { return s.integer(Setting::DefaultViewLanguage) == 1; }, false, false},
      {"Viewer: translation", [](auto& d) { d.viewSectionsForTranslation = true; },
       [](const auto& s) { return s.flag(Setting::ViewSectionsForTranslation); }, false, false},
      {"Editor: fit text", [](auto& d) { d.editFitTextInWindow = true; },
       [](const auto& s) { return s.flag(Setting::EditFitTextInWindow); }, false, false},
      {"Editor: full windows", [](auto& d) { d.editOpenWindowsFull = false; },
       [](const auto& s) { return !s.flag(Setting::EditOpenWindowsFull); }, false, false},
      {"Editor: icon bar", [](auto& d) { d.editShowIconBar = false; },
       [](const auto& s) { return !s.flag(Setting::EditShowIconBar); }, false, false},
      {"Editor: floating footer", [](auto& d) { d.printFloatingFooter = true; },
       [](const auto& s) { return s.flag(Setting::PrintFloatingFooter); }, false, false},
      {"Editor: repagination", [](auto& d) { d.suppressRepaginateOnSave = true; },
       [](const auto& s) { return s.flag(Setting::SuppressRepaginateOnSave); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SystemSettings s;
    SystemPreferences p(s);
    int refreshed = 0;
    int closed = 0;
    p.refreshActiveList = [&refreshed] { ++refreshed; };
    p.closeHeaderWindow = [&closed] { ++closed; };
    EXPECT_FALSE(c.written(s));
    c.edit(p.data);
    p.apply();
    EXPECT_TRUE(c.written(s));
    EXPECT_EQ(refreshed, c.refresh ? 1 : 0);
    EXPECT_EQ(closed, c.closesHeader ? 1 : 0);
  }
}

TEST(SystemPreferencesTest, OkWithoutChangesKeepsEverySetting) {
  SystemSettings s;
  s.setInteger(Setting::DefaultViewLanguage, 7);
  s.setInteger(Setting::DefaultProjectEditor, 1);
  const SystemSettings before = s;
  SystemPreferences p(s);
  int refreshed = 0;
  p.refreshActiveList = [&refreshed] { ++refreshed; };
  p.apply();
  for (int i = 0; i < static_cast<int>(Setting::Count); ++i) {
    const auto setting = static_cast<Setting>(i);
    EXPECT_EQ(s.integer(setting), before.integer(setting)) << settingInfo(setting).name;
    EXPECT_EQ(s.text(setting), before.text(setting)) << settingInfo(setting).name;
  }
  EXPECT_EQ(refreshed, 0);
}

}  // namespace
}  // namespace kvt::app
