#include "store/signature_line.h"

#include <algorithm>

namespace kvt::store {
namespace {

std::uint8_t less32(std::uint8_t b) { return static_cast<std::uint8_t>(b - 32); }

}  // namespace

ParagraphFormat formatFromArea(const FormatArea& a, int charSizeOverride) {
  ParagraphFormat f;
  const bool fontPart = a[46] != 0;
  const int size = charSizeOverride != 0 ? charSizeOverride : 66;
  f.lineLength = static_cast<std::uint16_t>(size * (static_cast<int>(a[21]) - 32) * 10 / 72);
  if (fontPart) {
    std::size_t n = 0;
    while (n < 31 && 62 + n < a.size() && a[62 + n] != 0) ++n;
    f.font.assign(reinterpret_cast<const char*>(a.data() + 62), n);
    f.charSize = less32(a[61]);
  } else {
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
    a[6 + k] = static_cast<std::uint8_t>(std::min<int>(f.tabColumns[k] + 32, a[21]));
    a[30 + k] = static_cast<std::uint8_t>((f.tabKinds[k] & 0x0F) | 0x20);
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

}  // namespace kvt::store
