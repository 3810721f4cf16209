#include "sgml/standards.h"

#include "section/ascii_case.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kvt::sgml {
namespace {

// These bytes occur in rendered designations, which normaliseDesignation and addStandard handle.
// The line scan works on unrendered text and looks for "&nbsp;" and "N&deg;" instead.
constexpr unsigned char kFixedSpace = 0xB0;
constexpr unsigned char kDegree = 0xF8;
// A candidate closer than this to the end of a line is looked at together
// with the next line; lines are joined up to this length at most.
constexpr std::size_t kHoldBack = 40;
constexpr std::size_t kMaxJoined = 4096;

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

using section::startsWithNoCase;

// One blank, line break or "&nbsp;" at `at`: its length, else 0.
std::size_t blankAt(std::string_view s, std::size_t at) {
  // The position may lie past the end, where substr would throw; callers rely on getting 0 there.
  if (at >= s.size()) return 0;
  if (s[at] == ' ' || s[at] == '\n') return 1;
  if (s.substr(at, 6) == "&nbsp;") return 6;
  return 0;
}

// The prefix of every table row begins with one of these words, so a new row may need a new word
// here. They are searched with regard to case, although matchRow compares without it: "csa A23.1"
// is no candidate. Their order does not matter, because wrapStretch takes the leftmost hit.
constexpr std::string_view kWords[] = {
    "CISC/CPMA", "AASHTO", "ASHRAE", "CSSBI", "EEMAC", "NAAMM", "AITC", "AMCA", "AMMA", "ANSI", "ASME", "ASTM",
    "AWPA",      "AWSA",   "AWWA",   "CGSB",  "EIMA",  "NEMA",  "NFPA", "SSPC", "API",  "ARI",  "AWS",  "CAN",
    "CGA",       "CSA",    "MSS",    "UL",    "AA",
};

// A hit at the start of the stretch counts, since a tag or an earlier reference ends just before
// it. The ';' lets a designation follow an entity such as "&nbsp;". Without this test the "UL" in
// "RESULT" would be a candidate.
bool wordBoundary(std::string_view s, std::size_t at, std::size_t from) {
  if (at == from) return true;
  const char c = s[at - 1];
  return c == ' ' || c == '>' || c == ')' || c == '(' || c == ';' || c == ':' || c == ',' || c == '\n';
}

// The first letters of the words, for a quick pass over text.
constexpr auto kFirstLetters = [] {
  std::array<bool, 256> t{};
  for (const char c : std::string_view("ACEMNSU")) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

// The capital letters among 8 bytes: the high bit of each byte that is one.
// A byte's own high bit is kept out of the sums, which therefore never carry
// into the next byte.
inline std::uint64_t capitalsOf(std::uint64_t x) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  const std::uint64_t low = x & (0x7F * kOnes);
  const std::uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
  const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;
  return atLeastA & ~pastZ & ~x & (0x80 * kOnes);
}

// The first position from `from` where two capitals follow one another
// (every word starts so), or the size of `s`. Text is passed eight bytes at
// a time (overlapping by one, so that no pair is missed).
std::size_t nextCapitalPair(std::string_view s, std::size_t from) {
  const std::size_t n = s.size();
  std::size_t at = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + 8 <= n; at += 7) {
      std::uint64_t x = 0;
      std::memcpy(&x, s.data() + at, sizeof x);
      const std::uint64_t caps = capitalsOf(x);
      const std::uint64_t pairs = caps & (caps >> 8);
      if (pairs != 0) return at + static_cast<std::size_t>(std::countr_zero(pairs)) / 8;
    }
  }
  for (; at + 1 < n; ++at) {
    if (isUpper(s[at]) && isUpper(s[at + 1])) return at;
  }
  return n;
}

// True when one of the words starts at `at` (exact case). Every word starts
// with one of A, C, E, M, N, S, U followed by a capital: anything else is
// passed at once.
inline bool wordAt(std::string_view s, std::size_t at) {
  if (at + 1 >= s.size() || !isUpper(s[at + 1])) return false;
  switch (s[at]) {
    case 'A':
    case 'C':
    case 'E':
    case 'M':
    case 'N':
    case 'S':
    case 'U':
      break;
    default:
      return false;
  }
  const std::string_view rest = s.substr(at);
  for (const std::string_view w : kWords) {
    if (rest.starts_with(w)) return true;
  }
  return false;
}

