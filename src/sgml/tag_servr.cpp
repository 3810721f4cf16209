#include "sgml/tag_servr.h"

#include "section/ascii_case.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kvt::sgml {
namespace {

// Far above any real master's entity file.
constexpr std::uint64_t kMaxEntityFileBytes = std::uint64_t{256} << 20;

// The characters that end a run of plain text. A line break inside the
// line (a line hook joined the next input line) is taken like any other
// line end, as one blank.
constexpr auto kTextStops = [] {
  std::array<bool, 256> t{};
  t[static_cast<unsigned char>('<')] = t[static_cast<unsigned char>('&')] = t[0] = true;
  t[static_cast<unsigned char>('\n')] = true;
  return t;
}();

// The characters that end a tag's name: blanks, line ends and '>'.
constexpr auto kNameStops = [] {
  std::array<bool, 256> t{};
  for (const char c : std::string_view(" \t\n\r>")) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

using section::equalsNoCase;

// "docs/a/main.sgm" gives "docs/a". A bare file name gives an empty string, which Push takes to
// mean that there is nothing to put before a relative path.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  // The input stream is tested and not the string stream, because copying an empty file sets the
  // fail bit on the latter; an empty file therefore counts as read. `bytes` is changed on success
  // alone.
  if (in.bad()) return false;
  bytes = std::move(s).str();
  return true;
}

// Reads a declared entity file. Only a regular file of a sane size is
// read: a device, a pipe or a folder named in a declaration would never end
// or would fill the memory. `reason` says why a file is refused.
bool readEntityFile(const std::string& path, std::string& bytes, std::string& reason) {
  // Not blocking, so that naming a FIFO does not hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    reason = std::string(std::strerror(errno)) + ".";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    reason = std::string(std::strerror(errno)) + ".";
  } else if (!S_ISREG(st.st_mode)) {
    reason = "It is not a regular file.";
    ok = false;
  } else if (static_cast<std::uint64_t>(st.st_size) > kMaxEntityFileBytes) {
    reason = "It is larger than " + std::to_string(kMaxEntityFileBytes >> 20) + " MB.";
    ok = false;
  }
  if (ok) {
    bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    // A file that grows while it is read is cut at the size it had.
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        reason = std::string(std::strerror(errno)) + ".";
        ok = false;
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
  return ok;
}

}  // namespace

void TagServr::openMemory(std::string_view data, std::string baseFolder) {
  // Entity declarations outlast close, so opening a new input has to clear them separately.
  close();
  entityMap_.clear();
  Level l;
  l.data = data;
  l.folder = std::move(baseFolder);
  levels_.push_back(std::move(l));
}

bool TagServr::openFile(const std::string& path) {
  close();
  entityMap_.clear();
  Level l;
  // The bytes sit behind a pointer so that they keep their address when the Level is moved into
  // levels_; l.data refers to them.
  l.storage = std::make_unique<std::string>();
  if (!readWholeFile(path, *l.storage)) {
    log_.line(format("ERROR: Reading file '%s', terminating.", path.c_str()));
    // Set after close, which resets it. From here on getTag returns 0 until another open or close.
    failed_ = true;
    return false;
  }
  l.data = *l.storage;
  l.path = path;
  l.folder = folderOf(path);
  levels_.push_back(std::move(l));
  return true;
}

void TagServr::close() {
  levels_.clear();
  pending_.clear();
  attributes_.clear();
  doctype_.clear();
  suspended_ = false;
  failed_ = false;
}

