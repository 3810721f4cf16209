#include "app/project_commands.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/commands.h"
#include "app/copy_sections.h"
#include "app/document_manager.h"
#include "app/export_sections.h"
#include "app/external_entries.h"
#include "app/list_of_contents_command.h"
#include "app/notifications.h"
#include "app/pfilz_ozadeds.h"
#include "app/project_document.h"
#include "app/resource_text.h"
#include "app/section_list.h"
#include "app/structured_dialogs.h"
#include "app/system_settings.h"
#include "app/user_interface.h"
#include "convert/kvt_edit_export.h"
#include "section/ascii_case.h"
#include "sgml/section_file_info.h"
#include "sgml/sgml_parser.h"
#include "store/safe_file.h"
#include "store/project_format.h"

namespace kvt::app {
namespace {

using editor::RunMode;

std::string format(const char* fmt, auto... args) {
  const int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, fmt, args...);
  return out;
}

bool firstPrintOfRun = true;

// The commands that open the current section in a batch run mode.
struct ModeCommand {
  int command;
  RunMode mode;
};
constexpr ModeCommand kModeCommands[] = {
    {32800, RunMode::REPLACE}, {32797, RunMode::UPSTDS},  {32798, RunMode::SPELL},   {32802, RunMode::DROPSPEC},
    {32803, RunMode::DROPOPT}, {32804, RunMode::REFORM},  {32805, RunMode::RENUMB},  {32806, RunMode::SEPAR_Y},
    {32808, RunMode::SEPAR_N}, {32807, RunMode::UNSEPAR}, {32809, RunMode::EXECFILE},
};
constexpr int kCmdRestore = 32822;
constexpr int kCmdPrintProject = 32785;
constexpr int kCmdResetOwnFormat = 32852;

// The own-value mark of each own-format item.
std::uint8_t ownFormatBit(int command) {
  switch (command) {
    case 32853: return store::kOwnLineLength;
    case 32854: return store::kOwnFont;
    case 32855: return store::kOwnCharSize;
    case 32856: return store::kOwnLayoutOption;
    case 32857: return store::kOwnTabs;
    default: return 0;
  }
}
constexpr std::uint8_t kAllOwnMarks = store::kOwnLayoutOption | store::kOwnLineLength | store::kOwnFont |
                                      store::kOwnCharSize | store::kOwnTabs;
constexpr int kCmdRefresh = 32839;
constexpr int kCmdConvertToEditorFormat = 32859;
constexpr int kCmdAddExternalEntry = 32775;

// An external entry whose linked file is marked for printing.
bool printableExternal(const store::SectionInfo& info) {
  return (info.selectionBits & 0x20) != 0 && (info.definedMask & 0x10) != 0 && (info.definedBits & 0x10) != 0;
}

}  // namespace

bool isOwnFormatCommand(int command) { return command == kCmdResetOwnFormat || ownFormatBit(command) != 0; }

bool ownFormatMarked(int command, const store::ParagraphFormat& f) {
  const std::uint8_t bit = ownFormatBit(command);
  return bit != 0 && (f.flags & bit) != 0;
}

std::string ownFormatText(int command, const store::ParagraphFormat& f, bool fr) {
  switch (command) {
    case 32853: {
      std::string width = format("%4.2f", (f.lineLength & 0x7FFF) / 100.0);
      width.erase(0, width.find_first_not_of(' '));
      return (fr ? "Largeur du document : " : "Document Width: ") + width;
    }
    case 32854:
      return (fr ? "Caract\u00e8res : " : "Font: ") + f.font;
    case 32855:
      return (fr ? "Dimensions des caract\u00e8res : " : "Font Size: ") + std::to_string(f.charSize);
    case 32857: {
      static constexpr std::uint8_t kKvt[10] = {22, 27, 32, 37, 42, 47, 52, 57, 62, 67};
      static constexpr std::uint8_t kZir[10] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
      static constexpr std::uint8_t kNone[10] = {};
      const auto same = [&](const std::uint8_t* table) { return std::equal(table, table + 10, f.tabColumns.begin()); };
      if (same(kKvt)) return fr ? "Tabulations : format JHW" : "Tabs: KVT format";
      if (same(kZir)) return fr ? "Tabulations : format DOV" : "Tabs: ZIR format";
      if (same(kNone)) return fr ? "Tabulations : non d\u00e9fini" : "Tabs: undefined";
      return fr ? "Tabulations : format fait sur commande" : "Tabs: custom format";
    }
    default:
      return {};
  }
}

bool isSectionCommand(int command) {
  if (isOwnFormatCommand(command) || isExportCommand(command) || command == kCmdCopyToProject) return true;
  for (const ModeCommand& m : kModeCommands) {
    if (m.command == command) return true;
  }
  switch (command) {
    case kCmdOpenSection:
    case kCmdOpenOtherLanguage:
    case kCmdPrintSection:
    case kCmdPrintFirstPage:
    case kCmdRemove:
    case kCmdRestore:
    case kCmdRemoveOrRestore:
    case kCmdRefresh:
    case kCmdPrintWithOptions:
    case kCmdPrintProject:
    case kCmdListOfContents:
    case kCmdConvertToEditorFormat:
    case kCmdAddExternalEntry:
      return true;
    default:
      return false;
  }
}

