// kvt rtf: a section text file as an RTF document.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "cli.h"
#include "cmd_common.h"
#include "convert/word_export.h"
#include "section/section_file_kind.h"
#include "store/project_format.h"

namespace kvt::cli {

// Renders one section text file as an RTF document. The option parser fills a small record; runRtf
// then reads the file whole, checks its length and kind, strips the signature line if there is one
// and hands the rest to the converter. The lines that come back are joined in memory before
// anything is written, so a refused input leaves standard output and the output file untouched.
// Messages go to the error stream, and the exit code tells bad usage from failure.
const std::string_view kRtfHelp =
    "Usage: kvt rtf SECTIONFILE [-o OUT.rtf] [--mirror-margins]\n"
    "\n"
    "Turns a section text file, as the section editor stores it, into an RTF\n"
    "document for a word processor: Courier New 12 pt, one paragraph style per\n"
    "paragraph level (P1 to P10), each article as a table row with its title\n"
    "in the left cell and its paragraphs in the right cell, and the section\n"
    "header as the page header with a page-number field. As in the project's\n"
    "export, the signature line and the stored line after it (the identifier\n"
    "line of a converted master) are left out. Lines end in CR LF.\n"
    "\n"
    "Options:\n"
    "  -o OUT.rtf        write the document to OUT.rtf (written whole, through a\n"
    "                    temporary file) instead of standard output\n"
    "  --mirror-margins  mirror the left and right margins on facing pages\n"
    "  --help            show this text\n"
    "\n"
    "Exit status: 0 success, 1 the file cannot be read, is not a section text\n"
    "or cannot be written, 2 bad usage.\n";

namespace {

// An empty string means "not given": for `file` that is a usage error, for `output` it selects
// standard output.
struct RtfOptions {
  std::string file;
  std::string output;
  bool mirrorMargins = false;
};

// Returns kExitOk, or kExitUsage with a message in `error`; `help` is set
// when help was asked for.
int parseRtfOptions(const std::vector<std::string>& args, RtfOptions& o, bool& help, std::string& error) {
  help = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Returns before the operand check at the end, so help works without SECTIONFILE. Arguments to
    // its left have already been checked by then.
    if (a == "--help" || a == "-h") {
      help = true;
      return kExitOk;
    }
    if (a == "--mirror-margins") {
      o.mirrorMargins = true;
    } else if (a == "-o") {
      if (i + 1 >= args.size()) {
        error = "-o needs a value";
        return kExitUsage;
      }
      // Takes the next argument whatever it looks like: in "-o --help x.kvt" the output is named
      // "--help" and no help is shown.
      o.output = args[++i];
    } else if (!takeFileOperand(a, o.file, "SECTIONFILE", error)) {
      return kExitUsage;
    }
  }
  if (o.file.empty()) {
    error = "no SECTIONFILE given";
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace

int runRtf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  RtfOptions o;
  bool help = false;
  std::string error;
  if (parseRtfOptions(args, o, help, error) != kExitOk) {
    return usage(err, "rtf", error);
  }
  if (help) {
    out << kRtfHelp;
    return kExitOk;
  }

  std::string text;
  if (!readFile(o.file, text, error)) {
    err << "kvt rtf: " << error << "\n";
    return kExitFailure;
  }
  // Tested ahead of the kind detection, which therefore gets at least kMinSectionFileBytes bytes.
  if (text.size() < section::kMinSectionFileBytes) {
    err << "kvt rtf: '" << o.file << "' is not a section text: shorter than " << section::kMinSectionFileBytes
        << " bytes\n";
    return kExitFailure;
  }
  const section::SectionFileKind kind = section::detectSectionFileKind(text);
  if (kind != section::kFileSectionText) {
    err << "kvt rtf: '" << o.file << "' is not a section text"
        << (kind == section::kFileSgmlMaster ? " (it is an SGML master section)"
            : kind == section::kFileRtf      ? " (it is an RTF document)"
                                             : "")
        << "\n";
    return kExitFailure;
  }

  // The exporter drops the first line it is given; the project's export
  // hands it the stored data, which starts after the signature line.
  std::string_view data = text;
  if (store::hasSignatureLine(data)) {
    const std::size_t lf = data.find('\n');
    data.remove_prefix(lf == std::string_view::npos ? data.size() : lf + 1);
  }
  const std::vector<std::string> lines = convert::sectionToRtf(data, o.mirrorMargins);
  // An empty result is the converter's way of reporting failure here; it is caught before the
  // output file is touched.
  if (lines.empty()) {
    err << "kvt rtf: '" << o.file << "' holds no section header after its identifier line\n";
    return kExitFailure;
  }
  std::string document;
  // CR LF ends each line, the last one included.
  for (const std::string& line : lines) {
    document += line;
    document += "\r\n";
  }
  // An output name given as an empty string also ends up here, on standard output.
  if (o.output.empty()) {
    out << document;
  } else if (!writeFileWhole(o.output, document, error)) {
    err << "kvt rtf: " << error << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace kvt::cli
