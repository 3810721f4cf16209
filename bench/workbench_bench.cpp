// The workbench offscreen: from the application object's start to the main
// window shown, and opening a project of 1024 versions into its window
// (beside the store's own open and load of the same file, so that the
// difference is what the window adds).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <cstdlib>
#include <filesystem>

#include "app/application.h"
#include "gui/main_window.h"
#include "gui/qt_user_interface.h"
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
