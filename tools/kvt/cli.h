// Shared pieces of the `kvt` command-line tool: exit codes, file reading,
// option parsing and the command table.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::cli {

enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

// Reads a whole file. On failure returns false and sets `error` to a
// one-line message naming the file and the cause.
bool readFile(const std::string& path, std::string& data, std::string& error);

// Writes a file whole: a new temporary file beside it, created exclusively
// under an unpredictable name, synced, then renamed over the target, so
// that a failed write leaves an earlier file in place and nothing planted
// at a fixed name is followed. On failure returns false with a message in `error`.
bool writeFileWhole(const std::string& path, std::string_view data, std::string& error);

// A command: its name, a one-line summary, its help text and its entry.
struct Command {
  std::string_view name;
  std::string_view summary;
  std::string_view help;
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

const std::vector<Command>& commands();

// Runs `kvt` with the arguments after the program name.
int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Commands.
int runParse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kParseHelp;
int runNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runAdd(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runRemove(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runRestore(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCompact(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCopy(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kNewHelp, kAddHelp, kListHelp, kInfoHelp, kRemoveHelp, kCompactHelp, kCopyHelp,
    kCheckHelp;
int runSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kSettingsHelp;
int runHeader(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kHeaderHelp;
int runRtf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kRtfHelp;
int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kImportHelp;
int runCat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCheckin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kCatHelp, kCheckinHelp, kExportHelp;
int runRelayout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runHtml(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCompare(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kRelayoutHelp, kHtmlHelp, kCompareHelp;
int runConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runDescribe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runFilter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runStandards(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kConvertHelp, kDescribeHelp, kFilterHelp, kStandardsHelp;
int runContents(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kContentsHelp;
int runImportProject(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
extern const std::string_view kImportProjectHelp;

}  // namespace kvt::cli
