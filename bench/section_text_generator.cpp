#include "section_text_generator.h"

#include <array>
#include <string_view>

namespace kvt::bench {
namespace {

constexpr std::array<std::string_view, 24> kWords = {
    "Submit", "shop", "drawings", "in", "accordance", "with", "Section", "01330",
    "provide", "materials", "installed", "to", "manufacturer's", "written", "instructions",
    "and", "the", "Consultant", "gypsum", "board", "primer", "finish", "concrete", "steel"};
constexpr std::array<std::string_view, 8> kTitles = {
    "RELATED REQUIREMENTS", "SUBMITTALS", "QUALITY ASSURANCE", "DELIVERY, STORAGE AND HANDLING",
    "MATERIALS", "PREPARATION", "INSTALLATION", "CLEANING"};

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 1) {}
  std::uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  std::size_t below(std::size_t n) { return next() % n; }

 private:
  std::uint32_t s_;
};

void line(std::string& out, unsigned level, std::string_view text) {
  out.push_back(static_cast<char>(level));
  out.append(text);
  out.append("\r\n");
}

void attributeLine(std::string& out, unsigned level, std::string_view text) {
  out.push_back(static_cast<char>(0x40 + level));
  out.append(text);
  out.append("\r\n");
}

// Words up to `width` columns.
std::string words(Rng& rng, std::size_t width) {
  std::string s;
  for (;;) {
    std::string_view w = kWords[rng.below(kWords.size())];
    if (s.size() + w.size() + 1 > width) break;
    if (!s.empty()) s.push_back(' ');
    s.append(w);
  }
  return s;
}

std::string padTo(std::string s, std::size_t column) {
  if (s.size() < column - 1) s.resize(column - 1, ' ');
  return s;
}

void paragraph(std::string& out, Rng& rng, unsigned level, int number, std::string_view margin) {
  std::string num(".");
  num += std::to_string(number);
  std::string first = num + std::string(5 - num.size(), ' ') + words(rng, 45);
  if (rng.below(6) == 0) first += " [______]";
  if (margin.empty()) {
    line(out, level, first);
  } else {
    line(out, 0, padTo(std::string(margin), 22 + 5 * (level - 1)) + first);
  }
  const std::size_t more = rng.below(3);
  for (std::size_t i = 0; i < more; ++i) line(out, level + 1, words(rng, 50));
}

}  // namespace

std::string generateSection(std::uint32_t seed, std::size_t approxBytes) {
  Rng rng(seed);
  std::string out;
  // Signature line with a font part (it holds a NUL), identifier, header.
  out.append(std::string_view("\x00\x03!!6 6;@EJOTY^chhhhhh!! ! ! #!            ", 44));
  out.append("  ! ", 4);
  out.append("            +Courier New");
  out.push_back('\0');
  out.append("\r\n");
  line(out, 0, "A-KVT09910++");
  attributeLine(out, 0, "____________");
  line(out, 0, "Riverside Community Centre                              Section 09910");
  line(out, 0, "Phase 2 Renovation                    PAINTING          Page 1");
  line(out, 0, "                                                        2026-12-15");
  attributeLine(out, 0, std::string(72, '_'));
  line(out, 0, "");

  int part = 0;
  while (out.size() < approxBytes || part < 3) {
    part = part % 3 + 1;
    line(out, 0, "PART " + std::to_string(part) + " - GENERAL");
    attributeLine(out, 0, "*****************");
    line(out, 0, "");
    const std::size_t articles = 3 + rng.below(5);
    for (std::size_t a = 1; a <= articles; ++a) {
      const std::string_view title = kTitles[rng.below(kTitles.size())];
      const std::string number = std::to_string(part) + "." + std::to_string(a);
      const auto split = title.find(' ');
      const std::string first = number + "  " + std::string(title.substr(0, split));
      paragraph(out, rng, 1, 1, first);
      attributeLine(out, 0, std::string(first.size(), '_'));
      if (split != std::string_view::npos) {
        // The title's second line in the margin, beside the next paragraph.
        paragraph(out, rng, 1, 2, "     " + std::string(title.substr(split + 1, 15)));
      }
      const std::size_t paras = rng.below(5);
      for (std::size_t p = 0; p < paras; ++p) {
        paragraph(out, rng, 1, static_cast<int>(p) + 3, {});
        if (rng.below(3) == 0) paragraph(out, rng, 2, 1, {});
      }
      line(out, 0, "");
      if (rng.below(4) == 0) {
        line(out, 1, "SPEC NOTE: " + words(rng, 40));
        attributeLine(out, 1, "_________");
        line(out, 1, words(rng, 50));
        line(out, 0, "");
      }
      if (rng.below(6) == 0) {
        line(out, 0, padTo("", 22) + "Surface             Primer        Finish coats");
        line(out, 0, padTo("", 22) + "Gypsum board        Latex primer  2 x eggshell");
        line(out, 0, padTo("", 22) + "Steel doors         Alkyd primer  2 x semi-gloss");
        line(out, 0, "");
      }
    }
  }
  line(out, 0, "                           END OF SECTION");
  return out;
}

std::string generateSectionText(std::uint32_t seed, std::size_t minBytes) {
  std::string out;
  while (out.size() < minBytes) {
    // Later sections start after the first one's signature line: only the
    // first line of a buffer may hold a NUL.
    std::string section = generateSection(seed++, 64 * 1024);
    if (!out.empty()) section.erase(0, section.find('\n') + 1);
    out += section;
  }
  return out;
}

}  // namespace kvt::bench
