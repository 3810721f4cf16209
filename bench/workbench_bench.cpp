// The workbench offscreen: from the application object's start to the main
// window shown, and opening a project of 1024 versions into its window
// (beside the store's own open and load of the same file, so that the
// difference is what the window adds). Then the project window's section
// list and division tree on a project of 1024 versions in chains (256
// sections, each a master and three saves, all listed): the fill and sort
// of the rules alone, the window's refresh (models, sort proxy, tree), and
// the memory the window holds for that project above an empty one.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiArea>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "app/pfilz_ozadeds.h"
#include "gui/main_window.h"
#include "gui/project_window.h"
#include "gui/qt_user_interface.h"
#include "project_builder.h"
#include "store/kvtpio.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("kvt-workbench-bench-" + std::to_string(::getpid()));
    fs::create_directories(d / "config");
    return d;
  }();
  return dir;
}

const std::string& project() {
  static const std::string path = [] {
    const fs::path p = folder() / "project1024.spp";
    kvt::store::KVTPIO pio;
    const int slot = pio.createProject(3, false, 1, p.string());
    const std::string text(2048, 'x');
    for (int i = 0; i < 1024; ++i) {
      kvt::store::SectionInfo info;
      info.number = std::to_string(10000 + i);
      info.title = "Section " + std::to_string(i);
      (void)pio.addSectionBuffer(slot, info, text, "section.spd");
    }
    (void)pio.saveAndCloseProject(slot);
    return p.string();
  }();
  return path;
}

void BM_StartToMainWindowShown(benchmark::State& state) {
  for (auto _ : state) {
    kvt::gui::QtUserInterface ui;
    kvt::app::Application app(ui);
    app.start({});
    kvt::gui::MainWindow window(app, ui);
    window.restorePlacement();
    window.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.isVisible());
    state.PauseTiming();
    window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToMainWindowShown)->Unit(benchmark::kMillisecond);

