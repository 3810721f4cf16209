// Writing the element tree: each element class lays itself out through the
// layout engine, and the section text line writer turns every finished line
// into a section-text line record.
#pragma once

#include <string>
#include <string_view>

#include "sgml/conversion_log.h"
#include "sgml/layout_engine.h"
#include "sgml/render_context.h"
#include "sgml/sgml_element.h"

namespace kvt::sgml {

class RecordSink;

// Appends each finished line to a section text: the character line with
// its level byte, and an attribute line when any of it is underlined.
class SectionTextWriter : public LineSink {
 public:
  explicit SectionTextWriter(std::string& out) : out_(out) {}
  void line(const Cell* cells, int count) override;
  // A line written byte for byte (the signature line).
  void rawLine(std::string_view bytes);

 private:
  std::string& out_;
};

// What the header of a section shows.
struct SectionHeading {
  std::string number;
  std::string identifier;
  std::string title;         // in the run's language
  std::string approvalDate;  // the text of `aprvldt`
  int levelCode = 0;
};

class ElementWriter {
 public:
  // `context` is the conversion's, shared by every writer of its tables and
  // renderings.
  ElementWriter(LayoutEngine& engine, int language, int filter, ConversionLog* log, RenderContext& context)
      : engine_(engine), language_(language), filter_(filter), log_(log), context_(context) {}

  // `outputTo` of every element class.
  void write(const Tag& t);
  // A whole section: signature, identifier and header lines, then its
  // PARTs and notes.
  void writeSection(const Tag& sectCon, const SectionHeading& heading, SectionTextWriter& sink);
  // The same section as structured records.
  void writeStructured(const Tag& sectCon, const SectionHeading& heading, RecordSink& records);

  // False when the visibility filter leaves the element out.
  bool visible(const Tag& t) const;

 private:
  void writeChildren(const Tag& t);
  void writePart(const Tag& t);
  void writeArticle(const Tag& t);
  void writeSubPara(const Tag& t);
  void writeNote(const Tag& t);
  void writeLanguageText(const Tag& t);
  void writeOptions(const Tag& t);
  void writeSubSuper(const Tag& t);
  void writeFraction(const Tag& t);
  void writeReference(const Tag& t);
  void writeList(const Tag& t);
  void directive(const std::string& text);
  void writeHeaderLines(const SectionHeading& heading);
  void note(const std::string& text);

  LayoutEngine& engine_;
  int language_;
  int filter_;
  ConversionLog* log_;
  RenderContext& context_;
  int openBlocks_ = 0;
  int listIndent_ = -1;
  const Tag* enclosing_ = nullptr;  // the paragraph being written
};

// A rendering into one line of text, for as long as it lives: a wide
// private layout of the context (nested renderings each get their own),
// cleared, and a writer of the language and filter into it.
class WideRendering {
 public:
  WideRendering(RenderContext& context, int language, int filter);
  ~WideRendering() { --context_.renderDepth; }
  WideRendering(const WideRendering&) = delete;
  WideRendering& operator=(const WideRendering&) = delete;

  ElementWriter& writer() { return writer_; }
  LayoutEngine& engine() { return layout_.engine; }
  // Ends the pending paragraph; the text collected so far.
  const std::string& finish();

 private:
  RenderContext& context_;
  WideLayout& layout_;
  ElementWriter writer_;
};

// An element rendered in a language to one line of text.
std::string renderElement(const Tag& t, int language, RenderContext& context);

// The number text of a paragraph ("1.3.2"; "GENERAL", ... at depth 0).
std::string numberText(const Tag& t);

// The date the header shows for a converted approval date, and the notes a
// date that is not 10 characters long gives.
std::string headerDate(std::string_view converted, ConversionLog* log);

}  // namespace kvt::sgml
