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

// Runs "soffice --convert-to FORMAT" on one file, without a shell, and
// waits for it within the time limit. True when it ended well.
bool runConversion(const std::string& program, const fs::path& input, const std::string& format,
                   const std::string& outDir, const std::string& profileDir, const std::string& log,
                   std::chrono::seconds timeLimit, std::string& cause) {
  const std::string profile = "-env:UserInstallation=file://" + profileDir;
  std::vector<std::string> args = {program, profile, "--headless", "--norestore", "--convert-to", format,
                                   "--outdir", outDir, input.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) {
    cause = std::string("cannot start LibreOffice: ") + std::strerror(errno) + ".";
    return false;
  }
  if (pid == 0) {
    ::setpgid(0, 0);  // its own process group, so that a time-out ends all of it
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    const int nul = ::open("/dev/null", O_RDONLY);
    if (nul >= 0) ::dup2(nul, 0);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(pid, pid);

  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) {
      cause = std::string("lost track of LibreOffice: ") + std::strerror(errno) + ".";
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      cause = "LibreOffice did not finish within " + std::to_string(timeLimit.count()) + " seconds.";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    cause = WIFEXITED(status) ? "LibreOffice ended with status " + std::to_string(WEXITSTATUS(status)) + "."
                              : "LibreOffice was ended by signal " + std::to_string(WTERMSIG(status)) + ".";
    return false;
  }
  return true;
}

// A private temporary folder, made with mkdtemp; empty with the cause when
// none can be made.
std::string privateFolder(const char* prefix, std::string& cause) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / (std::string(prefix) + "XXXXXX")).string();
  if (ec || ::mkdtemp(pattern.data()) == nullptr) {
    cause = std::string("no private temporary folder: ") + std::strerror(errno) + ".";
    return {};
  }
  return pattern;
}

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

bool SofficeConverter::documentToConvert(const std::string& path, fs::path& input, std::string& cause) {
  if (!available()) {
    cause = "LibreOffice ('" + program_ + "') was not found.";
    return false;
  }
  std::error_code ec;
  input = fs::absolute(path, ec);
  if (ec) {
    cause = ec.message() + ".";
    return false;
  }
  return true;
}

bool SofficeConverter::toRtf(const std::string& path, std::string& rtf, std::string& cause) {
  rtf.clear();
  fs::path input;
  if (!documentToConvert(path, input, cause)) return false;
  std::error_code ec;
  TempFolder folder{privateFolder("kvt-import-", cause)};
  if (folder.path.empty()) return false;
  const std::string outDir = folder.path + "/out";
  fs::create_directory(outDir, ec);
  if (!runConversion(resolved_, input, "rtf", outDir, folder.path + "/profile", folder.path + "/soffice.log",
                     timeLimit_, cause)) {
    return false;
  }
  // The conversion leaves exactly one file (the input's name with .rtf).
  std::string produced;
  for (const auto& e : fs::directory_iterator(outDir, ec)) {
    if (e.path().extension() == ".rtf") produced = e.path().string();
  }
  if (produced.empty()) {
    cause = "LibreOffice could not read the document.";
    return false;
  }
  std::ifstream in(produced, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  rtf = s.str();
  return true;
}

bool SofficeConverter::convertFile(const std::string& path, const std::string& format, const std::string& outDir,
                                   const std::string& profileDir, std::string& produced, std::string& cause) {
  produced.clear();
  fs::path input;
  if (!documentToConvert(path, input, cause)) return false;
  std::error_code ec;
  TempFolder own;
  std::string profile = profileDir;
  if (profile.empty()) {
    own.path = privateFolder("kvt-convert-", cause);
    if (own.path.empty()) return false;
    profile = own.path + "/profile";
  }
  const std::string log = (profileDir.empty() ? own.path : fs::path(profileDir).parent_path().string()) +
                          "/soffice-" + input.stem().string() + ".log";
  if (!runConversion(resolved_, input, format, outDir, profile, log, timeLimit_, cause)) return false;
  const fs::path made = fs::path(outDir) / (input.stem().string() + "." + format);
  if (!fs::is_regular_file(made, ec) || fs::file_size(made, ec) == 0) {
    cause = "LibreOffice could not convert the document.";
    return false;
  }
  produced = made.string();
  return true;
}

}  // namespace kvt::platform
