#include "gui/print_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/texts.h"

namespace kvt::gui {

PrintOptionsDialog::PrintOptionsDialog(const app::PrintOptionsData& data, bool wholeProject, QWidget* parent)
    : QDialog(parent), data_(data) {
  setObjectName(QStringLiteral("printOptionsDialog"));
  setWindowTitle(uiText(281));
  auto* layout = new QVBoxLayout(this);

  allPages_ = new QRadioButton(uiText(282));
  range_ = new QRadioButton(uiText(283));
  first_ = new QSpinBox;
  last_ = new QSpinBox;
  for (QSpinBox* b : {first_, last_}) b->setRange(0, 999);
  first_->setValue(data.firstPage);
  last_->setValue(data.lastPage);
  auto* pages = new QButtonGroup(this);
  pages->addButton(allPages_);
  pages->addButton(range_);
  (data.allPages ? allPages_ : range_)->setChecked(true);
  auto* rangeRow = new QHBoxLayout;
  rangeRow->addWidget(range_);
  rangeRow->addWidget(first_);
  auto* to = new QLabel(uiText(284));
  to->setBuddy(last_);
  rangeRow->addWidget(to);
  rangeRow->addWidget(last_);
  rangeRow->addStretch();
  layout->addWidget(allPages_);
  layout->addLayout(rangeRow);

  footer_ = new QCheckBox(uiText(285));
  footer_->setChecked(data.floatingFooter);
  layout->addWidget(footer_);

  // The project's own choices: shown, but enabled only for the project.
  separators_ = new QCheckBox(uiText(286));
  separators_->setChecked(data.separatorPages);
  editedOnly_ = new QRadioButton(uiText(287));
  allSections_ = new QRadioButton(uiText(288));
  auto* which = new QButtonGroup(this);
  which->addButton(editedOnly_);
  which->addButton(allSections_);
  (data.editedOnly ? editedOnly_ : allSections_)->setChecked(true);
  external_ = new QCheckBox(uiText(289));
  external_->setChecked(data.includeExternal);
  wait_ = new QSpinBox;
  wait_->setRange(0, 9);
  wait_->setValue(data.waitSeconds);
  auto* project = new QGroupBox;
  auto* projectLayout = new QVBoxLayout(project);
  projectLayout->addWidget(separators_);
  projectLayout->addWidget(editedOnly_);
  projectLayout->addWidget(allSections_);
  projectLayout->addWidget(external_);
  auto* waitRow = new QFormLayout;
  auto* waitLabel = new QLabel(uiText(290));
  waitLabel->setBuddy(wait_);
  waitRow->addRow(waitLabel, wait_);
  projectLayout->addLayout(waitRow);
  project->setEnabled(wholeProject);
  layout->addWidget(project);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(range_, &QRadioButton::toggled, this, &PrintOptionsDialog::updateRange);
  updateRange();
  setFixedSize(sizeHint());
}

void PrintOptionsDialog::updateRange() {
  first_->setEnabled(range_->isChecked());
  last_->setEnabled(range_->isChecked());
}

app::PrintOptionsData PrintOptionsDialog::data() const {
  app::PrintOptionsData d = data_;
  d.allPages = allPages_->isChecked();
  d.firstPage = first_->value();
  d.lastPage = last_->value();
  d.floatingFooter = footer_->isChecked();
  d.separatorPages = separators_->isChecked();
  d.editedOnly = editedOnly_->isChecked();
  d.includeExternal = external_->isChecked();
  d.waitSeconds = wait_->value();
  return d;
}

}  // namespace kvt::gui
