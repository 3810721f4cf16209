// Pieces the project commands of `kvt` share: option splitting, numbers and
// handles, messages for store codes, opening a project.
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/kvtpio.h"

namespace kvt::cli {

struct Args {
  std::vector<std::string> positional;
  std::vector<std::string> flags;                          // options without a value
  std::vector<std::pair<std::string, std::string>> values;  // options with one
  bool help = false;

  bool has(std::string_view flag) const {
    for (const auto& f : flags) {
      if (f == flag) return true;
    }
    return false;
  }
  const std::string* value(std::string_view name) const {
    for (const auto& [k, v] : values) {
      if (k == name) return &v;
    }
    return nullptr;
  }
};

// Splits arguments by the options a command knows. Returns false with a
// message for anything unknown.
bool splitArgs(const std::vector<std::string>& args, std::initializer_list<std::string_view> flags,
               std::initializer_list<std::string_view> valued, Args& out, std::string& error);
// The single file operand of a command that reads one file: `arg`, which
// is not a known option, becomes `file` ("-" is a file). False with a
// message for an unknown option or a second file; `what` names the operand.
bool takeFileOperand(const std::string& arg, std::string& file, std::string_view what, std::string& error);
bool parseNumber(const std::string& s, long max, long& value);
int usage(std::ostream& err, std::string_view command, const std::string& error);
// A store code in words.
std::string codeMessage(int rc);
int failure(std::ostream& err, std::string_view command, const std::string& file, int rc);
// What a writing command says about a project whose locked flag is set.
inline constexpr std::string_view kLockedMessage = "Project is locked; all changes are discarded.";
inline constexpr std::string_view kLockedHint = "SaveAs to a new project to make changes";
// How long a writing command waits for another program's lock on the
// project: KVT_LOCK_WAIT_MS milliseconds, 5000 by default.
int lockWaitMs();
// Opens a project for a command; 0 or an exit code. A writing command
// waits a bounded time for the project's lock, and fails (exit 1, with who
// holds it) when it stays taken, or when the project's locked flag is set.
int openProject(store::KVTPIO& pio, const std::string& path, bool write, std::string_view command,
                std::ostream& err, int& slot);
// A handle as 'kvt list' shows it (decimal or 0x hex), in `slot`.
bool parseHandle(const std::string& s, int slot, int& handle);

}  // namespace kvt::cli
