// `WordDriver`: the small driver through which a section document writes
// into the word processor's document. Here the word processor is
// LibreOffice Writer and its document is the RTF document the section goes
// to Writer as; the driver writes its page heading as paragraphs at the
// start of the document's page-header group, in the order the word
// processor would type them: (centred, and bold 14 pt with the format
// flag) the first text and the current date "M/d/yy", two line breaks,
// the alignment back to left, the second text.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::app {

class UserInterface;

// The full path of `program` (looked up on PATH when it holds no '/');
// empty when there is no such executable file.
std::string findProgram(const std::string& program);
// A date written "M/d/yy" (no leading zeros, two-digit year).
std::string shortDate(const std::tm& date);

class WordDriver {
 public:
  // The system's own message when the word processor cannot be reached.
  static constexpr std::string_view kUnableToStart = "Unable to start Microsoft Word";

  // `program` is the word processor's program ("soffice"); `ui` shows the
  // failure message and the wait cursor and must outlive the driver.
  explicit WordDriver(UserInterface& ui, std::string program = "soffice");

  // Takes `document` (an RTF document, kept by the caller and written into
  // by WriteHeading) as the driver's document: clears the format flag, sets
  // the second flag. False after "Unable to start Microsoft Word" when the
  // word processor's program is not found.
  bool Attach(std::string* document);
  // Finds the word processor (same failure message) and makes a new, empty
  // document of its own (see document()).
  bool Start(bool formatFlag, bool secondFlag);
  // Writes the page heading into the document. Without a document nothing
  // happens.
  void WriteHeading(std::string_view first, std::string_view second, bool centre);

  // The document of Start (or the attached one).
  const std::string& document() const { return document_ != nullptr ? *document_ : own_; }
  // The word processor's program, found by Attach or Start.
  const std::string& application() const { return application_; }
  bool formatFlag() const { return formatFlag_; }
  bool secondFlag() const { return secondFlag_; }
  // The heading's lines as a reader of the page header finds them (the
  // first text with the date, the second text); empty before WriteHeading.
  const std::vector<std::string>& headingLines() const { return headingLines_; }
  // Today's date (tests set a fixed one).
  std::function<std::tm()> today;

 private:
  bool findApplication();

  UserInterface& ui_;
  std::string program_;
  std::string application_;
  std::string* document_ = nullptr;
  std::string own_;
  bool formatFlag_ = false;
  bool secondFlag_ = false;
  std::vector<std::string> headingLines_;
};

}  // namespace kvt::app
