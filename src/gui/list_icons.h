// The images shared by the section list and the division tree (17 of
// them, by the index the list rules give), drawn from our own SVG set.
#pragma once

#include <QIcon>

namespace kvt::gui {

// The image of an index (0 to 16); a null icon out of range. The selected
// image of the closed folder is the open folder.
QIcon listIcon(int index);

}  // namespace kvt::gui
