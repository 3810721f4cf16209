// Document kinds and conversion to RTF.
#include "convert/doc_convert.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <vector>

#include "convert/compound_file.h"
#include "section/ascii_case.h"

namespace kvt::convert {
namespace {

constexpr std::array<DocFormat, 13> kFormats = {{
    {134, "Word for MS-DOS", false, false, ""},
    {133, "MS-Word 6.0 Document", true, false, kConverterWord6},
    {133, "MS-Word Document", true, true, kConverterWord6},
    {131, "Windows Write", true, false, kConverterWrite},
    {130, "Rich Text Format", true, true, ""},
    {129, "Text", true, true, ""},
    {137, "Text with Layout", true, true, ""},
    {132, "Text (DOS)", true, false, ""},
    {135, "Program", false, false, ""},
    {0, "Unknown", false, false, ""},
    {133, "MS-Word for Windows Document", true, false, kConverterWord6},
    {140, "MS-Word 97 Document", true, false, kConverterWord8},
    {0, "Word 2007 or OpenDocument Text", true, false, kConverterPackage},
}};

// The stream that marks a document with summary information.
constexpr std::u16string_view kSummaryStream = u"\u0005SummaryInformation";
// The stream that holds a Word document's text.
constexpr std::u16string_view kWordStream = u"WordDocument";

// Compound documents are read whole for their directory; larger ones are
// refused rather than held in memory.
constexpr std::size_t kMaxCompoundBytes = 64u << 20;

using section::endsWithNoCase;

}  // namespace

// The range test precedes the cast: kDocUnreadable (-1) would otherwise become a huge index.
const DocFormat& docFormat(int kind) {
  if (kind < kDocFirst || kind > kDocLast) return kFormats[kDocNone];
  return kFormats[static_cast<std::size_t>(kind)];
}

CDocConvert::CDocConvert(DocumentConverter* converter) : converter_(converter) {}

// The name only has to be non-empty; which library it names makes no difference to the answer.
bool CDocConvert::converterPresent(std::string_view library) {
  return !library.empty() && converter_ != nullptr && converter_->available();
}

// With a null converter kDocRtf and kDocText still pass, while kDocWord fails because its row
// names a library.
bool CDocConvert::canImport(int kind) {
  const DocFormat& f = docFormat(kind);
  if (kind < kDocFirst || !f.import) return false;
  return f.converter.empty() || converterPresent(f.converter);
}

int CDocConvert::detectKind(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (endsWithNoCase(path, ".doc")) return kDocWord;
    if (endsWithNoCase(path, ".rtf")) return kDocRtf;
    if (endsWithNoCase(path, ".docx") || endsWithNoCase(path, ".odt")) return kDocPackage;
    return kDocText;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in || S_ISDIR(st.st_mode)) return kDocUnreadable;
  char head[8] = {};
  in.read(head, sizeof head);
  const std::string_view first(head, static_cast<std::size_t>(in.gcount()));

