#include "cli.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "store/safe_file.h"
#include "store/store_result.h"

namespace kvt::cli {

bool readFile(const std::string& path, std::string& data, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  // Zero-initialised so that a failing fstat leaves st_size at 0 and reading simply goes on
  // without a reservation. Directories need their own test because POSIX lets them be opened
  // read-only.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = "cannot read '" + path + "': " + std::strerror(EISDIR);
    return false;
  }
  data.clear();
  // The size is only a hint for the reservation. The loop runs until read returns 0, so a pipe
  // that reports size 0 is still taken to its end.
  if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      // EINTR means a signal came before any data, so the read is repeated. Other errors are put
      // into words before close, which may change errno; data then keeps the chunks read so far.
      if (errno == EINTR) continue;
      error = "cannot read '" + path + "': " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    data.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool writeFileWhole(const std::string& path, std::string_view data, std::string& error) {
  int cause = 0;
  if (store::writeFileReplacing(path, data, true, &cause) == store::kStoreOk) return true;
  error = "cannot write '" + path + "': " + (cause != 0 ? std::strerror(cause) : "writing failed");
  return false;
}

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"parse", "show the structure of a section text file", kParseHelp, runParse},
      {"header", "read, set and recompose a section's header block", kHeaderHelp, runHeader},
      {"new", "create a project file", kNewHelp, runNew},
      {"add", "add files to a project as new section versions", kAddHelp, runAdd},
      {"list", "list the section versions of a project", kListHelp, runList},
      {"info", "show a project's settings", kInfoHelp, runInfo},
      {"remove", "mark a section version removed", kRemoveHelp, runRemove},
      {"restore", "bring a removed section version back", kRemoveHelp, runRestore},
      {"compact", "write a compacted copy of a project", kCompactHelp, runCompact},
      {"import-project", "import an older project (.prj and .res) into a new project", kImportProjectHelp,
       runImportProject},
      {"copy", "copy section versions between projects", kCopyHelp, runCopy},
      {"check", "read a project file through and report its first fault", kCheckHelp, runCheck},
      {"cat", "write a stored section version's text to stdout", kCatHelp, runCat},
      {"checkin", "store a file as the edited version of a section", kCheckinHelp, runCheckin},
      {"export", "write stored sections to a folder as files or RTF", kExportHelp, runExport},
      {"contents", "build, store or check a project's List of Contents", kContentsHelp, runContents},
      {"rtf", "turn a section text file into an RTF document", kRtfHelp, runRtf},
      {"import", "turn word-processor documents into section texts", kImportHelp, runImport},
      {"relayout", "write a section text again in another tab format", kRelayoutHelp, runRelayout},
      {"html", "turn a section text file into an HTML page", kHtmlHelp, runHtml},
      {"compare", "show how a section differs from its master", kCompareHelp, runCompare},
      {"convert", "convert a master SGML document into section texts", kConvertHelp, runConvert},
      {"describe", "show the sections a master SGML document holds", kDescribeHelp, runDescribe},
      {"filter", "filter a stored SGML master into an editable section", kFilterHelp, runFilter},
      {"standards", "list the standards and section references of a master", kStandardsHelp, runStandards},
      {"settings", "show or change the system settings", kSettingsHelp, runSettings},
  };
  return table;
}

namespace {

constexpr std::string_view kMainHelp =
    "Usage: kvt COMMAND [options]\n"
    "\n"
    "kvt works on construction specification sections and projects from the\n"
    "command line: it reads section text files (the editor's DOS-code-page\n"
    "format with level bytes and attribute lines) and shows what the\n"
    "workbench sees in them.\n"
    "\n"
    "Commands:\n";

void printMainHelp(std::ostream& out) {
  out << kMainHelp;
  for (const Command& c : commands()) {
    // Pads names to a 12-character column: "cat" gets 9 spaces. The cap of 11 leaves at least one
    // space and keeps the unsigned subtraction from wrapping for long names.
    out << "  " << c.name << std::string(12 - std::min<std::size_t>(c.name.size(), 11), ' ')
        << c.summary << '\n';
  }
  out << "\nRun 'kvt COMMAND --help' for the options of a command.\n"
         "Exit status: 0 success, 1 failure (the message names the file and the\n"
         "cause), 2 bad usage.\n";
}

}  // namespace

int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    printMainHelp(err);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    printMainHelp(out);
    return kExitOk;
  }
  for (const Command& c : commands()) {
    if (args[0] == c.name) {
      return c.run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
  }
  err << "kvt: unknown command '" << args[0] << "'; run 'kvt --help' for the list.\n";
  return kExitUsage;
}

}  // namespace kvt::cli
