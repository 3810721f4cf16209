// The header window of a project (`CHeaderDoc`, document kind 134, in the
// frame `CChildHeaderFrm`): one pane per field box laid out as the header's
// style arranges them, the control pane (`KVTHeaderControls`) with its two
// buttons, the undo of the last change and the line ruler, and the whole
// header (`KVTHeaderView`). app::HeaderEditor decides; this window shows it
// and forwards the person's typing, dragging and keys.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <map>

#include "app/header_change.h"
#include "app/header_editor.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace kvt::app {
class PFilzOzadeds;
class SystemSettings;
class UserInterface;
}  // namespace kvt::app
namespace kvt::store {
class KVTPIO;
}

namespace kvt::gui {

class HeaderWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  // The window of the project in `lists`' slot; `handle` is the project
  // window's current section (kNoSection for none).
  HeaderWindow(store::KVTPIO& store, app::PFilzOzadeds& lists, app::SystemSettings& settings, app::UserInterface& ui,
               int handle, QWidget* parent = nullptr);

  const app::HeaderEditor& editor() const { return editor_; }
  // The header preview of a section (the list's current section changed).
  void showSection(int handle);
  // The project window's commands 32777 and 32842: the two buttons.
  void pressChange();
  void pressResize();
  // Closes without asking about unsaved pane changes (the project closes).
  void closeWithoutAsking();

  // The panes, for tests and keyboard focus: the field's pane, or null.
  QPlainTextEdit* pane(int field) const;
  QPushButton* firstButton() const { return first_; }
  QPushButton* secondButton() const { return second_; }
  QPushButton* undoButton() const { return undo_; }
  QPlainTextEdit* wholeHeader() const { return whole_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void loadLayout();
  void measureHeaderWidth();
  void afterButton(app::HeaderButtonResult result);
  void showState();
  void applySizes();
  void paneEdited(int field);
  void splitterMoved(QSplitter* splitter, int index);

  store::KVTPIO& store_;
  app::PFilzOzadeds& lists_;
  app::SystemSettings& settings_;
  app::UserInterface& ui_;
  int handle_;
  app::HeaderEditor editor_;
  QString widthSource_;
  std::map<int, QPlainTextEdit*> panes_;
  std::vector<QSplitter*> splitters_;
  QPushButton* first_ = nullptr;
  QPushButton* second_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPlainTextEdit* ruler_ = nullptr;
  QPlainTextEdit* whole_ = nullptr;
  QLabel* info_ = nullptr;
  QWidget* body_ = nullptr;
  QSplitter* top_ = nullptr;
  bool showing_ = false;  // the program is filling the panes
  bool closing_ = false;
  int charWidth_ = 8;
  int lineHeight_ = 16;
};

// The preview of a header change across the project; true when the person
// chooses Apply.
bool confirmHeaderChange(const app::HeaderChangePreview& preview, QWidget* parent);

}  // namespace kvt::gui
