// Older projects: a list file (".prj") naming the section files of the
// project, and a resource file (".res", same base name) holding its header
// layout. They are only read, to import them into a new project.
//
// List file: records of 791 bytes one after another to the end of the file,
// no header. Integers are little-endian and unsigned; a string is one
// length byte and up to 255 characters (DOS code page) in a 256-byte field.
//
//   OFFSET  SIZE     MEANING
//        0     4     section number, 0..99999
//        4     1+255 section file name
//      260     1+255 section title (79 characters are used)
//      516     1+255 folder of the section file
//      772     1     page count
//      773    14     not used
//      787     2     file time, DOS format
//      789     2     file date, DOS format
//
// Resource file: records of a 4-byte tag ("HEDR", "STR#" or "STR "), a
// 2-byte identifier, a 4-byte data length and the data. The first 32 bytes
// of "HEDR" 1000 are sixteen 2-byte values h0..h15 that place the older
// header's fields (columns and lines counted from 1).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "header/header_layout.h"
#include "store/kvtpio.h"

namespace kvt::store {

inline constexpr std::size_t kOlderRecordSize = 791;
inline constexpr std::size_t kOlderNumber = 0;
inline constexpr std::size_t kOlderFileName = 4;
inline constexpr std::size_t kOlderTitle = 260;
inline constexpr std::size_t kOlderFolder = 516;
inline constexpr std::size_t kOlderPages = 772;
inline constexpr std::size_t kOlderUnused = 773;
inline constexpr std::size_t kOlderTime = 787;
inline constexpr std::size_t kOlderDate = 789;
inline constexpr std::size_t kOlderStringField = 256;
static_assert(kOlderFileName + kOlderStringField == kOlderTitle);
static_assert(kOlderTitle + kOlderStringField == kOlderFolder);
static_assert(kOlderFolder + kOlderStringField == kOlderPages);
static_assert(kOlderPages + 1 + 14 == kOlderTime);
static_assert(kOlderDate + 2 == kOlderRecordSize);

inline constexpr std::uint32_t kOlderMaxNumber = 99999;
inline constexpr std::size_t kOlderTitleUsed = 79;
inline constexpr std::size_t kOlderSourceNameUsed = 63;
inline constexpr std::size_t kOlderProjectNameUsed = 80;
// A list with more records than a project holds sections is refused
// before it is read whole.
inline constexpr std::size_t kOlderMaxRecords = static_cast<std::size_t>(kMaxEntries);

inline constexpr std::size_t kOlderResHeadSize = 10;
inline constexpr int kOlderResMaxRecords = 20;
inline constexpr std::uint16_t kOlderHeaderId = 1000;
inline constexpr std::size_t kOlderHeaderValues = 16;

// An older project with a bad record; -13 (kResUnknownTag) is the other
// code of its own.
inline constexpr int kOlderBadRecord = -12;

// What is wrong with an older project, beyond its code, so that a message
// can say it in words.
enum class OlderFault {
  kNone,
  kListMissing,       // the list file does not exist (-40)
  kListUnreadable,    // the list file cannot be read (-43, -45)
  kListEndsInRecord,  // the list file's size is not whole records (-12)
  kListTooLarge,      // more records than a project holds (-29)
  kBadNumber,         // a section number above 99999 (-12)
  kTitleTooLong,      // a title longer than 79 characters (-12)
  kResMissing,        // the resource file does not exist (-40)
  kResUnreadable,     // the resource file cannot be read (-43, -45)
  kResEndsInRecord,   // a resource record runs past the end of the file (-46)
  kResUnknownTag,     // a resource record of an unknown kind (-13)
  kHeaderTooShort,    // "HEDR" 1000 holds fewer than 32 bytes (-46)
  kHeaderOutOfRange,  // its values place a field outside a header (-12)
};

struct OlderProjectRecord {
  std::uint32_t number = 0;
  std::string fileName;  // DOS code page, as stored
  std::string title;
  std::string folder;
  std::uint8_t pageCount = 0;
  std::uint16_t dosTime = 0;
  std::uint16_t dosDate = 0;
};

// Reads the records of a list file. Every record is taken up to and
// including the first one with a number above 99999 or a title longer
// than 79 characters, which gives kOlderBadRecord (the records read come
// back). A size that is not whole records gives kOlderBadRecord with no
// records; more than kOlderMaxRecords records give kTableFull with none.
[[nodiscard]] int readOlderProjectList(std::string_view bytes, std::vector<OlderProjectRecord>& records,
                                       OlderFault& fault);

using OlderHeaderValues = std::array<std::uint16_t, kOlderHeaderValues>;

// Reads the first 20 records of a resource file (later ones are not looked
// at). `found` tells whether "HEDR" 1000 was among them. 0, kResUnknownTag,
// or kShortRead for a record that runs past the end or a "HEDR" 1000 of
// fewer than 32 bytes.
[[nodiscard]] int readOlderResource(std::string_view bytes, OlderHeaderValues& values, bool& found,
                                    OlderFault& fault);

// The header layout record an older header turns into: column style, five
// boxes. kOlderBadRecord when the values place a box outside 1..10 lines or
// 1..160 columns, or end it before it starts (`layout` is then unchanged).
[[nodiscard]] int olderHeaderLayout(const OlderHeaderValues& h, header::HeaderLayout& layout);

// The version date ("YYYY/MM/DD") and time ("HH:MM:SS") of a DOS date and time.
std::string dosDateText(std::uint16_t dosDate);
std::string dosTimeText(std::uint16_t dosTime);

// Where an import reports a section file it cannot take. Buttons and icons
// are the caller's; the import only needs to know whether to go on.
class OlderImportMessages {
 public:
  virtual ~OlderImportMessages() = default;
  // The file was found neither in its own folder nor in the list file's.
  // True: skip it and go on; false: give the import up.
  virtual bool sectionFileMissing(std::string_view fileName) = 0;
  // The file is empty, or the store could not add it (`code`); it is skipped.
  virtual void sectionFileNotAdded(std::string_view fileName, int code) = 0;
};

struct OlderImportResult {
  int code = kStoreOk;
  OlderFault fault = OlderFault::kNone;
  std::string file;                 // the file the fault is in
  std::size_t faultRecord = 0;      // 1-based, for record faults
  int imported = 0;                 // sections added
  std::vector<std::string> skipped; // section files not imported
  bool cancelled = false;           // the person gave the import up
};

// Imports the older project whose list file is `listPath` into the new,
// empty project of `slot`: the resource file's header layout, then one
// section version (status "Imported") per record whose section file exists
// in the record's folder or beside the list file; the project's name
// (the list file's base name), language (English) and header layout.
// A failure or a cancel closes the slot (the project is thrown away); the
// older files are only ever read.
OlderImportResult importOlderProject(KVTPIO& store, int slot, const std::string& listPath,
                                     OlderImportMessages& messages);

// The resource file that goes with a list file: the same name with ".res"
// (".RES" when the list's extension is upper case).
std::string olderResourcePath(const std::string& listPath);

}  // namespace kvt::store
