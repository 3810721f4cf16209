#include "sgml/sgml_parser.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "section/ascii_case.h"
#include "sgml/entity_table.h"
#include "sgml/sgml_output.h"

namespace kvt::sgml {
namespace {

// Elements nest at most this deep; deeper content is read and dropped, so
// that a hostile document cannot exhaust the stack.
constexpr int kMaxNesting = 200;

using section::equalsNoCase;

// Strips blanks only; tabs and line breaks at the ends stay.
std::string trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// A header title: no blanks at either end, runs of blanks as one, no glue
// at the end.
std::string headerTitle(std::string_view s) {
  std::string out;
  for (const char c : s) {
    // An empty result counts as if a blank came before, which removes leading blanks with the same
    // test: "  A  B" becomes "A B". The final loop takes blanks and 0xB6 in any mixture; its cast
    // is needed because plain char may be signed and would then not compare equal to 0xB6.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && (out.back() == ' ' || static_cast<unsigned char>(out.back()) == 0xB6)) out.pop_back();
  return out;
}

// All text of an element and its children, as written.
void collectText(const Tag& t, std::string& out) {
  // Depth first, in document order and without separators. No language is filtered out, so text
  // under both `eng` and `fr` elements ends up in the result.
  for (const Child& c : t.children) {
    if (c.element) {
      collectText(*c.element, out);
    } else {
      out += c.text;
    }
  }
}

// The class of an element whose parent gives it no special role. The range tests rely on the list
// tags having consecutive numbers, so a tag inserted between them joins the range.
ElementClass commonClass(int number) {
  if (number >= kTagOl && number <= kTagNl) return ElementClass::kUlst;
  if (number >= kTagDl && number <= kTagVarl) return ElementClass::kDlst;
  switch (number) {
    case kTagSectref:
    case kTagTermref:
    case kTagStandref:
    case kTagParentrf:
      return ElementClass::kRefph;
    case kTagEng:
    case kTagFr:
      return ElementClass::kEFText;
    case kTagSup:
    case kTagSub:
      return ElementClass::kSubSuper;
    case kTagFrac:
      return ElementClass::kFraction;
    case kTagAction:
      return ElementClass::kAction;
    case kTagEmpty:
      return ElementClass::kEmpty;
    case kTagOptions:
      return ElementClass::kOptions;
    case kTagGraphic:
      return ElementClass::kGraphic;
    default:
      return ElementClass::kTag;
  }
}

// Major elements are built from their header and revision status alone: `build` stops at the first
// other start tag and pushes it back for `runLoop`.
bool isMajor(ElementClass c) {
  return c == ElementClass::kSect || c == ElementClass::kDiv || c == ElementClass::kMMast ||
         c == ElementClass::kMSpec;
}

// `ok` tells only whether the file could be opened. An empty file gives true and an empty string.
std::string readFileBytes(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  if (ok) s << in.rdbuf();
  return std::move(s).str();
}

}  // namespace

// With duplicate names the first one wins. Null means the attribute is absent; one present without
// text gives a pointer to an empty string. The pointer lives as long as the tag's attribute list
// stays unchanged.
const std::string* Tag::attribute(std::string_view attributeName) const {
  for (const Attribute& a : attributes) {
    if (equalsNoCase(a.name, attributeName)) return &a.value;
  }
  return nullptr;
}

// Maps the year and month of a date to the closing date of its range. "2004-05-12" has the head
// "2004-05", which lies between "2004-04" and "2004-06", and gives "2004-06-30"; "2003-01-15"
// belongs to the range that starts in 2002 and gives "2002-12-31". Comparing as text works because
// year and month have fixed widths. A month in no range, such as 2003-05, returns the date
// unchanged with the other note; an empty date returns empty and leaves `logLine` untouched.
std::string convertApprovalDate(std::string_view date, std::string* logLine) {
  const std::string head(date.substr(0, 7));
  struct Range {
    const char* from;
    const char* to;
    const char* converted;
    const char* note;
  };
  static constexpr Range kRanges[] = {
      {"2004-01", "2004-03", "2004-03-31", "2004-01: approved on %s"},
      {"2004-04", "2004-06", "2004-06-30", "2004-02: approved on %s"},
      {"2004-07", "2004-09", "2004-09-30", "2004-03: approved on %s"},
      {"2004-10", "2004-12", "2004-12-31", "2004-04: approved on %s"},
      {"2003-11", "2003-12", "2003-12-31", "  2003-01: approved on %s"},
      {"2002-11", "2003-01", "2002-12-31", "    2002-01: approved on %s"},
      {"2001-11", "2002-01", "2001-12-31", "      2001-01: approved on %s"},
      {"2000-11", "2001-01", "2000-12-31", "      approved on %s"},
  };
  const std::string text(date);
  if (date.empty()) return {};
  for (const Range& r : kRanges) {
    if (head >= r.from && head <= r.to) {
      if (logLine) *logLine = format(r.note, text.c_str());
      return r.converted;
    }
  }
  if (logLine) *logLine = format("      outdated on %s", text.c_str());
  return text;
}

std::unique_ptr<Tag> SGMLParser::newTag() {
  if (spare_.empty()) return std::make_unique<Tag>();
  std::unique_ptr<Tag> t = std::move(spare_.back());
  spare_.pop_back();
  // A spare element was last touched a whole section ago: the next two are
  // fetched ahead, the one after next itself, the next its children.
  if (spare_.size() >= 2) {
    const char* const after = reinterpret_cast<const char*>(spare_[spare_.size() - 2].get());
    for (std::size_t at = 0; at < sizeof(Tag); at += 64) __builtin_prefetch(after + at, 1);
  }
  if (!spare_.empty() && !spare_.back()->children.empty()) {
    const char* const kids = reinterpret_cast<const char*>(spare_.back()->children.data());
    const std::size_t bytes = spare_.back()->children.size() * sizeof(Child);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(kids + at, 1);
  }
  // Made as new here, where its memory is about to be written anyway (a
  // field by field reset: a whole new Tag assigned over it cleared and
  // copied every byte of the record for each element).
  t->resetKeepingRoom();
  return t;
}

void SGMLParser::recycle(std::unique_ptr<Tag> tree) {
  if (!tree) return;
  // The tree is taken apart in the spare list itself, without recursion:
  // each element hands its child elements on (they are reset when taken).
  std::size_t i = spare_.size();
  spare_.push_back(std::move(tree));
  for (; i < spare_.size(); ++i) {
    for (Child& c : spare_[i]->children) {
      if (c.element) spare_.push_back(std::move(c.element));
    }
  }
}

// The entity table and the standards recogniser keep the address of `log_`, which is declared
// before them and therefore exists first and is destroyed last. Such pointers between members
// would go wrong in a copied object.
SGMLParser::SGMLParser()
    : entityTable_(std::make_unique<EntityTable>(&log_)), standards_(std::make_unique<StandardsRecognizer>(&log_)) {
  servr_.setLineHook(standards_.get());
}
SGMLParser::~SGMLParser() = default;

// Emptying the buffer also means that `convertBuffer` without records returns 0 until `setBuffer`
// is called again.
void SGMLParser::setFile(const std::string& path) {
  file_ = path;
  fileMode_ = true;
  buffer_ = {};
  info_ = MasterSectionInfo{};
}

// Only a view is kept: the caller's bytes must stay alive and unchanged until the runs that read
// them are over.
void SGMLParser::setBuffer(std::string_view data, std::string baseFolder) {
  buffer_ = data;
  baseFolder_ = std::move(baseFolder);
  fileMode_ = false;
  info_ = MasterSectionInfo{};
}

void SGMLParser::resetRun(int language) {
  language_ = language;
  log_.startRun(language);
  tags_ = TagTable();
  text_.clear();
  attrs_.clear();
  pushedBack_ = false;
  emptyEndDue_ = false;
  afterEmpty_ = false;
  converted_.clear();
  citations_.clear();
  counts_ = SectionCounts{};
  visibility_ = 0;
  inSection_ = false;
  languageContext_ = -1;
}

// Does nothing while an event is pushed back, since the attributes still belong to that event and
// are needed when it is delivered again.
void SGMLParser::clearText() {
  if (pushedBack_) return;
  text_.clear();
  attrs_.clear();
}

// A moved-from string has an unspecified value; the clear makes the buffer reliably empty for the
// next text.
std::string SGMLParser::takeText() {
  std::string t = std::move(text_);
  text_.clear();
  return t;
}

bool SGMLParser::nextEvent(int& kind, int& number) {
  if (pushedBack_) {
    pushedBack_ = false;
    kind = lastKind_;
    number = lastNumber_;
    return true;
  }
  if (emptyEndDue_) {
    // The end of an element that has no content, given without reading.
    emptyEndDue_ = false;
    afterEmpty_ = true;
    kind = lastKind_ = 0;
    number = lastNumber_ = emptyNumber_;
    lastName_ = emptyName_;
    return true;
  }
  TagKind tagKind = kStartTag;
  // The tag is read straight into the last name.
  std::string& name = lastName_;
  EntityConverter& entities = entities_ != nullptr ? *entities_ : *entityTable_;
  for (;;) {
    if (servr_.getTag(tagKind, name) == 0) {
      afterEmpty_ = false;
      return false;
    }
    if (tagKind == kComment) continue;
    std::string& pending = servr_.pendingText();
    if (!pending.empty()) {
      entities.convert(pending, text_);
      pending.clear();
    }
    if (afterEmpty_) {
      afterEmpty_ = false;
      // An end tag written for an element that has none is read and dropped.
      if (tagKind == kEndTag && name == emptyName_) continue;
    }
    break;
  }
  if (tagKind == kEndTag) {
    kind = lastKind_ = 0;
    number = lastNumber_ = 0;
    servr_.attributes().clear();
    return true;
  }
  for (Attribute& a : servr_.attributes()) attrs_.push_back(std::move(a));
  servr_.attributes().clear();
  bool empty = false;
  int n = tags_.lookup(name, empty);
  if (n < 0) {
    log_.note(format("WARNING: Tag '%.*s' not found in the tag array.", static_cast<int>(name.size()), name.c_str()),
              servr_.level());
    n = 0;
  }
  if (empty) {
    emptyEndDue_ = true;
    emptyName_ = name;
    emptyNumber_ = n;
  }
  kind = lastKind_ = 1;
  number = lastNumber_ = n;
  return true;
}

// Must be called directly after the start event of the header, while `lastName_` and `attrs_`
// still describe it. The title is rendered once per language; loose text between the header's
// elements goes to the log only.
void SGMLParser::buildHeader(Tag& major) {
  std::unique_ptr<Tag> header = build(kTagHeader, lastName_, ElementClass::kTag, &major, 1);
  for (const Child& c : header->children) {
    if (!c.element) {
      if (!trimmed(c.text).empty()) log_.note("header text: " + c.text, 1);
      continue;
    }
    const Tag& e = *c.element;
    if (e.number == kTagNo) {
      std::string number;
      collectText(e, number);
      major.sectionNumber = trimmed(number);
    } else if (e.number == kTagTitle) {
      major.titleEnglish = headerTitle(render(e, 0));
      major.titleFrench = headerTitle(render(e, 1));
    }
  }
}

namespace {

// An empty paragraph is dropped and leaves its number to the next.
bool droppedParagraph(const Tag& t) {
  return (t.cls == ElementClass::kPara || t.cls == ElementClass::kSubPara) && t.children.empty() &&
         t.paraTitleEnglish.empty() && t.paraTitleFrench.empty();
}

}  // namespace

void SGMLParser::count(const Tag& t) {
  int row = 0;
  switch (t.cls) {
    case ElementClass::kPara:
      row = kParagraphs;
      break;
    case ElementClass::kSubPara:
      row = kSubParagraphs;
      break;
    case ElementClass::kSpecNote:
      row = kSpecNotes;
      break;
    case ElementClass::kOptions:
      // Options stand in the text of each language: counted in the run's.
      if (languageContext_ >= 0 && languageContext_ != language_) return;
      row = kOptionFields;
      break;
    default:
      return;
  }
  if (droppedParagraph(t)) return;
  VisibilityCounts* cell = nullptr;
  if (t.partNumber >= 1 && t.partNumber <= 3) {
    cell = &counts_.parts[t.partNumber - 1][row];
  } else if (row == kSpecNotes) {
    cell = &counts_.introductionNotes;
  } else {
    return;  // outside the PARTs only the notes of the introduction count
  }
  ++(visibility_ == kFilterPrivate ? cell->privateOnly : visibility_ == kFilterPublic ? cell->publicOnly : cell->both);
}

void SGMLParser::addParagraphChild(Tag& parent, std::unique_ptr<Tag> child, int& ordinal) {
  if (child->cls == ElementClass::kPara || child->cls == ElementClass::kSubPara) {
    if (droppedParagraph(*child)) return;
    ++ordinal;
  }
  parent.children.push_back(Child{{}, std::move(child)});
}

std::unique_ptr<Tag> SGMLParser::build(int number, const std::string& name, ElementClass cls, const Tag* parent,
                                       int depth, Seed* known) {
  std::unique_ptr<Tag> t = newTag();
  t->number = number;
  t->name = name;
  t->cls = cls;
  t->attributes.swap(attrs_);  // the spare vector's room goes on to the next tag
  attrs_.clear();
  text_.clear();
  if (parent != nullptr) t->partNumber = parent->partNumber;
  if (known != nullptr) {
    t->path = std::move(known->path);
    t->partNumber = known->partNumber != 0 ? known->partNumber : t->partNumber;
    t->noteKind = known->noteKind;
  }
  // The language of the text inside, for what the section records.
  const int outerLanguage = languageContext_;
  if (cls == ElementClass::kEFText) languageContext_ = number == kTagFr ? 1 : 0;
  struct Restore {
    int& target;
    int value;
    ~Restore() { target = value; }
  } restore{languageContext_, outerLanguage};
  // Content inside private or public content is kept in that version only:
  // the outermost mark decides.
  const int outerVisibility = visibility_;
  if (!t->attributes.empty() && visibility_ == 0 && inSection_) {
    if (const std::string* v = t->attribute("PRIVPUB")) {
      visibility_ = section::equalsNoCase(*v, "private")  ? kFilterPrivate
                    : section::equalsNoCase(*v, "public") ? kFilterPublic
                                                          : 0;
    }
  }
  const bool major = isMajor(cls);
  if (major && !t->attributes.empty()) t->identifier = t->attributes.front().value;
  int ordinal = 0;
  int kind = 0, num = 0;
  while (nextEvent(kind, num)) {
    // Most elements that have content have a few children: room for them
    // at once rather than a growth step for each.
    if (t->children.capacity() == 0 && (kind == 1 || !text_.empty())) t->children.reserve(4);
    // The text keeps its buffer for the next piece; the child gets a copy
    // of exactly its size.
    if (!text_.empty()) {
      t->children.push_back(Child{std::string(text_), nullptr});
      text_.clear();
    }
    if (kind == 0) {
      attrs_.clear();
      break;
    }
    // Only read before the child's own events move the name on.
    const std::string& childName = lastName_;
    if (major) {
      if (num == kTagHeader) {
        buildHeader(*t);
        continue;
      }
      if (num == kTagRevstatu) {
        std::unique_ptr<Tag> r = build(num, childName, ElementClass::kTag, t.get(), depth + 1);
        collectText(*r, t->revisionStatus);
        continue;
      }
      pushBack();
      break;
    }
    if (depth >= kMaxNesting) {
      // Too deep: the element is read through and left out.
      log_.note(format("WARNING: element '%s' nested too deeply, left out.", childName.c_str()), servr_.level());
      attrs_.clear();
      int open = 1;
      while (open > 0 && nextEvent(kind, num)) {
        text_.clear();
        attrs_.clear();
        open += kind == 1 ? 1 : -1;
      }
      continue;
    }

    if (cls == ElementClass::kSectCon) {
      if (num == kTagAprvldt) {
        std::unique_ptr<Tag> d = build(num, childName, ElementClass::kTag, t.get(), depth + 1);
        std::string date;
        collectText(*d, date);
        date = trimmed(date);
        if (!date.empty()) t->approvalDate = date;
        continue;
      }
      if (num >= kTagGeneral && num <= kTagExecutio) {
        Seed seed;
        seed.partNumber = num - kTagGeneral + 1;
        seed.path = {seed.partNumber};
        t->children.push_back(Child{{}, build(num, childName, ElementClass::kPart, t.get(), depth + 1, &seed)});
        continue;
      }
      if (num >= kTagSpecNote && num <= kTagInfosht) {
        Seed seed;
        seed.path = {0};
        seed.noteKind = num - kTagSpecNote;
        t->children.push_back(Child{{}, build(num, childName, ElementClass::kSpecNote, t.get(), depth + 1, &seed)});
        continue;
      }
      t->children.push_back(Child{{}, build(num, childName, ElementClass::kTag, t.get(), depth + 1)});
      continue;
    }

    if (t->isParagraph() && cls != ElementClass::kTable) {
      if (num == kTagTitle || num == kTagTblttl) {
        std::unique_ptr<Tag> title = build(num, childName, ElementClass::kTag, t.get(), depth + 1);
        const std::string en = trimmed(render(*title, 0));
        const std::string fr = trimmed(render(*title, 1));
        if (!en.empty()) t->paraTitleEnglish = en;
        if (!fr.empty()) t->paraTitleFrench = fr;
        continue;
      }
      if (num == kTagPara || num == kTagSubPara || (num >= kTagSpecNote && num <= kTagSnsuppor)) {
        const bool note = num >= kTagSpecNote;
        Seed seed;
        seed.partNumber = t->partNumber;
        seed.path.reserve(t->path.size() + 1);
        seed.path = t->path;
        seed.path.push_back(note ? 0 : ordinal + 1);
        seed.noteKind = note ? num - kTagSpecNote : 0;
        const ElementClass c = note ? ElementClass::kSpecNote
                               : num == kTagPara ? ElementClass::kPara
                                                 : ElementClass::kSubPara;
        addParagraphChild(*t, build(num, childName, c, t.get(), depth + 1, &seed), ordinal);
        continue;
      }
      if (num == kTagText) {
        std::unique_ptr<Tag> text = build(num, childName, ElementClass::kTag, t.get(), depth + 1);
        if (!text->children.empty()) t->children.push_back(Child{{}, std::move(text)});
        continue;
      }
      if (num == kTagTable || num == kTagTgroup) {
        // A table is a paragraph of ordinal 99.
        Seed seed;
        seed.partNumber = t->partNumber;
        seed.path.reserve(t->path.size() + 1);
        seed.path = t->path;
        seed.path.push_back(99);
        const ElementClass c = num == kTagTable ? ElementClass::kTable : ElementClass::kTGroup;
        t->children.push_back(Child{{}, build(num, childName, c, t.get(), depth + 1, &seed)});
        continue;
      }
    }
    if (cls == ElementClass::kTable) {
      if (num == kTagTitle || num == kTagTblttl) {
        std::unique_ptr<Tag> title = build(num, childName, ElementClass::kTag, t.get(), depth + 1);
        const std::string en = trimmed(render(*title, 0));
        const std::string fr = trimmed(render(*title, 1));
        if (!en.empty()) t->paraTitleEnglish = en;
        if (!fr.empty()) t->paraTitleFrench = fr;
        continue;
      }
      if (num == kTagTgroup) {
        Seed seed;
        seed.partNumber = t->partNumber;
        seed.path = t->path;
        t->children.push_back(Child{{}, build(num, childName, ElementClass::kTGroup, t.get(), depth + 1, &seed)});
        continue;
      }
    }
    std::unique_ptr<Tag> child = build(num, childName, commonClass(num), t.get(), depth + 1);
    if (child->cls == ElementClass::kEFText && child->children.empty()) {
      recycle(std::move(child));
      continue;
    }
    if (child->cls == ElementClass::kRefph && inSection_ &&
        (languageContext_ < 0 || languageContext_ == language_)) {
      // The section's list of what it cites.
      std::string content;
      collectText(*child, content);
      const bool general = child->partNumber == 1;
      if (child->number == kTagStandref) {
        if (const std::string* org = child->attribute("IDREF")) citations_.addStandard(content, *org, general);
      } else if (child->number == kTagSectref) {
        citations_.addReference(content, general);
      }
    }
    t->children.push_back(Child{{}, std::move(child)});
  }
  if (inSection_ && (t->cls == ElementClass::kPara || t->cls == ElementClass::kSubPara ||
                     t->cls == ElementClass::kSpecNote || t->cls == ElementClass::kOptions)) {
    count(*t);
  }
  visibility_ = outerVisibility;
  return t;
}

}  // namespace kvt::sgml

namespace kvt::sgml {

std::string SGMLParser::render(const Tag& t, int language) { return renderElement(t, language, renderContext_); }

// When a minispec has no number in its header, the last five characters of its full identifier
// serve: "AB-01234" gives "01234". The stored identifier is cut to eight characters separately.
void SGMLParser::describe(const Tag& major) {
  std::string number = major.sectionNumber.substr(0, 5);
  if (number.empty() && major.cls == ElementClass::kMSpec && major.identifier.size() >= 5) {
    number = major.identifier.substr(major.identifier.size() - 5);
  }
  while (!number.empty() && number.back() == ' ') number.pop_back();
  info_.number = number;
  info_.identifier = major.identifier.substr(0, 8);
  info_.titleEnglish = major.titleEnglish.substr(0, 240);
  info_.titleFrench = major.titleFrench.substr(0, 240);
}

std::string SGMLParser::approvalDateFromStart(int /*language*/) {
  // The first 640 bytes of the input, wherever the read started.
  std::string head;
  if (fileMode_) {
    bool ok = false;
    head = readFileBytes(file_, ok).substr(0, 640);
  } else {
    head = std::string(buffer_.substr(0, 640));
  }
  // Lowering changes no lengths, so a position found in the copy is valid in `head`. The search
  // leaves out the closing bracket to allow for attributes in the tag.
  std::string lowered = head;
  for (auto& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  const std::size_t at = lowered.find("<aprvldt");
  if (at == std::string::npos) return {};
  const std::size_t gt = head.find('>', at);
  if (gt == std::string::npos) return {};
  const std::size_t end = head.find('<', gt + 1);
  std::string date = trimmed(head.substr(gt + 1, (end == std::string::npos ? head.size() : end) - gt - 1));
  return convertApprovalDate(date.substr(0, 10));
}

void SGMLParser::runLoop(bool describeOnly, int language, std::string* output, int filter, RecordSink* records) {
  std::unique_ptr<SectionTextWriter> sink;
  std::unique_ptr<LayoutEngine> engine;
  std::unique_ptr<ElementWriter> writer;
  if (output != nullptr) {
    sink = std::make_unique<SectionTextWriter>(*output);
    engine = std::make_unique<LayoutEngine>(kLineWidth, *sink);
    writer = std::make_unique<ElementWriter>(*engine, language, filter, &log_, renderContext_);
  }
  SectionHeading heading;
  int kind = 0, num = 0;
  while (nextEvent(kind, num)) {
    text_.clear();
    if (kind != 1) {
      attrs_.clear();
      continue;
    }
    const std::string name = lastName_;
    if (num == kTagFront || num == kTagBm) {
      log_.line(num == kTagFront ? "Processing pfront..." : "Processing pback...");
      recycle(build(num, name, ElementClass::kTagTop, nullptr, 0));
    } else if (num == kTagDiv) {
      std::unique_ptr<Tag> div = build(num, name, ElementClass::kDiv, nullptr, 0);
      if (!div->sectionNumber.empty() && !div->titleEnglish.empty()) {
        log_.line(format("Process division '%s', number '%s', '%s'...", div->identifier.c_str(),
                         div->sectionNumber.c_str(), div->titleEnglish.c_str()));
      } else if (!div->sectionNumber.empty()) {
        log_.line(format("Process division '%s', number '%s'...", div->identifier.c_str(), div->sectionNumber.c_str()));
      } else {
        log_.line(format("Process division '%s'...", div->identifier.c_str()));
      }
      recycle(std::move(div));
    } else if (num == kTagMinimast) {
      recycle(build(num, name, ElementClass::kMMast, nullptr, 0));
    } else if ((num >= kTagSect && num <= kTagSectl4) || num == kTagMinispec) {
      const bool mini = num == kTagMinispec;
      std::unique_ptr<Tag> sect = build(num, name, mini ? ElementClass::kMSpec : ElementClass::kSect, nullptr, 0);
      describe(*sect);
      const std::string& title = language == 1 ? info_.titleFrench : info_.titleEnglish;
      const int levelCode = mini || num == kTagSect ? 0 : num - kTagSect + 1;
      const std::string indent(mini ? 0 : 4 * static_cast<std::size_t>(num - kTagSect), ' ');
      const char* what = mini ? "minispec" : "section";
      if (!info_.number.empty() && !title.empty()) {
        log_.line(indent + format("Process %s '%s', number %s, '%s'...", what, info_.identifier.c_str(),
                                  info_.number.c_str(), title.c_str()));
      } else if (!info_.number.empty()) {
        log_.line(indent + format("Process %s '%s', number %s...", what, info_.identifier.c_str(), info_.number.c_str()));
      } else {
        log_.line(indent + format("Process %s '%s'...", what, info_.identifier.c_str()));
      }
      heading = SectionHeading{};
      heading.number = info_.number;
      heading.identifier = info_.identifier;
      heading.title = title;
      heading.levelCode = levelCode;
      if (describeOnly) {
        info_.approvalDate = approvalDateFromStart(language);
        return;
      }
    } else if (num == kTagSectcon) {
      citations_.clear();
      counts_ = SectionCounts{};
      inSection_ = true;
      std::unique_ptr<Tag> content = build(num, name, ElementClass::kSectCon, nullptr, 0);
      inSection_ = false;
      if (describeOnly || output == nullptr) {
        recycle(std::move(content));
        continue;
      }
      heading.approvalDate = content->approvalDate;
      content->levelCode = heading.levelCode;
      if (records != nullptr) {
        writer->writeStructured(*content, heading, *records);
      } else {
        const std::size_t start = output->size();
        writer->writeSection(*content, heading, *sink);
        converted_.push_back(ConvertedSection{heading.number, heading.identifier, info_.titleEnglish,
                                              info_.titleFrench, convertApprovalDate(content->approvalDate), start,
                                              output->size() - start, citations_, counts_});
        if (sectionCallback_) {
          sectionCallback_(converted_.back(), std::string_view(*output).substr(start));
          output->resize(start);
          converted_.back().length = 0;
        }
      }
      recycle(std::move(content));
    } else {
      // Any other element passes its content on to this loop.
      attrs_.clear();
    }
  }
}

void SGMLParser::readSectionInfoAt(unsigned offset) {
  resetRun(0);
  info_ = MasterSectionInfo{};
  bool ok = false;
  fileBytes_ = readFileBytes(file_, ok);
  const std::string& bytes = fileBytes_;
  if (!ok) {
    log_.line(format("ERROR: Reading file '%s', terminating.", file_.c_str()));
    return;
  }
  // An offset of 66,000 becomes 464; one past the end is limited to the file size and reads
  // nothing. The bytes stay in a member because the tag reader gets only a view of them.
  const std::size_t at = std::min<std::size_t>(offset % 65536, bytes.size());
  std::string folder = file_;
  const std::size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
  servr_.openMemory(std::string_view(bytes).substr(at), folder);
  runLoop(true, 0, nullptr, kFilterNone, nullptr);
  servr_.close();
  log_.endRun();
}

void SGMLParser::readSectionInfo() {
  resetRun(0);
  info_ = MasterSectionInfo{};
  servr_.openMemory(buffer_, baseFolder_);
  runLoop(true, 0, nullptr, kFilterNone, nullptr);
  servr_.close();
  log_.endRun();
}

// Pair with `endEvents`. Between the two the caller plays the part of `build` and has to clear or
// take text and attributes after each event.
void SGMLParser::beginEvents(int language) {
  resetRun(language);
  servr_.openMemory(buffer_, baseFolder_);
}

void SGMLParser::endEvents() {
  servr_.close();
  log_.endRun();
}

// Appends to `output` and returns by how much it grew; text already handed to a section callback
// has been cut off again and is not counted. The reserve adds a quarter to the master's size:
// 1,000,000 bytes reserve room for 1,250,000 more.
std::size_t SGMLParser::convertBuffer(int language, std::string& output, int filter, RecordSink* records) {
  const std::size_t before = output.size();
  if (buffer_.empty() && records == nullptr) return 0;
  resetRun(language);
  // Section text is about as long as its master: one allocation, no copies
  // (a section at a time when each is handed on as it is written).
  if (!sectionCallback_) output.reserve(output.size() + buffer_.size() + buffer_.size() / 4);
  servr_.openMemory(buffer_, baseFolder_);
  runLoop(false, language, &output, filter, records);
  servr_.close();
  log_.endRun();
  return output.size() - before;
}

}  // namespace kvt::sgml
