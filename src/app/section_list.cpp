#include "app/section_list.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/resource_text.h"

namespace kvt::app {
namespace {

constexpr std::array<ListColumnInfo, kColumnCount> kColumns{{
    {"Section", "Section", ColumnAlign::kCentre, 68, 68},
    {"L", "L", ColumnAlign::kCentre, 21, 21},
    {"History", "Histoire", ColumnAlign::kCentre, 61, 63},
    {"User#", "Usag\xE9", ColumnAlign::kRight, 42, 42},
    {"Last Edited", "Derni\xE8re modification", ColumnAlign::kCentre, 118, 118},
    {"Pages", "Pages", ColumnAlign::kRight, 42, 42},
    {"Hdr Date", "Dat en-t\xEAte", ColumnAlign::kCentre, 66, 68},
    {"Title", "Titre", ColumnAlign::kLeft, 0, 0},
}};

int iconBySelectionBits(std::uint8_t bits) {
  if (bits & 0x01) return kIconHeaderText;
  if (bits & 0x02) return kIconHeaderLayout;
  if (bits & 0x04) return kIconContents;
  return kIconSection;
}

// The key text of the section order: "%5.5s%4.4d%1.1s%4.4d".
std::string sectionKey(const SectionRow& r) {
  char key[32];
  std::snprintf(key, sizeof key, "%5.5s%4.4d%1.1s%4.4d", r.texts[kColSection].c_str(), rootOfKey(r.key),
                r.texts[kColLanguage].c_str(), basecodeOfKey(r.key));
  return key;
}

std::string pagesKey(const std::string& text) {
  char key[32];
  std::snprintf(key, sizeof key, "%5.5d", std::atoi(text.c_str()));
  return key;
}

}  // namespace

std::span<const ListColumnInfo, kColumnCount> listColumns() { return kColumns; }

std::string_view columnTitle(int column, bool french) {
  if (column < 0 || column >= kColumnCount) return {};
  const ListColumnInfo& c = kColumns[static_cast<std::size_t>(column)];
  return french ? c.french : c.english;
}

std::array<int, kColumnCount> columnWidths(int paneWidth, bool nt5) {
  std::array<int, kColumnCount> widths{};
  int left = std::max(paneWidth, 0);
  for (int i = 0; i < kColTitle; ++i) {
    const ListColumnInfo& c = kColumns[static_cast<std::size_t>(i)];
    const int w = std::min(nt5 ? c.widthNt5 : c.width, left);
    widths[static_cast<std::size_t>(i)] = w;
    left -= w;
  }
  widths[kColTitle] = left;
  return widths;
}

PaneSplit paneSplit(int width) {
  PaneSplit s;
  if (width < 597) {
    s.list = width * 2 / 5;
    s.tree = width / 5;
  } else {
    s.list = std::min(width - 5, 581);
    s.tree = std::max((width - s.list) / 5, 5);
  }
  s.html = width - s.list - s.tree;
  return s;
}

int statusIcon(const store::SectionInfo& info, bool open, bool viewSaveOverSections) {
  switch (info.status) {
    case store::kStatusMaster:
      if (open) return kIconOpen;
      return info.sourceKind == store::kSourceSgmlMaster ? kIconStructured : kIconMaster;
    case store::kStatusImported: return open ? kIconOpen : kIconMaster;
    case store::kStatusFiltered: return open ? kIconOpen : kIconFiltered;
    case store::kStatusSection: return open ? kIconOpen : iconBySelectionBits(info.selectionBits);
    case store::kStatusEdited: return open ? kIconOpenEdited : iconBySelectionBits(info.selectionBits);
    case store::kStatusSaved: return kIconOpenEdited;
    case store::kStatusInvalid: return viewSaveOverSections ? kIconInvalid : kIconNotListed;
    case store::kStatusExternal:
      if ((info.selectionBits & 0x08) == 0) return kIconExternal;
      return (info.selectionBits & 0x20) != 0 ? kIconExternalLinked : kIconExternalInfo;
    default: return kIconNotListed;
  }
}

std::string historyText(const store::SectionInfo& info, const VersionState& state, bool french) {
  // A removed version that nothing was saved from says so in place of its
  // status; a master shows the issue of the master specification it is from.
  if (state.removed && state.nextVersions == 0) {
    return std::string(french ? store::kRemovedWordFrench : store::kRemovedWord);
  }
  if (info.masterIssue != 0 && (info.sourceKind == store::kSourceSgmlMaster || info.status == store::kStatusMaster)) {
    return std::string(store::masterIssueText(info.masterIssue));
  }
  return std::string(store::statusWord(info.status, info.sourceKind, french));
}

std::string_view languageLetter(const store::SectionInfo& info, const store::ParagraphFormat& format, bool french) {
  const std::string_view both = french ? "D" : "B";
  const std::string_view english = french ? "A" : "E";
  if (info.sourceKind == store::kSourceSgmlMaster) return both;
  if ((info.definedMask & 0x01) != 0) return (info.definedBits & 0x01) != 0 ? "F" : english;
  if (info.sourceKind == store::kSourceExternal) return both;
  return (format.flags & store::kFormatFrench) != 0 ? "F" : english;
}

void setRowTexts(SectionRow& row, const store::ParagraphFormat& format, const ListTextOptions& options) {
  const store::SectionInfo& info = row.info;
  auto& t = row.texts;
  t[kColSection] = info.number.substr(0, 5);
  t[kColLanguage] = std::string(languageLetter(info, format, options.french));
  t[kColHistory] = historyText(info, row.state, options.french);
  char buffer[32];
  if (info.userNumber == 0) {
    t[kColUser].clear();
  } else if (options.showUserName) {
    std::snprintf(buffer, sizeof buffer, "%8s", "UserName");
    t[kColUser] = buffer;
  } else {
    std::snprintf(buffer, sizeof buffer, "%4.4d", static_cast<int>(info.userNumber));
    t[kColUser] = buffer;
  }
  t[kColLastEdited] = info.versionDate.empty() ? std::string() : info.versionDate + "  " + info.versionTime;
  if (info.sourceKind == store::kSourceSgmlMaster) {
    t[kColPages].clear();
  } else {
    t[kColPages] = std::to_string(static_cast<int>(info.pageCount));
  }
  t[kColHdrDate] = info.sectionDate;
  t[kColTitle] = info.title;
}

int compareBytes(std::string_view a, std::string_view b) {
  if (const auto nul = a.find('\0'); nul != std::string_view::npos) a = a.substr(0, nul);
  if (const auto nul = b.find('\0'); nul != std::string_view::npos) b = b.substr(0, nul);
  const std::size_t n = std::min(a.size(), b.size());
  if (n > 0) {
    if (const int c = std::memcmp(a.data(), b.data(), n); c != 0) return c;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int compareSectionOrder(const SectionRow& a, const SectionRow& b) {
  if (const int c = compareBytes(sectionKey(a), sectionKey(b)); c != 0) return c;
  const std::string second1 = (a.indent == 0 ? "0" : "1") + a.texts[kColLastEdited];
  const std::string second2 = (b.indent == 0 ? "0" : "1") + b.texts[kColLastEdited];
  return compareBytes(second1, second2);
}

int compareRows(const SectionRow& a, const SectionRow& b, int column) {
  switch (column) {
    case kColSection: return compareSectionOrder(a, b);
    case kColLanguage:
    case kColHistory: {
      const int c = compareBytes(a.texts[static_cast<std::size_t>(column)], b.texts[static_cast<std::size_t>(column)]);
      return c != 0 ? c : compareSectionOrder(a, b);
    }
    case kColPages: return compareBytes(pagesKey(a.texts[kColPages]), pagesKey(b.texts[kColPages]));
    case kColUser:
    case kColLastEdited:
    case kColHdrDate:
    case kColTitle:
      return compareBytes(a.texts[static_cast<std::size_t>(column)], b.texts[static_cast<std::size_t>(column)]);
    default: return compareSectionOrder(a, b);
  }
}

ContextMenuPlan contextMenuPlan(int icon, bool editable, bool present, bool projectFrench) {
  ContextMenuPlan plan;
  if (icon == kIconNotListed) return plan;
  plan.shown = true;
  // On an open section the item closes it and keeps the menu's own text.
  if (icon == kIconSection || (icon >= kIconMaster && icon <= kIconExternal)) plan.openText = kResOpenItemText;
  if (icon == kIconStructured) {
    plan.otherLanguage = true;
    plan.otherLanguageText = projectFrench ? kResOpenInEnglish : kResOpenInFrench;
  }
  if (editable && !present) plan.removeText = kResRestoreItemText;
  return plan;
}

}  // namespace kvt::app
