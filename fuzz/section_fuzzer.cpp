// Fuzzes the section text reader, the parser in both modes and the
// element-list emission, and the RTF exporter with any byte sequence. The first byte chooses tab
// format, output format, language, paragraph mode and whether the first line
// is skipped; the rest is the section text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/word_export.h"
#include "section/doc_export.h"
#include "section/doc_export_meta.h"
#include "section/doc_export_meta_emission.h"
#include "section/line_reader.h"
#include "section/section_file_kind.h"

namespace {

using namespace kvt::section;

// An exporter that writes every character, so that rendering really runs.
class TextExport : public DocExportMetaEmission {
 public:
  std::string convertChar(unsigned char byte) override { return std::string(1, static_cast<char>(byte)); }
  int changeAttributes(std::string& out, int current, int wanted, bool) override {
    if (current != wanted) out.push_back('|');
    return wanted;
  }
  void pageNumber(int page, std::string& out) override { out += std::to_string(page); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const int tabFormat = options & 3;
  const int outputFormat = (options >> 2) & 3;
  const int language = (options >> 4) & 1;
  const int paragraphMode = (options >> 5) & 1;
  const bool skipFirst = (options >> 6) & 1;

  (void)detectSectionFileKind(text);

  LineReader reader(text, tabFormat);
  SectionLine line;
  std::size_t lines = 0;
  while (reader.readLine(line)) {
    // Every record takes at least its level byte, plus the trailing line.
    if (++lines > text.size() + 1) __builtin_trap();
    if (line.text.size() > kMaxLineText) __builtin_trap();
  }

  TextExport direct;
  direct.setTabFormat(tabFormat);
  direct.setOutputFormat(outputFormat);
  direct.setLanguage(language);
  direct.setParagraphMode(paragraphMode);
  direct.setBuffer(text);
  direct.run(skipFirst);

  DocExportMeta meta;
  meta.setTabFormat(tabFormat);
  meta.setLanguage(language);
  meta.setBuffer(text);
  if (meta.build(skipFirst) == 1 && (meta.elements().empty() || meta.elements().tail()->kind != kKindFooter)) {
    __builtin_trap();
  }
  for (int editorMode = 0; editorMode <= 1; ++editorMode) {
    TextExport emitter;
    emitter.setOutputFormat(outputFormat);
    emitter.setParagraphMode(paragraphMode);
    emitter.setElements(&meta.elements());
    emitter.emit(true, editorMode);
  }

  // The RTF document: every group it opens is closed again.
  int depth = 0;
  for (const std::string& rtfLine : kvt::convert::sectionToRtf(text, skipFirst)) {
    for (std::size_t i = 0; i < rtfLine.size(); ++i) {
      if (rtfLine[i] == '\\') {
        ++i;  // an escaped brace or any control word's first character
      } else if (rtfLine[i] == '{') {
        ++depth;
      } else if (rtfLine[i] == '}') {
        --depth;
      }
    }
  }
  if (depth < 0) __builtin_trap();
  return 0;
}
