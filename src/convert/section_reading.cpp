#include "convert/section_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "section/tab_format.h"
#include "store/project_format.h"

namespace kvt::convert {
namespace {

// Signature line bytes (values are stored as number + 32).
constexpr std::size_t kFirstTabStop = 6;    // 13 tab columns, 6..18
constexpr std::size_t kTabStops = 13;
constexpr std::size_t kRepeatedStop = 19;   // 19 and 20 repeat the last column
constexpr std::size_t kLineLength = 21;     // line length in columns
constexpr std::size_t kFrenchFlag = 45;     // '!' for a French section
constexpr unsigned char kStoredOffset = 32;

// The ten tab stops a format is recognised by (section records keep ten).
constexpr std::size_t kRecognisedStops = 10;

}  // namespace

SectionReading readingOf(std::string_view text) {
  SectionReading r;
  if (!store::hasSignatureLine(text)) return r;
  const auto lf = text.find('\n');
  r.signatureBytes = lf == std::string_view::npos ? text.size() : lf + 1;
  // The line proper, without its line end: a short line says nothing about
  // tabs or language, and the bytes after it belong to other lines.
  std::string_view line = text.substr(0, r.signatureBytes);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.size() > kFirstTabStop + kRecognisedStops) {
    std::array<std::uint8_t, kRecognisedStops> stops{};
    for (std::size_t k = 0; k < kRecognisedStops; ++k) {
      const auto b = static_cast<unsigned char>(line[kFirstTabStop + k]);
      stops[k] = b < kStoredOffset ? 0 : static_cast<std::uint8_t>(b - kStoredOffset);
    }
    if (section::tabFormatOfStops(std::span<const std::uint8_t, kRecognisedStops>(stops)) == section::kTabsZir) {
      r.tabFormat = section::kTabsZir;
    }
  }
  if (line.size() > kFrenchFlag && line[kFrenchFlag] == '!') r.language = 1;
  return r;
}

std::unique_ptr<section::DocExportMeta> buildElementList(std::string_view text, const SectionReading& reading) {
  auto parser = std::make_unique<section::DocExportMeta>();
  parser->setTabFormat(reading.tabFormat);
  parser->setOutputFormat(reading.tabFormat);
  parser->setLanguage(reading.language);
  parser->setBuffer(text);
  (void)parser->build(reading.signatureBytes != 0);
  // The parser must not keep a view of a text its caller may release.
  parser->setBuffer(std::string_view());
  return parser;
}

std::string signatureLineWithTabs(std::string_view signatureLine, int tabFormat) {
  std::string line(signatureLine);
  if (line.size() <= kLineLength || line.find_first_of("\r\n") <= kLineLength) return line;
  const auto length = static_cast<unsigned char>(line[kLineLength]);
  for (std::size_t k = 0; k < kTabStops; ++k) {
    int column = 0;
    switch (tabFormat) {
      case section::kTabsKvt: column = 22 + 5 * static_cast<int>(k); break;
      case section::kTabsZir: column = 5 + 5 * static_cast<int>(k); break;
      case section::kTabsCustom: column = k == 0 ? 1 : 0; break;
      default: column = 0; break;
    }
    const int stored = std::min<int>(column + kStoredOffset, length);
    line[kFirstTabStop + k] = static_cast<char>(stored);
  }
  line[kRepeatedStop] = line[kRepeatedStop + 1] = line[kFirstTabStop + kTabStops - 1];
  return line;
}

}  // namespace kvt::convert
