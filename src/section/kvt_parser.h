// `KVTParser`: the line reader of the section parser and its current line.
//
// It reads a section text one line at a time and can hand the current line
// to the next stage without reading on (the line-already-read flag), and go
// back to an earlier line (the return to an article title's first line).
#pragma once

#include <string_view>

#include "section/line_reader.h"

namespace kvt::section {

class KVTParser {
 public:
  KVTParser() = default;
  virtual ~KVTParser() = default;
  KVTParser(const KVTParser&) = delete;
  KVTParser& operator=(const KVTParser&) = delete;

  // The section text to read; not copied, it must outlive the parser's run.
  // The position goes to its start.
  void setBuffer(std::string_view buffer);
  void setBuffer(const char* data, std::size_t length) { setBuffer(std::string_view(data, length)); }

  // Tab format of the section (0..3; 0 unless set).
  void setTabFormat(int format) { tabFormat_ = format; }
  int tabFormat() const { return tabFormat_; }
  // 0 English, 1 French: chooses "PART" or "PARTIE" for PART headings.
  void setLanguage(int language) { language_ = language; }
  int language() const { return language_; }
  // Tab format the output is laid out for: 1 (ZIR) means one column, any
  // other value the two-column layout.
  void setOutputFormat(int format) { outputFormat_ = format; }
  int outputFormat() const { return outputFormat_; }

  std::size_t lineCount() const { return reader_.lineCount(); }

 protected:
  // Makes the next line current; returns the current line again when the
  // line-already-read flag is set. False once the reader has ended.
  bool readLine();
  // Hands the current line to the next stage: the next readLine returns it.
  void keepLine() { lineAlreadyRead_ = true; }
  // Goes back to the line that started at `m` and makes it current again.
  void returnTo(const LineReader::Mark& m);

  const SectionLine& line() const { return line_; }
  // Reader position where the current line began.
  const LineReader::Mark& lineStart() const { return lineStart_; }
  int endState() const { return reader_.endState(); }
  bool exhausted() const { return reader_.exhausted(); }

 private:
  LineReader reader_;
  SectionLine line_;
  LineReader::Mark lineStart_;
  bool lineAlreadyRead_ = false;
  int tabFormat_ = 0;
  int language_ = 0;
  int outputFormat_ = 0;
};

}  // namespace kvt::section
