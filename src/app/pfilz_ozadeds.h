// `PFilzOzadeds`: fills, sorts and selects the rows of a project window's
// section list and, in the same pass, fills the division tree. One object
// belongs to each project window and is shared by its list and its tree;
// it keeps the current-section state that the project commands read.
//
// It decides, the GUI shows: selection functions return the rows (or the
// tree item) to select, and the GUI applies them to its views. The object
// keeps no section data beyond one fill: every text is read from the store
// when the list is refreshed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/header_change.h"
#include "app/section_list.h"
#include "app/system_settings.h"
#include "app/user_interface.h"
#include "store/kvtpio.h"

namespace kvt::app {

// What the commands know of the section last clicked in the list.
struct CurrentSection {
  int handle = store::kNoSection;
  int icon = kIconNotListed;
  bool editable = false;  // not open for editing, status not 6
  bool present = false;   // not removed
  int nextVersions = 0;   // 0, 1 or 2
};

// An item of the division tree.
struct TreeNode {
  enum class Kind { kRoot, kGroup, kVersion };
  Kind kind = Kind::kRoot;
  std::string text;  // Windows-1252
  int icon = kIconFolder;
  int selectedIcon = kIconFolderOpen;
  int row = -1;      // tree row index (the item's data); -1 for the root
  int parent = -1;   // node index; -1 for the root
  std::vector<int> children;  // node indices, in display order
};

// A tree row: the row key of the group's or the version's handle, and its
// item (-1 when the version has no item of its own: a structured master).
struct TreeRow {
  std::uint32_t key = 0;
  int node = -1;
};

// What the GUI does when an item of the tree is selected by the person.
struct TreeSelection {
  bool act = false;        // false while the selection was made by the program
  int handle = store::kNoSection;
  bool selectInList = false;   // TrackTreeToList: select `listRows` in the list
  std::vector<int> listRows;
  bool compare = false;        // show the comparison of `handle`
  bool firstVersion = false;   // against the chain's first version (a group)
};

class PFilzOzadeds {
 public:
  PFilzOzadeds(store::KVTPIO& store, const SystemSettings& settings, UserInterface& ui);

  // The project slot shown; 0 for none.
  void setSlot(int slot) { slot_ = slot; }
  int slot() const { return slot_; }

  // Empties and fills the list and the tree again, sorts the tree, and
  // remembers `sortColumn` for the list (which the GUI's sort proxy applies
  // with compareRows()).
  void Refresh(int sortColumn);
  int sortColumn() const { return sortColumn_; }

  // The rows in fill order (the store's order), and in the sort column's
  // order (ties keep the fill order).
  const std::vector<SectionRow>& rows() const { return rows_; }
  std::vector<int> sortedRows() const;
  // The first row of a handle; -1 when none.
  int rowOfHandle(int handle) const;

  // Select(handle): the rows to select and focus (every row of the handle);
  // remembers the handle for the next fill. kNoSection selects nothing.
  std::vector<int> Select(int handle);
  int reselectHandle() const { return reselect_; }
  // Ctrl+A: the rows of ordinary sections that are neither removed nor
  // structured masters, in the store's order.
  std::vector<int> selectAllRows() const;
  // The row under the pointer becomes the current section; false when no
  // row is there (`row` < 0). With TrackListToTree, `treeNode` is set to
  // the tree item to select (else -1).
  bool HitTest(int row, int* treeNode = nullptr);
  // Shows "%1" selected rows in the status bar (resource 153); returns it.
  int CountSelected(int count);
  const CurrentSection& current() const { return current_; }

  // The tree: its items (the root first when there is one) and its rows.
  const std::vector<TreeNode>& treeNodes() const { return nodes_; }
  bool hasTreeRoot() const { return !nodes_.empty(); }
  const std::vector<TreeRow>& treeRows() const { return treeRows_; }
  const std::string& groupKeys() const { return groupKeys_; }
  // The version item of a handle (groups are passed over); -1 when none.
  int SelectInTree(int handle) const;
  // While set, tree selections are the program's own and do nothing.
  bool programmaticSelection = false;
  // The person selected a tree item (node index).
  TreeSelection treeSelectionChanged(int node);
  // The handle of a tree item; kNoSection for the root.
  int handleOfNode(int node) const;

  // Draws the section's header into the project's header window; the
  // header window connects to it. Called by HitTest for sections that are
  // not external entries.
  std::function<void(int handle)> onHeaderPreview;

  // ---- Header changes across the project (header_change.cpp) -------------
  // The header window's callback: 255 begins a text change, 1, 6 and 5 give
  // the project name, its second part and the section date, 0 applies the
  // text change, 254 the project's layout. Other codes are ignored.
  void HeaderEvent(int code, std::string_view text);
  // Every present ordinary section of source kind 0 gets a new version with
  // the header values merged in (selection bit 0), or recomposed with the
  // project's layout (bit 1). The person sees the preview first and may
  // decline; a progress display can stop the walk between sections, the
  // versions made so far staying. Returns the number of versions made.
  int changeHeader();
  int resizeHeader();
  // Stores a layout as the project's own header layout (the header window
  // does this before the event 254), keeping the previous one for the undo.
  void storeProjectLayout(const header::HeaderLayout& layout);
  // What a change would do: the sections that would get a new version and
  // one section's new header. Nothing is stored.
  HeaderChangePreview previewHeaderChange(const store::HeaderValues* values, bool useProjectLayout);
  // The last change can be undone: its versions are removed and the ones
  // they were made from are present again (and a layout change puts the
  // project's previous layout back). Returns the versions undone.
  bool canUndoHeaderChange() const { return !lastChange_.versions.empty() || lastChange_.layoutStored; }
  const HeaderChangeRecord& lastHeaderChange() const { return lastChange_; }
  int undoHeaderChange();
  // The header preview of a section (DrawHeaderPreview's content): its
  // header laid into the layout in force, with the sample lines, and the
  // field rectangles shown in the status bar.
  HeaderPreview headerPreview(int handle);
  // The list was filled again by a header change (the GUI resets its model);
  // without it the change refreshes the rows only.
  std::function<void()> onListChanged;

 private:
  int applyHeaderChange(bool layoutChange);
  void headerMessage(std::string_view code, std::string_view where, const std::string& number);
  void fillTree(int handle, const store::SectionEntry& entry, std::uint32_t key, std::string_view letter);
  int addTreeNode(TreeNode node, int parent);
  void sortTree();
  std::string versionItemText(int handle, const store::SectionEntry& entry, int icon) const;

  store::KVTPIO& store_;
  const SystemSettings& settings_;
  UserInterface& ui_;
  int slot_ = 0;
  int sortColumn_ = 0;
  int reselect_ = store::kNoSection;
  CurrentSection current_;
  std::vector<SectionRow> rows_;
  std::vector<TreeNode> nodes_;
  std::vector<TreeRow> treeRows_;
  std::string groupKeys_;
  std::vector<int> groupNodes_;           // the group item of each key in groupKeys_
  std::vector<std::string> nodeSortKeys_;  // "0" + date + two blanks + time of version items
  std::string identity_;
  std::optional<store::HeaderValues> headerValues_;  // from the event 255 to the event 0
  HeaderChangeRecord lastChange_;
  HeaderChangeRecord pendingLayout_;  // storeProjectLayout() until the event 254
};

}  // namespace kvt::app
