#include "gui/external_entry_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/resource_text.h"
#include "gui/qt_user_interface.h"
#include "gui/texts.h"
#include "section/char_table.h"

namespace kvt::gui {
namespace {

QString fromRecord(const std::string& windows) { return fromWindows1252(windows); }
std::string toRecord(const QString& text) { return section::utf8ToWindows1252(text.toStdString()); }

QLineEdit* field(const char* name, int tip) {
  auto* e = new QLineEdit;
  e->setObjectName(QLatin1String(name));
  if (tip != 0) e->setToolTip(uiText(tip));
  return e;
}

}  // namespace

ExternalEntryDialog::ExternalEntryDialog(const app::ExternalEntryData& data, bool editing, app::UserInterface& ui,
                                         std::string browseFolder, QWidget* parent)
    : QDialog(parent), data_(data), editing_(editing), ui_(ui), browseFolder_(std::move(browseFolder)) {
  setObjectName(QStringLiteral("externalEntryDialog"));
  setWindowTitle(uiText(editing ? app::kResExternalEditTitle : app::kResExternalAddTitle));
  auto* layout = new QVBoxLayout(this);

  if (!editing) {
    auto* kind = new QGroupBox(uiText(app::kResExternalKind));
    auto* kindLayout = new QVBoxLayout(kind);
    infoOnly_ = new QRadioButton(uiText(app::kResExternalInfoOnly));
    infoOnly_->setObjectName(QStringLiteral("kindInformation"));
    withFile_ = new QRadioButton(uiText(app::kResExternalWithFile));
    withFile_->setObjectName(QStringLiteral("kindLinkedFile"));
    listMode_ = new QCheckBox(uiText(app::kResExternalListMode));
    listMode_->setObjectName(QStringLiteral("listMode"));
    listMode_->setToolTip(uiText(app::kResExternalListModeTip));
    auto* group = new QButtonGroup(this);
    group->addButton(infoOnly_);
    group->addButton(withFile_);
    kindLayout->addWidget(infoOnly_);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(24);
    indented->addWidget(listMode_);
    kindLayout->addLayout(indented);
    kindLayout->addWidget(withFile_);
    layout->addWidget(kind);
  }

  auto* form = new QFormLayout;
  number_ = field("number", app::kResExternalNumberTip);
  number_->setMaxLength(5);
  title_ = field("title", 0);
  title_->setMaxLength(79);
  title_->setMinimumWidth(title_->fontMetrics().averageCharWidth() * 50);
  date_ = field("date", 0);
  date_->setMaxLength(15);
  pages_ = field("pages", app::kResExternalPagesTip);
  pages_->setValidator(new QIntValidator(0, 999, pages_));
  pages_->setMaxLength(3);
  language_ = new QComboBox;
  language_->setObjectName(QStringLiteral("language"));
  language_->addItems({uiText(app::kResExternalLanguageNone), uiText(app::kResExternalLanguageEnglish),
                       uiText(app::kResExternalLanguageFrench)});
  inContents_ = new QCheckBox(uiText(app::kResExternalInContents));
  inContents_->setObjectName(QStringLiteral("inContents"));
  inContents_->setToolTip(uiText(app::kResExternalInContentsTip));
  const auto row = [&](int label, QWidget* w) {
    auto* l = new QLabel(uiText(label));
    l->setBuddy(w);
    form->addRow(l, w);
    informationLabels_ << l;
  };
  row(app::kResExternalNumber, number_);
  row(app::kResExternalTitle, title_);
  row(app::kResExternalDate, date_);
  row(app::kResExternalPages, pages_);
  row(app::kResExternalLanguage, language_);
  form->addRow(QString(), inContents_);

  linked_ = field("linkedFile", app::kResExternalLinkedTip);
  linkedBrowse_ = new QPushButton(uiText(app::kResBrowse));
  linkedBrowse_->setObjectName(QStringLiteral("linkedBrowse"));
  auto* linkedRow = new QHBoxLayout;
  linkedRow->addWidget(linked_);
  if (!editing) {
    linkedRow->addWidget(linkedBrowse_);
  } else {
    // Not shown, but the dialog's own (it would outlive the dialog).
    linkedBrowse_->setParent(this);
    linkedBrowse_->hide();
  }
  auto* linkedLabel = new QLabel(uiText(app::kResExternalLinkedFile));
  linkedLabel->setBuddy(linked_);
  form->addRow(linkedLabel, linkedRow);
  if (editing) linked_->setReadOnly(true);  // shown, not taken back

  auto* use = new QGroupBox(uiText(app::kResExternalLinkUse));
  use->setObjectName(QStringLiteral("linkUse"));
  auto* useLayout = new QVBoxLayout(use);
  auto* useGroup = new QButtonGroup(this);
  const int useTexts[3] = {app::kResExternalLinkExport, app::kResExternalLinkBoth, app::kResExternalLinkPrint};
  for (int i = 0; i < 3; ++i) {
    linkUse_[i] = new QRadioButton(uiText(useTexts[i]));
    linkUse_[i]->setObjectName(QStringLiteral("linkUse%1").arg(i + 1));
    useGroup->addButton(linkUse_[i]);
    useLayout->addWidget(linkUse_[i]);
  }
  form->addRow(QString(), use);

  list_ = field("listFile", app::kResExternalListTip);
  listBrowse_ = new QPushButton(uiText(app::kResBrowse));
  listBrowse_->setObjectName(QStringLiteral("listBrowse"));
  if (!editing) {
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_);
    listRow->addWidget(listBrowse_);
    auto* listLabel = new QLabel(uiText(app::kResExternalListFile));
    listLabel->setBuddy(list_);
    form->addRow(listLabel, listRow);
  } else {
    list_->setParent(this);
    listBrowse_->setParent(this);
    list_->hide();
    listBrowse_->hide();
  }
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(uiText(app::kResButtonOk));
  buttons->button(QDialogButtonBox::Cancel)->setText(uiText(app::kResButtonCancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &ExternalEntryDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // The record into the controls.
  const app::ExternalEntryForm f = app::formOf(data);
  if (infoOnly_ != nullptr) {
    infoOnly_->setChecked(f.kindChoice == 0);
    withFile_->setChecked(f.kindChoice == 1);
    listMode_->setChecked(f.listMode);
    connect(infoOnly_, &QRadioButton::toggled, this, &ExternalEntryDialog::updateEnabled);
    connect(withFile_, &QRadioButton::toggled, this, &ExternalEntryDialog::updateEnabled);
    connect(listMode_, &QCheckBox::toggled, this, &ExternalEntryDialog::updateEnabled);
  }
  number_->setText(fromRecord(f.number));
  title_->setText(fromRecord(f.title));
  date_->setText(QString::fromStdString(f.dateText));
  pages_->setText(QString::fromStdString(f.pageText));
  language_->setCurrentIndex(f.languageChoice);
  inContents_->setChecked(f.inContents);
  linked_->setText(QString::fromStdString(f.linkedPath));
  if (f.linkUseChoice >= 0) linkUse_[f.linkUseChoice]->setChecked(true);
  list_->setText(QString::fromStdString(f.listPath));
  connect(linkedBrowse_, &QPushButton::clicked, this,
          [this] { browse(linked_, app::kResChooseLinkedFile, app::kResAllFilesFilter); });
  connect(listBrowse_, &QPushButton::clicked, this,
          [this] { browse(list_, app::kResChooseListFile, app::kResListFileFilter); });
  updateEnabled();
  (editing ? static_cast<QWidget*>(number_) : static_cast<QWidget*>(infoOnly_))->setFocus();
}

void ExternalEntryDialog::updateEnabled() {
  const int choice = infoOnly_ == nullptr ? -1 : infoOnly_->isChecked() ? 0 : withFile_->isChecked() ? 1 : -1;
  const bool listMode = listMode_ != nullptr && listMode_->isChecked();
  const app::ExternalEntryControls c = app::externalEntryControls(data_.kind, choice, listMode, editing_);
  if (infoOnly_ != nullptr) {
    infoOnly_->setEnabled(c.kindChoice);
    withFile_->setEnabled(c.kindChoice);
    listMode_->setEnabled(c.listModeBox);
  }
  for (QWidget* w : {static_cast<QWidget*>(number_), static_cast<QWidget*>(title_), static_cast<QWidget*>(date_),
                     static_cast<QWidget*>(pages_), static_cast<QWidget*>(language_),
                     static_cast<QWidget*>(inContents_)}) {
    w->setEnabled(c.information);
  }
  for (QWidget* l : informationLabels_) l->setEnabled(c.information);
  linked_->setEnabled(c.linkedPath);
  linkedBrowse_->setEnabled(c.linkedBrowse);
  for (QRadioButton* b : linkUse_) b->setEnabled(c.linkUse);
  list_->setEnabled(c.listPath);
  listBrowse_->setEnabled(c.listBrowse);
}

app::ExternalEntryForm ExternalEntryDialog::form() const {
  app::ExternalEntryForm f;
  f.kindChoice = infoOnly_ == nullptr ? -1 : infoOnly_->isChecked() ? 0 : withFile_->isChecked() ? 1 : -1;
  f.listMode = listMode_ != nullptr && listMode_->isChecked();
  f.number = toRecord(number_->text());
  f.title = toRecord(title_->text());
  f.dateText = date_->text().toStdString();
  f.pageText = pages_->text().toStdString();
  f.languageChoice = language_->currentIndex();
  f.inContents = inContents_->isChecked();
  f.linkedPath = linked_->text().toStdString();
  f.linkUseChoice = -1;
  for (int i = 0; i < 3; ++i) {
    if (linkUse_[i]->isChecked()) f.linkUseChoice = i;
  }
  f.listPath = list_->text().toStdString();
  return f;
}

void ExternalEntryDialog::accept() {
  app::ExternalEntryData d = data_;
  if (!app::acceptExternalEntry(form(), editing_, d, ui_)) {
    // The field to correct: the list file in list mode, else the number.
    QLineEdit* field = list_ != nullptr && list_->isEnabled() ? list_ : number_;
    field->setFocus();
    field->selectAll();
    return;
  }
  data_ = d;
  QDialog::accept();
}

void ExternalEntryDialog::browse(QLineEdit* target, int titleResource, int filterResource) {
  const QString chosen =
      QFileDialog::getOpenFileName(this, uiText(titleResource), QString::fromStdString(browseFolder_),
                                   qtFilter(uiText(filterResource).toStdString()));
  if (chosen.isEmpty()) return;
  browseFolder_ = QFileInfo(chosen).absolutePath().toStdString() + "/";
  const std::string checked = app::checkBrowsedFile(chosen.toStdString(), ui_);
  if (!checked.empty()) target->setText(QString::fromStdString(checked));
}

}  // namespace kvt::gui
