// The character entities of master documents: every entity name with its
// byte of the DOS character set, and the conversion of text that holds
// references to them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sgml/conversion_log.h"
#include "sgml/sgml_parser.h"

namespace kvt::sgml {

class EntityTable : public EntityConverter {
 public:
  explicit EntityTable(ConversionLog* log = nullptr);

  // Copies `text` to `out` with each reference "&name;" (a name of 2 to 8
  // characters) replaced by its byte; an unknown name gives "?".
  void convert(std::string_view text, std::string& out) override;

  // The byte of a name (matched on its first 6 characters, with exact
  // case); -1 when the table has none.
  int byteOf(std::string_view name) const;
  std::size_t size() const { return keys_.size(); }

 private:
  ConversionLog* log_;
  std::vector<std::pair<std::string, unsigned char>> keys_;  // "[eacute]", in table order
  std::unordered_map<std::string, unsigned char> index_;     // the first byte of each key
};

// Superscript and subscript bytes of 0 to 9 and the hyphen; -1 for any other
// character.
int superscriptByte(char c);
int subscriptByte(char c);

}  // namespace kvt::sgml