editor::EditorRequest printRequest(const PrintOptionsData& o, bool wholeProject) {
  editor::EditorRequest r;
  r.firstPage = o.allPages ? 1 : std::clamp(o.firstPage, 0, 999);
  r.lastPage = o.allPages ? 999 : std::clamp(o.lastPage, 0, 999);
  r.floatingFooter = o.floatingFooter;
  r.separatorPages = wholeProject && o.separatorPages;
  r.waitSeconds = o.waitSeconds > 9 || o.waitSeconds < 0 ? 0 : o.waitSeconds;
  return r;
}

bool sectionCommandEnabled(int command, const SectionCommandState& s) {
  const bool single = s.selected <= 1;
  const bool structured = s.sourceKind == store::kSourceSgmlMaster;
  const bool removable = s.current && single && s.present && s.editable && (s.nextVersions == 0 || s.nextVersions == 2);
  const bool restorable = s.current && single && s.editable &&
                          ((!s.present && s.nextVersions == 0) || !s.hasWorkingVersion);
  switch (command) {
    case kCmdOpenSection:
      return s.current && single && s.present &&
             (s.open || s.status == store::kStatusInvalid || s.nextVersions == 0 ||
              (structured && s.nextVersions == 1 && !s.nextInProjectLanguage));
    case kCmdOpenOtherLanguage:
      return s.current && single && s.present && s.editable && s.sourceKind != store::kSourceExternal &&
             (!structured || s.nextVersions == 0 || (s.nextVersions == 1 && s.nextInProjectLanguage));
    case kCmdPrintSection:
      return !(s.status == store::kStatusExternal && !s.printableExternal);
    case kCmdPrintFirstPage:
    case kCmdPrintWithOptions:
      return s.status != store::kStatusExternal;
    case kCmdRemove:
      return removable;
    case kCmdRestore:
      return restorable;
    case kCmdRemoveOrRestore:
      return s.present ? removable : restorable;
    case kCmdConvertToEditorFormat:
      return s.current && single && s.present && s.editable && !structured &&
             s.sourceKind != store::kSourceExternal;
    case kCmdResetOwnFormat:
      return s.current && s.present && s.editable && (s.formatFlags & store::kFormatValid) != 0 &&
             (s.formatFlags & kAllOwnMarks) != 0;
    case 32853:
    case 32854:
    case 32855:
    case 32856:
    case 32857:
      return s.current && s.present && s.editable && (s.formatFlags & store::kFormatValid) != 0 &&
             (s.formatFlags & ownFormatBit(command)) != 0;
    default:
      return true;  // the run-mode commands and refresh
  }
}

int takePrintWait() {
  const int wait = firstPrintOfRun ? 3 : 1;
  firstPrintOfRun = false;
  return wait;
}

ProjectCommands::ProjectCommands(DocumentManager& documents, CKVT2000Prj& project, PFilzOzadeds& lists,
                                 SectionServices services)
    : documents_(documents), project_(project), lists_(lists), s_(std::move(services)) {}

bool ProjectCommands::projectFrench() const {
  const auto* record = s_.store.projectRecord(project_.slot());
  return record != nullptr && (*record)[store::kProjectLanguage] != 0;
}

std::string ProjectCommands::sectionNumber(int handle) const {
  const auto entry = s_.store.sectionEntry(handle);
  return entry ? entry->info.number : std::string();
}

void ProjectCommands::status(int resource) { s_.ui.setStatusPane(0, s_.ui.text(resource)); }

void ProjectCommands::warn(const std::string& text) { s_.ui.messageBox(text, kButtonsOk, kIconWarning); }

