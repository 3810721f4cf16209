// kvt import: word-processor documents (RTF, or anything LibreOffice can
// read) as section texts, written to a file or added to a project.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "cli.h"
#include "cmd_common.h"
#include "convert/section_reading.h"
#include "convert/word_import.h"
#include "header/header_layout.h"
#include "platform/soffice_converter.h"
#include "store/project_format.h"
#include "store/section_header_info.h"
#include "store/signature_line.h"

namespace kvt::cli {

const std::string_view kImportHelp =
    "Usage: kvt import DOCUMENT... (-o OUT | --into PROJECT.spp)\n"
    "\n"
    "Turns word-processor documents into section texts. An RTF document is\n"
    "read directly; a Word document (.doc, .docx), an OpenDocument text (.odt)\n"
    "or any other document is first\n"
    "converted to RTF by LibreOffice (soffice, run headless in a private\n"
    "temporary folder, at most 120 seconds); a plain-text file is read as it\n"
    "is and gets a sample header. PART headings, article titles, numbered\n"
    "paragraphs and spec notes are recognised; a paragraph whose level cannot\n"
    "be told is followed by the spec note \"Paragraph level is uncertain\".\n"
    "\n"
    "Options:\n"
    "  -o OUT               write the section text of the one DOCUMENT to OUT\n"
    "                       (written whole, through a temporary file)\n"
    "  --into PROJECT.spp   add every document to the project as a new section,\n"
    "                       with the project's signature line; a document that\n"
    "                       cannot be read is reported and nothing of it added\n"
    "  --help               show this text\n"
    "\n"
    "Exit status: 0 success, 1 a document could not be imported or the output\n"
    "could not be written, 2 bad usage.\n";

namespace {

// Converts one document; on failure reports it and returns false.
bool importOne(convert::WordImportMeta& import, const std::string& path, const std::string& signature,
               std::string& section, std::ostream& err) {
  // The section text may be used only after a true result; the callers drop it otherwise.
  if (import.importDocument(path, signature, section) == convert::kImportOk) return true;
  // Works on a copy because trailing line ends are cut off, so that message and cause share one
  // output line: "cannot read\r\n" becomes "cannot read".
  std::string message = import.message();
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  err << "kvt import: " << message << " " << import.cause() << "\n";
  return false;
}

}  // namespace

// Argument errors return before a project is opened. After that the two modes differ: -o gives up
// at the first failure, while --into goes on with the remaining documents and remembers the
// failure for the exit status.
int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The shared option splitter knows only long options: -o is its short name
  // for --output here.
  std::vector<std::string> named = args;
  // Replaces an argument that is exactly "-o"; a joined form such as "-oOUT" reaches the splitter
  // unchanged.
  for (std::string& arg : named) {
    if (arg == "-o") arg = "--output";
  }
  Args a;
  std::string error;
  if (!splitArgs(named, {}, {"--output", "--into"}, a, error)) {
    // Undoes the renaming in the message: the 8 characters of "--output" become "-o", the name the
    // help text uses.
    if (error.starts_with("--output")) error.replace(0, 8, "-o");
    return usage(err, "import", error);
  }
  // The comma expression prints the help and yields kExitOk. It stands before the checks below so
  // that --help works without a DOCUMENT.
  if (a.help) return (out << kImportHelp, kExitOk);
  const std::string* output = a.value("--output");
  const std::string* project = a.value("--into");
  if (a.positional.empty()) return usage(err, "import", "no DOCUMENT given");
  // The two null tests agree when both options are missing or both are given, so exactly one gets
  // past here. The code below relies on this when it dereferences project after finding output
  // null.
  if ((output == nullptr) == (project == nullptr)) return usage(err, "import", "give either -o OUT or --into PROJECT.spp");
  if (output != nullptr && a.positional.size() != 1) return usage(err, "import", "-o takes only one DOCUMENT");

  // Declared before the importer, which keeps company with its address, so that it is destroyed
  // after the importer.
  platform::SofficeConverter converter;
  convert::WordImportMeta import(&converter);

  if (output != nullptr) {
    // No project is involved here, so the line is built from a default-constructed paragraph
    // format.
    const std::string signature = store::projectSignatureLine(store::ParagraphFormat{});
    std::string section;
    if (!importOne(import, a.positional[0], signature, section, err)) return kExitFailure;
    // Reached only after a successful conversion, so a document that cannot be imported leaves an
    // existing OUT as it was.
    if (!writeFileWhole(*output, section, error)) {
      err << "kvt import: " << error << "\n";
      return kExitFailure;
    }
    out << a.positional[0] << ": imported to " << *output << "\n";
    return kExitOk;
  }

  store::KVTPIO pio;
  int slot = 0;
  if (const int rc = openProject(pio, *project, true, "import", err, slot); rc != kExitOk) return rc;
  // The documents share the project's line, and the importer's tab format is read back from that
  // same line, which keeps the two in agreement.
  const std::string signature = pio.projectSignatureLine(slot);
  import.setTabFormat(convert::readingOf(signature).tabFormat);
  bool allImported = true;
  for (const std::string& path : a.positional) {
    std::string section;
    if (!importOne(import, path, signature, section, err)) {
      allImported = false;
      continue;
    }
    store::SectionInfo info;
    info.sourceKind = store::kSourceSectionText;
    // The source name is cut to 63 characters; addSectionBuffer still gets the full path.
    info.sourceName = path.substr(0, 63);
    (void)store::headerToSectionInfo(section, header::decodeLayout(store::unusedSectionEntry().layout), info);
    // A negative result is an error code; anything else is the handle of the new version.
    const int handle = pio.addSectionBuffer(slot, info, section, path);
    if (handle < 0) {
      err << "kvt import: cannot add '" << path << "': " << codeMessage(handle) << "; error=" << handle << "\n";
      allImported = false;
      continue;
    }
    // std::hex stays set on a stream, so std::dec follows at once: handle 26 prints as 0x1a and
    // later numbers stay decimal.
    out << "0x" << std::hex << handle << std::dec << ' ' << path << '\n';
  }
  // Saves even when some documents failed. A failed save is reported ahead of those failures.
  const int rc = pio.saveAndCloseProject(slot);
  if (rc != store::kStoreOk) return failure(err, "import", *project, rc);
  return allImported ? kExitOk : kExitFailure;
}

}  // namespace kvt::cli
