// The header layout record: where the six header fields of a section stand.
//
// 160 bytes, kept per project and per section in the project file. Fields
// are read and written byte by byte (little-endian words); bytes this
// program gives no meaning to are kept as they were read.
//
//   OFFSET  SIZE  MEANING
//        0     1  header line flags (bits 1 and 2 go to the editor); 6
//        1     1  style: 0 or 1 column style, 2 row style
//        2     2  reserved (0)
//        4     1  height: header lines used, 1..10 (3)
//        5     1  width in columns (72)
//        6     1  count of field boxes in use (5 column style, 6 row style)
//        7     1  reserved (1)
//        8    96  six field boxes, one per field in field order
//      104    32  spare box slots 7 and 8 (0)
//      136    16  reserved (0)
//      152     4  packed column-style shape (0 = none saved)
//      156     4  packed row-style shape (0 = none saved)
//
// Field box, 16 bytes:
//
//   OFFSET  SIZE  MEANING
//        0     1  field code: 17 + field number - 1
//        1     1  0
//        2     1  gap: blank columns between this box and the box to its left
//        3     1  alignment: 1 left, 3 right
//        4     1  first column (1-based)
//        5     1  first line (1-based)
//        6     1  last column
//        7     1  last line
//        8     8  0
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kvt::header {

inline constexpr std::size_t kLayoutRecordSize = 160;
inline constexpr std::size_t kFieldBoxSize = 16;
inline constexpr std::size_t kBoxSlots = 8;
inline constexpr std::size_t kBoxesOffset = 8;
inline constexpr std::size_t kColumnShapeOffset = 152;
inline constexpr std::size_t kRowShapeOffset = 156;
static_assert(kBoxesOffset + kBoxSlots * kFieldBoxSize + 16 == kColumnShapeOffset);
static_assert(kRowShapeOffset + 4 == kLayoutRecordSize);

inline constexpr int kMaxHeaderLines = 10;
inline constexpr int kMaxHeaderColumns = 160;

// Header fields, numbered as in layouts and field codes; never renumber.
enum HeaderField : int {
  kFieldProject = 1,   // project (or master specification) name
  kFieldTitle = 2,     // section title
  kFieldNumber = 3,    // section number
  kFieldPage = 4,      // page
  kFieldDate = 5,      // section date
  kFieldProject2 = 6,  // second project line
  kFieldFirst = kFieldProject,
  kFieldLast = kFieldProject2,
};

// Layout styles as the header code uses them (style byte 0 or 1 is column
// style, anything above 1 row style).
enum HeaderStyle : int { kColumnStyle = 1, kRowStyle = 2 };

enum BoxAlignment : std::uint8_t { kAlignLeft = 1, kAlignRight = 3 };

inline constexpr std::uint8_t kFirstFieldCode = 17;

struct FieldBox {
  std::uint8_t code = 0;  // 0: unused slot
  std::uint8_t gap = 0;
  std::uint8_t alignment = 0;  // an unused slot is all zero
  std::uint8_t firstColumn = 0;
  std::uint8_t firstLine = 0;
  std::uint8_t lastColumn = 0;
  std::uint8_t lastLine = 0;

  int lineCount() const { return lastLine - firstLine + 1; }
  int width() const { return lastColumn - firstColumn + 1; }
  bool operator==(const FieldBox&) const = default;
};

struct HeaderLayout {
  std::uint8_t lineFlags = 6;
  std::uint8_t style = kColumnStyle;
  std::uint8_t height = 3;
  std::uint8_t width = 72;
  std::uint8_t count = 5;
  std::array<FieldBox, kBoxSlots> boxes{};
  std::uint32_t columnShape = 0;
  std::uint32_t rowShape = 0;
  // The record as read, so that bytes without a meaning here survive.
  std::array<std::uint8_t, kLayoutRecordSize> raw{};

  // 1 column style, 2 row style.
  int styleKind() const { return style > 1 ? kRowStyle : kColumnStyle; }
  // Box of a field (1..6); its code is 0 when the slot is unused.
  FieldBox& box(int field) { return boxes[static_cast<std::size_t>(field - 1)]; }
  const FieldBox& box(int field) const { return boxes[static_cast<std::size_t>(field - 1)]; }

  bool operator==(const HeaderLayout&) const = default;
};

// A new layout of a style, filled from that style's defaults.
HeaderLayout defaultLayout(int style);

HeaderLayout decodeLayout(std::span<const std::uint8_t, kLayoutRecordSize> bytes);
void encodeLayout(const HeaderLayout& layout, std::span<std::uint8_t, kLayoutRecordSize> bytes);

// Fills the default boxes of `style` (and the style byte and count) when the
// layout is of the other style; keeps it as it is otherwise.
void setStyle(HeaderLayout& layout, int style);

// The current boxes packed into the column-style or row-style word; the
// header line flags ride in bits 30 and 31.
std::uint32_t packColumnShape(const HeaderLayout& layout);
std::uint32_t packRowShape(const HeaderLayout& layout);

// Clears the boxes, fills the defaults of `style` and, when that style's
// word is not 0, applies the widths, line counts and positions it holds.
void rebuildStyle(HeaderLayout& layout, int style);

// Packs the current style's shape into its word, then rebuilds `style`
// from its own word: switching back and forth restores the earlier shape.
void switchStyle(HeaderLayout& layout, int style);

// The height rule the store applies when it keeps a layout: in row style
// the sum of the three pairs' spans when each pair agrees; in column style
// the common span when project name, title and the stacked number, page
// and date boxes agree. Leaves the height alone otherwise.
void recomputeHeight(HeaderLayout& layout);

// The status-line description of a layout ("Prj: 3 ht; cols(rows): ...").
// Without a record, the defaults of `style` are described.
std::string describeLayout(std::string_view who, const HeaderLayout* layout, int style);

}  // namespace kvt::header
