#include "convert/word_export.h"

#include "section/char_table.h"
#include "section/element.h"
#include "section/line_reader.h"
#include "section/tab_format.h"

namespace kvt::convert {
namespace {

using section::kLayoutParagraph;
using section::kLayoutTitle;
using section::kLayoutWide;

// One column of section text is 140 twips wide (Courier New 12 pt, 10
// characters to the inch at 1440 twips); text starts 20 twips into its cell.
constexpr int kTwipsPerColumn = 140;
constexpr int kCellPadding = 20;
// Taken off every level's first-line value, so that a level whose number
// stands at its own tab still gets a small hanging indent.
constexpr int kHangingAdjust = 16;

// The empty cell and row ends and the row definition of the two-column
// layout: titles in a left cell from 144 to 3312 twips, paragraphs in a
// right cell up to 10224 twips.
constexpr std::string_view kCellEnd = "{\\cell}";
constexpr std::string_view kRowEnd = "{\\row}";
constexpr std::string_view kRowDefinition = "\\trowd \\trleft144 \\cellx3312\\cellx10224";

constexpr std::string_view kDocumentStart[] = {
    "{\\rtf1\\ansi \\deff11\\deflang1033",
    "{\\fonttbl{\\f11\\fmodern\\fcharset0\\fprq1 Courier New;}}",
    "{\\stylesheet{\\widctlpar \\f4\\fs20 \\snext0 Normal;}",
    "{\\*\\cs10 \\additive Default Paragraph Font;}",
    "{\\s18\\nowidctlpar \\f11 \\sbasedon0\\snext18 SpecNote;}",
    "{\\s19\\nowidctlpar \\f11\\fs24 \\sbasedon0\\snext19 Title;}",
    "{\\s20\\nowidctlpar \\f11 \\sbasedon0\\snext20 Other;}",
};
constexpr std::string_view kDocumentStyleEnd[] = {
    "{\\s31\\nowidctlpar \\f11\\fs24 \\sbasedon0\\snext31 KVTHdr;}",
    "{\\s32\\nowidctlpar \\f11\\fs24 \\sbasedon0\\snext32 PartName;}}",  // closes the style sheet
};

// Paragraph style numbers: level k is style 20 + k.
constexpr int kLevelStyleBase = 20;

// Header lines are at most 72 columns wide (see adjustHeaderLine).
constexpr std::size_t kHeaderAttributeCut = 74;
constexpr std::size_t kHeaderWidth = 72;

}  // namespace

WordExport::WordExport() { setParagraphMode(1); }

RtfLevelStyle WordExport::levelStyle(int level) const {
  if (level < 1 || level > kRtfStyleLevels) return {};
  // One-column output measures from the left margin with the ZIR columns;
  // the two-column layout from the paragraph column of the KVT format, which
  // is the left edge of the right-hand cell.
  const bool oneColumn = outputFormat() == section::kTabsZir;
  const int format = oneColumn ? section::kTabsZir : section::kTabsKvt;
  const int origin = oneColumn ? 0 : section::paragraphColumn(section::kTabsKvt);
  auto column = [&](int k) { return section::tabColumn(format, k); };
  auto twips = [&](int c) { return (c - origin) * kTwipsPerColumn + kCellPadding; };

  // Level 1 hangs its number from the paragraph column to the next tab;
  // deeper levels start at their own tab with the number in the indent.
  const int hang = level == 1 ? 1 : 0;
  RtfLevelStyle s;
  s.leftIndent = twips(column(level + hang));
  s.firstLine = (column(level + hang) - column(level)) * kTwipsPerColumn - kHangingAdjust;
  s.tab = twips(column(level + 1));
  return s;
}

std::string_view WordExport::inTableMarker() const {
  return outputFormat() == section::kTabsZir ? std::string_view() : std::string_view("\\intbl");
}

void WordExport::writeCellParagraph() {
  std::string line = "\\pard\\plain\\nowidctlpar";
  line += inTableMarker();
  writeRaw(line);
}

// ---- Document, section and page header ------------------------------------

void WordExport::beginDocument() {
  previousLayout_ = kLayoutWide;
  for (const std::string_view line : kDocumentStart) writeRaw(line);
  for (int level = 1; level <= kRtfStyleLevels; ++level) {
    const RtfLevelStyle s = levelStyle(level);
    std::string line = "{\\s" + std::to_string(kLevelStyleBase + level);
    if (s.firstLine != 0) line += "\\fi" + std::to_string(-s.firstLine);
    line += "\\li" + std::to_string(s.leftIndent) + "\\nowidctlpar\\tx" + std::to_string(s.tab) +
            " \\f11 \\fs24 \\sbasedon0\\snext" + std::to_string(kLevelStyleBase + level) + " P" +
            std::to_string(level) + ";}";
    writeRaw(line);
  }
  for (const std::string_view line : kDocumentStyleEnd) writeRaw(line);
}

void WordExport::endDocument() {
  // Close an open table row, then end the last paragraph and the section.
  applyLayout(kLayoutWide);
  beginItem(section::kCodeBlnkFull, 0);
  writeRaw("{\\par}");
  writeRaw("\\sect}");
}

void WordExport::beginHeader() {
  std::string margins = "\\margl1440\\margr504\\margt864\\margb864 \\widowctrl\\ftnbj\\aenddoc";
  if (mirrorMargins_) margins += "\\margmirror";
  writeRaw(margins);
  // "dntblnsbdb": blanks keep the width of every other character of the
  // monospaced font. Without it a reader may balance single-byte text and
  // narrow runs of blanks (LibreOffice does), so that full-width header
  // lines wrap and table columns leave their underlines.
  writeRaw("\\aftnnar\\notabind\\wraptrsp\\transmf\\truncatefontheight\\subfontbysize\\dntblnsbdb");
  writeRaw("\\hyphcaps0 \\fet0\\sectd \\psz1\\linex0\\headery864\\footery864");
  writeRaw("{\\header \\pard\\plain \\s31 \\ri0\\nowidctlpar \\f11\\fs24");
}

std::string WordExport::headerClosing() {
  // An empty one-point paragraph ends the header; the final brace closes
  // the header group.
  return "\\pard \\sl-240\\slmult0\\nowidctlpar {\\f11 \\par }}";
}

void WordExport::adjustHeaderLine(std::string& out, bool hasAttributes) {
  if (hasAttributes) {
    // An attributed line loses the one character at index 74 of the built
    // text, control words counted: the group brace and the attribute switch
    // in front of a full-width line push its last column past the header
    // width.
    if (out.size() > kHeaderAttributeCut) out.erase(kHeaderAttributeCut, 1);
    return;
  }
  // A plain line that fills the header width and ends in blanks loses the
  // blanks, so that the word processor does not wrap it.
  if (out.size() == kHeaderWidth && out.back() == ' ') {
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
}

void WordExport::afterHeaderLine() { writeRaw("\\par"); }

void WordExport::pageNumber(int page, std::string& out) {
  // The text before the field goes out as it is; the field shows the page
  // number the exporter was given until the word processor updates it.
  writeRaw(out);
  out = "{\\field {\\*\\fldinst {\\f11 PAGE }}{\\fldrslt {\\f11\\lang1024 " + std::to_string(page) + "}}}";
}

// ---- Table rows and paragraphs ---------------------------------------------

void WordExport::setLayout(int state) {
  const int previous = previousLayout_;
  previousLayout_ = state;

  // Ends the open row: the cell in use, an empty right cell when the row
  // ended in its left cell, then the row itself.
  auto closeRow = [&] {
    writeCellParagraph();
    writeRaw(kCellEnd);
    if (previous == kLayoutTitle) {
      writeCellParagraph();
      writeRaw(kCellEnd);
    }
    writeCellParagraph();
    writeRaw(kRowEnd);
  };

  switch (state) {
    case kLayoutWide:
      if (previous == kLayoutTitle || previous == kLayoutParagraph) closeRow();
      break;
    case kLayoutTitle:
      // A new article; the row of the one before closes, and its
      // definition stays in force for the new row.
      if (previous == kLayoutWide) {
        writeRaw(kRowDefinition);
      } else if (previous == kLayoutTitle || previous == kLayoutParagraph) {
        closeRow();
      }
      break;
    case kLayoutParagraph:
      if (previous == kLayoutWide) {
        // Paragraphs without a title: a row with an empty left cell.
        writeRaw(kRowDefinition);
        writeCellParagraph();
        writeRaw(kCellEnd);
      } else if (previous == kLayoutTitle) {
        writeCellParagraph();
        writeRaw(kCellEnd);
      }
      break;
    default:
      break;
  }
}

void WordExport::beginItem(int code, int /*firstLine*/) {
  std::string line;
  if (code == 0 || code == section::kCodeBlnkPart) {
    // PART heading, article title, or a blank beside them.
    line = "\\pard\\plain\\s19\\nowidctlpar";
    line += inTableMarker();
  } else if (code >= 1 && code <= kRtfStyleLevels) {
    const RtfLevelStyle s = levelStyle(code);
    line = "\\pard\\plain\\s" + std::to_string(kLevelStyleBase + code);
    if (s.firstLine != 0) line += "\\fi" + std::to_string(-s.firstLine);
    line += "\\li" + std::to_string(s.leftIndent) + "\\nowidctlpar";
    line += inTableMarker();
    line += "\\tx" + std::to_string(s.tab);
  } else if (code == section::kCodeBlnkFull) {
    // Free text runs across the page, never in a cell.
    line = "\\pard\\plain\\s20\\nowidctlpar";
  } else if (code == section::kCodeSpecNote) {
    line = "\\pard\\plain\\s18\\nowidctlpar";
    line += inTableMarker();
  } else {
    return;
  }
  writeRaw(line);
}

void WordExport::endItem(std::string& out) { out += "\\par"; }
void WordExport::blankLine() { writeRaw("{\\par}"); }
void WordExport::beginPartName(std::string& out) { out += "\\s32\\f11\\fs24"; }
void WordExport::beginTitle(std::string& out) { out += "\\f11\\fs24 "; }
void WordExport::titleLineBreak(std::string& out) { out += "\\line"; }
void WordExport::afterNumber(std::string& out, int /*numberLength*/) { out += "\\tab"; }
// Each rendered line ends in a space, so that the words of two section
// lines joined into one paragraph stay apart.
void WordExport::endText(std::string& out) { out += ' '; }

// ---- Characters and attributes ---------------------------------------------

std::string WordExport::convertChar(unsigned char byte) {
  if (byte <= 0x20) return " ";  // tabs and control bytes print as blanks
  if (byte == '\\' || byte == '{' || byte == '}') return std::string{'\\', static_cast<char>(byte)};
  if (byte < 0x80) return std::string(1, static_cast<char>(byte));
  if (byte == section::kHardSpace) return "\\~";
  // Every other DOS byte goes out as its Windows code, so that the document
  // stays ASCII whatever the reader's code page.
  static constexpr char kHex[] = "0123456789abcdef";
  const unsigned char win = section::convertDosToWindows(byte);
  return std::string{'\\', '\'', kHex[win >> 4], kHex[win & 0x0F]};
}

int WordExport::changeAttributes(std::string& out, int current, int wanted, bool flush) {
  if (current == wanted) return wanted;
  // "No attributes" on the stack counts as plain text.
  const int from = current == section::kNoAttributes ? 0 : current;
  const int to = wanted == section::kNoAttributes ? 0 : wanted;
  auto has = [](int flags, int bit) { return (flags & bit) != 0; };
  // With `flush` (the first column of a rendered piece) the switch-on goes
  // out on its own line ahead of the text.
  auto flushLine = [&] {
    if (!flush) return;
    writeRaw(out);
    out.clear();
  };
  if (has(from, section::kAttrUnderline) && !has(to, section::kAttrUnderline)) out += "\\ul0 ";
  if (has(from, section::kAttrBold) && !has(to, section::kAttrBold)) out += "\\b0 ";
  if (!has(from, section::kAttrUnderline) && has(to, section::kAttrUnderline)) {
    out += "\\ul ";
    flushLine();
  }
  if (!has(from, section::kAttrBold) && has(to, section::kAttrBold)) {
    out += "\\b ";
    flushLine();
  }
  return wanted;
}

void WordExport::pushAttributes(std::string& out, int /*current*/) { out += '{'; }

int WordExport::popAttributes(std::string& out, int current) {
  out += '}';
  return current;
}

void WordExport::resetAttributes(std::string& out, int /*current*/) { out += "\\plain"; }

// ---- Whole section ---------------------------------------------------------

std::vector<std::string> sectionToRtf(std::string_view text, bool mirrorMargins) {
  WordExport exporter;
  exporter.setBuffer(text);
  exporter.setTabFormat(section::kTabsKvt);
  exporter.setOutputFormat(section::kTabsKvt);
  exporter.setMirrorMargins(mirrorMargins);
  if (exporter.run(true) == 0) return {};
  return exporter.takeOutput();
}

}  // namespace kvt::convert
