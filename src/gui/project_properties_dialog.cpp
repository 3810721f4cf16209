#include "gui/project_properties_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/project_properties.h"
#include "app/resource_text.h"
#include "gui/texts.h"

namespace kvt::gui {
namespace {

QString w1252(std::string_view bytes) { return fromWindows1252(std::string(bytes)); }

QLineEdit* numberField(const std::string& value, int width, int maxLength) {
  auto* e = new QLineEdit(w1252(value).trimmed());
  e->setMaxLength(maxLength);
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * width + 16);
  return e;
}

QLabel* buddyLabel(int resource, QWidget* buddy) {
  auto* l = new QLabel(uiText(resource));
  l->setBuddy(buddy);
  return l;
}

}  // namespace

std::string toWindows1252(const QString& text) {
  static const char16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    char b = '?';
    for (int i = 0; i < 32; ++i) {
      if (k80[i] == u) b = static_cast<char>(0x80 + i);
    }
    out.push_back(b);
  }
  return out;
}

void addPageKeys(QDialog* dialog, QTabWidget* tabs) {
  const auto add = [dialog, tabs](const QKeySequence& keys, int step) {
    auto* s = new QShortcut(keys, dialog);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, tabs, [tabs, step] {
      const int n = tabs->count();
      tabs->setCurrentIndex((tabs->currentIndex() + step + n) % n);
      // The cursor goes to the page's first field.
      if (QWidget* page = tabs->currentWidget()) page->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    });
  };
  add(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
  add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
  add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
  add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

QFont startingFixedFont() {
  const QStringList families = QFontDatabase::families();
  for (const QString& name : {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}) {
    if (families.contains(name)) return QFont(name, 11);
  }
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(11);
  return f;
}

ProjectPropertiesDialog::ProjectPropertiesDialog(app::ProjectProperties& properties, QWidget* parent)
    : QDialog(parent), p_(properties) {
  setObjectName(QStringLiteral("projectPropertiesDialog"));
  setWindowTitle(w1252(app::projectPropertiesTitle(p_.french())));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("pages"));
  tabs_->addTab(generalPage(), uiText(app::kResPageGeneral));
  tabs_->addTab(pageFormatPage(), uiText(app::kResPagePageFormat));
  tabs_->addTab(paragraphPage(), uiText(app::kResPageParagraphFormat));
  tabs_->addTab(fontPage(), uiText(app::kResPageFont));
  tabs_->addTab(headerPage(), uiText(app::kResPageHeader));
  tabs_->addTab(contentsPage(), uiText(app::kResPageListOfContents));
  layout->addWidget(tabs_);
  addPageKeys(this, tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  if (p_.french()) {
    buttons->button(QDialogButtonBox::Cancel)->setText(w1252(app::sheetCancelText(true)));
    buttons->button(QDialogButtonBox::Help)->setText(w1252(app::sheetHelpText(true)));
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &ProjectPropertiesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
    if (help) help();
  });
  layout->addWidget(buttons);
  pickFont = [this](QFont& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, startingFixedFont(), this, uiText(app::kResPageFont),
                                              QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    if (ok) font = chosen;
    return ok;
  };
  name_->setFocus();
}

QWidget* ProjectPropertiesDialog::generalPage() {
  const app::ProjectPropertiesData& d = p_.data;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("generalPage"));
  auto* form = new QFormLayout(page);
  language_ = new QComboBox;
  language_->addItems({uiText(app::kResChoiceEnglish), uiText(app::kResChoiceFrench)});
  language_->setCurrentIndex(d.language);
  form->addRow(buddyLabel(app::kResLabelLanguage, language_), language_);
  name_ = new QLineEdit(w1252(d.name));
  name_->setMaxLength(80);
  name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
  form->addRow(buddyLabel(app::kResLabelProjectName, name_), name_);
  resetFormats_ = new QPushButton(uiText(app::kResResetOwnFormats));
  resetFormatsNote_ = new QLabel(uiText(app::kResResetOwnFormatsNote));
  resetFormatsNote_->setWordWrap(true);
  form->addRow(resetFormats_);
  form->addRow(resetFormatsNote_);
  auto update = [this] {
    resetFormats_->setEnabled(!p_.data.resetOwnFormats);
    resetFormatsNote_->setVisible(p_.data.resetOwnFormats);
  };
  connect(resetFormats_, &QPushButton::clicked, this, [this, update] {
    (void)p_.confirmResetOwnFormats();
    update();
  });
  update();
  return page;
}

