// The project file on disk: creating, appending versions, saving, closing
// without saving, reopening, and refusing damaged files with the right code.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/project_file.h"
#include "store/project_format.h"
#include "store/store_result.h"

namespace kvt::store {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Offsets of the first section-table block and the first chunk in a file with one event block: 672
// bytes of project record + 976 of event block = 1648, and 1648 + 33152 of table block = 34800.
constexpr std::uint64_t kBlock0 = 1648;
constexpr std::uint64_t kChunk0 = 34800;

// ---- File helpers -------------------------------------------------------------

Bytes readAll(const std::string& path) {
  // A path that can't be opened yields an empty vector rather than an error, so the tests assert
  // the size before they compare contents with std::equal.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates first, so the damage tests can reuse one path for case after case without bytes of a
// longer earlier file staying behind the new ones.
void writeAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Goes by the result of stat alone, without opening the path, so the check itself cannot create
// the file.
bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Little-endian read with no bounds check: the caller must know that at + 1 lies inside the
// buffer. Bytes D0 03 give 0x03D0 = 976.
std::uint16_t rd16(const Bytes& b, std::uint64_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Low byte first, like rd16. Each byte is widened to 32 bits before the shift; as a plain int, a
// top byte of 0x80 or more would be shifted into the sign bit.
std::uint32_t rd32(const Bytes& b, std::uint64_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// Counterpart of rd32, overwriting four bytes in place without growing the buffer. 33152 = 0x8180
// is written as 80 81 00 00.
void wr32(Bytes& b, std::uint64_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::uint64_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// Checks the eight-byte head shared by event blocks, section-table blocks and chunks: three magic
// letters, 0x11, two version bytes (v4, then 1) and a 16-bit size. For a chunk the size covers its
// 160-byte header and not the name and data behind it.
bool hasHead(const Bytes& b, std::uint64_t at, std::string_view magic, std::uint8_t v4, std::uint16_t size) {
  // Has to come before the byte comparisons: a file that ends inside the head gives a plain false
  // instead of a read past the buffer.
  if (b.size() < at + 8) return false;
  return b[at] == magic[0] && b[at + 1] == magic[1] && b[at + 2] == magic[2] && b[at + 3] == 0x11 &&
         b[at + 4] == v4 && b[at + 5] == 1 && rd16(b, at + 6) == size;
}

// A block is a 384-byte header followed by 64 entries of 512 bytes, 33152 in all. Entry 0 of the
// first block starts at 1648 + 384 = 2032, and index 64 would already be the first byte behind the
// block.
std::uint64_t entryAt(std::uint64_t blockOffset, int index) {
  return blockOffset + 384 + static_cast<std::uint64_t>(index) * 512;
}

// A signature line with a font part, as the section editor writes it.
std::string signatureLine(std::string_view font) {
  // The fixed part is 62 characters, positions 0 to 61; positions not set below stay blanks. Font,
  // a zero byte and CR LF follow, so "Courier New" gives 62 + 11 + 1 + 2 = 76 characters.
  std::string s(62, ' ');
  s[0] = '\0';
  s[1] = '\x03';
  s[2] = '!';
  s[3] = '!';
  s[4] = '6';
  // Fills positions 6 to 18 with values rising by 5 from 54 and capped at 104: k = 9 gives 99, k =
  // 10 gives 104, and k = 11 and 12 stay at 104.
  for (int k = 0; k < 13; ++k) s[static_cast<std::size_t>(6 + k)] = static_cast<char>(std::min(54 + 5 * k, 104));
  s[19] = s[18];
  s[20] = s[18];
  s[21] = 'h';
  s[22] = '!';
  s[23] = '!';
  s[25] = '!';
  s[27] = '!';
  s[28] = ' ';
  s[29] = '#';
  s[30] = '!';
  s[46] = '!';
  s[61] = '+';
  // The font goes in at its own length, without padding, so the total length of the line depends
  // on it.
  s.append(font);
  s.push_back('\0');
  s.append("\r\n");
  return s;
}

// The short form keeps positions 0 to 45 and adds CR LF, 48 characters in all. The marks at 46 and
// 61, the font and the zero byte fall away.
std::string signatureLineWithoutFont() {
  return signatureLine("").substr(0, 46) + "\r\n";
}

// Starts from an unused entry, so fields not set here hold the same values as an empty slot. The
// tests rely on the number and title differing with i to tell which version they read back.
SectionEntry sampleEntry(int i) {
  SectionEntry e = unusedSectionEntry();
  char number[16];
  // The remainder keeps the number at five digits for the non-negative values used here: 1355
  // becomes "01355" and the source name ends in "01355.mas". The title below takes i without
  // leading zeros.
  std::snprintf(number, sizeof number, "%05d", i % 100000);
  e.info.status = kStatusEdited;
  e.info.versionDate = "2006/03/14";
  e.info.versionTime = "10:11:12";
  e.info.number = number;
  e.info.title = "Section " + std::to_string(i);
  e.info.sourceName = std::string("C:\\Masters\\") + number + ".mas";
  e.format.flags = kFormatValid;
  return e;
}

// A unique file in the test folder, removed at the end of the test.
class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = pathFor("main"); }
  // googletest runs this even when a failed ASSERT ended the test early. The mode is set back
  // first because one test leaves its file read-only; for paths where no file was ever written
  // both calls simply fail and are ignored.
  void TearDown() override {
    for (const std::string& p : made_) {
      ::chmod(p.c_str(), 0644);
      std::remove(p.c_str());
    }
  }

  // Gives a path, not a file: any left-over under that name is deleted, which matters because
  // create() refuses a path that exists. The same tag within one test gives the same path again,
  // so a test with several projects needs a tag for each.
  std::string pathFor(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test names keep tests apart within a run, and the process id keeps parallel runs apart.
    std::string name = std::string("kvt_store_") + info->test_suite_name() + "_" + info->name() + "_" + tag + "_" +
                       std::to_string(::getpid()) + ".spp";
    // Done before the folder is put in front, so that a slash in a test name can't act as a folder
    // separator while those of the temporary folder stay intact.
    std::replace(name.begin(), name.end(), '/', '_');
    std::string p = ::testing::TempDir() + name;
    std::remove(p.c_str());
    made_.push_back(p);
    return p;
  }

  // A saved project with `count` versions, closed. Version i has the chunk
  // name "name<i>" and the text "text <i>".
  void buildSaved(const std::string& path, int count) {
    // A failed ASSERT in here returns from this helper and not from the calling test, which then
    // carries on with whatever was written.
    ProjectFile f;
    ASSERT_EQ(f.create(path, false, 1), kStoreOk);
    for (int i = 0; i < count; ++i) {
      // Preset to a value that is no version code, so a call that reports success without setting
      // it is caught by the comparison with i. Codes count up from 0 in the order of appending.
      int code = -1;
      ASSERT_EQ(f.appendVersion(sampleEntry(i), "name" + std::to_string(i), "text " + std::to_string(i), code),
                kStoreOk)
          << "version " << i;
      ASSERT_EQ(code, i);
    }
    ASSERT_EQ(f.save(), kStoreOk);
    f.close();
  }

  std::string path_;
  std::vector<std::string> made_;
};

// ---- Creating -----------------------------------------------------------------

using ProjectFileCreate = ProjectFileTest;

// The suite names are aliases of one fixture class, which gives each group of tests its own name
// in the output and in the file paths. Checked here is that create() writes just the 672-byte
// record; the event block and the section table come with the first version.
TEST_F(ProjectFileCreate, NewProjectIsExactlyItsProjectRecord) {
  struct Case {
    const char* label;
    bool french;
    int style;
  };
  const Case cases[] = {{"English, column style", false, 1}, {"French, row style", true, 2}};
  for (const Case& c : cases) {
    const std::string path = pathFor(c.label[0] == 'E' ? "en" : "fr");
    ProjectFile f;
    ASSERT_EQ(f.create(path, c.french, c.style), kStoreOk) << c.label;
    EXPECT_TRUE(f.isOpen()) << c.label;
    EXPECT_EQ(f.blockCount(), 0) << c.label;
    EXPECT_EQ(f.writePosition(), 672u) << c.label;
    // The same call with the same language and style serves as the reference for the bytes on disk
    // and, further down, for the record read back by a second object.
    const auto expected = newProjectRecord(c.french, c.style);
    const Bytes onDisk = readAll(path);
    ASSERT_EQ(onDisk.size(), 672u) << c.label;
    EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), expected.begin())) << c.label;
    f.close();

    ProjectFile again;
    EXPECT_EQ(again.open(path), kStoreOk) << c.label;
    EXPECT_EQ(again.blockCount(), 0) << c.label;
    EXPECT_EQ(again.totalEntries(), 0) << c.label;
    EXPECT_EQ(again.record(), expected) << c.label;
  }
}

