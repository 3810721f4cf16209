// `ZERI2000RUdiz`: the section list's view. A report-style table with grid
// lines, full-row selection of several rows, movable column headers and
// the removed versions indented. It owns the person's clicks and keys and
// reports them; the project window decides what they do.
#pragma once

#include <QTableView>

namespace kvt::gui {

class ZERI2000RUdiz : public QTableView {
  Q_OBJECT

 public:
  explicit ZERI2000RUdiz(QWidget* parent = nullptr);

  // The source row of a view row (through the sort proxy); -1 when none.
  int sourceRow(const QModelIndex& index) const;
  // Lays the columns out for a pane `width` pixels wide, widths scaled by
  // `scale` (the list's font against the 8-point font the widths were
  // made for).
  void layOutColumns(int width, double scale);

 signals:
  // A row was hit by the mouse (source row; -1 when no row is there).
  void rowHit(int sourceRow);
  // Enter, or a double-click on a row: open the current section.
  void openRequested();
  // Ctrl+A.
  void selectAllRequested();
  // The context menu at a global position, for the row hit last.
  void contextMenuAt(const QPoint& global);
  void resized(int width);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace kvt::gui
