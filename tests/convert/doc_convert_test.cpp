// Document kinds from first bytes and names, the compound-file directory
// reader on good and damaged files, and conversion to RTF with a fake
// converter (the real word processor is exercised by the import tests).
#include "convert/doc_convert.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "convert/compound_file.h"

namespace kvt::convert {
namespace {

using namespace std::string_literals;

// Low byte first, as compound files store numbers: 0xFFFFFFFD becomes FD FF FF FF. The string must
// already reach `at` + 3, since nothing is appended.
void put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// Fills one 128-byte directory entry: the name as UTF-16 with the low byte first, its length at
// offset 64 and the entry type at 66. The remaining bytes stay zero.
void putEntry(std::string& b, std::size_t at, std::u16string_view name, int type) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    b[at + 2 * i] = static_cast<char>(name[i] & 0xFF);
    b[at + 2 * i + 1] = static_cast<char>(name[i] >> 8);
  }
  // The length is in bytes and includes the closing zero character: "WordDocument" has 12
  // characters, so (12 + 1) * 2 = 26.
  b[at + 64] = static_cast<char>((name.size() + 1) * 2);
  b[at + 66] = static_cast<char>(type);
}

// A compound file of 512-byte sectors: sector 0 the FAT, sector 1 the
// directory (root entry and the given streams).
std::string compoundFile(const std::vector<std::u16string>& streams) {
  // The header takes the first 512 bytes, so sector n starts at 512 * (n + 1): the FAT at 512 and
  // the directory at 1024.
  std::string b(512 * 3, '\0');
  b.replace(0, 8, kCompoundSignature);
  // The sector size is stored as a power of two: 2^9 = 512.
  b[30] = 9;
  put32(b, 44, 1);           // one FAT sector
  put32(b, 48, 1);           // directory in sector 1
  put32(b, 68, kEndOfChain);  // no DIFAT sectors
  // The header has room for 109 FAT sector numbers. All are marked free first, then the first is
  // pointed at sector 0; the other order would wipe it out.
  for (std::size_t i = 0; i < 109; ++i) put32(b, 76 + 4 * i, kFreeSector);
  put32(b, 76, 0);
  for (std::size_t i = 0; i < 128; ++i) put32(b, 512 + 4 * i, kFreeSector);
  // FAT entry 0 describes the sector that holds the FAT itself, and this value is the mark for
  // that. Entry 1, at 516, ends the directory chain after a single sector.
  put32(b, 512, 0xFFFFFFFD);
  put32(b, 516, kEndOfChain);
  putEntry(b, 1024, u"Root Entry", 5);
  // A 512-byte directory sector holds four entries and the root takes one, so at most three
  // streams fit; further ones are left out. Type 5 is the root, type 2 a stream.
  for (std::size_t k = 0; k < streams.size() && k < 3; ++k) putEntry(b, 1024 + 128 * (k + 1), streams[k], 2);
  return b;
}

const std::u16string kSummary = u"\u0005SummaryInformation";

class FakeConverter : public DocumentConverter {
 public:
  bool present = true;
  bool succeed = true;
  std::string output = "{\\rtf1 converted}";
  int calls = 0;
  bool available() override { return present; }
  bool toRtf(const std::string&, std::string& rtf, std::string& cause) override {
    // Counted before the outcome is decided, so a failed conversion counts too.
    ++calls;
    // On failure only `cause` is filled and `rtf` is left as it was passed in.
    if (!succeed) {
      cause = "LibreOffice could not read the document.";
      return false;
    }
    rtf = output;
    return true;
  }
};

