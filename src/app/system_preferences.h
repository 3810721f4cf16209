// The system preferences: the pages that edit the system settings (System,
// Project, List and tree, Section viewer, Section editor). The values are
// taken from the settings when the object is built; the dialog edits
// `data`; apply() copies the pages back in that order. Dropping the object
// without apply() is Cancel.
#pragma once

#include <functional>

#include "app/system_settings.h"

namespace kvt::app {

struct SystemPreferencesData {
  // System
  bool openLastProject = false;
  bool openProjectMaximised = false;
  int uiLanguage = 0;  // 0 English, 1 French
  // Project
  int newProjectLanguage = 0;      // DefaultNewProjectLanguage
  int newProjectHeaderLayout = 1;  // DefaultNewProjectHeaderLayout: 1, 2, or 0 none
  int filter = 0;                  // DefaultFiltertoPrivatePublic
  bool printAllSeparatorPages = false;
  bool autoOpenHeaderWindow = false;
  int viewHeaderSectionLayout = 0;  // 0 the project's, 1 the section's
  int projectEditor = 0;            // DefaultProjectEditor: 0, 1, 2
  // List and tree
  bool viewRetiredSections = false;
  bool trackListToTree = false;
  bool trackTreeToList = true;
  bool divisionTree = true;
  bool viewImportedSections = true;
  bool protectImported = false;  // the inverse of AllowChanges2Imported
  // Section viewer
  int viewLanguage = 0;  // DefaultViewLanguage; an unset value shows the first choice
  bool viewSectionsForTranslation = false;
  // Section editor
  bool editFitTextInWindow = false;
  bool editOpenWindowsFull = true;
  bool editShowIconBar = true;
  bool printFloatingFooter = false;
  bool suppressRepaginateOnSave = false;
};

// "System Preferences", French "Pr\xE9f\xE9rences du syst\xE8me" (Windows-1252).
std::string_view systemPreferencesTitle(bool french);

class SystemPreferences {
 public:
  explicit SystemPreferences(SystemSettings& settings);

  const SystemPreferencesData& initial() const { return initial_; }
  SystemPreferencesData data;

  // Copies the pages into the settings, in page order.
  void apply();

  // The header windows are closed when the status bar's header description
  // changes (ViewHeaderSectionLayout): each one took the setting when it was
  // opened. Set by the caller; unset does nothing.
  std::function<void()> closeHeaderWindow;
  // The active project window's list is refreshed (user+109) when the
  // retired sections or the division tree are switched.
  std::function<void()> refreshActiveList;

 private:
  SystemSettings& settings_;
  SystemPreferencesData initial_;
};

}  // namespace kvt::app
