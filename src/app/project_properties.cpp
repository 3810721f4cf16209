#include "app/project_properties.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "app/resource_text.h"
#include "header/header_layout.h"
#include "store/kvtpio.h"
#include "store/project_format.h"

namespace kvt::app {
namespace {

using store::kProjectFormat;

constexpr std::string_view kFileEmpty = "Warning: File is empty!";
constexpr std::string_view kCreateFailed = "Error: Creating new file of data!";

std::string printed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}
std::string printed(const char* format, int value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void setWord(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint32_t dword(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A whole decimal number typed in a field (blanks around it allowed);
// nothing for anything else.
std::optional<long> wholeNumber(const std::string& text) {
  std::size_t a = 0;
  std::size_t b = text.size();
  while (a < b && text[a] == ' ') ++a;
  while (b > a && text[b - 1] == ' ') --b;
  if (a == b) return std::nullopt;
  long v = 0;
  std::size_t i = a;
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i == b) return std::nullopt;
  for (; i < b; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
    if (v > 1000000) return std::nullopt;
  }
  return text[a] == '-' ? -v : v;
}

// The List of Contents number in the record: leading blanks, then at most
// three digits (0 when there are none), as the List of Contents reads it.
int storedLocNumber(const std::uint8_t* r) {
  std::size_t at = store::kProjectLocNumber;
  const std::size_t end = at + 3;
  while (at < end && r[at] == ' ') ++at;
  int value = 0;
  while (at < end && r[at] >= '0' && r[at] <= '9') value = value * 10 + (r[at++] - '0');
  return value;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string nowTime() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%2.2d:%2.2d:%2.2d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buffer;
}

// Characters a line of `hundredths` inches holds in a fixed-pitch font of
// `points`: such a font is 120 / points characters to the inch.
int charactersOfLine(int hundredths, int points) {
  if (hundredths <= 0 || points <= 0) return 0;
  return hundredths * 12 / (points * 10);
}

}  // namespace

std::string_view projectPropertiesTitle(bool french) {
  return french ? "Propri\xE9t\xE9s du projet" : "Project Properties";
}
std::string_view sheetCancelText(bool french) { return french ? "Annuler" : ""; }
std::string_view sheetHelpText(bool french) { return french ? "Aide" : ""; }

std::string lineLengthCharactersText(int characters, bool french) {
  if (characters < 0) {
    return printed(french ? "\xC9tablir longueur de ligne \xE0 %d caract\xE8res." : "Line length set to %d characters.",
                   72);
  }
  return printed(french ? "Longueur de ligne %d caract\xE8res." : "Line length is %d characters.", characters);
}

int hundredthsOfInches(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double inches = std::strtod(begin, &end);
  if (end == begin) return -1;
  while (*end == ' ') ++end;
  if (*end != '\0' || !(inches >= 0) || inches > 1000.0) return -1;
  // Five significant digits, as the value is shown, then the whole part.
  const std::string rounded = printed("%.5g", inches * 100.0);
  return static_cast<int>(std::strtod(rounded.c_str(), nullptr));
}

ProjectProperties::ProjectProperties(store::KVTPIO& store, int slot, UserInterface& ui, bool french,
                                     std::function<std::intptr_t(Notice)> send)
    : store_(store), slot_(slot), ui_(ui), french_(french), send_(std::move(send)) {
  load();
  data = initial_;
}

void ProjectProperties::load() {
  const auto* rec = store_.projectRecord(slot_);
  if (rec == nullptr) return;
  const std::uint8_t* r = rec->data();
  const store::ParagraphFormat f = store::decodeParagraphFormat(r + kProjectFormat);
  ProjectPropertiesData& d = initial_;

  d.language = r[store::kProjectLanguage] == 1 ? 1 : 0;
  const char* name = reinterpret_cast<const char*>(r + store::kProjectName);
  d.name.assign(name, ::strnlen(name, 80));

  d.lineLength = printed("%4.2f", (f.lineLength & 0x7FFF) / 100.0);
  for (std::size_t i = 0; i < 4; ++i) d.margins[i] = printed("%3.2f", word(r + store::kProjectMargins + 2 * i) / 100.0);
  d.notFrenchBit = (f.flags & store::kFormatFrench) == 0;
  d.pageFormatChoice = (word(r + 434) & 4) != 0 && (word(r + 436) & 4) != 0;

  d.labelColumn = french_ ? "Note au r\xE9" "dac.\nTitre" : "SpecNote\nTitle";
  for (int i = 1; i <= 9; ++i) d.labelColumn += printed("\n\t.%2d", i);
  d.formatValues = {printed("%2d", f.value36), printed("%2d", f.value37)};
  for (std::size_t i = 0; i < 9; ++i) {
    d.tabColumns[i] = printed("%2d", f.tabColumns[i]);
    d.tabKindHigh[i] = printed("%2d", f.tabKinds[i] >> 4);
    d.tabKindLow[i] = printed("%2d", f.tabKinds[i] & 0x0F);
  }
  d.layoutOption = (f.flags & store::kFormatLayoutOption) != 0;

  d.fontName = f.font;
  d.charSize = printed("%3d", f.charSize);

  d.headerKind = r[store::kProjectHeaderStyle] == 2 ? 2 : 1;
  // A kind counts as customised when the project's own layout is of that
  // kind, or when the layout record keeps a shape for it.
  const std::uint8_t* layout = r + store::kProjectLayout;
  const int ownKind = layout[1] > 1 ? 2 : 1;
  for (int kind = 1; kind <= 2; ++kind) {
    const std::size_t at = kind == 1 ? header::kColumnShapeOffset : header::kRowShapeOffset;
    customised_[static_cast<std::size_t>(kind - 1)] =
        (r[store::kProjectLayoutSet] != 0 && ownKind == kind) || dword(layout + at) != 0;
  }

  for (std::size_t i = 0; i < 5; ++i) d.locOptions[i] = (r[store::kProjectLocOptions] >> i) & 1;
  d.locNumber = printed("%3.3d", storedLocNumber(r));
  for (const bool bottom : {false, true}) {
    const int h = store_.findSectionByRole(slot_, bottom ? store::kRoleLocBottom : store::kRoleLocTop);
    if (h == store::kNoSection) continue;
    std::string chunk;
    if (store_.readSectionSource(h, chunk) == store::kStoreOk) (bottom ? d.bottomFile : d.topFile) = chunk;
  }

  // The main window tells the line length in characters (user+111); it has
  // none to tell (0), so the page works it out from the project's format.
  const std::intptr_t told = send_ ? send_(Notice::kLineLength) : 0;
  d.lineLengthText = told != 0 ? lineLengthCharactersText(static_cast<int>(told), french_)
                               : lineLengthText(d.lineLength, d.charSize);
}

std::string ProjectProperties::lineLengthText(const std::string& lineLength, const std::string& charSize) const {
  const int hundredths = hundredthsOfInches(lineLength);
  const auto points = wholeNumber(charSize);
  return lineLengthCharactersText(charactersOfLine(hundredths, points ? static_cast<int>(*points) : 0), french_);
}

bool ProjectProperties::confirmResetOwnFormats() {
  if (data.resetOwnFormats) return true;
  if (ui_.messageBox(ui_.text(kResConfirmResetOwnFormats), kButtonsOkCancel, kIconQuestion) != kAnswerOk) return false;
  data.resetOwnFormats = true;
  return true;
}

bool ProjectProperties::headerResetAvailable(int kind) const {
  if (kind != 1 && kind != 2) return false;
  const auto i = static_cast<std::size_t>(kind - 1);
  return customised_[i] && !data.resetLayout[i];
}

bool ProjectProperties::confirmHeaderReset(int kind) {
  if (!headerResetAvailable(kind)) return false;
  if (ui_.messageBox(ui_.text(kResConfirmResetLayout), kButtonsOkCancel, kIconQuestion) != kAnswerOk) return false;
  data.resetLayout[static_cast<std::size_t>(kind - 1)] = true;
  return true;
}

bool ProjectProperties::browseLocFile(bool bottom) {
  FileRequest request;
  request.title = ui_.text(bottom ? kResBrowseBottomTitle : kResBrowseTopTitle);
  const std::string& current = bottom ? data.bottomFile : data.topFile;
  const auto slash = current.rfind('/');
  request.folder = slash != std::string::npos ? current.substr(0, slash + 1) : std::string();
  request.filter = ui_.text(kResTextFileFilter);
  const std::string path = ui_.chooseOpenFile(request);
  if (path.empty()) return false;
  return readLocFile(bottom, path);
}

bool ProjectProperties::readLocFile(bool bottom, const std::string& path) {
  const std::size_t limit = bottom ? kBottomFileLimit : kTopFileLimit;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(limit + 1, '\0');
  if (in) in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in && !in.eof()) {
    ui_.messageBox(withArgs(ui_.text(kResLocFileUnreadable), {path}), kButtonsOk, kIconWarning);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // A longer file is refused rather than cut: a List of Contents built from
  // part of a file would lose its end without a word.
  if (bytes.size() > limit) {
    ui_.messageBox(withArgs(ui_.text(bottom ? kResLocBottomTooLarge : kResLocTopTooLarge),
                            {path, std::to_string(limit)}),
                   kButtonsOk, kIconWarning);
    return false;
  }
  if (bytes.empty()) ui_.messageBox(kFileEmpty, kButtonsOk, kIconWarning);
  (bottom ? data.bottomFile : data.topFile) = path;
  (bottom ? data.bottomBytes : data.topBytes) = std::move(bytes);
  return true;
}

std::optional<PropertyFieldError> ProjectProperties::check() const {
  auto number = [](const std::string& t, long low, long high) {
    const auto v = wholeNumber(t);
    return v && *v >= low && *v <= high;
  };
  const int line = hundredthsOfInches(data.lineLength);
  if (line < 1 || line > 0x7FFF) return PropertyFieldError{kResLabelLineLength, 0, 1, 0x7FFF, "0.01 - 327.67"};
  for (std::size_t i = 0; i < 4; ++i) {
    const int m = hundredthsOfInches(data.margins[i]);
    if (m < 0 || m > 0xFFFF) return PropertyFieldError{kResLabelMarginLeft + static_cast<int>(i), 0, 0, 0xFFFF, "0.00 - 655.35"};
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (!number(data.formatValues[i], 0, 255)) return PropertyFieldError{kResLabelFormatValues, static_cast<int>(i), 0, 255, "0 - 255"};
  }
  for (std::size_t i = 0; i < 9; ++i) {
    if (!number(data.tabColumns[i], 0, 255)) return PropertyFieldError{kResLabelTabColumn, static_cast<int>(i), 0, 255, "0 - 255"};
    if (!number(data.tabKindHigh[i], 0, 15)) return PropertyFieldError{kResLabelTabHigh, static_cast<int>(i), 0, 15, "0 - 15"};
    if (!number(data.tabKindLow[i], 0, 15)) return PropertyFieldError{kResLabelTabLow, static_cast<int>(i), 0, 15, "0 - 15"};
  }
  if (data.fontName.empty() || data.fontName.size() > 31) return PropertyFieldError{kResLabelFontName, 0, 1, 31, "1 - 31"};
  if (!number(data.charSize, 1, 255)) return PropertyFieldError{kResLabelCharSize, 0, 1, 255, "1 - 255"};
  if (!number(data.locNumber, 0, 999)) return PropertyFieldError{kResLabelLocNumber, 0, 0, 999, "0 - 999"};
  return std::nullopt;
}

void ProjectProperties::showFieldError(const PropertyFieldError& error) {
  std::string field = ui_.text(error.labelResource);
  std::erase(field, '&');
  while (!field.empty() && (field.back() == ':' || field.back() == ' ')) field.pop_back();
  if (error.labelResource == kResLabelFormatValues || error.labelResource == kResLabelTabColumn ||
      error.labelResource == kResLabelTabHigh || error.labelResource == kResLabelTabLow) {
    field += " " + std::to_string(error.index + 1);
  }
  ui_.messageBox(withArgs(ui_.text(kResFieldOutOfRange), {field, error.range}), kButtonsOk, kIconWarning);
}

std::uint8_t* ProjectProperties::record(bool& changed) {
  // The record is marked changed only once something differs.
  changed = true;
  return store_.editProjectRecord(slot_)->data();
}

bool ProjectProperties::apply() {
  if (store_.projectRecord(slot_) == nullptr) return false;
  if (const auto bad = check()) {
    showFieldError(*bad);
    return false;
  }
  applyGeneral();
  applyPageFormat();
  applyParagraphFormat();
  applyFont();
  applyHeader();
  return applyListOfContents();
}

void ProjectProperties::applyGeneral() {
  const std::uint8_t* r = store_.projectRecord(slot_)->data();
  bool changed = false;
  if (data.language != initial_.language) record(changed)[store::kProjectLanguage] = static_cast<std::uint8_t>(data.language);
  // The name is marked as a change too: a project record that is not
  // marked is not written when the project is saved, and the new name
  // would be lost.
  std::string name = data.name.substr(0, 80);
  if (name != std::string(reinterpret_cast<const char*>(r + store::kProjectName), ::strnlen(reinterpret_cast<const char*>(r + store::kProjectName), 80))) {
    std::uint8_t* w = record(changed);
    std::fill(w + store::kProjectName, w + store::kProjectName + 80, 0);
    std::copy(name.begin(), name.end(), w + store::kProjectName);
    w[93] = 0;
  }
  if (!data.resetOwnFormats) return;
  store::SectionFilter filter;
  filter.rules = {store::FilterRule{store::kRoleOrdinary, store::kSourceSectionText, store::kStatusAny, 255, 0, 0}};
  constexpr std::uint8_t kOwnMarks = store::kOwnLayoutOption | store::kOwnLineLength | store::kOwnFont |
                                     store::kOwnCharSize | store::kOwnTabs;
  for (int h = store_.findFirstSection(slot_, true, filter); h != store::kNoSection;
       h = store_.findNextSection(h, true, filter)) {
    const auto e = store_.sectionEntry(h);
    if (!e) continue;
    if ((e->format.flags & store::kFormatValid) && (e->format.flags & kOwnMarks) == 0) continue;
    (void)store_.setSectionFormatBits(h, kOwnMarks, false);
  }
}

void ProjectProperties::applyPageFormat() {
  const std::uint8_t* r = store_.projectRecord(slot_)->data();
  store::ParagraphFormat f = store::decodeParagraphFormat(r + kProjectFormat);
  bool changed = false;
  if (data.notFrenchBit != initial_.notFrenchBit) {
    f.flags = static_cast<std::uint8_t>(data.notFrenchBit ? f.flags & ~store::kFormatFrench : f.flags | store::kFormatFrench);
    store::encodeParagraphFormat(f, record(changed) + kProjectFormat);
    (void)store_.pushProjectFormat(slot_, 1);
  }
  const bool explicitChoice = (word(r + 434) & 4) != 0;
  if (data.pageFormatChoice != initial_.pageFormatChoice || !explicitChoice) {
    std::uint8_t* w = record(changed);
    setWord(w + 436, static_cast<std::uint16_t>(data.pageFormatChoice ? word(w + 436) | 4 : word(w + 436) & ~4));
    setWord(w + 434, static_cast<std::uint16_t>(word(w + 434) | 4));
  }
  const int line = hundredthsOfInches(data.lineLength);
  f = store::decodeParagraphFormat(store_.projectRecord(slot_)->data() + kProjectFormat);
  if (line != (f.lineLength & 0x7FFF)) {
    f.lineLength = static_cast<std::uint16_t>((f.lineLength & 0x8000) | line);
    store::encodeParagraphFormat(f, record(changed) + kProjectFormat);
    (void)store_.pushProjectFormat(slot_, 8);
  }
  std::array<std::uint16_t, 4> margins{};
  bool differs = false;
  for (std::size_t i = 0; i < 4; ++i) {
    margins[i] = static_cast<std::uint16_t>(hundredthsOfInches(data.margins[i]));
    differs = differs || margins[i] != word(r + store::kProjectMargins + 2 * i);
  }
  if (differs) {
    std::uint8_t* w = record(changed);
    for (std::size_t i = 0; i < 4; ++i) setWord(w + store::kProjectMargins + 2 * i, margins[i]);
  }
}

void ProjectProperties::applyParagraphFormat() {
  store::ParagraphFormat f = store::decodeParagraphFormat(store_.projectRecord(slot_)->data() + kProjectFormat);
  bool changed = false;
  if (data.layoutOption != ((f.flags & store::kFormatLayoutOption) != 0)) {
    f.flags = static_cast<std::uint8_t>(data.layoutOption ? f.flags | store::kFormatLayoutOption
                                                          : f.flags & ~store::kFormatLayoutOption);
    store::encodeParagraphFormat(f, record(changed) + kProjectFormat);
    (void)store_.pushProjectFormat(slot_, 4);
    f = store::decodeParagraphFormat(store_.projectRecord(slot_)->data() + kProjectFormat);
  }
  // The page shows the first nine tab columns and kinds; the tenth to
  // thirteenth keep what the project has.
  store::ParagraphFormat g = f;
  g.value36 = static_cast<std::uint8_t>(*wholeNumber(data.formatValues[0]));
  g.value37 = static_cast<std::uint8_t>(*wholeNumber(data.formatValues[1]));
  for (std::size_t i = 0; i < 9; ++i) {
    g.tabColumns[i] = static_cast<std::uint8_t>(*wholeNumber(data.tabColumns[i]));
    g.tabKinds[i] = static_cast<std::uint8_t>(*wholeNumber(data.tabKindHigh[i]) * 16 + *wholeNumber(data.tabKindLow[i]));
  }
  if (g.value36 != f.value36 || g.value37 != f.value37 || g.tabColumns != f.tabColumns || g.tabKinds != f.tabKinds) {
    store::encodeParagraphFormat(g, record(changed) + kProjectFormat);
    (void)store_.pushProjectFormat(slot_, 64);
  }
}

void ProjectProperties::applyFont() {
  store::ParagraphFormat f = store::decodeParagraphFormat(store_.projectRecord(slot_)->data() + kProjectFormat);
  bool changed = false;
  if (!sameIgnoringCase(data.fontName, f.font)) {
    f.font = data.fontName.substr(0, 31);
    store::encodeParagraphFormat(f, record(changed) + kProjectFormat);
    (void)store_.pushProjectFormat(slot_, 16);
    f = store::decodeParagraphFormat(store_.projectRecord(slot_)->data() + kProjectFormat);
  }
  const auto size = static_cast<std::uint8_t>(*wholeNumber(data.charSize));
  if (size != f.charSize) {
    f.charSize = size;
    store::encodeParagraphFormat(f, record(changed) + kProjectFormat);
    (void)store_.pushProjectFormat(slot_, 32);
  }
  // The main window is told of the font page (user+110, with the slot).
  if (changed && send_) (void)send_(Notice::kActiveChild);
}

void ProjectProperties::applyHeader() {
  const std::uint8_t* r = store_.projectRecord(slot_)->data();
  bool changed = false;
  const int stored = r[store::kProjectHeaderStyle];
  const bool kindChanged = data.headerKind != initial_.headerKind;
  // A reset changes the layout under an open header window as a new kind
  // does: the window goes rather than go on showing (and resizing) the
  // layout that was reset.
  const bool reset = data.resetLayout[0] || data.resetLayout[1];
  if ((kindChanged || reset) && closeHeaderWindow) closeHeaderWindow(slot_);
  // The kind is stored only when the person chose another one: a project
  // without a header style (0) shows column style on the page, and an OK
  // made for another page must not give it one.
  if (kindChanged && data.headerKind != stored && (data.headerKind == 1 || data.headerKind == 2)) {
    record(changed)[store::kProjectHeaderStyle] = static_cast<std::uint8_t>(data.headerKind);
  }
  for (int kind = 1; kind <= 2; ++kind) {
    if (!data.resetLayout[static_cast<std::size_t>(kind - 1)]) continue;
    r = store_.projectRecord(slot_)->data();
    const int ownKind = r[store::kProjectLayout + 1] > 1 ? 2 : 1;
    if (r[store::kProjectLayoutSet] != 0 && ownKind == kind) record(changed)[store::kProjectLayoutSet] = 0;
    const std::size_t at = store::kProjectLayout + (kind == 1 ? header::kColumnShapeOffset : header::kRowShapeOffset);
    if (dword(r + at) != 0) {
      std::uint8_t* w = record(changed);
      std::fill(w + at, w + at + 4, 0);
    }
  }
}

bool ProjectProperties::applyListOfContents() {
  const std::uint8_t* r = store_.projectRecord(slot_)->data();
  bool changed = false;
  std::uint8_t bits = r[store::kProjectLocOptions];
  for (std::size_t i = 0; i < 5; ++i) {
    const auto bit = static_cast<std::uint8_t>(1u << i);
    bits = static_cast<std::uint8_t>(data.locOptions[i] ? bits | bit : bits & ~bit);
  }
  if (bits != r[store::kProjectLocOptions]) record(changed)[store::kProjectLocOptions] = bits;
  const int number = static_cast<int>(*wholeNumber(data.locNumber));
  r = store_.projectRecord(slot_)->data();
  if (number != storedLocNumber(r)) {
    const std::string text = printed("%3.3d", number);
    std::uint8_t* w = record(changed);
    std::fill(w + store::kProjectLocNumber, w + store::kProjectLocNumber + 4, 0);
    std::copy(text.begin(), text.end(), w + store::kProjectLocNumber);
  }
  bool ok = true;
  if (data.topBytes) ok = storeLocFile(false, data.topFile, *data.topBytes) && ok;
  if (data.bottomBytes) ok = storeLocFile(true, data.bottomFile, *data.bottomBytes) && ok;
  return ok;
}

bool ProjectProperties::storeLocFile(bool bottom, const std::string& path, const std::string& bytes) {
  const std::uint32_t role = bottom ? store::kRoleLocBottom : store::kRoleLocTop;
  const int old = store_.findSectionByRole(slot_, role);
  if (old != store::kNoSection) {
    // The same file with the same contents is kept as it is.
    store::OpenOptions options;
    options.language = 2;
    options.dataOnly = true;
    std::string text;
    std::string chunk;
    if (store_.readSectionText(old, options, text, &chunk) == store::kStoreOk && chunk == path && text == bytes) {
      return true;
    }
  }
  // An empty file cannot be stored as a version: the project then has no
  // such file, as the person asked.
  if (bytes.empty()) {
    if (old != store::kNoSection && store_.removeSection(old) != store::kStoreOk) {
      ui_.messageBox(kCreateFailed, kButtonsOk, kIconError);
      return false;
    }
    return true;
  }
  if (old != store::kNoSection) {
    const int rc = store_.removeSection(old);
    if (rc != store::kStoreOk) {
      ui_.messageBox(kCreateFailed, kButtonsOk, kIconError);
      return false;
    }
  }
  store::SectionInfo info;
  info.role = role;
  info.sourceKind = store::kSourceUnknownForm;
  info.status = store::kStatusLocFile;
  info.versionDate = store::stampDate();
  info.versionTime = nowTime();
  const int added = store_.addSectionBuffer(slot_, info, bytes, path);
  if (added < 0) {
    if (old != store::kNoSection) (void)store_.restoreSection(old);
    ui_.messageBox(kCreateFailed, kButtonsOk, kIconError);
    return false;
  }
  return true;
}

}  // namespace kvt::app
