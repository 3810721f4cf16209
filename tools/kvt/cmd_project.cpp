// kvt new, add, list, info, remove, restore, compact, copy, check: project
// files from the command line. Each command opens the project, acts, saves
// and closes it.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>

#include "cli.h"
#include "cmd_common.h"
#include "cmd_external.h"
#include "json.h"
#include "section/char_table.h"
#include "section/section_file_kind.h"
#include "sgml/section_file_info.h"
#include "sgml/sgml_output.h"
#include "sgml/sgml_parser.h"
#include "store/byte_order.h"
#include "store/kvtpio.h"
#include "store/project_archive.h"
#include "store/project_check.h"
#include "store/section_header_info.h"

namespace kvt::cli {
namespace {

using store::KVTPIO;

// A whole master document (its DOCTYPE or root element first) rather than
// one master section: the kind check takes it for text.
bool looksLikeMasterDocument(std::string_view head) {
  // Skips leading white space, then compares at most 9 characters, the length of "<!doctype", in
  // lower case. A file starting "\n<!DOCTYPE" gives "<!doctype" and matches, and "<KVT>" matches
  // through its first 5 characters. A file that is empty or all white space is not a master
  // document.
  const auto first = head.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  std::string start(head.substr(first, 9));
  // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
  // values, which plain char can give for bytes above 127.
  for (char& c : start) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return start == "<!doctype" || start.rfind("<kvt>", 0) == 0;
}

// Names, numbers and titles from the store are in Windows-1252, so they pass through here before
// they are printed or put into JSON.
std::string utf8(std::string_view windows) { return section::windows1252ToUtf8(windows); }

}  // namespace

const std::string_view kNewHelp =
    "Usage: kvt new PROJECT.spp [--name NAME] [--french] [--header-style 0|1|2]\n"
    "\n"
    "Creates a project file without sections. The project gets the name NAME\n"
    "(default: the file's base name), the French language flag with --french,\n"
    "and the header layout style: 1 column style (the default), 2 row style,\n"
    "0 none. An existing file is never overwritten.\n";

const std::string_view kAddHelp =
    "Usage: kvt add PROJECT.spp FILE... [--status N]\n"
    "       kvt add PROJECT.spp FILE... --external [--number N] [--title T] [--pages P]\n"
    "                                   [--language E|F] [--no-contents] [--link-use 1|2|3]\n"
    "\n"
    "Adds each FILE to the project as a new section version: its bytes become\n"
    "the version's data, its path (as given) the chunk name, its modification\n"
    "time the version date. An SGML master section is stored with source kind\n"
    "1 (number, title and approval date from its section description),\n"
    "anything else as section text (kind 0), whose section number, date and\n"
    "title are read from its header (default column layout).\n"
    "--status sets the status code\n"
    "(0 Master, the default; 1 Imported; 3 Section). The project is\n"
    "saved once every file was added; when one fails, nothing is saved.\n"
    "\n"
    "--external adds each FILE as an external document entry instead: a\n"
    "document kept in its own format (source kind 5, status 7 External,\n"
    "role 3), exported under its own file name. --number (at most 5\n"
    "characters), --title, --pages (0 to 255) and --language give the\n"
    "section information listed with it; the entry is in the List of\n"
    "Contents unless --no-contents. --link-use: 1 (the default) the document\n"
    "is exported with the sections, 2 exported and printed, 3 printed only.\n"
    "Status 7 goes only with --external, and the external options only with\n"
    "it.\n";

const std::string_view kListHelp =
    "Usage: kvt list PROJECT.spp [--all] [--json]\n"
    "\n"
    "Lists the section versions of a project in the order they are stored.\n"
    "Removed versions are listed only with --all. --json prints one array of\n"
    "objects (handle, code, number, title, status, status_word, source_kind,\n"
    "role, language, version_date, version_time, section_date, pages, removed,\n"
    "removal_date, removal_time, previous, chunk_name, data_length,\n"
    "selection_bits, copy_batch).\n";

const std::string_view kInfoHelp =
    "Usage: kvt info PROJECT.spp [--json]\n"
    "\n"
    "Shows the project record: name, generation, language, locked flag, header\n"
    "style and layout, margins, copy counter, List of Contents number and\n"
    "option bits, and the paragraph format.\n";

// Shared by remove and restore, which both run through removeOrRestore.
const std::string_view kRemoveHelp =
    "Usage: kvt remove PROJECT.spp HANDLE\n"
    "       kvt restore PROJECT.spp HANDLE\n"
    "\n"
    "Marks a section version removed (stamped with the date and time), or\n"
    "brings a removed version back. HANDLE is the version's handle as 'kvt\n"
    "list' shows it, in decimal or as 0x... hex. SGML masters are never\n"
    "removed.\n";

const std::string_view kCompactHelp =
    "Usage: kvt compact PROJECT.spp TARGET.spp\n"
    "       kvt compact PROJECT.spp -\n"
    "\n"
    "Writes a compacted copy of the project to TARGET.spp (which must not\n"
    "exist): versions replaced by a later save and removed versions selected\n"
    "for dropping are left out; every other version keeps its data, dates and\n"
    "history. The source file is not changed. With '-' the copy is written in\n"
    "order to standard output, for a pipe (a backup, another machine).\n";

const std::string_view kCopyHelp =
    "Usage: kvt copy SOURCE.spp TARGET.spp HANDLE... [--with-history] [--layout] [--format]\n"
    "\n"
    "Copies section versions of SOURCE into TARGET. --with-history also copies\n"
    "the versions the named ones were saved from; --layout copies the header\n"
    "layout, --format the margins, options and paragraph format.\n";

const std::string_view kCheckHelp =
    "Usage: kvt check PROJECT.spp\n"
    "\n"
    "Reads every record and every data chunk of a project file and reports the\n"
    "first inconsistency with its file offset: a chunk that cannot be read or\n"
    "whose padding is not as written, a link to a missing version, two\n"
    "entries sharing one chunk, a record running into the next one, bytes\n"
    "after the last record. Exit status 1 when one is found.\n";

// Creates the project in a slot of pio, sets its name there and then saves it under the given
// path. The existence test comes first, so a refused path costs no work.
int runNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--french"}, {"--name", "--header-style"}, a, error)) return usage(err, "new", error);
  if (a.help) return (out << kNewHelp, kExitOk);
  if (a.positional.size() != 1) return usage(err, "new", "give exactly one PROJECT.spp");
  // Stands when --header-style is absent: value() then gives null and parseNumber is not called.
  long style = 1;
  if (const auto* v = a.value("--header-style"); v && !parseNumber(*v, 2, style)) {
    return usage(err, "new", "--header-style must be 0, 1 or 2");
  }
  const std::string& path = a.positional[0];
  struct stat st {};
  // Tests two names because the store adds ".spp" to a name without it: for "job" an existing
  // "job.spp" must be found as well.
  if (::stat(path.c_str(), &st) == 0 || ::stat((path + ".spp").c_str(), &st) == 0) {
    err << "kvt new: '" << path << "' already exists; it is left as it is.\n";
    return kExitFailure;
  }
  KVTPIO pio;
  const int slot = pio.createProject(3, a.has("--french"), static_cast<int>(style));
  // Store calls that return a slot or handle signal failure by a negative error code, so 0 is a
  // valid slot.
  if (slot < 0) return failure(err, "new", path, slot);
  if (const auto* name = a.value("--name")) {
    // Edits the record in place, so this has to come before saveProjectAs for the name to reach
    // the file. The name arrives as UTF-8 and is stored as Windows-1252 in a field of fixed size.
    auto* record = pio.editProjectRecord(slot);
    store::putText(record->data() + store::kProjectName, store::kProjectNameSize, section::utf8ToWindows1252(*name));
  }
  // On success this is the slot to close, so the close below uses result and not slot.
  const int result = pio.saveProjectAs(slot, path);
  if (result < 0) return failure(err, "new", path, result);
  (void)pio.closeProject(result);
  return kExitOk;
}