// The file stays after the call, and a second call with the same name replaces its contents.
std::string tempFile(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(CompoundFile, ListsItsStreams) {
  std::vector<CompoundEntry> entries;
  std::string cause;
  ASSERT_EQ(readCompoundDirectory(compoundFile({kSummary, u"WordDocument"}), entries, cause), kCompoundOk) << cause;
  EXPECT_TRUE(hasCompoundStream(entries, kSummary));
  EXPECT_TRUE(hasCompoundStream(entries, u"WordDocument"));
  EXPECT_FALSE(hasCompoundStream(entries, u"Root Entry"));  // a storage, not a stream
  // Names must match in full; without the leading U+0005 the stream is not found.
  EXPECT_FALSE(hasCompoundStream(entries, u"SummaryInformation"));
}

// Every case after the first two changes a single field of a good file, so each refusal can be
// traced to that field.
TEST(CompoundFile, DamagedFilesAreRefusedWithTheirCause) {
  const std::string good = compoundFile({kSummary});
  struct Case {
    std::string name;
    std::string bytes;
    int rc;
  };
  // 300 bytes keep the signature but not the whole 512-byte header, which counts as no compound
  // file rather than a damaged one.
  std::vector<Case> cases = {{"short", good.substr(0, 300), kCompoundNotCompound},
                             {"no signature", "x" + good.substr(1), kCompoundNotCompound}};
  std::string b = good;
  b[30] = 20;
  cases.push_back({"sector shift", b, kCompoundDamaged});
  b = good;
  put32(b, 48, 7);
  cases.push_back({"directory outside the file", b, kCompoundDamaged});
  b = good;
  // Offset 516 is the FAT entry of sector 1, the directory. Pointing it at itself makes a chain
  // without an end, which the reader has to notice.
  put32(b, 516, 1);
  cases.push_back({"directory chain loops", b, kCompoundDamaged});
  b = good;
  put32(b, 44, 5000);
  cases.push_back({"too many FAT sectors", b, kCompoundDamaged});
  b = good;
  put32(b, 76, 1000);
  cases.push_back({"FAT sector outside the file", b, kCompoundDamaged});
  b = good;
  // This is the name length of the first stream, in the second directory entry. 100 is more than
  // the 64-byte name field, yet the file as a whole is still accepted.
  b[1024 + 128 + 64] = 100;
  cases.push_back({"name length beyond its field", b, kCompoundOk});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CompoundEntry> entries;
    std::string cause;
    EXPECT_EQ(readCompoundDirectory(c.bytes, entries, cause), c.rc);
    if (c.rc != kCompoundOk) {
      // A refusal must leave no half-read entries behind and must say why.
      EXPECT_TRUE(entries.empty());
      EXPECT_FALSE(cause.empty());
    }
  }
}

