// The document manager: owns the project documents (one per store slot) and
// the open section documents, knows which one is active, and carries out
// the main window's notifications. The GUI creates and closes windows when
// the manager tells it to (onProjectOpened, onProjectClosing).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/notifications.h"
#include "app/project_document.h"

namespace kvt::app {

class SectionDocumentBase;

// A project window as the notifications see it. The project window of the
// workspace implements it; until then the GUI's project window does.
class ProjectView {
 public:
  virtual ~ProjectView() = default;
  // A section event (types of SectionEvent) about `handle`; `document` is
  // the section document for a save that goes on, else null; `sizes` as
  // repackSizes() gives them.
  virtual void sectionEvent(int type, int handle, SectionDocumentBase* document, std::uint32_t sizes) = 0;
  // Single-file mode: the project was opened to edit one section file.
  virtual bool singleFileMode() const { return false; }
  virtual void writeBackSingleFile(int /*handle*/) {}
  // Takes the file as the project's only section and opens it in the
  // editor; false after a message.
  virtual bool startSingleFile(const std::string& /*path*/) { return false; }
  virtual void refreshList() = 0;
  // The main window moved (editor windows kept beside it follow).
  virtual void mainWindowMoved() {}
};

// An open section as the notifications see it.
class SectionDocumentBase {
 public:
  virtual ~SectionDocumentBase() = default;
  virtual int openingHandle() const = 0;
  virtual int currentHandle() const = 0;
  virtual int editorHandle() const = 0;
  // A save that keeps editing: the new version's handle, and the one
  // before it.
  virtual void savedAs(int /*newHandle*/, int /*oldHandle*/) {}
  // Closes the document's window. The manager deletes the document after.
  virtual void closeDocument() = 0;
  // Closes the window of its first view; false when it has no view (the
  // document is then closed whole).
  virtual bool closeFirstView() = 0;
  // Looks after a program the document watches (the word processor),
  // without waiting; called from the main loop while documents are open.
  virtual void poll() {}
};

class DocumentManager {
 public:
  DocumentManager(store::KVTPIO& store, SystemSettings& settings, UserInterface& ui);
  ~DocumentManager();

  // A new project document (new, empty project). Null after a message.
  CKVT2000Prj* newProject();
  // Opens a project file; an already open one is made active instead.
  // Null after a message.
  CKVT2000Prj* openProject(const std::string& path);
  // Imports an older project (".prj") into a new project document. Null
  // after a message, or when the person stopped the import.
  CKVT2000Prj* openOlderProject(const std::string& path);
  // A section file on its own: an untitled project in single-file mode
  // whose one section is opened in the editor. Null after a message.
  CKVT2000Prj* openSectionFile(const std::string& path);
  // Asks to save and closes; false when the person kept it open.
  bool closeProject(CKVT2000Prj* document);
  // Every project, for the end of the program; false when one stays open.
  bool closeAll();

  const std::vector<std::unique_ptr<CKVT2000Prj>>& projects() const { return projects_; }
  store::KVTPIO& store() const { return store_; }
  CKVT2000Prj* projectOfSlot(int slot) const;
  CKVT2000Prj* findByPath(const std::string& path) const;
  CKVT2000Prj* active() const { return active_; }
  void setActive(CKVT2000Prj* document) { active_ = document; }

  void setView(const CKVT2000Prj* document, ProjectView* view);
  ProjectView* viewOf(const CKVT2000Prj* document) const;
  ProjectView* viewOfSlot(int slot) const;

  // Section documents.
  SectionDocumentBase* addSectionDocument(std::unique_ptr<SectionDocumentBase> document);
  void recordSectionWindow(int handle, SectionDocumentBase* document) { sectionWindows_[handle] = document; }
  const std::vector<std::unique_ptr<SectionDocumentBase>>& sectionDocuments() const { return sections_; }
  void closeSectionDocumentsOf(int slot);
  // Deletes a section document that never reached its editor, without
  // closing it (nothing is to be stored or discarded for it).
  void dropSectionDocument(SectionDocumentBase* document);
  // Lets every section document look after the program it watches.
  void pollSectionDocuments();

  // Carries out one posted notification.
  void deliver(const Notification& n);
  // The notifications that are sent and answered at once (110, 111).
  std::intptr_t send(Notice notice);
  // Tells every project view that the main window moved.
  void mainWindowMoved();

  std::function<void(CKVT2000Prj*)> onProjectOpened;
  std::function<void(CKVT2000Prj*)> onProjectClosing;
  // The active child window, as the GUI knows it (user+110).
  std::function<std::intptr_t()> activeChildWindow;

 private:
  ProjectContext context();
  CKVT2000Prj* adopt(std::unique_ptr<CKVT2000Prj> document);
  void forget(CKVT2000Prj* document);
  void closeSectionDocument(SectionDocumentBase* document);
  std::string nextNewTitle();

  store::KVTPIO& store_;
  SystemSettings& settings_;
  UserInterface& ui_;
  std::vector<std::unique_ptr<CKVT2000Prj>> projects_;
  std::vector<std::unique_ptr<SectionDocumentBase>> sections_;
  std::map<int, SectionDocumentBase*> sectionWindows_;
  std::map<const CKVT2000Prj*, ProjectView*> views_;
  CKVT2000Prj* active_ = nullptr;
  int newCount_ = 0;
};

}  // namespace kvt::app
