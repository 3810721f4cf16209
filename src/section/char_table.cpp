/*
 * Converts text between DOS bytes, Windows-1252 bytes and UTF-8. Two 256-entry tables, built once
 * from the listed pairs, translate DOS to Windows and back byte for byte, so the length stays the
 * same. UTF-8 is reached only by way of Windows-1252, and the two DOS/UTF-8 functions chain both
 * steps. Several DOS bytes can share one Windows byte, so a trip from DOS to Windows and back need
 * not return the same bytes.
 */
#include "section/char_table.h"

#include <array>
#include <cstdio>

namespace kvt::section {
namespace {

struct Pair {
  unsigned char dos;
  unsigned char win;
};

// The editor's explicit pairs. 0x5C, 0x7B and 0x7D are listed as themselves
// so that the reverse table marks them as explicit entries.
constexpr std::array<Pair, 46> kPairs{{
    {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2}, {0x84, 0xE4},
    {0x85, 0xE0}, {0x86, 0xE5}, {0x87, 0xE7}, {0x88, 0xEA}, {0x89, 0xEB},
    {0x8A, 0xE8}, {0x8B, 0xEF}, {0x8C, 0xEE}, {0x8D, 0xEC}, {0x8E, 0xC4},
    {0x8F, 0xC5}, {0x90, 0xC9}, {0x91, 0xE6}, {0x92, 0xC6}, {0x93, 0xF4},
    {0x94, 0xF6}, {0x95, 0xF2}, {0x96, 0xFB}, {0x97, 0xF9}, {0x98, 0xFF},
    {0x99, 0xD6}, {0x9A, 0xDC}, {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3},
    {0xA3, 0xFA}, {0xAB, 0xBD}, {0xAC, 0xBC}, {0xAE, 0xAB}, {0xAF, 0xBB},
    {0xB0, 0x7E}, {0xE0, 0xB0}, {0xE6, 0xB5}, {0xED, 0xD8}, {0xF1, 0xB1},
    {0xF8, 0xB0}, {0xFC, 0xB3}, {0xFD, 0xB2}, {0x5C, 0x5C}, {0x7B, 0x7B},
    {0x7D, 0x7D},
}};

std::string clashText(unsigned from, unsigned to, unsigned current) {
  char buf[160];
  // Control characters are shown as '?' to keep the message printable.
  auto shown = [](unsigned c) { return static_cast<int>(c >= 0x20 ? c : '?'); };
  std::snprintf(buf, sizeof buf,
                "Attempted to convert ANSI %x/%d(%c) to %x/%d(%c); currently assigned to %x/%d(%c).",
                from, static_cast<int>(from), shown(from), to,
                static_cast<int>(to), shown(to), current,
                static_cast<int>(current), shown(current));
  return buf;
}

}  // namespace

// The forward table follows the pairs directly. In the reverse table a listed pair beats a byte
// that merely maps to itself, and among listed pairs the first one met wins.
CharTable::CharTable() {
  bool listed[256] = {};
  unsigned char listedWin[256] = {};
  for (const Pair& p : kPairs) {
    listed[p.dos] = true;
    listedWin[p.dos] = p.win;
  }
  bool winSet[256] = {};
  bool winDefault[256] = {};
  // The walk below stops at 0x20, so control bytes keep these identity entries. So do Windows
  // bytes that no DOS byte leads to, such as 0x80.
  for (unsigned c = 0; c < 256; ++c) {
    dosToWin_[c] = static_cast<unsigned char>(c);
    winToDos_[c] = static_cast<unsigned char>(c);
  }
  // Walk the DOS bytes from the top down, as the editor does: where two DOS
  // bytes give one Windows byte, the higher DOS byte keeps the reverse entry.
  for (unsigned dos = 0xFF; dos >= 0x20; --dos) {
    const bool isListed = listed[dos];
    const unsigned win = isListed ? listedWin[dos] : dos;
    // Each DOS byte is visited once, so the DOS side never clashes.
    dosToWin_[dos] = static_cast<unsigned char>(win);
    if (!winSet[win]) {
      winToDos_[win] = static_cast<unsigned char>(dos);
      winSet[win] = true;
      // Marks an entry that a listed pair may still take over.
      winDefault[win] = !isListed;
    } else if (winDefault[win] && isListed) {
      // DOS 0xC7 is met first and claims Windows 0xC7 as itself; the listed pair 0x80, 0xC7 comes
      // later and replaces it. An unlisted byte never displaces anything: DOS 0x7E finds 0xB0 in
      // place, so "~" converts back to the fixed space.
      winToDos_[win] = static_cast<unsigned char>(dos);
      winDefault[win] = false;
    } else if (!winDefault[win] && isListed) {
      // Reached by DOS 0xE0, which gives Windows 0xB0 after 0xF8 has already taken it. The reverse
      // entry stays with 0xF8.
      winClashes_.push_back(clashText(win, dos, winToDos_[win]));
    }
  }
}

const CharTable& CharTable::instance() {
  // Built on the first call; the language guarantees a single construction even when threads
  // arrive together.
  static const CharTable table;
  return table;
}

std::string CharTable::dosToWindows(std::string_view dos) const {
  std::string out(dos);
  // Plain char may be signed, and without the inner cast 0x80 would index the table at -128.
  for (auto& c : out) c = static_cast<char>(dosToWin_[static_cast<unsigned char>(c)]);
  return out;
}

std::string CharTable::windowsToDos(std::string_view win) const {
  std::string out(win);
  for (auto& c : out) c = static_cast<char>(winToDos_[static_cast<unsigned char>(c)]);
  return out;
}

namespace {

// Code points of Windows-1252 bytes 0x80..0x9F; undefined bytes keep their
// own value.
constexpr char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::string windows1252ToUtf8(std::string_view win) {
  std::string out;
  out.reserve(win.size() + win.size() / 4);
  for (char ch : win) {
    const auto b = static_cast<unsigned char>(ch);
    char32_t cp = b;
    // Only this range needs the table, as Windows-1252 and Unicode agree from 0xA0 to 0xFF. No
    // entry exceeds 0xFFFF, so three bytes of UTF-8 are enough: 0xE9 becomes C3 A9, and 0x80
    // becomes 0x20AC, then E2 82 AC.
    if (b >= 0x80 && b < 0xA0) cp = kHigh[b - 0x80];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    std::size_t len = 0;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      len = 4;
    }
    // len is still 0 for a byte that cannot start a character. The bounds test must precede the
    // loop, which reads up to len - 1 bytes ahead.
    bool ok = len > 0 && i + len <= utf8.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back('?');
      // Steps over one byte only, so that a good character right behind is not lost: C3 followed
      // by "A" gives "?A". A cut-off E2 82 gives two question marks.
      ++i;
      continue;
    }
    i += len;
    char byte = '?';
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      byte = static_cast<char>(cp);
    } else {
      // Finds 0x20AC at entry 0 and returns 0x80. The undefined bytes stand in the table as
      // themselves and so survive the round trip; a code point that is not listed leaves the '?'.
      for (unsigned k = 0; k < 32; ++k) {
        if (kHigh[k] == cp) byte = static_cast<char>(0x80 + k);
      }
    }
    out.push_back(byte);
  }
  return out;
}

std::string utf8ToDos(std::string_view utf8) {
  // The DOS table is indexed by Windows-1252 bytes, so that step comes first: C3 A9 becomes 0xE9,
  // then DOS 0x82.
  return CharTable::instance().windowsToDos(utf8ToWindows1252(utf8));
}

std::string dosToUtf8(std::string_view dos) {
  return windows1252ToUtf8(CharTable::instance().dosToWindows(dos));
}

}  // namespace kvt::section
