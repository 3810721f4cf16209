// `WordExport`: the RTF exporter. It runs the section parser in direct mode
// and writes each emit operation as RTF control words, so that a word
// processor shows the fixed-column section on a page: Courier New 12 pt, one
// paragraph style per level, a two-cell table row per article, and the
// section header as the page header with a live page-number field.
//
// Usage: construct, setBuffer, optionally setTabFormat / setOutputFormat /
// setMirrorMargins, run(true), then take the output list: one RTF line per
// entry, written to a file one entry per file line. The exporter is made for
// one run. Its output is plain ASCII: every byte above 0x7F is written as an
// RTF hexadecimal escape of its Windows-1252 code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "section/doc_export.h"

namespace kvt::convert {

// Highest paragraph level that has a paragraph style of its own.
inline constexpr int kRtfStyleLevels = 10;

// Indents of one paragraph level's style, in twips from the left edge of the
// right-hand table cell.
struct RtfLevelStyle {
  int firstLine = 0;   // written negated as "\fi" when not 0
  int leftIndent = 0;  // "\li"
  int tab = 0;         // "\tx": where the text after a paragraph number starts
};

class WordExport : public section::DocExport {
 public:
  WordExport();

  // Adds "\margmirror" to the section's margins (the export option).
  void setMirrorMargins(bool on) { mirrorMargins_ = on; }

  // The style of paragraph level 1..kRtfStyleLevels for the current output
  // format (ZIR format: one column; any other: the two-column layout).
  RtfLevelStyle levelStyle(int level) const;

  // Emit operations written as RTF (see word_export.cpp).
  void beginDocument() override;
  void endDocument() override;
  void beginHeader() override;
  std::string headerClosing() override;
  void adjustHeaderLine(std::string& out, bool hasAttributes) override;
  void setLayout(int state) override;
  void beginItem(int code, int firstLine) override;
  std::string convertChar(unsigned char byte) override;
  int changeAttributes(std::string& out, int current, int wanted, bool flush) override;
  void pushAttributes(std::string& out, int current) override;
  int popAttributes(std::string& out, int current) override;
  void endText(std::string& out) override;
  void resetAttributes(std::string& out, int current) override;
  void titleLineBreak(std::string& out) override;
  void afterNumber(std::string& out, int numberLength) override;
  void endItem(std::string& out) override;
  void beginPartName(std::string& out) override;
  void beginTitle(std::string& out) override;
  void afterHeaderLine() override;
  void blankLine() override;
  void pageNumber(int page, std::string& out) override;

 private:
  // "\intbl" in the two-column layout, where paragraphs lie in table cells;
  // empty in one-column output.
  std::string_view inTableMarker() const;
  // Writes "\pard\plain\nowidctlpar" with the in-table marker: the empty
  // paragraph that holds a cell or row end.
  void writeCellParagraph();

  bool mirrorMargins_ = false;
  int previousLayout_ = section::kLayoutWide;  // layout state of the last setLayout
};

// The RTF document for a section text, one output line per entry: the
// exporter in tab format 0 and output format 0, run with its first line
// dropped (the caller hands over the text that should lose it). Empty when
// the text ends before its header, so that no truncated document is written.
std::vector<std::string> sectionToRtf(std::string_view text, bool mirrorMargins);

}  // namespace kvt::convert
