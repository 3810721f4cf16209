// Files written whole and put in place only when complete.
//
// A file that replaces another (an export over an earlier export, a `-o`
// output, a comparison page) is written to a new temporary file in the
// target's folder, created exclusively under a name nobody can predict, so
// that a symbolic link or a file planted there is never followed or
// reused. The temporary file is flushed to the disk and then renamed over
// the target in one step: a failure at any point leaves the earlier file as
// it was, and readers see either the old file or the new one.
#pragma once

#include <string>
#include <string_view>

namespace kvt::store {

// Writes all of `bytes` to `fd` from its current position, going on after
// short writes and interruptions. False on a write failure.
[[nodiscard]] bool writeAllTo(int fd, std::string_view bytes);

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the temporary file for `target` in the target's folder. 0, or
  // -43 when it cannot be created (a missing folder, no permission).
  [[nodiscard]] int open(const std::string& target);
  // Appends bytes. False on a write failure.
  [[nodiscard]] bool write(std::string_view bytes);
  // Flushes the file to the disk (what was written through the descriptor
  // too) and puts it in place: with `replace` over
  // whatever the target is (a file or a symbolic link, which is replaced
  // itself, never followed), else only where the target does not exist
  // (-42 when it does). 0, -47 on a write or rename failure. Either way the
  // temporary file is gone afterwards.
  [[nodiscard]] int commit(bool replace);
  // Removes the temporary file unless it was put in place.
  void discard();

  const std::string& temporaryPath() const { return temp_; }
  // The system's error number of the last failure, 0 when none.
  int lastError() const { return error_; }
  // The temporary file's descriptor, for writers that take one; -1 when
  // none is open.
  int descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  bool failed_ = false;
  int error_ = 0;
  std::string temp_;
  std::string target_;
};

// A whole file in one call: `bytes` written to a temporary file and put in
// place as ReplacementFile::commit() does. 0, -42, -43 or -47.
// `error` receives the system's error number of a failure.
[[nodiscard]] int writeFileReplacing(const std::string& target, std::string_view bytes, bool replace = true,
                                     int* error = nullptr);

}  // namespace kvt::store
