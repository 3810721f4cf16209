#include "app/header_editor.h"

#include <algorithm>

#include "app/resource_text.h"
#include "header/hdr_utils.h"

namespace kvt::app {
namespace {

constexpr char kBreak = '\x0E';

// The sizes a packed shape holds, as numbers: widths and line counts.
struct Shape {
  int width[4] = {};  // column: P, S, S#;  row: S#, P, S, Pg
  int lines[3] = {};  // column: S#, Pg, Dt; row: Dt, P, P2
};

Shape unpack(const header::HeaderLayout& l) {
  Shape s;
  if (l.styleKind() == header::kColumnStyle) {
    const std::uint32_t w = header::packColumnShape(l);
    s.width[0] = static_cast<int>(w & 63) + 1;
    s.width[1] = static_cast<int>((w >> 6) & 63) + 1;
    s.width[2] = static_cast<int>((w >> 12) & 63) + 1;
    s.lines[0] = static_cast<int>((w >> 18) & 7);
    s.lines[1] = static_cast<int>((w >> 21) & 7);
    s.lines[2] = static_cast<int>((w >> 24) & 7);
  } else {
    const std::uint32_t w = header::packRowShape(l);
    s.width[0] = static_cast<int>(w & 15) + 1;
    s.width[1] = static_cast<int>((w >> 4) & 63) + 1;
    s.width[2] = static_cast<int>((w >> 10) & 127) + 1;
    s.width[3] = static_cast<int>((w >> 17) & 15) + 1;
    s.lines[0] = static_cast<int>((w >> 21) & 7);
    s.lines[1] = static_cast<int>((w >> 24) & 7);
    s.lines[2] = static_cast<int>((w >> 27) & 7);
  }
  return s;
}

std::uint32_t pack(const header::HeaderLayout& l, const Shape& s) {
  const std::uint32_t flags = ((l.lineFlags >> 1) & 1u) << 31 | ((l.lineFlags >> 2) & 1u) << 30;
  const auto u = [](int v) { return static_cast<std::uint32_t>(v); };
  if (l.styleKind() == header::kColumnStyle) {
    return u(s.width[0] - 1) | u(s.width[1] - 1) << 6 | u(s.width[2] - 1) << 12 | u(s.lines[0]) << 18 |
           u(s.lines[1]) << 21 | u(s.lines[2]) << 24 | flags;
  }
  return u(s.width[0] - 1) | u(s.width[1] - 1) << 4 | u(s.width[2] - 1) << 10 | u(s.width[3] - 1) << 17 |
         u(s.lines[0]) << 21 | u(s.lines[1]) << 24 | u(s.lines[2]) << 27 | flags;
}

// Which shape width and line count a field's box takes (-1: it follows
// another box).
int widthSlot(int style, int field) {
  if (style == header::kColumnStyle) {
    switch (field) {
      case header::kFieldProject: return 0;
      case header::kFieldTitle: return 1;
      case header::kFieldNumber:
      case header::kFieldPage:
      case header::kFieldDate: return 2;
      default: return -1;
    }
  }
  switch (field) {
    case header::kFieldNumber: return 0;
    case header::kFieldProject: return 1;
    case header::kFieldTitle: return 2;
    case header::kFieldPage: return 3;
    default: return -1;
  }
}

int linesSlot(int style, int field) {
  if (style == header::kColumnStyle) {
    switch (field) {
      case header::kFieldNumber: return 0;
      case header::kFieldPage: return 1;
      case header::kFieldDate: return 2;
      default: return -1;
    }
  }
  switch (field) {
    case header::kFieldDate:
    case header::kFieldNumber: return 0;
    case header::kFieldProject:
    case header::kFieldTitle: return 1;
    case header::kFieldProject2:
    case header::kFieldPage: return 2;
    default: return -1;
  }
}

std::vector<std::string> splitBreaks(const std::string& text) {
  std::vector<std::string> out(1);
  for (const char c : text) {
    if (c == kBreak) {
      out.emplace_back();
    } else {
      out.back().push_back(c);
    }
  }
  return out;
}

}  // namespace

void HeaderEditor::load(const header::HeaderLayout& layout, const Texts& texts) {
  layout_ = layout;
  texts_ = texts;
  loaded_ = texts;
  edited_.fill(false);
  mode_ = HeaderMode::kViewing;
}

void HeaderEditor::showTexts(const Texts& texts) {
  for (std::size_t f = 1; f < texts.size(); ++f) {
    if (mode_ == HeaderMode::kChanging && edited_[f]) continue;
    texts_[f] = texts[f];
    loaded_[f] = texts[f];
  }
}

bool HeaderEditor::changed() const {
  return mode_ == HeaderMode::kChanging ? std::any_of(edited_.begin(), edited_.end(), [](bool e) { return e; })
                                        : mode_ == HeaderMode::kResizing && !(layout_ == kept_);
}

int HeaderEditor::firstButtonText() const {
  return mode_ == HeaderMode::kViewing ? kResHeaderChange : kResHeaderOk;
}

int HeaderEditor::secondButtonText() const {
  return mode_ == HeaderMode::kViewing ? kResHeaderResize : kResHeaderCancel;
}

void HeaderEditor::backToViewing() {
  mode_ = HeaderMode::kViewing;
  edited_.fill(false);
}

HeaderButtonResult HeaderEditor::firstButton() {
  if (sectionLayouts_) return HeaderButtonResult::kWarned;
  switch (mode_) {
    case HeaderMode::kViewing:
      mode_ = HeaderMode::kChanging;
      edited_.fill(false);
      return HeaderButtonResult::kChangeStarted;
    case HeaderMode::kChanging: {
      // Only the panes the person edited are sent; the second project line
      // has a pane of its own in row style only.
      const bool any = edited_[header::kFieldProject] || edited_[header::kFieldDate] ||
                       (style() == header::kRowStyle && edited_[header::kFieldProject2]);
      const Texts texts = texts_;
      const std::array<bool, 7> edited = edited_;
      backToViewing();
      loaded_ = texts_;
      if (any && sendEvent) {
        sendEvent(255, {});
        if (edited[header::kFieldProject]) sendEvent(1, texts[header::kFieldProject]);
        if (edited[header::kFieldDate]) sendEvent(5, texts[header::kFieldDate]);
        if (style() == header::kRowStyle && edited[header::kFieldProject2]) sendEvent(6, texts[header::kFieldProject2]);
        sendEvent(0, {});
      }
      return HeaderButtonResult::kApplied;
    }
    case HeaderMode::kResizing: {
      if (!layoutFits()) return HeaderButtonResult::kRefused;
      const bool same = layout_ == kept_;
      backToViewing();
      if (!same) {
        if (storeLayout) storeLayout(layout_);
        if (sendEvent) sendEvent(254, {});
      }
      return HeaderButtonResult::kApplied;
    }
  }
  return HeaderButtonResult::kCancelled;
}

HeaderButtonResult HeaderEditor::secondButton() {
  if (sectionLayouts_) return HeaderButtonResult::kWarned;
  switch (mode_) {
    case HeaderMode::kViewing:
      mode_ = HeaderMode::kResizing;
      kept_ = layout_;
      return HeaderButtonResult::kResizeStarted;
    case HeaderMode::kResizing:
      layout_ = kept_;
      backToViewing();
      return HeaderButtonResult::kCancelled;
    case HeaderMode::kChanging:
      texts_ = loaded_;
      backToViewing();
      return HeaderButtonResult::kCancelled;
  }
  return HeaderButtonResult::kCancelled;
}

bool HeaderEditor::setText(int field, std::string_view text) {
  if (mode_ != HeaderMode::kChanging || field < header::kFieldFirst || field > header::kFieldLast) return false;
  std::string& t = texts_[static_cast<std::size_t>(field)];
  if (t == text) return false;
  t = std::string(text);
  edited_[static_cast<std::size_t>(field)] = t != loaded_[static_cast<std::size_t>(field)];
  return true;
}

bool HeaderEditor::resize(int field, int columns, int lines) {
  if (mode_ != HeaderMode::kResizing) return false;
  Shape s = unpack(layout_);
  const Shape before = s;
  const int ws = widthSlot(style(), field);
  const int ls = linesSlot(style(), field);
  if (columns != 0 && ws >= 0) {
    // The caps of the packed words.
    static constexpr int kColumnCaps[4] = {64, 64, 64, 0};
    static constexpr int kRowCaps[4] = {16, 64, 128, 16};
    const int cap = style() == header::kColumnStyle ? kColumnCaps[ws] : kRowCaps[ws];
    s.width[ws] = std::clamp(s.width[ws] + columns, 1, cap);
  }
  if (lines != 0 && ls >= 0) s.lines[ls] = std::clamp(s.lines[ls] + lines, 1, 7);
  if (std::equal(std::begin(s.width), std::end(s.width), std::begin(before.width)) &&
      std::equal(std::begin(s.lines), std::end(s.lines), std::begin(before.lines))) {
    return false;
  }
  header::HeaderLayout next = layout_;
  if (style() == header::kColumnStyle) {
    next.columnShape = pack(next, s);
  } else {
    next.rowShape = pack(next, s);
  }
  header::rebuildStyle(next, style());
  // A box that the rebuilt layout cannot hold (an empty date box in row
  // style) is not taken.
  for (int i = 0; i < next.count; ++i) {
    const header::FieldBox& b = next.boxes[static_cast<std::size_t>(i)];
    if (b.firstColumn < 1 || b.lastColumn < b.firstColumn || b.lastLine < b.firstLine) return false;
  }
  if (next.height > header::kMaxHeaderLines) return false;
  layout_ = next;
  return true;
}

bool HeaderEditor::layoutFits() const {
  if (layout_.height < 1 || layout_.height > header::kMaxHeaderLines) return false;
  for (int i = 0; i < layout_.count; ++i) {
    const header::FieldBox& b = layout_.boxes[static_cast<std::size_t>(i)];
    if (b.firstColumn < 1 || b.lastColumn > headerWidth_ || b.lastColumn < b.firstColumn) return false;
    if (b.firstLine < 1 || b.lastLine > layout_.height) return false;
  }
  return true;
}

std::vector<int> HeaderEditor::paneFields() const {
  if (style() == header::kColumnStyle) {
    return {header::kFieldProject, header::kFieldTitle, header::kFieldNumber, header::kFieldPage, header::kFieldDate};
  }
  return {header::kFieldDate, header::kFieldNumber, header::kFieldProject,
          header::kFieldTitle, header::kFieldProject2, header::kFieldPage};
}

std::string HeaderEditor::widthRuler(int cols) {
  const std::string n = std::to_string(cols);
  switch (cols) {
    case 3: return "<" + n + ">";
    case 4: return "<" + n + "->";
    case 5: return "<-" + n + "->";
    case 6: return "<-" + n + "-->";
    case 7: return "<--" + n + "-->";
    case 8: return "<--" + n + "--->";
    case 9: return "<-" + n + " col->";
    default: break;
  }
  if (cols < 3) return std::string(static_cast<std::size_t>(std::max(cols, 0)), '-');
  std::string r = "<-" + std::string(static_cast<std::size_t>((cols - 10) / 2), '-') + n + " cols";
  while (static_cast<int>(r.size()) < cols - 2) r.push_back('-');
  return r + "->";
}

std::string HeaderEditor::paneText(int field) const {
  const header::FieldBox& b = layout_.box(field);
  const int lines = std::max(b.lineCount(), 1);
  const int cols = std::max(b.width(), 1);
  std::vector<std::string> parts = splitBreaks(texts_[static_cast<std::size_t>(field)]);
  if (b.alignment == header::kAlignRight) {
    for (std::string& p : parts) {
      if (static_cast<int>(p.size()) < cols) p.insert(0, static_cast<std::size_t>(cols) - p.size(), ' ');
    }
  }
  while (static_cast<int>(parts.size()) < lines) parts.emplace_back();
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.push_back('\n');
    out += parts[i];
  }
  if (mode_ == HeaderMode::kResizing) out += "\n" + widthRuler(cols);
  return out;
}

std::string HeaderEditor::lineRuler() const {
  const int n = layout_.height;
  std::string r = "^\n" + std::to_string(n);
  for (int i = 0; i < n - 3; ++i) r += "\n|";
  return r + "\nv";
}

std::vector<std::string> HeaderEditor::wholeHeader() const {
  header::HDRUtils h;
  h.setLayout(layout_);
  for (int f = header::kFieldFirst; f <= header::kFieldLast; ++f) h.setField(f, texts_[static_cast<std::size_t>(f)]);
  std::vector<std::string> out;
  if (h.compose(layout_.count, layout_.height, layout_.width) != 0) return out;
  for (int k = 0; k < h.composedHeight(); ++k) {
    std::string line = h.composedLines()[static_cast<std::size_t>(k)];
    std::replace(line.begin(), line.end(), '\xB0', ' ');
    out.push_back(line);
  }
  return out;
}

}  // namespace kvt::app
