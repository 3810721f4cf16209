// A stored version compared with its master through the project store: the
// master found as the division tree finds it, versions that cannot be read,
// the other-language display of a structured master, and the page file.
#include "convert/stored_comparison.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "section/element.h"
#include "section_text_builder.h"

namespace kvt::convert {
namespace {

namespace fs = std::filesystem;
using namespace kvt::convert::testing;

// A section with the identifier line and a header in the default column
// layout (project, title, section number, page and date) ended by the
// underline every header writer adds, as the store reads and composes it.
std::string body(const std::vector<std::string>& paragraphs, const char* part = "PART 1 - GENERAL") {
  // Record order matters: the identifier line comes first, then three header lines, the last with
  // an attribute line at level 0 (byte 0x40) of 72 underscores. The empty record after it
  // separates the header from the part heading.
  std::vector<Rec> records = {Rec(0, "A-KVT01234++"),
                              Rec(0, "Riverside Community       Widgets                       Section 01234"),
                              Rec(0, "Centre                                                  Page 1"),
                              Rec(0, "Renovation                                              2026-12-15", 0,
                                  std::string(72, '_')),
                              Rec(0, ""),
                              Rec(0, part),
                              Rec(0, "")};
  // Each paragraph gets level byte 1, while the header and part records above have 0.
  for (const std::string& p : paragraphs) records.emplace_back(1, p);
  return sectionText(records);
}

// Binary mode keeps line ends as written, so the expected strings can contain plain \n. A file
// that cannot be opened gives an empty string, not an error.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The marked paragraphs of a compared list: "+" added, "-" removed.
std::string changes(const section::MetaList& list) {
  std::string out;
  for (const section::Element& e : list) {
    // Example: master Alpha, Beta, Gamma against a version with Alpha, Added, Gamma gives "-Beta.
    // +Added.". Matched paragraphs are left out, so an empty result means that no paragraph
    // differs. The numbers .1, .2 are not part of the element text.
    if (e.matchState != section::kOnlyThis && e.matchState != section::kOnlyOther) continue;
    if (e.kind != section::kKindPara) continue;
    if (!out.empty()) out += " ";
    out += (e.matchState == section::kOnlyThis ? "+" : "-") + std::string(e.text());
  }
  return out;
}

// Converts a structured master: English or French, and without the second
// paragraph when a filter is asked for (as filtering leaves out what the
// writer does not want).
class TwoLanguageConverter : public store::SgmlConverter {
 public:
  // The source text is ignored, so the markup a test stores does not affect the result. Language 1
  // gives the French paragraphs and any other value the English ones. The signature line that
  // body() writes is 48 bytes (46 and CR LF) and is cut off, so the 48 '#' bytes take exactly its
  // place.
  int convertBuffer(std::string_view, int language, int filterMode, std::string& text) override {
    std::vector<std::string> paragraphs = language == 1
                                              ? std::vector<std::string>{".1   Alpha fr.", ".2   Beta fr.", ".3   Gamma fr."}
                                              : std::vector<std::string>{".1   Alpha.", ".2   Beta.", ".3   Gamma."};
    // Leaves .1 and .3 with their numbers unchanged, so a filtered version differs from the full
    // master by the Beta paragraph alone.
    if (filterMode != 0) paragraphs.erase(paragraphs.begin() + 1);
    // The converter's own 48-byte signature line, then the section.
    text = std::string(48, '#') + body(paragraphs, language == 1 ? "PARTIE 1 - GENERAL" : "PART 1 - GENERAL")
                                      .substr(signatureLine().size());
    return 0;
  }
};

// Each test starts from a fresh project holding one section version, master_, with the paragraphs
// Alpha, Beta and Gamma. The expected changes in the tests below are measured against that text.
class StoredComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is in the path, so tests do not share a project directory. Removing it
    // first clears what an interrupted run may have left.
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-stored-compare-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    slot_ = pio_.createProject(3, false, 1, (dir_ / "p.spp").string());
    ASSERT_GT(slot_, 0);
    store::SectionInfo info;
    info.number = "01234";
    info.title = "Widgets";
    master_ = pio_.addSectionBuffer(slot_, info, body({".1   Alpha.", ".2   Beta.", ".3   Gamma."}), "01234.doc");
    ASSERT_GE(master_, 0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The editor's save: the version opened to its file, the file replaced by
  // each text in turn, each saved; all but the last keep the section open.
  int save(int handle, const std::vector<std::string>& texts) {
    std::string path;
    EXPECT_EQ(pio_.openSectionToFile(handle, path), store::kStoreOk);
    int current = handle;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
      // and the file closed before closeSection runs.
      std::ofstream(path, std::ios::binary | std::ios::trunc) << texts[i];
      // The handle returned by one save is the input of the next. With two texts the second
      // argument is true for the first save and false for the last, which closes the section.
      current = pio_.closeSection(current, i + 1 < texts.size(), false);
      EXPECT_GE(current, 0);
    }
    return current;
  }