bool ProjectCommands::open(int handle, RunMode mode, int language) {
  const auto entry = s_.store.sectionEntry(handle);
  if (!entry) return false;
  const auto* side = s_.store.sideState(handle);
  // 1. Already open.
  if (side != nullptr && side->open) {
    status(kResAlreadyOpen);
    requests_.erase(handle);
    return true;
  }
  // 2. Removed.
  if (entry->removed()) {
    status(kResSectionRemoved);
    requests_.erase(handle);
    return false;
  }
  // 3. An external entry opens only through its linked file.
  if (entry->info.status == store::kStatusExternal && !printableExternal(entry->info)) {
    status(kResExternalCannotOpen);
    requests_.erase(handle);
    return false;
  }
  // 4. The language.
  if (language == 2) language = projectFrench() ? 1 : 0;
  // 5. A structured master is opened as a filtered version of itself.
  if (entry->info.sourceKind == store::kSourceSgmlMaster && !structuredMasterStep(handle, language)) {
    requests_.erase(handle);
    return false;
  }
  const auto opened = s_.store.sectionEntry(handle);
  // 6. The index file's name in the user's temporary folder.
  const std::string extension = s_.settings.text(Setting::UILanguage) == "French" ? ".spe" : ".spd";
  const std::string& folder = s_.settings.temporaryFolder;
  std::string indexPath;
  std::string nameError;
  if (mode == RunMode::EXECFILE) {
    indexPath = folder + "ZORExec" + std::to_string(++execCounter_) + extension;
  } else {
    indexPath = editor::newIndexFileName(folder, extension, nameError);
  }
  // 7. The program and the section's text.
  const int editorSetting = s_.settings.integer(Setting::DefaultProjectEditor);
  editor::IndexLine line;
  line.handle = handle;
  line.slot = store::slotOfHandle(handle);
  line.block = store::codeOfHandle(handle) / 64 + 1;
  line.entry = store::codeOfHandle(handle) % 64 + 1;
  line.runModeName = std::string(editor::runModeName(mode));
  line.language = language == 1 ? "FRN" : "ENG";
  int rc = 0;
  std::string textPath;
  editor::EditorKind kind = editor::EditorKind::kSectionEditor;
  if (opened->info.sourceKind == store::kSourceExternal) {
    // An external document goes to its own program: exported into the
    // working folder under a name of the temporary name's, keeping its own
    // name after it (and so its kind for the desktop).
    kind = editor::EditorKind::kPrintViaProgram;
    if (indexPath.empty()) {
      rc = store::kNoTempName;
    } else {
      std::string chunk;
      (void)s_.store.readSectionSource(handle, chunk);
      const std::filesystem::path index(indexPath);
      const std::string target = index.stem().string() + "_" + std::filesystem::path(chunk).filename().string();
      store::ExportNames names;
      std::string written;
      rc = s_.store.exportSection(handle, folder, &names, nullptr, false, written, target);
      if (rc == store::kExportExists) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(folder) / target, ec);
        names.clear();
        rc = s_.store.exportSection(handle, folder, &names, nullptr, false, written, target);
      }
      if (rc < 0) {
        editor::deleteIndexFile(indexPath);
        warn(withArgs(s_.ui.text(kResExportFailed),
                      {folder, rc == store::kExportExists ? std::string("File already exists") : std::to_string(rc)}));
        requests_.erase(handle);
        return false;
      }
      textPath = (std::filesystem::path(folder) / written).string();
    }
  } else if (editorSetting == 1 && (mode == RunMode::EDITOR || mode == RunMode::EXECFILE)) {
    // The word processor edits the section as an RTF document made from
    // the section's text file, which stays the section's open text (and
    // keeps it recoverable) until what Writer saved is stored or discarded.
    // Printing and the batch operations are the section editor's.
    kind = editor::EditorKind::kWordProcessor;
    rc = indexPath.empty() ? store::kNoTempName : s_.store.openSectionToFile(handle, textPath, language);
    std::error_code ec;
    if (rc >= 0) line.dataLength = static_cast<long>(std::filesystem::file_size(textPath, ec));
  } else if (mode == RunMode::PRINTOLE || (editorSetting != 0 && editorSetting != 1)) {
    rc = editorSetting == 2 ? -51 : store::kNoData;
  } else if (indexPath.empty()) {
    rc = store::kNoTempName;
  } else {
    rc = s_.store.openSectionToFile(handle, textPath, language);
  }
  if (rc < 0) {
    editor::deleteIndexFile(indexPath);
    warn(format("KVTPView: Unable to create temporary data file for editing, rc=%d.", rc));
    requests_.erase(handle);
    return false;
  }
  line.editorName = std::string(editor::editorKindName(kind));
  line.dataReference = textPath;
  // 8. The index file.
  std::string error;
  int errorNumber = 0;
  if (!editor::writeIndexFile(indexPath, line, error, errorNumber)) {
    warn(format("KVTPView: Unable to create temporary index file for editing, msg='%s', rc=%d.", error.c_str(),
                errorNumber));
    // The section stays open in the store (a later open or its closing from
    // the list deals with it); the half-made files go.
    editor::deleteIndexFile(indexPath);
    if (kind == editor::EditorKind::kPrintViaProgram) {
      std::error_code ec;
      std::filesystem::remove(textPath, ec);
    }
    requests_.erase(handle);
    return false;
  }
  // 9. Single-file mode starts the editor with its own flag.
  if (!project_.permanent()) requests_[handle].editorStart = true;
  // 10. The section document.
  auto document = std::make_unique<CKVT2000Doc>(s_);
  if (!document->load(indexPath)) {
    (void)s_.store.discardSection(handle);
    requests_.erase(handle);
    return false;
  }
  CKVT2000Doc* doc = document.get();
  documents_.addSectionDocument(std::move(document));
  documents_.recordSectionWindow(handle, doc);
  const auto request = requests_.find(handle);
  // 11. The request has done its work once the document has opened.
  editor::EditorRequest used;
  const bool hasRequest = request != requests_.end();
  if (hasRequest) used = request->second;
  requests_.erase(handle);
  std::string startError;
  if (!doc->start(hasRequest ? &used : nullptr, startError)) {
    // Nothing reached an editor: the section is closed again, its text
    // file and the index file go.
    documents_.dropSectionDocument(doc);
    (void)s_.store.discardSection(handle);
    if (refresh) refresh();
    // The word processor's failures were shown by the document.
    if (!startError.empty()) warn(withArgs(s_.ui.text(kResEditorNotFound), {sectionNumber(handle), startError}));
    return false;
  }
  // A printed section is closed at once: the print command and its wait
  // are done, and the editor is shut down. The other batch commands keep
  // the conversation, so that the editor can show what it changed for
  // review and store it.
  if (mode == RunMode::PRINT || kind == editor::EditorKind::kPrintViaProgram) {
    s_.queue.post(Notice::kCloseSectionWindow, 0, static_cast<std::uint32_t>(handle));
  }
  if (refresh) refresh();
  return true;
}

