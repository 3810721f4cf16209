// The person as the Qt program reaches them: message boxes captioned with
// the program's name, file dialogs, the status bar, the desktop's default
// programs and the user guide.
#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/user_interface.h"

namespace kvt::gui {

class QtUserInterface : public app::UserInterface {
 public:
  int messageBox(std::string_view text, int buttons, int icon) override;
  std::string text(int resource) override;
  std::string chooseOpenFile(const app::FileRequest& request) override;
  std::vector<std::string> chooseOpenFiles(const app::FileRequest& request) override;
  std::string chooseSaveFile(const app::FileRequest& request) override;
  void setStatusPane(int pane, std::string_view text) override;
  bool openWithDesktop(const std::string& path) override;
  int chooseOne(std::string_view title, const std::vector<std::string>& choices, int initial) override;
  bool chooseSeveral(std::string_view title, const std::vector<std::string>& items, std::vector<bool>& chosen) override;
  bool editExternalEntry(app::ExternalEntryData& data, bool editing, std::string& browseFolder) override;
  bool startProgram(const std::string& program, const std::vector<std::string>& args, std::string& error) override;
  bool editPrintOptions(app::PrintOptionsData& data, bool wholeProject) override;
  bool editProjectProperties(app::ProjectProperties& properties) override;
  bool editSystemPreferences(app::SystemPreferences& preferences) override;
  std::string chooseFolder(const app::FileRequest& request) override;
  bool editExportOptions(app::ExportDialogData& data) override;
  bool editCopyOptions(app::CopyDialogData& data) override;
  int filterStructuredSection(const app::FilterDialogData& data) override;
  void beginProgress(std::string_view title, int total) override;
  bool progress(int done, std::string_view item) override;
  void endProgress() override;
  void busy(bool on) override;
  bool printFile(const std::string& path, std::string& error) override;
  void showHelp(const std::string& file, int topic) override;
  bool confirmHeaderChange(const app::HeaderChangePreview& preview) override;

  void setParent(QWidget* parent) { parent_ = parent; }
  void setCaption(const QString& caption) { caption_ = caption; }
  std::function<void(int, const QString&)> statusPane;
  std::function<void(const QString& file, int topic)> help;
  // The user guide and the interface language, for the property sheets.
  QString helpFile;
  bool french = false;

 private:
  QPointer<QWidget> parent_;
  QPointer<QProgressDialog> progress_;
  QString caption_ = QStringLiteral("KVT-Edit Professional");
};

// "Description|pattern;pattern|...||" as a Qt file dialog filter list.
QString qtFilter(const std::string& filter);

}  // namespace kvt::gui
