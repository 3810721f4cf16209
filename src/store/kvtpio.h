// `KVTPIO`: the project store. Eight project slots; every other part names a
// project by its slot (1..8) and a section version by its handle.
//
// A handle is 16 bits: slot - 1 in bits 10..12, block in bits 6..9, entry in
// bits 0..5; bits 0..9 are the section code stored in the project file.
// 0x8000 names no section. Operations return 0 or a handle for success and
// a negative StoreResult for failure (the contract is given with the class).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "header/hdr_utils.h"
#include "store/project_file.h"
#include "store/project_format.h"
#include "store/store_result.h"

namespace kvt::store {

inline constexpr int kSlotCount = 8;
inline constexpr std::uint16_t kNoSection = 0x8000;
inline constexpr std::uint16_t kNoRoot = 511;
inline constexpr std::uint16_t kUnassigned = 767;

inline int handleOf(int slot, int code) { return ((slot - 1) << 10) | (code & 0x3FF); }
inline int slotOfHandle(int handle) { return ((handle >> 10) & 7) + 1; }
inline int codeOfHandle(int handle) { return handle & 0x3FF; }

// One rule of a section filter; the defaults match every ordinary section.
struct FilterRule {
  std::uint32_t role = kRoleOrdinary;
  std::uint32_t sourceKind = kSourceAny;
  std::uint32_t status = kStatusAny;
  std::uint8_t selection = 255;  // 255 any; else a bit in common with the selection bits
  std::uint8_t mask = 0;         // 0 any
  std::uint8_t values = 0;
};

// Up to 4 rules; a section matches when any rule does.
struct SectionFilter {
  std::vector<FilterRule> rules{FilterRule{}};
  bool matches(const SectionInfo& info) const;
};

// Per-entry state kept beside a block, never written to the file. Kept
// small: an open project holds one per entry.
struct SideState {
  std::uint16_t root = kNoRoot;
  std::uint16_t basecode = kUnassigned;
  std::uint16_t reassignment = kUnassigned;
  std::uint16_t next1 = 0;
  std::uint16_t next2 = 0;
  std::uint16_t codeMap = 0;
  std::uint8_t copyMark = 0;
  bool open = false;
};

// What an open section holds: its text in memory (or the path of its
// temporary file), its chunk name and the format and layout in force.
struct OpenSection {
  std::string text;
  std::string path;
  std::string chunkName;
  std::optional<ParagraphFormat> formatCopy;
  std::optional<std::array<std::uint8_t, header::kLayoutRecordSize>> layoutCopy;
};

// Converts a master SGML section into section text; the SGML converter
// supplies it. `filterMode` 0 none, 1 private, 2 public; `language` 1 for
// French. Returns 0 and the text (which starts with the converter's own
// 48-byte signature line) or a negative code.
class SgmlConverter {
 public:
  virtual ~SgmlConverter() = default;
  virtual int convertBuffer(std::string_view sgml, int language, int filterMode, std::string& text) = 0;
};

// Writes a section text as an RTF document for the word processor, one RTF
// line per entry; the RTF exporter supplies it. `text` is the section
// without its signature line. No lines when the text ends before its header:
// then no document is written.
class RtfExporter {
 public:
  virtual ~RtfExporter() = default;
  virtual std::vector<std::string> sectionToRtf(std::string_view text, bool mirrorMargins) = 0;
};

// How a section is opened: the language option (0 English, 1 French, 2 as
// stored; it sets the French bit of an SGML master), whether an SGML master
// is converted into section text, whether the signature line is left off,
// and whether the merged format is kept as the section's format copy.
struct OpenOptions {
  int language = 2;
  bool convertSgml = false;
  bool dataOnly = false;
  bool keepFormat = false;
};

// The header values a caller merges into a section's header; a value equal
// to kNullValue leaves its field as it is.
inline constexpr std::string_view kNullValue = "NULL_VALUE";
struct HeaderValues {
  std::string projectName = std::string(kNullValue);
  std::string projectName2 = std::string(kNullValue);
  std::string title = std::string(kNullValue);
  std::string number = std::string(kNullValue);
  std::string page = std::string(kNullValue);
  std::string sectionDate = std::string(kNullValue);
};

// Where the store shows the few messages it shows itself (a failed header
// merge); the application connects it to its message boxes. Buttons and
// icons are those of the application's message boxes (1 OK and Cancel,
// 0x30 warning).
class StoreMessages {
 public:
  virtual ~StoreMessages() = default;
  virtual int messageBox(std::string_view text, int buttons, int icon) = 0;
};

// How sections are exported: format 2 an RTF document for the word
// processor, 1 section text in the editor's own format; the RTF option (bit
// 0: mirror margins); only edited versions (status 4); external documents
// included.
struct ExportOptions {
  int format = 2;
  int rtfOption = 0;
  bool editedOnly = false;
  bool includeExternal = true;
};

// The file names one export run has used.
using ExportNames = std::vector<std::string>;

// The message of a failed store step: the code and where it failed.
std::string storeFailureMessage(int code, std::string_view where);

// How a project is opened (openProjectFile, openAndLoadProject).
enum ProjectOpenMode : int {
  kOpenReadOnly = 0,          // reading only; no lock is taken
  kOpenWriteRefusingLocked = 1,  // writing; -11 with the slot free for a locked project or a taken lock
  kOpenWriteOrReadOnly = 2,   // writing; falls back to reading only (-11, slot taken)
};

// The store's contract, for every operation below:
// - Results are 0 (kStoreOk) or a positive slot or handle for success and a
//   negative StoreResult for failure; a caller that drops one loses a
//   failure, so every result must be looked at.
// - A failure leaves the slot, the file and any open section as they were,
//   unless the operation says otherwise. The file changes only at the end
//   (appends) until the project is saved; its saved part is rewritten in
//   place only by saveProject().
// - Operations on a slot that is free, out of range or not yet loaded give
//   kBadSlot; on a handle that names no version, kBadSlot.
class KVTPIO {
 public:
  KVTPIO();
  // Closes every project still open without saving it.
  ~KVTPIO();
  KVTPIO(const KVTPIO&) = delete;
  KVTPIO& operator=(const KVTPIO&) = delete;