// True when one of the words starts at `from` or after it.
bool anyWordFrom(std::string_view s, std::size_t from) {
  for (std::size_t at = nextCapitalPair(s, from); at < s.size(); at = nextCapitalPair(s, at + 1)) {
    if (wordAt(s, at)) return true;
  }
  return false;
}

// Where the designation after a matched prefix ends (the scan rules).
std::size_t designationEnd(std::string_view s, std::size_t at, const StandardPrefix& row) {
  const std::string_view prefix(row.prefix);
  at += prefix.size();
  if (prefix.back() != '-') at += blankAt(s, at);
  if (row.kind == 4 && at < s.size() && isUpper(s[at])) {
    ++at;
    at += blankAt(s, at);
  }
  int periods = 0;
  int action = 0;
  std::size_t i = at;
  while (i < s.size()) {
    const char c = s[i];
    if (action == 0 && (c == '\n' || c == ' ' || c == ')' || c == ',' || c == ':' || c == ';')) {
      // A CSA number goes on after "No." or "N&deg;".
      if (row.family == 1 && c == ' ') {
        const std::string_view rest = s.substr(i + 1);
        if (rest.starts_with("No.")) {
          i += 1 + 2;  // the period after "No" ends the designation
          continue;
        }
        if ((rest.starts_with("N&deg;") || rest.starts_with("n&deg;"))) {
          i += 1 + 6;
          continue;
        }
      }
      break;
    }
    if (c == '<') {
      const std::string_view rest = s.substr(i);
      if (rest.starts_with("<action>")) {
        ++action;
        i += 8;
        continue;
      }
      if (rest.starts_with("</action>")) {
        if (action > 0) --action;
        i += 9;
        continue;
      }
      break;
    }
    if (c == '&') {
      // A character reference: its ";" within the 9 characters after "&".
      std::size_t semi = s.substr(i + 1, 9).find(';');
      if (semi != std::string_view::npos) semi += i + 1;
      if (semi != std::string_view::npos && semi - i >= 3 && semi - i <= 9) {
        i = semi + 1;
        continue;
      }
    }
    if (c == '.') {
      if (++periods > 1) break;
    }
    if (row.family == 1 && (s.substr(i + 1).starts_with("No.") ||
                            s.substr(i + 1).starts_with("N&deg;") || s.substr(i + 1).starts_with("n&deg;"))) {
      // "No" written directly after the number.
      ++i;
      i += s.substr(i).starts_with("No.") ? 2u : 6u;
      continue;
    }
    ++i;
  }
  // A single period that ends the designation stays outside it.
  if (i > at && s[i - 1] == '.' && periods == 1) --i;
  if (i > at && s[i - 1] == '.') --i;
  return i;
}

// The first row whose prefix and what must follow it match at `at`.
const StandardPrefix* matchRow(std::string_view s, std::size_t at) {
  const std::string_view rest = s.substr(at);
  for (const StandardPrefix& row : standardPrefixes()) {
    const std::string_view prefix(row.prefix);
    if (!startsWithNoCase(rest, prefix)) continue;
    if (row.kind == 0) return &row;
    std::size_t p = prefix.size();
    if (prefix.back() != '-') p += blankAt(rest, p);
    const char a = p < rest.size() ? rest[p] : '\0';
    const char b = p + 1 < rest.size() ? rest[p + 1] : '\0';
    bool ok = false;
    switch (row.kind) {
      case 1: ok = isDigit(a); break;
      case 2: ok = isUpper(a); break;
      case 3: ok = (isUpper(a) && isDigit(b)) || (row.family == 1 && a == '0' && isDigit(b)); break;
      case 4: {
        if (!isUpper(a)) break;
        const std::size_t q = p + 1 + blankAt(rest, p + 1);
        ok = q < rest.size() && isDigit(rest[q]);
        break;
      }
      default: break;
    }
    if (ok) return &row;
  }
  return nullptr;
}

}  // namespace

