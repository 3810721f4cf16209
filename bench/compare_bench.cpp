// Section comparison on generated sections: a section of about 500 KB
// against a copy of it whose paragraphs differ in 5 percent, and the same
// for about 5 MB. Each run parses both texts, compares and merges them and
// renders the marked HTML page, as the division tree does for a selection.
// BM_CompareGrowth reports both times and their ratio: growth close to
// linear shows as a time ratio close to the size ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "convert/section_compare.h"
#include "section_text_generator.h"

namespace {

// Splits a section text into its line records (each with its line end).
std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto lf = text.find('\n', start);
    const std::size_t end = lf == std::string::npos ? text.size() : lf + 1;
    out.push_back(text.substr(start, end - start));
    start = end;
  }
  return out;
}

// A paragraph's first line on a tabbed record: level byte 1 to 3, then "."
// and a digit.
bool startsParagraph(const std::string& record) {
  return record.size() > 3 && record[0] >= 1 && record[0] <= 3 && record[1] == '.' && record[2] >= '0' &&
         record[2] <= '9';
}

// The master and an edited copy in which every 20th paragraph was changed:
// its text rewritten (shown as the old paragraph removed and the new one
// added), or, every third time, a new paragraph inserted after it.
struct Pair {
  std::string master;
  std::string section;
  std::size_t paragraphs = 0;
  std::size_t changed = 0;
};

Pair makePair(std::uint32_t seed, std::size_t bytes) {
  Pair p;
  p.master = kvt::bench::generateSection(seed, bytes);
  for (const std::string& r : records(p.master)) {
    if (!startsParagraph(r)) {
      p.section += r;
      continue;
    }
    ++p.paragraphs;
    if (p.paragraphs % 20 != 0) {
      p.section += r;
      continue;
    }
    ++p.changed;
    if (p.changed % 3 == 0) {
      p.section += r;
      p.section += std::string(1, r[0]) + ".9   Provide a written warranty of two years.\r\n";
    } else {
      const auto gap = r.find_first_not_of(' ', r.find(' '));
      p.section += r.substr(0, gap) + "Revised: " + r.substr(gap);
    }
  }
  return p;
}

const Pair& pair500K() {
  static const Pair p = makePair(11, 500 * 1024);
  return p;
}

const Pair& pair5M() {
  static const Pair p = makePair(11, 5 * 1024 * 1024);
  return p;
}

std::size_t compareOnce(const Pair& p) {
  const kvt::convert::TextComparison comparison(p.master, p.section);
  const std::vector<std::string> page = comparison.page();
  return page.size();
}

void runCompare(benchmark::State& state, const Pair& p) {
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = compareOnce(p);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(p.master.size() + p.section.size()));
  state.counters["section_KB"] = static_cast<double>(p.section.size()) / 1024.0;
  state.counters["paragraphs"] = static_cast<double>(p.paragraphs);
  state.counters["changed_pct"] = 100.0 * static_cast<double>(p.changed) / static_cast<double>(p.paragraphs);
  state.counters["page_lines"] = static_cast<double>(lines);
}

void BM_Compare500KB(benchmark::State& state) { runCompare(state, pair500K()); }
BENCHMARK(BM_Compare500KB)->Unit(benchmark::kMillisecond);

void BM_Compare5MB(benchmark::State& state) { runCompare(state, pair5M()); }
BENCHMARK(BM_Compare5MB)->Unit(benchmark::kMillisecond);

// Both sizes in each iteration, timed apart: their times and the ratio.
void BM_CompareGrowth(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Pair& small = pair500K();
  const Pair& large = pair5M();
  double smallMs = 0, largeMs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(compareOnce(small));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(compareOnce(large));
    const auto t2 = Clock::now();
    smallMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    largeMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["ms_500KB"] = smallMs / n;
  state.counters["ms_5MB"] = largeMs / n;
  state.counters["time_ratio"] = largeMs / smallMs;
  state.counters["size_ratio"] = static_cast<double>(large.section.size()) / static_cast<double>(small.section.size());
}
BENCHMARK(BM_CompareGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