int runAdd(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--external", "--no-contents"},
                 {"--status", "--number", "--title", "--pages", "--language", "--link-use"}, a, error)) {
    return usage(err, "add", error);
  }
  if (a.help) return (out << kAddHelp, kExitOk);
  if (a.positional.size() < 2) return usage(err, "add", "give PROJECT.spp and at least one FILE");
  long status = 0;
  if (const auto* v = a.value("--status"); v && !parseNumber(*v, store::kStatusLast, status)) {
    return usage(err, "add", "--status must be a status code 0 to 8");
  }
  ExternalEntry external;
  if (!readExternalOptions(a, external, error)) return usage(err, "add", error);
  if (external.given && a.value("--status") && status != store::kStatusExternal) {
    return usage(err, "add", "an external document entry has status 7; leave --status out");
  }
  if (!external.given && status == store::kStatusExternal) {
    return usage(err, "add", "status 7 (External) is for external document entries: use --external");
  }
  KVTPIO pio;
  int slot = 0;
  if (const int rc = openProject(pio, a.positional[0], true, "add", err, slot); rc != kExitOk) return rc;
  for (std::size_t i = 1; i < a.positional.size(); ++i) {
    const std::string& file = a.positional[i];
    std::string head;
    if (!readFile(file, head, error)) {
      (void)pio.closeProject(slot);
      err << "kvt add: " << error << "; nothing was added.\n";
      return kExitFailure;
    }
    store::SectionInfo info;
    if (external.given) {
      info = externalInfo(external, file);
    } else {
      const bool projectFrench = (*pio.projectRecord(slot))[store::kProjectLanguage] != 0;
      info = sgml::sectionInfoOfFile(head, file, static_cast<std::uint32_t>(status), projectFrench);
      if (info.sourceKind == store::kSourceSectionText && looksLikeMasterDocument(head)) {
        err << "kvt add: warning: '" << file
            << "' is a whole master document, not one master section; it is stored as text. "
               "'kvt convert' writes its sections.\n";
      }
    }
    const int handle = pio.addSection(slot, info, file, file);
    if (handle < 0) {
      (void)pio.closeProject(slot);
      err << "kvt add: cannot add '" << file << "': " << codeMessage(handle) << "; error=" << handle
          << ". Nothing was added.\n";
      return kExitFailure;
    }
    out << "0x" << std::hex << handle << std::dec << ' ' << file << '\n';
  }
  const int rc = pio.saveAndCloseProject(slot);
  if (rc != store::kStoreOk) return failure(err, "add", a.positional[0], rc);
  return kExitOk;
}