const std::vector<StandardPrefix>& standardPrefixes() {
  // Order matters: the first fitting row wins, so "ANSI/ASTM" has to come before plain "ANSI".
  // Rows that share an organisation code also share kind and family, which lets
  // normaliseDesignation use the first one it finds. The codes contain no blanks, as they are
  // written as unquoted attribute values.
  static const std::vector<StandardPrefix> rows = {
      {"CAN/CSA-", "CAN/CSA", 3, 1},   {"CAN/CSA", "CAN/CSA", 3, 1},     {"CAN3/CSA-", "CAN3/CSA", 3, 1},
      {"CAN3-", "CAN3", 3, 1},         {"CAN3", "CAN3", 3, 1},           {"CAN-", "CAN", 3, 1},
      {"CSA-", "CSA", 3, 1},           {"CSA", "CSA", 3, 1},             {"CAN/CGA-", "CAN/CGA", 3, 2},
      {"CAN/CGA", "CAN/CGA", 3, 2},    {"CGA", "CGA", 1, 2},             {"CAN1-", "CAN1", 1, 2},
      {"CAN2-", "CAN2", 1, 0},         {"CAN/CGSB-", "CAN/CGSB", 1, 3},  {"CAN/CGSB", "CAN/CGSB", 1, 3},
      {"CGSB-", "CGSB", 1, 3},         {"CGSB", "CGSB", 1, 3},           {"CAN/ULC-", "CAN/ULC", 3, 4},
      {"CAN/ULC", "CAN/ULC", 3, 4},    {"CAN4-", "CAN4", 3, 4},          {"CAN4", "CAN4", 3, 4},
      {"ASTM-", "ASTM", 4, 5},         {"ASTM", "ASTM", 4, 5},           {"AMMA", "AMMA", 0, 7},
      {"ANSI/ACI", "ANSI/ACI", 1, 6},  {"ANSI/AMCA-", "ANSI/AMCA", 1, 6}, {"ANSI/AMCA", "ANSI/AMCA", 1, 6},
      {"ANSI/API", "ANSI/API", 1, 6},  {"ANSI/ARI-", "ANSI/ARI", 1, 6},  {"ANSI/ARI", "ANSI/ARI", 1, 6},
      {"ANSI/ASHRAE", "ANSI/ASHRAE", 1, 6}, {"ANSI/ASTM", "ANSI/ASTM", 2, 6}, {"ANSI/ASME-", "ANSI/ASME", 3, 6},
      {"ANSI/ASME", "ANSI/ASME", 3, 6}, {"ANSI/AWWA", "ANSI/AWWA", 3, 6}, {"ANSI/AWS-", "ANSI/AWS", 3, 6},
      {"ANSI/AWS", "ANSI/AWS", 3, 6},  {"ANSI/IEEE", "ANSI/IEEE", 0, 6}, {"ANSI/ISAS", "ANSI/ISAS", 1, 6},
      {"ANSI/NAAMM", "ANSI/NAAMM", 2, 6}, {"ANSI/NEMA MG", "ANSI/NEMA", 1, 6}, {"ANSI/NEMAMG", "ANSI/NEMA", 1, 6},
      {"ANSI/NFPA-", "ANSI/NFPA", 1, 6}, {"ANSI/NFPA", "ANSI/NFPA", 1, 6}, {"ANSI/MSS SP-", "ANSI/MSS", 1, 6},
      {"ANSI/UL", "ANSI/UL", 1, 6},    {"ANSI", "ANSI", 2, 6},           {"AASHTO", "AASHTO", 3, 9},
      {"ASHRAE", "ASHRAE", 1, 9},      {"CISC/CPMA", "CISC/CPMA", 1, 9}, {"CSSBI", "CSSBI", 1, 9},
      {"EEMAC", "EEMAC", 1, 9},        {"NAAMM AMP", "NAAMM", 1, 9},     {"AITC-", "AITC", 1, 9},
      {"AITC", "AITC", 1, 9},          {"AMCA-", "AMCA", 1, 9},          {"AMCA", "AMCA", 1, 9},
      {"ASME", "ASME", 3, 9},          {"AWPA", "AWPA", 3, 9},           {"AWSA", "AWSA", 1, 8},
      {"AWWA", "AWWA", 3, 9},          {"EIMA", "EIMA", 1, 9},           {"NEMA", "NEMA", 2, 9},
      {"NFPA", "NFPA", 1, 9},          {"SSPC-SP-", "SSPC", 1, 9},       {"SSPC-SP", "SSPC", 1, 9},
      {"SSPC-Vis", "SSPC", 1, 9},      {"API RP", "API", 1, 9},          {"API", "API", 1, 9},
      {"ARI", "ARI", 1, 9},            {"AWS", "AWS", 3, 9},             {"MSS-SP", "MSS", 1, 9},
      {"MSS SP", "MSS", 1, 9},         {"MSS-SP-", "MSS", 1, 9},         {"MSS SP-", "MSS", 1, 9},
      {"ULC/ORD", "ULC", 3, 4},        {"ULC-", "ULC", 3, 4},            {"ULC", "ULC", 3, 4},
      {"AA", "AA", 1, 9},              {"UL", "UL", 1, 9},
  };
  return rows;
}

