// Fuzzes the project file reader: any bytes as a ".spp" file are opened,
// every version's chunk is read, and the store's version links are built;
// whatever could be read is written as a compacted copy, which must open as
// a sound project; the bytes are also stored, opened and stored again as a
// section text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "store/kvtpio.h"
#include "store/project_archive.h"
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
  if (pio.openAndLoadProject(path, 0, slot) >= 0 && slot > 0) {
    SectionFilter any;
    for (int h = pio.findFirstSection(slot, false, any); h != kNoSection; h = pio.findNextSection(h, false, any)) {
      int code = 0;
      (void)pio.previousVersion(h, true, code);
      (void)pio.workingVersion(h, code);
      (void)pio.firstVersion(h);
    }
    std::ostringstream out;
    StreamArchive archive(out);
    const int copy = pio.saveProjectAs(slot, archive);
    if (copy > 0) {
      (void)pio.closeProject(copy);
      static const std::string compacted = "/tmp/kvt-project-fuzz-copy-" + std::to_string(::getpid()) + ".spp";
      const std::string bytes = out.str();
      std::FILE* c = std::fopen(compacted.c_str(), "wb");
      if (c != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), c);
        std::fclose(c);
        ProjectFile sound;
        if (sound.open(compacted, ProjectFile::kReadOnlyMode) != kStoreOk) std::abort();
        for (int code = 0; code < sound.totalEntries(); ++code) {
          std::string name, text;
          if (sound.readVersion(code, &name, &text) != kStoreOk) std::abort();
        }
      }
    } else {
      (void)pio.closeProject(slot);
    }
  }

  // The same bytes as a section text stored in a new project, opened with
  // the project format merged in, its header merged, and stored back.
  static const std::string project = "/tmp/kvt-project-fuzz-new-" + std::to_string(::getpid()) + ".spp";
  std::remove(project.c_str());
  const int fresh = pio.createProject(3, false, 1 + (size & 1), project);
  if (fresh > 0) {
    const int h = pio.addSectionBuffer(fresh, SectionInfo{}, std::string_view(reinterpret_cast<const char*>(data), size),
                                       "fuzz.kvt");
    if (h >= 0 && pio.ZopenSection(h, {.keepFormat = true}) == kStoreOk) {
      (void)pio.mergeProjectHeaderIntoSection(h, nullptr, nullptr, nullptr, true);
      (void)pio.closeSection(h, false, false);
    }
    (void)pio.closeProject(fresh);
  }
  std::remove(project.c_str());
  return 0;
}
