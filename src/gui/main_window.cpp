#include "gui/main_window.h"

#include <QTimer>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/project_commands.h"
#include "editor/tdde_client.h"
#include "app/resource_text.h"
#include "gui/division_titles_window.h"
#include "gui/header_window.h"
#include "gui/project_window.h"
#include "gui/section_drag.h"
#include "app/copy_sections.h"
#include "app/export_sections.h"
#include "gui/qt_user_interface.h"
#include "gui/texts.h"

namespace kvt::gui {
namespace {

// The project window's header window commands.
bool isHeaderCommand(int command) {
  return command == app::kCmdHeaderWindow || command == app::kCmdChangeHeader || command == app::kCmdResizeHeader;
}

QString iconOf(int command) {
  switch (command) {
    case app::kCmdNewProject: return QStringLiteral(":/icons/new.svg");
    case app::kCmdOpenProject: return QStringLiteral(":/icons/open.svg");
    case app::kCmdFileSave: return QStringLiteral(":/icons/save.svg");
    case app::kCmdAddMasterFiles: return QStringLiteral(":/icons/add.svg");
    case app::kCmdHelpIndex: return QStringLiteral(":/icons/help.svg");
    default: return {};
  }
}

int menuTitle(app::MenuGroup g) {
  switch (g) {
    case app::MenuGroup::kFile: return app::kResMenuFile;
    case app::MenuGroup::kProject: return app::kResMenuProject;
    case app::MenuGroup::kTools: return app::kResMenuTools;
    case app::MenuGroup::kWindow: return app::kResMenuWindow;
    case app::MenuGroup::kHelp: return app::kResMenuHelp;
    case app::MenuGroup::kSection: return app::kResMenuSection;
    case app::MenuGroup::kOperations: return app::kResMenuOperations;
    case app::MenuGroup::kOwnFormat: return app::kResMenuOwnFormat;
  }
  return app::kResMenuFile;
}

}  // namespace

MainWindow::MainWindow(app::Application& application, QtUserInterface& ui, QWidget* parent)
    : QMainWindow(parent), app_(application), ui_(ui) {
  setObjectName(QStringLiteral("mainWindow"));
  dragger_ = new SectionDragger(this);
  // The properties close a project's header window when its layout kind or
  // the header view setting changes under it.
  app_.closeHeaderWindow = [this](int slot) {
    if (ProjectWindow* w = windowOf(app_.documents().projectOfSlot(slot))) w->closeHeaderWindow();
  };
  connect(dragger_, &SectionDragger::cancelled, this, [this] { setPane(0, uiText(app::kResCopyEnded)); });
  setWindowTitle(QString::fromStdString(app_.caption()));
  setWindowIcon(QIcon(QStringLiteral(":/icons/kvtpro.svg")));
  setAcceptDrops(true);
  mdi_ = new QMdiArea;
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  buildActions();
  buildMenus();
  buildStatusBar();

  ui_.setParent(this);
  ui_.setCaption(QString::fromStdString(app_.caption()));
  ui_.statusPane = [this](int pane, const QString& text) { setPane(pane, text); };
  ui_.help = [this](const QString& file, int topic) { showHelp(file, topic); };
  ui_.helpFile = QString::fromStdString(app_.helpFile());
  ui_.french = app_.french();

  app::DocumentManager& docs = app_.documents();
  docs.onProjectOpened = [this](app::CKVT2000Prj* d) { projectOpened(d); };
  docs.onProjectClosing = [this](app::CKVT2000Prj* d) { projectClosing(d); };
  docs.activeChildWindow = [this] { return reinterpret_cast<std::intptr_t>(mdi_->activeSubWindow()); };
  app_.notifications().setWakeup([this] {
    if (drainScheduled_) return;
    drainScheduled_ = true;
    QMetaObject::invokeMethod(this, &MainWindow::drainNotifications, Qt::QueuedConnection);
  });
  connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::activeWindowChanged);
  // The editor's replies and disconnects are taken off the editor link
  // while sections are open in the editor.
  editorPump_ = new QTimer(this);
  editorPump_->setInterval(50);
  connect(editorPump_, &QTimer::timeout, this, [this] {
    if (app_.documents().sectionDocuments().empty()) return;
    if (editor::TDDEClient* link = app_.editorLink()) link->processMessages(0);
    app_.documents().pollSectionDocuments();
  });
  editorPump_->start();
  updateActions();
}

