#include "store/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "store/store_result.h"

namespace kvt::store {
namespace {

std::string folderOf(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

std::string baseOf(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The permissions a newly created file gets under the process's umask.
mode_t newFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

void syncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

bool writeAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

ReplacementFile::~ReplacementFile() { discard(); }

void ReplacementFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

int ReplacementFile::open(const std::string& target) {
  discard();
  failed_ = false;
  error_ = 0;
  target_ = target;
  // A hidden name beside the target; mkstemp creates it exclusively
  // (O_CREAT | O_EXCL), so nothing already there is opened.
  std::string pattern = folderOf(target) + "/." + baseOf(target) + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    return kOpenFailed;
  }
  fd_ = fd;
  temp_ = pattern;
  // An existing target keeps its permissions; a new one gets the usual.
  struct stat st {};
  const mode_t mode = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : newFileMode();
  (void)::fchmod(fd_, mode);
  return kStoreOk;
}

bool ReplacementFile::write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  if (!writeAllTo(fd_, bytes)) {
    failed_ = true;
    error_ = errno;
  }
  return !failed_;
}

int ReplacementFile::commit(bool replace) {
  if (fd_ < 0) return kWriteFailed;
  const bool written = !failed_ && ::fsync(fd_) == 0;
  if (!written && error_ == 0) error_ = errno;
  const bool closed = ::close(std::exchange(fd_, -1)) == 0;
  if (!closed && error_ == 0) error_ = errno;
  if (!written || !closed) {
    discard();
    return kWriteFailed;
  }
  int rc = kStoreOk;
  bool moved = false;  // the temporary name is gone (renamed into place)
  if (replace) {
    moved = ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!moved) {
      rc = kWriteFailed;
      error_ = errno;
    }
  } else if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) {
    moved = true;
  } else if (errno == EEXIST) {
    rc = kExportExists;
  } else if (errno == EINVAL || errno == ENOSYS) {
    // A file system without the flag: a hard link fails the same way on an
    // existing name; the temporary name is removed below.
    if (::link(temp_.c_str(), target_.c_str()) != 0) rc = errno == EEXIST ? kExportExists : kWriteFailed;
  } else {
    rc = kWriteFailed;
  }
  if (rc != kStoreOk && error_ == 0) error_ = rc == kExportExists ? EEXIST : errno;
  if (!moved) ::unlink(temp_.c_str());
  temp_.clear();
  if (rc == kStoreOk) syncFolder(folderOf(target_));
  return rc;
}

int writeFileReplacing(const std::string& target, std::string_view bytes, bool replace, int* error) {
  ReplacementFile file;
  int rc = file.open(target);
  if (rc == kStoreOk) rc = file.write(bytes) ? file.commit(replace) : kWriteFailed;
  if (error != nullptr) *error = rc == kStoreOk ? 0 : file.lastError();
  return rc;
}

}  // namespace kvt::store
