#include "sgml/entity_table.h"

namespace kvt::sgml {
namespace {

struct Entry {
  const char* name;
  unsigned char byte;
};

// In table order: the first key that matches wins.
constexpr Entry kEntities[] = {
    {"sect", 0x15},   {"excl", 0x21},   {"quot", 0x22},   {"dollar", 0x24}, {"percnt", 0x25}, {"amp", 0x26},
    {"apos", 0x27},   {"lpar", 0x28},   {"rpar", 0x29},   {"ast", 0x2A},    {"plus", 0x2B},   {"comma", 0x2C},
    {"hyphen", 0x2D}, {"period", 0x2E}, {"colon", 0x3A},  {"semi", 0x3B},   {"lt", 0x3C},     {"equals", 0x3D},
    {"gt", 0x3E},     {"quest", 0x3F},  {"commat", 0x40}, {"Ccedil", 0x80}, {"uuml", 0x81},   {"eacute", 0x82},
    {"acirc", 0x83},  {"auml", 0x84},   {"agrave", 0x85}, {"aring", 0x86},  {"ccedil", 0x87}, {"ecirc", 0x88},
    {"euml", 0x89},   {"egrave", 0x8A}, {"iuml", 0x8B},   {"icirc", 0x8C},  {"igrave", 0x8D}, {"Auml", 0x8E},
    {"Aring", 0x8F},  {"Icirc", 0x49},  {"Acirc", 0x41},  {"Eacute", 0x90}, {"aelig", 0x91},  {"AElig", 0x92},
    {"ocirc", 0x93},  {"ouml", 0x94},   {"ograve", 0x95}, {"ucirc", 0x96},  {"ugrave", 0x97}, {"yuml", 0x98},
    {"Ouml", 0x99},   {"Uuml", 0x9A},   {"cent", 0x9B},   {"pound", 0x9C},  {"yen", 0x9D},    {"Agrave", 0x41},
    {"Ecirc", 0x45},  {"acircu", 0x83}, {"ecircu", 0x88}, {"icircu", 0x8C}, {"ocircu", 0x93}, {"ucircu", 0x96},
    {"Egrave", 0x45}, {"Ocirc", 0x4F},  {"Ucirc", 0x55},  {"aacute", 0xA0}, {"iacute", 0xA1}, {"oacute", 0xA2},
    {"uacute", 0xA3}, {"ntilde", 0xA4}, {"Ntilde", 0xA5}, {"abar", 0xA6},   {"obar", 0xA7},   {"iquest", 0xA8},
    {"oelig", 0xA9},  {"SPR170", 0xAA}, {"half", 0xAB},   {"frac12", 0xAB}, {"frac14", 0xAC}, {"iexcl", 0xAD},
    {"laquo", 0xAE},  {"raquo", 0xAF},  {"yacute", 0x79}, {"nbsp", 0xB0},   {"RSERV1", 0xB1}, {"RSERV3", 0xB2},
    {"verbar", 0xB3}, {"ldquo", 0x22},  {"rdquo", 0x22},  {"puncsp", 0x20}, {"mdash", 0x2D},  {"ndash", 0x2D},
    {"times", 0x78},  {"lsquo", 0x27},  {"rsquo", 0x27},  {"SPR190", 0x3F}, {"rceil", 0xBF},  {"lfloor", 0xC0},
    {"SPR193", 0xC1}, {"SPR194", 0xC2}, {"SPR195", 0xC3}, {"horbar", 0xC4}, {"RSERV4", 0xC5}, {"SPR198", 0xC6},
    {"SPR199", 0xC7}, {"SPR200", 0xC8}, {"SPR201", 0xC9}, {"SPR202", 0xCA}, {"SPR203", 0xCB}, {"SPR204", 0xCC},
    {"SPR205", 0xCD}, {"lambda", 0xCE}, {"nu", 0xCF},     {"Agr", 0xD0},    {"gamma", 0xD1},  {"Delta", 0xD2},
    {"epsi", 0xD3},   {"epsiv", 0xD4},  {"zeta", 0xD5},   {"eta", 0xD6},    {"iota", 0xD7},   {"kappa", 0xD8},
    {"rfloor", 0xD9}, {"lceil", 0xDA},  {"xi", 0xDB},     {"rho", 0xDC},    {"phiv", 0xDD},   {"psi", 0xDE},
    {"omega", 0xDF},  {"alpha", 0xE0},  {"beta", 0xE1},   {"Gamma", 0xE2},  {"pi", 0xE3},     {"Sigma", 0xE4},
    {"sigma", 0xE5},  {"mu", 0xE6},     {"tau", 0xE7},    {"Phi", 0xE8},    {"thetas", 0xE9}, {"Omega", 0xEA},
    {"delta", 0xEB},  {"infin", 0xEC},  {"phis", 0xED},   {"micro", 0xE6},  {"oslash", 0xED}, {"isin", 0xEE},
    {"cap", 0xEF},    {"equiv", 0xF0},  {"plusmn", 0xF1}, {"ge", 0xF2},     {"le", 0xF3},     {"int", 0xF4},
    {"copy", 0xF5},   {"divide", 0xF6}, {"ap", 0xF7},     {"deg", 0xF8},    {"ordm", 0xF8},   {"bull", 0xF9},
    {"dot", 0xFA},    {"radic", 0xFB},  {"sup3", 0xFC},   {"sup2", 0xFD},   {"marker", 0xFE},
};

// The name is cut to six characters or padded with blanks to six, so a key always has eight: "lt"
// gives "[lt    ]" and "hyphens" gives "[hyphen]". Names that share their first six characters
// therefore share a key.
std::string keyOf(std::string_view name) {
  std::string key = "[";
  key.append(name.substr(0, 6));
  key.resize(7, ' ');
  key += ']';
  return key;
}

constexpr unsigned char kSubscript[] = {0xAA, 0xA9, 0xA8, 0xA7, 0xA6, 0xA5, 0xA4, 0xAF, 0xAE, 0xAD, 0x20};
constexpr unsigned char kSuperscript[] = {0xE0, 0xE1, 0xFD, 0xFC, 0xE4, 0xE5, 0xE8, 0xE7, 0xE8, 0xE9, 0xE2};

// The hyphen takes index 10, so both byte tables need eleven entries, with the hyphen's last.
int digitIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return c == '-' ? 10 : -1;
}

}  // namespace

