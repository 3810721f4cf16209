// Fuzzes the readers of older projects: the input's first two bytes give the
// length of a resource file, the rest is a list file. The list is read as
// it is and, so that the fuzzer reaches the records themselves, also cut
// to whole records. Whatever the bytes, the readers must keep to their
// contracts: no more records than the bytes hold, strings within their
// fields, and a header layout that stays inside a header.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "header/header_layout.h"
#include "store/older_project.h"

using namespace kvt::store;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void readList(std::string_view list) {
  std::vector<OlderProjectRecord> records;
  OlderFault fault{};
  const int rc = readOlderProjectList(list, records, fault);
  check(rc == kStoreOk || rc == kOlderBadRecord || rc == kTableFull);
  check(records.size() <= list.size() / kOlderRecordSize);
  check((rc == kStoreOk) == (fault == OlderFault::kNone));
  for (const OlderProjectRecord& r : records) {
    check(r.fileName.size() <= 255 && r.title.size() <= 255 && r.folder.size() <= 255);
    check(dosDateText(r.dosDate).size() == 10 && dosTimeText(r.dosTime).size() == 8);
  }
  if (rc == kStoreOk) check(records.size() == list.size() / kOlderRecordSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t resLength = std::min<std::size_t>(static_cast<std::size_t>(data[0] | data[1] << 8), size - 2);
  const std::string_view res = all.substr(2, resLength);
  const std::string_view list = all.substr(2 + resLength);

  OlderHeaderValues values{};
  bool found = false;
  OlderFault fault{};
  const int rc = readOlderResource(res, values, found, fault);
  check(rc == kStoreOk || rc == kResUnknownTag || rc == kShortRead);
  if (found) {
    kvt::header::HeaderLayout layout = kvt::header::defaultLayout(kvt::header::kColumnStyle);
    if (olderHeaderLayout(values, layout) == kStoreOk) {
      check(layout.height >= 1 && layout.height <= kvt::header::kMaxHeaderLines);
      for (int f = kvt::header::kFieldFirst; f <= 5; ++f) {
        const kvt::header::FieldBox& b = layout.box(f);
        check(b.firstColumn >= 1 && b.firstColumn <= b.lastColumn && b.lastColumn <= kvt::header::kMaxHeaderColumns);
        check(b.firstLine >= 1 && b.firstLine <= b.lastLine && b.lastLine <= kvt::header::kMaxHeaderLines);
      }
      std::uint8_t bytes[kvt::header::kLayoutRecordSize];
      kvt::header::encodeLayout(layout, bytes);
      const kvt::header::HeaderLayout back = kvt::header::decodeLayout(bytes);
      check(back.boxes == layout.boxes && back.height == layout.height && back.width == layout.width);
    }
  }

  readList(list);
  readList(list.substr(0, list.size() - list.size() % kOlderRecordSize));
  return 0;
}
