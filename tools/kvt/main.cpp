#include <iostream>

#include "cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  const int rc = kvt::cli::runMain(args, std::cout, std::cerr);
  std::cout.flush();
  return rc;
}
