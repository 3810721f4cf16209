// The division titles database ("DivnTitl.db" in the data folder): an
// SQLite file with one table, Titles, of five columns. The program only
// reads it: the file is opened read only and every query binds its values.
#pragma once

#include <string>
#include <vector>

namespace kvt::platform {

inline constexpr const char* kDivisionTitlesFile = "DivnTitl.db";

// One record of Titles, in column order; texts in UTF-8.
struct DivisionRecord {
  int catalogId = 0;   // read, not used
  int subCatalog = 0;  // read, not used
  std::string division;
  std::string english;
  std::string french;
};

// The database file in a data folder ending in "/".
std::string divisionTitlesPath(const std::string& dataFolder);

// Reads the records of Titles in the table's stored order, at most `limit`
// of them (0: all). False, with the records empty and a reason in `error`
// (the file, then SQLite's message), when the file is missing, is not a
// database, or has no Titles table with the five columns.
bool readDivisionTitles(const std::string& path, std::vector<DivisionRecord>& records, std::string& error,
                        int limit = 0);

}  // namespace kvt::platform
