// Header changes across the project: the header window's events, the walk
// that gives every ordinary section a new version with the new header
// texts or the project's new layout, its preview and its undo, and the
// header preview of one section.
#include "app/header_change.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "app/pfilz_ozadeds.h"
#include "app/resource_text.h"
#include "header/hdr_utils.h"
#include "store/project_format.h"

namespace kvt::app {
namespace {

// Selection bits of the versions a change makes.
constexpr std::uint8_t kTextChangeBit = 0x01;
constexpr std::uint8_t kLayoutChangeBit = 0x02;
constexpr int kNoLimit = 0xFFFF;

std::string cut(std::string_view text, std::size_t capacity) {
  return std::string(text.substr(0, std::min(text.size(), capacity)));
}

// The header lines of a section text read with a layout, 0xB0 read as a
// space; empty when the text has no header.
// With `height` above 0 the lines are taken as written, blank ones too:
// that many header text lines from the header's first line on.
std::vector<std::string> headerLines(std::string_view text, const header::HeaderLayout& layout, int height = 0) {
  header::HDRUtils h;
  h.setLayout(layout);
  std::vector<std::string> lines;
  const int n = h.loadHeader(text, false);
  if (height <= 0) {
    for (int k = 0; k < n; ++k) lines.push_back(h.headerLine(k));
    return lines;
  }
  if (n <= 0) return lines;
  std::size_t at = 0;
  for (int k = 0; k < h.linesBefore() && at != std::string_view::npos; ++k) {
    at = text.find('\n', at);
    if (at != std::string_view::npos) ++at;
  }
  while (at != std::string_view::npos && at < text.size() && static_cast<int>(lines.size()) < height) {
    const std::size_t end = text.find('\n', at);
    std::string line(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    at = end == std::string_view::npos ? end : end + 1;
    if (line.empty() || static_cast<unsigned char>(line[0]) >= 0x40) continue;  // an attribute line
    line.erase(0, 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::replace(line.begin(), line.end(), '\xB0', ' ');
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The project's header layout as the store uses it: its own, switched to
// the project's style when it is of the other one, else the defaults of
// the project's style.
header::HeaderLayout projectLayout(const store::KVTPIO& store, int slot) {
  const auto* record = store.projectRecord(slot);
  if (record == nullptr) return header::defaultLayout(header::kColumnStyle);
  const int style = (*record)[store::kProjectHeaderStyle] > 1 ? header::kRowStyle : header::kColumnStyle;
  if ((*record)[store::kProjectLayoutSet] == 0) return header::defaultLayout(style);
  header::HeaderLayout layout = header::decodeLayout(
      std::span<const std::uint8_t, header::kLayoutRecordSize>(record->data() + store::kProjectLayout,
                                                              header::kLayoutRecordSize));
  if (layout.styleKind() != style) header::switchStyle(layout, style);
  return layout;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string fieldRectangles(const header::HeaderLayout& layout) {
  std::string out;
  for (int i = 0; i < layout.count && i < static_cast<int>(header::kBoxSlots); ++i) {
    const header::FieldBox& b = layout.boxes[static_cast<std::size_t>(i)];
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "(%d,%d - %d,%d)", b.firstColumn, b.firstLine, b.lastColumn, b.lastLine);
    if (!out.empty()) out.push_back(' ');
    out += buffer;
  }
  return out;
}

header::HeaderLayout headerWindowLayout(store::KVTPIO& store, int slot, int handle, bool sectionLayouts) {
  const auto* record = store.projectRecord(slot);
  const int style =
      record != nullptr && (*record)[store::kProjectHeaderStyle] > 1 ? header::kRowStyle : header::kColumnStyle;
  if (sectionLayouts && handle != store::kNoSection) {
    const auto entry = store.sectionEntry(handle);
    return entry ? header::decodeLayout(entry->layout) : header::defaultLayout(style);
  }
  if (record == nullptr || (*record)[store::kProjectLayoutSet] == 0) return header::defaultLayout(style);
  header::HeaderLayout layout = projectLayout(store, slot);
  const header::HeaderLayout own = header::decodeLayout(
      std::span<const std::uint8_t, header::kLayoutRecordSize>(record->data() + store::kProjectLayout,
                                                              header::kLayoutRecordSize));
  if (own.styleKind() != style) {
    std::array<std::uint8_t, header::kLayoutRecordSize> bytes{};
    header::encodeLayout(layout, bytes);
    (void)store.setProjectHeaderLayout(slot, bytes);
  }
  return layout;
}

void PFilzOzadeds::HeaderEvent(int code, std::string_view text) {
  switch (code) {
    case 255:
      headerValues_ = store::HeaderValues{};
      break;
    case 1:
      if (headerValues_) headerValues_->projectName = cut(text, 120);
      break;
    case 6:
      if (headerValues_) headerValues_->projectName2 = cut(text, 120);
      break;
    case 5:
      if (headerValues_) headerValues_->sectionDate = cut(text, 16);
      break;
    case 0:
      if (headerValues_) (void)changeHeader();
      headerValues_.reset();
      break;
    case 254:
      (void)resizeHeader();
      break;
    default:
      break;
  }
}

int PFilzOzadeds::changeHeader() {
  if (!headerValues_) return 0;
  return applyHeaderChange(false);
}

int PFilzOzadeds::resizeHeader() { return applyHeaderChange(true); }

void PFilzOzadeds::storeProjectLayout(const header::HeaderLayout& layout) {
  auto* record = store_.editProjectRecord(slot_);
  if (record == nullptr) return;
  pendingLayout_ = HeaderChangeRecord{};
  pendingLayout_.layoutChange = true;
  pendingLayout_.layoutStored = true;
  pendingLayout_.hadLayout = (*record)[store::kProjectLayoutSet] != 0;
  std::copy_n(record->begin() + store::kProjectLayout, header::kLayoutRecordSize,
              pendingLayout_.previousLayout.begin());
  std::array<std::uint8_t, header::kLayoutRecordSize> bytes{};
  encodeLayout(layout, bytes);
  (void)store_.setProjectHeaderLayout(slot_, bytes);
}

void PFilzOzadeds::headerMessage(std::string_view code, std::string_view where, const std::string& number) {
  const std::string operation = std::string(where) + number;
  (void)ui_.messageBox(withArgs(ui_.text(kResStoreFailure), {code, operation}), kButtonsOkCancel, kIconWarning);
}

HeaderChangePreview PFilzOzadeds::previewHeaderChange(const store::HeaderValues* values, bool useProjectLayout) {
  HeaderChangePreview preview;
  preview.layoutChange = useProjectLayout;
  const store::SectionFilter filter;  // role 0, any kind, any status
  for (int h = store_.findFirstSection(slot_, true, filter); h >= 0 && h != store::kNoSection;
       h = store_.findNextSection(h, true, filter)) {
    const auto entry = store_.sectionEntry(h);
    if (!entry || entry->info.sourceKind != store::kSourceSectionText) continue;
    preview.sections.push_back({h, entry->info.number, entry->info.title});
    if (preview.sampleHandle != store::kNoSection) continue;

    // The first section that can be opened shows its header before and
    // after; it is put back as it was.
    store::OpenOptions options;
    options.keepFormat = !useProjectLayout;
    if (store_.ZopenSection(h, options) < 0) continue;
    const std::string before = store_.openText(h) != nullptr ? *store_.openText(h) : std::string();
    header::HeaderLayout used;
    const bool merged = store_.mergeProjectHeaderIntoSection(h, values, nullptr, &used, useProjectLayout) == 1;
    const std::string after = store_.openText(h) != nullptr ? *store_.openText(h) : std::string();
    (void)store_.resetSection(h);
    if (!merged) continue;
    preview.sampleHandle = h;
    preview.oldHeader = headerLines(before, header::decodeLayout(entry->layout));
    preview.newHeader = headerLines(after, used, used.height);
  }
  return preview;
}

int PFilzOzadeds::applyHeaderChange(bool layoutChange) {
  const char* op = layoutChange ? "PFilzOzadeds::resizeHeader::" : "PFilzOzadeds::changeHeader::";
  const auto where = [op](const char* step) { return std::string(op) + step + "::"; };
  HeaderChangeRecord record;
  if (layoutChange && pendingLayout_.layoutStored) record = pendingLayout_;
  record.layoutChange = layoutChange;
  pendingLayout_ = HeaderChangeRecord{};

  const store::HeaderValues* values = layoutChange ? nullptr : &*headerValues_;
  const HeaderChangePreview preview = previewHeaderChange(values, layoutChange);
  if (preview.sections.empty()) {
    (void)store_.relinkProject(slot_);
    if (record.layoutStored) lastChange_ = record;
    (void)ui_.messageBox(ui_.text(kResHeaderNothingToChange), kButtonsOk, kIconInfo);
    return 0;
  }
  if (!ui_.confirmHeaderChange(preview)) {
    // Declined: the project keeps its previous layout, so that the project
    // and its sections still agree.
    // The change before this one can still be undone.
    if (record.layoutStored) {
      HeaderChangeRecord before = std::move(lastChange_);
      lastChange_ = record;
      lastChange_.versions.clear();
      (void)undoHeaderChange();
      lastChange_ = std::move(before);
    }
    return 0;
  }

  ui_.beginProgress(ui_.text(layoutChange ? kResHeaderResizeProgress : kResHeaderChangeProgress),
                    static_cast<int>(preview.sections.size()));
  const std::uint8_t bit = layoutChange ? kLayoutChangeBit : kTextChangeBit;
  const std::uint8_t other = layoutChange ? kTextChangeBit : kLayoutChangeBit;
  int limit = kNoLimit;
  int done = 0;
  std::set<int> made;
  const store::SectionFilter filter;
  for (int h = store_.findFirstSection(slot_, true, filter); h >= 0 && h != store::kNoSection && h < limit;
       h = store_.findNextSection(h, true, filter)) {
    const auto entry = store_.sectionEntry(h);
    if (!entry || entry->info.sourceKind != store::kSourceSectionText || made.count(h) != 0) continue;
    const std::string number = entry->info.number;
    if (!ui_.progress(done, number)) break;  // cancelled: the versions made so far stay
    ++done;

    store::OpenOptions options;
    options.keepFormat = !layoutChange;
    if (const int rc = store_.ZopenSection(h, options); rc < 0) {
      headerMessage(std::to_string(rc), where("ZopenSection"), number);
      continue;
    }
    if (store_.mergeProjectHeaderIntoSection(h, values, nullptr, nullptr, layoutChange) != 1) {
      headerMessage("FAILURE", where("mergeProjectHeaderIntoSection"), number);
      if (const int rc = store_.resetSection(h); rc < 0) headerMessage(std::to_string(rc), where("resetSection"), number);
      continue;
    }
    // A text change keeps the section's line length: the rewritten header
    // must not become the measure of the line.
    if (!layoutChange) {
      if (store::ParagraphFormat* f = store_.formatCopy(h)) f->lineLength |= 0x8000;
    }
    const int stored = store_.closeSection(h, false, true);
    if (!layoutChange) {
      if (store::ParagraphFormat* f = store_.formatCopy(h)) f->lineLength &= 0x7FFF;
    }
    if (stored < 0) {
      headerMessage(std::to_string(stored), where("closeSection"), number);
      // The section was not stored: it is put back as it was rather than
      // left open (it could not be edited again in this session). When the
      // section table is full, no later section can be stored either: the
      // walk ends here instead of failing once more for each of them.
      (void)store_.resetSection(h);
      if (stored == store::kTableFull) break;
      continue;
    }
    (void)store_.setSectionSelectionBits(stored, bit, true);
    (void)store_.setSectionSelectionBits(stored, other, false);
    if (limit == kNoLimit) limit = stored;
    made.insert(stored);
    record.versions.emplace_back(h, stored);
  }
  ui_.endProgress();

  (void)store_.relinkProject(slot_);
  if (!record.versions.empty() || record.layoutStored) lastChange_ = record;
  if (!record.versions.empty()) {
    if (onListChanged) {
      onListChanged();
    } else {
      Refresh(0);
    }
  }
  return static_cast<int>(record.versions.size());
}

int PFilzOzadeds::undoHeaderChange() {
  HeaderChangeRecord record = std::move(lastChange_);
  lastChange_ = HeaderChangeRecord{};
  int undone = 0;
  int kept = 0;
  // Newest first: each made version is removed, and the version it was made
  // from, removed by the store when the new one was stored, is present again.
  for (auto it = record.versions.rbegin(); it != record.versions.rend(); ++it) {
    const auto [from, made] = *it;
    const auto entry = store_.sectionEntry(made);
    const store::SideState* side = store_.sideState(made);
    const bool untouched = entry && side != nullptr && !entry->removed() && !side->open && side->next1 == 0 &&
                           side->next2 == 0;
    if (!untouched || store_.removeSection(made) < 0) {
      ++kept;
      continue;
    }
    // A version the store took as saved over (status 6) is not brought back
    // by restoreSection, which still answers success.
    const auto restored = store_.restoreSection(from) < 0 ? std::nullopt : store_.sectionEntry(from);
    if (!restored || restored->removed()) {
      // The made version stays the current one rather than none.
      (void)store_.restoreSection(made);
      ++kept;
      continue;
    }
    ++undone;
  }
  if (record.layoutStored) {
    if (auto* r = store_.editProjectRecord(slot_)) {
      std::copy(record.previousLayout.begin(), record.previousLayout.end(), r->begin() + store::kProjectLayout);
      (*r)[store::kProjectLayoutSet] = record.hadLayout ? 1 : 0;
      // Only the layout: a change never sets the header style, and the one
      // the record has now may have been chosen in the properties since.
    }
  }
  (void)store_.relinkProject(slot_);
  if (undone > 0) {
    if (onListChanged) {
      onListChanged();
    } else {
      Refresh(0);
    }
  }
  if (!record.versions.empty()) {
    std::string text = withArgs(ui_.text(kResHeaderUndone), {std::to_string(undone)});
    if (kept > 0) text += "\n" + withArgs(ui_.text(kResHeaderUndoKept), {std::to_string(kept)});
    (void)ui_.messageBox(text, kButtonsOk, kept > 0 ? kIconWarning : kIconInfo);
  }
  return undone;
}

HeaderPreview PFilzOzadeds::headerPreview(int handle) {
  HeaderPreview p;
  const auto entry = store_.sectionEntry(handle);
  if (!entry) return p;
  p.layout = settings_.flag(Setting::ViewHeaderSectionLayout) ? header::decodeLayout(entry->layout)
                                                                : projectLayout(store_, slot_);
  // The header block is read with the layout it was written with, the
  // section's own; only the drawing takes the layout in force. (A section
  // of the other style than the project's read with the project's layout
  // gave its page and date as title and the rest of a line as project name.)
  header::HDRUtils reader;
  reader.setLayout(header::decodeLayout(entry->layout));
  header::HDRUtils h;
  h.setLayout(p.layout);
  store::OpenOptions options;
  options.language = settings_.integer(Setting::DefaultViewLanguage) == 1 ? 1 : 0;
  options.convertSgml = entry->info.sourceKind == store::kSourceSgmlMaster;
  std::string text;
  const int rc = store_.readSectionText(handle, options, text);
  if (rc < 0 && rc != store::kAlreadyOpen) {
    (void)ui_.messageBox(withArgs(ui_.text(kResStoreFailure), {std::to_string(rc), "PFilzOzadeds::drawAHeader::ZopenSection"}),
                         kButtonsOkCancel, kIconWarning);
    return p;
  }
  if (rc >= 0 && reader.loadHeader(text, true) > 0) {
    p.sectionTexts = true;
    for (int f = header::kFieldFirst; f <= header::kFieldLast; ++f) p.fields[static_cast<std::size_t>(f)] = reader.field(f);
  }
  char number[32];
  std::snprintf(number, sizeof number, "Section   %5.5s", entry->info.number.c_str());
  char date[32];
  std::snprintf(date, sizeof date, "%10s", entry->info.sectionDate.substr(0, 16).c_str());
  p.fields[header::kFieldNumber] = number;
  p.fields[header::kFieldPage] = "Page  1";
  p.fields[header::kFieldDate] = date;
  for (int f = header::kFieldFirst; f <= header::kFieldLast; ++f) h.setField(f, p.fields[static_cast<std::size_t>(f)]);
  if (h.compose(p.layout.count, p.layout.height, p.layout.width) == 0) {
    for (int k = 0; k < h.composedHeight(); ++k) {
      std::string line = h.composedLines()[static_cast<std::size_t>(k)];
      std::replace(line.begin(), line.end(), '\xB0', ' ');
      p.lines.push_back(trimmed(line));
    }
  }
  p.rectangles = fieldRectangles(p.layout);
  ui_.setStatusPane(0, p.rectangles);
  p.ok = true;
  return p;
}

}  // namespace kvt::app
