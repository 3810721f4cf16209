// The section list and the division tree as Qt models over what
// PFilzOzadeds computed: a table model of the rows in fill order, a sort
// proxy with the list's byte-wise comparators (ascending only; rows that
// compare equal keep the store's order), and a tree model of the division
// tree's items. Each model is reset as a whole when the list is refreshed.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include "app/pfilz_ozadeds.h"

namespace kvt::gui {

// Roles beyond Qt's own.
enum ListRole : int {
  kHandleRole = Qt::UserRole + 1,  // the row's section handle
  kIndentRole,                     // 1 for a removed version
  kIconIndexRole,                  // index into the shared image list
};

class SectionListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  SectionListModel(app::PFilzOzadeds& rows, bool french, QObject* parent = nullptr);

  // Refills the rows (PFilzOzadeds::Refresh) inside a model reset.
  void refresh(int sortColumn);
  const app::PFilzOzadeds& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  app::PFilzOzadeds& rows_;
  bool french_;
};

class SectionSortProxy : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit SectionSortProxy(const SectionListModel& source, QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  const SectionListModel& source_;
};

class DivisionTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit DivisionTreeModel(const app::PFilzOzadeds& tree, QObject* parent = nullptr);

  // Call around PFilzOzadeds::Refresh.
  void beginRefresh() { beginResetModel(); }
  void endRefresh() { endResetModel(); }

  // The index of a tree item (node index of PFilzOzadeds); invalid for -1.
  QModelIndex indexOfNode(int node) const;
  static int nodeOf(const QModelIndex& index);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const app::PFilzOzadeds& tree_;
};

}  // namespace kvt::gui
