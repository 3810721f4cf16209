#include "standards_check.h"

#include "line_kinds.h"
#include "sgml/standards.h"

namespace kvt::sectioneditor {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

// A designation's key in the table: upper case, without blanks or fixed
// spaces ("ASTM A 123/A 123M" and "ASTM A123/A123M" are one standard).
std::string keyOf(std::string_view s) {
  std::string out;
  for (const char c : upper(s)) {
    if (c != ' ' && static_cast<unsigned char>(c) != 0xB0) out += c;
  }
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The edition at the end of a designation: after its last hyphen, two or four
// digits with an optional "M" before and a letter after ("-04", "-M86",
// "-20a"). Returns where the edition starts, or npos.
std::size_t editionStart(std::string_view d) {
  const std::size_t dash = d.rfind('-');
  if (dash == std::string_view::npos || dash == 0) return std::string_view::npos;
  // A CGSB general-purpose number ("1-GP-71") ends in its own number.
  if (dash >= 2 && (d.substr(dash - 2, 2) == "GP" || d.substr(dash - 2, 2) == "gp")) return std::string_view::npos;
  std::string_view e = d.substr(dash + 1);
  if (!e.empty() && (e.front() == 'M' || e.front() == 'm')) e.remove_prefix(1);
  if (!e.empty() && e.back() >= 'a' && e.back() <= 'z') e.remove_suffix(1);
  if (e.size() != 2 && e.size() != 4) return std::string_view::npos;
  for (const char c : e) {
    if (!isDigit(c)) return std::string_view::npos;
  }
  return dash + 1;
}

// Reads no further lines: each line is looked at on its own.
struct NoMoreLines : sgml::MoreLines {
  bool appendNext(std::string&) override { return false; }
};

}  // namespace

bool EditionsTable::read(std::string_view text, std::string& error) {
  int number = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++number;
    if (trim(line).empty() || trim(line).front() == '#') continue;
    const std::size_t t1 = line.find('\t');
    const std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) {
      error = "line " + std::to_string(number) + ": three fields separated by tabs are expected";
      return false;
    }
    EditionEntry e;
    e.designation = trim(line.substr(0, t1));
    e.edition = trim(line.substr(t1 + 1, t2 - t1 - 1));
    e.title = trim(line.substr(t2 + 1));
    if (e.designation.empty() || e.edition.empty()) {
      error = "line " + std::to_string(number) + ": a designation and an edition are needed";
      return false;
    }
    byKey[keyOf(e.designation)] = std::move(e);
  }
  return true;
}

std::vector<std::pair<int, int>> standardSpans(std::string_view full) {
  std::vector<std::pair<int, int>> spans;
  sgml::StandardsRecognizer recogniser(nullptr);
  NoMoreLines none;
  std::vector<std::size_t> inserted;
  std::string work(full);
  for (auto& c : work) {
    if (c == '<' || c == '>' || c == '&') c = ' ';
  }
  recogniser.onLine(work, 0, none, inserted);
  if (inserted.empty()) return spans;
  static constexpr std::string_view kClose = "</standref>";
  std::size_t removedTags = 0;  // bytes of markup before the position in `work`
  std::size_t pos = 0;
  while ((pos = work.find("<standref", pos)) != std::string::npos) {
    const std::size_t gt = work.find('>', pos);
    const std::size_t close = gt == std::string::npos ? gt : work.find(kClose, gt);
    if (close == std::string::npos) break;
    std::size_t tagStart = pos;
    if (tagStart > 0 && static_cast<unsigned char>(work[tagStart - 1]) == 0xB6) --tagStart;
    removedTags += gt + 1 - tagStart;
    const std::size_t at = gt + 1 - removedTags;
    spans.emplace_back(static_cast<int>(at), static_cast<int>(close - gt - 1));
    removedTags += kClose.size();
    pos = close + kClose.size();
  }
  return spans;
}

StandardsPlan planStandardsCheck(const std::vector<EditLine>& lines, int tabFormat, bool french,
                                 const EditionsTable& table) {
  StandardsPlan plan;
  const std::vector<LineInfo> infos = classifyLines(lines, tabFormat, french);
  sgml::StandardsRecognizer recogniser(nullptr);
  NoMoreLines none;
  std::vector<std::size_t> inserted;
  static constexpr std::string_view kClose = "</standref>";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (infos[i].kind == LineKind::kHeader || infos[i].kind == LineKind::kDirective) continue;
    const EditLine& source = lines[i];
    // "<" in the text would be taken for markup: the recogniser sees blanks there.
    std::string work = source.full;
    for (auto& c : work) {
      if (c == '<' || c == '>' || c == '&') c = ' ';
    }
    recogniser.onLine(work, 0, none, inserted);
    if (inserted.empty()) continue;
    EditLine updated = source;
    bool changed = false;
    long shift = 0;  // bytes of the original text that an update added
    std::size_t removedTags = 0;  // bytes of markup before the position in `work`
    std::size_t pos = 0;
    while ((pos = work.find("<standref", pos)) != std::string::npos) {
      const std::size_t gt = work.find('>', pos);
      const std::size_t close = work.find(kClose, gt);
      if (gt == std::string::npos || close == std::string::npos) break;
      std::size_t tagStart = pos;
      if (tagStart > 0 && static_cast<unsigned char>(work[tagStart - 1]) == 0xB6) --tagStart;
      removedTags += gt + 1 - tagStart;
      const std::size_t at = gt + 1 - removedTags;  // in the original text
      std::string_view text(work.data() + gt + 1, close - gt - 1);
      while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.remove_suffix(1);
      removedTags += kClose.size();
      pos = close + kClose.size();
      StandardReference ref;
      ref.line = static_cast<int>(i);
      ref.text = text;
      const std::size_t ed = editionStart(text);
      ref.designation = ed == std::string_view::npos ? text : text.substr(0, ed - 1);
      if (ed != std::string_view::npos) ref.edition = text.substr(ed);
      const auto it = table.byKey.find(keyOf(ref.designation));
      if (it == table.byKey.end()) {
        ref.status = StandardStatus::kUnknown;
        ++plan.unknown;
      } else {
        ref.current = it->second.edition;
        ref.title = it->second.title;
        if (upper(ref.current) == "WITHDRAWN") {
          ref.status = StandardStatus::kWithdrawn;
          ++plan.withdrawn;
        } else if (ref.edition.empty() || upper(ref.edition) == upper(ref.current)) {
          ref.status = StandardStatus::kCurrent;
        } else {
          ref.status = StandardStatus::kOutdated;
          ++plan.outdated;
          // The edition's bytes replaced by the current one, which takes the
          // attribute of the edition's first character.
          const std::size_t from = static_cast<std::size_t>(static_cast<long>(at + ed) + shift);
          const std::size_t count = ref.edition.size();
          if (from + count <= updated.full.size()) {
            updated.full.replace(from, count, ref.current);
            if (updated.attrs.size() >= from + count) {
              const char a = updated.attrs[from];
              updated.attrs.replace(from, count, std::string(ref.current.size(), a));
            }
            shift += static_cast<long>(ref.current.size()) - static_cast<long>(count);
            changed = true;
          }
        }
      }
      plan.references.push_back(std::move(ref));
    }
    if (changed) plan.edits.push_back(LineEdit{static_cast<int>(i), 1, {std::move(updated)}});
  }
  return plan;
}

}  // namespace kvt::sectioneditor
