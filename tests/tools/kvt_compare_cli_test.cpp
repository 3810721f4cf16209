// kvt relayout, html and compare: usage errors, unsuitable inputs, the same
// results as the library, a stored version compared in a project, and a
// comparison page rendered by a real browser (headless Chromium).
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
#include "convert/html_export.h"
#include "convert/kvt_edit_export.h"
#include "convert/section_compare.h"
#include "convert/section_reading.h"

namespace kvt::cli {
namespace {

namespace fs = std::filesystem;

// Puts a newline after each line, the last one included, so the result can be compared byte for
// byte with what kvt prints: {"a", "b"} gives "a\nb\n", and an empty list gives an empty string.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// These strings are built from one another, and objects in one file are initialised in the order
// they are written. kSamples must therefore stay above the two sample paths, and kData above the
// fixture paths.
const std::string kSamples = KVT_SAMPLES_DIR;
const std::string kKvtSample = kSamples + "/09910_painting.kvt";
const std::string kZirSample = kSamples + "/09910_painting.zir";
// master.kvt, edited.kvt and expected.html in this folder belong together: a change to either
// input means a new expected.html, and new texts in the JSON, project and browser tests below.
const std::string kData = std::string(KVT_TEST_DATA_DIR) + "/compare";
const std::string kMaster = kData + "/master.kvt";
const std::string kEdited = kData + "/edited.kvt";

// A private folder per test, and settings of its own so that the user's
// settings never change what a comparison shows.
class KvtConverters : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests running side by side in separate processes do
    // not meet in one folder.
    dir_ = fs::path(::testing::TempDir()) /
           ("kvt-converters-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed never reached TearDown, so leftovers are removed here first. Without
    // this, a project or page from that run could change the result of this one.
    fs::remove_all(dir_);
    // Creates dir_ as well, being the parent of config, so the tests can write to dir_ at once.
    fs::create_directories(dir_ / "config");
    ::setenv("KVT_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("KVT_SYSTEM_CONFIG_DIR", (dir_ / "config").c_str(), 1);
  }
  // The variables belong to the whole process, so they are taken away together with the folder
  // they point to. A later test outside this fixture would otherwise look for settings in a
  // deleted folder.
  void TearDown() override {
    ::unsetenv("KVT_CONFIG_HOME");
    ::unsetenv("KVT_SYSTEM_CONFIG_DIR");
    fs::remove_all(dir_);
  }
  // Set by SetUp and valid until TearDown. Everything a test writes belongs below it, since
  // nothing else is cleaned up.
  fs::path dir_;
};

TEST_F(KvtConverters, HelpAndUsageErrors) {
  const std::vector<CliCase> cases = {
      {{"relayout", "--help"}, kExitOk, "--tabs N", ""},
      {{"html", "--help"}, kExitOk, "kvt html SECTIONFILE", ""},
      {{"compare", "--help"}, kExitOk, "--other-language", ""},
      {{"--help"}, kExitOk, "relayout", ""},
      {{"relayout", kKvtSample}, kExitUsage, "", "kvt relayout: --tabs is needed"},
      {{"relayout", kKvtSample, "--tabs", "4"}, kExitUsage, "", "--tabs must be 0, 1, 2 or 3, not '4'"},
      {{"relayout", kKvtSample, "--tabs"}, kExitUsage, "", "--tabs needs a value"},
      {{"relayout", "--tabs", "1"}, kExitUsage, "", "give one SECTIONFILE"},
      {{"relayout", kKvtSample, "--tabs", "1", "-o"}, kExitUsage, "", "kvt relayout: -o needs a value"},
      {{"html"}, kExitUsage, "", "give one SECTIONFILE"},
      {{"html", kKvtSample, kZirSample}, kExitUsage, "", "give one SECTIONFILE"},
      {{"html", kKvtSample, "--json"}, kExitUsage, "", "unknown option '--json'"},
      {{"compare", kMaster}, kExitUsage, "", "give MASTERFILE and SECTIONFILE, or PROJECT.spp and HANDLE"},
      {{"compare", kMaster, kEdited, "--first-version"}, kExitUsage, "", "need a project"},
      {{"compare", kMaster, kEdited, "--other-language"}, kExitUsage, "", "need a project"},
      {{"compare", kMaster, kEdited, "--tabs", "1"}, kExitUsage, "", "unknown option '--tabs'"},
  };
  expectCliCases(cases);
}

// Here the whole of stderr is compared, with its final newline, and stdout must be empty. A second
// message or a partly written page would fail the test, which a search for a piece of text would
// not notice.
TEST_F(KvtConverters, FailuresNameTheFileAndTheCause) {
  using namespace std::string_literals;
  const std::string shortFile = (dir_ / "short.kvt").string();
  // The s suffix keeps the leading zero byte; built from a plain literal, the string would end
  // there and be empty. The file holds 6 bytes (00, 03, space, x, CR, LF), below the 16 that the
  // message asks for.
  writeAll(shortFile, "\x00\x03 x\r\n"s);
  const std::string rtf = (dir_ / "doc.rtf").string();
  // The text is made longer than 16 bytes on purpose. A shorter one could be refused for its
  // length, and the RTF message would not be reached.
  writeAll(rtf, "{\\rtf1\\ansi Some text that is long enough}\n");
  const std::string missing = (dir_ / "missing.kvt").string();
  // The folder "no" is never made, so opening the output fails with "No such file or directory"
  // whoever runs the test. A folder without write permission would not stop a run as root.
  const std::string badOut = (dir_ / "no" / "out").string();
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"relayout", missing, "--tabs", "1"}, "kvt relayout: cannot open '" + missing + "': No such file or directory\n"},
      {{"html", shortFile}, "kvt html: '" + shortFile + "' is not a section text: shorter than 16 bytes\n"},
      {{"html", rtf}, "kvt html: '" + rtf + "' is not a section text (it is an RTF document)\n"},
      {{"compare", kMaster, rtf}, "kvt compare: '" + rtf + "' is not a section text (it is an RTF document)\n"},
      {{"compare", missing, kEdited}, "kvt compare: cannot open '" + missing + "': No such file or directory\n"},
      {{"relayout", kKvtSample, "--tabs", "1", "-o", badOut},
       "kvt relayout: cannot write '" + badOut + "': No such file or directory\n"},
      {{"compare", kMaster, kEdited, "-o", badOut},
       "kvt compare: cannot write '" + badOut + "': No such file or directory\n"},
  };
  for (const auto& c : cases) {
    // Reads the first two arguments, so each row needs at least a command and a file.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Result r = kvt(c.args);
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.empty());
  }
}

