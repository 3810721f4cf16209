#include "gui/section_list_model.h"

#include <QFont>
#include <algorithm>

#include "gui/list_icons.h"
#include "gui/texts.h"

namespace kvt::gui {

// ---- Section list ---------------------------------------------------------------

SectionListModel::SectionListModel(app::PFilzOzadeds& rows, bool french, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), french_(french) {}

void SectionListModel::refresh(int sortColumn) {
  beginResetModel();
  rows_.Refresh(sortColumn);
  endResetModel();
}

int SectionListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.rows().size());
}

int SectionListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : app::kColumnCount; }

namespace {

Qt::Alignment alignmentOf(app::ColumnAlign a) {
  switch (a) {
    case app::ColumnAlign::kLeft: return Qt::AlignLeft | Qt::AlignVCenter;
    case app::ColumnAlign::kCentre: return Qt::AlignCenter;
    case app::ColumnAlign::kRight: return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

QVariant SectionListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.rows().size())) return {};
  const app::SectionRow& r = rows_.rows()[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return fromWindows1252(r.texts[static_cast<std::size_t>(column)]);
    case Qt::ToolTipRole:
      if (column == app::kColTitle || column == app::kColHistory) {
        return fromWindows1252(r.texts[static_cast<std::size_t>(column)]);
      }
      return {};
    case Qt::DecorationRole:
      return column == app::kColSection ? QVariant(listIcon(r.icon)) : QVariant();
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alignmentOf(app::listColumns()[static_cast<std::size_t>(column)].align));
    case kHandleRole: return r.handle;
    case kIndentRole: return r.indent;
    case kIconIndexRole: return r.icon;
    default: return {};
  }
}

QVariant SectionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= app::kColumnCount) return {};
  if (role == Qt::DisplayRole) return fromWindows1252(std::string(app::columnTitle(section, french_)));
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(alignmentOf(app::listColumns()[static_cast<std::size_t>(section)].align));
  }
  return {};
}

SectionSortProxy::SectionSortProxy(const SectionListModel& source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {}

bool SectionSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto& rows = source_.rows().rows();
  const int a = left.row();
  const int b = right.row();
  if (a < 0 || b < 0 || a >= static_cast<int>(rows.size()) || b >= static_cast<int>(rows.size())) return a < b;
  const int c = app::compareRows(rows[static_cast<std::size_t>(a)], rows[static_cast<std::size_t>(b)], left.column());
  // Rows that compare equal keep the store's order.
  return c != 0 ? c < 0 : a < b;
}

// ---- Division tree ----------------------------------------------------------------

DivisionTreeModel::DivisionTreeModel(const app::PFilzOzadeds& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {}

int DivisionTreeModel::nodeOf(const QModelIndex& index) {
  return index.isValid() ? static_cast<int>(index.internalId()) : -1;
}

QModelIndex DivisionTreeModel::indexOfNode(int node) const {
  const auto& nodes = tree_.treeNodes();
  if (node < 0 || node >= static_cast<int>(nodes.size())) return {};
  const int parent = nodes[static_cast<std::size_t>(node)].parent;
  if (parent < 0) return createIndex(0, 0, quintptr(node));
  const auto& siblings = nodes[static_cast<std::size_t>(parent)].children;
  const auto it = std::find(siblings.begin(), siblings.end(), node);
  return createIndex(static_cast<int>(it - siblings.begin()), 0, quintptr(node));
}

QModelIndex DivisionTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  const auto& nodes = tree_.treeNodes();
  if (!parent.isValid()) return row == 0 && !nodes.empty() ? createIndex(0, 0, quintptr(0)) : QModelIndex();
  const int p = nodeOf(parent);
  if (p < 0 || p >= static_cast<int>(nodes.size())) return {};
  const auto& children = nodes[static_cast<std::size_t>(p)].children;
  if (row >= static_cast<int>(children.size())) return {};
  return createIndex(row, 0, quintptr(children[static_cast<std::size_t>(row)]));
}

QModelIndex DivisionTreeModel::parent(const QModelIndex& child) const {
  const int node = nodeOf(child);
  const auto& nodes = tree_.treeNodes();
  if (node < 0 || node >= static_cast<int>(nodes.size())) return {};
  return indexOfNode(nodes[static_cast<std::size_t>(node)].parent);
}

int DivisionTreeModel::rowCount(const QModelIndex& parent) const {
  const auto& nodes = tree_.treeNodes();
  if (!parent.isValid()) return nodes.empty() ? 0 : 1;
  const int node = nodeOf(parent);
  if (node < 0 || node >= static_cast<int>(nodes.size())) return 0;
  return static_cast<int>(nodes[static_cast<std::size_t>(node)].children.size());
}

int DivisionTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant DivisionTreeModel::data(const QModelIndex& index, int role) const {
  const int node = nodeOf(index);
  const auto& nodes = tree_.treeNodes();
  if (node < 0 || node >= static_cast<int>(nodes.size())) return {};
  const app::TreeNode& n = nodes[static_cast<std::size_t>(node)];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return fromWindows1252(n.text);
    case Qt::DecorationRole:
      return listIcon(n.icon);
    case Qt::FontRole:
      if (n.kind == app::TreeNode::Kind::kRoot) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case kHandleRole:
      return tree_.handleOfNode(node);
    default:
      return {};
  }
}

}  // namespace kvt::gui
