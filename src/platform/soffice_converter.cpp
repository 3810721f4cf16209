// LibreOffice as the document converter: fork, exec without a shell (file
// names are passed as they are), wait with a time limit, read the one RTF
// file the conversion left in the private folder.
#include "platform/soffice_converter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace kvt::platform {
namespace fs = std::filesystem;

namespace {

// Needed because execv does not search PATH itself. A name with a '/' is only tested, not searched
// for; "" means that nothing was found.
std::string findOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
  const char* path = std::getenv("PATH");
  if (path == nullptr) return "";
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry means the current directory by convention; it is passed over here.
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + program;
    struct stat st {};
    // Directories can carry the execute bit as well, so access alone would accept a folder of that
    // name.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return "";
}

// Removes the private folder whatever way the conversion ends.
struct TempFolder {
  std::string path;
  ~TempFolder() {
    if (path.empty()) return;
    std::error_code ec;
    // The error_code form, because an exception leaving a destructor would end the program.
    fs::remove_all(path, ec);
  }
};

}  // namespace

SofficeConverter::SofficeConverter(std::string program, std::chrono::seconds timeLimit)
    : program_(std::move(program)), timeLimit_(timeLimit) {}

bool SofficeConverter::available() {
  // Both outcomes are remembered, so a program installed later goes unnoticed by this object.
  if (found_ < 0) {
    resolved_ = findOnPath(program_);
    found_ = resolved_.empty() ? 0 : 1;
  }
  return found_ == 1;
}

bool SofficeConverter::toRtf(const std::string& path, std::string& rtf, std::string& cause) {
  rtf.clear();
  if (!available()) {
    cause = "LibreOffice ('" + program_ + "') was not found.";
    return false;
  }
  std::error_code ec;
  // An absolute name starts with '/', so a file called "-x.doc" cannot be taken for an option.
  const fs::path input = fs::absolute(path, ec);
  if (ec) {
    cause = ec.message() + ".";
    return false;
  }
  std::string pattern = (fs::temp_directory_path(ec) / "kvt-import-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, after which `pattern` holds the name of the folder it
  // created.
  if (ec || ::mkdtemp(pattern.data()) == nullptr) {
    cause = std::string("no private temporary folder: ") + std::strerror(errno) + ".";
    return false;
  }
  // From here on, each return also removes the folder with its log, profile and output.
  TempFolder folder{pattern};
  const std::string outDir = folder.path + "/out";
  fs::create_directory(outDir, ec);
  const std::string profile = "-env:UserInstallation=file://" + folder.path + "/profile";
  const std::string log = folder.path + "/soffice.log";

  std::vector<std::string> args = {resolved_, profile, "--headless", "--norestore", "--convert-to", "rtf",
                                   "--outdir", outDir, input.string()};
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, which must therefore stay unchanged until execv.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Child and parent both call setpgid, as either may run first after the fork; the group has to
  // exist before kill(-pid) can reach it.
  const pid_t pid = ::fork();
  if (pid < 0) {
    cause = std::string("cannot start LibreOffice: ") + std::strerror(errno) + ".";
    return false;
  }
  // The child leaves through execv or _exit. _exit runs no destructors, so a failed start does not
  // delete the folder under the parent; it shows up there as status 127.
  if (pid == 0) {
    ::setpgid(0, 0);  // its own process group, so that a time-out ends all of it
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    // With empty input the program cannot sit waiting for the terminal.
    const int nul = ::open("/dev/null", O_RDONLY);
    if (nul >= 0) ::dup2(nul, 0);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(pid, pid);

  // The steady clock, so that setting the system time neither shortens nor extends the limit.
  const auto deadline = std::chrono::steady_clock::now() + timeLimit_;
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 while the program runs. That case and an interrupted call both go on to
    // the deadline test and then sleep.
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) {
      cause = std::string("lost track of LibreOffice: ") + std::strerror(errno) + ".";
      return false;
    }
    // After the kill, the blocking waitpid collects the dead child, which would otherwise remain
    // as a zombie.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      cause = "LibreOffice did not finish within " + std::to_string(timeLimit_.count()) + " seconds.";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    cause = WIFEXITED(status) ? "LibreOffice ended with status " + std::to_string(WEXITSTATUS(status)) + "."
                              : "LibreOffice was ended by signal " + std::to_string(WTERMSIG(status)) + ".";
    return false;
  }
  // The conversion leaves exactly one file (the input's name with .rtf).
  std::string produced;
  // Exit status 0 alone does not count as success; an .rtf file must be there. A folder that
  // cannot be listed yields no entries and ends in the same message as no output.
  for (const auto& e : fs::directory_iterator(outDir, ec)) {
    if (e.path().extension() == ".rtf") produced = e.path().string();
  }
  if (produced.empty()) {
    cause = "LibreOffice could not read the document.";
    return false;
  }
  // Read into memory now, since the file goes with the folder when this method returns.
  std::ifstream in(produced, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  rtf = s.str();
  return true;
}

}  // namespace kvt::platform