TEST_F(KvtConverters, RelayoutWritesWhatTheLibraryWrites) {
  for (const std::string& file : {kKvtSample, kZirSample}) {
    const std::string text = readAll(file);
    ASSERT_FALSE(text.empty());
    for (int format = 0; format <= 3; ++format) {
      SCOPED_TRACE(file + " to " + std::to_string(format));
      std::string expected;
      ASSERT_EQ(convert::relayoutSection(text, format, expected), convert::kEditOk);
      const Result r = kvt({"relayout", file, "--tabs", std::to_string(format)});
      ASSERT_EQ(r.code, kExitOk) << r.err;
      EXPECT_EQ(r.out, expected);
      const fs::path out = dir_ / "out.kvt";
      ASSERT_EQ(kvt({"relayout", file, "--tabs", std::to_string(format), "-o", out.string()}).code, kExitOk);
      EXPECT_EQ(readAll(out), expected);
      EXPECT_EQ(leftoversBeside(out), 0);
    }
  }
}

TEST_F(KvtConverters, HtmlWritesThePageOfTheElementList) {
  const std::string text = readAll(kZirSample);
  const auto parser = convert::buildElementList(text, convert::readingOf(text));
  // The title handed to the library is the bare file name, while kvt below gets the full path. The
  // pages are equal only if kvt cuts the folder off.
  const std::string expected = joinLines(convert::elementListToHtml(parser->elements(), false, "09910_painting.zir"));
  const Result r = kvt({"html", kZirSample});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.out, expected);
  // The expected page would change along with the library, so the title is also checked against
  // fixed text. The line break before the closing tag is part of the page.
  EXPECT_NE(r.out.find("<TITLE>09910_painting.zir\n</TITLE>"), std::string::npos);
  const fs::path out = dir_ / "page.html";
  ASSERT_EQ(kvt({"html", kZirSample, "-o", out.string()}).code, kExitOk);
  EXPECT_EQ(readAll(out), expected);
}

