// Running `kvt` in process for the command-line tests, and reading and
// writing the files they look at.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace kvt::cli {

struct Result {
  int code;
  std::string out;
  std::string err;
};

inline Result kvt(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runMain(args, out, err);
  return {code, out.str(), err.str()};
}
inline Result runKvt(const std::vector<std::string>& args) { return kvt(args); }

inline std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace kvt::cli
