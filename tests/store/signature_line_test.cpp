// A paragraph format written into a signature line and read back from it.
#include "store/signature_line.h"

#include <gtest/gtest.h>

namespace kvt::store {
namespace {

ParagraphFormat validDefault() {
  ParagraphFormat f = defaultParagraphFormat();
  f.flags = kFormatValid;
  return f;
}

TEST(SignatureLine, ProjectLineOfTheDefaultFormat) {
  const std::string line = projectSignatureLine(validDefault());
  ASSERT_EQ(line.size(), 48u);
  EXPECT_EQ(line.substr(0, 5), std::string("\x00\x03!!6", 5));
  EXPECT_EQ(line[21], 'h');  // 660/100 inch is 72 characters, plus 32
  EXPECT_EQ(line[23], '!');
  EXPECT_EQ(line.substr(46), "\r\n");
  // Tab columns 22, 27, ... plus 32, capped at the line length byte.
  const unsigned char expectedTabs[13] = {54, 59, 64, 69, 74, 79, 84, 89, 94, 99, 104, 104, 104};
  for (std::size_t k = 0; k < 13; ++k) {
    EXPECT_EQ(static_cast<unsigned char>(line[6 + k]), expectedTabs[k]) << "tab " << k;
  }
  EXPECT_EQ(line[19], line[18]);
  EXPECT_EQ(line[20], line[18]);
  EXPECT_EQ(line[30], '!');  // tab kind 17: low nibble 1 | 0x20
  EXPECT_EQ(line[31], ' ');
  EXPECT_EQ(line[45], ' ');  // English
}

TEST(SignatureLine, FormatRoundTripsThroughTheArea) {
  ParagraphFormat f = validDefault();
  f.lineLength = 720;
  f.font = "Lucida Sans Typewriter";
  f.charSize = 10;
  f.flags = kFormatValid | kFormatFrench | kFormatLayoutOption;
  f.value36 = 2;
  f.value37 = 5;
  f.tabKinds = {0x31, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x4F};
  for (std::size_t k = 0; k < 13; ++k) f.tabColumns[k] = static_cast<std::uint8_t>(5 + 5 * k);
  FormatArea area = defaultFormatArea();
  applyFormatToArea(f, area);
  const ParagraphFormat back = formatFromArea(area);
  EXPECT_EQ(back.font, f.font);
  EXPECT_EQ(back.charSize, 10);
  EXPECT_EQ(back.flags, f.flags);
  EXPECT_EQ(back.value36, 2);
  EXPECT_EQ(back.value37, 5);
  EXPECT_EQ(back.tabColumns, f.tabColumns);
  EXPECT_EQ(back.tabKinds, f.tabKinds);
  // 720/100 inch: 79 characters (rounded); read back at 66 per 72 columns.
  EXPECT_EQ(area[21], 79 + 32);
  EXPECT_EQ(back.lineLength, 66 * 79 * 10 / 72);
  EXPECT_EQ(formatFromArea(area, 80).lineLength, 80 * 79 * 10 / 72);
  // The line rebuilt from the area ends after the font name's NUL.
  const std::string line = signatureLineFromArea(area);
  EXPECT_EQ(line.size(), 62u + f.font.size() + 1 + 2);
}

TEST(SignatureLine, InvalidFormatMarksTheAreaOnly) {
  FormatArea area = defaultFormatArea();
  area[23] = '!';
  const FormatArea before = area;
  ParagraphFormat f = defaultParagraphFormat();  // valid bit clear
  applyFormatToArea(f, area);
  FormatArea expected = before;
  expected[23] = 'U';
  EXPECT_EQ(area, expected);
  EXPECT_EQ(formatFromArea(area).flags & kFormatValid, 0);
  EXPECT_TRUE(signatureLineFromArea(area).empty());
}

TEST(SignatureLine, LineWithoutFontPartHasNoFont) {
  FormatArea area = defaultFormatArea();
  applyFormatToArea(validDefault(), area);
  area[46] = 0;
  const ParagraphFormat f = formatFromArea(area);
  EXPECT_TRUE(f.font.empty());
  EXPECT_EQ(f.charSize, 0);
  EXPECT_EQ(f.tabKinds[0], 1);  // only the low nibble without a font part
}

}  // namespace
}  // namespace kvt::store
