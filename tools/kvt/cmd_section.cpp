// kvt cat, checkin, export: a stored section version's text, the editor's
// save cycle without an editor, and writing versions out into a folder.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "app/export_sections.h"
#include "cli.h"
#include "cmd_common.h"
#include "convert/store_rtf_exporter.h"
#include "platform/soffice_converter.h"
#include "sgml/master_converter.h"
#include "store/kvtpio.h"

namespace kvt::cli {

using store::KVTPIO;

// Moves section versions between a project store and the outside: one version's text to standard
// output, a file stored as a new version, or many versions into a folder. Each command splits its
// arguments, opens the project into a slot and only then parses handles, which need that slot.
// After that it drives the KVTPIO object, whose negative results are error codes. Checkin is the
// one command here that saves the project; cat and export leave it as it was.
const std::string_view kCatHelp =
    "Usage: kvt cat PROJECT.spp HANDLE [--data-only] [--language eng|frn|project]\n"
    "\n"
    "Writes the text of a stored section version to standard output as the\n"
    "editor would get it: the project's paragraph format merged into the\n"
    "section's, the signature line rebuilt in front. --data-only leaves the\n"
    "signature line off. An SGML master is converted into section text, in\n"
    "the language --language chooses (English, French, or the project's);\n"
    "without it a master keeps the language it was stored with. The project\n"
    "is not changed.\n";

const std::string_view kCheckinHelp =
    "Usage: kvt checkin PROJECT.spp HANDLE FILE [--keep-open]\n"
    "\n"
    "Stores FILE as the edited version of a section, as the editor's save\n"
    "does: the version is opened to its temporary file, the file's content is\n"
    "replaced by FILE, and the text is stored as a new version (status Edited)\n"
    "whose section number, date and title come from its header. With\n"
    "--keep-open the text is first stored as a Saved version that stays open,\n"
    "then stored once more as the final Edited version. The project is saved;\n"
    "the new version's handle is printed.\n";

const std::string_view kExportHelp =
    "Usage: kvt export PROJECT.spp DIR [--rtf | --pdf | --docx] [--mirror-margins]\n"
    "                  [--edited-only] [--overwrite] [--handles H,...]\n"
    "\n"
    "Writes section versions into DIR (created when missing): every present\n"
    "version, or those named with --handles. Sections are named ES (English)\n"
    "or FD (French) and the section number, with _1, _2, ... when a name was\n"
    "used before; external documents keep their own names and get their\n"
    "stored version time (an external entry without a linked document is\n"
    "left out unless named with --handles). Section text is written as stored ('.doc'); with\n"
    "--rtf as an RTF document for the word processor ('.rtf'), with mirrored\n"
    "margins on facing pages with --mirror-margins. --pdf and --docx make\n"
    "PDF and Word documents ('.pdf', '.docx') of the same RTF through\n"
    "LibreOffice (soffice, run headless with a private profile); external\n"
    "documents go out as stored. --edited-only writes\n"
    "only versions of status Edited. An existing file is an error unless\n"
    "--overwrite is given. The project is not changed.\n";

namespace {

// The export's person at a terminal: nothing to ask, the built-in texts.
class TerminalUi : public app::UserInterface {
 public:
  int messageBox(std::string_view, int, int) override { return app::kAnswerOk; }
};

// Prints the usage message itself, so a caller only has to return kExitUsage. It needs the slot,
// hence a call after openProject. `handle` is meaningful only when the result is true.
bool handleArg(const std::string& text, int slot, std::string_view command, std::ostream& err, int& handle) {
  if (parseHandle(text, slot, handle)) return true;
  usage(err, command, "HANDLE must be a number as 'kvt list' shows it");
  return false;
}

}  // namespace

int runCat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  // The first list holds plain flags, the second the options that take a value.
  if (!splitArgs(args, {"--data-only"}, {"--language"}, a, error)) return usage(err, "cat", error);
  if (a.help) return (out << kCatHelp, kExitOk);
  if (a.positional.size() != 2) return usage(err, "cat", "give PROJECT.spp and HANDLE");
  store::OpenOptions options;
  options.dataOnly = a.has("--data-only");
  options.convertSgml = true;
  const std::string* language = a.value("--language");
  // A null pointer means the option was absent. The value is checked here, before the project is
  // opened, so a misspelt language costs no file access.
  if (language != nullptr && *language != "eng" && *language != "frn" && *language != "project") {
    return usage(err, "cat", "--language must be eng, frn or project");
  }
  KVTPIO pio;
  sgml::SGMLParser parser;
  sgml::MasterConverter converter(parser);
  // Both hooks are in place before the project is opened, because `convertSgml` lets ZopenSection
  // turn a master into section text.
  pio.setSgmlConverter(&converter);
  pio.setMasterHeaderSource(&converter);
  int slot = 0;
  if (const int rc = openProject(pio, a.positional[0], false, "cat", err, slot); rc != kExitOk) return rc;
  int handle = 0;
  if (!handleArg(a.positional[1], slot, "cat", err, handle)) return kExitUsage;
  if (language != nullptr) {
    // Gives 0 for eng and 1 for frn; for project, any nonzero kProjectLanguage value in the record
    // counts as 1. This waits until the project is open because the record is found through the
    // slot. Without --language the default in `options` stands.
    options.language = *language == "eng" ? 0 : *language == "frn" ? 1 : (*pio.projectRecord(slot))[store::kProjectLanguage] != 0;
  }
  if (const int rc = pio.ZopenSection(handle, options); rc != store::kStoreOk) {
    return failure(err, "cat", a.positional[0], rc);
  }
  // A reference into text held by `pio`, so it is written out before resetSection releases the
  // version. The write takes an explicit length and therefore passes zero bytes through unchanged.
  const std::string& text = *pio.openText(handle);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  (void)pio.resetSection(handle);
  // A stream that failed during the write, such as one on a full disk, turns into a failure exit
  // code.
  return out ? kExitOk : kExitFailure;
}

