// Between the editor's document model and Qt's text document: one text
// block per section line, the line's level byte and its origin (the index
// of the line as read) as block-format properties, bold and underline as
// character formats. Both kinds of format are undoable in Qt's document,
// so level changes and Ctrl+B / Ctrl+U undo with the text.
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <vector>

#include "line_edits.h"
#include "section_document.h"

class QTextDocument;
class QTextBlock;

namespace kvt::sectioneditor {

enum BlockProperty : int {
  kLevelProperty = QTextFormat::UserProperty + 1,
  kOriginProperty = QTextFormat::UserProperty + 2,
};

// DOS bytes to the characters shown, and back. Characters without a DOS
// byte stop the conversion: `bad` gets the first of them.
QString dosToQString(std::string_view dos);
bool qstringToDos(const QString& s, std::string& out, QChar* bad = nullptr);

// The first character of `s` that cannot be typed into a section line
// (no DOS byte, or a byte the line format reserves); a null QChar if none.
QChar firstUntypable(const QString& s);

int blockLevel(const QTextBlock& block);

// Fills `doc` with the lines (replacing what it held, not undoable).
void loadIntoDocument(QTextDocument& doc, const std::vector<EditLine>& lines);

// The lines of `doc`. Fails with the 1-based line number and the character
// when a line holds a character without a DOS byte.
bool linesOfDocument(const QTextDocument& doc, std::vector<EditLine>& lines, int* badLine = nullptr, QChar* bad = nullptr);

// Applies an operation's edits to `doc` as one undo step. New and changed
// lines take the level and origin of their EditLine, bold and underline as
// character formats; lines the edits do not name are not touched.
void applyEditsToDocument(QTextDocument& doc, const std::vector<LineEdit>& edits);

// The character format of an attribute flag, for the document's text.
QTextCharFormat formatOfAttr(unsigned char flags);
unsigned char attrOfFormat(const QTextCharFormat& f);

}  // namespace kvt::sectioneditor
