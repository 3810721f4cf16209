// Adding sections from files: what goes into each new SectionInfo, the
// add-master-files command over good, foreign and missing files, a whole
// master document added as its chosen sections, word-processor documents
// (RTF and a .docx made by LibreOffice), and the project size warning.
#include "app/adding_sections.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/external_entries.h"
#include "app/resource_text.h"
#include "app/system_settings.h"
#include "app_fixture.h"
#include "platform/soffice_converter.h"
#include "scripted_ui.h"
#include "sgml/sgml_parser.h"
#include "store/kvtpio.h"

namespace kvt::app {
namespace {

namespace fs = std::filesystem;

// The person: the files to choose, and which items of a choose-which list
// to keep.
struct AddUi : testing::ScriptedUi {
  std::vector<std::string> chosenFiles;
  std::vector<FileRequest> fileRequests;
  std::vector<std::vector<std::string>> lists;
  std::vector<bool> keep;  // empty: keep the marks as given
  std::vector<std::string> chooseOpenFiles(const FileRequest& r) override {
    fileRequests.push_back(r);
    return chosenFiles;
  }
  bool chooseSeveral(std::string_view, const std::vector<std::string>& items, std::vector<bool>& chosen) override {
    lists.push_back(items);
    if (!keep.empty()) chosen = keep;
    return true;
  }
};

void setTime(const std::string& path, int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  const timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string samples() { return KVT_SAMPLES_DIR; }
std::string sgmlData() { return std::string(KVT_SHARE_DIR) + "/../tests/data/sgml"; }

class AddingSectionsTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    slot_ = pio_.createProject(3, false, 1, at("p.spp"));
    ASSERT_GT(slot_, 0);
  }
  void TearDown() override {
    (void)pio_.closeProject(slot_);
    TempHome::TearDown();
  }
  // The entries of the project, in store order.
  std::vector<store::SectionEntry> entries() const {
    std::vector<store::SectionEntry> out;
    store::SectionFilter any;
    for (int h = pio_.findFirstSection(slot_, false, any); h != store::kNoSection; h = pio_.findNextSection(h, false, any)) {
      out.push_back(*pio_.sectionEntry(h));
    }
    return out;
  }
  std::string copy(const std::string& from, const std::string& name) {
    const std::string to = at(name);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to;
  }

