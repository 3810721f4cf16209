// The export dialog (224) and the copy dialog (219): they copy the data
// structs of kvt_app to their controls and back, nothing else.
#pragma once

#include <QDialog>

#include "app/user_interface.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace kvt::gui {

class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ExportDialog(const app::ExportDialogData& data, QWidget* parent = nullptr);
  app::ExportDialogData data() const;

 private:
  app::ExportDialogData data_;
  QButtonGroup* versions_ = nullptr;
  QButtonGroup* sections_ = nullptr;
  QButtonGroup* format_ = nullptr;
  QCheckBox* mirror_ = nullptr;
  QCheckBox* external_ = nullptr;
};

class CopyDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CopyDialog(const app::CopyDialogData& data, QWidget* parent = nullptr);
  app::CopyDialogData data() const;

 private:
  app::CopyDialogData data_;
  QButtonGroup* versions_ = nullptr;
  QButtonGroup* layout_ = nullptr;
  QButtonGroup* format_ = nullptr;
  QCheckBox* masters_ = nullptr;
  QComboBox* target_ = nullptr;
};

}  // namespace kvt::gui
