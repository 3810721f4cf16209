// The document line source of the import (`DocInit`, `DocHdr`, `DocBody`,
// `DocClose`): one object per document. It converts the document, then
// hands out its page-header lines and its body lines with their level codes.
//
// Lines are Windows-1252; the caller converts them to the DOS code page.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert/body_reader.h"
#include "convert/doc_convert.h"
#include "convert/rtf_parse.h"

namespace kvt::convert {

// Where trace messages go (shown and logged by the caller).
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void trace(const std::string& message) = 0;
};

// The header lines given to a plain-text document, which has no page header.
inline constexpr std::string_view kSampleHeader[4] = {
    "A-KVT12345++",
    "Veltrian National         This is the                   Section   12345",
    "Master Construction       Section                       Page  1",
    "Specification             Title                         1998-12-31",
};

inline constexpr std::size_t kHeaderLinesLooked = 8;  // header lines searched for the last non-empty one

// Whether a document's base name marks a Division 00 or 01 section: its
// first run of digits is exactly five long and starts with "00" or "01".
bool divisionFromName(std::string_view path);

class DocLineSource {
 public:
  // `converter` may be null; `trace` may be null (no trace). Both must
  // outlive the object.
  explicit DocLineSource(DocumentConverter* converter, TraceSink* trace = nullptr);

  // Converts the document and reads it. Returns 1, or 0 with message()
  // naming the file and the cause (nothing can be read then).
  int DocInit(const std::string& path);
  // The next header line (trailing spaces removed, cut to `size` bytes):
  // its length, or -1 after the last.
  int DocHdr(std::size_t size, std::string& out);
  // The next body line (cut to `size` bytes) and its level code: its
  // length, or -1 at the end.
  int DocBody(std::size_t size, std::string& out, int& level);
  // Frees the document.
  void DocClose();

  bool division() const { return division_; }
  int kind() const { return convert_.kind(); }
  const std::string& message() const { return message_; }

 private:
  void trace(const std::string& message);

  CDocConvert convert_;
  TraceSink* trace_;
  bool division_ = false;
  bool open_ = false;
  std::string message_;

  std::string body_;                  // paragraphs ended by CR LF
  std::vector<std::string> header_;   // header lines to hand out
  bool headerStarted_ = false;
  std::size_t headerPos_ = 0;
  std::unique_ptr<BodyReader> reader_;
};

}  // namespace kvt::convert
