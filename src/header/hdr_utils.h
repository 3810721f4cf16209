// `HDRUtils`: reading a section's header block into its six field values,
// composing a header block from values and a layout, and putting a composed
// header into a section text in place of the old one.
//
// One object serves one operation: set the layout (a record or the defaults
// of a style), open the section text, then read the fields, set them,
// compose or replace.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "header/header_layout.h"

namespace kvt::header {

// Result codes of the header utilities.
enum HeaderResult : int {
  kHeaderOk = 0,
  kHeaderMissingOutput = -61,     // no output buffer given
  kHeaderLineBeforeTooLong = -62,  // a line before the header has no LF within 163 bytes
  kHeaderOldLineTooLong = -63,    // an old header line has no LF within 163 bytes
  kHeaderNotLoaded = -68,         // compose without a loaded header
};

// Field capacities in bytes (without the terminating NUL of the records).
inline constexpr std::array<std::size_t, 6> kFieldCapacity = {120, 120, 20, 12, 16, 120};

// A forced line break inside a field value.
inline constexpr char kForcedBreak = '\x0E';

inline constexpr std::string_view kDefaultMasterEnglish = "Veltrian National Master Construction Specification";
inline constexpr std::string_view kDefaultMasterFrench = "Devis directeur de la construction au Veltra";
inline constexpr std::string_view kDefaultPage = "Page 1";

// Header data of a master SGML section, as the SGML converter reads it.
struct MasterHeaderData {
  std::string number;
  std::string titleEnglish;
  std::string titleFrench;
  std::string date;   // approval date
  int language = 0;   // 0 English, 1 French, 2 bilingual
};

// Where the header code gets a master SGML section's header data; the SGML
// converter supplies it. Returns false when the text holds no section.
class MasterHeaderSource {
 public:
  virtual ~MasterHeaderSource() = default;
  virtual bool readHeaderData(std::string_view sgml, MasterHeaderData& data) = 0;
};

class HDRUtils {
 public:
  // The defaults of the column style until a layout is set.
  HDRUtils();

  // The section-file kind check (0 section text, 1 SGML master, 2 RTF,
  // 7 not recognised). Returns 1 when the header code can use the buffer
  // (section text or SGML master), else 0.
  static int chkSectionFormat(std::string_view buffer, int& kind);

  // Boxes, style and width from a layout record, or the defaults of a style.
  void setLayout(const HeaderLayout& layout);
  void setDefaultLayout(int style);
  const HeaderLayout& layout() const { return layout_; }

  // Reads at most 1024 bytes of a section file and opens them as a buffer
  // of unknown kind. Returns 1, or 0 when the file cannot be read, is
  // shorter than 16 bytes, is of a kind the header code cannot read, or
  // holds no header.
  int openSectionFile(const std::string& path, bool keepLineBreaks);

  // Opens a section text: kind 7 runs the kind check first; kind 0 loads
  // the header from the text, kind 1 takes the fields from the master's
  // header data through `source`. Returns 1, or 0 on failure.
  int openBuffer(std::string_view text, int kind, bool keepLineBreaks, MasterHeaderSource* source = nullptr);

  // Finds the header lines of a section text and extracts the six fields.
  // Returns the number of header text lines; 0 when no header was found
  // (nothing is loaded then).
  int loadHeader(std::string_view text, bool keepLineBreaks);

  // Field values from a master's header data (English, French or bilingual
  // rules); marks the header as loaded.
  void setFieldsFromMaster(const MasterHeaderData& data);

  // Field 1..6, bytes in the DOS code page.
  const std::string& field(int f) const { return fields_[static_cast<std::size_t>(f - 1)]; }
  // Sets a field, cut to its capacity; marks the header as loaded.
  void setField(int f, std::string_view value);

  // Builds `height` header lines of `width` columns from the fields and the
  // first `count` boxes. Returns 0, or -68 when no header is loaded.
  int compose(int count, int height, int width);
  // The composed lines, as they are written (trailing spaces removed, a
  // leading blank or an empty line written as 0xB0).
  const std::array<std::string, kMaxHeaderLines>& composedLines() const { return composed_; }
  int composedHeight() const { return composedHeight_; }

  // Writes `text` with its header replaced by one composed from the fields
  // with the boxes of `record` (the defaults of the current style when
  // null). The header must have been loaded from the same text. On failure
  // `out` is left unchanged.
  int replaceHeader(std::string* out, std::string_view text, const HeaderLayout* record);

  // What the finder found: the first header line (1-based, counting every
  // record), the number of lines before it, the lines the old header spans
  // and the header text lines.
  int firstHeaderLine() const { return linesBefore_ + 1; }
  int linesBefore() const { return linesBefore_; }
  int headerSpan() const { return headerSpan_; }
  int headerLineCount() const { return headerLines_; }
  bool loaded() const { return loaded_; }
  // Header text line k (0-based), 0xB0 read as a space.
  const std::string& headerLine(int k) const { return lines_[static_cast<std::size_t>(k)]; }

 private:
  void buildOwnerMap();
  int findHeaderLines(std::string_view text);
  void extractFields(bool keepLineBreaks);
  bool triggerFires() const;
  void adjustOwners();
  void appendToField(int f, std::string_view piece);
  void writeBox(int box, std::string_view value, std::string& rest);

  HeaderLayout layout_;
  std::array<std::string, 6> fields_;
  std::array<std::array<char, kMaxHeaderColumns>, kMaxHeaderLines> owner_{};
  std::array<std::string, kMaxHeaderLines> lines_;
  std::array<std::string, kMaxHeaderLines> attributes_;
  std::array<bool, kMaxHeaderLines> hasAttributes_{};
  std::array<std::uint8_t, kMaxHeaderLines> attributeByte_{};
  std::array<std::string, kMaxHeaderLines> composed_;
  std::array<std::string, kMaxHeaderLines> work_;  // composed lines before the final touches
  int composedHeight_ = 0;
  int width_ = 72;
  int linesBefore_ = 0;
  int headerSpan_ = 0;
  int headerLines_ = 0;
  bool loaded_ = false;
};

}  // namespace kvt::header
