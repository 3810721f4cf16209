// The print-options dialog: pages, the floating footer, and for the whole
// project the separator pages, which sections and the wait after printing.
#pragma once

#include <QDialog>

#include "app/user_interface.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace kvt::gui {

class PrintOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  PrintOptionsDialog(const app::PrintOptionsData& data, bool wholeProject, QWidget* parent = nullptr);
  app::PrintOptionsData data() const;

 private:
  void updateRange();

  app::PrintOptionsData data_;
  QRadioButton* allPages_;
  QRadioButton* range_;
  QSpinBox* first_;
  QSpinBox* last_;
  QCheckBox* footer_;
  QCheckBox* separators_;
  QRadioButton* editedOnly_;
  QRadioButton* allSections_;
  QCheckBox* external_;
  QSpinBox* wait_;
};

}  // namespace kvt::gui