// The fixture pair through kvt gives the page kept as the golden file.
TEST_F(KvtConverters, CompareFilesWritesTheMarkedPage) {
  const std::string golden = readAll(kData + "/expected.html");
  // A golden file that could not be read would match an empty output, so this has to stop the test
  // before the comparison.
  ASSERT_FALSE(golden.empty());
  const Result r = kvt({"compare", kMaster, kEdited});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.out, golden);
  // A pair of files that can be compared gives no note on stderr, unlike the first version of a
  // project further down.
  EXPECT_TRUE(r.err.empty());
  const fs::path out = dir_ / "page.html";
  const Result toFile = kvt({"compare", kMaster, kEdited, "-o", out.string()});
  ASSERT_EQ(toFile.code, kExitOk) << toFile.err;
  // With -o the page goes to the file alone, and stdout stays empty.
  EXPECT_TRUE(toFile.out.empty());
  EXPECT_EQ(readAll(out), golden);
  // The library gives the same page.
  EXPECT_EQ(joinLines(convert::TextComparison(readAll(kMaster), readAll(kEdited)).page("edited.kvt")), golden);
}

TEST_F(KvtConverters, CompareJsonListsTheMergedElements) {
  const Result r = kvt({"compare", kMaster, kEdited, "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.out.find("<HTML>"), std::string::npos) << "without -o only the list is printed";
  // Each text is a complete JSON object, so a changed field or field order fails too. The merged
  // list keeps both sides of an edit: the removed paragraph (state 5) and the added one (state 4)
  // both carry the number ".2".
  for (const std::string_view line : {
           std::string_view(R"({"kind": 22, "name": "Para", "state": 5, "number": ".2", "text": "Submit mill test reports for structural steel."})"),
           std::string_view(R"({"kind": 22, "name": "Para", "state": 4, "number": ".2", "text": "Stainless steel: type 316, No. 4 finish."})"),
           std::string_view(R"({"kind": 22, "name": "Para", "state": 3, "number": ".1", "text": "Touch up damaged primer after erection."})"),
           std::string_view(R"({"kind": 16, "name": "Part", "state": 1, "number": "2", "text": "PART 2 - PRODUCTS"})"),
       }) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  }
  // The start and end fix the frame of the list: an array with one indented object per line, the
  // header first, the footer last and no comma after it.
  EXPECT_TRUE(r.out.starts_with("[\n  {\"kind\": 10, \"name\": \"Header\", \"state\": 1,"));
  EXPECT_TRUE(r.out.ends_with("\n  {\"kind\": 12, \"name\": \"Footer\", \"state\": 2, \"number\": \"\", \"text\": \"\"}\n]\n"));

  const fs::path out = dir_ / "page.html";
  // With both options the two results part ways: the list still goes to stdout, and the file
  // receives the page that a run without --json gives.
  const Result both = kvt({"compare", kMaster, kEdited, "--json", "-o", out.string()});
  ASSERT_EQ(both.code, kExitOk);
  EXPECT_EQ(both.out, r.out);
  EXPECT_EQ(readAll(out), readAll(kData + "/expected.html"));
}

TEST_F(KvtConverters, CompareAStoredVersionWithItsMaster) {
  const std::string project = (dir_ / "p.spp").string();
  ASSERT_EQ(kvt({"new", project}).code, kExitOk);
  ASSERT_EQ(kvt({"add", project, kMaster}).code, kExitOk);
  // The order matters: the project has to exist, then the master is added and becomes version 0,
  // and the edited text is checked in against that 0 as its next version.
  const Result checkin = kvt({"checkin", project, "0", kEdited});
  ASSERT_EQ(checkin.code, kExitOk) << checkin.err;
  // The commands below name the new version as 1 or 0x1, so the test stops here if it got another
  // handle.
  ASSERT_EQ(checkin.out, "0x1\n");

  const Result r = kvt({"compare", project, "0x1"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  // The title comes from the section's number and name, not from a file name as in the comparison
  // of two files. The message prints just the first 80 characters, as the page is long.
  EXPECT_TRUE(r.out.starts_with("<HTML><HEAD>\n<TITLE>05500 Metal Fabrications\n</TITLE>")) << r.out.substr(0, 80);
  // This is the markup of removed text, and the search after it finds that of added text. The
  // browser test at the end checks how the same two paragraphs look once rendered.
  EXPECT_NE(r.out.find("<strike><font color=\"#800080\">\n\n.2\n&nbsp;&nbsp;Submit mill test reports"),
            std::string::npos);
  EXPECT_NE(r.out.find("<font color=\"#006600\"><strong><em>\n\n.2\n&nbsp;&nbsp;Stainless steel"),
            std::string::npos);

  // The first version has nothing before it: shown unmarked, with a note.
  const Result first = kvt({"compare", project, "0", "--json"});
  ASSERT_EQ(first.code, kExitOk);
  EXPECT_EQ(first.err, "kvt compare: NOTE: version 0x0000 has no earlier version; it is shown without comparison.\n");
  EXPECT_EQ(first.out.find("\"state\": 5"), std::string::npos);
  // Compared with the first version of its chain, the edit shows the same.
  const Result chain = kvt({"compare", project, "1", "--first-version", "--json"});
  ASSERT_EQ(chain.code, kExitOk);
  // Version 1 directly follows version 0, so the version before it and the first of its chain are
  // the same, and both commands must print the same list.
  EXPECT_EQ(chain.out, kvt({"compare", project, "1", "--json"}).out);
  // The master is a section text: no other language to show.
  const Result other = kvt({"compare", project, "1", "--other-language", "--json"});
  ASSERT_EQ(other.code, kExitOk);
  // A missing other language is reported on stderr, but the command still succeeds.
  EXPECT_NE(other.err.find("is not a structured master"), std::string::npos);

  // A project is known by its first bytes, whatever its name.
  const fs::path renamed = dir_ / "project.dat";
  fs::copy_file(project, renamed);
  // The output must equal the earlier page in full, so the title does not depend on the project's
  // file name either.
  EXPECT_EQ(kvt({"compare", renamed.string(), "1"}).out, r.out);

  // "x1" is no number and therefore a usage error; 40 is a number that no version has, so the
  // command fails while running. A missing .spp is reported as a project error, whereas a missing
  // .kvt in the failure test above gets "cannot open".
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;
  } failures[] = {
      {{"compare", project, "x1"}, kExitUsage, "HANDLE must be a number"},
      {{"compare", project, "40"}, kExitFailure, "no such section version; error=-32."},
      {{"compare", (dir_ / "none.spp").string(), "0"}, kExitFailure, "the file does not exist; error=-40."},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.args[1] + " " + f.args[2]);
    const Result fr = kvt(f.args);
    EXPECT_EQ(fr.code, f.code);
    EXPECT_NE(fr.err.find(f.err), std::string::npos) << fr.err;
  }
}

TEST_F(KvtConverters, ReplacedVersionsFollowTheSetting) {
  const std::string project = (dir_ / "p.spp").string();
  ASSERT_EQ(kvt({"new", project}).code, kExitOk);
  ASSERT_EQ(kvt({"add", project, kMaster}).code, kExitOk);
  // Saved twice while open: version 1 is replaced by version 2.
  ASSERT_EQ(kvt({"checkin", project, "0", kEdited, "--keep-open"}).out, "0x2\n");
  const Result skipped = kvt({"compare", project, "2", "--json"});
  // The replaced version 1 is passed over, so version 2 is set against the master and the removed
  // paragraph appears with state 5.
  EXPECT_NE(skipped.out.find("\"state\": 5"), std::string::npos) << "compared with the master";
  // Nothing but this setting changes between the two comparisons. Version 1 holds the same text as
  // version 2, so once it counts as the earlier version there is nothing removed to show.
  ASSERT_EQ(kvt({"settings", "set", "ViewSaveOverSections", "1"}).code, kExitOk);
  const Result listed = kvt({"compare", project, "2", "--json"});
  EXPECT_EQ(listed.out.find("\"state\": 5"), std::string::npos) << "compared with the equal replaced version";
}

// ---- A real browser ------------------------------------------------------------

// The full path of a program found on PATH, or empty.
std::string findOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  // An unset PATH becomes an empty view, since making a view from a null pointer is undefined. The
  // loop then does not run and the result is empty.
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    // Cuts off the entry just taken. For "/a:/b" the first turn takes "/a" and leaves "/b"; the
    // second finds no colon, takes "/b" and leaves nothing, which ends the loop.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty entry, as in "/a::/b", traditionally means the current folder; it is not searched
    // here.
    if (dir.empty()) continue;
    const std::string candidate = std::string(dir) + "/" + std::string(program);
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Reports, for each text node that holds one of the probes, its colour,
// weight and style as the browser computed them and whether the text is
// struck through (by its own element or one around it), as lines
// "probe|colour|weight|style|struck" in an element with the id "probe".
constexpr std::string_view kProbeScript = R"(<script>
(function () {
  var probes = ["Stainless steel: type 316", "Submit mill test reports", "Erect metalwork square",
                "SPEC NOTE"];
  var out = [];
  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (var n = walker.nextNode(); n; n = walker.nextNode()) {
    probes.forEach(function (p) {
      if (n.data.indexOf(p) < 0) return;
      var e = n.parentElement, s = getComputedStyle(e), struck = false;
      for (var a = e; a; a = a.parentElement) {
        if (getComputedStyle(a).textDecorationLine.indexOf("line-through") >= 0) struck = true;
      }
      out.push(p + "|" + s.color + "|" + s.fontWeight + "|" + s.fontStyle + "|" + struck);
    });
  }
  var pre = document.createElement("pre");
  pre.id = "probe";
  pre.textContent = "\n" + out.join("\n") + "\n";
  document.body.appendChild(pre);
})();
</script>
)";