// Goes through the section codes of the file in rising order and prints a line or a JSON object
// for the versions that pass the filters. The project is opened with false and closed without a
// save.
int runList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--all", "--json"}, {}, a, error)) return usage(err, "list", error);
  if (a.help) return (out << kListHelp, kExitOk);
  if (a.positional.size() != 1) return usage(err, "list", "give exactly one PROJECT.spp");
  KVTPIO pio;
  int slot = 0;
  if (const int rc = openProject(pio, a.positional[0], false, "list", err, slot); rc != kExitOk) return rc;
  const bool all = a.has("--all");
  const bool json = a.has("--json");
  const store::ProjectFile& file = *pio.file(slot);
  if (json) out << "[";
  bool first = true;
  // Codes are numbered through the blocks, kEntriesPerBlock to a block, and not all of them are in
  // use. The loop therefore covers the whole range and lets validCode pick out the used ones.
  for (int code = 0; code < file.blockCount() * store::kEntriesPerBlock; ++code) {
    if (!file.validCode(code)) continue;
    const store::SectionEntry e = file.entry(code);
    if (e.removed() && !all) continue;
    // The code identifies a version within its file; the handle joins it with the slot, and is the
    // form in which remove, restore and copy expect it.
    const int handle = store::handleOf(slot, code);
    std::string name, data;
    // A version whose data cannot be read is still listed. The result is kept for the JSON output,
    // which then gives a data_length of 0.
    const int readRc = file.readVersion(code, &name, nullptr, &data);
    // The language comes from the version's own format flags, not from the project record, so one
    // project can list both ENG and FRN.
    const bool french = (e.format.flags & store::kFormatFrench) != 0;
    const std::string_view word = store::statusWord(e.info.status, e.info.sourceKind, false);
    if (json) {
      out << (first ? "\n" : ",\n") << "  {\"handle\": " << handle << ", \"code\": " << code
          << ", \"number\": " << jsonString(utf8(e.info.number)) << ", \"title\": " << jsonString(utf8(e.info.title))
          << ", \"status\": " << e.info.status << ", \"status_word\": " << jsonString(word)
          << ", \"source_kind\": " << e.info.sourceKind << ", \"role\": " << e.info.role
          << ", \"language\": " << (french ? "\"FRN\"" : "\"ENG\"")
          << ", \"version_date\": " << jsonString(e.info.versionDate)
          << ", \"version_time\": " << jsonString(e.info.versionTime)
          << ", \"section_date\": " << jsonString(utf8(e.info.sectionDate))
          << ", \"pages\": " << static_cast<int>(e.info.pageCount)
          << ", \"removed\": " << (e.removed() ? "true" : "false")
          << ", \"removal_date\": " << jsonString(e.removalDate)
          << ", \"removal_time\": " << jsonString(e.removalTime) << ", \"previous\": ";
      // Bit 0x8000 says that there is a previous version, and the low ten bits hold its section
      // code. So 0x8005 prints 5, while a value without the high bit prints null, which keeps code
      // 0 distinct from no link.
      if (e.previous & 0x8000) {
        out << (e.previous & 0x3FF);
      } else {
        out << "null";
      }
      out << ", \"chunk_name\": " << jsonString(utf8(name))
          << ", \"data_length\": " << (readRc == store::kStoreOk ? static_cast<long>(data.size()) : 0)
          << ", \"selection_bits\": " << static_cast<int>(e.info.selectionBits)
          << ", \"copy_batch\": " << e.copyBatch << "}";
    } else {
      char line[160];
      // A removed version shows "Removed" in place of its status word, so that --all tells the two
      // sorts apart. The temporary string lives until the call has returned.
      std::snprintf(line, sizeof line, "0x%04x  %-5s  %-10s %-8s %s %s  ", static_cast<unsigned>(handle),
                    e.info.number.c_str(), e.removed() ? "Removed" : std::string(word).c_str(),
                    french ? "FRN" : "ENG", e.info.versionDate.c_str(), e.info.versionTime.c_str());
      // The title is streamed separately, outside the fixed buffer, because its length varies. A
      // version without a title shows its chunk name.
      out << line << utf8(e.info.title.empty() ? name : e.info.title) << '\n';
    }
    // Set at the end of a printed entry and not for skipped codes, so the first object that is
    // printed gets no comma even when earlier codes were unused or removed.
    first = false;
  }
  if (json) out << (first ? "]\n" : "\n]\n");
  (void)pio.closeProject(slot);
  return kExitOk;
}

