#include "gui/system_preferences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/project_properties.h"
#include "app/resource_text.h"
#include "app/system_preferences.h"
#include "gui/project_properties_dialog.h"
#include "gui/texts.h"

namespace kvt::gui {
namespace {

QString w1252(std::string_view bytes) { return fromWindows1252(std::string(bytes)); }

QCheckBox* check(int resource, bool on) {
  auto* c = new QCheckBox(uiText(resource));
  c->setChecked(on);
  return c;
}

QComboBox* choice(std::initializer_list<int> texts, int current) {
  auto* c = new QComboBox;
  // Some choices are texts of buttons elsewhere (the filter dialog's): a
  // list shows no mnemonic, so their "&" goes.
  for (const int t : texts) c->addItem(uiText(t).remove(QLatin1Char('&')));
  c->setCurrentIndex(current >= 0 && current < c->count() ? current : 0);
  return c;
}

void addChoice(QFormLayout* form, int label, QComboBox* box) {
  auto* l = new QLabel(uiText(label));
  l->setBuddy(box);
  form->addRow(l, box);
}

QWidget* page(const char* name, QFormLayout*& form) {
  auto* w = new QWidget;
  w->setObjectName(QString::fromLatin1(name));
  form = new QFormLayout(w);
  return w;
}

}  // namespace

SystemPreferencesDialog::SystemPreferencesDialog(app::SystemPreferences& preferences, bool french, QWidget* parent)
    : QDialog(parent), p_(preferences) {
  setObjectName(QStringLiteral("systemPreferencesDialog"));
  setWindowTitle(w1252(app::systemPreferencesTitle(french)));
  const app::SystemPreferencesData& d = p_.data;
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("pages"));
  QFormLayout* form = nullptr;

  QWidget* system = page("systemPage", form);
  openLast_ = check(app::kResPrefOpenLast, d.openLastProject);
  openMaximised_ = check(app::kResPrefOpenMaximised, d.openProjectMaximised);
  form->addRow(openLast_);
  form->addRow(openMaximised_);
  uiLanguage_ = choice({app::kResChoiceEnglish, app::kResChoiceFrench}, d.uiLanguage);
  addChoice(form, app::kResPrefUiLanguage, uiLanguage_);
  auto* note = new QLabel(uiText(app::kResPrefUiLanguageNote));
  note->setWordWrap(true);
  form->addRow(note);
  tabs_->addTab(system, uiText(app::kResPageSystem));

  QWidget* project = page("projectPage", form);
  newLanguage_ = choice({app::kResChoiceEnglish, app::kResChoiceFrench}, d.newProjectLanguage);
  addChoice(form, app::kResPrefNewLanguage, newLanguage_);
  // First = 1, second = 2, none = 0: shown as the value minus 1, none last.
  newLayout_ = choice({app::kResPrefLayoutColumn, app::kResPrefLayoutRow, app::kResPrefLayoutNone},
                      d.newProjectHeaderLayout == 0 ? 2 : d.newProjectHeaderLayout - 1);
  addChoice(form, app::kResPrefNewLayout, newLayout_);
  filter_ = choice({app::kResFilterNone, app::kResFilterPrivate, app::kResFilterPublic}, d.filter);
  addChoice(form, app::kResPrefFilter, filter_);
  separators_ = check(app::kResPrefSeparatorPages, d.printAllSeparatorPages);
  autoHeader_ = check(app::kResPrefAutoHeader, d.autoOpenHeaderWindow);
  form->addRow(separators_);
  form->addRow(autoHeader_);
  headerStatus_ = choice({app::kResPrefHeaderProject, app::kResPrefHeaderSection}, d.viewHeaderSectionLayout);
  addChoice(form, app::kResPrefHeaderStatus, headerStatus_);
  editor_ = choice({app::kResPrefEditorSection, app::kResPrefEditorWord, app::kResPrefEditorPrint}, d.projectEditor);
  addChoice(form, app::kResPrefEditor, editor_);
  tabs_->addTab(project, uiText(app::kResPageProject));

