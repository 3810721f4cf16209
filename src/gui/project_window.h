// A project's window in the main window's MDI area. It shows the project's
// sections (number, title, date) read from the store and refreshes them
// when told; closing it asks the document manager, which asks to save.
#pragma once

#include <QMdiSubWindow>

#include "app/document_manager.h"

class QTreeWidget;
class QLabel;

namespace kvt::gui {

class ProjectWindow : public QMdiSubWindow, public app::ProjectView {
  Q_OBJECT

 public:
  ProjectWindow(app::DocumentManager& documents, app::CKVT2000Prj& document, QWidget* parent = nullptr);
  ~ProjectWindow() override;

  app::CKVT2000Prj& document() const { return document_; }
  // Closes the window without asking: the document is gone already.
  void closeWithoutAsking();
  int sectionCount() const;

  void sectionEvent(int type, int handle, app::SectionDocumentBase* document, std::uint32_t sizes) override;
  void refreshList() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void updateTitle();

  app::DocumentManager& documents_;
  app::CKVT2000Prj& document_;
  QTreeWidget* list_ = nullptr;
  QLabel* note_ = nullptr;
  bool documentGone_ = false;
};

}  // namespace kvt::gui