// Decodes the project record once and prints the same values as JSON or as a table. A new field
// has to be added to both branches to appear in both.
int runInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--json"}, {}, a, error)) return usage(err, "info", error);
  if (a.help) return (out << kInfoHelp, kExitOk);
  if (a.positional.size() != 1) return usage(err, "info", "give exactly one PROJECT.spp");
  KVTPIO pio;
  int slot = 0;
  if (const int rc = openProject(pio, a.positional[0], false, "info", err, slot); rc != kExitOk) return rc;
  // This is a reference, and p points into the record, so the project has to stay open until the
  // output is written.
  const auto& r = *pio.projectRecord(slot);
  const std::uint8_t* p = r.data();
  const store::ParagraphFormat f = store::decodeParagraphFormat(p + store::kProjectFormat);
  // decodeLayout takes a span of fixed size, so the layout's part of the record is wrapped with
  // exactly kLayoutRecordSize bytes.
  const auto layout = header::decodeLayout(
      std::span<const std::uint8_t, header::kLayoutRecordSize>(p + store::kProjectLayout, header::kLayoutRecordSize));
  const std::string name = utf8(store::getText(p + store::kProjectName, store::kProjectNameSize));
  const std::string loc(store::getText(p + store::kProjectLocNumber, 4));
  std::string tabs;
  // The separator is put before a number unless the string is still empty: columns 22 and 27 give
  // "22, 27". The result serves as the inside of the JSON array as well as the text list.
  for (auto c : f.tabColumns) tabs += (tabs.empty() ? "" : ", ") + std::to_string(c);
  const int versions = pio.file(slot)->totalEntries();
  // Both forms mask the top bit off lineLength, so 0x8258 shows as 600. One-byte fields are cast
  // to int because a stream would print them as characters. The margins are four 16-bit values at
  // record offsets 472 to 478, in hundredths of an inch.
  if (a.has("--json")) {
    out << "{\"name\": " << jsonString(name) << ", \"generation\": " << store::getU32(p + store::kProjectGeneration)
        << ", \"language\": " << (p[store::kProjectLanguage] ? "\"FRN\"" : "\"ENG\"")
        << ", \"locked\": " << (p[store::kProjectLocked] ? "true" : "false")
        << ", \"header_style\": " << static_cast<int>(p[store::kProjectHeaderStyle])
        << ", \"layout_set\": " << (p[store::kProjectLayoutSet] ? "true" : "false")
        << ", \"layout\": " << jsonString(utf8(header::describeLayout("Prj", &layout, layout.styleKind())))
        << ", \"margins\": [" << store::getU16(p + 472) << ", " << store::getU16(p + 474) << ", "
        << store::getU16(p + 476) << ", " << store::getU16(p + 478) << "]"
        << ", \"copy_counter\": " << store::getU16(p + store::kProjectCopyCounter)
        << ", \"loc_number\": " << jsonString(loc) << ", \"loc_options\": " << static_cast<int>(p[store::kProjectLocOptions])
        << ", \"format\": {\"line_length\": " << (f.lineLength & 0x7FFF) << ", \"font\": " << jsonString(utf8(f.font))
        << ", \"char_size\": " << static_cast<int>(f.charSize) << ", \"flags\": " << static_cast<int>(f.flags)
        << ", \"tabs\": [" << tabs << "]}, \"versions\": " << versions << "}\n";
  } else {
    out << "Project:        " << name << "\n"
        << "Generation:     " << store::getU32(p + store::kProjectGeneration) << "\n"
        << "Language:       " << (p[store::kProjectLanguage] ? "French" : "English") << "\n"
        << "Locked:         " << (p[store::kProjectLocked] ? "yes" : "no") << "\n"
        << "Header style:   " << static_cast<int>(p[store::kProjectHeaderStyle])
        << (p[store::kProjectLayoutSet] ? " (layout set)" : "") << "\n"
        << "Header layout:  " << utf8(header::describeLayout("Prj", &layout, layout.styleKind())) << "\n"
        << "Margins:        " << store::getU16(p + 472) << ", " << store::getU16(p + 474) << ", "
        << store::getU16(p + 476) << ", " << store::getU16(p + 478) << " (1/100 inch)\n"
        << "Copy counter:   " << store::getU16(p + store::kProjectCopyCounter) << "\n"
        << "Contents:       number '" << loc << "', options " << static_cast<int>(p[store::kProjectLocOptions]) << "\n"
        << "Paragraph:      " << (f.lineLength & 0x7FFF) << "/100 inch, " << utf8(f.font) << " "
        << static_cast<int>(f.charSize) << " pt, flags " << static_cast<int>(f.flags) << ", tabs " << tabs << "\n"
        << "Versions:       " << versions << "\n";
  }
  (void)pio.closeProject(slot);
  return kExitOk;
}

