#include "app/resource_text.h"

#include <array>
#include <string>
#include <string_view>

#include "app/user_interface.h"
#include "store/list_of_contents.h"

namespace kvt::app {
namespace {

struct Entry {
  int number;
  std::string_view text;
};

// "%1", "%2" mark the arguments the caller puts in.
constexpr Entry kTexts[] = {
    {kResNoEmbedding, "The workbench could not start its document services."},
    {kResSectionDataChanged,
     "Sections of this project were changed and are not saved yet.\n"
     "Abort keeps the project open, Retry asks again whether to save, "
     "Ignore closes the project and discards the changes."},
    {kResAlreadyOpen, "The section is already open in the section editor."},
    {kResEditorUnreachable,
     "The section editor did not answer. The section stays open: close it from the list to keep or discard it."},
    {kResOpenWithoutWindow, "The open section had no editor window: it was taken as edited and closed."},
    {kResSectionRemoved, "The section is removed: restore it before opening it."},
    {kResConfirmRemoveMaster, "Remove this structured master from the project?"},
    {kResInvalidSectionNumber,
     "The section number is not valid: give at most 5 characters starting with a number from 1 to 17999 "
     "(for example 01355)."},
    {kResExternalCannotOpen, "This external entry has no linked file to open."},
    {kResMasterHasFiltered, "This structured master already has its filtered version: open that version."},
    {kResTooManyFiles, "Too many files were selected at once. Select fewer files and try again."},
    {kResSplash, "Specification workbench"},
    {kResMainTitle, "KVT-Edit Professional"},
    {kResAddMasterTitle, "Add Master Files to the Project"},
    {kResAddDocumentTitle, "Add Word-Processor Documents to the Project"},
    {kResAskToSave, "Save changes to %1?"},
    {kResConfirmReset,
     "Reset every setting of the workbench to its default value?\n"
     "Folders, options and the window placement are reset; projects are not touched."},
    {kResOpenProjectTitle, "Open Project"},
    {kResSaveProjectTitle, "Save Project As"},
    {kResImportOlderTitle, "Import Older Project"},
    {kResOpenSectionTitle, "Open Master or Section File"},
    {kResProjectFilter, "Project Files (*.spp)|*.spp|All Files (*.*)|*.*||"},
    {kResOlderProjectFilter, "Older Project Files (*.prj)|*.prj|All Files (*.*)|*.*||"},
    {kResSectionFilter, "Master/Section Files (*.mas, *.doc, *.kvt, *.zir)|*.mas;*.doc;*.kvt;*.zir|All Files (*.*)|*.*||"},
    {kResFileLine, "File: %1"},
    {kResCauseReadOnly, "The file or its drive is read-only: the project opens, but it cannot be saved in place."},
    {kResCauseMissing, "The file does not exist."},
    {kResCauseNotProject, "The file is not a project file, or it is damaged."},
    {kResCauseCannotOpen, "The file cannot be opened or created (check the folder and its permissions)."},
    {kResCauseReadFailed, "The file could not be read completely."},
    {kResCauseWriteFailed, "The file could not be written (the disk may be full or read-only)."},
    {kResCauseOther, "The project store reported a failure."},
    {kResCauseFolder, "This is a folder, not a project file."},
    {kResFeatureUnavailable, "This command is not available in this version yet."},
    {kResReady, "Ready"},
    {kResUnknownSwitch, "Unknown command-line option %1 was ignored."},
    {kResSettingsUnreadable, "The settings file %1 could not be read; the default settings are used."},
    {kResSettingsNotWritten, "The settings could not be saved to %1: %2"},
    {kResOpenFailedCause, "No program could be started to open %1."},
    {kResRecentMissing, "%1 no longer exists; it was taken off the recent-file list."},
    {kResMenuFile, "&File"},
    {kResMenuProject, "&Project"},
    {kResMenuTools, "&Tools"},
    {kResMenuWindow, "&Window"},
    {kResMenuHelp, "&Help"},
    {kResMenuSection, "&Section"},
    {kResMenuOperations, "E&ditor Operations"},
    {kResMenuOwnFormat, "Ow&n Format"},
    {kResToolbar, "Main Toolbar"},
    {kResAboutText,
     "Version %1\n\nA workbench for construction specifiers: projects of specification sections with the "
     "history of every section, headers kept in line, exports for the word processor and comparisons with the "
     "master."},
    {kResButtonOk, "OK"},
    {kResButtonCancel, "Cancel"},
    {kResButtonYes, "&Yes"},
    {kResButtonNo, "&No"},
    {kResButtonAbort, "&Abort"},
    {kResButtonRetry, "&Retry"},
    {kResButtonIgnore, "&Ignore"},
    {kResHelpTitle, "User Guide"},
    {kResPaneReadOnly, "Read-only"},
    {kResPaneLocked, "Locked"},
    {kResPaneEnglish, "English"},
    {kResPaneFrench, "French"},
    {kResSectionCount, "%1 sections"},
    {kResOneSection, "1 section"},
    {kResColumnNumber, "Number"},
    {kResColumnTitle, "Title"},
    {kResColumnDate, "Date"},
    {kResProjectPaneNote, "Project file: %1"},
    {kResPrinterNone, "No printer"},
    {kResHandedOver, "Opened %1 from another start of the workbench."},
    {kResDropNotFile, "%1 is not a file and was not opened."},
    {kResOpenedProject, "Opened %1"},
    {kResSavedProject, "Saved %1"},
    {kResEditingUnavailable,
     "Section %1 cannot be opened for editing yet: opening sections in the section editor is not available "
     "in this version."},
    {kResShowInBrowser, "Open in &Browser"},
    {kResComparisonFailed, "The comparison of section %1 could not be shown (error=%2)."},
    {kResComparisonPaneTitle, "Comparison with the master"},
    {kResFilterTitle, "Filter the Structured Master"},
    {kResFilterNone, "Keep all text"},
    {kResFilterPrivate, "Private version (leave out what is marked public only)"},
    {kResFilterPublic, "Public version (leave out what is marked private only)"},
    {kResPrintingProject, "Printing the Project"},
    {kResWordProcessorEditing,
     "Sections cannot be edited in the word processor in this version. Set the project editor back to the "
     "section editor (DefaultProjectEditor 0 in the settings) to edit sections."},
    {kResExportFailed, "The external document could not be written to %1 (%2)."},
    {kResLocCheckNone, "This project has no List of Contents yet. Build it with List of Contents in the Project menu."},
    {kResLocCheckUnreadable, "The List of Contents of this project could not be read (error=%1)."},
    {kResLocCheckClean, "The List of Contents is up to date with the project."},
    {kResLocCheckFound, "The List of Contents no longer matches the project. Build it again to bring it up to date."},
    {kResLocFindingGone, "%1 (%2) is listed, but the project no longer has it."},
    {kResLocFindingMissing, "%1 (%2) is in the project, but not listed."},
    {kResLocFindingPages, "%1 is listed with %2 pages; it has %3 now."},
    {kResLocFindingTitle, "%1 is listed as \"%2\"; its title is \"%3\" now."},
    {kResDivisionTitlesUnreadable, "The division titles database could not be read (%1)."},
    {kResSingleFileNotAdded, "%1 could not be opened for editing (error=%2)."},
    {kResSingleFileNotWritten,
     "The edited section could not be written back to %1 (error=%2). It is kept in the open project: save the "
     "project under a name of your choice to keep it."},
    {kResEditorNotFound, "Section %1 could not be opened: the section editor could not be started (%2)."},
    {kResSelectionCount, "%1 selected"},
    {kResOlderFileMissing,
     "The section file %1 is found neither in its own folder nor beside the older project's list file, so it "
     "is not imported.\nOK imports the other sections; Cancel stops the import."},
    {kResOlderFileNotAdded, "The section file %1 could not be imported (error=%2): it is empty or cannot be read."},
    {kResOlderListEndsInRecord,
     "The older project's list file ends inside a record: it is damaged or is not a list file."},
    {kResOlderListTooLarge, "The older project lists more sections than a project can hold (1024)."},
    {kResOlderBadNumber, "Record %1 of the older project's list file has a section number above 99999."},
    {kResOlderTitleTooLong, "Record %1 of the older project's list file has a title longer than 79 characters."},
    {kResOlderResEndsInRecord, "A record of the older project's resource file runs past the end of the file."},
    {kResOlderResUnknownTag, "The older project's resource file holds a record of an unknown kind."},
    {kResOlderHeaderTooShort, "The header record of the older project's resource file is shorter than 32 bytes."},
    {kResOlderHeaderOutOfRange,
     "The header record of the older project's resource file places a field outside 10 lines and 160 columns."},
    {kResAddCauseEmptyOrLarge, "The file is empty, or larger than %1 MB, the most a file added to a project may be."},
    {kResAddCauseProjectFull,
     "The project holds 1024 entries, the most a project can hold. Save it under a new name (Save As) to "
     "compact it, or start another project."},
    {kResFilesNotSections,
     "These files were not added: no section header could be read from them, so they are neither master nor "
     "section files:%1"},
    {kResMasterDocumentEmpty, "%1 is a master document, but no section could be read from it (%2). Nothing was added."},
    {kResChooseMasterSections, "Sections of %1 to add"},
    {kResAddDocumentFilter,
     "Word-Processor Documents (*.rtf, *.doc, *.docx, *.odt)|*.rtf;*.doc;*.docx;*.odt|RTF Files (*.rtf)|*.rtf|"
     "MS-Word Documents (*.doc, *.docx)|*.doc;*.docx|OpenDocument Text (*.odt)|*.odt|All Files (*.*)|*.*||"},
    {kResAddingDocuments, "Adding Word-Processor Documents"},
    {kResListFileTooLarge,
     "The file is larger than %1 KB, far more than a list of section numbers and titles. Nothing was added."},
    {kResExternalAddTitle, "Add External Entry"},
    {kResExternalEditTitle, "Edit External Entry"},
    {kResExternalKind, "Kind of entry"},
    {kResExternalInfoOnly, "Section &information only"},
    {kResExternalWithFile, "Section information and a lin&ked file"},
    {kResExternalListMode, "&Read the entries from a list file"},
    {kResExternalNumber, "Section &number:"},
    {kResExternalTitle, "&Title:"},
    {kResExternalDate, "&Date:"},
    {kResExternalPages, "&Pages:"},
    {kResExternalLanguage, "&Language:"},
    {kResExternalLanguageNone, "None"},
    {kResExternalLanguageEnglish, "English"},
    {kResExternalLanguageFrench, "French"},
    {kResExternalInContents, "Listed in the List of &Contents"},
    {kResExternalLinkedFile, "Linked &file:"},
    {kResExternalLinkUse, "Use of the linked file"},
    {kResExternalLinkExport, "&Export with the project"},
    {kResExternalLinkBoth, "Export &and print with the project"},
    {kResExternalLinkPrint, "Print &with the project"},
    {kResExternalListFile, "Li&st file:"},
    {kResBrowse, "&Browse..."},
    {kResChooseLinkedFile, "Choose the Linked Document"},
    {kResChooseListFile, "Choose the List of Section Numbers and Titles"},
    {kResListFileFilter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {kResAllFilesFilter, "All Files (*.*)|*.*||"},
    {kResAddPreview, "Preview"},
    {kResSelectAll, "Select &All"},
    {kResSelectNone, "Select N&one"},
    {kResExternalNumberTip, "At most 5 characters, starting with a number from 1 to 17999, such as 01355"},
    {kResExternalListModeTip,
     "Each line of the list file gives a section number, a title and a page count, separated by tabs, commas "
     "or blanks"},
    {kResExternalLinkedTip, "The document kept outside the project that this entry stands for"},
    {kResExternalListTip, "A text file with one entry a line: number, title and page count"},
    {kResExternalInContentsTip, "The entry is listed when the List of Contents is built"},
    {kResExternalPagesTip, "The document's number of pages, 0 to 255"},
    {kResOpenItemText, "&Open Section"},
    {kResOpenInEnglish, "Open in &English"},
    {kResOpenInFrench, "Open in Fre&nch"},
    {kResRestoreItemText, "&Restore Section"},
};

}  // namespace

std::string resourceText(int resource) {
  for (const Entry& e : kTexts) {
    if (e.number == resource) return std::string(e.text);
  }
  // The List of Contents builder's messages keep their English with it.
  return std::string(store::locResourceEnglish(resource));
}

std::string UserInterface::text(int resource) { return resourceText(resource); }

}  // namespace kvt::app

namespace kvt::app {

std::string withArgs(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size() + 64);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace kvt::app