  // ---- Projects -----------------------------------------------------------
  // A new project in a temporary file ("prj..." in the temporary folder),
  // or in `path` when given (never over an existing file). Returns the
  // slot, kNoFreeSlot, kOpenFailed or kWriteFailed; on failure no slot is
  // taken and no file is left behind.
  [[nodiscard]] int createProject(int generation, bool french, int headerStyle, const std::string& path = {});
  // Opens a project file and checks its project record; loadProject()
  // reads its sections. Opening for writing takes the file's write lock
  // (held until the project is closed). kOpenWriteOrReadOnly falls back to
  // reading only when the file cannot be written or another opener holds
  // the lock (kReadOnly, slot taken, readOnlyReason() says why);
  // kOpenWriteRefusingLocked gives kReadOnly with the slot free for a
  // locked project or a taken lock; kOpenReadOnly reads only. The slot
  // comes back through `slot`; the result is 0, kReadOnly, or a failure
  // (kNoFreeSlot, kFileMissing, kOpenFailed, kShortRead, kBadRecord) with
  // the file closed and `slot` 0.
  [[nodiscard]] int openProjectFile(const std::string& path, int mode, int& slot);
  // Reads the project record again, the event chain and the section-table
  // chain, and builds the version links. kPartlyRead when the section-table
  // chain could be read only in part (the project stays open with what was
  // read); kAlreadyOpen while a section is open (nothing changes); any
  // other failure closes the file and frees the slot. Until a slot is
  // loaded, every other operation but closing refuses it (kBadSlot),
  // though slotInUse() tells it is taken.
  [[nodiscard]] int loadProject(int slot);
  // Both in one, as most callers want them: 0, kReadOnly or kPartlyRead
  // with the slot taken, or a failure with the slot free (`slot` 0).
  [[nodiscard]] int openAndLoadProject(const std::string& path, int mode, int& slot);
  // Rewrites the changed blocks and the project record in place and flushes
  // the file. A locked project or one that can only be read is never
  // written: kReadOnly, with the slot and its changes kept (save it under a
  // new name instead). When the project record in the file is no longer
  // the one this store read (kReadFailed, kBadRecord) or a write fails
  // (kWriteFailed), the file is closed as it stands and the slot freed:
  // the unsaved changes are lost, the file keeps its last saved state
  // except for blocks already rewritten.
  [[nodiscard]] int saveProject(int slot);
  // Writes a compacted copy to `target` (".spp" added when missing) and
  // closes the source without saving. Returns the slot of the copy, opened
  // from the new file, or a failure: kAlreadyOpen when a section is open,
  // kNoFreeSlot, kOpenFailed when no file can be created beside the target,
  // kReadFailed when the source cannot be read, kWriteFailed on a write
  // failure. The copy is written to a new temporary file beside the
  // target, flushed to the disk and renamed into place, so a failure or a
  // crash leaves the target as it was; a failure also leaves the source
  // open as it was.
  [[nodiscard]] int saveProjectAs(int slot, const std::string& target);
  // The same compacted copy written in order into an archive (a stream that
  // takes no seeks). The new slot holds the copy's records with the archive
  // as its file: its entries can be read, saving it writes nothing, and
  // closing it frees the slot; its texts are in the archive only. A
  // failure leaves the source open and the archive with part of a file, to
  // be thrown away. Making what the archive received durable is its
  // owner's work: the source is closed here, and a new project's temporary
  // file goes with it.
  [[nodiscard]] int saveProjectAs(int slot, ProjectArchive& archive);
  // Closes a project without saving: open sections' temporary files are
  // deleted, what this store appended since the last save is cut off (only
  // under the lock), a new project's temporary file is deleted. The slot is
  // free afterwards in every case; kWriteFailed when cutting off failed.
  [[nodiscard]] int closeProject(int slot);
  // saveProject() and then closing. A locked or read-only project has its
  // changes discarded (closed without saving) and gives kReadOnly; a save
  // failure gives its code. The slot is free afterwards in every case.
  [[nodiscard]] int saveAndCloseProject(int slot);
  // 2 a section-table block must be rewritten, 1 the record or an event
  // block, 0 nothing (also for a slot not in use).
  int projectChangeState(int slot) const;
  // Sets the project header layout (marks the record changed when it
  // differs). 0 or kBadSlot.
  [[nodiscard]] int setProjectHeaderLayout(int slot, std::span<const std::uint8_t, header::kLayoutRecordSize> layout);
  // Builds the version links again. 0 or kBadSlot.
  [[nodiscard]] int relinkProject(int slot);
  // The project's signature line without font part (46 bytes, CR LF).
  std::string projectSignatureLine(int slot) const;
  // Why a project opened for writing (mode 2) can only be read: the file
  // or its drive is read only, or another program holds its lock (named
  // where the system tells it). Empty otherwise.
  std::string readOnlyReason(int slot) const;