  QWidget* list = page("listTreePage", form);
  retired_ = check(app::kResPrefRetired, d.viewRetiredSections);
  listFollowsTree_ = check(app::kResPrefListFollowsTree, d.trackListToTree);
  treeFollowsList_ = check(app::kResPrefTreeFollowsList, d.trackTreeToList);
  divisionTree_ = check(app::kResPrefDivisionTree, d.divisionTree);
  imported_ = check(app::kResPrefImported, d.viewImportedSections);
  protectImported_ = check(app::kResPrefProtectImported, d.protectImported);
  for (QCheckBox* c : {retired_, listFollowsTree_, treeFollowsList_, divisionTree_, imported_, protectImported_}) {
    form->addRow(c);
  }
  tabs_->addTab(list, uiText(app::kResPageListTree));

  QWidget* viewer = page("viewerPage", form);
  viewLanguage_ = choice({app::kResChoiceEnglish, app::kResChoiceFrench}, d.viewLanguage);
  addChoice(form, app::kResPrefViewLanguage, viewLanguage_);
  translation_ = check(app::kResPrefTranslation, d.viewSectionsForTranslation);
  form->addRow(translation_);
  tabs_->addTab(viewer, uiText(app::kResPageViewer));

  QWidget* editor = page("editorPage", form);
  fitText_ = check(app::kResPrefFitText, d.editFitTextInWindow);
  openFull_ = check(app::kResPrefOpenFull, d.editOpenWindowsFull);
  iconBar_ = check(app::kResPrefIconBar, d.editShowIconBar);
  floatingFooter_ = check(app::kResPrefFloatingFooter, d.printFloatingFooter);
  suppressRepaginate_ = check(app::kResPrefSuppressRepaginate, d.suppressRepaginateOnSave);
  for (QCheckBox* c : {fitText_, openFull_, iconBar_, floatingFooter_, suppressRepaginate_}) form->addRow(c);
  tabs_->addTab(editor, uiText(app::kResPageEditor));

  layout->addWidget(tabs_);
  addPageKeys(this, tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  if (french) {
    buttons->button(QDialogButtonBox::Cancel)->setText(w1252(app::sheetCancelText(true)));
    buttons->button(QDialogButtonBox::Help)->setText(w1252(app::sheetHelpText(true)));
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &SystemPreferencesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
    if (help) help();
  });
  layout->addWidget(buttons);
  openLast_->setFocus();
}

void SystemPreferencesDialog::collect() {
  app::SystemPreferencesData& d = p_.data;
  d.openLastProject = openLast_->isChecked();
  d.openProjectMaximised = openMaximised_->isChecked();
  d.uiLanguage = uiLanguage_->currentIndex();
  d.newProjectLanguage = newLanguage_->currentIndex();
  d.newProjectHeaderLayout = newLayout_->currentIndex() == 2 ? 0 : newLayout_->currentIndex() + 1;
  d.filter = filter_->currentIndex();
  d.printAllSeparatorPages = separators_->isChecked();
  d.autoOpenHeaderWindow = autoHeader_->isChecked();
  d.viewHeaderSectionLayout = headerStatus_->currentIndex();
  d.projectEditor = editor_->currentIndex();
  d.viewRetiredSections = retired_->isChecked();
  d.trackListToTree = listFollowsTree_->isChecked();
  d.trackTreeToList = treeFollowsList_->isChecked();
  d.divisionTree = divisionTree_->isChecked();
  d.viewImportedSections = imported_->isChecked();
  d.protectImported = protectImported_->isChecked();
  d.viewLanguage = viewLanguage_->currentIndex();
  d.viewSectionsForTranslation = translation_->isChecked();
  d.editFitTextInWindow = fitText_->isChecked();
  d.editOpenWindowsFull = openFull_->isChecked();
  d.editShowIconBar = iconBar_->isChecked();
  d.printFloatingFooter = floatingFooter_->isChecked();
  d.suppressRepaginateOnSave = suppressRepaginate_->isChecked();
}

void SystemPreferencesDialog::accept() {
  collect();
  QDialog::accept();
}

}  // namespace kvt::gui
