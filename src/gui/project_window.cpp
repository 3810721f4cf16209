#include "gui/project_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMouseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QTimer>
#include <QMenu>
#include <QSplitter>
#include <QTreeView>

#include "app/commands.h"
#include "app/copy_sections.h"
#include "app/export_sections.h"
#include "app/project_commands.h"
#include "app/resource_text.h"
#include "gui/header_window.h"
#include "gui/html_pane.h"
#include "gui/section_drag.h"
#include "platform/soffice_converter.h"
#include "gui/section_list_model.h"
#include "gui/section_list_view.h"
#include "gui/texts.h"

namespace kvt::gui {
namespace {

// The sample of the widest fixed-form text of the list: the Last Edited
// column was made 118 pixels wide for it in an 8-point font.
constexpr char kWidestSample[] = "2026/12/15  17:23:05";
constexpr int kWidestSampleColumn = 118;

}  // namespace

ProjectWindow::ProjectWindow(app::DocumentManager& documents, app::CKVT2000Prj& document,
                             app::SystemSettings& settings, app::UserInterface& ui, app::SectionServices services,
                             QWidget* parent)
    : QMdiSubWindow(parent), documents_(documents), document_(document), settings_(settings), ui_(ui) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("projectWindow"));
  lists_ = std::make_unique<app::PFilzOzadeds>(documents_.store(), settings_, ui_);
  lists_->setSlot(document_.slot());
  commands_ = std::make_unique<app::ProjectCommands>(documents_, document_, *lists_, std::move(services));
  commands_->refresh = [this] { refresh(lists_->sortColumn()); };
  lists_->onListChanged = [this] { refresh(lists_->sortColumn()); };
  lists_->onHeaderPreview = [this](int handle) {
    if (header_) header_->showSection(handle);
  };
  page_ = std::make_unique<app::ComparisonPage>(settings_.temporaryFolder);
  soffice_ = std::make_unique<platform::SofficeConverter>();
  exporter_ = std::make_unique<app::SectionExporter>(documents_.store(), ui_, soffice_.get());

  list_ = new ZERI2000RUdiz;
  listModel_ = new SectionListModel(*lists_, settings_.frenchInterface(), this);
  proxy_ = new SectionSortProxy(*listModel_, this);
  proxy_->setSourceModel(listModel_);
  proxy_->setDynamicSortFilter(false);
  list_->setModel(proxy_);
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);

  tree_ = new QTreeView;
  tree_->setObjectName(QStringLiteral("divisionTree"));
  treeModel_ = new DivisionTreeModel(*lists_, this);
  tree_->setModel(treeModel_);
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tree_->setTextElideMode(Qt::ElideRight);
  tree_->setIconSize(QSize(16, 16));

  html_ = new KVTHTMLView;

  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->setObjectName(QStringLiteral("projectPanes"));
  splitter_->addWidget(list_);
  splitter_->addWidget(tree_);
  splitter_->addWidget(html_);
  splitter_->setChildrenCollapsible(false);
  for (int i = 0; i < 3; ++i) splitter_->setStretchFactor(i, i == 2 ? 1 : 0);
  setWidget(splitter_);
  setWindowIcon(QIcon(QStringLiteral(":/icons/project.svg")));

  // The column widths were made for an 8-point font; the desktop's font is
  // larger, so every width of the list and of the panes grows in the ratio
  // that the widest fixed-form text needs.
  const int sample = list_->fontMetrics().horizontalAdvance(QLatin1String(kWidestSample)) + 12;
  scale_ = std::max(1.0, static_cast<double>(sample) / kWidestSampleColumn);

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

  connect(list_, &ZERI2000RUdiz::rowHit, this, &ProjectWindow::rowHit);
  connect(list_, &ZERI2000RUdiz::openRequested, this, &ProjectWindow::openCurrentSection);
  connect(list_, &ZERI2000RUdiz::selectAllRequested, this, &ProjectWindow::selectAllSections);
  connect(list_, &ZERI2000RUdiz::contextMenuAt, this, &ProjectWindow::showContextMenu);
  connect(list_, &ZERI2000RUdiz::resized, this, [this](int width) { list_->layOutColumns(width, scale_); });
  connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ProjectWindow::sortBy);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &ProjectWindow::listCurrentChanged);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &ProjectWindow::treeCurrentChanged);
  connect(html_, &KVTHTMLView::openInBrowser, this, [this](const QString& path) {
    if (!ui_.openWithDesktop(path.toStdString())) {
      ui_.messageBox(uiText(app::kResOpenFailedCause, path).toStdString(), app::kButtonsOk, app::kIconWarning);
    }
  });

  documents_.setView(&document_, this);
  document_.onSlotChanged = [this] {
    lists_->setSlot(document_.slot());
    refresh(lists_->sortColumn());
  };
  list_->layOutColumns(static_cast<int>(app::kInitialListWidth * scale_), scale_);
  refresh(0);
  html_->showPage(QString::fromStdString(settings_.programFolder) + QStringLiteral("SplshWnd.htm"));
  list_->setFocus();
  const app::PaneSplit initial = app::kInitialPanes;
  resize(static_cast<int>((initial.list + initial.tree + initial.html) * scale_), 480);
  // The initial update opens the header window once this window is in the
  // main window's area.
  if (settings_.flag(app::Setting::AutoOpenHeaderWindow)) QTimer::singleShot(0, this, [this] { openHeaderWindow(); });
}

