#include "gui/section_list_view.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include "app/section_list.h"
#include "gui/section_list_model.h"

namespace kvt::gui {
namespace {

// Removed versions stand a step to the right in the Section column.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.column() != app::kColSection || index.data(kIndentRole).toInt() <= 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    // The cell's background (and selection) first, then its content a step
    // to the right.
    QStyleOptionViewItem background = item;
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    item.rect.adjust(item.decorationSize.width(), 0, 0, 0);
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);
  }
};

// Column titles that do not fit end in an ellipsis instead of being cut at
// both sides of their centre.
class ElidingHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    opt.text = opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, label.width());
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
  }
};

}  // namespace

ZERI2000RUdiz::ZERI2000RUdiz(QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("sectionList"));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setShowGrid(true);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setItemDelegate(new IndentDelegate(this));
  setHorizontalHeader(new ElidingHeader(Qt::Horizontal, this));
  verticalHeader()->setVisible(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setMinimumSectionSize(0);
  setIconSize(QSize(16, 16));
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  setPalette(p);
}

int ZERI2000RUdiz::sourceRow(const QModelIndex& index) const {
  if (!index.isValid()) return -1;
  if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model())) return proxy->mapToSource(index).row();
  return index.row();
}

void ZERI2000RUdiz::layOutColumns(int width, double scale) {
  if (model() == nullptr) return;
  const auto widths = app::columnWidths(static_cast<int>(width / scale), false);
  int used = 0;
  for (int c = 0; c < app::kColTitle; ++c) {
    const int w = static_cast<int>(widths[static_cast<std::size_t>(c)] * scale + 0.5);
    setColumnWidth(c, w);
    used += w;
  }
  setColumnWidth(app::kColTitle, std::max(0, width - used));
}

void ZERI2000RUdiz::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    emit rowHit(sourceRow(indexAt(event->position().toPoint())));
  }
}

void ZERI2000RUdiz::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const int row = sourceRow(indexAt(event->position().toPoint()));
  emit rowHit(row);
  if (row >= 0) emit openRequested();
}

void ZERI2000RUdiz::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) {
    emit selectAllRequested();
    event->accept();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    if (currentIndex().isValid()) emit openRequested();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void ZERI2000RUdiz::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Mouse) {
    // From the keyboard: the menu of the current row, beside it.
    const QRect r = visualRect(currentIndex());
    emit contextMenuAt(viewport()->mapToGlobal(r.isValid() ? r.bottomLeft() : QPoint(0, 0)));
    return;
  }
  emit contextMenuAt(event->globalPos());
}

void ZERI2000RUdiz::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  emit resized(viewport()->width());
}

}  // namespace kvt::gui
