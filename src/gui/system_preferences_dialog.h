// The system preferences as a tabbed dialog: System, Project, List and
// Tree, Section Viewer, Section Editor. It shows what
// app::SystemPreferences took from the settings and on OK copies the pages
// back into its data; the caller applies them.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QTabWidget;

namespace kvt::app {
class SystemPreferences;
}

namespace kvt::gui {

class SystemPreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  SystemPreferencesDialog(app::SystemPreferences& preferences, bool french, QWidget* parent = nullptr);

  // Copies the pages into the preferences' data (OK does it too).
  void collect();
  QTabWidget* tabs() const { return tabs_; }
  std::function<void()> help;

 public slots:
  void accept() override;

 private:
  app::SystemPreferences& p_;
  QTabWidget* tabs_ = nullptr;
  QCheckBox* openLast_ = nullptr;
  QCheckBox* openMaximised_ = nullptr;
  QComboBox* uiLanguage_ = nullptr;
  QComboBox* newLanguage_ = nullptr;
  QComboBox* newLayout_ = nullptr;
  QComboBox* filter_ = nullptr;
  QCheckBox* separators_ = nullptr;
  QCheckBox* autoHeader_ = nullptr;
  QComboBox* headerStatus_ = nullptr;
  QComboBox* editor_ = nullptr;
  QCheckBox* retired_ = nullptr;
  QCheckBox* listFollowsTree_ = nullptr;
  QCheckBox* treeFollowsList_ = nullptr;
  QCheckBox* divisionTree_ = nullptr;
  QCheckBox* imported_ = nullptr;
  QCheckBox* protectImported_ = nullptr;
  QComboBox* viewLanguage_ = nullptr;
  QCheckBox* translation_ = nullptr;
  QCheckBox* fitText_ = nullptr;
  QCheckBox* openFull_ = nullptr;
  QCheckBox* iconBar_ = nullptr;
  QCheckBox* floatingFooter_ = nullptr;
  QCheckBox* suppressRepaginate_ = nullptr;
};

}  // namespace kvt::gui
