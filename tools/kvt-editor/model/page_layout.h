// How a section is laid out on paper: the same monospaced columns as on
// screen, the header block at the top of every page with its page field
// numbered, "$page" as a page break, directives not printed, and the lines
// after "$foot" as the floating footer. The printer and the page count the
// editor reports with a save both use this layout.
#pragma once

#include <string>
#include <vector>

#include "section_document.h"

namespace kvt::sectioneditor {

// Paper and text geometry, in hundredths of an inch.
struct PageGeometry {
  int pageWidth = 850;   // Letter
  int pageHeight = 1100;
  int marginLeft = 25, marginTop = 25, marginRight = 25, marginBottom = 25;
  int lineLength = 660;  // width of the text's columns
  int columns = 72;

  // Width of one character in points, and the line height (twice that:
  // a monospaced font is 0.6 of its size wide and set 1.2 of its size apart).
  double charWidthPt() const { return lineLength * 0.72 / columns; }
  double lineHeightPt() const { return 2.0 * charWidthPt(); }
  // Lines that fit between the top and bottom margins (at least 4).
  int linesPerPage() const;
  // The character size the editor reports: the character width in tenths
  // of a point.
  int characterSize() const;
};

struct PrintOptions {
  bool separatorPage = false;  // a title page before the section
  bool floatingFooter = false; // the "$foot" lines at the foot of every page
  int firstPage = 0;           // 0: from the first
  int lastPage = 0;            // 0: to the last
};

// One printed line: its editor line (for bold and underline) and its text.
struct PrintedLine {
  int source = -1;   // index into the lines; -1 for a line made here
  std::string text;  // DOS bytes, full line
};

struct PrintedPage {
  int number = 0;    // page number (1-based)
  std::vector<PrintedLine> lines;
  std::vector<PrintedLine> footer;  // floating footer, bottom of the page
};

// Lays the section out. The header block (the first `headerLines` lines)
// heads every page; "PAGE n" in it gets the page number.
std::vector<PrintedPage> layoutPages(const std::vector<EditLine>& lines, int headerLines, const PageGeometry& geometry,
                                     const PrintOptions& options);

// The pages to print from a layout, by the page range of the options.
std::vector<PrintedPage> pagesInRange(const std::vector<PrintedPage>& pages, const PrintOptions& options);

// A header line with its page field ("PAGE", spaces, a digit; any case)
// given the page number.
std::string numberedHeaderLine(std::string_view line, int page);

// The data of a save reply: the page count in 4 digits, the line length
// in 3 and the character size in 3.
std::string saveReplyData(int pageCount, const PageGeometry& geometry);

}  // namespace kvt::sectioneditor
