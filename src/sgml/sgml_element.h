// The element tree of a master document: every element is a `Tag` whose
// class (by tag number and place) decides how it is written.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sgml/tag_servr.h"

namespace kvt::sgml {

enum class ElementClass {
  kTag,
  kSect,
  kDiv,
  kMMast,
  kMSpec,
  kSectCon,
  kTagTop,
  kPart,
  kPara,
  kSubPara,
  kSpecNote,
  kTable,
  kTGroup,
  kUlst,
  kDlst,
  kRefph,
  kEFText,
  kSubSuper,
  kFraction,
  kAction,
  kEmpty,
  kOptions,
  kGraphic,
};

struct Tag;

// A child: a piece of text, or an element.
struct Child {
  std::string text;
  std::unique_ptr<Tag> element;
};

struct Tag {
  int number = 0;
  std::string name;
  ElementClass cls = ElementClass::kTag;
  std::vector<Attribute> attributes;
  std::vector<Child> children;

  // Major elements (sections, divisions, mini-specifications).
  std::string identifier;
  std::string sectionNumber;
  std::string titleEnglish;
  std::string titleFrench;
  std::string revisionStatus;

  // Section content.
  std::string approvalDate;
  int levelCode = 0;

  // Paragraph family: numbering path (depth = size - 1), titles, PART
  // number and note kind.
  std::vector<int> path;
  std::string paraTitleEnglish;
  std::string paraTitleFrench;
  int partNumber = 0;
  int noteKind = 0;

  // Makes the element as a new one while its strings and vectors keep their
  // room, for an element taken again from the parser's spare list. Every
  // member above is reset here: a member added to Tag belongs here too.
  void resetKeepingRoom() {
    number = 0;
    name.clear();
    cls = ElementClass::kTag;
    attributes.clear();
    children.clear();
    identifier.clear();
    sectionNumber.clear();
    titleEnglish.clear();
    titleFrench.clear();
    revisionStatus.clear();
    approvalDate.clear();
    levelCode = 0;
    path.clear();
    paraTitleEnglish.clear();
    paraTitleFrench.clear();
    partNumber = 0;
    noteKind = 0;
  }

  // The value of an attribute (name compared without regard to case).
  const std::string* attribute(std::string_view attributeName) const;
  int depth() const { return path.empty() ? 0 : static_cast<int>(path.size()) - 1; }
  int ordinal() const { return path.empty() ? 0 : path.back(); }
  bool isParagraph() const {
    return cls == ElementClass::kPart || cls == ElementClass::kPara || cls == ElementClass::kSubPara ||
           cls == ElementClass::kSpecNote || cls == ElementClass::kTable;
  }
};

}  // namespace kvt::sgml
