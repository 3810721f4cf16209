#include "app/copy_sections.h"

#include <cstdio>

#include "app/document_manager.h"
#include "app/project_document.h"
#include "app/resource_text.h"

namespace kvt::app {
namespace {

bool copyable(const store::KVTPIO& store, int handle) {
  const auto entry = store.sectionEntry(handle);
  const store::SideState* side = store.sideState(handle);
  return entry && side != nullptr && !side->open && entry->info.status != store::kStatusInvalid;
}

// The source document is still open in the slot it was in when the
// sections were marked (a slot freed by a close may hold another project).
bool stillOpen(const DocumentManager& documents, const CKVT2000Prj* source, int slot) {
  for (const auto& p : documents.projects()) {
    if (p.get() == source) return p->slot() == slot;
  }
  return false;
}

}  // namespace

int copyOptionBits(const CopyDialogData& d) { return (d.copyLayout ? 1 : 0) | (d.copyFormat ? 2 : 0); }

bool copyCommandEnabled(const store::KVTPIO& store, const std::vector<int>& selected) {
  for (const int h : selected) {
    if (copyable(store, h)) return true;
  }
  return false;
}

int markForCopy(store::KVTPIO& store, int slot, const std::vector<int>& selected, int whichVersions,
                bool includeMasters) {
  if (store.clearMarks(slot) != store::kStoreOk) return 0;
  int count = 0;
  for (const int h : selected) {
    if (store::slotOfHandle(h) == slot && copyable(store, h)) count += store.markSection(h, whichVersions, includeMasters);
  }
  return count;
}

void SectionDrag::begin(const CKVT2000Prj* source, int slot, const CopyDialogData& data, std::vector<int> marked,
                        int count, std::string sourceTitle) {
  active_ = true;
  sourceGone_ = false;
  source_ = source;
  slot_ = slot;
  options_ = copyOptionBits(data);
  whichVersions_ = data.whichVersions;
  includeMasters_ = data.includeMasters;
  marked_ = std::move(marked);
  count_ = count;
  sourceTitle_ = std::move(sourceTitle);
}

DropOutcome SectionDrag::drop(DocumentManager& documents, CKVT2000Prj& target, bool onRow, int& code) {
  code = 0;
  if (!active_) return DropOutcome::kNoDrag;
  active_ = false;
  if (onRow) return DropOutcome::kEnded;
  if (sourceGone_ || !stillOpen(documents, source_, slot_)) return DropOutcome::kSourceClosed;
  if (target.slot() == slot_) return DropOutcome::kSameProject;
  store::KVTPIO& store = documents.store();
  // Marked again as they were chosen; one opened since then makes the
  // store refuse the copy (kAlreadyOpen), which the person is told.
  count_ = 0;
  if (store.clearMarks(slot_) == store::kStoreOk) {
    for (const int h : marked_) count_ += store.markSection(h, whichVersions_, includeMasters_);
  }
  code = store.copySections(target.slot(), slot_, options_);
  (void)store.clearMarks(slot_);
  target.noteStoreChanges();
  return code < 0 ? DropOutcome::kFailed : DropOutcome::kCopied;
}

DropOutcome copySelectedSections(DocumentManager& documents, UserInterface& ui, CKVT2000Prj& source,
                                 const std::vector<int>& selected, SectionDrag& drag) {
  CopyDialogData data;
  std::vector<CKVT2000Prj*> targets;
  for (const auto& p : documents.projects()) {
    if (p.get() == &source || p->slot() <= 0) continue;
    targets.push_back(p.get());
    data.targets.push_back(p->title());
  }
  if (!ui.editCopyOptions(data)) return DropOutcome::kNoDrag;
  store::KVTPIO& store = documents.store();
  const int count = markForCopy(store, source.slot(), selected, data.whichVersions, data.includeMasters);
  if (count <= 0) {
    ui.setStatusPane(0, ui.text(kResCopyNothing));
    return DropOutcome::kNoDrag;
  }
  std::vector<int> marked;
  for (const int h : selected) {
    if (copyable(store, h)) marked.push_back(h);
  }
  drag.begin(&source, source.slot(), data, std::move(marked), count, source.title());
  if (data.target >= 0 && data.target < static_cast<int>(targets.size())) {
    CKVT2000Prj& target = *targets[static_cast<std::size_t>(data.target)];
    int code = 0;
    const DropOutcome outcome = drag.drop(documents, target, false, code);
    reportDrop(ui, outcome, code, drag, target.title());
    return outcome;
  }
  ui.setStatusPane(0, withArgs(ui.text(kResCopyReady), {std::to_string(count)}));
  return DropOutcome::kDragging;
}

void reportDrop(UserInterface& ui, DropOutcome outcome, int code, const SectionDrag& drag, const std::string& target) {
  switch (outcome) {
    case DropOutcome::kNoDrag:
    case DropOutcome::kDragging:
      return;
    case DropOutcome::kEnded:
      ui.setStatusPane(0, ui.text(kResCopyEnded));
      return;
    case DropOutcome::kSameProject:
      ui.setStatusPane(0, ui.text(kResCopySameProject));
      return;
    case DropOutcome::kSourceClosed:
      ui.setStatusPane(0, ui.text(kResCopyEnded));
      ui.messageBox(withArgs(ui.text(kResCopySourceClosed), {drag.sourceTitle()}), kButtonsOk, kIconWarning);
      return;
    case DropOutcome::kFailed: {
      char text[128];
      std::snprintf(text, sizeof text,
                    "ZERI2000RUdiz::OnLButtonDown::copySelectedSectionsToProject - error copying sections, rc=%d",
                    code);
      ui.setStatusPane(0, ui.text(kResCopyEnded));
      ui.messageBox(text, kButtonsOk, kIconWarning);
      return;
    }
    case DropOutcome::kCopied:
      ui.setStatusPane(0, withArgs(ui.text(kResCopied), {std::to_string(drag.count()), target}));
      return;
  }
}

}  // namespace kvt::app