  bool slotInUse(int slot) const;
  bool isNew(int slot) const;
  const std::array<std::uint8_t, kProjectRecordSize>* projectRecord(int slot) const;
  // The project record to edit; marked changed (saved by saveProject()).
  std::array<std::uint8_t, kProjectRecordSize>* editProjectRecord(int slot);
  const ProjectFile* file(int slot) const;

  // The converter used for SGML masters; none until the SGML converter is
  // created (reading a master then fails with kNoData).
  void setSgmlConverter(SgmlConverter* converter) { converter_ = converter; }
  // The exporter used for RTF documents; none until the caller plugs one in
  // (an RTF export then fails with -21).
  void setRtfExporter(RtfExporter* exporter) { rtfExporter_ = exporter; }
  // Where the header of an SGML master is read from (the SGML converter).
  void setMasterHeaderSource(header::MasterHeaderSource* source) { masterHeaders_ = source; }
  void setMessages(StoreMessages* messages) { messages_ = messages; }
  // The character width (tenths of a point) the editor reported with a
  // save; used for the next store in the slot, then back to 0.
  void setCharSizeOverride(int slot, int tenthsOfPoint);

  // ---- Sections -----------------------------------------------------------
  // Appending a version writes its chunk at the end of the file at once;
  // its entry is written by the next save. On failure no entry is made,
  // and any bytes already appended are cut off when the project is closed
  // without saving (a later append goes after them).

