#include "store/project_archive.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "store/safe_file.h"

namespace kvt::store {

namespace {

constexpr std::size_t kCopyBuffer = 1 << 20;

bool readFully(int fd, std::uint64_t offset, std::uint8_t* into, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, into, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // End of file before the whole range has been read counts as a failure.
    if (n <= 0) return false;
    into += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace

bool ProjectArchive::copyFrom(int fd, std::uint64_t offset, std::uint64_t size) {
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyBuffer)));
  while (size > 0) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
    if (!readFully(fd, offset, buffer.data(), n) || !write(buffer.data(), n)) return false;
    offset += n;
    size -= n;
  }
  return true;
}

bool FileArchive::write(const void* data, std::size_t size) {
  return flushCopy() && writeAllTo(fd_, std::string_view(static_cast<const char*>(data), size));
}

bool FileArchive::copyFrom(int fd, std::uint64_t offset, std::uint64_t size) {
  // A range of 50 bytes at 100 followed by one of 30 at 150 becomes a single run of 80 from 100.
  if (pendingSize_ > 0 && fd == pendingFd_ && offset == pendingOffset_ + pendingSize_) {
    pendingSize_ += size;
    return true;
  }
  if (!flushCopy()) return false;
  pendingFd_ = fd;
  pendingOffset_ = offset;
  pendingSize_ = size;
  return true;
}

bool FileArchive::flushCopy() {
  if (pendingSize_ == 0) return true;
  // The size is zeroed before the copy, so a failed run is not copied again by a later call.
  return copyRange(pendingFd_, pendingOffset_, std::exchange(pendingSize_, 0));
}

bool FileArchive::copyRange(int fd, std::uint64_t offset, std::uint64_t size) {
  auto in = static_cast<off_t>(offset);
  // Between two files the kernel copies (or shares) the bytes itself; into
  // a pipe or socket sendfile does; otherwise they go through memory.
  while (size > 0) {
    // The call moves `in` forward, so each fallback below goes on where the one before it stopped.
    const ssize_t n = ::copy_file_range(fd, &in, fd_, nullptr, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size -= static_cast<std::uint64_t>(n);
  }
  while (size > 0) {
    const ssize_t n = ::sendfile(fd_, fd, &in, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size -= static_cast<std::uint64_t>(n);
  }
  return size == 0 || ProjectArchive::copyFrom(fd, static_cast<std::uint64_t>(in), size);
}

bool StreamArchive::write(const void* data, std::size_t size) {
  out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out_);
}

}  // namespace kvt::store
