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
  kResFilterNone = 276,        // the filter dialog's three choices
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
  // The project properties and the system preferences.
  kResConfirmResetLayout = 171,
  kResConfirmResetOwnFormats = 172,
  kResPageGeneral = 1001,
  kResPagePageFormat = 1002,
  kResPageParagraphFormat = 1003,
  kResPageFont = 1004,
  kResPageHeader = 1005,
  kResPageListOfContents = 1006,
  kResLabelLanguage = 1010,
  kResChoiceEnglish = 1011,
  kResChoiceFrench = 1012,
  kResLabelProjectName = 1013,
  kResResetOwnFormats = 1014,
  kResResetOwnFormatsNote = 1015,
  kResLabelLineLength = 1016,
  kResLabelMarginLeft = 1017,  // 1017 to 1020: left, right, top, bottom
  kResLabelMarginRight = 1018,
  kResLabelMarginTop = 1019,
  kResLabelMarginBottom = 1020,
  kResEnglishFormat = 1021,
  kResPageFormatChoice = 1022,
  kResLabelFormatValues = 1023,
  kResLabelTabColumn = 1024,
  kResLabelTabHigh = 1025,
  kResLabelTabLow = 1026,
  kResLayoutOption = 1027,
  kResLabelFontName = 1028,
  kResLabelCharSize = 1029,
  kResChooseFont = 1030,
  kResHeaderKind = 1031,
  kResHeaderColumnStyle = 1032,
  kResHeaderRowStyle = 1033,
  kResResetLayout = 1034,
  kResResetLayoutNote = 1035,
  kResLocDivisionTitles = 1036,
  kResLocDivisionPrefix = 1037,
  kResLocUnderline = 1038,
  kResLocAddTop = 1039,
  kResLocAddBottom = 1040,
  kResLabelLocNumber = 1041,
  kResChooseTopFile = 1042,
  kResChooseBottomFile = 1043,
  kResLabelTopFile = 1044,
  kResLabelBottomFile = 1045,
  kResBrowseTopTitle = 1050,
  kResBrowseBottomTitle = 1051,
  kResTextFileFilter = 1052,
  kResLocFileUnreadable = 1053,  // "%1" the file
  kResLocTopTooLarge = 1054,     // "%1" the file, "%2" the limit in bytes
  kResLocBottomTooLarge = 1055,  // "%1" the file, "%2" the limit in bytes
  kResFieldOutOfRange = 1056,    // "%1" the field, "%2" the range
  kResPageSystem = 1060,
  kResPageProject = 1061,
  kResPageListTree = 1062,
  kResPageViewer = 1063,
  kResPageEditor = 1064,
  kResPrefOpenLast = 1065,
  kResPrefOpenMaximised = 1066,
  kResPrefUiLanguage = 1067,
  kResPrefUiLanguageNote = 1068,
  kResPrefNewLanguage = 1069,
  kResPrefNewLayout = 1070,
  kResPrefLayoutColumn = 1071,
  kResPrefLayoutRow = 1072,
  kResPrefLayoutNone = 1073,
  kResPrefFilter = 1074,
  kResPrefSeparatorPages = 1075,
  kResPrefAutoHeader = 1076,
  kResPrefHeaderStatus = 1077,
  kResPrefHeaderProject = 1078,
  kResPrefHeaderSection = 1079,
  kResPrefEditor = 1080,
  kResPrefEditorSection = 1081,
  kResPrefEditorWord = 1082,
  kResPrefEditorPrint = 1083,
  kResPrefRetired = 1084,
  kResPrefListFollowsTree = 1085,
  kResPrefTreeFollowsList = 1086,
  kResPrefDivisionTree = 1087,
  kResPrefImported = 1088,
  kResPrefProtectImported = 1089,
  kResPrefViewLanguage = 1090,
  kResPrefTranslation = 1091,
  kResPrefFitText = 1092,
  kResPrefOpenFull = 1093,
  kResPrefIconBar = 1094,
  kResPrefFloatingFooter = 1095,
  kResPrefSuppressRepaginate = 1096,
  // Sections edited in the word processor (LibreOffice Writer).
  kResWriterOpen = 800,         // "%1" the section
  kResWriterNotPrepared = 801,  // "%1" the section, "%2" the cause
  kResWriterUnchanged = 802,    // "%1" the section
  kResWriterNotRead = 803,      // "%1" the section, "%2" the cause, "%3" the file
  kResWriterEnded = 804,        // "%1" the section, "%2" how it ended
  kResWriterStored = 805,       // "%1" the section
  // Exporting sections and copying them between projects. 154, 156, 167,
  // 175 and 176 are the messages' own numbers; the export failure (155)
  // is 655, since 155 names the splash.
  kResCopyReady = 154,          // "%1" the number of versions marked
  kResExportDone = 156,         // "%1" the files written, "%2" the folder
  kResNothingToExport = 167,    // "%1" the count
  kResExportedFile = 175,       // "%1" the file written
  kResReplaceFiles = 176,       // "%1" the folder, "%2" the files that exist
  kResExportDialogTitle = 601,
  kResExportVersions = 602,
  kResVersionsThis = 603,
  kResVersionsFirst = 604,
  kResVersionsWorking = 605,
  kResExportSections = 606,
  kResExportEditedOnly = 607,
  kResExportAll = 608,
  kResExportMirror = 609,
  kResExportExternal = 610,
  kResExportFormat = 611,
  kResFormatRtf = 612,
  kResFormatPdf = 613,
  kResFormatDocx = 614,
  kResCopyDialogTitle = 615,
  kResCopyMasters = 616,
  kResCopyLayoutGroup = 617,
  kResCopyLayout = 618,
  kResCopyLayoutKeep = 619,
  kResCopyFormatGroup = 620,
  kResCopyFormat = 621,
  kResCopyFormatKeep = 622,
  kResCopyTarget = 623,
  kResCopyByDragging = 624,
  kResExportProgress = 625,
  kResExportCancelled = 626,    // "%1" the files written, "%2" the folder
  kResCopySourceClosed = 627,   // "%1" the project the sections were chosen in
  kResCopied = 628,             // "%1" the versions, "%2" the project copied into
  kResCopyEnded = 629,
  kResCopyNothing = 630,
  kResCopySameProject = 631,
  kResConvertFailed = 632,      // "%1" the format, "%2" the cause
  kResCauseNoFolder = 633,
  kResCauseNotFolder = 634,
  kResCauseFolderLocked = 635,
  kResCauseDiskFull = 636,
  kResCauseNotCreated = 637,
  kResCauseNoData = 638,
  kResCauseSectionOpen = 639,
  kResCauseStore = 640,         // "%1" the code
  kResCauseNoConverter = 641,
  kResTipVersions = 642,        // tooltips of the export and copy dialogs
  kResTipSections = 643,
  kResTipFormat = 644,
  kResTipMirror = 645,
  kResTipExternal = 646,
  kResTipMasters = 647,
  kResTipLayout = 648,
  kResTipPageFormat = 649,
  kResTipTarget = 650,
  kResExportFailedIn = 655,     // "%1" the folder, "%2" what failed
  // The header window and header changes across the project.
  kResStoreFailure = 160,       // "%1" the code or FAILURE, "%2" the operation and section
  kResHeaderResizeRefused = 161,
  kResHeaderSectionLayouts = 168,
  kResHeaderWindowTitle = 900,  // "%1" the project name
  kResHeaderChange = 901,
  kResHeaderResize = 902,
  kResHeaderOk = 903,
  kResHeaderCancel = 904,
  kResHeaderUndo = 905,
  kResHeaderChangeProgress = 906,
  kResHeaderResizeProgress = 907,
  kResHeaderPreviewTitle = 908,
  kResHeaderPreviewSections = 909,  // "%1" the number of sections
  kResHeaderPreviewNow = 910,       // "%1" the section number
  kResHeaderPreviewNew = 911,       // "%1" the section number
  kResHeaderPreviewApply = 912,
  kResHeaderNothingToChange = 913,
  kResHeaderUndone = 914,           // "%1" the versions undone
  kResHeaderUndoKept = 915,         // "%1" the sections kept
  kResHeaderAskSave = 916,
  kResHeaderFontFailed = 917,
  kResHeaderWholeView = 918,
  kResHeaderResizeHint = 919,
  kResHeaderWidthInfo = 920,        // "%1" columns, "%2" where the width comes from
  kResHeaderWidthPrinter = 921,     // "%1" the printer
  kResHeaderWidthPage = 922,
  kResShowHeaderWindow = 32832,
  kResHideHeaderWindow = 32833,
  // The structured-section dialogs (the filter dialog 172 and its lists)
  // and the conversion to the editor's format (dialog 274).
  kResStandardsInGeneral = 700,
  kResStandardCitations = 701,
  kResStandardsCited = 702,
  kResSectionsInGeneral = 703,
  kResSectionReferences = 704,
  kResSectionsReferenced = 705,
  kResFilterChoiceGroup = 706,
  kResStandardsButton = 707,
  kResReferencesButton = 708,
  kResStandardsGroup = 709,
  kResReferencesGroup = 710,
  kResCountTableLabel = 711,
  kResConvertTitle = 720,
  kResConvertKvt = 721,
  kResConvertZir = 722,
  kResConvertNewHeader = 723,
  kResEditorFormatFailed = 724,      // "%1" the section number, "%2" the code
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