  // Appends a version with `text` as data. Returns the handle, or kShortRead
  // for empty text, kTableFull, kWriteFailed (also for a project that can
  // only be read).
  [[nodiscard]] int addSectionBuffer(int slot, const SectionInfo& info, std::string_view text,
                                     std::string_view chunkName, const ParagraphFormat* format = nullptr);
  // Appends a version with the whole file as data; the version date and
  // time become the file's modification time. kFileMissing, kOpenFailed,
  // kReadFailed for the file, else as addSectionBuffer().
  [[nodiscard]] int addSection(int slot, const SectionInfo& info, const std::string& sourcePath,
                               std::string_view chunkName, const ParagraphFormat* format = nullptr);
  // Appends a version without data (an external entry that only catalogues
  // a document): its chunk holds the name only. Returns the handle, or
  // kTableFull, kWriteFailed.
  [[nodiscard]] int addSectionWithoutData(int slot, const SectionInfo& info, std::string_view chunkName);
  // Replaces a version's SectionInfo; its block is marked changed only when
  // the record differs. 0 or kBadSlot.
  [[nodiscard]] int setSectionInfo(int handle, const SectionInfo& info);
  // Reads a version's text into its open buffer: the project format merged
  // into the section's, the signature line rebuilt from it (unless data
  // only), an SGML master converted when asked. kBadSlot, kAlreadyOpen,
  // kNoData, or a read failure; on failure the section is not open.
  [[nodiscard]] int ZopenSection(int handle, const OpenOptions& options = {});
  // The format copy an open section keeps (with OpenOptions::keepFormat).
  ParagraphFormat* formatCopy(int handle);
  const std::string* openText(int handle) const;
  // The header layout an open section was recomposed with (a header merge
  // while opening); null when it keeps its stored layout.
  const std::array<std::uint8_t, header::kLayoutRecordSize>* layoutCopy(int handle) const;
  // Ends an open section without storing it and without touching its
  // version; a temporary text file it was opened to is deleted with its
  // open state (nothing else knows its name). 0, kBadSlot, kNotOpen.
  [[nodiscard]] int resetSection(int handle);
  // Writes a version's text, with the merged format, to a new temporary
  // file ("KVT...kvt") that becomes its open buffer; the path comes back in
  // `path`. A header of the other style than the project's is recomposed in
  // the project's. kNoTempName when no name can be made, kOpenFailed or
  // kWriteFailed on file errors, kBadSlot, kAlreadyOpen, kNoData as above;
  // on failure the section is not open and no temporary file is left.
  [[nodiscard]] int openSectionToFile(int handle, std::string& path, int language = 2);
  // Recomposes the header of an open section: the values given (project
  // name, its second part and the section date; kNullValue keeps a field),
  // laid out with the project's layout (`useProjectLayout`) or the
  // section's own. `sourceKindOf` names the kind to read the header as
  // (the entry's when null); the layout used is copied to `layoutTarget`.
  // Returns 1, or 0 after showing a message (the open text unchanged).
  [[nodiscard]] int mergeProjectHeaderIntoSection(int handle, const HeaderValues* values,
                                                  const SectionInfo* sourceKindOf, header::HeaderLayout* layoutTarget,
                                                  bool useProjectLayout);
  // Stores the open text as a new version saved from this one: status 5
  // with `keepOpen` (the new version stays open), else 4; the source is
  // stamped removed; number, date and title come from the text's header.
  // Returns the new handle; kNotOpen when the section is not open; on a
  // read or append failure the section stays open as it was and nothing
  // is stored; kTempNotReleased when the version was stored but its
  // temporary file could not be deleted.
  [[nodiscard]] int closeSection(int handle, bool keepOpen, bool useProjectLayout);
  // Replaces the open text and stores it (not kept open, project layout).
  [[nodiscard]] int zcloseSection(int handle, std::string_view text);
  // Ends an open section without storing: a temporary file is deleted, a
  // version of status 5 becomes 4. kNotOpen when not open,
  // kTempNotReleased when the file cannot be deleted.
  [[nodiscard]] int discardSection(int handle);
  // Reads a version's data (an SGML master through the converter) and drops
  // it; returns the read code.
  [[nodiscard]] int checkSection(int handle, int language = 0) const;
  // Stores a filtered copy of a version as a new version saved from it: an
  // SGML master is converted (options 2 public, 4 private filter) and
  // becomes section text of status 2 ("Filtered") with the filter bits in
  // its defined-bit mask and values. Returns the new handle; on failure
  // nothing is stored.
  [[nodiscard]] int filterSection(int handle, int options, int language);
  // Copies parts of the project's paragraph format (4 the layout option,
  // 8 line length, 16 font, 32 character size, 64 format values and tabs)
  // to every present version that is not an SGML master and has no own
  // value for that part. 0 or kBadSlot.
  [[nodiscard]] int pushProjectFormat(int slot, int parts);
  // A version's chunk name. 0 or a read failure.
  [[nodiscard]] int readSectionSource(int handle, std::string& chunkName);
  // Reads a version's text without opening it (no format merged).
  [[nodiscard]] int readSectionText(int handle, std::string& text, bool dataOnly = false) const;
  // Reads a version's text as opening it would, without opening it.
  [[nodiscard]] int readSectionText(int handle, const OpenOptions& options, std::string& text,
                                    std::string* chunkName = nullptr) const;

