// The project store: project slots, adding, finding, opening, storing and
// removing section versions, version links, the compacted copy, copying
// between projects, pushing the project format, and damaged version links.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "header/header_layout.h"
#include "store/byte_order.h"
#include "store/kvtpio.h"
#include "store/project_archive.h"
#include "store/project_file.h"
#include "store/project_format.h"
#include "store/store_result.h"

namespace kvt::store {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Record = std::array<std::uint8_t, kProjectRecordSize>;

// File position of the first section-table block. The project record takes bytes 0 to 671, the
// event block starts at 672, and this block follows at 1648. With a head of 384 bytes and 64
// entries of 512 bytes it ends at 1648 + 384 + 32768 = 34800, where the first chunk of a compacted
// copy goes.
constexpr std::uint64_t kBlock0 = 1648;

// ---- Files ----------------------------------------------------------------------

Bytes readAll(const std::string& path) {
  // A file that cannot be opened gives an empty vector, the same as an empty file, so tests that
  // care about the difference ask exists() as well.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readText(const std::string& path) {
  const Bytes b = readAll(path);
  return std::string(b.begin(), b.end());
}

void writeAll(const std::string& path, std::string_view bytes) {
  // Truncates first, so a shorter content leaves no tail of the old one. The tests use this to
  // damage project files byte by byte: read everything, change a few bytes, write everything back.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeBytes(const std::string& path, const Bytes& bytes) {
  writeAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool exists(const std::string& path) {
  // True for folders as well as files, since stat only has to succeed.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string samplePath() { return std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt"; }

// The painting sample without its signature line (the stored data part).
std::string withoutSignatureLine(const std::string& text) {
  // The text is returned whole when it has no line end. Otherwise the two bytes of the line end go
  // with the signature line.
  const auto end = text.find("\r\n");
  return end == std::string::npos ? text : text.substr(end + 2);
}

// The painting sample as a new project opens it: the sample's signature line
// carries character size 10 ('*'), the project's format 11 ('+'), and the
// sample's own values are not marked as its own.
std::string withProjectCharSize(std::string text) {
  // The size is held as one character, 32 plus the size: '*' is 42 for size 10 and '+' is 43 for
  // size 11. The text must have at least 62 bytes. It is taken by value, so the caller's sample
  // stays unchanged.
  text[61] = '+';
  return text;
}

bool looksLikeDate(const std::string& s) {
  // The length is tested first, which keeps the indexes below within the string. Only the shape is
  // checked: digits around two slashes, with no test of month or day ranges.
  if (s.size() != 10 || s[4] != '/' || s[7] != '/') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

bool looksLikeTime(const std::string& s) {
  if (s.size() != 8 || s[2] != ':' || s[5] != ':') return false;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u}) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

// ---- Sections -------------------------------------------------------------------

SectionInfo sectionInfo(std::uint32_t status, std::uint32_t kind = kSourceSectionText,
                        std::uint32_t role = kRoleOrdinary) {
  // The version date and time are fixed values in the past, so a test can tell a date that was
  // passed in from one the store stamped itself.
  SectionInfo info;
  info.role = role;
  info.sourceKind = kind;
  info.status = status;
  info.versionDate = "2006/03/14";
  info.versionTime = "10:11:12";
  info.number = "01355";
  info.title = "Concrete";
  return info;
}

// A stored version; `previous` < 0 means no previous version.
SectionEntry version(std::uint32_t status, int previous = -1, bool removed = false,
                     std::uint32_t kind = kSourceSectionText) {
  // Starts from an unused entry, so fields not set here have the values of an empty slot in the
  // table. The title is cleared on purpose: writeProject fills an empty title with the version's
  // number, which tests then use to see which version was copied.
  SectionEntry e = unusedSectionEntry();
  e.info = sectionInfo(status, kind);
  e.info.title.clear();
  e.format.flags = kFormatValid;
  // The top bit marks the link as present and the low bits hold the code. Without it a link to
  // version 0 would look like no link at all: version(status, 0) stores 0x8000, while
  // version(status) leaves 0.
  if (previous >= 0) e.previous = static_cast<std::uint16_t>(0x8000 | previous);
  if (removed) {
    // A removed version is one with a removal stamp. The stamp is a fixed past date, so a test can
    // see whether a later removal replaced it.
    e.removalDate = "2006/04/01";
    e.removalTime = "09:00:00";
  }
  return e;
}

std::string textOf(int i) { return "text " + std::to_string(i) + "\r\n"; }
std::string nameOf(int i) { return "name" + std::to_string(i); }

// Turns a format into one string, so a failed comparison shows the differing field by name.
// Numbers go through std::to_string, as the byte-sized ones would otherwise print as characters.
std::string describe(const ParagraphFormat& f) {
  std::string s = "line " + std::to_string(f.lineLength) + ", font '" + f.font + "', size " +
                  std::to_string(f.charSize) + ", flags " + std::to_string(f.flags) + ", values " +
                  std::to_string(f.value36) + "/" + std::to_string(f.value37) + ", tabs";
  for (auto c : f.tabColumns) s += " " + std::to_string(c);
  s += ", kinds";
  for (auto k : f.tabKinds) s += " " + std::to_string(k);
  return s;
}

std::array<std::uint8_t, header::kLayoutRecordSize> layoutBytes(int style) {
  // The header's default layout for the style in its stored form, for tests that hand a layout to
  // the store or change single bytes of it, such as byte 4, the height.
  std::array<std::uint8_t, header::kLayoutRecordSize> b{};
  header::encodeLayout(header::defaultLayout(style), b);
  return b;
}

// Each test gets its own folder, which is also the store's temporary
// folder (TMP), and the store is emptied before the folder goes.
class KvtpioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string and the folder
    // name is read from it afterwards.
    std::string pattern = ::testing::TempDir() + "kvtpio_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The old value of TMP is copied into a string, because the pointer from getenv need not stay
    // valid once setenv has changed the variable.
    if (const char* old = std::getenv("TMP")) {
      hadTmp_ = true;
      oldTmp_ = old;
    }
    ::setenv("TMP", dir_.c_str(), 1);
  }

  void TearDown() override {
    // Projects are closed while TMP still names the test's folder and the folder still exists.
    // Closing a new project deletes its temporary file, and closing a saved one puts back its last
    // saved length, so both need their files.
    for (int s = 1; s <= kSlotCount; ++s) {
      if (store_.slotInUse(s)) (void)store_.closeProject(s);
    }
    if (hadTmp_) {
      ::setenv("TMP", oldTmp_.c_str(), 1);
    } else {
      ::unsetenv("TMP");
    }
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // end the test run from within TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string at(const std::string& name) const { return dir_ + "/" + name; }

  // A saved project file of `entries`: version i has chunk name "name<i>",
  // text "text <i>" and, unless given, the title "Version <i>".
  void writeProject(const std::string& path, std::vector<SectionEntry> entries,
                    const std::function<void(Record&)>& editRecord = {}) {
    // The file is written through ProjectFile and not through the store, so links, statuses and
    // removal stamps land on disk just as given. That is how a test gets chains that the store's
    // own operations would not make, such as versions that link to each other.
    ProjectFile f;
    ASSERT_EQ(f.create(path, false, 1), kStoreOk) << path;
    if (editRecord) {
      editRecord(f.record());
      // An edit of the record goes straight into memory; the mark tells save() that it has to be
      // written.
      f.markRecordChanged();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      SectionEntry& e = entries[i];
      if (e.info.title.empty()) e.info.title = "Version " + std::to_string(i);
      int code = -1;
      ASSERT_EQ(f.appendVersion(e, nameOf(static_cast<int>(i)), textOf(static_cast<int>(i)), code), kStoreOk);
      // Versions must get their position in the list as their code, because the `previous` numbers
      // in the entries were written with those positions in mind.
      ASSERT_EQ(code, static_cast<int>(i));
    }
    ASSERT_EQ(f.save(), kStoreOk);
    f.close();
  }

  int open(const std::string& path) {
    int slot = 0;
    // EXPECT is used because an ASSERT cannot return a value. After a failure the slot is 0, which
    // is no valid slot, and the calls that follow fail too.
    EXPECT_EQ(store_.openAndLoadProject(path, 2, slot), kStoreOk) << path;
    return slot;
  }

  SectionEntry entry(int handle) const {
    // Stands in for a missing section: the title and the status 99 match none of the expected
    // values, so a comparison fails visibly instead of reading an empty optional.
    SectionEntry none;
    none.info.title = "<no section>";
    none.info.status = 99;
    return store_.sectionEntry(handle).value_or(none);
  }

  std::string text(int handle) const {
    std::string t;
    EXPECT_EQ(store_.readSectionText(handle, t), kStoreOk) << "handle " << handle;
    return t;
  }

  int basecode(int handle) const {
    const SideState* st = store_.sideState(handle);
    // -1 when the handle has no side state, to be told apart from kUnassigned, which a real
    // version without a chain carries.
    return st ? st->basecode : -1;
  }

  std::vector<std::string> filesStarting(std::string_view prefix) const {
    std::vector<std::string> names;
    // Looks at the test's own folder only. As TMP points there, this finds the "prj" files of new
    // projects and the "KVT" files of opened sections.
    for (const auto& f : fs::directory_iterator(dir_)) {
      const std::string n = f.path().filename().string();
      if (n.rfind(prefix, 0) == 0) names.push_back(n);
    }
    return names;
  }

  std::string dir_;
  bool hadTmp_ = false;
  std::string oldTmp_;
  KVTPIO store_;
};

// ---- Handles ----------------------------------------------------------------------

TEST(KvtpioHandles, PackSlotBlockAndEntryIntoSixteenBits) {
  struct Case {
    const char* label;
    int slot;
    int code;
    int handle;
  };
  // A handle is (slot - 1) * 1024 + code, and a code is block * 64 + entry. Slot 3, block 2, entry
  // 5 gives code 133 and handle 2 * 1024 + 133 = 2181, which is 0x0885. The last entry of slot 8
  // gives 7 * 1024 + 1023 = 0x1FFF, so valid handles leave the top three bits of sixteen clear.
  const Case cases[] = {
      {"slot 1, block 0, entry 0", 1, 0, 0x0000},   {"slot 1, block 0, entry 63", 1, 63, 0x003F},
      {"slot 1, block 1, entry 0", 1, 64, 0x0040},  {"slot 3, block 2, entry 5", 3, 133, 0x0885},
      {"slot 5, block 15, entry 63", 5, 1023, 0x13FF}, {"slot 8, block 0, entry 1", 8, 1, 0x1C01},
      {"slot 8, last entry", 8, 1023, 0x1FFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(handleOf(c.slot, c.code), c.handle) << c.label;
    EXPECT_EQ(slotOfHandle(c.handle), c.slot) << c.label;
    EXPECT_EQ(codeOfHandle(c.handle), c.code) << c.label;
    // Carried in a wider integer, only the low 16 bits count.
    EXPECT_EQ(slotOfHandle(c.handle | 0x7FFF0000), c.slot) << c.label << ", wider";
    EXPECT_EQ(codeOfHandle(c.handle | 0x7FFF0000), c.code) << c.label << ", wider";
  }
}

using KvtpioNoSection = KvtpioTest;

TEST_F(KvtpioNoSection, HandleEightThousandHexNamesNoSection) {
  // Its low bits read as slot 1, entry 0: that section must not be touched.
  const std::string path = at("one.spp");
  writeProject(path, {version(kStatusSection), version(kStatusSection)});
  const int slot = open(path);
  ASSERT_EQ(slot, 1);
  // A full copy of the entry, compared at the end to show that none of the calls below reached it.
  const SectionEntry first = entry(handleOf(1, 0));

  EXPECT_FALSE(store_.sectionEntry(0x8000).has_value()) << "no section";
  EXPECT_FALSE(store_.sectionEntry(0x18000).has_value()) << "no section in a wider integer";
  // Only the low sixteen bits count: 0x10000 leaves 0 and so names slot 1, entry 0, while 0x18000
  // above leaves 0x8000 and names no section.
  ASSERT_TRUE(store_.sectionEntry(0x10000).has_value()) << "slot 1, entry 0 in a wider integer";
  EXPECT_EQ(store_.sectionEntry(0x10000)->info.title, "Version 0");
  EXPECT_EQ(store_.sideState(0x8000), nullptr) << "no side state";
  EXPECT_EQ(store_.markSection(0x8000, 0, true), 0) << "nothing marked";
  (void)store_.removeSection(0x8000);
  (void)store_.stampSection(0x8000);
  (void)store_.setSectionFormatBits(0x8000, kOwnFont, true);
  EXPECT_NE(store_.ZopenSection(0x8000), kStoreOk) << "nothing to open";

  EXPECT_EQ(entry(handleOf(1, 0)), first) << "slot 1, entry 0 untouched";
  EXPECT_EQ(store_.sideState(handleOf(1, 0))->copyMark, 0) << "slot 1, entry 0 not marked";
  // kNotOpen proves that the failed ZopenSection did not open entry 0 in its place; resetSection
  // would have succeeded on an open section.
  EXPECT_EQ(store_.resetSection(handleOf(1, 0)), kNotOpen) << "slot 1, entry 0 not open";
  EXPECT_EQ(store_.projectChangeState(1), 0) << "nothing to save";
}

// ---- Slots ----------------------------------------------------------------------------

using KvtpioSlots = KvtpioTest;

TEST_F(KvtpioSlots, NinthProjectIsRefusedAndTheEightStayUntouched) {
  const std::string saved = at("saved.spp");
  writeProject(saved, {version(kStatusSection)});
  std::vector<std::string> paths;
  std::vector<std::size_t> sizes;
  for (int i = 1; i <= kSlotCount; ++i) {
    const int slot = store_.createProject(3, false, 1);
    ASSERT_EQ(slot, i) << "lowest free slot";
    SectionInfo info = sectionInfo(kStatusSection);
    info.title = "Project " + std::to_string(i);
    // The first section of each project gets code 0, so the handles differ by slot alone. Title
    // and text carry the slot number, which lets the checks below notice two projects that were
    // mixed up.
    ASSERT_EQ(store_.addSectionBuffer(slot, info, "text of project " + std::to_string(i), "n"), handleOf(slot, 0));
    paths.push_back(store_.file(slot)->path());
    sizes.push_back(readAll(paths.back()).size());
  }
  ASSERT_EQ(filesStarting("prj").size(), 8u);

  EXPECT_EQ(store_.createProject(3, false, 1), kNoFreeSlot) << "create a ninth";
  // Any value that is not a slot will do; the test looks only at the result code and at the files,
  // not at what the failed call leaves here.
  int slot = 77;
  EXPECT_EQ(store_.openAndLoadProject(saved, 2, slot), kNoFreeSlot) << "open a ninth";
  EXPECT_EQ(filesStarting("prj").size(), 8u) << "no file made for the refused project";

  // Path, file size, title and text are compared after both refusals, so a refused call that
  // reused one of the eight slots would show up.
  for (int i = 1; i <= kSlotCount; ++i) {
    const auto n = static_cast<std::size_t>(i - 1);
    ASSERT_TRUE(store_.slotInUse(i)) << "slot " << i;
    EXPECT_EQ(store_.file(i)->path(), paths[n]) << "slot " << i;
    EXPECT_EQ(readAll(paths[n]).size(), sizes[n]) << "slot " << i;
    EXPECT_EQ(entry(handleOf(i, 0)).info.title, "Project " + std::to_string(i)) << "slot " << i;
    EXPECT_EQ(text(handleOf(i, 0)), "text of project " + std::to_string(i)) << "slot " << i;
  }

  // Freed slots are taken again lowest first.
  ASSERT_EQ(store_.closeProject(6), kStoreOk);
  ASSERT_EQ(store_.closeProject(3), kStoreOk);
  EXPECT_EQ(store_.createProject(3, false, 1), 3);
  EXPECT_EQ(store_.openAndLoadProject(saved, 2, slot), kStoreOk);
  EXPECT_EQ(slot, 6);
}

TEST_F(KvtpioSlots, SlotOutOfRangeOrNotInUseGivesMinus32) {
  const int used = store_.createProject(3, false, 1);
  ASSERT_EQ(used, 1);
  ASSERT_GE(store_.addSectionBuffer(used, sectionInfo(kStatusSection), "kept", ""), 0);
  const std::string usedPath = store_.file(used)->path();
  const Bytes before = readAll(usedPath);
  const SectionInfo info = sectionInfo(kStatusSection);
  const auto layout = layoutBytes(header::kRowStyle);

  // 0, 9 and -1 lie outside 1 to 8, while 2 and 8 are in range but hold no project. Both kinds
  // must give the same code.
  for (int bad : {0, 9, -1, 2, 8}) {
    const std::string label = "slot " + std::to_string(bad);
    struct Op {
      const char* name;
      std::function<int()> call;
    };
    // Kept as a table of calls so that one loop covers them for each bad slot. copySections is
    // listed twice, because either of its two slots can be the bad one while the other is in use.
    const Op ops[] = {
        {"closeProject", [&] { return store_.closeProject(bad); }},
        {"saveProject", [&] { return store_.saveProject(bad); }},
        {"saveAndCloseProject", [&] { return store_.saveAndCloseProject(bad); }},
        {"relinkProject", [&] { return store_.relinkProject(bad); }},
        {"addSectionBuffer", [&] { return store_.addSectionBuffer(bad, info, "text", ""); }},
        {"addSection", [&] { return store_.addSection(bad, info, samplePath(), ""); }},
        {"pushProjectFormat", [&] { return store_.pushProjectFormat(bad, 0x7C); }},
        {"clearMarks", [&] { return store_.clearMarks(bad); }},
        {"setProjectHeaderLayout", [&] { return store_.setProjectHeaderLayout(bad, layout); }},
        {"copySections into it", [&] { return store_.copySections(bad, used, 0); }},
        {"copySections from it", [&] { return store_.copySections(used, bad, 0); }},
        {"saveProjectAs", [&] { return store_.saveProjectAs(bad, at("target")); }},
    };
    for (const Op& op : ops) EXPECT_EQ(op.call(), kBadSlot) << label << ": " << op.name;
  }
  std::string path;
  // These two take a handle instead of a slot; handleOf(2, 0) is well formed but leads to a free
  // slot.
  EXPECT_EQ(store_.ZopenSection(handleOf(2, 0)), kBadSlot) << "open a section of a free slot";
  EXPECT_EQ(store_.openSectionToFile(handleOf(2, 0), path), kBadSlot) << "open to file, free slot";
  EXPECT_TRUE(filesStarting("KVT").empty()) << "no temporary section file";
  EXPECT_FALSE(exists(at("target.spp"))) << "no copy written";

  EXPECT_TRUE(store_.slotInUse(used));
  for (int s = 2; s <= kSlotCount; ++s) EXPECT_FALSE(store_.slotInUse(s)) << "slot " << s;
  // The whole file of slot 1 is compared, which also covers the two copySections calls where it
  // was the valid partner.
  EXPECT_EQ(readAll(usedPath), before) << "the project in use is untouched";
}

// ---- Projects --------------------------------------------------------------------------

using KvtpioProjects = KvtpioTest;

TEST_F(KvtpioProjects, CreateProjectMakesATemporaryPrjFileThatClosingDeletes) {
  struct Case {
    const char* label;
    bool french;
    int style;
  };
  // Language and header style differ between the two cases, so a value that was fixed in the store
  // instead of taken from the arguments would fail in one of them.
  const Case cases[] = {{"English, column style", false, 1}, {"French, row style", true, 2}};
  std::vector<std::string> paths;
  std::vector<int> slots;
  for (const Case& c : cases) {
    const int slot = store_.createProject(3, c.french, c.style);
    ASSERT_GE(slot, 1) << c.label;
    slots.push_back(slot);
    EXPECT_TRUE(store_.isNew(slot)) << c.label;
    const std::string path = store_.file(slot)->path();
    paths.push_back(path);
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(dir_)) << c.label << ": in the temporary folder";
    EXPECT_EQ(fs::path(path).filename().string().rfind("prj", 0), 0u) << c.label << ": " << path;
    EXPECT_EQ(fs::path(path).extension().string(), "") << c.label;
    const Bytes b = readAll(path);
    // A project without sections is the bare record of 672 bytes; the blocks after it come with
    // the first section.
    ASSERT_EQ(b.size(), kProjectRecordSize) << c.label << ": a project without sections";
    EXPECT_EQ(getU32(b.data() + kProjectGeneration), 3u) << c.label;
    EXPECT_EQ(b[kProjectLanguage], c.french ? 1 : 0) << c.label;
    EXPECT_EQ(b[kProjectHeaderStyle], c.style) << c.label;
    EXPECT_EQ(getText(b.data() + kProjectName, kProjectNameSize), "NewProject") << c.label;
    EXPECT_TRUE(projectRecordValid(std::span<const std::uint8_t, kProjectRecordSize>(b.data(), kProjectRecordSize)))
        << c.label;
    ASSERT_EQ(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "text", "n"), handleOf(slot, 0)) << c.label;
    // The section is in the file as soon as it is added, without a save. Other tests rely on this
    // when they show that closing cuts such additions off again.
    EXPECT_GT(readAll(path).size(), kProjectRecordSize) << c.label << ": sections go into the file";
  }
  EXPECT_NE(paths[0], paths[1]) << "each project its own file";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(store_.closeProject(slots[i]), kStoreOk) << cases[i].label;
    EXPECT_FALSE(exists(paths[i])) << cases[i].label << ": deleted on closing";
    EXPECT_FALSE(store_.slotInUse(slots[i])) << cases[i].label;
  }
  // After closing, the slot number is stale and must be refused like one that was never used.
  EXPECT_EQ(store_.closeProject(slots[0]), kBadSlot) << "closed twice";
}

