#include "section_edit.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>

#include "section/line_reader.h"
#include "section/tab_format.h"
#include "section_document.h"
#include "text_bridge.h"

namespace kvt::sectioneditor {

QString refusedCharacterMessage(QChar c) {
  //% "tab"
  QString shown = c == QLatin1Char('\t') ? qtTrId("kvted-char-tab") : QString(c);
  //% "The character \"%1\" (U+%2) is not in the section's DOS character set and was not inserted."
  return qtTrId("kvted-refused-char").arg(shown).arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

namespace {

class LineNumberArea : public QWidget {
 public:
  explicit LineNumberArea(SectionEdit* edit) : QWidget(edit), edit_(edit) {}
  QSize sizeHint() const override { return {edit_->lineNumberWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* e) override { edit_->paintLineNumbers(e); }

 private:
  SectionEdit* edit_;
};

}  // namespace

SectionEdit::SectionEdit(QWidget* parent) : QPlainTextEdit(parent) {
  lineNumbers_ = new LineNumberArea(this);
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(lineNumberWidth(), 0, 0, 0); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
    if (dy) lineNumbers_->scroll(0, dy);
    else lineNumbers_->update(0, r.y(), lineNumbers_->width(), r.height());
  });
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  setFont(font);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(false);
  setCenterOnScroll(false);
  setViewportMargins(lineNumberWidth(), 0, 0, 0);
}

int SectionEdit::lineNumberWidth() const {
  int digits = 1;
  for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits);
}

void SectionEdit::resizeEvent(QResizeEvent* e) {
  QPlainTextEdit::resizeEvent(e);
  const QRect r = contentsRect();
  lineNumbers_->setGeometry(QRect(r.left(), r.top(), lineNumberWidth(), r.height()));
}

void SectionEdit::paintLineNumbers(QPaintEvent* e) {
  QPainter p(lineNumbers_);
  p.fillRect(e->rect(), palette().window());
  p.setPen(palette().color(QPalette::PlaceholderText));
  QTextBlock b = firstVisibleBlock();
  qreal top = blockBoundingGeometry(b).translated(contentOffset()).top();
  const int width = lineNumbers_->width() - 4;
  while (b.isValid() && top <= e->rect().bottom()) {
    const qreal height = blockBoundingRect(b).height();
    if (b.isVisible() && top + height >= e->rect().top()) {
      p.drawText(QRectF(0, top, width, fontMetrics().height()), Qt::AlignRight, QString::number(b.blockNumber() + 1));
    }
    top += height;
    b = b.next();
  }
}

int SectionEdit::charWidth() const { return fontMetrics().horizontalAdvance(QLatin1Char('M')); }

void SectionEdit::setHeaderLines(int n) {
  if (n == headerLines_) return;
  headerLines_ = n;
  viewport()->update();
}

bool SectionEdit::acceptInsert(const QString& text) {
  QString check = text;
  check.remove(QLatin1Char('\n'));
  check.remove(QChar::ParagraphSeparator);
  const QChar bad = firstUntypable(check);
  if (!bad.isNull()) {
    emit refused(refusedCharacterMessage(bad));
    return false;
  }
  // A line's stored text holds at most 160 characters.
  if (!text.contains(QLatin1Char('\n'))) {
    const QTextCursor c = textCursor();
    const QTextBlock b = c.block();
    const int selectedHere = c.hasSelection() && c.selectionStart() >= b.position() &&
                                     c.selectionEnd() <= b.position() + b.length() - 1
                                 ? c.selectionEnd() - c.selectionStart()
                                 : 0;
    const int level = blockLevel(b);
    const int col = level ? section::tabColumn(tabFormat_, level) : 0;
    const int indent = col > 0 ? col - 1 : 0;
    const int newLength = b.length() - 1 - selectedHere + static_cast<int>(text.size()) - indent;
    if (newLength > static_cast<int>(section::kMaxLineText)) {
      //% "A section line holds at most 160 characters; this line is full."
      emit refused(qtTrId("kvted-line-full"));
      return false;
    }
  }
  return true;
}

void SectionEdit::newLineKeepingColumn() {
  QTextCursor c = textCursor();
  const int level = blockLevel(c.block());
  const int col = level ? section::tabColumn(tabFormat_, level) : 0;
  c.beginEditBlock();
  c.insertBlock();
  if (col > 1) {
    // The new line's remaining text starts at the same tab column.
    QTextCursor lead(c.block());
    const QString rest = c.block().text();
    int spaces = 0;
    while (spaces < rest.size() && rest.at(spaces) == QLatin1Char(' ')) ++spaces;
    if (spaces < col - 1) lead.insertText(QString(col - 1 - spaces, QLatin1Char(' ')), formatOfAttr(kPlain));
    c.setPosition(c.block().position() + col - 1);
  }
  c.endEditBlock();
  // A new line starts plain: bold and underline mark words, not lines.
  setTextCursor(c);
  setCurrentCharFormat(formatOfAttr(kPlain));
}

void SectionEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Tab && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    changeLevel(+1);
    return;
  }
  if (e->key() == Qt::Key_Backtab) {
    changeLevel(-1);
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ControlModifier)) {
    newLineKeepingColumn();
    return;
  }
  const QString text = e->text();
  if (!text.isEmpty() && text.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier) && !acceptInsert(text)) {
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void SectionEdit::inputMethodEvent(QInputMethodEvent* e) {
  if (!e->commitString().isEmpty() && !acceptInsert(e->commitString())) {
    QInputMethodEvent empty;
    QPlainTextEdit::inputMethodEvent(&empty);
    return;
  }
  QPlainTextEdit::inputMethodEvent(e);
}

void SectionEdit::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  QString text = source->text();
  text.remove(QLatin1Char('\r'));
  if (!acceptInsert(text)) return;
  // Pasted text takes the plain look; its lines start untabbed.
  QTextCursor c = textCursor();
  c.insertText(text);
  setTextCursor(c);
}

void SectionEdit::changeLevel(int direction) {
  QTextCursor c = textCursor();
  QTextBlock first = document()->findBlock(c.selectionStart());
  QTextBlock last = document()->findBlock(c.selectionEnd());
  if (c.hasSelection() && last != first && c.selectionEnd() == last.position()) last = last.previous();
  const int column = c.positionInBlock();
  const int level0 = blockLevel(c.block());
  c.beginEditBlock();
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    EditLine e;
    e.level = static_cast<std::uint8_t>(blockLevel(b));
    const QString t = b.text();
    int spaces = 0;
    while (spaces < t.size() && t.at(spaces) == QLatin1Char(' ')) ++spaces;
    e.full.assign(static_cast<std::size_t>(spaces), ' ');
    if (spaces < t.size()) e.full += 'x';
    const LevelChange ch = levelChange(e, tabFormat_, direction);
    if (ch.possible) {
      QTextCursor bc(b);
      if (ch.removeSpaces > 0) {
        bc.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, ch.removeSpaces);
        bc.removeSelectedText();
      }
      if (ch.addSpaces > 0) bc.insertText(QString(ch.addSpaces, QLatin1Char(' ')), formatOfAttr(kPlain));
      QTextBlockFormat bf = b.blockFormat();
      bf.setProperty(kLevelProperty, int(ch.level));
      bc.setBlockFormat(bf);
    }
    if (b == last) break;
  }
  c.endEditBlock();
  // A cursor without selection follows its text.
  if (!c.hasSelection()) {
    QTextCursor n = textCursor();
    const QString t = n.block().text();
    int spaces = 0;
    while (spaces < t.size() && t.at(spaces) == QLatin1Char(' ')) ++spaces;
    if (column <= spaces || blockLevel(n.block()) != level0) {
      n.setPosition(n.block().position() + std::min<int>(spaces, static_cast<int>(t.size())));
      setTextCursor(n);
    }
  }
}

void SectionEdit::toggleAttr(bool bold) {
  QTextCursor c = textCursor();
  if (!c.hasSelection()) {
    QTextCharFormat f = currentCharFormat();
    QTextCharFormat m;
    if (bold) m.setFontWeight(f.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    else m.setFontUnderline(!f.fontUnderline());
    mergeCurrentCharFormat(m);
    return;
  }
  // On when any selected character lacks it, else off.
  bool all = true;
  const int start = c.selectionStart(), end = c.selectionEnd();
  for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end && all; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (fr.position() + fr.length() <= start || fr.position() >= end) continue;
      const QTextCharFormat f = fr.charFormat();
      if (bold ? f.fontWeight() < QFont::Bold : !f.fontUnderline()) {
        all = false;
        break;
      }
    }
  }
  QTextCharFormat m;
  if (bold) m.setFontWeight(all ? QFont::Normal : QFont::Bold);
  else m.setFontUnderline(!all);
  c.beginEditBlock();
  c.mergeCharFormat(m);
  c.endEditBlock();
}

void SectionEdit::toggleBold() { toggleAttr(true); }
void SectionEdit::toggleUnderline() { toggleAttr(false); }

void SectionEdit::paintEvent(QPaintEvent* e) {
  {
    QPainter p(viewport());
    const QPointF offset = contentOffset();
    const int cw = charWidth();
    const qreal x0 = offset.x() + document()->documentMargin();
    // The header block on its own ground.
    QTextBlock b = firstVisibleBlock();
    qreal headerBottom = -1;
    while (b.isValid() && b.blockNumber() < headerLines_) {
      const QRectF r = blockBoundingGeometry(b).translated(offset);
      if (r.top() > e->rect().bottom()) break;
      p.fillRect(QRectF(0, r.top(), viewport()->width(), r.height()), QColor(0xf1, 0xf1, 0xe6));
      headerBottom = r.bottom();
      b = b.next();
    }
    if (headerBottom >= 0) {
      p.setPen(QPen(QColor(0xa0, 0xa0, 0x90), 1));
      p.drawLine(QPointF(0, headerBottom), QPointF(viewport()->width(), headerBottom));
    }
    // Tab columns, faint; the line length, firm.
    p.setPen(QPen(QColor(0xe4, 0xe4, 0xf0), 1, Qt::DotLine));
    for (int k = 1; k <= section::kMaxTabLevel; ++k) {
      const int col = section::tabColumn(tabFormat_, k);
      if (col <= 1 || col > lineColumns_) continue;
      const qreal x = x0 + (col - 1) * cw;
      p.drawLine(QPointF(x, 0), QPointF(x, viewport()->height()));
    }
    p.setPen(QPen(QColor(0xd0, 0x80, 0x80), 1));
    const qreal guide = x0 + lineColumns_ * cw;
    p.drawLine(QPointF(guide, 0), QPointF(guide, viewport()->height()));
  }
  QPlainTextEdit::paintEvent(e);
}

}  // namespace kvt::sectioneditor
