#include "app/section_document.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/notifications.h"
#include "app/resource_text.h"
#include "app/system_settings.h"
#include "app/user_interface.h"

namespace kvt::app {
namespace {

std::string format(const char* fmt, auto... args) {
  const int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, fmt, args...);
  return out;
}

}  // namespace

CKVT2000Doc::CKVT2000Doc(SectionServices services) : s_(std::move(services)) {}

CKVT2000Doc::~CKVT2000Doc() {
  // The index file goes with the document, and so does the copy of an
  // external document made for its program.
  editor::deleteIndexFile(indexPath_);
  if (kind_ == editor::EditorKind::kPrintViaProgram && !dataPath_.empty()) {
    std::error_code ec;
    std::filesystem::remove(dataPath_, ec);
  }
}

bool CKVT2000Doc::load(const std::string& indexPath) {
  indexPath_ = indexPath;
  std::ifstream in(indexPath, std::ios::binary);
  std::string line;
  editor::IndexLine l;
  if (!in || !std::getline(in, line) || !editor::decodeIndexLine(line, l)) {
    s_.ui.messageBox("KVTDoc: Unable to decode temporary index file name.", kButtonsOk, kIconWarning);
    return false;
  }
  // The handle is built from slot, block and entry, not read from field 1.
  openingHandle_ = ((l.slot - 1) << 10) | ((l.block - 1) * 64 + (l.entry - 1));
  currentHandle_ = openingHandle_;
  knownRunMode_ = editor::runModeFromName(l.runModeName, runMode_);
  kind_ = editor::editorKindFromName(l.editorName);
  french_ = l.language != "ENG";
  dataPath_ = l.dataReference;
  log_.push_back(format("KVTDoc: codenum=%8.8d editor='%s' runmode='%s' lang='%s' path='%s' (from '%s')",
                        openingHandle_, l.editorName.c_str(), l.runModeName.c_str(), l.language.c_str(),
                        dataPath_.c_str(), indexPath.c_str()));
  return true;
}

bool CKVT2000Doc::start(const editor::EditorRequest* request, std::string& error) {
  if (kind_ == editor::EditorKind::kPrintViaProgram) {
    // The document's own program prints it (the desktop's print command).
    std::string why;
    if (!s_.ui.printFile(dataPath_, why)) {
      s_.ui.messageBox("Error: " + why, kButtonsOk, kIconWarning);
    }
    return true;
  }
  if (kind_ != editor::EditorKind::kSectionEditor || s_.link == nullptr) return true;
  // EXECFILE runs on an editor that is already there; PRINTOLE goes to the
  // document's own program.
  if (!knownRunMode_ || (runMode_ != editor::RunMode::EXECFILE && runMode_ != editor::RunMode::PRINTOLE)) {
    if (s_.startEditor && !s_.startEditor(indexPath_, error)) {
      log_.push_back("Editor not started: " + error);
      return false;
    }
  }
  if (!knownRunMode_ || runMode_ == editor::RunMode::PRINTOLE) return true;
  link_ = std::make_unique<editor::EDIIntrf>(*s_.link, openingHandle_);
  link_->setRetryDelayMs(s_.retryDelayMs);
  link_->setMessageSink(&s_.ui);
  if (s_.printWait) link_->setSleeper(s_.printWait);
  const editor::SectionSettingsPokes pokes =
      editor::sectionSettingsPokes(s_.store, openingHandle_, s_.settings, dataPath_, request);
  s_.ui.busy(true);
  const int rc = link_->openInEditor(pokes, runMode_, request);
  s_.ui.busy(false);
  if (rc == editor::kEditorNotConnected) {
    s_.queue.post(Notice::kStatusMessage, 0, kResEditorUnreachable);
  }
  return true;
}

void CKVT2000Doc::savedAs(int newHandle, int oldHandle) {
  currentHandle_ = newHandle;
  if (editorHandle_ == 0xFFFF) editorHandle_ = oldHandle;
}

void CKVT2000Doc::closeDocument() {
  if (closed_) return;
  closed_ = true;
  // The document manager forgets this document as the section's open one
  // while it closes it (a posted notice could come after the section was
  // opened again, and forget the new document).
  if (kind_ == editor::EditorKind::kSectionEditor) {
    if (link_) (void)link_->closeEditor();
    // Stored finally after the framework's save, else discarded if the
    // editor left it open.
    s_.queue.post(Notice::kSectionEvent,
                  static_cast<std::uint32_t>(frameworkSaved_ ? kEventSavedFinally : kEventDiscardIfOpen),
                  static_cast<std::uint32_t>(currentHandle_));
  }
  link_.reset();
  if (onClosed) onClosed();
}

bool CKVT2000Doc::closeFirstView() {
  // The section editor's window is the editor's own: there is no view to
  // close apart from the document.
  return false;
}

}  // namespace kvt::app
