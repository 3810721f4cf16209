// How a stored section's signature line, paragraph format and header meet
// the project's when the section is opened, edited and stored again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "header/hdr_utils.h"
#include "store/kvtpio.h"
#include "store/signature_line.h"

namespace kvt::store {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Binary mode keeps CR LF and NUL bytes as they are, which the byte comparisons in these tests
// need. A file that cannot be opened gives an empty string, not an error.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file. The stream is closed when the function returns, so the bytes are on
// hand for a store call that follows.
void writeAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string sample() { return readAll(std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt"); }

// What follows the first CR LF, that is, the text without its signature line. The text must hold a
// CR LF: npos + 2 wraps around to 1, so without one just the first byte would be dropped.
std::string body(const std::string& text) { return text.substr(text.find("\r\n") + 2); }

// A section text whose signature line carries `format`.
std::string withFormat(const std::string& text, const ParagraphFormat& format) {
  // The bytes set here must be in place before the format is applied. A format whose valid bit is
  // clear turns byte 23 into 'U', and signatureLineFromArea then returns an empty line, so callers
  // need a valid format.
  FormatArea area = defaultFormatArea();
  area[23] = '!';
  // A zero in byte 46 would say that the line has no font part, and the font name and character
  // size would be lost on reading back.
  area[46] = ' ';
  applyFormatToArea(format, area);
  return signatureLineFromArea(area) + body(text);
}

// Stands in for the message box: it answers at once, so no test waits for a user, and keeps what
// would have been shown for later checks.
class RecordedMessages : public StoreMessages {
 public:
  int messageBox(std::string_view text, int buttons, int icon) override {
    texts.emplace_back(text);
    lastButtons = buttons;
    lastIcon = icon;
    return 1;
  }
  std::vector<std::string> texts;
  // -1 means that no box has been shown yet; it differs from the button and icon values the tests
  // expect.
  int lastButtons = -1;
  int lastIcon = -1;
};

class SectionStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test, so that tests run side by side do not clear
    // each other's files.
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-section-storage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (const char* old = std::getenv("TMP")) oldTmp_ = old;
    ::setenv("TMP", dir_.c_str(), 1);
    pio_.setMessages(&messages_);
  }
  void TearDown() override {
    for (int s = 1; s <= kSlotCount; ++s) {
      if (pio_.slotInUse(s)) (void)pio_.closeProject(s);
    }
    if (oldTmp_.empty()) {
      ::unsetenv("TMP");
    } else {
      ::setenv("TMP", oldTmp_.c_str(), 1);
    }
    fs::remove_all(dir_);
  }

  // Header style 1 is column style, 2 is row style. The file name is fixed, so a test that needs a
  // second project closes the first and removes p.spp before calling this again.
  int project(int headerStyle = 1) {
    const int slot = pio_.createProject(3, false, headerStyle, (dir_ / "p.spp").string());
    EXPECT_GT(slot, 0);
    return slot;
  }
  // Decodes a copy from the raw project record; a change to it takes effect through
  // setProjectFormat. The slot must be in use, since the record pointer is dereferenced unchecked.
  ParagraphFormat projectFormat(int slot) const {
    return decodeParagraphFormat(pio_.projectRecord(slot)->data() + kProjectFormat);
  }
  // Writes to the project's record only. Section entries get the new format through a separate
  // pushProjectFormat call.
  void setProjectFormat(int slot, const ParagraphFormat& f) {
    encodeParagraphFormat(f, pio_.editProjectRecord(slot)->data() + kProjectFormat);
  }
  // A snapshot by value: fetch it again after a store call to see what changed. The handle must be
  // valid.
  SectionEntry entry(int handle) const { return *pio_.sectionEntry(handle); }
  // Opens the section, copies its text and resets it without storing a version, so the same handle
  // can be opened again with other marks or options.
  std::string opened(int handle, const OpenOptions& options = {}) {
    EXPECT_EQ(pio_.ZopenSection(handle, options), kStoreOk);
    const std::string text = *pio_.openText(handle);
    EXPECT_EQ(pio_.resetSection(handle), kStoreOk);
    return text;
  }

  fs::path dir_;
  std::string oldTmp_;
  KVTPIO pio_;
  RecordedMessages messages_;
};

TEST_F(SectionStorage, SignatureLineWithTwentyCharacterFontIsRebuiltByteForByte) {
  const int slot = project();
  ParagraphFormat f = projectFormat(slot);
  f.font = "ABCDEFGHIJKLMNOPQRST";
  const std::string text = withFormat(sample(), f);
  // 85 bytes in all, so the CR stands at offset 83.
  const std::size_t lineLength = 62 + 20 + 1 + 2;  // up to the NUL after the name, then CR LF
  ASSERT_EQ(text.find("\r\n"), lineLength - 2);
  const int h = pio_.addSectionBuffer(slot, SectionInfo{}, text, "x.kvt");
  ASSERT_GE(h, 0);
  std::string back;
  // Without the third argument the text comes back with its signature line; the next test passes
  // true to get only the data after it.
  ASSERT_EQ(pio_.readSectionText(h, back), kStoreOk);
  EXPECT_EQ(back, text);
  EXPECT_EQ(entry(h).format.font, "ABCDEFGHIJKLMNOPQRST") << "the entry's format comes from the line";
}

TEST_F(SectionStorage, DamagedSignatureLinesAreStoredWithoutLosingTheText) {
  const int slot = project();
  const std::string rest = "\0A-KVT09910++\r\n"s;
  struct Case {
    const char* label;
    std::string line;  // what stands where the signature line should be
    std::size_t taken;  // bytes the store keeps in the format area
  };
  // 122 bytes without a CR. The store takes the first 48, so the other 74 exclamation marks count
  // as data together with the 15 bytes of `rest`.
  std::string noCr = std::string("\0\x03", 2) + std::string(120, '!');
  // 5 + 41 + 2 bytes make 48, so this line ends exactly where the format area does; the next one
  // reaches 48 as 2 + 44 + 2.
  std::string withNul = std::string("\0\x03!!6", 5) + std::string(41, '\0') + "\r\n";
  std::string lowBytes = std::string("\0\x03", 2) + std::string(44, '\x05') + "\r\n";
  const Case cases[] = {
      {"a line of 10 bytes and nothing else", std::string("\0\x03!!6 6;@E", 10), 10},
      {"no carriage return in 96 bytes", noCr, 48},
      {"NUL bytes inside", withNul, 48},
      {"values below 32", lowBytes, 48},
  };
  for (const Case& c : cases) {
    const std::string text = c.line + (c.taken == 10 ? std::string() : rest);
    const int h = pio_.addSectionBuffer(slot, SectionInfo{}, text, "bad");
    ASSERT_GE(h, 0) << c.label;
    std::string data;
    ASSERT_EQ(pio_.readSectionText(h, data, true), kStoreOk) << c.label;
    EXPECT_EQ(data, text.substr(std::min(c.taken, text.size()))) << c.label << ": the data after the line is kept";
    const ParagraphFormat f = entry(h).format;
    EXPECT_LE(f.lineLength, 0x7FFF) << c.label;
    // A tab byte holds the column plus 32, so the highest byte, 255, gives 223. The low bytes test
    // the other end: 5 less 32 would wrap to 229 in eight bits, which this limit catches.
    for (std::uint8_t column : f.tabColumns) EXPECT_LE(column, 223) << c.label;
    const std::string back = opened(h);
    EXPECT_EQ(back.substr(0, 2), std::string("\0\x03", 2)) << c.label << ": a signature line is rebuilt";
    EXPECT_TRUE(back.ends_with(data)) << c.label;
  }
}

TEST_F(SectionStorage, TextWithoutSignatureLineOpensWithoutOne) {
  const int slot = project();
  const int h = pio_.addSectionBuffer(slot, SectionInfo{}, "Plain text\r\n", "top.txt");
  EXPECT_EQ(opened(h), "Plain text\r\n");
  std::string path;
  // Opening to a file is a second way out of the store and must not add a signature line either.
  ASSERT_EQ(pio_.openSectionToFile(h, path), kStoreOk);
  EXPECT_EQ(readAll(path), "Plain text\r\n");
}

TEST_F(SectionStorage, OpeningTakesTheProjectValueForEveryPartWithoutOwnMark) {
  struct Case {
    const char* label;
    std::uint8_t mark;
    // Tab column k stands in byte 6 + k, so byte 7 shows the second tab. Byte 62 is the first
    // letter of the font name.
    std::size_t byte;  // signature-line byte that shows the part
    // Each change must alter its byte, or the case proves nothing. Line length 733 is 80
    // characters, byte 112, where the default 660 gives 72 characters, byte 104; tab column 30 is
    // byte 62.
    std::function<void(ParagraphFormat&)> change;  // the section's own value
  };
  const Case cases[] = {
      {"layout option", kOwnLayoutOption, 5, [](ParagraphFormat& f) { f.flags |= kFormatLayoutOption; }},
      {"line length", kOwnLineLength, 21, [](ParagraphFormat& f) { f.lineLength = 733; }},
      {"font", kOwnFont, 62, [](ParagraphFormat& f) { f.font = "Lucida Console"; }},
      {"character size", kOwnCharSize, 61, [](ParagraphFormat& f) { f.charSize = 14; }},
      {"tabs", kOwnTabs, 7, [](ParagraphFormat& f) { f.tabColumns[1] = 30; }},
  };
  for (const Case& c : cases) {
    const int slot = project();
    const ParagraphFormat p = projectFormat(slot);
    ParagraphFormat own = p;
    c.change(own);
    // The project's byte is taken from a section that already has the project's format, opened
    // through the store like the one under test.
    const std::string projectLine = opened(pio_.addSectionBuffer(slot, SectionInfo{}, withFormat(sample(), p), "p"));
    const std::string ownLine = withFormat(sample(), own);
    const int h = pio_.addSectionBuffer(slot, SectionInfo{}, ownLine, "s");
    ASSERT_GE(h, 0) << c.label;

    EXPECT_EQ(opened(h)[c.byte], projectLine[c.byte]) << c.label << ": without its mark the project's value";
    // The first opening used the project's value for the opened text but left the entry alone;
    // otherwise the section's own value could not come back once the mark is set.
    ASSERT_EQ(pio_.setSectionFormatBits(h, c.mark, true), kStoreOk);
    EXPECT_EQ(opened(h)[c.byte], ownLine[c.byte]) << c.label << ": with its mark the section's own value";
    ASSERT_EQ(pio_.closeProject(slot), kStoreOk);
    // The next round creates p.spp again.
    fs::remove(dir_ / "p.spp");
  }
}

TEST_F(SectionStorage, ProjectLineLengthOf660GivesByte21H) {
  const int slot = project();
  ParagraphFormat p = projectFormat(slot);
  ASSERT_EQ(p.lineLength, 660);
  ParagraphFormat wide = p;
  // 800 would be 87 characters and give byte 119, 'w'. The project's 660 is 72 characters, plus 32
  // makes 104, 'h'.
  wide.lineLength = 800;
  const int h = pio_.addSectionBuffer(slot, SectionInfo{}, withFormat(sample(), wide), "s");
  EXPECT_EQ(opened(h)[21], 'h');
}

TEST_F(SectionStorage, SgmlMasterTakesItsLanguageFromTheOpenOption) {
  const int slot = project();
  SectionInfo master;
  master.sourceKind = kSourceSgmlMaster;
  const int h = pio_.addSectionBuffer(slot, master, sample(), "m.sgm");
  // Byte 45 is the language plus 32: option 1 gives 33, '!', and option 0 gives 32, a blank.
  EXPECT_EQ(opened(h, {.language = 1})[45], '!');
  EXPECT_EQ(opened(h, {.language = 0})[45], ' ');
  const int plain = pio_.addSectionBuffer(slot, SectionInfo{}, sample(), "s");
  EXPECT_EQ(opened(plain, {.language = 1})[45], ' ') << "only a master's language follows the option";
}

TEST_F(SectionStorage, WriterChangesInTheEditorBecomeTheSectionsOwnValues) {
  const int slot = project();
  const int edited = pio_.addSectionBuffer(slot, SectionInfo{}, sample(), "a");
  const int untouched = pio_.addSectionBuffer(slot, SectionInfo{}, sample(), "b");
  std::string path;
  ASSERT_EQ(pio_.openSectionToFile(edited, path), kStoreOk);
  // Starting from the format the section was opened with makes the font the only difference in the
  // edited line.
  ParagraphFormat changed = *pio_.formatCopy(edited);
  changed.font = "Lucida Console";
  writeAll(path, withFormat(readAll(path), changed));
  // The override replaces the usual 66 in the line length formula. The same 72 columns would
  // otherwise read back as 66 x 72 x 10 / 72 = 660, so the length counts as changed although the
  // line's own byte is not.
  pio_.setCharSizeOverride(slot, 100);  // the editor reported 10-point characters
  // The edited file is read on closing. The result is the handle of the stored version, and the
  // checks use that one, not `edited`.
  const int stored = pio_.closeSection(edited, false, false);
  ASSERT_GE(stored, 0);
  const ParagraphFormat f = entry(stored).format;
  EXPECT_EQ(f.font, "Lucida Console");
  EXPECT_TRUE(f.flags & kOwnFont);
  EXPECT_EQ(f.lineLength, 1000) << "100 x 72 characters x 10 / 72";
  EXPECT_TRUE(f.flags & kOwnLineLength);
  EXPECT_FALSE(f.flags & kOwnTabs) << "tabs were not changed";

  ParagraphFormat p = projectFormat(slot);
  p.font = "Consolas";
  setProjectFormat(slot, p);
  // Only the font is pushed, and sections with the kOwnFont mark are passed over.
  ASSERT_EQ(pio_.pushProjectFormat(slot, kOwnFont), kStoreOk);
  EXPECT_EQ(entry(stored).format.font, "Lucida Console") << "the writer's font stays";
  EXPECT_EQ(entry(untouched).format.font, "Consolas") << "the project's font reaches the others";

  // The override served one store only.
  ASSERT_EQ(pio_.ZopenSection(untouched, {.keepFormat = true}), kStoreOk);
  const int again = pio_.closeSection(untouched, false, false);
  ASSERT_GE(again, 0);
  // Back to 66 per 72 columns: 660 matches the project, so no own mark is set.
  EXPECT_EQ(entry(again).format.lineLength, 660);
  EXPECT_FALSE(entry(again).format.flags & kOwnLineLength);
}

TEST_F(SectionStorage, HeaderOfTheOtherStyleIsRecomposedInTheProjectsStyleWhenOpened) {
  const int slot = project(2);  // row style
  const int h = pio_.addSectionBuffer(slot, SectionInfo{}, sample(), "s");
  ASSERT_EQ(header::decodeLayout(entry(h).layout).styleKind(), header::kColumnStyle);
  std::string path;
  ASSERT_EQ(pio_.openSectionToFile(h, path), kStoreOk);
  const std::string rowText = readAll(path);
  // Bodies are compared because a difference in the signature line alone would not prove a new
  // header.
  EXPECT_NE(body(rowText), body(sample())) << "the header was recomposed";
  const int rowVersion = pio_.closeSection(h, false, false);
  ASSERT_GE(rowVersion, 0);
  EXPECT_EQ(header::decodeLayout(entry(rowVersion).layout).styleKind(), header::kRowStyle)
      << "the row-style layout is kept with the version";

  // The project goes back to column style: the next opening recomposes the
  // header in column style, with the same field values.
  (*pio_.editProjectRecord(slot))[kProjectHeaderStyle] = 1;
  ASSERT_EQ(pio_.openSectionToFile(rowVersion, path), kStoreOk);
  const std::string columnText = readAll(path);
  header::HDRUtils before, after;
  before.setDefaultLayout(header::kColumnStyle);
  after.setDefaultLayout(header::kColumnStyle);
  ASSERT_GT(before.loadHeader(sample(), false), 0);
  ASSERT_GT(after.loadHeader(columnText, false), 0);
  // Fields are compared, not text, since two conversions may space the header lines differently
  // while the values stay the same.
  for (int field = header::kFieldFirst; field <= header::kFieldLast; ++field) {
    EXPECT_EQ(after.field(field), before.field(field)) << "field " << field;
  }
  const int columnVersion = pio_.closeSection(rowVersion, false, false);
  EXPECT_EQ(header::decodeLayout(entry(columnVersion).layout).styleKind(), header::kColumnStyle);
}

TEST_F(SectionStorage, HeaderMergeSetsTheGivenValuesAndLeavesNullValuesAlone) {
  const int slot = project();
  const int h = pio_.addSectionBuffer(slot, SectionInfo{}, sample(), "s");
  ASSERT_EQ(pio_.ZopenSection(h), kStoreOk);
  const std::string before = *pio_.openText(h);

  HeaderValues none;
  header::HeaderLayout used;
  // The last argument chooses the layout: false keeps the one the header has, true takes the
  // project's. The result is 1 for success and 0 for failure.
  EXPECT_EQ(pio_.mergeProjectHeaderIntoSection(h, &none, nullptr, &used, false), 1);
  EXPECT_EQ(*pio_.openText(h), before) << "only recomposed, with the layout the header already had";
  EXPECT_EQ(used.styleKind(), header::kColumnStyle);

  HeaderValues values;
  values.projectName = "Harbour Library";
  values.sectionDate = "2027-01-31";
  values.title = "Ignored: the title is the section's";
  EXPECT_EQ(pio_.mergeProjectHeaderIntoSection(h, &values, nullptr, nullptr, false), 1);
  header::HDRUtils hdr;
  ASSERT_GT(hdr.loadHeader(*pio_.openText(h), false), 0);
  EXPECT_EQ(hdr.field(header::kFieldProject), "Harbour Library");
  EXPECT_EQ(hdr.field(header::kFieldDate), "2027-01-31");
  EXPECT_EQ(hdr.field(header::kFieldTitle), "Painting");
  EXPECT_EQ(hdr.field(header::kFieldProject2), "") << "a field set to nothing stays empty";
  EXPECT_TRUE(messages_.texts.empty());

  // A project layout of column style in a project that went over to row
  // style: the layout is converted, and the header changes shape.
  const header::HeaderLayout columns = header::defaultLayout(header::kColumnStyle);
  std::array<std::uint8_t, header::kLayoutRecordSize> bytes{};
  header::encodeLayout(columns, bytes);
  // The style byte is changed after this call, so the stored layout and the project's style
  // disagree, which is the state the merge has to resolve.
  ASSERT_EQ(pio_.setProjectHeaderLayout(slot, bytes), kStoreOk);
  (*pio_.editProjectRecord(slot))[kProjectHeaderStyle] = 2;
  EXPECT_EQ(pio_.mergeProjectHeaderIntoSection(h, nullptr, nullptr, &used, true), 1);
  EXPECT_EQ(used.styleKind(), header::kRowStyle) << "the project layout converted to the project's style";
  EXPECT_EQ(header::decodeLayout(std::span<const std::uint8_t, header::kLayoutRecordSize>(
                                     pio_.projectRecord(slot)->data() + kProjectLayout, header::kLayoutRecordSize))
                .styleKind(),
            header::kRowStyle)
      << "and stored back in the project";
}

TEST_F(SectionStorage, FailedHeaderMergeShowsItsMessageAndKeepsTheText) {
  const int slot = project();
  // Only blank lines after the signature line: the header code finds no header.
  const std::string blanks("\0\r\n\0\r\n", 6);
  const int h = pio_.addSectionBuffer(slot, SectionInfo{}, sample().substr(0, sample().find('\n') + 1) + blanks, "s");
  // A section that is not open fails without a message; the count of one message below covers both
  // failed merges.
  EXPECT_EQ(pio_.mergeProjectHeaderIntoSection(h, nullptr, nullptr, nullptr, false), 0) << "not open";
  ASSERT_EQ(pio_.ZopenSection(h), kStoreOk);
  const std::string before = *pio_.openText(h);
  // Filled in beforehand with the row layout, so that a write by the failed merge would show.
  header::HeaderLayout target = header::defaultLayout(header::kRowStyle);
  const header::HeaderLayout untouched = target;
  EXPECT_EQ(pio_.mergeProjectHeaderIntoSection(h, nullptr, nullptr, &target, true), 0);
  EXPECT_EQ(*pio_.openText(h), before);
  EXPECT_EQ(target, untouched) << "the layout target is not filled";
  ASSERT_EQ(messages_.texts.size(), 1u);
  EXPECT_NE(messages_.texts[0].find("KVTPIO::mergeProjectHeaderIntoSection::storeKVT1Header::"), std::string::npos);
  EXPECT_NE(messages_.texts[0].find("-68"), std::string::npos) << messages_.texts[0];
  EXPECT_EQ(messages_.lastButtons, 1) << "OK and Cancel";
  EXPECT_EQ(messages_.lastIcon, 0x30) << "warning";
}

}  // namespace
}  // namespace kvt::store
