// The document line source and the section built from a document: the
// Division 00/01 mark, sample header lines for text, trace messages, the
// elements made from body lines, the signature line and its French flag,
// and documents that cannot be read.
#include "convert/word_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "convert/doc_line_source.h"
#include "convert/section_reading.h"
#include "section/element.h"

namespace kvt::convert {
namespace {

using namespace std::string_literals;

// The bytes go out in binary mode, so CR LF pairs and NUL bytes reach the disk unchanged. The
// stream is a temporary that closes at the end of its statement, so the file is complete before
// the path is returned. A second call with the same name overwrites the first file.
std::string tempFile(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Keeps the trace messages in the order they arrive, so a test can compare the whole sequence and
// notice a message that is repeated or missing.
struct Collector : TraceSink {
  std::vector<std::string> messages;
  void trace(const std::string& m) override { messages.push_back(m); }
};

// A 46-byte signature line and CR LF, KVT tab stops, not French.
std::string signature() {
  // The length has to be given because the first byte is NUL: built from the bare literal, the
  // string would be empty.
  std::string s("\x00\x03!!6 6;@EJOTY^chhhhhh!! ! ! #!", 30);
  s.resize(46, ' ');
  return s + "\r\n";
}

// The header group ends in an empty paragraph. In the body, ".1" comes twice under article 2.1,
// which is what brings up the note about an uncertain level in the section test.
const std::string kRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
    "{\\header\\pard Veltrian National\\tab Painting\\tab Section 09910\\par"
    " Master Construction\\tab\\tab Page\\par Specification\\tab\\tab 2026-12-15\\par\\par}"
    "\\pard PART 2 PRODUCTS\\par\\par 2.1\\tab MATERIALS\\par .1 Paint.\\par .1 Primer.\\par .2 Finish.\\par"
    " Short free text\\par}";

TEST(DocLineSource, DivisionMarkFromTheBaseName) {
  // The number must be exactly five digits at the start of the base name: "1355" has four and
  // "013550" six, and both are refused, while "-general" may follow the fifth digit. The two
  // "/data" paths show that a number in a directory name counts neither for nor against.
  const struct {
    std::string path;
    bool division;
  } cases[] = {{"01355.doc", true},     {"00100-general.rtf", true}, {"1355.doc", false},
               {"013550.doc", false},   {"sec02100.doc", false},     {"/data/09000/01100.doc", true},
               {"/data/01100/x.doc", false}, {"abc.doc", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(divisionFromName(c.path), c.division);
  }
}

TEST(DocLineSource, TextDocumentsGetTheSampleHeader) {
  Collector trace;
  DocLineSource source(nullptr, &trace);
  const std::string path = tempFile("ls_text.txt", "1.1 General\r\n.1 Text.\r\n");
  ASSERT_EQ(source.DocInit(path), 1) << source.message();
  EXPECT_EQ(source.kind(), kDocText);
  std::vector<std::string> header;
  std::string line;
  while (source.DocHdr(20, line) >= 0) header.push_back(line);
  // The text file has no header of its own, so these four lines come from the sample header. The
  // loop above ends on the negative result that follows the last line.
  ASSERT_EQ(header.size(), 4u);
  EXPECT_EQ(header[0], "A-KVT12345++");
  EXPECT_EQ(header[1], std::string(kSampleHeader[1]).substr(0, 20));  // cut to the buffer size
  int level = -1;
  // The result is the length of the line handed out, without its CR LF: "1.1 General" has 11
  // characters.
  EXPECT_EQ(source.DocBody(4096, line, level), 11);
  EXPECT_EQ(line, "1.1 General");
  // A buffer of 4 cuts ".1 Text." to ".1 T", and the result is the cut length. The rest of the
  // line is dropped, not kept for the next call, which therefore reports the end with -1.
  EXPECT_EQ(source.DocBody(4, line, level), 4);
  EXPECT_EQ(line, ".1 T");
  EXPECT_EQ(level, 1);
  EXPECT_EQ(source.DocBody(4096, line, level), -1);
  source.DocClose();
  // The first-invocation messages appear once each, though DocHdr ran five times and DocBody
  // three, and they carry the line size of the first call. The 23 bytes are 11 + 2 for the first
  // line and 8 + 2 for the second.
  EXPECT_EQ(trace.messages,
            (std::vector<std::string>{"DocInit: filename='" + path + "'", "DocHdr: first invocation, line size=20",
                                      "DocBody:\tfirst invocation, line size=4096\n\tfile: bytes=23 lines=2",
                                      "DocClose"}));
}

TEST(DocLineSource, RtfHeaderEndsAtTheLastNonEmptyLine) {
  DocLineSource source(nullptr);
  ASSERT_EQ(source.DocInit(tempFile("ls_doc.rtf", kRtf)), 1) << source.message();
  std::vector<std::string> header;
  std::string line;
  while (source.DocHdr(160, line) >= 0) header.push_back(line);
  // Tabs stay in the lines as they are, two in a row included; spreading the fields over columns
  // is left to the import. The empty paragraph that closes the header group gives no line.
  EXPECT_EQ(header, (std::vector<std::string>{"Veltrian National\tPainting\tSection 09910",
                                               "Master Construction\t\tPage", "Specification\t\t2026-12-15"}));
}

TEST(DocLineSource, UnreadableDocumentsAreRefused) {
  // The s suffix keeps the NUL and what follows it; as a plain literal the text would end after
  // two bytes.
  const std::string junk = tempFile("ls_junk.txt", "\x01\x02\x00\xff binary"s);
  const std::string truncated = tempFile("ls_trunc.rtf", "{\\rtf1{\\header Section 1\\par");
  // The name ends in .doc, yet the format reported is 'Program': the content decides, not the
  // extension.
  const std::string program = tempFile("ls_prog.doc", "MZ\x90\x00"s);
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {junk, "The document '" + junk + "' holds binary data, not text."},
      {truncated, "The document '" + truncated +
                      "' is not a readable RTF document: RTFParse::parseHeader: End-of-file encountered. "
                      "RTFParse::parseDocument: Error processing header text."},
      {program, "The document '" + program + "' is in the format 'Program', which cannot be imported."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    DocLineSource source(nullptr);
    EXPECT_EQ(source.DocInit(c.path), 0);
    EXPECT_EQ(source.message(), c.message);
    std::string line;
    int level = 0;
    // After a refused DocInit both readers report the end at once, so a caller's read loop stops
    // without a special check.
    EXPECT_EQ(source.DocHdr(160, line), -1);
    EXPECT_EQ(source.DocBody(160, line, level), -1);
  }
}

// The records of a section text, without the signature line.
std::vector<std::string> records(const std::string& section) {
  std::vector<std::string> out;
  // Starts behind the signature line's LF. Each record must end in CR LF: the LF is searched for,
  // and the - 1 below takes off the CR. The lead byte stays in the result, even when it is NUL.
  std::size_t at = section.find('\n') + 1;
  while (at < section.size()) {
    const std::size_t lf = section.find('\n', at);
    out.push_back(section.substr(at, lf - at - 1));
    at = lf + 1;
  }
  return out;
}

TEST(WordImportMeta, SectionFromAnRtfDocument) {
  WordImportMeta import(nullptr);
  std::string section;
  ASSERT_EQ(import.importDocument(tempFile("wi_doc.rtf", kRtf), signature(), section), kImportOk)
      << import.cause();
  EXPECT_EQ(section.substr(0, 48), signature());
  const std::string u72(72, '_');
  const std::vector<std::string> expected = {
      "\0A-KVT09910++"s,
      "@" + u72,
      "\0Veltrian National         Painting                      Section 09910"s,
      "\0Master Construction                                     Page  1"s,
      "\0Specification                                           2026-12-15"s,
      "@" + u72,
      "\0"s,
      "\0PART 2 PRODUCTS"s,
      "@" + std::string(15, '_'),
      "\0"s,
      "\0"s "2.1  MATERIALS       .1   Paint."s,
      "\x02.1   Primer."s,
      "\x01SPEC NOTE: Paragraph level is uncertain"s,
      "A_________",
      "\x01.2   Finish."s,
      "\x01Short free text"s,
  };
  EXPECT_EQ(records(section), expected);

  std::vector<int> kinds;
  for (const auto& e : import.elements()) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<int>{section::kKindHeader, section::kKindBlnkFull, section::kKindPart,
                                     section::kKindBlnkFull, section::kKindTitle, section::kKindPara, section::kKindPara,
                                     section::kKindRtTbl, section::kKindPara, section::kKindTable,
                                     section::kKindFooter}));
}

// A no-break space has no byte of its own in the editor's character table:
// kept, it read as "á". In the body it becomes the hard space (and goes when
// it ends a line); in the header a blank, so the fields keep their gaps.
TEST(WordImportMeta, NoBreakSpacesBecomeHardSpacesOrBlanks) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
      "{\\header\\pard Veltrian National\\tab Painting\\tab Section 09910\\par"
      " Master Construction\\tab\\tab Page\\par Specification\\tab\\tab 2026-12-15\\~\\par\\par}"
      "\\pard PART 2 PRODUCTS\\par\\par 2.1\\tab MATERIALS\\~\\par .1 Paint 50\\~mm thick.\\'a0\\par}";
  WordImportMeta import(nullptr);
  std::string section;
  ASSERT_EQ(import.importDocument(tempFile("wi_nbsp.rtf", rtf), signature(), section), kImportOk) << import.cause();
  const std::vector<std::string> got = records(section);
  ASSERT_GE(got.size(), 11u);
  EXPECT_EQ(got[4], "\0Specification                                           2026-12-15"s);
  EXPECT_EQ(got[10], "\0"s "2.1  MATERIALS       .1   Paint 50\xFFmm thick."s);
  EXPECT_EQ(section.find('\xA0'), std::string::npos);
}

TEST(WordImportMeta, TitlesFollowThePartAndTheFrenchFlagFollowsJhw) {
  WordImportMeta import(nullptr);
  std::string section;
  // "3.1" under PART 1 is no title; "1.3" after "1.1" skips a number.
  const std::string path =
      tempFile("wi_titles.txt", "PART 1 GENERAL\r\n1.1 Scope\r\n3.1 Not a title here\r\n1.3 Skipped\r\nJHW\r\n");
  ASSERT_EQ(import.importDocument(path, signature(), section), kImportOk) << import.cause();
  std::vector<int> kinds;
  for (const auto& e : import.elements()) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<int>{section::kKindHeader, section::kKindBlnkFull, section::kKindPart,
                                     section::kKindTitle, section::kKindTable, section::kKindFooter}));
  EXPECT_EQ(section[kFrenchFlag], '!');
  // The sample header's identifier line is dropped and made again from its number.
  EXPECT_EQ(records(section)[0], "\0A-KVT12345++"s);

  ASSERT_EQ(import.importDocument(tempFile("wi_plain.txt", "PART 1 GENERAL\r\n"), signature(), section), kImportOk);
  EXPECT_EQ(section[kFrenchFlag], ' ');
}

