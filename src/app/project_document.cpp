#include "app/project_document.h"

#include <filesystem>
#include <string_view>

#include "app/resource_text.h"
#include "section/char_table.h"
#include "store/byte_order.h"
#include "store/older_project.h"
#include "store/project_format.h"

namespace kvt::app {
namespace {

constexpr std::string_view kTooMany = "ERROR: Too many projects open (maximum is 8).";
constexpr std::string_view kNewFailed = "KVT-3 Project: Unable to open a new project; error=";
constexpr std::string_view kReadOnlyDrive = "KVT-3 Project: Project file is on a read-only drive; edits will be discarded.";
constexpr std::string_view kPartlyRead =
    "KVT-3 Project: Errors were detected while read section data; the latest edits may be unavailable.";
constexpr std::string_view kLoadFailed = "KVT-3 Project: Unable to load old project data; error=";
constexpr std::string_view kInitFailed = "KVT-3 Project: Unable to initialise an old project; error=";
constexpr std::string_view kLocked = "Project is locked; all changes are discarded.\nSaveAs to a new project to make changes.";
constexpr std::string_view kSaveFailed = "KVT-3 Project: Unable to save an old project; error=";
constexpr std::string_view kSaveNewFailed = "KVT-3 Project: Unable to save the new project; error=";
constexpr std::string_view kReopenFailed = "KVT-3 Project: Unable to re-open an old project after save; error=";
constexpr std::string_view kReloadFailed = "KVT-3 Project: Unable to re-load an old project after save; error=";
constexpr std::string_view kCloseFailedHead = "KVT-3 Project: Unable to discard and close a";
constexpr std::string_view kCloseFailedTail = "; error=";

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withProjectExtension(std::string path) {
  const std::filesystem::path p(path);
  if (p.extension().empty()) path += ".spp";
  return path;
}

std::string baseTitle(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

std::string storeCauseText(UserInterface& ui, const std::string& path, int code) {
  std::error_code ec;
  int cause = kResCauseOther;
  if (!path.empty() && std::filesystem::is_directory(path, ec)) {
    cause = kResCauseFolder;
  } else {
    switch (code) {
      case store::kReadOnly: cause = kResCauseReadOnly; break;
      case store::kFileMissing: cause = kResCauseMissing; break;
      case store::kBadRecord:
      case store::kShortRead:
      case store::kPartlyRead: cause = kResCauseNotProject; break;
      case store::kOpenFailed: cause = kResCauseCannotOpen; break;
      case store::kSeekFailed:
      case store::kReadFailed: cause = kResCauseReadFailed; break;
      case store::kWriteFailed:
      case store::kTempNotReleased: cause = kResCauseWriteFailed; break;
      default: break;
    }
  }
  std::string out;
  if (!path.empty()) out = withArgs(ui.text(kResFileLine), {path}) + "\n";
  return out + ui.text(cause);
}

CKVT2000Prj::CKVT2000Prj(ProjectContext context, DocumentKind kind) : ctx_(std::move(context)), kind_(kind) {}

CKVT2000Prj::~CKVT2000Prj() = default;

void CKVT2000Prj::showFailure(std::string_view prefix, int code, int icon) {
  askFailure(prefix, code, kButtonsOk, icon);
}

int CKVT2000Prj::askFailure(std::string_view prefix, int code, int buttons, int icon) {
  lastResult_ = code;
  error_ = true;
  std::string text(prefix);
  text += std::to_string(code);
  text += ".";
  text += "\n\n";
  text += storeCauseText(ctx_.ui, path_, code);
  return ctx_.ui.messageBox(text, buttons, icon);
}

bool CKVT2000Prj::isNewProject() const { return slot_ > 0 && ctx_.store.isNew(slot_); }

bool CKVT2000Prj::isLocked() const {
  const auto* record = slot_ > 0 ? ctx_.store.projectRecord(slot_) : nullptr;
  return record != nullptr && (*record)[store::kProjectLocked] != 0;
}

bool CKVT2000Prj::isReadOnly() const {
  const store::ProjectFile* file = slot_ > 0 ? ctx_.store.file(slot_) : nullptr;
  return file != nullptr && file->readOnly();
}

bool CKVT2000Prj::onNewDocument(const std::string& title) {
  const bool french = ctx_.settings.integer(Setting::DefaultNewProjectLanguage) == 1;
  const int style = ctx_.settings.integer(Setting::DefaultNewProjectHeaderLayout);
  const int rc = ctx_.store.createProject(generation_, french, style);
  if (rc == store::kNoFreeSlot) {
    lastResult_ = rc;
    error_ = true;
    ctx_.ui.messageBox(kTooMany, kButtonsOk, kIconError);
    return false;
  }
  if (rc < 0) {
    showFailure(kNewFailed, rc);
    return false;
  }
  slot_ = rc;
  lastResult_ = 0;
  title_ = title;
  path_.clear();
  modified_ = false;
  return true;
}

bool CKVT2000Prj::onOpenDocument(const std::string& path) {
  path_ = path;
  title_ = baseTitle(path);
  int slot = 0;
  int rc = ctx_.store.openProjectFile(path, 2, slot);
  if (rc == store::kNoFreeSlot) {
    lastResult_ = rc;
    error_ = true;
    ctx_.ui.messageBox(kTooMany, kButtonsOk, kIconError);
    return false;
  }
  if (rc == store::kReadOnly) {
    lastResult_ = rc;
    // The store says why when it knows (another program holds the file's
    // lock, naming it where the system tells; a read-only file or drive).
    const std::string why = ctx_.store.readOnlyReason(slot);
    ctx_.ui.messageBox(std::string(kReadOnlyDrive) + "\n\n" + (why.empty() ? storeCauseText(ctx_.ui, path_, rc) : why),
                       kButtonsOk, kIconWarning);
  } else if (rc != store::kStoreOk) {
    showFailure(kInitFailed, rc);
    return false;
  }
  slot_ = slot;
  rc = ctx_.store.loadProject(slot_);
  if (rc == store::kPartlyRead) {
    lastResult_ = rc;
    ctx_.ui.messageBox(std::string(kPartlyRead) + "\n\n" + withArgs(ctx_.ui.text(kResFileLine), {path_}),
                       kButtonsOk, kIconWarning);
  } else if (rc != store::kStoreOk) {
    // A failed load has freed the slot already, but for -22, which
    // cannot happen on a slot just opened; close it to be sure.
    if (ctx_.store.slotInUse(slot_)) (void)ctx_.store.closeProject(slot_);
    slot_ = 0;
    showFailure(kLoadFailed, rc);
    return false;
  }
  modified_ = false;
  return true;
}

std::string CKVT2000Prj::savePathPreset() const {
  return ctx_.settings.text(Setting::SaveFilePath) + title_ + ".spp";
}

void CKVT2000Prj::rememberSaveFolder(const std::string& path) {
  const std::string folder = folderOf(path);
  if (!folder.empty()) ctx_.settings.setText(Setting::SaveFilePath, folder);
}

bool CKVT2000Prj::save() {
  if (slot_ <= 0) return false;
  if (isNewProject() || path_.empty()) return saveAs();
  if (isLocked()) {
    // The changes of a locked project are discarded by design; closing
    // may go on.
    ctx_.ui.messageBox(kLocked, kButtonsOk, kIconInfo);
    modified_ = false;
    return true;
  }
  if (isReadOnly()) {
    // The file could only be opened for reading: writing it in place is
    // refused before the store is asked, so the project stays open for a
    // Save As.
    showFailure(kSaveFailed, store::kReadOnly);
    return false;
  }
  const int rc = ctx_.store.saveProject(slot_);
  if (rc != store::kStoreOk) {
    // The store has closed the slot; the file keeps what was last saved.
    if (!ctx_.store.slotInUse(slot_)) slot_ = 0;
    showFailure(kSaveFailed, rc);
    if (slot_ == 0 && onSlotChanged) onSlotChanged();
    return false;
  }
  lastResult_ = 0;
  modified_ = false;
  return true;
}

bool CKVT2000Prj::saveAs() {
  if (slot_ <= 0) return false;
  FileRequest request;
  request.title = ctx_.ui.text(kResSaveProjectTitle);
  request.folder = ctx_.settings.text(Setting::SaveFilePath);
  request.filter = ctx_.ui.text(kResProjectFilter);
  request.suggestedName = (path_.empty() || isNewProject()) ? savePathPreset() : path_;
  const std::string chosen = ctx_.ui.chooseSaveFile(request);
  if (chosen.empty()) return false;
  const bool ok = saveTo(chosen);
  rememberSaveFolder(chosen);
  return ok;
}

bool CKVT2000Prj::saveTo(const std::string& chosen) {
  const std::string target = withProjectExtension(chosen);
  const std::string oldPath = path_;
  path_ = target;
  const int copySlot = ctx_.store.saveProjectAs(slot_, target);
  if (copySlot < 0) {
    showFailure(saveNewFailedText(), copySlot);
    path_ = oldPath;
    if (!ctx_.store.slotInUse(slot_)) {
      slot_ = 0;
      if (onSlotChanged) onSlotChanged();
    }
    return false;
  }
  // The source slot is closed by the copy. The copy is written; close it
  // and open the new file as this document's project.
  int rc = ctx_.store.saveAndCloseProject(copySlot);
  slot_ = 0;
  saved_ = true;
  if (rc != store::kStoreOk) {
    showFailure(saveNewFailedText(), rc);
    if (onSlotChanged) onSlotChanged();
    return false;
  }
  title_ = baseTitle(target);
  int slot = 0;
  rc = ctx_.store.openProjectFile(target, 2, slot);
  if (rc != store::kStoreOk && rc != store::kReadOnly) {
    showFailure(kReopenFailed, rc);
    if (onSlotChanged) onSlotChanged();
    return false;
  }
  rc = ctx_.store.loadProject(slot);
  if (rc != store::kStoreOk && rc != store::kPartlyRead) {
    if (ctx_.store.slotInUse(slot)) (void)ctx_.store.closeProject(slot);
    showFailure(kReloadFailed, rc);
    if (onSlotChanged) onSlotChanged();
    return false;
  }
  slot_ = slot;
  lastResult_ = 0;
  modified_ = false;
  savedUnderNewPath();
  if (onSlotChanged) onSlotChanged();
  return true;
}

std::string_view CKVT2000Prj::saveNewFailedText() const { return kSaveNewFailed; }

void CKVT2000Prj::noteStoreChanges() {
  if (ctx_.store.projectChangeState(slot_) != 0) modified_ = true;
}

bool CKVT2000Prj::canClose() {
  if (slot_ <= 0) return true;
  if (ctx_.closeSectionDocuments) ctx_.closeSectionDocuments(slot_);
  const int state = ctx_.store.projectChangeState(slot_);
  if (state != 0 && permanent_) modified_ = true;
  if (!modified_) return true;
  for (;;) {
    const std::string question = withArgs(ctx_.ui.text(kResAskToSave), {title_});
    const int answer = ctx_.ui.messageBox(question, kButtonsYesNoCancel, kIconQuestion);
    if (answer == kAnswerCancel) return false;
    if (answer == kAnswerYes) return save();
    if (state != 2) return true;
    const int next = ctx_.ui.messageBox(ctx_.ui.text(kResSectionDataChanged), kButtonsAbortRetryIgnore, kIconWarning);
    if (next == kAnswerAbort) return false;
    if (next == kAnswerIgnore) return true;
    // Retry: ask again.
  }
}

bool CKVT2000Prj::close() {
  if (slot_ > 0) {
    const int rc = ctx_.store.closeProject(slot_);
    if (rc != store::kStoreOk) {
      std::string prefix(kCloseFailedHead);
      prefix += closeKindText();
      prefix += kCloseFailedTail;
      if (askFailure(prefix, rc, kButtonsOkCancel, kIconWarning) == kAnswerCancel) return false;
    }
    slot_ = 0;
  }
  modified_ = false;
  return true;
}

CKVT2000Pjo::CKVT2000Pjo(ProjectContext context) : CKVT2000Prj(std::move(context), DocumentKind::kOlderProject) {
  generation_ = 5;
}

namespace {

constexpr std::string_view kOlderCreateFailed = "Create KVT-2 Project: Unable to initialise a new project; error=";
constexpr std::string_view kOlderImportFailed = "Create KVT-2 Project: Unable to import old project; error=";
constexpr std::string_view kOlderSaveFailed = "Create KVT-2 Project: Unable to save the new project; error=";

// The import's questions and reports as message boxes.
class OlderImportBoxes : public store::OlderImportMessages {
 public:
  explicit OlderImportBoxes(UserInterface& ui) : ui_(ui) {}
  bool sectionFileMissing(std::string_view name) override {
    return ui_.messageBox(withArgs(ui_.text(kResOlderFileMissing), {name}), kButtonsOkCancel, kIconWarning) !=
           kAnswerCancel;
  }
  void sectionFileNotAdded(std::string_view name, int code) override {
    ui_.messageBox(withArgs(ui_.text(kResOlderFileNotAdded), {name, std::to_string(code)}), kButtonsOk,
                   kIconWarning);
  }

 private:
  UserInterface& ui_;
};

// What is wrong with the older project, in words, after the file's line.
std::string olderCauseText(UserInterface& ui, const store::OlderImportResult& r) {
  using store::OlderFault;
  const std::string record = std::to_string(r.faultRecord);
  int resource = 0;
  switch (r.fault) {
    case OlderFault::kNone:
    case OlderFault::kListMissing:
    case OlderFault::kListUnreadable:
    case OlderFault::kResMissing:
    case OlderFault::kResUnreadable: return storeCauseText(ui, r.file, r.code);
    case OlderFault::kListEndsInRecord: resource = kResOlderListEndsInRecord; break;
    case OlderFault::kListTooLarge: resource = kResOlderListTooLarge; break;
    case OlderFault::kBadNumber: resource = kResOlderBadNumber; break;
    case OlderFault::kTitleTooLong: resource = kResOlderTitleTooLong; break;
    case OlderFault::kResEndsInRecord: resource = kResOlderResEndsInRecord; break;
    case OlderFault::kResUnknownTag: resource = kResOlderResUnknownTag; break;
    case OlderFault::kHeaderTooShort: resource = kResOlderHeaderTooShort; break;
    case OlderFault::kHeaderOutOfRange: resource = kResOlderHeaderOutOfRange; break;
  }
  return withArgs(ui.text(kResFileLine), {r.file}) + "\n" + withArgs(ui.text(resource), {record});
}

}  // namespace

bool CKVT2000Pjo::onOpenDocument(const std::string& path) {
  path_ = path;
  title_ = baseTitle(path);
  lastResult_ = 0;
  imported_ = 0;
  skipped_.clear();
  // The new project is of the current format, so it carries that format's
  // generation; 5 marks only this document as one that imports.
  const bool french = ctx_.settings.integer(Setting::DefaultNewProjectLanguage) == 1;
  const int style = ctx_.settings.integer(Setting::DefaultNewProjectHeaderLayout);
  const int slot = ctx_.store.createProject(3, french, style);
  if (slot == store::kNoFreeSlot) {
    lastResult_ = slot;
    error_ = true;
    ctx_.ui.messageBox(kTooMany, kButtonsOk, kIconError);
    return false;
  }
  if (slot < 0) {
    showFailure(kOlderCreateFailed, slot);
    return false;
  }
  OlderImportBoxes boxes(ctx_.ui);
  const store::OlderImportResult r = store::importOlderProject(ctx_.store, slot, path, boxes);
  if (r.cancelled) {
    // The person stopped at a missing file: the new project is gone and
    // the older one untouched, so nothing more needs saying.
    lastResult_ = 0;
    return false;
  }
  if (r.code != store::kStoreOk) {
    lastResult_ = r.code;
    error_ = true;
    std::string text(kOlderImportFailed);
    text += std::to_string(r.code) + ".\n\n" + olderCauseText(ctx_.ui, r);
    ctx_.ui.messageBox(text, kButtonsOk, kIconError);
    return false;
  }
  slot_ = slot;
  imported_ = r.imported;
  skipped_ = r.skipped;
  if (const auto* record = ctx_.store.projectRecord(slot_)) {
    title_ = section::windows1252ToUtf8(store::getText(record->data() + store::kProjectName, store::kProjectNameSize));
  }
  // The project lives in a temporary file: every save asks for a ".spp" name.
  path_.clear();
  modified_ = true;
  return true;
}

std::string_view CKVT2000Pjo::saveNewFailedText() const { return kOlderSaveFailed; }

void CKVT2000Pjo::savedUnderNewPath() { kind_ = DocumentKind::kProject; }

}  // namespace kvt::app
