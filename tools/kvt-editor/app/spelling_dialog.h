// The spelling dialog (F7, Tools > Spelling): walks the words of the
// section that the dictionaries do not know, one at a time, in text order.
// Each word is selected in the text and shown in its line with the
// dictionary's suggestions; the user ignores it (here, or everywhere in
// the section for this session), adds it to the personal dictionary, or
// changes it (here, or every place it stands). Each change is one undo
// step of the text; nothing is saved.
#pragma once

#include <QDialog>
#include <functional>
#include <set>
#include <string>

#include "spelling.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kvt::sectioneditor {

class SectionEdit;

struct SpellingTally {
  int changed = 0;   // places changed
  int ignored = 0;   // places passed over (Ignore, Ignore All)
  int added = 0;     // words added to the personal dictionary
};

class SpellingDialog : public QDialog {
  Q_OBJECT
 public:
  // `plan` lists the words found in the text `edit` holds now; `ignored`
  // is the window's list of words ignored everywhere (Ignore All adds to
  // it). `changedWords` is called when the dictionary or that list
  // changes, so that the marks in the text can follow.
  SpellingDialog(QWidget* parent, SectionEdit* edit, SpellChecker& checker, std::set<std::string>& ignored,
                 SpellingPlan plan, std::function<void()> changedWords);

  const SpellingTally& tally() const { return tally_; }
  bool finished() const { return index_ >= plan_.words.size(); }
  // The word shown now (DOS bytes); empty when finished.
  std::string currentWord() const;

  QLineEdit* changeToEdit() const { return changeTo_; }
  QListWidget* suggestionList() const { return suggestions_; }

  // The buttons' actions (also for tests).
  void ignoreOnce();
  void ignoreAll();
  void addToDictionary();
  void changeOnce();
  void changeAll();

 private:
  void showCurrent();       // moves to the next word still to be looked at and shows it
  bool stillThere(const Misspelling& m) const;
  // Replaces the word of item `i` in the text; false when it cannot be.
  bool replaceAt(std::size_t i, const std::string& with);
  std::string replacementText(bool* ok);

  SectionEdit* edit_;
  SpellChecker& checker_;
  std::set<std::string>& ignored_;
  SpellingPlan plan_;
  std::function<void()> changedWords_;
  std::size_t index_ = 0;
  SpellingTally tally_;

  QLabel* heading_ = nullptr;
  QLabel* context_ = nullptr;
  QLineEdit* changeTo_ = nullptr;
  QListWidget* suggestions_ = nullptr;
  QLabel* progress_ = nullptr;
  QPushButton* ignoreButton_ = nullptr;
  QPushButton* ignoreAllButton_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QPushButton* changeButton_ = nullptr;
  QPushButton* changeAllButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace kvt::sectioneditor