// The refusal must leave the bytes as they were, so contents are compared as well as the code. The
// first file is no project at all, the second a real one, and both give the same result: create()
// doesn't look at what is there.
TEST_F(ProjectFileCreate, RefusesAnExistingFileAndLeavesItAlone) {
  const Bytes before = {'k', 'e', 'e', 'p', ' ', 'm', 'e'};
  writeAll(path_, before);
  ProjectFile f;
  EXPECT_EQ(f.create(path_, false, 1), kOpenFailed);
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(readAll(path_), before);

  // Also over a real project file.
  const std::string other = pathFor("project");
  buildSaved(other, 1);
  const Bytes project = readAll(other);
  ProjectFile g;
  EXPECT_EQ(g.create(other, true, 2), kOpenFailed);
  EXPECT_EQ(readAll(other), project);
}

// ---- Layout of the file after appending ----------------------------------------

using ProjectFileLayout = ProjectFileTest;

// Pins the byte layout that one append and a save produce, read back from the raw file and not
// through ProjectFile, so that an error made alike in writing and reading would still show.
TEST_F(ProjectFileLayout, FirstVersionPlacesEventBlockSectionTableAndChunk) {
  ProjectFile f;
  ASSERT_EQ(f.create(path_, false, 1), kStoreOk);
  const SectionEntry entry = sampleEntry(1355);
  int code = -1;
  const std::string name = "C:\\Masters\\01355.mas";
  const std::string text = "Section 01355\r\n";
  ASSERT_EQ(f.appendVersion(entry, name, text, code), kStoreOk);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(f.save(), kStoreOk);
  f.close();

  const Bytes b = readAll(path_);
  // Name of 20 and text of 15 bytes make 35, padded by 13 to 48, so the chunk takes 160 + 48 = 208
  // bytes and the file ends at 34800 + 208 = 35008.
  const std::size_t chunkSize = 160 + name.size() + text.size() + chunkPadding(name.size(), text.size());
  ASSERT_EQ(b.size(), kChunk0 + chunkSize);

  const auto record = newProjectRecord(false, 1);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), b.begin())) << "project record unchanged";

  EXPECT_TRUE(hasHead(b, 672, "EVT", 0, 976)) << "event block at 672";
  EXPECT_TRUE(std::all_of(b.begin() + 680, b.begin() + 1648, [](std::uint8_t v) { return v == 0; }))
      << "event block all zero after the head";

  EXPECT_TRUE(hasHead(b, kBlock0, "PXZ", 0, 33152)) << "section-table block at 1648";
  EXPECT_EQ(rd32(b, kBlock0 + 8), 0u) << "last block of its chain";
  EXPECT_EQ(rd16(b, kBlock0 + 22), 1) << "entries in use";
  // Together with the checks above this covers the block header: head in bytes 0 to 7, distance to
  // the next block at 8, entry count at 22, zeros from 24 up to the first entry at 384.
  EXPECT_TRUE(std::all_of(b.begin() + kBlock0 + 24, b.begin() + kBlock0 + 384, [](std::uint8_t v) { return v == 0; }));
  // Chunk offsets count from the start of the block that holds the entry, not from the start of
  // the file: 34800 - 1648 = 33152, the length of the block itself.
  EXPECT_EQ(rd32(b, entryAt(kBlock0, 0) + 476), kChunk0 - kBlock0) << "chunk offset from the block";
  // The caller's entry must reach the disk as given except for the chunk offset, which
  // appendVersion fills in.
  SectionEntry expected = entry;
  expected.chunkOffset = static_cast<std::uint32_t>(kChunk0 - kBlock0);
  EXPECT_EQ(decodeSectionEntry(b.data() + entryAt(kBlock0, 0)), expected);
  // The free slots are compared with an encoded unused entry instead of with zeros, since the
  // block is laid out in full as soon as its first entry is used.
  std::array<std::uint8_t, 512> unused{};
  encodeSectionEntry(unusedSectionEntry(), unused.data());
  for (int i = 1; i < 64; ++i) {
    EXPECT_TRUE(std::equal(unused.begin(), unused.end(), b.begin() + static_cast<std::ptrdiff_t>(entryAt(kBlock0, i))))
        << "unused entry " << i;
  }

  EXPECT_TRUE(hasHead(b, kChunk0, "KVT", 0, 160)) << "chunk at 34800";
  EXPECT_EQ(rd16(b, kChunk0 + 8), name.size()) << "name length";
  EXPECT_EQ(rd16(b, kChunk0 + 10), 0);
  EXPECT_EQ(rd32(b, kChunk0 + 12), text.size()) << "data length";
  // Bytes 16 to 63 of the chunk header are zero and the format area starts at 64. A text without a
  // signature line gets the default area.
  EXPECT_TRUE(std::all_of(b.begin() + kChunk0 + 16, b.begin() + kChunk0 + 64, [](std::uint8_t v) { return v == 0; }));
  const FormatArea def = defaultFormatArea();
  EXPECT_TRUE(std::equal(def.begin(), def.end(), b.begin() + kChunk0 + 64)) << "default area for a plain text";
  // Name and text stand directly behind the 160-byte header with no separator or terminator; where
  // one ends and the other begins follows from the two lengths at 8 and 12.
  EXPECT_EQ(std::string(b.begin() + kChunk0 + 160, b.begin() + kChunk0 + 160 + static_cast<std::ptrdiff_t>(name.size())),
            name);
  EXPECT_EQ(std::string(b.begin() + kChunk0 + 160 + static_cast<std::ptrdiff_t>(name.size()),
                        b.begin() + kChunk0 + 160 + static_cast<std::ptrdiff_t>(name.size() + text.size())),
            text);
}

