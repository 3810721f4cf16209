#include "app/pfilz_ozadeds.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "app/resource_text.h"

namespace kvt::app {
namespace {

constexpr std::size_t kGroupKeySize = 11;

int nextCount(const store::SideState* side) {
  if (side == nullptr) return 0;
  return (side->next1 != 0 ? 1 : 0) + (side->next2 != 0 ? 1 : 0);
}

// The words a filtered version's tree item ends with, from bits 1 and 2 of
// its defined-bit mask and bit values.
std::string_view filteringWords(const store::SectionInfo& info) {
  if ((info.definedMask & 0x06) != 0 && (info.definedBits & 0x06) == 0) return ": no filtering";
  if ((info.definedMask & 0x02) == 0 || (info.definedBits & 0x02) != 0) return ": PUBLIC Filtering";
  return ": PRIVATE Filtering";
}

// The project name of the project record (offset 13), up to its NUL.
std::string projectName(const store::KVTPIO& store, int slot) {
  const auto* record = store.projectRecord(slot);
  if (record == nullptr) return {};
  const auto* p = record->data() + store::kProjectName;
  std::size_t n = 0;
  while (n < store::kProjectNameSize && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

PFilzOzadeds::PFilzOzadeds(store::KVTPIO& store, const SystemSettings& settings, UserInterface& ui)
    : store_(store), settings_(settings), ui_(ui), identity_(userIdentity()) {}

void PFilzOzadeds::Refresh(int sortColumn) {
  rows_.clear();
  nodes_.clear();
  treeRows_.clear();
  groupKeys_.clear();
  groupNodes_.clear();
  nodeSortKeys_.clear();
  sortColumn_ = sortColumn >= 0 && sortColumn < kColumnCount ? sortColumn : 0;
  if (slot_ <= 0 || !store_.slotInUse(slot_)) return;

  const bool french = settings_.frenchInterface();
  const bool grouping = settings_.divisionTreeGrouping;
  const bool saveOver = settings_.flag(Setting::ViewSaveOverSections);
  const ListTextOptions options{french, settings_.flag(Setting::ShowUserNameOverUserNumber)};

  // Every ordinary version, and the external entries that carry section
  // information.
  store::SectionFilter filter;
  filter.rules.clear();
  filter.rules.push_back(store::FilterRule{store::kRoleOrdinary, store::kSourceAny, store::kStatusAny, 255, 0, 0});
  filter.rules.push_back(
      store::FilterRule{store::kRoleExternalEntry, store::kSourceExternal, store::kStatusExternal, 0x08, 0, 0});
  const bool skipRemoved = !settings_.flag(Setting::ViewRetiredSections);

  // The root: the project, or without grouping the current section when it
  // is a structured master.
  if (grouping) {
    TreeNode root;
    root.text = projectName(store_, slot_);
    addTreeNode(std::move(root), -1);
  } else if (current_.handle != store::kNoSection) {
    const auto entry = store_.sectionEntry(current_.handle);
    if (entry && entry->info.sourceKind == store::kSourceSgmlMaster) {
      TreeNode root;
      root.text = entry->info.number;
      addTreeNode(std::move(root), -1);
    }
  }

  for (int h = store_.findFirstSection(slot_, skipRemoved, filter); h >= 0 && h != store::kNoSection;
       h = store_.findNextSection(h, skipRemoved, filter)) {
    const auto entry = store_.sectionEntry(h);
    const store::SideState* side = store_.sideState(h);
    if (!entry || side == nullptr) continue;
    const std::uint32_t key = rowKey(h, side->basecode, side->root);
    const std::string_view letter = languageLetter(entry->info, entry->format, french);
    if (grouping) fillTree(h, *entry, key, letter);

    SectionRow row;
    row.state = VersionState{side->open, entry->removed(), nextCount(side)};
    row.icon = statusIcon(entry->info, side->open, saveOver);
    if (row.icon == kIconNotListed) continue;
    row.key = key;
    row.handle = h;
    row.indent = row.state.removed ? 1 : 0;
    row.selected = h == reselect_;
    row.info = entry->info;
    setRowTexts(row, entry->format, options);
    rows_.push_back(std::move(row));
  }
  if (grouping) sortTree();
}

std::vector<int> PFilzOzadeds::sortedRows() const {
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return compareRows(rows_[static_cast<std::size_t>(a)], rows_[static_cast<std::size_t>(b)], sortColumn_) < 0;
  });
  return order;
}

int PFilzOzadeds::rowOfHandle(int handle) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].handle == handle) return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> PFilzOzadeds::Select(int handle) {
  reselect_ = handle;
  std::vector<int> selected;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].selected = handle != store::kNoSection && handleOfKey(rows_[i].key) == handle;
    if (rows_[i].selected) selected.push_back(static_cast<int>(i));
  }
  return selected;
}

