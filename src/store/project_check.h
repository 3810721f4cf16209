// Reading a project file through for damage, as an independent reader
// would: every record and every data chunk, where each lies and what it
// claims, so that damage a later append has covered up is found too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/project_file.h"

namespace kvt::store {

struct FileFault {
  std::uint64_t offset = 0;  // where in the file
  std::string what;          // in words, naming the section code where one is concerned
  int code = 0;              // a store code when a read failed, else 0
};

// The first fault of a loaded project file, or none: a data chunk that
// cannot be read; a previous-version link to a version that does not
// exist; two entries sharing one chunk; a record running into the next
// one (a chunk cut short and written over by a later append); a chunk
// whose padding is not as it is written; bytes after the last record.
std::optional<FileFault> findFileFault(const ProjectFile& file);

}  // namespace kvt::store
