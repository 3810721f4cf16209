// Fuzzes the List of Contents: any bytes as the text of a project's only
// section, of its top and bottom files and of the List of Contents stored
// before; the List of Contents is built, checked against the project and
// stored, and the check of the stored one must find nothing when the
// section's number and title are plain text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "store/kvtpio.h"
#include "store/list_of_contents.h"

using namespace kvt::store;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string path = "/tmp/kvt-loc-fuzz-" + std::to_string(::getpid()) + ".spp";
  std::remove(path.c_str());
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  KVTPIO pio;
  const int slot = pio.createProject(3, (data[0] & 1) != 0, 1 + (data[0] >> 7), path);
  if (slot <= 0) return 0;
  (*pio.editProjectRecord(slot))[kProjectLocOptions] = data[0];
  SectionInfo info;
  info.status = kStatusEdited;
  info.number = bytes.substr(0, 5);
  info.title = bytes.substr(0, 79);
  info.pageCount = data[size - 1];
  (void)pio.addSectionBuffer(slot, info, bytes, "s");
  SectionInfo top;
  top.role = kRoleLocTop;
  top.status = kStatusLocFile;
  (void)pio.addSectionBuffer(slot, top, bytes, "top");
  top.role = kRoleLocBottom;
  (void)pio.addSectionBuffer(slot, top, bytes, "bottom");
  SectionInfo old = info;
  old.selectionBits = kSelectionLoc;
  (void)pio.addSectionBuffer(slot, old, bytes, "");

  const std::vector<DivisionTitle> titles = {{bytes.substr(0, 2), bytes.substr(0, 90)}};
  (void)checkListOfContents(pio, slot);
  LocBuild b = buildListOfContents(pio, slot, &titles);
  storeListOfContents(pio, slot, b);
  // Numbers and titles of printable characters (numbers without blanks) read
  // back as they were written; others may break the table's lines.
  auto printable = [](const std::string& s, bool blanks) {
    for (const char c : s) {
      if (c < (blanks ? ' ' : '!') || c > '~') return false;
    }
    return !s.empty();
  };
  const bool sane = printable(info.number, false) && printable(info.title, true);
  if (sane && (b.outcome == LocOutcome::kStored || b.outcome == LocOutcome::kUnchanged)) {
    const LocCheck c = checkListOfContents(pio, slot);
    if (!c.findings.empty()) std::abort();  // what was just built must agree with the project
  }
  (void)pio.closeProject(slot);
  std::remove(path.c_str());
  return 0;
}
