#include "app/writer_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "store/safe_file.h"

namespace kvt::app {
namespace fs = std::filesystem;
namespace {

// A file URL of a path: bytes outside the unreserved set percent-encoded.
std::string fileUrl(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

// The profile's first-start settings: no welcome or tip dialogs, and an
// RTF document is saved as RTF without asking to keep the format.
constexpr std::string_view kProfileSettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Setup/Office\"><prop oor:name=\"ooSetupInstCompleted\" oor:op=\"fuse\">"
    "<value>true</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
    "<value>99.9</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" oor:op=\"fuse\">"
    "<value>false</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"ShowTipOfTheDay\" oor:op=\"fuse\">"
    "<value>false</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Save/Document\"><prop oor:name=\"WarnAlienFormat\" "
    "oor:op=\"fuse\"><value>false</value></prop></item>\n"
    "</oor:items>\n";

std::string readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return ok ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
}

}  // namespace

WriterSession::~WriterSession() {
  end();
  if (!keep_ && !folder_.empty()) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
}

bool WriterSession::prepare(const std::string& temporaryFolder, const std::string& fileName, const std::string& rtf,
                            std::string& cause) {
  std::string pattern = (fs::path(temporaryFolder) / "kvt-writer-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    cause = pattern + ": " + std::strerror(errno);
    return false;
  }
  folder_ = pattern;
  document_ = folder_ + "/" + fileName;
  std::error_code ec;
  fs::create_directories(folder_ + "/profile/user", ec);
  int error = 0;
  if (ec || store::writeFileReplacing(folder_ + "/profile/user/registrymodifications.xcu",
                                      std::string(kProfileSettings), false, &error) != 0 ||
      store::writeFileReplacing(document_, rtf, false, &error) != 0) {
    cause = document_ + ": " + std::strerror(ec ? ec.value() : (error != 0 ? error : EIO));
    fs::remove_all(folder_, ec);
    folder_.clear();
    return false;
  }
  written_ = rtf;
  return true;
}

bool WriterSession::launch(const std::string& program, std::string& cause) {
  std::vector<std::string> args = {program,      "-env:UserInstallation=" + fileUrl(folder_ + "/profile"),
                                   "--nologo",   "--norestore",
                                   "--nodefault", "--writer",
                                   document_};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = folder_ + "/writer.log";
  // An exec failure comes back through a close-on-exec pipe.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    cause = std::strerror(errno);
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    cause = std::strerror(errno);
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (pid == 0) {
    ::setpgid(0, 0);  // its own process group, so that ending it ends all of it
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    const int nul = ::open("/dev/null", O_RDONLY);
    if (nul >= 0) ::dup2(nul, 0);
    // Nothing of the workbench's own (project files, the editor link's
    // sockets, section text files) goes with Writer; the report pipe closes
    // itself on exec.
    ::close_range(3, static_cast<unsigned>(report[1]) - 1, 0);
    ::close_range(static_cast<unsigned>(report[1]) + 1, ~0U, 0);
    ::execv(argv[0], argv.data());
    const int e = errno;
    (void)!::write(report[1], &e, sizeof e);
    ::_exit(127);
  }
  ::setpgid(pid, pid);
  ::close(report[1]);
  int e = 0;
  const ssize_t n = ::read(report[0], &e, sizeof e);
  ::close(report[0]);
  if (n == static_cast<ssize_t>(sizeof e)) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    cause = program + ": " + std::strerror(e);
    return false;
  }
  pid_ = pid;
  return true;
}

void WriterSession::reap(int status) {
  pid_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    endCause_.clear();
  } else if (WIFEXITED(status)) {
    endCause_ = "status " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    endCause_ = "signal " + std::to_string(WTERMSIG(status));
  }
}

bool WriterSession::running() {
  if (pid_ < 0) return false;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    reap(status);
    return false;
  }
  if (r < 0 && errno != EINTR) {
    pid_ = -1;
    endCause_ = std::strerror(errno);
    return false;
  }
  return true;
}

void WriterSession::end() {
  if (!running()) return;
  ::kill(-pid_, SIGTERM);
  for (int i = 0; i < 100 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (pid_ >= 0) {
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reap(status);
  }
}

bool WriterSession::changed() const {
  if (document_.empty()) return false;
  bool ok = false;
  const std::string now = readFile(document_, ok);
  return ok && now != written_;
}

}  // namespace kvt::app
