// The section editor's speed on a large section (1 MB, about 10,000 lines),
// offscreen: opening it into the window, one keystroke in the middle of it,
// the structure pass that follows edits, and saving it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <cstdlib>
#include <fstream>

#include "editor_window.h"
#include "section_edit.h"
#include "section_text_generator.h"
#include "translations.h"

using kvt::sectioneditor::EditorWindow;

namespace {

QString largeSection(QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("large.kvt"));
  const std::string text = kvt::bench::generateSection(7, 1 << 20);
  std::ofstream(path.toStdString(), std::ios::binary) << text;
  return path;
}

void BM_OpenLargeSection(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = largeSection(dir);
  for (auto _ : state) {
    EditorWindow w;
    benchmark::DoNotOptimize(w.openFile(path));
    state.counters["lines"] = w.edit()->document()->blockCount();
  }
}
BENCHMARK(BM_OpenLargeSection)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KeystrokeInLargeSection(benchmark::State& state) {
  QTemporaryDir dir;
  EditorWindow w;
  w.openFile(largeSection(dir));
  w.show();
  QApplication::processEvents();
  auto* e = w.edit();
  QTextCursor c(e->document()->findBlockByNumber(e->document()->blockCount() / 2));
  c.movePosition(QTextCursor::EndOfBlock);
  e->setTextCursor(c);
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(e, &press);
    // Layout and painting of what changed.
    e->viewport()->repaint();
    state.PauseTiming();
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(e, &back);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KeystrokeInLargeSection)->Unit(benchmark::kMillisecond);

void BM_StructurePassAfterEdits(benchmark::State& state) {
  QTemporaryDir dir;
  EditorWindow w;
  w.openFile(largeSection(dir));
  for (auto _ : state) w.reclassify();
}
BENCHMARK(BM_StructurePassAfterEdits)->Unit(benchmark::kMillisecond);

void BM_SaveLargeSection(benchmark::State& state) {
  QTemporaryDir dir;
  EditorWindow w;
  w.openFile(largeSection(dir));
  QTextCursor c(w.edit()->document()->findBlockByNumber(100));
  c.insertText(QStringLiteral("edited "));
  for (auto _ : state) benchmark::DoNotOptimize(w.save());
}
BENCHMARK(BM_SaveLargeSection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  kvt::sectioneditor::installTranslations(QStringLiteral("en"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
