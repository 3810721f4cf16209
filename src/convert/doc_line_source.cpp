// The document line source.
#include "convert/doc_line_source.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kvt::convert {
namespace {

// Applies after a successful convert, when every kind but plain text has its content in rtf().
bool isRtfKind(int kind) { return kind != kDocText; }

// A text document must be text: NUL bytes and other control codes (apart
// from tab, line ends, form feed and the DOS end-of-file mark) mean a binary
// file that no section could come from.
bool looksBinary(std::string_view text) {
  // Bytes from 0x80 up pass, as they are letters and signs in Windows-1252; a single NUL or escape
  // code is enough to refuse the file.
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != '\f' && b != 0x1A) return true;
  }
  return false;
}

std::string rightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

// Directory names are ignored and only the first run of digits counts: "01234.doc" gives true,
// "012345.doc" has six digits and gives false, and "K2-01234.doc" gives false because its first
// run is "2".
bool divisionFromName(std::string_view path) {
  const std::string base = std::filesystem::path(std::string(path)).filename().string();
  std::size_t i = 0;
  while (i < base.size() && !(base[i] >= '0' && base[i] <= '9')) ++i;
  std::size_t j = i;
  while (j < base.size() && base[j] >= '0' && base[j] <= '9') ++j;
  // The length test comes first and keeps both index accesses inside the string.
  return j - i == 5 && base[i] == '0' && (base[i + 1] == '0' || base[i + 1] == '1');
}

DocLineSource::DocLineSource(DocumentConverter* converter, TraceSink* trace) : convert_(converter), trace_(trace) {}

void DocLineSource::trace(const std::string& message) {
  if (trace_ != nullptr) trace_->trace(message);
}

// open_ is set only at the very end, so after any failure DocHdr and DocBody return -1. The
// previous document is closed first, which makes the object reusable without a call to DocClose.
int DocLineSource::DocInit(const std::string& path) {
  trace("DocInit: filename='" + path + "'");
  DocClose();
  message_.clear();
  division_ = divisionFromName(path);
  if (convert_.convert(path) != kConvertOk) {
    message_ = convert_.message();
    return 0;
  }
  if (isRtfKind(convert_.kind())) {
    // The RTF is read here, whole, so that a broken document is refused
    // before any line of it is used.
    RTFParse parser(convert_.rtf(), convert_.cut());
    if (parser.parseDocument() != kRtfOk) {
      message_ = "The document '" + path + "' is not a readable RTF document:";
      for (const std::string& m : parser.messages()) message_ += " " + m;
      return 0;
    }
    body_ = parser.bodyText();
    const auto& lines = parser.headerLines();
    std::size_t last = 0;  // one past the last non-empty line of the first eight
    for (std::size_t k = 0; k < lines.size() && k < kHeaderLinesLooked; ++k) {
      if (!rightTrimmed(lines[k]).empty()) last = k + 1;
    }
    // Blank lines between filled ones are kept and only trailing ones go: "A", "", "B", "" gives
    // last = 3 and three header lines.
    header_.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(last));
  } else {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      message_ = "The document '" + path + "' cannot be opened: " + std::strerror(errno != 0 ? errno : ENOENT) + ".";
      return 0;
    }
    std::string text(kMaxConvertedRtf + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // One byte beyond the limit was requested; the smaller of the two sizes drops it again.
    text.resize(std::min(static_cast<std::size_t>(in.gcount()), kMaxConvertedRtf));
    if (looksBinary(text)) {
      message_ = "The document '" + path + "' holds binary data, not text.";
      return 0;
    }
    body_ = std::move(text);
    header_.assign(std::begin(kSampleHeader), std::end(kSampleHeader));
  }
  open_ = true;
  return 1;
}

// An empty header line returns 0, so callers must test for -1 to find the end. Spaces are trimmed
// before the cut, so a cut line can still end in one: "AB CD" with size 3 gives "AB " and 3.
int DocLineSource::DocHdr(std::size_t size, std::string& out) {
  out.clear();
  if (!open_) return -1;
  if (!headerStarted_) {
    headerStarted_ = true;
    trace("DocHdr: first invocation, line size=" + std::to_string(size));
  }
  if (headerPos_ >= header_.size()) return -1;
  out = rightTrimmed(header_[headerPos_++]).substr(0, size);
  return static_cast<int>(out.size());
}

int DocLineSource::DocBody(std::size_t size, std::string& out, int& level) {
  out.clear();
  level = 0;
  if (!open_) return -1;
  // The reader is created on the first call after DocInit and keeps the position between calls;
  // DocClose drops it, so the next document starts from its first line.
  if (!reader_) {
    reader_ = std::make_unique<BodyReader>(body_, division_);
    trace("DocBody:\tfirst invocation, line size=" + std::to_string(size) + "\n\tfile: bytes=" +
          std::to_string(body_.size()) + " lines=" + std::to_string(reader_->paragraphCount()));
  }
  ImportLine line;
  if (!reader_->next(line)) return -1;
  // What exceeds size is lost, not carried over to the next call.
  out = line.text.substr(0, size);
  level = line.level;
  return static_cast<int>(out.size());
}

// Can be called repeatedly, and traces only if a document was open. division(), kind() and
// message() keep their values afterwards.
void DocLineSource::DocClose() {
  if (open_) trace("DocClose");
  open_ = false;
  reader_.reset();
  body_.clear();
  header_.clear();
  headerStarted_ = false;
  headerPos_ = 0;
}

}  // namespace kvt::convert
