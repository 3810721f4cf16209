// The dialog of Global replace: what to find and what to put in its
// place, match case, whole words, header lines too; the count of matches
// and the preview of every changed line follow the fields as the user
// types. The plan comes from the model's rules; the caller applies it.
#pragma once

#include <QDialog>
#include <QTimer>
#include <vector>

#include "global_replace.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kvt::sectioneditor {

class GlobalReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  GlobalReplaceDialog(QWidget* parent, const std::vector<EditLine>& lines, int tabFormat, const QString& find);

  // The options as entered (DOS bytes) and the plan they give now.
  const ReplaceOptions& options() const { return options_; }
  const ReplacePlan& plan() const { return plan_; }

  QLineEdit* findEdit() const { return find_; }
  QLineEdit* replaceEdit() const { return replace_; }
  QCheckBox* matchCaseBox() const { return matchCase_; }
  QCheckBox* wholeWordsBox() const { return wholeWords_; }
  QCheckBox* headerBox() const { return header_; }
  // Computes the plan and the preview now (they otherwise follow the
  // fields shortly after each change).
  void refresh();

 private:
  const std::vector<EditLine>& lines_;
  int tabFormat_;
  ReplaceOptions options_;
  ReplacePlan plan_;
  QTimer timer_;
  QLineEdit* find_ = nullptr;
  QLineEdit* replace_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWords_ = nullptr;
  QCheckBox* header_ = nullptr;
  QLabel* count_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace kvt::sectioneditor