TEST_F(KvtpioProjects, WithoutATemporaryFolderNothingIsCreatedOrOpenedToAFile) {
  // The project is made before TMP is changed, so that a section exists when the temporary folder
  // goes missing.
  const int slot = store_.createProject(3, false, 1);
  ASSERT_EQ(slot, 1);
  const int h = store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "text", "");
  ASSERT_GE(h, 0);
  ::setenv("TMP", at("missing").c_str(), 1);

  EXPECT_EQ(store_.createProject(3, false, 1), kOpenFailed) << "new project";
  for (int s = 2; s <= kSlotCount; ++s) EXPECT_FALSE(store_.slotInUse(s)) << "slot " << s;
  std::string path;
  const int rc = store_.openSectionToFile(h, path);
  // Either code will do: the failure may come from choosing a name or from creating the file.
  EXPECT_TRUE(rc == kNoTempName || rc == kOpenFailed) << "section to a file: " << rc;
  // The failed call must take back the open state. Otherwise the section could neither be opened
  // again nor closed, and the next line would give kAlreadyOpen.
  EXPECT_EQ(store_.resetSection(h), kNotOpen) << "the section is not left open";
  EXPECT_EQ(store_.ZopenSection(h), kStoreOk) << "and opens in memory";
}

TEST_F(KvtpioProjects, OpenProjectFileFailureLeavesTheSlotFree) {
  const Record valid = newProjectRecord(false, 1);
  const Bytes record(valid.begin(), valid.end());
  Bytes badTrailer = record;
  // The last byte of the 672-byte record, inside the trailer at 668 to 671. The length is right,
  // so only a check of the trailer can refuse this file.
  badTrailer[671] = 't';
  struct Case {
    const char* label;
    // No value and an empty vector are different cases: a missing file gives kFileMissing, an
    // empty one kShortRead.
    std::optional<Bytes> content;  // none: the file does not exist
    int code;
  };
  const Case cases[] = {
      {"missing file", std::nullopt, kFileMissing},
      {"empty file", Bytes{}, kShortRead},
      {"100 bytes", Bytes(100, 'x'), kShortRead},
      {"one byte short of a project record", Bytes(record.begin(), record.end() - 1), kShortRead},
      {"project record of zeros", Bytes(672, 0), kBadRecord},
      {"trailer damaged", badTrailer, kBadRecord},
  };
  ASSERT_EQ(store_.createProject(3, false, 1), 1) << "slot 1 taken, so a failing open would take slot 2";
  for (const Case& c : cases) {
    // The position in the table serves as a file name of its own for each case, so no case finds
    // what an earlier one left.
    const std::string path = at(std::string("case_") + std::to_string(&c - cases) + ".spp");
    if (c.content) writeBytes(path, *c.content);
    int slot = 0;
    EXPECT_EQ(store_.openProjectFile(path, 2, slot), c.code) << c.label;
    for (int s = 2; s <= kSlotCount; ++s) EXPECT_FALSE(store_.slotInUse(s)) << c.label << ", slot " << s;
    // A refused file must not be repaired, shortened or extended; for the missing one, opening
    // must not create it.
    if (c.content) {
      EXPECT_EQ(readAll(path), *c.content) << c.label << ": file left as it was";
    } else {
      EXPECT_FALSE(exists(path)) << c.label << ": not created";
    }
  }
  EXPECT_EQ(store_.createProject(3, false, 1), 2) << "slot 2 still free";
}

// Opening checks the project record only; loading reads the sections. A
// broken section-table chain keeps what was read; any other fault found
// while loading frees the slot.
TEST_F(KvtpioProjects, LoadProjectReadsTheSectionsOpenedBefore) {
  const std::string path = at("load.spp");
  writeProject(path, {version(kStatusSection), version(kStatusEdited, 0)});
  const Bytes good = readAll(path);
  int slot = 0;
  // The record has been checked but no section read. slotInUse is already true, so the slot cannot
  // be given to another project, while file() stays null and the other calls answer kBadSlot.
  ASSERT_EQ(store_.openProjectFile(path, 2, slot), kStoreOk);
  // Until it is loaded, the project takes nothing but loading and closing:
  // saving or copying it would write a project without its sections.
  EXPECT_TRUE(store_.slotInUse(slot));
  EXPECT_EQ(store_.file(slot), nullptr);
  EXPECT_EQ(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "new\r\n", "n"), kBadSlot);
  EXPECT_EQ(store_.saveProjectAs(slot, path), kBadSlot);
  EXPECT_EQ(store_.saveProject(slot), kBadSlot);
  EXPECT_EQ(store_.findFirstSection(slot, true, SectionFilter{}), kNoSection);
  EXPECT_EQ(readAll(path), good) << "the file untouched";
  ASSERT_EQ(store_.loadProject(slot), kStoreOk);
  EXPECT_EQ(store_.file(slot)->totalEntries(), 2);
  // Version 1 was saved from version 0, so the newest of the chain is 1. The value is there only
  // after loading, when the links are worked out.
  EXPECT_EQ(basecode(handleOf(slot, 0)), 1) << "version links built";
  EXPECT_EQ(text(handleOf(slot, 1)), textOf(1));
  // Loading again after an unsaved append keeps the saved length: closing
  // still cuts the append off. An open section stops a second load.
  ASSERT_EQ(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "unsaved\r\n", "u"), 2);
  ASSERT_EQ(store_.loadProject(slot), kStoreOk);
  EXPECT_EQ(store_.file(slot)->totalEntries(), 2) << "the unsaved entry was never written";
  ASSERT_EQ(store_.ZopenSection(handleOf(slot, 0)), kStoreOk);
  // A second load would replace the entries under an open section, so it is refused until the
  // section is closed.
  EXPECT_EQ(store_.loadProject(slot), kAlreadyOpen);
  ASSERT_EQ(store_.closeProject(slot), kStoreOk);
  EXPECT_EQ(readAll(path), good) << "closed without saving: as last saved";
  EXPECT_EQ(store_.loadProject(slot), kBadSlot);

  struct Case {
    const char* label;
    // Takes the good bytes and spoils them after openProjectFile has accepted the record, so that
    // the error can only come from loading.
    std::function<void(Bytes&)> damage;  // done between opening and loading
    int code;
    int entries;  // -1: the slot is freed
  };
  const Case cases[] = {
      {"section-table block head", [](Bytes& b) { b[kBlock0] = 'X'; }, kPartlyRead, 0},
      {"event block head", [](Bytes& b) { b[672] = 'X'; }, kBadRecord, -1},
      {"file cut to a part of its record", [](Bytes& b) { b.resize(100); }, kShortRead, -1},
  };
  for (const Case& c : cases) {
    writeBytes(path, good);
    ASSERT_EQ(store_.openProjectFile(path, 2, slot), kStoreOk) << c.label;
    // Each case starts from a fresh copy of the good bytes, so damages do not add up.
    Bytes damaged = good;
    c.damage(damaged);
    writeBytes(path, damaged);
    EXPECT_EQ(store_.loadProject(slot), c.code) << c.label;
    EXPECT_EQ(store_.slotInUse(slot), c.entries >= 0) << c.label;
    if (c.entries >= 0) {
      EXPECT_EQ(store_.file(slot)->totalEntries(), c.entries) << c.label;
      ASSERT_EQ(store_.closeProject(slot), kStoreOk) << c.label;
    }
  }
}

TEST_F(KvtpioProjects, LockedProjectIsRefusedInModeOneAndNeverSavedInPlace) {
  const std::string path = at("locked.spp");
  writeProject(path, {version(kStatusSection)}, [](Record& r) { r[kProjectLocked] = 1; });
  const Bytes original = readAll(path);

  int slot = 0;
  EXPECT_EQ(store_.openAndLoadProject(path, 1, slot), kReadOnly) << "mode 1";
  for (int s = 1; s <= kSlotCount; ++s) EXPECT_FALSE(store_.slotInUse(s)) << "mode 1, slot " << s;

  ASSERT_EQ(store_.openAndLoadProject(path, 2, slot), kStoreOk) << "mode 2 opens it";
  ASSERT_TRUE(store_.slotInUse(slot));
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "late", ""), 0);
  ASSERT_EQ(store_.removeSection(handleOf(slot, 0)), kStoreOk);
  EXPECT_EQ(store_.saveProject(slot), kReadOnly) << "saving a locked project fails, writing nothing";
  EXPECT_TRUE(store_.slotInUse(slot)) << "the project stays open";
  EXPECT_EQ(store_.closeProject(slot), kStoreOk);
  EXPECT_EQ(readAll(path), original) << "its changes are discarded";

  // Saving and closing discards them too.
  ASSERT_EQ(store_.openAndLoadProject(path, 2, slot), kStoreOk);
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "late", ""), 0);
  ASSERT_EQ(store_.removeSection(handleOf(slot, 0)), kStoreOk);
  EXPECT_EQ(store_.saveAndCloseProject(slot), kReadOnly);
  EXPECT_FALSE(store_.slotInUse(slot));
  slot = open(path);
  EXPECT_EQ(store_.file(slot)->totalEntries(), 1) << "reopened after save and close";
  EXPECT_FALSE(entry(handleOf(slot, 0)).removed()) << "reopened after save and close";
}

TEST_F(KvtpioProjects, SaveChecksTheStoredRecordFirst) {
  const std::string path = at("overwritten.spp");
  writeProject(path, {version(kStatusSection)});
  const int slot = open(path);
  // Two kinds of change are pending, a new section and a changed project record. The second makes
  // the save want to write over the record that is damaged below.
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "late", ""), 0);
  ASSERT_EQ(store_.setProjectHeaderLayout(slot, layoutBytes(header::kRowStyle)), kStoreOk);
  // Something else writes over the project record.
  Bytes b = readAll(path);
  b[0] = 'X';
  writeBytes(path, b);

  // The save reads the stored record before writing and stops on the bad one. Since the project
  // can no longer be kept in step with its file, the slot is freed instead of being left open.
  EXPECT_EQ(store_.saveProject(slot), kBadRecord);
  EXPECT_FALSE(store_.slotInUse(slot)) << "the slot is freed";
  EXPECT_EQ(readAll(path)[0], 'X') << "the project record was not written over";
}

TEST_F(KvtpioProjects, ClosingWithoutSavingReturnsTheFileToItsLastSavedBytes) {
  const std::string path = at("tower.spp");
  writeProject(path, {version(kStatusSection), version(kStatusEdited)});
  const Bytes original = readAll(path);

  int slot = open(path);
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "one", "a"), 0);
  ASSERT_GE(store_.addSection(slot, sectionInfo(kStatusMaster), samplePath(), samplePath()), 0);
  // With the two saved sections and the two just added, these make 74 entries. That is more than
  // the 64 of one block, so closing must also take away a whole block that was added.
  for (int i = 0; i < 70; ++i) {  // into a second section-table block
    ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "more", ""), 0) << i;
  }
  // The last changes concern parts that exist already: an entry, the layout and the format.
  // Cutting the file to its old length would not undo these, so they must not have been written
  // before a save.
  ASSERT_EQ(store_.removeSection(handleOf(slot, 0)), kStoreOk);
  ASSERT_EQ(store_.setProjectHeaderLayout(slot, layoutBytes(header::kRowStyle)), kStoreOk);
  ASSERT_EQ(store_.pushProjectFormat(slot, 0x7C), kStoreOk);
  EXPECT_GT(readAll(path).size(), original.size());
  EXPECT_EQ(store_.closeProject(slot), kStoreOk);
  EXPECT_EQ(readAll(path), original) << "never saved";

  slot = open(path);
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "saved", ""), 0);
  ASSERT_EQ(store_.saveProject(slot), kStoreOk);
  // From here on the bytes after the save are the state to return to, no longer those from the
  // first opening.
  const Bytes saved = readAll(path);
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "late", ""), 0);
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "later", ""), 0);
  ASSERT_EQ(store_.removeSection(handleOf(slot, 1)), kStoreOk);
  EXPECT_EQ(store_.closeProject(slot), kStoreOk);
  EXPECT_EQ(readAll(path), saved) << "saved once, then changed";

  slot = open(path);
  // Three entries are the two original ones and the one that was saved. "late" and "later" were
  // appended after the save and are cut off.
  EXPECT_EQ(store_.file(slot)->totalEntries(), 3);
  EXPECT_FALSE(entry(handleOf(slot, 1)).removed());
  EXPECT_EQ(text(handleOf(slot, 2)), "saved");
}

