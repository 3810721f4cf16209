// `KVTEditExport`: an element list written back as section text, the format
// the section editor opens. Used to rebuild a section after an import and to
// lay a section out again in another tab format.
//
// Every output entry is one record of section text without its line end: a
// level byte and the text, or an attribute line (0x40 + tab level, then the
// attribute characters) after the text line it belongs to. Paragraph lines
// get the level byte of their tab level, so the editor places them at the
// columns of the output format; header, PART, title and free-text lines keep
// their own columns (level byte 0). In the two-column layout an article
// comes out as the editor writes it: the title's number and text in the
// margin and its paragraphs continuing on the same lines from the paragraph
// column on.
//
// Usage: construct, setOutputFormat(target tab format), emitSection(list),
// then joinSectionText(output(), ...). The exporter is made for one list;
// the list must outlive emitSection.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "section/doc_export_meta_emission.h"
#include "section/line_record.h"

namespace kvt::convert {

// Result codes of the editor-format conversion.
inline constexpr int kEditOk = 0;
inline constexpr int kPrefixTooLong = -49;  // a buffer prefix of more than 1024 bytes was asked for
inline constexpr std::size_t kMaxPrefix = 1024;

class KVTEditExport : public section::DocExportMetaEmission {
 public:
  KVTEditExport();

  // Emits `list` in editor mode. Returns 1.
  int emitSection(const section::MetaList& list);

  // Emit operations of the editor format (see kvt_edit_export.cpp).
  void writeLine(std::string& out, std::string_view attributeText, const section::LineRecord* record) override;
  int writeRaw(std::string_view text) override;
  void beginDocument() override;
  void endDocument() override;
  void emitHeaderLine(std::string& out, std::string_view text, std::string_view attributeText,
                      bool hasAttributes) override;
  void setLayout(int state) override;
  void beginItem(int code, int firstLine) override;
  std::string convertChar(unsigned char byte) override;
  int changeAttributes(std::string& out, int current, int wanted, bool flush) override;
  void pushAttributes(std::string& out, int current) override;
  int popAttributes(std::string& out, int current) override;
  int endMark(std::string& out, int code) override;
  void resetAttributes(std::string& out, int current) override;
  void titleLineBreak(std::string& out) override;
  void afterNumber(std::string& out, int numberLength) override;
  void beginPartName(std::string& out) override;
  void pageNumber(int page, std::string& out) override;
  void emitTitle(int editorMode) override;
  void emitItem(int editorMode) override;

 private:
  // Writes a record: merged into the line being built while the suppress
  // flag is set, else written (through the line being built, when there is
  // one). Returns 1 when a line went out.
  int writeRecord(const section::LineRecord& record);
  // Puts a finished line out: beside the next title line that waits for
  // right-hand text when it comes from an item, else after everything.
  void putLine(const section::LineRecord& record, bool fromItem);
  // Puts the line being built out, when something was merged into it.
  void flushItem();
  // Writes the waiting title lines out as they are; nothing waits after.
  void releaseTitle();
  // Places an item's line beside the waiting title line; false when the
  // title line is too wide for it.
  bool placeBesideTitle(const section::LineRecord& record);
  // Moves past the waiting title line (and its attribute line).
  void passTitleLine();
  // Breaks title lines that are wider than the margin.
  void wrapTitle();
  // Appends a record's text line and, when it has attributes, its
  // attribute line to the output (or to the title being collected).
  void appendRecord(const section::LineRecord& record);
  void appendRaw(std::string line);
  bool twoColumns() const;

  const section::MetaList* list_ = nullptr;
  std::optional<section::LineRecord> item_;          // the line being built
  bool itemDirty_ = false;                           // something was merged into item_
  bool inItem_ = false;                              // emitItem is running
  std::optional<section::LineRecord> headerRecord_;  // a header line waiting for its write
  std::vector<int> attributeStack_;
  int layout_ = section::kLayoutWide;

  // Title merge: the lines of the last title, held back while they wait for
  // the text of the paragraphs beside them.
  bool collectingTitle_ = false;
  std::vector<std::string> title_;   // text and attribute lines of the title
  std::size_t waiting_ = 0;          // index in title_ of the next waiting text line
};

// Joins output lines into a section text buffer: `prefixLength` zero bytes
// (room for the signature line), then every line followed by CR LF.
// kPrefixTooLong, with `buffer` left empty, when the prefix is over 1024
// bytes.
[[nodiscard]] int joinSectionText(const std::vector<std::string>& lines, std::size_t prefixLength,
                                  std::string& buffer);

// Lays a section text out again in tab format `targetFormat` (0 to 3): it is
// read with the tab format and language of its signature line, written
// through the editor-format exporter, and gets its signature line back with
// the target's tab stops. A text without signature line comes back without
// one. kPrefixTooLong, with `out` empty, when the signature line (up to its
// first LF) is longer than a buffer prefix may be.
[[nodiscard]] int relayoutSection(std::string_view text, int targetFormat, std::string& out);

}  // namespace kvt::convert
