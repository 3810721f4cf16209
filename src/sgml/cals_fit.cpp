#include "sgml/cals_fit.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "sgml/conversion_log.h"
#include "sgml/layout_engine.h"

namespace kvt::sgml {
namespace {

// A table fits when it is narrower than 73 columns.
bool fitsLine(std::int64_t total) { return total <= kLineWidth; }

std::int64_t totalWidth(const std::vector<int>& widths, int space) {
  std::int64_t total = static_cast<std::int64_t>(space) * (static_cast<std::int64_t>(widths.size()) - 1);
  for (const int w : widths) total += w;
  return total;
}

// v / l rounded: the quotient, plus one when the remainder is above l / 2.
int roundedShare(int v, int l) { return v / l + (v % l > l / 2 ? 1 : 0); }

// Proportional reduction with one column space. For a minimum m from 8 down
// to 5, every column loses t times its share of the smallest width l above
// m, for t = 1, 2, ..., unless that takes it below m; a pass that fits is
// kept. When t has come so far that m >= l - t, the minimum is lowered and
// the passes start again with a new l.
bool reduceProportionally(const std::vector<int>& actual, int space, std::vector<int>& out, int& minimum) {
  std::vector<int> pass(actual.size());
  for (int m = kReductionMinimum;; --m) {
    int l = INT_MAX;
    for (const int v : actual) {
      if (v > m && v < l) l = v;
    }
    if (l != INT_MAX) {
      for (int t = 1;; ++t) {
        bool reduced = false;
        for (std::size_t i = 0; i < actual.size(); ++i) {
          const int v = actual[i];
          const std::int64_t loss = static_cast<std::int64_t>(t) * roundedShare(v, l);
          if (loss > 0 && v - loss >= m) {
            pass[i] = static_cast<int>(v - loss);
            reduced = true;
          } else {
            pass[i] = v;
          }
        }
        if (fitsLine(totalWidth(pass, space))) {
          out = pass;
          minimum = m;
          return true;
        }
        // A column that would fall below m does so for every larger t too:
        // once none can lose, no later pass differs from the entries' widths.
        if (!reduced || m >= l - t) break;
      }
    }
    if (m < 6) return false;
  }
}

}  // namespace

std::vector<int> equalColumnWidths(int columns, int room, int columnSpace) {
  if (columns <= 0) return {};
  int pitch = (room + columnSpace) / columns;
  pitch = std::max(pitch, kReductionMinimum + columnSpace);
  while (pitch > 0 && columns * pitch - columnSpace > kLineWidth) --pitch;
  if (pitch - columnSpace < 1) return {};
  return std::vector<int>(static_cast<std::size_t>(columns), pitch - columnSpace);
}

WidthFit fitColumnWidths(const std::vector<int>& declared, int declaredWidth, const std::vector<int>& actual) {
  WidthFit fit;
  const auto n = static_cast<int>(actual.size());
  if (n <= 0) {
    fit.width = declaredWidth;
    return fit;
  }
  const bool anyDeclared = std::any_of(declared.begin(), declared.end(), [](int w) { return w > 0; });
  const bool allDeclared = declared.size() == actual.size() &&
                           std::all_of(declared.begin(), declared.end(), [](int w) { return w > 0; });
  if (!anyDeclared) {
    fit.fits = true;
    fit.source = WidthSource::kEqual;
    fit.width = -fit.columnSpace;
    return fit;
  }
  if (fitsLine(declaredWidth) && allDeclared) {
    fit.fits = true;
    fit.width = declaredWidth;
    fit.widths = declared;
    return fit;
  }

  // From here on the widths are the entries'.
  fit.source = WidthSource::kActual;
  std::vector<int> widths(actual.size());
  for (std::size_t i = 0; i < actual.size(); ++i) widths[i] = std::clamp(actual[i], 0, kMaxMeasuredWidth);
  auto done = [&](const std::vector<int>& w, int space, std::string note) {
    fit.fits = true;
    fit.widths = w;
    fit.columnSpace = space;
    fit.width = static_cast<int>(totalWidth(w, space));
    fit.note = std::move(note);
    return fit;
  };

  if (fitsLine(totalWidth(widths, 2))) {
    const int w = static_cast<int>(totalWidth(widths, 2));
    return done(widths, 2, format("      NOTE: set width to %d by summing actual widths.", w));
  }

  for (const int space : {2, 1}) {
    std::vector<int> reduced;
    int m = kReductionMinimum;
    if (reduceProportionally(widths, space, reduced, m)) {
      const int w = static_cast<int>(totalWidth(reduced, space));
      if (space == 2 && m == kReductionMinimum) {
        return done(reduced, space, format("      NOTE: set width to %d by reducing actual widths.", w));
      }
      return done(reduced, space,
                  format("      NOTE: set width to %d by reducing actual widths, min=%d col_space=%d.", w, m, space));
    }
  }

  // Every column cut to the minimum, then each one a character narrower.
  std::vector<int> cut(widths.size());
  for (int m = kReductionMinimum; m >= 5; --m) {
    for (std::size_t i = 0; i < widths.size(); ++i) cut[i] = std::min(widths[i], m);
    if (fitsLine(totalWidth(cut, 1))) {
      const int w = static_cast<int>(totalWidth(cut, 1));
      return done(cut, 1,
                  format("      NOTE: set width to %d by reducing actual widths to 5 disproportionately, "
                         "min=%d col_space=%d.",
                         w, m, 1));
    }
  }
  for (int h = 5; h >= 2; --h) {
    for (int& v : cut) {
      if (v >= h) --v;
    }
    if (fitsLine(totalWidth(cut, 1))) {
      const int w = static_cast<int>(totalWidth(cut, 1));
      return done(cut, 1,
                  format("      NOTE: set width to %d by reducing actual widths to 2 disproportionately, "
                         "min=%d col_space=%d.",
                         w, h, 1));
    }
  }

  fit.fits = false;
  fit.source = WidthSource::kDeclared;
  fit.width = declaredWidth;
  return fit;
}

}  // namespace kvt::sgml