ProjectWindow::~ProjectWindow() {
  // The header window works on this window's lists.
  delete header_.data();
  if (!documentGone_) {
    documents_.setView(&document_, nullptr);
    document_.onSlotChanged = nullptr;
  }
}

void ProjectWindow::closeWithoutAsking() {
  documentGone_ = true;
  close();
}

int ProjectWindow::sectionCount() const { return static_cast<int>(lists_->rows().size()); }

void ProjectWindow::sectionEvent(int type, int handle, app::SectionDocumentBase* document, std::uint32_t sizes) {
  const int stored = commands_->lastStored();
  commands_->sectionEvent(type, handle, document, sizes);
  updateTitle();
  // A section saved and closed in the editor: the new version becomes the
  // current row and the pane shows how it differs from its master.
  const int now = commands_->lastStored();
  if (type == app::kEventSavedFinally && now != stored && now != store::kNoSection) {
    selectRows(lists_->Select(now));
    if (const int row = lists_->rowOfHandle(now); row >= 0) (void)lists_->HitTest(row);
    showComparison(now, false);
  }
}

void ProjectWindow::refreshList() { refresh(lists_->sortColumn()); }

bool ProjectWindow::singleFileMode() const { return commands_->singleFile(); }

void ProjectWindow::writeBackSingleFile(int) { commands_->writeBackSingleFile(); }

bool ProjectWindow::startSingleFile(const std::string& path) {
  const bool ok = commands_->startSingleFile(path);
  updateTitle();
  return ok;
}

void ProjectWindow::updateTitle() {
  // Work that changed the project in the store without going through the
  // document (a header change across the project, its undo, the project
  // properties) marks it too, so that the title tells it before the save.
  if (document_.permanent()) document_.noteStoreChanges();
  QString title = QString::fromStdString(document_.title());
  if (document_.modified()) title += QLatin1Char('*');
  setWindowTitle(title);
  setToolTip(QString::fromStdString(document_.path().empty() ? document_.title() : document_.path()));
}

int ProjectWindow::firstSelectedHandle() const {
  int first = -1;
  for (const QModelIndex& i : list_->selectionModel()->selectedRows()) {
    if (first < 0 || i.row() < first) first = i.row();
  }
  if (first < 0) return store::kNoSection;
  return proxy_->index(first, 0).data(kHandleRole).toInt();
}

int ProjectWindow::selectedCount() const {
  return static_cast<int>(list_->selectionModel()->selectedRows().size());
}

void ProjectWindow::refresh(int column) {
  // The section selected now is the one to select after the fill.
  if (const int selected = firstSelectedHandle(); selected != store::kNoSection) (void)lists_->Select(selected);
  lists_->setSlot(document_.slot());
  selecting_ = true;
  treeModel_->beginRefresh();
  listModel_->refresh(column);
  treeModel_->endRefresh();
  proxy_->sort(lists_->sortColumn(), Qt::AscendingOrder);
  list_->horizontalHeader()->setSortIndicatorShown(true);
  list_->horizontalHeader()->setSortIndicator(lists_->sortColumn(), Qt::AscendingOrder);
  selecting_ = false;
  std::vector<int> rows;
  for (std::size_t i = 0; i < lists_->rows().size(); ++i) {
    if (lists_->rows()[i].selected) rows.push_back(static_cast<int>(i));
  }
  selectRows(rows);
  if (lists_->hasTreeRoot()) tree_->expand(treeModel_->indexOfNode(0));
  updateTitle();
}

