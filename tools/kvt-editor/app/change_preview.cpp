#include "change_preview.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "text_bridge.h"

namespace kvt::sectioneditor {
namespace {

// Shown lines are cut at this length; the section's lines are 160 bytes at most.
constexpr int kShownColumns = 160;

QString shown(const EditLine& line) { return dosToQString(trimmedRight(line.full)).left(kShownColumns); }

}  // namespace

QListWidget* newChangeList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setStyleHint(QFont::Monospace);
  list->setFont(mono);
  //% "Lines marked \u2212 are taken out of the section, lines marked + are put in. Undo (Ctrl+Z) brings everything back."
  list->setToolTip(qtTrId("kvted-preview-tip"));
  return list;
}

void fillChangeList(QListWidget* list, const std::vector<EditLine>& lines, const std::vector<LineEdit>& edits) {
  list->clear();
  const QColor removed(0xfb, 0xe3, 0xe3), added(0xe2, 0xf4, 0xe2);
  const int width = static_cast<int>(QString::number(static_cast<int>(lines.size())).size());
  // All rows in one insertion: a row at a time costs a model signal each,
  // which shows on sections with thousands of changed lines.
  QStringList rows;
  std::vector<bool> isRemoved;
  for (const LineEdit& e : edits) {
    for (int k = 0; k < e.count; ++k) {
      const auto at = static_cast<std::size_t>(e.first + k);
      if (at >= lines.size()) break;
      rows << QStringLiteral("%1 \u2212 %2").arg(e.first + k + 1, width).arg(shown(lines[at]));
      isRemoved.push_back(true);
    }
    for (const EditLine& l : e.lines) {
      rows << QStringLiteral("%1 + %2").arg(QString(), width).arg(shown(l));
      isRemoved.push_back(false);
    }
  }
  list->addItems(rows);
  for (int i = 0; i < list->count(); ++i) list->item(i)->setBackground(isRemoved[static_cast<std::size_t>(i)] ? removed : added);
}

ChangePreviewDialog::ChangePreviewDialog(QWidget* parent, const QString& title, const QString& summary, const QString& apply,
                                         const std::vector<EditLine>& lines, const std::vector<LineEdit>& edits,
                                         const QString& remarksTitle, const QStringList& remarks)
    : QDialog(parent) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(summary, this);
  label->setWordWrap(true);
  layout->addWidget(label);

  list_ = newChangeList(this);
  fillChangeList(list_, lines, edits);
  layout->addWidget(list_, 2);
  if (!remarks.isEmpty()) {
    auto* heading = new QLabel(remarksTitle, this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    auto* notes = newChangeList(this);
    notes->setToolTip(QString());
    notes->addItems(remarks);
    heading->setBuddy(notes);
    layout->addWidget(notes, 1);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(apply);
  buttons->button(QDialogButtonBox::Ok)->setEnabled(!edits.empty());
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  const int cw = list_->fontMetrics().horizontalAdvance(QLatin1Char('M'));
  resize(std::min(cw * 90, 1100), 480);
}

}  // namespace kvt::sectioneditor