bool TagServr::loadLine() {
  Level& l = levels_.back();
  // Needs at least one open input. Data ending in '\n' leaves the offset at the end, so no extra
  // empty line appears.
  if (l.offset >= l.data.size()) return false;
  const std::size_t nl = l.data.find('\n', l.offset);
  const std::size_t end = nl == std::string_view::npos ? l.data.size() : nl;
  l.line.assign(l.data.substr(l.offset, end - l.offset));
  if (!l.line.empty() && l.line.back() == '\r') l.line.pop_back();
  // The line is stored without its break; this flag makes next deliver a '\n' afterwards. A last
  // line without a break gets none.
  l.lineEndPending = nl != std::string_view::npos;
  l.offset = nl == std::string_view::npos ? l.data.size() : nl + 1;
  l.pos = 0;
  l.hasLine = true;
  // Cleared even when the hook does not run, as positions from the previous line would otherwise
  // be matched against this one.
  l.inserted.clear();
  if (hook_ != nullptr && !suspended_) {
    // The hook may take in the next lines of this input too.
    struct More : MoreLines {
      explicit More(Level& level) : l(level) {}
      bool appendNext(std::string& line) override {
        // Refuses when this input has no further line, so a join does not reach into another
        // input.
        if (!l.lineEndPending || l.offset >= l.data.size()) return false;
        const std::size_t nl = l.data.find('\n', l.offset);
        const std::size_t end = nl == std::string_view::npos ? l.data.size() : nl;
        std::string_view next = l.data.substr(l.offset, end - l.offset);
        if (!next.empty() && next.back() == '\r') next.remove_suffix(1);
        // The break stays inside the joined line, which lets noteManualStandard find where the
        // original line ended.
        line += '\n';
        line.append(next);
        // The flag and offset now describe the last line taken in, so reading resumes behind it.
        l.lineEndPending = nl != std::string_view::npos;
        l.offset = nl == std::string_view::npos ? l.data.size() : nl + 1;
        return true;
      }
      Level& l;
    } more(l);
    hook_->onLine(l.line, level(), more, l.inserted);
  }
  return true;
}

bool TagServr::next(char& c) {
  if (levels_.empty()) return false;
  for (;;) {
    // Returns false at the end of the top input and leaves the stack as it is; getTag decides
    // whether to pop.
    Level& l = levels_.back();
    if (l.hasLine) {
      if (l.pos < l.line.size()) {
        c = l.line[l.pos++];
        return true;
      }
      // Dropping the line before handing out its '\n' ensures that the break is delivered once and
      // the following call loads a new line.
      l.hasLine = false;
      if (l.lineEndPending) {
        c = '\n';
        return true;
      }
    }
    if (!loadLine()) return false;
  }
}

bool TagServr::peek(char& c) {
  if (levels_.empty()) return false;
  for (;;) {
    Level& l = levels_.back();
    if (l.hasLine) {
      if (l.pos < l.line.size()) {
        c = l.line[l.pos];
        return true;
      }
      // The line stays marked as present here, unlike in next, so that the same '\n' can still be
      // consumed.
      if (l.lineEndPending) {
        c = '\n';
        return true;
      }
      l.hasLine = false;
    }
    if (!loadLine()) return false;
  }
}

void TagServr::skipSpace() {
  char c = 0;
  while (peek(c) && isSpace(c)) next(c);
}

std::string TagServr::readWord() {
  std::string w;
  if (!levels_.empty()) {
    // Within the current line, the word is taken in one piece.
    Level& l = levels_.back();
    // A word that ends within the line is returned at once. When it reaches the line's end, the
    // loop below meets the break and stops.
    if (l.hasLine && l.pos < l.line.size()) {
      std::size_t end = l.pos;
      while (end < l.line.size() && !isSpace(l.line[end]) && l.line[end] != '>') ++end;
      w.assign(l.line, l.pos, end - l.pos);
      l.pos = end;
      if (end < l.line.size()) return w;
    }
  }
  char c = 0;
  while (peek(c) && !isSpace(c) && c != '>') {
    next(c);
    w += c;
  }
  return w;
}

// Consumes up to and including the first '>', over several lines if necessary; quotes are not
// considered. The end of the input also stops it.
void TagServr::skipToTagEnd() {
  char c = 0;
  for (;;) {
    if (!levels_.empty()) {
      // Within the current line the '>' is looked for directly.
      Level& l = levels_.back();
      if (l.hasLine && l.pos < l.line.size()) {
        const std::size_t gt = l.line.find('>', l.pos);
        if (gt != std::string::npos) {
          l.pos = gt + 1;
          return;
        }
        l.pos = l.line.size();
      }
    }
    if (!next(c) || c == '>') return;
  }
}

bool TagServr::tagStarts() {
  const Level& l = levels_.back();
  if (l.pos >= l.line.size()) return true;  // the tag goes on on the next line
  const char first = l.line[l.pos];
  if (!isLetter(first) && first != '!' && first != '/') return false;
  // A name longer than the limit starts no tag: the scan stops there.
  const std::size_t limit = std::min(l.line.size(), l.pos + kMaxNameLength + 2);
  std::size_t end = l.pos;
  while (end < limit && !isSpace(l.line[end]) && l.line[end] != '>') ++end;
  const std::size_t length = end - l.pos;
  return length <= kMaxNameLength + (first == '/' ? 1 : 0);
}

