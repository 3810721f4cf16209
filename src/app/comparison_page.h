// The page the project window's HTML pane shows: the comparison of a
// version with the version it was made from (or, for a section group, with
// the first version of its chain), written into a temporary HTML file. A
// new page replaces the last one, whose file is then deleted; the last
// page's file is deleted when the object goes (the window closes).
#pragma once

#include <string>
#include <vector>

#include "app/system_settings.h"
#include "store/kvtpio.h"

namespace kvt::app {

class ComparisonPage {
 public:
  // Pages are written into `folder` (the temporary folder).
  explicit ComparisonPage(std::string folder);
  ~ComparisonPage();
  ComparisonPage(const ComparisonPage&) = delete;
  ComparisonPage& operator=(const ComparisonPage&) = delete;

  // Writes the comparison of `handle` into a new file. On success (0) the
  // new file is the page and the previous one is deleted; on failure (the
  // store's code, or the file's) the previous page stays and no new file is
  // left behind.
  [[nodiscard]] int show(store::KVTPIO& store, int handle, bool firstVersion, const SystemSettings& settings);
  // The page's file; empty before the first page.
  const std::string& path() const { return path_; }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::string folder_;
  std::string path_;
  std::vector<std::string> notes_;
};

}  // namespace kvt::app