TEST_F(KvtConverters, BrowserShowsAddedTextGreenAndRemovedTextStruckThrough) {
  std::string chromium = findOnPath("chromium");
  // The program goes by either name, depending on the system.
  if (chromium.empty()) chromium = findOnPath("chromium-browser");
  if (chromium.empty()) {
    // In CI a missing browser is a failure, so that this check cannot drop out unnoticed;
    // elsewhere the test is skipped. Both macros leave the test at once.
    if (std::getenv("CI") != nullptr) FAIL() << "chromium is not on PATH";
    GTEST_SKIP() << "chromium is not on PATH";
  }
  const fs::path page = dir_ / "compare.html";
  const Result r = kvt({"compare", kMaster, kEdited, "-o", page.string()});
  ASSERT_EQ(r.code, kExitOk) << r.err;

  // A copy of the page with the probe before the end of its body.
  std::string html = readAll(page);
  // An inline script runs as soon as the parser reaches it, so it has to stand behind all the text
  // it looks for. Searching from the back finds the last closing tag.
  const auto end = html.rfind("</BODY>");
  ASSERT_NE(end, std::string::npos);
  html.insert(end, kProbeScript);
  const fs::path probed = dir_ / "probed.html";
  writeAll(probed, html);

  fs::create_directories(dir_ / "profile");
  // HOME and the profile lie in the test's folder, so the user's own browser data plays no part.
  // timeout ends a browser that hangs after 120 seconds and kills it 10 seconds later if needed.
  // The paths stand in single quotes and must not contain one themselves.
  const std::string command = "HOME='" + dir_.string() + "' timeout -k 10 120 '" + chromium +
                              "' --headless --no-sandbox --disable-gpu --no-first-run "
                              "--disable-background-networking --disable-component-update --disable-sync "
                              "--user-data-dir='" + (dir_ / "profile").string() + "' --dump-dom 'file://" +
                              probed.string() + "' >'" + (dir_ / "dom.html").string() + "' 2>'" +
                              (dir_ / "chromium.log").string() + "'";
  // The status is not checked by itself, just printed; whether the dump contains the probe's
  // report decides.
  const int status = std::system(command.c_str());
  const std::string dom = readAll(dir_ / "dom.html");
  // The dump contains the script's source as well, but that makes the element by createElement and
  // does not hold this tag as text, so the match is the report itself.
  const auto probe = dom.find("<pre id=\"probe\">");
  ASSERT_NE(probe, std::string::npos) << "status " << status << "\n" << readAll(dir_ / "chromium.log");
  // The script puts a newline before the first and after the last report line. The searches below
  // can therefore include both newlines and match whole lines, so that "400" or "false" cannot be
  // part of something longer.
  const std::string report = dom.substr(probe, dom.find("</pre>", probe) - probe);

  // Added: green (#006600), bold, italic, not struck.
  EXPECT_NE(report.find("\nStainless steel: type 316|rgb(0, 102, 0)|700|italic|false\n"), std::string::npos)
      << report;
  // Removed: purple (#800080) and struck through.
  EXPECT_NE(report.find("\nSubmit mill test reports|rgb(128, 0, 128)|400|normal|true\n"), std::string::npos)
      << report;
  // Unchanged text: plain.
  EXPECT_NE(report.find("\nErect metalwork square|rgb(0, 0, 0)|400|normal|false\n"), std::string::npos) << report;
  // A removed spec note is struck through too (in its own blue).
  EXPECT_NE(report.find("\nSPEC NOTE|rgb(0, 0, 255)|400|normal|true\n"), std::string::npos) << report;
}

}  // namespace
}  // namespace kvt::cli