int superscriptByte(char c) {
  const int i = digitIndex(c);
  return i < 0 ? -1 : kSuperscript[i];
}

int subscriptByte(char c) {
  const int i = digitIndex(c);
  return i < 0 ? -1 : kSubscript[i];
}

EntityTable::EntityTable(ConversionLog* log) : log_(log) {
  keys_.reserve(std::size(kEntities));
  for (const Entry& e : kEntities) keys_.emplace_back(keyOf(e.name), e.byte);
  // The first key of a name wins, as in a walk of the table.
  index_.reserve(keys_.size());
  for (const auto& [k, b] : keys_) index_.emplace(k, b);
}

int EntityTable::byteOf(std::string_view name) const {
  const auto it = index_.find(keyOf(name));
  return it == index_.end() ? -1 : it->second;
}

void EntityTable::convert(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, amp - i));
    i = amp;
    // "&" + a name of 2 to 8 characters + ";": not a blank after the "&",
    // not a period second.
    // Only the 9 characters after the "&" can hold the ";".
    std::size_t semi = text.substr(amp + 1, 9).find(';');
    if (semi != std::string_view::npos) semi += amp + 1;
    const bool reference = amp + 2 < text.size() && text[amp + 1] != ' ' && text[amp + 2] != '.' &&
                           semi != std::string_view::npos && semi - amp >= 3 && semi - amp <= 9;
    if (!reference) {
      out += '&';
      ++i;
      continue;
    }
    const std::string_view name = text.substr(amp + 1, semi - amp - 1);
    const int byte = byteOf(name);
    if (byte < 0) {
      if (log_ != nullptr) log_->line(format("WARNING: System data entity '%s' not defined.", keyOf(name).c_str()));
      out += '?';
    } else {
      if ((byte == '<' || byte == '>') && log_ != nullptr) {
        log_->line(format("NOTE: Found angle bracket entity '%c' may be incorrect.", byte));
      }
      // A fixed space at the start keeps to the text before it.
      if (byte == 0xB0 && out.size() == start) out += static_cast<char>(0xB6);
      out += static_cast<char>(byte);
    }
    i = semi + 1;
  }
}

}  // namespace kvt::sgml
