#include "drop_options_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "change_preview.h"
#include "text_bridge.h"

namespace kvt::sectioneditor {

DropOptionsDialog::DropOptionsDialog(QWidget* parent, const std::vector<EditLine>& lines, std::vector<OptionField> fields)
    : QDialog(parent), lines_(lines), fields_(std::move(fields)), choices_(fields_.size(), OptionChoice::kLeave) {
  setWindowTitle(qtTrId("kvted-cmd-dropoptions"));
  auto* layout = new QVBoxLayout(this);
  //% "Option fields in the section: %1. Choose for each whether to keep its text (the brackets go) or to remove it; fields you leave stay as they are."
  auto* label = new QLabel(qtTrId("kvted-dropoptions-summary").arg(fields_.size()), this);
  label->setWordWrap(true);
  layout->addWidget(label);
  table_ = new QTableWidget(static_cast<int>(fields_.size()), 3, this);
  table_->setHorizontalHeaderLabels({
      //% "Line"
      qtTrId("kvted-dropoptions-col-line"),
      //% "Option field"
      qtTrId("kvted-dropoptions-col-field"),
      //% "Choice"
      qtTrId("kvted-dropoptions-col-choice")});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // In the order of OptionChoice.
  const QStringList words = {
      //% "Leave"
      qtTrId("kvted-dropoptions-leave"),
      //% "Keep text"
      qtTrId("kvted-dropoptions-keep"),
      //% "Remove"
      qtTrId("kvted-dropoptions-remove")};
  for (int row = 0; row < static_cast<int>(fields_.size()); ++row) {
    const OptionField& f = fields_[static_cast<std::size_t>(row)];
    table_->setItem(row, 0, new QTableWidgetItem(QString::number(f.line + 1)));
    table_->setItem(row, 1, new QTableWidgetItem(QStringLiteral("[") + dosToQString(f.text) + QStringLiteral("]")));
    auto* combo = new QComboBox(table_);
    combo->addItems(words);
    //% "Leave the field as it is, keep its text without the brackets, or remove it"
    combo->setToolTip(qtTrId("kvted-dropoptions-choice-tip"));
    connect(combo, &QComboBox::currentIndexChanged, this, [this, row](int index) {
      choices_[static_cast<std::size_t>(row)] = static_cast<OptionChoice>(index);
      update();
    });
    table_->setCellWidget(row, 2, combo);
  }
  layout->addWidget(table_, 2);
  list_ = newChangeList(this);
  layout->addWidget(list_, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  //% "Remove the &Rest"
  QPushButton* rest = buttons->addButton(qtTrId("kvted-dropoptions-rest"), QDialogButtonBox::ActionRole);
  //% "Every field still set to Leave is set to Remove"
  rest->setToolTip(qtTrId("kvted-dropoptions-rest-tip"));
  connect(rest, &QPushButton::clicked, this, &DropOptionsDialog::removeUnchosen);
  apply_ = buttons->button(QDialogButtonBox::Ok);
  //% "&Apply"
  apply_->setText(qtTrId("kvted-dropoptions-apply"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  const int cw = list_->fontMetrics().horizontalAdvance(QLatin1Char('M'));
  resize(std::min(cw * 90, 1100), 560);
  update();
}

void DropOptionsDialog::setChoice(int row, OptionChoice choice) {
  if (auto* combo = qobject_cast<QComboBox*>(table_->cellWidget(row, 2))) combo->setCurrentIndex(static_cast<int>(choice));
}

void DropOptionsDialog::removeUnchosen() {
  // One preview for all the rows, not one per row.
  for (int row = 0; row < static_cast<int>(choices_.size()); ++row) {
    if (choices_[static_cast<std::size_t>(row)] != OptionChoice::kLeave) continue;
    choices_[static_cast<std::size_t>(row)] = OptionChoice::kRemove;
    if (auto* combo = qobject_cast<QComboBox*>(table_->cellWidget(row, 2))) {
      const QSignalBlocker quiet(combo);
      combo->setCurrentIndex(static_cast<int>(OptionChoice::kRemove));
    }
  }
  update();
}

void DropOptionsDialog::update() {
  edits_ = planDropOptions(lines_, fields_, choices_);
  fillChangeList(list_, lines_, edits_);
  apply_->setEnabled(!edits_.empty());
}

}  // namespace kvt::sectioneditor