// In the ZIR format any article number makes a title, and the uncertain
// level line is ordinary text.
TEST(WordImportMeta, ZirFormatKinds) {
  const std::string path = tempFile("wi_zir.txt", "PART 1 GENERAL\r\n3.1 Any title\r\n.1 a\r\n.1 b\r\n");
  const struct {
    int format;
    std::vector<int> kinds;
  } cases[] = {
      {0, {section::kKindHeader, section::kKindBlnkFull, section::kKindPart, section::kKindTable, section::kKindPara,
           section::kKindPara, section::kKindRtTbl, section::kKindFooter}},
      {1, {section::kKindHeader, section::kKindBlnkFull, section::kKindPart, section::kKindTitle, section::kKindPara,
           section::kKindPara, section::kKindTable, section::kKindFooter}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    WordImportMeta import(nullptr);
    import.setTabFormat(c.format);
    std::string section;
    ASSERT_EQ(import.importDocument(path, signature(), section), kImportOk) << import.cause();
    std::vector<int> kinds;
    for (const auto& e : import.elements()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST(WordImportMeta, LongLinesAreWrappedToTheLine) {
  WordImportMeta import(nullptr);
  std::string section;
  const std::string words = "word word word word word word word word word word word word word word word word ";
  const std::string path = tempFile("wi_long.txt", "1.1 A\r\n.1 " + words + words + "\r\n" + words + words + "\r\n");
  ASSERT_EQ(import.importDocument(path, signature(), section), kImportOk);
  for (const std::string& r : records(section)) {
    // The limit is the lead byte plus 72 columns of text.
    EXPECT_LE(r.size(), 73u) << r;
  }
}

// The imported section read back by the section parser: the header ends
// where the document's page header ends, and the PARTs, titles and
// paragraphs are what the document holds.
TEST(WordImportMeta, ImportedSectionParsesBackIntoItsParts) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
      "{\\header\\pard Veltrian National\\tab Painting\\tab Section 09910\\par"
      " Master Construction\\tab\\tab Page\\par Specification\\tab\\tab 2026-12-15\\par\\par}"
      "\\pard PART 1 GENERAL\\par\\par 1.1\\tab SUMMARY\\par .1 Scope of work.\\par\\par"
      " 1.2\\tab QUALITY ASSURANCE\\par .1 Qualified applicators.\\par\\par"
      " PART 2 PRODUCTS\\par\\par 2.1\\tab MATERIALS\\par .1 Paint.\\par}";
  WordImportMeta import(nullptr);
  std::string section;
  ASSERT_EQ(import.importDocument(tempFile("wi_round.rtf", rtf), signature(), section), kImportOk) << import.cause();
  const auto parser = buildElementList(section, readingOf(section));
  std::vector<std::string> got;
  for (const section::Element& e : parser->elements()) {
    if (e.kind == section::kKindBlnkFull || e.kind == section::kKindBlnkPart || e.kind == section::kKindFooter) continue;
    std::string text(e.text());
    for (std::size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>")) text.replace(at, 4, "|");
    got.push_back(std::string(section::elementKindName(e.kind)) + " " + std::string(e.number()) + " " + text);
  }
  const std::vector<std::string> expected = {
      "Header  A-KVT09910++|Veltrian National         Painting                      Section 09910|"
      "Master Construction                                     Page  1|"
      "Specification                                           2026-12-15",
      "Part 1 PART 1 GENERAL",
      "Title 1.1 SUMMARY",
      "Para .1 Scope of work.",
      "Title 1.2 QUALITY|     ASSURANCE",  // a title of two lines in the margin
      "Para .1 Qualified applicators.",
      "Part 2 PART 2 PRODUCTS",
      "Title 2.1 MATERIALS",
      "Para .1 Paint.",
  };
  EXPECT_EQ(got, expected) << section;
}

// A zipped XML document is a word-processor document for LibreOffice, not
// binary junk read as text.
TEST(DocLineSource, ZippedDocumentsNeedLibreOffice) {
  for (const char* name : {"ls_doc.docx", "ls_doc.odt"}) {
    const std::string path = tempFile(name, "PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00"s);
    DocLineSource source(nullptr);
    EXPECT_EQ(source.DocInit(path), 0);
    EXPECT_EQ(source.message(), "The document '" + path +
                                    "' is in the format 'Word 2007 or OpenDocument Text', which needs LibreOffice "
                                    "to be imported; soffice was not found.");
  }
}

TEST(WordImportMeta, FailuresLeaveNoSection) {
  WordImportMeta import(nullptr);
  // Starts with old text, so the check below proves that a failed import clears the result instead
  // of leaving it alone.
  std::string section = "old";
  const std::string missing = ::testing::TempDir() + "nowhere/wi_missing.rtf";
  EXPECT_EQ(import.importDocument(missing, signature(), section), kImportNotConverted);
  EXPECT_TRUE(section.empty());
  // message() names the file and the outcome, while cause() passes on the reason the document
  // could not be read.
  EXPECT_EQ(import.message(), "KVT file '" + missing + "' cannot be converted.\r\n");
  EXPECT_EQ(import.cause(), "The document '" + missing + "' was not found.");
  // This document imports without trouble elsewhere, so the only reason left for the failure is
  // the signature's length.
  EXPECT_EQ(import.importDocument(tempFile("wi_ok.rtf", kRtf), "short", section), kImportBadSignature);
  EXPECT_TRUE(section.empty());
}

}  // namespace
}  // namespace kvt::convert
