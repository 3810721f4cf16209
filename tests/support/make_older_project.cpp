// Writes an older project (list file, resource file and section files made
// from the sample sections) into a folder, for the demonstration and for
// trying the import by hand:
//   kvt_make_older_project OUTDIR [BASE] [SAMPLES_DIR]
// Prints the list file's path. One section file the list names is left out
// on purpose, so that the import reports it.
#include <exception>
#include <iostream>
#include <string>

#include "older_project_builder.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::cerr << "usage: kvt_make_older_project OUTDIR [BASE] [SAMPLES_DIR]\n";
    return 2;
  }
  const std::string base = argc > 2 ? argv[2] : "River";
  const std::string samples = argc > 3 ? argv[3] : KVT_SAMPLES_DIR;
  try {
    std::cout << kvt::testing::makeOlderProject(argv[1], base, samples).string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "kvt_make_older_project: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
