// The body reader: level codes from the numbering, paragraphs split at
// paragraph marks, the uncertain-level line and the lowering that follows it
// within one article.
#include "convert/body_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kvt::convert {
namespace {

using Lines = std::vector<std::pair<std::string, int>>;

// Collects lines until next() returns false. The same ImportLine is handed in each time, so its
// text and level are stored before the following call can change them. `division` set to true
// selects the numbering rules of Division 00/01.
Lines readAll(const std::string& text, bool division) {
  BodyReader reader(text, division);
  Lines out;
  ImportLine line;
  while (reader.next(line)) out.emplace_back(line.text, line.level);
  return out;
}

// Level 0 is for parts, articles and text before the first paragraph; 1 and up is the depth; 15
// marks a line the reader adds itself. In the first case ".1 C" restarts the count and opens depth
// 2. ".3 E" could then follow ".2 D" or ".2 B", so the uncertain line goes in before it and ".3 E"
// is lowered from 2 to 1.
TEST(BodyReader, LevelCodes) {
  const std::string u(kUncertainText);
  // The added line's place depends on the cause. It comes before a number that fits two depths,
  // but after a ".1" that stands directly under another ".1", as with ".1 g" in the second case.
  // Spec notes take the current depth but at least 1, so one under a part gets 1 and one under ".1
  // c" gets 2.
  const struct {
    std::string name;
    std::string text;
    bool division;
    Lines lines;
  } cases[] = {
      {"nesting and an uncertain paragraph at the end",
       "PART 1 GENERAL\r\n1.1 Scope\r\n.1 A\r\n.2 B\r\n.1 C\r\n.2 D\r\n.3 E\r\n",
       false,
       {{"PART 1 GENERAL", 0}, {"1.1 Scope", 0}, {".1 A", 1}, {".2 B", 1}, {".1 C", 2}, {".2 D", 2}, {u, 15},
        {".3 E", 1}}},
      {"the lowering stops at the next article",
       "1.1 A\r\n.1 a\r\n.2 b\r\n.1 c\r\n.2 d\r\n.3 e\r\n1.2 B\r\n.1 f\r\n.1 g\r\n",
       false,
       {{"1.1 A", 0}, {".1 a", 1}, {".2 b", 1}, {".1 c", 2}, {".2 d", 2}, {u, 15}, {".3 e", 1}, {"1.2 B", 0},
        {".1 f", 1}, {".1 g", 2}, {u, 15}}},
      // ".1" under ".1" is uncertain: a following ".2" could continue either
      // depth. The batch ends at depth 3, whose memory is the line ".1 b":
      // every line after it is lowered by one.
      {"closing depths back to a matching number",
       "1.1 A\n.1 a\n.1 b\n.1 c\n.2 d\n.3 e\n.2 f\n",
       false,
       {{"1.1 A", 0}, {".1 a", 1}, {".1 b", 2}, {u, 15}, {".1 c", 2}, {u, 15}, {".2 d", 2}, {".3 e", 2},
        {".2 f", 1}}},
      // The second ".3" closes depth 3; the batch ends at depth 2, which
      // remembers no uncertain line, so nothing is lowered.
      {"closing back to the depth above",
       "1.1 A\n.1 a\n.2 b\n.1 c\n.2 d\n.3 e\n.3 f\n",
       false,
       {{"1.1 A", 0}, {".1 a", 1}, {".2 b", 1}, {".1 c", 2}, {".2 d", 2}, {u, 15}, {".3 e", 2}, {".3 f", 1}}},
      {"split at paragraph marks, fixed space after the article number",
       "1.1\xA0General\r\n.1 Submit: .1 Drawings. .2 Samples.\r\n",
       false,
       {{"1.1 General", 0}, {".1 Submit:", 1}, {".1 Drawings.", 2}, {u, 15}, {".2 Samples.", 1}}},
      {"tabs become spaces; text keeps the current depth; empty lines",
       "PARTIE 2\tPRODUITS\r\n\r\n2.1 Mat\r\n.1 x\r\nfree text\r\n",
       false,
       {{"PARTIE 2 PRODUITS", 0}, {"", 0}, {"2.1 Mat", 0}, {".1 x", 1}, {"free text", 1}}},
      {"spec notes are at least level 1",
       "PART 1\r\nSPEC NOTE: at part\r\n1.1 A\r\n.1 a\r\n.2 b\r\nRedacteur : note\r\nSpec note without colon\r\n"
       ".1 c\r\nSPEC NOTE: deeper\r\n",
       false,
       {{"PART 1", 0}, {"SPEC NOTE: at part", 1}, {"1.1 A", 0}, {".1 a", 1}, {".2 b", 1}, {"Redacteur : note", 1},
        {"Spec note without colon", 1}, {".1 c", 2}, {"SPEC NOTE: deeper", 2}}},
      {"article numbers beyond 3 are text outside Division 00/01",
       "5.1 Five\r\n5 GENERAL\r\n", false, {{"5.1 Five", 0}, {"5 GENERAL", 0}}},
      {"Division 00/01: bare numbers and first articles up to 9",
       "7.1 Seven\r\n.1 a\r\n8 NEXT\r\n.1 b\r\n", true,
       {{"7.1 Seven", 0}, {".1 a", 1}, {"8 NEXT", 0}, {".1 b", 1}}},
      {"numbers starting with 0 are no paragraph marks",
       "1.1 A\r\n.05 mm gap\r\n", false, {{"1.1 A", 0}, {".05 mm gap", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole lists are compared, so an extra or missing uncertain line fails as well as a wrong
    // level.
    EXPECT_EQ(readAll(c.text, c.division), c.lines);
  }
}

TEST(BodyReader, LongDocumentsComeOutWhole) {
  std::string text = "1.1 A\r\n";
  for (int k = 1; k <= 300; ++k) text += "." + std::to_string(k) + " p\r\n";
  const Lines lines = readAll(text, false);
  // 301 is the article plus 300 paragraphs. It shows that no line was lost and also that numbers
  // rising by one add no uncertain line.
  ASSERT_EQ(lines.size(), 301u);
  EXPECT_EQ(lines.back(), (std::pair<std::string, int>{".300 p", 1}));
}

TEST(BodyReader, LinesAreCutAt4096Bytes) {
  const Lines lines = readAll(std::string(5000, 'x') + "\r\n", false);
  // One line, not two: what lies beyond the limit is dropped and does not come out as a line of
  // its own.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first.size(), kMaxImportLine);
}

}  // namespace
}  // namespace kvt::convert
