// Standards references of master documents: designations such as
// "CSA A23.1-04" found in plain text by a table of organisation prefixes
// and wrapped in inserted `standref` tags while the reader takes the text
// in; designations normalised for writing; and each section's list of the
// standards and section references it cites.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sgml/conversion_log.h"
#include "sgml/tag_servr.h"

namespace kvt::sgml {

struct StandardPrefix {
  const char* prefix;  // as written in text (compared without regard to case)
  const char* organisation;
  int kind;    // what must follow: 0 nothing, 1 a digit, 2 a capital, 3 a capital and a digit, 4 a capital, a blank, a digit
  int family;  // 1 CSA, 2 CGA, 3 CGSB, 4 ULC, 5 ASTM, 6 ANSI joint, 7 AMMA, 8 AWSA, 9 other, 0 none
};

// The 80 rows, in the order they are tried.
const std::vector<StandardPrefix>& standardPrefixes();

// A designation as it is written: the organisation code's row decides its
// family. Returns false when the content cannot be written (empty or 80
// characters or more).
bool normaliseDesignation(std::string_view content, std::string_view organisation, std::string& out);

// One standard a section cites.
struct StandardRecord {
  int count = 0;
  std::string designation;  // normalised, without its edition
  std::string organisation;
  int separator = 0;  // before the edition: 0 none, 1 blank, 2 hyphen, 3 fixed space
  std::vector<std::string> editions;  // at most 3
  bool inGeneral = false;  // cited (at least once) in PART 1, the general part
};

// One section a section refers to, by the reference's text.
struct ReferenceRecord {
  int count = 0;
  bool inGeneral = false;
};

struct SectionCitations {
  std::map<std::string, StandardRecord> standards;   // by designation in upper case
  std::map<std::string, ReferenceRecord> references;  // by the reference's text
  void clear() {
    standards.clear();
    references.clear();
  }
  // Records a `standref`'s content (rendered) and organisation; `inGeneral`
  // when it stands in PART 1.
  void addStandard(std::string_view content, std::string_view organisation, bool inGeneral = false);
  void addReference(std::string_view content, bool inGeneral = false);
};

// What a section holds, by visibility: content marked private only, public
// only, or neither (kept in both versions).
struct VisibilityCounts {
  int privateOnly = 0;
  int publicOnly = 0;
  int both = 0;
  int total() const { return privateOnly + publicOnly + both; }
};

// The count table of a converted section: the introduction's specifier's
// notes, and for each PART its paragraphs, subparagraphs, option fields and
// specifier's notes.
enum PartContent : int { kParagraphs = 0, kSubParagraphs = 1, kOptionFields = 2, kSpecNotes = 3 };
struct SectionCounts {
  VisibilityCounts introductionNotes;
  VisibilityCounts parts[3][4];  // [PART 1..3 - 1][PartContent]
};

// Finds designations in the reader's lines and wraps them in `standref`
// tags (one line at a time; a candidate near the end of a line is looked
// at together with the next).
class StandardsRecognizer : public LineHook {
 public:
  explicit StandardsRecognizer(ConversionLog* log) : log_(log) {}
  void onLine(std::string& line, int level, MoreLines& more, std::vector<std::size_t>& inserted) override;
  // Start tags inserted into the last line, by position.
  const std::vector<std::size_t>& inserted() const { return inserted_; }

 private:
  // Wraps the first designation in the text stretch [from, to) of `line`:
  // returns the position after its end tag, or `to` when there is none.
  std::size_t wrapStretch(std::string& line, std::size_t from, std::size_t to);

  ConversionLog* log_;
  std::vector<std::size_t> inserted_;
};

}  // namespace kvt::sgml
