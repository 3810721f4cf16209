// How application logic talks to the person: message boxes, file choosers,
// status bar panes and a few desktop services, answered by the GUI, by a
// terminal, or by a script in tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/structured_dialogs.h"

namespace kvt::app {

class ProjectProperties;
class SystemPreferences;
struct ExternalEntryData;

enum MessageButtons : int {
  kButtonsOk = 0,
  kButtonsOkCancel = 1,
  kButtonsAbortRetryIgnore = 2,
  kButtonsYesNoCancel = 3,
  kButtonsYesNo = 4,
};
enum MessageIcon : int { kIconNone = 0, kIconError = 0x10, kIconQuestion = 0x20, kIconWarning = 0x30, kIconInfo = 0x40 };
enum MessageAnswer : int {
  kAnswerOk = 1,
  kAnswerCancel = 2,
  kAnswerAbort = 3,
  kAnswerRetry = 4,
  kAnswerIgnore = 5,
  kAnswerYes = 6,
  kAnswerNo = 7,
};

// A file chooser's request: title, starting folder and the filter in the
// "Description|pattern|...||" form of the file dialogs.
struct FileRequest {
  std::string title;
  std::string folder;
  std::string filter;
  std::string suggestedName;  // save choosers: the name proposed
  // Open choosers: the text shown beside the list for the path under the
  // cursor (a folder or a file); none: no preview pane.
  std::function<std::string(const std::string& path)> preview;
};

// The print-options dialog's values (dialog 221).
struct PrintOptionsData {
  bool allPages = true;
  int firstPage = 1;   // 0 to 999
  int lastPage = 999;  // 0 to 999
  bool floatingFooter = false;
  bool separatorPages = false;  // whole project only
  bool editedOnly = true;       // whole project only
  bool includeExternal = false; // whole project only
  int waitSeconds = 0;          // whole project only; 0 to 9
};

// The export dialog's values (dialog 224). Which versions: 0 the matching
// versions only, 1 also the first version of each one's chain, 2 also the
// working version and every version it was saved from.
struct ExportDialogData {
  int whichVersions = 0;
  bool editedOnly = true;
  bool mirrorMargins = true;  // the RTF option
  bool includeExternal = false;
  // Documents for the word processor: 0 RTF, 1 PDF, 2 Word (.docx). Only
  // offered (`wordProcessor`) when exporting word-processor documents.
  int documentFormat = 0;
  bool wordProcessor = true;
};

// The copy dialog's values (dialog 219). `targets` names the other open
// projects: `target` -1 drags the sections to a project window, else it is
// the index of the project to copy them into at once.
struct CopyDialogData {
  int whichVersions = 1;
  bool includeMasters = true;
  bool copyLayout = true;
  bool copyFormat = false;
  std::vector<std::string> targets;
  int target = -1;
};

struct HeaderChangePreview;

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // Shows a message and returns the button chosen.
  virtual int messageBox(std::string_view text, int buttons, int icon) = 0;

  // The text of a string resource in the interface language. The default is
  // the built-in English text (see resourceText()).
  virtual std::string text(int resource);
  // Asks for one existing file; empty when the person cancels.
  virtual std::string chooseOpenFile(const FileRequest&) { return {}; }
  // Asks for several existing files; empty when the person cancels.
  virtual std::vector<std::string> chooseOpenFiles(const FileRequest&) { return {}; }
  // Asks for a file to write; empty when the person cancels.
  virtual std::string chooseSaveFile(const FileRequest&) { return {}; }
  // Asks for an existing folder; empty when the person cancels.
  virtual std::string chooseFolder(const FileRequest&) { return {}; }
  // The export and copy dialogs; false when the person cancels. Without a
  // person to ask, the values as given.
  virtual bool editExportOptions(ExportDialogData&) { return true; }
  virtual bool editCopyOptions(CopyDialogData&) { return true; }
  // Sets a status bar pane (0 the message pane, 1 to 5 the others).
  virtual void setStatusPane(int /*pane*/, std::string_view /*text*/) {}
  // Opens a file with the desktop's default program, without waiting.
  // False when nothing could be started.
  virtual bool openWithDesktop(const std::string& /*path*/) { return false; }
  // Asks for one of several choices; the index chosen, or -1 when the
  // person cancels. Without a person to ask, the initial choice.
  virtual int chooseOne(std::string_view /*title*/, const std::vector<std::string>& /*choices*/, int initial) {
    return initial;
  }
  // Asks which of several items to take: `chosen` holds one mark per item
  // (all set at first); false when the person cancels. Without a person to
  // ask, the marks as given.
  virtual bool chooseSeveral(std::string_view /*title*/, const std::vector<std::string>& /*items*/,
                             std::vector<bool>& /*chosen*/) {
    return true;
  }
  // The external-entry dialog (adding) or its edit dialog (`editing`) on
  // the record; false when the person cancels. `browseFolder` is where the
  // browse buttons start, and comes back as the folder last chosen.
  virtual bool editExternalEntry(ExternalEntryData& /*data*/, bool /*editing*/, std::string& /*browseFolder*/) {
    return false;
  }
  // Starts a program with arguments, without a shell and without waiting.
  // False, with the reason, when it cannot be started.
  virtual bool startProgram(const std::string& /*program*/, const std::vector<std::string>& /*args*/,
                            std::string& error) {
    error = "no program can be started here";
    return false;
  }
  // Shows the print-options dialog, for one section or (`wholeProject`)
  // the whole project; false when the person cancels. Without a person to
  // ask, the values as given.
  virtual bool editPrintOptions(PrintOptionsData& /*data*/, bool /*wholeProject*/) { return true; }
  // Shows the filter dialog of a structured master (with its lists of
  // standards and section references); the choice made (0 to 2), or -1
  // when the person cancels. Without a person to ask, the choice given.
  virtual int filterStructuredSection(const FilterDialogData& data) { return data.choice; }
  // Long work over several items, shown with a Cancel button: begin with
  // the number of items, tell each item before it is done (false when the
  // person cancelled: the work stops before that item), end.
  virtual void beginProgress(std::string_view /*title*/, int /*total*/) {}
  virtual bool progress(int /*done*/, std::string_view /*item*/) { return true; }
  virtual void endProgress() {}
  // Prints a file with the desktop's print command and waits for it to take
  // the file. False, with the reason, when it could not be printed.
  virtual bool printFile(const std::string& /*path*/, std::string& error) {
    error = "no printing here";
    return false;
  }
  // The program waits for another program (the section editor's first
  // answer): a wait cursor while `on`.
  virtual void busy(bool /*on*/) {}
  // Shows what a header change across the project will do (the sections
  // that get a new version, one section's new header) and asks whether to
  // go on. Without a person to ask, it goes on.
  virtual bool confirmHeaderChange(const HeaderChangePreview& /*preview*/) { return true; }
  // Shows the user guide at a topic.
  virtual void showHelp(const std::string& /*file*/, int /*topic*/) {}
  // The project properties and the system preferences as dialogs: true
  // when the person pressed OK (the caller then applies them). Without a
  // person to ask, Cancel.
  virtual bool editProjectProperties(ProjectProperties& /*properties*/) { return false; }
  virtual bool editSystemPreferences(SystemPreferences& /*preferences*/) { return false; }
};

// The built-in English text of a string resource; empty for an unknown one.
std::string resourceText(int resource);

}  // namespace kvt::app
