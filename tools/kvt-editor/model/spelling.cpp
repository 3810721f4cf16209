#include "spelling.h"

#include <hunspell.hxx>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "dos_codec.h"
#include "platform/settings_store.h"
#include "section/classify.h"
#include "standards_check.h"
#include "store/safe_file.h"
#include "store/store_result.h"

namespace kvt::sectioneditor {
namespace {

bool isLetter(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}
bool isLower(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Characters that may stand inside a run of letters and digits.
bool isJoiner(char32_t c) {
  return c == '\'' || c == '-' || c == '.' || c == '/' || c == '@' || c == '_' || c == '\\' || c == ':';
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> dictionaryFolders() {
  std::vector<std::string> folders;
  if (const char* d = std::getenv("DICPATH"); d != nullptr && *d != '\0') {
    std::string list(d);
    std::size_t from = 0;
    while (from <= list.size()) {
      const std::size_t colon = list.find(':', from);
      const std::string f = list.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
      if (!f.empty()) folders.push_back(f);
      if (colon == std::string::npos) break;
      from = colon + 1;
    }
  }
  folders.insert(folders.end(), {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"});
  return folders;
}

// The words of a personal dictionary file (UTF-8, one a line); a missing
// file has none.
bool readWordList(const std::string& path, std::vector<std::string>& words, std::string* error) {
  words.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in || !S_ISREG(st.st_mode)) {
    if (error) *error = "cannot read '" + path + "'";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!line.empty()) words.push_back(line);
  }
  return true;
}

// Writes `text` to a temporary file beside `path`, then puts it in place.
bool writeWhole(const std::string& path, const std::string& text, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  int failure = 0;
  if (store::writeFileReplacing(path, text, true, &failure) == store::kStoreOk) return true;
  if (error) *error = "cannot write '" + path + "': " + std::strerror(failure != 0 ? failure : EIO);
  return false;
}

}  // namespace

std::string dosToUtf8(std::string_view dos) {
  std::string out;
  out.reserve(dos.size());
  for (const char b : dos) appendUtf8(out, dosToUnicode(static_cast<unsigned char>(b)));
  return out;
}

bool utf8ToDos(std::string_view s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t c = 0;
    std::size_t n = 1;
    if (b < 0x80) c = b;
    else if ((b & 0xE0) == 0xC0) c = b & 0x1F, n = 2;
    else if ((b & 0xF0) == 0xE0) c = b & 0x0F, n = 3;
    else return false;  // outside the basic plane: no DOS byte
    if (i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    // The typographic apostrophe of the dictionaries is the section's '.
    if (c == 0x2019) c = '\'';
    const int d = unicodeToDos(c);
    if (d <= 0 || d == '\n' || d == '\r') return false;
    out += static_cast<char>(d);
    i += n;
  }
  return true;
}

std::vector<WordSpan> checkableWords(std::string_view full, const LineInfo& info) {
  std::vector<WordSpan> words;
  if (info.kind == LineKind::kHeader || info.kind == LineKind::kDirective || info.kind == LineKind::kBlank) return words;
  // A directive that the line pass took for the text of the item above.
  const std::size_t first = full.find_first_not_of(' ');
  if (first != std::string_view::npos && section::isDirective(full.substr(first))) return words;
  // The spec note's label is the section format's keyword, not prose.
  int labelFrom = -1, labelTo = -1;
  if (info.inNote && info.itemColumn > 0) {
    labelFrom = info.itemColumn - 1;
    labelTo = labelFrom + info.itemLength;
  }
  std::vector<std::pair<int, int>> standards;
  bool standardsFound = false;
  const int n = static_cast<int>(full.size());
  std::vector<char32_t> u(full.size());
  for (int i = 0; i < n; ++i) u[static_cast<std::size_t>(i)] = dosToUnicode(static_cast<unsigned char>(full[static_cast<std::size_t>(i)]));
  int i = 0;
  while (i < n) {
    const char32_t c = u[static_cast<std::size_t>(i)];
    if (!isLetter(c) && !isDigit(c)) {
      ++i;
      continue;
    }
    // A run of letters and digits with joiners between them.
    int end = i;
    while (end < n) {
      const char32_t d = u[static_cast<std::size_t>(end)];
      if (isLetter(d) || isDigit(d)) {
        ++end;
      } else if (isJoiner(d) && end + 1 < n &&
                 (isLetter(u[static_cast<std::size_t>(end + 1)]) || isDigit(u[static_cast<std::size_t>(end + 1)]))) {
        end += 2;
      } else {
        break;
      }
    }
    const int start = i;
    i = end;
    bool digits = false, joinedOtherwise = false, lower = false;
    int letters = 0;
    for (int k = start; k < end; ++k) {
      const char32_t d = u[static_cast<std::size_t>(k)];
      digits = digits || isDigit(d);
      joinedOtherwise = joinedOtherwise || (isJoiner(d) && d != '\'' && d != '-');
      if (isLetter(d)) ++letters;
      lower = lower || isLower(d);
    }
    if (digits || joinedOtherwise || letters < 2 || !lower) continue;
    if (start < labelTo && end > labelFrom) continue;
    if (!standardsFound) {
      standards = standardSpans(full);
      standardsFound = true;
    }
    const bool inStandard = std::any_of(standards.begin(), standards.end(), [&](const std::pair<int, int>& s) {
      return start < s.first + s.second && end > s.first;
    });
    if (inStandard) continue;
    words.push_back(WordSpan{start, end - start});
  }
  return words;
}

std::string personalDictionaryPath(bool french) {
  const std::filesystem::path settings(platform::userSettingsPath());
  return (settings.parent_path() / "kvt-editor" / (french ? "personal-fr.dic" : "personal-en.dic")).string();
}

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

bool SpellChecker::open(bool french, const std::string& personalPath, std::string* error) {
  hunspell_.reset();
  known_.clear();
  french_ = french;
  personalPath_ = personalPath;
  static const char* const kFrench[] = {"fr_CA", "fr_FR", "fr"};
  static const char* const kEnglish[] = {"en_CA", "en_US"};
  const auto folders = dictionaryFolders();
  for (const char* name : french ? std::vector<const char*>(std::begin(kFrench), std::end(kFrench))
                                 : std::vector<const char*>(std::begin(kEnglish), std::end(kEnglish))) {
    for (const std::string& folder : folders) {
      const std::string aff = folder + "/" + name + ".aff", dic = folder + "/" + name + ".dic";
      if (!exists(aff) || !exists(dic)) continue;
      hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
      name_ = name;
      break;
    }
    if (hunspell_) break;
  }
  if (!hunspell_) {
    if (error) *error = french ? "no French dictionary (install hunspell-fr)" : "no English dictionary (install hunspell-en-ca)";
    return false;
  }
  if (!readWordList(personalPath_, personal_, error)) return false;
  for (const std::string& w : personal_) hunspell_->add(w);
  return true;
}

bool SpellChecker::correct(std::string_view dosWord) {
  if (!hunspell_) return true;
  const std::string key(dosWord);
  const auto it = known_.find(key);
  if (it != known_.end()) return it->second;
  const bool ok = hunspell_->spell(dosToUtf8(dosWord));
  known_.emplace(key, ok);
  return ok;
}

std::vector<std::string> SpellChecker::suggestions(std::string_view dosWord, std::size_t max) {
  std::vector<std::string> out;
  if (!hunspell_) return out;
  for (const std::string& s : hunspell_->suggest(dosToUtf8(dosWord))) {
    std::string dos;
    if (!utf8ToDos(s, dos) || dos.empty()) continue;
    if (std::find(out.begin(), out.end(), dos) != out.end()) continue;
    out.push_back(std::move(dos));
    if (out.size() >= max) break;
  }
  return out;
}

bool SpellChecker::addToPersonal(std::string_view dosWord, std::string* error) {
  if (!hunspell_ || dosWord.empty()) return false;
  const std::string word = dosToUtf8(dosWord);
  // Words another editor added since the file was read are kept.
  std::vector<std::string> onDisk;
  if (!readWordList(personalPath_, onDisk, error)) return false;
  if (std::find(onDisk.begin(), onDisk.end(), word) == onDisk.end()) onDisk.push_back(word);
  std::string text;
  for (const std::string& w : onDisk) text += w + "\n";
  if (!writeWhole(personalPath_, text, error)) return false;
  for (const std::string& w : onDisk) {
    if (std::find(personal_.begin(), personal_.end(), w) == personal_.end()) hunspell_->add(w);
  }
  personal_ = std::move(onDisk);
  known_.clear();
  return true;
}

SpellingPlan planSpelling(const std::vector<EditLine>& lines, const std::vector<LineInfo>& infos, SpellChecker& checker,
                          const std::set<std::string>& ignored) {
  SpellingPlan plan;
  std::set<std::string> distinct;
  const std::size_t count = std::min(lines.size(), infos.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& full = lines[i].full;
    for (const WordSpan& w : checkableWords(full, infos[i])) {
      ++plan.checked;
      const std::string_view word(full.data() + w.start, static_cast<std::size_t>(w.length));
      if (checker.correct(word)) continue;
      std::string s(word);
      if (ignored.count(s) != 0) continue;
      distinct.insert(s);
      plan.words.push_back(Misspelling{static_cast<int>(i), w.start, std::move(s)});
    }
  }
  plan.distinct = static_cast<int>(distinct.size());
  return plan;
}

EditLine replaceWord(const EditLine& line, int column, int length, std::string_view replacement) {
  EditLine out = line;
  const auto at = static_cast<std::size_t>(column);
  const auto n = static_cast<std::size_t>(length);
  if (at + n > out.full.size()) return out;
  out.full.replace(at, n, replacement);
  if (out.attrs.size() > at) {
    const char a = out.attrs[at];
    const std::size_t have = std::min(n, out.attrs.size() - at);
    out.attrs.replace(at, have, std::string(replacement.size(), a));
    // Columns past the old attributes stay plain.
    while (!out.attrs.empty() && out.attrs.size() > out.full.size()) out.attrs.pop_back();
  }
  return out;
}

}  // namespace kvt::sectioneditor