// Name and data together are filled up to a multiple of 16: 17 bytes take 15 more, 16 take none,
// and an empty chunk is just its 160-byte header. The position is followed by hand from 34800
// through 34992, 35168, 35344, 35504 and 35712 to 35904.
TEST_F(ProjectFileLayout, ChunksFollowOneAnotherPaddedWith0xFF) {
  struct Case {
    const char* label;
    std::size_t name;
    std::size_t data;
    std::size_t padding;
  };
  const Case cases[] = {
      {"name and data add up to 17", 2, 15, 15}, {"add up to 16", 8, 8, 0},   {"data only, 1 byte", 0, 1, 15},
      {"nothing at all", 0, 0, 0},              {"add up to 47", 40, 7, 1},  {"add up to 32", 0, 32, 0},
  };
  ProjectFile f;
  ASSERT_EQ(f.create(path_, false, 1), kStoreOk);
  std::uint64_t at = kChunk0;
  std::vector<std::uint64_t> starts;
  for (const Case& c : cases) {
    int code = -1;
    ASSERT_EQ(f.appendVersion(sampleEntry(0), std::string(c.name, 'n'), std::string(c.data, 'd'), code), kStoreOk)
        << c.label;
    // The entry already carries its offset before the project is saved. Six versions fit in the
    // first block, so kBlock0 is the right base for each of them.
    EXPECT_EQ(f.entry(code).chunkOffset, at - kBlock0) << c.label;
    starts.push_back(at);
    at += 160 + c.name + c.data + c.padding;
    EXPECT_EQ(f.writePosition(), at) << c.label;
  }
  ASSERT_EQ(f.save(), kStoreOk);
  f.close();

  const Bytes b = readAll(path_);
  ASSERT_EQ(b.size(), at);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::uint64_t s = starts[i];
    EXPECT_TRUE(hasHead(b, s, "KVT", 0, 160)) << c.label;
    EXPECT_EQ(rd16(b, s + 8), c.name) << c.label;
    EXPECT_EQ(rd32(b, s + 12), c.data) << c.label;
    const std::uint64_t pad = s + 160 + c.name + c.data;
    // Checked byte by byte so that a failure names the position. The padding isn't counted in
    // either stored length.
    for (std::size_t k = 0; k < c.padding; ++k) EXPECT_EQ(b[pad + k], 0xFF) << c.label << ", padding byte " << k;
  }
}

// ---- Texts in and out -----------------------------------------------------------

using ProjectFileText = ProjectFileTest;

TEST_F(ProjectFileText, SignatureLineOnlyIsStoredWithEmptyData) {
  struct Case {
    const char* label;
    std::string line;
  };
  const Case cases[] = {
      {"line with font part", signatureLine("Courier New")},
      {"line without font part", signatureLineWithoutFont()},
  };
  ProjectFile f;
  ASSERT_EQ(f.create(path_, false, 1), kStoreOk);
  for (const Case& c : cases) {
    int code = -1;
    // In a new project the write position still stands at 672, but the first append puts the event
    // block and the table block there, so its chunk lands at 34800. For the second case the
    // position is exact: 34800 + 176 = 34976.
    const std::uint64_t at = f.writePosition() == 672 ? kChunk0 : f.writePosition();
    ASSERT_EQ(f.appendVersion(sampleEntry(1), "sig.kvt", c.line, code), kStoreOk) << c.label;
    EXPECT_EQ(f.writePosition(), at + 160 + 16) << c.label << ": name of 7, no data, 9 bytes padding";
    // Read while the project is still open and unsaved: appendVersion has already brought the
    // chunk to the disk.
    const Bytes b = readAll(path_);
    EXPECT_EQ(rd32(b, at + 12), 0u) << c.label << ": data length";
    EXPECT_EQ(b[at + 64 + 23], '!') << c.label << ": area marked";
    // The preset text shows that readVersion empties its output when there is no data, rather than
    // leaving the string alone.
    std::string name, text, data = "not cleared";
    ASSERT_EQ(f.readVersion(code, &name, &text, &data), kStoreOk) << c.label;
    EXPECT_EQ(name, "sig.kvt") << c.label;
    // The stored data length is 0, so the whole line has to be rebuilt from the format area in the
    // chunk header.
    EXPECT_EQ(text, c.line) << c.label;
    EXPECT_EQ(data, "") << c.label;
  }
}

