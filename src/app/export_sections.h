// Exporting sections from the project window: one section into a folder
// as an RTF document, as section text or (an external entry) as its linked
// document; every section that the export dialog's choices select, as RTF
// documents, PDF or Word documents (made from our RTF by LibreOffice) or as
// section text, with the overwrite question and a progress display that
// can be cancelled between sections.
//
// Every file is written under a temporary name and renamed into place when
// complete, so a cancelled or failed export leaves only whole files, and
// an existing file is replaced only by a whole new one. The project is not
// changed, except for the copy marks the selection uses.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/user_interface.h"
#include "store/kvtpio.h"

namespace kvt::platform {
class SofficeConverter;
}

namespace kvt::app {

struct SectionCommandState;

enum ExportCommand : int {
  kCmdExportSectionRtf = 32824,  // the current section as an RTF document
  kCmdExportSection = 32847,     // the current section as section text, or an external entry's document
  kCmdExportAllText = 32837,     // all sections in the editor's format
  kCmdExportAllRtf = 32838,      // all sections as word-processor documents
};

// The menu text of 32847 for an external entry (source kind 5).
inline constexpr int kResExternalFileItem = 600;

bool isExportCommand(int command);

// The four export values a command hands to the store: 32824 (2, 1, 1, 0);
// 32838 and 32837 format 2 or 1 with the dialog's RTF option, edited-only
// and external choices; none for 32847 (the stored text as it is).
std::optional<store::ExportOptions> exportOptionsFor(int command, const ExportDialogData& dialog = {});

// An external entry whose linked file is part of an export (selection bit
// 5, defined bit 3 and value bit 3).
bool exportableExternal(const store::SectionInfo& info);

// Whether an export command can be chosen for the current section: 32824
// single, editable, source kind 0; 32847 the same, or an external entry
// whose linked file is marked for export; the whole-project ones always.
bool exportCommandEnabled(int command, const SectionCommandState& state, const store::SectionInfo* current);

// Clears the project's copy marks and marks what an export of all sections
// takes: ordinary versions of source kind 0 (status 4 with `editedOnly`)
// and, with `includeExternal`, external entries whose linked file is
// marked for export; removed versions are passed over, structured masters
// never marked. Returns the number marked, as the store's markSection
// counts them.
int markForExport(store::KVTPIO& store, int slot, int whichVersions, bool editedOnly, bool includeExternal);

// Gives a file the version date and time stored for its section
// ("YYYY/MM/DD", "HH:MM:SS"). False when the entry has no date or the time
// cannot be set.
bool setFileTimeFromVersion(const std::string& path, const store::SectionInfo& info);

// Why a folder cannot take an export, in the interface's words; empty when
// it can (it exists, is a folder, and can be written).
std::string folderProblem(UserInterface& ui, const std::string& folder);

// The result of one run over the marked versions.
struct ExportRun {
  int written = 0;
  bool cancelled = false;
  std::vector<std::string> existing;                 // files that exist (not replaced)
  std::vector<std::pair<std::string, std::string>> failed;  // file and cause
};

class SectionExporter {
 public:
  // `converter` makes PDF and Word documents; null when there is none (the
  // run then says so for each section).
  SectionExporter(store::KVTPIO& store, UserInterface& ui, platform::SofficeConverter* converter = nullptr);

  // 32824 or 32847 on a section: a folder dialog, the export, its message.
  // Returns true when a file was written.
  bool exportOne(int command, int handle);
  // 32837 or 32838 on a project: the export dialog, the marks, a folder
  // dialog, the export (asking before files are replaced), its message.
  // Returns the number of files written.
  int exportAll(int command, int slot);

  // One run over the versions marked in `slot`, in block and entry order,
  // into `folder`: `documentFormat` 0 as the options say, 1 PDF, 2 .docx
  // (RTF documents converted; external documents go out as stored). Each
  // section is told to the progress display before it is written; a
  // cancel stops before the next one.
  ExportRun run(int slot, const std::string& folder, const std::optional<store::ExportOptions>& options,
                int documentFormat, bool overwrite);

 private:
  // One version in a PDF or Word export.
  int exportConverted(int handle, const std::string& folder, store::ExportNames& names, const store::ExportOptions& options,
                      const std::string& format, const std::string& work, bool overwrite, std::string& name,
                      std::string& cause);
  // Converts `rtf` into `format` in `work`'s output folder on a thread of
  // its own, the progress display kept answering meanwhile.
  bool convertBesideInterface(const std::string& rtf, const std::string& format, const std::string& work,
                              std::string& produced, std::string& cause);
  // The cause of a failed write in words; `error` the system's error
  // number the failure left (0 when not known).
  std::string causeOf(int code, const std::string& folder, int error = 0) const;

  store::KVTPIO& store_;
  UserInterface& ui_;
  platform::SofficeConverter* converter_;
  int progressDone_ = 0;  // the section of the run being written, for the progress display
};

}  // namespace kvt::app
