#include "store/list_of_contents.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "header/hdr_utils.h"
#include "section/ascii_case.h"
#include "section/char_table.h"
#include "store/kvtpio_internal.h"

namespace kvt::store {
namespace {

using section::CharTable;

std::string printed(std::string_view fmt, int value) {
  const std::string f(fmt);
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, f.c_str(), value);
  return buffer;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// One collected line: its text and, when it has one, its attribute text.
struct Line {
  std::string text;
  std::optional<std::string> attribute;
};

bool projectFrench(std::span<const std::uint8_t, kProjectRecordSize> record) {
  return record[kProjectLanguage] != 0;
}

header::HeaderLayout locLayout(std::span<const std::uint8_t, kProjectRecordSize> record) {
  if (record[kProjectLayoutSet] != 0) {
    return header::decodeLayout(std::span<const std::uint8_t, header::kLayoutRecordSize>(
        record.data() + kProjectLayout, header::kLayoutRecordSize));
  }
  return header::defaultLayout(record[kProjectHeaderStyle] > 1 ? header::kRowStyle : header::kColumnStyle);
}

// Section rows: ordinary section texts, and external entries marked for
// the List of Contents; never the List of Contents itself.
SectionFilter rowFilter() {
  SectionFilter f;
  f.rules = {FilterRule{kRoleOrdinary, kSourceSectionText, kStatusAny, 255, 0, 0},
             FilterRule{kRoleExternalEntry, kSourceExternal, kStatusExternal, kSelectionInLoc, 0, 0}};
  return f;
}

std::vector<SectionInfo> rowSections(const KVTPIO& pio, int slot) {
  std::vector<SectionInfo> rows;
  const SectionFilter filter = rowFilter();
  for (int h = pio.findFirstSection(slot, true, filter); h != kNoSection; h = pio.findNextSection(h, true, filter)) {
    const auto e = pio.sectionEntry(h);
    if (!e || (e->info.selectionBits & kSelectionLoc) != 0) continue;
    rows.push_back(e->info);
  }
  // By number without regard to case; the store's order among equal numbers.
  std::stable_sort(rows.begin(), rows.end(), [](const SectionInfo& a, const SectionInfo& b) {
    const std::size_t n = std::min(a.number.size(), b.number.size());
    for (std::size_t i = 0; i < n; ++i) {
      const char x = section::asciiUpper(a.number[i]);
      const char y = section::asciiUpper(b.number[i]);
      if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return a.number.size() < b.number.size();
  });
  return rows;
}

// A row: the number in 8 columns (at least one blank after it), the title
// cut to W - 12, and the page count ending at column W. A page count of 100
// or more takes its third digit from the blanks before it, so that the row
// still ends at W.
std::string rowText(const SectionInfo& info, int width) {
  std::string row = info.number;
  row.push_back(' ');
  while (row.size() < 8) row.push_back(' ');
  const std::size_t titleRoom = width > 12 ? static_cast<std::size_t>(width - 12) : 0;
  row += CharTable::instance().windowsToDos(std::string_view(info.title).substr(0, std::min(info.title.size(), titleRoom)));
  const std::string pages = printed("%2d", info.pageCount);
  const std::size_t end = width > 0 ? static_cast<std::size_t>(width) : 0;
  while (row.size() + pages.size() < end) row.push_back(' ');
  if (row.back() != ' ') row.push_back(' ');
  return row + pages;
}

std::string divisionHeading(std::string_view division, std::uint8_t options,
                            const std::vector<DivisionTitle>* titles) {
  std::string heading;
  if (options & kLocDivisionWord) heading = "Division " + std::string(division);
  if ((options & kLocDivisionTitles) && titles != nullptr) {
    if (options & kLocDivisionWord) heading += " - ";
    std::string title = "Unknown";
    const std::size_t n = std::min(titles->size(), kMaxDivisionTitles);
    for (std::size_t i = 0; i < n; ++i) {
      const DivisionTitle& t = (*titles)[i];
      if (std::string_view(t.division).substr(0, kDivisionNumberSize) == division) {
        title = t.title.substr(0, kDivisionTitleSize);
        break;
      }
    }
    heading = CharTable::instance().windowsToDos(trimRight(heading + title));
  }
  return heading;
}

// The plain text of a top or bottom file: one line per LF, CR dropped; a
// last line without LF counts, an empty end after the last LF does not.
std::vector<std::string> plainLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string line(text.substr(0, lf));
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    lines.push_back(std::move(line));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

void message(LocBuild& b, std::string_view text, LocIcon icon = LocIcon::kPlain) {
  b.messages.push_back(LocMessage{0, std::string(text), {}, icon});
}

void resourceMessage(LocBuild& b, int resource, std::string argument, LocIcon icon) {
  std::string text(locResourceEnglish(resource));
  if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, argument);
  b.messages.push_back(LocMessage{resource, std::move(text), std::move(argument), icon});
}

// Reads a top or bottom file; false when the project has none (or the
// option is off), true with `failed` after a read failure.
bool locFileLines(const KVTPIO& pio, int slot, std::uint32_t role, std::vector<std::string>& lines, bool& failed) {
  const int handle = pio.findSectionByRole(slot, role);
  if (handle == kNoSection) return false;
  OpenOptions o;
  o.dataOnly = true;
  std::string text;
  failed = pio.readSectionText(handle, o, text) != kStoreOk;
  if (!failed) lines = plainLines(text);
  return true;
}

}  // namespace

std::string_view locResourceEnglish(int resource) {
  switch (resource) {
    case kResLocUnchanged:
      return "The List of Contents is up to date: its text has not changed, so no new version was stored.";
    case kResLocTopTooLong:
      return "The top file is too long for the List of Contents: only its first %1 lines were taken.";
    case kResLocBottomLong:
      return "The bottom file adds %1 lines to the List of Contents. Check that the List of Contents still reads "
             "well.";
    case kResLocNoHeader:
      return "No List of Contents was built: no editable section of the project has a header block to take the "
             "project name and date from.";
    case kResLocNoTitles:
      return "The division titles database could not be read (%1). The List of Contents is built without "
             "division titles.";
    default:
      return {};
  }
}

std::string locNumber(std::span<const std::uint8_t, kProjectRecordSize> record, std::string_view existing) {
  std::size_t at = kProjectLocNumber;
  const std::size_t end = kProjectLocNumber + 3;
  while (at < end && record[at] == ' ') ++at;
  int value = 0;
  int digits = 0;
  while (at < end && record[at] >= '0' && record[at] <= '9') {
    value = value * 10 + (record[at] - '0');
    ++digits;
    ++at;
  }
  if (digits > 0) return printed("00%3.3d", value);
  if (!existing.empty()) return std::string(existing.substr(0, 5));
  return "00000";
}

int findListOfContents(const KVTPIO& pio, int slot) {
  SectionFilter f;
  f.rules = {FilterRule{kRoleOrdinary, kSourceAny, kStatusAny, kSelectionLoc, 0, 0}};
  return pio.findFirstSection(slot, true, f);
}

LocBuild buildListOfContents(KVTPIO& pio, int slot, const std::vector<DivisionTitle>* titles) {
  LocBuild b;
  const auto* recordPtr = pio.projectRecord(slot);
  if (recordPtr == nullptr) {
    message(b, kLocOpenFailed);
    return b;
  }
  const std::span<const std::uint8_t, kProjectRecordSize> record(*recordPtr);
  const bool french = projectFrench(record);
  const std::uint8_t options = record[kProjectLocOptions];

  // 1. The project name and the date come from the first section whose
  // header can be read.
  SectionFilter editable;
  editable.rules = {FilterRule{kRoleOrdinary, kSourceSectionText, kStatusAny, 255, 0, 0}};
  int handle = pio.findFirstSection(slot, true, editable);
  if (handle == kNoSection) {
    message(b, kLocNoEditableSection);
    return b;
  }
  header::HDRUtils source;
  bool found = false;
  for (; handle != kNoSection && !found; handle = pio.findNextSection(handle, true, editable)) {
    const auto e = pio.sectionEntry(handle);
    if (!e) continue;
    source.setLayout(header::decodeLayout(e->layout));
    std::string text;
    if (pio.readSectionText(handle, OpenOptions{}, text) != kStoreOk) {
      message(b, kLocOpenFailed);
      return b;
    }
    found = source.loadHeader(text, false) > 0;
  }
  if (!found) {
    resourceMessage(b, kResLocNoHeader, {}, LocIcon::kWarning);
    return b;
  }

  // 2. The number, the layout and the header.
  const int existing = findListOfContents(pio, slot);
  std::string existingNumber;
  if (existing != kNoSection) {
    if (const auto e = pio.sectionEntry(existing)) existingNumber = e->info.number;
  }
  b.number = locNumber(record, existingNumber);
  const header::HeaderLayout layout = locLayout(record);
  const int width = layout.width;
  header::HDRUtils hdr;
  hdr.setLayout(layout);
  b.title = CharTable::instance().windowsToDos(french ? "Table des mati\xE8res" : "List of Contents");
  b.sectionDate = source.field(header::kFieldDate);
  hdr.setField(header::kFieldProject, source.field(header::kFieldProject));
  hdr.setField(header::kFieldProject2, source.field(header::kFieldProject2));
  hdr.setField(header::kFieldTitle, b.title);
  hdr.setField(header::kFieldNumber, "Section   " + b.number);
  hdr.setField(header::kFieldPage, "Page  1");
  hdr.setField(header::kFieldDate, b.sectionDate);
  if (const int rc = hdr.compose(layout.count, layout.height, layout.width); rc != header::kHeaderOk) {
    message(b, printed(kLocComposeFailed, rc));
    return b;
  }
  header::encodeLayout(layout, b.layout);

  // 3. The lines.
  const std::string rule(static_cast<std::size_t>(width), '_');
  std::vector<Line> lines;
  lines.push_back({"A-KVT" + b.number + "++", rule});
  for (int i = 0; i < hdr.composedHeight(); ++i) {
    lines.push_back({trimRight(hdr.composedLines()[static_cast<std::size_t>(i)]), {}});
  }
  if (hdr.composedHeight() > 0) lines.back().attribute = rule;
  lines.push_back({});
  lines.push_back({});

  std::vector<std::string> fileLines;
  bool failed = false;
  if ((options & kLocTopFile) && locFileLines(pio, slot, kRoleLocTop, fileLines, failed)) {
    if (failed) {
      message(b, kLocTopFailed);
    } else {
      int taken = 0;
      for (const std::string& l : fileLines) {
        if (taken >= kTopFileLines) break;
        lines.push_back({l, {}});
        ++taken;
      }
      lines.push_back({});
      if (taken >= kTopFileLines) resourceMessage(b, kResLocTopTooLong, std::to_string(taken), LocIcon::kWarning);
    }
  }

  lines.push_back({printed("$COLS 9 R%2d", width - 4), {}});
  {
    std::string heading = french ? "Section Titre" : "Section Title";
    std::string underline = "_______ _____";
    const std::size_t to = width > 5 ? static_cast<std::size_t>(width - 5) : 0;
    while (heading.size() < to) heading.push_back(' ');
    while (underline.size() < to) underline.push_back(' ');
    lines.push_back({heading + "Pages", underline + "_____"});
  }
  lines.push_back({"$TABLE", {}});

  std::string division;
  bool first = true;
  for (const SectionInfo& info : rowSections(pio, slot)) {
    const std::string d = info.number.substr(0, std::min<std::size_t>(2, info.number.size()));
    if (first || d != division) {
      first = false;
      division = d;
      lines.push_back({});
      lines.push_back({"$COLS", {}});
      Line heading{divisionHeading(d, options, titles), {}};
      if ((options & kLocUnderline) && !heading.text.empty()) heading.attribute = std::string(heading.text.size(), '_');
      lines.push_back(std::move(heading));
      lines.push_back({printed("$COLS 9 R%2d", width + 1), {}});
    }
    lines.push_back({rowText(info, width), {}});
  }

  fileLines.clear();
  failed = false;
  if ((options & kLocBottomFile) && locFileLines(pio, slot, kRoleLocBottom, fileLines, failed)) {
    if (failed) {
      message(b, kLocBottomFailed);
    } else {
      lines.push_back({});
      int taken = 0;
      for (const std::string& l : fileLines) {
        if (taken >= kBottomFileLines) break;
        lines.push_back({l, {}});
        ++taken;
      }
      if (taken > 80) resourceMessage(b, kResLocBottomLong, std::to_string(taken), LocIcon::kWarning);
    }
  }
  lines.push_back({"$END", {}});

  // 4. One buffer.
  b.text.reserve(lines.size() * 2 * static_cast<std::size_t>(width + 2));
  for (const Line& l : lines) {
    b.text.push_back('\0');
    b.text.append(l.text, 0, static_cast<std::size_t>(width));
    b.text += "\r\n";
    if (l.attribute) {
      b.text.push_back('@');
      b.text += *l.attribute;
      b.text += "\r\n";
    }
  }
  // A section text begins with its signature line: without one the editor
  // and the header code do not take the text for a section.
  b.signatureLine = pio.projectSignatureLine(slot);
  b.outcome = LocOutcome::kBuilt;
  return b;
}

void storeListOfContents(KVTPIO& pio, int slot, LocBuild& b) {
  if (b.outcome != LocOutcome::kBuilt) return;
  const auto* record = pio.projectRecord(slot);
  const bool french = record != nullptr && projectFrench(*record);
  auto finish = [&](int handle) {
    // The language bit, and the List of Contents' own layout.
    if (const auto e = pio.sectionEntry(handle)) {
      const bool valid = (e->format.flags & kFormatValid) != 0;
      if (!valid || ((e->format.flags & kFormatFrench) != 0) != french) {
        (void)pio.setSectionFormatBits(handle, kFormatFrench, french);
      }
    }
    (void)pio.setSectionLayout(handle, b.layout);
    b.handle = handle;
    b.outcome = LocOutcome::kStored;
    (void)pio.relinkProject(slot);
  };

  const int existing = findListOfContents(pio, slot);
  if (existing == kNoSection) {
    SectionInfo info;
    info.role = kRoleOrdinary;
    info.sourceKind = kSourceSectionText;
    info.status = kStatusEdited;
    const std::tm now = kvtpio_detail::localNow();
    info.versionDate = kvtpio_detail::formatDate(now);
    info.versionTime = kvtpio_detail::formatTime(now);
    info.selectionBits = kSelectionLoc;
    info.number = b.number.substr(0, 5);
    info.sectionDate = b.sectionDate.substr(0, 15);
    info.title = CharTable::instance().dosToWindows(b.title).substr(0, 79);
    const int handle = pio.addSectionBuffer(slot, info, b.sectionText(), {});
    if (handle < 0) {
      message(b, kLocAddFailed);
      b.outcome = LocOutcome::kNotStored;
      return;
    }
    finish(handle);
    return;
  }

  OpenOptions o;
  o.dataOnly = true;
  if (pio.ZopenSection(existing, o) != kStoreOk) {
    message(b, kLocOpenExistingFailed);
    b.outcome = LocOutcome::kNotStored;
    return;
  }
  if (const std::string* old = pio.openText(existing); old != nullptr && *old == b.text) {
    resourceMessage(b, kResLocUnchanged, {}, LocIcon::kInformation);
    (void)pio.resetSection(existing);
    b.handle = existing;
    b.outcome = LocOutcome::kUnchanged;
    return;
  }
  const int handle = pio.zcloseSection(existing, b.sectionText());
  if (handle < 0 && handle != kTempNotReleased) {
    (void)pio.resetSection(existing);
    message(b, kLocCloseFailed);
    b.outcome = LocOutcome::kNotStored;
    return;
  }
  const int stored = handle < 0 ? findListOfContents(pio, slot) : handle;
  (void)pio.setSectionSelectionBits(stored, 0x03, false);
  (void)pio.setSectionSelectionBits(stored, kSelectionLoc, true);
  finish(stored);
}

// ---- The check --------------------------------------------------------------

namespace {

struct ListedRow {
  std::string number;
  std::string title;  // DOS, as listed
  std::string pages;
};

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// A row: the number up to the first blank, the page count at the end, the
// title between column 9 and the page count.
std::optional<ListedRow> parseRow(std::string_view l) {
  const std::size_t blank = l.find(' ');
  if (blank == std::string_view::npos || blank == 0) return std::nullopt;
  std::size_t end = l.size();
  while (end > blank && l[end - 1] >= '0' && l[end - 1] <= '9') --end;
  const std::size_t from = std::min<std::size_t>(std::max<std::size_t>(8, blank), end);
  return ListedRow{std::string(l.substr(0, blank)), trimmed(l.substr(from, end - from)), std::string(l.substr(end))};
}

// The rows of a stored List of Contents: after "$TABLE", division groups
// of an empty line, "$COLS", the heading and a "$COLS 9 R" line, then rows
// up to an empty line or "$END". An empty line not followed by "$COLS"
// starts the bottom file's text.
std::vector<ListedRow> listedRows(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view l = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (!l.empty() && l.front() == '@') continue;  // an attribute line
    if (!l.empty()) l.remove_prefix(1);            // the level byte
    lines.emplace_back(l);
  }
  std::vector<ListedRow> rows;
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != "$TABLE") ++i;
  ++i;
  while (i + 3 < lines.size() && lines[i].empty() && lines[i + 1] == "$COLS" &&
         lines[i + 3].starts_with("$COLS 9 R")) {
    i += 4;
    for (; i < lines.size() && !lines[i].empty() && lines[i] != "$END"; ++i) {
      if (auto r = parseRow(lines[i])) rows.push_back(std::move(*r));
    }
  }
  return rows;
}

}  // namespace

