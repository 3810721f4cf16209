// The text area of the section editor: one block per section line,
// monospaced, no wrapping, the header block on a tinted ground with a rule
// under it, faint guides at the tab columns and a firm guide at the line
// length. Tab / Shift+Tab change the level of the current or selected
// lines, Ctrl+B / Ctrl+U toggle bold and underline, Enter keeps the line's
// tab column. Characters that have no place in the section's DOS character
// set are refused with a message, never changed.
#pragma once

#include <QPlainTextEdit>

namespace kvt::sectioneditor {

class SectionEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit SectionEdit(QWidget* parent = nullptr);

  void setTabFormat(int format) { tabFormat_ = format; viewport()->update(); }
  int tabFormat() const { return tabFormat_; }
  void setLineColumns(int columns) { lineColumns_ = columns; viewport()->update(); }
  void setHeaderLines(int n);
  int headerLines() const { return headerLines_; }

  // Level of the current or selected lines one up (+1) or down (-1), as one
  // undo step.
  void changeLevel(int direction);
  void toggleBold();
  void toggleUnderline();

  int charWidth() const;

  // The line number margin on the left.
  int lineNumberWidth() const;
  void paintLineNumbers(QPaintEvent* e);

 signals:
  // An input was refused; the text says why.
  void refused(const QString& message);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool acceptInsert(const QString& text);
  void toggleAttr(bool bold);
  void newLineKeepingColumn();

  QWidget* lineNumbers_ = nullptr;
  int tabFormat_ = 0;
  int lineColumns_ = 72;
  int headerLines_ = 0;
};

// The message for a refused character, in the user's language.
QString refusedCharacterMessage(QChar c);

}  // namespace kvt::sectioneditor