TEST_F(KvtpioProjects, ChangeStateTellsWhatTheNextSaveWrites) {
  const std::string path = at("state.spp");
  writeProject(path, {version(kStatusSection)});
  const int slot = open(path);
  const auto row = layoutBytes(header::kRowStyle);
  struct Step {
    const char* label;
    std::function<int()> action;  // returns the action's result, expected >= 0
    int state;
  };
  // The steps run in order and build on each other, which is why a save stands between two
  // changes. State 0 means nothing to save, 1 the project record only, and 2 at least one
  // section-table block.
  const Step steps[] = {
      {"just opened", [] { return 0; }, 0},
      {"project header layout set", [&] { return store_.setProjectHeaderLayout(slot, row); }, 1},
      {"saved", [&] { return store_.saveProject(slot); }, 0},
      {"the same layout again", [&] { return store_.setProjectHeaderLayout(slot, row); }, 0},
      {"section added", [&] { return store_.addSectionBuffer(slot, sectionInfo(3), "t", ""); }, 2},
      {"saved after adding", [&] { return store_.saveProject(slot); }, 0},
      {"section removed", [&] { return store_.removeSection(handleOf(slot, 0)); }, 2},
      {"saved after removing", [&] { return store_.saveProject(slot); }, 0},
      {"format bits set", [&] { return store_.setSectionFormatBits(handleOf(slot, 1), kOwnFont, true); }, 2},
      {"saved after the format bits", [&] { return store_.saveProject(slot); }, 0},
  };
  for (const Step& s : steps) {
    // addSectionBuffer returns a handle and the others a result code; for both, a negative value
    // means failure.
    EXPECT_GE(s.action(), 0) << s.label;
    EXPECT_EQ(store_.projectChangeState(slot), s.state) << s.label;
  }
}

// ---- Adding sections ----------------------------------------------------------------

using KvtpioAdd = KvtpioTest;

TEST_F(KvtpioAdd, EmptyTextOrEmptyFileIsRefused) {
  const int slot = store_.createProject(3, false, 1);
  ASSERT_EQ(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "first", ""), handleOf(slot, 0));
  // The end of the data is noted after one good section, so a refused one that left a chunk or
  // part of one behind would move it.
  const std::uint64_t end = store_.file(slot)->writePosition();
  const std::string empty = at("empty.txt");
  writeAll(empty, "");

  EXPECT_EQ(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "", "name"), kShortRead) << "empty text";
  EXPECT_EQ(store_.addSection(slot, sectionInfo(kStatusSection), empty, "name"), kShortRead) << "empty file";
  EXPECT_EQ(store_.file(slot)->writePosition(), end) << "nothing appended";
  EXPECT_EQ(store_.file(slot)->totalEntries(), 1) << "no entry used";
  EXPECT_EQ(readAll(store_.file(slot)->path()).size(), end);
  // Code 1 shows that the two refusals used up no entry.
  EXPECT_EQ(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "second", ""), handleOf(slot, 1));
}

TEST_F(KvtpioAdd, FromAFileTakesItsModificationTimeAndClearsOwnMarksOfPlainStatuses) {
  const int slot = store_.createProject(3, false, 1);
  const std::string source = at("01355.txt");
  const std::string body = "Section 01355\r\nCONCRETE\r\n\r\nPART 1  GENERAL\r\n";
  writeAll(source, body);
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so this is 7 June 2005, 08:09:10. With tm_isdst
  // at -1, mktime works out daylight saving itself, and the local time read back from the file is
  // the same on any machine.
  tm.tm_year = 2005 - 1900;
  tm.tm_mon = 5;
  tm.tm_mday = 7;
  tm.tm_hour = 8;
  tm.tm_min = 9;
  tm.tm_sec = 10;
  tm.tm_isdst = -1;
  const std::time_t when = std::mktime(&tm);
  struct timeval times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimes(source.c_str(), times), 0);

  ParagraphFormat own = defaultParagraphFormat();
  own.flags = 0xFF;  // every own-value mark, French, layout option, valid
  own.font = "Arial";
  struct Case {
    const char* label;
    std::uint32_t status;
    std::uint8_t flags;
  };
  // The own-value marks are the bits 0x7C. Clearing them in 0xFF leaves 0x83 for Master, Imported
  // and Section, while Filtered, Edited and External keep 0xFF. The values themselves, such as the
  // font, stay in both groups; only the claim that they are the section's own goes.
  const Case cases[] = {
      {"Master", kStatusMaster, 0x83},     {"Imported", kStatusImported, 0x83}, {"Section", kStatusSection, 0x83},
      {"Filtered", kStatusFiltered, 0xFF}, {"Edited", kStatusEdited, 0xFF},     {"External", kStatusExternal, 0xFF},
  };
  for (const Case& c : cases) {
    SectionInfo info = sectionInfo(c.status);
    // A date that differs from the file's, so the check below can tell that addSection replaced
    // it.
    info.versionDate = "1999/01/01";
    info.versionTime = "01:02:03";
    const int h = store_.addSection(slot, info, source, "C:\\Work\\01355.txt", &own);
    ASSERT_GE(h, 0) << c.label;
    const SectionEntry e = entry(h);
    EXPECT_EQ(e.info.versionDate, "2005/06/07") << c.label << ": the file's modification date";
    EXPECT_EQ(e.info.versionTime, "08:09:10") << c.label << ": the file's modification time";
    EXPECT_EQ(e.format.flags, c.flags) << c.label;
    EXPECT_EQ(e.format.font, "Arial") << c.label << ": the format's values are kept";
    EXPECT_EQ(e.info.status, c.status) << c.label;
    EXPECT_EQ(text(h), body) << c.label;
    std::string name;
    EXPECT_EQ(store_.readSectionSource(h, name), kStoreOk) << c.label;
    EXPECT_EQ(name, "C:\\Work\\01355.txt") << c.label;
  }

  // Text given directly keeps the marks and the given date.
  SectionInfo info = sectionInfo(kStatusMaster);
  const int h = store_.addSectionBuffer(slot, info, body, "", &own);
  ASSERT_GE(h, 0);
  EXPECT_EQ(entry(h).format.flags, 0xFF) << "text given directly";
  EXPECT_EQ(entry(h).info.versionDate, "2006/03/14") << "text given directly";
}

// ---- Finding sections -----------------------------------------------------------------

using KvtpioFilters = KvtpioTest;

FilterRule rule(std::uint32_t role, std::uint32_t kind, std::uint32_t status, std::uint8_t selection = 255,
                std::uint8_t mask = 0, std::uint8_t values = 0) {
  // Kind 8, status 9 and selection 255 let everything through: rule(0, 8, 4) asks for status 4 in
  // any kind, and rule(0, 1, 9) for kind 1 in any status. With mask 0 the defined bits are not
  // looked at. The role has no such value and must match.
  FilterRule r;
  r.role = role;
  r.sourceKind = kind;
  r.status = status;
  r.selection = selection;
  r.mask = mask;
  r.values = values;
  return r;
}

std::vector<int> findAll(const KVTPIO& store, int slot, bool skipRemoved, const SectionFilter& filter) {
  std::vector<int> codes;
  int h = store.findFirstSection(slot, skipRemoved, filter);
  // The guard bounds the walk, so a findNextSection that went in circles would fail the comparison
  // instead of hanging the test.
  for (int guard = 0; h != kNoSection && guard <= kMaxEntries; ++guard) {
    // A walk that strays into another project adds -1, which no expected list contains.
    if (slotOfHandle(h) != slot) {
      codes.push_back(-1);
      break;
    }
    codes.push_back(codeOfHandle(h));
    h = store.findNextSection(h, skipRemoved, filter);
  }
  return codes;
}

class KvtpioFilterProject : public KvtpioTest {
 protected:
  void SetUp() override {
    KvtpioTest::SetUp();
    slot_ = store_.createProject(3, false, 1);
    ASSERT_EQ(slot_, 1);
    // One row is one section, and its position is its code, as the store gives codes in the order
    // of adding. The rows differ so that each filter field can pick some of them out.
    struct Add {
      std::uint32_t role, kind, status;
      std::uint8_t selection, mask, values;
      bool removed;
    };
    const Add adds[] = {
        {kRoleOrdinary, kSourceSectionText, kStatusMaster, 0, 0, 0, false},        // 0 plain master
        {kRoleLocTop, kSourceSectionText, kStatusLocFile, 0, 0, 0, false},         // 1 List of Contents top
        {kRoleOrdinary, kSourceSgmlMaster, kStatusMaster, 1, 0, 0, false},         // 2 SGML master
        {kRoleOrdinary, kSourceSectionText, kStatusEdited, 2, 0x05, 0x04, false},  // 3 edited
        {kRoleOrdinary, kSourceExternal, kStatusExternal, 5, 0x02, 0x02, false},   // 4 external document
        {kRoleExternalEntry, kSourceSectionText, kStatusExternal, 0, 0, 0, false}, // 5 external entry
        {kRoleOrdinary, kSourceSectionText, kStatusSection, 0, 0, 0, true},        // 6 removed section
        {kRoleLocBottom, kSourceSectionText, kStatusLocFile, 0, 0, 0, true},       // 7 removed bottom file
    };
    for (const Add& a : adds) {
      SectionInfo info = sectionInfo(a.status, a.kind, a.role);
      info.selectionBits = a.selection;
      info.definedMask = a.mask;
      info.definedBits = a.values;
      const int h = store_.addSectionBuffer(slot_, info, "text", "");
      ASSERT_GE(h, 0);
      if (a.removed) {
        // Removing comes after adding, since a section has to exist before it can be stamped. It
        // keeps its code and stays in the table, so later rows are not renumbered.
        ASSERT_EQ(store_.removeSection(h), kStoreOk);
      }
    }
  }
  int slot_ = 0;
};

TEST_F(KvtpioFilterProject, RulesSelectSectionsInBlockOrder) {
  using R = std::vector<FilterRule>;
  struct Case {
    const char* label;
    R rules;
    bool skipRemoved;
    std::vector<int> codes;
  };
  // Selection matches when a bit is shared: 6 finds bits 2 and 5, in rows 3 and 4. Mask 0x06 with
  // value 0x02 compares only bits that both sides define. In row 3 that is bit 2, set where the
  // rule wants it clear; in row 4 it is bit 1, set as wanted, so only 4 is found. A row that
  // defines none of the bits asked for does not match.
  const std::vector<Case> cases = {
      {"default rule: every ordinary section", R{FilterRule{}}, false, {0, 2, 3, 4, 6}},
      {"default rule, removed skipped", R{FilterRule{}}, true, {0, 2, 3, 4}},
      {"status 4", R{rule(0, 8, 4)}, false, {3}},
      {"status 3", R{rule(0, 8, 3)}, false, {6}},
      {"status 3, removed skipped", R{rule(0, 8, 3)}, true, {}},
      {"source kind SGML master", R{rule(0, 1, 9)}, false, {2}},
      {"source kind 5 and status 7", R{rule(0, 5, 7)}, false, {4}},
      {"source kind 5 and status 4", R{rule(0, 5, 4)}, false, {}},
      {"selection bit 0", R{rule(0, 8, 9, 1)}, false, {2, 4}},
      {"selection bits 1 and 2", R{rule(0, 8, 9, 6)}, false, {3, 4}},
      {"selection 0 has no bit in common", R{rule(0, 8, 9, 0)}, false, {}},
      {"mask bit 2 set", R{rule(0, 8, 9, 255, 0x04, 0x04)}, false, {3}},
      {"mask bit 2 clear", R{rule(0, 8, 9, 255, 0x04, 0x00)}, false, {}},
      {"mask bit 0 clear, defined only in one", R{rule(0, 8, 9, 255, 0x01, 0x00)}, false, {3}},
      {"mask bits 1 and 2, value bit 1", R{rule(0, 8, 9, 255, 0x06, 0x02)}, false, {4}},
      {"mask bits 1 and 2, both values set", R{rule(0, 8, 9, 255, 0x06, 0x06)}, false, {3, 4}},
      {"mask and selection together", R{rule(0, 8, 9, 1, 0x06, 0x06)}, false, {4}},
      {"role 1", R{rule(1, 8, 9)}, false, {1}},
      {"role 2", R{rule(2, 8, 9)}, false, {7}},
      {"role 2, removed skipped", R{rule(2, 8, 9)}, true, {}},
      {"two rules", R{rule(0, 8, 4), rule(0, 1, 9)}, false, {2, 3}},
      {"four rules", R{rule(1, 8, 9), rule(3, 8, 9), rule(0, 8, 4), rule(0, 1, 9)}, false, {1, 2, 3, 5}},
      {"four rules, one matching nothing", R{rule(0, 8, 5), rule(0, 8, 5), rule(0, 8, 5), rule(3, 8, 7)}, false,
       {5}},
  };
  for (const Case& c : cases) {
    SectionFilter f;
    f.rules = c.rules;
    // With several rules one match is enough, and the result follows the order of the table, not
    // of the rules: four rules for roles 1, 3 and 0 give 1, 2, 3, 5.
    EXPECT_EQ(findAll(store_, slot_, c.skipRemoved, f), c.codes) << c.label;
  }
}

TEST_F(KvtpioFilterProject, FindSectionByRoleGivesTheFirstPresentOne) {
  struct Case {
    const char* label;
    std::uint32_t role;
    int handle;
  };
  const Case cases[] = {
      {"ordinary", kRoleOrdinary, handleOf(1, 0)},
      {"List of Contents top", kRoleLocTop, handleOf(1, 1)},
      {"List of Contents bottom, only removed", kRoleLocBottom, kNoSection},
      {"external entry", kRoleExternalEntry, handleOf(1, 5)},
      {"no such role", 9, kNoSection},
  };
  for (const Case& c : cases) EXPECT_EQ(store_.findSectionByRole(slot_, c.role), c.handle) << c.label;
  ASSERT_EQ(store_.removeSection(handleOf(1, 0)), kStoreOk);
  EXPECT_EQ(store_.findSectionByRole(slot_, kRoleOrdinary), handleOf(1, 2)) << "first ordinary one removed";
}

TEST_F(KvtpioFilters, DefaultRuleWalksAcrossSectionTableBlocks) {
  const int slot = store_.createProject(3, false, 1);
  ASSERT_EQ(slot, 1);
  ASSERT_EQ(store_.createProject(3, false, 1), 2);
  std::vector<int> expected;
  // 70 sections fill the first block of 64 and start a second. The sections whose number ends in 3
  // get another role; 63 is the last entry of the first block, so a match right at the border is
  // covered.
  for (int i = 0; i < 70; ++i) {
    const std::uint32_t role = i % 10 == 3 ? kRoleLocTop : kRoleOrdinary;
    ASSERT_EQ(store_.addSectionBuffer(slot, sectionInfo(kStatusSection, 0, role), "t", ""), handleOf(slot, i));
    if (role == kRoleOrdinary) expected.push_back(i);
  }
  // A second project holds sections too; the walk stays in its own.
  ASSERT_GE(store_.addSectionBuffer(2, sectionInfo(kStatusSection), "other", ""), 0);
  EXPECT_EQ(findAll(store_, slot, true, SectionFilter{}), expected);
  SectionFilter top;
  top.rules = {rule(1, 8, 9)};
  EXPECT_EQ(findAll(store_, slot, true, top), (std::vector<int>{3, 13, 23, 33, 43, 53, 63}));
  EXPECT_EQ(findAll(store_, 2, false, SectionFilter{}), (std::vector<int>{0}));
  const int empty = store_.createProject(3, false, 1);
  EXPECT_EQ(store_.findFirstSection(empty, false, SectionFilter{}), kNoSection) << "project without sections";
}

// ---- Removing, stamping, restoring ------------------------------------------------------

using KvtpioRemove = KvtpioTest;

