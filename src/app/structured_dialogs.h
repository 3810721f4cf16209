// The structured-section dialogs as data: the filter dialog (172) that
// shows what a structured master holds and asks which content to keep, and
// the two lists it opens, the standards cited (173) and the sections
// referenced (174). Everything they show comes from the SGML converter's
// statistics of the section it converted last; the dialogs change nothing.
// The GUI copies these structs into widgets and the choice back out.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kvt::sgml {
struct ConvertedSection;
}

namespace kvt::app {

class UserInterface;

// A count as the dialogs show it: "%3d" without its leading '0's and
// blanks, so that 0 is an empty text and 42 is "42".
std::string countText(int count);

enum class ColumnAlignment { kLeft, kCentre, kRight };

// A column of a list: its heading, alignment and width in pixels at the
// dialog font's base size (0: as wide as its heading).
struct DialogColumn {
  std::string heading;
  ColumnAlignment alignment = ColumnAlignment::kLeft;
  int width = 0;
};

// A list dialog (the standards and the section references): title,
// columns and rows of texts (UTF-8).
struct ListDialogData {
  std::string title;
  std::vector<DialogColumn> columns;
  std::vector<std::vector<std::string>> rows;
};

// The filter dialog (resource 172).
struct FilterDialogData {
  std::string title;
  // The three filtering choices; `choice` is the one selected (0 to 2).
  std::array<std::string, 3> choices;
  int choice = 0;
  // The six totals with their labels: standards, then section references;
  // each as cited in the general part, all citations, and how many.
  std::array<std::string, 3> standardsLabels;
  std::array<std::string, 3> standardsTotals;
  std::array<std::string, 3> referencesLabels;
  std::array<std::string, 3> referencesTotals;
  // The buttons that open the two lists, enabled only when there is
  // something to list.
  bool standardsEnabled = false;
  bool referencesEnabled = false;
  // The count table.
  std::vector<DialogColumn> columns;
  std::vector<std::vector<std::string>> rows;
  ListDialogData standards;
  ListDialogData references;
};

// The section's identification text: its number and title in the
// language of the conversion.
std::string sectionIdentification(const sgml::ConvertedSection& section, bool frenchSection);

// The lists and the filter dialog of a converted section, with the texts
// of the interface's language. `initialChoice` is the
// DefaultFiltertoPrivatePublic setting (kept within 0 to 2); `ui` gives the
// texts the dialogs' own labels take.
ListDialogData standardsDialogData(const sgml::ConvertedSection& section, bool frenchSection, bool frenchInterface);
ListDialogData referencesDialogData(const sgml::ConvertedSection& section, bool frenchSection, bool frenchInterface);
FilterDialogData filterDialogData(const sgml::ConvertedSection& section, bool frenchSection, bool frenchInterface,
                                  int initialChoice, UserInterface& ui);

}  // namespace kvt::app
