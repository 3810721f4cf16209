// The Division Titles window (document kind 133): the records of the
// division titles database in a list of three columns, in the database's
// order until the person sorts by a column. One such window at a time; the
// main window keeps it.
#pragma once

#include <QMdiSubWindow>

#include "app/list_of_contents_command.h"

class QTreeWidget;

namespace kvt::gui {

class DivisionTitlesWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  DivisionTitlesWindow(const app::DivisionTitlesTable& table, bool french, QWidget* parent = nullptr);

  QTreeWidget* list() const { return list_; }
  // The column widths for a total width: Division min(A, 50), English
  // Title min(A - 50, 250), French Title min(A - 300, 250), none below 0.
  static std::array<int, 3> columnWidths(int total);

 private:
  QTreeWidget* list_ = nullptr;
};

}  // namespace kvt::gui
