#include "text_bridge.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "dos_codec.h"

namespace kvt::sectioneditor {

QString dosToQString(std::string_view dos) {
  QString s;
  s.resize(static_cast<qsizetype>(dos.size()));
  QChar* out = s.data();
  for (std::size_t i = 0; i < dos.size(); ++i) {
    out[i] = QChar(static_cast<char16_t>(dosToUnicode(static_cast<unsigned char>(dos[i]))));
  }
  return s;
}

bool qstringToDos(const QString& s, std::string& out, QChar* bad) {
  out.clear();
  out.reserve(static_cast<std::size_t>(s.size()));
  for (QChar c : s) {
    const int b = unicodeToDos(c.unicode());
    if (b < 0) {
      if (bad) *bad = c;
      return false;
    }
    out.push_back(static_cast<char>(b));
  }
  return true;
}

QChar firstUntypable(const QString& s) {
  for (QChar c : s) {
    if (!typable(c.unicode())) return c;
  }
  return QChar();
}

int blockLevel(const QTextBlock& block) { return block.blockFormat().intProperty(kLevelProperty); }

QTextCharFormat formatOfAttr(unsigned char flags) {
  QTextCharFormat f;
  f.setFontWeight((flags & kBold) ? QFont::Bold : QFont::Normal);
  f.setFontUnderline((flags & kUnderline) != 0);
  return f;
}

unsigned char attrOfFormat(const QTextCharFormat& f) {
  unsigned char a = kPlain;
  if (f.fontWeight() >= QFont::Bold) a |= kBold;
  if (f.fontUnderline()) a |= kUnderline;
  return a;
}

namespace {

// Puts `line` into the cursor's (empty) block: text runs by attribute and
// the block's level and origin.
void fillBlock(QTextCursor& c, const EditLine& line) {
  QTextBlockFormat bf = c.blockFormat();
  bf.setProperty(kLevelProperty, int(line.level));
  bf.setProperty(kOriginProperty, line.origin);
  c.setBlockFormat(bf);
  const QString text = dosToQString(line.full);
  const auto flagAt = [&](qsizetype k) {
    return static_cast<std::size_t>(k) < line.attrs.size() ? static_cast<unsigned char>(line.attrs[static_cast<std::size_t>(k)])
                                                          : static_cast<unsigned char>(kPlain);
  };
  qsizetype at = 0;
  while (at < text.size()) {
    const unsigned char f = flagAt(at);
    qsizetype end = at + 1;
    while (end < text.size() && flagAt(end) == f) ++end;
    c.insertText(text.mid(at, end - at), formatOfAttr(f));
    at = end;
  }
  c.setBlockCharFormat(formatOfAttr(kPlain));
}

}  // namespace

void applyEditsToDocument(QTextDocument& doc, const std::vector<LineEdit>& edits) {
  if (edits.empty()) return;
  QTextCursor c(&doc);
  c.beginEditBlock();
  // From the end, so that the block numbers of earlier edits stay valid.
  for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
    const LineEdit& e = *it;
    const int blocks = doc.blockCount();
    const int first = std::min(e.first, blocks);
    const int last = std::min(e.first + e.count, blocks);  // one past
    // Remove the replaced lines, keeping one empty block at `first` when
    // lines come in their place.
    if (last > first) {
      const bool atEnd = last >= blocks;
      QTextBlock from = doc.findBlockByNumber(first);
      if (!atEnd) {
        c.setPosition(from.position());
        c.setPosition(doc.findBlockByNumber(last).position(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (!e.lines.empty()) {
          c.insertBlock();
          c.movePosition(QTextCursor::PreviousBlock);
        }
      } else if (first > 0) {
        c.setPosition(doc.findBlockByNumber(first - 1).position() + doc.findBlockByNumber(first - 1).length() - 1);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (!e.lines.empty()) c.insertBlock();
      } else {
        c.select(QTextCursor::Document);
        c.removeSelectedText();
      }
    } else {
      // An insertion: a new empty block before `first` (or at the end).
      if (first < blocks) {
        c.setPosition(doc.findBlockByNumber(first).position());
        c.insertBlock();
        c.movePosition(QTextCursor::PreviousBlock);
      } else {
        c.movePosition(QTextCursor::End);
        if (e.lines.empty()) continue;
        c.insertBlock();
      }
    }
    for (std::size_t k = 0; k < e.lines.size(); ++k) {
      if (k > 0) c.insertBlock();
      fillBlock(c, e.lines[k]);
    }
  }
  c.endEditBlock();
}

void loadIntoDocument(QTextDocument& doc, const std::vector<EditLine>& lines) {
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  doc.clear();
  QTextCursor c(&doc);
  c.beginEditBlock();
  const QTextCharFormat plain = formatOfAttr(kPlain);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const EditLine& line = lines[i];
    QTextBlockFormat bf;
    bf.setProperty(kLevelProperty, int(line.level));
    bf.setProperty(kOriginProperty, line.origin);
    if (i == 0) {
      c.setBlockFormat(bf);
      c.setBlockCharFormat(plain);
    } else {
      c.insertBlock(bf, plain);
    }
    const QString text = dosToQString(line.full);
    if (line.attrs.empty()) {
      c.insertText(text, plain);
      continue;
    }
    // Runs of equal attributes.
    qsizetype at = 0;
    while (at < text.size()) {
      const auto flagAt = [&](qsizetype k) {
        return static_cast<std::size_t>(k) < line.attrs.size() ? static_cast<unsigned char>(line.attrs[static_cast<std::size_t>(k)])
                                                              : static_cast<unsigned char>(kPlain);
      };
      const unsigned char f = flagAt(at);
      qsizetype end = at + 1;
      while (end < text.size() && flagAt(end) == f) ++end;
      c.insertText(text.mid(at, end - at), formatOfAttr(f));
      at = end;
    }
  }
  c.endEditBlock();
  doc.setUndoRedoEnabled(undo);
  doc.setModified(false);
}

bool linesOfDocument(const QTextDocument& doc, std::vector<EditLine>& lines, int* badLine, QChar* bad) {
  lines.clear();
  lines.reserve(static_cast<std::size_t>(doc.blockCount()));
  int number = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    ++number;
    EditLine e;
    const QTextBlockFormat bf = b.blockFormat();
    e.level = static_cast<std::uint8_t>(bf.intProperty(kLevelProperty));
    e.origin = bf.hasProperty(kOriginProperty) ? bf.intProperty(kOriginProperty) : -1;
    if (!qstringToDos(b.text(), e.full, bad)) {
      if (badLine) *badLine = number;
      return false;
    }
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const unsigned char a = attrOfFormat(frag.charFormat());
      if (a == kPlain) continue;
      const auto from = static_cast<std::size_t>(frag.position() - b.position());
      const auto to = from + static_cast<std::size_t>(frag.length());
      if (e.attrs.size() < to) e.attrs.resize(to, static_cast<char>(kPlain));
      for (std::size_t k = from; k < to; ++k) e.attrs[k] = static_cast<char>(a);
    }
    lines.push_back(std::move(e));
  }
  // An empty document is one empty block: no lines at all.
  if (lines.size() == 1 && lines[0].full.empty() && lines[0].level == 0 && lines[0].origin < 0) lines.clear();
  return true;
}

}  // namespace kvt::sectioneditor
