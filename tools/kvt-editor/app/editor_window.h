// The section editor's window: the text area, its menus (every command
// with a key), the find and replace bar, the status bar with line, column,
// level and structural place, and saving: in place through a temporary
// file for a file opened on its own, or to the workbench's text file
// followed by the save reply when the window serves a conversation.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <set>
#include <string>

#include "editor_service.h"
#include "section_document.h"

class QLineEdit;
class QCheckBox;
class QPushButton;
class QPrinter;

namespace kvt::sectioneditor {

class SectionEdit;
class SectionHighlighter;
class SpellChecker;

class EditorWindow : public QMainWindow, public SessionHost {
  Q_OBJECT
 public:
  explicit EditorWindow(QWidget* parent = nullptr);
  ~EditorWindow() override;

  // Opens a section text file on its own; saves go back to it.
  bool openFile(const QString& path, QString* error = nullptr);
  // Serves the conversation of `topic`; the text file comes with the
  // settings (or, failing that, `indexDataPath`).
  void serve(EditorService& service, const std::string& topic, const QString& indexDataPath);

  SectionEdit* edit() const { return edit_; }
  SectionHighlighter* highlighter() const { return highlighter_; }
  const SectionDocument& model() const { return model_; }
  EditorSession* session() const { return session_.get(); }

  // The section text as it would be saved now; false (with a message for
  // the user) when a line cannot be written.
  bool currentBytes(std::string& out, QString* problem = nullptr);
  // Saves: Ctrl+S. Returns false when nothing was written.
  bool save();
  bool saveAndClose();
  bool saveAs();
  // Prints with the dialog (Ctrl+P) or to a PDF file without one.
  void print();
  bool printToPdf(const QString& file, const PrintOptions& options, QString* error = nullptr);

  // Lines per page etc. used for the save reply and printing.
  PageGeometry geometry() const;
  int pageCount();

  // Operations on the whole section (menu Tools, and the workbench's
  // run-mode commands). Each shows what it will change and changes the
  // text only when the user accepts, as one undo step; it never saves.
  // Returns true when the text was changed.
  bool dropSpecNotes();
  bool globalReplace();
  // References to standards checked against the list of current editions.
  bool standardsCheck();
  // The list of current editions the check reads (tests name their own).
  void setEditionsFile(const QString& path) { editionsFile_ = path; }
  QString editionsFile() const;
  // Spelling (F7): the words the dictionary of the section's language and
  // the personal dictionary do not know, one at a time in a dialog.
  bool spelling();
  // Wavy red marks under such words as the text is typed (Tools menu).
  void setSpellingMarks(bool on);
  bool spellingMarks() const { return marksWanted_; }
  // The checker of the section's language, opened when first needed; null
  // (with a message in the status bar) when no dictionary can be opened.
  SpellChecker* spellChecker();
  const std::set<std::string>& ignoredWords() const { return ignoredWords_; }
  bool renumber();
  bool dropOptions();
  bool reformat();
  // Titles on lines of their own, with a blank line after them or not.
  bool separateTitles(bool blankLine);
  bool unseparateTitles();

  // SessionHost
  void openSection() override;
  void runOperation(const std::string& command) override;
  void printSection(const PrintOptions& options) override;
  void commandNotAvailable(const std::string& command) override;
  void shutdownRequested() override;
  void moveRequested(int left, int top) override;
  void resizeRequested(const std::string& how, int width, int height) override;
  void activeChanged(bool active) override;
  void settingsChanged() override;
  void linkLost() override;

  // Re-reads the structure of the text now (normally done shortly after
  // edits).
  void reclassify();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildMenus();
  void buildFindBar();
  bool openFromSession();
  bool currentLines(std::vector<EditLine>& lines);
  void loadBytes(std::string bytes);
  void classify(const std::vector<EditLine>& lines);
  bool writeTo(const QString& path, QString* error);
  void updateTitle();
  void updateStatus();
  void showMessage(const QString& text, int ms = 8000);
  void showFind(bool replace);
  bool findNext(bool backward);
  void replaceOne();
  void replaceAll();
  void goToLine();
  void offerRescue(const QString& why);
  bool linked() const { return session_ && session_->linked(); }
  QString sectionLabel() const;
  enum class CloseChoice { Save, Discard, Cancel };
  CloseChoice askSaveDiscardCancel();

  SectionDocument model_;
  SectionEdit* edit_ = nullptr;
  SectionHighlighter* highlighter_ = nullptr;
  QTimer classifyTimer_;
  QString path_;             // the file saves go to
  QString indexDataPath_;
  QString editionsFile_;     // the list of current editions, when not the data folder's
  std::unique_ptr<SpellChecker> checker_;
  bool checkerReady_ = false;           // the checker's dictionaries are open
  std::set<std::string> ignoredWords_;  // Ignore All, for this window (DOS bytes)
  bool marksWanted_ = true;
  QAction* marksAction_ = nullptr;
  bool opened_ = false;
  bool savedOnce_ = false;   // a save reply went to the workbench
  bool linkGone_ = false;    // the workbench went away: saves go to a file of the user's choice
  bool closing_ = false;
  std::unique_ptr<EditorSession> session_;

  QWidget* findBar_ = nullptr;
  QLineEdit* findEdit_ = nullptr;
  QLineEdit* replaceEdit_ = nullptr;
  QCheckBox* caseBox_ = nullptr;
  QWidget* replaceRow_ = nullptr;

  QLabel* posLabel_ = nullptr;
  QLabel* levelLabel_ = nullptr;
  QLabel* placeLabel_ = nullptr;
  QLabel* formatLabel_ = nullptr;
};

}  // namespace kvt::sectioneditor