TEST_F(KvtpioRemove, RemoveStampsOnceLeavesMastersAndRefusesOpenSections) {
  const int slot = store_.createProject(3, false, 1);
  const int edited = store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "edited", "");
  const int other = store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "other", "");
  const int master = store_.addSectionBuffer(slot, sectionInfo(kStatusMaster, kSourceSgmlMaster), "<sgml>", "");
  const int opened = store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "opened", "");
  ASSERT_GE(opened, 0);
  ASSERT_EQ(store_.saveProject(slot), kStoreOk);

  // The date is taken before and after the call, so the check also holds when midnight falls in
  // between.
  const std::string before = stampDate();
  // Status 8 is an instruction to leave the status alone and is not stored, as the next checks
  // show.
  EXPECT_EQ(store_.removeSection(edited, 8), kStoreOk) << "status 8 keeps the status";
  SectionEntry e = entry(edited);
  EXPECT_TRUE(e.removed());
  EXPECT_EQ(e.info.status, kStatusEdited);
  EXPECT_TRUE(looksLikeDate(e.removalDate)) << e.removalDate;
  EXPECT_TRUE(looksLikeTime(e.removalTime)) << e.removalTime;
  EXPECT_TRUE(e.removalDate == before || e.removalDate == stampDate()) << "stamped today: " << e.removalDate;
  EXPECT_EQ(store_.projectChangeState(slot), 2);

  EXPECT_EQ(store_.removeSection(other, kStatusSection), kStoreOk) << "with a new status";
  EXPECT_EQ(entry(other).info.status, kStatusSection);
  EXPECT_TRUE(entry(other).removed());

  // The refusal must come before anything is written. The second attempt carries a new status,
  // which would show in the entry.
  const SectionEntry stamped = entry(edited);
  EXPECT_EQ(store_.removeSection(edited, 8), kAlreadyRemoved) << "twice";
  EXPECT_EQ(store_.removeSection(edited, kStatusFiltered), kAlreadyRemoved) << "twice, with a new status";
  EXPECT_EQ(entry(edited), stamped) << "the second removal changes nothing";

  const SectionEntry masterBefore = entry(master);
  // The call answers kStoreOk although it does nothing, so a caller that removes a whole chain
  // need not treat its master specially.
  EXPECT_EQ(store_.removeSection(master, kStatusEdited), kStoreOk) << "SGML master";
  EXPECT_EQ(entry(master), masterBefore) << "SGML master stays as it is";

  ASSERT_EQ(store_.ZopenSection(opened), kStoreOk);
  // A section being edited keeps its entry as it is until it is stored or reset; afterwards the
  // same call succeeds.
  EXPECT_EQ(store_.removeSection(opened, 8), kAlreadyOpen) << "open section";
  EXPECT_FALSE(entry(opened).removed()) << "open section";
  ASSERT_EQ(store_.resetSection(opened), kStoreOk);
  EXPECT_EQ(store_.removeSection(opened, 8), kStoreOk) << "after it was closed";
}

TEST_F(KvtpioRemove, StampMakesANewestFilteredVersionInvalid) {
  const std::string path = at("stamp.spp");
  writeProject(path, {
                         version(kStatusFiltered),                           // 0 alone
                         version(kStatusFiltered),                           // 1 has a later version
                         version(kStatusEdited, 1),                          // 2 saved from 1
                         version(kStatusMaster, -1, false, kSourceSgmlMaster),  // 3 SGML master
                         version(kStatusFiltered, 3),                        // 4 newest, filtered from 3
                         version(kStatusSection),                            // 5 plain
                         version(kStatusFiltered, -1, true),                 // 6 already removed
                     });
  const int slot = open(path);
  struct Case {
    const char* label;
    int code;
    std::uint32_t status;
    const char* removalDate;  // null: today's
  };
  // A Filtered version turns Invalid only when nothing was saved from it: version 1 keeps its
  // status because version 2 links to it. The SGML master does get a stamp here, whereas
  // removeSection leaves masters alone.
  const Case cases[] = {
      {"Filtered, alone", 0, kStatusInvalid, nullptr},
      {"Filtered, with a later version", 1, kStatusFiltered, nullptr},
      {"Filtered, newest of its chain", 4, kStatusInvalid, nullptr},
      {"SGML master", 3, kStatusMaster, nullptr},
      {"Section", 5, kStatusSection, nullptr},
      {"Filtered, already removed", 6, kStatusFiltered, "2006/04/01"},
  };
  const std::string today = stampDate();
  for (const Case& c : cases) {
    EXPECT_EQ(store_.stampSection(handleOf(slot, c.code)), kStoreOk) << c.label;
    const SectionEntry e = entry(handleOf(slot, c.code));
    EXPECT_TRUE(e.removed()) << c.label;
    EXPECT_EQ(e.info.status, c.status) << c.label;
    if (c.removalDate != nullptr) {
      // An earlier stamp is kept, so stamping twice does not move the date of removal.
      EXPECT_EQ(e.removalDate, c.removalDate) << c.label << ": the first stamp stays";
    } else {
      EXPECT_TRUE(e.removalDate == today || e.removalDate == stampDate()) << c.label << ": " << e.removalDate;
    }
  }
}

TEST_F(KvtpioRemove, RestoreBringsBackARemovedVersionThatWasNotReplaced) {
  const std::string path = at("restore.spp");
  writeProject(path, {
                         version(kStatusEdited, -1, true),   // 0 removed, later version 1
                         version(kStatusEdited, 0),          // 1 saved from 0
                         version(kStatusInvalid, -1, true),  // 2 replaced
                         version(kStatusSection),            // 3 present
                         version(kStatusEdited, -1, true),   // 4 removed alone
                     });
  const int slot = open(path);
  // Copies taken before the calls, to compare the whole entries with afterwards.
  const SectionEntry replaced = entry(handleOf(slot, 2));
  const SectionEntry present = entry(handleOf(slot, 3));

  (void)store_.restoreSection(handleOf(slot, 2));
  EXPECT_EQ(entry(handleOf(slot, 2)), replaced) << "status 6 stays removed";
  (void)store_.restoreSection(handleOf(slot, 3));
  EXPECT_EQ(entry(handleOf(slot, 3)), present) << "a present version is left alone";
  // Both refused calls must leave the project clean, or the next save would rewrite a block for
  // nothing.
  EXPECT_EQ(store_.projectChangeState(slot), 0) << "nothing changed";

  EXPECT_EQ(store_.restoreSection(handleOf(slot, 4)), kStoreOk);
  EXPECT_FALSE(entry(handleOf(slot, 4)).removed()) << "removed alone";
  EXPECT_EQ(entry(handleOf(slot, 4)).info.status, kStatusEdited);
  EXPECT_EQ(store_.projectChangeState(slot), 2) << "block to rewrite";

  EXPECT_EQ(store_.restoreSection(handleOf(slot, 0)), kStoreOk);
  EXPECT_FALSE(entry(handleOf(slot, 0)).removed()) << "restored";
  // Version 1 was saved from version 0. With 0 back in use, two present versions would share one
  // chain, so the link of 1 is cut to 0, which means none.
  EXPECT_EQ(entry(handleOf(slot, 1)).previous, 0) << "its successor leaves the chain";
  int code = -1;
  EXPECT_FALSE(store_.previousVersion(handleOf(slot, 1), false, code)) << "successor without previous version";
  // With the link gone, version 0 stands alone. kUnassigned instead of 1 shows that the links were
  // worked out again at once, without a call of relinkProject.
  EXPECT_EQ(basecode(handleOf(slot, 0)), kUnassigned) << "links rebuilt";
  int working = -1;
  EXPECT_TRUE(store_.workingVersion(handleOf(slot, 0), working));
  EXPECT_EQ(working, 0) << "the restored version is worked on again";
}

// ---- Opening sections -------------------------------------------------------------------

using KvtpioOpen = KvtpioTest;

TEST_F(KvtpioOpen, ZopenSectionOpensOnceUntilReset) {
  const int slot = store_.createProject(3, false, 1);
  const std::string sample = readText(samplePath());
  const int h = store_.addSection(slot, sectionInfo(kStatusMaster), samplePath(), samplePath());
  ASSERT_GE(h, 0);
  const SectionEntry before = entry(h);

  ASSERT_EQ(store_.ZopenSection(h), kStoreOk);
  ASSERT_NE(store_.openText(h), nullptr);
  EXPECT_EQ(*store_.openText(h), withProjectCharSize(sample))
      << "text with its signature line, the project's character size merged in";
  // Opening in memory, opening to a file and reading the source name share one open state: after
  // the first, the others give kAlreadyOpen until the section is reset.
  std::string path, name;
  EXPECT_EQ(store_.ZopenSection(h), kAlreadyOpen) << "open again";
  EXPECT_EQ(store_.openSectionToFile(h, path), kAlreadyOpen) << "open to a file while open";
  EXPECT_EQ(store_.readSectionSource(h, name), kAlreadyOpen) << "read its source while open";
  EXPECT_TRUE(filesStarting("KVT").empty()) << "no temporary file for a refused open";

  EXPECT_EQ(store_.resetSection(h), kStoreOk);
  EXPECT_EQ(store_.openText(h), nullptr);
  // The merged character size went into the opened text only; the stored entry equals the copy
  // taken before.
  EXPECT_EQ(entry(h), before) << "reset changes nothing stored";
  EXPECT_EQ(store_.resetSection(h), kNotOpen) << "reset again";
  // The calls that end editing must refuse a section that is not open. Otherwise a second close
  // would store another version, which the count of entries below would show.
  EXPECT_EQ(store_.discardSection(h), kNotOpen) << "discard when not open";
  EXPECT_EQ(store_.closeSection(h, false, false), kNotOpen) << "store when not open";
  EXPECT_EQ(store_.zcloseSection(h, "replacement"), kNotOpen) << "store a text when not open";
  EXPECT_EQ(store_.file(slot)->totalEntries(), 1) << "nothing stored";

  ASSERT_EQ(store_.ZopenSection(h, {.dataOnly = true}), kStoreOk) << "data only";
  // With dataOnly the text is the stored data part without its signature line, so no project value
  // is merged in.
  EXPECT_EQ(*store_.openText(h), withoutSignatureLine(sample));
  EXPECT_EQ(store_.resetSection(h), kStoreOk);
}

TEST_F(KvtpioOpen, VersionWithoutDataCannotBeOpened) {
  const std::string path = at("nodata.spp");
  writeProject(path, {version(kStatusSection), version(kStatusSection)});
  Bytes b = readAll(path);
  // The field is found by adding the block's 384-byte head, one entry of 512 bytes for entry 0,
  // and 476 bytes within entry 1. That is file position 1648 + 384 + 512 + 476 = 3020.
  const std::uint64_t field = kBlock0 + 384 + 512 + 476;  // entry 1's chunk offset
  ASSERT_NE(getU32(b.data() + field), 0u);
  // Offset 0 marks a version without data. The ASSERT before it makes sure that the position held
  // a real offset.
  putU32(b.data() + field, 0);
  writeBytes(path, b);
  const int slot = open(path);
  std::string temp;
  EXPECT_EQ(store_.ZopenSection(handleOf(slot, 1)), kNoData);
  EXPECT_EQ(store_.openSectionToFile(handleOf(slot, 1), temp), kNoData);
  EXPECT_EQ(store_.resetSection(handleOf(slot, 1)), kNotOpen) << "not left open";
  EXPECT_TRUE(filesStarting("KVT").empty());
  // Opening the neighbour shows that only the one entry was changed and that the project itself is
  // sound.
  EXPECT_EQ(store_.ZopenSection(handleOf(slot, 0)), kStoreOk) << "the other version opens";
}

TEST_F(KvtpioOpen, OpenSectionToFileWritesTheTextToATemporaryKvtFile) {
  const int slot = store_.createProject(3, false, 1);
  const int painting = store_.addSection(slot, sectionInfo(kStatusMaster), samplePath(), samplePath());
  const int plain = store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "Plain text\r\n", "plain");
  ASSERT_GE(plain, 0);

  std::string first, second;
  ASSERT_EQ(store_.openSectionToFile(painting, first), kStoreOk);
  ASSERT_EQ(store_.openSectionToFile(plain, second), kStoreOk);
  for (const std::string& p : {first, second}) {
    EXPECT_EQ(fs::path(p).parent_path(), fs::path(dir_)) << p;
    EXPECT_EQ(fs::path(p).filename().string().rfind("KVT", 0), 0u) << p;
    EXPECT_EQ(fs::path(p).extension().string(), ".kvt") << p;
  }
  EXPECT_NE(first, second);
  EXPECT_EQ(readText(first), withProjectCharSize(readText(samplePath())))
      << "signature line rebuilt in front of the text with the project format merged in";
  EXPECT_EQ(readText(second), "Plain text\r\n");

  ASSERT_EQ(store_.closeProject(slot), kStoreOk);
  EXPECT_FALSE(exists(first)) << "closing the project deletes the open sections' files";
  EXPECT_FALSE(exists(second));
}

// ---- Storing open sections ------------------------------------------------------------------

using KvtpioClose = KvtpioTest;

TEST_F(KvtpioClose, SavingTwiceWhileKeptOpenThenClosingLeavesOneEditedVersion) {
  const int slot = store_.createProject(3, false, 1);
  const std::string sample = readText(samplePath());
  // Values are set in fields that storing is expected to replace, to clear or to keep, so that the
  // checks at the end can tell these three apart.
  SectionInfo info = sectionInfo(kStatusMaster);
  info.selectionBits = 0x0B;
  info.definedMask = 0x03;
  info.definedBits = 0x01;
  info.userNumber = 12;
  info.masterFlags = 7;
  info.flags54 = 9;
  info.masterIssue = 5;
  info.number = "00000";
  info.title = "Old title";
  info.sectionDate = "2001-01-01";
  info.sourceName = "09910.mas";
  const int h0 = store_.addSection(slot, info, samplePath(), "C:\\Masters\\09910.kvt");
  ASSERT_GE(h0, 0);
  std::string temp;
  ASSERT_EQ(store_.openSectionToFile(h0, temp), kStoreOk);

  // First save; editing goes on.
  const std::string today = stampDate();
  // The second argument keeps the section open for more editing, and the returned handle is the
  // new version's. The open state moves to that handle, so each later call has to use the latest
  // one.
  const int h1 = store_.closeSection(h0, true, false);
  ASSERT_GE(h1, 0);
  // Saved is the status of a version whose editor is still open. It becomes Invalid when the next
  // save replaces it and Edited when the editor closes.
  EXPECT_EQ(entry(h1).info.status, kStatusSaved) << "first save";
  EXPECT_FALSE(entry(h1).removed()) << "first save";
  EXPECT_EQ(entry(h1).previous, 0x8000 | codeOfHandle(h0)) << "first save";
  EXPECT_TRUE(entry(h0).removed()) << "the original";
  EXPECT_EQ(entry(h0).info.status, kStatusMaster) << "the original keeps its status";
  EXPECT_EQ(store_.closeSection(h0, true, false), kNotOpen) << "the original is no longer open";
  std::string again;
  EXPECT_EQ(store_.openSectionToFile(h1, again), kAlreadyOpen) << "the first save stays open";
  EXPECT_TRUE(exists(temp)) << "the editor keeps its file";

  // Second save of a changed text.
  const std::string changed = sample + "1.2  ADDED ARTICLE\r\n";
  // The editor's work is imitated by writing over the temporary file. closeSection reads the new
  // text from there.
  writeAll(temp, changed);
  const int h2 = store_.closeSection(h1, true, false);
  ASSERT_GE(h2, 0);
  // A version that was only an intermediate save turns Invalid, while the original above kept its
  // status. Compacting later drops the Invalid ones.
  EXPECT_EQ(entry(h1).info.status, kStatusInvalid) << "first save replaced";
  EXPECT_TRUE(entry(h1).removed()) << "first save replaced";
  EXPECT_EQ(entry(h2).info.status, kStatusSaved) << "second save";
  EXPECT_EQ(entry(h2).previous, 0x8000 | codeOfHandle(h1)) << "second save";

  // The editor closes.
  const int h3 = store_.closeSection(h2, false, false);
  // Closing stores a version of its own even though the text has not changed since the second
  // save. That leaves four versions: the original, two replaced saves and the edited one.
  ASSERT_GE(h3, 0);
  EXPECT_EQ(entry(h2).info.status, kStatusInvalid) << "second save replaced";
  EXPECT_TRUE(entry(h2).removed()) << "second save replaced";
  const SectionEntry last = entry(h3);
  EXPECT_EQ(last.info.status, kStatusEdited) << "last version";
  EXPECT_FALSE(last.removed()) << "last version";
  EXPECT_EQ(last.previous, 0x8000 | codeOfHandle(h2)) << "saved from the second save";
  EXPECT_FALSE(exists(temp)) << "temporary file deleted";
  EXPECT_EQ(store_.resetSection(h3), kNotOpen) << "no longer open";
  EXPECT_TRUE(filesStarting("KVT").empty());

  // The values "00000", "Old title" and "2001-01-01" given at the start have been replaced by what
  // the text's header says, so the header decides and not the earlier entry.
  EXPECT_EQ(last.info.number, "09910") << "from the header";
  EXPECT_EQ(last.info.title, "Painting") << "from the header";
  EXPECT_EQ(last.info.sectionDate, "2026-12-15") << "from the header";
  EXPECT_EQ(last.info.sourceName, "09910.mas") << "kept";
  // 0x0B has bits 0, 1 and 3 set; without bits 0 and 1, 0x08 is left. In the same way the mask
  // 0x03 becomes 0x02, while the bit values stay 0x01, although their bit is no longer marked as
  // defined.
  EXPECT_EQ(last.info.selectionBits, 0x08) << "selection bits 0 and 1 cleared";
  EXPECT_EQ(last.info.definedMask, 0x02) << "defined-bit mask bit 0 cleared";
  EXPECT_EQ(last.info.definedBits, 0x01) << "bit values kept";
  EXPECT_EQ(last.info.userNumber, 0);
  EXPECT_EQ(last.info.masterFlags, 0);
  EXPECT_EQ(last.info.flags54, 0);
  EXPECT_EQ(last.info.masterIssue, 0);
  EXPECT_EQ(last.info.sourceKind, kSourceSectionText);
  EXPECT_TRUE(looksLikeDate(last.info.versionDate)) << last.info.versionDate;
  EXPECT_TRUE(looksLikeTime(last.info.versionTime)) << last.info.versionTime;
  EXPECT_TRUE(last.info.versionDate == today || last.info.versionDate == stampDate())
      << "dated now: " << last.info.versionDate;

  // The first save was made before the file was changed, so it holds the text as opened, with the
  // project's character size. The original keeps its own.
  EXPECT_EQ(text(h1), withProjectCharSize(sample)) << "first save's text, as it was opened";
  EXPECT_EQ(text(h3), changed) << "last version's text";
  EXPECT_EQ(text(h0), sample) << "the original's text";
  std::string name;
  EXPECT_EQ(store_.readSectionSource(h3, name), kStoreOk);
  EXPECT_EQ(name, "C:\\Masters\\09910.kvt") << "chunk name carried along";

  // After saving, the links tell the history.
  ASSERT_EQ(store_.saveProject(slot), kStoreOk);
  int code = -1;
  EXPECT_TRUE(store_.workingVersion(h0, code));
  EXPECT_EQ(code, codeOfHandle(h3)) << "working version of the original";
  EXPECT_TRUE(store_.previousVersion(h3, false, code));
  EXPECT_EQ(code, codeOfHandle(h2)) << "previous version";
  EXPECT_TRUE(store_.previousVersion(h3, true, code));
  // With replaced versions skipped, the walk passes both intermediate saves and ends at the
  // original, since the two saves are Invalid.
  EXPECT_EQ(code, codeOfHandle(h0)) << "previous version past replaced ones";
  EXPECT_EQ(store_.firstVersion(h3), codeOfHandle(h0));
}

