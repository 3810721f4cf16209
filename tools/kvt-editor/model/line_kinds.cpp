#include "line_kinds.h"

#include <deque>

#include "section/classify.h"
#include "section/tab_format.h"

namespace kvt::sectioneditor {
namespace {

// The reader's form of an editor line, for the parser's line tests.
void toSectionLine(const EditLine& e, int tabFormat, section::SectionLine& out) {
  out.level = e.level;
  out.full.assign(trimmedRight(e.full));
  const int col = e.level ? section::tabColumn(tabFormat, e.level) : 0;
  const std::size_t indent = col > 0 ? static_cast<std::size_t>(col - 1) : 0;
  out.text = std::string_view(out.full).substr(std::min(indent, out.full.size()));
  out.hasAttributes = false;
}

std::string collapse(std::string_view s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (c == ' ') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace

std::vector<LineInfo> classifyLines(const std::vector<EditLine>& lines, int tabFormat, bool french) {
  std::vector<LineInfo> infos(lines.size());
  const int header = headerLineCount(lines);
  const int P = section::paragraphColumn(tabFormat);
  section::SectionLine sl;
  bool inItem = false, itemIsNote = false, inTitle = false;
  int previousLevel = 0;

  auto startItem = [&](LineInfo& info, int pos) {
    info.code = section::paragraphCode(sl, tabFormat);
    info.itemColumn = pos;
    const std::string_view from = section::fromColumn(sl.full, pos);
    const bool note = section::startsSpecNoteKeyword(sl.full, pos);
    const auto end = from.find(' ');
    info.itemLength = static_cast<int>(note ? (from.substr(0, 9) == "SPEC NOTE" ? 9 : end == std::string_view::npos ? from.size() : end)
                                            : (end == std::string_view::npos ? from.size() : end));
    if (!note) info.itemLabel.assign(from.substr(0, static_cast<std::size_t>(info.itemLength)));
    info.inNote = note || info.code == -1;
    inItem = true;
    itemIsNote = info.inNote;
  };

  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineInfo& info = infos[i];
    if (static_cast<int>(i) < header) {
      info.kind = LineKind::kHeader;
      continue;
    }
    toSectionLine(lines[i], tabFormat, sl);
    const int level = sl.level;
    if (sl.blank()) {
      info.kind = LineKind::kBlank;
      inItem = inTitle = false;
    } else if (!section::partNumber(sl, french).empty()) {
      info.kind = LineKind::kPart;
      info.label = collapse(sl.full);
      inItem = inTitle = false;
    } else if (section::isTitleStart(sl, tabFormat)) {
      info.kind = LineKind::kTitle;
      const std::string_view margin = tabFormat == section::kTabsZir ? std::string_view(sl.full)
                                                                     : section::columns(sl.full, 1, P - 1);
      info.label = collapse(margin);
      inTitle = true;
      inItem = false;
      const int pos = section::itemPosition(sl, tabFormat);
      if (pos > 0 && section::startsItem(sl.full, pos)) startItem(info, pos);
    } else if (inTitle && level == 0 && section::marginHasText(sl.full, tabFormat)) {
      info.kind = LineKind::kTitleMore;
      info.inNote = inItem && itemIsNote;
      const int pos = section::itemPosition(sl, tabFormat);
      if (pos > 0 && section::startsItem(sl.full, pos)) startItem(info, pos);
    } else {
      inTitle = false;
      const int pos = section::itemPosition(sl, tabFormat);
      const bool dollar = level == 0 && !sl.text.empty() && sl.text.front() == '$';
      if (pos > 0 && section::startsItem(sl.full, pos)) {
        startItem(info, pos);
        info.kind = info.inNote ? LineKind::kSpecNote : LineKind::kParagraph;
      } else if (dollar) {
        info.kind = section::isDirective(sl.text) ? LineKind::kDirective : LineKind::kTable;
        inItem = false;
      } else if (inItem && !(level == 0 && previousLevel != 0)) {
        info.kind = itemIsNote ? LineKind::kSpecNoteMore : LineKind::kParagraphMore;
        info.inNote = itemIsNote;
      } else {
        info.kind = LineKind::kTable;
        inItem = false;
      }
    }
    previousLevel = level;
  }
  return infos;
}

std::string structuralPlace(const std::vector<LineInfo>& infos, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= infos.size()) return {};
  std::deque<std::string> chain;
  // Free text, notes and blanks stand in the article, not in a paragraph.
  const LineInfo& here = infos[static_cast<std::size_t>(index)];
  const bool inParagraph = !here.inNote && (here.kind == LineKind::kParagraph || here.kind == LineKind::kParagraphMore ||
                                            ((here.kind == LineKind::kTitle || here.kind == LineKind::kTitleMore) && here.code > 0));
  int below = inParagraph ? 1000 : 0;  // paragraphs above must be of a lower level to contain this one
  std::string article, part;
  for (int j = index; j >= 0; --j) {
    const LineInfo& info = infos[static_cast<std::size_t>(j)];
    if (info.kind == LineKind::kHeader) break;
    if (info.code > 0 && info.code < below && article.empty() && !info.itemLabel.empty()) {
      chain.push_front(info.itemLabel);
      below = info.code;
    }
    if (info.kind == LineKind::kTitle && article.empty()) {
      article = info.label;
      below = 0;
    }
    if (info.kind == LineKind::kPart) {
      part = info.label;
      break;
    }
  }
  std::string out = part;
  auto add = [&](const std::string& s) {
    if (s.empty()) return;
    if (!out.empty()) out += " > ";
    out += s;
  };
  add(article);
  for (const auto& s : chain) add(s);
  return out;
}

}  // namespace kvt::sectioneditor
