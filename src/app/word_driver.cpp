#include "app/word_driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/user_interface.h"

namespace kvt::app {
namespace {

// Text as RTF: the three special characters escaped, bytes above 0x7F
// (Windows-1252) as hexadecimal escapes.
std::string rtfText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (b > 0x7F || b < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::tm localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  return tm;
}

constexpr std::string_view kHeaderGroup = "{\\header";

// A LibreOffice installed without a window system's plugin (a server's
// "nogui" packages) runs only headless: started as Writer it would show
// nothing and never end. Its program folder then holds soffice.bin and no
// "libvclplug_" library. Anything else is taken as able to show Writer.
bool showsWindows(const std::string& program) {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(program, ec);
  if (ec) return true;
  const std::filesystem::path folder = real.parent_path();
  if (!std::filesystem::exists(folder / "soffice.bin", ec)) return true;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (e.path().filename().string().rfind("libvclplug_", 0) == 0) return true;
  }
  return false;
}

}  // namespace

std::string findProgram(const std::string& program) {
  const auto runnable = [](const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
  };
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return runnable(program) ? program : std::string();
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + program;
    if (runnable(candidate)) return candidate;
  }
  return {};
}

std::string shortDate(const std::tm& date) {
  const int year = ((date.tm_year + 1900) % 100 + 100) % 100;
  return std::to_string(date.tm_mon + 1) + "/" + std::to_string(date.tm_mday) + "/" + (year < 10 ? "0" : "") +
         std::to_string(year);
}

WordDriver::WordDriver(UserInterface& ui, std::string program)
    : today(localToday), ui_(ui), program_(std::move(program)) {}

bool WordDriver::findApplication() {
  ui_.busy(true);
  application_ = findProgram(program_);
  if (!application_.empty() && !showsWindows(application_)) application_.clear();
  ui_.busy(false);
  if (!application_.empty()) return true;
  ui_.messageBox(std::string(kUnableToStart), kButtonsOk, kIconWarning);
  return false;
}

bool WordDriver::Attach(std::string* document) {
  formatFlag_ = false;
  secondFlag_ = true;
  if (!findApplication()) return false;
  document_ = document;
  return true;
}

bool WordDriver::Start(bool formatFlag, bool secondFlag) {
  formatFlag_ = formatFlag;
  secondFlag_ = secondFlag;
  if (!findApplication()) return false;
  // A new document of the plain template: one font, one empty paragraph.
  document_ = nullptr;
  own_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n"
         "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\sectd\r\n"
         "\\pard\\plain\\f0\\fs24\\par\r\n}\r\n";
  return true;
}

void WordDriver::WriteHeading(std::string_view first, std::string_view second, bool centre) {
  std::string* doc = document_ != nullptr ? document_ : (own_.empty() ? nullptr : &own_);
  if (doc == nullptr) return;
  const std::string date = shortDate(today());
  // The heading's paragraphs, as the word processor types them at the
  // start of the page header: the character format stays for what follows,
  // the paragraph format carries over each break until it is set again.
  std::string heading = "\\pard\\plain";
  if (centre) heading += "\\qc";
  if (formatFlag_) heading += "\\b\\fs28";
  heading += ' ';
  if (!first.empty()) heading += rtfText(first);
  heading += rtfText(date) + "\\par \\par \\ql ";
  headingLines_ = {std::string(first) + date};
  if (!second.empty()) {
    heading += rtfText(second) + "\\par ";
    headingLines_.emplace_back(second);
  }
  const std::size_t at = doc->find(kHeaderGroup);
  if (at != std::string::npos) {
    std::size_t after = at + kHeaderGroup.size();
    if (after < doc->size() && (*doc)[after] == ' ') ++after;
    doc->insert(after, heading);
    return;
  }
  // No page header yet: one goes before the first paragraph (or at the end
  // of the document when it has none).
  const std::string group = std::string(kHeaderGroup) + " " + heading + "}";
  std::size_t place = doc->find("\\pard");
  if (place == std::string::npos) place = doc->rfind('}');
  if (place == std::string::npos) return;
  doc->insert(place, group);
}

}  // namespace kvt::app
