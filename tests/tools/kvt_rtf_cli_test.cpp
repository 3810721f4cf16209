// kvt rtf: usage errors, unreadable and unsuitable inputs, the document on
// standard output and in a file, and the sample's document opened by a real
// word processor (LibreOffice, converting it to flat ODF XML).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "cli_runner.h"
#include "convert/word_export.h"

namespace kvt::cli {
namespace {

std::string tempFile(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

const std::string kSample = std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt";

TEST(KvtRtf, HelpAndUsageErrors) {
  const std::vector<CliCase> cases = {
      {{"rtf", "--help"}, kExitOk, "--mirror-margins", ""},
      {{"--help"}, kExitOk, "rtf", ""},
      {{"rtf"}, kExitUsage, "", "kvt rtf: no SECTIONFILE given"},
      {{"rtf", kSample, "-o"}, kExitUsage, "", "-o needs a value"},
      {{"rtf", kSample, "--mirror"}, kExitUsage, "", "unknown option '--mirror'"},
      {{"rtf", kSample, kSample}, kExitUsage, "", "only one SECTIONFILE"},
  };
  expectCliCases(cases);
}

TEST(KvtRtf, FailuresNameTheFileAndTheCause) {
  using namespace std::string_literals;
  const std::string shortFile = tempFile("kvt_rtf_short.kvt", "\x00\x03 x\r\n"s);
  const std::string sgml =
      tempFile("kvt_rtf_master.sgm", "<!DOCTYPE master><sect id=\"09910\">\n<title>Painting</title>\n");
  const std::string rtf = tempFile("kvt_rtf_doc.rtf", "{\\rtf1\\ansi Some text that is long enough}\n");
  const std::string signatureOnly = tempFile("kvt_rtf_signature.kvt", "\x00\x03!settings of the editor\r\n"s);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"rtf", "/nonexistent/dir/09910.kvt"},
       "kvt rtf: cannot open '/nonexistent/dir/09910.kvt': No such file or directory\n"},
      {{"rtf", shortFile}, "kvt rtf: '" + shortFile + "' is not a section text: shorter than 16 bytes\n"},
      {{"rtf", sgml}, "kvt rtf: '" + sgml + "' is not a section text (it is an SGML master section)\n"},
      {{"rtf", rtf}, "kvt rtf: '" + rtf + "' is not a section text (it is an RTF document)\n"},
      {{"rtf", signatureOnly}, "kvt rtf: '" + signatureOnly + "' holds no section header after its identifier line\n"},
      {{"rtf", kSample, "-o", "/nonexistent/dir/out.rtf"},
       "kvt rtf: cannot write '/nonexistent/dir/out.rtf': No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const Result r = runKvt(c.args);
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.empty());
  }
}

// The command writes what the exporter gives for the text after the
// signature line (as the project export hands it over), each line ended by
// CR LF, to standard output or whole to the file named with -o.
TEST(KvtRtf, WritesTheExportersLinesWithCrLf) {
  const std::string file = readAll(kSample);
  ASSERT_FALSE(file.empty());
  const std::string section = file.substr(file.find('\n') + 1);
  for (const bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirror margins" : "plain margins");
    std::string expected;
    for (const std::string& line : convert::sectionToRtf(section, mirror)) expected += line + "\r\n";
    EXPECT_EQ(mirror, expected.find("\\margmirror") != std::string::npos);

    std::vector<std::string> args = {"rtf", kSample};
    if (mirror) args.emplace_back("--mirror-margins");
    const Result toStdout = runKvt(args);
    ASSERT_EQ(toStdout.code, kExitOk) << toStdout.err;
    EXPECT_EQ(toStdout.out, expected);

    const std::string path = ::testing::TempDir() + (mirror ? "kvt_rtf_mirror.rtf" : "kvt_rtf_plain.rtf");
    std::vector<std::string> toFileArgs = args;
    toFileArgs.insert(toFileArgs.end(), {"-o", path});
    const Result toFile = runKvt(toFileArgs);
    ASSERT_EQ(toFile.code, kExitOk) << toFile.err;
    EXPECT_TRUE(toFile.out.empty());
    EXPECT_EQ(readAll(path), expected);
    EXPECT_EQ(leftoversBeside(path), 0);
  }
}

// ---- A real reader -----------------------------------------------------------

// The full path of a program found on PATH, or empty.
std::string findOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;
    const std::string candidate = std::string(dir) + "/" + std::string(program);
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The text properties of the automatic style of the span that holds `text`,
// or empty when `text` is not inside a span.
std::string spanStyleOf(const std::string& xml, std::string_view text) {
  const auto at = xml.find(text);
  if (at == std::string::npos) return {};
  constexpr std::string_view kSpan = "<text:span text:style-name=\"";
  const auto span = xml.rfind(kSpan, at);
  if (span == std::string::npos || xml.find("</text:span>", span) < at) return {};
  const auto nameStart = span + kSpan.size();
  const std::string name = xml.substr(nameStart, xml.find('"', nameStart) - nameStart);
  const auto style = xml.find("<style:style style:name=\"" + name + "\"");
  if (style == std::string::npos) return {};
  return xml.substr(style, xml.find("</style:style>", style) - style);
}

