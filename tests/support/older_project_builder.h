// Makes older projects (a ".prj" list file and its ".res" resource file) for
// tests and the demonstration, byte by byte as the older program laid them
// out, from the sample sections of share/samples. Written independently of
// the reader in src/store, so that a slip in one shows in the other.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::testing {

// One record of the list file.
struct OlderSection {
  std::uint32_t number = 0;
  std::string fileName;   // DOS code page
  std::string title;      // DOS code page
  std::string folder;     // "" or a folder; an older DOS folder names nothing here
  std::uint8_t pages = 1;
  std::uint16_t dosTime = (13 << 11) | (45 << 5) | 15;  // 13:45:30
  std::uint16_t dosDate = (16 << 9) | (3 << 5) | 9;     // 1996-03-09
};

inline void putLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A length byte and the text, padded with NULs to 256 bytes. Text longer
// than 255 bytes is cut (a list file cannot hold more).
inline void putOlderString(std::string& out, std::string_view text) {
  const std::size_t n = text.size() < 255 ? text.size() : 255;
  out.push_back(static_cast<char>(n));
  out.append(text.substr(0, n));
  out.append(255 - n, '\0');
}

// One 791-byte record.
inline std::string olderListRecord(const OlderSection& s) {
  std::string r;
  putLe(r, s.number, 4);
  putOlderString(r, s.fileName);
  putOlderString(r, s.title);
  putOlderString(r, s.folder);
  r.push_back(static_cast<char>(s.pages));
  r.append(14, '\0');
  putLe(r, s.dosTime, 2);
  putLe(r, s.dosDate, 2);
  return r;
}

inline std::string olderList(const std::vector<OlderSection>& sections) {
  std::string out;
  for (const auto& s : sections) out += olderListRecord(s);
  return out;
}

// One resource record: tag, identifier, data length, data.
inline std::string olderResourceRecord(std::string_view tag, std::uint16_t id, std::string_view data) {
  std::string r(tag.substr(0, 4));
  r.resize(4, ' ');
  putLe(r, id, 2);
  putLe(r, data.size(), 4);
  r.append(data);
  return r;
}

// The sixteen header values h0..h15 of "HEDR" 1000.
using OlderHeader = std::array<std::uint16_t, 16>;

// The older header that gives the default column layout of three lines:
// project name in columns 1 to 25, title 27 to 55, number, page and date
// stacked in 57 to 72.
inline constexpr OlderHeader kThreeLineHeader = {1, 3, 27, 55, 1, 3, 1, 25, 1, 1, 57, 72, 3, 3, 57, 72};

// A resource file as the older program wrote one: a string list, the header
// and a single string.
inline std::string olderResource(const OlderHeader& h) {
  std::string header;
  for (std::uint16_t v : h) putLe(header, v, 2);
  header.append(16, '\0');  // the older program kept more after the values
  return olderResourceRecord("STR#", 128, std::string("\x02\x03One\x03Two", 9)) +
         olderResourceRecord("HEDR", 1000, header) + olderResourceRecord("STR ", 129, "KVT");
}

inline std::string readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The demonstration project: two sections made from the samples (the KVT
// and ZIR tab formats), one whose folder is an older DOS folder (found
// beside the list file), and one whose file is not there. Writes
// `folder`/`base`.prj, `base`.res and the section files; returns the list
// file's path.
inline std::vector<OlderSection> demoOlderSections(const std::filesystem::path& folder) {
  return {
      {9910, "ES09910.KVT", "Painting", folder.string() + "/", 6},
      {9911, "ES09911.ZIR", "Peinture ext\x82rieure", "C:\\KVT\\PROJECTS\\RIVER\\", 4},
      {9920, "ES09920.KVT", "Wall Coverings", "C:\\KVT\\PROJECTS\\RIVER\\", 3},
  };
}

inline std::filesystem::path makeOlderProject(const std::filesystem::path& folder, const std::string& base,
                                              const std::filesystem::path& samplesDir,
                                              const OlderHeader& header = kThreeLineHeader) {
  std::filesystem::create_directories(folder);
  writeFileBytes(folder / "ES09910.KVT", readFileBytes(samplesDir / "09910_painting.kvt"));
  writeFileBytes(folder / "ES09911.ZIR", readFileBytes(samplesDir / "09910_painting.zir"));
  // ES09920.KVT is listed but left out on purpose.
  const auto list = folder / (base + ".prj");
  writeFileBytes(list, olderList(demoOlderSections(folder)));
  writeFileBytes(folder / (base + ".res"), olderResource(header));
  return list;
}

}  // namespace kvt::testing
