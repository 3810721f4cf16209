// The List of Contents of a project of 1024 versions: 1023 section texts
// over sixteen divisions (each with the sample's header block) and the List
// of Contents itself. Building its text, and building it again with the
// comparison against the stored one that finds it unchanged (what a second
// List of Contents command does), and the check against the project.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/kvtpio.h"
#include "store/list_of_contents.h"

namespace fs = std::filesystem;
using namespace kvt::store;

namespace {

const std::vector<DivisionTitle> kTitles = {
    {"01", "General Requirements"}, {"02", "Site Work"},      {"03", "Concrete"},
    {"04", "Masonry"},              {"05", "Metals"},         {"06", "Wood and Plastics"},
    {"07", "Thermal and Moisture Protection"}, {"08", "Doors and Windows"}, {"09", "Finishes"},
    {"10", "Specialties"},          {"11", "Equipment"},      {"12", "Furnishings"},
    {"13", "Special Construction"}, {"14", "Conveying Systems"}, {"15", "Mechanical"},
    {"16", "Electrical"}};

struct Project {
  KVTPIO pio;
  int slot = 0;
  fs::path path;

  Project() {
    path = fs::temp_directory_path() / ("kvt-loc-bench-" + std::to_string(::getpid()) + ".spp");
    fs::remove(path);
    std::ifstream in(std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    slot = pio.createProject(3, false, 1, path.string());
    for (int i = 0; i < 1023; ++i) {
      SectionInfo info;
      info.status = kStatusEdited;
      char number[8];
      std::snprintf(number, sizeof number, "%02d%03d", 1 + i % 16, 10 * (i / 16));
      info.number = number;
      info.title = "Section title number " + std::to_string(i);
      info.pageCount = static_cast<std::uint8_t>(1 + i % 40);
      (void)pio.addSectionBuffer(slot, info, text, "section.kvt");
    }
    LocBuild b = buildListOfContents(pio, slot, &kTitles);
    storeListOfContents(pio, slot, b);
  }
  ~Project() {
    (void)pio.closeProject(slot);
    fs::remove(path);
  }
};

Project& project() {
  static Project p;
  return p;
}

void BM_BuildListOfContents1024(benchmark::State& state) {
  Project& p = project();
  for (auto _ : state) {
    LocBuild b = buildListOfContents(p.pio, p.slot, &kTitles);
    benchmark::DoNotOptimize(b.text.data());
  }
}
BENCHMARK(BM_BuildListOfContents1024)->Unit(benchmark::kMillisecond);

void BM_BuildAndCompareListOfContents1024(benchmark::State& state) {
  Project& p = project();
  for (auto _ : state) {
    LocBuild b = buildListOfContents(p.pio, p.slot, &kTitles);
    storeListOfContents(p.pio, p.slot, b);
    if (b.outcome != LocOutcome::kUnchanged) state.SkipWithError("the List of Contents changed");
  }
}
BENCHMARK(BM_BuildAndCompareListOfContents1024)->Unit(benchmark::kMillisecond);

void BM_CheckListOfContents1024(benchmark::State& state) {
  Project& p = project();
  for (auto _ : state) {
    LocCheck c = checkListOfContents(p.pio, p.slot);
    if (!c.findings.empty()) state.SkipWithError("the check found differences");
  }
}
BENCHMARK(BM_CheckListOfContents1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
