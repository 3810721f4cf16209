// `TagServr`: the tokenizer of master SGML documents. It reads the document
// (from a file or from memory) and the entity files it references, up to
// three inputs deep, and delivers one tag at a time with the text read
// before it and the tag's attributes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sgml/conversion_log.h"

namespace kvt::sgml {

struct Attribute {
  std::string name;
  std::string value;
};

// Gives a line hook the next line of the input, appended after a line
// break, when it needs to see more; false at the end of the input.
class MoreLines {
 public:
  virtual ~MoreLines() = default;
  virtual bool appendNext(std::string& line) = 0;
};

// Looks at every input line before it is read, while automatic standards
// recognition is not suspended, and may rewrite it (inserting markup). The
// positions of the start tags it inserted come back through `inserted`, so
// that the reader does not take them for references written by hand.
class LineHook {
 public:
  virtual ~LineHook() = default;
  virtual void onLine(std::string& line, int level, MoreLines& more, std::vector<std::size_t>& inserted) = 0;
};

enum TagKind : int { kStartTag = 0, kEndTag = 1, kComment = 2 };

class TagServr {
 public:
  static constexpr int kMaxLevels = 3;
  static constexpr std::size_t kMaxNameLength = 41;

  explicit TagServr(ConversionLog& log) : log_(log) {}

  // Level 1 from memory (not copied: the bytes must outlive the run) or
  // from a file; `baseFolder` is where relative entity paths are looked up
  // for a document in memory. Entity declarations are discarded.
  void openMemory(std::string_view data, std::string baseFolder = {});
  bool openFile(const std::string& path);
  void close();

  // Reads up to and including the next tag: 1 with its kind and name, 0 at
  // the end of the input or after a read error.
  int getTag(TagKind& kind, std::string& name);

  // Text read since the last tag (line breaks as single spaces).
  std::string& pendingText() { return pending_; }
  std::vector<Attribute>& attributes() { return attributes_; }
  const std::unordered_map<std::string, std::string>& entityMap() const { return entityMap_; }
  const std::string& doctypeName() const { return doctype_; }
  int level() const { return static_cast<int>(levels_.size()); }
  // True once a read error ended the run.
  bool failed() const { return failed_; }

  void setLineHook(LineHook* hook) { hook_ = hook; }
  bool standardsSuspended() const { return suspended_; }

  // Opens an entity file as a new level; false (after a log line) when the
  // level limit is reached or the file cannot be opened.
  bool Push(const std::string& path);
  // Closes the current level (above 1) at its end.
  void Pop();

 private:
  struct Level {
    std::unique_ptr<std::string> storage;  // a file's bytes (held still for `data`)
    std::string_view data; // what is read
    std::size_t offset = 0;
    std::string folder;    // where relative entity paths are looked up
    std::string path;
    std::string line;      // the current line, without its line end
    std::vector<std::size_t> inserted;  // start tags a line hook put into it
    std::size_t pos = 0;
    bool hasLine = false;
    bool lineEndPending = false;
  };

  // Loads the next line of the current level; false at its end.
  bool loadLine();
  // True when the '<' just read starts a tag.
  bool tagStarts();
  // The next character of the input: a line end comes as '\n'; false at the
  // end of the current level.
  bool next(char& c);
  bool peek(char& c);
  void addText(char c);
  bool fastTag(TagKind& kind, std::string& name);
  void parseTag(TagKind& kind, std::string& name);
  void noteManualStandard();
  // True when the tag starting at `at` of the current line was inserted.
  bool insertedAt(std::size_t at) const;
  void parseAttributes();
  void skipToTagEnd();
  void parseDoctype();
  void parseEntityDeclaration();
  bool takeEntityReference();
  std::string readWord();
  void skipSpace();

  ConversionLog& log_;
  std::vector<Level> levels_;
  std::string pending_;
  std::vector<Attribute> attributes_;
  std::unordered_map<std::string, std::string> entityMap_;
  std::string doctype_;
  LineHook* hook_ = nullptr;
  bool suspended_ = false;
  bool failed_ = false;
};

}  // namespace kvt::sgml
