#include "cli.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

namespace kvt::cli {

bool readFile(const std::string& path, std::string& data, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = "cannot read '" + path + "': " + std::strerror(errno);
    return false;
  }
  data = std::move(buffer).str();
  return true;
}

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"parse", "show the structure of a section text file", kParseHelp, runParse},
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
