// The project store on a project of 1024 versions of 30 KB section texts:
// adding them all and saving, opening and loading, finding every section
// with the default filter, and the compacted copy, each next to the time a
// plain file copy of the same project takes in the same run.
//
// The plain copy is measured three ways, each the median of several runs:
// cp_ms runs the `cp` command as a user would; copy_file_ms copies inside
// this process (no process start); cp_sync_ms runs `cp` and then flushes the
// copy to the disk, which is what the compacted copy does before it renames
// its file into place.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "section_text_generator.h"
#include "store/kvtpio.h"
#include "store/project_archive.h"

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

extern "C" char** environ;

enum class PlainCopy { kCommand, kInProcess, kCommandAndSync };

double plainCopySeconds(PlainCopy how) {
  const fs::path target = folder() / "copy.spp";
  std::vector<double> runs;
  for (int run = 0; run < 5; ++run) {
    fs::remove(target);
    const auto start = std::chrono::steady_clock::now();
    if (how == PlainCopy::kInProcess) {
      fs::copy_file(project(), target);
    } else {
      std::string from = project();
      std::string to = target.string();
      char cp[] = "cp";
      char* argv[] = {cp, from.data(), to.data(), nullptr};
      pid_t pid = 0;
      int status = 0;
      if (::posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0 || ::waitpid(pid, &status, 0) != pid) {
        return 0;
      }
      if (how == PlainCopy::kCommandAndSync) {
        const int fd = ::open(to.c_str(), O_RDONLY);
        (void)::fsync(fd);
        ::close(fd);
      }
    }
    runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  fs::remove(target);
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// The plain copies of the project beside the measured time per iteration.
void reportPlainCopies(benchmark::State& state, double seconds) {
  const double cp = plainCopySeconds(PlainCopy::kCommand);
  const double inProcess = plainCopySeconds(PlainCopy::kInProcess);
  const double cpSync = plainCopySeconds(PlainCopy::kCommandAndSync);
  state.counters["cp_ms"] = cp * 1e3;
  state.counters["copy_file_ms"] = inProcess * 1e3;
  state.counters["cp_sync_ms"] = cpSync * 1e3;
  state.counters["x_cp"] = seconds / cp;
  state.counters["x_cp_sync"] = seconds / cpSync;
}

// Wall time of every timed part of the iterations, in seconds.
class WallClock {
 public:
  void start() { started_ = std::chrono::steady_clock::now(); }
  void stop() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count(); }
  double perIteration(const benchmark::State& state) const {
    return total_ / static_cast<double>(state.iterations());
  }

 private:
  std::chrono::steady_clock::time_point started_;
  double total_ = 0;
};

void BM_AddAllAndSave(benchmark::State& state) {
  for (auto _ : state) buildProject(folder() / "added.spp");
  state.counters["file_MB"] = static_cast<double>(fs::file_size(folder() / "added.spp")) / 1e6;
  fs::remove(folder() / "added.spp");
}
BENCHMARK(BM_AddAllAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

// Resident memory of this process, in bytes.
double residentBytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0;
  double resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

void BM_OpenAndLoad(benchmark::State& state) {
  const std::string& path = project();
  {
    // What an open project holds, per section-table block of 64 entries
    // (a block is 33,152 bytes in the file).
    KVTPIO pio;
    int slot = 0;
    const double before = residentBytes();
    (void)pio.openAndLoadProject(path, 2, slot);
    const double blocks = static_cast<double>(pio.file(slot)->blockCount());
    state.counters["open_KB_per_block"] = (residentBytes() - before) / 1024.0 / blocks;
    (void)pio.closeProject(slot);
  }
  WallClock clock;
  for (auto _ : state) {
    KVTPIO pio;
    int slot = 0;
    clock.start();
    benchmark::DoNotOptimize(pio.openAndLoadProject(path, 2, slot));
    clock.stop();
    state.PauseTiming();
    (void)pio.closeProject(slot);
    state.ResumeTiming();
  }
  reportPlainCopies(state, clock.perIteration(state));
}
BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMillisecond);

void BM_FindEverySection(benchmark::State& state) {
  KVTPIO pio;
  int slot = 0;
  (void)pio.openAndLoadProject(project(), 0, slot);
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
  WallClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path target = folder() / "compact.spp";
    fs::remove(target);
    KVTPIO pio;
    int slot = 0;
    (void)pio.openAndLoadProject(project(), 0, slot);
    state.ResumeTiming();
    clock.start();
    const int copy = pio.saveProjectAs(slot, target.string());
    clock.stop();
    state.PauseTiming();
    if (copy < 1) state.SkipWithError("compacted copy failed");
    (void)pio.closeProject(copy);
    state.ResumeTiming();
  }
  reportPlainCopies(state, clock.perIteration(state));
}
BENCHMARK(BM_CompactedCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same copy written in order into an archive stream: here a pipe whose
// far end a thread drains, as a document framework's archive would take it.
void BM_CompactedCopyToArchive(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    KVTPIO pio;
    int slot = 0;
    (void)pio.openAndLoadProject(project(), 0, slot);
    int ends[2];
    if (::pipe(ends) != 0) state.SkipWithError("no pipe");
    std::thread drain([fd = ends[0]] {
      static char buffer[1 << 16];
      while (::read(fd, buffer, sizeof buffer) > 0) {
      }
    });
    state.ResumeTiming();
    FileArchive archive(ends[1], {});
    const int copy = pio.saveProjectAs(slot, archive);
    ::close(ends[1]);
    drain.join();
    state.PauseTiming();
    ::close(ends[0]);
    if (copy < 1) state.SkipWithError("compacted copy into an archive failed");
    (void)pio.closeProject(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CompactedCopyToArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    (void)pio.openAndLoadProject(path, 2, slot);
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
