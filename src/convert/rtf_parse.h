// `RTFParse`: the import's own reader of RTF documents. It splits a document
// into its page-header lines and its body text, dropping the font, colour,
// style and information tables, pictures and every other destination that
// holds no readable text.
//
// The body comes out as paragraphs, each ended by CR LF, in Windows-1252;
// a tab (also a table cell end) stays a tab character so that the body
// reader can tell a paragraph number from the text after it. The header
// lines are the paragraphs of the first "\header" or "\headerr" group, their
// tabs kept (the header layout decides where a tab leads).
//
// The reader never trusts the document: every group, control word, hex
// escape and "\bin" length is checked against the end of the text and
// against fixed limits, and an error leaves a message in messages() and the
// outputs incomplete (callers must not use them).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::convert {

// Result codes of the RTF reader.
inline constexpr int kRtfOk = 0;
inline constexpr int kRtfEndOfFile = -1;       // the document ends inside a group
inline constexpr int kRtfBadControlWord = -2;  // a control word or parameter longer than the limits
inline constexpr int kRtfTooDeep = -3;         // groups nested deeper than kMaxRtfDepth
inline constexpr int kRtfNotRtf = -4;          // the text does not open with "{\rtf"

inline constexpr std::size_t kMaxRtfDepth = 256;
inline constexpr std::size_t kMaxControlWord = 32;  // letters of a control word
inline constexpr std::size_t kMaxParameter = 10;    // characters of its parameter, sign included

class RTFParse {
 public:
  // `rtf` must outlive the reader. With `cut`, the text was cut at the
  // converted-text limit: a body that ends inside its groups is then taken
  // as it is instead of being an error.
  explicit RTFParse(std::string_view rtf, bool cut = false);

  // Reads the whole document. Returns kRtfOk or an error code; messages()
  // then names the cause.
  [[nodiscard]] int parseDocument();

  const std::vector<std::string>& headerLines() const { return header_; }
  const std::string& bodyText() const { return body_; }
  // Paragraphs in the body (the number of CR LF in bodyText()).
  std::size_t bodyLineCount() const { return bodyLines_; }
  // Underlined text met in the body's paragraph k (0-based).
  bool underlined(std::size_t k) const { return k < underlined_.size() && underlined_[k]; }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  struct Group {
    bool skip = false;       // text of this group is dropped
    bool underline = false;  // "\ul" is on
    int unicodeSkip = 1;     // fallback bytes after "\u" ("\uc")
  };
  enum class Sink { kBody, kHeader };

  // Destination groups; each consumes its group up to the closing brace.
  int parseFontTbl();
  int parseColorTbl();
  int parseStyleSheet();
  int parseInfo();
  // Collects the header group's paragraphs into header_.
  int parseHeader();
  // Skips the rest of the current group; kRtfEndOfFile when it does not end.
  int skipGroup();
  // skipGroup for a destination without a table of its own.
  int skipDestination();

  // Reads tokens until the group at `depth` closes (or the text ends).
  int run(std::size_t stopDepth, Sink sink);
  // Reads a control word after its backslash: letters, optional parameter
  // and the one space that ends it.
  int readControlWord(std::string& word, bool& hasParam, long& param);
  int controlWord(const std::string& word, bool hasParam, long param, Sink sink);
  void putChar(char c, Sink sink);
  void endParagraph(Sink sink, bool always);

  std::string_view rtf_;
  bool cut_;
  std::size_t pos_ = 0;
  std::vector<Group> groups_;
  int pendingSkip_ = 0;      // fallback bytes still to drop after "\u"
  bool headerTaken_ = false;  // the first header group has been collected

  std::string line_;          // the paragraph being read
  bool lineUnderlined_ = false;
  std::string body_;
  std::size_t bodyLines_ = 0;
  std::vector<bool> underlined_;
  std::vector<std::string> header_;
  std::vector<std::string> messages_;
};

}  // namespace kvt::convert