MainWindow::~MainWindow() {
  // The MDI area still reports activations while the windows go away.
  disconnect(mdi_, nullptr, this, nullptr);
  app::DocumentManager& docs = app_.documents();
  docs.onProjectOpened = nullptr;
  docs.onProjectClosing = nullptr;
  docs.activeChildWindow = nullptr;
  app_.closeHeaderWindow = nullptr;
  app_.notifications().setWakeup(nullptr);
  ui_.statusPane = nullptr;
  ui_.help = nullptr;
  ui_.setParent(nullptr);
}

void MainWindow::buildActions() {
  for (const app::CommandInfo& c : app::commandTable()) {
    if (c.text.empty()) continue;
    auto* a = new QAction(uiText(c.number), this);
    a->setObjectName(QStringLiteral("cmd%1").arg(c.number));
    if (!c.shortcut.empty()) a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut.data(), static_cast<qsizetype>(c.shortcut.size()))));
    const QString icon = iconOf(c.number);
    if (!icon.isEmpty()) a->setIcon(QIcon(icon));
    a->setStatusTip(QString(uiText(c.number)).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    const int number = c.number;
    connect(a, &QAction::triggered, this, [this, number] { runCommand(number); });
    actions_.insert(c.number, a);
    addAction(a);  // shortcuts work while a menu is closed
  }
  for (int n = app::kCmdRecentFirst; n <= app::kCmdRecentLast; ++n) {
    auto* a = new QAction(this);
    a->setObjectName(QStringLiteral("cmd%1").arg(n));
    connect(a, &QAction::triggered, this, [this, n] { runCommand(n); });
    actions_.insert(n, a);
  }
}

void MainWindow::buildMenus() {
  QHash<int, QMenu*> menus;
  for (app::MenuGroup g : {app::MenuGroup::kFile, app::MenuGroup::kProject, app::MenuGroup::kSection,
                           app::MenuGroup::kTools, app::MenuGroup::kWindow, app::MenuGroup::kHelp}) {
    QMenu* m = menuBar()->addMenu(uiText(menuTitle(g)));
    m->setObjectName(QStringLiteral("menu%1").arg(static_cast<int>(g)));
    connect(m, &QMenu::aboutToShow, this, &MainWindow::updateActions);
    menus.insert(static_cast<int>(g), m);
  }
  // The editor operations are a submenu at the end of the Section menu.
  QMenu* section = menus.value(static_cast<int>(app::MenuGroup::kSection));
  QMenu* operations = new QMenu(uiText(menuTitle(app::MenuGroup::kOperations)), section);
  operations->setObjectName(QStringLiteral("menuOperations"));
  connect(operations, &QMenu::aboutToShow, this, &MainWindow::updateActions);
  menus.insert(static_cast<int>(app::MenuGroup::kOperations), operations);
  QMenu* ownFormat = new QMenu(uiText(menuTitle(app::MenuGroup::kOwnFormat)), section);
  ownFormat->setObjectName(QStringLiteral("menuOwnFormat"));
  connect(ownFormat, &QMenu::aboutToShow, this, &MainWindow::updateActions);
  menus.insert(static_cast<int>(app::MenuGroup::kOwnFormat), ownFormat);
  fileMenu_ = menus.value(static_cast<int>(app::MenuGroup::kFile));
  auto* toolbar = new QToolBar(uiText(app::kResToolbar), this);
  toolbar->setObjectName(QStringLiteral("mainToolbar"));
  toolbar->setMovable(true);
  toolbar->setFloatable(true);
  toolbar->setIconSize(QSize(24, 24));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addToolBar(Qt::TopToolBarArea, toolbar);
  for (const app::CommandInfo& c : app::commandTable()) {
    if (c.text.empty()) continue;
    QMenu* m = menus.value(static_cast<int>(c.menu));
    if (c.number == app::kCmdExit) {
      // The recent files go just before Exit.
      for (int n = app::kCmdRecentFirst; n <= app::kCmdRecentLast; ++n) m->addAction(actions_.value(n));
      recentSeparator_ = m->addSeparator();
      m->addAction(actions_.value(c.number));
      continue;
    }
    if (c.separatorBefore) m->addSeparator();
    m->addAction(actions_.value(c.number));
    if (c.toolbar) toolbar->addAction(actions_.value(c.number));
  }
  section->addSeparator();
  section->addMenu(operations);
  section->addMenu(ownFormat);
  updateRecentMenu();
}

