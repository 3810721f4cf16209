#include "line_edits.h"

namespace kvt::sectioneditor {

std::vector<EditLine> applyEdits(const std::vector<EditLine>& lines, const std::vector<LineEdit>& edits) {
  std::vector<EditLine> out;
  out.reserve(lines.size());
  std::size_t next = 0;
  for (const LineEdit& e : edits) {
    const auto first = static_cast<std::size_t>(e.first);
    while (next < first && next < lines.size()) out.push_back(lines[next++]);
    out.insert(out.end(), e.lines.begin(), e.lines.end());
    next = first + static_cast<std::size_t>(e.count);
  }
  while (next < lines.size()) out.push_back(lines[next++]);
  return out;
}

int removedLineCount(const std::vector<LineEdit>& edits) {
  int n = 0;
  for (const LineEdit& e : edits) {
    if (e.count > static_cast<int>(e.lines.size())) n += e.count - static_cast<int>(e.lines.size());
  }
  return n;
}

}  // namespace kvt::sectioneditor
