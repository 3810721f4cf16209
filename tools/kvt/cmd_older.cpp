// kvt import-project: an older project (".prj" list file and its ".res"
// resource file) imported into a new project file.
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "cli.h"
#include "cmd_common.h"
#include "json.h"
#include "store/kvtpio.h"
#include "store/older_project.h"

namespace kvt::cli {

const std::string_view kImportProjectHelp =
    "Usage: kvt import-project OLD.prj NEW.spp [--json]\n"
    "\n"
    "Imports an older project, made of a list file (OLD.prj) and a resource\n"
    "file of the same name (OLD.res), into a new project file. Each section\n"
    "the list names becomes a section version of status Imported with the\n"
    "list's number, title and page count; its file is looked for in the\n"
    "folder the list gives, then beside the list file. The older header\n"
    "layout becomes the header layout of the project and of every section;\n"
    "the project is named after the list file. The older files are only\n"
    "read. NEW.spp must not exist (\".spp\" is added when it has no extension).\n"
    "\n"
    "A section file that is missing or empty is reported on standard error by\n"
    "name and the rest is imported. A damaged list or resource file imports\n"
    "nothing.\n"
    "\n"
    "Options:\n"
    "  --json   print one JSON object: project (the new file), imported (the\n"
    "           number of sections) and skipped (the section files not\n"
    "           imported)\n"
    "  --help   show this text\n"
    "\n"
    "Exit status: 0 the project was written (also when section files were\n"
    "skipped), 1 the older project could not be imported or the new file not\n"
    "written, 2 bad usage.\n";

namespace {

// What is wrong with an older project, in words.
std::string faultText(const store::OlderImportResult& r) {
  using store::OlderFault;
  switch (r.fault) {
    case OlderFault::kNone: break;
    case OlderFault::kListMissing: return "the list file does not exist";
    case OlderFault::kListUnreadable: return "the list file cannot be read";
    case OlderFault::kListEndsInRecord:
      return "the list file ends inside a record (its size is not a multiple of 791 bytes)";
    case OlderFault::kListTooLarge: return "the list file names more sections than a project holds (1024)";
    case OlderFault::kBadNumber:
      return "record " + std::to_string(r.faultRecord) + " has a section number above 99999";
    case OlderFault::kTitleTooLong:
      return "record " + std::to_string(r.faultRecord) + " has a title longer than 79 characters";
    case OlderFault::kResMissing: return "the resource file does not exist";
    case OlderFault::kResUnreadable: return "the resource file cannot be read";
    case OlderFault::kResEndsInRecord: return "a record of the resource file runs past its end";
    case OlderFault::kResUnknownTag: return "the resource file has a record of an unknown kind";
    case OlderFault::kHeaderTooShort: return "the header record of the resource file is shorter than 32 bytes";
    case OlderFault::kHeaderOutOfRange:
      return "the header record places a field outside 10 lines and 160 columns";
  }
  return codeMessage(r.code);
}

// The import's reports go to standard error; the import always goes on.
class StderrMessages : public store::OlderImportMessages {
 public:
  explicit StderrMessages(std::ostream& err) : err_(err) {}
  bool sectionFileMissing(std::string_view name) override {
    err_ << "kvt import-project: warning: section file '" << name
         << "' is found neither in its folder nor beside the list file; it is not imported.\n";
    return true;
  }
  void sectionFileNotAdded(std::string_view name, int code) override {
    err_ << "kvt import-project: warning: section file '" << name << "' is not imported: "
         << (code == store::kShortRead ? std::string("it is empty") : codeMessage(code)) << "; error=" << code
         << ".\n";
  }

 private:
  std::ostream& err_;
};

}  // namespace

int runImportProject(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--json"}, {}, a, error)) return usage(err, "import-project", error);
  if (a.help) return (out << kImportProjectHelp, kExitOk);
  if (a.positional.size() != 2) return usage(err, "import-project", "give OLD.prj and NEW.spp");
  const std::string& list = a.positional[0];
  std::string target = a.positional[1];
  if (std::filesystem::path(target).extension().empty()) target += ".spp";
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    err << "kvt import-project: '" << target << "' already exists; it is left as it is.\n";
    return kExitFailure;
  }
  store::KVTPIO pio;
  const int slot = pio.createProject(3, false, 1);
  if (slot < 0) return failure(err, "import-project", target, slot);
  StderrMessages messages(err);
  const store::OlderImportResult r = store::importOlderProject(pio, slot, list, messages);
  if (r.code != store::kStoreOk) {
    err << "kvt import-project: '" << (r.file.empty() ? list : r.file) << "': " << faultText(r)
        << "; error=" << r.code << ". Nothing was imported.\n";
    return kExitFailure;
  }
  const int copy = pio.saveProjectAs(slot, target);
  if (copy < 0) {
    (void)pio.closeProject(slot);
    return failure(err, "import-project", target, copy);
  }
  if (const int rc = pio.closeProject(copy); rc != store::kStoreOk) return failure(err, "import-project", target, rc);
  if (a.has("--json")) {
    out << "{\"project\": " << jsonString(target) << ", \"imported\": " << r.imported << ", \"skipped\": [";
    for (std::size_t i = 0; i < r.skipped.size(); ++i) {
      out << (i ? ", " : "") << jsonString(r.skipped[i]);
    }
    out << "]}\n";
  } else {
    out << "Imported " << r.imported << " section" << (r.imported == 1 ? "" : "s") << " from " << list << " into "
        << target << (r.skipped.empty() ? "" : "; " + std::to_string(r.skipped.size()) + " not imported") << ".\n";
  }
  return kExitOk;
}

}  // namespace kvt::cli
