#include "global_replace_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "change_preview.h"
#include "section_edit.h"
#include "text_bridge.h"

namespace kvt::sectioneditor {

GlobalReplaceDialog::GlobalReplaceDialog(QWidget* parent, const std::vector<EditLine>& lines, int tabFormat, const QString& find)
    : QDialog(parent), lines_(lines), tabFormat_(tabFormat) {
  setWindowTitle(qtTrId("kvted-cmd-globrepl"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  find_ = new QLineEdit(find, this);
  //% "Text to find everywhere in the section"
  find_->setToolTip(qtTrId("kvted-globrepl-find-tip"));
  replace_ = new QLineEdit(this);
  //% "Text that takes the place of every match (empty removes the matches)"
  replace_->setToolTip(qtTrId("kvted-globrepl-replace-tip"));
  //% "&Find:"
  form->addRow(qtTrId("kvted-globrepl-find"), find_);
  //% "Replace &with:"
  form->addRow(qtTrId("kvted-globrepl-replace"), replace_);
  layout->addLayout(form);
  auto* boxes = new QHBoxLayout;
  //% "Match &case"
  matchCase_ = new QCheckBox(qtTrId("kvted-globrepl-case"), this);
  //% "Upper and lower case must match as typed"
  matchCase_->setToolTip(qtTrId("kvted-globrepl-case-tip"));
  //% "Wh&ole words"
  wholeWords_ = new QCheckBox(qtTrId("kvted-globrepl-words"), this);
  //% "Only matches that are not part of a longer word"
  wholeWords_->setToolTip(qtTrId("kvted-globrepl-words-tip"));
  //% "&Header lines too"
  header_ = new QCheckBox(qtTrId("kvted-globrepl-header"), this);
  //% "Also replace in the header block at the top of the section"
  header_->setToolTip(qtTrId("kvted-globrepl-header-tip"));
  boxes->addWidget(matchCase_);
  boxes->addWidget(wholeWords_);
  boxes->addWidget(header_);
  boxes->addStretch(1);
  layout->addLayout(boxes);
  count_ = new QLabel(this);
  count_->setWordWrap(true);
  layout->addWidget(count_);
  list_ = newChangeList(this);
  layout->addWidget(list_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  apply_ = buttons->button(QDialogButtonBox::Ok);
  //% "Replace &All"
  apply_->setText(qtTrId("kvted-globrepl-apply"));
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    refresh();
    if (!plan_.edits.empty()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  timer_.setSingleShot(true);
  timer_.setInterval(200);
  connect(&timer_, &QTimer::timeout, this, &GlobalReplaceDialog::refresh);
  for (QLineEdit* e : {find_, replace_}) connect(e, &QLineEdit::textChanged, this, [this] { timer_.start(); });
  for (QCheckBox* b : {matchCase_, wholeWords_, header_}) connect(b, &QCheckBox::toggled, this, [this] { timer_.start(); });
  const int cw = list_->fontMetrics().horizontalAdvance(QLatin1Char('M'));
  resize(std::min(cw * 90, 1100), 520);
  refresh();
}

void GlobalReplaceDialog::refresh() {
  timer_.stop();
  ReplaceOptions o;
  QChar bad;
  const bool findOk = qstringToDos(find_->text(), o.find, &bad);
  const bool replaceOk = findOk && qstringToDos(replace_->text(), o.replacement, &bad);
  o.matchCase = matchCase_->isChecked();
  o.wholeWords = wholeWords_->isChecked();
  o.includeHeader = header_->isChecked();
  options_ = o;
  if (!findOk || !replaceOk) {
    plan_ = {};
    count_->setText(refusedCharacterMessage(bad));
  } else {
    plan_ = planGlobalReplace(lines_, tabFormat_, options_);
    if (o.find.empty()) {
      //% "Type the text to find."
      count_->setText(qtTrId("kvted-globrepl-empty"));
    } else {
      //% "Matches: %1 on %2 lines."
      QString text = qtTrId("kvted-globrepl-count").arg(plan_.matches).arg(plan_.edits.size());
      //% " Lines left as they are because they would pass 160 characters: %1."
      if (plan_.tooLong > 0) text += qtTrId("kvted-globrepl-too-long").arg(plan_.tooLong);
      count_->setText(text);
    }
  }
  fillChangeList(list_, lines_, plan_.edits);
  apply_->setEnabled(!plan_.edits.empty());
}

}  // namespace kvt::sectioneditor
