// The project store on a project of 1024 versions of 30 KB section texts:
// adding them all and saving, opening and loading, finding every section
// with the default filter, and the compacted copy, each next to the time a
// plain file copy of the same project takes in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "section_text_generator.h"
#include "store/kvtpio.h"

namespace {

using namespace kvt::store;
namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("kvt-store-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

const std::string& sectionText() {
  static const std::string t = kvt::bench::generateSection(11, 30 * 1024);
  return t;
}

// Builds the 1024-version project once; returns its path.
std::string buildProject(const fs::path& path) {
  fs::remove(path);
  KVTPIO pio;
  const int slot = pio.createProject(3, false, 1, path.string());
  for (int i = 0; i < kMaxEntries; ++i) {
    SectionInfo info;
    info.number = std::to_string(10000 + i);
    (void)pio.addSectionBuffer(slot, info, sectionText(), "section.spd");
  }
  (void)pio.saveAndCloseProject(slot);
  return path.string();
}

const std::string& project() {
  static const std::string p = buildProject(folder() / "project.spp");
  return p;
}

double copySeconds() {
  const fs::path target = folder() / "copy.spp";
  fs::remove(target);
  const auto start = std::chrono::steady_clock::now();
  fs::copy_file(project(), target);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::remove(target);
  return s;
}

void BM_AddAllAndSave(benchmark::State& state) {
  for (auto _ : state) buildProject(folder() / "added.spp");
  state.counters["file_MB"] = static_cast<double>(fs::file_size(folder() / "added.spp")) / 1e6;
  fs::remove(folder() / "added.spp");
}
BENCHMARK(BM_AddAllAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenAndLoad(benchmark::State& state) {
  const std::string& path = project();
  for (auto _ : state) {
    KVTPIO pio;
    int slot = 0;
    benchmark::DoNotOptimize(pio.openProjectFile(path, 2, slot));
    state.PauseTiming();
    (void)pio.closeProject(slot);
    state.ResumeTiming();
  }
  state.counters["cp_ms"] = copySeconds() * 1e3;
}
BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMillisecond);

void BM_FindEverySection(benchmark::State& state) {
  KVTPIO pio;
  int slot = 0;
  (void)pio.openProjectFile(project(), 0, slot);
  const SectionFilter all;
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (int h = pio.findFirstSection(slot, true, all); h != kNoSection; h = pio.findNextSection(h, true, all)) ++found;
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_FindEverySection)->Unit(benchmark::kMicrosecond);

void BM_CompactedCopy(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path target = folder() / "compact.spp";
    fs::remove(target);
    KVTPIO pio;
    int slot = 0;
    (void)pio.openProjectFile(project(), 0, slot);
    state.ResumeTiming();
    const int copy = pio.saveProjectAs(slot, target.string());
    state.PauseTiming();
    (void)pio.closeProject(copy);
    state.ResumeTiming();
  }
  state.counters["cp_ms"] = copySeconds() * 1e3;
}
BENCHMARK(BM_CompactedCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

// The editor's save cycle: a 200 KB section of a project that then holds
// 1024 versions is written to its temporary file and stored back as a new
// version. The project is reopened for each round and closed without
// saving, which cuts the new version off again.
const std::string& editProject() {
  static const std::string p = [] {
    const fs::path path = folder() / "edit.spp";
    fs::remove(path);
    KVTPIO pio;
    const int slot = pio.createProject(3, false, 1, path.string());
    SectionInfo info;
    info.number = "09910";
    (void)pio.addSectionBuffer(slot, info, kvt::bench::generateSection(5, 200 * 1024), "large.spd");
    for (int i = 1; i < kMaxEntries - 1; ++i) (void)pio.addSectionBuffer(slot, info, sectionText(), "section.spd");
    (void)pio.saveAndCloseProject(slot);
    return path.string();
  }();
  return p;
}

void BM_EditCycle(benchmark::State& state) {
  const std::string& path = editProject();
  for (auto _ : state) {
    state.PauseTiming();
    KVTPIO pio;
    int slot = 0;
    (void)pio.openProjectFile(path, 2, slot);
    state.ResumeTiming();
    std::string temp;
    const int handle = handleOf(slot, 0);
    if (pio.openSectionToFile(handle, temp) != kStoreOk || pio.closeSection(handle, false, false) < 0) {
      state.SkipWithError("edit cycle failed");
    }
    state.PauseTiming();
    (void)pio.closeProject(slot);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditCycle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(folder(), ec);
  return 0;
}
