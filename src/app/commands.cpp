#include "app/commands.h"

#include <array>

namespace kvt::app {
namespace {

constexpr std::array<CommandInfo, 66> kTable{{
    {kCmdNewProject, MenuGroup::kFile, "&New Project", "Ctrl+N", true, false},
    {kCmdOpenProject, MenuGroup::kFile, "&Open Project...", "Ctrl+O", true, false},
    {kCmdImportOlderProject, MenuGroup::kFile, "&Import Older Project...", "", false, false},
    {kCmdOpenSectionFile, MenuGroup::kFile, "Open Section &File...", "", false, true},
    {kCmdNewSection, MenuGroup::kFile, "New S&ection", "", false, false},
    {kCmdFileClose, MenuGroup::kFile, "&Close", "Ctrl+W", false, true},
    {kCmdFileSave, MenuGroup::kFile, "&Save", "Ctrl+S", true, false},
    {kCmdFileSaveAs, MenuGroup::kFile, "Save &As...", "Ctrl+Shift+S", false, false},
    {kCmdPrintSetup, MenuGroup::kFile, "P&rint Setup...", "", false, true},
    {kCmdClearRecentFiles, MenuGroup::kFile, "C&lear Recent Files", "", false, true},
    {kCmdExit, MenuGroup::kFile, "E&xit", "Ctrl+Q", false, true},
    {kCmdAddMasterFiles, MenuGroup::kProject, "Add &Master Files...", "", true, false},
    {kCmdAddWordDocuments, MenuGroup::kProject, "Add &Word-Processor Documents...", "", false, false},
    {32775, MenuGroup::kProject, "Add External E&ntry...", "", false, false},
    {32780, MenuGroup::kProject, "List of &Contents", "", false, true},
    {32870, MenuGroup::kProject, "Chec&k List of Contents", "", false, false},
    {32785, MenuGroup::kProject, "Print the Pro&ject...", "", false, true},
    {32838, MenuGroup::kProject, "&Export All as Word-Processor Documents...", "", false, true},
    {32837, MenuGroup::kProject, "Export All as Section &Text...", "", false, false},
    {kCmdProjectProperties, MenuGroup::kProject, "Project &Properties...", "", false, true},
    {kCmdDemoProject, MenuGroup::kProject, "Open &Demonstration Project", "", false, true},
    {kCmdHeaderWindow, MenuGroup::kProject, "&Header Window", "", false, true},
    {kCmdChangeHeader, MenuGroup::kProject, "Change Header Te&xts", "", false, false},
    {kCmdResizeHeader, MenuGroup::kProject, "&Resize Header", "", false, false},
    {32812, MenuGroup::kSection, "Open or &Close Section", "", false, false},
    {32821, MenuGroup::kSection, "Open in the &Other Language", "", false, false},
    {32801, MenuGroup::kSection, "&Print Section", "Ctrl+P", false, true},
    {32835, MenuGroup::kSection, "Print &First Page", "", false, false},
    {32836, MenuGroup::kSection, "Print &with Options...", "", false, false},
    {32824, MenuGroup::kSection, "&Export as Word-Processor Document...", "", false, true},
    {32847, MenuGroup::kSection, "Export Sec&tion...", "", false, false},
    {32830, MenuGroup::kSection, "Cop&y to Another Project...", "", false, false},
    {32823, MenuGroup::kSection, "&Remove Section", "Del", false, true},
    {32859, MenuGroup::kSection, "Con&vert to Editor Format...", "", false, false},
    {32839, MenuGroup::kSection, "Refres&h List", "F5", false, false},
    {32800, MenuGroup::kOperations, "Global &Replace", "", false, false},
    {32797, MenuGroup::kOperations, "Update &Standards", "", false, false},
    {32798, MenuGroup::kOperations, "Spell &Check", "F7", false, false},
    {32802, MenuGroup::kOperations, "Drop Specifier's No&tes", "", false, true},
    {32803, MenuGroup::kOperations, "Drop &Options", "", false, false},
    {32804, MenuGroup::kOperations, "Re&format", "", false, true},
    {32805, MenuGroup::kOperations, "Renu&mber", "", false, false},
    {32806, MenuGroup::kOperations, "Separate (&Yes)", "", false, true},
    {32808, MenuGroup::kOperations, "Separate (&No)", "", false, false},
    {32807, MenuGroup::kOperations, "&Unseparate", "", false, false},
    {32809, MenuGroup::kOperations, "Run &without Command", "", false, true},
    {32853, MenuGroup::kOwnFormat, "Document &Width", "", false, false},
    {32854, MenuGroup::kOwnFormat, "&Font", "", false, false},
    {32855, MenuGroup::kOwnFormat, "Font &Size", "", false, false},
    {32856, MenuGroup::kOwnFormat, "&Layout Option", "", false, false},
    {32857, MenuGroup::kOwnFormat, "&Tabs", "", false, false},
    {32852, MenuGroup::kOwnFormat, "&Reset to the Project's Format", "", false, true},
    {kCmdPreferences, MenuGroup::kTools, "&Preferences...", "", false, false},
    {kCmdResetSettings, MenuGroup::kTools, "&Reset Settings...", "", false, false},
    {kCmdDivisionTitles, MenuGroup::kTools, "&Division Titles", "", false, true},
    {kCmdNewHeader, MenuGroup::kTools, "New &Header", "", false, false},
    {kCmdOpenHeader, MenuGroup::kTools, "&Open Header", "", false, false},
    {kCmdCascade, MenuGroup::kWindow, "&Cascade", "", false, false},
    {kCmdTile, MenuGroup::kWindow, "&Tile", "", false, false},
    {kCmdHelpIndex, MenuGroup::kHelp, "&User Guide", "F1", true, false},
    {kCmdHelpUsing, MenuGroup::kHelp, "&Getting Started", "", false, false},
    {kCmdOlderHelpEnglish, MenuGroup::kHelp, "Older &English Help", "", false, true},
    {kCmdOlderHelpFrench, MenuGroup::kHelp, "Older &French Help", "", false, false},
    {kCmdAbout, MenuGroup::kHelp, "&About KVT-Edit Professional", "", false, true},
    {kCmdFileNew, MenuGroup::kFile, "", "", false, false},
    {kCmdFileOpen, MenuGroup::kFile, "", "", false, false},
}};

constexpr std::array<CommandInfo, 6> kContextMenu{{
    {32812, MenuGroup::kProject, "Open or &Close Section", "Return", false, false},
    {32821, MenuGroup::kProject, "Open in the &Other Language", "", false, false},
    {32801, MenuGroup::kProject, "&Print Section", "Ctrl+P", false, true},
    {32835, MenuGroup::kProject, "Print &First Page", "", false, false},
    {32836, MenuGroup::kProject, "Print &with Options...", "", false, false},
    {32823, MenuGroup::kProject, "&Remove Section", "Del", false, true},
}};

}  // namespace

std::span<const CommandInfo> commandTable() { return kTable; }

std::span<const CommandInfo> projectContextMenu() { return kContextMenu; }

const CommandInfo* commandInfo(int number) {
  for (const CommandInfo& c : kTable) {
    if (c.number == number) return &c;
  }
  for (const CommandInfo& c : kContextMenu) {
    if (c.number == number) return &c;
  }
  return nullptr;
}

bool commandEnabled(int number, const CommandContext& context) {
  if (number >= kCmdReserved1 && number <= kCmdReserved6) return false;
  if (number >= kCmdRecentFirst && number <= kCmdRecentLast) {
    return !context.recentListCleared && number - kCmdRecentFirst < context.recentFileCount;
  }
  switch (number) {
    case kCmdNewSection:
      return false;
    case kCmdAddMasterFiles:
    case kCmdAddWordDocuments:
    case kCmdProjectProperties:
    case kCmdCheckListOfContents:
      return context.activeIsProject;
    case kCmdClearRecentFiles:
      return !context.recentListCleared;
    case kCmdOlderHelpEnglish:
      return context.olderHelpEnglish;
    case kCmdOlderHelpFrench:
      return context.olderHelpFrench;
    // Save, save as and close act on the active document whatever its state.
    case kCmdFileClose:
    case kCmdFileSave:
    case kCmdFileSaveAs:
      return context.hasActiveDocument;
    case kCmdPrintSetup:
      return context.printerAvailable;
    case kCmdCascade:
    case kCmdTile:
      return context.hasActiveDocument;
    default:
      return true;
  }
}

}  // namespace kvt::app
