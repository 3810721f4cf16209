// `SGMLParser`: the master SGML converter. One object serves the whole
// program: it reads a master document (from a file or from memory) as a
// stream of events, builds each section into an element tree and writes it
// as section text, or reads the description of one section for its header.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sgml/conversion_log.h"
#include "sgml/render_context.h"
#include "sgml/sgml_element.h"
#include "sgml/standards.h"
#include "sgml/tag_servr.h"
#include "sgml/tag_table.h"

namespace kvt::sgml {

// The description of the last section read.
struct MasterSectionInfo {
  std::string titleEnglish;  // at most 240 characters
  std::string titleFrench;
  std::string number;        // 5 characters, trailing blanks removed
  std::string identifier;    // first 8 characters of the section's first attribute
  std::string approvalDate;  // converted, at most 10 characters
};

// Turns the entity references left in text into characters (the entity
// table unless another converter is set).
class EntityConverter {
 public:
  virtual ~EntityConverter() = default;
  virtual void convert(std::string_view text, std::string& out) = 0;
};

// The structured form of a section, for the word-processor path: records
// of a type and a text; a call without record and text closes an element.
enum StructuredRecord : int {
  kRecordPart = 2,
  kRecordParagraph = 3,
  kRecordIdentifier = 6,
  kRecordMasterName = 7,
  kRecordTitle = 8,
  kRecordNumber = 9,
  kRecordDate = 10,
  kRecordPage = 11,
};
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // `type` 0 means no record: a piece of content, or with empty text the
  // close of the current element.
  virtual void record(int type, std::string_view text, bool flag) = 0;
};

// A converted section: its description and where its text stands in the
// output.
struct ConvertedSection {
  std::string number;
  std::string identifier;
  std::string titleEnglish;
  std::string titleFrench;
  std::string approvalDate;  // converted
  std::size_t offset = 0;
  std::size_t length = 0;
  SectionCitations citations;  // the standards and section references it cites
  SectionCounts counts;        // its paragraphs, options and notes by visibility
};

class SGMLParser {
 public:
  SGMLParser();
  ~SGMLParser();
  SGMLParser(const SGMLParser&) = delete;
  SGMLParser& operator=(const SGMLParser&) = delete;

  // File mode for the next header read.
  void setFile(const std::string& path);
  // Memory mode: the next run reads these bytes (not copied). Relative
  // entity paths are looked up in `baseFolder`.
  void setBuffer(std::string_view data, std::string baseFolder = {});
  // Reads the first section found at `offset` (taken modulo 65,536) of the
  // file, or at the start of the buffer, into the section description.
  void readSectionInfoAt(unsigned offset);
  void readSectionInfo();
  // Converts every section of the buffer into section text appended to
  // `output`; returns the number of bytes written. With `records`, writes
  // the structured form to it instead.
  std::size_t convertBuffer(int language, std::string& output, int filter = kFilterNone,
                            RecordSink* records = nullptr);

  // Called with each section as soon as it is written; the section's text
  // is then dropped from the output, so that a document of any size is
  // converted in the memory of one section.
  using SectionCallback = std::function<void(const ConvertedSection& section, std::string_view text)>;
  void setSectionCallback(SectionCallback callback) { sectionCallback_ = std::move(callback); }

  const MasterSectionInfo& sectionInfo() const { return info_; }
  const std::vector<ConvertedSection>& convertedSections() const { return converted_; }
  ConversionLog& log() { return log_; }
  void setEntityConverter(EntityConverter* converter) { entities_ = converter; }
  // Replaces the standards recognition that looks at every input line.
  void setLineHook(LineHook* hook) { servr_.setLineHook(hook); }

  // ---- Events, for the element builders ------------------------------------
  // Opens the selected input for reading events directly (and closes it).
  void beginEvents(int language);
  void endEvents();
  // Attributes of the last start tag.
  const std::vector<Attribute>& attributes() const { return attrs_; }
  // kind 1 start tag (with its number), 0 end tag; false at the end.
  bool nextEvent(int& kind, int& number);
  void pushBack() { pushedBack_ = true; }
  void clearText();
  std::string takeText();
  const TagTable& tags() const { return tags_; }

  // An element rendered to one line of text in a language.
  std::string render(const Tag& t, int language);

 private:
  void resetRun(int language);
  // What an element knows before its content is read.
  struct Seed {
    std::vector<int> path;
    int partNumber = 0;
    int noteKind = 0;
  };
  std::unique_ptr<Tag> build(int number, const std::string& name, ElementClass cls, const Tag* parent, int depth,
                             Seed* seed = nullptr);
  // Elements are taken from, and whole trees given back to, a list of
  // spare ones: a section's tree is built again and again in the same
  // memory rather than allocated and freed element by element.
  std::unique_ptr<Tag> newTag();
  void recycle(std::unique_ptr<Tag> tree);
  void buildHeader(Tag& major);
  void addParagraphChild(Tag& parent, std::unique_ptr<Tag> child, int& ordinal);
  // Counts a finished element of the section in the count table.
  void count(const Tag& t);
  void describe(const Tag& major);
  void runLoop(bool describeOnly, int language, std::string* output, int filter, RecordSink* records);
  std::string approvalDateFromStart(int language);

  ConversionLog log_;
  TagServr servr_{log_};
  TagTable tags_;
  EntityConverter* entities_ = nullptr;  // another converter, for tests
  std::unique_ptr<EntityConverter> entityTable_;

  std::string file_;
  std::string fileBytes_;  // a file being read in file mode
  std::string_view buffer_;
  std::string baseFolder_;
  bool fileMode_ = false;

  std::string text_;  // the element text buffer
  std::vector<Attribute> attrs_;
  std::string lastName_;
  int lastKind_ = 0;
  int lastNumber_ = 0;
  bool pushedBack_ = false;
  bool emptyEndDue_ = false;
  bool afterEmpty_ = false;
  std::string emptyName_;
  int emptyNumber_ = 0;
  int language_ = 0;

  MasterSectionInfo info_;
  std::vector<ConvertedSection> converted_;
  std::unique_ptr<StandardsRecognizer> standards_;
  SectionCitations citations_;  // of the section being built
  SectionCounts counts_;        // of the section being built
  int visibility_ = 0;          // of the element being built: 0 both, kFilterPrivate, kFilterPublic
  bool inSection_ = false;
  int languageContext_ = -1;    // the `eng` (0) or `fr` (1) element being built
  SectionCallback sectionCallback_;
  RenderContext renderContext_;  // what the element writers of a run share
  std::vector<std::unique_ptr<Tag>> spare_;
};

// The converted approval date of an `aprvldt` text: the issue date of the
// master update that carries it. `logLine` receives the note for the log.
std::string convertApprovalDate(std::string_view date, std::string* logLine = nullptr);

}  // namespace kvt::sgml