TEST_F(KvtpioClose, DiscardEndsEditingWithoutStoring) {
  const int slot = store_.createProject(3, false, 1);
  const int h0 = store_.addSection(slot, sectionInfo(kStatusSection), samplePath(), "");
  ASSERT_GE(h0, 0);
  std::string temp;
  ASSERT_EQ(store_.openSectionToFile(h0, temp), kStoreOk);
  // One save is made first, because only a Saved version changes its status on discarding.
  const int h1 = store_.closeSection(h0, true, false);
  ASSERT_GE(h1, 0);
  ASSERT_EQ(entry(h1).info.status, kStatusSaved);

  EXPECT_EQ(store_.discardSection(h1), kStoreOk);
  // The save already stands as a version of its own. Discarding drops the work done after it, and
  // the version becomes the finished one.
  EXPECT_EQ(entry(h1).info.status, kStatusEdited) << "Saved becomes Edited";
  EXPECT_FALSE(entry(h1).removed());
  EXPECT_FALSE(exists(temp)) << "temporary file deleted";
  // The original and the first save; discarding added no third version.
  EXPECT_EQ(store_.file(slot)->totalEntries(), 2) << "nothing stored";
  EXPECT_EQ(store_.discardSection(h1), kNotOpen) << "discard again";
  EXPECT_EQ(store_.ZopenSection(h1), kStoreOk) << "can be opened again";

  // A version of another status keeps it.
  const int plain = store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "plain", "");
  ASSERT_EQ(store_.ZopenSection(plain), kStoreOk);
  EXPECT_EQ(store_.discardSection(plain), kStoreOk);
  EXPECT_EQ(entry(plain).info.status, kStatusSection);
  EXPECT_FALSE(entry(plain).removed());
}

TEST_F(KvtpioClose, StoredVersionTakesSectionTextKindAndLeavesMastersPresent) {
  const int slot = store_.createProject(3, false, 1);
  const std::string sample = readText(samplePath());
  struct Case {
    const char* label;
    std::uint32_t kind;
    std::uint32_t newKind;
    bool sourceRemoved;
  };
  // A stored version becomes section text except when its source was an external document. The
  // source is stamped removed except when it is an SGML master, which stays available for further
  // versions.
  const Case cases[] = {
      {"section text", kSourceSectionText, kSourceSectionText, true},
      {"SGML master", kSourceSgmlMaster, kSourceSectionText, false},
      {"external document", kSourceExternal, kSourceExternal, true},
      {"text of unknown form", kSourceUnknownForm, kSourceSectionText, true},
  };
  for (const Case& c : cases) {
    const int h = store_.addSectionBuffer(slot, sectionInfo(kStatusMaster, c.kind), sample, "n");
    ASSERT_GE(h, 0) << c.label;
    // Each kind is opened and stored the same way without a change of text, so the differences
    // below come from the kind alone.
    ASSERT_EQ(store_.ZopenSection(h), kStoreOk) << c.label;
    const int stored = store_.closeSection(h, false, false);
    ASSERT_GE(stored, 0) << c.label;
    EXPECT_EQ(entry(stored).info.sourceKind, c.newKind) << c.label;
    EXPECT_EQ(entry(stored).info.status, kStatusEdited) << c.label;
    EXPECT_EQ(entry(stored).previous, 0x8000 | codeOfHandle(h)) << c.label;
    EXPECT_EQ(entry(h).removed(), c.sourceRemoved) << c.label;
    EXPECT_EQ(entry(h).info.sourceKind, c.kind) << c.label << ": the source keeps its kind";
  }
}

TEST_F(KvtpioClose, StoredVersionTakesTheProjectLayoutOnlyWhenAskedAndSet) {
  const std::string sample = readText(samplePath());
  struct Case {
    const char* label;
    bool projectLayoutSet;
    bool useProjectLayout;
    int style;
  };
  const Case cases[] = {
      {"project layout set and asked for", true, true, header::kRowStyle},
      {"project layout set, not asked for", true, false, header::kColumnStyle},
      {"asked for, project has none", false, true, header::kColumnStyle},
  };
  for (const Case& c : cases) {
    const int slot = store_.createProject(3, false, 1);
    if (c.projectLayoutSet) {
      auto row = layoutBytes(header::kRowStyle);
      // Byte 4 is the height. The wrong value shows that the store works the height out again when
      // storing: the new version must have 3 and not 9.
      row[4] = 9;  // a height its boxes do not agree with
      ASSERT_EQ(store_.setProjectHeaderLayout(slot, row), kStoreOk);
      EXPECT_EQ((*store_.projectRecord(slot))[kProjectLayoutSet], 1) << c.label;
    }
    const int h = store_.addSectionBuffer(slot, sectionInfo(kStatusMaster), sample, "n");
    // The section starts with the column style, and the project layout uses the row style, so the
    // style byte tells which of the two was taken.
    ASSERT_EQ(entry(h).layout[1], header::kColumnStyle) << c.label << ": the section's own layout";
    ASSERT_EQ(store_.ZopenSection(h), kStoreOk) << c.label;
    const int stored = store_.closeSection(h, false, c.useProjectLayout);
    ASSERT_GE(stored, 0) << c.label;
    EXPECT_EQ(entry(stored).layout[1], c.style) << c.label;
    EXPECT_EQ(entry(stored).layout[4], 3) << c.label << ": height from the boxes, three lines";
    ASSERT_EQ(store_.closeProject(slot), kStoreOk);
  }
}

TEST_F(KvtpioClose, ZcloseStoresTheGivenText) {
  const int slot = store_.createProject(3, false, 1);
  const std::string sample = readText(samplePath());
  const int h = store_.addSection(slot, sectionInfo(kStatusMaster), samplePath(), "");
  ASSERT_EQ(store_.ZopenSection(h), kStoreOk);
  const std::string replaced = sample + "1.5  NEW ARTICLE\r\n";
  // The text comes from the argument and not from a temporary file, so this suits a section opened
  // in memory with ZopenSection.
  const int stored = store_.zcloseSection(h, replaced);
  ASSERT_GE(stored, 0);
  EXPECT_EQ(text(stored), replaced);
  EXPECT_EQ(entry(stored).info.status, kStatusEdited);
  // The title is again taken from the header inside the given text, as when storing from a file.
  EXPECT_EQ(entry(stored).info.title, "Painting");
  EXPECT_EQ(store_.resetSection(stored), kNotOpen);
  EXPECT_EQ(store_.resetSection(h), kNotOpen);
  EXPECT_EQ(text(h), sample) << "the source keeps its text";
}

// ---- Version links -------------------------------------------------------------------------

using KvtpioLinks = KvtpioTest;

// Chains of a project written with known previous-version links.
//   0 <- 1 <- 2 <- 3       straight chain; 1 removed, 2 replaced (6)
//   4, 5                   alone; 5 removed
//   6 <- 7 <- 8            from an SGML master; 7 and 8 removed
//   9 <- 10 <- 11 <- 12    from an SGML master through a Filtered version; 11, 12 removed
//   13 <- 14, 13 <- 15     13 removed, saved from twice
std::vector<SectionEntry> linkedProject() {
  // A version's position is its code, and the second argument is the code it was saved from. Rows
  // cannot be reordered without changing these links and the tables in the tests below.
  return {
      version(kStatusMaster),                               // 0
      version(kStatusEdited, 0, true),                      // 1
      version(kStatusInvalid, 1, true),                     // 2
      version(kStatusEdited, 2),                            // 3
      version(kStatusSection),                              // 4
      version(kStatusEdited, -1, true),                     // 5
      version(kStatusMaster, -1, false, kSourceSgmlMaster),  // 6
      version(kStatusEdited, 6, true),                      // 7
      version(kStatusEdited, 7, true),                      // 8
      version(kStatusMaster, -1, false, kSourceSgmlMaster),  // 9
      version(kStatusFiltered, 9),                          // 10
      version(kStatusEdited, 10, true),                     // 11
      version(kStatusEdited, 11, true),                     // 12
      version(kStatusEdited, -1, true),                     // 13
      version(kStatusEdited, 13),                           // 14 older branch
      version(kStatusEdited, 13),                           // 15 newer branch
  };
}

TEST_F(KvtpioLinks, RelinkGivesEveryVersionOfAChainItsNewestAsBasecode) {
  const std::string path = at("links.spp");
  writeProject(path, linkedProject());
  const int slot = open(path);
  struct Case {
    int code;
    int basecode;
    int root;
    int reassignment;
    int next1;
    int next2;
  };
  // A next version of 0 means none. The root is the code of the SGML master that a chain starts
  // from, and versions that stand alone get no basecode at all.
  const Case cases[] = {
      {0, 3, kNoRoot, kUnassigned, 1, 0},   {1, 3, kNoRoot, kUnassigned, 2, 0},
      {2, 3, kNoRoot, kUnassigned, 3, 0},   {3, 3, kNoRoot, kUnassigned, 0, 0},
      {4, kUnassigned, kNoRoot, kUnassigned, 0, 0}, {5, kUnassigned, kNoRoot, kUnassigned, 0, 0},
      {6, 8, 6, kUnassigned, 7, 0},         {7, 8, 6, kUnassigned, 8, 0},
      {8, 8, 6, kUnassigned, 0, 0},         {9, 12, 9, kUnassigned, 10, 0},
      {10, 12, 9, kUnassigned, 11, 0},      {11, 12, 9, kUnassigned, 12, 0},
      {12, 12, 9, kUnassigned, 0, 0},
      // Saved from twice: the branching version takes the older branch's
      // basecode; the newer branch records where it left.
      {13, 14, kNoRoot, kUnassigned, 15, 14}, {14, 14, kNoRoot, kUnassigned, 0, 0},
      {15, 15, kNoRoot, 13, 0, 0},
  };
  // The second pass shows that linking again starts afresh. Values left over from the first run
  // would, for example, fill the second link of versions that have only one successor.
  for (int pass = 0; pass < 2; ++pass) {
    const std::string when = pass == 0 ? "after opening" : "after relinking again";
    for (const Case& c : cases) {
      const SideState* st = store_.sideState(handleOf(slot, c.code));
      ASSERT_NE(st, nullptr) << c.code;
      EXPECT_EQ(st->basecode, c.basecode) << when << ", version " << c.code << ": basecode";
      EXPECT_EQ(st->root, c.root) << when << ", version " << c.code << ": root";
      EXPECT_EQ(st->reassignment, c.reassignment) << when << ", version " << c.code << ": reassignment";
      EXPECT_EQ(st->next1, c.next1) << when << ", version " << c.code << ": next version 1";
      EXPECT_EQ(st->next2, c.next2) << when << ", version " << c.code << ": next version 2";
    }
    ASSERT_EQ(store_.relinkProject(slot), kStoreOk);
  }
}

TEST_F(KvtpioLinks, PreviousWorkingAndFirstVersions) {
  const std::string path = at("links.spp");
  writeProject(path, linkedProject());
  const int slot = open(path);
  constexpr int kNone = -1;
  struct Previous {
    const char* label;
    int code;
    bool skipReplaced;
    int previous;
  };
  // Skipping replaced versions passes those with status Invalid: from 3 the walk goes over 2 and
  // gives 1. Being removed is not enough to be passed, as 1 is removed too.
  const Previous previous[] = {
      {"newest", 3, false, 2},
      {"newest, past replaced", 3, true, 1},
      {"replaced, past replaced", 2, true, 1},
      {"second", 1, false, 0},
      {"first", 0, false, kNone},
      {"first, past replaced", 0, true, kNone},
      {"alone", 4, false, kNone},
      {"from an SGML master", 7, false, 6},
      {"from a Filtered version", 11, true, 10},
      {"older branch", 14, false, 13},
      {"newer branch: its predecessor is another chain's", 15, false, kNone},
      {"newer branch, past replaced", 15, true, kNone},
  };
  for (const Previous& c : previous) {
    // -7 can be neither a code nor the "none" of the table, so a result that was not written shows
    // up.
    int code = -7;
    const bool found = store_.previousVersion(handleOf(slot, c.code), c.skipReplaced, code);
    EXPECT_EQ(found, c.previous != kNone) << c.label;
    if (found && c.previous != kNone) {
      EXPECT_EQ(code, c.previous) << c.label;
    }
  }

  struct Working {
    const char* label;
    int code;
    int working;
  };
  // The search starts at the newest version of the chain and walks back to one that is present.
  // From 12 it passes the removed 12 and 11 and stops at 10. From 8 it reaches only the SGML
  // master, which is not worked on itself, so there is none.
  const Working working[] = {
      {"first of a chain", 0, 3},
      {"replaced", 2, 3},
      {"newest", 3, 3},
      {"alone, present", 4, 4},
      {"alone, removed", 5, kNone},
      {"SGML master", 6, kNone},
      {"walk back reaches only the master", 8, kNone},
      {"walk back from a removed newest", 12, 10},
      {"walk back, from the middle", 11, 10},
      {"SGML master of a filtered chain", 9, kNone},
      {"branching version", 13, 14},
      {"newer branch", 15, 15},
  };
  for (const Working& c : working) {
    int code = -7;
    const bool found = store_.workingVersion(handleOf(slot, c.code), code);
    EXPECT_EQ(found, c.working != kNone) << c.label;
    if (found && c.working != kNone) {
      EXPECT_EQ(code, c.working) << c.label;
    }
  }

  struct First {
    const char* label;
    int code;
    int first;
  };
  // The walk stops at a Filtered version, because that is where an editable section begins: 12
  // gives 10, not the master 9. Without such a version it goes on to the master, as 8 gives 6.
  const First first[] = {
      {"newest of a chain", 3, 0},         {"middle", 1, 0},       {"first", 0, 0},
      {"alone", 4, 4},                     {"from an SGML master", 8, 6},
      {"stops at a Filtered version", 12, 10}, {"the Filtered version", 10, 10},
      {"older branch", 14, 13},            {"newer branch", 15, 15},
  };
  for (const First& c : first) EXPECT_EQ(store_.firstVersion(handleOf(slot, c.code)), c.first) << c.label;
}

// ---- Compacted copy ------------------------------------------------------------------------

using KvtpioCompact = KvtpioTest;