  store::KVTPIO pio_;
  int slot_ = 0;
  AddUi ui_;
};

TEST_F(AddingSectionsTest, SectionInfoOfEachKindOfFile) {
  const std::string painting = readAll(samples() + "/09910_painting.kvt");
  // The sample's signature line alone: section text without a header.
  writeAll(at("plain.mas"), painting.substr(0, painting.find('\n') + 1));
  struct Case {
    std::string file;
    std::uint32_t status;
    std::uint32_t sourceKind;
    std::string number, title, date;
  } cases[] = {
      {copy(samples() + "/09910_painting.kvt", "09910.MAS"), store::kStatusMaster, store::kSourceSectionText, "09910",
       "Painting", "2026-12-15"},
      {copy(samples() + "/09910_painting.kvt", "09910.kvt"), store::kStatusSection, store::kSourceSectionText, "09910",
       "Painting", "2026-12-15"},
      {copy(sgmlData() + "/01355_section.sgm", "01355.sgm"), store::kStatusMaster, store::kSourceSgmlMaster, "01355",
       "Waste Management and Disposal", ""},
      {at("plain.mas"), store::kStatusMaster, store::kSourceUnknownForm, "", "", ""},
  };
  for (const Case& c : cases) {
    setTime(c.file, 2025, 3, 4, 5, 6, 7);
    store::SectionInfo info;
    ASSERT_EQ(sectionInfoForFile(c.file, nullptr, info), 0) << c.file;
    EXPECT_EQ(info.role, store::kRoleOrdinary) << c.file;
    EXPECT_EQ(info.status, c.status) << c.file;
    EXPECT_EQ(info.sourceKind, c.sourceKind) << c.file;
    EXPECT_EQ(info.number, c.number) << c.file;
    EXPECT_EQ(info.title, c.title) << c.file;
    if (!c.date.empty()) {
      EXPECT_EQ(info.sectionDate, c.date) << c.file;
    }
    EXPECT_EQ(info.versionDate, "2025/03/04") << c.file;
    EXPECT_EQ(info.versionTime, "05:06:07") << c.file;
    EXPECT_EQ(info.sourceName, fs::path(c.file).filename().string()) << c.file;
  }
  // The master's date is its approval date as the converter reads it.
  store::SectionInfo master;
  ASSERT_EQ(sectionInfoForFile(cases[2].file, nullptr, master), 0);
  EXPECT_FALSE(master.sectionDate.empty());
  // In a French project the master's French title.
  ASSERT_EQ(sectionInfoForFile(cases[2].file, nullptr, master, true), 0);
  EXPECT_EQ(master.title, "Gestion des d\xe9" "chets");
}

TEST_F(AddingSectionsTest, FilesWithoutReadableHeaderAreLeftOutSilentlyAndMissingFilesDoNothing) {
  writeAll(at("notes.mas"), "Plain notes, not a section file of any kind.\n");
  writeAll(at("tiny.mas"), std::string("\0\x03 short", 8));
  writeAll(at("empty.doc"), "");
  for (const char* name : {"notes.mas", "tiny.mas", "empty.doc"}) {
    EXPECT_EQ(addSectionFile(pio_, slot_, ui_, at(name)), kNoReadableHeader) << name;
  }
  EXPECT_EQ(addSectionFile(pio_, slot_, ui_, at("missing.mas")), 0);
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_TRUE(entries().empty());
}

TEST_F(AddingSectionsTest, AddMasterFilesAddsEachFileAndTellsWhichWereLeftOut) {
  SystemSettings settings;
  settings.setText(Setting::AddFilePath, at(""));
  fs::create_directories(at("masters"));
  const std::string good = copy(samples() + "/09910_painting.kvt", "masters/09910.mas");
  writeAll(at("masters/readme.txt"), "This folder holds the office masters, written 2026.\n");
  const std::string zir = copy(samples() + "/09910_painting.zir", "masters/09910z.doc");
  // Larger than a file added to a project may be (sparse: nothing is written).
  writeAll(at("masters/huge.mas"), "");
  std::filesystem::resize_file(at("masters/huge.mas"), kMaxAddedFileBytes + 1);
  ui_.chosenFiles = {good, at("masters/huge.mas"), at("masters/readme.txt"), zir};
  EXPECT_EQ(addMasterFiles(pio_, slot_, ui_, settings), 2);
  ASSERT_EQ(ui_.fileRequests.size(), 1u);
  EXPECT_EQ(ui_.fileRequests[0].title, resourceText(kResAddMasterTitle));
  EXPECT_EQ(ui_.fileRequests[0].folder, at(""));
  EXPECT_EQ(ui_.fileRequests[0].filter, kMasterFileFilter);
  ASSERT_TRUE(ui_.fileRequests[0].preview);
  EXPECT_EQ(settings.text(Setting::AddFilePath), at("masters/"));
  const auto added = entries();
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].info.status, store::kStatusMaster);
  EXPECT_EQ(added[1].info.status, store::kStatusSection);
  // The whole file is the version's data.
  std::string data;
  store::SectionFilter any;
  ASSERT_EQ(pio_.readSectionText(pio_.findFirstSection(slot_, false, any), data), store::kStoreOk);
  EXPECT_EQ(data, readAll(good));
  ASSERT_EQ(ui_.shown.size(), 2u);
  EXPECT_EQ(ui_.shown[0].text.rfind("KVTPView: Unable to add section '" + at("masters/huge.mas") +
                                        "' to the project, rc=-46.", 0),
            0u)
      << ui_.shown[0].text;
  EXPECT_NE(ui_.shown[0].text.find("64 MB"), std::string::npos) << ui_.shown[0].text;
  EXPECT_NE(ui_.shown[1].text.find(at("masters/readme.txt")), std::string::npos) << ui_.shown[1].text;
  EXPECT_EQ(ui_.shown[1].text.find(at("masters/huge.mas")), std::string::npos) << ui_.shown[1].text;
}