LocCheck checkListOfContents(const KVTPIO& pio, int slot) {
  LocCheck c;
  const int loc = findListOfContents(pio, slot);
  const auto* record = pio.projectRecord(slot);
  if (loc == kNoSection || record == nullptr) return c;
  c.found = true;
  OpenOptions o;
  o.dataOnly = true;
  std::string text;
  if (const int rc = pio.readSectionText(loc, o, text); rc != kStoreOk) {
    c.code = rc;
    return c;
  }
  const int width = locLayout(*record).width;
  std::vector<ListedRow> listed = listedRows(text);
  const std::vector<SectionInfo> current = rowSections(pio, slot);
  const CharTable& table = CharTable::instance();

  // Rows pair up by number; a number listed more than once (a section and
  // an external entry of the same number) pairs in order of the list.
  auto key = [](std::string_view number) {
    std::string k(number);
    for (char& ch : k) ch = section::asciiUpper(ch);
    return k;
  };
  std::map<std::string, std::vector<const SectionInfo*>> now;
  for (const SectionInfo& s : current) now[key(s.number)].push_back(&s);
  std::map<std::string, std::size_t> taken;
  for (const ListedRow& r : listed) {
    const std::string k = key(r.number);
    const auto at = now.find(k);
    std::size_t& n = taken[k];
    if (at == now.end() || n >= at->second.size()) {
      c.findings.push_back({LocFindingKind::kGone, r.number, table.dosToWindows(r.title), {}});
      continue;
    }
    const SectionInfo& info = *at->second[n++];
    // What a build would list now, read back the same way.
    const std::string row = rowText(info, width).substr(0, static_cast<std::size_t>(width));
    const ListedRow f = parseRow(row).value_or(ListedRow{});
    if (f.pages != r.pages) c.findings.push_back({LocFindingKind::kPagesChanged, r.number, r.pages, f.pages});
    if (f.title != r.title) {
      c.findings.push_back(
          {LocFindingKind::kTitleChanged, r.number, table.dosToWindows(r.title), table.dosToWindows(f.title)});
    }
  }
  for (const auto& [k, infos] : now) {
    for (std::size_t n = taken[k]; n < infos.size(); ++n) {
      c.findings.push_back({LocFindingKind::kMissing, infos[n]->number, {}, infos[n]->title});
    }
  }
  std::stable_sort(c.findings.begin(), c.findings.end(), [](const LocFinding& a, const LocFinding& b) {
    return a.number < b.number;
  });
  return c;
}

}  // namespace kvt::store
