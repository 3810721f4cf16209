// A project's window in the main window's MDI area: the section list, the
// division tree and the HTML pane side by side (the frame of the project
// window). One PFilzOzadeds decides what list and tree hold and which rows
// are selected; this window shows it and forwards the person's clicks and
// keys. Closing it asks the document manager, which asks to save.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "app/comparison_page.h"
#include "app/document_manager.h"
#include "app/pfilz_ozadeds.h"
#include "app/section_document.h"

class QSplitter;
class QTreeView;
class QMenu;

namespace kvt::app {
class ProjectCommands;
class SectionExporter;
}
namespace kvt::platform {
class SofficeConverter;
}

namespace kvt::gui {

class HeaderWindow;
class ZERI2000RUdiz;
class KVTHTMLView;
class SectionListModel;
class SectionSortProxy;
class DivisionTreeModel;
class SectionDragger;

class ProjectWindow : public QMdiSubWindow, public app::ProjectView {
  Q_OBJECT

 public:
  ProjectWindow(app::DocumentManager& documents, app::CKVT2000Prj& document, app::SystemSettings& settings,
                app::UserInterface& ui, app::SectionServices services, QWidget* parent = nullptr);
  ~ProjectWindow() override;

  app::CKVT2000Prj& document() const { return document_; }
  // Closes the window without asking: the document is gone already.
  void closeWithoutAsking();
  // The number of rows of the section list.
  int sectionCount() const;

  void sectionEvent(int type, int handle, app::SectionDocumentBase* document, std::uint32_t sizes) override;
  void refreshList() override;
  bool singleFileMode() const override;
  void writeBackSingleFile(int handle) override;
  bool startSingleFile(const std::string& path) override;

  // Refills list and tree, sorted by `column`, reselecting the section of
  // the first selected row (or the one remembered).
  void refresh(int column);
  // A header click: sort by the column, keep the first selected section.
  void sortBy(int column);
  // The open command on the current section (Enter, double-click).
  void openCurrentSection();
  // Ctrl+A: the ordinary, present sections.
  void selectAllSections();
  // The section commands (the Section menu, the context menu, keys).
  bool sectionCommandEnabled(int command) const;
  // An own-format item of the current section: its text (empty: the menu's
  // own) and whether the section's own-value mark is set.
  void ownFormatItem(int command, QString& text, bool& marked) const;
  void runCommand(int command);
  // The main window's drag of sections, which a click on this list drops.
  void setDragger(SectionDragger* dragger) { dragger_ = dragger; }
  // The current section is an external entry (32847 reads "External File").
  bool currentIsExternal() const;

  const app::PFilzOzadeds& lists() const { return *lists_; }

  // The project's header window (kind 134): command 32850 shows or hides
  // it, 32777 and 32842 press its Change and Resize buttons.
  bool isHeaderCommand(int command) const;
  bool headerCommandEnabled(int command) const;
  void runHeaderCommand(int command);
  void openHeaderWindow();
  // Closes the header window when it is open, without asking about changes
  // in its panes (the project's properties change the header settings).
  void closeHeaderWindow();
  HeaderWindow* headerWindow() const;

 signals:
  // The current section or the selection changed (the commands' states).
  void currentSectionChanged();

 public:
  ZERI2000RUdiz* sectionList() const { return list_; }
  QTreeView* divisionTree() const { return tree_; }
  KVTHTMLView* htmlPane() const { return html_; }
  QSplitter* panes() const { return splitter_; }
  // How much wider than the original's pixels the list's columns are.
  double scale() const { return scale_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateTitle();
  void applySplit();
  // Selects these source rows in the list (the first one current),
  // without the list's handlers acting on it.
  void selectRows(const std::vector<int>& rows);
  void rowHit(int row);
  void listCurrentChanged();
  void treeCurrentChanged();
  void showComparison(int handle, bool firstVersion);
  void selectInTree(int node);
  void showContextMenu(const QPoint& global);
  int firstSelectedHandle() const;
  int selectedCount() const;
  std::vector<int> selectedHandles() const;
  void exportOrCopy(int command);
  // A left click on the list while sections are dragged: it drops them or,
  // on a row, ends the drag; true when a drag was going on (the click is
  // used up).
  bool dropAt(const QPoint& pos);

  app::DocumentManager& documents_;
  app::CKVT2000Prj& document_;
  app::SystemSettings& settings_;
  app::UserInterface& ui_;
  std::unique_ptr<app::PFilzOzadeds> lists_;
  std::unique_ptr<app::ProjectCommands> commands_;
  std::unique_ptr<app::ComparisonPage> page_;
  std::unique_ptr<platform::SofficeConverter> soffice_;
  std::unique_ptr<app::SectionExporter> exporter_;
  SectionDragger* dragger_ = nullptr;
  QSplitter* splitter_ = nullptr;
  ZERI2000RUdiz* list_ = nullptr;
  QTreeView* tree_ = nullptr;
  KVTHTMLView* html_ = nullptr;
  SectionListModel* listModel_ = nullptr;
  SectionSortProxy* proxy_ = nullptr;
  DivisionTreeModel* treeModel_ = nullptr;
  double scale_ = 1.0;
  bool selecting_ = false;  // the program is setting the list's selection
  bool documentGone_ = false;
  QPointer<HeaderWindow> header_;
};

}  // namespace kvt::gui