void BM_StoreOpenAndLoad1024(benchmark::State& state) {
  kvt::store::KVTPIO pio;
  const std::string& path = project();
  for (auto _ : state) {
    int slot = 0;
    benchmark::DoNotOptimize(pio.openAndLoadProject(path, 2, slot));
    state.PauseTiming();
    (void)pio.closeProject(slot);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreOpenAndLoad1024)->Unit(benchmark::kMillisecond);

void BM_OpenProject1024IntoItsWindow(benchmark::State& state) {
  kvt::gui::QtUserInterface ui;
  kvt::app::Application app(ui);
  app.start({});
  kvt::gui::MainWindow window(app, ui);
  window.show();
  QCoreApplication::processEvents();
  const std::string& path = project();
  for (auto _ : state) {
    kvt::app::CKVT2000Prj* doc = app.openProjectFile(path);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(doc);
    state.PauseTiming();
    if (doc == nullptr || window.mdiArea()->subWindowList().size() != 1) {
      state.SkipWithError("not opened");
      break;
    }
    (void)app.documents().closeProject(doc);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenProject1024IntoItsWindow)->Unit(benchmark::kMillisecond);

// 256 sections of four versions each: a master and three saves, every
// version but the newest removed (listed with ViewRetiredSections on).
const std::string& chainedProject() {
  static const std::string path = [] {
    const fs::path p = folder() / "chains1024.spp";
    std::vector<kvt::testing::VersionSpec> versions;
    const std::string text = kvt::testing::sectionBody("00000", std::vector<std::string>(20, ".1   Paragraph text."));
    for (int s = 0; s < 256; ++s) {
      const std::string number = std::to_string(10000 + s * 37 % 90000);
      for (int v = 0; v < 4; ++v) {
        kvt::testing::VersionSpec spec;
        spec.number = number;
        spec.title = "Section title " + std::to_string(s);
        spec.status = v == 0 ? kvt::store::kStatusMaster : kvt::store::kStatusEdited;
        spec.previous = v == 0 ? -1 : static_cast<int>(versions.size()) - 1;
        spec.removed = v < 3;
        spec.date = "2026/12/" + std::to_string(10 + v);
        spec.time = "0" + std::to_string(v) + ":00:00";
        spec.pages = static_cast<std::uint8_t>((s * 7 + v) % 40);
        spec.text = text;
        versions.push_back(spec);
      }
    }
    (void)kvt::testing::writeProject(p.string(), "Benchmark", versions);
    return p.string();
  }();
  return path;
}

void BM_FillAndSortRules1024(benchmark::State& state) {
  kvt::gui::QtUserInterface ui;
  kvt::store::KVTPIO pio;
  int slot = 0;
  if (pio.openAndLoadProject(chainedProject(), 2, slot) != 0) {
    state.SkipWithError("not opened");
    return;
  }
  kvt::app::SystemSettings settings;
  settings.setFlag(kvt::app::Setting::ViewRetiredSections, true);
  kvt::app::PFilzOzadeds lists(pio, settings, ui);
  lists.setSlot(slot);
  for (auto _ : state) {
    lists.Refresh(kvt::app::kColPages);
    benchmark::DoNotOptimize(lists.sortedRows());
  }
  state.counters["rows"] = static_cast<double>(lists.rows().size());
  state.counters["tree_items"] = static_cast<double>(lists.treeNodes().size());
  (void)pio.closeProject(slot);
}
BENCHMARK(BM_FillAndSortRules1024)->Unit(benchmark::kMillisecond);

// Opens a project (a new, empty one for an empty path) into the main
// window, maximised and painted once; its project window.
kvt::gui::ProjectWindow* openShown(kvt::app::Application& app, kvt::gui::MainWindow& window, const std::string& path) {
  kvt::app::CKVT2000Prj* doc = path.empty() ? app.documents().newProject() : app.openProjectFile(path);
  QCoreApplication::processEvents();
  kvt::gui::ProjectWindow* w = window.windowOf(doc);
  if (w != nullptr) {
    w->showMaximized();
    QCoreApplication::processEvents();
    (void)window.grab();
  }
  return w;
}

void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ::malloc_trim(0);
}

void BM_ProjectWindowRefresh1024(benchmark::State& state) {
  kvt::gui::QtUserInterface ui;
  kvt::app::Application app(ui);
  app.start({});
  app.settings().setFlag(kvt::app::Setting::ViewRetiredSections, true);
  kvt::gui::MainWindow window(app, ui);
  window.resize(1600, 1000);
  window.show();
  kvt::gui::ProjectWindow* w = openShown(app, window, chainedProject());
  if (w == nullptr) {
    state.SkipWithError("not opened");
    return;
  }
  for (auto _ : state) {
    w->refresh(kvt::app::kColPages);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = w->sectionCount();
  (void)app.documents().closeAll();
  settle();
}
BENCHMARK(BM_ProjectWindowRefresh1024)->Unit(benchmark::kMillisecond);

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
double heapMb() { return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The memory a shown project window of 1024 versions holds above a shown
// window of an empty project: heap in use and resident size. The store's
// own records of the project are part of it.
void BM_ProjectWindowMemory1024(benchmark::State& state) {
  for (auto _ : state) {
    kvt::gui::QtUserInterface ui;
    kvt::app::Application app(ui);
    app.start({});
    app.settings().setFlag(kvt::app::Setting::ViewRetiredSections, true);
    kvt::gui::MainWindow window(app, ui);
    window.resize(1600, 1000);
    window.show();
    // Once with the full project first, so that fonts, icons and styles
    // are loaded for both measurements.
    openShown(app, window, chainedProject());
    (void)app.documents().closeAll();
    settle();

    openShown(app, window, {});
    settle();
    const double heapEmpty = heapMb();
    const double rssEmpty = residentMb();
    (void)app.documents().closeAll();
    settle();
    kvt::gui::ProjectWindow* full = openShown(app, window, chainedProject());
    settle();
    state.counters["rows"] = full != nullptr ? full->sectionCount() : 0;
    state.counters["heap_MB_above_empty"] = heapMb() - heapEmpty;
    state.counters["rss_MB_above_empty"] = residentMb() - rssEmpty;
    (void)app.documents().closeAll();
    settle();
  }
}
BENCHMARK(BM_ProjectWindowMemory1024)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("KVT_CONFIG_HOME", (folder() / "config").c_str(), 1);
  ::setenv("TMP", folder().c_str(), 1);
  QApplication qapp(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(folder(), ec);
  return 0;
}