  // Stamps a version removed with the date and time (and `newStatus`
  // unless 8). kAlreadyRemoved, kAlreadyOpen; SGML masters are not removed
  // (0, nothing changes).
  [[nodiscard]] int removeSection(int handle, std::uint32_t newStatus = 8);
  [[nodiscard]] int stampSection(int handle);
  // Clears a version's removal stamp.
  [[nodiscard]] int restoreSection(int handle);
  [[nodiscard]] int setSectionFormatBits(int handle, std::uint8_t bits, bool on);
  // Sets or clears selection bits of a version (SectionInfo offset 32), and
  // replaces its header layout record; each marks the version's block
  // changed only when the value differs. 0 or kBadSlot.
  [[nodiscard]] int setSectionSelectionBits(int handle, std::uint8_t bits, bool on);
  [[nodiscard]] int setSectionLayout(int handle, std::span<const std::uint8_t, header::kLayoutRecordSize> layout);
  // The editor's reports about a version: its page count (at most 255), its
  // stored line length (bit 15 becomes 0), its status. Each marks the
  // version's block changed when the value differs. 0 or kBadSlot.
  [[nodiscard]] int setSectionPageCount(int handle, int pages);
  [[nodiscard]] int setSectionLineLength(int handle, int width);
  [[nodiscard]] int setSectionStatus(int handle, std::uint32_t status);

  // Finding versions: a handle, or kNoSection when none is left.
  int findFirstSection(int slot, bool skipRemoved, const SectionFilter& filter) const;
  int findNextSection(int handle, bool skipRemoved, const SectionFilter& filter) const;
  int findSectionByRole(int slot, std::uint32_t role) const;
  std::optional<SectionEntry> sectionEntry(int handle) const;
  const SideState* sideState(int handle) const;

  // The previous version's section code, when there is one.
  bool previousVersion(int handle, bool skipReplaced, int& code) const;
  // The version being worked on in this version's chain; false when none.
  bool workingVersion(int handle, int& code) const;
  int firstVersion(int handle) const;

