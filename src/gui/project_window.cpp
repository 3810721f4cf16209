#include "gui/project_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/resource_text.h"
#include "gui/texts.h"

namespace kvt::gui {

ProjectWindow::ProjectWindow(app::DocumentManager& documents, app::CKVT2000Prj& document, QWidget* parent)
    : QMdiSubWindow(parent), documents_(documents), document_(document) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  note_ = new QLabel;
  note_->setWordWrap(true);
  list_ = new QTreeWidget;
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(true);
  list_->setHeaderLabels({uiText(app::kResColumnNumber), uiText(app::kResColumnTitle), uiText(app::kResColumnDate)});
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  layout->addWidget(note_);
  layout->addWidget(list_, 1);
  setWidget(body);
  setWindowIcon(QIcon(QStringLiteral(":/icons/project.svg")));
  // Ctrl+W is the main window's Close, which asks the document manager;
  // the system menu's own key for it would make the key ambiguous.
  if (QMenu* menu = systemMenu()) {
    for (QAction* a : menu->actions()) {
      if (a->shortcut().matches(QKeySequence(Qt::CTRL | Qt::Key_W)) != QKeySequence::NoMatch ||
          a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W))) {
        a->setShortcuts({});
      }
    }
  }
  documents_.setView(&document_, this);
  document_.onSlotChanged = [this] { refreshList(); };
  refreshList();
  list_->setFocus();
  resize(620, 380);
}

ProjectWindow::~ProjectWindow() {
  if (!documentGone_) {
    documents_.setView(&document_, nullptr);
    document_.onSlotChanged = nullptr;
  }
}

void ProjectWindow::closeWithoutAsking() {
  documentGone_ = true;
  close();
}

int ProjectWindow::sectionCount() const { return list_->topLevelItemCount(); }

void ProjectWindow::sectionEvent(int, int, app::SectionDocumentBase*, std::uint32_t) { refreshList(); }

void ProjectWindow::updateTitle() {
  QString title = QString::fromStdString(document_.title());
  if (document_.modified()) title += QLatin1Char('*');
  setWindowTitle(title);
  note_->setText(uiText(app::kResProjectPaneNote, QString::fromStdString(document_.path().empty()
                                                                            ? document_.title()
                                                                            : document_.path())));
}

void ProjectWindow::refreshList() {
  list_->clear();
  const int slot = document_.slot();
  store::KVTPIO& store = documents_.store();
  if (slot > 0) {
    const store::SectionFilter all;
    QList<QTreeWidgetItem*> items;
    for (int h = store.findFirstSection(slot, true, all); h != store::kNoSection && h >= 0;
         h = store.findNextSection(h, true, all)) {
      const auto entry = store.sectionEntry(h);
      if (!entry) continue;
      auto* item = new QTreeWidgetItem({fromWindows1252(entry->info.number), fromWindows1252(entry->info.title),
                                        fromWindows1252(entry->info.versionDate)});
      item->setData(0, Qt::UserRole, h);
      items << item;
    }
    list_->addTopLevelItems(items);
    if (!items.isEmpty()) list_->setCurrentItem(items.front());
    list_->resizeColumnToContents(0);
    list_->resizeColumnToContents(2);
  }
  updateTitle();
}

void ProjectWindow::closeEvent(QCloseEvent* event) {
  if (documentGone_) {
    event->accept();
    return;
  }
  // The manager asks to save and, when the project closes, tells the main
  // window, which calls closeWithoutAsking().
  documentGone_ = true;
  if (documents_.closeProject(&document_)) {
    event->accept();
    return;
  }
  documentGone_ = false;
  event->ignore();
}

}  // namespace kvt::gui
