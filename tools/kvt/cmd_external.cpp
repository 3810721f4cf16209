// kvt add --external: external document entries.
#include "cmd_external.h"

#include <filesystem>

#include "section/char_table.h"
#include "store/kvtpio.h"

namespace kvt::cli {

bool readExternalOptions(const Args& a, ExternalEntry& x, std::string& error) {
  x.given = a.has("--external");
  const bool anyOption = a.value("--number") || a.value("--title") || a.value("--pages") ||
                         a.value("--language") || a.has("--no-contents") || a.value("--link-use");
  if (!x.given) {
    if (anyOption) error = "--number, --title, --pages, --language, --no-contents and --link-use need --external";
    return !anyOption;
  }
  if (const auto* v = a.value("--number")) {
    if (v->empty() || v->size() > 5) return (error = "--number must be 1 to 5 characters", false);
    x.number = *v;
  }
  if (const auto* v = a.value("--title")) x.title = section::utf8ToWindows1252(*v).substr(0, 79);
  if (const auto* v = a.value("--pages"); v && !parseNumber(*v, 255, x.pages)) {
    return (error = "--pages must be 0 to 255", false);
  }
  if (const auto* v = a.value("--language")) {
    if (*v != "E" && *v != "F") return (error = "--language must be E or F", false);
    x.language = (*v)[0];
  }
  if (const auto* v = a.value("--link-use"); v && (!parseNumber(*v, 3, x.linkUse) || x.linkUse == 0)) {
    return (error = "--link-use must be 1, 2 or 3", false);
  }
  x.inContents = !a.has("--no-contents");
  x.sectionInfo = !x.number.empty() || !x.title.empty() || x.pages != 0 || x.language != 0;
  return true;
}

store::SectionInfo externalInfo(const ExternalEntry& x, const std::string& file) {
  store::SectionInfo info;
  info.role = store::kRoleExternalEntry;
  info.sourceKind = store::kSourceExternal;
  info.status = store::kStatusExternal;
  if (x.inContents) info.selectionBits |= 0x10;
  if (x.sectionInfo) {
    info.pageCount = static_cast<std::uint8_t>(x.pages);
    if (x.language != 0) {
      info.definedMask |= 1;
      if (x.language == 'F') info.definedBits |= 1;
    }
    info.number = x.number.empty() ? "00000" : x.number;
    info.sectionDate = store::stampDate();
    info.title = x.title;
    info.selectionBits |= 0x08;
  }
  info.definedMask |= 0x18;
  if (x.linkUse == 1 || x.linkUse == 2) info.definedBits |= 0x08;
  if (x.linkUse == 2 || x.linkUse == 3) info.definedBits |= 0x10;
  info.selectionBits |= 0x20;
  info.sourceName = std::filesystem::path(file).filename().string().substr(0, 63);
  return info;
}

}  // namespace kvt::cli
