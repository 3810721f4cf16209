// `ProjectArchive`: a receiver of a project file's bytes in order, from
// offset 0 to the end. The compacted copy writes a whole project file this
// way: into a new file, or into an archive stream that a document framework
// or a pipe hands over, which takes no seeks.
//
// Ownership: an archive never owns the descriptor or stream it writes to.
// After a failed write the archive has received an unknown prefix of the
// file; the caller throws it away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace kvt::store {

class ProjectArchive {
 public:
  virtual ~ProjectArchive() = default;
  // Appends bytes. False on a write failure.
  [[nodiscard]] virtual bool write(const void* data, std::size_t size) = 0;
  // Appends `size` bytes of the file open as `fd`, read at `offset`. Reads
  // them through memory unless the archive can do better. False when they
  // cannot be read or written.
  [[nodiscard]] virtual bool copyFrom(int fd, std::uint64_t offset, std::uint64_t size);
  // Hands on whatever the archive still holds back. False on a write failure.
  [[nodiscard]] virtual bool finish() { return true; }
  // The path of the file the archive ends up in, or empty when it has none
  // (a pipe). A new project takes its name from it.
  virtual std::string targetPath() const { return {}; }
};

// Writes to a file descriptor from its current position. Runs of file
// bytes that follow each other are gathered and copied inside the kernel
// in one call (copy_file_range between files, sendfile into a pipe).
class FileArchive : public ProjectArchive {
 public:
  FileArchive(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  [[nodiscard]] bool write(const void* data, std::size_t size) override;
  [[nodiscard]] bool copyFrom(int fd, std::uint64_t offset, std::uint64_t size) override;
  [[nodiscard]] bool finish() override { return flushCopy(); }
  std::string targetPath() const override { return path_; }

 private:
  bool flushCopy();
  bool copyRange(int fd, std::uint64_t offset, std::uint64_t size);

  int fd_;
  std::string path_;
  // The run of source bytes not yet copied.
  int pendingFd_ = -1;
  std::uint64_t pendingOffset_ = 0;
  std::uint64_t pendingSize_ = 0;
};

// Writes to a standard stream (standard output, a string stream in tests).
class StreamArchive : public ProjectArchive {
 public:
  explicit StreamArchive(std::ostream& out, std::string path = {}) : out_(out), path_(std::move(path)) {}
  [[nodiscard]] bool write(const void* data, std::size_t size) override;
  [[nodiscard]] bool finish() override { return static_cast<bool>(out_.flush()); }
  std::string targetPath() const override { return path_; }

 private:
  std::ostream& out_;
  std::string path_;
};

}  // namespace kvt::store
