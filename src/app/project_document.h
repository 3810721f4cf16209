// A project open in a window: `CKVT2000Prj` for project files (".spp") and
// `CKVT2000Pjo` for older projects (".prj") that are imported when opened.
// The document holds only the slot of its project; every file operation is
// the project store's, and every failure is shown to the person through the
// UserInterface with the store's code after the text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/system_settings.h"
#include "app/user_interface.h"
#include "store/kvtpio.h"

namespace kvt::app {

// Document kinds by their resource numbers.
enum class DocumentKind : int {
  kProject = 129,
  kSectionEnglish = 130,
  kSectionFrench = 131,
  kOlderProject = 132,
  kDivisionTitles = 133,
  kHeader = 134,
};

// What a project document needs from the rest of the program.
struct ProjectContext {
  store::KVTPIO& store;
  SystemSettings& settings;
  UserInterface& ui;
  // Closes every open section document of the slot (before the question
  // whether to save); none until section documents exist.
  std::function<void(int slot)> closeSectionDocuments;
};

class CKVT2000Prj {
 public:
  CKVT2000Prj(ProjectContext context, DocumentKind kind = DocumentKind::kProject);
  virtual ~CKVT2000Prj();
  CKVT2000Prj(const CKVT2000Prj&) = delete;
  CKVT2000Prj& operator=(const CKVT2000Prj&) = delete;

  // new: a new, empty project in a temporary file. False (no document)
  // after a message.
  bool onNewDocument(const std::string& title);
  // open: the project file, loaded. False (no document) after a message.
  virtual bool onOpenDocument(const std::string& path);

  // The Save command: a new project asks for a name; a locked project only
  // says so. False when nothing was saved.
  bool save();
  // The Save As command. False when nothing was saved.
  bool saveAs();
  // Writes the project under `path` (compacted copy) and re-opens it from
  // there. False after a message; the document then keeps its old slot
  // when the copy failed, or none when re-opening failed.
  bool saveTo(const std::string& path);

  // Asks whether to save before closing. True when the document may close.
  bool canClose();
  // Closes the project in the store. False when the person chose to keep
  // the document open after a failure.
  bool close();

  int slot() const { return slot_; }
  int lastResult() const { return lastResult_; }
  bool errorFlag() const { return error_; }
  int generation() const { return generation_; }
  bool permanent() const { return permanent_; }
  void setPermanent(bool on) { permanent_ = on; }
  bool savedUnderNewName() const { return saved_; }
  bool modified() const { return modified_; }
  void setModified(bool on) { modified_ = on; }
  // Marks the document modified when its project has unsaved changes in
  // the store: work that changes the store directly (new versions, the
  // properties, a header change) leaves the mark to this.
  void noteStoreChanges();
  bool isNewProject() const;
  bool isLocked() const;
  bool isReadOnly() const;
  DocumentKind kind() const { return kind_; }
  const std::string& path() const { return path_; }
  const std::string& title() const { return title_; }

  // Called when the slot or the path changed (after save-as), so that the
  // project window shows the project again.
  std::function<void()> onSlotChanged;

 protected:
  // The message of a failed save under a new name, before its code.
  virtual std::string_view saveNewFailedText() const;
  // Called once the project was written under a new name and opened there.
  virtual void savedUnderNewPath() {}
  // " project" or "n old project", as the close message names the kind.
  virtual const char* closeKindText() const { return " project"; }
  void showFailure(std::string_view prefix, int code, int icon = kIconError);
  int askFailure(std::string_view prefix, int code, int buttons, int icon);
  std::string savePathPreset() const;
  void rememberSaveFolder(const std::string& path);

  ProjectContext ctx_;
  DocumentKind kind_;
  int slot_ = 0;
  int lastResult_ = 0;
  bool error_ = false;
  int generation_ = 3;
  bool permanent_ = true;
  bool saved_ = false;
  bool modified_ = false;
  std::string path_;
  std::string title_;
};

// An older project (".prj" list file and ".res" resource file) imported
// into a new project when it is opened. The older files are only read: the
// document's project is new, titled with the project's name and modified,
// and its first save asks for a ".spp" name, after which the document is an
// ordinary project document.
class CKVT2000Pjo : public CKVT2000Prj {
 public:
  explicit CKVT2000Pjo(ProjectContext context);
  // Creates the new project and imports the older one into it. Missing
  // section files are named one by one (the person may stop the import
  // there). False (no document, no slot taken) after a message.
  bool onOpenDocument(const std::string& path) override;

  // The sections imported, and the section files left out, by the open.
  int importedCount() const { return imported_; }
  const std::vector<std::string>& skippedFiles() const { return skipped_; }

 protected:
  const char* closeKindText() const override { return "n old project"; }
  std::string_view saveNewFailedText() const override;
  void savedUnderNewPath() override;

 private:
  int imported_ = 0;
  std::vector<std::string> skipped_;
};

// The line that follows a store message: the file and what the code means.
std::string storeCauseText(UserInterface& ui, const std::string& path, int code);

}  // namespace kvt::app