int TagServr::getTag(TagKind& kind, std::string& name) {
  if (failed_) return 0;
  for (;;) {
    // Plain text up to the next character that needs a look: taken whole.
    if (!levels_.empty()) {
      Level& l = levels_.back();
      if (l.hasLine && l.pos < l.line.size()) {
        const char* const begin = l.line.data() + l.pos;
        const char* const end = l.line.data() + l.line.size();
        const char* p = begin;
        while (p < end && !kTextStops[static_cast<unsigned char>(*p)]) ++p;
        if (p > begin) {
          pending_.append(begin, static_cast<std::size_t>(p - begin));
          l.pos += static_cast<std::size_t>(p - begin);
        }
      }
    }
    char c = 0;
    if (!next(c)) {
      if (level() > 1) {
        Pop();
        continue;
      }
      return 0;
    }
    if (c == '\n') {
      if (!pending_.empty() && pending_.back() != ' ') pending_ += ' ';
      continue;
    }
    if (c == '\0') {
      log_.note("WARNING - getTag: read single character hex '0'.", level());
      continue;
    }
    if (c == '<' && fastTag(kind, name)) return 1;
    if (c == '<' && tagStarts()) {
      parseTag(kind, name);
      return 1;
    }
    if (c == '&' && takeEntityReference()) continue;
    pending_ += c;
  }
}

bool TagServr::fastTag(TagKind& kind, std::string& name) {
  // A start or end tag that ends on its own line is read straight from the
  // line; anything else (declarations, comments, tags over several lines)
  // goes the long way.
  Level& l = levels_.back();
  const std::string& line = l.line;
  if (l.pos >= line.size()) return false;
  const char first = line[l.pos];
  if (!isLetter(first) && first != '/') return false;
  const std::size_t limit = std::min(line.size(), l.pos + kMaxNameLength + 2);
  std::size_t nameEnd = l.pos;
  while (nameEnd < limit && !kNameStops[static_cast<unsigned char>(line[nameEnd])]) ++nameEnd;
  if (nameEnd - l.pos > kMaxNameLength + (first == '/' ? 1 : 0)) return false;
  // Most tags end right after their name.
  const std::size_t gt = nameEnd < line.size() && line[nameEnd] == '>' ? nameEnd : line.find('>', nameEnd);
  if (gt == std::string::npos) return false;
  attributes_.clear();
  if (first == '/') {
    kind = kEndTag;
    name.assign(line, l.pos + 1, nameEnd - l.pos - 1);
    l.pos = gt + 1;
    if (suspended_ && equalsNoCase(std::string_view(name).substr(0, 8), "standref")) suspended_ = false;
    return true;
  }
  kind = kStartTag;
  name.assign(line, l.pos, nameEnd - l.pos);
  l.pos = nameEnd;
  if (name.size() >= 8 && equalsNoCase(std::string_view(name).substr(0, 8), "standref") && !insertedAt(l.pos - name.size() - 1)) {
    noteManualStandard();
  }
  // name=value pairs up to the '>'.
  std::string_view rest(line.data() + nameEnd, gt - nameEnd);
  auto skip = [&] {
    while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
  };
  for (;;) {
    skip();
    if (rest.empty()) break;
    std::size_t n = 0;
    while (n < rest.size() && !isSpace(rest[n]) && rest[n] != '=') ++n;
    Attribute a;
    a.name.assign(rest.substr(0, n));
    rest.remove_prefix(n);
    skip();
    if (rest.empty() || rest.front() != '=') break;
    rest.remove_prefix(1);
    skip();
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
      // A value in double or single quotes (SGML takes either).
      const std::size_t close = rest.find(rest.front(), 1);
      if (close == std::string_view::npos) break;  // the value runs past the tag's end
      for (const char ch : rest.substr(1, close - 1)) {
        if (ch != '\n') a.value += ch;  // a line break a line hook joined in
      }
      rest.remove_prefix(close + 1);
    } else {
      std::size_t v = 0;
      while (v < rest.size() && !isSpace(rest[v])) ++v;
      a.value.assign(rest.substr(0, v));
      rest.remove_prefix(v);
    }
    attributes_.push_back(std::move(a));
  }
  l.pos = gt + 1;
  return true;
}

