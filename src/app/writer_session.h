// One section in LibreOffice Writer: a private folder holding the section's
// RTF document and a fresh LibreOffice profile of its own (so that Writer
// runs as a process of its own beside any LibreOffice the person has open,
// and ends when its window closes), the Writer process, and what it left.
// The process is watched without waiting: running() looks and returns.
#pragma once

#include <sys/types.h>

#include <string>

namespace kvt::app {

class WriterSession {
 public:
  WriterSession() = default;
  WriterSession(const WriterSession&) = delete;
  WriterSession& operator=(const WriterSession&) = delete;
  // Ends a Writer still running and removes the private folder, unless
  // keep() was called.
  ~WriterSession();

  // Makes the private folder in `temporaryFolder` and writes `rtf` into it
  // as `fileName` (a plain name). False with the cause; nothing is left.
  bool prepare(const std::string& temporaryFolder, const std::string& fileName, const std::string& rtf,
               std::string& cause);
  // Starts `program` (a full path) on the document with the private
  // profile: an argument vector, no shell. False with the cause.
  bool launch(const std::string& program, std::string& cause);
  // Whether Writer still runs (the process is reaped once it has ended).
  bool running();
  // Ends a running Writer: asked to end, then killed after a few seconds.
  void end();
  // After the end: empty when Writer ended normally, else how it ended.
  const std::string& endCause() const { return endCause_; }
  // Whether the document differs from what was written (it was saved).
  bool changed() const;
  // Leaves the private folder (with the document) on disk.
  void keep() { keep_ = true; }
  const std::string& documentPath() const { return document_; }
  const std::string& folder() const { return folder_; }

 private:
  void reap(int status);

  std::string folder_;
  std::string document_;
  std::string written_;
  pid_t pid_ = -1;
  std::string endCause_;
  bool keep_ = false;
};

}  // namespace kvt::app
