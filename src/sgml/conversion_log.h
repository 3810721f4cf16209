// The conversion log: diagnostics of the SGML reader and the emitters, one
// per line, written to "ZOzaded.txt" (English runs) or "FViewer.txt"
// (French runs) in the trace folder. Without a trace folder nothing is
// written; tests may keep the lines in memory instead.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::sgml {

class ConversionLog {
 public:
  ConversionLog() = default;
  ~ConversionLog();
  ConversionLog(const ConversionLog&) = delete;
  ConversionLog& operator=(const ConversionLog&) = delete;

  // The folder the log file goes to; empty (the default) turns it off.
  void setTraceFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& traceFolder() const { return folder_; }
  // Keeps every line in memory as well (for tests and `kvt`).
  void keepLines(bool on) { keep_ = on; }
  const std::vector<std::string>& lines() const { return lines_; }

  // Starts a run: closes the previous run's file and opens the language's.
  // When the file cannot be opened the run goes on without it and
  // fileError() says so; the caller decides whether to show it.
  void startRun(int language);
  const std::string& fileError() const { return fileError_; }
  void endRun();

  // One diagnostic line, as given (callers put in the indentation the
  // message carries).
  void line(std::string_view text);
  // A diagnostic of the reader, indented by three more spaces for every
  // entity level above 1 (the texts carry their own leading spaces).
  void note(std::string_view text, int level);
  bool active() const { return file_ != nullptr || keep_; }

 private:
  std::string folder_;
  std::FILE* file_ = nullptr;
  bool keep_ = false;
  std::vector<std::string> lines_;
  std::string fileError_;
};

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kvt::sgml
