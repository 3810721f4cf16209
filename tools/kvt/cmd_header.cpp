// kvt header: read, set and recompose the header block of a section text.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "cli.h"
#include "cmd_common.h"
#include "header/hdr_utils.h"
#include "json.h"
#include "section/char_table.h"
#include "section/section_file_kind.h"
#include "sgml/master_converter.h"

namespace kvt::cli {

const std::string_view kHeaderHelp =
    "Usage: kvt header FILE [--style 1|2] [--json]\n"
    "       kvt header FILE --set FIELD=VALUE ... [--style 1|2] [--recompose 1|2] [-o OUT]\n"
    "       kvt header FILE --recompose 1|2 [--style 1|2] [-o OUT]\n"
    "       kvt header --describe [--style 1|2]\n"
    "\n"
    "Reads the header block of a section text (the lines at its top that show\n"
    "the project name, section title, section number, page and date in fixed\n"
    "columns) with the default header layout of a style, and prints the six\n"
    "fields. With --set, puts new values into fields, composes a new header\n"
    "with that layout and writes the section text with its header replaced;\n"
    "every other line stays byte for byte as it was.\n"
    "\n"
    "Options:\n"
    "  --style N        1 column style (the default), 2 row style\n"
    "  --json           print one JSON object with the keys project, title,\n"
    "                   number, page, date, project2, first_line (the header's\n"
    "                   first line, counting every line record from 1) and lines\n"
    "                   (the number of header text lines)\n"
    "  --set F=VALUE    set field F: project, project2, title, number, page or\n"
    "                   date; the value NULL_VALUE leaves the field as it is;\n"
    "                   may be given several times\n"
    "  --recompose N    compose the new header in style N (1 or 2) instead of\n"
    "                   the style it was read with, e.g. to move a section from\n"
    "                   column style to row style\n"
    "  -o OUT           write the section text to OUT (default: standard output)\n"
    "  --describe       print the description of the style's default layout,\n"
    "                   as the status line shows it\n"
    "  --help           show this text\n"
    "\n"
    "Exit status: 0 success, 1 the file cannot be read or holds no header,\n"
    "2 bad usage.\n";

namespace {

// Ties a name used by --set and as a JSON key to the field code that HDRUtils works with.
struct FieldName {
  std::string_view name;
  int field;
};
// The order of the rows is the order of the keys in the JSON output. The --set lookup uses 0 for
// "not found", so a field code of 0 could not be used here.
constexpr FieldName kFieldNames[] = {
    {"project", header::kFieldProject}, {"title", header::kFieldTitle}, {"number", header::kFieldNumber},
    {"page", header::kFieldPage},       {"date", header::kFieldDate},   {"project2", header::kFieldProject2},
};

// Holds the parsed command line. An empty file or output string means "not given", and sets keeps
// the --set pairs in the order typed, which is also the order they are applied in.
struct HeaderOptions {
  std::string file;
  std::string output;
  int style = header::kColumnStyle;
  int composeStyle = 0;  // 0: the reading style
  bool json = false;
  bool describe = false;
  std::vector<std::pair<int, std::string>> sets;
};

// Works in two stages: the loop reads the options one by one, then the checks after it refuse
// combinations that don't fit together. Those need the complete set, so the order of options on
// the command line doesn't matter to them.
int parseHeaderOptions(const std::vector<std::string>& args, HeaderOptions& o, bool& help, std::string& error) {
  help = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the following argument as the option's value. The index is captured by reference, so
    // ++i also moves the loop past the value; without that it would be parsed again as an operand.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Returning here skips the combination checks, so "kvt header --help" isn't refused for
      // lacking a FILE.
      help = true;
      return kExitOk;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--describe") {
      o.describe = true;
    } else if (a == "--style") {
      if (!value(v)) return kExitUsage;
      if (v != "1" && v != "2") {
        error = "--style must be 1 or 2, not '" + v + "'";
        return kExitUsage;
      }
      o.style = v[0] - '0';
    } else if (a == "--recompose") {
      if (!value(v)) return kExitUsage;
      if (v != "1" && v != "2") {
        error = "--recompose must be 1 or 2, not '" + v + "'";
        return kExitUsage;
      }
      o.composeStyle = v[0] - '0';
    } else if (a == "-o") {
      if (!value(o.output)) return kExitUsage;
    } else if (a == "--set") {
      if (!value(v)) return kExitUsage;
      // The split is at the first '=', so "title=A=B" sets the title to "A=B" and "title=" sets it
      // to an empty text. Without any '=' the name is the whole word, which could match a field,
      // hence the separate npos test below.
      const auto eq = v.find('=');
      const std::string name = v.substr(0, eq);
      int field = 0;
      for (const FieldName& f : kFieldNames) {
        if (name == f.name) field = f.field;
      }
      if (eq == std::string::npos || field == 0) {
        error = "--set wants FIELD=VALUE with FIELD one of project, project2, title, number, page, date; not '" +
                v + "'";
        return kExitUsage;
      }
      o.sets.emplace_back(field, v.substr(eq + 1));
    } else if (!takeFileOperand(a, o.file, "FILE", error)) {
      return kExitUsage;
    }
  }
  // Setting a field or recomposing makes this a writing run. runHeader derives the same condition
  // again, so both places must agree.
  const bool writes = !o.sets.empty() || o.composeStyle != 0;
  if (o.describe) {
    if (!o.file.empty() || writes || o.json) {
      error = "--describe takes no FILE, --set, --recompose or --json";
      return kExitUsage;
    }
    return kExitOk;
  }
  if (o.file.empty()) {
    error = "no FILE given";
    return kExitUsage;
  }
  if (!o.output.empty() && !writes) {
    error = "-o is only used with --set or --recompose";
    return kExitUsage;
  }
  if (o.json && writes) {
    error = "--json cannot be used with --set or --recompose";
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace

int runHeader(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  HeaderOptions o;
  bool help = false;
  std::string error;
  if (parseHeaderOptions(args, o, help, error) != kExitOk) {
    return usage(err, "header", error);
  }
  if (help) {
    out << kHeaderHelp;
    return kExitOk;
  }
  if (o.describe) {
    out << section::windows1252ToUtf8(header::describeLayout("Prj", nullptr, o.style)) << '\n';
    return kExitOk;
  }

  std::string text;
  if (!readFile(o.file, text, error)) {
    err << "kvt header: " << error << "\n";
    return kExitFailure;
  }
  int kind = 0;
  if (text.size() < section::kMinSectionFileBytes) {
    err << "kvt header: '" << o.file << "' is not a section text: shorter than "
        << section::kMinSectionFileBytes << " bytes\n";
    return kExitFailure;
  }
  const bool writes = !o.sets.empty() || o.composeStyle != 0;
  const bool master = header::HDRUtils::chkSectionFormat(text, kind) != 0 && kind == section::kFileSgmlMaster;
  if ((kind != section::kFileSectionText && !master) || (master && writes)) {
    const section::SectionFileKind seen = section::detectSectionFileKind(text);
    err << "kvt header: '" << o.file << "' is not a section text"
        << (master                           ? " (it is an SGML master section; its header can be read, not changed)"
            : seen == section::kFileSgmlMaster ? " (it is an SGML master section)"
            : seen == section::kFileRtf        ? " (it is an RTF document)"
                                               : "")
        << "\n";
    return kExitFailure;
  }

  header::HDRUtils hdr;
  hdr.setDefaultLayout(o.style);
  const bool keepBreaks = writes;
  // A master's header comes from its section description.
  sgml::SGMLParser parser;
  sgml::MasterConverter converter(parser);
  if (hdr.openBuffer(text, kind, keepBreaks, &converter) == 0) {
    err << "kvt header: no header found in '" << o.file << "'\n";
    return kExitFailure;
  }

  if (!writes) {
    if (o.json) {
      out << "{";
      for (const FieldName& f : kFieldNames) {
        out << jsonString(f.name) << ": " << jsonString(section::dosToUtf8(hdr.field(f.field))) << ", ";
      }
      out << "\"first_line\": " << hdr.firstHeaderLine() << ", \"lines\": " << hdr.headerLineCount() << "}\n";
    } else {
      out << o.file << ": header at line " << hdr.firstHeaderLine() << ", " << hdr.headerLineCount()
          << " lines, " << (o.style == header::kRowStyle ? "row" : "column") << "-style layout\n";
      constexpr std::string_view kLabels[] = {"Project Name", "Section Title", "Section Number",
                                              "Page Count",   "Section Date",  "Project Line 2"};
      for (int f = header::kFieldFirst; f <= header::kFieldLast; ++f) {
        std::string label(kLabels[f - 1]);
        label.resize(16, ' ');
        out << "  " << label << section::dosToUtf8(hdr.field(f)) << '\n';
      }
    }
    return kExitOk;
  }

  for (const auto& [field, value] : o.sets) {
    if (value != "NULL_VALUE") hdr.setField(field, section::utf8ToDos(value));
  }
  const header::HeaderLayout layout = header::defaultLayout(o.composeStyle != 0 ? o.composeStyle : o.style);
  std::string result;
  const int rc = hdr.replaceHeader(&result, text, &layout);
  if (rc != header::kHeaderOk) {
    err << "kvt header: cannot replace the header of '" << o.file << "'; error=" << rc << ".\n";
    return kExitFailure;
  }
  if (o.output.empty()) {
    out << result;
  } else if (!writeFileWhole(o.output, result, error)) {
    err << "kvt header: " << error << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace kvt::cli
