// The preview shown before an operation changes the section: a summary and
// the list of lines it removes (marked −) and puts in (marked +), with
// their line numbers. The dialog only shows; the caller applies the edits
// when the user accepts.
#pragma once

#include <QDialog>
#include <vector>

#include "line_edits.h"

class QListWidget;

namespace kvt::sectioneditor {

// Fills `list` with the lines the edits take out (−, with their line
// numbers) and put in (+). `lines` are the lines the edits refer to.
void fillChangeList(QListWidget* list, const std::vector<EditLine>& lines, const std::vector<LineEdit>& edits);
// A list for such lines: monospaced, uniform rows, no selection.
QListWidget* newChangeList(QWidget* parent);

class ChangePreviewDialog : public QDialog {
  Q_OBJECT
 public:
  // `lines` are the section's lines the edits refer to; `apply` names the
  // button that carries the change out ("Remove", "Replace", ...).
  // `remarks`, when any, are listed under `remarksTitle` below the changes:
  // what the user should check by hand after the change.
  ChangePreviewDialog(QWidget* parent, const QString& title, const QString& summary, const QString& apply,
                      const std::vector<EditLine>& lines, const std::vector<LineEdit>& edits,
                      const QString& remarksTitle = QString(), const QStringList& remarks = QStringList());

  QListWidget* list() const { return list_; }

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace kvt::sectioneditor
