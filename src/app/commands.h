// The application's commands, by their menu command numbers, and the one
// function that says whether a command is enabled. Menus, the toolbar and
// keyboard shortcuts are built from kCommands; the GUI only renders them.
#pragma once

#include <span>
#include <string_view>

namespace kvt::app {

enum Command : int {
  kCmdNewProject = 32771,
  kCmdOpenProject = 32772,
  kCmdProjectProperties = 32779,
  kCmdListOfContents = 32780,
  kCmdReserved1 = 32781,
  kCmdReserved6 = 32786,
  kCmdOpenSectionFile = 32791,
  kCmdNewSection = 32792,
  kCmdImportOlderProject = 32794,
  kCmdPreferences = 32810,
  kCmdClearRecentFiles = 32813,
  kCmdAddWordDocuments = 32818,
  kCmdAddMasterFiles = 32819,
  kCmdDivisionTitles = 32826,
  kCmdResetSettings = 32827,
  kCmdNewHeader = 32828,
  kCmdOpenHeader = 32829,
  kCmdOlderHelpEnglish = 32843,
  kCmdOlderHelpFrench = 32844,
  kCmdDemoProject = 32849,
  kCmdChangeHeader = 32777,   // the header window's Change
  kCmdResizeHeader = 32842,   // the header window's Resize
  kCmdHeaderWindow = 32850,   // show or hide the project's header window
  kCmdCheckListOfContents = 32870,  // our own: the List of Contents against the project
  // The framework's own command numbers.
  kCmdFileNew = 57600,
  kCmdFileOpen = 57601,
  kCmdFileClose = 57602,
  kCmdFileSave = 57603,
  kCmdFileSaveAs = 57604,
  kCmdPrintSetup = 57606,
  kCmdRecentFirst = 57616,  // the eight recent-file entries, 57616..57623
  kCmdRecentLast = 57623,
  kCmdExit = 57665,
  kCmdAbout = 57664,
  kCmdHelpIndex = 57667,
  kCmdHelpUsing = 57670,
  kCmdCascade = 57650,
  kCmdTile = 57651,
};

// Where a command lives in the menus.
// kOperations and kOwnFormat are submenus of the Section menu: the editor's
// operations, and the section's own format settings.
enum class MenuGroup { kFile, kProject, kSection, kOperations, kOwnFormat, kTools, kWindow, kHelp };

struct CommandInfo {
  int number;
  MenuGroup menu;
  std::string_view text;      // English menu text with its mnemonic ("&Open Project...")
  std::string_view shortcut;  // portable key sequence text, empty when none
  bool toolbar;               // on the main toolbar
  bool separatorBefore;       // a menu separator goes before it
};

// Every command the main window shows, in menu order.
std::span<const CommandInfo> commandTable();
// The project window's context menu (the first submenu of menu 140), in
// order; an entry with `separatorBefore` starts a new group. The texts are
// the menu's own; contextMenuPlan() (section_list.h) changes some of them
// for the clicked row.
std::span<const CommandInfo> projectContextMenu();
// A command of either table; null when there is none.
const CommandInfo* commandInfo(int number);

// What the enabling rules look at.
struct CommandContext {
  bool hasActiveDocument = false;      // an MDI child is active
  bool activeIsProject = false;        // the active child shows a project
  bool recentListCleared = false;      // 32813 was used in this run
  int recentFileCount = 0;
  bool olderHelpEnglish = false;       // the older English help file exists
  bool olderHelpFrench = false;
  bool printerAvailable = false;
};

bool commandEnabled(int number, const CommandContext& context);

}  // namespace kvt::app
