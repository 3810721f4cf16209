// kvt contents: a project's List of Contents, built from its sections and
// the division titles database, printed, stored, or checked against the
// project.
#include <filesystem>
#include <ostream>
#include <string>

#include "cli.h"
#include "cmd_common.h"
#include "json.h"
#include "platform/division_titles.h"
#include "section/char_table.h"
#include "store/kvtpio.h"
#include "store/list_of_contents.h"

namespace kvt::cli {

const std::string_view kContentsHelp =
    "Usage: kvt contents PROJECT.spp [--store | --check] [--titles DB] [--json]\n"
    "\n"
    "Builds the project's List of Contents: the header block, the top file's\n"
    "text, the sections by division with their titles and page counts, the\n"
    "bottom file's text and the editor's table directives, as the project's\n"
    "List of Contents options say. Without options the section text is\n"
    "written to standard output and the project is not changed.\n"
    "\n"
    "--store stores it in the project: as a new section marked as the List of\n"
    "        Contents, or as a new version of the one the project has when\n"
    "        its text changed; the project is saved and the version's handle\n"
    "        printed.\n"
    "--check compares the stored List of Contents with the project: sections\n"
    "        it lists that are gone, sections it lacks, and page counts or\n"
    "        titles that changed since it was built. Exit 1 when it found any.\n"
    "--titles the division titles database (default: DivnTitl.db in the data\n"
    "        folder). When it cannot be read, the List of Contents is built\n"
    "        without division titles, with a warning.\n"
    "--json  machine-readable output for --store and --check.\n";

namespace {

std::string utf8(std::string_view windows) { return section::windows1252ToUtf8(windows); }

// The data folder: share/kvt beside the program's bin folder, else the
// source tree's share/ when run from a build.
std::string defaultTitlesPath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = exe.parent_path().parent_path() / "share" / "kvt" / platform::kDivisionTitlesFile;
    if (std::filesystem::is_regular_file(installed, ec)) return installed.string();
  }
#ifdef KVT_SOURCE_SHARE_DIR
  return platform::divisionTitlesPath(std::string(KVT_SOURCE_SHARE_DIR) + "/");
#else
  return platform::kDivisionTitlesFile;
#endif
}

std::string_view findingWord(store::LocFindingKind kind) {
  switch (kind) {
    case store::LocFindingKind::kGone:
      return "gone";
    case store::LocFindingKind::kMissing:
      return "missing";
    case store::LocFindingKind::kPagesChanged:
      return "pages";
    case store::LocFindingKind::kTitleChanged:
      return "title";
  }
  return "";
}

int runCheckContents(store::KVTPIO& pio, int slot, const std::string& path, bool json, std::ostream& out,
                     std::ostream& err) {
  const store::LocCheck check = store::checkListOfContents(pio, slot);
  if (!check.found) {
    err << "kvt contents: '" << path << "': the project has no List of Contents (build it with --store).\n";
    return kExitFailure;
  }
  if (check.code != 0) return failure(err, "contents", path, check.code);
  if (json) {
    out << "[";
    bool first = true;
    for (const store::LocFinding& f : check.findings) {
      out << (first ? "" : ", ") << "{\"finding\": " << jsonString(findingWord(f.kind))
          << ", \"number\": " << jsonString(utf8(f.number)) << ", \"listed\": " << jsonString(utf8(f.listed))
          << ", \"current\": " << jsonString(utf8(f.current)) << "}";
      first = false;
    }
    out << "]\n";
  } else {
    for (const store::LocFinding& f : check.findings) {
      switch (f.kind) {
        case store::LocFindingKind::kGone:
          out << f.number << ": listed, but no longer in the project\n";
          break;
        case store::LocFindingKind::kMissing:
          out << f.number << ": in the project (" << utf8(f.current) << "), but not listed\n";
          break;
        case store::LocFindingKind::kPagesChanged:
          out << f.number << ": listed with " << f.listed << " pages, has " << f.current << " now\n";
          break;
        case store::LocFindingKind::kTitleChanged:
          out << f.number << ": listed as '" << utf8(f.listed) << "', titled '" << utf8(f.current) << "' now\n";
          break;
      }
    }
    if (check.findings.empty()) out << path << ": the List of Contents is up to date.\n";
  }
  return check.findings.empty() ? kExitOk : kExitFailure;
}

}  // namespace

int runContents(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--store", "--check", "--json"}, {"--titles"}, a, error)) return usage(err, "contents", error);
  if (a.help) return (out << kContentsHelp, kExitOk);
  if (a.positional.size() != 1) return usage(err, "contents", "give exactly one PROJECT.spp");
  if (a.has("--store") && a.has("--check")) return usage(err, "contents", "give --store or --check, not both");
  const std::string& path = a.positional[0];
  const bool write = a.has("--store");
  const bool json = a.has("--json");

  store::KVTPIO pio;
  int slot = 0;
  if (const int rc = openProject(pio, path, write, "contents", err, slot); rc != kExitOk) return rc;
  if (a.has("--check")) return runCheckContents(pio, slot, path, json, out, err);

  // The titles follow the project's language.
  const bool french = (*pio.projectRecord(slot))[store::kProjectLanguage] != 0;
  const std::string titlesPath = a.value("--titles") ? *a.value("--titles") : defaultTitlesPath();
  std::vector<platform::DivisionRecord> records;
  std::vector<store::DivisionTitle> titles;
  const bool titlesRead =
      platform::readDivisionTitles(titlesPath, records, error, static_cast<int>(store::kMaxDivisionTitles));
  if (!titlesRead) {
    err << "kvt contents: warning: the division titles database could not be read (" << error
        << "); the List of Contents is built without division titles.\n";
  }
  for (const platform::DivisionRecord& r : records) {
    titles.push_back({section::utf8ToWindows1252(r.division), section::utf8ToWindows1252(french ? r.french : r.english)});
  }

  store::LocBuild build = store::buildListOfContents(pio, slot, titlesRead ? &titles : nullptr);
  if (build.outcome == store::LocOutcome::kBuilt && write) store::storeListOfContents(pio, slot, build);
  for (const store::LocMessage& m : build.messages) {
    const bool fatal = build.outcome == store::LocOutcome::kNotBuilt || build.outcome == store::LocOutcome::kNotStored;
    err << "kvt contents: " << (fatal ? "'" + path + "': " : std::string("note: ")) << utf8(m.text) << "\n";
  }
  if (build.outcome == store::LocOutcome::kNotBuilt || build.outcome == store::LocOutcome::kNotStored) {
    (void)pio.closeProject(slot);
    return kExitFailure;
  }
  if (!write) {
    const std::string text = build.sectionText();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    (void)pio.closeProject(slot);
    return out ? kExitOk : kExitFailure;
  }
  const bool stored = build.outcome == store::LocOutcome::kStored;
  const int saved = pio.saveAndCloseProject(slot);
  if (saved != store::kStoreOk) return failure(err, "contents", path, saved);
  const int code = store::codeOfHandle(build.handle);
  if (json) {
    out << "{\"handle\": " << code << ", \"number\": " << jsonString(build.number)
        << ", \"stored\": " << (stored ? "true" : "false") << "}\n";
  } else if (stored) {
    out << code << "\n";
  } else {
    out << code << " (unchanged)\n";
  }
  return kExitOk;
}

}  // namespace kvt::cli
