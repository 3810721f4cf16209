#include "store/file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace kvt::store {
namespace {

std::string firstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

bool isNumber(const char* s) {
  if (*s == '\0') return false;
  for (; *s != '\0'; ++s) {
    if (*s < '0' || *s > '9') return false;
  }
  return true;
}

// Whether descriptor `fd` of process `pid` holds a write lock of the
// description kind (the descriptor's lock lines in its fdinfo).
bool holdsWriteLock(const std::string& pid, const std::string& fd) {
  std::ifstream in("/proc/" + pid + "/fdinfo/" + fd);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("lock:") && line.find("OFDLCK") != std::string::npos &&
        line.find("WRITE") != std::string::npos) {
      return true;
    }
  }
  return false;
}

std::string userOf(const std::string& pid) {
  struct stat st {};
  if (::stat(("/proc/" + pid).c_str(), &st) != 0) return {};
  if (const passwd* pw = ::getpwuid(st.st_uid); pw != nullptr) return pw->pw_name;
  return std::to_string(st.st_uid);
}

}  // namespace

bool tryWriteLock(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however far it grows
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool waitForWriteLock(int fd, int waitMs) {
  constexpr int kStepMs = 20;
  for (int waited = 0;; waited += kStepMs) {
    if (tryWriteLock(fd)) return true;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
    if (waited >= waitMs) return false;
    ::usleep(kStepMs * 1000);
  }
}

std::string lockHolder(int fd) {
  // Locks of this kind carry no process in the lock query; the holder is
  // found among the descriptors the system lists for each process (those
  // this user may see).
  struct stat file {};
  if (::fstat(fd, &file) != 0) return {};
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return {};
  const std::string self = std::to_string(::getpid());
  std::string found;
  while (const dirent* p = ::readdir(proc)) {
    if (!isNumber(p->d_name)) continue;
    const std::string pid = p->d_name;
    const std::string fdDir = "/proc/" + pid + "/fd";
    DIR* fds = ::opendir(fdDir.c_str());
    if (fds == nullptr) continue;
    while (const dirent* f = ::readdir(fds)) {
      if (!isNumber(f->d_name)) continue;
      if (pid == self && std::to_string(fd) == f->d_name) continue;
      struct stat st {};
      if (::stat((fdDir + "/" + f->d_name).c_str(), &st) != 0) continue;
      if (st.st_dev != file.st_dev || st.st_ino != file.st_ino) continue;
      if (!holdsWriteLock(pid, f->d_name)) continue;
      std::ostringstream who;
      const std::string program = firstLine("/proc/" + pid + "/comm");
      if (!program.empty()) who << program << ", ";
      who << "process " << pid;
      if (const std::string user = userOf(pid); !user.empty()) who << ", user " << user;
      found = who.str();
      break;
    }
    ::closedir(fds);
    if (!found.empty()) break;
  }
  ::closedir(proc);
  return found;
}

std::string lockedMessage(const std::string& path, int fd) {
  const std::string holder = lockHolder(fd);
  return "'" + path + "' is open for changes in another program" + (holder.empty() ? "" : " (" + holder + ")") +
         "; it is opened read only, and changes cannot be saved until that program closes it.";
}

}  // namespace kvt::store