std::vector<int> PFilzOzadeds::selectAllRows() const {
  std::vector<int> selected;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const SectionRow& r = rows_[i];
    if (r.info.role == store::kRoleOrdinary && !r.state.removed && r.info.sourceKind != store::kSourceSgmlMaster) {
      selected.push_back(static_cast<int>(i));
    }
  }
  return selected;
}

bool PFilzOzadeds::HitTest(int row, int* treeNode) {
  if (treeNode != nullptr) *treeNode = -1;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  const SectionRow& r = rows_[static_cast<std::size_t>(row)];
  current_.handle = r.handle;
  if (treeNode != nullptr && settings_.flag(Setting::TrackListToTree)) *treeNode = SelectInTree(r.handle);
  if (r.info.status != store::kStatusExternal && onHeaderPreview) onHeaderPreview(r.handle);
  // The state as the store has it now: the row may be older than the last
  // change of the section.
  const store::SideState* side = store_.sideState(r.handle);
  const auto entry = store_.sectionEntry(r.handle);
  const bool open = side != nullptr && side->open;
  const std::uint32_t status = entry ? entry->info.status : r.info.status;
  current_.icon = r.icon;
  current_.editable = !open && status != store::kStatusInvalid;
  current_.present = entry ? !entry->removed() : !r.state.removed;
  current_.nextVersions = nextCount(side);
  return true;
}

int PFilzOzadeds::CountSelected(int count) {
  ui_.setStatusPane(0, withArgs(ui_.text(kResSelectionCount), {std::to_string(count)}));
  return count;
}

// ---- Division tree --------------------------------------------------------------

int PFilzOzadeds::addTreeNode(TreeNode node, int parent) {
  node.parent = parent;
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(std::move(node));
  nodeSortKeys_.emplace_back();
  if (parent >= 0) nodes_[static_cast<std::size_t>(parent)].children.push_back(index);
  return index;
}

std::string PFilzOzadeds::versionItemText(int handle, const store::SectionEntry& entry, int icon) const {
  std::string text = entry.info.versionDate + " " + entry.info.versionTime;
  if (icon == kIconFiltered) {
    text += filteringWords(entry.info);
  } else {
    text += ": " + identity_;
  }
  int previous = 0;
  if (!store_.previousVersion(handle, !settings_.flag(Setting::ViewSaveOverSections), previous)) {
    text += " [Not Compared]";
  }
  return text;
}

