// kvt import: usage errors, documents that cannot be imported, a section
// written to a file, sections added to a project, and documents written by
// a real word processor (LibreOffice makes RTF and .doc files from a small
// flat ODF text in the test's set-up).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "cli_runner.h"

namespace kvt::cli {
namespace {

using namespace std::string_literals;

// mkdtemp replaces the six X in place with characters that make the name unique and creates the
// folder, which is why it gets the string's own writable buffer. The name is appended without a
// slash, so TempDir has to end in one. On failure the result is empty, and callers check for that
// before they build paths from it.
std::string privateFolder(const std::string& name) {
  std::string folder = ::testing::TempDir() + name + "_XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return "";
  return folder;
}

// The stream is a temporary and closes at the end of its statement, so the bytes are written out
// before kvt opens the file. Binary mode and std::string keep zero bytes and line ends as given.
// Returning the path lets a caller create and name a document in one line.
std::string writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The word "Painting" stands in the page header and nowhere in the body, so the project test can
// tell that the title is taken from there. The test of bad documents cuts this text at a fixed
// length, so a change near its start moves that cut.
const std::string kRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
    "{\\header\\pard Veltrian National\\tab Painting\\tab Section 09910\\par}"
    "\\pard PART 1 GENERAL\\par 1.1\\tab SCOPE\\par .1 Work of this Section.\\par}";

TEST(KvtImport, HelpAndUsageErrors) {
  const std::vector<CliCase> cases = {
      {{"import", "--help"}, kExitOk, "--into PROJECT.spp", ""},
      {{"--help"}, kExitOk, "import", ""},
      {{"import"}, kExitUsage, "", "kvt import: no DOCUMENT given"},
      {{"import", "a.rtf"}, kExitUsage, "", "give either -o OUT or --into PROJECT.spp"},
      {{"import", "a.rtf", "-o", "x", "--into", "p.spp"}, kExitUsage, "", "give either -o OUT or --into"},
      {{"import", "a.rtf", "b.rtf", "-o", "x"}, kExitUsage, "", "-o takes only one DOCUMENT"},
      {{"import", "a.rtf", "-o"}, kExitUsage, "", "-o needs a value"},
      {{"import", "a.rtf", "--onto", "p"}, kExitUsage, "", "unknown option '--onto'"},
  };
  expectCliCases(cases);
}

// Bad documents: a message naming the file and the cause, and no output file.
TEST(KvtImport, BadDocumentsAreRefused) {
  const std::string folder = privateFolder("kvt_import_bad");
  ASSERT_FALSE(folder.empty());
  const std::string missing = folder + "/missing.rtf";
  // "MZ" is how DOS and Windows programs begin. The file is called .doc but must be recognised by
  // its content. The s suffix keeps the zero bytes, giving 6 bytes instead of 3.
  const std::string program = writeFile(folder + "/setup.doc", "MZ\x90\x00\x03\x00"s);
  // The font table ends at byte 33 and the header group starts there, so 60 bytes end inside the
  // header's text, after "Veltrian Nati". That is why the message names both the header and the
  // document.
  const std::string truncated = writeFile(folder + "/cut.rtf", kRtf.substr(0, 60));
  // Two groups are opened and none is closed, so the end of the file comes while the body is being
  // read.
  const std::string unbalanced = writeFile(folder + "/open.rtf", "{\\rtf1 text {\\b bold");
  // Counted from 0, the brace is byte 0, \rtf1 is bytes 1 to 5, the space is 6 and the backslash
  // 7, so the long word's first letter is byte 8, the position in the message. The 5000 letters
  // are far above the limit of 32.
  const std::string hugeWord = writeFile(folder + "/word.rtf", "{\\rtf1 \\" + std::string(5000, 'x') + "}");
  // The name says plain text, but the zero and control bytes near the start must lead to refusal.
  const std::string junk = writeFile(folder + "/junk.txt", "\x7f\x00\x01\x02 junk"s);
  const struct {
    std::string path;
    std::string cause;
  } cases[] = {
      {missing, "The document '" + missing + "' was not found."},
      {program, "The document '" + program + "' is in the format 'Program', which cannot be imported."},
      {truncated, "The document '" + truncated + "' is not a readable RTF document: "
                                                 "RTFParse::parseHeader: End-of-file encountered. "
                                                 "RTFParse::parseDocument: Error processing header text."},
      {unbalanced, "The document '" + unbalanced +
                       "' is not a readable RTF document: RTFParse::parseDocument: End-of-file encountered."},
      {hugeWord, "The document '" + hugeWord +
                     "' is not a readable RTF document: RTFParse::parseDocument: Control word longer than 32 "
                     "letters at byte 8."},
      {junk, "The document '" + junk + "' holds binary data, not text."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // All rows share this output path, and none may write it, so it stays absent through the whole
    // loop.
    const std::string out = folder + "/out.kvt";
    const Result r = runKvt({"import", c.path, "-o", out});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.err, "kvt import: KVT file '" + c.path + "' cannot be converted. " + c.cause + "\n");
    // readAll gives an empty string for a file that is not there, so this covers both a missing
    // and an empty output.
    EXPECT_TRUE(readAll(out).empty());
  }
}

TEST(KvtImport, WritesTheSectionText) {
  const std::string folder = privateFolder("kvt_import_out");
  ASSERT_FALSE(folder.empty());
  const std::string doc = writeFile(folder + "/09910.rtf", kRtf);
  const Result r = runKvt({"import", doc, "-o", folder + "/09910.kvt"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.out, doc + ": imported to " + folder + "/09910.kvt\n");
  const std::string text = readAll(folder + "/09910.kvt");
  EXPECT_EQ(text.substr(0, 2), "\0\x03"s);  // the signature line
  EXPECT_NE(text.find("\r\n\0A-KVT09910++\r\n"s), std::string::npos);
  EXPECT_NE(text.find("\r\n\0PART 1 GENERAL\r\n@______________\r\n"s), std::string::npos);
  EXPECT_NE(text.find("\r\n\0"s "1.1  SCOPE           .1   Work of this Section.\r\n"), std::string::npos);

  const Result unwritable = runKvt({"import", doc, "-o", folder + "/none/x.kvt"});
  EXPECT_EQ(unwritable.code, kExitFailure);
  EXPECT_EQ(unwritable.err, "kvt import: cannot write '" + folder + "/none/x.kvt': No such file or directory\n");
}

// Each document is reported; a bad one adds nothing, the good ones are added.
TEST(KvtImport, AddsSectionsToAProject) {
  const std::string folder = privateFolder("kvt_import_into");
  ASSERT_FALSE(folder.empty());
  const std::string project = folder + "/p.spp";
  ASSERT_EQ(runKvt({"new", project}).code, kExitOk);
  const std::string good = writeFile(folder + "/09910.rtf", kRtf);
  // The text ends inside the font table, before any section content.
  const std::string bad = writeFile(folder + "/bad.rtf", "{\\rtf1{\\fonttbl");
  const Result r = runKvt({"import", good, bad, "--into", project});
  // One bad document is enough for the failure code, even though the other one was added.
  EXPECT_EQ(r.code, kExitFailure);
  // The good document's line gives its new handle and its path. The whole of stdout is compared,
  // so the bad one must leave no line here.
  EXPECT_EQ(r.out, "0x0 " + good + "\n");
  EXPECT_EQ(r.err, "kvt import: KVT file '" + bad + "' cannot be converted. The document '" + bad +
                       "' is not a readable RTF document: RTFParse::parseFontTbl: End-of-file encountered.\n");
  const Result list = runKvt({"list", project});
  ASSERT_EQ(list.code, kExitOk) << list.err;
  EXPECT_NE(list.out.find("09910"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("Painting"), std::string::npos) << list.out;
  // The project must hold version 0 alone; a second handle would mean that the bad document left
  // something behind.
  EXPECT_EQ(list.out.find("0x0001"), std::string::npos) << list.out;

  // Reads the stored section back, as the list shows its number and title but not its text.
  const Result cat = runKvt({"cat", project, "0"});
  ASSERT_EQ(cat.code, kExitOk) << cat.err;
  EXPECT_NE(cat.out.find("PART 1 GENERAL"), std::string::npos);
}

// The numbers are typed as plain text with tabs, not made as automatic lists, so the import has to
// find the levels by itself. The last three paragraphs, .1, .1 and .2, are numbered so that the
// level is unclear. The accented letter tests the change of character set, and the long article
// title has to wrap.
const char kFodt[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"/>
  <style:header-style/></style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1">
   <style:header>
    <text:p>Veltrian National<text:tab/>Painting<text:tab/>Section 09910</text:p>
    <text:p>Master Construction<text:tab/><text:tab/>Page</text:p>
    <text:p>Specification<text:tab/><text:tab/>2026-12-15</text:p>
   </style:header>
  </style:master-page>
 </office:master-styles>
 <office:body><office:text>
  <text:p>PART 1 GENERAL</text:p>
  <text:p/>
  <text:p>1.1<text:tab/>RELATED REQUIREMENTS</text:p>
  <text:p>.1<text:tab/>Section 01330 - Submittal Procedures.</text:p>
  <text:p>.2<text:tab/>Caf&#233; colour samples.</text:p>
  <text:p>.1<text:tab/>Label each sample.</text:p>
  <text:p>.1<text:tab/>With the colour number.</text:p>
  <text:p>.2<text:tab/>And the sheen.</text:p>
 </office:text></office:body>
</office:document>
)";

TEST(KvtImport, DocumentsWrittenByAWordProcessor) {
  const std::string soffice = findOnPath("soffice");
  if (soffice.empty()) {
    if (std::getenv("CI") != nullptr) FAIL() << "soffice (LibreOffice) is not on PATH";
    GTEST_SKIP() << "soffice (LibreOffice) is not on PATH";
  }
  const std::string folder = privateFolder("kvt_import_lo");
  ASSERT_FALSE(folder.empty());
  const std::string source = writeFile(folder + "/09910.fodt", kFodt);
  for (const std::string format : {"rtf", "doc", "docx", "odt"}) {
    const int status = convertWithWordProcessor(soffice, folder, format, source, folder);
    ASSERT_FALSE(readAll(folder + "/09910." + format).empty())
        << "status " << status << "\n" << readAll(folder + "/soffice.log");
  }

  const Result fromRtf = runKvt({"import", folder + "/09910.rtf", "-o", folder + "/rtf.kvt"});
  ASSERT_EQ(fromRtf.code, kExitOk) << fromRtf.err;
  const std::string text = readAll(folder + "/rtf.kvt");
  const std::string u72(72, '_');
  for (const std::string& record : {
           "\r\n\0A-KVT09910++\r\n@"s + u72 + "\r\n",
           "\r\n\0Veltrian National         Painting                      Section 09910\r\n"s,
           "\r\n\0Master Construction                                     Page  1\r\n"s,
           "\r\n\0Specification                                           2026-12-15\r\n@"s + u72 + "\r\n",
           "\r\n\0PART 1 GENERAL\r\n@______________\r\n\0\r\n"s,
           "\r\n\0"s "1.1  RELATED         .1   Section 01330 - Submittal Procedures.\r\n",
           "\r\n\0     REQUIREMENTS    .2   Caf\x82 colour samples.\r\n"s,  // DOS code page
           // ".1" under ".1" could be either depth: marked, and the lines after
           // it in the article lowered by one.
           "\r\n\x02.1   Label each sample.\r\n\x03.1   With the colour number.\r\n"s
           "\x01SPEC NOTE: Paragraph level is uncertain\r\nA_________\r\n\x02.2   And the sheen.\r\n",
       }) {
    EXPECT_NE(text.find(record), std::string::npos) << record;
  }

  // The binary and the zipped XML documents go through the word processor
  // and give the same section.
  for (const std::string format : {"doc", "docx", "odt"}) {
    const Result fromDoc = runKvt({"import", folder + "/09910." + format, "-o", folder + "/" + format + ".kvt"});
    ASSERT_EQ(fromDoc.code, kExitOk) << format << ": " << fromDoc.err;
    EXPECT_EQ(readAll(folder + "/" + format + ".kvt"), text) << format;
  }

  // A .doc whose structure is broken never reaches the word processor (which
  // would read its bytes as text).
  std::string damaged = readAll(folder + "/09910.doc");
  damaged.resize(1024);
  const std::string bad = writeFile(folder + "/damaged.doc", damaged);
  const Result fromBad = runKvt({"import", bad, "-o", folder + "/bad.kvt"});
  EXPECT_EQ(fromBad.code, kExitFailure);
  EXPECT_NE(fromBad.err.find("kvt import: KVT file '" + bad + "' cannot be converted. The document '" + bad +
                             "' is not a readable Word document: "),
            std::string::npos)
      << fromBad.err;
  EXPECT_TRUE(readAll(folder + "/bad.kvt").empty());
}

}  // namespace
}  // namespace kvt::cli
