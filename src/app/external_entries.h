// External entries: catalogue lines of a project for documents kept in
// their own format. The external-entry record the dialogs edit, its
// mapping to and from a version's SectionInfo, the dialogs' enabling and
// OK rules, the list file of section numbers and titles, and the add and
// edit commands over the project store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/user_interface.h"
#include "store/project_format.h"

namespace kvt::store {
class KVTPIO;
}

namespace kvt::app {

// The record the external-entry dialogs edit.
struct ExternalEntryData {
  int kind = 1;  // 1 information only, 2 information and linked file, 3 linked file only, 0 nothing
  bool listMode = false;
  std::string number = "00000";  // at most 5 characters
  std::string title;             // Windows-1252
  std::string dateText;          // at most 15 characters
  int pageCount = 0;             // 0 to 255
  char language = 0;             // 0 none, 'E', 'F'
  bool inContents = true;        // listed in the List of Contents (selection bit 4)
  int linkUse = 1;               // 1, 2, 3; 0 none
  std::string linkedPath;
  std::string listPath;

  bool operator==(const ExternalEntryData&) const = default;
};

// A new record: the defaults above with today's date.
ExternalEntryData newExternalEntry();

// The section number test: at most 5 characters, and the integer read
// from its start as atoi reads it is neither 0 nor above 17999.
bool sectionNumberValid(std::string_view number);

// The record put onto a SectionInfo: a new entry's (role 3, source kind 5,
// status 7) or an edited entry's current one.
void applyExternalEntry(const ExternalEntryData& data, store::SectionInfo& info);
// The SectionInfo a new entry of this record starts from.
store::SectionInfo newExternalInfo();
// The record of an entry; `linkedPath` is the entry's chunk name (used for
// kinds 2 and 3 only).
ExternalEntryData externalEntryOf(const store::SectionInfo& info, const std::string& linkedPath);

// Which controls of the dialogs can be used. `kindChoice` is 0 (section
// information only) or 1 (with linked file); `kind` the record's kind
// (3: only the linked-file controls). The edit dialog has no kind choice,
// list-mode box, list file or browse buttons.
struct ExternalEntryControls {
  bool kindChoice = false;
  bool listModeBox = false;
  bool information = false;  // number, title, date, page count, language, in-List-of-Contents
  bool linkedPath = false;
  bool linkedBrowse = false;
  bool linkUse = false;
  bool listPath = false;
  bool listBrowse = false;
  bool operator==(const ExternalEntryControls&) const = default;
};
ExternalEntryControls externalEntryControls(int kind, int kindChoice, bool listMode, bool editing);

// What the dialog's widgets hold, as text and choice indexes.
struct ExternalEntryForm {
  int kindChoice = 0;     // 0 information only, 1 with linked file, -1 none
  bool listMode = false;
  std::string number;
  std::string title;
  std::string dateText;
  std::string pageText;
  int languageChoice = 0;  // 0 none, 1 English, 2 French
  bool inContents = true;
  std::string linkedPath;
  int linkUseChoice = 0;   // 0, 1, 2; -1 none
  std::string listPath;
};
ExternalEntryForm formOf(const ExternalEntryData& data);

// The OK button of the dialogs: false (after message 173) when the number
// fails the test and the dialog stays open; else the record is taken from
// the form, with the warnings for a linked or list file that does not
// exist. The edit dialog keeps the record's kind, list mode and paths.
bool acceptExternalEntry(const ExternalEntryForm& form, bool editing, ExternalEntryData& data, UserInterface& ui);

// A file chosen with a browse button: its path when it can be read and is
// not empty; else empty after "Severe: File is not accessible!" or
// "Warning: File is empty!".
std::string checkBrowsedFile(const std::string& path, UserInterface& ui);

// ---- The list file ---------------------------------------------------------

// Larger list files are refused before anything is added (a project holds
// 1024 entries, far less than this).
inline constexpr std::size_t kMaxListFileBytes = 1 << 20;

// Reads a list file whole: 0, -40 missing, -43 cannot be opened, -45 read
// error, or -46 when it is larger than kMaxListFileBytes. A file in UTF-8
// is given back in the Windows code page of the project's titles.
int readListFile(const std::string& path, std::string& content);

// One step of reading the list: a message to show (in order), or an
// entry to store.
struct ListStep {
  int line = 0;
  std::string message;  // empty for an entry
  std::string number;
  std::string title;
  int pages = 0;
};
// The steps of a list file's content; reading stops after the message of
// a bad number or page count.
std::vector<ListStep> readListLines(std::string_view content);

// ---- The commands -----------------------------------------------------------

// Add external entry (32775): the dialog, then one entry or the entries of
// a list file. True when the list is to be refreshed. `browseFolder` is
// where the dialog's browse buttons start; it comes back as the last one.
bool addExternalEntry(store::KVTPIO& store, int slot, UserInterface& ui, std::string& browseFolder);
// Edit external entry (the open command on an entry of status 7): the edit
// dialog; the entry's SectionInfo is rewritten when it changed. True when
// it changed.
bool editExternalEntry(store::KVTPIO& store, int handle, UserInterface& ui, std::string& browseFolder);

}  // namespace kvt::app
