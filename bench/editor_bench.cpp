// The section editor's speed on a large section (1 MB, about 10,000 lines),
// offscreen: opening it into the window, one keystroke in the middle of it,
// the structure pass that follows edits, saving it, and each operation on
// the whole section: its plan, its preview dialog and applying it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <cstdlib>
#include <fstream>

#include "change_preview.h"
#include "drop_notes.h"
#include "drop_options_dialog.h"
#include "editor_window.h"
#include "global_replace.h"
#include "reformat.h"
#include "renumber.h"
#include "separate.h"
#include "standards_check.h"
#include "section_edit.h"
#include "section_highlighter.h"
#include "spelling.h"
#include "spelling_dialog.h"
#include "section_text_generator.h"
#include "text_bridge.h"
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
  state.counters["spelling_marks"] = w.highlighter()->spellingOn() ? 1 : 0;  // on once the window is up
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

// One operation as the window runs it: the lines of the text, the plan,
// the preview filled with the changes, and the edits applied as one undo
// step (undone again outside the timing).
template <typename Plan>
void runOperation(benchmark::State& state, Plan plan) {
  QTemporaryDir dir;
  EditorWindow w;
  w.openFile(largeSection(dir));
  auto* doc = w.edit()->document();
  for (auto _ : state) {
    std::vector<kvt::sectioneditor::EditLine> lines;
    kvt::sectioneditor::linesOfDocument(*doc, lines);
    const std::vector<kvt::sectioneditor::LineEdit> edits = plan(w, lines);
    {
      kvt::sectioneditor::ChangePreviewDialog preview(&w, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), lines, edits);
      benchmark::DoNotOptimize(preview.list()->count());
    }
    kvt::sectioneditor::applyEditsToDocument(*doc, edits);
    state.counters["edits"] = static_cast<double>(edits.size());
    state.PauseTiming();
    doc->undo();
    state.ResumeTiming();
  }
}

void BM_DropSpecNotes(benchmark::State& state) {
  runOperation(state, [](EditorWindow& w, const std::vector<kvt::sectioneditor::EditLine>& lines) {
    return kvt::sectioneditor::planDropSpecNotes(lines, w.model().tabFormat(), w.model().french()).edits;
  });
}
BENCHMARK(BM_DropSpecNotes)->Unit(benchmark::kMillisecond);

// The large section with a standard cited wherever "the" stood between
// words, in editions old and current and in standards unknown to the list:
// tens of thousands of references. The plan, the preview with the edits and
// the list of findings, and the update applied.
void BM_StandardsCheck(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("standards.kvt"));
  std::string text = kvt::bench::generateSection(7, 1 << 20);
  const std::string cites[] = {"CSA A23.1-04", "ASTM C90-22", "CSA Z999-01"};
  int k = 0;
  for (std::size_t at = text.find(" the "); at != std::string::npos; at = text.find(" the ", at + 1)) {
    const std::string& c = cites[k++ % 3];
    text.replace(at + 1, 3, c);
  }
  std::ofstream(path.toStdString(), std::ios::binary) << text;
  EditorWindow w;
  w.openFile(path);
  QFile list(w.editionsFile());
  list.open(QIODevice::ReadOnly);
  const QByteArray bytes = list.readAll();
  kvt::sectioneditor::EditionsTable table;
  std::string error;
  table.read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error);
  auto* doc = w.edit()->document();
  for (auto _ : state) {
    std::vector<kvt::sectioneditor::EditLine> lines;
    kvt::sectioneditor::linesOfDocument(*doc, lines);
    const auto plan = kvt::sectioneditor::planStandardsCheck(lines, w.model().tabFormat(), w.model().french(), table);
    QStringList remarks;
    for (const auto& r : plan.references) {
      if (r.status != kvt::sectioneditor::StandardStatus::kCurrent) {
        remarks << QString("%1  %2: %3").arg(r.line + 1, 5).arg(QString::fromStdString(r.text), QString::fromStdString(r.current));
      }
    }
    {
      kvt::sectioneditor::ChangePreviewDialog preview(&w, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), lines,
                                                      plan.edits, QStringLiteral("x"), remarks);
      benchmark::DoNotOptimize(preview.list()->count());
    }
    kvt::sectioneditor::applyEditsToDocument(*doc, plan.edits);
    state.counters["references"] = static_cast<double>(plan.references.size());
    state.counters["edits"] = static_cast<double>(plan.edits.size());
    state.PauseTiming();
    doc->undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StandardsCheck)->Unit(benchmark::kMillisecond);