// Runs an edit cycle in a fixed order: open the version to a temporary file, overwrite that file,
// close the version so that the store takes the text in, then save the project. An error before
// the save closes the project without saving, so the stored file keeps its earlier state.
int runCheckin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--keep-open"}, {}, a, error)) return usage(err, "checkin", error);
  if (a.help) return (out << kCheckinHelp, kExitOk);
  if (a.positional.size() != 3) return usage(err, "checkin", "give PROJECT.spp, HANDLE and FILE");
  std::string text;
  // The input is read and tested for emptiness before the project is opened, so a bad FILE never
  // leads to an open project.
  if (!readFile(a.positional[2], text, error)) {
    err << "kvt checkin: " << error << "; nothing was stored.\n";
    return kExitFailure;
  }
  if (text.empty()) {
    err << "kvt checkin: '" << a.positional[2] << "' is empty; nothing was stored.\n";
    return kExitFailure;
  }
  KVTPIO pio;
  int slot = 0;
  const std::string& project = a.positional[0];
  if (const int rc = openProject(pio, project, true, "checkin", err, slot); rc != kExitOk) return rc;
  int handle = 0;
  if (!handleArg(a.positional[1], slot, "checkin", err, handle)) return kExitUsage;

  // For errors between opening and saving the project. It captures `slot` by reference and so has
  // to follow openProject. It returns the exit code, which lets callers write "return fail(rc)".
  auto fail = [&](int rc) {
    (void)pio.closeProject(slot);  // nothing unsaved is kept
    return failure(err, "checkin", project, rc);
  };
  std::string path;
  if (const int rc = pio.openSectionToFile(handle, path); rc != store::kStoreOk) return fail(rc);
  {
    // Truncation matters when the new text is shorter than the old, whose tail would otherwise
    // remain. The enclosing block closes the stream before closeSection is called.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing brings out write errors that buffering would hide. It also covers a failed open,
    // since a stream in the fail state stays failed through write and flush.
    if (!file.flush()) {
      (void)pio.discardSection(handle);
      return fail(store::kWriteFailed);
    }
  }
  // The result is the new version's handle, or a negative error code.
  int stored = pio.closeSection(handle, a.has("--keep-open"), false);
  // The second close works on the handle the first one returned, not on the one given by the user.
  // If the first close yields A and the second B, then B is printed. A negative first result skips
  // this step and is reported below.
  if (stored >= 0 && a.has("--keep-open")) stored = pio.closeSection(stored, false, false);
  if (stored < 0) return fail(stored);
  // Uses failure() directly instead of fail(), so closeProject is not called after a failed save.
  if (const int rc = pio.saveAndCloseProject(slot); rc != store::kStoreOk) return failure(err, "checkin", project, rc);
  // Switching back to decimal matters because the stream belongs to the caller and would keep
  // printing in hexadecimal.
  out << "0x" << std::hex << stored << std::dec << '\n';
  return kExitOk;
}

