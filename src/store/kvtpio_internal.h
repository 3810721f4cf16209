// What the parts of the project store share inside it: the state of one
// project slot and the dates, times and folders the store writes. Not for
// use outside the store's own files.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "store/kvtpio.h"

namespace kvt::store {

struct KVTPIO::Slot {
  ProjectFile file;
  bool isNew = false;
  // False from openProjectFile until loadProject has read the sections:
  // until then only loading and closing are allowed, so that nothing saves
  // or copies a project whose sections were never read.
  bool loaded = true;
  int charSizeOverride = 0;
  std::vector<std::array<SideState, kEntriesPerBlock>> side;
  std::map<int, OpenSection> open;  // by section code

  void resizeSide() { side.resize(static_cast<std::size_t>(file.blockCount())); }
};

namespace kvtpio_detail {

inline std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2.2d", v);
  return buf;
}

inline std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

inline std::string formatDate(const std::tm& tm) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%4.4d/%2.2d/%2.2d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

inline std::string formatTime(const std::tm& tm) {
  return twoDigits(tm.tm_hour) + ":" + twoDigits(tm.tm_min) + ":" + twoDigits(tm.tm_sec);
}

// The temporary folder: TMP, else TMPDIR, else /tmp.
inline std::string temporaryFolder() {
  for (const char* var : {"TMP", "TMPDIR"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && *v != '\0') return v;
  }
  return "/tmp";
}

inline bool isPrevious(std::uint16_t link) { return (link & 0x8000) != 0; }

inline void stampRemoved(SectionEntry& e) {
  const std::tm now = localNow();
  e.removalDate = formatDate(now);
  e.removalTime = formatTime(now);
}

}  // namespace kvtpio_detail
}  // namespace kvt::store
