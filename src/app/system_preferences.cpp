#include "app/system_preferences.h"

namespace kvt::app {

std::string_view systemPreferencesTitle(bool french) {
  return french ? "Pr\xE9" "f\xE9rences du syst\xE8me" : "System Preferences";
}

SystemPreferences::SystemPreferences(SystemSettings& settings) : settings_(settings) {
  const SystemSettings& s = settings_;
  SystemPreferencesData& d = initial_;
  d.openLastProject = s.flag(Setting::OpenLastProject);
  d.openProjectMaximised = s.flag(Setting::OpenProjectMaximised);
  d.uiLanguage = s.frenchInterface() ? 1 : 0;
  d.newProjectLanguage = s.integer(Setting::DefaultNewProjectLanguage) == 1 ? 1 : 0;
  const int layout = s.integer(Setting::DefaultNewProjectHeaderLayout);
  d.newProjectHeaderLayout = layout == 1 || layout == 2 ? layout : 0;
  const int filter = s.integer(Setting::DefaultFiltertoPrivatePublic);
  d.filter = filter >= 0 && filter <= 2 ? filter : 0;
  d.printAllSeparatorPages = s.flag(Setting::PrintAllSeparatorPages);
  d.autoOpenHeaderWindow = s.flag(Setting::AutoOpenHeaderWindow);
  d.viewHeaderSectionLayout = s.integer(Setting::ViewHeaderSectionLayout) != 0 ? 1 : 0;
  const int editor = s.integer(Setting::DefaultProjectEditor);
  d.projectEditor = editor >= 0 && editor <= 2 ? editor : 0;
  d.viewRetiredSections = s.flag(Setting::ViewRetiredSections);
  d.trackListToTree = s.flag(Setting::TrackListToTree);
  d.trackTreeToList = s.flag(Setting::TrackTreeToList);
  d.divisionTree = s.divisionTreeGrouping;
  d.viewImportedSections = s.flag(Setting::ViewImportedSections);
  d.protectImported = !s.flag(Setting::AllowChanges2Imported);
  d.viewLanguage = s.integer(Setting::DefaultViewLanguage) == 1 ? 1 : 0;
  d.viewSectionsForTranslation = s.flag(Setting::ViewSectionsForTranslation);
  d.editFitTextInWindow = s.flag(Setting::EditFitTextInWindow);
  d.editOpenWindowsFull = s.flag(Setting::EditOpenWindowsFull);
  d.editShowIconBar = s.flag(Setting::EditShowIconBar);
  d.printFloatingFooter = s.flag(Setting::PrintFloatingFooter);
  d.suppressRepaginateOnSave = s.flag(Setting::SuppressRepaginateOnSave);
  data = initial_;
}

void SystemPreferences::apply() {
  SystemSettings& s = settings_;
  const SystemPreferencesData& d = data;
  // System. The interface language is taken at the next start.
  s.setFlag(Setting::OpenLastProject, d.openLastProject);
  s.setFlag(Setting::OpenProjectMaximised, d.openProjectMaximised);
  if (d.uiLanguage != initial_.uiLanguage) s.setText(Setting::UILanguage, d.uiLanguage == 1 ? "French" : "English");
  // Project.
  s.setInteger(Setting::DefaultNewProjectLanguage, d.newProjectLanguage);
  s.setInteger(Setting::DefaultNewProjectHeaderLayout, d.newProjectHeaderLayout);
  s.setInteger(Setting::DefaultFiltertoPrivatePublic, d.filter);
  s.setFlag(Setting::PrintAllSeparatorPages, d.printAllSeparatorPages);
  s.setFlag(Setting::AutoOpenHeaderWindow, d.autoOpenHeaderWindow);
  if (d.viewHeaderSectionLayout != initial_.viewHeaderSectionLayout) {
    if (closeHeaderWindow) closeHeaderWindow();
    s.setInteger(Setting::ViewHeaderSectionLayout, d.viewHeaderSectionLayout);
  }
  s.setInteger(Setting::DefaultProjectEditor, d.projectEditor);
  // List and tree. The imported-section switches are written too: a check
  // box that is shown and can be changed must do what it says.
  const bool refresh = d.viewRetiredSections != s.flag(Setting::ViewRetiredSections) ||
                       d.divisionTree != s.divisionTreeGrouping;
  s.setFlag(Setting::ViewRetiredSections, d.viewRetiredSections);
  s.setFlag(Setting::TrackListToTree, d.trackListToTree);
  s.setFlag(Setting::TrackTreeToList, d.trackTreeToList);
  s.divisionTreeGrouping = d.divisionTree;
  s.setFlag(Setting::ViewImportedSections, d.viewImportedSections);
  s.setFlag(Setting::AllowChanges2Imported, !d.protectImported);
  if (refresh && refreshActiveList) refreshActiveList();
  // Section viewer: an unset language stays unset unless another is chosen.
  if (d.viewLanguage != initial_.viewLanguage) s.setInteger(Setting::DefaultViewLanguage, d.viewLanguage);
  s.setFlag(Setting::ViewSectionsForTranslation, d.viewSectionsForTranslation);
  // Section editor.
  s.setFlag(Setting::EditFitTextInWindow, d.editFitTextInWindow);
  s.setFlag(Setting::EditOpenWindowsFull, d.editOpenWindowsFull);
  s.setFlag(Setting::EditShowIconBar, d.editShowIconBar);
  s.setFlag(Setting::PrintFloatingFooter, d.printFloatingFooter);
  s.setFlag(Setting::SuppressRepaginateOnSave, d.suppressRepaginateOnSave);
}

}  // namespace kvt::app
