// The body reader of the document import: paragraphs of a converted
// document turned into body lines with a level code, by following the
// numbering of PARTs, articles and paragraphs.
//
// Level codes: the numbering depth less one (PART depth 0 and article depth
// 1 give 0), at most 11; kUncertainLevel marks the inserted line
// kUncertainText after a paragraph whose depth could not be told.
//
// Lines are prepared in batches of at most kMaxBatch lines; a batch ends
// where the next PART or article starts, so that the level lowering after
// an uncertain paragraph stays within one article.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::convert {

inline constexpr int kUncertainLevel = 15;
inline constexpr std::string_view kUncertainText = "Paragraph level is uncertain";
inline constexpr int kMaxLevelCode = 11;
inline constexpr std::size_t kMaxBatch = 120;
inline constexpr std::size_t kMaxImportLine = 4096;

struct ImportLine {
  std::string text;  // Windows-1252, no tabs, at most kMaxImportLine bytes
  int level = 0;
};

class BodyReader {
 public:
  // `text`: paragraphs ended by CR LF (a lone LF is accepted too).
  // `division`: the document is a Division 00 or 01 section (article
  // numbers there run from 1 to 9 and may stand without a dot).
  BodyReader(std::string_view text, bool division);

  // The next line; false at the end.
  bool next(ImportLine& line);
  std::size_t paragraphCount() const { return paragraphs_.size(); }

 private:
  enum class Token { kEmpty, kPart, kArticle, kBareArticle, kParagraph, kSpecNote, kText };
  struct First {
    Token token = Token::kEmpty;
    long a = 0;  // PART number, article first number or paragraph number
    long b = 0;  // article second number
  };

  First firstToken(std::string_view line) const;
  void fillBatch();
  // Applies one paragraph line to the numbering stack; returns its level
  // code and whether it is uncertain.
  int apply(const First& f, bool& uncertain);
  bool endsBatch(const First& next) const;

  std::vector<std::string> paragraphs_;  // lines after splitting at paragraph marks
  std::size_t nextParagraph_ = 0;
  bool division_;
  bool articleSeen_ = false;  // an article number has been met

  // Numbering stack.
  int depth_ = 1;
  long part_ = 0;
  long articleA_ = 0, articleB_ = 0;
  std::array<long, kMaxLevelCode + 2> number_{};     // current number per depth from 2
  std::array<long, kMaxLevelCode + 2> uncertain_{};  // per depth: batch position of the last uncertain line, -1 none, -2 an earlier batch

  std::vector<ImportLine> batch_;
  std::size_t batchPos_ = 0;
};

}  // namespace kvt::convert