QWidget* ProjectPropertiesDialog::pageFormatPage() {
  const app::ProjectPropertiesData& d = p_.data;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("pageFormatPage"));
  auto* form = new QFormLayout(page);
  lineLength_ = numberField(d.lineLength, 7, 8);
  form->addRow(buddyLabel(app::kResLabelLineLength, lineLength_), lineLength_);
  for (std::size_t i = 0; i < 4; ++i) {
    margins_[i] = numberField(d.margins[i], 7, 8);
    form->addRow(buddyLabel(app::kResLabelMarginLeft + static_cast<int>(i), margins_[i]), margins_[i]);
  }
  englishFormat_ = new QCheckBox(uiText(app::kResEnglishFormat));
  englishFormat_->setChecked(d.notFrenchBit);
  form->addRow(englishFormat_);
  pageFormatChoice_ = new QCheckBox(uiText(app::kResPageFormatChoice));
  pageFormatChoice_->setChecked(d.pageFormatChoice);
  form->addRow(pageFormatChoice_);
  lineLengthText_ = new QLabel(w1252(d.lineLengthText));
  lineLengthText_->setObjectName(QStringLiteral("lineLengthText"));
  form->addRow(lineLengthText_);
  connect(lineLength_, &QLineEdit::textEdited, this, &ProjectPropertiesDialog::updateLineLengthText);
  return page;
}

QWidget* ProjectPropertiesDialog::paragraphPage() {
  const app::ProjectPropertiesData& d = p_.data;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("paragraphPage"));
  auto* outer = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  // The label column: "SpecNote", "Title", then the nine tab levels.
  const QStringList labels = w1252(d.labelColumn).split(QLatin1Char('\n'));
  for (std::size_t i = 0; i < 2; ++i) {
    formatValues_[i] = numberField(d.formatValues[i], 3, 3);
    formatValues_[i]->setToolTip(uiText(app::kResLabelFormatValues) + QStringLiteral(" %1").arg(i + 1));
  }
  for (std::size_t i = 0; i < 9; ++i) {
    tabColumns_[i] = numberField(d.tabColumns[i], 3, 3);
    tabHigh_[i] = numberField(d.tabKindHigh[i], 3, 2);
    tabLow_[i] = numberField(d.tabKindLow[i], 3, 2);
  }
  grid->addWidget(buddyLabel(app::kResLabelTabColumn, formatValues_[0]), 0, 1);
  grid->addWidget(buddyLabel(app::kResLabelTabHigh, tabHigh_[0]), 0, 2);
  grid->addWidget(buddyLabel(app::kResLabelTabLow, tabLow_[0]), 0, 3);
  for (int row = 0; row < 11 && row < labels.size(); ++row) {
    QString text = labels.at(row);
    text.replace(QLatin1Char('\t'), QStringLiteral("    "));
    grid->addWidget(new QLabel(text), row + 1, 0);
    if (row < 2) {
      grid->addWidget(formatValues_[static_cast<std::size_t>(row)], row + 1, 1);
    } else {
      const auto i = static_cast<std::size_t>(row - 2);
      grid->addWidget(tabColumns_[i], row + 1, 1);
      grid->addWidget(tabHigh_[i], row + 1, 2);
      grid->addWidget(tabLow_[i], row + 1, 3);
    }
  }
  grid->setColumnStretch(4, 1);
  outer->addLayout(grid);
  layoutOption_ = new QCheckBox(uiText(app::kResLayoutOption));
  layoutOption_->setChecked(d.layoutOption);
  outer->addWidget(layoutOption_);
  outer->addStretch();
  // Row by row: the keyboard goes along a tab level, then down.
  QWidget* previous = formatValues_[0];
  auto chain = [&previous](QWidget* next) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  };
  chain(formatValues_[1]);
  for (std::size_t i = 0; i < 9; ++i) {
    chain(tabColumns_[i]);
    chain(tabHigh_[i]);
    chain(tabLow_[i]);
  }
  chain(layoutOption_);
  return page;
}

