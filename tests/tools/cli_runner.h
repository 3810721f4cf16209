// Running `kvt` in process for the command-line tests, and reading and
// writing the files they look at.
#pragma once

#include <gtest/gtest.h>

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

// One run of `kvt` and what it must give: the exit code, and a text that
// standard output and one that standard error must hold ("" for any).
struct CliCase {
  std::vector<std::string> args;
  int code;
  std::string inOut;
  std::string inErr;
};

// Runs every case, each labelled with its arguments.
inline void expectCliCases(const std::vector<CliCase>& cases) {
  for (const CliCase& c : cases) {
    std::string label;
    for (const auto& a : c.args) label += a + " ";
    SCOPED_TRACE(label);
    const Result r = kvt(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
  }
}

inline std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Hidden temporary files (".NAME.*") that writing PATH left in its folder.
inline int leftoversBeside(const std::filesystem::path& path) {
  const std::string prefix = "." + path.filename().string() + ".";
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
    if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
  return n;
}

}  // namespace kvt::cli
