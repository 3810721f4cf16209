// The List of Contents of a project (`ZERI2000RUdiz::buildLOC`): a section
// that lists the project's sections by division, with a header block like
// any section's, the texts of the top and bottom files, and the table
// directives the section editor lays the table out with. It is stored as
// an ordinary section marked by selection bit 2; building again stores a
// new version only when the text changed.
//
// Beside it, a check of a stored List of Contents against the project as
// it is now: sections it lists that are gone, sections it lacks, and page
// counts or titles that changed since it was built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/kvtpio.h"

namespace kvt::store {

// The option byte of the project record (offset 480).
enum LocOption : std::uint8_t {
  kLocDivisionTitles = 0x01,  // the division's title from the division titles
  kLocDivisionWord = 0x02,    // "Division " and the division number
  kLocUnderline = 0x04,       // the division heading underlined
  kLocTopFile = 0x08,         // the top file's text before the table
  kLocBottomFile = 0x10,      // the bottom file's text after the table
};

// Selection bits of a version (SectionInfo offset 32) the builder uses.
inline constexpr std::uint8_t kSelectionLoc = 0x04;         // the List of Contents itself
inline constexpr std::uint8_t kSelectionInLoc = 0x10;       // an external entry listed in it

// At most this many division titles are read, each cut to these sizes.
inline constexpr std::size_t kMaxDivisionTitles = 20;
inline constexpr std::size_t kDivisionNumberSize = 10;
inline constexpr std::size_t kDivisionTitleSize = 80;

// Lines taken from the top file and from the bottom file.
inline constexpr int kTopFileLines = 81;
inline constexpr int kBottomFileLines = 2001;

// One division's number and title (Windows-1252).
struct DivisionTitle {
  std::string division;
  std::string title;
};

// The messages of the build. Those with a resource number are texts of the
// interface language (their English texts below, "%1" for the argument);
// `text` is the English text with the argument put in.
inline constexpr std::string_view kLocNoEditableSection =
    "You must have at least one editable section in your project for a List-of-Contents.";
inline constexpr std::string_view kLocOpenFailed = "ZERI2000RUdiz::buildLOC - openSection FAILURE.";
inline constexpr std::string_view kLocComposeFailed =
    "ZERI2000RUdiz::buildLOC - setHdrDataIntoLayout FAILURE, errcod=%d";
inline constexpr std::string_view kLocTopFailed = "ZERI2000RUdiz::buildLOC - openSection TOP file FAILURE.";
inline constexpr std::string_view kLocBottomFailed = "ZERI2000RUdiz::buildLOC - openSection BOTTOM file FAILURE.";
inline constexpr std::string_view kLocAddFailed = "ZERI2000RUdiz::buildLOC - addSectionBuffer FAILURE.";
inline constexpr std::string_view kLocOpenExistingFailed =
    "ZERI2000RUdiz::buildLOC - ZopenSection existing LOC FAILURE.";
inline constexpr std::string_view kLocCloseFailed = "ZERI2000RUdiz::buildLOC - zcloseSection FAILURE.";

enum LocResource : int {
  kResLocUnchanged = 151,     // information: the List of Contents is up to date
  kResLocTopTooLong = 169,    // warning, with the lines taken from the top file
  kResLocBottomLong = 170,    // warning, with the lines taken from the bottom file
  kResLocNoHeader = 295,      // no section has a header to take the project's name from
  kResLocNoTitles = 296,      // the division titles database could not be read (its reason)
};
// The English text of one of these resources; empty for another number.
std::string_view locResourceEnglish(int resource);

enum class LocIcon { kPlain, kInformation, kWarning };

struct LocMessage {
  int resource = 0;  // 0: `text` is the message
  std::string text;  // the English text, arguments filled in
  std::string argument;  // the count or the reason, as a text
  LocIcon icon = LocIcon::kPlain;
};

enum class LocOutcome {
  kBuilt,        // the text is built (not stored yet)
  kStored,       // stored as a new section or a new version
  kUnchanged,    // the stored List of Contents has the same text; nothing stored
  kNotBuilt,     // stopped after a message (or, without header, see kResLocNoHeader)
  kNotStored,    // storing failed after a message; nothing stored
};

struct LocBuild {
  LocOutcome outcome = LocOutcome::kNotBuilt;
  std::string signatureLine;  // the project's, stored in front of the text
  std::string text;    // the section text after the signature line
  std::string number;  // the List of Contents number, five digits
  std::string title;   // the header's title (DOS)
  std::string sectionDate;
  std::array<std::uint8_t, header::kLayoutRecordSize> layout{};
  int handle = kNoSection;  // the stored version
  std::vector<LocMessage> messages;

  // The whole section text, as stored and as a section text file holds it.
  std::string sectionText() const { return signatureLine + text; }
};

// The List of Contents number: the project record's three-digit field at
// 488 read as a number (leading blanks, then at most three digits) as
// "00%3.3d"; when the field holds no digits, `existing` (the number of the
// List of Contents the project has, empty when none), else "00000".
std::string locNumber(std::span<const std::uint8_t, kProjectRecordSize> record, std::string_view existing);

// The first present version marked as the List of Contents; kNoSection
// when there is none.
int findListOfContents(const KVTPIO& pio, int slot);

// Builds the text for the project in `slot`. `titles` are the division
// titles (only the first 20 are used); null when the database could not be
// read, and the headings then carry no titles. Opens sections only for
// reading and leaves the project as it was.
LocBuild buildListOfContents(KVTPIO& pio, int slot, const std::vector<DivisionTitle>* titles);

// Stores a built text: a new section when the project has no List of
// Contents, else a new version of it unless its text is the same. Then
// relinks the project. Fills outcome, handle and messages.
void storeListOfContents(KVTPIO& pio, int slot, LocBuild& build);

// ---- The check --------------------------------------------------------------

enum class LocFindingKind {
  kGone,           // listed, but the project no longer has the section
  kMissing,        // in the project, but not listed
  kPagesChanged,   // listed with another page count
  kTitleChanged,   // listed with another title
};

struct LocFinding {
  LocFindingKind kind;
  std::string number;
  std::string listed;   // the page count or title the List of Contents gives (Windows-1252)
  std::string current;  // the one the project has now
};

struct LocCheck {
  bool found = false;  // the project has a List of Contents
  int code = 0;        // a store code when it could not be read
  std::vector<LocFinding> findings;
};

// Compares the stored List of Contents with the rows a build would give
// now. Findings come in section-number order.
LocCheck checkListOfContents(const KVTPIO& pio, int slot);

}  // namespace kvt::store
