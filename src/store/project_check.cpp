#include "store/project_check.h"

#include <algorithm>
#include <vector>

#include "store/project_format.h"

namespace kvt::store {
namespace {

// The bytes one record takes in the file.
struct Extent {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  int code = -1;  // the section code of a chunk, -1 for a block or the project record
};

std::string describe(const Extent& e) {
  if (e.code >= 0) return "the data chunk of section code " + std::to_string(e.code);
  return e.begin == 0 ? std::string("the project record") : std::string("a block");
}

}  // namespace

std::optional<FileFault> findFileFault(const ProjectFile& file) {
  const std::uint64_t fileSize = file.currentSize();
  std::vector<Extent> extents;
  // Reported after overlaps, which explain it when there are any.
  std::optional<FileFault> badPadding;
  extents.push_back({0, kProjectRecordSize, -1});
  for (int i = 0; i < file.eventBlockCount(); ++i) {
    const std::uint64_t at = file.eventBlockOffset(i);
    extents.push_back({at, at + kEventBlockSize, -1});
  }
  for (int b = 0; b < file.blockCount(); ++b) {
    extents.push_back({file.blockOffset(b), file.blockOffset(b) + kSectionTableBlockSize, -1});
  }
  for (int code = 0; code < file.blockCount() * kEntriesPerBlock; ++code) {
    if (!file.validCode(code)) continue;
    const SectionEntry e = file.entry(code);
    if ((e.previous & 0x8000) && !file.validCode(e.previous & 0x3FF)) {
      return FileFault{file.blockOffset(code / kEntriesPerBlock),
                       "section code " + std::to_string(code) + " links to version " +
                           std::to_string(e.previous & 0x3FF) + ", which does not exist",
                       0};
    }
    if (e.chunkOffset == 0) continue;
    const std::uint64_t at = file.blockOffset(code / kEntriesPerBlock) + e.chunkOffset;
    std::string name, data;
    if (const int rc = file.readVersion(code, &name, nullptr, &data); rc != kStoreOk) {
      return FileFault{at, "section code " + std::to_string(code) + ": the data chunk at offset " + std::to_string(at), rc};
    }
    std::uint64_t chunkAt = 0, body = 0;
    bool padded = false;
    if (const int rc = file.chunkExtent(code, fileSize, chunkAt, body, padded); rc != kStoreOk) {
      return FileFault{at, "section code " + std::to_string(code) + ": the data chunk at offset " + std::to_string(at), rc};
    }
    if (!padded && !badPadding) {
      badPadding = FileFault{at + body,
                       "section code " + std::to_string(code) + ": the padding of the data chunk at offset " +
                           std::to_string(at) + " is not as written (its end was cut off or overwritten)",
                       0};
    }
    extents.push_back({at, at + body + chunkPaddingAfter(body), code});
  }
  std::stable_sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.begin < b.begin; });
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < extents.size(); ++i) {
    const Extent& x = extents[i];
    if (i > 0 && x.begin == extents[i - 1].begin && x.code >= 0 && extents[i - 1].code >= 0) {
      return FileFault{x.begin,
                       "section codes " + std::to_string(extents[i - 1].code) + " and " + std::to_string(x.code) +
                           " share the data chunk at offset " + std::to_string(x.begin),
                       0};
    }
    if (i > 0 && x.begin < extents[i - 1].end) {
      return FileFault{x.begin,
                       describe(extents[i - 1]) + " at offset " + std::to_string(extents[i - 1].begin) +
                           " runs into " + describe(x) + " at offset " + std::to_string(x.begin) +
                           " (a record cut short and written over)",
                       0};
    }
    end = std::max(end, x.end);
  }
  if (badPadding) return badPadding;
  if (fileSize > end) {
    return FileFault{end, std::to_string(fileSize - end) + " bytes after the last record, from offset " +
                              std::to_string(end) + ", belong to no record",
                     0};
  }
  return std::nullopt;
}

}  // namespace kvt::store
