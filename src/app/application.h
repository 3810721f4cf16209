// The process-wide application object. It creates the shared objects in
// start-up order (settings, interface language, project store, editor link,
// SGML converter), carries out the application commands by number, keeps
// the recent-file list and the window placement, and at exit writes the
// settings back and deletes the shared objects in the same order.
//
// It talks to the person only through the UserInterface; the GUI supplies
// the windows (the document manager tells it when projects open and close).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/document_manager.h"
#include "app/notifications.h"
#include "app/system_settings.h"
#include "app/user_interface.h"
#include "platform/settings_store.h"

namespace kvt::editor {
class TDDEClient;
}
namespace kvt::sgml {
class SGMLParser;
class MasterConverter;
}  // namespace kvt::sgml

namespace kvt::app {

struct SectionServices;

// The section editor program: KVT_EDITOR_COMMAND, else `kvt-editor` beside
// the workbench (or in its build folder), else the one on the PATH.
std::string editorProgram();

// The command line: the interface language switches and the files to open.
struct CommandLine {
  int language = -1;  // -1 not given, 0 English, 1 French
  std::vector<std::string> files;
  std::vector<std::string> unknownSwitches;
};
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The main window's normal placement: left, top, right, bottom.
struct WindowPlacement {
  bool maximised = false;
  std::array<int, 4> rect{};
};
// Reads "%d,%d,%d,%d" into `rect` from the left as far as the numbers go;
// returns how many were read. The others keep what `rect` held.
int parseWindowPos(std::string_view text, std::array<int, 4>& rect);
std::string formatWindowPos(const std::array<int, 4>& rect);

// The recent-file list: at most 8 entries, newest first.
class RecentFiles {
 public:
  void load(const std::vector<std::string>& files);
  void add(const std::string& path);
  void remove(const std::string& path);
  void clear() { files_.clear(); }
  const std::vector<std::string>& files() const { return files_; }

 private:
  std::vector<std::string> files_;
};

// Printer defaults: the default printer's name, or absent.
struct PrinterDefaults {
  bool present = false;
  std::string name;
};
PrinterDefaults defaultPrinter();

class Application {
 public:
  explicit Application(UserInterface& ui);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Start-up up to the shared objects (everything before the command
  // line's files are opened). `args` without the program name.
  void start(const std::vector<std::string>& args);
  // Opens the command line's files, or at start-up without files the last
  // project (OpenLastProject) or a new one. A file that cannot be opened
  // gives its message and the program goes on.
  void processCommandLine();
  // Opens files handed over by a second start or dropped on the window.
  void openFiles(const std::vector<std::string>& files);
  // Asks to save every project; false when one stays open (no exit).
  bool queryExit();
  // Writes the settings back and deletes the shared objects in order.
  void shutdown();

  // Carries out an application command; false when it is not one of the
  // application's own (the GUI handles it).
  bool execute(int command);
  CommandContext commandContext() const;
  bool enabled(int command) const { return commandEnabled(command, commandContext()); }

  // Opens a project file and records it in the recent-file list.
  CKVT2000Prj* openProjectFile(const std::string& path);

  bool french() const { return french_; }
  const std::string& caption() const;
  SystemSettings& settings() { return *settings_; }
  store::KVTPIO& store() { return *store_; }
  editor::TDDEClient* editorLink() { return editorLink_.get(); }
  // What project windows need to open sections in the editor.
  SectionServices sectionServices();
  DocumentManager& documents() { return *documents_; }
  NotificationQueue& notifications() { return queue_; }
  RecentFiles& recentFiles() { return recent_; }
  bool recentListCleared() const { return recentCleared_; }
  const PrinterDefaults& printer() const { return printer_; }
  const std::string& helpFile() const { return helpFile_; }
  const std::array<std::string, 2>& olderHelpFiles() const { return olderHelp_; }
  const std::string& userSettingsFile() const { return userPath_; }

  WindowPlacement placement() const;
  void setPlacement(const WindowPlacement& placement);

  // Takes the notifications posted so far and carries them out.
  void drainNotifications();

  // Called during start-up as soon as the interface language is known, so
  // that the texts of that language are in use before the first message.
  std::function<void(bool french)> onLanguageChosen;

  // Closes the header window of the project in `slot`, when it has one
  // (the project properties changed its layout kind, or the preferences
  // the status bar's header description). Set by the GUI; unset does
  // nothing.
  std::function<void(int slot)> closeHeaderWindow;

  // What start-up and exit did, in order (for the people who check it).
  const std::vector<std::string>& trace() const { return trace_; }

 private:
  void openLastOrNew();
  void openDemoProject();
  void editProjectProperties();
  void editSystemPreferences();
  void resetSettings();
  void clearRecentFiles();
  std::string chooseFile(int titleResource, Setting folderSetting, const std::string& filter);
  void findOlderHelp();

  UserInterface& ui_;
  std::vector<std::string> trace_;
  CommandLine commandLine_;
  bool started_ = false;
  bool french_ = false;
  bool userUnreadable_ = false;
  std::string userPath_;
  platform::SettingsStore userStore_;
  std::unique_ptr<SystemSettings> settings_;
  std::unique_ptr<store::RtfExporter> rtfExporter_;  // outlives the store that uses it
  std::unique_ptr<store::KVTPIO> store_;
  std::unique_ptr<editor::TDDEClient> editorLink_;
  std::unique_ptr<sgml::SGMLParser> parser_;
  std::unique_ptr<sgml::MasterConverter> converter_;
  std::unique_ptr<DocumentManager> documents_;
  NotificationQueue queue_;
  RecentFiles recent_;
  bool recentCleared_ = false;
  PrinterDefaults printer_;
  std::string helpFile_;
  std::array<std::string, 2> olderHelp_;
};

}  // namespace kvt::app
