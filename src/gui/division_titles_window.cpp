#include "gui/division_titles_window.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace kvt::gui {
namespace {

// The window's own words in the two interface languages.
struct Words {
  const char* title;
  const char* division;
  const char* english;
  const char* french;
};
constexpr Words kEnglish{"Division Titles", "Division", "English Title", "French Title"};
constexpr Words kFrench{"Titres des divisions", "Division", "Titre anglais", "Titre fran\u00e7ais"};

// Rows keep the database's order as their sort key for column -1, so that
// the first view is the database's order; a click on a header sorts by it.
class Row : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : -1;
    if (column < 0) return data(0, Qt::UserRole).toInt() < other.data(0, Qt::UserRole).toInt();
    const int byText = text(column).localeAwareCompare(other.text(column));
    if (byText != 0) return byText < 0;
    return data(0, Qt::UserRole).toInt() < other.data(0, Qt::UserRole).toInt();
  }
};

}  // namespace

std::array<int, 3> DivisionTitlesWindow::columnWidths(int total) {
  const int a = total;
  return {a > 0 ? std::min(a, 50) : 0, std::max(0, std::min(a - 50, 250)), std::max(0, std::min(a - 300, 250))};
}

DivisionTitlesWindow::DivisionTitlesWindow(const app::DivisionTitlesTable& table, bool french, QWidget* parent)
    : QMdiSubWindow(parent) {
  const Words& w = french ? kFrench : kEnglish;
  setWindowTitle(QString::fromUtf8(w.title));
  setAttribute(Qt::WA_DeleteOnClose);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("divisionTitles"));
  list_->setColumnCount(3);
  list_->setHeaderLabels({QString::fromUtf8(w.division), QString::fromUtf8(w.english), QString::fromUtf8(w.french)});
  list_->headerItem()->setTextAlignment(0, Qt::AlignCenter);
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setAlternatingRowColors(true);
  list_->header()->setSectionsMovable(true);
  list_->setToolTip(QString::fromUtf8(w.title));
  int order = 0;
  for (const platform::DivisionRecord& r : table.rows) {
    auto* item = new Row(list_);
    item->setText(0, QString::fromStdString(r.division));
    item->setTextAlignment(0, Qt::AlignCenter);
    item->setText(1, QString::fromStdString(r.english));
    item->setText(2, QString::fromStdString(r.french));
    item->setData(0, Qt::UserRole, order++);
  }
  const std::array<int, 3> widths = columnWidths(576);
  for (int c = 0; c < 3; ++c) list_->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  list_->header()->setSortIndicator(-1, Qt::AscendingOrder);
  list_->setSortingEnabled(true);
  list_->header()->setSortIndicatorShown(true);
  if (list_->topLevelItemCount() > 0) {
    list_->setCurrentItem(list_->topLevelItem(0));
    list_->topLevelItem(0)->setSelected(true);
  }
  setWidget(list_);
  setFocusProxy(list_);
  resize(600, 420);
}

}  // namespace kvt::gui
