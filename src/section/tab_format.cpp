/*
 * Maps tab levels to columns through one fixed table and recognises a format by comparing stored
 * stops with that same table.
 */
#include "section/tab_format.h"

namespace kvt::section {
namespace {

// Row is the format, entry is level - 1: format 0, level 3 gives column 32.
constexpr int kColumns[4][kMaxTabLevel] = {
    {22, 27, 32, 37, 42, 47, 52, 57, 62, 67, 72},
    {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55},
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

int tabColumn(int format, int level) {
  if (format < kTabFormatFirst || format > kTabFormatLast) return 0;
  if (level < 1 || level > kMaxTabLevel) return 0;
  return kColumns[format][level - 1];
}

int paragraphColumn(int format) {
  const int column = tabColumn(format, 1);
  // Only a format outside 0..3 yields 0 here; column 1 replaces it so the result stays a valid
  // 1-based column.
  return column > 0 ? column : 1;
}

std::string_view tabFormatName(int format, bool french) {
  switch (format) {
    case kTabsKvt:
      return french ? "Tabulations : format JHW" : "Tabs: KVT format";
    case kTabsZir:
      return french ? "Tabulations : format DOV" : "Tabs: ZIR format";
    case kTabsCustom:
      return french ? "Tabulations : format fait sur commande" : "Tabs: custom format";
    // The literal is split because the hex escape would otherwise swallow the "f" of "fini".
    default:
      // The French text is Windows-1252, as every user-interface text here.
      return french ? "Tabulations : non d\xE9" "fini" : "Tabs: undefined";
  }
}

int tabFormatOfStops(std::span<const std::uint8_t, 10> stops) {
  bool kvt = true, zir = true, zero = true;
  for (int i = 0; i < 10; ++i) {
    // Ten stops are compared, so the table's eleventh column plays no part; one differing byte
    // rules a format out.
    kvt = kvt && stops[static_cast<std::size_t>(i)] == kColumns[kTabsKvt][i];
    zir = zir && stops[static_cast<std::size_t>(i)] == kColumns[kTabsZir][i];
    zero = zero && stops[static_cast<std::size_t>(i)] == 0;
  }
  if (kvt) return kTabsKvt;
  if (zir) return kTabsZir;
  if (zero) return kTabsUndefined;
  return kTabsCustom;
}

}  // namespace kvt::section