bool ProjectCommands::structuredMasterStep(int& handle, int language) {
  if (s_.store.checkSection(handle, language) != 0) return false;
  // The converter's statistics of the master it has just converted.
  sgml::ConvertedSection none;
  const sgml::ConvertedSection* converted = &none;
  if (s_.converter != nullptr && !s_.converter->convertedSections().empty()) {
    converted = &s_.converter->convertedSections().back();
  } else {
    none.number = sectionNumber(handle);
  }
  const bool frenchInterface = s_.settings.text(Setting::UILanguage) == "French";
  const FilterDialogData data = filterDialogData(*converted, language == 1, frenchInterface,
                                                 s_.settings.integer(Setting::DefaultFiltertoPrivatePublic), s_.ui);
  const int choice = s_.ui.filterStructuredSection(data);
  if (choice < 0 || choice > 2) return false;
  const int editorSetting = s_.settings.integer(Setting::DefaultProjectEditor);
  if (editorSetting == 1) return true;
  if (editorSetting == 2) return false;
  static constexpr int kOptions[] = {0, 4, 2};
  const int filtered = s_.store.filterSection(handle, kOptions[choice], language);
  if (filtered < 0) return false;
  handle = filtered;
  if (refresh) refresh();
  return true;
}

void ProjectCommands::convertToEditorFormat() {
  const CurrentSection& c = lists_.current();
  const int handle = c.handle;
  const auto entry = handle == store::kNoSection ? std::nullopt : s_.store.sectionEntry(handle);
  if (!entry || !c.present || !c.editable || entry->info.sourceKind == store::kSourceSgmlMaster ||
      entry->info.sourceKind == store::kSourceExternal) {
    return;
  }
  // 1. The conversion dialog: KVT format, ZIR format, or KVT format with
  // the header laid out again from the project's layout.
  const int choice = s_.ui.chooseOne(
      s_.ui.text(kResConvertTitle),
      {s_.ui.text(kResConvertKvt), s_.ui.text(kResConvertZir), s_.ui.text(kResConvertNewHeader)}, 0);
  if (choice < 0 || choice > 2) return;
  // 2. The section is opened with its signature line: the tab format it is
  // read with comes from there, and the new one is written there. The
  // format as opened is kept, so that the new tab format is stored as the
  // section's own rather than given way to the project's.
  store::OpenOptions options;
  options.language = 2;
  options.keepFormat = true;
  if (s_.store.ZopenSection(handle, options) != store::kStoreOk) return;
  // 3. The first two choices keep the header area as it stands (the
  // exporter writes header lines as they are); the third lays it out again.
  if (choice == 2) (void)s_.store.mergeProjectHeaderIntoSection(handle, nullptr, nullptr, nullptr, true);
  const std::string* text = s_.store.openText(handle);
  // 4. Parsed and written again in the target tab format.
  std::string converted;
  if (text == nullptr || convert::relayoutSection(*text, choice == 1 ? 1 : 0, converted) != convert::kEditOk) {
    (void)s_.store.resetSection(handle);
    return;
  }
  // 5. Stored as a new version, keeping the section's language.
  const bool french = (entry->format.flags & store::kFormatFrench) != 0;
  const int stored = s_.store.zcloseSection(handle, converted);
  if (stored >= 0) {
    (void)s_.store.setSectionFormatBits(stored, store::kFormatFrench, french);
    project_.noteStoreChanges();
    lastStored_ = stored;
  } else {
    (void)s_.store.discardSection(handle);
    warn(withArgs(s_.ui.text(kResEditorFormatFailed), {sectionNumber(handle), std::to_string(stored)}));
  }
  // 6. The list shows the new version.
  (void)s_.store.relinkProject(project_.slot());
  if (refresh) refresh();
}

