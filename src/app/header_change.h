// What a header change across the project shows and keeps: the preview the
// person confirms before sections get new versions, the record that undoes
// the change as one step, and the header preview of one section that the
// header window draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "header/header_layout.h"

namespace kvt::store {
class KVTPIO;
}

namespace kvt::app {

// The sections a change would give a new version, and one of them with its
// new header.
struct HeaderChangePreview {
  bool layoutChange = false;       // a layout change (else new header texts)
  struct Section {
    int handle = 0;
    std::string number;            // 5 characters
    std::string title;             // Windows-1252
  };
  std::vector<Section> sections;   // in the store's order
  int sampleHandle = 0x8000;       // the section whose header is shown
  std::vector<std::string> oldHeader;  // its header lines now (DOS code page)
  std::vector<std::string> newHeader;  // its header lines after the change
};

// The last header change of a project window: each version it made with the
// version it was made from, in the order made, and for a layout change the
// project layout the header window replaced.
struct HeaderChangeRecord {
  bool layoutChange = false;
  std::vector<std::pair<int, int>> versions;  // (made from, made)
  bool layoutStored = false;                  // storeProjectLayout() ran for this change
  bool hadLayout = false;                     // the project had its own layout before
  std::array<std::uint8_t, header::kLayoutRecordSize> previousLayout{};
};

// One section's header as the header window shows it.
struct HeaderPreview {
  bool ok = false;                  // false: nothing to draw
  bool sectionTexts = false;        // the section's own texts were read
  header::HeaderLayout layout;      // the layout drawn
  std::array<std::string, 7> fields;  // 1..6 (index 0 unused), DOS code page
  std::vector<std::string> lines;   // the composed header lines
  std::string rectangles;           // "(1,1 - 25,3) (27,1 - 55,3) ..."
};

// The field rectangles of a layout, "(%d,%d - %d,%d)" each, separated by
// single blanks, for the first `count` boxes.
std::string fieldRectangles(const header::HeaderLayout& layout);

// The layout the header window edits: with `sectionLayouts`
// (ViewHeaderSectionLayout) and a section, that section's own layout;
// otherwise the project's own layout, switched to the project's header
// style when it is of the other one (the project is then marked changed),
// or without one the defaults of the project's style.
header::HeaderLayout headerWindowLayout(store::KVTPIO& store, int slot, int handle, bool sectionLayouts);

}  // namespace kvt::app