void ProjectWindow::sortBy(int column) {
  (void)lists_->Select(firstSelectedHandle());
  refresh(column);
  if (settings_.flag(app::Setting::TrackListToTree)) selectInTree(lists_->SelectInTree(lists_->reselectHandle()));
}

void ProjectWindow::selectRows(const std::vector<int>& rows) {
  selecting_ = true;
  QItemSelection selection;
  QModelIndex first;
  for (int r : rows) {
    const QModelIndex i = proxy_->mapFromSource(listModel_->index(r, 0));
    if (!i.isValid()) continue;
    selection.select(i, i.siblingAtColumn(app::kColumnCount - 1));
    if (!first.isValid() || i.row() < first.row()) first = i;
  }
  QItemSelectionModel* model = list_->selectionModel();
  model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (first.isValid()) {
    model->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    list_->scrollTo(first);
  }
  selecting_ = false;
}

void ProjectWindow::rowHit(int row) {
  int node = -1;
  if (!lists_->HitTest(row, &node)) return;
  if (node >= 0) selectInTree(node);
  (void)lists_->CountSelected(selectedCount());
  emit currentSectionChanged();
}

void ProjectWindow::listCurrentChanged() {
  // The keyboard moves the current row: the current section follows it, so
  // that Enter and the commands act on the row the person sees.
  if (selecting_) return;
  int node = -1;
  if (lists_->HitTest(list_->sourceRow(list_->currentIndex()), &node) && node >= 0) selectInTree(node);
  emit currentSectionChanged();
}

void ProjectWindow::selectInTree(int node) {
  const QModelIndex index = treeModel_->indexOfNode(node);
  if (!index.isValid()) return;
  lists_->programmaticSelection = true;
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
  lists_->programmaticSelection = false;
}

void ProjectWindow::treeCurrentChanged() {
  const app::TreeSelection s = lists_->treeSelectionChanged(DivisionTreeModel::nodeOf(tree_->currentIndex()));
  if (!s.act) return;
  if (s.selectInList) selectRows(s.listRows);
  if (s.compare) showComparison(s.handle, s.firstVersion);
}

void ProjectWindow::showComparison(int handle, bool firstVersion) {
  const auto entry = documents_.store().sectionEntry(handle);
  const QString number = entry ? fromWindows1252(entry->info.number) : QString();
  const int rc = page_->show(documents_.store(), handle, firstVersion, settings_);
  if (rc != store::kStoreOk) {
    ui_.setStatusPane(0, uiText(app::kResComparisonFailed, number, QString::number(rc)).toStdString());
    return;
  }
  QString caption = number;
  if (entry) {
    caption += QStringLiteral("  ") + fromWindows1252(entry->info.title) + QStringLiteral("  \u2014  ") +
               fromWindows1252(entry->info.versionDate + " " + entry->info.versionTime);
  }
  html_->showPage(QString::fromStdString(page_->path()), caption);
}

void ProjectWindow::showContextMenu(const QPoint& global) {
  const app::CurrentSection& current = lists_->current();
  const int row = lists_->rowOfHandle(current.handle);
  if (row < 0 || list_->selectionModel()->selectedRows().isEmpty()) return;
  const auto* record = documents_.store().projectRecord(document_.slot());
  const bool projectFrench = record != nullptr && (*record)[store::kProjectLanguage] != 0;
  const app::ContextMenuPlan plan = app::contextMenuPlan(current.icon, current.editable, current.present, projectFrench);
  if (!plan.shown) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("sectionContextMenu"));
  for (const app::CommandInfo& c : app::projectContextMenu()) {
    int text = c.number;
    if (c.number == app::kCmdOpenSection && plan.openText != 0) text = plan.openText;
    if (c.number == app::kCmdOpenOtherLanguage) {
      if (!plan.otherLanguage) continue;
      text = plan.otherLanguageText;
    }
    if (c.number == app::kCmdRemoveOrRestore && plan.removeText != 0) text = plan.removeText;
    if (c.separatorBefore) menu.addSeparator();
    QAction* a = menu.addAction(uiText(text));
    a->setObjectName(QStringLiteral("cmd%1").arg(c.number));
    if (!c.shortcut.empty()) {
      a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut.data(), static_cast<qsizetype>(c.shortcut.size()))));
    }
    const int number = c.number;
    connect(a, &QAction::triggered, this, [this, number] { runCommand(number); });
  }
  menu.exec(global);
}