// The first bytes win over the name: RTF in a .txt file is RTF, plain text in an .rtf file is
// text. The name decides only for a file that is not there, and upper or lower case does not
// matter. A file with summary information counts as kDocWordSummary only when a converter is
// present; otherwise it is kDocWord.
TEST(CDocConvert, KindsFromFirstBytesAndNames) {
  const struct {
    std::string name;
    std::string bytes;  // empty: the file is not created
    bool converter;
    int kind;
  } cases[] = {
      {"k_rtf.txt", "{\\rtf1 x}", true, kDocRtf},
      {"k_dos.doc", "\xDB\xA5\x2D\x00rest"s, true, kDocWordDos},
      {"k_prog.doc", "MZ\x90\x00", true, kDocProgram},
      {"k_write1.wri", "\x31\xBE\x00\x00", true, kDocWrite},
      {"k_write2.wri", "\x32\xBE\x00\x00", false, kDocWrite},
      {"k_summary.doc", compoundFile({kSummary, u"WordDocument"}), true, kDocWordSummary},
      {"k_plain.doc", compoundFile({u"WordDocument"}), true, kDocWord},
      {"k_noconv.doc", compoundFile({kSummary}), false, kDocWord},
      {"k_damaged.doc", compoundFile({kSummary}).substr(0, 600), true, kDocWord},
      {"k_text.rtf", "Plain text", true, kDocText},
      {"k_empty.txt", "", true, kDocText},
      {"missing.DOC", "-", true, kDocWord},
      {"missing.Rtf", "-", true, kDocRtf},
      {"missing.txt", "-", true, kDocText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = ::testing::TempDir() + "nowhere/" + c.name;
    // Bytes of "-" mean that no file is made and the path stays in the folder "nowhere". Empty
    // bytes do create a file, an empty one.
    if (c.bytes != "-") path = tempFile(c.name, c.bytes);
    FakeConverter fake;
    fake.present = c.converter;
    CDocConvert doc(&fake);
    EXPECT_EQ(doc.detectKind(path), c.kind);
  }
  CDocConvert doc(nullptr);
  EXPECT_EQ(doc.detectKind(::testing::TempDir()), kDocUnreadable);  // a folder cannot be read
}

// RTF and text need no converter. The Word and Write kinds need one, except the DOS Word kind,
// which is refused either way, as are programs, unreadable files and the unknown kind 42.
TEST(CDocConvert, FormatTableRows) {
  FakeConverter fake;
  CDocConvert with(&fake);
  CDocConvert without(nullptr);
  const struct {
    int kind;
    bool withConverter;
    bool withoutConverter;
  } cases[] = {
      {kDocWordDos, false, false}, {kDocWord6, true, false}, {kDocWord, true, false},
      {kDocWrite, true, false},    {kDocRtf, true, true},    {kDocText, true, true},
      {kDocProgram, false, false}, {kDocNone, false, false}, {kDocWordSummary, true, false},
      {kDocWord8, true, false},    {kDocUnreadable, false, false}, {42, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(with.canImport(c.kind), c.withConverter);
    EXPECT_EQ(without.canImport(c.kind), c.withoutConverter);
  }
  EXPECT_EQ(docFormat(kDocRtf).resource, 130);
  EXPECT_EQ(docFormat(kDocWord8).converter, kConverterWord8);
}

TEST(CDocConvert, RtfIsReadDirectlyAndCutAtTheLimit) {
  FakeConverter fake;
  CDocConvert doc(&fake);
  const std::string small = tempFile("c_small.rtf", "{\\rtf1 small}");
  ASSERT_EQ(doc.convert(small), kConvertOk);
  EXPECT_EQ(doc.rtf(), "{\\rtf1 small}");
  EXPECT_FALSE(doc.cut());
  // The RTF file must not have gone through the converter.
  EXPECT_EQ(fake.calls, 0);

  // Exactly at the limit nothing is cut; one byte more is enough to set cut().
  for (const std::size_t size : {kMaxConvertedRtf, kMaxConvertedRtf + 1, kMaxConvertedRtf + 5000}) {
    SCOPED_TRACE(size);
    // The RTF opening is 7 characters long, so the file has exactly `size` bytes.
    const std::string big = tempFile("c_big.rtf", "{\\rtf1 " + std::string(size - 7, 'x'));
    ASSERT_EQ(doc.convert(big), kConvertOk);
    EXPECT_EQ(doc.rtf().size(), kMaxConvertedRtf);
    EXPECT_EQ(doc.cut(), size > kMaxConvertedRtf);
  }
  // 7 bytes over the limit, to show that the converter's output is cut in the same way as a file
  // read directly.
  fake.output = "{\\rtf1 " + std::string(kMaxConvertedRtf, 'y');
  ASSERT_EQ(doc.convert(tempFile("c_conv.doc", compoundFile({kSummary, u"WordDocument"}))), kConvertOk);
  EXPECT_EQ(doc.kind(), kDocWordSummary);
  EXPECT_EQ(doc.rtf().size(), kMaxConvertedRtf);
  EXPECT_TRUE(doc.cut());
}

TEST(CDocConvert, FailuresNameTheFileAndTheCause) {
  const std::string program = tempFile("f_prog.doc", "MZ\x90\x00"s);
  const std::string word = tempFile("f_word.doc", compoundFile({kSummary, u"WordDocument"}));
  // A valid compound file that lacks the stream with the text.
  const std::string noText = tempFile("f_notext.doc", compoundFile({kSummary}));
  // 700 bytes leave 188 after the header, less than one sector. Hence the message speaks of 1 FAT
  // sector claimed in a file of 0.
  const std::string damaged = tempFile("f_damaged.doc", compoundFile({kSummary}).substr(0, 700));
  const std::string missing = ::testing::TempDir() + "nowhere/f_missing.rtf";
  const struct {
    std::string path;
    bool present, succeed;
    std::string output;
    int rc;
    std::string message;
  } cases[] = {
      {program, true, true, "", kConvertNoImport,
       "The document '" + program + "' is in the format 'Program', which cannot be imported."},
      {word, false, true, "", kConvertNoImport,
       "The document '" + word +
           "' is in the format 'MS-Word Document', which needs LibreOffice to be imported; soffice was not found."},
      {word, true, false, "", kConvertConverterFailed,
       "The document '" + word + "' could not be converted to RTF: LibreOffice could not read the document."},
      {word, true, true, "PK\x03\x04", kConvertConverterFailed,
       "The document '" + word + "' could not be converted to RTF: the converter gave no RTF document."},
      {missing, true, true, "", kConvertFileError, "The document '" + missing + "' was not found."},
      {noText, true, true, "", kConvertDamaged,
       "The document '" + noText + "' is not a readable Word document: it has no WordDocument stream."},
      {damaged, true, true, "", kConvertDamaged,
       "The document '" + damaged +
           "' is not a readable Word document: compound document claims 1 FAT sectors in a file of 0."},
  };
  // The rows for a missing stream and a damaged file use a converter that would succeed with empty
  // output. Their messages name the document's fault, so that check comes ahead of any complaint
  // about the output. The "PK" row shows that a converter's success is not enough: the result must
  // be RTF.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    FakeConverter fake;
    fake.present = c.present;
    fake.succeed = c.succeed;
    fake.output = c.output;
    CDocConvert doc(&fake);
    EXPECT_EQ(doc.convert(c.path), c.rc);
    EXPECT_EQ(doc.message(), c.message);
    // After any of these failures no text is left that a caller could take for a result.
    EXPECT_TRUE(doc.rtf().empty());
  }
}

}  // namespace
}  // namespace kvt::convert
