// String resources the application logic names by number. The built-in
// English texts live in resource_text.cpp; the GUI gives the translated
// text of the same number (UserInterface::text).
#pragma once

namespace kvt::app {

enum Resource : int {
  kResNoEmbedding = 100,        // start-up cannot go on
  kResSectionDataChanged = 114, // closing without saving changed sections
  kResAlreadyOpen = 140,        // the section is open in the editor already
  kResEditorUnreachable = 141,  // the section editor did not answer
  kResOpenWithoutWindow = 142,  // an open section without editor was taken as edited
  kResSectionRemoved = 143,     // a removed section cannot be opened
  kResTooManyFiles = 144,       // the add-files selection does not fit
  kResConfirmRemoveMaster = 146,
  kResSelectionCount = 153,     // "%1" the number of selected sections
  kResSplash = 155,
  kResInvalidSectionNumber = 173,  // the external-entry dialog's number fails the test
  kResExternalCannotOpen = 174, // an external entry without a linked file
  kResMasterHasFiltered = 177,  // the structured master has its filtered version
  kResOlderFileMissing = 165,   // "%1" the section file an older project names
  kResOlderFileNotAdded = 166,  // "%1" the section file, "%2" the code
  kResMainTitle = 57344,
  kResAddMasterTitle = 57348,
  kResAddDocumentTitle = 57349,
  // Our own.
  kResAskToSave = 200,          // "Save changes to %1?"
  kResConfirmReset = 201,
  kResOpenProjectTitle = 202,
  kResSaveProjectTitle = 203,
  kResImportOlderTitle = 204,
  kResOpenSectionTitle = 205,
  kResProjectFilter = 206,
  kResOlderProjectFilter = 207,
  kResSectionFilter = 208,
  kResFileLine = 210,           // "File: %1"
  kResCauseReadOnly = 211,
  kResCauseMissing = 212,
  kResCauseNotProject = 213,
  kResCauseCannotOpen = 214,
  kResCauseReadFailed = 215,
  kResCauseWriteFailed = 216,
  kResCauseOther = 217,
  kResCauseFolder = 218,
  kResFeatureUnavailable = 220,
  kResReady = 221,
  kResUnknownSwitch = 222,      // "%1" the switch
  kResSettingsUnreadable = 223, // "%1" the file
  kResSettingsNotWritten = 224, // "%1" the file, "%2" the cause
  kResOpenFailedCause = 225,    // "%1" the file: desktop program could not start
  kResRecentMissing = 226,      // "%1" the file
  kResButtonOk = 230,
  kResButtonCancel = 231,
  kResButtonYes = 232,
  kResButtonNo = 233,
  kResButtonAbort = 234,
  kResButtonRetry = 235,
  kResButtonIgnore = 236,
  kResHelpTitle = 250,
  kResPaneReadOnly = 252,
  kResPaneLocked = 253,
  kResPaneEnglish = 254,
  kResPaneFrench = 255,
  kResSectionCount = 256,       // "%1" the count
  kResOneSection = 257,
  kResColumnNumber = 260,
  kResColumnTitle = 261,
  kResColumnDate = 263,
  kResProjectPaneNote = 264,    // "%1" the project
  kResPrinterNone = 265,
  kResHandedOver = 266,         // "%1" the files
  kResDropNotFile = 267,        // "%1" the dropped name
  kResOpenedProject = 268,      // "%1" the file
  kResSavedProject = 269,       // "%1" the file
  kResEditingUnavailable = 270, // "%1" the section number
  kResShowInBrowser = 271,
  kResComparisonFailed = 272,   // "%1" the section number, "%2" the code
  kResComparisonPaneTitle = 273,
  kResFilterTitle = 275,        // the filter choice for a structured master
  kResFilterNone = 276,
  kResFilterPrivate = 277,
  kResFilterPublic = 278,
  kResPrintingProject = 280,
  kResExportFailed = 293,
  kResWordProcessorEditing = 294,         // "%1" the folder, "%2" the code
  // The List of Contents (151, 169, 170, 295 and 296 are the builder's own,
  // store::LocResource) and its check.
  kResLocUnchanged = 151,
  kResLocTopTooLong = 169,      // "%1" the lines taken
  kResLocBottomLong = 170,      // "%1" the lines taken
  kResLocNoHeader = 295,
  kResLocNoTitles = 296,        // "%1" the reason
  kResLocCheckNone = 297,
  kResLocCheckUnreadable = 298, // "%1" the code
  kResLocCheckClean = 299,
  kResLocCheckFound = 311,
  kResLocFindingGone = 312,     // "%1" the number, "%2" the title listed
  kResLocFindingMissing = 313,  // "%1" the number, "%2" its title
  kResLocFindingPages = 314,    // "%1" the number, "%2" pages listed, "%3" pages now
  kResLocFindingTitle = 315,    // "%1" the number, "%2" title listed, "%3" title now
  kResDivisionTitlesUnreadable = 316,  // "%1" the reason
  kResSingleFileNotAdded = 291,   // "%1" the file, "%2" the code
  kResSingleFileNotWritten = 292, // "%1" the file, "%2" the code
  kResEditorNotFound = 279,     // "%1" the section, "%2" the program and the cause
  kResMenuFile = 300,
  kResMenuProject = 301,
  kResMenuTools = 302,
  kResMenuWindow = 303,
  kResMenuHelp = 304,
  kResMenuSection = 306,
  kResMenuOperations = 307,
  kResMenuOwnFormat = 308,
  kResToolbar = 305,
  kResAboutText = 310,          // "%1" the version
  // What is wrong with an older project (the cause under the import's message).
  kResOlderListEndsInRecord = 320,
  kResOlderListTooLarge = 321,
  kResOlderBadNumber = 322,        // "%1" the record
  kResOlderTitleTooLong = 323,     // "%1" the record
  kResOlderResEndsInRecord = 324,
  kResOlderResUnknownTag = 325,
  kResOlderHeaderTooShort = 326,
  kResOlderHeaderOutOfRange = 327,
  // Adding sections and external entries.
  kResAddCauseEmptyOrLarge = 500,  // "%1" the size limit in MB
  kResAddCauseProjectFull = 501,
  kResFilesNotSections = 502,      // "%1" the files, one a line
  kResMasterDocumentEmpty = 503,   // "%1" the file, "%2" the cause
  kResChooseMasterSections = 504,  // "%1" the file
  kResAddDocumentFilter = 505,
  kResAddingDocuments = 506,
  kResListFileTooLarge = 507,      // "%1" the size limit in KB
  kResExternalAddTitle = 510,
  kResExternalEditTitle = 511,
  kResExternalKind = 512,
  kResExternalInfoOnly = 513,
  kResExternalWithFile = 514,
  kResExternalListMode = 515,
  kResExternalNumber = 516,
  kResExternalTitle = 517,
  kResExternalDate = 518,
  kResExternalPages = 519,
  kResExternalLanguage = 520,
  kResExternalLanguageNone = 521,
  kResExternalLanguageEnglish = 522,
  kResExternalLanguageFrench = 523,
  kResExternalInContents = 524,
  kResExternalLinkedFile = 525,
  kResExternalLinkUse = 526,
  kResExternalLinkExport = 527,
  kResExternalLinkBoth = 528,
  kResExternalLinkPrint = 529,
  kResExternalListFile = 530,
  kResBrowse = 531,
  kResChooseLinkedFile = 532,
  kResChooseListFile = 533,
  kResListFileFilter = 534,
  kResAllFilesFilter = 535,
  kResAddPreview = 536,
  kResSelectAll = 537,
  kResSelectNone = 538,
  kResExternalNumberTip = 540,
  kResExternalListModeTip = 541,
  kResExternalLinkedTip = 542,
  kResExternalListTip = 543,
  kResExternalInContentsTip = 544,
  kResExternalPagesTip = 545,
  kResOpenItemText = 32788,     // the context menu's open item on a closed section
  kResOpenInEnglish = 32789,
  kResOpenInFrench = 32790,
  kResRestoreItemText = 32793,
};

}  // namespace kvt::app

#include <initializer_list>
#include <string>
#include <string_view>

namespace kvt::app {

// `text` with "%1", "%2", ... replaced by the arguments in order.
std::string withArgs(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace kvt::app