// Reading gives two views of a version: text is what was handed in, with the signature line
// rebuilt, and data is the part behind that line. Without a signature line the two are equal.
TEST_F(ProjectFileText, ReadRebuildsTheSignatureLineAndGivesTheChunkName) {
  const std::string body = "Section 09910\r\nPAINTING\r\n\r\nPART 1  GENERAL\r\n";
  struct Case {
    const char* label;
    std::string name;
    std::string text;
    std::string data;
  };
  const Case cases[] = {
      {"line with default font", "C:\\Masters\\09910.mas", signatureLine("Courier New") + body, body},
      {"line with 20-character font", "09910.kvt", signatureLine("ABCDEFGHIJKLMNOPQRST") + body, body},
      {"line without font part", "", signatureLineWithoutFont() + body, body},
      {"no signature line", "plain.txt", body, body},
      {"empty text", "empty", "", ""},
  };
  ProjectFile f;
  ASSERT_EQ(f.create(path_, false, 1), kStoreOk);
  std::vector<int> codes;
  for (const Case& c : cases) {
    int code = -1;
    ASSERT_EQ(f.appendVersion(sampleEntry(7), c.name, c.text, code), kStoreOk) << c.label;
    codes.push_back(code);
  }
  ASSERT_EQ(f.save(), kStoreOk);
  f.close();
  // A second object reads the versions, so nothing can come from what the first one held in
  // memory.
  ProjectFile g;
  ASSERT_EQ(g.open(path_), kStoreOk);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Presets that differ from each expected value, so the cases with an empty name or an empty
    // text prove that the outputs were really written.
    std::string name = "x", text = "x", data = "x";
    ASSERT_EQ(g.readVersion(codes[i], &name, &text, &data), kStoreOk) << c.label;
    EXPECT_EQ(name, c.name) << c.label;
    EXPECT_EQ(text, c.text) << c.label;
    EXPECT_EQ(data, c.data) << c.label;
    // The outputs are optional: name is passed as null and data left out, and the text must be the
    // same as with all three.
    std::string onlyText;
    ASSERT_EQ(g.readVersion(codes[i], nullptr, &onlyText), kStoreOk) << c.label << ", text only";
    EXPECT_EQ(onlyText, c.text) << c.label << ", text only";
  }
}

// ---- Section-table blocks ---------------------------------------------------------

using ProjectFileBlocks = ProjectFileTest;

// The second block is placed behind the chunks written so far and linked from the first. Each of
// the 64 chunks takes 160 + 16 bytes, so the block starts at 34800 + 64 * 176 = 46064 and its own
// first chunk at 46064 + 33152 = 79216.
TEST_F(ProjectFileBlocks, SixtyFifthVersionStartsASecondBlockAtTheEnd) {
  ProjectFile f;
  ASSERT_EQ(f.create(path_, false, 1), kStoreOk);
  for (int i = 0; i < 64; ++i) {
    int code = -1;
    ASSERT_EQ(f.appendVersion(sampleEntry(i), "", "t" + std::to_string(i), code), kStoreOk);
  }
  EXPECT_EQ(f.blockCount(), 1);
  ASSERT_EQ(f.save(), kStoreOk);
  const std::uint64_t end = f.writePosition();

  int code = -1;
  ASSERT_EQ(f.appendVersion(sampleEntry(64), "n64", "t64", code), kStoreOk);
  EXPECT_EQ(code, 64);
  EXPECT_EQ(f.blockCount(), 2);
  EXPECT_EQ(f.blockOffset(1), end) << "new block at the end of the file";
  // Version 64 is entry 0 of the second block and its offset counts from there, hence 33152 again
  // as for the first chunk of the file.
  EXPECT_EQ(f.entry(64).chunkOffset, 33152u) << "its chunk right after it";
  EXPECT_EQ(f.eventBlockCount(), 1);
  ASSERT_EQ(f.save(), kStoreOk);
  f.close();

  const Bytes b = readAll(path_);
  // The link is a distance from the block that holds it, here 46064 - 1648 = 44416; 0 marks the
  // end of the chain.
  EXPECT_EQ(rd32(b, kBlock0 + 8), end - kBlock0) << "first block's distance to the second";
  EXPECT_EQ(rd16(b, kBlock0 + 22), 64);
  EXPECT_TRUE(hasHead(b, end, "PXZ", 0, 33152));
  EXPECT_EQ(rd32(b, end + 8), 0u) << "second block ends the chain";
  EXPECT_EQ(rd16(b, end + 22), 1);
  EXPECT_TRUE(hasHead(b, end + 33152, "KVT", 0, 160));
  EXPECT_EQ(rd32(b, 672 + 8), 0u) << "still one event block";

  ProjectFile g;
  ASSERT_EQ(g.open(path_), kStoreOk);
  EXPECT_EQ(g.blockCount(), 2);
  EXPECT_EQ(g.totalEntries(), 65);
  std::string name, text;
  ASSERT_EQ(g.readVersion(64, &name, &text), kStoreOk);
  EXPECT_EQ(name, "n64");
  EXPECT_EQ(text, "t64");
  // Code 63 is the last entry of the first block and 64 the first of the second, so the two reads
  // check both sides of the split between block and index.
  ASSERT_EQ(g.readVersion(63, &name, &text), kStoreOk);
  EXPECT_EQ(text, "t63");
}

