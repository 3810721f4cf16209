#include "convert/html_export.h"

#include <array>

#include "section/tab_format.h"

namespace kvt::convert {
namespace {

using section::kLayoutParagraph;
using section::kLayoutTable;
using section::kLayoutTitle;
using section::kLayoutWide;
using section::kNoAttributes;

constexpr std::string_view kDocumentStart = "<HTML><HEAD>";
constexpr std::string_view kTitleStart = "<TITLE>";
constexpr std::string_view kBodyStart =
    "\n</TITLE></HEAD><BODY><PRE style=\"font-family: Courier New; font-size: 8pt\">";
constexpr std::string_view kHeaderEnd = "</font></PRE>";
constexpr std::string_view kDocumentEnd = "</BODY></HTML>";

// Change marks of a comparison: removed master text, added section text.
constexpr std::string_view kRemovedStart = "<strike><font color=\"#800080\">";
constexpr std::string_view kRemovedEnd = "</font></strike>";
constexpr std::string_view kAddedStart = "<font color=\"#006600\"><strong><em>";
constexpr std::string_view kAddedEnd = "</em></strong></font>";

constexpr std::string_view kNbsp = "&nbsp;";
constexpr std::string_view kBreak = "<br>";
constexpr std::string_view kBlankLine = "&nbsp;<br>";

// ---- The two-column layout --------------------------------------------------

constexpr std::string_view kTable =
    "<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
    "style=\"font-family: Courier New; font-size: 8pt\">";
constexpr std::string_view kCellEnd = "    </td>";
constexpr std::string_view kEmptyCell = "    <td></td>";
constexpr std::string_view kRowEnd = "  </tr>";
constexpr std::string_view kTableEnd = "</table>";
constexpr std::string_view kRowStart = "  <tr>";
constexpr std::string_view kLeftCell = "    <td width=170 valign=top>";
constexpr std::string_view kEmptyLeftCell = "    <td width=170 valign=top></td>";
constexpr std::string_view kRightCell = "    <td>";
constexpr std::string_view kWideCell = "    <td valign=top>";

using Lines = std::vector<std::string_view>;

// The lines that take the page from layout state `from` to `to`: wide text
// (0) stands outside any table; a title or PART (1) opens a row in the left
// cell; a paragraph (2) goes to the right cell, opening a row with an empty
// left cell when needed; a table line (3) gets a row of one cell.
const Lines& layoutChange(int to, int from) {
  static const std::array<std::array<Lines, 4>, 4> kChanges = {{
      // to 0, wide
      {{{},
        {kCellEnd, kEmptyCell, kRowEnd, kTableEnd},
        {kCellEnd, kRowEnd, kTableEnd},
        {kCellEnd, kRowEnd, kTableEnd}}},
      // to 1, left cell
      {{{kTable, kRowStart, kLeftCell},
        {kCellEnd, kEmptyCell, kRowEnd, kRowStart, kLeftCell},
        {kCellEnd, kRowEnd, kRowStart, kLeftCell},
        {kCellEnd, kRowEnd, kTableEnd, kTable, kRowStart, kLeftCell}}},
      // to 2, right cell
      {{{kTable, kRowStart, kEmptyLeftCell, kRightCell},
        {kCellEnd, kRightCell},
        {},
        {kCellEnd, kRowEnd, kTableEnd, kTable, kRowStart, kEmptyLeftCell, kRightCell}}},
      // to 3, table line
      {{{kTable, kRowStart, kWideCell},
        {kCellEnd, kEmptyCell, kRowEnd, kTableEnd, kTable, kRowStart, kWideCell},
        {kCellEnd, kRowEnd, kTableEnd, kTable, kRowStart, kWideCell},
        {}}},
  }};
  static const Lines kNone;
  if (to < 0 || to > 3 || from < 0 || from > 3) return kNone;
  return kChanges[static_cast<std::size_t>(to)][static_cast<std::size_t>(from)];
}

// ---- Characters --------------------------------------------------------------

// DOS bytes 0x80 to 0x9D: accented letters and currency signs.
constexpr std::array<std::string_view, 30> kAccented = {
    "&Ccedil;", "&uuml;",  "&eacute;", "&acirc;", "&auml;",   "&agrave;", "&aring;", "&ccedil;",
    "&ecirc;",  "&euml;",  "&egrave;", "&iuml;",  "&icirc;",  "&igrave;", "&Auml;",  "&Aring;",
    "&Eacute;", "&aelig;", "&AElig;",  "&ocirc;", "&ouml;",   "&ograve;", "&ucirc;", "&ugrave;",
    "&yuml;",   "&Ouml;",  "&Uuml;",   "&cent;",  "&pound;",  "&yen;"};

// DOS bytes 0xA4 to 0xAA: the subscript digits 6 down to 0.
constexpr std::array<std::string_view, 7> kSubscripts = {
    "<sub>6</sub>", "<sub>5</sub>", "<sub>4</sub>", "<sub>3</sub>", "<sub>2</sub>", "<sub>1</sub>", "<sub>0</sub>"};

// DOS bytes 0xE4 to 0xE9: the superscript digits 4 to 9.
constexpr std::array<std::string_view, 6> kSuperscripts = {
    "<sup>4</sup>", "<sup>5</sup>", "<sup>6</sup>", "<sup>7</sup>", "<sup>8</sup>", "<sup>9</sup>"};

std::string repeated(std::string_view s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out.append(s);
  return out;
}

int flagsOf(int attributes) { return attributes == kNoAttributes ? 0 : attributes & 3; }

}  // namespace

std::string escapeHtmlText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        break;
    }
  }
  return out;
}

