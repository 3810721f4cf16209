#include "drop_notes.h"

#include "line_kinds.h"
#include "section/tab_format.h"

namespace kvt::sectioneditor {
namespace {

bool isTitleLine(LineKind k) { return k == LineKind::kTitle || k == LineKind::kTitleMore; }

// A title line without what stands from the paragraph column on.
EditLine marginOnly(const EditLine& line, int tabFormat) {
  EditLine out = line;
  const auto keep = static_cast<std::size_t>(section::paragraphColumn(tabFormat) - 1);
  if (out.full.size() > keep) out.full.resize(keep);
  out.full.assign(trimmedRight(out.full));
  if (out.attrs.size() > out.full.size()) out.attrs.resize(out.full.size());
  return out;
}

}  // namespace

DropNotesPlan planDropSpecNotes(const std::vector<EditLine>& lines, int tabFormat, bool french) {
  DropNotesPlan plan;
  const std::vector<LineInfo> infos = classifyLines(lines, tabFormat, french);
  const int n = static_cast<int>(lines.size());
  int i = 0;
  while (i < n) {
    const LineInfo& info = infos[static_cast<std::size_t>(i)];
    const bool starts = info.kind == LineKind::kSpecNote || (isTitleLine(info.kind) && info.code == -1 && info.itemColumn > 0);
    if (!starts) {
      ++i;
      continue;
    }
    const int first = i;
    int last = i + 1;  // one past the note's last line
    while (last < n) {
      const LineInfo& next = infos[static_cast<std::size_t>(last)];
      const bool continues = next.kind == LineKind::kSpecNoteMore || (next.kind == LineKind::kTitleMore && next.inNote && next.itemColumn == 0);
      if (!continues) break;
      ++last;
    }
    LineEdit edit;
    edit.first = first;
    bool keptTitle = false;
    for (int k = first; k < last; ++k) {
      if (isTitleLine(infos[static_cast<std::size_t>(k)].kind)) {
        edit.lines.push_back(marginOnly(lines[static_cast<std::size_t>(k)], tabFormat));
        keptTitle = true;
      }
    }
    const auto blank = [&](int k) { return k >= 0 && k < n && infos[static_cast<std::size_t>(k)].kind == LineKind::kBlank; };
    if (!keptTitle && blank(first - 1) && blank(last)) ++last;
    edit.count = last - first;
    plan.edits.push_back(std::move(edit));
    ++plan.notes;
    i = last;
  }
  return plan;
}

}  // namespace kvt::sectioneditor