bool normaliseDesignation(std::string_view content, std::string_view organisation, std::string& out) {
  if (content.empty() || content.size() > 79) return false;
  out.assign(content);
  const StandardPrefix* row = nullptr;
  for (const StandardPrefix& r : standardPrefixes()) {
    if (organisation == r.organisation) {
      row = &r;
      break;
    }
  }
  // With an unknown organisation, or a row of family 0, the content is passed on unchanged and
  // still counts as writable.
  if (row == nullptr || row->family < 1 || row->family > 9) return true;
  const std::size_t code = std::string_view(row->organisation).size();
  // The content is taken to begin with the organisation code. "CSAA23.1" has 'A' at index 3 and
  // becomes "CSA A23.1"; a blank, hyphen or fixed space already there is kept.
  if (code < out.size()) {
    const auto c = static_cast<unsigned char>(out[code]);
    if (c != ' ' && c != '-' && c != kFixedSpace) out.insert(code, 1, ' ');
  }
  if (row->family == 1) {
    // Starts at 1 because the character before is examined. One blank at most is inserted: "CSA
    // C22.2No.1" becomes "CSA C22.2 No.1".
    for (std::size_t i = 1; i < out.size(); ++i) {
      const bool no = out.compare(i, 2, "No") == 0 ||
                      ((out[i] == 'N' || out[i] == 'n') && i + 1 < out.size() &&
                       static_cast<unsigned char>(out[i + 1]) == kDegree);
      const auto before = static_cast<unsigned char>(out[i - 1]);
      if (no && before != ' ' && before != kFixedSpace) {
        out.insert(i, 1, ' ');
        break;
      }
    }
  }
  // Separates the letter from the number: in "ASTM A36" the code length is 4 and index 6 holds
  // '3', so the result is "ASTM A 36".
  if (row->kind == 4 && code + 2 < out.size() && isDigit(out[code + 2])) out.insert(code + 2, 1, ' ');
  // Draws a bracketed edition up to its hyphen, "A23.1- [04]" to "A23.1-[04]", so that addStandard
  // finds the hyphen directly before the bracket.
  for (std::size_t at = out.find("- ["); at != std::string::npos; at = out.find("- [", at)) out.erase(at + 1, 1);
  // The blanks inserted above can push content of 79 characters past the limit.
  if (out.size() > 80) out.resize(80);
  return true;
}

void SectionCitations::addStandard(std::string_view content, std::string_view organisation, bool inGeneral) {
  std::string designation;
  if (!normaliseDesignation(content, organisation, designation)) return;
  while (!designation.empty() && static_cast<unsigned char>(designation.front()) == 0xB6) designation.erase(0, 1);
  while (!designation.empty() && static_cast<unsigned char>(designation.back()) == 0xB6) designation.pop_back();
  std::string edition;
  int separator = 0;
  const std::size_t open = designation.find('[');
  if (open != std::string::npos && open > 4) {
    const std::size_t close = designation.find(']', open + 1);
    if (close != std::string::npos && close - open - 1 <= 12) {
      edition = designation.substr(open + 1, close - open - 1);
      designation.erase(open, close - open + 1);
      const auto before = static_cast<unsigned char>(designation[open - 1]);
      separator = before == kFixedSpace ? 3 : before == ' ' ? 1 : before == '-' ? 2 : 0;
      if (separator != 0) designation.erase(open - 1, 1);
    }
  }
  while (!designation.empty() && designation.back() == ' ') designation.pop_back();
  auto upper = [](std::string s) {
    for (auto& c : s) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return s;
  };
  edition = upper(edition);
  const std::string key = upper(designation);
  auto it = standards.find(key);
  if (it == standards.end()) {
    StandardRecord r;
    r.count = 1;
    r.designation = designation.substr(0, 60);
    r.organisation = std::string(organisation);
    r.separator = separator;
    if (!edition.empty()) r.editions.push_back(edition.substr(0, 12));
    r.inGeneral = inGeneral;
    standards.emplace(key, std::move(r));
    return;
  }
  ++it->second.count;
  it->second.inGeneral = it->second.inGeneral || inGeneral;
  auto& eds = it->second.editions;
  if (!edition.empty() && eds.size() < 3 && std::find(eds.begin(), eds.end(), edition) == eds.end()) {
    eds.push_back(edition.substr(0, 12));
  }
}

