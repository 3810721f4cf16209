// The project properties as a tabbed dialog: General, Page Format,
// Paragraph Format, Font, Header and List of Contents. It shows what
// app::ProjectProperties loaded, hands the reset and browse buttons to it,
// and on OK copies the pages back into its data; the caller applies them.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kvt::app {
class ProjectProperties;
}

namespace kvt::gui {

class ProjectPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  ProjectPropertiesDialog(app::ProjectProperties& properties, QWidget* parent = nullptr);

  // Copies the pages into the properties' data (OK does it too).
  void collect();
  QTabWidget* tabs() const { return tabs_; }
  // Opens the font dialog; its choice comes back through pickFont.
  std::function<bool(QFont& font)> pickFont;
  // The Help button.
  std::function<void()> help;

 public slots:
  void accept() override;

 private:
  QWidget* generalPage();
  QWidget* pageFormatPage();
  QWidget* paragraphPage();
  QWidget* fontPage();
  QWidget* headerPage();
  QWidget* contentsPage();
  void updateLineLengthText();
  void updateHeaderReset();
  void chooseFont();
  void chooseLocFile(bool bottom);
  QWidget* fieldOf(int labelResource, int index) const;

  app::ProjectProperties& p_;
  QTabWidget* tabs_ = nullptr;
  // General
  QComboBox* language_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* resetFormats_ = nullptr;
  QLabel* resetFormatsNote_ = nullptr;
  // Page format
  QLineEdit* lineLength_ = nullptr;
  std::array<QLineEdit*, 4> margins_{};
  QCheckBox* englishFormat_ = nullptr;
  QCheckBox* pageFormatChoice_ = nullptr;
  QLabel* lineLengthText_ = nullptr;
  // Paragraph format
  std::array<QLineEdit*, 2> formatValues_{};
  std::array<QLineEdit*, 9> tabColumns_{};
  std::array<QLineEdit*, 9> tabHigh_{};
  std::array<QLineEdit*, 9> tabLow_{};
  QCheckBox* layoutOption_ = nullptr;
  // Font
  QLineEdit* fontName_ = nullptr;
  QLineEdit* charSize_ = nullptr;
  QLabel* fontSample_ = nullptr;
  // Header
  QRadioButton* columnStyle_ = nullptr;
  QRadioButton* rowStyle_ = nullptr;
  QPushButton* resetLayout_ = nullptr;
  QLabel* resetLayoutNote_ = nullptr;
  // List of Contents
  std::array<QCheckBox*, 5> locOptions_{};
  QLineEdit* locNumber_ = nullptr;
  QLineEdit* topFile_ = nullptr;
  QLineEdit* bottomFile_ = nullptr;
};

// Ctrl+Tab and Ctrl+PgDown (next page), Ctrl+Shift+Tab and Ctrl+PgUp
// (previous page) anywhere in `dialog`, also where a field such as a
// choice list would keep the key to itself.
void addPageKeys(QDialog* dialog, QTabWidget* tabs);

// The text as Windows-1252 bytes; characters it lacks become '?'.
std::string toWindows1252(const QString& text);
// The fixed-pitch font the font dialog starts on: "Courier New" 11 points,
// else Liberation Mono, else the desktop's fixed font, at 11 points.
QFont startingFixedFont();

}  // namespace kvt::gui