QWidget* ProjectPropertiesDialog::fontPage() {
  const app::ProjectPropertiesData& d = p_.data;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("fontPage"));
  auto* form = new QFormLayout(page);
  fontName_ = new QLineEdit(w1252(d.fontName));
  fontName_->setMaxLength(31);
  form->addRow(buddyLabel(app::kResLabelFontName, fontName_), fontName_);
  charSize_ = numberField(d.charSize, 4, 3);
  form->addRow(buddyLabel(app::kResLabelCharSize, charSize_), charSize_);
  auto* choose = new QPushButton(uiText(app::kResChooseFont));
  choose->setObjectName(QStringLiteral("chooseFont"));
  form->addRow(choose);
  fontSample_ = new QLabel(QStringLiteral("PART 1 GENERAL  1.1  SUMMARY  .1 0123456789"));
  fontSample_->setObjectName(QStringLiteral("fontSample"));
  fontSample_->setFrameShape(QFrame::StyledPanel);
  form->addRow(fontSample_);
  auto sample = [this] {
    QFont f(fontName_->text(), std::max(1, charSize_->text().trimmed().toInt()));
    f.setStyleHint(QFont::TypeWriter);
    fontSample_->setFont(f);
  };
  sample();
  connect(fontName_, &QLineEdit::textEdited, this, sample);
  connect(charSize_, &QLineEdit::textEdited, this, [this, sample] {
    sample();
    updateLineLengthText();
  });
  connect(choose, &QPushButton::clicked, this, &ProjectPropertiesDialog::chooseFont);
  return page;
}

QWidget* ProjectPropertiesDialog::headerPage() {
  const app::ProjectPropertiesData& d = p_.data;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("headerPage"));
  auto* layout = new QVBoxLayout(page);
  auto* box = new QGroupBox(uiText(app::kResHeaderKind));
  auto* boxLayout = new QVBoxLayout(box);
  columnStyle_ = new QRadioButton(uiText(app::kResHeaderColumnStyle));
  rowStyle_ = new QRadioButton(uiText(app::kResHeaderRowStyle));
  auto* group = new QButtonGroup(this);
  group->addButton(columnStyle_, 1);
  group->addButton(rowStyle_, 2);
  (d.headerKind == 2 ? rowStyle_ : columnStyle_)->setChecked(true);
  boxLayout->addWidget(columnStyle_);
  boxLayout->addWidget(rowStyle_);
  layout->addWidget(box);
  resetLayout_ = new QPushButton(uiText(app::kResResetLayout));
  resetLayout_->setObjectName(QStringLiteral("resetLayout"));
  auto* row = new QHBoxLayout;
  row->addWidget(resetLayout_);
  row->addStretch();
  layout->addLayout(row);
  resetLayoutNote_ = new QLabel(uiText(app::kResResetLayoutNote));
  resetLayoutNote_->setWordWrap(true);
  layout->addWidget(resetLayoutNote_);
  layout->addStretch();
  connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) updateHeaderReset();
  });
  connect(resetLayout_, &QPushButton::clicked, this, [this] {
    (void)p_.confirmHeaderReset(rowStyle_->isChecked() ? 2 : 1);
    updateHeaderReset();
  });
  updateHeaderReset();
  return page;
}

QWidget* ProjectPropertiesDialog::contentsPage() {
  const app::ProjectPropertiesData& d = p_.data;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("contentsPage"));
  auto* layout = new QVBoxLayout(page);
  const int texts[5] = {app::kResLocDivisionTitles, app::kResLocDivisionPrefix, app::kResLocUnderline,
                        app::kResLocAddTop, app::kResLocAddBottom};
  for (std::size_t i = 0; i < 5; ++i) {
    locOptions_[i] = new QCheckBox(uiText(texts[i]));
    locOptions_[i]->setChecked(d.locOptions[i]);
    layout->addWidget(locOptions_[i]);
  }
  // The number, then a row per file: its label, its path, its button.
  auto* grid = new QGridLayout;
  locNumber_ = numberField(d.locNumber, 5, 5);
  grid->addWidget(buddyLabel(app::kResLabelLocNumber, locNumber_), 0, 0);
  grid->addWidget(locNumber_, 0, 1, Qt::AlignLeft);
  for (const bool bottom : {false, true}) {
    auto* path = new QLineEdit(w1252(bottom ? d.bottomFile : d.topFile));
    path->setReadOnly(true);
    path->setMinimumWidth(path->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 26);
    auto* choose = new QPushButton(uiText(bottom ? app::kResChooseBottomFile : app::kResChooseTopFile));
    choose->setObjectName(bottom ? QStringLiteral("chooseBottomFile") : QStringLiteral("chooseTopFile"));
    const int row = bottom ? 2 : 1;
    grid->addWidget(new QLabel(uiText(bottom ? app::kResLabelBottomFile : app::kResLabelTopFile)), row, 0);
    grid->addWidget(path, row, 1);
    grid->addWidget(choose, row, 2);
    (bottom ? bottomFile_ : topFile_) = path;
    connect(choose, &QPushButton::clicked, this, [this, bottom] { chooseLocFile(bottom); });
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  layout->addStretch();
  return page;
}

