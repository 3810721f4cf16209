// The kvt command-line tool, run in process through the same entry point as
// the program: usage errors, unreadable files, and the element listing of
// the bundled samples against their golden JSON.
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

// Binary mode keeps CR LF and NUL bytes. The unnamed stream is closed at the end of its statement,
// so the file is complete before the path is returned. An existing file of that name is
// overwritten, so tests use different names.
std::string tempFile(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(KvtCli, HelpAndUsageErrors) {
  const std::string sample = std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt";
  const std::vector<CliCase> cases = {
      {{"--help"}, kExitOk, "parse", ""},
      {{"parse", "--help"}, kExitOk, "--skip-first", ""},
      {{}, kExitUsage, "", "Usage: kvt COMMAND"},
      {{"frobnicate"}, kExitUsage, "", "unknown command 'frobnicate'"},
      {{"parse"}, kExitUsage, "", "no FILE given"},
      {{"parse", sample, "--tabs", "5"}, kExitUsage, "", "--tabs must be 0, 1, 2 or 3"},
      {{"parse", sample, "--tabs"}, kExitUsage, "", "--tabs needs a value"},
      {{"parse", sample, "--colour"}, kExitUsage, "", "unknown option '--colour'"},
      {{"parse", sample, sample}, kExitUsage, "", "only one FILE"},
  };
  expectCliCases(cases);
}

TEST(KvtCli, MissingFileIsOneLineNamingTheFile) {
  const Result r = runKvt({"parse", "/nonexistent/dir/01355.spd"});
  EXPECT_EQ(r.code, kExitFailure);
  // The whole of stderr is compared, so a second line or a usage text after the message would
  // fail.
  EXPECT_EQ(r.err, "kvt parse: cannot open '/nonexistent/dir/01355.spd': No such file or directory\n");
  EXPECT_TRUE(r.out.empty());
}

TEST(KvtCli, DirectoryIsAFailureNotACrash) {
  // On Linux a directory can be opened for reading and fails only when it is read, so a check
  // after opening is not enough to give this exit code.
  const Result r = runKvt({"parse", ::testing::TempDir()});
  EXPECT_EQ(r.code, kExitFailure);
  // Only the path is required here, as the wording may depend on the step that failed.
  EXPECT_NE(r.err.find(::testing::TempDir()), std::string::npos) << r.err;
}

// The samples in share/samples are parsed exactly as their golden listings say.
TEST(KvtCli, SamplesMatchGoldenJson) {
  struct Case {
    std::string file;
    std::string tabs;
  };
  // Each sample goes with its own tab mode, and the golden file is the sample's name plus ".json",
  // for example 09910_painting.zir.json.
  for (const Case& c : {Case{"09910_painting.kvt", "0"}, Case{"09910_painting.zir", "1"}}) {
    SCOPED_TRACE(c.file);
    const Result r = runKvt({"parse", std::string(KVT_SAMPLES_DIR) + "/" + c.file, "--skip-first",
                             "--tabs", c.tabs, "--json"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    // Compared as a whole, so a change of spacing or key order in the JSON also needs new golden
    // files.
    EXPECT_EQ(r.out, readAll(std::string(KVT_TEST_DATA_DIR) + "/golden/" + c.file + ".json"));
  }
}

// Texts leave the tool as UTF-8: DOS bytes through the DOS-to-Windows table,
// then Windows-1252; control bytes are escaped.
TEST(KvtCli, JsonTextsAreUtf8) {
  // Header "Caf\x82 \xF8", a blank line, then a free-text line holding a NUL
  // byte and a tab.
  using namespace std::string_literals;
  // The literals are split because a hex escape takes in every hex digit after it: \xF8C or
  // \x00Caf would be read as one number. The s suffix keeps the NUL bytes, at which a plain C
  // string would end.
  const std::string bytes = "\x00" "Caf\x82 10\xF8" "C\r\n"s + "\x00\r\n"s + "\x00" "a\tb\x01" "\r\n"s;
  const std::string path = tempFile("kvt_cli_utf8.spd", bytes);
  const Result r = runKvt({"parse", path, "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  // Byte 0x82 is é in the DOS set, 0xE9 in Windows-1252 and C3 A9 in UTF-8; 0xF8 is the degree
  // sign and becomes 0xB0, then C2 B0. The NUL that starts the line is not part of the text.
  EXPECT_NE(r.out.find("\"text\": \"Caf\xC3\xA9 10\xC2\xB0" "C\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"text\": \"a\\tb\\u0001\""), std::string::npos) << r.out;
}

// No elements is a valid result, not a failure, so scripts that read the JSON still get a list.
TEST(KvtCli, EmptyFileGivesAnEmptyList) {
  const std::string path = tempFile("kvt_cli_empty.spd", "");
  const Result json = runKvt({"parse", path, "--json"});
  EXPECT_EQ(json.code, kExitOk);
  EXPECT_EQ(json.out, "[]\n");
  const Result listing = runKvt({"parse", path});
  EXPECT_EQ(listing.code, kExitOk);
  EXPECT_NE(listing.out.find("0 elements"), std::string::npos) << listing.out;
}

// The listing names a file by its kind; one under 16 bytes is no section
// file, even when it starts as section text does.
TEST(KvtCli, ListingNamesTheFileKind) {
  using namespace std::string_literals;
  struct Case {
    std::string name, bytes, kind;
  };
  for (const Case& c : std::vector<Case>{
           {"short.spd", "\x00\x03!abc\r\n"s, "not a section file (shorter than 16 bytes)"},
           {"text.spd", "\x00\x03!abcdefghijklmnop\r\n"s, "section text"},
           {"doc.rtf", "{\\rtf1\\ansi some document text}\r\n", "RTF document"}}) {
    SCOPED_TRACE(c.name);
    const std::string path = tempFile("kvt_cli_kind_" + c.name, c.bytes);
    const Result r = runKvt({"parse", path});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find(',')), path + ": " + c.kind) << r.out;
  }
}

TEST(KvtCli, ListingShowsKindsNumbersAndLines) {
  const Result r = runKvt({"parse", std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", "--skip-first"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_NE(r.out.find("section text"), std::string::npos);
  EXPECT_NE(r.out.find("Tabs: KVT format"), std::string::npos);
  // The blanks inside this string are part of the check: they are the column padding of the
  // listing.
  EXPECT_NE(r.out.find("Title     code  -6  form 1  number \"1.1\"  gap 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("| Keep the temperature at or above 10\xC2\xB0" "C during"), std::string::npos);
}

}  // namespace
}  // namespace kvt::cli

namespace kvt::cli {
namespace {

const std::string kSampleKvt = std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt";

TEST(KvtHeader, ReadsTheSampleHeaderFields) {
  const Result r = runKvt({"header", kSampleKvt, "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  // The full output is compared, which fixes the key order too. In column style the project box
  // holds the whole name, so project2 is empty; the row-style test below shows it filled.
  EXPECT_EQ(r.out,
            "{\"project\": \"Riverside Community Centre, Phase 2 Renovation\", \"title\": \"Painting\", "
            "\"number\": \"Section 09910\", \"page\": \"Page 1\", \"date\": \"2026-12-15\", \"project2\": \"\", "
            "\"first_line\": 4, \"lines\": 3}\n");
}

// Setting fields recomposes the header; everything else stays byte for byte.
TEST(KvtHeader, SetKeepsEveryOtherLine) {
  const std::string original = readAll(kSampleKvt);
  const std::string out = ::testing::TempDir() + "kvt_header_set.kvt";
  // The title arrives as UTF-8 and has to be converted for the file. NULL_VALUE leaves a field as
  // it is, so the date read back is still the sample's.
  const Result set = runKvt({"header", kSampleKvt, "--set", "title=Peinture \xC3\xA9" "tape 2", "--set",
                             "date=NULL_VALUE", "-o", out});
  ASSERT_EQ(set.code, kExitOk) << set.err;
  const std::string changed = readAll(out);

  const Result read = runKvt({"header", out, "--json"});
  ASSERT_EQ(read.code, kExitOk) << read.err;
  EXPECT_NE(read.out.find("\"title\": \"Peinture \xC3\xA9tape 2\""), std::string::npos) << read.out;
  EXPECT_NE(read.out.find("\"date\": \"2026-12-15\""), std::string::npos) << read.out;
  // é travels as the DOS byte 0x82 inside the file.
  EXPECT_NE(changed.find("Peinture \x82tape 2"), std::string::npos);

  // The signature and identifier lines (before the header) and the body
  // (from the third header line's underline on) are unchanged.
  const auto headerStart = original.find("Riverside") - 1;
  EXPECT_EQ(changed.substr(0, headerStart), original.substr(0, headerStart));
  const auto bodyStart = original.find("\x40____", headerStart);
  // Searched for separately, because the new title may make the header longer or shorter and shift
  // the body.
  const auto changedBody = changed.find("\x40____", headerStart);
  // Without this check a missing underline would make substr throw instead of reporting a failed
  // expectation.
  ASSERT_NE(changedBody, std::string::npos);
  EXPECT_EQ(changed.substr(changedBody), original.substr(bodyStart));
}

TEST(KvtHeader, RecomposeMovesTheHeaderToRowStyle) {
  // Without -o the recomposed text goes to stdout, so row.out is the content of a complete section
  // file.
  const Result row = runKvt({"header", kSampleKvt, "--recompose", "2"});
  ASSERT_EQ(row.code, kExitOk) << row.err;
  const std::string path = tempFile("kvt_header_row.kvt", row.out);
  const Result read = runKvt({"header", path, "--style", "2", "--json"});
  ASSERT_EQ(read.code, kExitOk) << read.err;
  // Row style: what the project box cannot hold goes on the second project line.
  EXPECT_EQ(read.out,
            "{\"project\": \"Riverside Community\", \"title\": \"Painting\", \"number\": \"Section 09910\", "
            "\"page\": \"Page 1\", \"date\": \"2026-12-15\", \"project2\": \"Centre, Phase 2 Renovation\", "
            "\"first_line\": 4, \"lines\": 3}\n");
  // The right-aligned title ends in column 72.
  EXPECT_NE(row.out.find(std::string(20, ' ') + "Painting\r\n"), std::string::npos);
}

TEST(KvtHeader, DescribeAndUsage) {
  EXPECT_EQ(runKvt({"header", "--describe"}).out,
            "Prj: 3 ht; cols(default rows): P:1-25; S:27-55; rest:57-72\n");
  EXPECT_EQ(runKvt({"header", "--describe", "--style", "2"}).out,
            "Prj: 3 ht; cols(1 row each): Dt:1-56 S#:58-72; P:1-20 S:22-72; P2:1-64 Pg:66-72\n");
  expectCliCases({
      {{"header"}, kExitUsage, "", "no FILE given"},
      {{"header", kSampleKvt, "--style", "3"}, kExitUsage, "", "--style must be 1 or 2"},
      {{"header", kSampleKvt, "--set", "colour=red"}, kExitUsage, "", "--set wants FIELD=VALUE"},
      {{"header", kSampleKvt, "--set", "title"}, kExitUsage, "", "--set wants FIELD=VALUE"},
      {{"header", kSampleKvt, "-o", "x.kvt"}, kExitUsage, "", "-o is only used with --set or --recompose"},
      {{"header", kSampleKvt, "--json", "--set", "page=Page 2"}, kExitUsage, "", "--json cannot be used"},
      {{"header", "--describe", kSampleKvt}, kExitUsage, "", "--describe takes no FILE"},
  });
}

TEST(KvtHeader, FilesWithoutAHeaderFail) {
  using namespace std::string_literals;
  struct Case {
    std::string name;
    std::string bytes;
    std::string inErr;
  };
  const std::vector<Case> cases = {
      {"short.spd", "\x00\x03!abc\r\n"s, "shorter than 16 bytes"},
      {"doc.rtf", "{\\rtf1\\ansi some document text}\r\n", "is not a section text (it is an RTF document)"},
      // A master whose section has no header element.
      {"master.sgm", "<!DOCTYPE kvt><sect id=\"s1\"><title>Painting</title></sect>", "no header found"},
      // Signature and identifier lines, then the text ends before any header.
      {"noheader.spd", "\x00\x03!!6 signature\r\n\x00" "A-KVT09910++\r\n"s, "no header found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = runKvt({"header", tempFile(c.name, c.bytes)});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace kvt::cli

namespace kvt::cli {
namespace {

// kvt settings works on the files the override variables name.
TEST(KvtSettings, ShowSetAndReset) {
  const std::string root = ::testing::TempDir() + "kvt-settings-cli";
  // A failed ASSERT returns before the clean-up at the end, so files from such a run are removed
  // here.
  std::filesystem::remove_all(root);
  // Only the machine side is created; the user's directory and file come into being with the first
  // `set` below.
  std::filesystem::create_directories(root + "/machine/ZUR");
  std::ofstream(root + "/machine/ZUR/KVT-Edit Professional.conf") << "[Settings]\nUILanguage=\"FRENCH\"\n";
  ::setenv("KVT_CONFIG_HOME", (root + "/user").c_str(), 1);
  ::setenv("KVT_SYSTEM_CONFIG_DIR", (root + "/machine").c_str(), 1);

  Result shown = runKvt({"settings", "--json"});
  ASSERT_EQ(shown.code, kExitOk) << shown.err;
  // The value comes from the machine file just written, while EditShowIconBar, which no file names
  // yet, falls back to its default.
  EXPECT_NE(shown.out.find("\"UILanguage\": {\"value\": \"FRENCH\", \"from\": \"machine\"}"), std::string::npos);
  EXPECT_NE(shown.out.find("\"EditShowIconBar\": {\"value\": 1, \"from\": \"default\"}"), std::string::npos);

  ASSERT_EQ(runKvt({"settings", "set", "EditShowIconBar", "0"}).code, kExitOk);
  shown = runKvt({"settings", "--json"});
  EXPECT_NE(shown.out.find("\"EditShowIconBar\": {\"value\": 0, \"from\": \"user\"}"), std::string::npos);
  // Numbers are stored as dword with eight hex digits, so 0 is written as 00000000.
  EXPECT_NE(readAll(root + "/user/ZUR/KVT-Edit Professional.conf").find("EditShowIconBar=dword:00000000"),
            std::string::npos);

  // Three refusals: text for a numeric setting, a name that does not exist, and a value of 256
  // characters, which is too long.
  EXPECT_EQ(runKvt({"settings", "set", "EditShowIconBar", "yes"}).code, kExitUsage);
  EXPECT_EQ(runKvt({"settings", "set", "NoSuchSetting", "1"}).code, kExitUsage);
  EXPECT_EQ(runKvt({"settings", "set", "SaveFilePath", std::string(256, 'x')}).code, kExitUsage);
  ASSERT_EQ(runKvt({"settings", "reset"}).code, kExitOk);
  // Reset writes the default values to the user's settings instead of removing the entries: the
  // value is 1 again, but its source stays "user".
  EXPECT_NE(runKvt({"settings", "--json"}).out.find("\"EditShowIconBar\": {\"value\": 1, \"from\": \"user\"}"),
            std::string::npos);

  ::unsetenv("KVT_CONFIG_HOME");
  ::unsetenv("KVT_SYSTEM_CONFIG_DIR");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace kvt::cli
