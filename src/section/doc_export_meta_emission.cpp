/*
 * Replays a stored element list through the same emit operations that direct parsing calls. `emit`
 * picks a handler by kind and keeps the element in `current_`, where the title and item handlers
 * read it. With `editorMode` 0, title, item and table texts are padded to their attributes;
 * otherwise lengths stay as stored and table lines get a tab level. Texts are split into views, so
 * the elements must stay unchanged during the walk.
 */
#include "section/doc_export_meta_emission.h"

#include "section/classify.h"
#include "section/tab_format.h"

namespace kvt::section {
namespace {

// A text without attributes stores an empty attribute text, which splits into one empty line. Of
// three text lines, the second and third then have no partner and get an empty view.
std::string_view lineAt(const std::vector<std::string_view>& lines, std::size_t i) {
  return i < lines.size() ? lines[i] : std::string_view();
}

}  // namespace

int DocExportMetaEmission::emit(bool useLinks, int editorMode) {
  if (elements_ == nullptr) return 0;
  beginDocument();
  for (const Element& listed : *elements_) {
    // The linked element replaces the listed one whole, so its kind picks the case below.
    const Element& e = (useLinks && listed.link != nullptr) ? *listed.link : listed;
    current_ = &e;
    switch (static_cast<ElementKind>(e.kind)) {
      case kKindHeader:
        if (!e.text().empty()) {
          emitHeader(splitLines(e.text()), splitLines(e.textAttributes()), editorMode == 0);
        }
        break;
      case kKindRtTbl:
      case kKindTable:
        emitTable(e, editorMode);
        break;
      case kKindTitle:
        emitTitle(editorMode);
        break;
      case kKindPart:
        beginChange();
        emitPart(e.text(), e.textAttributes());
        endChange();
        break;
      case kKindBlnkPart:
        beginItem(kCodeBlnkPart, 0);
        blankLine();
        break;
      case kKindBlnkFull:
        beginItem(kCodeBlnkFull, 0);
        blankLine();
        break;
      case kKindSpecNote:
      case kKindPara:
        emitItem(editorMode);
        break;
      case kKindFooter:
      case kKindUnused1:
      case kKindNone:
      case kKindUnused2:
      case kKindGoLToR:
      case kKindGoWToR:
      case kKindGoRToL:
      case kKindGoLToL:
      case kKindGoLWoL:
      case kKindGoRToW:
      case kKindGoLToW:
      case kKindBody:
      case kKindOption:
      case kKindUnused5:
      case kKindUndefined:
      case kKindStartMatch:
      case kKindEndMatch:
      case kKindMatch:
      case kKindAdded:
      case kKindDeleted:
      case kKindMoved:
      case kKindExpd:
      case kKindLfMr:
      case kKindRtMr:
      case kKindRPar:
        break;
    }
  }
  current_ = nullptr;
  endDocument();
  return 1;
}

void DocExportMetaEmission::emitTable(const Element& e, int editorMode) {
  const bool rightTable = e.kind == kKindRtTbl;
  const int code = rightTable ? kCodeRtTbl : kCodeTable;
  const auto lines = splitLines(e.text());
  const auto attributes = splitLines(e.textAttributes());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view text = lines[i].substr(0, kMaxLineText);
    std::string_view attrs = lineAt(attributes, i);
    // Skipping before pushAttributes leaves nothing open, and `i` still advances, so attribute
    // lines stay in step.
    if (editorMode == 0 && isDirective(text)) continue;  // layout directives are not shown

    std::string out;
    pushAttributes(out, kNoAttributes);
    applyLayout(kLayoutTable);
    beginChange();
    if (paragraphMode() == 1) beginItem(kCodeBlnkFull, 0);
    if (editorMode != 0) {
      // The editor format keeps tab levels: the line is cut at the tab
      // column its text reaches and written with that level byte.
      int level = 0;
      if (rightTable) {
        level = 1;
      } else {
        const int first = firstNonBlankFrom(text, 1);
        // The last tab column at or left of the text wins. With tabs at 5, 9 and 13 and text from
        // column 10, the level ends as 2; a blank line stays at 0.
        for (int k = 1; k <= 11 && first != 0; ++k) {
          const int column = tabColumn(outputFormat(), k);
          if (column != 0 && column <= first) level = k;
        }
      }
      if (level != 0) {
        // A right-column entry may carry its indentation already; only
        // blanks are ever cut.
        const int column = tabColumn(outputFormat(), level);
        const int first = firstNonBlankFrom(text, 1);
        // `cut` is the first column kept. With a tab at 9, text from column 12 loses eight blanks
        // and keeps three, while text from column 4 loses just its three.
        const int cut = first == 0 ? column : std::min(column, first);
        text = fromColumn(text, cut);
        attrs = fromColumn(attrs, cut);
      }
      LineRecord record;
      record.level = static_cast<std::uint8_t>(level);
      record.setText(text);
      record.attributeByte = static_cast<std::uint8_t>(kAttributeLineFirst + level);
      record.setAttributes(attrs);
      renderLine(text, attrs, out, true, 0, code, &record);
    } else {
      // Hard layout: every space becomes the fixed space.
      std::string hardText(text), hardAttrs(attrs);
      for (auto& c : hardText) {
        if (c == ' ') c = static_cast<char>(kFixedSpace);
      }
      for (auto& c : hardAttrs) {
        if (c == ' ') c = static_cast<char>(kFixedSpace);
      }
      renderLine(hardText, hardAttrs, out, true, kFixedSpace, code);
    }
    closeItem(kCodeNoMark);
    endChange();
  }
}