TEST_F(KvtpioCompact, SaveAsDropsReplacedVersionsAndRelinksTheRest) {
  const std::string path = at("clinic_work.spp");
  std::vector<SectionEntry> entries = {
      version(kStatusSection),                               // 0 kept
      version(kStatusInvalid, 0, true),                      // 1 replaced: dropped
      version(kStatusEdited, 1),                             // 2 kept, links to 0
      version(kStatusEdited, -1, true),                      // 3 removed Edited: kept
      version(kStatusEdited, -1, true),                      // 4 removed, selection bit 0: dropped
      version(kStatusSection, -1, false, kSourceUnknownForm),  // 5 kept, becomes section text
      version(kStatusEdited, 5, true),                       // 6 removed, selection bit 0: dropped
      version(kStatusEdited, 6),                             // 7 kept, links to 5
      version(kStatusEdited, 3),                             // 8 kept, links to 3
  };
  // Versions 4 and 6 are removed and have selection bit 0 set, which drops them. Version 3 is
  // removed as well but without the bit, so it is kept.
  entries[4].info.selectionBits = 0x01;
  entries[6].info.selectionBits = 0x03;
  entries[2].copyBatch = 7;
  entries[2].byte450 = 0x45;
  entries[2].byte451 = 0x51;
  entries[3].format.font = "Arial";
  entries[3].format.flags = kFormatValid | kOwnFont;
  entries[8].layout[1] = header::kRowStyle;
  // Puts recognisable values into many ranges of the project record, those that a copy carries
  // over and those that it must reset, so that a missed or an extra byte is noticed.
  auto editRecord = [](Record& r) {
    putText(r.data() + kProjectName, kProjectNameSize, "Riverside Clinic");
    r[kProjectLanguage] = 1;
    r[kProjectLocked] = 1;
    r[kProjectOption] = 5;
    r[kProjectLayout + 4] = 7;  // a height the boxes do not agree with
    for (std::size_t i = 252; i < 260; ++i) r[i] = 0xAB;
    r[300] = 0x5A;
    putU32(r.data() + 420, 0x01020304);
    putU32(r.data() + 424, 77);  // not copied
    for (std::size_t i = 432; i < 440; ++i) r[i] = static_cast<std::uint8_t>(i - 431);
    r[440] = 9;  // not copied
    for (std::size_t i = 0; i < 4; ++i) putU16(r.data() + kProjectMargins + 2 * i, static_cast<std::uint16_t>(30 + i));
    r[kProjectLocOptions] = 0x15;
    for (std::size_t i = 482; i < 492; ++i) r[i] = static_cast<std::uint8_t>(i);
    ParagraphFormat f = defaultParagraphFormat();
    f.flags = kFormatValid;
    f.font = "Lucida Console";
    encodeParagraphFormat(f, r.data() + kProjectFormat);
    for (std::size_t i = 580; i < 588; ++i) r[i] = static_cast<std::uint8_t>(i);
    r[600] = 3;  // not copied
  };
  writeProject(path, entries, editRecord);
  const Bytes sourceBytes = readAll(path);
  const int slot = open(path);
  // The entries are copied first, because saving under a new name closes the source and its
  // handles then lead nowhere.
  const std::vector<SectionEntry> before = [&] {
    std::vector<SectionEntry> v;
    for (int i = 0; i < 9; ++i) v.push_back(entry(handleOf(slot, i)));
    return v;
  }();
  // This section is in memory but not in the saved file. It must appear in the copy, while the
  // source file goes back to its saved bytes.
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "not saved", ""), 0);
  const Record sourceRecord = *store_.projectRecord(slot);

  // The name has no extension, so the store adds ".spp". The result is the slot of the copy, or a
  // negative code.
  const int copy = store_.saveProjectAs(slot, at("clinic"));
  ASSERT_GE(copy, 1);
  const std::string target = at("clinic.spp");
  ASSERT_TRUE(exists(target)) << "extension added";
  EXPECT_EQ(store_.file(copy)->path(), target);
  EXPECT_EQ(readAll(path), sourceBytes) << "the source is closed without saving";
  int inUse = 0;
  for (int s = 1; s <= kSlotCount; ++s) inUse += store_.slotInUse(s) ? 1 : 0;
  EXPECT_EQ(inUse, 1) << "only the copy is open";

  // Versions: old code -> new code and new previous-version link.
  struct Kept {
    int from;
    int previous;  // new code, -1 none
  };
  // The codes are given out anew from 0, and links follow. Version 7 was saved from 6, which is
  // dropped, so it links to 6's predecessor 5. That one is now code 3.
  const Kept kept[] = {{0, -1}, {2, 0}, {3, -1}, {5, -1}, {7, 3}, {8, 2}};
  ASSERT_EQ(store_.file(copy)->totalEntries(), 7) << "six saved versions kept and the unsaved one";
  EXPECT_EQ(text(handleOf(copy, 6)), "not saved") << "the project as it is in memory";
  for (std::size_t i = 0; i < std::size(kept); ++i) {
    const int to = static_cast<int>(i);
    const std::string label = "version " + std::to_string(kept[i].from) + " copied as " + std::to_string(to);
    const SectionEntry& was = before[static_cast<std::size_t>(kept[i].from)];
    const SectionEntry now = entry(handleOf(copy, to));
    SectionInfo info = was.info;
    // The only field expected to change: text of unknown form becomes section text in the copy.
    // Everything else in the info must be equal.
    if (info.sourceKind == kSourceUnknownForm) info.sourceKind = kSourceSectionText;
    EXPECT_EQ(now.info, info) << label;
    EXPECT_EQ(now.previous, kept[i].previous < 0 ? 0 : 0x8000 | kept[i].previous) << label;
    EXPECT_EQ(now.removalDate, was.removalDate) << label;
    EXPECT_EQ(now.removalTime, was.removalTime) << label;
    EXPECT_EQ(describe(now.format), describe(was.format)) << label;
    EXPECT_EQ(now.layout, was.layout) << label;
    EXPECT_EQ(now.byte450, was.byte450) << label;
    EXPECT_EQ(now.byte451, was.byte451) << label;
    EXPECT_EQ(now.copyBatch, was.copyBatch) << label;
    EXPECT_EQ(text(handleOf(copy, to)), textOf(kept[i].from)) << label;
    std::string name;
    EXPECT_EQ(store_.readSectionSource(handleOf(copy, to), name), kStoreOk) << label;
    EXPECT_EQ(name, nameOf(kept[i].from)) << label;
  }
  EXPECT_EQ(entry(handleOf(copy, 3)).info.sourceKind, kSourceSectionText) << "unknown form became section text";
  // Codes 0 and 1 form one chain, 2 and 5 another, so their newest versions are 1 and 5. These are
  // the new codes, which shows that the links were worked out after the renumbering.
  EXPECT_EQ(basecode(handleOf(copy, 0)), 1) << "copy relinked";
  EXPECT_EQ(basecode(handleOf(copy, 2)), 5) << "copy relinked";

  // Project record.
  const Record& r = *store_.projectRecord(copy);
  EXPECT_EQ(getText(r.data() + kProjectName, kProjectNameSize), "Riverside Clinic") << "name";
  EXPECT_EQ(r[kProjectLocked], 0) << "locked flag cleared";
  for (std::size_t i = 252; i < 260; ++i) EXPECT_EQ(r[i], 0) << "layout word byte " << i;
  EXPECT_EQ(r[kProjectLayout + 4], 3) << "layout height recomputed from its boxes";
  struct Range {
    const char* label;
    std::size_t from, to;  // [from, to)
  };
  // The ranges leave gaps where the copy differs from the source: byte 104 is the height and is
  // worked out again, and 252 to 259 are set to 0. Both are checked above.
  const Range copied[] = {
      {"generation", 8, 12},         {"language", 12, 13},           {"name", 13, 94},
      {"style, layout flag, option", 97, 100}, {"layout before the height", 100, 104},
      {"layout after the height", 105, 252}, {"second layout", 260, 420}, {"option value 420", 420, 424},
      {"432 to 439", 432, 440},      {"margins", 472, 480},          {"List of Contents options", 480, 481},
      {"482 to 491", 482, 492},      {"paragraph format", 516, 580}, {"580 to 587", 580, 588},
      {"trailer", 668, 672},
  };
  for (const Range& g : copied) {
    for (std::size_t i = g.from; i < g.to; ++i) EXPECT_EQ(r[i], sourceRecord[i]) << g.label << ", byte " << i;
  }
  // Bytes outside the copied ranges must hold what a new record has. editRecord gave some of them
  // other values, so a copy of the whole record would fail here.
  const Record defaults = newProjectRecord(false, 0);
  for (std::size_t i : {424u, 425u, 440u, 600u}) EXPECT_EQ(r[i], defaults[i]) << "not copied, byte " << i;

  // The file: record, event block, one section-table block, then the chunks in order.
  const Bytes b = readAll(target);
  // A chunk offset counts from the start of the block that holds the entry, not from the start of
  // the file. The first one is therefore 34800 - 1648 = 33152, which is the size of a block.
  EXPECT_EQ(getU32(b.data() + kBlock0 + 384 + 476), 34800u - kBlock0) << "first chunk right after the block";
  std::uint32_t last = 0;
  for (int i = 0; i < 7; ++i) {
    const std::uint32_t offset = entry(handleOf(copy, i)).chunkOffset;
    // The seven entries share one block, so their offsets can be compared directly.
    EXPECT_GT(offset, last) << "chunk " << i << " follows the one before";
    last = offset;
  }
}

TEST_F(KvtpioCompact, UnreadableVersionsAreLeftOutAndLinkedPast) {
  const std::string path = at("damaged.spp");
  writeProject(path, {
                         version(kStatusSection),           // 0
                         version(kStatusEdited, 0, true),   // 1 its chunk is damaged
                         version(kStatusEdited, 1),         // 2
                         version(kStatusSection),           // 3 its chunk offset is 0
                     });
  Bytes b = readAll(path);
  const std::uint64_t entry1 = kBlock0 + 384 + 512;
  // The offset in the entry is relative to its block, so the block's position is added to reach
  // the chunk in the file.
  const std::uint64_t chunk1 = kBlock0 + getU32(b.data() + entry1 + 476);
  b[chunk1] = 'X';  // chunk magic
  // Entry 3 loses its offset and so has no data, while entry 1 keeps its offset but leads to a
  // chunk that is not recognised. The copy has to leave out both kinds.
  putU32(b.data() + kBlock0 + 384 + 3 * 512 + 476, 0);
  writeBytes(path, b);
  const int slot = open(path);
  const int copy = store_.saveProjectAs(slot, at("repaired"));
  ASSERT_GE(copy, 1);
  // Only versions 0 and 2 are left. Version 2 was saved from the unreadable version 1 and now
  // links to 0, as if 1 had been dropped.
  ASSERT_EQ(store_.file(copy)->totalEntries(), 2);
  EXPECT_EQ(entry(handleOf(copy, 0)).info.title, "Version 0");
  EXPECT_EQ(entry(handleOf(copy, 1)).info.title, "Version 2");
  EXPECT_EQ(entry(handleOf(copy, 1)).previous, 0x8000 | 0) << "linked past the unreadable version";
  EXPECT_EQ(text(handleOf(copy, 1)), textOf(2));
}

TEST_F(KvtpioCompact, NewProjectTakesTheTargetsBaseName) {
  const int slot = store_.createProject(3, false, 1);
  // The path is noted now, because the slot is closed by the copy and the name could not be asked
  // for afterwards.
  const std::string temporary = store_.file(slot)->path();
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "only", "n"), 0);
  const int copy = store_.saveProjectAs(slot, at("Tower B.spp"));
  ASSERT_GE(copy, 1);
  EXPECT_TRUE(exists(at("Tower B.spp")));
  EXPECT_FALSE(exists(at("Tower B.spp.spp"))) << "no second extension";
  EXPECT_FALSE(exists(temporary)) << "the new project's temporary file is gone";
  // A new project bears the name "NewProject" until it gets a file of its own. The name then comes
  // from the target, without folder and extension.
  EXPECT_EQ(getText(store_.projectRecord(copy)->data() + kProjectName, kProjectNameSize), "Tower B");
  EXPECT_FALSE(store_.isNew(copy));
  EXPECT_EQ(text(handleOf(copy, 0)), "only");
  ASSERT_EQ(store_.closeProject(copy), kStoreOk);
  // The copy is no longer new, so closing it does not delete the file as it would with a temporary
  // project.
  EXPECT_TRUE(exists(at("Tower B.spp"))) << "a saved copy stays on closing";
}

TEST_F(KvtpioCompact, OpenSectionStopsTheCopy) {
  const std::string path = at("busy.spp");
  writeProject(path, {version(kStatusSection), version(kStatusSection)});
  const int slot = open(path);
  // One open section is enough to refuse the whole copy: its edited text is not in the project
  // yet, and closing the source would lose it.
  ASSERT_EQ(store_.ZopenSection(handleOf(slot, 1)), kStoreOk);
  EXPECT_EQ(store_.saveProjectAs(slot, at("copy")), kAlreadyOpen);
  EXPECT_TRUE(store_.slotInUse(slot)) << "the source stays open";
  for (int s = 1; s <= kSlotCount; ++s) {
    if (s != slot) {
      EXPECT_FALSE(store_.slotInUse(s)) << "slot " << s;
    }
  }
  EXPECT_NE(store_.openText(handleOf(slot, 1)), nullptr) << "the section stays open";
}

// The archive form writes the very bytes the file form writes, whatever
// carries them: a stream, a file (runs of chunks copied inside the kernel)
// or a pipe. The project spans two section-table blocks, drops every fifth
// version, and has one chunk whose padding is not as the copy writes it.
TEST_F(KvtpioCompact, ArchiveReceivesTheBytesTheFileFormWrites) {
  std::vector<SectionEntry> entries;
  constexpr int kVersions = 90;
  for (int i = 0; i < kVersions; ++i) {
    // Versions 3, 8, 13 and so on are replaced ones, 18 of 90, which leaves 72. Each version links
    // to the one before it, so the successor of a dropped version has to be linked past it.
    entries.push_back(i % 5 == 3 ? version(kStatusInvalid, i - 1, true) : version(kStatusEdited, i > 0 ? i - 1 : -1));
  }
  const std::string source = at("source.spp");
  // Named, so that no copy takes its name from where it goes.
  writeProject(source, entries, [](Record& r) { putText(r.data() + kProjectName, kProjectNameSize, "Harbour"); });
  Bytes b = readAll(source);
  // Entry 1 follows the block head and one whole entry. Its offset is relative to the block, so
  // the block's position is added to find the chunk.
  const std::uint64_t chunk1 = kBlock0 + getU32(b.data() + kBlock0 + kEntriesOffset + kSectionEntrySize + kEntryChunkOffset);
  const std::uint64_t padding1 = chunk1 + kChunkHeaderSize + nameOf(1).size() + textOf(1).size();
  // Without padding, the byte changed next would belong to the following chunk and damage it.
  ASSERT_NE(chunkPadding(nameOf(1).size(), textOf(1).size()), 0u);
  // The copy pads with 0xFF. If it took over this chunk with its old padding, the 0x00 would
  // appear in the output and differ from the expected bytes.
  b[padding1] = 0x00;
  writeBytes(source, b);
  // Saving under a new name closes the source, so each run needs its own. The counter keeps the
  // file names apart over the calls.
  auto freshSource = [&] {
    static int n = 0;
    const std::string path = at("source" + std::to_string(++n) + ".spp");
    fs::copy_file(source, path);
    return open(path);
  };

  const int fileCopy = store_.saveProjectAs(freshSource(), at("reference"));
  ASSERT_GE(fileCopy, 1);
  const int kept = store_.file(fileCopy)->totalEntries();
  EXPECT_EQ(kept, 72) << "every fifth version dropped";
  // Version 4 was saved from 3, which is dropped. It becomes code 3 and links to code 2, the
  // former version 2.
  EXPECT_EQ(entry(handleOf(fileCopy, 3)).previous, 0x8000 | 2) << "linked past the dropped version";
  ASSERT_EQ(store_.closeProject(fileCopy), kStoreOk);
  const Bytes reference = readAll(at("reference.spp"));
  {
    // The layout, worked out here: the first chunk right after the first
    // block, at 34800; each chunk padded with 0xFF to 16 bytes; the second
    // block right after the 64th chunk.
    ProjectFile copy;
    // Read with a ProjectFile of its own after the copy was closed, so what is checked is on disk
    // and not in the store's memory.
    ASSERT_EQ(copy.open(at("reference.spp")), kStoreOk);
    ASSERT_EQ(copy.blockCount(), 2);
    std::uint64_t expected = 34800;
    int code = 0;
    for (int i = 0; i < kVersions; ++i) {
      if (i % 5 == 3) continue;
      // After 64 kept versions the block is full. The next block stands right here between the
      // chunks, and the following chunks come after it.
      if (code == kEntriesPerBlock) {
        EXPECT_EQ(copy.blockOffset(1), expected) << "second block";
        expected += kSectionTableBlockSize;
      }
      const std::uint64_t body = kChunkHeaderSize + nameOf(i).size() + textOf(i).size();
      // The offset is relative to the block that holds the entry. From code 64 on that is the
      // second block, so adding the first block's position would give a wrong place.
      const std::uint64_t chunkAt = copy.blockOffset(code / kEntriesPerBlock) + copy.entry(code).chunkOffset;
      EXPECT_EQ(chunkAt, expected) << "chunk of version " << i;
      // Rounds up to a multiple of 16: 50 bytes become (50 + 15) / 16 * 16 = 64, and 64 stays 64.
      const std::uint64_t end = (body + 15) / 16 * 16;
      for (std::uint64_t p = body; p < end && chunkAt + p < reference.size(); ++p) {
        EXPECT_EQ(reference[chunkAt + p], 0xFF) << "padding of version " << i;
      }
      expected += end;
      ++code;
    }
    EXPECT_EQ(expected, reference.size()) << "nothing after the last chunk";
  }

  struct Carrier {
    const char* label;
    std::function<Bytes(int slot, int& copy)> run;
  };
  // Each carrier returns the bytes it received and hands back the slot of the copy. The three go
  // through the same checks below.
  const Carrier carriers[] = {
      {"stream",
       [&](int slot, int& copy) {
         std::ostringstream out;
         // The path gives the archive a name; nothing is written to it here. What counts are the
         // bytes in the stream.
         StreamArchive archive(out, at("reference.spp"));
         copy = store_.saveProjectAs(slot, archive);
         const std::string s = out.str();
         return Bytes(s.begin(), s.end());
       }},
      {"file",
       [&](int slot, int& copy) {
         const std::string path = at("archive.spp");
         const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         FileArchive archive(fd, path);
         copy = store_.saveProjectAs(slot, archive);
         ::close(fd);
         return readAll(path);
       }},
      {"pipe",
       [&](int slot, int& copy) {
         int ends[2];
         EXPECT_EQ(::pipe(ends), 0);
         std::string received;
         // The reader needs a thread of its own, as a pipe holds only a limited amount: once it is
         // full, the write blocks until somebody reads, and the copy would not return.
         std::thread drain([&] {
           char buffer[4096];
           for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
         });
         FileArchive archive(ends[1], {});
         copy = store_.saveProjectAs(slot, archive);
         ::close(ends[1]);
         // The writing end is closed before this. The reader then gets 0 from read and its loop
         // ends; with that end still open, join would wait for good.
         drain.join();
         ::close(ends[0]);
         return Bytes(received.begin(), received.end());
       }},
  };
  for (const Carrier& c : carriers) {
    const int slot = freshSource();
    int copy = 0;
    const Bytes written = c.run(slot, copy);
    ASSERT_GE(copy, 1) << c.label;
    // Compared with EXPECT_TRUE, so that a failure prints the two sizes and not both files byte by
    // byte.
    EXPECT_TRUE(written == reference) << c.label << ": " << written.size() << " bytes, not the " << reference.size()
                                      << " of the file form";
    EXPECT_FALSE(store_.slotInUse(slot)) << c.label << ": the source is closed";
    EXPECT_EQ(store_.file(copy)->totalEntries(), kept) << c.label;
    EXPECT_EQ(entry(handleOf(copy, 3)).previous, 0x8000 | 2) << c.label;
    EXPECT_EQ(store_.saveAndCloseProject(copy), kStoreOk) << c.label;
  }
}