TEST_F(AddingSectionsTest, PreviewShowsFolderOrNumberDateAndTitles) {
  EXPECT_EQ(addPreviewText(at("")), "Folder:\r\n\t" + at(""));
  EXPECT_EQ(addPreviewText(samples() + "/09910_painting.kvt"), "09910\t\t\t\t\t2026-12-15\r\nPainting");
  const std::string master = addPreviewText(sgmlData() + "/01355_section.sgm");
  EXPECT_EQ(master.rfind("01355\t\t\t\t\t", 0), 0u) << master;
  EXPECT_NE(master.find("\r\nE:Waste Management and Disposal\r\nF:Gestion des d"), std::string::npos) << master;
}

TEST_F(AddingSectionsTest, MasterDocumentIsOfferedAsItsSectionsAndAddsTheChosenOnesAsStructuredMasters) {
  // Two sections, the second with its content in an entity file of its own.
  writeAll(at("09250_content.sgm"), readAll(sgmlData() + "/generated_09250.sgm").substr(
                                         readAll(sgmlData() + "/generated_09250.sgm").find("<sectcon>")));
  std::string gypsum = readAll(at("09250_content.sgm"));
  gypsum = gypsum.substr(0, gypsum.rfind("</sect>"));
  writeAll(at("09250_content.sgm"), gypsum);
  const std::string section01355 = readAll(sgmlData() + "/01355_section.sgm").substr(16);
  const std::string document =
      "<!DOCTYPE kvt [\n<!ENTITY s09250 SYSTEM \"09250_content.sgm\">\n]>\n<kvt>\n<front><pubttl><eng>Master</eng>"
      "</pubttl></front>\n<div id=\"d01\"><header><no>01</no><title><eng>General</eng></title></header>\n" +
      section01355 + "</div>\n<div id=\"d09\"><header><no>09</no><title><eng>Finishes</eng></title></header>\n" +
      "<sect id=\"s09250\">\n<header><no>09250</no><title><eng>Gypsum Board</eng><fr>Plaques de pl&acirc;tre</fr>"
      "</title></header>\n&s09250;\n</sect>\n</div>\n</kvt>\n";
  writeAll(at("master.sgm"), document);

  SystemSettings settings;
  ui_.chosenFiles = {at("master.sgm")};
  ui_.keep = {false, true};
  EXPECT_EQ(addMasterFiles(pio_, slot_, ui_, settings), 1);
  ASSERT_EQ(ui_.lists.size(), 1u);
  ASSERT_EQ(ui_.lists[0].size(), 2u);
  EXPECT_EQ(ui_.lists[0][0], "01355  Waste Management and Disposal");
  EXPECT_EQ(ui_.lists[0][1], "09250  Gypsum Board");
  const auto added = entries();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].info.sourceKind, store::kSourceSgmlMaster);
  EXPECT_EQ(added[0].info.status, store::kStatusMaster);
  EXPECT_EQ(added[0].info.number, "09250");
  EXPECT_EQ(added[0].info.title, "Gypsum Board");
  EXPECT_EQ(added[0].info.sourceName, "master.sgm");
  // The stored master is one section with the entity's content in place,
  // which the converter turns into section text.
  std::string stored;
  store::SectionFilter any;
  ASSERT_EQ(pio_.readSectionText(pio_.findFirstSection(slot_, false, any), stored), store::kStoreOk);
  EXPECT_EQ(stored.rfind("<!DOCTYPE sect>\n<sect id=\"s09250\">", 0), 0u);
  EXPECT_EQ(stored.find("&s09250;"), std::string::npos);
  sgml::SGMLParser parser;
  parser.setBuffer(stored);
  std::string text;
  EXPECT_GT(parser.convertBuffer(0, text), 0u);
  EXPECT_NE(text.find("ceramic tile and related work"), std::string::npos) << text.substr(0, 600);
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(AddingSectionsTest, MasterDocumentWithEachSectionInAFileOfItsOwn) {
  // The layout of a large master: the document declares one entity file
  // per section and names them between its divisions.
  writeAll(at("s01355.sgm"), readAll(sgmlData() + "/01355_section.sgm").substr(16));
  writeAll(at("s09250.sgm"), readAll(sgmlData() + "/generated_09250.sgm").substr(
                                 readAll(sgmlData() + "/generated_09250.sgm").find("<sect")));
  writeAll(at("master.sgm"),
           "<!DOCTYPE kvt [\n<!ENTITY s01355 SYSTEM \"s01355.sgm\">\n<!ENTITY s09250 SYSTEM \"s09250.sgm\">\n]>\n"
           "<kvt>\n<div id=\"d01\"><header><no>01</no></header>\n&s01355;\n</div>\n"
           "<div id=\"d09\"><header><no>09</no></header>\n&s09250;\n</div>\n</kvt>\n");
  EXPECT_EQ(addPreviewText(at("master.sgm")), "01355  Waste Management and Disposal\r\n09250  Gypsum Board");
  SystemSettings settings;
  ui_.chosenFiles = {at("master.sgm")};
  EXPECT_EQ(addMasterFiles(pio_, slot_, ui_, settings), 2) << (ui_.shown.empty() ? "" : ui_.shown[0].text);
  const auto added = entries();
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].info.number, "01355");
  EXPECT_EQ(added[1].info.number, "09250");
  EXPECT_EQ(added[1].info.sourceKind, store::kSourceSgmlMaster);
}

