// The master conversion on text full of "&" that starts no character
// reference, on one long line and on many short ones: the time must grow
// with the size of the text, not with its square (the BigO column).
#include <benchmark/benchmark.h>

#include <string>

#include "sgml/sgml_parser.h"

namespace {

// One section whose paragraph text holds `bytes` of "&" phrases, on one
// line or broken every 70 characters.
std::string master(std::size_t bytes, bool oneLine) {
  std::string text;
  std::size_t column = 0;
  while (text.size() < bytes) {
    text += "R&D and M&E work, CSA & ULC A&B ";
    column += 32;
    if (!oneLine && column >= 70) {
      text += '\n';
      column = 0;
    }
  }
  return "<sect id=\"s01355\"><header><no>01355</no><title><eng>Waste</eng></title></header>\n"
         "<sectcon><general><para><title><eng>Scope</eng></title>\n<SubPara><text><eng>" +
         text + "</eng></text></SubPara></para></general></sectcon></sect>\n";
}

void convert(benchmark::State& state, bool oneLine) {
  const std::string doc = master(static_cast<std::size_t>(state.range(0)), oneLine);
  kvt::sgml::SGMLParser parser;
  for (auto _ : state) {
    std::string out;
    parser.setBuffer(doc);
    benchmark::DoNotOptimize(parser.convertBuffer(0, out));
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(doc.size()));
  state.SetComplexityN(state.range(0));
}

void BM_AmpersandsOnOneLine(benchmark::State& state) { convert(state, true); }
void BM_AmpersandsOnShortLines(benchmark::State& state) { convert(state, false); }

BENCHMARK(BM_AmpersandsOnOneLine)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmpersandsOnShortLines)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