void DocExportMetaEmission::emitTitle(int editorMode) {
  const Element& e = *current_;
  std::string out;
  pushAttributes(out, kNoAttributes);
  applyLayout(kLayoutTitle);
  beginChange();
  beginItem(0, 0);
  beginTitle(out);

  std::string number(e.number());
  const std::string_view numberAttrs = e.numberAttributes();
  // The gap is added only when the attributes are no longer than the number: "1.2" with a gap of 3
  // becomes six characters. With five attribute characters it is padded to five instead.
  if (number.size() >= numberAttrs.size()) {
    number.append(e.titleGap, ' ');
  } else {
    number.resize(numberAttrs.size(), ' ');
  }
  const unsigned char pad = editorMode != 0 ? 0 : kFixedSpace;
  if (!number.empty()) {
    // The default writeRaw clears this flag as it skips one write, so it must be set anew for each
    // line to be suppressed.
    if (editorMode != 0) suppressNext_ = true;
    renderLine(number, numberAttrs, out, false, pad, kCodeTitle);
  }
  const auto lines = splitLines(e.text());
  const auto attributes = splitLines(e.textAttributes());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    renderLine(lines[i], lineAt(attributes, i), out, false, pad, kCodeTitle);
    // renderLine has emptied `out`, so the write below carries just the line break.
    titleLineBreak(out);
    writeRaw(out);
    out.clear();
  }
  closeItem(kCodeNoMark);
  endChange();
}

void DocExportMetaEmission::emitItem(int editorMode) {
  const Element& e = *current_;
  const int code = e.code;
  std::string out;
  pushAttributes(out, kNoAttributes);
  applyLayout(kLayoutParagraph);
  beginChange();
  beginMark(out, code);
  beginItem(code, 1);
  // A plain space, unlike the fixed space used for titles, lets renderLine turn an attributed pad
  // in the last column into a hard space, which keeps a trailing underline.
  const unsigned char pad = editorMode != 0 ? 0 : ' ';
  if (e.kind == kKindPara && !e.number().empty()) {
    if (editorMode != 0) suppressNext_ = true;
    renderLine(e.number(), e.numberAttributes(), out, false, pad, code);
    // What this adds stays in `out` and goes ahead of the first text line.
    afterNumber(out, static_cast<int>(e.number().size()));
    endText(out);
  }
  const auto lines = splitLines(e.text());
  const auto attributes = splitLines(e.textAttributes());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && paragraphMode() == 0) beginItem(code, 0);
    if (editorMode != 0) suppressNext_ = true;
    renderLine(lines[i], lineAt(attributes, i), out, true, pad, code);
  }
  closeItem(code);
  endChange();
}

}  // namespace kvt::section
