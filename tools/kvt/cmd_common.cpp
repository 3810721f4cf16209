#include "cmd_common.h"

#include <cstdlib>
#include <ostream>

#include "cli.h"

namespace kvt::cli {

using store::KVTPIO;

bool splitArgs(const std::vector<std::string>& args, std::initializer_list<std::string_view> flags,
               std::initializer_list<std::string_view> valued, Args& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help ends the scan at once, so later arguments are not looked at; an error in an earlier
    // argument is still reported first.
    if (a == "--help" || a == "-h") {
      out.help = true;
      return true;
    }
    // Words with a single dash also land here, so a command with short options must translate them
    // before the call.
    if (!a.starts_with("--")) {
      out.positional.push_back(a);
      continue;
    }
    bool known = false;
    for (std::string_view f : flags) {
      if (a == f) {
        out.flags.push_back(a);
        known = true;
      }
    }
    for (std::string_view v : valued) {
      if (a == v) {
        if (i + 1 >= args.size()) {
          error = a + " needs a value";
          return false;
        }
        // The next argument is taken as the value even if it starts with "--", and ++i keeps it
        // from being parsed again. Repeated options are all stored, but Args::value finds the
        // first.
        out.values.emplace_back(a, args[++i]);
        known = true;
      }
    }
    if (!known) {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

bool takeFileOperand(const std::string& arg, std::string& file, std::string_view what, std::string& error) {
  if (arg.starts_with("-") && arg != "-") {
    error = "unknown option '" + arg + "'";
    return false;
  }
  if (!file.empty()) {
    error = "only one " + std::string(what) + " may be given";
    return false;
  }
  file = arg;
  return true;
}

bool parseNumber(const std::string& s, long max, long& value) {
  if (s.empty()) return false;
  char* end = nullptr;
  const bool hex = s.starts_with("0x") || s.starts_with("0X");
  value = std::strtol(s.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
  // The whole text must be used up and the result lie in 0..max. For "0x1F" the prefix is skipped
  // and base 16 gives 31; a bare "0x" fails the size test.
  return end != nullptr && *end == '\0' && value >= 0 && value <= max && s.size() > (hex ? 2u : 0u);
}

int usage(std::ostream& err, std::string_view command, const std::string& error) {
  err << "kvt " << command << ": " << error << "\nRun 'kvt " << command << " --help' for usage.\n";
  return kExitUsage;
}

std::string codeMessage(int rc) {
  switch (rc) {
    case store::kFileMissing: return "the file does not exist";
    case store::kOpenFailed: return "the file cannot be opened or created";
    case store::kShortRead: return "the file is empty or shorter than its records";
    case store::kBadRecord: return "a record head, trailer or magic does not match";
    case store::kPartlyRead: return "the section table could be read only in part";
    case store::kReadOnly: return "the project can only be read";
    case store::kTableFull: return "the project's section table is full (1024 versions)";
    case store::kWriteFailed: return "writing failed";
    case store::kReadFailed: return "reading failed";
    case store::kAlreadyRemoved: return "the version is already removed";
    case store::kNoData: return "the version has no data";
    case store::kAlreadyOpen: return "the version is open";
    case store::kBadSlot: return "no such section version";
    case store::kExportExists: return "the target file exists";
    case store::kNotOpen: return "the version is not open";
    case store::kNoTempName: return "no temporary file name could be made";
    case store::kTempNotReleased: return "a temporary file could not be deleted";
    default: return "error";
  }
}

int failure(std::ostream& err, std::string_view command, const std::string& file, int rc) {
  err << "kvt " << command << ": '" << file << "': " << codeMessage(rc) << "; error=" << rc << ".\n";
  return kExitFailure;
}

int lockWaitMs() {
  // A short, bounded wait: another kvt command on the same project is done
  // within it; a workbench holding the project open is not.
  long ms = 5000;
  if (const char* v = std::getenv("KVT_LOCK_WAIT_MS"); v != nullptr && *v != '\0') {
    if (!parseNumber(v, 3600000, ms)) ms = 5000;
  }
  return static_cast<int>(ms);
}

int openProject(KVTPIO& pio, const std::string& path, bool write, std::string_view command, std::ostream& err,
                int& slot) {
  store::ProjectFile::setLockWait(write ? lockWaitMs() : 0);
  const int rc = pio.openAndLoadProject(path, write ? store::kOpenWriteOrReadOnly : store::kOpenReadOnly, slot);
  if (rc == store::kStoreOk && write && (*pio.projectRecord(slot))[store::kProjectLocked] != 0) {
    (void)pio.closeProject(slot);
    err << "kvt " << command << ": '" << path << "': " << kLockedMessage << "\n" << kLockedHint
        << " (kvt compact " << path << " NEW.spp).\n";
    return kExitFailure;
  }
  if (rc == store::kStoreOk || (!write && rc == store::kReadOnly)) return kExitOk;
  if (rc == store::kReadOnly && write && slot > 0 && !pio.readOnlyReason(slot).empty()) {
    err << "kvt " << command << ": " << pio.readOnlyReason(slot) << " Nothing was changed; error=" << rc << ".\n";
    (void)pio.closeProject(slot);
    return kExitFailure;
  }
  if (slot > 0) (void)pio.closeProject(slot);
  return failure(err, command, path, rc);
}

bool parseHandle(const std::string& s, int slot, int& handle) {
  long v = 0;
  if (!parseNumber(s, 0xFFFF, v)) return false;
  // Only the low 10 bits are kept and joined with the slot of this run's open project: 0x0C05 &
  // 0x3FF is 5.
  handle = store::handleOf(slot, static_cast<int>(v & 0x3FF));
  return true;
}

}  // namespace kvt::cli
