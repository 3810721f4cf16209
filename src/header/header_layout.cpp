/*
 * Supplies the default boxes of the column and row styles, converts a layout to and from its
 * fixed-size byte record, and switches a layout between the styles. The widths and line counts of
 * each style are kept in a packed 32-bit word. A switch packs the style being left, then refills
 * the boxes from the defaults and applies the other style's word, so adjustments can survive a
 * change of style and back.
 */
#include "header/header_layout.h"

#include <algorithm>
#include <cstdio>

namespace kvt::header {
namespace {

struct DefaultBox {
  std::uint8_t firstColumn, lastColumn, firstLine, lastLine, gap, alignment;
};

// Rows follow the field numbers, because fillDefaults copies row i to slot i. The gap is the free
// space to the left neighbour: the title starts at 25 + 1 + 1 = 27 and the last column at 55 + 1 +
// 1 = 57.
constexpr DefaultBox kColumnDefaults[5] = {
    {1, 25, 1, 3, 0, kAlignLeft},   // project name
    {27, 55, 1, 3, 1, kAlignLeft},  // section title
    {57, 72, 1, 1, 1, kAlignLeft},  // section number
    {57, 72, 2, 2, 1, kAlignLeft},  // page
    {57, 72, 3, 3, 1, kAlignLeft},  // section date
};
constexpr DefaultBox kRowDefaults[6] = {
    {1, 20, 2, 2, 0, kAlignLeft},    // project name
    {22, 72, 2, 2, 1, kAlignRight},  // section title
    {58, 72, 1, 1, 1, kAlignLeft},   // section number
    {66, 72, 3, 3, 1, kAlignLeft},   // page
    {1, 56, 1, 1, 0, kAlignLeft},    // section date
    {1, 64, 3, 3, 0, kAlignLeft},    // second project line
};

// Out-of-range results stop at 0 or 255 instead of wrapping round to a plausible column.
std::uint8_t u8(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Assembled byte by byte, lowest first, so the record reads the same on any host byte order.
std::uint32_t getU32(std::span<const std::uint8_t, kLayoutRecordSize> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void putU32(std::span<std::uint8_t, kLayoutRecordSize> b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Puts bits 1 and 2 of the line flags into bits 31 and 30, above the highest bit that either
// packed shape uses for its boxes.
std::uint32_t flagBits(const HeaderLayout& l) {
  return ((l.lineFlags >> 1) & 1u) << 31 | ((l.lineFlags >> 2) & 1u) << 30;
}

std::uint32_t field(std::uint32_t word, int shift, int bits) {
  return (word >> shift) & ((1u << bits) - 1);
}

// Capping keeps a large value from spilling into the neighbouring bits: 69 with a cap of 63 is
// stored as 63. Negative values become 0.
std::uint32_t packed(int value, int cap) { return static_cast<std::uint32_t>(std::clamp(value, 0, cap)); }

// Moves a box so that it starts at `firstColumn`, keeping its width, then
// gives it `width` columns.
void placeColumns(FieldBox& b, int firstColumn, int width) {
  b.firstColumn = u8(firstColumn);
  b.lastColumn = u8(firstColumn + width - 1);
}

// A count of 0 puts the last line before the first, which leaves the box without lines.
void placeLines(FieldBox& b, int firstLine, int count) {
  b.firstLine = u8(firstLine);
  b.lastLine = u8(firstLine + count - 1);
}

void fillDefaults(HeaderLayout& l, int style) {
  // All slots are reset, so a sixth box left from the row style does not survive in the column
  // style. Height, width, flags and both packed words are not touched here.
  l.boxes.fill(FieldBox{});
  const bool row = style > 1;
  const DefaultBox* table = row ? kRowDefaults : kColumnDefaults;
  const int count = row ? 6 : 5;
  for (int i = 0; i < count; ++i) {
    const DefaultBox& d = table[i];
    FieldBox& b = l.boxes[static_cast<std::size_t>(i)];
    b.code = u8(kFirstFieldCode + i);
    b.gap = d.gap;
    b.alignment = d.alignment;
    b.firstColumn = d.firstColumn;
    b.lastColumn = d.lastColumn;
    b.firstLine = d.firstLine;
    b.lastLine = d.lastLine;
  }
  l.style = u8(row ? kRowStyle : kColumnStyle);
  l.count = u8(count);
}

}  // namespace

HeaderLayout defaultLayout(int style) {
  HeaderLayout l;
  fillDefaults(l, style);
  l.height = 3;
  l.width = 72;
  l.raw.fill(0);
  l.raw[7] = 1;
  return l;
}

HeaderLayout decodeLayout(std::span<const std::uint8_t, kLayoutRecordSize> b) {
  HeaderLayout l;
  // The whole record is kept because some bytes, such as 2, 3 and 7 and the second byte of each
  // box, have no member of their own and must survive a round trip.
  std::copy(b.begin(), b.end(), l.raw.begin());
  l.lineFlags = b[0];
  l.style = b[1];
  l.height = b[4];
  l.width = b[5];
  l.count = b[6];
  for (std::size_t i = 0; i < kBoxSlots; ++i) {
    const std::size_t at = kBoxesOffset + i * kFieldBoxSize;
    FieldBox& box = l.boxes[i];
    box.code = b[at];
    box.gap = b[at + 2];
    box.alignment = b[at + 3];
    box.firstColumn = b[at + 4];
    box.firstLine = b[at + 5];
    box.lastColumn = b[at + 6];
    box.lastLine = b[at + 7];
  }
  l.columnShape = getU32(b, kColumnShapeOffset);
  l.rowShape = getU32(b, kRowShapeOffset);
  return l;
}

void encodeLayout(const HeaderLayout& l, std::span<std::uint8_t, kLayoutRecordSize> b) {
  // The raw bytes go in first and the members over them; the other order would undo changes made
  // since decoding.
  std::copy(l.raw.begin(), l.raw.end(), b.begin());
  b[0] = l.lineFlags;
  b[1] = l.style;
  b[4] = l.height;
  b[5] = l.width;
  b[6] = l.count;
  for (std::size_t i = 0; i < kBoxSlots; ++i) {
    const std::size_t at = kBoxesOffset + i * kFieldBoxSize;
    const FieldBox& box = l.boxes[i];
    b[at] = box.code;
    b[at + 2] = box.gap;
    b[at + 3] = box.alignment;
    b[at + 4] = box.firstColumn;
    b[at + 5] = box.firstLine;
    b[at + 6] = box.lastColumn;
    b[at + 7] = box.lastLine;
  }
  putU32(b, kColumnShapeOffset, l.columnShape);
  putU32(b, kRowShapeOffset, l.rowShape);
}

// Does nothing if the layout already has the wanted style. Otherwise the boxes return to the
// defaults without being packed first, unlike in switchStyle.
void setStyle(HeaderLayout& l, int style) {
  const int wanted = style > 1 ? kRowStyle : kColumnStyle;
  if (l.styleKind() != wanted) fillDefaults(l, wanted);
}

// Page and date share the number box's width, and the project and title boxes span the full
// height, so those values are not stored. Widths are stored less one, so six bits reach 64
// columns.
std::uint32_t packColumnShape(const HeaderLayout& l) {
  return packed(l.box(kFieldProject).width() - 1, 63) | packed(l.box(kFieldTitle).width() - 1, 63) << 6 |
         packed(l.box(kFieldNumber).width() - 1, 63) << 12 | packed(l.box(kFieldNumber).lineCount(), 7) << 18 |
         packed(l.box(kFieldPage).lineCount(), 7) << 21 | packed(l.box(kFieldDate).lineCount(), 7) << 24 |
         flagBits(l);
}

// Boxes side by side share a line count, so one count for each of the three bands is enough.
std::uint32_t packRowShape(const HeaderLayout& l) {
  return packed(l.box(kFieldNumber).width() - 1, 15) | packed(l.box(kFieldProject).width() - 1, 63) << 4 |
         packed(l.box(kFieldTitle).width() - 1, 127) << 10 | packed(l.box(kFieldPage).width() - 1, 15) << 17 |
         packed(l.box(kFieldDate).lineCount(), 7) << 21 | packed(l.box(kFieldProject).lineCount(), 7) << 24 |
         packed(l.box(kFieldProject2).lineCount(), 7) << 27 | flagBits(l);
}

void rebuildStyle(HeaderLayout& l, int style) {
  fillDefaults(l, style);
  if (style > 1) {
    const std::uint32_t w = l.rowShape;
    // A zero word means that no shape was saved; the default boxes stay, and height and width are
    // left as they were.
    if (w == 0) return;
    FieldBox& project = l.box(kFieldProject);
    FieldBox& title = l.box(kFieldTitle);
    FieldBox& number = l.box(kFieldNumber);
    FieldBox& page = l.box(kFieldPage);
    FieldBox& date = l.box(kFieldDate);
    FieldBox& project2 = l.box(kFieldProject2);
    const int numberWidth = static_cast<int>(field(w, 0, 4)) + 1;
    placeColumns(number, number.firstColumn, numberWidth);
    placeColumns(project, project.firstColumn, static_cast<int>(field(w, 4, 6)) + 1);
    placeColumns(title, project.lastColumn + title.gap + 1, static_cast<int>(field(w, 10, 7)) + 1);
    l.width = title.lastColumn;
    // The number box is placed again because the total width is known only after the title. With
    // the default sizes the title ends at 72, and 15 columns put the number box at 58 to 72.
    placeColumns(number, l.width - numberWidth + 1, numberWidth);
    // The date fills the space left of the number box, less the gap: (1 - 0) + (58 - 1) - 2 = 56.
    date.lastColumn = u8((date.firstColumn - date.gap) + (number.firstColumn - number.gap) - 2);
    const int pageWidth = static_cast<int>(field(w, 17, 4)) + 1;
    // The second project line gets what the page box leaves over. For a page width of 7 it ends at
    // 1 + 72 - 6 - 1 - 2 = 64, and the page box takes 66 to 72.
    project2.lastColumn = u8(project2.firstColumn + l.width - (pageWidth - 1) - page.gap - 2);
    placeColumns(page, project2.lastColumn + page.gap + 1, pageWidth);

    const int dateLines = static_cast<int>(field(w, 21, 3));
    const int projectLines = static_cast<int>(field(w, 24, 3));
    const int project2Lines = static_cast<int>(field(w, 27, 3));
    // The bands are stacked from the top, each starting below the one before it, so this order
    // must be kept.
    placeLines(date, date.firstLine, dateLines);
    placeLines(number, date.firstLine, dateLines);
    placeLines(project, date.lastLine + 1, projectLines);
    placeLines(title, date.lastLine + 1, projectLines);
    placeLines(project2, project.lastLine + 1, project2Lines);
    placeLines(page, project.lastLine + 1, project2Lines);
    l.height = page.lastLine;
    return;
  }

  const std::uint32_t w = l.columnShape;
  if (w == 0) return;
  FieldBox& project = l.box(kFieldProject);
  FieldBox& title = l.box(kFieldTitle);
  FieldBox& number = l.box(kFieldNumber);
  FieldBox& page = l.box(kFieldPage);
  FieldBox& date = l.box(kFieldDate);
  placeColumns(project, project.firstColumn, static_cast<int>(field(w, 0, 6)) + 1);
  placeColumns(title, project.lastColumn + title.gap + 1, static_cast<int>(field(w, 6, 6)) + 1);
  const int numberWidth = static_cast<int>(field(w, 12, 6)) + 1;
  for (FieldBox* b : {&number, &page, &date}) {
    placeColumns(*b, title.lastColumn + b->gap + 1, numberWidth);
  }
  l.width = number.lastColumn;
  // The three right-hand boxes are stacked, and the last line of the stack becomes the height that
  // project and title then span. Counts of 1, 1 and 1 give a height of 3.
  placeLines(number, number.firstLine, static_cast<int>(field(w, 18, 3)));
  placeLines(page, number.lastLine + 1, static_cast<int>(field(w, 21, 3)));
  placeLines(date, page.lastLine + 1, static_cast<int>(field(w, 24, 3)));
  l.height = date.lastLine;
  placeLines(project, 1, l.height);
  placeLines(title, 1, l.height);
}

void switchStyle(HeaderLayout& l, int style) {
  // Packing must come before rebuildStyle, which overwrites the boxes. If the requested style is
  // the current one, the boxes are rebuilt from the word just packed.
  if (l.styleKind() == kRowStyle) {
    l.rowShape = packRowShape(l);
  } else {
    l.columnShape = packColumnShape(l);
  }
  rebuildStyle(l, style);
}

// Changes the height only when boxes that belong together agree on their line counts; otherwise
// the old height stays. In the column style, project and title of 3 lines match a stack of 1 + 1 +
// 1.
void recomputeHeight(HeaderLayout& l) {
  if (l.styleKind() == kRowStyle) {
    const int a = l.box(kFieldDate).lineCount();
    const int b = l.box(kFieldProject).lineCount();
    const int c = l.box(kFieldProject2).lineCount();
    if (a == l.box(kFieldNumber).lineCount() && b == l.box(kFieldTitle).lineCount() &&
        c == l.box(kFieldPage).lineCount()) {
      l.height = u8(a + b + c);
    }
    return;
  }
  const int span = l.box(kFieldProject).lineCount();
  const int stacked =
      l.box(kFieldNumber).lineCount() + l.box(kFieldPage).lineCount() + l.box(kFieldDate).lineCount();
  if (span == l.box(kFieldTitle).lineCount() && span == stacked) l.height = u8(span);
}

std::string describeLayout(std::string_view who, const HeaderLayout* layout, int style) {
  // Copied to a string because "%s" needs a terminating NUL, which a string_view does not promise.
  // Text beyond the buffer is cut off by snprintf.
  const std::string w(who);
  char buf[256];
  if (layout == nullptr) {
    // The style matters only without a layout; given a layout, its own style picks the format.
    if (style > 1) {
      const auto& d = kRowDefaults;
      std::snprintf(buf, sizeof buf, "%s: 3 ht; cols(1 row each): Dt:%d-%d S#:%d-%d; P:%d-%d S:%d-%d; P2:%d-%d Pg:%d-%d",
                    w.c_str(), d[4].firstColumn, d[4].lastColumn, d[2].firstColumn, d[2].lastColumn,
                    d[0].firstColumn, d[0].lastColumn, d[1].firstColumn, d[1].lastColumn, d[5].firstColumn,
                    d[5].lastColumn, d[3].firstColumn, d[3].lastColumn);
    } else {
      const auto& d = kColumnDefaults;
      std::snprintf(buf, sizeof buf, "%s: 3 ht; cols(default rows): P:%d-%d; S:%d-%d; rest:%d-%d", w.c_str(),
                    d[0].firstColumn, d[0].lastColumn, d[1].firstColumn, d[1].lastColumn, d[2].firstColumn,
                    d[2].lastColumn);
    }
    return buf;
  }
  const HeaderLayout& l = *layout;
  const FieldBox& p = l.box(kFieldProject);
  const FieldBox& s = l.box(kFieldTitle);
  const FieldBox& n = l.box(kFieldNumber);
  const FieldBox& pg = l.box(kFieldPage);
  const FieldBox& dt = l.box(kFieldDate);
  if (l.styleKind() == kRowStyle) {
    const FieldBox& p2 = l.box(kFieldProject2);
    std::snprintf(buf, sizeof buf, "%s: %d ht; Dt:%d-%d S#:%d-%d (%d); P:%d-%d S:%d-%d (%d); P2:%d-%d Pg:%d-%d (%d)",
                  w.c_str(), l.height, dt.firstColumn, dt.lastColumn, n.firstColumn, n.lastColumn, dt.lineCount(),
                  p.firstColumn, p.lastColumn, s.firstColumn, s.lastColumn, p.lineCount(), p2.firstColumn,
                  p2.lastColumn, pg.firstColumn, pg.lastColumn, p2.lineCount());
  } else {
    std::snprintf(buf, sizeof buf, "%s: %d ht; cols(rows): P:%d-%d(%d); S:%d-%d(%d); rest:%d-%d(S#:%d Pg:%d Dt:%d)",
                  w.c_str(), l.height, p.firstColumn, p.lastColumn, p.lineCount(), s.firstColumn, s.lastColumn,
                  s.lineCount(), n.firstColumn, n.lastColumn, n.lineCount(), pg.lineCount(), dt.lineCount());
  }
  return buf;
}

}  // namespace kvt::header