// The slot of an archive copy holds the copy's records; its texts are in
// the archive only, and it takes nothing new.
TEST_F(KvtpioCompact, ArchiveSlotHoldsTheRecordsAndTakesNoMoreWrites) {
  const int slot = store_.createProject(3, false, 1);
  // Noted before the copy, since the slot is closed by it and the file should then be gone.
  const std::string temporary = store_.file(slot)->path();
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "first\r\n", "a"), 0);
  ASSERT_GE(store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "second\r\n", "b"), 0);
  std::ostringstream out;
  // The name of the archive serves as the target's name: the project is called "Tower C", although
  // no file of that name is made.
  StreamArchive archive(out, at("Tower C.spp"));
  const int copy = store_.saveProjectAs(slot, archive);
  ASSERT_GE(copy, 1);
  EXPECT_FALSE(fs::exists(temporary)) << "the new project's temporary file is gone";
  EXPECT_FALSE(fs::exists(at("Tower C.spp"))) << "nothing written beside the archive";
  EXPECT_EQ(getText(store_.projectRecord(copy)->data() + kProjectName, kProjectNameSize), "Tower C");
  EXPECT_EQ(entry(handleOf(copy, 1)).info.status, kStatusEdited);
  std::string t;
  // The records can be read from the slot, but a text would have to come from the archive, which
  // can only be written. Any negative code will do.
  EXPECT_LT(store_.readSectionText(handleOf(copy, 0), t), 0) << "the text is in the archive";
  EXPECT_EQ(store_.addSectionBuffer(copy, sectionInfo(kStatusSection), "third\r\n", "c"), kWriteFailed);
  EXPECT_EQ(store_.projectChangeState(copy), 0);
  // A further copy needs the texts as well. It is refused, because leaving out the unreadable
  // versions would give a project without sections.
  EXPECT_EQ(store_.saveProjectAs(copy, at("again")), kReadFailed) << "not an empty copy of it";
  EXPECT_FALSE(fs::exists(at("again.spp")));
  EXPECT_EQ(store_.saveAndCloseProject(copy), kStoreOk);
  EXPECT_FALSE(store_.slotInUse(copy));

  const std::string written = out.str();
  // The bytes from the stream are written to a file and opened as an ordinary project, which shows
  // that the archive is complete in itself.
  writeBytes(at("tower.spp"), Bytes(written.begin(), written.end()));
  const int reopened = open(at("tower.spp"));
  EXPECT_EQ(text(handleOf(reopened, 0)), "first\r\n");
  EXPECT_EQ(text(handleOf(reopened, 1)), "second\r\n");
}

// A copy that cannot be written leaves the source open as it was and no
// new slot, file or temporary file behind.
TEST_F(KvtpioCompact, FailedCopyLeavesTheSourceOpen) {
  // A stream buffer that takes no bytes: eof from overflow and 0 from xsputn put the stream into a
  // failed state, which the archive has to notice and report.
  struct RefusingBuffer : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
  };
  const std::string path = at("kept.spp");
  writeProject(path, {version(kStatusSection), version(kStatusEdited, 0)});
  struct Case {
    const char* label;
    std::function<int(int slot)> copy;
    int result;
  };
  RefusingBuffer refusing;
  std::ostream refused(&refusing);
  StreamArchive archive(refused);
  // The cases fail at different moments: while writing, when creating the file, and at the end
  // when the finished file gets its name. The last is the latest point at which the source can
  // still be left open.
  const Case cases[] = {
      {"an archive that takes no bytes", [&](int slot) { return store_.saveProjectAs(slot, archive); }, kWriteFailed},
      {"a folder that does not exist",
       [&](int slot) { return store_.saveProjectAs(slot, at("missing/copy.spp")); }, kOpenFailed},
      {"a folder in the target's place, found only when renaming",
       [&](int slot) {
         // A folder with something in it stands where the file should go. The temporary file can
         // be written beside it, but renaming it over the folder fails.
         fs::create_directories(at("copy.spp/inside"));
         return store_.saveProjectAs(slot, at("copy.spp"));
       },
       kWriteFailed},
  };
  for (const Case& c : cases) {
    const int slot = open(path);
    // The unsaved section makes a difference visible: if the store had closed the source and
    // opened it again after the failure, code 2 would be gone.
    ASSERT_EQ(store_.addSectionBuffer(slot, sectionInfo(kStatusSection), "unsaved\r\n", "u"), 2);
    EXPECT_EQ(c.copy(slot), c.result) << c.label;
    int inUse = 0;
    for (int s = 1; s <= kSlotCount; ++s) inUse += store_.slotInUse(s) ? 1 : 0;
    EXPECT_EQ(inUse, 1) << c.label << ": only the source is open";
    EXPECT_EQ(text(handleOf(slot, 2)), "unsaved\r\n") << c.label << ": the source as it was";
    // Searches subfolders too, for the temporary file that is written before it is renamed to the
    // target.
    for (const auto& f : fs::recursive_directory_iterator(dir_)) {
      EXPECT_NE(f.path().extension(), ".tmp-kvt") << c.label << ": " << f.path() << " left behind";
    }
    ASSERT_EQ(store_.closeProject(slot), kStoreOk);
  }
}

// ---- Marking and copying between projects ---------------------------------------------------

using KvtpioCopy = KvtpioTest;

//   0 <- 1 <- 2 <- 3   from an SGML master; 1 removed, 2 replaced
//   4                  alone
//   5 <- 6 <- 7        6 removed
std::vector<SectionEntry> copySource() {
  std::vector<SectionEntry> v = {
      version(kStatusMaster, -1, false, kSourceSgmlMaster),  // 0
      version(kStatusEdited, 0, true),                      // 1
      version(kStatusInvalid, 1, true),                     // 2
      version(kStatusEdited, 2),                            // 3
      version(kStatusSection),                              // 4
      version(kStatusSection),                              // 5
      version(kStatusEdited, 5, true),                      // 6
      version(kStatusEdited, 6),                            // 7
  };
  // Values that differ from the defaults in fields the store passes on without using them here, so
  // that a field forgotten in copying is noticed.
  v[1].byte450 = 3;
  v[1].byte451 = 4;
  v[1].copyBatch = 2;
  v[1].format.font = "Arial";
  v[3].layout[1] = header::kRowStyle;
  v[3].info.selectionBits = 0x10;
  return v;
}

TEST_F(KvtpioCopy, MarkSectionScopes) {
  const std::string path = at("source.spp");
  writeProject(path, copySource());
  const int slot = open(path);
  struct Case {
    const char* label;
    int code;
    int scope;
    bool masters;
    int result;
    std::vector<int> marked;
  };
  // Scope 0 marks the version itself, scope 1 adds the first of its chain, and scope 2 adds the
  // working version and its predecessors. From 1 with scope 2 the working version is 3, the walk
  // skips the replaced 2 and gives {1, 3}. Started from 2, the replaced one is marked too, as it
  // was named itself.
  const Case cases[] = {
      {"one version", 3, 0, false, 1, {3}},
      {"SGML master without the flag", 0, 0, false, 0, {}},
      {"SGML master with the flag", 0, 0, true, 1, {0}},
      {"with the chain's first version", 7, 1, false, 2, {5, 7}},
      {"first version of itself", 5, 1, false, 1, {5}},
      {"working version and predecessors", 1, 2, false, 2, {1, 3}},
      {"working version and predecessors with the master", 1, 2, true, 3, {0, 1, 3}},
      {"from a replaced version", 2, 2, false, 3, {1, 2, 3}},
      {"from a removed middle version", 6, 2, false, 3, {5, 6, 7}},
      {"alone, whole chain", 4, 2, false, 1, {4}},
  };
  for (const Case& c : cases) {
    // Marks stay until they are cleared, so without this the marks of one case would appear in the
    // next.
    ASSERT_EQ(store_.clearMarks(slot), kStoreOk);
    EXPECT_EQ(store_.markSection(handleOf(slot, c.code), c.scope, c.masters), c.result) << c.label;
    std::vector<int> marked;
    for (int i = 0; i < 8; ++i) {
      if (store_.sideState(handleOf(slot, i))->copyMark != 0) marked.push_back(i);
    }
    EXPECT_EQ(marked, c.marked) << c.label;
  }
  ASSERT_EQ(store_.clearMarks(slot), kStoreOk);
  ASSERT_EQ(store_.markSection(handleOf(slot, 7), 2, false), 3);
  // The first call returned 3 and this one returns 1, so the result of a repeated call is not the
  // number of marks that stand.
  EXPECT_EQ(store_.markSection(handleOf(slot, 7), 2, false), 1) << "marking again adds none";
}

TEST_F(KvtpioCopy, CopiedVersionsKeepTheirLinksAndGetTheNextCopyBatch) {
  const std::string path = at("source.spp");
  writeProject(path, copySource());
  const int source = open(path);
  const int target = store_.createProject(3, false, 1);
  // A section already in the target shifts the new codes by one, so a link that kept its old code
  // would point to the wrong version.
  ASSERT_EQ(store_.addSectionBuffer(target, sectionInfo(kStatusSection), "already here", ""), handleOf(target, 0));
  // A known start for the counter: the next copy must be batch 5, the one after it batch 6.
  putU16(store_.editProjectRecord(target)->data() + kProjectCopyCounter, 4);

  ASSERT_EQ(store_.markSection(handleOf(source, 3), 2, false), 2);  // versions 1 and 3
  std::vector<SectionEntry> sourceBefore;
  for (int i = 0; i < 8; ++i) sourceBefore.push_back(entry(handleOf(source, i)));
  ASSERT_EQ(store_.copySections(target, source, 0), kStoreOk);

  ASSERT_EQ(store_.file(target)->totalEntries(), 3);
  struct Case {
    const char* label;
    int from;
    int to;
    int previous;  // in the target, -1 none
  };
  // Version 1 was saved from the master, which was not marked, so it has no link in the target.
  // Version 3 was saved from the replaced 2, which is missing as well; its link goes on to 1,
  // which is code 1 there too because of the section already present.
  const Case cases[] = {
      {"removed version whose master was not copied", 1, 1, -1},
      {"newest version, linked past the replaced one", 3, 2, 1},
  };
  for (const Case& c : cases) {
    const SectionEntry& was = sourceBefore[static_cast<std::size_t>(c.from)];
    const SectionEntry now = entry(handleOf(target, c.to));
    EXPECT_EQ(now.info, was.info) << c.label;
    EXPECT_EQ(now.previous, c.previous < 0 ? 0 : 0x8000 | c.previous) << c.label;
    // Batch 5 replaces the value 2 that version 1 carried in the source, so the batch tells when a
    // section came into this project and not where it had been before.
    EXPECT_EQ(now.copyBatch, 5) << c.label << ": copy counter plus one";
    EXPECT_EQ(now.removalDate, was.removalDate) << c.label;
    EXPECT_EQ(now.removalTime, was.removalTime) << c.label;
    EXPECT_EQ(describe(now.format), describe(was.format)) << c.label;
    EXPECT_EQ(now.layout, was.layout) << c.label;
    EXPECT_EQ(now.byte450, was.byte450) << c.label;
    EXPECT_EQ(now.byte451, was.byte451) << c.label;
    EXPECT_EQ(text(handleOf(target, c.to)), textOf(c.from)) << c.label;
    std::string name;
    EXPECT_EQ(store_.readSectionSource(handleOf(target, c.to), name), kStoreOk) << c.label;
    EXPECT_EQ(name, nameOf(c.from)) << c.label;
  }
  EXPECT_EQ(getU16(store_.projectRecord(target)->data() + kProjectCopyCounter), 5) << "copy counter";
  EXPECT_EQ(basecode(handleOf(target, 1)), 2) << "target relinked";
  EXPECT_EQ(text(handleOf(target, 0)), "already here");
  // Copying must leave the source entries as they were; the marks are kept apart from them in the
  // side state.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(entry(handleOf(source, i)), sourceBefore[static_cast<std::size_t>(i)]) << i;

  // A second copy is the next batch.
  ASSERT_EQ(store_.clearMarks(source), kStoreOk);
  ASSERT_EQ(store_.markSection(handleOf(source, 4), 0, false), 1);
  ASSERT_EQ(store_.copySections(target, source, 0), kStoreOk);
  EXPECT_EQ(entry(handleOf(target, 3)).copyBatch, 6) << "second copy";
  EXPECT_EQ(entry(handleOf(target, 3)).previous, 0) << "second copy";
  EXPECT_EQ(getU16(store_.projectRecord(target)->data() + kProjectCopyCounter), 6) << "second copy";
}

TEST_F(KvtpioCopy, OpenMarkedSectionStopsTheCopy) {
  const std::string path = at("source.spp");
  writeProject(path, copySource());
  const int source = open(path);
  const int target = store_.createProject(3, false, 1);
  const Record before = *store_.projectRecord(target);
  ASSERT_EQ(store_.markSection(handleOf(source, 3), 0, false), 1);
  ASSERT_EQ(store_.markSection(handleOf(source, 4), 0, false), 1);
  ASSERT_EQ(store_.ZopenSection(handleOf(source, 4)), kStoreOk);
  // Version 3 is marked and closed, and options 3 ask for the settings too. None of it is done:
  // the open section has to be found before anything is written to the target.
  EXPECT_EQ(store_.copySections(target, source, 3), kAlreadyOpen);
  EXPECT_EQ(store_.file(target)->totalEntries(), 0) << "nothing copied";
  EXPECT_EQ(*store_.projectRecord(target), before) << "target settings untouched";
}

TEST_F(KvtpioCopy, NewerBranchIsCopiedInTheSecondPass) {
  const std::string path = at("branch.spp");
  std::vector<SectionEntry> v = {
      version(kStatusEdited, -1, true),  // 0 saved from twice
      version(kStatusEdited, 0),         // 1 older branch
      version(kStatusEdited, 0),         // 2 newer branch
      version(kStatusSection),           // 3 alone
  };
  writeProject(path, v);
  const int source = open(path);
  // This field decides the pass. Versions without it are copied first, and those that left another
  // chain follow.
  ASSERT_EQ(store_.sideState(handleOf(source, 2))->reassignment, 0) << "the newer branch left version 0";
  const int target = store_.createProject(3, false, 1);
  ASSERT_EQ(store_.markSection(handleOf(source, 2), 0, false), 1);
  ASSERT_EQ(store_.markSection(handleOf(source, 3), 0, false), 1);
  ASSERT_EQ(store_.copySections(target, source, 0), kStoreOk);
  ASSERT_EQ(store_.file(target)->totalEntries(), 2);
  // Version 3 comes before version 2 although its code is higher, which can only come from two
  // passes over the source.
  EXPECT_EQ(entry(handleOf(target, 0)).info.title, "Version 3") << "first pass";
  EXPECT_EQ(entry(handleOf(target, 1)).info.title, "Version 2") << "second pass";
}