// The limit is 16 blocks of 64 entries. The refusal has to come before anything is written, or a
// 17th block would be left at the end of the file.
TEST_F(ProjectFileBlocks, TableHolds1024VersionsAndRefusesThe1025th) {
  ProjectFile f;
  ASSERT_EQ(f.create(path_, false, 1), kStoreOk);
  for (int i = 0; i < 1024; ++i) {
    int code = -1;
    ASSERT_EQ(f.appendVersion(sampleEntry(i), "", std::to_string(i), code), kStoreOk) << "version " << i;
    ASSERT_EQ(code, i);
  }
  EXPECT_EQ(f.blockCount(), 16);
  EXPECT_EQ(f.totalEntries(), 1024);
  const std::uint64_t before = f.writePosition();
  int code = 123;
  EXPECT_EQ(f.appendVersion(sampleEntry(1024), "", "one too many", code), kTableFull);
  EXPECT_EQ(f.writePosition(), before) << "nothing appended";
  EXPECT_EQ(f.totalEntries(), 1024);
  EXPECT_EQ(f.blockCount(), 16);
  ASSERT_EQ(f.save(), kStoreOk);
  f.close();
  // Compared after saving as well, so neither the refused append nor the save has added a byte.
  EXPECT_EQ(readAll(path_).size(), before);

  ProjectFile g;
  ASSERT_EQ(g.open(path_), kStoreOk);
  EXPECT_EQ(g.blockCount(), 16);
  EXPECT_EQ(g.totalEntries(), 1024);
  // Codes at block edges: first and last of block 0, first of block 1, last of block 7 (8 * 64 - 1
  // = 511) and last of block 15.
  for (int c : {0, 63, 64, 511, 1023}) {
    std::string text;
    ASSERT_EQ(g.readVersion(c, nullptr, &text), kStoreOk) << "code " << c;
    EXPECT_EQ(text, std::to_string(c)) << "code " << c;
    EXPECT_EQ(g.entry(c).info.title, "Section " + std::to_string(c)) << "code " << c;
  }
  // The limit must also hold for a table read from disk, where the count comes from the blocks and
  // not from earlier appends.
  EXPECT_EQ(g.appendVersion(sampleEntry(1024), "", "still too many", code), kTableFull) << "after reopening";
}

// ---- Saving and closing ---------------------------------------------------------------

using ProjectFileSave = ProjectFileTest;

TEST_F(ProjectFileSave, ReopenGivesTheSameEntries) {
  // Entries 1 and 2 depart from the sample in fields that the other tests leave alone. Several
  // values have the top bit of 16 set, such as 0x8000 | 700 = 0x82BC, and must come back
  // unchanged.
  std::vector<SectionEntry> entries;
  for (int i = 0; i < 3; ++i) entries.push_back(sampleEntry(100 + i));
  entries[1].info.role = kRoleExternalEntry;
  entries[1].info.sourceKind = kSourceExternal;
  entries[1].info.status = kStatusExternal;
  entries[1].previous = 0x8000;
  entries[1].copyBatch = 4;
  entries[1].byte450 = 9;
  entries[2].format.font = "Lucida Console";
  entries[2].format.lineLength = 0x8000 | 700;
  entries[2].layout[1] = 2;
  entries[2].layout[6] = 6;
  entries[2].previous = 0x8001;

  ProjectFile f;
  ASSERT_EQ(f.create(path_, true, 2), kStoreOk);
  std::vector<SectionEntry> stored;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    int code = -1;
    ASSERT_EQ(f.appendVersion(entries[i], "n", "text", code), kStoreOk);
    SectionEntry e = f.entry(code);
    EXPECT_NE(e.chunkOffset, 0u) << "entry " << i;
    // Puts the original chunk offset back into a copy, so that a single comparison covers the
    // remaining fields.
    SectionEntry withoutOffset = e;
    withoutOffset.chunkOffset = entries[i].chunkOffset;
    EXPECT_EQ(withoutOffset, entries[i]) << "entry " << i << " kept as given";
    stored.push_back(e);
  }
  // A later change to an entry and to the project record, then save.
  stored[0].removalDate = "2006/05/06";
  stored[0].removalTime = "07:08:09";
  // Entries are changed on a copy and handed back through setEntry. The project record is changed
  // in place through record(), so the project has to be told with markRecordChanged().
  f.setEntry(0, stored[0]);
  f.record()[kProjectName] = 'Q';
  f.markRecordChanged();
  EXPECT_TRUE(f.dirty());
  ASSERT_EQ(f.save(), kStoreOk);
  EXPECT_FALSE(f.dirty());
  f.close();

  ProjectFile g;
  ASSERT_EQ(g.open(path_), kStoreOk);
  ASSERT_EQ(g.totalEntries(), 3);
  // Compared with the stored copies and not with the input, because they include the chunk offsets
  // and the removal stamp set before saving.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.entry(i), stored[static_cast<std::size_t>(i)]) << "entry " << i;
  EXPECT_TRUE(g.entry(0).removed());
  EXPECT_EQ(g.record()[kProjectName], 'Q');
  EXPECT_EQ(g.record()[kProjectLanguage], 1);
}

using ProjectFileClose = ProjectFileTest;

TEST_F(ProjectFileClose, WithoutSaveANewProjectReturnsToItsRecord) {
  ProjectFile f;
  ASSERT_EQ(f.create(path_, false, 1), kStoreOk);
  for (int i = 0; i < 3; ++i) {
    int code = -1;
    ASSERT_EQ(f.appendVersion(sampleEntry(i), "n", signatureLine("Arial") + "body", code), kStoreOk);
  }
  // Appending writes to the file straight away, so closing without saving has real bytes to take
  // back: chunks, table block and event block, down to the 672 bytes of the record.
  EXPECT_GT(readAll(path_).size(), kChunk0);
  EXPECT_EQ(f.closeWithoutSave(), kStoreOk);
  EXPECT_FALSE(f.isOpen());
  const Bytes b = readAll(path_);
  const auto record = newProjectRecord(false, 1);
  ASSERT_EQ(b.size(), 672u);
  EXPECT_TRUE(std::equal(b.begin(), b.end(), record.begin()));
}

// A save moves the point to return to. The late versions go into the same table block as the saved
// ones, so cutting the file isn't enough unless that block also reads as it did at the save.
TEST_F(ProjectFileClose, WithoutSaveAfterSavingInTheSameSessionKeepsWhatWasSaved) {
  ProjectFile f;
  ASSERT_EQ(f.create(path_, false, 1), kStoreOk);
  int code = -1;
  for (int i = 0; i < 2; ++i) ASSERT_EQ(f.appendVersion(sampleEntry(i), "kept", "kept text", code), kStoreOk);
  ASSERT_EQ(f.save(), kStoreOk);
  const Bytes saved = readAll(path_);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(f.appendVersion(sampleEntry(10 + i), "late", "late text", code), kStoreOk);
  EXPECT_EQ(f.closeWithoutSave(), kStoreOk);
  EXPECT_EQ(readAll(path_), saved);
  ProjectFile g;
  ASSERT_EQ(g.open(path_), kStoreOk);
  EXPECT_EQ(g.totalEntries(), 2);
}

