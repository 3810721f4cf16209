#include "app/document_manager.h"

#include <algorithm>
#include <filesystem>

#include "app/resource_text.h"

namespace kvt::app {
namespace {

std::string canonical(const std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : p.string();
}

}  // namespace

DocumentManager::DocumentManager(store::KVTPIO& store, SystemSettings& settings, UserInterface& ui)
    : store_(store), settings_(settings), ui_(ui) {}

DocumentManager::~DocumentManager() {
  // Projects still open at the end are closed without questions; the
  // store discards what was not saved.
  sections_.clear();
  for (auto& p : projects_) (void)p->close();
}

ProjectContext DocumentManager::context() {
  return ProjectContext{store_, settings_, ui_, [this](int slot) { closeSectionDocumentsOf(slot); }};
}

std::string DocumentManager::nextNewTitle() {
  ++newCount_;
  return newCount_ == 1 ? std::string("NewProject") : "NewProject" + std::to_string(newCount_);
}

CKVT2000Prj* DocumentManager::adopt(std::unique_ptr<CKVT2000Prj> document) {
  projects_.push_back(std::move(document));
  CKVT2000Prj* doc = projects_.back().get();
  active_ = doc;
  if (onProjectOpened) onProjectOpened(doc);
  return doc;
}

CKVT2000Prj* DocumentManager::newProject() {
  auto doc = std::make_unique<CKVT2000Prj>(context());
  if (!doc->onNewDocument(nextNewTitle())) return nullptr;
  return adopt(std::move(doc));
}

CKVT2000Prj* DocumentManager::openSectionFile(const std::string& path) {
  CKVT2000Prj* doc = newProject();
  if (doc == nullptr) return nullptr;
  ProjectView* view = viewOf(doc);
  if (view == nullptr || !view->startSingleFile(path)) {
    // Nothing of the file was kept: the untitled project goes again.
    doc->setModified(false);
    doc->setPermanent(false);
    if (doc->close()) forget(doc);
    return nullptr;
  }
  return doc;
}

CKVT2000Prj* DocumentManager::findByPath(const std::string& path) const {
  const std::string wanted = canonical(path);
  for (const auto& p : projects_) {
    if (!p->path().empty() && p->slot() > 0 && canonical(p->path()) == wanted) return p.get();
  }
  return nullptr;
}

CKVT2000Prj* DocumentManager::openProject(const std::string& path) {
  if (CKVT2000Prj* open = findByPath(path)) {
    active_ = open;
    return open;
  }
  auto doc = std::make_unique<CKVT2000Prj>(context());
  if (!doc->onOpenDocument(path)) return nullptr;
  return adopt(std::move(doc));
}

CKVT2000Prj* DocumentManager::openOlderProject(const std::string& path) {
  auto doc = std::make_unique<CKVT2000Pjo>(context());
  if (!doc->onOpenDocument(path)) return nullptr;
  return adopt(std::move(doc));
}

void DocumentManager::forget(CKVT2000Prj* document) {
  if (onProjectClosing) onProjectClosing(document);
  views_.erase(document);
  if (active_ == document) active_ = nullptr;
  std::erase_if(projects_, [document](const auto& p) { return p.get() == document; });
  if (active_ == nullptr && !projects_.empty()) active_ = projects_.back().get();
}

bool DocumentManager::closeProject(CKVT2000Prj* document) {
  if (document == nullptr) return true;
  if (!document->canClose()) return false;
  if (!document->close()) return false;
  forget(document);
  return true;
}

bool DocumentManager::closeAll() {
  while (!projects_.empty()) {
    if (!closeProject(projects_.back().get())) return false;
  }
  return true;
}

CKVT2000Prj* DocumentManager::projectOfSlot(int slot) const {
  for (const auto& p : projects_) {
    if (p->slot() == slot && slot > 0) return p.get();
  }
  return nullptr;
}

void DocumentManager::setView(const CKVT2000Prj* document, ProjectView* view) {
  if (view == nullptr) {
    views_.erase(document);
  } else {
    views_[document] = view;
  }
}

ProjectView* DocumentManager::viewOf(const CKVT2000Prj* document) const {
  const auto it = views_.find(document);
  return it == views_.end() ? nullptr : it->second;
}

ProjectView* DocumentManager::viewOfSlot(int slot) const { return viewOf(projectOfSlot(slot)); }

SectionDocumentBase* DocumentManager::addSectionDocument(std::unique_ptr<SectionDocumentBase> document) {
  sections_.push_back(std::move(document));
  return sections_.back().get();
}

void DocumentManager::closeSectionDocument(SectionDocumentBase* document) {
  document->closeDocument();
  std::erase_if(sectionWindows_, [document](const auto& kv) { return kv.second == document; });
  std::erase_if(sections_, [document](const auto& d) { return d.get() == document; });
}

void DocumentManager::dropSectionDocument(SectionDocumentBase* document) {
  std::erase_if(sectionWindows_, [document](const auto& kv) { return kv.second == document; });
  std::erase_if(sections_, [document](const auto& d) { return d.get() == document; });
}

void DocumentManager::pollSectionDocuments() {
  // A document may post its end while polled; the list itself only changes
  // when the notifications are carried out.
  for (const auto& d : sections_) d->poll();
}

void DocumentManager::closeSectionDocumentsOf(int slot) {
  std::vector<SectionDocumentBase*> doomed;
  for (const auto& d : sections_) {
    if (store::slotOfHandle(d->currentHandle()) == slot || store::slotOfHandle(d->openingHandle()) == slot) {
      doomed.push_back(d.get());
    }
  }
  for (SectionDocumentBase* d : doomed) closeSectionDocument(d);
}

void DocumentManager::deliver(const Notification& n) {
  const int handle = static_cast<int>(n.second & 0xFFFFu);
  switch (n.notice) {
    case Notice::kSectionEvent: {
      ProjectView* view = viewOfSlot(store::slotOfHandle(handle));
      if (view == nullptr) return;
      view->sectionEvent(static_cast<int>(n.first), handle, nullptr, 0);
      if (view->singleFileMode()) view->writeBackSingleFile(handle);
      return;
    }
    case Notice::kConversationEnded: {
      std::vector<SectionDocumentBase*> doomed;
      for (const auto& d : sections_) {
        if (d->openingHandle() == handle || d->currentHandle() == handle) doomed.push_back(d.get());
      }
      for (SectionDocumentBase* d : doomed) closeSectionDocument(d);
      CKVT2000Prj* project = projectOfSlot(store::slotOfHandle(handle));
      // A project opened only for this one section goes with it, once the
      // section is written back to its file (a failed write-back keeps the
      // project, to be saved).
      if (project != nullptr && !project->permanent()) {
        ProjectView* view = viewOf(project);
        if (view != nullptr && view->singleFileMode()) view->writeBackSingleFile(handle);
        if (!project->permanent() && project->close()) forget(project);
      }
      return;
    }
    case Notice::kSectionWindowClosed:
      sectionWindows_.erase(handle);
      return;
    case Notice::kCloseSectionWindow: {
      const auto it = sectionWindows_.find(handle);
      // A document without a view of its own is closed whole.
      if (it != sectionWindows_.end() && it->second != nullptr && !it->second->closeFirstView()) {
        closeSectionDocument(it->second);
      }
      return;
    }
    case Notice::kStatusMessage:
      ui_.setStatusPane(0, n.text.empty() ? ui_.text(static_cast<int>(n.second)) : n.text);
      return;
    case Notice::kStatusPane1:
    case Notice::kStatusPane2:
    case Notice::kStatusPane3:
      ui_.setStatusPane(static_cast<int>(n.notice) - static_cast<int>(Notice::kStatusMessage), n.text);
      return;
    case Notice::kEditorReply: {
      const int action = static_cast<int>((n.first >> 24) & 0xFFu);
      if (action < kActionSave || action > kActionDiscard) return;
      SectionDocumentBase* document = nullptr;
      int current = handle;
      for (const auto& d : sections_) {
        if (d->editorHandle() == handle) {
          document = d.get();
          current = d->currentHandle();
          break;
        }
      }
      ProjectView* view = viewOfSlot(store::slotOfHandle(current));
      if (view == nullptr) return;
      view->sectionEvent(action, current, action == kActionSave ? document : nullptr, repackSizes(n.first, n.second));
      return;
    }
    case Notice::kRefreshActiveList:
      if (ProjectView* view = viewOf(active_)) view->refreshList();
      return;
    case Notice::kActiveChild:
    case Notice::kLineLength:
      return;  // sent, not posted: see send()
  }
}

std::intptr_t DocumentManager::send(Notice notice) {
  if (notice == Notice::kActiveChild) return activeChildWindow ? activeChildWindow() : 0;
  return 0;
}

void DocumentManager::mainWindowMoved() {
  for (const auto& [doc, view] : views_) {
    if (view != nullptr) view->mainWindowMoved();
  }
}

}  // namespace kvt::app
