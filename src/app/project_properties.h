// The project properties: the pages that edit the project record of the
// active project window (language and name, page format, paragraph format,
// font, header layout kind, List of Contents) and push format changes to
// the project's sections.
//
// Every page's values are loaded when the object is built; the dialog edits
// `data` freely (the confirmations of the reset buttons and the files read
// for the List of Contents are kept in it too) and nothing reaches the
// project until apply(), which writes the pages back in their fixed order.
// Dropping the object without apply() is Cancel: nothing changes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/notifications.h"
#include "app/user_interface.h"

namespace kvt::store {
class KVTPIO;
}

namespace kvt::app {

// What the pages show, as the controls hold it (texts in the formats the
// pages use: "%4.2f", "%3.2f", "%2d", "%3d", "%3.3d"). Texts from the
// record are Windows-1252.
struct ProjectPropertiesData {
  // General
  int language = 0;  // 0 English, 1 French (record offset 12)
  std::string name;  // at most 80 characters (offset 13)
  bool resetOwnFormats = false;  // the reset of the sections' own formats was confirmed
  // Page format
  std::string lineLength;              // inches, "%4.2f"
  std::array<std::string, 4> margins;  // inches, "%3.2f", record order (left, right, top, bottom)
  bool notFrenchBit = true;            // set when bit 0 of the project format flags is clear
  bool pageFormatChoice = false;       // offset 436 bit 2 when explicit (434 bit 2)
  std::string lineLengthText;          // "Line length is %d characters."
  // Paragraph format
  std::string labelColumn;                   // "SpecNote\nTitle\n\t. 1" ... "\n\t. 9"
  std::array<std::string, 2> formatValues;   // offsets 36 and 37, "%2d"
  std::array<std::string, 9> tabColumns;     // offsets 38 to 46, "%2d"
  std::array<std::string, 9> tabKindHigh;    // high nibbles of offsets 51 to 59, "%2d"
  std::array<std::string, 9> tabKindLow;     // low nibbles, "%2d"
  bool layoutOption = false;                 // flags bit 1
  // Font
  std::string fontName;  // at most 31 characters
  std::string charSize;  // points, "%3d"
  // Header
  int headerKind = 1;                         // 1 column style, 2 row style (offset 97)
  std::array<bool, 2> resetLayout{};          // the reset of kind 1 / kind 2 was confirmed
  // List of Contents
  std::array<bool, 5> locOptions{};  // offset 480 bits 0 to 4
  std::string locNumber;             // "%3.3d" of offset 488, at most 5 characters typed
  std::string topFile;               // source path of the stored top file (role 1)
  std::string bottomFile;            // of the bottom file (role 2)
  std::optional<std::string> topBytes;     // the top file read on this page
  std::optional<std::string> bottomBytes;  // the bottom file read on this page
};

// A field the pages refuse on OK, with the range it takes.
struct PropertyFieldError {
  int labelResource = 0;  // the label of the field (resource text)
  int index = 0;          // which of a row of fields (0 when single)
  int low = 0;
  int high = 0;
  std::string range;      // the range as shown ("0.01 to 327.67")
};

inline constexpr std::size_t kTopFileLimit = 8000;
inline constexpr std::size_t kBottomFileLimit = 80000;

class ProjectProperties {
 public:
  // Loads every page from the project of `slot`. `french` chooses the
  // language of the texts the pages build (label column, line length).
  // `send` is the main window's answer to its sent notifications
  // (user+110, user+111); null answers 0.
  ProjectProperties(store::KVTPIO& store, int slot, UserInterface& ui, bool french,
                    std::function<std::intptr_t(Notice)> send = {});

  int slot() const { return slot_; }
  bool french() const { return french_; }
  const ProjectPropertiesData& initial() const { return initial_; }
  // What the dialog edits.
  ProjectPropertiesData data;

  // General page: asks with message 172 whether every section's own format
  // settings are to be reset; true (and `data.resetOwnFormats`) when the
  // person confirmed. Nothing changes before apply().
  bool confirmResetOwnFormats();
  // Header page: whether the reset button is enabled for `kind` (its
  // layout is customised and its reset not yet confirmed).
  bool headerResetAvailable(int kind) const;
  // Asks (message 171) and records the reset of `kind`'s layout.
  bool confirmHeaderReset(int kind);
  // List of Contents page: asks for the top (or bottom) file and reads it
  // (readLocFile). False when the person cancelled or the file was refused.
  bool browseLocFile(bool bottom);
  // Reads `path` as the top or bottom file: at most 8000 (top) or 80000
  // (bottom) bytes. An empty file shows "Warning: File is empty!" and is
  // taken as empty; a file larger than its limit is refused with a
  // message (nothing of it is taken); an unreadable one likewise.
  bool readLocFile(bool bottom, const std::string& path);
  // "Line length is %d characters." for the line length and character size
  // typed (the main window's answer to user+111 when it gives one).
  std::string lineLengthText(const std::string& lineLength, const std::string& charSize) const;

  // The first field the pages cannot take, or nothing.
  std::optional<PropertyFieldError> check() const;
  // Tells the person which field is refused and what it takes.
  void showFieldError(const PropertyFieldError& error);
  // Writes the pages back in order (general, page format, paragraph
  // format, font, header, List of Contents). Returns false when a field is
  // refused (nothing written; the message is shown) or a top or bottom
  // file could not be stored (the pages before it are written).
  bool apply();

  // Closes the header window of the project's window, when it has one
  // (the layout kind changed). Set by the caller; unset does nothing.
  std::function<void(int slot)> closeHeaderWindow;

 private:
  void load();
  void applyGeneral();
  void applyPageFormat();
  void applyParagraphFormat();
  void applyFont();
  void applyHeader();
  bool applyListOfContents();
  bool storeLocFile(bool bottom, const std::string& path, const std::string& bytes);
  std::uint8_t* record(bool& changed);

  store::KVTPIO& store_;
  int slot_;
  UserInterface& ui_;
  bool french_;
  std::function<std::intptr_t(Notice)> send_;
  ProjectPropertiesData initial_;
  std::array<bool, 2> customised_{};
};

// The sheet's title and its Cancel and Help buttons in the interface
// language (Windows-1252): "Project Properties", "Propri\xE9t\xE9s du projet";
// French "Annuler" and "Aide" (English: empty, the toolkit's own).
std::string_view projectPropertiesTitle(bool french);
std::string_view sheetCancelText(bool french);
std::string_view sheetHelpText(bool french);

// The text of the line length in characters: "Line length set to %d
// characters." with 72 for a negative answer, else "Line length is %d
// characters." (French when `french`).
std::string lineLengthCharactersText(int characters, bool french);

// A decimal number of inches as hundredths, rounded through a text of five
// significant digits ("6.5" -> 650); -1 when the text is not a number.
int hundredthsOfInches(const std::string& text);

}  // namespace kvt::app
