// The structured-section dialogs: the filter dialog (172) that shows what a
// structured master holds and asks which text to keep, and the lists of
// the standards (173) and section references (174) it opens. They show the
// data kvt_app made (app/structured_dialogs.h) and give the choice back.
#pragma once

#include <QDialog>
#include <functional>

#include "app/structured_dialogs.h"

class QRadioButton;
class QPushButton;
class QTreeWidget;

namespace kvt::gui {

// A list of rows under the columns given (the standards or the section
// references); OK and Cancel only close it.
class StructuredListDialog : public QDialog {
  Q_OBJECT

 public:
  explicit StructuredListDialog(const app::ListDialogData& content, QWidget* parent = nullptr);
  QTreeWidget* list() const { return list_; }

 private:
  QTreeWidget* list_;
};

class FilterDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FilterDialog(const app::FilterDialogData& content, QWidget* parent = nullptr);
  // The choice selected (0 to 2).
  int choice() const;
  QTreeWidget* table() const { return table_; }
  QPushButton* standardsButton() const { return standards_; }
  QPushButton* referencesButton() const { return references_; }
  QRadioButton* choiceButton(int i) const { return choices_[i]; }
  // Opens the list dialogs (the two buttons).
  void showStandards();
  void showReferences();
  // Called with each list dialog just before it runs (tests look at it).
  std::function<void(StructuredListDialog&)> onListShown;

 private:
  void showList(const app::ListDialogData& content);

  app::FilterDialogData data_;
  QTreeWidget* table_;
  QPushButton* standards_;
  QPushButton* references_;
  QRadioButton* choices_[3];
};

// Sets a list's columns: headings, alignment, and the widths given (at the
// base font size, and never narrower than the heading).
void applyColumns(QTreeWidget& list, const std::vector<app::DialogColumn>& columns);

}  // namespace kvt::gui
