// A stored section version compared with its master, as the division tree
// shows it: the version's text and its master's are read through the
// project store, compared (section_compare.h) and rendered as an HTML page.
//
// The master is the version the section was saved from (`previousVersion`,
// passing over versions a later save replaced unless they are listed) or,
// when asked, the first version of its chain (`firstVersion`). A section
// without master, or whose master cannot be read, is shown without
// comparison (every element unmarked). With the other-language display on
// and a structured (SGML) master, the master is read once more in the other
// language and the matched text is shown in that language.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "section/doc_export_meta.h"
#include "store/kvtpio.h"

namespace kvt::convert {

struct ComparisonSettings {
  bool firstVersion = false;   // compare with the chain's first version, not the previous one
  bool skipReplaced = true;    // pass over replaced versions (off while they are listed)
  bool otherLanguage = false;  // show matched text in the master's other language
};

class StoredComparison {
 public:
  StoredComparison();
  ~StoredComparison();
  StoredComparison(const StoredComparison&) = delete;
  StoredComparison& operator=(const StoredComparison&) = delete;

  // Reads and compares the version `handle`. Returns 0, or the store's code
  // when the version itself cannot be read (kNoData for an external
  // document, which has no section text); nothing is kept then. What could
  // not be compared is told in notes(). The store is left as it was: every
  // version opened here is reset before this returns.
  [[nodiscard]] int build(store::KVTPIO& pio, int handle, const ComparisonSettings& settings);

  // The version's element list, with the removed master elements merged in
  // when it was compared.
  const section::MetaList& section() const;
  bool compared() const { return compared_; }
  bool otherLanguageShown() const { return otherLanguage_; }
  // Section code of the master compared with, or -1.
  int masterCode() const { return masterCode_; }
  // "NOTE:" lines: no master, a master or counterpart that could not be read.
  const std::vector<std::string>& notes() const { return notes_; }
  // The page; its title is the section number and title.
  std::vector<std::string> page() const;

 private:
  std::unique_ptr<section::DocExportMeta> section_, master_, counterpart_;
  std::string pageTitle_;
  int masterCode_ = -1;
  bool compared_ = false;
  bool otherLanguage_ = false;
  std::vector<std::string> notes_;
};

// Shows the comparison of the version `handle` in the page file `path`
// (written whole). Returns 0 when the page was written, the store's code
// when the version cannot be read, or the file's write result. Notes are
// appended to `notes` when given.
[[nodiscard]] int showComparison(store::KVTPIO& pio, int handle, const std::string& path,
                                 const ComparisonSettings& settings, std::vector<std::string>* notes = nullptr);

}  // namespace kvt::convert
