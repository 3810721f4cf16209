// The workbench's main window: an MDI area for the project windows, menus
// and a dockable toolbar built from the command table, a status bar of six
// panes, the recent-file list, files dropped from the desktop, and the
// placement kept in the settings. It renders what the application object
// decides and forwards every command to it by number.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>

#include "app/application.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;

class QTimer;

namespace kvt::gui {

class DivisionTitlesWindow;
class ProjectWindow;
class SectionDragger;
class QtUserInterface;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(app::Application& application, QtUserInterface& ui, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The stored placement, applied before the window is first shown.
  void restorePlacement();
  // The action of a command number; null when the window has none.
  QAction* action(int command) const { return actions_.value(command, nullptr); }
  QString statusPane(int pane) const;
  QMdiArea* mdiArea() const { return mdi_; }
  ProjectWindow* windowOf(const app::CKVT2000Prj* document) const;
  DivisionTitlesWindow* divisionTitlesWindow() const;
  // Carries out a command as the menu would.
  void runCommand(int command);
  void openFiles(const QStringList& files);

 signals:
  // One notification taken off the queue and carried out.
  void notificationDelivered(int messageNumber, quint32 first, quint32 second);

 public slots:
  void drainNotifications();
  void updateActions();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildActions();
  void buildMenus();
  void buildStatusBar();
  void updateRecentMenu();
  void savePlacement();
  void setPane(int pane, const QString& text);
  void projectOpened(app::CKVT2000Prj* document);
  void projectClosing(app::CKVT2000Prj* document);
  void activeWindowChanged(QMdiSubWindow* window);
  void showAbout();
  void showPrintSetup();
  void showHelp(const QString& file, int topic);
  void showDivisionTitles();
  bool divisionTitlesActive() const;

  app::Application& app_;
  QtUserInterface& ui_;
  QMdiArea* mdi_ = nullptr;
  QPointer<QMdiSubWindow> divisionTitles_;  // the one Division Titles window, while open
  QHash<int, QAction*> actions_;
  QMenu* fileMenu_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  std::array<QLabel*, 6> panes_{};
  QRect normalGeometry_;
  bool drainScheduled_ = false;
  QTimer* editorPump_ = nullptr;
  SectionDragger* dragger_ = nullptr;  // the drag of sections between project windows
};

}  // namespace kvt::gui
