// Prints a section as it is laid out: monospaced at the section's columns,
// bold and underline from the attribute lines, the header on every page
// with its page field numbered, the page range, separator page and
// floating footer of the print options. To any QPrinter: the CUPS default
// printer or a PDF file.
#pragma once

#include <QString>
#include <vector>

#include "page_layout.h"

class QPrinter;

namespace kvt::sectioneditor {

struct PrintJob {
  std::vector<EditLine> lines;
  int headerLines = 0;
  PageGeometry geometry;
  PrintOptions options;
  QString title;  // for the separator page: section and project
};

// Prints the job; returns the number of pages printed (0 when the page
// range holds none), -1 when the printer could not be started.
int printSection(QPrinter& printer, const PrintJob& job);

}  // namespace kvt::sectioneditor