HTMLExport::HTMLExport() { setParagraphMode(0); }

int HTMLExport::emitPage(const section::MetaList& list, bool useLinks) {
  list_ = &list;
  setElements(&list);
  return emit(useLinks, 0);
}

void HTMLExport::writeStructure(std::string_view line) {
  const bool pending = suppressNext_;
  suppressNext_ = false;
  writeRaw(line);
  suppressNext_ = pending;
}

void HTMLExport::writeChangeStart(int state) {
  if (state == section::kOnlyOther) writeStructure(kRemovedStart);
  if (state == section::kOnlyThis) writeStructure(kAddedStart);
}

void HTMLExport::writeChangeEnd(int state) {
  if (state == section::kOnlyOther) writeStructure(kRemovedEnd);
  if (state == section::kOnlyThis) writeStructure(kAddedEnd);
}

// ---- Emit operations ----------------------------------------------------------

void HTMLExport::beginDocument() {
  writeStructure(kDocumentStart);
  std::string head(kTitleStart);
  head += escapeHtmlText(title_);
  head += kBodyStart;
  writeStructure(head);
  // A section whose header is missing or one empty line emits no header, so
  // nothing would end the preformatted block: the body would be laid out as
  // preformatted text. End it here instead, as a header would.
  const section::Element* first = list_ != nullptr ? list_->head() : nullptr;
  if (first == nullptr || first->kind != section::kKindHeader || first->text().empty()) {
    (void)headerClosing();
  }
}

void HTMLExport::endDocument() {
  // The open row and table are closed, so that the page ends as it began.
  if (outputFormat() != section::kTabsZir) setLayout(kLayoutWide);
  writeStructure(kDocumentEnd);
}

std::string HTMLExport::headerClosing() {
  writeStructure(kHeaderEnd);
  if (outputFormat() != section::kTabsZir) setLayout(kLayoutParagraph);
  return {};
}

void HTMLExport::setLayout(int state) {
  const Lines& lines = layoutChange(state, layout_);
  // A change mark never spans table cells: it is closed before the cell
  // ends and opened again in the new one (a PART heading's mark opens
  // before its row does).
  const int change = openChange_;
  if (!lines.empty() && change != 0) writeChangeEnd(change);
  for (const std::string_view line : lines) writeStructure(line);
  if (!lines.empty() && change != 0) writeChangeStart(change);
  layout_ = state;
}

void HTMLExport::beginItem(int code, int firstLine) {
  if (code >= 1 && code <= 10) {
    // Continuation lines of a level-1 paragraph stand at the next tab.
    const int level = (firstLine == 0 && code == 1) ? 2 : code;
    const int n = section::tabColumn(outputFormat(), level) - section::paragraphColumn(outputFormat());
    writeRaw(n > 1 ? repeated(kNbsp, n - 1) : std::string());
  } else if (code == section::kCodeBlnkPart || code == section::kCodeBlnkFull) {
    writeRaw(kBlankLine);
  }
}

