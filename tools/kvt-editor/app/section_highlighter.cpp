#include "section_highlighter.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "section/tab_format.h"
#include "spelling.h"
#include "text_bridge.h"

namespace kvt::sectioneditor {

QColor specNoteColor() { return QColor(0x00, 0x6e, 0x52); }
QColor partColor() { return QColor(0x8b, 0x1a, 0x1a); }
QColor titleColor() { return QColor(0x1f, 0x3f, 0x9a); }
QColor numberColor() { return QColor(0x6a, 0x3d, 0x9a); }

SectionHighlighter::SectionHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {}

QTextCharFormat misspelledFormat(QTextCharFormat base) {
  base.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  base.setUnderlineColor(QColor(0xd0, 0x00, 0x00));
  return base;
}

void SectionHighlighter::setSpelling(SpellChecker* checker, const std::set<std::string>* ignored, const QPlainTextEdit* view) {
  checker_ = checker != nullptr && checker->isOpen() ? checker : nullptr;
  ignored_ = ignored;
  view_ = view;
  typingBlock_ = -1;
  rehighlight();
}

void SectionHighlighter::cursorMoved(const QTextCursor& cursor) {
  if (typingBlock_ < 0) return;
  if (cursor.blockNumber() == typingBlock_ && cursor.positionInBlock() == typingColumn_) return;
  const QTextBlock b = document()->findBlockByNumber(typingBlock_);
  typingBlock_ = -1;
  if (b.isValid()) rehighlightBlock(b);
}

void SectionHighlighter::markMisspelled(const QString& text, const LineInfo& info) {
  const int block = currentBlock().blockNumber();
  if (block == typingBlock_) typingBlock_ = -1;
  std::string dos;
  if (!qstringToDos(text, dos)) return;
  int cursorColumn = -1;
  if (view_ != nullptr && view_->hasFocus()) {
    const QTextCursor c = view_->textCursor();
    if (!c.hasSelection() && c.blockNumber() == block) cursorColumn = c.positionInBlock();
  }
  for (const WordSpan& w : checkableWords(dos, info)) {
    const std::string_view word(dos.data() + w.start, static_cast<std::size_t>(w.length));
    if (checker_->correct(word)) continue;
    if (ignored_ != nullptr && ignored_->count(std::string(word)) != 0) continue;
    if (w.start + w.length == cursorColumn) {
      // Still being typed: marked when the cursor leaves it.
      typingBlock_ = block;
      typingColumn_ = cursorColumn;
      continue;
    }
    for (int k = w.start; k < w.start + w.length; ++k) setFormat(k, 1, misspelledFormat(format(k)));
  }
}

namespace {
// A cheap fingerprint of how a line looks, kept as the block's state so
// that a new classification re-highlights only the lines that change.
int lookOf(const LineInfo& i) {
  return (static_cast<int>(i.kind) << 16) ^ (i.itemColumn << 8) ^ (i.itemLength << 1) ^ (i.inNote ? 1 : 0);
}
}  // namespace

void SectionHighlighter::setInfos(std::vector<LineInfo> infos, int tabFormat) {
  infos_ = std::move(infos);
  paragraphColumn_ = section::paragraphColumn(tabFormat);
  wholeLineTitles_ = tabFormat == section::kTabsZir;
  QTextDocument* doc = document();
  if (!doc) return;
  std::vector<QTextBlock> changed;
  int n = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++n) {
    const int look = static_cast<std::size_t>(n) < infos_.size() ? lookOf(infos_[static_cast<std::size_t>(n)]) : -2;
    if (b.userState() != look) changed.push_back(b);
  }
  // Many changed lines (a newly opened section): one pass over all is
  // cheaper than relaying out line by line.
  if (changed.size() > 64) {
    rehighlight();
    return;
  }
  for (const QTextBlock& b : changed) rehighlightBlock(b);
}

void SectionHighlighter::highlightBlock(const QString& text) {
  const int n = currentBlock().blockNumber();
  if (n < 0 || static_cast<std::size_t>(n) >= infos_.size()) {
    setCurrentBlockState(-2);
    return;
  }
  const LineInfo& info = infos_[static_cast<std::size_t>(n)];
  setCurrentBlockState(lookOf(info));
  const auto len = static_cast<int>(text.size());

  QTextCharFormat f;
  switch (info.kind) {
    case LineKind::kHeader:
      f.setForeground(QColor(0x40, 0x40, 0x40));
      setFormat(0, len, f);
      break;
    case LineKind::kPart:
      f.setForeground(partColor());
      setFormat(0, len, f);
      break;
    case LineKind::kTitle:
    case LineKind::kTitleMore:
      f.setForeground(titleColor());
      setFormat(0, wholeLineTitles_ ? len : std::min(len, paragraphColumn_ - 1), f);
      break;
    case LineKind::kSpecNote:
    case LineKind::kSpecNoteMore:
    case LineKind::kParagraph:
    case LineKind::kParagraphMore:
    case LineKind::kTable:
    case LineKind::kBlank:
      break;
    case LineKind::kDirective:
      f.setForeground(Qt::gray);
      f.setFontItalic(true);
      setFormat(0, len, f);
      break;
  }
  // The item part of a spec note in its colour, numbers in theirs.
  if (info.inNote || info.kind == LineKind::kSpecNote || info.kind == LineKind::kSpecNoteMore) {
    QTextCharFormat note;
    note.setForeground(specNoteColor());
    note.setBackground(QColor(0xe8, 0xf5, 0xee));
    const int from = info.kind == LineKind::kTitle || info.kind == LineKind::kTitleMore ? paragraphColumn_ - 1 : 0;
    const int first = std::max(from, static_cast<int>(text.indexOf(QRegularExpression(QStringLiteral("\\S")), from)));
    if (first >= 0 && first < len) setFormat(first, len - first, note);
  } else if (info.itemColumn > 0 && info.itemLength > 0) {
    QTextCharFormat num;
    num.setForeground(numberColor());
    setFormat(info.itemColumn - 1, info.itemLength, num);
  }
  // Fill-in option fields "[______]".
  QTextCharFormat option;
  option.setBackground(QColor(0xff, 0xec, 0xb3));
  for (qsizetype at = text.indexOf(QStringLiteral("[______]")); at >= 0; at = text.indexOf(QStringLiteral("[______]"), at + 8)) {
    setFormat(static_cast<int>(at), 8, option);
  }
  if (checker_ != nullptr) markMisspelled(text, info);
}

}  // namespace kvt::sectioneditor