// Here the project is reopened before it is changed, so the state to return to comes from the
// disk. With 64 saved, one more adds a second block and the first block's link must be 0 again
// afterwards; with 63 saved, the first addition fills the old block and the other two go into a
// new one.
TEST_F(ProjectFileClose, WithoutSaveReturnsToTheLastSavedBytes) {
  struct Case {
    const char* label;
    int saved;
    int added;
  };
  const Case cases[] = {
      {"two saved, three added", 2, 3},
      {"64 saved, one added opens a second block", 64, 1},
      {"63 saved, three added cross into a second block", 63, 3},
  };
  for (const Case& c : cases) {
    const std::string path = pathFor(std::to_string(c.saved) + "_" + std::to_string(c.added));
    buildSaved(path, c.saved);
    const Bytes saved = readAll(path);

    ProjectFile f;
    ASSERT_EQ(f.open(path), kStoreOk) << c.label;
    for (int i = 0; i < c.added; ++i) {
      int code = -1;
      ASSERT_EQ(f.appendVersion(sampleEntry(500 + i), "late", "late text", code), kStoreOk) << c.label;
    }
    // Changes to an existing entry and to the record touch bytes inside the saved part, which
    // shortening the file can't undo.
    SectionEntry changed = f.entry(0);
    changed.removalDate = "2007/01/01";
    f.setEntry(0, changed);
    f.record()[kProjectLocked] = 1;
    f.markRecordChanged();
    EXPECT_TRUE(f.dirty()) << c.label;
    EXPECT_EQ(f.closeWithoutSave(), kStoreOk) << c.label;
    EXPECT_EQ(readAll(path), saved) << c.label << ": byte-identical to the saved file";

    ProjectFile g;
    ASSERT_EQ(g.open(path), kStoreOk) << c.label;
    EXPECT_EQ(g.totalEntries(), c.saved) << c.label;
    EXPECT_FALSE(g.entry(0).removed()) << c.label;
    EXPECT_EQ(g.record()[kProjectLocked], 0) << c.label;
  }
}

// Unlike closeWithoutSave(), plain close() leaves the appended bytes in place. The file must still
// open with kStoreOk and the old entry count, which means unsaved entries may not become part of
// the table before save().
TEST_F(ProjectFileClose, KilledBeforeSaveOpensWithTheLastSavedSections) {
  struct Case {
    const char* label;
    int saved;  // -1: a new project never saved
    int added;
  };
  const Case cases[] = {
      {"new project, never saved", -1, 2},
      {"two saved, three added", 2, 3},
      {"64 saved, two added in a second block", 64, 2},
      {"62 saved, four added across the block end", 62, 4},
  };
  for (const Case& c : cases) {
    const std::string path = pathFor("killed_" + std::to_string(c.saved) + "_" + std::to_string(c.added));
    // Turns the marker -1 into a count of 0, so the checks below treat a project that was never
    // saved like one with no versions.
    const int saved = c.saved < 0 ? 0 : c.saved;
    std::vector<SectionEntry> savedEntries;
    {
      ProjectFile f;
      if (c.saved < 0) {
        ASSERT_EQ(f.create(path, false, 1), kStoreOk) << c.label;
      } else {
        buildSaved(path, c.saved);
        ASSERT_EQ(f.open(path), kStoreOk) << c.label;
        // Taken before the late appends, so the later comparison also shows that these didn't
        // disturb entries saved in the same block.
        for (int i = 0; i < saved; ++i) savedEntries.push_back(f.entry(i));
      }
      for (int i = 0; i < c.added; ++i) {
        int code = -1;
        ASSERT_EQ(f.appendVersion(sampleEntry(900 + i), "lost", "lost text", code), kStoreOk) << c.label;
      }
      f.close();  // the process dies: no save, no cutting back
    }
    ProjectFile g;
    ASSERT_EQ(g.open(path), kStoreOk) << c.label;
    EXPECT_EQ(g.totalEntries(), saved) << c.label;
    for (int i = 0; i < saved; ++i) {
      EXPECT_EQ(g.entry(i), savedEntries[static_cast<std::size_t>(i)]) << c.label << ", entry " << i;
    }
    // Looks at the last saved version, the one next to the left-over bytes. Without saved versions
    // there is none to read.
    if (saved > 0) {
      std::string text;
      ASSERT_EQ(g.readVersion(saved - 1, nullptr, &text), kStoreOk) << c.label;
      EXPECT_EQ(text, "text " + std::to_string(saved - 1)) << c.label;
    }

    // The project goes on: a new version after the left-over tail is kept.
    int code = -1;
    ASSERT_EQ(g.appendVersion(sampleEntry(77), "next", "next text", code), kStoreOk) << c.label;
    // The lost versions leave no gap in the codes: with 62 saved and four lost, the next one gets
    // 62 and not 66.
    EXPECT_EQ(code, saved) << c.label;
    ASSERT_EQ(g.save(), kStoreOk) << c.label;
    g.close();
    ProjectFile h;
    ASSERT_EQ(h.open(path), kStoreOk) << c.label;
    EXPECT_EQ(h.totalEntries(), saved + 1) << c.label;
    std::string name, text;
    ASSERT_EQ(h.readVersion(saved, &name, &text), kStoreOk) << c.label;
    EXPECT_EQ(name, "next") << c.label;
    EXPECT_EQ(text, "next text") << c.label;
  }
}

// ---- Opening damaged files -----------------------------------------------------------

using ProjectFileOpen = ProjectFileTest;

// pathFor() has removed any file of that name, so the path is known to be free.
TEST_F(ProjectFileOpen, MissingFile) {
  ProjectFile f;
  EXPECT_EQ(f.open(path_), kFileMissing);
  EXPECT_FALSE(f.isOpen());
  EXPECT_FALSE(exists(path_)) << "opening does not create";
}