std::string HTMLExport::convertChar(unsigned char byte) {
  if (byte < 0x20) return " ";
  switch (byte) {
    case 0x22: return "&quot;";
    case 0x26: return "&amp;";
    case 0x27: return "'";
    case 0x3C: return "&lt;";
    case 0x3E: return "&gt;";
    case 0x5B: return "<FONT COLOR=RED>[</FONT>";
    case 0x5D: return "<FONT COLOR=RED>]</FONT>";
    case 0xAB: return "&frac12;";
    case 0xAC: return "&frac14;";
    case 0xAD: return "<sub>9</sub>";
    case 0xAE: return "&laquo";
    case 0xAF: return "&raquo";
    case 0xB0:
    case 0xFF: return "&nbsp;";
    case 0xE0: return "<sup>0</sup>";
    case 0xE1: return "<sup>1</sup>";
    case 0xE2: return "<sup>-</sup>";
    // The plus-minus sign's entity is "&plusmn;"; a longer name would be
    // shown as typed.
    case 0xF1: return "&plusmn;";
    case 0xF6: return "&divide";
    case 0xF8: return "&deg;";
    case 0xFA: return "&middot;";
    case 0xFC: return "<sup>3</sup>";
    case 0xFD: return "<sup>2</sup>";
    default: break;
  }
  if (byte >= 0x80 && byte <= 0x9D) return std::string(kAccented[byte - 0x80]);
  if (byte >= 0xA0 && byte <= 0xA3) {
    static constexpr std::array<std::string_view, 4> kAcute = {"&aacute;", "&iacute;", "&oacute;", "&uacute;"};
    return std::string(kAcute[byte - 0xA0]);
  }
  if (byte >= 0xA4 && byte <= 0xAA) return std::string(kSubscripts[byte - 0xA4]);
  if (byte >= 0xE4 && byte <= 0xE9) return std::string(kSuperscripts[byte - 0xE4]);
  return std::string(1, static_cast<char>(byte));
}

int HTMLExport::changeAttributes(std::string& out, int current, int wanted, bool flush) {
  if (current == wanted) return wanted;
  const int from = flagsOf(current);
  const int to = flagsOf(wanted);
  bool cameOn = false;
  if ((from & section::kAttrUnderline) != 0 && (to & section::kAttrUnderline) == 0) {
    out += "</U>";
  } else if ((from & section::kAttrUnderline) == 0 && (to & section::kAttrUnderline) != 0) {
    out += "<U>";
    cameOn = true;
  }
  if ((from & section::kAttrBold) != 0 && (to & section::kAttrBold) == 0) {
    out += "</B>";
  } else if ((from & section::kAttrBold) == 0 && (to & section::kAttrBold) != 0) {
    out += "<B>";
    cameOn = true;
  }
  if (cameOn && flush) {
    writeRaw(out);
    out.clear();
  }
  return wanted;
}

void HTMLExport::beginMark(std::string& out, int code) {
  if (code == section::kCodeSpecNote) out += "<FONT COLOR=BLUE>";
  if (code == section::kCodeOption) out += "<FONT COLOR=RED>";
}

void HTMLExport::pushAttributes(std::string&, int current) { attributeStack_.push_back(current); }

int HTMLExport::popAttributes(std::string& out, int current) {
  int saved = kNoAttributes;
  if (!attributeStack_.empty()) {
    saved = attributeStack_.back();
    attributeStack_.pop_back();
  }
  if (current == kNoAttributes) {
    // The end of an item or group: its closing text is written without the
    // line end that would follow (only a coloured mark's "</FONT>").
    suppressNext_ = true;
    return kNoAttributes;
  }
  // The end of an attribute group inside a line (a header line with
  // attributes): the line itself must still be written, so nothing is
  // suppressed here.
  return changeAttributes(out, current, saved == kNoAttributes ? 0 : saved, false);
}

int HTMLExport::endMark(std::string& out, int code) {
  if (code == section::kCodeSpecNote || code == section::kCodeOption) {
    out += "</FONT>";
    return 1;
  }
  return 0;
}

void HTMLExport::beginChange() {
  const section::Element* e = currentElement();
  const int state = e != nullptr ? e->matchState : 0;
  if (state != section::kOnlyOther && state != section::kOnlyThis) return;
  writeChangeStart(state);
  openChange_ = state;
}

void HTMLExport::endChange() {
  if (openChange_ == 0) return;
  writeChangeEnd(openChange_);
  openChange_ = 0;
}

void HTMLExport::resetAttributes(std::string& out, int current) { changeAttributes(out, current, 0, false); }

void HTMLExport::titleLineBreak(std::string&) { suppressNext_ = true; }

void HTMLExport::afterNumber(std::string& out, int numberLength) {
  if (numberLength < 4) out += repeated(kNbsp, 4 - numberLength);
}

void HTMLExport::endLine(std::string& out) { out += kBreak; }

void HTMLExport::endItem(std::string& out) { out += kBreak; }

void HTMLExport::beginPartName(std::string&) { suppressNext_ = true; }

void HTMLExport::pageNumber(int page, std::string& out) { out += std::to_string(page); }

std::vector<std::string> elementListToHtml(const section::MetaList& list, bool useLinks,
                                           std::string_view pageTitle) {
  HTMLExport exporter;
  exporter.setPageTitle(pageTitle);
  exporter.emitPage(list, useLinks);
  return exporter.takeOutput();
}

}  // namespace kvt::convert