namespace {

// Does the work of both commands, which differ in the store call and in the command name used in
// messages. The change is made in the open project and reaches the file through the save at the
// end.
int removeOrRestore(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool restore) {
  const std::string_view command = restore ? "restore" : "remove";
  Args a;
  std::string error;
  if (!splitArgs(args, {}, {}, a, error)) return usage(err, command, error);
  if (a.help) return (out << kRemoveHelp, kExitOk);
  if (a.positional.size() != 2) return usage(err, command, "give PROJECT.spp and HANDLE");
  KVTPIO pio;
  int slot = 0;
  if (const int rc = openProject(pio, a.positional[0], true, command, err, slot); rc != kExitOk) return rc;
  int handle = 0;
  // Two tests in one: the text must parse as a handle for this slot, and a version must exist
  // under it. Either failure closes the project unsaved and gives the same message.
  if (!parseHandle(a.positional[1], slot, handle) || !pio.sectionEntry(handle)) {
    (void)pio.closeProject(slot);
    return usage(err, command, "no section version with handle '" + a.positional[1] + "'");
  }
  const int rc = restore ? pio.restoreSection(handle) : pio.removeSection(handle);
  // A refusal by the store closes the project without saving it.
  if (rc != store::kStoreOk) {
    (void)pio.closeProject(slot);
    return failure(err, command, a.positional[0], rc);
  }
  const int saved = pio.saveAndCloseProject(slot);
  return saved == store::kStoreOk ? kExitOk : failure(err, command, a.positional[0], saved);
}

}  // namespace

int runRemove(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return removeOrRestore(args, out, err, false);
}
int runRestore(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return removeOrRestore(args, out, err, true);
}