// Damage to the record or the event block refuses the file, while damage in the chain of table
// blocks keeps it open with the blocks read so far and kPartlyRead. Each case changes one spot of
// a valid file.
TEST_F(ProjectFileOpen, DamagedFilesGiveTheirCode) {
  // A valid project of 65 versions: two section-table blocks.
  const std::string base = pathFor("base");
  buildSaved(base, 65);
  const Bytes good = readAll(base);
  std::uint64_t second = 0;
  {
    ProjectFile f;
    ASSERT_EQ(f.open(base), kStoreOk);
    ASSERT_EQ(f.blockCount(), 2);
    second = f.blockOffset(1);
  }
  // Confirms that the link really sits at offset 8 of the first block; the cases below that
  // overwrite it depend on this.
  ASSERT_EQ(rd32(good, kBlock0 + 8), second - kBlock0);

  // The largest value stands for "don't cut", because 0 is a real length here: the empty file.
  constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    const char* label;
    std::uint64_t cutTo;       // file length after damage; kWhole keeps it
    std::uint64_t offset;      // where to write
    std::vector<std::uint8_t> bytes;
    int code;
    int blocks;  // blocks read when the project stays open; -1: not open
  };
  // The second block's distance that would lead back to the first block in
  // 32-bit arithmetic.
  const std::uint32_t back = static_cast<std::uint32_t>(0x100000000ull - (second - kBlock0));
  const std::vector<Case> cases = {
      {"empty file", 0, 0, {}, kShortRead, -1},
      {"ten bytes", 10, 0, {}, kShortRead, -1},
      {"one byte short of a project record", 671, 0, {}, kShortRead, -1},
      {"event block cut short", 672 + 500, 0, {}, kShortRead, -1},
      {"project magic", kWhole, 0, {'Z', 'U', 'Q'}, kBadRecord, -1},
      {"project head 0x11", kWhole, 3, {0x12}, kBadRecord, -1},
      {"project head first version byte", kWhole, 4, {0x02}, kBadRecord, -1},
      {"project head second version byte", kWhole, 5, {0x00}, kBadRecord, -1},
      {"project head size", kWhole, 6, {0xA1}, kBadRecord, -1},
      {"trailer 0x11", kWhole, 668, {0x00}, kBadRecord, -1},
      {"trailer M", kWhole, 669, {'m'}, kBadRecord, -1},
      {"trailer E", kWhole, 670, {'X'}, kBadRecord, -1},
      {"trailer T", kWhole, 671, {'t'}, kBadRecord, -1},
      {"event block magic", kWhole, 672, {'E', 'V', 'X'}, kBadRecord, -1},
      {"event block version byte", kWhole, 672 + 4, {0x01}, kBadRecord, -1},
      {"first block's distance past the end", kWhole, kBlock0 + 8, {0x00, 0x00, 0x00, 0x70}, kPartlyRead, 1},
      {"first block's distance just past the end", kWhole, kBlock0 + 8,
       {static_cast<std::uint8_t>((good.size() - kBlock0) & 0xFF), static_cast<std::uint8_t>(((good.size() - kBlock0) >> 8) & 0xFF),
        static_cast<std::uint8_t>(((good.size() - kBlock0) >> 16) & 0xFF), 0x00},
       kPartlyRead, 1},
      {"first block's distance into itself", kWhole, kBlock0 + 8, {0x10, 0x00, 0x00, 0x00}, kPartlyRead, 1},
      {"second block's distance back to the first", kWhole, second + 8,
       {static_cast<std::uint8_t>(back & 0xFF), static_cast<std::uint8_t>((back >> 8) & 0xFF),
        static_cast<std::uint8_t>((back >> 16) & 0xFF), static_cast<std::uint8_t>(back >> 24)},
       kPartlyRead, 2},
      {"second block's distance of all ones", kWhole, second + 8, {0xFF, 0xFF, 0xFF, 0xFF}, kPartlyRead, 2},
      {"second block's head", kWhole, second, {'P', 'X', 'Y'}, kPartlyRead, 1},
      {"file cut inside the second block", second + 1000, 0, {}, kPartlyRead, 1},
      {"first block claims 65 entries", kWhole, kBlock0 + 22, {65, 0}, kPartlyRead, 2},
      {"second block claims 65535 entries", kWhole, second + 22, {0xFF, 0xFF}, kPartlyRead, 2},
  };
  for (const Case& c : cases) {
    Bytes b = good;
    // Cutting comes before patching. The cases that cut have no bytes to write and offset 0, so
    // the copy does nothing even for an empty buffer.
    if (c.cutTo != kWhole) b.resize(c.cutTo);
    std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(c.offset));
    writeAll(path_, b);
    ProjectFile f;
    EXPECT_EQ(f.open(path_), c.code) << c.label;
    if (c.blocks < 0) {
      EXPECT_FALSE(f.isOpen()) << c.label;
      continue;
    }
    ASSERT_TRUE(f.isOpen()) << c.label << ": open with what was read";
    EXPECT_EQ(f.blockCount(), c.blocks) << c.label;
    // An entry count above 64 in a block header must not be taken at its word: a claim of 65535
    // may give at most 64 entries for that block.
    EXPECT_LE(f.totalEntries(), 64 * c.blocks) << c.label;
    std::string text;
    // Version 5 lies in the first block, which holds good entries in each case that leaves the
    // project open, even where its own link or count is damaged.
    EXPECT_EQ(f.readVersion(5, nullptr, &text), kStoreOk) << c.label << ": the first block's sections are readable";
    EXPECT_EQ(text, "text 5") << c.label;
  }
}

// The chain is built by hand because appendVersion stops at 1024 versions and so can't produce
// more than 16 blocks.
TEST_F(ProjectFileOpen, AtMostSixteenSectionTableBlocksAreRead) {
  // Project record, one event block and a chain of empty section-table
  // blocks, one after another.
  for (int count : {16, 17, 20}) {
    Bytes b(672 + 976 + static_cast<std::size_t>(count) * 33152, 0);
    const auto record = newProjectRecord(false, 1);
    std::copy(record.begin(), record.end(), b.begin());
    initEventBlock(b.data() + 672);
    for (int i = 0; i < count; ++i) {
      const std::uint64_t at = kBlock0 + static_cast<std::uint64_t>(i) * 33152;
      initSectionTableBlock(b.data() + at);
      // The blocks stand back to back with no chunks between them, so each link is one block
      // length. The last keeps 0; with 17 or 20 blocks the sixteenth still points onward, and that
      // unread rest is what makes the result kPartlyRead.
      if (i + 1 < count) wr32(b, at + 8, 33152);
    }
    writeAll(path_, b);
    ProjectFile f;
    const int rc = f.open(path_);
    if (count == 16) {
      EXPECT_EQ(rc, kStoreOk) << count << " blocks";
    } else {
      EXPECT_EQ(rc, kPartlyRead) << count << " blocks";
    }
    EXPECT_TRUE(f.isOpen()) << count << " blocks";
    EXPECT_EQ(f.blockCount(), 16) << count << " blocks";
  }
}