  if (first.substr(0, 5) == "{\\rtf") return kDocRtf;
  if (first.substr(0, 4) == std::string_view("\xDB\xA5\x2D\x00", 4)) return kDocWordDos;
  if (first.substr(0, 2) == "MZ") return kDocProgram;
  if (first.substr(0, 2) == "\x31\xBE" || first.substr(0, 2) == "\x32\xBE") return kDocWrite;
  // A zip archive: the word processors' XML documents (.docx, .odt) are
  // zipped; LibreOffice tells whether it holds one.
  if (first.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return kDocPackage;
  if (first == kCompoundSignature) {
    // Without a converter the document stays a word-processor document (which
    // then cannot be imported) rather than being read as text.
    if (!converterPresent(kConverterWord) || static_cast<std::size_t>(st.st_size) > kMaxCompoundBytes) {
      return kDocWord;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::vector<CompoundEntry> entries;
    std::string cause;
    if (readCompoundDirectory(bytes, entries, cause) != kCompoundOk) return kDocWord;
    return hasCompoundStream(entries, kSummaryStream) ? kDocWordSummary : kDocWord;
  }
  return kDocText;
}

// The length is tested before the resize, or cut_ would never be set. A text of exactly 240000
// bytes is kept whole with cut_ false; one of 240001 loses its last byte and sets cut_.
void CDocConvert::take(std::string text) {
  cut_ = text.size() > kMaxConvertedRtf;
  if (cut_) text.resize(kMaxConvertedRtf);
  rtf_ = std::move(text);
}

// Sets message_ from the errno value and returns the same code in every case, so that callers can
// return its result directly.
int CDocConvert::fileError(const std::string& path, int err) {
  const std::string name = "'" + path + "'";
  switch (err) {
    case ENOENT: case ENOTDIR: case ENAMETOOLONG:
      message_ = "The document " + name + " was not found.";
      break;
    case EMFILE: case ENFILE:
      message_ = "Too many files are open to read the document " + name + ".";
      break;
    case EROFS:
      message_ = "The document " + name + " is on a write-protected disk.";
      break;
    case EACCES: case EPERM:
      message_ = "Access to the document " + name + " was denied.";
      break;
    case EBUSY: case ETXTBSY:
      message_ = "The document " + name + " is in use by another program.";
      break;
    case ENOSPC:
      message_ = "The disk is full while reading the document " + name + ".";
      break;
    default:
      message_ = "The document " + name + " could not be read: " + std::strerror(err) + ".";
      break;
  }
  return kConvertFileError;
}

int CDocConvert::checkWordStructure(const std::string& path, std::size_t size) {
  // The limit is tested before the buffer is allocated. The shift turns bytes back into megabytes
  // for the message: 67108864 >> 20 is 64.
  if (size > kMaxCompoundBytes) {
    message_ = "The document '" + path + "' is larger than " + std::to_string(kMaxCompoundBytes >> 20) + " MB.";
    return kConvertDamaged;
  }
  // Cleared so that an error left by an earlier call is not reported as this one's; a stream that
  // fails to open need not set errno, hence the ENOENT fallback below.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fileError(path, errno != 0 ? errno : ENOENT);
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  std::vector<CompoundEntry> entries;
  std::string cause;
  if (readCompoundDirectory(bytes, entries, cause) != kCompoundOk) {
    message_ = "The document '" + path + "' is not a readable Word document: " + cause + ".";
    return kConvertDamaged;
  }
  if (!hasCompoundStream(entries, kWordStream)) {
    message_ = "The document '" + path + "' is not a readable Word document: it has no WordDocument stream.";
    return kConvertDamaged;
  }
  return kConvertOk;
}

// The earlier result is cleared first, so a failed call leaves no RTF of the previous document.
// The checks then run from cheap to costly, and the converter is started last.
int CDocConvert::convert(const std::string& path) {
  rtf_.clear();
  cut_ = false;
  message_.clear();
  kind_ = detectKind(path);
  // Tested before canImport, which would also refuse this kind but with the message for an unknown
  // format.
  if (kind_ == kDocUnreadable) {
    message_ = "The document '" + path + "' cannot be opened.";
    return kConvertCannotOpen;
  }
  if (!canImport(kind_)) {
    const DocFormat& f = docFormat(kind_);
    message_ = "The document '" + path + "' is in the format '" + std::string(f.description) + "', which " +
               (f.import ? "needs LibreOffice to be imported; soffice was not found." : "cannot be imported.");
    return kConvertNoImport;
  }
  // rtf_ stays empty; the caller reads the text file itself.
  if (kind_ == kDocText) return kConvertOk;

  if (kind_ == kDocRtf) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return fileError(path, errno != 0 ? errno : ENOENT);
    // Read at most the limit, and one byte more to know that it was cut.
    std::string text(kMaxConvertedRtf + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the eof and fail bits set, which is
    // normal; only the bad bit means a read error.
    if (in.bad()) return fileError(path, errno != 0 ? errno : EIO);
    text.resize(static_cast<std::size_t>(in.gcount()));
    take(std::move(text));
    return kConvertOk;
  }

  struct stat st {};
  // The file may be missing even now, because detectKind can take the kind from the name.
  if (::stat(path.c_str(), &st) != 0) return fileError(path, errno);
  // Windows Write files have a signature of their own and are not compound files, so they go
  // straight to the converter.
  if (kind_ == kDocWord6 || kind_ == kDocWord || kind_ == kDocWordSummary || kind_ == kDocWord8) {
    // The word processor reads a damaged Word file as plain text and gives
    // its bytes as the document; the file's own structure is checked first.
    if (const int rc = checkWordStructure(path, static_cast<std::size_t>(st.st_size)); rc != kConvertOk) return rc;
  }
  std::string text, cause;
  // converter_ cannot be null here: the kinds still left name a converter library, and canImport
  // accepts those only when a converter is present.
  if (!converter_->toRtf(path, text, cause)) {
    message_ = "The document '" + path + "' could not be converted to RTF: " + cause;
    return kConvertConverterFailed;
  }
  // A converter may report success and still return something else; an empty result fails this
  // test as well.
  if (text.substr(0, 5) != "{\\rtf") {
    message_ = "The document '" + path + "' could not be converted to RTF: the converter gave no RTF document.";
    return kConvertConverterFailed;
  }
  take(std::move(text));
  return kConvertOk;
}

}  // namespace kvt::convert
