// Throughput of the section text reader and parser on a generated section
// text of at least 5 MB, and the memory the element list takes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "section/doc_export.h"
#include "section/doc_export_meta.h"
#include "section/line_reader.h"
#include "convert/word_export.h"
#include "section_text_generator.h"

// Heap accounting for this program: bytes currently allocated.
namespace {
std::atomic<long long> gLiveBytes{0};
}

void* operator new(std::size_t n) {
  void* p = std::malloc(n + 16);
  if (!p) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = n;
  gLiveBytes += static_cast<long long>(n);
  return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - 16;
  gLiveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(base));
  std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

const std::string& text() {
  static const std::string t = kvt::bench::generateSectionText(7, 5 * 1024 * 1024);
  return t;
}

void BM_LineReader(benchmark::State& state) {
  const std::string& t = text();
  kvt::section::SectionLine line;
  std::size_t lines = 0;
  for (auto _ : state) {
    kvt::section::LineReader reader(t, 0);
    while (reader.readLine(line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.size()));
  state.counters["text_MB"] = static_cast<double>(t.size()) / 1e6;
}
BENCHMARK(BM_LineReader)->Unit(benchmark::kMillisecond);

void BM_DirectMode(benchmark::State& state) {
  const std::string& t = text();
  for (auto _ : state) {
    kvt::section::DocExport exporter;
    exporter.setBuffer(t);
    benchmark::DoNotOptimize(exporter.run(true));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.size()));
}
BENCHMARK(BM_DirectMode)->Unit(benchmark::kMillisecond);

void BM_ElementList(benchmark::State& state) {
  const std::string& t = text();
  double ratio = 0;
  std::size_t elements = 0;
  for (auto _ : state) {
    const long long before = gLiveBytes.load();
    kvt::section::DocExportMeta parser;
    parser.setBuffer(t);
    benchmark::DoNotOptimize(parser.build(true));
    // Everything still allocated once the list is built belongs to it.
    ratio = static_cast<double>(gLiveBytes.load() - before) / static_cast<double>(t.size());
    elements = parser.elements().count();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.size()));
  state.counters["list_bytes_per_text_byte"] = ratio;
  state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_ElementList)->Unit(benchmark::kMillisecond);

// The RTF document of a large section text, line by line as the export
// writes it.
void BM_RtfExport(benchmark::State& state) {
  const std::string& t = text();
  std::size_t lines = 0;
  for (auto _ : state) {
    const auto rtf = kvt::convert::sectionToRtf(t, false);
    lines = rtf.size();
    benchmark::DoNotOptimize(rtf.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.size()));
  state.counters["rtf_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_RtfExport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