bool ProjectWindow::sectionCommandEnabled(int command) const {
  if (app::isExportCommand(command)) {
    const auto entry = documents_.store().sectionEntry(lists_->current().handle);
    return app::exportCommandEnabled(command, commands_->state(selectedCount()), entry ? &entry->info : nullptr);
  }
  if (command == app::kCmdCopyToProject) return app::copyCommandEnabled(documents_.store(), selectedHandles());
  return app::sectionCommandEnabled(command, commands_->state(selectedCount()));
}

bool ProjectWindow::currentIsExternal() const {
  const auto entry = documents_.store().sectionEntry(lists_->current().handle);
  return entry && entry->info.sourceKind == store::kSourceExternal;
}

std::vector<int> ProjectWindow::selectedHandles() const {
  std::vector<std::pair<int, int>> rows;
  for (const QModelIndex& i : list_->selectionModel()->selectedRows()) {
    rows.emplace_back(i.row(), proxy_->index(i.row(), 0).data(kHandleRole).toInt());
  }
  std::sort(rows.begin(), rows.end());
  std::vector<int> handles;
  for (const auto& [row, handle] : rows) {
    if (std::find(handles.begin(), handles.end(), handle) == handles.end()) handles.push_back(handle);
  }
  return handles;
}

void ProjectWindow::exportOrCopy(int command) {
  if (!sectionCommandEnabled(command)) return;
  switch (command) {
    case app::kCmdExportSectionRtf:
    case app::kCmdExportSection:
      (void)exporter_->exportOne(command, lists_->current().handle);
      break;
    case app::kCmdExportAllText:
    case app::kCmdExportAllRtf:
      (void)exporter_->exportAll(command, document_.slot());
      break;
    case app::kCmdCopyToProject: {
      if (dragger_ == nullptr) return;
      const app::DropOutcome outcome =
          app::copySelectedSections(documents_, ui_, document_, selectedHandles(), dragger_->state());
      if (outcome == app::DropOutcome::kDragging) {
        dragger_->start(dragger_->state().count());
      } else if (outcome == app::DropOutcome::kCopied) {
        for (const auto& p : documents_.projects()) {
          if (app::ProjectView* v = documents_.viewOf(p.get())) v->refreshList();
        }
      }
      break;
    }
    default:
      break;
  }
}

bool ProjectWindow::dropAt(const QPoint& pos) {
  if (dragger_ == nullptr || !dragger_->state().active()) return false;
  const bool onRow = list_->indexAt(pos).isValid();
  int code = 0;
  const app::DropOutcome outcome = dragger_->state().drop(documents_, document_, onRow, code);
  dragger_->stop();
  app::reportDrop(ui_, outcome, code, dragger_->state(), document_.title());
  if (outcome == app::DropOutcome::kCopied) {
    refresh(lists_->sortColumn());
    emit currentSectionChanged();
  }
  // The click only ends or drops the drag: a row clicked to end it is not
  // selected as well, so that what the drag did stays in the status bar.
  return true;
}

void ProjectWindow::ownFormatItem(int command, QString& text, bool& marked) const {
  text.clear();
  marked = false;
  const int handle = lists_->current().handle;
  if (handle == store::kNoSection) return;
  const auto entry = documents_.store().sectionEntry(handle);
  if (!entry) return;
  text = QString::fromStdString(app::ownFormatText(command, entry->format, settings_.frenchInterface()));
  marked = app::ownFormatMarked(command, entry->format);
}

void ProjectWindow::runCommand(int command) {
  if (app::isExportCommand(command) || command == app::kCmdCopyToProject) {
    exportOrCopy(command);
    updateTitle();
    emit currentSectionChanged();
    return;
  }
  if (app::isSectionCommand(command)) {
    if (selectedCount() > 1 && app::ProjectCommands::actsOnSelection(command)) {
      // Every selected section in turn, in the order the list shows them.
      (void)commands_->executeOnSections(command, selectedHandles());
    } else if (sectionCommandEnabled(command)) {
      const int stored = commands_->lastStored();
      (void)commands_->execute(command);
      // A section converted to the editor's format: its new version
      // becomes the current row.
      const int now = commands_->lastStored();
      if (now != stored && now != store::kNoSection) {
        selectRows(lists_->Select(now));
        if (const int row = lists_->rowOfHandle(now); row >= 0) (void)lists_->HitTest(row);
        showComparison(now, false);
      }
    }
    updateTitle();
    emit currentSectionChanged();
    return;
  }
  ui_.messageBox(uiText(app::kResFeatureUnavailable).toStdString(), app::kButtonsOk, app::kIconInfo);
}

