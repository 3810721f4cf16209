// `CDocConvert`: what kind of document a file is, and its text as RTF.
//
// The kind comes from the file's first bytes (a missing file from its
// name). RTF is read as it is; a word-processor binary or other document is
// converted to RTF by a `DocumentConverter` (a word processor run in the
// background). Text files need no conversion. The converted RTF is held in
// memory, at most kMaxConvertedRtf bytes; the rest is dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvt::convert {

// Document kinds. Their values index the format table: never renumber.
enum DocKind : int {
  kDocUnreadable = -1,  // present but cannot be opened
  kDocWordDos = 0,
  kDocWord6 = 1,
  kDocWord = 2,
  kDocWrite = 3,
  kDocRtf = 4,
  kDocText = 5,
  kDocKind6 = 6,
  kDocKind7 = 7,
  kDocProgram = 8,
  kDocNone = 9,
  kDocWordSummary = 10,
  kDocWord8 = 11,
  kDocPackage = 12,  // a zipped XML document (.docx, .odt): LibreOffice reads it
  kDocFirst = kDocWordDos,
  kDocLast = kDocPackage,
};

// Converter library names of the format table. Every one is served by the
// same background word processor here.
inline constexpr std::string_view kConverterWord6 = "MSWD6_32.WPC";
inline constexpr std::string_view kConverterWord = "MSWRD632.WPC";
inline constexpr std::string_view kConverterWrite = "WRITE32.WPC";
inline constexpr std::string_view kConverterWord8 = "MSWRD832.WPC";
inline constexpr std::string_view kConverterPackage = "soffice";

// One row of the format table.
struct DocFormat {
  int resource;               // string resource of description and filter; 0 for none
  std::string_view description;
  bool import;
  bool exportable;
  std::string_view converter;  // empty: no converter library
};

// The row of a kind (kDocNone's row for a kind outside the table).
const DocFormat& docFormat(int kind);

inline constexpr std::size_t kMaxConvertedRtf = 240000;

// Result codes of the conversion.
inline constexpr int kConvertOk = 0;
inline constexpr int kConvertCannotOpen = -1;    // kind -1
inline constexpr int kConvertNoImport = -2;      // the kind cannot be imported (or its converter is missing)
inline constexpr int kConvertFileError = -3;     // reading the document failed
inline constexpr int kConvertConverterFailed = -4;  // the word processor did not give RTF
inline constexpr int kConvertDamaged = -5;       // a Word file whose structure is broken

// Turns a document into RTF. Implemented outside the engines (it runs a
// program); tests may plug in a fake.
class DocumentConverter {
 public:
  virtual ~DocumentConverter() = default;
  // Whether the converter can be run at all.
  virtual bool available() = 0;
  // Converts `path` to RTF in `rtf`. `rtf` may be longer than the limit;
  // the caller cuts it. On failure returns false with `cause` in words.
  virtual bool toRtf(const std::string& path, std::string& rtf, std::string& cause) = 0;
};

class CDocConvert {
 public:
  // `converter` may be null (no converter: only RTF and text can be read);
  // it must outlive this object.
  explicit CDocConvert(DocumentConverter* converter);

  // The document kind of `path`.
  int detectKind(const std::string& path);

  // Detects the kind and reads the document: RTF directly, text not at all,
  // anything importable through the converter. Returns kConvertOk or an
  // error code with message() naming the file and the cause.
  [[nodiscard]] int convert(const std::string& path);

  int kind() const { return kind_; }
  // The RTF (empty for text), at most kMaxConvertedRtf bytes.
  const std::string& rtf() const { return rtf_; }
  // Whether the RTF was cut at the limit.
  bool cut() const { return cut_; }
  const std::string& message() const { return message_; }

  // Whether a row's converter library "exists": the converter can be run.
  bool converterPresent(std::string_view library);
  // Whether the kind can be imported here: its row says so and its converter
  // (if it needs one) is present.
  bool canImport(int kind);

 private:
  int fileError(const std::string& path, int err);
  // A Word file must have a readable compound directory with a
  // "WordDocument" stream before it is handed to the word processor.
  int checkWordStructure(const std::string& path, std::size_t size);
  void take(std::string text);

  DocumentConverter* converter_;
  int kind_ = kDocNone;
  std::string rtf_;
  bool cut_ = false;
  std::string message_;
};

}  // namespace kvt::convert
