#include "store/signature_line.h"

#include <algorithm>

namespace kvt::store {
namespace {

// A stored value; a byte below 32 (a damaged line) reads as 0.
std::uint8_t less32(std::uint8_t b) { return b < 32 ? 0 : static_cast<std::uint8_t>(b - 32); }

}  // namespace

ParagraphFormat formatFromArea(const FormatArea& a, int charSizeOverride) {
  ParagraphFormat f;
  const bool fontPart = a[46] != 0;
  const int size = charSizeOverride != 0 ? charSizeOverride : 66;
  // Byte 21 holds the length in characters plus 32: 104 means 72, and 66 * 72 * 10 / 72 gives 660.
  // The cap keeps bit 15, the fixed-length mark, clear.
  f.lineLength = static_cast<std::uint16_t>(std::min(size * less32(a[21]) * 10 / 72, 0x7FFF));
  if (fontPart) {
    std::size_t n = 0;
    while (n < 31 && 62 + n < a.size() && a[62 + n] != 0) ++n;
    f.font.assign(reinterpret_cast<const char*>(a.data() + 62), n);
    f.charSize = less32(a[61]);
  } else {
    // An empty font tells mergeProjectFormat to take both font and character size from the
    // project.
    f.font.clear();
    f.charSize = 0;
  }
  f.flags = 0;
  if (a[5] == '!') f.flags |= kFormatLayoutOption;
  if (a[45] == '!') f.flags |= kFormatFrench;
  if (a[23] != 'U') f.flags |= kFormatValid;
  f.value36 = less32(a[28]);
  f.value37 = less32(a[29]);
  for (std::size_t k = 0; k < 13; ++k) {
    f.tabColumns[k] = less32(a[6 + k]);
    const auto low = static_cast<std::uint8_t>(less32(a[30 + k]) & 0x0F);
    // With a font part, a kind is split over two bytes, four bits in each: 0x21 at 46 + k and 0x23
    // at 30 + k give 0x13.
    f.tabKinds[k] = fontPart ? static_cast<std::uint8_t>(((a[46 + k] << 4) & 0xF0) + (a[30 + k] & 0x0F)) : low;
  }
  return f;
}

void applyFormatToArea(const ParagraphFormat& f, FormatArea& a) {
  if (!(f.flags & kFormatValid)) {
    a[23] = 'U';
    return;
  }
  const int length = f.lineLength & 0x7FFF;
  // Reverses the conversion in formatFromArea for width 66; adding 330, half the divisor, rounds
  // to the nearest character, so 660 gives 72 and is stored as 104.
  a[21] = static_cast<std::uint8_t>(std::min((length * 72 + 330) / 660 + 32, 255));
  const std::size_t n = std::min<std::size_t>(f.font.size(), 31);
  std::fill(a.begin() + 62, a.end(), 0);
  std::copy(f.font.begin(), f.font.begin() + static_cast<std::ptrdiff_t>(n), a.begin() + 62);
  a[61] = static_cast<std::uint8_t>(f.charSize + 32);
  a[5] = (f.flags & kFormatLayoutOption) ? '!' : ' ';
  a[45] = (f.flags & kFormatFrench) ? '!' : ' ';
  a[28] = static_cast<std::uint8_t>(f.value36 + 32);
  a[29] = static_cast<std::uint8_t>(f.value37 + 32);
  for (std::size_t k = 0; k < 13; ++k) {
    // A tab column may not pass the line end, so byte 21 must be set before this loop. With 72
    // characters, column 80 would be 112 and is cut to 104.
    a[6 + k] = static_cast<std::uint8_t>(std::min<int>(f.tabColumns[k] + 32, a[21]));
    a[30 + k] = static_cast<std::uint8_t>((f.tabKinds[k] & 0x0F) | 0x20);
    // The 0x20 also keeps byte 46 nonzero, which is how formatFromArea recognises a font part.
    a[46 + k] = static_cast<std::uint8_t>((f.tabKinds[k] >> 4) | 0x20);
  }
  a[19] = a[20] = a[18];
  a[43] = a[44] = a[59] = a[60] = ' ';
  a[23] = '!';
}

std::string projectSignatureLine(const ParagraphFormat& projectFormat) {
  FormatArea a = defaultFormatArea();
  applyFormatToArea(projectFormat, a);
  a[46] = 0;
  std::string line(reinterpret_cast<const char*>(a.data()), 46);
  line.append("\r\n");
  return line;
}

ParagraphFormat mergeProjectFormat(const ParagraphFormat& section, const ParagraphFormat& project,
                                   bool sgmlMaster, int masterLanguage) {
  ParagraphFormat f = section;
  if (!(f.flags & kFormatValid)) {
    if (project.flags & kFormatValid) f = project;
  } else {
    if (!(f.flags & kOwnLayoutOption)) {
      f.flags = static_cast<std::uint8_t>((f.flags & ~kFormatLayoutOption) | (project.flags & kFormatLayoutOption));
    }
    if (!(f.flags & kOwnLineLength)) f.lineLength = project.lineLength;
    const bool noFont = f.font.empty();
    // A missing font overrides the own-value marks for font and size.
    if (!(f.flags & kOwnFont) || noFont) f.font = project.font;
    if (!(f.flags & kOwnCharSize) || noFont) f.charSize = project.charSize;
    if (!(f.flags & kOwnTabs)) {
      f.value36 = project.value36;
      f.value37 = project.value37;
      f.tabColumns = project.tabColumns;
      f.tabKinds = project.tabKinds;
    }
  }
  if (sgmlMaster && masterLanguage >= 0) {
    f.flags = static_cast<std::uint8_t>((f.flags & ~kFormatFrench) | (masterLanguage == 1 ? kFormatFrench : 0));
  }
  return f;
}

ParagraphFormat mergeStoredFormat(const ParagraphFormat& fromText, const ParagraphFormat* opened,
                                  const ParagraphFormat& current) {
  if (!(fromText.flags & kFormatValid)) {
    // A text without signature line keeps the format it was opened with;
    // the mark of a line length fixed while the header was rewritten is
    // not stored with it.
    ParagraphFormat kept = opened ? *opened : current;
    kept.lineLength &= 0x7FFF;
    return kept;
  }
  ParagraphFormat f = opened ? *opened : current;
  auto mark = [&](std::uint8_t bit) {
    if (opened) f.flags |= bit;
  };
  f.flags = static_cast<std::uint8_t>((f.flags & ~kFormatFrench) | (fromText.flags & kFormatFrench));
  const std::uint8_t layoutBit = fromText.flags & kFormatLayoutOption;
  if (layoutBit != (f.flags & kFormatLayoutOption) && layoutBit != (current.flags & kFormatLayoutOption)) {
    f.flags = static_cast<std::uint8_t>((f.flags & ~kFormatLayoutOption) | layoutBit);
    mark(kOwnLayoutOption);
  }
  // A line length with bit 15 set is fixed while the header is rewritten.
  const bool lengthFixed = opened && (opened->lineLength & 0x8000) != 0;
  if (!lengthFixed && fromText.lineLength != (f.lineLength & 0x7FFF)) {
    f.lineLength = fromText.lineLength;
    mark(kOwnLineLength);
  }
  f.lineLength &= 0x7FFF;
  if (fromText.font != f.font) {
    f.font = fromText.font;
    mark(kOwnFont);
  }
  if (fromText.charSize != f.charSize) {
    f.charSize = fromText.charSize;
    mark(kOwnCharSize);
  }
  ParagraphFormat taken = fromText;
  if (opened) {
    // The last three tab columns are the editor's own and stay as opened.
    for (std::size_t k = 10; k < 13; ++k) taken.tabColumns[k] = opened->tabColumns[k];
  }
  if (taken.value36 != f.value36 || taken.value37 != f.value37 || taken.tabColumns != f.tabColumns ||
      taken.tabKinds != f.tabKinds) {
    f.value36 = taken.value36;
    f.value37 = taken.value37;
    f.tabColumns = taken.tabColumns;
    f.tabKinds = taken.tabKinds;
    mark(kOwnTabs);
  }
  f.flags |= kFormatValid;
  return f;
}

}  // namespace kvt::store