TEST_F(AddingSectionsTest, NamedPipesAreNotWaitedFor) {
  // The preview follows the cursor over whatever a folder holds, and a
  // list file or linked file can be typed in: a named pipe gives nothing,
  // at once (the child is stopped when it waits).
  const std::string fifo = at("pipe.mas");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        ::alarm(20);
        std::string content;
        testing::ScriptedUi ui;
        const bool quiet = addPreviewText(fifo).empty() && readListFile(fifo, content) == store::kReadFailed &&
                           checkBrowsedFile(fifo, ui).empty();
        std::_Exit(quiet ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(AddingSectionsTest, DocumentWithoutSectionsIsReportedAndAddsNothing) {
  writeAll(at("front.sgm"), "<!DOCTYPE kvt>\n<kvt><front><pubttl><eng>Only a title page</eng></pubttl></front></kvt>\n");
  SystemSettings settings;
  ui_.chosenFiles = {at("front.sgm")};
  EXPECT_EQ(addMasterFiles(pio_, slot_, ui_, settings), 0);
  EXPECT_TRUE(entries().empty());
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_NE(ui_.shown[0].text.find(at("front.sgm")), std::string::npos);
  EXPECT_TRUE(ui_.lists.empty());
}

TEST_F(AddingSectionsTest, SizeWarningAboveNineHundredSeventyFourEntries) {
  const std::string file = copy(samples() + "/09910_painting.kvt", "s.kvt");
  for (int i = 0; i < 973; ++i) {
    store::SectionInfo info;
    info.number = "01000";
    ASSERT_GE(pio_.addSectionBuffer(slot_, info, "x", "x"), 0);
  }
  ASSERT_EQ(addSectionFile(pio_, slot_, ui_, file), 0);  // 974 entries
  EXPECT_TRUE(ui_.shown.empty());
  ASSERT_EQ(addSectionFile(pio_, slot_, ui_, file), 0);  // 975
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "Your project is getting full (975 sections); do a SaveAs to save space");
  EXPECT_EQ(ui_.shown[0].icon, kIconNone);
  EXPECT_EQ(ui_.shown[0].buttons, kButtonsOk);
}

// Runs LibreOffice with an argument vector; its profile is in `folder`.
int runSoffice(const std::string& soffice, const std::string& folder, const std::vector<std::string>& rest) {
  std::vector<std::string> args = {soffice, "-env:UserInstallation=file://" + folder + "/profile", "--headless"};
  args.insert(args.end(), rest.begin(), rest.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::setenv("HOME", folder.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string findSoffice() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  std::size_t at = 0;
  while (at <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    const std::string candidate = dirs.substr(at, end - at) + "/soffice";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return {};
}

TEST_F(AddingSectionsTest, WordProcessorDocumentsRtfAndDocxAreImportedBehindTheProjectSignature) {
  const std::string rtf = copy(std::string(KVT_SHARE_DIR) + "/../tests/data/golden/09910_painting.kvt.rtf", "painting.rtf");
  platform::SofficeConverter converter;
  ASSERT_EQ(addWordDocument(pio_, slot_, ui_, rtf, &converter), 0) << (ui_.shown.empty() ? "" : ui_.shown[0].text);
  std::vector<std::string> files = {rtf};

  const std::string soffice = findSoffice();
  if (soffice.empty()) {
    if (std::getenv("CI") != nullptr) FAIL() << "soffice (LibreOffice) is not on PATH";
  } else {
    fs::create_directories(at("lo"));
    ASSERT_EQ(runSoffice(soffice, at("lo"), {"--convert-to", "docx", "--outdir", at("lo"), rtf}), 0);
    ASSERT_TRUE(fs::exists(at("lo/painting.docx")));
    ASSERT_EQ(addWordDocument(pio_, slot_, ui_, at("lo/painting.docx"), &converter), 0)
        << (ui_.shown.empty() ? "" : ui_.shown[0].text);
    files.push_back(at("lo/painting.docx"));
  }
  const auto added = entries();
  ASSERT_EQ(added.size(), files.size());
  const std::string signature = pio_.projectSignatureLine(slot_);
  store::SectionFilter any;
  int h = pio_.findFirstSection(slot_, false, any);
  for (std::size_t i = 0; i < added.size(); ++i, h = pio_.findNextSection(h, false, any)) {
    EXPECT_EQ(added[i].info.status, store::kStatusSection) << files[i];
    EXPECT_EQ(added[i].info.sourceKind, store::kSourceSectionText) << files[i];
    EXPECT_EQ(added[i].info.number, "09910") << files[i];
    EXPECT_EQ(added[i].info.title, "Painting") << files[i];
    std::string text;
    ASSERT_EQ(pio_.readSectionText(h, text), store::kStoreOk);
    EXPECT_EQ(text.substr(0, 46), signature.substr(0, 46)) << files[i];
    EXPECT_NE(text.find("PART 1"), std::string::npos) << files[i];
  }
  EXPECT_TRUE(ui_.shown.empty()) << ui_.shown[0].text;
}

TEST_F(AddingSectionsTest, ForeignDocumentGivesItsMessageAndTheNextIsStillAdded) {
  writeAll(at("picture.doc"), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\x01'));
  const std::string rtf = copy(std::string(KVT_SHARE_DIR) + "/../tests/data/golden/09910_painting.kvt.rtf", "p.rtf");
  SystemSettings settings;
  ui_.chosenFiles = {at("picture.doc"), rtf};
  EXPECT_EQ(addWordDocuments(pio_, slot_, ui_, settings, nullptr), 1);
  EXPECT_EQ(entries().size(), 1u);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_NE(ui_.shown[0].text.find(at("picture.doc")), std::string::npos) << ui_.shown[0].text;
  EXPECT_EQ(settings.text(Setting::AddMSWordFilePath), at(""));
  EXPECT_EQ(ui_.progressItems, (std::vector<std::string>{"picture.doc", "p.rtf"}));
}

TEST_F(AddingSectionsTest, DocumentWithoutTextIsRefusedByNameAndTheNextIsStillAdded) {
  // Each would otherwise come in as the import's sample header alone.
  const struct {
    const char* name;
    std::string bytes;
  } kEmpty[] = {{"empty.rtf", ""}, {"blank.rtf", "{\\rtf1\\ansi }"}, {"blank.txt", "\r\n   \r\n"}};
  SystemSettings settings;
  for (const auto& c : kEmpty) {
    writeAll(at(c.name), c.bytes);
    ui_.chosenFiles.push_back(at(c.name));
  }
  ui_.chosenFiles.push_back(copy(std::string(KVT_SHARE_DIR) + "/../tests/data/golden/09910_painting.kvt.rtf", "p.rtf"));
  EXPECT_EQ(addWordDocuments(pio_, slot_, ui_, settings, nullptr), 1);
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].info.number, "09910");
  ASSERT_EQ(ui_.shown.size(), std::size(kEmpty));
  for (std::size_t i = 0; i < std::size(kEmpty); ++i) {
    EXPECT_NE(ui_.shown[i].text.find(at(kEmpty[i].name)), std::string::npos) << ui_.shown[i].text;
    EXPECT_NE(ui_.shown[i].text.find("holds no text"), std::string::npos) << ui_.shown[i].text;
  }
}

}  // namespace
}  // namespace kvt::app
