#include "platform/division_titles.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace kvt::platform {
namespace {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};

std::string columnText(sqlite3_stmt* st, int column) {
  const unsigned char* text = sqlite3_column_text(st, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
}

}  // namespace

std::string divisionTitlesPath(const std::string& dataFolder) { return dataFolder + kDivisionTitlesFile; }

bool readDivisionTitles(const std::string& path, std::vector<DivisionRecord>& records, std::string& error, int limit) {
  records.clear();
  std::error_code ec;
  // SQLite would say only "unable to open database file"; the missing file
  // is the usual cause and is named as such.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + ": the file does not exist";
    return false;
  }
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<sqlite3, CloseDb> db(raw);
  if (rc != SQLITE_OK) {
    error = path + ": " + (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    return false;
  }
  sqlite3_stmt* rawStatement = nullptr;
  constexpr const char* kQuery =
      "SELECT CatalogID, SubCatalog, Division, ETitle, FTitle FROM Titles ORDER BY rowid LIMIT ?1";
  if (sqlite3_prepare_v2(db.get(), kQuery, -1, &rawStatement, nullptr) != SQLITE_OK) {
    error = path + ": " + sqlite3_errmsg(db.get());
    return false;
  }
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(rawStatement);
  sqlite3_bind_int(statement.get(), 1, limit > 0 ? limit : -1);
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
    DivisionRecord r;
    r.catalogId = sqlite3_column_int(statement.get(), 0);
    r.subCatalog = sqlite3_column_int(statement.get(), 1);
    r.division = columnText(statement.get(), 2);
    r.english = columnText(statement.get(), 3);
    r.french = columnText(statement.get(), 4);
    records.push_back(std::move(r));
  }
  if (step != SQLITE_DONE) {
    error = path + ": " + sqlite3_errmsg(db.get());
    records.clear();
    return false;
  }
  return true;
}

}  // namespace kvt::platform
