// `KVTPView`'s rules: the project window's commands on the current section
// (open it in the section editor in a run mode, print it, remove or
// restore it, refresh) and the editor's save and discard reports turned
// into new versions in the project store.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/section_document.h"
#include "app/user_interface.h"
#include "store/project_format.h"
#include "editor/edi_intrf.h"

namespace kvt::app {

class CKVT2000Prj;
class DocumentManager;
class PFilzOzadeds;

// The first print command of a run asks the editor to wait 3 seconds after
// printing, later ones 1 second.
int takePrintWait();

// What the availability of the section commands looks at: the current
// section (none: `current` false), how many rows are selected, and what
// the store knows of the section.
struct SectionCommandState {
  bool current = false;
  int selected = 0;
  bool present = false;
  bool editable = false;
  bool open = false;
  std::uint32_t status = 0;
  std::uint32_t sourceKind = 0;
  int nextVersions = 0;
  bool nextInProjectLanguage = false;  // a structured master's one next version
  bool printableExternal = false;      // an external entry's linked file is marked for printing
  bool hasWorkingVersion = true;
  std::uint8_t formatFlags = 0;  // the section's ParagraphFormat flags
};

// The own-format items (32853 line length, 32854 font, 32855 character
// size, 32856 layout option, 32857 tabs) and their reset (32852).
bool isOwnFormatCommand(int command);
// The item's text with the section's own value, in the interface's
// language (UTF-8); empty for the layout option, whose menu text is its own.
std::string ownFormatText(int command, const store::ParagraphFormat& format, bool frenchInterface);
// Whether the item's own-value mark is set (the item is shown checked).
bool ownFormatMarked(int command, const store::ParagraphFormat& format);
// The editor request of the print-options dialog's values (pages, footer,
// and for the whole project the separator pages and the wait).
editor::EditorRequest printRequest(const PrintOptionsData& options, bool wholeProject);
// Whether a section command (the project window's, by number) can be
// chosen; commands that are not section commands are always available.
bool sectionCommandEnabled(int command, const SectionCommandState& state);
// The commands of the Section menu and its operations.
bool isSectionCommand(int command);

class ProjectCommands {
 public:
  ProjectCommands(DocumentManager& documents, CKVT2000Prj& project, PFilzOzadeds& lists, SectionServices services);

  // Opens a section for the editor in a run mode; `language` 0 English,
  // 1 French, 2 the project's. False when it could not be opened (after a
  // message).
  bool open(int handle, editor::RunMode mode, int language);
  // The open command (32812) on the current section: opens it, or closes it
  // when it is open.
  void openOrClose();
  // A double-click (or Enter) on the current section.
  void doubleClick();
  // The project window's commands by number that act here; false for a
  // command that is not one of them.
  bool execute(int command);
  bool handles(int command) const;
  // A run-mode or print command on several sections, one after another,
  // with a progress display that can be cancelled between sections.
  // Returns how many were started.
  int executeOnSections(int command, const std::vector<int>& handles);
  // Whether executeOnSections() takes the command.
  static bool actsOnSelection(int command);
  // Print with options (32836) on the current section, and print the
  // project (32785): the print-options dialog, then the sections.
  void printWithOptions();
  int printProject();
  // Convert to editor format (32859) on the current section: the
  // conversion dialog, then the section laid out again in the tab format
  // chosen and stored as a new version.
  void convertToEditorFormat();
  // Single-file mode: the untitled project takes the file as its only
  // section and opens it in the editor; after every section event the
  // section is written back to the file (the file before it kept as
  // NAME.bak). False after a message when the file cannot be added.
  bool startSingleFile(const std::string& path);
  bool singleFile() const { return singleFile_; }
  void writeBackSingleFile();
  // The state the availability rules read, for the current section.
  SectionCommandState state(int selectedRows) const;

  // An editor report: kind 1 saved (editing goes on), 2 saved finally,
  // 3 discarded, 5 discard if open; `sizes` as repackSizes() gives them.
  void sectionEvent(int kind, int handle, SectionDocumentBase* document, std::uint32_t sizes);

  // The list is filled again (the GUI's model reset).
  std::function<void()> refresh;
  // The version the last editor save or conversion to the editor's
  // format stored (kNoSection before any).
  int lastStored() const { return lastStored_; }
  // The index files of run mode 12 are counted per project window.
  int execCounter() const { return execCounter_; }

 private:
  bool projectFrench() const;
  std::string sectionNumber(int handle) const;
  void status(int resource);
  void warn(const std::string& text);
  bool structuredMasterStep(int& handle, int language);
  void applyLineLength(int handle, int width, bool oldMark, int oldWidth);
  void storeSave(int kind, int handle, SectionDocumentBase* document, std::uint32_t sizes);
  bool print(int handle, int lastPage);

  DocumentManager& documents_;
  CKVT2000Prj& project_;
  PFilzOzadeds& lists_;
  SectionServices s_;
  int execCounter_ = 0;
  bool singleFile_ = false;
  int writtenBack_ = 0x8000;  // the version last written back to the single file
  int lastStored_ = 0x8000;
  std::map<int, editor::EditorRequest> requests_;
};

}  // namespace kvt::app
