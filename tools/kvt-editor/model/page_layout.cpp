#include "page_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "section/classify.h"

namespace kvt::sectioneditor {
namespace {

bool isDirectiveLine(const EditLine& line, std::string_view word) {
  const std::string_view t = trimmedRight(line.full);
  const auto at = t.find_first_not_of(' ');
  if (line.level != 0 || at != 0 || t.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(t[i])) != word[i]) return false;
  }
  return true;
}

}  // namespace

int PageGeometry::linesPerPage() const {
  const double textPt = (pageHeight - marginTop - marginBottom) * 0.72;
  const int n = static_cast<int>(std::floor(textPt / lineHeightPt()));
  return std::max(4, n);
}

int PageGeometry::characterSize() const { return static_cast<int>(std::lround(charWidthPt() * 10.0)); }

std::string numberedHeaderLine(std::string_view line, int page) {
  std::string s(line);
  for (std::size_t i = 0; i + 5 <= s.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < 4; ++k) {
      if (std::toupper(static_cast<unsigned char>(s[i + k])) != "PAGE"[k]) match = false;
    }
    if (!match || s[i + 4] != ' ') continue;
    std::size_t j = i + 4;
    while (j < s.size() && s[j] == ' ') ++j;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      s.replace(j, 1, std::to_string(page));
      return s;
    }
  }
  return s;
}

std::vector<PrintedPage> layoutPages(const std::vector<EditLine>& lines, int headerLines, const PageGeometry& geometry,
                                     const PrintOptions& options) {
  const int perPage = geometry.linesPerPage();
  const int header = std::clamp(headerLines, 0, static_cast<int>(lines.size()));

  // The floating footer: the lines after "$foot", when asked for.
  std::size_t bodyEnd = lines.size();
  std::vector<int> footer;
  if (options.floatingFooter) {
    for (std::size_t i = static_cast<std::size_t>(header); i < lines.size(); ++i) {
      if (isDirectiveLine(lines[i], "$foot")) {
        bodyEnd = i;
        for (std::size_t k = i + 1; k < lines.size(); ++k) {
          if (!section::isDirective(trimmedRight(lines[k].full)) || lines[k].level != 0) footer.push_back(static_cast<int>(k));
        }
        break;
      }
    }
  }
  // Room for body lines: the header and, with a footer, a blank line and the footer.
  int room = perPage - header - (footer.empty() ? 0 : static_cast<int>(footer.size()) + 1);
  if (room < 1) room = 1;

  std::vector<PrintedPage> pages;
  auto newPage = [&] {
    PrintedPage p;
    p.number = static_cast<int>(pages.size()) + 1;
    for (int h = 0; h < header; ++h) {
      p.lines.push_back({h, numberedHeaderLine(lines[static_cast<std::size_t>(h)].full, p.number)});
    }
    for (int f : footer) p.footer.push_back({f, lines[static_cast<std::size_t>(f)].full});
    pages.push_back(std::move(p));
  };
  newPage();
  int used = 0;
  for (std::size_t i = static_cast<std::size_t>(header); i < bodyEnd; ++i) {
    const EditLine& line = lines[i];
    if (line.level == 0 && section::isDirective(trimmedRight(line.full))) {
      if (isDirectiveLine(line, "$page") && used > 0) {
        newPage();
        used = 0;
      }
      continue;  // directives are not printed
    }
    if (used >= room) {
      newPage();
      used = 0;
    }
    pages.back().lines.push_back({static_cast<int>(i), line.full});
    ++used;
  }
  return pages;
}

std::vector<PrintedPage> pagesInRange(const std::vector<PrintedPage>& pages, const PrintOptions& options) {
  std::vector<PrintedPage> out;
  for (const auto& p : pages) {
    if (options.firstPage > 0 && p.number < options.firstPage) continue;
    if (options.lastPage > 0 && p.number > options.lastPage) continue;
    out.push_back(p);
  }
  return out;
}

std::string saveReplyData(int pageCount, const PageGeometry& geometry) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%03d%03d", std::clamp(pageCount, 0, 9999), std::clamp(geometry.lineLength, 0, 999),
                std::clamp(geometry.characterSize(), 0, 999));
  return buf;
}

}  // namespace kvt::sectioneditor
