// Small project files for tests of the project window: versions described
// in a few fields, linked to the version they were saved from, written with
// the project file of the store (so the store reads them as it reads any
// project). Section codes follow the order of the descriptions: the i-th
// version has code i.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "store/project_file.h"
#include "store/project_format.h"

namespace kvt::testing {

struct VersionSpec {
  std::string number;
  std::string title;
  std::uint32_t status = store::kStatusSection;
  std::uint32_t sourceKind = store::kSourceSectionText;
  std::uint32_t role = store::kRoleOrdinary;
  int previous = -1;  // code of the version this one was saved from
  bool removed = false;
  std::string date = "2026/12/01";
  std::string time = "09:00:00";
  std::uint8_t selection = 0;
  std::uint8_t definedMask = 0;
  std::uint8_t definedBits = 0;
  std::uint8_t formatFlags = store::kFormatValid;
  std::uint8_t pages = 3;
  std::uint16_t user = 0;
  std::uint8_t issue = 0;
  std::string headerDate = "2026-12-01";
  std::string text = {};  // section text; empty: a one-paragraph section
};

// A section text without signature line: a header of one line, PART 1 and
// its paragraphs, one level-1 line each.
inline std::string sectionBody(const std::string& number, const std::vector<std::string>& paragraphs) {
  auto line = [](int level, const std::string& text) { return std::string(1, static_cast<char>(level)) + text + "\r\n"; };
  std::string s = line(0, "Riverside Community Centre                              Section " + number) +
                  line(0, std::string(72, '_')) + line(0, "") + line(0, "PART 1 - GENERAL") + line(0, "");
  for (const std::string& p : paragraphs) s += line(1, p) + line(0, "");
  return s;
}

// Writes the project `path` (named `name`) with the versions; returns 0 or
// the project file's code.
inline int writeProject(const std::string& path, const std::string& name, const std::vector<VersionSpec>& versions) {
  store::ProjectFile f;
  if (const int rc = f.create(path, false, 1); rc != 0) return rc;
  auto& record = f.record();
  std::fill_n(record.begin() + store::kProjectName, store::kProjectNameSize, std::uint8_t{0});
  for (std::size_t i = 0; i < name.size() && i + 1 < store::kProjectNameSize; ++i) {
    record[store::kProjectName + i] = static_cast<std::uint8_t>(name[i]);
  }
  f.markRecordChanged();
  for (const VersionSpec& v : versions) {
    store::SectionEntry e = store::unusedSectionEntry();
    e.info.role = v.role;
    e.info.sourceKind = v.sourceKind;
    e.info.status = v.status;
    e.info.versionDate = v.date;
    e.info.versionTime = v.time;
    e.info.selectionBits = v.selection;
    e.info.pageCount = v.pages;
    e.info.definedMask = v.definedMask;
    e.info.definedBits = v.definedBits;
    e.info.userNumber = v.user;
    e.info.masterIssue = v.issue;
    e.info.number = v.number;
    e.info.sectionDate = v.headerDate;
    e.info.title = v.title;
    e.format.flags = v.formatFlags;
    if (v.previous >= 0) e.previous = static_cast<std::uint16_t>(0x8000 | v.previous);
    if (v.removed) {
      e.removalDate = "2026/12/10";
      e.removalTime = "12:00:00";
    }
    const std::string text = v.text.empty() ? sectionBody(v.number, {".1   " + v.title + " text."}) : v.text;
    int code = -1;
    if (const int rc = f.appendVersion(e, v.number + ".doc", text, code); rc != 0) return rc;
  }
  const int rc = f.save();
  f.close();
  return rc;
}

}  // namespace kvt::testing