void ProjectCommands::openOrClose() {
  const CurrentSection& c = lists_.current();
  if (c.handle == store::kNoSection || !c.present) return;
  // The store knows whether the section is open (the row's icon may be
  // older than the last refresh).
  const auto* side = s_.store.sideState(c.handle);
  if (side != nullptr && side->open) {
    // An open section: its document is closed, which ends the editing; an
    // open section without a document is taken as edited.
    for (const auto& d : documents_.sectionDocuments()) {
      if (d->openingHandle() == c.handle || d->currentHandle() == c.handle) {
        s_.queue.post(Notice::kConversationEnded, 0, static_cast<std::uint32_t>(c.handle));
        return;
      }
    }
    status(kResOpenWithoutWindow);
    const auto entry = s_.store.sectionEntry(c.handle);
    if (entry && entry->info.status != store::kStatusEdited) {
      (void)s_.store.setSectionStatus(c.handle, store::kStatusEdited);
    }
    (void)s_.store.resetSection(c.handle);
    project_.noteStoreChanges();
    if (refresh) refresh();
    return;
  }
  const auto entry = s_.store.sectionEntry(c.handle);
  if (entry && entry->info.status == store::kStatusExternal) {
    // An external entry is opened as its catalogue data.
    std::string folder = s_.settings.text(Setting::AddFilePath);
    if (editExternalEntry(s_.store, c.handle, s_.ui, folder)) {
      project_.setModified(true);
      if (refresh) refresh();
    }
    return;
  }
  (void)open(c.handle, RunMode::EDITOR, 2);
}

void ProjectCommands::doubleClick() {
  const CurrentSection& c = lists_.current();
  if (c.handle == store::kNoSection) return;
  const auto entry = s_.store.sectionEntry(c.handle);
  if (!entry) return;
  if (entry->info.status == store::kStatusExternal) {
    openOrClose();
    return;
  }
  if (entry->info.sourceKind == store::kSourceSgmlMaster && c.nextVersions > 0) {
    const auto* side = s_.store.sideState(c.handle);
    bool sameLanguage = c.nextVersions >= 2;
    if (!sameLanguage && side != nullptr) {
      const int next = side->next1 != 0 ? side->next1 : side->next2;
      const auto nextEntry = s_.store.sectionEntry((c.handle & ~0x3FF) | (next & 0x3FF));
      sameLanguage = nextEntry && ((nextEntry->format.flags & store::kFormatFrench) != 0) == projectFrench();
    }
    if (sameLanguage) {
      status(kResMasterHasFiltered);
      return;
    }
  }
  (void)open(c.handle, RunMode::EDITOR, 2);
}

bool ProjectCommands::print(int handle, int lastPage) {
  editor::EditorRequest r;
  r.firstPage = 1;
  r.lastPage = lastPage;
  r.waitSeconds = takePrintWait();
  r.floatingFooter = s_.settings.flag(Setting::PrintFloatingFooter);
  requests_[handle] = r;
  const auto entry = s_.store.sectionEntry(handle);
  const bool external = entry && entry->info.sourceKind == store::kSourceExternal;
  return open(handle, external ? RunMode::PRINTOLE : RunMode::PRINT, 2);
}

bool ProjectCommands::handles(int command) const { return isSectionCommand(command); }

SectionCommandState ProjectCommands::state(int selectedRows) const {
  SectionCommandState st;
  const CurrentSection& c = lists_.current();
  st.selected = selectedRows;
  const auto entry = c.handle == store::kNoSection ? std::nullopt : s_.store.sectionEntry(c.handle);
  if (!entry) return st;
  st.current = true;
  st.present = c.present;
  st.editable = c.editable;
  st.nextVersions = c.nextVersions;
  st.status = entry->info.status;
  st.sourceKind = entry->info.sourceKind;
  st.printableExternal = printableExternal(entry->info);
  st.formatFlags = entry->format.flags;
  if (const auto* side = s_.store.sideState(c.handle)) {
    st.open = side->open;
    if (c.nextVersions == 1) {
      const int next = side->next1 != 0 ? side->next1 : side->next2;
      const auto nextEntry = s_.store.sectionEntry((c.handle & ~0x3FF) | (next & 0x3FF));
      st.nextInProjectLanguage =
          nextEntry && ((nextEntry->format.flags & store::kFormatFrench) != 0) == projectFrench();
    }
  }
  int working = 0;
  st.hasWorkingVersion = s_.store.workingVersion(c.handle, working);
  return st;
}

