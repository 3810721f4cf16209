#include "sgml/conversion_log.h"

#include <cstdarg>

namespace kvt::sgml {

// vsnprintf runs twice, first to measure and then to write. Each run uses up its va_list, hence
// the copy. A measured length of zero or less gives an empty string.
std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  va_end(args);
  return out;
}

ConversionLog::~ConversionLog() { endRun(); }

void ConversionLog::startRun(int language) {
  endRun();
  lines_.clear();
  fileError_.clear();
  if (folder_.empty()) return;
  const std::string path = folder_ + "/" + (language == 1 ? "FViewer.txt" : "ZOzaded.txt");
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) fileError_ = "Unable to open trace file '" + path + "'.";
}

void ConversionLog::endRun() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

void ConversionLog::line(std::string_view text) {
  if (keep_) lines_.emplace_back(text);
  if (file_ != nullptr) {
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
  }
}

void ConversionLog::note(std::string_view text, int level) {
  if (!active()) return;
  std::string indented(3 * static_cast<std::size_t>(level > 1 ? level - 1 : 0), ' ');
  indented += text;
  line(indented);
}

}  // namespace kvt::sgml
