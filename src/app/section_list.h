// The rules of the project window's section list and division tree that do
// not need the store: the columns and their layout, the split of the window
// into its three panes, the status word and icon of a version, the language
// letter, the row key, the texts of a row and the sort comparators, and the
// project context menu's texts.
//
// Texts are bytes in the Windows code page, as the project file keeps its
// titles; the GUI converts them to Unicode when it shows them. Comparisons
// are byte by byte on those bytes (unsigned, no locale, no case folding).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/kvtpio.h"
#include "store/project_format.h"

namespace kvt::app {

// ---- Columns ------------------------------------------------------------------

enum ListColumn : int {
  kColSection = 0,
  kColLanguage = 1,
  kColHistory = 2,
  kColUser = 3,
  kColLastEdited = 4,
  kColPages = 5,
  kColHdrDate = 6,
  kColTitle = 7,
  kColumnCount = 8,
};

enum class ColumnAlign { kLeft, kCentre, kRight };

struct ListColumnInfo {
  std::string_view english;  // Windows-1252
  std::string_view french;   // Windows-1252
  ColumnAlign align;
  int width;     // default width; the title column takes the rest
  int widthNt5;  // on the NT 5 generation of the system
};

std::span<const ListColumnInfo, kColumnCount> listColumns();
std::string_view columnTitle(int column, bool french);

// The pane width the columns are first laid out for.
inline constexpr int kInitialListWidth = 576;
// The sum of the fixed columns (0 to 6).
inline constexpr int kFixedColumnsWidth = 418;
inline constexpr int kFixedColumnsWidthNt5 = 422;

// Column widths for a list pane `paneWidth` pixels wide: columns 0 to 6 in
// turn get their default width or what is left, never less than 0; the
// title column gets the rest.
std::array<int, kColumnCount> columnWidths(int paneWidth, bool nt5);

// The project window's panes for a frame `width` pixels wide.
struct PaneSplit {
  int list = 0;
  int tree = 0;
  int html = 0;
};
PaneSplit paneSplit(int width);
// The panes' widths when the window is made.
inline constexpr PaneSplit kInitialPanes{576, 190, 588};

// ---- Rows ---------------------------------------------------------------------

// List and tree images, by index into the shared image list.
enum ListIcon : int {
  kIconNotListed = 0,
  kIconSection = 1,
  kIconOpen = 2,
  kIconOpenEdited = 3,
  kIconInvalid = 4,
  kIconReserved5 = 5,
  kIconMaster = 6,
  kIconStructured = 7,
  kIconFiltered = 8,
  kIconHeaderText = 9,
  kIconHeaderLayout = 10,
  kIconContents = 11,
  kIconExternalInfo = 12,
  kIconExternalLinked = 13,
  kIconExternal = 14,
  kIconFolder = 15,
  kIconFolderOpen = 16,
  kIconCount = 17,
};

// What the list needs to know of a version besides its record.
struct VersionState {
  bool open = false;      // the store holds its text open for editing
  bool removed = false;   // its removal stamp is set
  int nextVersions = 0;   // non-zero next-version fields (0, 1 or 2)
};

// The row icon; kIconNotListed means the version is not listed.
int statusIcon(const store::SectionInfo& info, bool open, bool viewSaveOverSections);
// The History column: the status word, "Removed" for a removed version
// without next versions, or the master issue of a master.
std::string historyText(const store::SectionInfo& info, const VersionState& state, bool french);
// Column 1: "E"/"F"/"B" in English, "A"/"F"/"D" in French.
std::string_view languageLetter(const store::SectionInfo& info, const store::ParagraphFormat& format, bool french);
inline bool isStructuredLetter(std::string_view letter) { return letter == "B" || letter == "D"; }

// The 32-bit row key: handle (13 bits), basecode (10), root (9).
constexpr std::uint32_t rowKey(int handle, std::uint16_t basecode, std::uint16_t root) {
  return (static_cast<std::uint32_t>(handle) & 0x1FFFu) | ((static_cast<std::uint32_t>(basecode) & 0x3FFu) << 13) |
         ((static_cast<std::uint32_t>(root) & 0x1FFu) << 23);
}
constexpr int handleOfKey(std::uint32_t key) { return static_cast<int>(key & 0x1FFFu); }
constexpr int basecodeOfKey(std::uint32_t key) { return static_cast<int>((key >> 13) & 0x3FFu); }
constexpr int rootOfKey(std::uint32_t key) { return static_cast<int>((key >> 23) & 0x1FFu); }

struct ListTextOptions {
  bool french = false;
  bool showUserName = false;  // ShowUserNameOverUserNumber
};

// One row of the section list.
struct SectionRow {
  std::uint32_t key = 0;
  int handle = store::kNoSection;
  int icon = kIconNotListed;
  int indent = 0;  // 1 for a removed version
  bool selected = false;  // selected and focused after the fill
  store::SectionInfo info;
  VersionState state;
  std::array<std::string, kColumnCount> texts;
};

// Fills `row.texts` from its record.
void setRowTexts(SectionRow& row, const store::ParagraphFormat& format, const ListTextOptions& options);

// ---- Sorting ------------------------------------------------------------------

// Unsigned byte-by-byte comparison up to the first NUL: <0, 0, >0.
int compareBytes(std::string_view a, std::string_view b);
// The section order of two rows (number, root, language, basecode; then
// present before removed, oldest edit first).
int compareSectionOrder(const SectionRow& a, const SectionRow& b);
// The comparator of a sort column. Sorting is ascending only.
int compareRows(const SectionRow& a, const SectionRow& b, int column);

// ---- Context menu ---------------------------------------------------------------

// Commands of the project window's context menu.
enum ProjectCommand : int {
  kCmdRemove = 32776,
  kCmdPrintSection = 32801,
  kCmdOpenSection = 32812,
  kCmdOpenOtherLanguage = 32821,
  kCmdRemoveOrRestore = 32823,
  kCmdPrintFirstPage = 32835,
  kCmdPrintWithOptions = 32836,
};
// The context menu for the clicked row: whether it is shown, and the
// resource text each changed item takes (0 keeps the menu's own text;
// kResOpenItemText and the others of resource_text.h).
struct ContextMenuPlan {
  bool shown = false;
  int openText = 0;           // command 32812
  bool otherLanguage = false; // command 32821 stays in the menu
  int otherLanguageText = 0;
  int removeText = 0;         // command 32823
};
ContextMenuPlan contextMenuPlan(int icon, bool editable, bool present, bool projectFrench);

}  // namespace kvt::app