void PFilzOzadeds::fillTree(int handle, const store::SectionEntry& entry, std::uint32_t key, std::string_view letter) {
  const bool saveOver = settings_.flag(Setting::ViewSaveOverSections);
  if (nodes_.empty()) return;
  if (entry.info.status == store::kStatusInvalid && !saveOver) return;
  if (entry.info.sourceKind == store::kSourceExternal) return;

  const int basecode = basecodeOfKey(key);
  char groupKey[32];
  std::snprintf(groupKey, sizeof groupKey, "%5.5s%.1s%4.4d|", entry.info.number.c_str(),
                std::string(letter).c_str(), basecode);
  const bool structured = entry.info.sourceKind == store::kSourceSgmlMaster;
  const int groupHandle =
      basecode == store::kUnassigned || structured ? handle : store::handleOf(slot_, basecode);
  const auto groupEntry = groupHandle == handle ? std::optional<store::SectionEntry>(entry)
                                                : store_.sectionEntry(groupHandle);
  const store::SideState* groupSide = store_.sideState(groupHandle);
  if (!groupEntry || groupSide == nullptr) return;
  // A chain whose newest version was removed, and saved from no more, is
  // hidden unless removed sections are asked for.
  if (groupEntry->removed() && nextCount(groupSide) == 0 && !settings_.flag(Setting::ViewRemovedSections)) return;

  int group = -1;
  for (std::size_t pos = 0; pos + kGroupKeySize <= groupKeys_.size(); pos += kGroupKeySize) {
    if (groupKeys_.compare(pos, kGroupKeySize, groupKey) == 0) {
      group = groupNodes_[pos / kGroupKeySize];
      break;
    }
  }
  const bool french = settings_.frenchInterface();
  if (group < 0) {
    const std::string_view groupLetter = languageLetter(groupEntry->info, groupEntry->format, french);
    TreeNode node;
    node.kind = TreeNode::Kind::kGroup;
    node.text = groupEntry->info.number + "(" + std::string(groupLetter) + ")" + " - ";
    if (isStructuredLetter(groupLetter)) {
      node.text += french ? "[Balis\xE9]" : "[Structured]";
    } else {
      node.text += groupEntry->info.title;
    }
    node.row = static_cast<int>(treeRows_.size());
    group = addTreeNode(std::move(node), 0);
    groupKeys_ += groupKey;
    groupNodes_.push_back(group);
    treeRows_.push_back(TreeRow{rowKey(groupHandle, groupSide->basecode, groupSide->root), group});
  }
  if (isStructuredLetter(letter)) {
    treeRows_.push_back(TreeRow{key, -1});
    return;
  }
  const store::SideState* side = store_.sideState(handle);
  TreeNode node;
  node.kind = TreeNode::Kind::kVersion;
  node.icon = statusIcon(entry.info, side != nullptr && side->open, saveOver);
  node.selectedIcon = kIconFolderOpen;
  node.text = versionItemText(handle, entry, node.icon);
  node.row = static_cast<int>(treeRows_.size());
  const int index = addTreeNode(std::move(node), group);
  nodeSortKeys_[static_cast<std::size_t>(index)] = "0" + entry.info.versionDate + "  " + entry.info.versionTime;
  treeRows_.push_back(TreeRow{key, index});
}

void PFilzOzadeds::sortTree() {
  if (nodes_.empty()) return;
  auto& groups = nodes_[0].children;
  std::stable_sort(groups.begin(), groups.end(), [this](int a, int b) {
    return compareBytes(nodes_[static_cast<std::size_t>(a)].text, nodes_[static_cast<std::size_t>(b)].text) < 0;
  });
  for (const int g : groups) {
    auto& versions = nodes_[static_cast<std::size_t>(g)].children;
    std::stable_sort(versions.begin(), versions.end(), [this](int a, int b) {
      return compareBytes(nodeSortKeys_[static_cast<std::size_t>(a)], nodeSortKeys_[static_cast<std::size_t>(b)]) > 0;
    });
  }
}

int PFilzOzadeds::SelectInTree(int handle) const {
  for (const TreeRow& r : treeRows_) {
    if (r.node < 0 || handleOfKey(r.key) != handle) continue;
    const TreeNode& n = nodes_[static_cast<std::size_t>(r.node)];
    // A group with versions under it stands for its chain, not the version.
    if (n.kind == TreeNode::Kind::kGroup && !n.children.empty()) continue;
    return r.node;
  }
  return -1;
}

int PFilzOzadeds::handleOfNode(int node) const {
  if (node < 0 || node >= static_cast<int>(nodes_.size())) return store::kNoSection;
  const int row = nodes_[static_cast<std::size_t>(node)].row;
  if (row < 0 || row >= static_cast<int>(treeRows_.size())) return store::kNoSection;
  return handleOfKey(treeRows_[static_cast<std::size_t>(row)].key);
}

TreeSelection PFilzOzadeds::treeSelectionChanged(int node) {
  TreeSelection s;
  if (programmaticSelection) return s;
  s.act = true;
  s.handle = handleOfNode(node);
  if (s.handle == store::kNoSection) return s;
  if (settings_.flag(Setting::TrackTreeToList)) {
    s.selectInList = true;
    s.listRows = Select(s.handle);
  }
  const auto entry = store_.sectionEntry(s.handle);
  if (!entry || entry->info.sourceKind == store::kSourceExternal) return s;
  s.compare = true;
  s.firstVersion = nodes_[static_cast<std::size_t>(node)].kind != TreeNode::Kind::kVersion;
  return s;
}

}  // namespace kvt::app