void SectionCitations::addReference(std::string_view content, bool inGeneral) {
  std::string key(content);
  while (!key.empty() && (key.front() == ' ' || static_cast<unsigned char>(key.front()) == 0xB6)) key.erase(0, 1);
  while (!key.empty() && (key.back() == ' ' || static_cast<unsigned char>(key.back()) == 0xB6)) key.pop_back();
  if (key.empty()) return;
  ReferenceRecord& r = references[key];
  ++r.count;
  r.inGeneral = r.inGeneral || inGeneral;
}

std::size_t StandardsRecognizer::wrapStretch(std::string& line, std::size_t from, std::size_t to) {
  std::size_t search = from;
  while (search < to) {
    // The first word of the table at a word boundary, in one pass over the
    // stretch (a word never holds '<', so none runs past `to`).
    const std::string_view text(line.data(), to);
    std::size_t best = nextCapitalPair(text, search);
    while (best < to && !(kFirstLetters[static_cast<unsigned char>(text[best])] && wordBoundary(text, best, from) &&
                          wordAt(text, best))) {
      best = nextCapitalPair(text, best + 1);
    }
    if (best == to) return to;
    const StandardPrefix* row = matchRow(line, best);
    if (row == nullptr) {
      search = best + 4;
      continue;
    }
    // One designation: its start tag before it, its end tag where it ends.
    const std::size_t end = designationEnd(line, best, *row);
    std::string open = "<standref idref=" + std::string(row->organisation) + ">";
    const bool glue = best > 0 && line[best - 1] != ' ' && line[best - 1] != '\n';
    if (glue) open.insert(0, 1, static_cast<char>(0xB6));
    line.insert(end, "</standref>");
    line.insert(best, open);
    inserted_.push_back(best + (glue ? 1 : 0));
    return end + open.size() + 11;
  }
  return to;
}

void StandardsRecognizer::onLine(std::string& line, int /*level*/, MoreLines& more, std::vector<std::size_t>& inserted) {
  inserted_.clear();
  // A candidate near the end of the line is looked at with the next line.
  while (line.size() < kMaxJoined) {
    const std::size_t tail = line.size() > kHoldBack ? line.size() - kHoldBack : 0;
    const bool near = anyWordFrom(line, tail);
    if (!near || !more.appendNext(line)) break;
  }
  // Without any of the words, in text or not, there is nothing to wrap.
  if (!anyWordFrom(line, 0)) {
    inserted.clear();
    return;
  }
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t lt = line.find('<', pos);
    const std::size_t stretchEnd = lt == std::string::npos ? line.size() : lt;
    if (stretchEnd > pos) {
      const std::size_t next = wrapStretch(line, pos, stretchEnd);
      if (next != stretchEnd) {
        pos = next;  // after an inserted reference, look again from there
        continue;
      }
    }
    pos = stretchEnd;
    if (pos >= line.size()) break;
    // A reference written by hand is left as it is, to its end tag (which
    // may lie on a later line: the reader then rests until it).
    if (startsWithNoCase(std::string_view(line).substr(pos + 1), "standref")) {
      const std::size_t close = line.find("</standref>", pos);
      if (close == std::string::npos) break;
      pos = close + 11;
      continue;
    }
    const std::size_t gt = line.find('>', pos);
    if (gt == std::string::npos) break;
    pos = gt + 1;
  }
  inserted = inserted_;
  (void)log_;
}

}  // namespace kvt::sgml