TEST_F(KvtpioCopy, OptionsCopyTheHeaderLayoutAndTheFormatSettings) {
  const std::string path = at("settings.spp");
  auto editRecord = [](Record& r) {
    r[kProjectHeaderStyle] = 2;
    r[kProjectLayoutSet] = 1;
    r[kProjectOption] = 5;
    header::encodeLayout(header::defaultLayout(header::kRowStyle),
                         std::span<std::uint8_t, header::kLayoutRecordSize>(r.data() + kProjectLayout,
                                                                            header::kLayoutRecordSize));
    for (std::size_t i = 252; i < 260; ++i) r[i] = 0xAB;
    r[300] = 0x5A;
    for (std::size_t i = 432; i < 438; ++i) r[i] = static_cast<std::uint8_t>(i - 400);
    // Far from the target's counter, which starts at 0. If the counter were copied along with the
    // settings, the result would be 9 or 10 instead of 1.
    r[kProjectCopyCounter] = 9;
    for (std::size_t i = 0; i < 4; ++i) putU16(r.data() + kProjectMargins + 2 * i, static_cast<std::uint16_t>(30 + i));
    ParagraphFormat f = defaultParagraphFormat();
    f.flags = kFormatValid;
    f.font = "Arial";
    encodeParagraphFormat(f, r.data() + kProjectFormat);
  };
  writeProject(path, {version(kStatusSection)}, editRecord);
  const int source = open(path);
  const Record from = *store_.projectRecord(source);

  // Bit 0 asks for the header layout and bit 1 for the format settings. The four values cover
  // neither, one of each and both.
  for (int options : {0, 1, 2, 3}) {
    const std::string label = "options " + std::to_string(options);
    const int target = store_.createProject(3, false, 1);
    const Record original = *store_.projectRecord(target);
    ASSERT_EQ(store_.clearMarks(source), kStoreOk);
    ASSERT_EQ(store_.markSection(handleOf(source, 0), 0, false), 1);
    ASSERT_EQ(store_.copySections(target, source, options), kStoreOk) << label;
    const Record& r = *store_.projectRecord(target);
    const bool layout = (options & 1) != 0;
    const bool format = (options & 2) != 0;
    // For each part the expected bytes come from the source if its option is set, else from the
    // target as it was before. A part that is copied without being asked for therefore fails as
    // well.
    const Record& layoutFrom = layout ? from : original;
    const Record& formatFrom = format ? from : original;
    EXPECT_EQ(r[kProjectHeaderStyle], layoutFrom[kProjectHeaderStyle]) << label << ": layout kind";
    EXPECT_EQ(r[kProjectLayoutSet], layoutFrom[kProjectLayoutSet]) << label << ": layout flag";
    EXPECT_EQ(r[kProjectOption], layoutFrom[kProjectOption]) << label << ": option byte";
    EXPECT_EQ(r[kProjectLayout + 1], layoutFrom[kProjectLayout + 1]) << label << ": layout style";
    EXPECT_EQ(r[300], layoutFrom[300]) << label << ": second layout";
    for (std::size_t i = 252; i < 260; ++i) {
      // These bytes are not taken over with the layout but set to 0; the source has 0xAB there to
      // make the difference visible.
      EXPECT_EQ(r[i], layout ? 0 : original[i]) << label << ": layout word byte " << i;
    }
    for (std::size_t i = 432; i < 438; ++i) EXPECT_EQ(r[i], formatFrom[i]) << label << ": option words, byte " << i;
    for (std::size_t i = kProjectMargins; i < kProjectMargins + 8; ++i) {
      EXPECT_EQ(r[i], formatFrom[i]) << label << ": margins, byte " << i;
    }
    EXPECT_EQ(decodeParagraphFormat(r.data() + kProjectFormat).font,
              decodeParagraphFormat(formatFrom.data() + kProjectFormat).font)
        << label << ": paragraph format";
    EXPECT_EQ(getU16(r.data() + kProjectCopyCounter), 1) << label << ": own copy counter";
    ASSERT_EQ(store_.closeProject(target), kStoreOk);
  }
}

// ---- Pushing the project format -------------------------------------------------------------

using KvtpioFormat = KvtpioTest;

TEST_F(KvtpioFormat, PushGivesEachPresentSectionTheProjectValuesItHasNoOwnValueFor) {
  const int slot = store_.createProject(3, false, 1);
  ParagraphFormat project = defaultParagraphFormat();
  // Bit 15 marks the length as fixed in the project's format. A section gets the bare length of
  // 700, so the push has to clear this bit.
  project.lineLength = 0x8000 | 700;
  project.font = "Arial";
  project.charSize = 12;
  project.flags = kFormatValid | kFormatLayoutOption;
  project.value36 = 1;
  project.value37 = 4;
  project.tabColumns.fill(10);
  project.tabKinds.fill(2);
  // The format is written straight into the record, so no section is touched until the push below.
  encodeParagraphFormat(project, store_.editProjectRecord(slot)->data() + kProjectFormat);

  ParagraphFormat plain = defaultParagraphFormat();  // valid bit clear, no own values
  ParagraphFormat ownFont = defaultParagraphFormat();
  ownFont.flags = kFormatValid | kOwnFont;
  ownFont.font = "Times New Roman";
  ParagraphFormat ownLine = defaultParagraphFormat();
  ownLine.flags = kFormatValid | kOwnLineLength;
  ownLine.lineLength = 500;
  ParagraphFormat ownSizeAndTabs = defaultParagraphFormat();
  // Marks for size, tabs and layout option protect these, while line length and font are still
  // open to the project's values.
  ownSizeAndTabs.flags = kFormatValid | kOwnCharSize | kOwnTabs | kOwnLayoutOption;
  ownSizeAndTabs.charSize = 9;

  const int hPlain = store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "a", "", &plain);
  const int hFont = store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "b", "", &ownFont);
  const int hLine = store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "c", "", &ownLine);
  const int hSize = store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "d", "", &ownSizeAndTabs);
  // The master and the removed version get the same format as the plain section. That one must
  // change, so these two can only stay the same because they are skipped.
  const int hMaster =
      store_.addSectionBuffer(slot, sectionInfo(kStatusMaster, kSourceSgmlMaster), "<sgml>", "", &plain);
  const int hRemoved = store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "f", "", &plain);
  ASSERT_EQ(store_.removeSection(hRemoved), kStoreOk);
  const SectionEntry masterBefore = entry(hMaster);
  const SectionEntry removedBefore = entry(hRemoved);

  ASSERT_EQ(store_.pushProjectFormat(slot, 4 | 8 | 16 | 32 | 64), kStoreOk);

  // Works out the expected format by the rule under test: a value is replaced unless the section
  // has marked it as its own. Tabs count as one group of four fields. The valid bit is set in any
  // case, and own marks are kept.
  auto pushedInto = [&](ParagraphFormat f) {
    f.flags = static_cast<std::uint8_t>(f.flags | kFormatValid);
    if (!(f.flags & kOwnLayoutOption)) f.flags = static_cast<std::uint8_t>(f.flags | kFormatLayoutOption);
    if (!(f.flags & kOwnLineLength)) f.lineLength = 700;  // bit 15 clear
    if (!(f.flags & kOwnFont)) f.font = "Arial";
    if (!(f.flags & kOwnCharSize)) f.charSize = 12;
    if (!(f.flags & kOwnTabs)) {
      f.value36 = 1;
      f.value37 = 4;
      f.tabColumns.fill(10);
      f.tabKinds.fill(2);
    }
    return f;
  };
  struct Case {
    const char* label;
    int handle;
    ParagraphFormat format;
  };
  const Case cases[] = {
      {"no own values", hPlain, pushedInto(plain)},
      {"own font", hFont, pushedInto(ownFont)},
      {"own line length", hLine, pushedInto(ownLine)},
      {"own size, tabs and layout option", hSize, pushedInto(ownSizeAndTabs)},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(entry(c.handle).format), describe(c.format)) << c.label;
  EXPECT_EQ(entry(hFont).format.font, "Times New Roman") << "own font kept";
  EXPECT_EQ(entry(hPlain).format.lineLength, 700) << "line length without the fixed bit";
  EXPECT_EQ(entry(hMaster), masterBefore) << "SGML master untouched";
  EXPECT_EQ(entry(hRemoved), removedBefore) << "removed version untouched";
  const ParagraphFormat after = decodeParagraphFormat(store_.projectRecord(slot)->data() + kProjectFormat);
  // The five parts 4, 8, 16, 32 and 64 add up to 0x7C. In the project's format these bits record
  // which parts were pushed.
  EXPECT_EQ(after.flags, kFormatValid | kFormatLayoutOption | 0x7C) << "project records the pushed parts";
  EXPECT_EQ(after.font, "Arial");
}

TEST_F(KvtpioFormat, PushCopiesOnlyTheGivenParts) {
  const int slot = store_.createProject(3, false, 1);
  ParagraphFormat project = defaultParagraphFormat();
  project.flags = kFormatValid;
  project.lineLength = 700;
  project.font = "Arial";
  project.charSize = 12;
  encodeParagraphFormat(project, store_.editProjectRecord(slot)->data() + kProjectFormat);
  ParagraphFormat section = defaultParagraphFormat();
  section.flags = kFormatValid;
  const int h = store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "t", "", &section);
  // Part 16 is the font. Line length 700 and size 12 differ from the defaults 660 and 11 but were
  // not asked for, so the section keeps its own numbers.
  ASSERT_EQ(store_.pushProjectFormat(slot, 16), kStoreOk);
  const ParagraphFormat f = entry(h).format;
  EXPECT_EQ(f.font, "Arial") << "font pushed";
  EXPECT_EQ(f.lineLength, 660) << "line length not asked for";
  EXPECT_EQ(f.charSize, 11) << "character size not asked for";
  EXPECT_EQ(decodeParagraphFormat(store_.projectRecord(slot)->data() + kProjectFormat).flags, kFormatValid | 0x10);
}

TEST_F(KvtpioFormat, FontNamesDifferingOnlyInCaseAreTheSame) {
  struct Case {
    const char* label;
    const char* sectionFont;
    const char* fontAfter;
    int state;  // 1 only the project record changed, 2 a block too
  };
  const Case cases[] = {
      {"same font, other case", "ARIAL", "ARIAL", 1},
      {"same font, same case", "Arial", "Arial", 1},
      {"other font", "Courier New", "Arial", 2},
  };
  for (const Case& c : cases) {
    const int slot = store_.createProject(3, false, 1);
    ParagraphFormat project = defaultParagraphFormat();
    project.flags = kFormatValid;
    project.font = "Arial";
    encodeParagraphFormat(project, store_.editProjectRecord(slot)->data() + kProjectFormat);
    // The section starts as a copy of the project's format, so the font name is the only thing
    // that can make its block change.
    ParagraphFormat section = project;
    section.font = c.sectionFont;
    const int h = store_.addSectionBuffer(slot, sectionInfo(kStatusEdited), "t", "", &section);
    ASSERT_EQ(store_.saveProject(slot), kStoreOk) << c.label;
    ASSERT_EQ(store_.projectChangeState(slot), 0) << c.label;
    // State 1 after the push means that only the project's note of the pushed parts changed. For
    // "ARIAL" the section keeps its spelling, and its block need not be written again.
    ASSERT_EQ(store_.pushProjectFormat(slot, 0x7C), kStoreOk) << c.label;
    EXPECT_EQ(entry(h).format.font, c.fontAfter) << c.label;
    EXPECT_EQ(store_.projectChangeState(slot), c.state) << c.label;
    ASSERT_EQ(store_.closeProject(slot), kStoreOk);
  }
}

// ---- Damaged version links -------------------------------------------------------------------

using KvtpioHostile = KvtpioTest;

TEST_F(KvtpioHostile, BadPreviousVersionLinksNeitherHangNorMislead) {
  const std::string path = at("hostile.spp");
  // Links that the store itself would not write but that a damaged file can contain: to itself,
  // past the end, to an unused entry, and in circles of two. Each kind has to end the walk.
  std::vector<SectionEntry> v = {
      version(kStatusEdited, 0),           // 0 links to itself
      version(kStatusEdited, 900),         // 1 links past the table
      version(kStatusEdited, 63),          // 2 links to an unused entry
      version(kStatusEdited, 4, true),     // 3 and 4 link to each other, both removed
      version(kStatusEdited, 3, true),     // 4
      version(kStatusEdited, 6),           // 5 and 6 link to each other, both present
      version(kStatusEdited, 5),           // 6
      version(kStatusInvalid, 8, true),    // 7 and 8 replaced, linking to each other
      version(kStatusInvalid, 7, true),    // 8
      version(kStatusEdited, 8),           // 9 saved from the replaced loop
  };
  writeProject(path, v);
  const int slot = open(path);
  ASSERT_EQ(slot, 1);
  // Already done when the project was opened; a second run must come to an end on the same links
  // too.
  ASSERT_EQ(store_.relinkProject(slot), kStoreOk);

  constexpr int kNone = -1;
  struct Case {
    const char* label;
    int code;
    int previous;  // without skipping replaced versions
    int working;
  };
  // A link that leads nowhere counts as none, so each of these three is treated as standing alone:
  // its own working version and its own first version.
  const Case cases[] = {
      {"link to itself", 0, kNone, 0},
      {"link past the table", 1, kNone, 1},
      {"link to an unused entry", 2, kNone, 2},
  };
  for (const Case& c : cases) {
    int code = -7;
    EXPECT_EQ(store_.previousVersion(handleOf(slot, c.code), false, code), c.previous != kNone) << c.label;
    EXPECT_EQ(store_.previousVersion(handleOf(slot, c.code), true, code), c.previous != kNone) << c.label;
    code = -7;
    ASSERT_TRUE(store_.workingVersion(handleOf(slot, c.code), code)) << c.label;
    EXPECT_EQ(code, c.working) << c.label;
    EXPECT_EQ(store_.firstVersion(handleOf(slot, c.code)), c.code) << c.label;
  }

  int code = -7;
  // Both versions of this circle are removed, so the walk back finds no present one and must
  // notice that it has come round.
  EXPECT_FALSE(store_.workingVersion(handleOf(slot, 3), code)) << "removed loop: the walk back loops";
  EXPECT_FALSE(store_.workingVersion(handleOf(slot, 4), code)) << "removed loop: the walk back loops";
  for (int c : {3, 4, 5, 6, 7, 8, 9}) {
    const std::string label = "loop, version " + std::to_string(c);
    const int first = store_.firstVersion(handleOf(slot, c));
    // A circle has no true first version, so any of 3 to 9 is accepted. The range makes sure that
    // the walk does not wander off to versions of other chains.
    EXPECT_TRUE(first >= 3 && first <= 9) << label << ": " << first;
    code = -7;
    if (store_.previousVersion(handleOf(slot, c), true, code)) {
      EXPECT_TRUE(code >= 3 && code <= 9) << label << ": " << code;
    }
    code = -7;
    if (store_.workingVersion(handleOf(slot, c), code)) {
      // Codes 3 and 4 are excluded, because both are removed and a working version has to be
      // present.
      EXPECT_TRUE(code >= 5 && code <= 9) << label << ": a present version, " << code;
    }
    ASSERT_EQ(store_.clearMarks(slot), kStoreOk);
    // At least the version itself must be marked. Both scopes walk along the links, so the call
    // returning at all is part of the test.
    EXPECT_GE(store_.markSection(handleOf(slot, c), 2, true), 1) << label;
    EXPECT_GE(store_.markSection(handleOf(slot, c), 1, true), 1) << label;
  }
  code = -7;
  ASSERT_TRUE(store_.workingVersion(handleOf(slot, 5), code)) << "present loop";
  EXPECT_TRUE(code == 5 || code == 6) << code;

  // Copying and compacting walk the same links.
  const int target = store_.createProject(3, false, 1);
  ASSERT_EQ(store_.clearMarks(slot), kStoreOk);
  // Marks all ten versions one by one, so the copy has to find a link for each of them in spite of
  // the circles.
  for (int c = 0; c < 10; ++c) (void)store_.markSection(handleOf(slot, c), 0, true);
  EXPECT_EQ(store_.copySections(target, slot, 0), kStoreOk);
  EXPECT_EQ(store_.file(target)->totalEntries(), 10);
  const int copy = store_.saveProjectAs(slot, at("hostile_copy"));
  ASSERT_GE(copy, 1);
  // Only 7 and 8 are dropped. The removed versions 3 and 4 stay, as they are neither replaced nor
  // marked by selection bit 0.
  EXPECT_EQ(store_.file(copy)->totalEntries(), 8) << "the two replaced versions are dropped";
}

}  // namespace
}  // namespace kvt::store
