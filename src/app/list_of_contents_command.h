// The project window's List of Contents command (32780) and its check
// (32870): the division titles read from the database in the data folder,
// the List of Contents built and stored, every message shown; the check's
// findings shown in one message. And the rows of the Division Titles
// window.
#pragma once

#include <string>
#include <vector>

#include "app/commands.h"
#include "app/user_interface.h"
#include "platform/division_titles.h"
#include "store/kvtpio.h"
#include "store/list_of_contents.h"

namespace kvt::app {

// Builds and stores the List of Contents of the project in `slot`. A
// database that cannot be read is reported and the List of Contents built
// without division titles. Returns the outcome; the caller refreshes the
// list and marks the project changed when something was stored.
store::LocOutcome runListOfContents(store::KVTPIO& store, int slot, UserInterface& ui, const std::string& dataFolder);

// Shows what the check of the project's List of Contents found.
void runListOfContentsCheck(const store::KVTPIO& store, int slot, UserInterface& ui);

// The text of the check's findings in the interface language; "" when none.
std::string checkFindingsText(const store::LocCheck& check, UserInterface& ui);

// The Division Titles window: every record of the database, in its order.
struct DivisionTitlesTable {
  bool read = false;
  std::string error;  // why it could not be read
  std::vector<platform::DivisionRecord> rows;
};
DivisionTitlesTable divisionTitlesTable(const std::string& dataFolder);

}  // namespace kvt::app
