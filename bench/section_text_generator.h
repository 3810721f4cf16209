// Generates realistic section text in the KVT tab format for benchmarks and
// fuzz seeds: signature line, identifier and header lines, PART headings,
// two-line article titles beside their first paragraphs, paragraphs and
// subparagraphs with continuation lines, spec notes, free-text tables,
// fill-in blanks and attribute lines. Deterministic for a given seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvt::bench {

// One section of about `approxBytes` bytes (at least one of each structure).
std::string generateSection(std::uint32_t seed, std::size_t approxBytes);

// Sections appended one after another until `minBytes` is reached.
std::string generateSectionText(std::uint32_t seed, std::size_t minBytes);

}  // namespace kvt::bench