void ProjectWindow::openCurrentSection() {
  // The row the person sees as current is the one opened.
  if (const int row = list_->sourceRow(list_->currentIndex()); row >= 0) (void)lists_->HitTest(row);
  commands_->doubleClick();
  updateTitle();
}

void ProjectWindow::selectAllSections() {
  const std::vector<int> rows = lists_->selectAllRows();
  selectRows(rows);
  (void)lists_->CountSelected(static_cast<int>(rows.size()));
}

void ProjectWindow::applySplit() {
  const int handles = splitter_->handleWidth() * 2;
  const int width = splitter_->width() - handles;
  if (width <= 0) return;
  const app::PaneSplit s = app::paneSplit(static_cast<int>(width / scale_));
  const int listWidth = static_cast<int>(s.list * scale_ + 0.5);
  const int treeWidth = static_cast<int>(s.tree * scale_ + 0.5);
  splitter_->setSizes({listWidth, treeWidth, std::max(0, width - listWidth - treeWidth)});
}

void ProjectWindow::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  applySplit();
}

bool ProjectWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      dropAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    return true;
  }
  // The list pane, when activated narrower than it was made, gets its
  // share of the window again.
  if (watched == list_ && event->type() == QEvent::FocusIn &&
      list_->width() < static_cast<int>(app::kInitialListWidth * scale_)) {
    applySplit();
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

bool ProjectWindow::isHeaderCommand(int command) const {
  return command == app::kCmdHeaderWindow || command == app::kCmdChangeHeader || command == app::kCmdResizeHeader;
}

bool ProjectWindow::headerCommandEnabled(int command) const {
  if (command == app::kCmdHeaderWindow) return true;
  return isHeaderCommand(command) && !lists_->rows().empty() && headerWindow() != nullptr &&
         !settings_.flag(app::Setting::ViewHeaderSectionLayout);
}

void ProjectWindow::runHeaderCommand(int command) {
  if (!headerCommandEnabled(command)) return;
  switch (command) {
    case app::kCmdHeaderWindow:
      if (headerWindow() != nullptr) {
        closeHeaderWindow();
      } else {
        openHeaderWindow();
      }
      break;
    case app::kCmdChangeHeader:
      header_->pressChange();
      if (mdiArea() != nullptr) mdiArea()->setActiveSubWindow(header_);
      break;
    case app::kCmdResizeHeader:
      header_->pressResize();
      if (mdiArea() != nullptr) mdiArea()->setActiveSubWindow(header_);
      break;
    default:
      break;
  }
}

HeaderWindow* ProjectWindow::headerWindow() const {
  // A closed window is deleted later; it is gone for the commands already.
  return header_ != nullptr && !header_->isHidden() ? header_.data() : nullptr;
}

void ProjectWindow::openHeaderWindow() {
  QMdiArea* area = mdiArea();
  if (area == nullptr) return;
  if (headerWindow() != nullptr) {
    area->setActiveSubWindow(header_);
    return;
  }
  delete header_.data();  // closed, not deleted yet
  header_ = new HeaderWindow(documents_.store(), *lists_, settings_, ui_, lists_->current().handle);
  area->addSubWindow(header_);
  // Below the project window when the area has room for it there.
  if (!isMaximized() && geometry().bottom() + header_->height() < area->viewport()->height()) {
    header_->move(geometry().left(), geometry().bottom() + 1);
  }
  header_->show();
  area->setActiveSubWindow(header_);
  emit currentSectionChanged();  // the header commands' states
}

void ProjectWindow::closeHeaderWindow() {
  // The project stays the active one: left to itself the area would
  // activate the next window it holds, perhaps another project's, and the
  // next command (a save) would go there.
  if (header_ && mdiArea() != nullptr && mdiArea()->activeSubWindow() == header_.data()) {
    mdiArea()->setActiveSubWindow(this);
  }
  if (header_) header_->closeWithoutAsking();
  emit currentSectionChanged();
}

void ProjectWindow::closeEvent(QCloseEvent* event) {
  if (documentGone_) {
    closeHeaderWindow();
    event->accept();
    return;
  }
  // The manager asks to save and, when the project closes, tells the main
  // window, which calls closeWithoutAsking().
  documentGone_ = true;
  if (documents_.closeProject(&document_)) {
    closeHeaderWindow();
    event->accept();
    return;
  }
  documentGone_ = false;
  event->ignore();
}

}  // namespace kvt::gui
