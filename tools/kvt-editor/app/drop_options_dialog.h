// The dialog of Drop options: one row per option field with its line, the
// field and what to do with it (leave it, keep its text, remove it), a
// button that removes every field still left, and the preview of the
// changed lines, which follows the choices. The caller applies the plan.
#pragma once

#include <QDialog>
#include <vector>

#include "drop_options.h"

class QListWidget;
class QPushButton;
class QTableWidget;

namespace kvt::sectioneditor {

class DropOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  DropOptionsDialog(QWidget* parent, const std::vector<EditLine>& lines, std::vector<OptionField> fields);

  const std::vector<OptionField>& fields() const { return fields_; }
  const std::vector<OptionChoice>& choices() const { return choices_; }
  const std::vector<LineEdit>& edits() const { return edits_; }

  void setChoice(int row, OptionChoice choice);
  // "Remove the rest": every field still left is removed.
  void removeUnchosen();
  QTableWidget* table() const { return table_; }

 private:
  void update();

  const std::vector<EditLine>& lines_;
  std::vector<OptionField> fields_;
  std::vector<OptionChoice> choices_;
  std::vector<LineEdit> edits_;
  QTableWidget* table_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace kvt::sectioneditor
