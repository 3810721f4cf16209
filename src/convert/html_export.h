// `HTMLExport`: a section as an HTML page for the browser view, emitted from
// its element list. The header is preformatted text; the body is a table of
// two columns (article titles left, paragraphs right) in an 8-point
// monospaced font; spec notes are blue, option brackets red; elements that
// a comparison found added are green, bold and italic, those it found
// removed struck through in purple.
//
// Usage: construct, optionally setOutputFormat(1) for one column and
// setPageTitle, then emitPage(list, useLinks); take output(): one entry per
// line of the page (one entry, the page's second, holds an LF of its own).
// The exporter is made for one page; the list must outlive emitPage.
//
// Bytes of the section are DOS bytes: the accented letters, fractions,
// sub- and superscript digits and hard spaces of the editor's character set
// become entities or markup (see convertChar); other bytes above 0x7F are
// written as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "section/doc_export_meta_emission.h"

namespace kvt::convert {

class HTMLExport : public section::DocExportMetaEmission {
 public:
  HTMLExport();

  // Text for the page's TITLE element (Windows-1252); empty by default.
  // Markup characters are escaped.
  void setPageTitle(std::string_view title) { title_.assign(title); }

  // Emits the page for `list`. With `useLinks` an element that has a link
  // is shown as its linked element (the other-language display). Returns 1.
  int emitPage(const section::MetaList& list, bool useLinks);

  // Emit operations written as HTML (see html_export.cpp).
  void beginDocument() override;
  void endDocument() override;
  std::string headerClosing() override;
  void setLayout(int state) override;
  void beginItem(int code, int firstLine) override;
  std::string convertChar(unsigned char byte) override;
  int changeAttributes(std::string& out, int current, int wanted, bool flush) override;
  void beginMark(std::string& out, int code) override;
  void pushAttributes(std::string& out, int current) override;
  int popAttributes(std::string& out, int current) override;
  int endMark(std::string& out, int code) override;
  void beginChange() override;
  void endChange() override;
  void resetAttributes(std::string& out, int current) override;
  void titleLineBreak(std::string& out) override;
  void afterNumber(std::string& out, int numberLength) override;
  void endLine(std::string& out) override;
  void endItem(std::string& out) override;
  void beginPartName(std::string& out) override;
  void pageNumber(int page, std::string& out) override;

 private:
  // Writes a line of page structure (table rows, change marks); a pending
  // suppression is kept for the text it was meant for.
  void writeStructure(std::string_view line);
  void writeChangeStart(int state);
  void writeChangeEnd(int state);

  std::string title_;
  const section::MetaList* list_ = nullptr;
  std::vector<int> attributeStack_;
  int layout_ = section::kLayoutWide;  // state of the last setLayout
  int openChange_ = 0;                 // match state whose change mark is open (4 or 5), else 0
};

// The page for an element list, one output line per entry: HTMLExport with
// the two-column layout.
std::vector<std::string> elementListToHtml(const section::MetaList& list, bool useLinks,
                                           std::string_view pageTitle = {});

// `text` with the characters that are markup in HTML escaped.
std::string escapeHtmlText(std::string_view text);

}  // namespace kvt::convert