  store::KVTPIO pio_;
  fs::path dir_;
  int slot_ = 0;
  int master_ = 0;
};

TEST_F(StoredComparisonTest, EditedVersionIsComparedWithTheVersionItWasSavedFrom) {
  const int edited = save(master_, {body({".1   Alpha.", ".2   Added.", ".3   Gamma."})});
  StoredComparison c;
  // Default settings compare with the version this one was saved from.
  ASSERT_EQ(c.build(pio_, edited, {}), store::kStoreOk);
  EXPECT_TRUE(c.compared());
  EXPECT_EQ(c.masterCode(), store::codeOfHandle(master_));
  EXPECT_TRUE(c.notes().empty());
  EXPECT_EQ(changes(c.section()), "-Beta. +Added.");

  const std::string path = (dir_ / "page.html").string();
  std::vector<std::string> notes;
  ASSERT_EQ(showComparison(pio_, edited, path, {}, &notes), store::kStoreOk);
  const std::string page = readAll(path);
  EXPECT_TRUE(page.starts_with("<HTML><HEAD>\n<TITLE>01234 Widgets\n</TITLE>")) << page.substr(0, 80)
      << "the page title is the section number and title the store read from the header";
  // The paragraph number and its text stand on separate lines of the page. Text found only in the
  // master is struck out; the added paragraph is expected in its own colour, strong and
  // emphasised.
  EXPECT_NE(page.find("<strike><font color=\"#800080\">\n\n.2\n&nbsp;&nbsp;Beta.<br>\n</font></strike>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<font color=\"#006600\"><strong><em>\n\n.2\n&nbsp;&nbsp;Added.<br>\n"), std::string::npos);
  // Nothing was left open.
  for (const int h : {edited, master_}) {
    // A version still open would answer kAlreadyOpen here. The reset then releases what this check
    // itself opened.
    EXPECT_EQ(pio_.ZopenSection(h), store::kStoreOk);
    EXPECT_EQ(pio_.resetSection(h), store::kStoreOk);
  }
}

TEST_F(StoredComparisonTest, MasterIsFoundAsTheDivisionTreeFindsIt) {
  // Saved twice while open: the first save is replaced (status 6); then the
  // version is edited once more.
  const int second = save(master_, {body({".1   Alpha.", ".2   First save."}),
                                    body({".1   Alpha.", ".2   Second save."})});
  const int third = save(second, {body({".1   Alpha.", ".2   Third."})});
  int replaced = 0;
  // The chain is now master_, "First save.", second, third. Passing false makes the replaced save
  // count as the previous version, and its code is the expected master of the second case.
  ASSERT_TRUE(pio_.previousVersion(second, false, replaced));
  const struct {
    const char* label;
    int handle;
    // As the cases show, the first flag selects the first version of the chain and the second
    // passes over replaced saves. For `second`, passing over "First save." leads to master_, hence
    // "-Beta. -Gamma. +Second save."; listing it gives "-First save. +Second save.".
    ComparisonSettings settings;
    int master;
    std::string changes;
  } cases[] = {
      {"previous version, replaced one passed over", second, {false, true, false},
       store::codeOfHandle(master_), "-Beta. -Gamma. +Second save."},
      {"previous version, replaced one listed", second, {false, false, false}, replaced,
       "-First save. +Second save."},
      {"first version of the chain", third, {true, true, false}, store::codeOfHandle(master_),
       "-Beta. -Gamma. +Third."},
      {"previous version of a later save", third, {false, true, false}, store::codeOfHandle(second),
       "-Second save. +Third."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StoredComparison comparison;
    ASSERT_EQ(comparison.build(pio_, c.handle, c.settings), store::kStoreOk);
    EXPECT_EQ(comparison.masterCode(), c.master);
    EXPECT_EQ(changes(comparison.section()), c.changes);
  }
}

TEST_F(StoredComparisonTest, WithoutMasterTheSectionIsShownUnmarked) {
  StoredComparison c;
  // A missing master is not an error: build succeeds, and the outcome shows in compared(), the
  // master code -1 and a single note.
  ASSERT_EQ(c.build(pio_, master_, {}), store::kStoreOk);
  EXPECT_FALSE(c.compared());
  EXPECT_EQ(c.masterCode(), -1);
  ASSERT_EQ(c.notes().size(), 1u);
  EXPECT_EQ(c.notes()[0], "NOTE: version 0x0000 has no earlier version; it is shown without comparison.");
  // Checks every element, not only the paragraphs that changes() looks at.
  for (const section::Element& e : c.section()) EXPECT_EQ(e.matchState, section::kMatchNone);
  const std::string page = [&] {
    std::string s;
    for (const std::string& l : c.page()) s += l + "\n";
    return s;
  }();
  EXPECT_NE(page.find("Beta."), std::string::npos);
  EXPECT_EQ(page.find("<strike>"), std::string::npos);

  // Its own first version: compared with itself, nothing marked.
  StoredComparison self;
  // Asking for the first version of the chain from that version itself does find a master, so
  // compared() is true although nothing differs.
  ASSERT_EQ(self.build(pio_, master_, {true, true, false}), store::kStoreOk);
  EXPECT_TRUE(self.compared());
  EXPECT_EQ(changes(self.section()), "");
}

TEST_F(StoredComparisonTest, VersionsThatCannotBeRead) {
  store::SectionInfo external;
  external.sourceKind = store::kSourceExternal;
  const int document = pio_.addSectionBuffer(slot_, external, "a drawing", "drawing.pdf");
  ASSERT_GE(document, 0);
  StoredComparison c;
  // The external document exists in the store but has no section text to compare, which is
  // reported differently from the handle below, for which there is no version.
  EXPECT_EQ(c.build(pio_, document, {}), store::kNoData);
  EXPECT_EQ(c.section().count(), 0u);
  EXPECT_EQ(c.build(pio_, store::handleOf(slot_, 60), {}), store::kBadSlot);
  EXPECT_EQ(showComparison(pio_, store::handleOf(slot_, 60), (dir_ / "x.html").string(), {}), store::kBadSlot);
  // The failed comparison must not leave an empty page file behind.
  EXPECT_FALSE(fs::exists(dir_ / "x.html"));

  const int edited = save(master_, {body({".1   Alpha."})});
  // The comparison itself can be made here; only the page cannot be written, because the directory
  // "missing" does not exist.
  EXPECT_EQ(showComparison(pio_, edited, (dir_ / "missing" / "x.html").string(), {}), store::kOpenFailed);
}

TEST_F(StoredComparisonTest, AVersionOpenInTheEditorIsReadAsStoredAndStaysOpen) {
  const int edited = save(master_, {body({".1   Alpha.", ".3   Gamma."})});
  ASSERT_EQ(pio_.ZopenSection(edited), store::kStoreOk);
  StoredComparison c;
  ASSERT_EQ(c.build(pio_, edited, {}), store::kStoreOk);
  EXPECT_EQ(changes(c.section()), "-Beta.");
  // kAlreadyOpen proves that build neither closed nor reset the version opened before it.
  EXPECT_EQ(pio_.ZopenSection(edited), store::kAlreadyOpen);
  EXPECT_EQ(pio_.resetSection(edited), store::kStoreOk);
}

TEST_F(StoredComparisonTest, StructuredMasterInTheOtherLanguage) {
  TwoLanguageConverter converter;
  store::SectionInfo info;
  info.sourceKind = store::kSourceSgmlMaster;
  info.number = "01234";
  const int sgml = pio_.addSectionBuffer(slot_, info, "<sect id=\"s01234\"></sect>", "01234.sgm");
  ASSERT_GE(sgml, 0);
  pio_.setSgmlConverter(&converter);
  // The filtered version is made through the converter, which leaves out Beta for a non-zero
  // filter mode. The comparison with the full master therefore shows exactly "-Beta.".
  const int filtered = pio_.filterSection(sgml, 2, 0);
  ASSERT_GE(filtered, 0);

  StoredComparison plain;
  ASSERT_EQ(plain.build(pio_, filtered, {}), store::kStoreOk);


  EXPECT_EQ(changes(plain.section()), "-Beta.");
  EXPECT_FALSE(plain.otherLanguageShown());

  StoredComparison other;
  // The third flag asks for the other-language display. The language changes but the marks do not:
  // Beta is still the removed paragraph, now as "Beta fr.".
  ASSERT_EQ(other.build(pio_, filtered, {false, true, true}), store::kStoreOk);
  EXPECT_TRUE(other.otherLanguageShown());
  EXPECT_TRUE(other.notes().empty());
  std::string page;
  for (const std::string& l : other.page()) page += l + "\n";
  EXPECT_NE(page.find("PARTIE 1 - GENERAL"), std::string::npos) << page;
  EXPECT_NE(page.find("&nbsp;&nbsp;Alpha fr.<br>"), std::string::npos);
  EXPECT_NE(page.find("<strike><font color=\"#800080\">\n\n.2\n&nbsp;&nbsp;Beta fr.<br>"), std::string::npos);
  // The full stop makes this check work: "Gamma fr." does not contain "Gamma.", so a hit could
  // only be the English text.
  EXPECT_EQ(page.find("Gamma."), std::string::npos) << "matched text is shown in French only";

  // A master that is not structured has no other language; one that cannot
  // be converted leaves the section uncompared.
  const int edited = save(master_, {body({".1   Alpha."})});
  StoredComparison textMaster;
  // The request for the other language is declined with a note, but the comparison itself still
  // takes place.
  ASSERT_EQ(textMaster.build(pio_, edited, {false, true, true}), store::kStoreOk);
  EXPECT_TRUE(textMaster.compared());
  EXPECT_FALSE(textMaster.otherLanguageShown());
  ASSERT_EQ(textMaster.notes().size(), 1u);
  EXPECT_NE(textMaster.notes()[0].find("is not a structured master"), std::string::npos);

  // The store no longer refers to the local converter, and the structured master can no longer be
  // turned into text.
  pio_.setSgmlConverter(nullptr);
  StoredComparison unreadable;
  // Failure to read the master does not fail build: the section is kept, uncompared, and the error
  // code appears in the note.
  ASSERT_EQ(unreadable.build(pio_, filtered, {false, true, true}), store::kStoreOk);
  EXPECT_FALSE(unreadable.compared());
  ASSERT_EQ(unreadable.notes().size(), 1u);
  EXPECT_NE(unreadable.notes()[0].find("cannot be read (error=-21)"), std::string::npos);
}

}  // namespace
}  // namespace kvt::convert
