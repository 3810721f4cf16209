// kvt parse: the element list of a section text file.
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "cli.h"
#include "cmd_common.h"
#include "json.h"
#include "section/char_table.h"
#include "section/doc_export_meta.h"
#include "section/section_file_kind.h"
#include "section/tab_format.h"

namespace kvt::cli {

// Breaks a section text file into its elements and prints them as a JSON array or as a readable
// listing. runParse runs the steps in a fixed order: options, file contents, parser settings,
// build, output. The two printers read the finished element list without changing it and turn its
// DOS-coded texts into UTF-8 as they go. The listing also names the detected file kind, but this
// is information for the reader and does not change how the file is parsed.
const std::string_view kParseHelp =
    "Usage: kvt parse FILE [--tabs 0|1|2|3] [--french] [--skip-first] [--json]\n"
    "\n"
    "Reads a section text file and lists its elements in order: the header,\n"
    "PART headings, article titles, numbered paragraphs, spec notes, free-text\n"
    "and table lines, blank lines and the footer.\n"
    "\n"
    "Options:\n"
    "  --tabs N      tab format of the section: 0 KVT format (columns 22, 27, ...;\n"
    "                the default), 1 ZIR format (5, 10, ...), 2 custom, 3 undefined\n"
    "  --french      the section is French: PART headings read \"PARTIE\"\n"
    "  --skip-first  leave out the first line (the signature line of a section\n"
    "                text); without it the first line is read as a line\n"
    "  --json        print one JSON array with one object per element, with the\n"
    "                keys kind, name, code, form, number, number_attributes,\n"
    "                text, text_attributes and title_gap; texts are UTF-8 and\n"
    "                lines of one element are joined with \"<br>\"\n"
    "  --help        show this text\n"
    "\n"
    "Exit status: 0 success, 1 the file cannot be read, 2 bad usage.\n";

namespace {

// Filled by parseOptions, then read by runParse and printListing. The initial values are what
// holds when an option is absent, and an empty file means that no FILE was given.
struct ParseOptions {
  std::string file;
  int tabs = section::kTabsKvt;
  bool french = false;
  bool skipFirst = false;
  bool json = false;
};

// Returns kExitOk, or kExitUsage with a message in `error`; `help` is set
// when help was asked for.
int parseOptions(const std::vector<std::string>& args, ParseOptions& o, bool& help,
                 std::string& error) {
  help = false;
  // Counts by index because "--tabs 2" takes up two arguments, so the body must be able to step
  // past the value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Returns at once, so later arguments are not looked at and FILE may be missing. A bad
    // argument standing before --help is still reported as an error.
    if (a == "--help" || a == "-h") {
      help = true;
      return kExitOk;
    }
    if (a == "--french") {
      o.french = true;
    } else if (a == "--skip-first") {
      o.skipFirst = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--tabs" || a.starts_with("--tabs=")) {
      std::string value;
      if (a == "--tabs") {
        // Checked before the index moves on, since --tabs may be the last argument.
        if (i + 1 >= args.size()) {
          error = "--tabs needs a value 0, 1, 2 or 3";
          return kExitUsage;
        }
        value = args[++i];
      } else {
        // Skips the 7 characters of "--tabs=", so "--tabs=2" leaves "2" and "--tabs=" leaves an
        // empty value that the next test refuses.
        value = a.substr(7);
      }
      // Accepts a single digit from 0 to 3; an empty value, "10" and "4" are all refused.
      if (value.size() != 1 || value[0] < '0' || value[0] > '3') {
        error = "--tabs must be 0, 1, 2 or 3, not '" + value + "'";
        return kExitUsage;
      }
      // The range test above makes this subtraction give 0 to 3: '3' - '0' is 3.
      o.tabs = value[0] - '0';
    } else if (!takeFileOperand(a, o.file, "FILE", error)) {
      return kExitUsage;
    }
  }
  // Tested after the loop because FILE may stand before, between or after the options.
  if (o.file.empty()) {
    error = "no FILE given";
    return kExitUsage;
  }
  return kExitOk;
}

// The switch has no default, so a compiler that checks enum switches can point out a kind without
// a name. The last return covers values outside the enumerators.
std::string_view fileKindName(section::SectionFileKind kind) {
  switch (kind) {
    case section::kFileSectionText: return "section text";
    case section::kFileSgmlMaster: return "SGML master section";
    case section::kFileRtf: return "RTF document";
    case section::kFileUnknown: return "not recognised";
  }
  return "not recognised";
}

void printJson(const section::MetaList& list, std::ostream& out) {
  out << "[";
  bool first = true;
  for (const section::Element& e : list) {
    // The separator goes in front of an element, which leaves no comma after the last one, as JSON
    // demands.
    out << (first ? "\n" : ",\n");
    first = false;
    out << "  {\"kind\": " << e.kind << ", \"name\": " << jsonString(section::elementKindName(e.kind))
        << ", \"code\": " << e.code << ", \"form\": " << e.form
        << ", \"number\": " << jsonString(section::dosToUtf8(e.number()))
        << ", \"number_attributes\": " << jsonString(section::dosToUtf8(e.numberAttributes()))
        << ", \"text\": " << jsonString(section::dosToUtf8(e.text()))
        << ", \"text_attributes\": " << jsonString(section::dosToUtf8(e.textAttributes()))
        << ", \"title_gap\": " << static_cast<int>(e.titleGap) << "}";
  }
  // With no elements, first is still true and the output is "[]"; otherwise the bracket gets a
  // line of its own.
  out << (first ? "]\n" : "\n]\n");
}

void printListing(const ParseOptions& o, std::string_view data, const section::MetaList& list,
                  std::ostream& out) {
  // Under 16 bytes a file is not a section file of any kind, whatever its
  // first bytes look like.
  const std::string_view kindName = data.size() < section::kMinSectionFileBytes
                                        ? "not a section file (shorter than 16 bytes)"
                                        : fileKindName(section::detectSectionFileKind(data));
  out << o.file << ": " << kindName << ", " << data.size() << " bytes, "
      << section::tabFormatName(o.tabs, false) << (o.french ? ", French" : "") << ", "
      << list.count() << " elements\n";
  int index = 0;
  for (const section::Element& e : list) {
    char head[96];
    std::snprintf(head, sizeof head, "%4d %-9s code %3d  form %d", ++index,
                  std::string(section::elementKindName(e.kind)).c_str(), e.code, e.form);
    out << head;
    if (!e.number().empty()) out << "  number \"" << section::dosToUtf8(e.number()) << '"';
    if (e.kind == section::kKindTitle && e.form == section::kFormTitle) {
      out << "  gap " << static_cast<int>(e.titleGap);
    }
    if (!e.textAttributes().empty() || !e.numberAttributes().empty()) out << "  (attributes)";
    out << '\n';
    if (e.text().empty()) continue;
    const auto lines = section::splitLines(e.text());
    const auto attrs = section::splitLines(e.textAttributes());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out << "       | " << section::dosToUtf8(lines[i]) << '\n';
      if (i < attrs.size() && !attrs[i].empty()) {
        out << "       @ " << section::dosToUtf8(attrs[i]) << '\n';
      }
    }
  }
}

}  // namespace

int runParse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParseOptions o;
  bool help = false;
  std::string error;
  // The error test precedes the help test; parseOptions returns kExitOk when it sets help, so both
  // checks are needed.
  if (parseOptions(args, o, help, error) != kExitOk) {
    return usage(err, "parse", error);
  }
  if (help) {
    out << kParseHelp;
    return kExitOk;
  }
  std::string data;
  if (!readFile(o.file, data, error)) {
    err << "kvt parse: " << error << "\n";
    return kExitFailure;
  }

  // Settings and buffer must be in place before build, which produces the list that elements()
  // hands to the printers. The --tabs value is used for both the input and the output format.
  section::DocExportMeta parser;
  parser.setTabFormat(o.tabs);
  parser.setOutputFormat(o.tabs);
  parser.setLanguage(o.french ? 1 : 0);
  parser.setBuffer(data);
  parser.build(o.skipFirst);

  if (o.json) {
    printJson(parser.elements(), out);
  } else {
    printListing(o, data, parser.elements(), out);
  }
  return kExitOk;
}

}  // namespace kvt::cli