bool ProjectCommands::execute(int command) {
  if (command == kCmdRefresh) {
    (void)s_.store.relinkProject(project_.slot());
    if (refresh) refresh();
    return true;
  }
  if (command == kCmdPrintProject) {
    (void)printProject();
    return true;
  }
  if (command == kCmdAddExternalEntry) {
    std::string folder = s_.settings.text(Setting::AddFilePath);
    const bool added = addExternalEntry(s_.store, project_.slot(), s_.ui, folder);
    if (!folder.empty()) s_.settings.setText(Setting::AddFilePath, folder);
    project_.noteStoreChanges();
    if (added && refresh) refresh();
    return true;
  }
  if (command == kCmdListOfContents) {
    if (runListOfContents(s_.store, project_.slot(), s_.ui, s_.settings.programFolder) == store::LocOutcome::kStored) {
      project_.setModified(true);
      if (refresh) refresh();
    }
    return true;
  }
  const CurrentSection& c = lists_.current();
  if (!handles(command)) return false;
  // A command on the current section does nothing while none is current.
  if (c.handle == store::kNoSection) return true;
  for (const ModeCommand& m : kModeCommands) {
    if (m.command == command) {
      (void)open(c.handle, m.mode, 2);
      return true;
    }
  }
  const auto entry = s_.store.sectionEntry(c.handle);
  if (!entry) return true;
  switch (command) {
    case kCmdOpenSection:
      openOrClose();
      return true;
    case kCmdOpenOtherLanguage:
      (void)open(c.handle, RunMode::EDITOR, projectFrench() ? 0 : 1);
      return true;
    case kCmdPrintSection:
      if (entry->info.status == store::kStatusExternal && !printableExternal(entry->info)) return true;
      print(c.handle, 999);
      return true;
    case kCmdPrintFirstPage:
      if (entry->info.status == store::kStatusExternal) return true;
      print(c.handle, 1);
      return true;
    case kCmdPrintWithOptions:
      if (entry->info.status == store::kStatusExternal) return true;
      printWithOptions();
      return true;
    case kCmdRemoveOrRestore:
      return execute(c.present ? kCmdRemove : kCmdRestore);
    case kCmdConvertToEditorFormat:
      convertToEditorFormat();
      return true;
    case kCmdRemove:
      if (!c.present || !c.editable || c.nextVersions == 1) return true;
      if (entry->info.sourceKind == store::kSourceSgmlMaster && c.nextVersions == 0 &&
          s_.ui.messageBox(s_.ui.text(kResConfirmRemoveMaster), kButtonsOkCancel, kIconQuestion) != kAnswerOk) {
        return true;
      }
      (void)s_.store.stampSection(c.handle);
      project_.noteStoreChanges();
      if (refresh) refresh();
      return true;
    case kCmdRestore:
      if (!c.editable) return true;
      (void)s_.store.restoreSection(c.handle);
      project_.noteStoreChanges();
      if (refresh) refresh();
      return true;
    case kCmdResetOwnFormat:
    case 32853:
    case 32854:
    case 32855:
    case 32856:
    case 32857: {
      // The mark goes, so that the next push of the project's format gives
      // the section the project's value again; bits 0, 1 and 7 stay.
      const std::uint8_t bits = command == kCmdResetOwnFormat ? kAllOwnMarks : ownFormatBit(command);
      const bool valid = (entry->format.flags & store::kFormatValid) != 0;
      if (valid && (entry->format.flags & bits) == 0) return true;
      (void)s_.store.setSectionFormatBits(c.handle, bits, false);
      project_.noteStoreChanges();
      if (refresh) refresh();
      return true;
    }
    default:
      return true;
  }
}

void ProjectCommands::printWithOptions() {
  const CurrentSection& c = lists_.current();
  if (c.handle == store::kNoSection) return;
  PrintOptionsData o;
  o.floatingFooter = s_.settings.flag(Setting::PrintFloatingFooter);
  if (!s_.ui.editPrintOptions(o, false)) return;
  editor::EditorRequest r = printRequest(o, false);
  r.waitSeconds = std::max(r.waitSeconds, takePrintWait());
  requests_[c.handle] = r;
  (void)open(c.handle, RunMode::PRINT, 2);
}

int ProjectCommands::printProject() {
  PrintOptionsData o;
  o.floatingFooter = s_.settings.flag(Setting::PrintFloatingFooter);
  o.separatorPages = s_.settings.flag(Setting::PrintAllSeparatorPages);
  o.includeExternal = true;
  if (!s_.ui.editPrintOptions(o, true)) return 0;
  // Ordinary sections (only the edited ones when asked), and external
  // documents whose linked file is marked for printing.
  store::SectionFilter filter;
  filter.rules.clear();
  store::FilterRule sections;
  sections.role = store::kRoleOrdinary;
  sections.sourceKind = store::kSourceSectionText;
  sections.status = o.editedOnly ? store::kStatusEdited : store::kStatusAny;
  filter.rules.push_back(sections);
  if (o.includeExternal) {
    store::FilterRule external;
    external.role = store::kRoleExternalEntry;
    external.sourceKind = store::kSourceExternal;
    external.status = store::kStatusExternal;
    external.selection = 0x20;
    external.mask = 0x10;
    external.values = 0x10;
    filter.rules.push_back(external);
  }
  std::vector<std::pair<std::string, int>> found;
  for (int h = s_.store.findFirstSection(project_.slot(), true, filter); h != store::kNoSection;
       h = s_.store.findNextSection(h, true, filter)) {
    if (const auto e = s_.store.sectionEntry(h)) found.emplace_back(e->info.number, h);
  }
  // By section number, without regard to case; equal numbers keep the
  // store's order.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                        [](char x, char y) { return section::asciiUpper(x) < section::asciiUpper(y); });
  });
  const editor::EditorRequest base = printRequest(o, true);
  s_.ui.beginProgress(withArgs(s_.ui.text(kResPrintingProject), {}), static_cast<int>(found.size()));
  int started = 0;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto e = s_.store.sectionEntry(found[i].second);
    if (!s_.ui.progress(static_cast<int>(i), e ? e->info.number + "  " + e->info.title : std::string())) break;
    editor::EditorRequest r = base;
    // The first section printed waits at least as the first print of a run
    // does; every print command counts for that rule.
    const int firstRule = takePrintWait();
    if (i == 0) r.waitSeconds = std::max(r.waitSeconds, firstRule);
    requests_[found[i].second] = r;
    if (open(found[i].second, RunMode::PRINT, 2)) ++started;
  }
  s_.ui.progress(static_cast<int>(found.size()), {});
  s_.ui.endProgress();
  return started;
}

