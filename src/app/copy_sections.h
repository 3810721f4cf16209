// Copying sections from one project window to another: the copy dialog's
// choices, the marks, and the drag that the main window keeps while the
// person carries the sections to another project's list; the drop there
// copies them with the store's copySections. A click on a row ends the
// drag without copying; a drop whose source project was closed meanwhile
// copies nothing. Without a mouse, the copy dialog names the other open
// projects and copies into the one chosen at once.
#pragma once

#include <string>
#include <vector>

#include "app/user_interface.h"
#include "store/kvtpio.h"

namespace kvt::app {

class CKVT2000Prj;
class DocumentManager;

inline constexpr int kCmdCopyToProject = 32830;

// Option bits of copySections: bit 0 the header layout, bit 1 the page
// format.
int copyOptionBits(const CopyDialogData& data);

// Whether any of the selected versions can be copied: present in the
// store, not open and not of status 6 (replaced).
bool copyCommandEnabled(const store::KVTPIO& store, const std::vector<int>& selected);

// Clears the project's copy marks and marks the selected versions (those
// that can be copied) as the dialog says. Returns the store's count.
int markForCopy(store::KVTPIO& store, int slot, const std::vector<int>& selected, int whichVersions,
                bool includeMasters);

// What a drop did.
enum class DropOutcome {
  kNoDrag,          // no drag was going on (or none was started)
  kDragging,        // the copy command started a drag
  kEnded,           // a click on a row: the drag ended, nothing copied
  kSameProject,     // dropped on its own project: ended, nothing copied
  kSourceClosed,    // the source project closed meanwhile: ended, nothing copied
  kCopied,
  kFailed,          // copySections failed (`code`)
};

// The drag that the main window keeps: which project the sections were
// marked in (its document, and its slot then), the option bits and the
// number marked.
class SectionDrag {
 public:
  // The versions marked are kept (`marked`, with the dialog's choices) and
  // marked again at the drop, since the source's marks may be used for
  // something else meanwhile (an export).
  void begin(const CKVT2000Prj* source, int slot, const CopyDialogData& data, std::vector<int> marked, int count,
             std::string sourceTitle);
  void cancel() { active_ = false; }
  // A project is closing (the document manager's onProjectClosing): when
  // it is the source, a later drop copies nothing. A closed document's
  // address may be taken by the next one opened, so only this tells.
  void projectClosing(const CKVT2000Prj* document) {
    if (document == source_) sourceGone_ = true;
  }
  bool active() const { return active_; }
  int options() const { return options_; }
  int sourceSlot() const { return slot_; }
  const CKVT2000Prj* source() const { return source_; }
  int count() const { return count_; }
  const std::string& sourceTitle() const { return sourceTitle_; }

  // A left click on a project window's list while a drag goes on: on a
  // row it ends the drag; on an empty area it copies the marked sections
  // into `target` (its list to be refreshed on kCopied). The drag is over
  // afterwards in every case. `code` is copySections' result.
  DropOutcome drop(DocumentManager& documents, CKVT2000Prj& target, bool onRow, int& code);

 private:
  bool active_ = false;
  bool sourceGone_ = false;
  const CKVT2000Prj* source_ = nullptr;
  int slot_ = 0;
  int options_ = 0;
  int count_ = 0;
  int whichVersions_ = 0;
  bool includeMasters_ = false;
  std::vector<int> marked_;
  std::string sourceTitle_;
};

// The copy command (32830) on the selected rows of `source`: the copy
// dialog, the marks, then a drag (returned active), or, when the dialog
// names a target project, the copy into it at once. Messages as for a
// drop. Returns what happened; kNoDrag when the dialog was cancelled or
// nothing could be marked.
DropOutcome copySelectedSections(DocumentManager& documents, UserInterface& ui, CKVT2000Prj& source,
                                 const std::vector<int>& selected, SectionDrag& drag);

// Tells the person what a drop did (status bar or message box); `target`
// names the project copied into.
void reportDrop(UserInterface& ui, DropOutcome outcome, int code, const SectionDrag& drag, const std::string& target);

}  // namespace kvt::app
