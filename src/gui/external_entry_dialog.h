// The external-entry dialog (adding an entry, or reading a list file) and
// its edit form for an entry of the project. It copies the record into its
// controls, enables them by the kind and the list-mode box, and on OK hands
// the controls' values to the rules of kvt_app, which may keep it open.
#pragma once

#include <QDialog>

#include "app/external_entries.h"
#include "app/user_interface.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvt::gui {

class ExternalEntryDialog : public QDialog {
  Q_OBJECT

 public:
  ExternalEntryDialog(const app::ExternalEntryData& data, bool editing, app::UserInterface& ui,
                      std::string browseFolder, QWidget* parent = nullptr);

  // The record after OK.
  const app::ExternalEntryData& data() const { return data_; }
  // The values the controls hold now.
  app::ExternalEntryForm form() const;
  // The folder of the last file chosen with a browse button.
  const std::string& browseFolder() const { return browseFolder_; }

  void accept() override;

 private:
  void updateEnabled();
  void browse(QLineEdit* target, int titleResource, int filterResource);

  app::ExternalEntryData data_;
  bool editing_;
  app::UserInterface& ui_;
  std::string browseFolder_;
  QRadioButton* infoOnly_ = nullptr;
  QRadioButton* withFile_ = nullptr;
  QCheckBox* listMode_ = nullptr;
  QLineEdit* number_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* date_ = nullptr;
  QLineEdit* pages_ = nullptr;
  QComboBox* language_ = nullptr;
  QCheckBox* inContents_ = nullptr;
  QLineEdit* linked_ = nullptr;
  QPushButton* linkedBrowse_ = nullptr;
  QRadioButton* linkUse_[3] = {};
  QLineEdit* list_ = nullptr;
  QPushButton* listBrowse_ = nullptr;
  QList<QWidget*> informationLabels_;
};

}  // namespace kvt::gui