// Every option field removed with "Remove the Rest", through the dialog
// itself (a row and a choice box per field).
void BM_DropOptions(benchmark::State& state) {
  QTemporaryDir dir;
  EditorWindow w;
  w.openFile(largeSection(dir));
  auto* doc = w.edit()->document();
  for (auto _ : state) {
    std::vector<kvt::sectioneditor::EditLine> lines;
    kvt::sectioneditor::linesOfDocument(*doc, lines);
    std::vector<kvt::sectioneditor::LineEdit> edits;
    {
      kvt::sectioneditor::DropOptionsDialog dialog(&w, lines, kvt::sectioneditor::findOptionFields(lines));
      dialog.removeUnchosen();
      edits = dialog.edits();
      state.counters["fields"] = static_cast<double>(dialog.fields().size());
    }
    kvt::sectioneditor::applyEditsToDocument(*doc, edits);
    state.PauseTiming();
    doc->undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DropOptions)->Unit(benchmark::kMillisecond);

// A common word, any case, whole words: thousands of lines change.
void BM_GlobalReplace(benchmark::State& state) {
  runOperation(state, [](EditorWindow& w, const std::vector<kvt::sectioneditor::EditLine>& lines) {
    kvt::sectioneditor::ReplaceOptions o;
    o.find = "the";
    o.replacement = "THE";
    o.wholeWords = true;
    return kvt::sectioneditor::planGlobalReplace(lines, w.model().tabFormat(), o).edits;
  });
}
BENCHMARK(BM_GlobalReplace)->Unit(benchmark::kMillisecond);

// The generated section is numbered as its generator chose: some 2,500
// lines get new numbers.
void BM_Renumber(benchmark::State& state) {
  runOperation(state, [](EditorWindow& w, const std::vector<kvt::sectioneditor::EditLine>& lines) {
    return kvt::sectioneditor::planRenumber(lines, w.model().tabFormat(), w.model().french()).edits;
  });
}
BENCHMARK(BM_Renumber)->Unit(benchmark::kMillisecond);

void BM_Reformat(benchmark::State& state) {
  runOperation(state, [](EditorWindow& w, const std::vector<kvt::sectioneditor::EditLine>& lines) {
    return kvt::sectioneditor::planReformat(lines, w.model().tabFormat(), w.model().french(), w.model().lineColumns()).edits;
  });
}
BENCHMARK(BM_Reformat)->Unit(benchmark::kMillisecond);

void BM_SeparateTitles(benchmark::State& state) {
  runOperation(state, [](EditorWindow& w, const std::vector<kvt::sectioneditor::EditLine>& lines) {
    return kvt::sectioneditor::planSeparate(lines, w.model().tabFormat(), w.model().french(), true).edits;
  });
}
BENCHMARK(BM_SeparateTitles)->Unit(benchmark::kMillisecond);

// Unseparate over a section whose titles were separated first.
void BM_UnseparateTitles(benchmark::State& state) {
  QTemporaryDir dir;
  EditorWindow w;
  w.openFile(largeSection(dir));
  auto* doc = w.edit()->document();
  std::vector<kvt::sectioneditor::EditLine> lines;
  kvt::sectioneditor::linesOfDocument(*doc, lines);
  kvt::sectioneditor::applyEditsToDocument(*doc, kvt::sectioneditor::planSeparate(lines, w.model().tabFormat(), false, true).edits);
  for (auto _ : state) {
    kvt::sectioneditor::linesOfDocument(*doc, lines);
    const auto plan = kvt::sectioneditor::planUnseparate(lines, w.model().tabFormat(), w.model().french());
    {
      kvt::sectioneditor::ChangePreviewDialog preview(&w, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), lines, plan.edits);
      benchmark::DoNotOptimize(preview.list()->count());
    }
    kvt::sectioneditor::applyEditsToDocument(*doc, plan.edits);
    state.counters["edits"] = static_cast<double>(plan.edits.size());
    state.PauseTiming();
    doc->undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UnseparateTitles)->Unit(benchmark::kMillisecond);

// A full spelling check as F7 runs it: the dictionary opened afresh, the
// lines of the text classified, every word looked up, and the dialog
// showing the first word with its suggestions.
// Every 40th word of five letters or more is misspelt (two letters swapped).
QString misspeltSection(QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("misspelt.kvt"));
  std::string text = kvt::bench::generateSection(7, 1 << 20);
  auto letter = [](char c) { return (c >= 'a' && c <= 'z'); };
  int n = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i;
    while (j < text.size() && letter(text[j])) ++j;
    if (j - i >= 5 && ++n % 40 == 0) std::swap(text[i + 1], text[i + 2]);
    i = j == i ? i + 1 : j;
  }
  std::ofstream(path.toStdString(), std::ios::binary) << text;
  return path;
}

void BM_SpellingFullCheck(benchmark::State& state) {
  QTemporaryDir dir;
  qputenv("KVT_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
  EditorWindow w;
  w.setSpellingMarks(false);
  w.openFile(misspeltSection(dir));
  auto* doc = w.edit()->document();
  for (auto _ : state) {
    kvt::sectioneditor::SpellChecker checker;
    checker.open(w.model().french(), kvt::sectioneditor::personalDictionaryPath(w.model().french()));
    std::vector<kvt::sectioneditor::EditLine> lines;
    kvt::sectioneditor::linesOfDocument(*doc, lines);
    const auto infos = kvt::sectioneditor::classifyLines(lines, w.model().tabFormat(), w.model().french());
    std::set<std::string> ignored;
    auto plan = kvt::sectioneditor::planSpelling(lines, infos, checker, ignored);
    state.counters["words"] = plan.checked;
    state.counters["unknown"] = static_cast<double>(plan.words.size());
    state.counters["distinct"] = plan.distinct;
    kvt::sectioneditor::SpellingDialog dialog(&w, w.edit(), checker, ignored, std::move(plan), {});
    benchmark::DoNotOptimize(dialog.currentWord());
  }
}
BENCHMARK(BM_SpellingFullCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

// The marks put on the whole section (when it opens, and after Add to
// Dictionary or Ignore All).
void BM_SpellingMarksWholeSection(benchmark::State& state) {
  QTemporaryDir dir;
  qputenv("KVT_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
  EditorWindow w;
  w.setSpellingMarks(false);
  w.openFile(misspeltSection(dir));
  kvt::sectioneditor::SpellChecker* checker = w.spellChecker();
  auto* highlighter = w.highlighter();
  for (auto _ : state) highlighter->setSpelling(checker, &w.ignoredWords(), w.edit());
}
BENCHMARK(BM_SpellingMarksWholeSection)->Unit(benchmark::kMillisecond)->Iterations(5);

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
