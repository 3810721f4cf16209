#include "app/comparison_page.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "convert/stored_comparison.h"

namespace kvt::app {

ComparisonPage::ComparisonPage(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) folder_ = "/tmp/";
  if (folder_.back() != '/') folder_ += '/';
}

ComparisonPage::~ComparisonPage() {
  if (!path_.empty()) std::remove(path_.c_str());
}

int ComparisonPage::show(store::KVTPIO& store, int handle, bool firstVersion, const SystemSettings& settings) {
  // The name is taken exclusively, so that no other file is written over.
  std::string name = folder_ + "KVTcmpXXXXXX.htm";
  const int fd = ::mkstemps(name.data(), 4);
  if (fd < 0) return errno == EEXIST ? store::kNoTempName : store::kOpenFailed;
  ::close(fd);
  convert::ComparisonSettings options;
  options.firstVersion = firstVersion;
  options.skipReplaced = !settings.flag(Setting::ViewSaveOverSections);
  options.otherLanguage = settings.flag(Setting::ViewSectionsForTranslation);
  notes_.clear();
  const int rc = convert::showComparison(store, handle, name, options, &notes_);
  if (rc != store::kStoreOk) {
    std::remove(name.c_str());
    return rc;
  }
  if (!path_.empty()) std::remove(path_.c_str());
  path_ = std::move(name);
  return store::kStoreOk;
}

}  // namespace kvt::app
