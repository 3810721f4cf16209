// `DocExport`: the section parser's classification and the emit operations
// that every exporter overrides.
//
// In direct mode (`run`) the parser walks the section and calls the emit
// operations in document order; an exporter is a subclass that overrides
// some of them to write its markup into the output list. The same
// classification builds the element list in `DocExportMeta`.
//
// Attributes are the flags of section text (1 bold, 2 underline, 3 both);
// 255 stands for "no attributes" on the attribute stack.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "section/element.h"
#include "section/kvt_parser.h"
#include "section/line_record.h"

namespace kvt::section {

// The output list: one entry per output line, in order.
using DEList = std::vector<std::string>;

inline constexpr int kNoAttributes = 255;

// Layout states given to setLayout.
enum LayoutState : int {
  kLayoutWide = 0,
  kLayoutTitle = 1,      // title or PART column
  kLayoutParagraph = 2,  // paragraph column
  kLayoutTable = 3,
};

class DocExport : public KVTParser {
 public:
  DocExport() = default;
  ~DocExport() override = default;

  // Direct mode: parses the whole section and calls the emit operations.
  // With `skipFirstLine` the first line (the signature line) is read and
  // dropped. Returns 1, or 0 when the buffer ends before the header.
  int run(bool skipFirstLine);

  const DEList& output() const { return output_; }
  DEList takeOutput() { return std::move(output_); }
  int outputLineCount() const { return lineCount_; }
  int layoutState() const { return layoutState_; }

  // 1 for the RTF exporter: free-text lines begin items, continuation lines
  // do not, header lines go through adjustHeaderLine. 0 (the default): the
  // reverse, and a header line with a page field suppresses the next write.
  void setParagraphMode(int mode) { paragraphMode_ = mode; }
  int paragraphMode() const { return paragraphMode_; }
  void setPageNumber(int page) { pageNumber_ = page; }

  // ---- Emit operations, in their fixed order ----------------------------
  virtual void writeLine(std::string& out, std::string_view attributeText, const LineRecord* record);
  virtual int writeRaw(std::string_view text);
  virtual void beginDocument() {}
  virtual void endDocument() {}
  virtual void beginHeader() {}
  virtual std::string headerClosing() { return {}; }
  virtual void emitHeaderLine(std::string& out, std::string_view text, std::string_view attributeText,
                              bool hasAttributes);
  virtual void adjustHeaderLine(std::string& /*out*/, bool /*hasAttributes*/) {}
  virtual void beginFooter() {}
  virtual void endFooter() {}
  virtual void setLayout(int /*state*/) {}
  virtual void beginItem(int /*code*/, int /*firstLine*/) {}
  virtual std::string convertChar(unsigned char /*byte*/) { return {}; }
  virtual int changeAttributes(std::string& /*out*/, int /*current*/, int /*wanted*/, bool /*flush*/) {
    return 0;
  }
  virtual void beginMark(std::string& /*out*/, int /*code*/) {}
  virtual void pushAttributes(std::string& /*out*/, int /*current*/) {}
  virtual int popAttributes(std::string& /*out*/, int /*current*/) { return kNoAttributes; }
  virtual int endMark(std::string& /*out*/, int /*code*/) { return 0; }
  virtual void beginChange() {}
  virtual void endChange() {}
  virtual void endText(std::string& /*out*/) {}
  virtual void resetAttributes(std::string& /*out*/, int /*current*/) {}
  virtual void titleLineBreak(std::string& /*out*/) {}
  virtual void afterNumber(std::string& /*out*/, int /*numberLength*/) {}
  virtual void endLine(std::string& /*out*/) {}
  virtual void endItem(std::string& /*out*/) {}
  virtual void beginPartName(std::string& /*out*/) {}
  virtual void beginTitle(std::string& /*out*/) {}
  virtual void afterHeaderLine() {}
  virtual void blankLine() {}
  virtual void pageNumber(int /*page*/, std::string& /*out*/) {}

 protected:
  // Parses header, body and footer. Emits in direct mode, or appends
  // elements to `list` when it is given.
  int parse(bool skipFirstLine, MetaList* list);

  // Renders one line of text with its attribute characters: attribute
  // changes, option fields as units, characters through convertChar, then
  // writeLine. `pad` (0 for none) pads the shorter of text and attributes.
  void renderLine(std::string_view text, std::string_view attributes, std::string& out,
                  bool endOfLine, unsigned char pad, int code, const LineRecord* record = nullptr);
  // Records the layout state and calls setLayout, except for one-column
  // output, which never changes layout.
  void applyLayout(int state);
  // The closing of a PART heading, title, item or free-text line.
  void closeItem(int code);
  // The emission of a PART heading (direct mode and element list alike).
  void emitPart(std::string_view text, std::string_view attributes);
  // The emission of a header of several lines.
  void emitHeader(const std::vector<std::string_view>& lines,
                  const std::vector<std::string_view>& attributes, bool writeClosing);

  bool suppressNext_ = false;

 private:
  struct ItemBuild;

  void parseHeader();
  void parseBody();
  void classifyItemOrTable();
  void parseTitle();
  void parseItem(int column);
  void parseTable();
  void emitFreeLine(std::string_view text, std::string_view attributes, int code);
  bool inTitleLines() const;

  DEList output_;
  int lineCount_ = 0;
  int layoutState_ = kLayoutWide;
  int paragraphMode_ = 0;
  int splitNumbers_ = 1;
  int pageNumber_ = 1;

  MetaList* list_ = nullptr;        // element-list mode when set
  std::size_t titleLinesEnd_ = 0;   // reader position after the last title's lines
};

// Splits an element text at "<br>".
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace kvt::section
