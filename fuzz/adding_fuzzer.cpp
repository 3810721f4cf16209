// Fuzzes what adding sections reads from outside: any bytes as a list file
// of external entries (every entry's number passes the section number test
// and its page count is 0 to 250), and as a master document split into its
// sections (every piece is one section element behind its document type).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/adding_sections.h"
#include "app/external_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const kvt::app::ListStep& s : kvt::app::readListLines(bytes)) {
    if (!s.message.empty()) continue;
    if (!kvt::app::sectionNumberValid(s.number) || s.pages < 0 || s.pages > 250) std::abort();
  }
  std::string error;
  for (const auto& s : kvt::app::splitMasterDocument(bytes, "/nonexistent/", error)) {
    if (s.sgml.rfind("<!DOCTYPE sect>\n", 0) != 0 || s.number.empty()) std::abort();
  }
  (void)kvt::app::isMasterDocument(bytes);
  return 0;
}
