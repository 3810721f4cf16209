// Adding sections to a project from files: master and section files
// (AddSectionFile and the add-master-files command), a whole master SGML
// document offered as its sections, and word-processor documents through
// the word-processor import. What goes into each new SectionInfo is
// decided here; storing is the project store's.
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
namespace kvt::convert {
class DocumentConverter;
}

namespace kvt::app {

class SystemSettings;

// AddSectionFile's code for a file whose header cannot be read: the file
// is not added, and AddSectionFile itself says nothing.
inline constexpr int kNoReadableHeader = -52;
// A file larger than this is not added (nor read whole to be looked at).
inline constexpr std::uintmax_t kMaxAddedFileBytes = 64u << 20;
inline constexpr int kAddedFileTooLarge = -46;
// Above this many entries the project size warning is shown.
inline constexpr int kProjectFullWarningAbove = 974;

// The master-file filter of the add dialog (the document dialog's is a
// resource text: it names the formats LibreOffice reads as well).
inline constexpr std::string_view kMasterFileFilter =
    "KVT Structured Files (*.sgm)|*.sgm|Master/Section Files (*.mas, *.doc)|*.mas;*.doc|All Files (*.*)|*.*||";

// The current local time as "HH:MM:SS".
std::string currentTimeText();
// 0, or kAddedFileTooLarge for a file above kMaxAddedFileBytes.
int checkAddedFileSize(const std::string& path);
// A line naming the cause of a store code, for under a message ("" when
// the code says nothing more).
std::string causeLine(UserInterface& ui, int code);

// The SectionInfo AddSectionFile stores for `path` (or for `text` read
// from it): 0, or kNoReadableHeader. The version date and time are the
// file's modification time. A master's French title is taken in a French
// project (`projectFrench`) when it has one.
int sectionInfoForFile(const std::string& path, const std::string* text, store::SectionInfo& info,
                       bool projectFrench = false);

// AddSectionFile: adds one file (or the text read from it) as a new
// section. 0 also for a file that does not exist (nothing is done);
// kNoReadableHeader silently; a store failure after its message.
int addSectionFile(store::KVTPIO& store, int slot, UserInterface& ui, const std::string& path,
                   const std::string* text = nullptr);

// The number of used entries of all the project's section-table blocks.
int projectEntryCount(const store::KVTPIO& store, int slot);
// After sections were added: the warning when the project holds more
// than 974 entries.
void projectSizeWarning(const store::KVTPIO& store, int slot, UserInterface& ui);

// The add dialog's preview of a path: "Folder:\r\n\t" and the folder, or
// the file's section number, five tabs, its date and its title lines
// ("\r\nE:" and "\r\nF:" before the two titles of a two-language header).
std::string addPreviewText(const std::string& path);

// ---- Master SGML documents ---------------------------------------------------

// Whether the bytes are a whole master document (its document type or root
// element first) rather than one master section.
bool isMasterDocument(std::string_view bytes);

// One section of a master document, as a structured master of its own.
struct MasterDocumentSection {
  std::string number;
  std::string titleEnglish;  // DOS code page, as the master has it
  std::string titleFrench;
  std::string sgml;          // "<!DOCTYPE sect>" and the section's element, entities of its own inlined
};
// The sections of a master document; the entity files it declares are
// read from `baseFolder` and put in place of their references, whether a
// file holds a whole section (each section in a file of its own) or a
// section's content; at most `budget` bytes of them are read. Empty with
// `error` set when the document holds no section.
std::vector<MasterDocumentSection> splitMasterDocument(std::string_view document, const std::string& baseFolder,
                                                       std::string& error,
                                                       std::uintmax_t budget = kMaxAddedFileBytes);

// ---- The commands ---------------------------------------------------------------

// Add master files (32819): the multiple-selection dialog with its preview,
// AddSectionFile for each file in turn (a whole master document is offered
// as its sections). Returns the number of sections added.
int addMasterFiles(store::KVTPIO& store, int slot, UserInterface& ui, SystemSettings& settings);
// A master document's sections, chosen by the person and stored as
// structured masters. Returns the number added; -1 when cancelled.
int addMasterDocument(store::KVTPIO& store, int slot, UserInterface& ui, const std::string& path,
                      std::string_view bytes);
// Add word-processor documents (32818): each document imported behind the
// project's signature line and added with AddSectionFile; progress with
// Cancel over several documents. Returns the number added.
int addWordDocuments(store::KVTPIO& store, int slot, UserInterface& ui, SystemSettings& settings,
                     convert::DocumentConverter* converter);
// One document imported and added; 0 or a failure code after its message.
int addWordDocument(store::KVTPIO& store, int slot, UserInterface& ui, const std::string& path,
                    convert::DocumentConverter* converter);

}  // namespace kvt::app