// ---- Reading damaged versions -------------------------------------------------------------

TEST_F(ProjectFileOpen, DamagedChunksGiveTheirCodeOnRead) {
  const std::string base = pathFor("base");
  buildSaved(base, 2);
  const Bytes good = readAll(base);
  const std::uint64_t offsetField = entryAt(kBlock0, 0) + 476;
  ASSERT_EQ(rd32(good, offsetField), kChunk0 - kBlock0);

  struct Case {
    const char* label;
    std::uint64_t offset;
    std::vector<std::uint8_t> bytes;
    int code;
  };
  // With two chunks of 176 bytes the file ends at 35152. This offset leads 16 bytes behind the
  // end, to 35168, while tooClose leads to 35052, where 100 bytes are left for a header of 160.
  const std::uint32_t pastEnd = static_cast<std::uint32_t>(good.size() - kBlock0 + 16);
  const std::uint32_t tooClose = static_cast<std::uint32_t>(good.size() - kBlock0 - 100);
  // Low byte first, to match the order in which the fields are stored.
  const auto le = [](std::uint32_t v) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
                                     static_cast<std::uint8_t>((v >> 16) & 0xFF), static_cast<std::uint8_t>(v >> 24)};
  };
  // The offset 0xFFFFFFF0 would wrap in 32-bit arithmetic: added to 1648 it gives 1632, inside the
  // file, so the sum must be formed wider to be seen as past the end. Offset 0 means that the
  // version has no data and is told apart from damage.
  const std::vector<Case> cases = {
      {"undamaged", 0, {}, kStoreOk},
      {"chunk offset past the end", offsetField, le(pastEnd), kShortRead},
      {"chunk offset far past the end", offsetField, le(0xFFFFFFF0u), kShortRead},
      {"chunk header runs past the end", offsetField, le(tooClose), kShortRead},
      {"data length past the end", kChunk0 + 12, le(0x00100000u), kShortRead},
      {"name length past the end", kChunk0 + 8, {0xFF, 0xFF}, kShortRead},
      {"chunk magic K", kChunk0, {'X'}, kBadRecord},
      {"chunk magic V", kChunk0 + 1, {'W'}, kBadRecord},
      {"chunk magic T", kChunk0 + 2, {0}, kBadRecord},
      {"chunk head 0x11 is not compared", kChunk0 + 3, {0x12}, kStoreOk},
      {"chunk head version and size are not compared", kChunk0 + 4, {9, 9, 9, 9}, kStoreOk},
      {"no data: chunk offset 0", offsetField, le(0), kNoData},
  };
  for (const Case& c : cases) {
    Bytes b = good;
    std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(c.offset));
    writeAll(path_, b);
    ProjectFile f;
    ASSERT_EQ(f.open(path_), kStoreOk) << c.label << ": the blocks are sound";
    std::string name, text;
    EXPECT_EQ(f.readVersion(0, &name, &text), c.code) << c.label;
    if (c.code == kStoreOk) {
      EXPECT_EQ(name, "name0") << c.label;
      EXPECT_EQ(text, "text 0") << c.label;
    }
    // Version 1 has its own offset in the table, so it is found without passing through the
    // damaged chunk of version 0.
    EXPECT_EQ(f.readVersion(1, nullptr, &text), kStoreOk) << c.label << ": the other version is untouched";
    EXPECT_EQ(text, "text 1") << c.label;
  }
}

// Makes a file read-only for this process even where file permissions do
// not stop it (root): a read-only bind mount of the file onto itself, in a
// private mount namespace, so that nothing outside the test sees it. The
// mount goes when the guard does.
class ReadOnlyMount {
 public:
  explicit ReadOnlyMount(const std::string& path) : path_(path) {
    if (::unshare(CLONE_NEWNS) != 0) {
      why_ = std::string("no private mount namespace (") + std::strerror(errno) + ")";
    } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
               ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = std::string("no bind mount (") + std::strerror(errno) + ")";
    } else {
      mounted_ = true;
      if (::mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        why_ = std::string("no read-only remount (") + std::strerror(errno) + ")";
      }
    }
  }
  ~ReadOnlyMount() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
  // Empty when the file is read-only now; else why not.
  const std::string& failure() const { return why_; }

 private:
  std::string path_;
  std::string why_;
  bool mounted_ = false;
};

TEST_F(ProjectFileOpen, ReadOnlyFileOpensForReading) {
  buildSaved(path_, 2);
  ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
  std::optional<ReadOnlyMount> mount;
  if (::geteuid() == 0) {
    // File permissions do not stop root (CI runs as root): a read-only
    // mount does.
    mount.emplace(path_);
    if (!mount->failure().empty()) {
      GTEST_SKIP() << "running as root, which file permissions do not stop, and this machine allows "
                   << mount->failure() << " to make the file read-only";
    }
  }
  const Bytes before = readAll(path_);
  ProjectFile f;
  EXPECT_EQ(f.open(path_), kReadOnly);
  EXPECT_TRUE(f.isOpen());
  EXPECT_TRUE(f.readOnly());
  EXPECT_EQ(f.totalEntries(), 2);
  std::string text;
  EXPECT_EQ(f.readVersion(1, nullptr, &text), kStoreOk);
  EXPECT_EQ(text, "text 1");
  int code = -1;
  EXPECT_NE(f.appendVersion(sampleEntry(2), "", "x", code), kStoreOk);
  f.close();
  EXPECT_EQ(readAll(path_), before);
}

}  // namespace
}  // namespace kvt::store
