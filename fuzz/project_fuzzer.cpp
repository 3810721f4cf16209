// Fuzzes the project file reader: any bytes as a ".spp" file are opened,
// every version's chunk is read, and the store's version links are built.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "store/kvtpio.h"
#include "store/project_file.h"

using namespace kvt::store;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/kvt-project-fuzz-" + std::to_string(::getpid()) + ".spp";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  ProjectFile file;
  const int rc = file.open(path, ProjectFile::kReadOnlyMode);
  if (rc == kStoreOk || rc == kPartlyRead) {
    for (int code = 0; code < file.blockCount() * kEntriesPerBlock; ++code) {
      if (!file.validCode(code)) continue;
      std::string name, text;
      (void)file.readVersion(code, &name, &text);
    }
  }
  file.close();

  KVTPIO pio;
  int slot = 0;
  if (pio.openProjectFile(path, 0, slot) >= 0 && slot > 0) {
    SectionFilter any;
    for (int h = pio.findFirstSection(slot, false, any); h != kNoSection; h = pio.findNextSection(h, false, any)) {
      int code = 0;
      (void)pio.previousVersion(h, true, code);
      (void)pio.workingVersion(h, code);
      (void)pio.firstVersion(h);
    }
    (void)pio.closeProject(slot);
  }
  return 0;
}
