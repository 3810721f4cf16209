// kvt convert, describe and filter, and master documents in a project:
// exact section text for a small master, the store giving the same text,
// and the description of each section.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_runner.h"

namespace kvt::cli {
namespace {

namespace fs = std::filesystem;

// Checks that a master document yields the same section text whichever way it is reached:
// converted straight from a file, or added to a project and read back with cat. The reference
// texts lie in this data folder and are compared whole, so a change in the converter's output also
// means new reference files. Other tests write small documents into the fixture's folder and
// compare the exact output of describe and standards, so their input and expected text must be
// changed together. Each test starts from an empty folder and depends on no other.
const fs::path kData = fs::path(KVT_TEST_DATA_DIR) / "sgml";

// The text after the header block (signature, identifier and three header
// lines with their attribute lines).
std::string afterHeader(const std::string& text) {
  std::size_t at = 0;
  // Each pass moves the position past one CR LF, so on a text with at least seven line ends it
  // stops at the start of the eighth line.
  for (int i = 0; i < 7 && at != std::string::npos; ++i) at = text.find("\r\n", at) + 2;
  return text.substr(at);
}

class KvtSgml : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-sgml-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(KvtSgml, ConvertWritesTheExpectedSectionText) {
  // Three option sets against two masters make six conversions; the expected file depends on the
  // options alone.
  const struct {
    std::vector<std::string> options;
    const char* expected;
  } cases[] = {
      {{}, "01355_small.kvt"},
      {{"--french"}, "01355_small_fr.kvt"},
      {{"--filter", "public"}, "01355_small_public.kvt"},
  };
  for (const auto& c : cases) {
    // The whole document (front matter, a division, the section in an entity
    // file) and the section alone give the same text.
    for (const char* master : {"01355_small.sgm", "01355_section.sgm"}) {
      std::vector<std::string> args = {"convert", (kData / master).string()};
      args.insert(args.end(), c.options.begin(), c.options.end());
      const Result r = kvt(args);
      ASSERT_EQ(r.code, kExitOk) << r.err;
      EXPECT_EQ(r.out, readAll(kData / c.expected)) << master << " as " << c.expected;
    }
  }
  const fs::path out = dir_ / "out.kvt";
  // The --log option names a folder, and the command itself picks the file name in it,
  // ZOzaded.txt.
  ASSERT_EQ(kvt({"convert", (kData / "01355_small.sgm").string(), "-o", out.string(), "--log", dir_.string()}).code,
            kExitOk);
  EXPECT_EQ(readAll(out), readAll(kData / "01355_small.kvt"));
  const std::string log = readAll(dir_ / "ZOzaded.txt");
  EXPECT_NE(log.find("Process section 's01355', number 01355, 'Waste Management and Disposal'..."), std::string::npos)
      << log;
  EXPECT_NE(log.find("   NOTE: Paragraph 2.1 is missing a title."), std::string::npos) << log;
}

TEST_F(KvtSgml, StoredMasterGivesTheSameTextAndFiltersIntoASection) {
  const std::string project = (dir_ / "p.spp").string();
  ASSERT_EQ(kvt({"new", project}).code, kExitOk);
  ASSERT_EQ(kvt({"add", project, (kData / "01355_section.sgm").string()}).code, kExitOk);
  const Result list = kvt({"list", project, "--json"});
  EXPECT_NE(list.out.find("\"number\": \"01355\", \"title\": \"Waste Management and Disposal\", \"status\": 0, "
                          "\"status_word\": \"Structured\", \"source_kind\": 1"),
            std::string::npos)
      << list.out;

  // The one stored version gives English or French on request, because the master is turned into
  // section text when cat reads it; a plain section would ignore --language.
  EXPECT_EQ(kvt({"cat", project, "0"}).out, readAll(kData / "01355_small.kvt"));
  EXPECT_EQ(kvt({"cat", project, "0", "--language", "frn"}).out, readAll(kData / "01355_small_fr.kvt"));

  // The result is stored as a version of its own, and its handle, 0x1, is printed.
  const Result filtered = kvt({"filter", project, "0", "--public"});
  ASSERT_EQ(filtered.code, kExitOk) << filtered.err;
  EXPECT_EQ(filtered.out, "0x1\n");
  const std::string text = kvt({"cat", project, "1"}).out;
  // The header is composed again with the section's layout; the rest is
  // the public form of the master.
  EXPECT_EQ(afterHeader(text), afterHeader(readAll(kData / "01355_small_public.kvt")));
  const Result after = kvt({"list", project, "--json"});
  // The source_kind is 0 here and 1 for the master: the filtered version is plain section text.
  EXPECT_NE(after.out.find("\"handle\": 1, \"code\": 1, \"number\": \"01355\", \"title\": \"Waste Management and "
                           "Disposal\", \"status\": 2, \"status_word\": \"Filtered\", \"source_kind\": 0"),
            std::string::npos)
      << after.out;
}

// The three header lines of a section text: the first 26 columns of each
// (the master's name), without level bytes.
std::vector<std::string> masterNameLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (int i = 0; i < 6 && at != std::string::npos; ++i) {
    const std::size_t end = text.find("\r\n", at);
    if (i >= 3) {
      std::string line = text.substr(at + 1, std::min<std::size_t>(end - at - 1, 26));
      while (!line.empty() && (line.back() == ' ' || line.back() == '\xB0')) line.pop_back();
      out.push_back(line);
    }
    at = end == std::string::npos ? end : end + 2;
  }
  return out;
}

TEST_F(KvtSgml, FrenchFilterWritesTheMasterNameAsConvertDoes) {
  const std::string project = (dir_ / "p.spp").string();
  ASSERT_EQ(kvt({"new", project}).code, kExitOk);
  ASSERT_EQ(kvt({"add", project, (kData / "01355_section.sgm").string()}).code, kExitOk);
  const std::vector<std::string> expected = {"Devis directeur", "de la construction", "au Veltra"};
  const Result converted = kvt({"convert", (kData / "01355_section.sgm").string(), "--french"});
  ASSERT_EQ(converted.code, kExitOk) << converted.err;
  EXPECT_EQ(masterNameLines(converted.out), expected);
  const Result filtered = kvt({"filter", project, "0", "--french"});
  ASSERT_EQ(filtered.code, kExitOk) << filtered.err;
  EXPECT_EQ(masterNameLines(kvt({"cat", project, "1"}).out), expected);
}

TEST_F(KvtSgml, SectionsSharingANumberEachKeepTheirFile) {
  // The same section three times over, with its own words each time.
  std::string body = readAll(kData / "01355_section.sgm");
  body.erase(0, body.find('\n') + 1);  // the document type declaration
  std::string master = "<!DOCTYPE kvt>\n<kvt>\n";
  for (const char* word : {"first", "second", "third"}) {
    std::string copy = body;
    copy.replace(copy.find("Coordinate with"), 10, word);
    master += copy;
  }
  master += "</kvt>\n";
  const fs::path file = dir_ / "three.sgm";
  std::ofstream(file, std::ios::binary) << master;
  const fs::path out = dir_ / "out";
  const Result r = kvt({"convert", file.string(), "-d", out.string()});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const struct {
    const char* name;
    const char* word;
  } files[] = {{"01355.kvt", "first"}, {"01355_2.kvt", "second"}, {"01355_3.kvt", "third"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    EXPECT_NE(readAll(out / f.name).find(f.word), std::string::npos);
    EXPECT_NE(r.out.find(f.name), std::string::npos) << r.out;
  }
  EXPECT_NE(r.err.find("another section is numbered '01355'; this one is written to '" + (out / "01355_2.kvt").string()),
            std::string::npos)
      << r.err;
}

TEST_F(KvtSgml, HeaderOfAMasterIsReadFromItsDescription) {
  const Result r = kvt({"header", (kData / "01355_section.sgm").string(), "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_NE(r.out.find("\"title\": \"Waste Management and Disposal\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"number\": \"01355\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"date\": \"2004-03-31\""), std::string::npos) << r.out;
  const Result set = kvt({"header", (kData / "01355_section.sgm").string(), "--set", "title=X"});
  EXPECT_EQ(set.code, kExitFailure);
  EXPECT_NE(set.err.find("can be read, not changed"), std::string::npos) << set.err;
}

TEST_F(KvtSgml, DescribeListsEverySection) {
  const fs::path doc = dir_ / "two.sgm";
  // The first section has both titles and an approval date, the second neither a French title nor
  // a date, so full and empty fields are both covered. The unnamed stream closes at the end of the
  // statement, before kvt reads the file.
  std::ofstream(doc) << "<kvt><sect id=\"s01010\"><header><no>01010</no><title><eng>Summary of Work</eng>"
                        "<fr>Resume</fr></title></header><sectcon><aprvldt>2004-11-02</aprvldt></sectcon></sect>"
                        "<sectl2 id=\"s01330\"><header><no>01330</no><title><eng>Submittals</eng></title></header>"
                        "<sectcon></sectcon></sectl2></kvt>";
  const Result json = kvt({"describe", doc.string(), "--json"});
  ASSERT_EQ(json.code, kExitOk) << json.err;
  // The approved date is not a copy of aprvldt: 2004-11-02 comes out as 2004-09-30, the last day
  // of the calendar quarter before it. Missing values are given as empty strings, so both records
  // have the same keys.
  EXPECT_EQ(json.out,
            "[{\"number\": \"01010\", \"id\": \"s01010\", \"title_en\": \"Summary of Work\", \"title_fr\": "
            "\"Resume\", \"approved\": \"2004-09-30\"},\n"
            " {\"number\": \"01330\", \"id\": \"s01330\", \"title_en\": \"Submittals\", \"title_fr\": \"\", "
            "\"approved\": \"\"}]\n");

  // Two sections: one file each with -d, a usage error without.
  const Result both = kvt({"convert", doc.string(), "-d", (dir_ / "out").string()});
  ASSERT_EQ(both.code, kExitOk) << both.err;
  EXPECT_TRUE(fs::exists(dir_ / "out" / "01010.kvt"));
  // The second section has an empty sectcon and still gets a file, with its number in the file
  // name and in the identifier.
  EXPECT_TRUE(fs::exists(dir_ / "out" / "01330.kvt"));
  EXPECT_NE(readAll(dir_ / "out" / "01330.kvt").find("A-KVT01330++"), std::string::npos);
  EXPECT_EQ(kvt({"convert", doc.string()}).code, kExitUsage);
}

TEST_F(KvtSgml, StandardsOfEachSection) {
  const fs::path doc = dir_ / "cited.sgm";
  std::ofstream(doc) << "<kvt><sect id=\"s1\"><header><no>03300</no><title><eng>Concrete</eng></title></header>"
                        "<sectcon><general><SpecNote><text><eng>To CSA A23.1-04 and CSA A23.1-04; see <sectref>Section "
                        "01330</sectref>.</eng></text></SpecNote></general></sectcon></sect></kvt>";
  const Result json = kvt({"standards", doc.string(), "--json"});
  ASSERT_EQ(json.code, kExitOk) << json.err;
  // Equal designations are merged into one entry with count 2, while the text of the sectref goes
  // to references and is not counted as a standard.
  EXPECT_EQ(json.out,
            "[{\"number\": \"03300\", \"standards\": [{\"org\": \"CSA\", \"designation\": \"CSA A23.1-04\", "
            "\"editions\": [], \"count\": 2}], \"references\": [{\"text\": \"Section 01330\", \"count\": 1}]}]\n");
  const Result text = kvt({"standards", doc.string()});
  // Distinct standards come first and then all citations: one designation cited twice gives 1 and
  // 2.
  EXPECT_NE(text.out.find("Section 03300: 1 standards, 2 citations"), std::string::npos) << text.out;
}

TEST_F(KvtSgml, Failures) {
  const Result missing = kvt({"convert", (dir_ / "nowhere.sgm").string()});
  EXPECT_EQ(missing.code, kExitFailure);
  EXPECT_NE(missing.err.find("nowhere.sgm"), std::string::npos);
  const fs::path empty = dir_ / "empty.sgm";
  std::ofstream(empty) << "<kvt><front></front></kvt>";
  const Result none = kvt({"convert", empty.string()});
  EXPECT_EQ(none.code, kExitFailure);
  EXPECT_NE(none.err.find("holds no section content"), std::string::npos) << none.err;
  // The same file fails by itself with kExitFailure, so the usage code shows that a bad filter
  // name is reported ahead of the content.
  EXPECT_EQ(kvt({"convert", empty.string(), "--filter", "secret"}).code, kExitUsage);
  EXPECT_EQ(kvt({"filter", (dir_ / "none.spp").string(), "0"}).code, kExitFailure);
}

}  // namespace
}  // namespace kvt::cli
