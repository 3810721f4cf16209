// Spelling: the words of a section's body looked up in the Hunspell
// dictionary of the section's language (English: Canadian, else American;
// French), with the user's personal dictionary added to it.
//
// Only prose is looked at. Not checked: the header block and directives,
// a spec note's label ("SPEC NOTE", "REDACTEUR"), words with digits
// (section, article and paragraph numbers, "A23.1", "2-hour"), words in
// capitals (PART headings, article titles, organisation codes such as
// CSA or HVAC), single letters, designations of standards as the master
// conversion's recogniser finds them, and words joined by "/", ".", "@",
// "_", "\" or ":" (addresses, file names, "and/or").
//
// Words travel in the section's DOS bytes; the dictionaries are UTF-8 and
// the checker converts at its edge.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "line_edits.h"
#include "line_kinds.h"

class Hunspell;

namespace kvt::sectioneditor {

// A word of a line: 0-based column in EditLine::full and its length.
struct WordSpan {
  int start = 0;
  int length = 0;
};

// The words of one line that the check looks at, in order.
std::vector<WordSpan> checkableWords(std::string_view full, const LineInfo& info);

std::string dosToUtf8(std::string_view dos);
// False when a character has no DOS byte (`out` is then incomplete).
bool utf8ToDos(std::string_view utf8, std::string& out);

// The personal dictionary of a language: in the user's settings folder
// ($KVT_CONFIG_HOME, else $XDG_CONFIG_HOME, else ~/.config), as
// "ZUR/kvt-editor/personal-en.dic" or "personal-fr.dic": one word a line,
// UTF-8.
std::string personalDictionaryPath(bool french);

class SpellChecker {
 public:
  SpellChecker();
  ~SpellChecker();
  SpellChecker(const SpellChecker&) = delete;
  SpellChecker& operator=(const SpellChecker&) = delete;

  // Opens the dictionary of the language from the folders of $DICPATH,
  // then /usr/share/hunspell and /usr/share/myspell: for French fr_CA,
  // fr_FR or fr; for English en_CA, else en_US. Then reads the personal
  // dictionary at `personalPath` (a missing file is an empty one). False
  // with `error` when no dictionary is installed or the personal one
  // cannot be read.
  bool open(bool french, const std::string& personalPath, std::string* error = nullptr);
  bool isOpen() const { return hunspell_ != nullptr; }
  bool french() const { return french_; }
  // The dictionary in use ("en_CA") and its folder.
  const std::string& dictionaryName() const { return name_; }
  const std::string& personalPath() const { return personalPath_; }

  // True when the dictionary or the personal dictionary knows `dosWord`.
  // Answers are kept, so a word met again costs a lookup.
  bool correct(std::string_view dosWord);
  // Up to `max` suggestions, in DOS bytes (those that cannot be written in
  // the section's character set are left out).
  std::vector<std::string> suggestions(std::string_view dosWord, std::size_t max = 10);
  // Adds the word to the personal dictionary: the file is written whole
  // (temporary file, then renamed into place) before the word counts as
  // known. False with `error` when it cannot be written.
  bool addToPersonal(std::string_view dosWord, std::string* error = nullptr);

 private:
  std::unique_ptr<Hunspell> hunspell_;
  bool french_ = false;
  std::string name_;
  std::string personalPath_;
  std::vector<std::string> personal_;  // UTF-8, as in the file
  std::unordered_map<std::string, bool> known_;
};

// A word the dictionaries do not know: its line (0-based), column and the
// word in DOS bytes.
struct Misspelling {
  int line = 0;
  int column = 0;
  std::string word;
};

struct SpellingPlan {
  std::vector<Misspelling> words;  // in text order
  int checked = 0;                 // words looked at
  int distinct = 0;                // different words among `words`
};

// Checks every line; words in `ignored` (DOS bytes) are not reported.
SpellingPlan planSpelling(const std::vector<EditLine>& lines, const std::vector<LineInfo>& infos, SpellChecker& checker,
                          const std::set<std::string>& ignored = {});

// The line with `length` columns at `column` replaced by `replacement`; the
// new text takes the attribute of the old word's first character.
EditLine replaceWord(const EditLine& line, int column, int length, std::string_view replacement);

}  // namespace kvt::sectioneditor