void MainWindow::buildStatusBar() {
  QStatusBar* bar = statusBar();
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("pane%1").arg(i));
    label->setContentsMargins(4, 0, 4, 0);
    if (i == 0) {
      bar->addWidget(label, 1);
    } else {
      label->setMinimumWidth(i <= 3 ? 60 : 80);
      label->setAlignment(Qt::AlignCenter);
      bar->addPermanentWidget(label);
    }
    panes_[i] = label;
  }
  setPane(0, uiText(app::kResReady));
  setPane(5, uiText(app_.french() ? app::kResPaneFrench : app::kResPaneEnglish));
}

QString MainWindow::statusPane(int pane) const {
  return pane >= 0 && pane < static_cast<int>(panes_.size()) ? panes_[static_cast<std::size_t>(pane)]->text()
                                                              : QString();
}

void MainWindow::setPane(int pane, const QString& text) {
  if (pane >= 0 && pane < static_cast<int>(panes_.size())) panes_[static_cast<std::size_t>(pane)]->setText(text);
}

void MainWindow::updateRecentMenu() {
  const auto& files = app_.recentFiles().files();
  for (int n = app::kCmdRecentFirst; n <= app::kCmdRecentLast; ++n) {
    QAction* a = actions_.value(n);
    const auto i = static_cast<std::size_t>(n - app::kCmdRecentFirst);
    const bool shown = i < files.size() && !app_.recentListCleared();
    a->setVisible(shown);
    if (shown) {
      const QString path = QString::fromStdString(files[i]);
      a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
      a->setStatusTip(path);
      a->setToolTip(path);
    }
  }
  if (recentSeparator_ != nullptr) recentSeparator_->setVisible(!files.empty() && !app_.recentListCleared());
}

void MainWindow::updateActions() {
  // The section commands follow the active project window's current section.
  const ProjectWindow* projectWindow = windowOf(app_.documents().active());
  for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
    bool enabled = app::isSectionCommand(it.key())
                       ? projectWindow != nullptr && projectWindow->sectionCommandEnabled(it.key())
                       : app_.enabled(it.key());
    if (isHeaderCommand(it.key())) {
      enabled = projectWindow != nullptr && projectWindow->headerCommandEnabled(it.key());
      if (it.key() == app::kCmdHeaderWindow) {
        const bool open = projectWindow != nullptr && projectWindow->headerWindow() != nullptr;
        it.value()->setText(uiText(open ? app::kResHideHeaderWindow : app::kResShowHeaderWindow));
      }
    }
    // Close also closes an active Division Titles window.
    if (it.key() == app::kCmdFileClose && divisionTitlesActive()) enabled = true;
    it.value()->setEnabled(enabled);
    if (it.key() == app::kCmdExportSection) {
      it.value()->setText(uiText(projectWindow != nullptr && projectWindow->currentIsExternal()
                                     ? app::kResExternalFileItem
                                     : app::kCmdExportSection));
    }
    if (app::isOwnFormatCommand(it.key())) {
      // The item shows the current section's own value, checked when the
      // section keeps it against the project's.
      QString text;
      bool marked = false;
      if (projectWindow != nullptr) projectWindow->ownFormatItem(it.key(), text, marked);
      it.value()->setText(text.isEmpty() ? uiText(it.key()) : text);
      it.value()->setCheckable(it.key() != 32852);
      it.value()->setChecked(marked);
    }
  }
  updateRecentMenu();
  // Pane 4 tells what the active project allows, or how many sections it
  // shows; panes 1 to 3 belong to the notifications.
  const app::CKVT2000Prj* active = app_.documents().active();
  const ProjectWindow* w = windowOf(active);
  QString state;
  if (active != nullptr && active->isLocked()) {
    state = uiText(app::kResPaneLocked);
  } else if (active != nullptr && active->isReadOnly()) {
    state = uiText(app::kResPaneReadOnly);
  } else if (w != nullptr) {
    state = w->sectionCount() == 1 ? uiText(app::kResOneSection)
                                   : uiText(app::kResSectionCount, QString::number(w->sectionCount()));
  }
  setPane(4, state);
}

