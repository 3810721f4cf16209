// `KVTPIO`: the project store. Eight project slots; every other part names a
// project by its slot (1..8) and a section version by its handle.
//
// A handle is 16 bits: slot - 1 in bits 10..12, block in bits 6..9, entry in
// bits 0..5; bits 0..9 are the section code stored in the project file.
// 0x8000 names no section. Operations return 0 or a handle for success and
// a negative StoreResult for failure.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class KVTPIO {
 public:
  KVTPIO();
  ~KVTPIO();
  KVTPIO(const KVTPIO&) = delete;
  KVTPIO& operator=(const KVTPIO&) = delete;

  // ---- Projects -----------------------------------------------------------
  // A new project in a temporary file ("prj..." in the temporary folder),
  // or in `path` when given. Returns the slot, -19 or -43.
  int createProject(int generation, bool french, int headerStyle, const std::string& path = {});
  // Opens a project file and loads it. Mode 2 opens for reading and writing
  // and falls back to reading only (-11, slot taken); mode 1 refuses a
  // locked project (-11, slot free); other modes read only. The slot comes
  // back through `slot`; the result is 0, -11, -53 (open with what was read)
  // or a failure code with the slot left free.
  int openProjectFile(const std::string& path, int mode, int& slot);
  int saveProject(int slot);
  // Writes a compacted copy to `target` and closes the source without
  // saving. Returns the new slot or a failure code.
  int saveProjectAs(int slot, const std::string& target);
  int closeProject(int slot);
  int saveAndCloseProject(int slot);
  // 2 a section-table block must be rewritten, 1 the record or an event
  // block, 0 nothing.
  int projectChangeState(int slot) const;
  int setProjectHeaderLayout(int slot, std::span<const std::uint8_t, header::kLayoutRecordSize> layout);
  int relinkProject(int slot);
  // The project's signature line without font part (46 bytes, CR LF).
  std::string projectSignatureLine(int slot) const;

  bool slotInUse(int slot) const;
  bool isNew(int slot) const;
  const std::array<std::uint8_t, kProjectRecordSize>* projectRecord(int slot) const;
  std::array<std::uint8_t, kProjectRecordSize>* editProjectRecord(int slot);
  const ProjectFile* file(int slot) const;

  // The converter used for SGML masters; none until the SGML converter is
  // created (reading a master then fails with -21).
  void setSgmlConverter(SgmlConverter* converter) { converter_ = converter; }

  // ---- Sections -----------------------------------------------------------
  // Appends a version with `text` as data (empty: -46). Returns the handle.
  int addSectionBuffer(int slot, const SectionInfo& info, std::string_view text, std::string_view chunkName,
                       const ParagraphFormat* format = nullptr);
  // Appends a version with the whole file as data; the version date and
  // time become the file's modification time.
  int addSection(int slot, const SectionInfo& info, const std::string& sourcePath, std::string_view chunkName,
                 const ParagraphFormat* format = nullptr);
  // Reads a version's text (signature line rebuilt unless `dataOnly`) into
  // its open buffer. -32, -22 already open, -21 no data.
  int ZopenSection(int handle, bool dataOnly = false);
  const std::string* openText(int handle) const;
  int resetSection(int handle);
  // Writes a version's text to a new temporary file ("KVT...spd") that
  // becomes its open buffer; the path comes back in `path`. -41 when no
  // name can be made, -43/-47 on file errors, -32, -22, -21 as above.
  int openSectionToFile(int handle, std::string& path);
  // Stores the open text as a new version saved from this one: status 5
  // with `keepOpen` (the new version stays open), else 4; the source is
  // stamped removed; number, date and title come from the text's header.
  // Returns the new handle; -23 when the section is not open.
  int closeSection(int handle, bool keepOpen, bool useProjectLayout);
  // Replaces the open text and stores it (not kept open, project layout).
  int zcloseSection(int handle, std::string_view text);
  // Ends an open section without storing: a temporary file is deleted, a
  // version of status 5 becomes 4. -23 when not open, -48 when the file
  // cannot be deleted.
  int discardSection(int handle);
  // Reads a version's data (an SGML master through the converter) and drops
  // it; returns the read code.
  int checkSection(int handle, int language = 0) const;
  // Stores a filtered copy of a version as a new version saved from it: an
  // SGML master is converted (options 2 public, 4 private filter) and
  // becomes section text of status 2 ("Filtered") with the filter bits in
  // its defined-bit mask and values. Returns the new handle.
  int filterSection(int handle, int options, int language);
  // Copies parts of the project's paragraph format (4 the layout option,
  // 8 line length, 16 font, 32 character size, 64 format values and tabs)
  // to every present version that is not an SGML master and has no own
  // value for that part.
  int pushProjectFormat(int slot, int parts);
  int readSectionSource(int handle, std::string& chunkName);
  // Reads a version's text without opening it.
  int readSectionText(int handle, std::string& text, bool dataOnly = false) const;

  int removeSection(int handle, std::uint32_t newStatus = 8);
  int stampSection(int handle);
  int restoreSection(int handle);
  int setSectionFormatBits(int handle, std::uint8_t bits, bool on);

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

  int markSection(int handle, int scope, bool includeMasters);
  int clearMarks(int slot);
  // Copies one version into the target project as a new entry without a
  // previous-version link. Returns the new handle.
  int copySectionFrom(int targetSlot, int sourceHandle, std::uint16_t copyBatch);
  // Copies the marked versions of the source into the target (option bit 0:
  // the header layout; bit 1: margins, options and paragraph format).
  int copySections(int targetSlot, int sourceSlot, int options);

 private:
  struct Slot;
  Slot* slotFor(int slot) const;
  Slot* slotOf(int handle, int& code) const;
  SideState& side(Slot& s, int code) const;
  int appendVersion(Slot& s, const SectionInfo& info, std::string_view text, std::string_view chunkName,
                    const ParagraphFormat* format, int& code);
  void relink(Slot& s);
  int freeSlot() const;

  // A version's text as section text: an SGML master converted, its
  // converter's signature line replaced by the rebuilt one.
  int readConverted(Slot& s, int code, int language, int filterMode, std::string& text) const;

  std::array<std::unique_ptr<Slot>, kSlotCount> slots_;
  SgmlConverter* converter_ = nullptr;
};

// Today's local date as the project file writes it ("YYYY/MM/DD").
std::string stampDate();

}  // namespace kvt::store
