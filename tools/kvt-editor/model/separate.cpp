#include "separate.h"

#include "line_kinds.h"
#include "section/tab_format.h"

namespace kvt::sectioneditor {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

char attrAt(const EditLine& l, std::size_t i) { return i < l.attrs.size() ? l.attrs[i] : static_cast<char>(kPlain); }

void trimAttrs(EditLine& l) {
  if (l.attrs.size() > l.full.size()) l.attrs.resize(l.full.size());
  while (!l.attrs.empty() && l.attrs.back() == static_cast<char>(kPlain)) l.attrs.pop_back();
}

// Columns 1..margin of a line, as a line of its own.
EditLine marginPart(const EditLine& l, std::size_t margin) {
  EditLine out;
  out.level = 0;
  out.full.assign(trimmedRight(std::string_view(l.full).substr(0, std::min(margin, l.full.size()))));
  out.attrs = l.attrs.substr(0, std::min(out.full.size(), l.attrs.size()));
  trimAttrs(out);
  return out;
}

// The line with its margin blanked; the rest stays at its columns.
EditLine withoutMargin(const EditLine& l, std::size_t margin) {
  EditLine out = l;
  for (std::size_t i = 0; i < std::min(margin, out.full.size()); ++i) out.full[i] = ' ';
  for (std::size_t i = 0; i < std::min(margin, out.attrs.size()); ++i) out.attrs[i] = static_cast<char>(kPlain);
  out.full.assign(trimmedRight(out.full));
  trimAttrs(out);
  return out;
}

// The full line of `l` with `title` (margin text, shorter than `margin`)
// put in front: an untabbed line, text at its columns.
EditLine joined(const EditLine& title, const EditLine& l, std::size_t margin) {
  EditLine out = l;
  out.level = 0;
  if (out.full.size() < margin) out.full.resize(margin, ' ');
  if (out.attrs.size() < title.full.size()) out.attrs.resize(title.full.size(), static_cast<char>(kPlain));
  for (std::size_t i = 0; i < margin; ++i) {
    out.full[i] = i < title.full.size() ? title.full[i] : ' ';
    if (i < out.attrs.size()) out.attrs[i] = attrAt(title, i);
  }
  out.full.assign(trimmedRight(out.full));
  trimAttrs(out);
  return out;
}

bool blankMargin(const EditLine& l, std::size_t margin) {
  for (std::size_t i = 0; i < std::min(margin, l.full.size()); ++i) {
    if (l.full[i] != ' ') return false;
  }
  return true;
}

}  // namespace

SeparatePlan planSeparate(const std::vector<EditLine>& lines, int tabFormat, bool french, bool blankLine) {
  SeparatePlan plan;
  if (tabFormat == section::kTabsZir) return plan;
  const std::vector<LineInfo> infos = classifyLines(lines, tabFormat, french);
  const auto margin = static_cast<std::size_t>(section::paragraphColumn(tabFormat) - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineInfo& info = infos[i];
    if (info.kind != LineKind::kTitle || lines[i].full.empty() || !digit(lines[i].full[0]) || info.itemColumn == 0) continue;
    // The title's lines: this one and the margin lines that go on with it.
    std::size_t end = i + 1;
    while (end < lines.size() && lines[end].level == 0 &&
           (infos[end].kind == LineKind::kTitleMore ||
            (infos[end].kind == LineKind::kTitle && !lines[end].full.empty() && !digit(lines[end].full[0])))) {
      ++end;
    }
    LineEdit edit;
    edit.first = static_cast<int>(i);
    edit.count = static_cast<int>(end - i);
    std::vector<EditLine> rest;
    for (std::size_t k = i; k < end; ++k) {
      EditLine title = marginPart(lines[k], margin);
      if (!title.full.empty()) edit.lines.push_back(std::move(title));
      EditLine right = withoutMargin(lines[k], margin);
      if (!right.full.empty()) rest.push_back(std::move(right));
    }
    if (blankLine) edit.lines.push_back(EditLine{});
    edit.lines.insert(edit.lines.end(), rest.begin(), rest.end());
    plan.edits.push_back(std::move(edit));
    ++plan.titles;
    i = end - 1;
  }
  return plan;
}

SeparatePlan planUnseparate(const std::vector<EditLine>& lines, int tabFormat, bool french) {
  SeparatePlan plan;
  if (tabFormat == section::kTabsZir) return plan;
  const std::vector<LineInfo> infos = classifyLines(lines, tabFormat, french);
  const auto margin = static_cast<std::size_t>(section::paragraphColumn(tabFormat) - 1);
  const auto marginOnly = [&](std::size_t k) {
    const LineKind kind = infos[k].kind;
    return lines[k].level == 0 && (kind == LineKind::kTable || kind == LineKind::kTitleMore) &&
           !trimmedRight(lines[k].full).empty() && trimmedRight(lines[k].full).size() <= margin;
  };
  const auto blank = [&](std::size_t k) { return infos[k].kind == LineKind::kBlank; };
  const auto paragraphLine = [&](std::size_t k) {
    const LineKind kind = infos[k].kind;
    return (kind == LineKind::kParagraph || kind == LineKind::kParagraphMore || kind == LineKind::kSpecNote ||
            kind == LineKind::kSpecNoteMore) &&
           blankMargin(lines[k], margin);
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A title on lines of its own: an article number at column 1.
    const std::string& f = lines[i].full;
    if (!marginOnly(i) || f.empty() || !digit(f[0]) || f.find('.') == std::string::npos || f.find('.') > f.find(' ')) continue;
    std::size_t titleEnd = i + 1;
    while (titleEnd < lines.size() && marginOnly(titleEnd) && !digit(lines[titleEnd].full[0])) ++titleEnd;
    std::size_t first = titleEnd;
    if (first < lines.size() && blank(first)) ++first;
    if (first >= lines.size() || (infos[first].kind != LineKind::kParagraph && infos[first].kind != LineKind::kSpecNote) ||
        !paragraphLine(first)) {
      continue;
    }
    bool fits = true;
    for (std::size_t k = i; k < titleEnd; ++k) fits = fits && trimmedRight(lines[k].full).size() + 1 <= margin;
    if (!fits) {
      ++plan.notFitting;
      continue;
    }
    // The paragraph lines that take the title's lines: untabbed ones, as a
    // title in the margin ends at the first tabbed line.
    std::size_t last = first;
    const std::size_t titleLines = titleEnd - i;
    while (last < lines.size() && last - first < titleLines && paragraphLine(last) && (last == first || lines[last].level == 0)) ++last;
    LineEdit edit;
    edit.first = static_cast<int>(i);
    edit.count = static_cast<int>(last - i);
    for (std::size_t k = 0; k < last - first; ++k) edit.lines.push_back(joined(lines[i + k], lines[first + k], margin));
    // Title lines beyond the paragraph's lines stay in the margin below it.
    for (std::size_t k = last - first; k < titleLines; ++k) edit.lines.push_back(marginPart(lines[i + k], margin));
    plan.edits.push_back(std::move(edit));
    ++plan.titles;
    i = last - 1;
  }
  return plan;
}

}  // namespace kvt::sectioneditor
