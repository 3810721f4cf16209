#include "drop_options.h"

#include <cstring>

namespace kvt::sectioneditor {
namespace {

void erase(EditLine& l, std::size_t at, std::size_t n) {
  l.full.erase(at, n);
  if (at < l.attrs.size()) l.attrs.erase(at, std::min(n, l.attrs.size() - at));
}

}  // namespace

std::vector<OptionField> findOptionFields(const std::vector<EditLine>& lines) {
  std::vector<OptionField> out;
  for (std::size_t i = static_cast<std::size_t>(headerLineCount(lines)); i < lines.size(); ++i) {
    const std::string& f = lines[i].full;
    for (std::size_t at = f.find('['); at != std::string::npos; at = f.find('[', at + 1)) {
      const std::size_t close = f.find_first_of("[]", at + 1);
      if (close == std::string::npos || f[close] != ']') continue;
      out.push_back({static_cast<int>(i), at, close - at + 1, f.substr(at + 1, close - at - 1)});
      at = close;
    }
  }
  return out;
}

std::vector<LineEdit> planDropOptions(const std::vector<EditLine>& lines, const std::vector<OptionField>& fields,
                                      const std::vector<OptionChoice>& choices) {
  std::vector<LineEdit> edits;
  // Fields of one line are changed from the right, so that the columns of
  // those on their left stay valid.
  for (std::size_t k = 0; k < fields.size();) {
    std::size_t end = k;
    while (end < fields.size() && fields[end].line == fields[k].line) ++end;
    EditLine line = lines[static_cast<std::size_t>(fields[k].line)];
    bool changed = false;
    for (std::size_t j = end; j-- > k;) {
      const OptionField& f = fields[j];
      const OptionChoice c = j < choices.size() ? choices[j] : OptionChoice::kLeave;
      if (c == OptionChoice::kLeave) continue;
      changed = true;
      if (c == OptionChoice::kKeepText) {
        erase(line, f.column + f.length - 1, 1);
        erase(line, f.column, 1);
        continue;
      }
      std::size_t at = f.column, n = f.length;
      const std::size_t after = at + n;
      const bool spaceBefore = at > 0 && line.full[at - 1] == ' ';
      const char next = after < line.full.size() ? line.full[after] : ' ';
      const bool endsWord = next == ' ' || (next != '\0' && std::strchr(".,;:)", next) != nullptr);
      if (spaceBefore && endsWord) {
        --at;
        ++n;
      } else if ((at == 0 || spaceBefore) && after < line.full.size() && next == ' ') {
        ++n;  // the field began the text: the space after it goes
      }
      erase(line, at, n);
    }
    if (changed) {
      line.full.assign(trimmedRight(line.full));
      if (line.attrs.size() > line.full.size()) line.attrs.resize(line.full.size());
      edits.push_back({fields[k].line, 1, {std::move(line)}});
    }
    k = end;
  }
  return edits;
}

}  // namespace kvt::sectioneditor