  // ---- Export -------------------------------------------------------------
  // Writes one version into `folder`: "ES" (English) or "FD" (French) and
  // the section number, ".rtf" for an RTF document, ".doc" for section text;
  // an external document keeps its own name (or `targetName`). With
  // `uniqueName` a name already in `names` gets "_1", "_2", ... The name
  // used comes back in `fileName`. Returns 0, kExportExists when the file
  // exists (unless `replace`), or a store code. The file is written under a
  // temporary name and renamed into place when complete, so with `replace`
  // an existing file is only replaced by a whole new one, and a failure
  // leaves it as it was. The section is never left open.
  [[nodiscard]] int exportSection(int handle, const std::string& folder, ExportNames* names,
                                  const ExportOptions* options, bool uniqueName, std::string& fileName,
                                  const std::string& targetName = {}, bool replace = false);
  // Exports every version with a copy mark, in block and entry order, with
  // one name list; with `overwrite` an existing file is replaced (only by a
  // complete new one). Returns the number of files written; the last code
  // comes back in `lastCode`, and each failure's file name and code in
  // `failures` when given.
  int exportSections(int slot, const std::string& folder, const ExportOptions* options, bool overwrite,
                     int& lastCode, std::vector<std::pair<std::string, int>>* failures = nullptr);

  // Sets the copy mark of a version; with scope 1 also of the first version
  // of its chain, with scope 2 of the working version and the versions it
  // was saved from (masters only with `includeMasters`). Returns 1 plus the
  // number of further versions marked, 0 when nothing was marked (no such
  // version, or a master left out).
  int markSection(int handle, int scope, bool includeMasters);
  [[nodiscard]] int clearMarks(int slot);
  // Copies one version into the target project as a new entry without a
  // previous-version link. Returns the new handle; on failure nothing is
  // stored in the target.
  [[nodiscard]] int copySectionFrom(int targetSlot, int sourceHandle, std::uint16_t copyBatch);
  // Copies the marked versions of the source into the target (option bit 0:
  // the header layout; bit 1: margins, options and paragraph format).
  // kAlreadyOpen when a marked version is open; a failure part way leaves
  // the versions copied so far in the target, unsaved.
  [[nodiscard]] int copySections(int targetSlot, int sourceSlot, int options);

 private:
  struct Slot;
  // A slot in use, loaded or not.
  Slot* takenSlot(int slot) const;
  // A slot in use whose project is loaded; null otherwise.
  Slot* slotFor(int slot) const;
  Slot* slotOf(int handle, int& code) const;
  SideState& side(Slot& s, int code) const;
  int appendVersion(Slot& s, const SectionInfo& info, std::string_view text, std::string_view chunkName,
                    const ParagraphFormat* format, int& code);
  void relink(Slot& s);
  int freeSlot() const;
  // The compacted copy of a project: laid out in `copy` and written in
  // order through `out`.
  int writeCompactedCopy(int slot, ProjectArchive& out, ProjectFile& copy);

  // A version's text: `format` (when given) applied to its signature line;
  // with `convert` an SGML master goes through the converter (filter mode 0
  // none, 1 private, 2 public) and follows the rebuilt line; `dataOnly`
  // leaves the line off.
  int readText(const Slot& s, int code, const ParagraphFormat* format, bool convert, int filterMode, bool dataOnly,
               std::string& text, std::string* chunkName) const;
  // The format a version is opened with (the project format merged in).
  ParagraphFormat openFormat(const Slot& s, int code, int language) const;
  // The header merge on a text; 0 (text unchanged) after a message.
  int mergeHeader(Slot& s, int code, std::string& text, const HeaderValues* values, std::uint32_t sourceKind,
                  header::HeaderLayout* layoutTarget, bool useProjectLayout);
  // The entry format of a version stored from `text`.
  ParagraphFormat storedFormat(Slot& s, std::string_view text, const ParagraphFormat* opened,
                               const ParagraphFormat& current);

  std::array<std::unique_ptr<Slot>, kSlotCount> slots_;
  SgmlConverter* converter_ = nullptr;
  RtfExporter* rtfExporter_ = nullptr;
  header::MasterHeaderSource* masterHeaders_ = nullptr;
  StoreMessages* messages_ = nullptr;
};

// Today's local date as the project file writes it ("YYYY/MM/DD").
std::string stampDate();

}  // namespace kvt::store