TEST(KvtRtf, WordProcessorReadsTheSample) {
  const std::string soffice = findOnPath("soffice");
  if (soffice.empty()) {
    if (std::getenv("CI") != nullptr) FAIL() << "soffice (LibreOffice) is not on PATH";
    GTEST_SKIP() << "soffice (LibreOffice) is not on PATH";
  }

  // A private folder, also for LibreOffice's profile, so that runs as root
  // and runs side by side do not meet.
  std::string folder = ::testing::TempDir() + "kvt_rtf_reader_XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string rtf = folder + "/09910_painting.rtf";
  const Result r = runKvt({"rtf", kSample, "-o", rtf});
  ASSERT_EQ(r.code, kExitOk) << r.err;

  const std::string command = "HOME='" + folder + "' timeout -k 10 120 '" + soffice +
                              "' -env:UserInstallation=file://" + folder +
                              "/profile --headless --convert-to fodt --outdir '" + folder + "/out' '" + rtf +
                              "' >'" + folder + "/soffice.log' 2>&1";
  const int status = std::system(command.c_str());
  const std::string xml = readAll(folder + "/out/09910_painting.fodt");
  ASSERT_FALSE(xml.empty()) << "status " << status << "\n" << readAll(folder + "/soffice.log");

  // Body text, with a DOS degree sign that became a Windows one.
  for (const std::string_view text : {
           std::string_view(
               "Submit two 300 x 300 mm samples of each colour and sheen on the substrate specified."),
           std::string_view("Keep the temperature at or above 10\xC2\xB0"
                            "C during application"),
           std::string_view("Remove paint spatter from adjacent surfaces."),
       }) {
    EXPECT_NE(xml.find(text), std::string::npos) << text;
  }

  // PART headings are bold, article titles underlined.
  EXPECT_NE(spanStyleOf(xml, "PART 1 - GENERAL").find("fo:font-weight=\"bold\""), std::string::npos)
      << spanStyleOf(xml, "PART 1 - GENERAL");
  EXPECT_NE(spanStyleOf(xml, "SUBMITTALS").find("style:text-underline-style=\"solid\""), std::string::npos)
      << spanStyleOf(xml, "SUBMITTALS");

  // The section header is the page header, with a live page number.
  const auto headerStart = xml.find("<style:header>");
  ASSERT_NE(headerStart, std::string::npos);
  const std::string header = xml.substr(headerStart, xml.find("</style:header>", headerStart) - headerStart);
  EXPECT_NE(header.find("Section 09910"), std::string::npos) << header;
  EXPECT_NE(header.find("2026-12-15"), std::string::npos) << header;
  EXPECT_NE(header.find("<text:page-number"), std::string::npos) << header;
  // Its runs of blanks are blanks of the monospaced font, not narrower
  // spaces, so that every header line keeps to one line.
  EXPECT_EQ(header.find("\xE2\x80\x86"), std::string::npos) << header;

  std::filesystem::remove_all(folder);
}

// The word processor's text output of the sample: free-text table lines
// come back exactly as the section has them, blanks and all, so that their
// columns stay over their underlines.
TEST(KvtRtf, WordProcessorKeepsRunsOfBlanks) {
  const std::string soffice = findOnPath("soffice");
  if (soffice.empty()) {
    if (std::getenv("CI") != nullptr) FAIL() << "soffice (LibreOffice) is not on PATH";
    GTEST_SKIP() << "soffice (LibreOffice) is not on PATH";
  }
  std::string folder = ::testing::TempDir() + "kvt_rtf_text_XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string rtf = folder + "/09910_painting.rtf";
  const Result r = runKvt({"rtf", kSample, "-o", rtf});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const std::string command = "HOME='" + folder + "' timeout -k 10 120 '" + soffice +
                              "' -env:UserInstallation=file://" + folder +
                              "/profile --headless --convert-to 'txt:Text (encoded):UTF8' --outdir '" + folder +
                              "/out' '" + rtf + "' >'" + folder + "/soffice.log' 2>&1";
  const int status = std::system(command.c_str());
  const std::string text = readAll(folder + "/out/09910_painting.txt");
  ASSERT_FALSE(text.empty()) << "status " << status << "\n" << readAll(folder + "/soffice.log");
  for (const std::string_view line : {
           std::string_view("                     Surface             Primer        Finish coats"),
           std::string_view("                     Gypsum board        Latex primer  2 x eggshell"),
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  EXPECT_EQ(text.find("\xE2\x80\x86"), std::string::npos) << "a narrowed blank";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kvt::cli