void MainWindow::runCommand(int command) {
  if (isHeaderCommand(command)) {
    if (ProjectWindow* w = windowOf(app_.documents().active())) w->runHeaderCommand(command);
    updateActions();
    return;
  }
  if (app::isSectionCommand(command)) {
    if (ProjectWindow* w = windowOf(app_.documents().active())) w->runCommand(command);
    updateActions();
    return;
  }
  // Close acts on the active window: the Division Titles window closes
  // itself, not the project behind it.
  if (command == app::kCmdFileClose && divisionTitlesActive()) {
    divisionTitles_->close();
    updateActions();
    return;
  }
  // Close with a header window active closes that window (asking about
  // pane changes not carried out), not its project.
  if (auto* header = qobject_cast<HeaderWindow*>(mdi_->activeSubWindow()); command == app::kCmdFileClose && header) {
    header->close();
    updateActions();
    return;
  }
  if (!app_.enabled(command)) return;
  if (command == app::kCmdDivisionTitles) {
    showDivisionTitles();
    updateActions();
    return;
  }
  if (!app_.execute(command)) {
    switch (command) {
      case app::kCmdAbout: showAbout(); break;
      case app::kCmdExit: close(); break;
      case app::kCmdPrintSetup: showPrintSetup(); break;
      case app::kCmdCascade: mdi_->cascadeSubWindows(); break;
      case app::kCmdTile: mdi_->tileSubWindows(); break;
      default:
        // The header editor has its own windows, which this version does
        // not have.
        ui_.messageBox(uiText(app::kResFeatureUnavailable).toStdString(), app::kButtonsOk, app::kIconInfo);
        break;
    }
  }
  if (ProjectWindow* w = windowOf(app_.documents().active())) w->refreshList();
  updateActions();
}

void MainWindow::openFiles(const QStringList& files) {
  std::vector<std::string> paths;
  for (const QString& f : files) paths.push_back(f.toStdString());
  app_.openFiles(paths);
  updateActions();
}

void MainWindow::showDivisionTitles() {
  // One at a time: a second request brings the open one forward.
  if (divisionTitles_ != nullptr) {
    mdi_->setActiveSubWindow(divisionTitles_);
    return;
  }
  const app::DivisionTitlesTable table = app::divisionTitlesTable(app_.settings().programFolder);
  if (!table.read) {
    ui_.messageBox(uiText(app::kResDivisionTitlesUnreadable, QString::fromStdString(table.error)).toStdString(),
                   app::kButtonsOk, app::kIconWarning);
    return;
  }
  auto* window = new DivisionTitlesWindow(table, app_.french());
  divisionTitles_ = window;
  mdi_->addSubWindow(window);
  window->show();
  mdi_->setActiveSubWindow(window);
  window->list()->setFocus();
}

bool MainWindow::divisionTitlesActive() const {
  return divisionTitles_ != nullptr && mdi_->activeSubWindow() == divisionTitles_.data();
}

DivisionTitlesWindow* MainWindow::divisionTitlesWindow() const {
  return qobject_cast<DivisionTitlesWindow*>(divisionTitles_.data());
}

ProjectWindow* MainWindow::windowOf(const app::CKVT2000Prj* document) const {
  if (document == nullptr) return nullptr;
  for (QMdiSubWindow* w : mdi_->subWindowList()) {
    auto* p = qobject_cast<ProjectWindow*>(w);
    if (p != nullptr && &p->document() == document) return p;
  }
  return nullptr;
}

void MainWindow::projectOpened(app::CKVT2000Prj* document) {
  auto* w = new ProjectWindow(app_.documents(), *document, app_.settings(), ui_, app_.sectionServices());
  w->setDragger(dragger_);
  connect(w, &ProjectWindow::currentSectionChanged, this, &MainWindow::updateActions);
  mdi_->addSubWindow(w);
  if (app_.settings().flag(app::Setting::OpenProjectMaximised)) {
    w->showMaximized();
  } else {
    // A new window takes most of the free area, a little below and right
    // of the one before it.
    const QSize area = mdi_->viewport()->size();
    const int offset = 24 * static_cast<int>((mdi_->subWindowList().size() - 1) % 6);
    w->resize(std::max(480, area.width() * 9 / 10 - offset), std::max(320, area.height() * 9 / 10 - offset));
    w->move(offset, offset);
    w->show();
  }
  mdi_->setActiveSubWindow(w);
  app_.documents().setActive(document);
  setPane(0, uiText(app::kResOpenedProject, QString::fromStdString(document->title())));
}

void MainWindow::projectClosing(app::CKVT2000Prj* document) {
  if (dragger_ != nullptr) dragger_->state().projectClosing(document);
  if (ProjectWindow* w = windowOf(document)) w->closeWithoutAsking();
}