int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--rtf", "--pdf", "--docx", "--mirror-margins", "--edited-only", "--overwrite"},
                 {"--handles"}, a, error)) {
    return usage(err, "export", error);
  }
  const int documentFormat = a.has("--pdf") ? 1 : a.has("--docx") ? 2 : 0;
  if (int(a.has("--rtf")) + int(a.has("--pdf")) + int(a.has("--docx")) > 1) {
    return usage(err, "export", "give one of --rtf, --pdf and --docx");
  }
  if (a.help) return (out << kExportHelp, kExitOk);
  if (a.positional.size() != 2) return usage(err, "export", "give PROJECT.spp and DIR");
  const std::string& project = a.positional[0];
  const std::string& dir = a.positional[1];

  KVTPIO pio;
  // A master section goes out as an RTF document through the master
  // conversion, then the RTF exporter.
  sgml::SGMLParser parser;
  sgml::MasterConverter converter(parser);
  pio.setSgmlConverter(&converter);
  pio.setMasterHeaderSource(&converter);
  convert::StoreRtfExporter rtf;
  pio.setRtfExporter(&rtf);
  int slot = 0;
  if (const int rc = openProject(pio, project, false, "export", err, slot); rc != kExitOk) return rc;
  if (const std::string* list = a.value("--handles")) {
    std::stringstream items(*list);
    std::string item;
    while (std::getline(items, item, ',')) {
      int handle = 0;
      if (!handleArg(item, slot, "export", err, handle)) return kExitUsage;
      if (!pio.sectionEntry(handle)) {
        err << "kvt export: '" << project << "': no section version " << item << ".\n";
        return kExitFailure;
      }
      (void)pio.markSection(handle, 0, true);
    }
  } else {
    store::SectionFilter all;
    all.rules.clear();
    for (std::uint32_t role = 0; role < 4; ++role) all.rules.push_back(store::FilterRule{.role = role});
    for (int h = pio.findFirstSection(slot, true, all); h >= 0 && (h & 0x8000) == 0;
         h = pio.findNextSection(h, true, all)) {
      // PDF and Word documents take the versions --edited-only asks for
      // here; the RTF and text export leaves that to the store.
      const auto entry = pio.sectionEntry(h);  // a copy of the entry
      if (!entry) continue;
      const store::SectionInfo& info = entry->info;
      if (documentFormat != 0 && a.has("--edited-only") && info.status != store::kStatusEdited) {
        continue;
      }
      // An external entry without a linked file (section information
      // only, as typed in or read from a list file) has no document to
      // write; it would come out as an empty file named "document".
      if (info.sourceKind == store::kSourceExternal && (info.selectionBits & 0x20) == 0) continue;
      (void)pio.markSection(h, 0, true);
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    err << "kvt export: cannot create the folder '" << dir << "'.\n";
    return kExitFailure;
  }
  store::ExportOptions options;
  options.format = a.has("--rtf") || documentFormat != 0 ? 2 : 1;
  options.rtfOption = a.has("--mirror-margins") ? 1 : 0;
  options.editedOnly = a.has("--edited-only");
  if (documentFormat != 0) {
    TerminalUi ui;
    platform::SofficeConverter soffice;
    app::SectionExporter exporter(pio, ui, &soffice);
    const app::ExportRun r = exporter.run(slot, dir, options, documentFormat, a.has("--overwrite"));
    out << r.written << (r.written == 1 ? " file" : " files") << " written to " << dir << '\n';
    for (const std::string& name : r.existing) {
      err << "kvt export: '" << name << "': the file exists. Use --overwrite to replace it.\n";
    }
    for (const auto& [name, cause] : r.failed) err << "kvt export: '" << name << "': " << cause << '\n';
    return r.existing.empty() && r.failed.empty() ? kExitOk : kExitFailure;
  }
  int last = 0;
  std::vector<std::pair<std::string, int>> failures;
  const int written = pio.exportSections(slot, dir, &options, a.has("--overwrite"), last, &failures);
  out << written << (written == 1 ? " file" : " files") << " written to " << dir << '\n';
  for (const auto& [name, rc] : failures) {
    err << "kvt export: '" << name << "': " << codeMessage(rc) << "; error=" << rc
        << (rc == store::kExportExists ? ". Use --overwrite to replace it.\n" : ".\n");
  }
  return failures.empty() ? kExitOk : kExitFailure;
}

}  // namespace kvt::cli
