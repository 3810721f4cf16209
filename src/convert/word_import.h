// `WordImportMeta`: a word-processor document made into a section. The
// document's lines (from the line source) are classified like the section
// parser's: PART headings, article titles, numbered paragraphs, spec notes,
// free text and blank lines; the element list is written as section text by
// the editor-format exporter, behind the project's signature line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/doc_convert.h"
#include "convert/doc_line_source.h"
#include "section/element.h"

namespace kvt::convert {

inline constexpr int kImportOk = 0;
inline constexpr int kImportNotConverted = -1;  // the document could not be read (DocInit failed)
inline constexpr int kImportBadSignature = -2;  // the signature line is shorter than 46 bytes or too long

inline constexpr std::size_t kImportHeaderLines = 10;  // header lines read at most
inline constexpr std::size_t kShortLine = 52;          // free text shorter than this goes to the paragraph column
inline constexpr int kImportWidth = 72;
inline constexpr std::size_t kFrenchFlag = 45;  // byte of the signature line that marks a French section

class WordImportMeta {
 public:
  // `converter` and `trace` may be null; both must outlive the object.
  explicit WordImportMeta(DocumentConverter* converter, TraceSink* trace = nullptr);

  // The tab format the section is laid out in (0 KVT, 1 ZIR); KVT until set.
  void setTabFormat(int format) { tabFormat_ = format; }
  // Page-header lines that another writer put in front of the section's
  // own header (the word processor's heading): leading header lines equal
  // to these, in order, are left out (compared without trailing blanks).
  void setDroppedHeaderLines(std::vector<std::string> lines) { droppedHeaderLines_ = std::move(lines); }

  // Reads the document and writes it as section text behind
  // `signatureLine` (with its CR LF). Returns kImportOk, or an error code
  // with `section` empty and message() / cause() set.
  [[nodiscard]] int importDocument(const std::string& path, std::string_view signatureLine, std::string& section);

  // The element list of the last import.
  const section::MetaList& elements() const { return elements_; }
  // "KVT file '<path>' cannot be converted.\r\n" after a failure.
  const std::string& message() const { return message_; }
  // Why the document could not be read.
  const std::string& cause() const { return cause_; }

 private:
  void buildHeader(DocLineSource& source);
  void buildBody(DocLineSource& source);
  void addTableLine(const std::string& line, std::string_view attributes = {});

  DocumentConverter* converter_;
  TraceSink* trace_;
  int tabFormat_ = 0;
  std::vector<std::string> droppedHeaderLines_;
  section::MetaList elements_;
  std::string message_;
  std::string cause_;
};

}  // namespace kvt::convert