bool TagServr::insertedAt(std::size_t at) const {
  const auto& v = levels_.back().inserted;
  // Valid for the current line of the top input, whose recorded positions loadLine replaces with
  // each new line.
  return std::find(v.begin(), v.end(), at) != v.end();
}

void TagServr::noteManualStandard() {
  suspended_ = true;
  if (!log_.active()) return;  // the note is all the rest is for
  const Level& l = levels_.back();
  // The rest of this input line (a line hook may have joined the next).
  // Only the start of it is looked at, for the log line.
  const std::size_t window = std::min<std::size_t>(l.line.size() - l.pos, 4096);
  const std::size_t lineEnd = std::string_view(l.line).substr(l.pos, window).find('\n');
  const std::string rest = l.line.substr(l.pos, lineEnd == std::string_view::npos ? window : lineEnd);
  std::string lowered = rest;
  for (auto& ch : lowered) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  const std::size_t close = lowered.find("</standref>");
  if (close != std::string::npos) {
    const std::size_t gt = rest.find('>');
    const std::string text = gt != std::string::npos && gt < close ? rest.substr(gt + 1, close - gt - 1) : rest;
    log_.note(format("   Info - getTag: found manual <standref> '%s'.", text.c_str()), level());
  } else {
    log_.note("   Info - getTag: found manually edited standard number.", level());
  }
}

// The long way, reading through next and peek so that a tag may span lines. Declarations are
// reported as start tags named "!DOCTYPE" or "!ENTITY" after their content has been handled. No
// insertedAt test is made below because the recognizer's own tags close on their line and are
// taken by fastTag.
void TagServr::parseTag(TagKind& kind, std::string& name) {
  attributes_.clear();
  skipSpace();  // only when the '<' ended its line
  name = readWord();
  if (name.starts_with("!--")) {
    kind = kComment;  // it ends at the first '>'
    skipToTagEnd();
    return;
  }
  if (equalsNoCase(name, "!DOCTYPE")) {
    kind = kStartTag;
    parseDoctype();
    return;
  }
  if (equalsNoCase(name, "!ENTITY")) {
    kind = kStartTag;
    parseEntityDeclaration();
    return;
  }
  if (name.starts_with("/")) {
    kind = kEndTag;
    // The slash is removed so that end tags carry the same name as on the quick way.
    name.erase(0, 1);
    skipToTagEnd();
    if (suspended_ && equalsNoCase(std::string_view(name).substr(0, 8), "standref")) suspended_ = false;
    return;
  }
  kind = kStartTag;
  // A standards reference written into the document: automatic recognition
  // rests until its end tag.
  if (name.size() >= 8 && equalsNoCase(std::string_view(name).substr(0, 8), "standref")) noteManualStandard();
  parseAttributes();
}

void TagServr::parseAttributes() {
  for (;;) {
    skipSpace();
    char c = 0;
    if (!peek(c)) return;
    if (c == '>') {
      next(c);
      return;
    }
    Attribute a;
    while (peek(c) && !isSpace(c) && c != '=' && c != '>') {
      next(c);
      a.name += c;
    }
    skipSpace();
    if (!peek(c) || c != '=') {
      skipToTagEnd();
      return;
    }
    next(c);
    skipSpace();
    if (peek(c) && (c == '"' || c == '\'')) {
      const char quote = c;
      next(c);
      for (;;) {
        if (!next(c)) return;
        if (c == quote) break;
        if (c == '>') return;  // the value runs past the tag's end
        if (c != '\n') a.value += c;
      }
    } else {
      while (peek(c) && !isSpace(c) && c != '>') {
        next(c);
        a.value += c;
      }
    }
    attributes_.push_back(std::move(a));
  }
}

