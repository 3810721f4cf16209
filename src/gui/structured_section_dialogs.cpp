#include "gui/structured_section_dialogs.h"

#include <algorithm>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/resource_text.h"
#include "gui/texts.h"

namespace kvt::gui {
namespace {

QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

Qt::Alignment alignmentOf(app::ColumnAlignment a) {
  switch (a) {
    case app::ColumnAlignment::kLeft:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case app::ColumnAlignment::kCentre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case app::ColumnAlignment::kRight:
      return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QTreeWidget* newList(QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setSectionsMovable(false);
  list->header()->setStretchLastSection(false);
  return list;
}

void fillRows(QTreeWidget& list, const std::vector<app::DialogColumn>& columns,
              const std::vector<std::vector<std::string>>& rows) {
  list.setColumnCount(static_cast<int>(columns.size()));
  for (const auto& row : rows) {
    auto* item = new QTreeWidgetItem(&list);
    for (std::size_t c = 0; c < row.size() && c < columns.size(); ++c) {
      item->setText(static_cast<int>(c), utf8(row[c]));
      item->setTextAlignment(static_cast<int>(c), alignmentOf(columns[c].alignment));
    }
  }
  if (list.topLevelItemCount() > 0) list.setCurrentItem(list.topLevelItem(0));
}

// The list's width and height for all its columns and `rows` rows.
QSize listSize(const QTreeWidget& list, int rows) {
  int width = 2 * list.frameWidth() + 4;
  for (int c = 0; c < list.columnCount(); ++c) width += list.columnWidth(c);
  const int rowHeight = list.topLevelItemCount() > 0 ? list.sizeHintForRow(0) : list.fontMetrics().height() + 4;
  return {width, list.header()->sizeHint().height() + rows * rowHeight + 2 * list.frameWidth() + 4};
}

}  // namespace

void applyColumns(QTreeWidget& list, const std::vector<app::DialogColumn>& columns) {
  list.setColumnCount(static_cast<int>(columns.size()));
  QStringList headings;
  for (const auto& c : columns) headings << utf8(c.heading);
  list.setHeaderLabels(headings);
  // The widths are those of the dialog font the lists were drawn for, whose
  // average character is 6 pixels wide; here they follow the desktop's font.
  const double scale = std::max(1.0, list.fontMetrics().averageCharWidth() / 6.0);
  QHeaderView* header = list.header();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    list.headerItem()->setTextAlignment(i, alignmentOf(columns[static_cast<std::size_t>(i)].alignment));
    const int fit = header->fontMetrics().horizontalAdvance(utf8(columns[static_cast<std::size_t>(i)].heading)) +
                    2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    const int given = static_cast<int>(columns[static_cast<std::size_t>(i)].width * scale + 0.5);
    // The rows' texts are never cut either (French titles, larger fonts).
    int rows = 0;
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
      rows = std::max(rows, list.fontMetrics().horizontalAdvance(list.topLevelItem(r)->text(i)) + 12);
    }
    list.setColumnWidth(i, std::max({fit, given, rows}));
  }
}

StructuredListDialog::StructuredListDialog(const app::ListDialogData& content, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("structuredListDialog"));
  setWindowTitle(utf8(content.title));
  auto* layout = new QVBoxLayout(this);
  list_ = newList(this);
  fillRows(*list_, content.columns, content.rows);
  applyColumns(*list_, content.columns);
  const int shown = std::clamp(static_cast<int>(content.rows.size()), 6, 16);
  list_->setMinimumSize(listSize(*list_, shown));
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  list_->setFocus();
}

FilterDialog::FilterDialog(const app::FilterDialogData& content, QWidget* parent) : QDialog(parent), data_(content) {
  setObjectName(QStringLiteral("filterDialog"));
  setWindowTitle(utf8(content.title));
  auto* layout = new QVBoxLayout(this);

  // The count table.
  auto* tableLabel = new QLabel(uiText(app::kResCountTableLabel));
  table_ = newList(this);
  tableLabel->setBuddy(table_);
  fillRows(*table_, content.columns, content.rows);
  applyColumns(*table_, content.columns);
  // Counts only: nothing in it is chosen.
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->clearSelection();
  table_->setMinimumSize(listSize(*table_, static_cast<int>(content.rows.size())));
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(tableLabel);
  layout->addWidget(table_);

  // The six totals, each group with the button of its list.
  const auto totals = [this](int group, const std::array<std::string, 3>& labels,
                             const std::array<std::string, 3>& values, QPushButton*& button, int buttonText,
                             bool enabled) {
    auto* box = new QGroupBox(uiText(group), this);
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < 3; ++i) {
      auto* value = new QLabel(utf8(values[i]));
      value->setObjectName(QStringLiteral("total%1").arg(i));
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
      form->addRow(utf8(labels[i]), value);
    }
    button = new QPushButton(uiText(buttonText), box);
    button->setEnabled(enabled);
    button->setAutoDefault(false);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addLayout(form);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(button);
    boxLayout->addLayout(buttonRow);
    return box;
  };
  auto* totalsRow = new QHBoxLayout;
  totalsRow->addWidget(totals(app::kResStandardsGroup, content.standardsLabels, content.standardsTotals, standards_,
                              app::kResStandardsButton, content.standardsEnabled));
  totalsRow->addWidget(totals(app::kResReferencesGroup, content.referencesLabels, content.referencesTotals, references_,
                              app::kResReferencesButton, content.referencesEnabled));
  layout->addLayout(totalsRow);
  connect(standards_, &QPushButton::clicked, this, &FilterDialog::showStandards);
  connect(references_, &QPushButton::clicked, this, &FilterDialog::showReferences);

  // The three filtering choices.
  auto* keep = new QGroupBox(uiText(app::kResFilterChoiceGroup), this);
  auto* keepLayout = new QVBoxLayout(keep);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    choices_[i] = new QRadioButton(utf8(content.choices[static_cast<std::size_t>(i)]), keep);
    group->addButton(choices_[i], i);
    keepLayout->addWidget(choices_[i]);
  }
  choices_[std::clamp(content.choice, 0, 2)]->setChecked(true);
  layout->addWidget(keep);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  choices_[std::clamp(content.choice, 0, 2)]->setFocus();
}

int FilterDialog::choice() const {
  for (int i = 0; i < 3; ++i) {
    if (choices_[i]->isChecked()) return i;
  }
  return data_.choice;
}

void FilterDialog::showStandards() { showList(data_.standards); }

void FilterDialog::showReferences() { showList(data_.references); }

void FilterDialog::showList(const app::ListDialogData& content) {
  StructuredListDialog list(content, this);
  if (onListShown) onListShown(list);
  list.exec();
}

}  // namespace kvt::gui
