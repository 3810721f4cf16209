// Result codes of the project store: 0 for success, a negative code for a
// failure. Callers show them in their own messages.
#pragma once

namespace kvt::store {

enum StoreResult : int {
  kStoreOk = 0,
  kReadOnly = -11,         // the project file could only be opened read-only
  kResUnknownTag = -13,    // an older project's ".res" file has an unknown record tag
  kNoFreeSlot = -19,       // 8 projects are open
  kNoData = -21,           // the section version has no data
  kAlreadyOpen = -22,      // the section is open (or open during a copy)
  kNotOpen = -23,          // the section is not open
  kAlreadyRemoved = -24,   // the section is already removed
  kTableFull = -29,        // 16 section-table blocks of 64 entries are in use
  kBadRecord = -31,        // a record head, trailer or magic does not match
  kBadSlot = -32,          // slot out of range or not in use
  kFileMissing = -40,      // a file to read does not exist
  kNoTempName = -41,       // no temporary file name could be made
  kExportExists = -42,     // the export target file exists
  kOpenFailed = -43,       // a file could not be opened or created
  kSeekFailed = -44,       // seeking in the project file failed
  kReadFailed = -45,       // reading failed
  kShortRead = -46,        // a read was short, or a file or buffer was empty
  kWriteFailed = -47,      // writing failed
  kTempNotReleased = -48,  // a temporary file could not be released or deleted
  kPartlyRead = -53,       // the section-table chain was read only in part
};

}  // namespace kvt::store