void TagServr::parseDoctype() {
  skipSpace();
  // The document type name is cut to 7 characters.
  doctype_ = readWord().substr(0, 7);
  char c = 0;
  while (next(c)) {
    if (c == '>') return;
    // Text between the name and '[' or '>' is passed over, external identifiers included.
    if (c != '[') continue;
    // The internal subset: entity declarations until "]" and ">".
    while (next(c)) {
      if (c == ']') {
        skipToTagEnd();
        return;
      }
      if (c != '<') continue;
      // Other declarations in the subset are skipped up to their first '>'.
      if (equalsNoCase(readWord(), "!ENTITY")) {
        parseEntityDeclaration();
      } else {
        skipToTagEnd();
      }
    }
    return;
  }
}

void TagServr::parseEntityDeclaration() {
  skipSpace();
  // Cut to 8 characters, the longest name that takeEntityReference accepts.
  std::string entity = readWord().substr(0, 8);
  skipSpace();
  const std::string keyword = readWord();
  std::string path;
  // Without SYSTEM the path stays empty; the name is still entered, and a reference to it makes
  // Push report that the file cannot be opened.
  if (equalsNoCase(keyword, "SYSTEM")) {
    skipSpace();
    char c = 0;
    if (peek(c) && (c == '"' || c == '\'')) {
      const char quote = c;
      next(c);
      while (next(c) && c != quote) {
        if (c != '\n') path += c;
      }
    } else {
      path = readWord();
    }
  }
  skipToTagEnd();
  // A later declaration of the same name replaces the earlier one.
  if (!entity.empty()) entityMap_[entity] = path;
}

bool TagServr::takeEntityReference() {
  Level& l = levels_.back();
  // "&" then the name and ";" within 9 characters of it.
  const std::size_t window = std::min<std::size_t>(l.line.size() - l.pos, 9);
  const std::size_t semi = std::string_view(l.line).substr(l.pos, window).find(';');
  if (semi == std::string_view::npos || semi == 0) return false;
  const std::size_t nameEnd = l.pos + semi;
  const std::string entity = l.line.substr(l.pos, nameEnd - l.pos);
  for (const char ch : entity) {
    if (isSpace(ch) || ch == '&' || ch == '<') return false;
  }
  const auto it = entityMap_.find(entity);
  if (it != entityMap_.end()) {
    log_.note(format("Found entity instance '%s', path '%s'.", entity.c_str(), it->second.c_str()), level());
    if (!pending_.empty() || !attributes_.empty()) {
      log_.note(format("   WARNING - Push: pending text size=%zu, atr size=%zu, map_size=%zu.", pending_.size(),
                       attributes_.size(), entityMap_.size()),
                level());
    }
    l.pos = nameEnd + 1;
    const std::string path = it->second;
    (void)Push(path);
    return true;
  }
  if (entity.starts_with("s0") || entity.starts_with("s1")) {
    log_.note(format("entity instance '%s' NOT FOUND!", entity.c_str()), level());
    l.pos = nameEnd + 1;
    return true;
  }
  return false;
}

bool TagServr::Push(const std::string& declared) {
  if (level() >= kMaxLevels) {
    log_.note("ERROR: Exceeded entity level, entity not processed.", level());
    return false;
  }
  std::string path = declared;
  for (auto& c : path) {
    if (c == '\\') c = '/';
  }
  const std::string& folder = levels_.back().folder;
  if (!path.empty() && path.front() != '/' && !folder.empty()) path = folder + "/" + path;
  Level l;
  l.storage = std::make_unique<std::string>();
  std::string reason = "No file is named.";
  if (path.empty() || !readEntityFile(path, *l.storage, reason)) {
    log_.note(format("ERROR: Unable to open entity file '%s'. %s", declared.c_str(), reason.c_str()), level());
    return false;
  }
  l.data = *l.storage;
  l.path = path;
  l.folder = folderOf(path);
  levels_.push_back(std::move(l));
  return true;
}

void TagServr::Pop() {
  if (level() <= 1) return;
  if ((!pending_.empty() && pending_ != " ") || !attributes_.empty()) {
    log_.note(format("   WARNING - Pop: pending text size=%zu, atr size=%zu, map_size=%zu.", pending_.size(),
                     attributes_.size(), entityMap_.size()),
              level());
    const std::size_t keep = std::min<std::size_t>(pending_.size(), 120);
    log_.note("            text='" + pending_.substr(pending_.size() - keep), level());
    // The text read before the reference and in the entity file belongs to
    // the element being read: it stays pending for the next tag.
  }
  levels_.pop_back();
}

}  // namespace kvt::sgml
