// Drop options: the option fields left in a section's body (the bracketed
// choices of the masters, "[5 / 10]", "[insert hauler]", and the fill-in
// blanks "[______]") are listed, and the user keeps or removes each one.
// Keeping takes away only the brackets; removing takes the field and the
// space before it (when a space or punctuation follows), so no double
// space is left. A field is a "[" and the next "]" on the same line; the
// header is not searched. Bold and underline stay on their characters.
#pragma once

#include <string>
#include <vector>

#include "line_edits.h"

namespace kvt::sectioneditor {

struct OptionField {
  int line = 0;             // 0-based line index
  std::size_t column = 0;   // 0-based index of "[" in the full line
  std::size_t length = 0;   // bytes from "[" to "]" inclusive
  std::string text;         // what stands between the brackets
};

enum class OptionChoice : unsigned char { kLeave, kKeepText, kRemove };

std::vector<OptionField> findOptionFields(const std::vector<EditLine>& lines);

// Edits for the choices (one per field, in the order of `fields`).
std::vector<LineEdit> planDropOptions(const std::vector<EditLine>& lines, const std::vector<OptionField>& fields,
                                      const std::vector<OptionChoice>& choices);

}  // namespace kvt::sectioneditor