void ProjectPropertiesDialog::updateLineLengthText() {
  lineLengthText_->setText(
      w1252(p_.lineLengthText(toWindows1252(lineLength_->text()), toWindows1252(charSize_->text()))));
}

void ProjectPropertiesDialog::updateHeaderReset() {
  const int kind = rowStyle_->isChecked() ? 2 : 1;
  resetLayout_->setEnabled(p_.headerResetAvailable(kind));
  resetLayoutNote_->setVisible(p_.data.resetLayout[static_cast<std::size_t>(kind - 1)]);
}

void ProjectPropertiesDialog::chooseFont() {
  QFont font;
  if (!pickFont || !pickFont(font)) return;
  fontName_->setText(font.family().left(31));
  charSize_->setText(QString::number(std::max(1, font.pointSize())));
  fontSample_->setFont(QFont(font.family(), std::max(1, font.pointSize())));
  updateLineLengthText();
}

void ProjectPropertiesDialog::chooseLocFile(bool bottom) {
  if (!p_.browseLocFile(bottom)) return;
  (bottom ? bottomFile_ : topFile_)->setText(w1252(bottom ? p_.data.bottomFile : p_.data.topFile));
  locOptions_[bottom ? 4 : 3]->setChecked(true);
}

void ProjectPropertiesDialog::collect() {
  app::ProjectPropertiesData& d = p_.data;
  d.language = language_->currentIndex() == 1 ? 1 : 0;
  d.name = toWindows1252(name_->text());
  d.lineLength = toWindows1252(lineLength_->text());
  for (std::size_t i = 0; i < 4; ++i) d.margins[i] = toWindows1252(margins_[i]->text());
  d.notFrenchBit = englishFormat_->isChecked();
  d.pageFormatChoice = pageFormatChoice_->isChecked();
  for (std::size_t i = 0; i < 2; ++i) d.formatValues[i] = toWindows1252(formatValues_[i]->text());
  for (std::size_t i = 0; i < 9; ++i) {
    d.tabColumns[i] = toWindows1252(tabColumns_[i]->text());
    d.tabKindHigh[i] = toWindows1252(tabHigh_[i]->text());
    d.tabKindLow[i] = toWindows1252(tabLow_[i]->text());
  }
  d.layoutOption = layoutOption_->isChecked();
  d.fontName = toWindows1252(fontName_->text().trimmed());
  d.charSize = toWindows1252(charSize_->text());
  d.headerKind = rowStyle_->isChecked() ? 2 : 1;
  for (std::size_t i = 0; i < 5; ++i) d.locOptions[i] = locOptions_[i]->isChecked();
  d.locNumber = toWindows1252(locNumber_->text());
}

QWidget* ProjectPropertiesDialog::fieldOf(int labelResource, int index) const {
  const auto i = static_cast<std::size_t>(index);
  switch (labelResource) {
    case app::kResLabelLineLength: return lineLength_;
    case app::kResLabelMarginLeft:
    case app::kResLabelMarginRight:
    case app::kResLabelMarginTop:
    case app::kResLabelMarginBottom: return margins_[static_cast<std::size_t>(labelResource - app::kResLabelMarginLeft)];
    case app::kResLabelFormatValues: return formatValues_[i];
    case app::kResLabelTabColumn: return tabColumns_[i];
    case app::kResLabelTabHigh: return tabHigh_[i];
    case app::kResLabelTabLow: return tabLow_[i];
    case app::kResLabelFontName: return fontName_;
    case app::kResLabelCharSize: return charSize_;
    case app::kResLabelLocNumber: return locNumber_;
    default: return nullptr;
  }
}

void ProjectPropertiesDialog::accept() {
  collect();
  if (const auto bad = p_.check()) {
    p_.showFieldError(*bad);
    if (QWidget* field = fieldOf(bad->labelResource, bad->index)) {
      // Show the page of the field and put the cursor in it.
      for (int t = 0; t < tabs_->count(); ++t) {
        if (tabs_->widget(t)->isAncestorOf(field)) tabs_->setCurrentIndex(t);
      }
      field->setFocus();
      if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    }
    return;
  }
  QDialog::accept();
}

}  // namespace kvt::gui