void MainWindow::activeWindowChanged(QMdiSubWindow* window) {
  auto* p = qobject_cast<ProjectWindow*>(window);
  if (p != nullptr) app_.documents().setActive(&p->document());
  updateActions();
}

void MainWindow::drainNotifications() {
  drainScheduled_ = false;
  for (const app::Notification& n : app_.notifications().takeAll()) {
    app_.documents().deliver(n);
    emit notificationDelivered(n.messageNumber(), n.first, n.second);
  }
  updateActions();
}

void MainWindow::restorePlacement() {
  const app::WindowPlacement p = app_.placement();
  QRect r = geometry();
  if (r.width() < 200 || r.height() < 150 || p.rect == std::array<int, 4>{-1, -1, -1, -1}) {
    // Nothing stored: a comfortable size in the middle of the screen.
    const QRect screen = QGuiApplication::primaryScreen() != nullptr
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 800);
    r = QRect(0, 0, std::min(1024, screen.width()), std::min(720, screen.height()));
    r.moveCenter(screen.center());
  }
  // Missing coordinates stay as the window system gave them.
  int left = p.rect[0] >= -32000 && p.rect[0] != -1 ? p.rect[0] : r.left();
  int top = p.rect[1] >= -32000 && p.rect[1] != -1 ? p.rect[1] : r.top();
  int right = p.rect[2] != -1 ? p.rect[2] : left + r.width();
  int bottom = p.rect[3] != -1 ? p.rect[3] : top + r.height();
  if (right - left < 320) right = left + std::max(320, r.width());
  if (bottom - top < 240) bottom = top + std::max(240, r.height());
  setGeometry(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
  normalGeometry_ = geometry();
  if (p.maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::savePlacement() {
  app::WindowPlacement p;
  p.maximised = isMaximized();
  const QRect r = isMaximized() || normalGeometry_.isNull() ? (normalGeometry_.isNull() ? normalGeometry() : normalGeometry_)
                                                            : geometry();
  p.rect = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  app_.setPlacement(p);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && !isMaximized() && !isMinimized()) normalGeometry_ = geometry();
  QMainWindow::changeEvent(event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (!isMaximized() && !isMinimized()) normalGeometry_ = geometry();
  app_.documents().mainWindowMoved();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!app_.queryExit()) {
    event->ignore();
    updateActions();
    return;
  }
  if (!isMaximized() && !isMinimized()) normalGeometry_ = geometry();
  savePlacement();
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      files << url.toLocalFile();
    } else {
      setPane(0, uiText(app::kResDropNotFile, url.toString()));
    }
  }
  event->acceptProposedAction();
  // Opening may show messages: not inside the drop.
  QMetaObject::invokeMethod(this, [this, files] { openFiles(files); }, Qt::QueuedConnection);
}

void MainWindow::showAbout() {
  QMessageBox box(this);
  box.setWindowTitle(uiText(app::kCmdAbout).remove(QLatin1Char('&')));
  box.setIconPixmap(QIcon(QStringLiteral(":/icons/kvtpro.svg")).pixmap(64, 64));
  box.setText(QStringLiteral("<b>%1</b>").arg(QString::fromStdString(app_.caption()).toHtmlEscaped()));
  box.setInformativeText(uiText(app::kResAboutText, QCoreApplication::applicationVersion()));
  box.addButton(uiText(app::kResButtonOk), QMessageBox::AcceptRole);
  box.exec();
}

void MainWindow::showPrintSetup() {
  QPrinter printer;
  QPageSetupDialog dialog(&printer, this);
  dialog.exec();
}

void MainWindow::showHelp(const QString& file, int topic) {
  auto* dialog = findChild<QDialog*>(QStringLiteral("helpWindow"));
  QTextBrowser* browser = nullptr;
  if (dialog == nullptr) {
    dialog = new QDialog(this, Qt::Window);
    dialog->setObjectName(QStringLiteral("helpWindow"));
    dialog->setWindowTitle(uiText(app::kResHelpTitle) + QStringLiteral(" - ") + QString::fromStdString(app_.caption()));
    auto* layout = new QVBoxLayout(dialog);
    browser = new QTextBrowser;
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setOpenExternalLinks(true);
    layout->addWidget(browser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->resize(760, 600);
  } else {
    browser = dialog->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
  }
  QUrl url = QUrl::fromLocalFile(file);
  url.setFragment(QStringLiteral("topic-%1").arg(topic));
  browser->setSource(url);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

}  // namespace kvt::gui