// Opens the source without the intent to save it and writes the copy through saveProjectAs, to a
// named file or to the out stream. The checks on the target come before the source is opened.
int runCompact(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {}, {}, a, error)) return usage(err, "compact", error);
  if (a.help) return (out << kCompactHelp, kExitOk);
  if (a.positional.size() != 2) return usage(err, "compact", "give PROJECT.spp and TARGET.spp");
  const std::string& target = a.positional[1];
  const bool toOutput = target == "-";
  // isatty asks about the process's own standard output, so the answer matters only when out
  // really is std::cout; a caller may pass another stream. The copy is project file data, which is
  // of no use on a terminal.
  if (toOutput && &out == &std::cout && ::isatty(STDOUT_FILENO)) {
    err << "kvt compact: standard output is a terminal; send the copy to a file or a pipe.\n";
    return kExitUsage;
  }
  // The store adds ".spp" to a target without it: that is the name to keep.
  const std::string written = std::filesystem::path(target).extension() == ".spp" ? target : target + ".spp";
  struct stat st {};
  // lstat does not follow links, so a symbolic link counts as existing even when its target is
  // missing. With "-" there is no name to test.
  if (!toOutput && ::lstat(written.c_str(), &st) == 0) {
    err << "kvt compact: '" << written << "' already exists; it is left as it is.\n";
    return kExitFailure;
  }
  KVTPIO pio;
  int slot = 0;
  if (const int rc = openProject(pio, a.positional[0], false, "compact", err, slot); rc != kExitOk) return rc;
  // Wraps out for the "-" case; the overload of saveProjectAs that takes a path does not use it.
  store::StreamArchive archive(out);
  const int result = toOutput ? pio.saveProjectAs(slot, archive) : pio.saveProjectAs(slot, target);
  // On failure the source slot is the one to close; on success it is the slot that saveProjectAs
  // returned.
  if (result < 0) {
    (void)pio.closeProject(slot);
    return failure(err, "compact", a.positional[1], result);
  }
  (void)pio.closeProject(result);
  return kExitOk;
}

// Selects versions by marking them in the source, then lets a single copySections call transfer
// what is marked. Marking and copying are separate so that a wrong handle ends the command before
// anything is copied.
int runCopy(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--with-history", "--layout", "--format"}, {}, a, error)) return usage(err, "copy", error);
  if (a.help) return (out << kCopyHelp, kExitOk);
  if (a.positional.size() < 3) return usage(err, "copy", "give SOURCE.spp, TARGET.spp and at least one HANDLE");
  KVTPIO pio;
  // Both projects are open in the same pio under different slots, which lets copySections work
  // from one to the other. The source is opened with false and the target with true, as the target
  // is the one saved.
  int source = 0, target = 0;
  if (const int rc = openProject(pio, a.positional[0], false, "copy", err, source); rc != kExitOk) return rc;
  if (const int rc = openProject(pio, a.positional[1], true, "copy", err, target); rc != kExitOk) return rc;
  // Handles start at index 2, after the two project names. They are read against the source slot,
  // and the mark value is 2 with --with-history and 0 without.
  for (std::size_t i = 2; i < a.positional.size(); ++i) {
    int handle = 0;
    if (!parseHandle(a.positional[i], source, handle) || !pio.sectionEntry(handle)) {
      return usage(err, "copy", "no section version with handle '" + a.positional[i] + "'");
    }
    (void)pio.markSection(handle, a.has("--with-history") ? 2 : 0, true);
  }
  // Two independent bits: 1 for the layout and 2 for the format, so giving both options makes 3
  // and giving neither makes 0.
  const int options = (a.has("--layout") ? 1 : 0) | (a.has("--format") ? 2 : 0);
  // The target comes first here, the reverse of the order on the command line. Both are plain
  // ints, so the compiler would not notice a swap.
  const int rc = pio.copySections(target, source, options);
  if (rc != store::kStoreOk) return failure(err, "copy", a.positional[1], rc);
  const int saved = pio.saveAndCloseProject(target);
  return saved == store::kStoreOk ? kExitOk : failure(err, "copy", a.positional[1], saved);
}

int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {}, {}, a, error)) return usage(err, "check", error);
  if (a.help) return (out << kCheckHelp, kExitOk);
  if (a.positional.size() != 1) return usage(err, "check", "give exactly one PROJECT.spp");
  const std::string& path = a.positional[0];
  store::ProjectFile file;
  const int rc = file.open(path, store::ProjectFile::kReadOnlyMode);
  if (rc != store::kStoreOk) {
    err << "kvt check: '" << path << "': " << codeMessage(rc) << " (record at offset " << file.faultOffset()
        << "); error=" << rc << ".\n";
    return kExitFailure;
  }
  if (const auto fault = store::findFileFault(file)) {
    err << "kvt check: '" << path << "': " << fault->what;
    if (fault->code != 0) err << ": " << codeMessage(fault->code) << "; error=" << fault->code;
    err << ".\n";
    return kExitFailure;
  }
  const int versions = file.totalEntries();
  out << path << ": " << versions << " versions in " << file.blockCount() << " blocks; no fault found.\n";
  return kExitOk;
}

}  // namespace kvt::cli
