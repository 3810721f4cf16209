// kvt relayout, html, compare: the converters that work on element lists.
// A section text written again in another tab format, a section as an HTML
// page, and a section compared with its master as a marked HTML page.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/system_settings.h"
#include "cli.h"
#include "cmd_common.h"
#include "convert/html_export.h"
#include "convert/kvt_edit_export.h"
#include "convert/section_compare.h"
#include "convert/section_reading.h"
#include "convert/stored_comparison.h"
#include "json.h"
#include "platform/settings_store.h"
#include "section/char_table.h"
#include "section/section_file_kind.h"
#include "store/project_format.h"

namespace kvt::cli {

const std::string_view kRelayoutHelp =
    "Usage: kvt relayout SECTIONFILE --tabs 0|1|2|3 [-o OUT]\n"
    "\n"
    "Writes a section text file again in another tab format, as the editor\n"
    "would lay it out: the section is read with the tab format and language\n"
    "of its signature line (the ZIR format when its tab stops are 5, 10, ...;\n"
    "else the KVT format), and written back with paragraph lines at the tab\n"
    "levels of the new format. In the KVT format each article's title stands\n"
    "in the margin beside its paragraphs (title lines too wide for the margin\n"
    "are broken at blanks); in the ZIR format titles stand on lines of their\n"
    "own. The signature line gets the new format's tab stops. Lines end in\n"
    "CR LF.\n"
    "\n"
    "Options:\n"
    "  --tabs N   the new tab format: 0 KVT (columns 22, 27, ...), 1 ZIR (5, 10,\n"
    "             ...), 2 custom (column 1 only), 3 undefined (no tab stops)\n"
    "  -o OUT     write to OUT (written whole, through a temporary file)\n"
    "             instead of standard output\n"
    "  --help     show this text\n"
    "\n"
    "Exit status: 0 success, 1 the file cannot be read, is not a section text\n"
    "or cannot be written, 2 bad usage.\n";

const std::string_view kHtmlHelp =
    "Usage: kvt html SECTIONFILE [-o OUT.html]\n"
    "\n"
    "Turns a section text file into the HTML page the workbench shows: the\n"
    "header as preformatted text, then a table with article titles on the\n"
    "left and paragraphs on the right, in an 8-point monospaced font; spec\n"
    "notes blue, option brackets red, bold and underlined text as in the\n"
    "section. The section is read with the tab format and language of its\n"
    "signature line. The page's title is the file's name.\n"
    "\n"
    "Options:\n"
    "  -o OUT.html  write the page to OUT.html (written whole) instead of\n"
    "               standard output\n"
    "  --help       show this text\n"
    "\n"
    "Exit status: 0 success, 1 the file cannot be read, is not a section text\n"
    "or cannot be written, 2 bad usage.\n";

// The JSON keys and state numbers promised here are what printMergedJson writes, so the two have
// to change together.
const std::string_view kCompareHelp =
    "Usage: kvt compare MASTERFILE SECTIONFILE [-o OUT.html] [--json]\n"
    "       kvt compare PROJECT.spp HANDLE [-o OUT.html] [--json] [--first-version]\n"
    "                   [--other-language]\n"
    "\n"
    "Compares a section with its master, PART by PART, and writes the section\n"
    "as an HTML page with the differences marked: text the writer added green,\n"
    "bold and italic; master text the writer removed struck through in purple,\n"
    "at its old place. Paragraph numbers are not compared, and a paragraph\n"
    "moved within its PART counts as unchanged.\n"
    "\n"
    "With two section text files, the first is the master. With a project\n"
    "(a file that begins with a project record, or any file named *.spp),\n"
    "the version HANDLE (as 'kvt list' shows it) is compared with the version\n"
    "it was saved from, as the division tree does; versions replaced by a\n"
    "later save are passed over unless the ViewSaveOverSections setting is on.\n"
    "A version without such a version is shown unmarked, with a note on\n"
    "standard error.\n"
    "\n"
    "Options:\n"
    "  -o OUT.html        write the page to OUT.html (written whole); without it\n"
    "                     the page goes to standard output, unless --json is given\n"
    "  --json             print the compared element list as JSON: one object per\n"
    "                     element with \"kind\", \"name\", \"state\" (0 not compared,\n"
    "                     1 and 2 matched at the start and end of a PART, 3 matched\n"
    "                     elsewhere in it, 4 added, 5 removed), \"number\" and \"text\"\n"
    "  --first-version    (project) compare with the first version of the chain\n"
    "  --other-language   (project) show matched text in the other language of a\n"
    "                     structured master; also on while the setting\n"
    "                     ViewSectionsForTranslation is on\n"
    "  --help             show this text\n"
    "\n"
    "Exit status: 0 success, 1 a file or version cannot be read or the page\n"
    "cannot be written, 2 bad usage.\n";

namespace {

// Splits the arguments; "-o" is the short form of "--output", and messages
// name it as it was given.
bool splitOptions(const std::vector<std::string>& args, std::initializer_list<std::string_view> flags,
                  std::initializer_list<std::string_view> valued, Args& a, std::string& error) {
  // The renaming is needed because splitArgs treats words without a leading "--" as positional, so
  // "-o" would be counted as a file. It works on a copy, as the caller's arguments are const.
  std::vector<std::string> expanded = args;
  bool shortForm = false;
  for (std::string& arg : expanded) {
    if (arg == "-o") {
      arg = "--output";
      shortForm = true;
    }
  }
  if (splitArgs(expanded, flags, valued, a, error)) return true;
  // 8 is the length of "--output": the message "--output needs a value" becomes "-o needs a
  // value". Messages about other options don't start with that word and stay as they are.
  if (shortForm && error.starts_with("--output")) error.replace(0, 8, "-o");
  return false;
}

// The page title of a file: its name, in the page's character set.
std::string titleOf(const std::string& path) {
  return section::utf8ToWindows1252(std::filesystem::path(path).filename().string());
}

// Reads a section text file; 0 or an exit code after a message.
int readSectionFile(std::string_view command, const std::string& path, std::string& text, std::ostream& err) {
  std::string error;
  if (!readFile(path, text, error)) {
    err << "kvt " << command << ": " << error << "\n";
    return kExitFailure;
  }
  // The length is tested before the kind, so detectSectionFileKind is given at least
  // kMinSectionFileBytes bytes. An empty file ends here too.
  if (text.size() < section::kMinSectionFileBytes) {
    err << "kvt " << command << ": '" << path << "' is not a section text: shorter than "
        << section::kMinSectionFileBytes << " bytes\n";
    return kExitFailure;
  }
  const section::SectionFileKind kind = section::detectSectionFileKind(text);
  // Only a section text passes. The two other kinds that have a name here, SGML master and RTF,
  // are added to the message to tell the user what the file is instead; for the rest the addition
  // is empty.
  if (kind != section::kFileSectionText) {
    err << "kvt " << command << ": '" << path << "' is not a section text"
        << (kind == section::kFileSgmlMaster ? " (it is an SGML master section)"
            : kind == section::kFileRtf      ? " (it is an RTF document)"
                                             : "")
        << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

// Each line gets a line feed, the last one included; an empty list gives an empty string.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string page;
  for (const std::string& line : lines) {
    page += line;
    page += '\n';
  }
  return page;
}

// Writes the output to `path`, or to standard output when there is none.
int deliver(std::string_view command, const std::string* path, const std::string& data, std::ostream& out,
            std::ostream& err) {
  if (path == nullptr) {
    out << data;
    // The stream state is tested after the write, so a failed standard output gives exit code 1,
    // here without a message.
    return out ? kExitOk : kExitFailure;
  }
  std::string error;
  if (!writeFileWhole(*path, data, error)) {
    err << "kvt " << command << ": " << error << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

void printMergedJson(const section::MetaList& list, std::ostream& out) {
  out << "[";
  bool first = true;
  for (const section::Element& e : list) {
    // The separator is written before each element, not after it, so no comma follows the last
    // one. The closing bracket depends on the same flag: an empty list prints as "[]" on one line.
    out << (first ? "\n" : ",\n");
    first = false;
    // Number and text are held in the DOS code page and must be turned into UTF-8 before
    // jsonString quotes them. Kind and state go out as plain numbers.
    out << "  {\"kind\": " << e.kind << ", \"name\": " << jsonString(section::elementKindName(e.kind))
        << ", \"state\": " << e.matchState << ", \"number\": " << jsonString(section::dosToUtf8(e.number()))
        << ", \"text\": " << jsonString(section::dosToUtf8(e.text())) << "}";
  }
  out << (first ? "]\n" : "\n]\n");
}

// A project file: it begins with a project record, or it is named *.spp
// (so that a damaged project is reported by the store, not as a section).
bool isProjectFile(const std::string& path) {
  // The name alone decides here, without opening the file, so a missing *.spp is also reported by
  // the store. The match is case-sensitive: a name ending in ".SPP" is judged by its content
  // below.
  if (std::filesystem::path(path).extension() == ".spp") return true;
  std::ifstream in(path, std::ios::binary);
  char head[store::kHeadSize] = {};
  in.read(head, sizeof head);
  // A file shorter than one record head fails the count test, so headMatches sees only a
  // completely filled buffer. A file that can't be opened reads 0 bytes and counts as no project;
  // compareFiles then reports it through readFile.
  return in.gcount() == static_cast<std::streamsize>(sizeof head) &&
         store::headMatches(reinterpret_cast<const std::uint8_t*>(head), store::RecordKind::kProject);
}

// The system settings the comparison follows; unreadable settings files
// leave the defaults.
app::SystemSettings readSettings() {
  platform::SettingsStore user, machine;
  (void)user.load(platform::userSettingsPath());
  // The machine store's load result is kept because settings.read takes it along with the store,
  // while the user store's result is dropped.
  const auto machineResult = machine.load(platform::systemSettingsPath());
  app::SystemSettings settings;
  settings.read(user, machineResult, machine, nullptr);
  return settings;
}

int compareFiles(const Args& a, std::ostream& out, std::ostream& err) {
  // These two options are known to the parser for project mode, so they have to be refused here,
  // before either file is read.
  if (a.has("--first-version") || a.has("--other-language")) {
    return usage(err, "compare", "--first-version and --other-language need a project");
  }
  std::string master, section;
  if (const int rc = readSectionFile("compare", a.positional[0], master, err); rc != kExitOk) return rc;
  if (const int rc = readSectionFile("compare", a.positional[1], section, err); rc != kExitOk) return rc;
  // The order of the arguments matters: the master comes first, as on the command line. Swapped,
  // added and removed text would change places.
  const convert::TextComparison comparison(master, section);
  const std::string* output = a.value("--output");
  if (a.has("--json")) printMergedJson(comparison.merged(), out);
  // With --json alone the work ends here, since a page on the same standard output would spoil the
  // JSON. With -o as well, the JSON goes to standard output and the page to the file.
  if (output == nullptr && a.has("--json")) return kExitOk;
  return deliver("compare", output, joinLines(comparison.page(titleOf(a.positional[1]))), out, err);
}

// Compares a stored version with one it came from. The project is opened for reading only, the
// handle is bound to its slot, and the options and settings are merged before build does the
// comparison.
int compareStored(const Args& a, std::ostream& out, std::ostream& err) {
  const std::string& project = a.positional[0];
  store::KVTPIO pio;
  int slot = 0;
  if (const int rc = openProject(pio, project, false, "compare", err, slot); rc != kExitOk) return rc;
  int handle = 0;
  // This check has to wait until the project is open, because parseHandle builds the handle from
  // the slot that openProject returned. A bad number is still a usage error with exit code 2.
  if (!parseHandle(a.positional[1], slot, handle)) {
    return usage(err, "compare", "HANDLE must be a number as 'kvt list' shows it");
  }
  const app::SystemSettings settings = readSettings();
  convert::ComparisonSettings options;
  options.firstVersion = a.has("--first-version");
  // The setting says to show replaced versions while the option says to skip them, hence the
  // negation: with the setting off, skipReplaced is true.
  options.skipReplaced = !settings.flag(app::Setting::ViewSaveOverSections);
  // Either the command-line option or the setting is enough to turn this on; the command line has
  // no way to turn the setting off for one run.
  options.otherLanguage = a.has("--other-language") || settings.flag(app::Setting::ViewSectionsForTranslation);

  convert::StoredComparison comparison;
  const int rc = comparison.build(pio, handle, options);
  // Notes are printed before the result is tested, so those collected by a failing build are shown
  // as well. They go to the error stream and stay out of the page or JSON.
  for (const std::string& note : comparison.notes()) err << "kvt compare: " << note << "\n";
  if (rc != store::kStoreOk) return failure(err, "compare", project, rc);
  const std::string* output = a.value("--output");
  if (a.has("--json")) printMergedJson(comparison.section(), out);
  if (output == nullptr && a.has("--json")) return kExitOk;
  // Unlike the page of two files, this one is asked for without a title; titleOf is not used for
  // stored versions.
  return deliver("compare", output, joinLines(comparison.page()), out, err);
}

}  // namespace

// Checks run from cheap to costly: option syntax, help, operand count, the --tabs value, and only
// then the file. Because help is answered before the operand count, "kvt relayout --help" works
// without a file.
int runRelayout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitOptions(args, {}, {"--tabs", "--output"}, a, error)) return usage(err, "relayout", error);
  if (a.help) return (out << kRelayoutHelp, kExitOk);
  if (a.positional.size() != 1) return usage(err, "relayout", "give one SECTIONFILE");
  const std::string* tabs = a.value("--tabs");
  if (tabs == nullptr) return usage(err, "relayout", "--tabs is needed: 0, 1, 2 or 3");
  // One character between '0' and '3' is required so that subtracting '0' below gives a format
  // number from 0 to 3: "2" gives 2, while "12" fails on its length and "4" on its range.
  if (tabs->size() != 1 || (*tabs)[0] < '0' || (*tabs)[0] > '3') {
    return usage(err, "relayout", "--tabs must be 0, 1, 2 or 3, not '" + *tabs + "'");
  }
  std::string text;
  if (const int rc = readSectionFile("relayout", a.positional[0], text, err); rc != kExitOk) return rc;
  std::string written;
  // The new text is built completely in memory and delivered only on kEditOk, so a failed
  // conversion leaves an existing OUT file alone.
  if (convert::relayoutSection(text, (*tabs)[0] - '0', written) != convert::kEditOk) {
    err << "kvt relayout: '" << a.positional[0] << "': its signature line is longer than "
        << convert::kMaxPrefix << " bytes\n";
    return kExitFailure;
  }
  return deliver("relayout", a.value("--output"), written, out, err);
}

// Runs one straight chain: file text, element list, page lines, joined page, output.
// readSectionFile has refused anything that isn't a section text before the parser sees it.
int runHtml(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitOptions(args, {}, {"--output"}, a, error)) return usage(err, "html", error);
  if (a.help) return (out << kHtmlHelp, kExitOk);
  if (a.positional.size() != 1) return usage(err, "html", "give one SECTIONFILE");
  std::string text;
  if (const int rc = readSectionFile("html", a.positional[0], text, err); rc != kExitOk) return rc;
  // readingOf works out from the text itself how it is to be read, so the text is passed twice.
  // The parser stays in a local because the next line takes the elements from it.
  const auto parser = convert::buildElementList(text, convert::readingOf(text));
  const auto page = convert::elementListToHtml(parser->elements(), false, titleOf(a.positional[0]));
  return deliver("html", a.value("--output"), joinLines(page), out, err);
}

int runCompare(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  // The project-only flags are listed for both modes, as the mode is not known until the first
  // operand has been looked at. compareFiles can then say that they need a project instead of
  // calling them unknown.
  if (!splitOptions(args, {"--json", "--first-version", "--other-language"}, {"--output"}, a, error)) {
    return usage(err, "compare", error);
  }
  if (a.help) return (out << kCompareHelp, kExitOk);
  if (a.positional.size() != 2) return usage(err, "compare", "give MASTERFILE and SECTIONFILE, or PROJECT.spp and HANDLE");
  // The first operand alone picks the mode; the second is then read as a handle or as a file path.
  return isProjectFile(a.positional[0]) ? compareStored(a, out, err) : compareFiles(a, out, err);
}

}  // namespace kvt::cli
