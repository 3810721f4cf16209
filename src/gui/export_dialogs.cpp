#include "gui/export_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/resource_text.h"
#include "gui/texts.h"

namespace kvt::gui {
namespace {

// A group box of radio buttons, numbered from 0 in the button group.
QGroupBox* choices(int title, std::initializer_list<int> texts, int checked, QButtonGroup*& group, QWidget* owner,
                   const QString& name, int tip) {
  auto* box = new QGroupBox(uiText(title));
  box->setToolTip(uiText(tip));
  box->setObjectName(name);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(owner);
  int id = 0;
  for (const int t : texts) {
    auto* b = new QRadioButton(uiText(t));
    b->setObjectName(name + QString::number(id));
    group->addButton(b, id);
    layout->addWidget(b);
    if (id == checked) b->setChecked(true);
    ++id;
  }
  return box;
}

QDialogButtonBox* okCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

ExportDialog::ExportDialog(const app::ExportDialogData& data, QWidget* parent) : QDialog(parent), data_(data) {
  setObjectName(QStringLiteral("exportDialog"));
  setWindowTitle(uiText(app::kResExportDialogTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(choices(app::kResExportVersions,
                            {app::kResVersionsThis, app::kResVersionsFirst, app::kResVersionsWorking},
                            data.whichVersions, versions_, this, QStringLiteral("versions"), app::kResTipVersions));
  layout->addWidget(choices(app::kResExportSections, {app::kResExportEditedOnly, app::kResExportAll},
                            data.editedOnly ? 0 : 1, sections_, this, QStringLiteral("sections"), app::kResTipSections));
  QGroupBox* format = choices(app::kResExportFormat, {app::kResFormatRtf, app::kResFormatPdf, app::kResFormatDocx},
                              data.documentFormat, format_, this, QStringLiteral("format"), app::kResTipFormat);
  // Section text has one form only; the format choice is for documents.
  format->setVisible(data.wordProcessor);
  layout->addWidget(format);
  mirror_ = new QCheckBox(uiText(app::kResExportMirror));
  mirror_->setObjectName(QStringLiteral("mirrorMargins"));
  mirror_->setChecked(data.mirrorMargins);
  mirror_->setToolTip(uiText(app::kResTipMirror));
  mirror_->setEnabled(data.wordProcessor);
  layout->addWidget(mirror_);
  external_ = new QCheckBox(uiText(app::kResExportExternal));
  external_->setObjectName(QStringLiteral("includeExternal"));
  external_->setChecked(data.includeExternal);
  external_->setToolTip(uiText(app::kResTipExternal));
  layout->addWidget(external_);
  layout->addWidget(okCancel(this));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

app::ExportDialogData ExportDialog::data() const {
  app::ExportDialogData d = data_;
  d.whichVersions = std::max(0, versions_->checkedId());
  d.editedOnly = sections_->checkedId() == 0;
  d.documentFormat = data_.wordProcessor ? std::max(0, format_->checkedId()) : 0;
  d.mirrorMargins = mirror_->isChecked();
  d.includeExternal = external_->isChecked();
  return d;
}

CopyDialog::CopyDialog(const app::CopyDialogData& data, QWidget* parent) : QDialog(parent), data_(data) {
  setObjectName(QStringLiteral("copyDialog"));
  setWindowTitle(uiText(app::kResCopyDialogTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(choices(app::kResExportVersions,
                            {app::kResVersionsThis, app::kResVersionsFirst, app::kResVersionsWorking},
                            data.whichVersions, versions_, this, QStringLiteral("versions"), app::kResTipVersions));
  masters_ = new QCheckBox(uiText(app::kResCopyMasters));
  masters_->setObjectName(QStringLiteral("includeMasters"));
  masters_->setChecked(data.includeMasters);
  masters_->setToolTip(uiText(app::kResTipMasters));
  layout->addWidget(masters_);
  layout->addWidget(choices(app::kResCopyLayoutGroup, {app::kResCopyLayout, app::kResCopyLayoutKeep},
                            data.copyLayout ? 0 : 1, layout_, this, QStringLiteral("layout"), app::kResTipLayout));
  layout->addWidget(choices(app::kResCopyFormatGroup, {app::kResCopyFormat, app::kResCopyFormatKeep},
                            data.copyFormat ? 0 : 1, format_, this, QStringLiteral("pageFormat"), app::kResTipPageFormat));
  // Where the sections go: dragged to the window clicked next, or (from
  // the keyboard) straight into one of the other open projects.
  target_ = new QComboBox;
  target_->setObjectName(QStringLiteral("copyTarget"));
  target_->addItem(uiText(app::kResCopyByDragging));
  for (const std::string& t : data.targets) target_->addItem(QString::fromStdString(t));
  target_->setCurrentIndex(data.target + 1);
  target_->setToolTip(uiText(app::kResTipTarget));
  auto* form = new QFormLayout;
  auto* label = new QLabel(uiText(app::kResCopyTarget));
  label->setBuddy(target_);
  form->addRow(label, target_);
  layout->addLayout(form);
  layout->addWidget(okCancel(this));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

app::CopyDialogData CopyDialog::data() const {
  app::CopyDialogData d = data_;
  d.whichVersions = std::max(0, versions_->checkedId());
  d.includeMasters = masters_->isChecked();
  d.copyLayout = layout_->checkedId() == 0;
  d.copyFormat = format_->checkedId() == 0;
  d.target = target_->currentIndex() - 1;
  return d;
}

}  // namespace kvt::gui