bool ProjectCommands::startSingleFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) head.clear();
  const int slot = project_.slot();
  const store::SectionInfo info = sgml::sectionInfoOfFile(head, path, store::kStatusSection, projectFrench());
  const int handle = s_.store.addSection(slot, info, path, path);
  if (handle < 0) {
    warn(withArgs(s_.ui.text(kResSingleFileNotAdded), {path, std::to_string(handle)}));
    return false;
  }
  singleFile_ = true;
  project_.setPermanent(false);
  project_.setModified(false);
  if (refresh) refresh();
  store::SectionFilter any;
  const int first = s_.store.findFirstSection(slot, true, any);
  if (first == store::kNoSection) return false;
  return open(first, RunMode::EDITOR, 2);
}

void ProjectCommands::writeBackSingleFile() {
  if (!singleFile_) return;
  store::SectionFilter any;
  const int handle = s_.store.findFirstSection(project_.slot(), true, any);
  if (handle == store::kNoSection) return;
  // The file's own version: nothing was saved, nothing to write back.
  if (store::codeOfHandle(handle) == 0) {
    project_.setModified(false);
    return;
  }
  // This version is in the file already: writing it again would keep the
  // edited file as NAME.bak, and the file from before the editing would be
  // lost (the word processor's store and the end of its conversation both
  // write back).
  if (handle == writtenBack_) {
    project_.setModified(false);
    return;
  }
  std::string source;
  if (s_.store.readSectionSource(handle, source) != store::kStoreOk || source.empty()) return;
  std::string text;
  store::OpenOptions options;
  options.language = 2;
  if (const int rc = s_.store.readSectionText(handle, options, text); rc != store::kStoreOk) {
    project_.setPermanent(true);
    project_.setModified(true);
    warn(withArgs(s_.ui.text(kResSingleFileNotWritten), {source, std::to_string(rc)}));
    return;
  }
  // The edited text goes back under the file's own name; the file as it
  // was before is kept beside it as NAME.bak.
  std::error_code ec;
  const std::filesystem::path file(source);
  std::filesystem::path backup = file;
  backup.replace_extension(".bak");
  if (std::filesystem::exists(file, ec)) {
    std::filesystem::remove(backup, ec);
    std::filesystem::copy_file(file, backup, ec);
  }
  int error = 0;
  const int rc = store::writeFileReplacing(source, text, true, &error);
  if (rc != 0) {
    // The project then stays, and asks to be saved when it closes: the
    // edited text is not lost.
    project_.setPermanent(true);
    project_.setModified(true);
    warn(withArgs(s_.ui.text(kResSingleFileNotWritten), {source, std::to_string(rc)}));
    return;
  }
  const auto entry = s_.store.sectionEntry(handle);
  if (entry && !entry->info.versionDate.empty()) {
    // The file's time is the version's date and time.
    std::tm tm{};
    if (std::sscanf(entry->info.versionDate.c_str(), "%d/%d/%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday) == 3) {
      (void)std::sscanf(entry->info.versionTime.c_str(), "%d:%d:%d", &tm.tm_hour, &tm.tm_min, &tm.tm_sec);
      tm.tm_year -= 1900;
      tm.tm_mon -= 1;
      tm.tm_isdst = -1;
      const std::time_t t = std::mktime(&tm);
      if (t != static_cast<std::time_t>(-1)) {
        const timespec times[2] = {{t, 0}, {t, 0}};
        (void)::utimensat(AT_FDCWD, source.c_str(), times, 0);
      }
    }
  }
  writtenBack_ = handle;
  project_.setModified(false);
}

bool ProjectCommands::actsOnSelection(int command) {
  if (command == kCmdPrintSection || command == kCmdPrintFirstPage) return true;
  for (const ModeCommand& m : kModeCommands) {
    if (m.command == command) return true;
  }
  return false;
}

int ProjectCommands::executeOnSections(int command, const std::vector<int>& handles) {
  if (!actsOnSelection(command)) return 0;
  const CommandInfo* info = commandInfo(command);
  std::string title = info != nullptr ? s_.ui.text(command) : std::string();
  std::erase(title, '&');
  s_.ui.beginProgress(title, static_cast<int>(handles.size()));
  int started = 0;
  for (std::size_t i = 0; i < handles.size(); ++i) {
    const int handle = handles[i];
    const auto entry = s_.store.sectionEntry(handle);
    if (!entry) continue;
    if (!s_.ui.progress(static_cast<int>(i), entry->info.number + "  " + entry->info.title)) break;
    bool opened = false;
    if (command == kCmdPrintSection || command == kCmdPrintFirstPage) {
      SectionCommandState st;
      st.current = true;
      st.status = entry->info.status;
      st.printableExternal = printableExternal(entry->info);
      if (!sectionCommandEnabled(command, st)) continue;
      opened = print(handle, command == kCmdPrintSection ? 999 : 1);
    } else {
      for (const ModeCommand& m : kModeCommands) {
        if (m.command == command) opened = open(handle, m.mode, 2);
      }
    }
    if (opened) ++started;
  }
  s_.ui.progress(static_cast<int>(handles.size()), {});
  s_.ui.endProgress();
  return started;
}

void ProjectCommands::applyLineLength(int handle, int width, bool oldMark, int oldWidth) {
  const auto entry = s_.store.sectionEntry(handle);
  if (!entry) return;
  // 1. Nothing to do when the version already has the width.
  if ((entry->format.lineLength & 0x7FFF) == width) return;
  // 2. The width is stored.
  (void)s_.store.setSectionLineLength(handle, width);
  // 3. A section that had its own width keeps the mark.
  if (oldMark) return;
  const auto* record = s_.store.projectRecord(project_.slot());
  const int projectWidth =
      record != nullptr ? store::decodeParagraphFormat(record->data() + store::kProjectFormat).lineLength & 0x7FFF : 0;
  if (width != oldWidth && width != projectWidth) {
    // 4. A width of its own.
    (void)s_.store.setSectionFormatBits(handle, store::kOwnLineLength, true);
  } else if (!((entry->format.flags & store::kFormatValid) && !(entry->format.flags & store::kOwnLineLength))) {
    // 5. The project's width again.
    (void)s_.store.setSectionFormatBits(handle, store::kOwnLineLength, false);
  }
}

void ProjectCommands::storeSave(int kind, int handle, SectionDocumentBase* document, std::uint32_t sizes) {
  const int width = static_cast<int>(sizes & 0xFFFFu);
  const int pages = static_cast<int>((sizes >> 16) & 0xFFu);
  const int charSize = static_cast<int>((sizes >> 24) & 0xFFu);
  const auto old = s_.store.sectionEntry(handle);
  const bool oldMark = old && (old->format.flags & store::kOwnLineLength) != 0;
  const int oldWidth = old ? old->format.lineLength & 0x7FFF : 0;
  const int slot = store::slotOfHandle(handle);
  s_.store.setCharSizeOverride(slot, charSize);
  const bool keepOpen = kind == kEventSaved;
  const int stored = s_.store.closeSection(handle, keepOpen, false);
  if (stored < 0 && stored != store::kTempNotReleased) {
    warn(format(keepOpen ? "KVTPView: Unable to save new section-changes '%s', rc=%d."
                         : "KVTPView: Unable to save new section changes '%s', rc=%d.",
                sectionNumber(handle).c_str(), stored));
    s_.store.setCharSizeOverride(slot, 0);
    return;
  }
  // The store gives the new handle; a version stored whose temporary file
  // could not be deleted is found as the newest of the slot.
  int newHandle = stored;
  if (stored == store::kTempNotReleased) {
    newHandle = store::kNoSection;
  }
  if (newHandle != store::kNoSection) {
    lastStored_ = newHandle;
    if (!keepOpen && pages != 0) (void)s_.store.setSectionPageCount(newHandle, pages);
    if (width > 0) applyLineLength(newHandle, width, oldMark, oldWidth);
    if (keepOpen) {
      SectionDocumentBase* d = document;
      if (d == nullptr) {
        for (const auto& x : documents_.sectionDocuments()) {
          if (x->currentHandle() == handle) d = x.get();
        }
      }
      if (d != nullptr) d->savedAs(newHandle, handle);
    }
  }
  s_.store.setCharSizeOverride(slot, 0);
}

void ProjectCommands::sectionEvent(int kind, int handle, SectionDocumentBase* document, std::uint32_t sizes) {
  const int pages = static_cast<int>((sizes >> 16) & 0xFFu);
  switch (kind) {
    case kEventSaved:
    case kEventSavedFinally:
      storeSave(kind, handle, document, sizes);
      break;
    case kEventDiscarded: {
      const int rc = s_.store.discardSection(handle);
      if (rc < 0) {
        if (rc != store::kNotOpen) {
          warn(format("KVTPView: Unable to discard section changes for '%s', rc=%d.", sectionNumber(handle).c_str(),
                      rc));
        }
        return;
      }
      if (pages != 0) (void)s_.store.setSectionPageCount(handle, pages);
      break;
    }
    case kEventDiscardIfOpen: {
      const int rc = s_.store.discardSection(handle);
      if (rc < 0 && rc != store::kNotOpen) {
        warn(format("KVTPView: Unable to discard-if-open section changes for '%s', rc=%d.",
                    sectionNumber(handle).c_str(), rc));
        return;
      }
      break;
    }
    default:
      return;
  }
  project_.noteStoreChanges();
  (void)s_.store.relinkProject(project_.slot());
  if (refresh) refresh();
}

}  // namespace kvt::app
