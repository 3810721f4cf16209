// The header window's rules (`CHeaderDoc` and its frame): the project's
// header layout being edited, the field panes and their texts, the control
// pane's two buttons and the modes they lead through (viewing, changing
// text, resizing), the rulers, and the events a confirmed change sends to
// the project window (`PFilzOzadeds::HeaderEvent`). No window here: the Qt
// window shows what this object holds and forwards the person's actions.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "header/header_layout.h"

namespace kvt::app {

enum class HeaderMode { kViewing, kChanging, kResizing };

// What a button press did.
enum class HeaderButtonResult {
  kWarned,         // section layouts are shown: resource 168, nothing changes
  kChangeStarted,  // the panes became editable
  kResizeStarted,  // the layout can be resized
  kApplied,        // OK: the change or the new layout was carried out
  kRefused,        // OK in resize mode on a layout that does not fit: resource 161
  kCancelled,      // Cancel: back to viewing, a resize put back
};

class HeaderEditor {
 public:
  // Field texts are in the DOS code page with 0x0E as the line break, as
  // the header utilities give them.
  using Texts = std::array<std::string, 7>;  // 1..6; index 0 unused

  // The layout to edit and the texts to show; back to viewing mode.
  void load(const header::HeaderLayout& layout, const Texts& texts);
  // The texts shown (a new current section) without leaving a mode's edits:
  // in changing mode only the fields not edited take the new texts.
  void showTexts(const Texts& texts);

  // ViewHeaderSectionLayout: the window shows a section's own layout, and
  // both buttons only warn.
  void setSectionLayouts(bool on) { sectionLayouts_ = on; }
  // The header width in characters (from the printer); 72 until set.
  void setHeaderWidth(int columns) { headerWidth_ = columns > 0 ? columns : headerWidth_; }
  int headerWidth() const { return headerWidth_; }

  HeaderMode mode() const { return mode_; }
  int style() const { return layout_.styleKind(); }
  const header::HeaderLayout& layout() const { return layout_; }
  const std::string& text(int field) const { return texts_[static_cast<std::size_t>(field)]; }
  bool edited(int field) const { return edited_[static_cast<std::size_t>(field)]; }
  // A pane holds changes not carried out yet (closing asks to save them).
  bool changed() const;

  // The resource numbers of the two buttons' texts in this mode.
  int firstButtonText() const;
  int secondButtonText() const;
  // The first button (1132): Change, or OK in a mode.
  HeaderButtonResult firstButton();
  // The second button (1131): Resize, or Cancel in a mode.
  HeaderButtonResult secondButton();

  // The person typed in a field pane (changing mode only; false otherwise).
  bool setText(int field, std::string_view text);
  // Resizing mode: a field's box wider or narrower by `columns` and taller
  // or shorter by `lines`, through the layout's packed shape, so that the
  // boxes stay joined as the style lays them. False when nothing changed
  // (not resizing, a field whose size follows another's, a limit).
  bool resize(int field, int columns, int lines);
  // Whether the layout fits: every box within the header width, at most
  // 10 lines.
  bool layoutFits() const;

  // The fields with a pane, in the panes' order: column style P, S, S#, Pg,
  // Dt; row style by lines Dt S#, P S, P2 Pg.
  std::vector<int> paneFields() const;
  // A pane's text: the field's text with its line breaks, padded to the
  // box's lines (a right-aligned box's short text moved right), and in
  // resize mode the width ruler under it. Lines separated by LF.
  std::string paneText(int field) const;
  // The line ruler of the control pane: "^", LF, n, (n - 3) x (LF "|"), LF "v".
  std::string lineRuler() const;
  // The whole header composed from the texts and the layout (0xB0 shown as
  // a space).
  std::vector<std::string> wholeHeader() const;

  // The width ruler of a box `cols` columns wide, without its LF.
  static std::string widthRuler(int cols);

  // Where the events go: the project window's HeaderEvent.
  std::function<void(int code, std::string_view text)> sendEvent;
  // Stores the layout as the project's own before the event 254.
  std::function<void(const header::HeaderLayout&)> storeLayout;

 private:
  void backToViewing();

  header::HeaderLayout layout_ = header::defaultLayout(header::kColumnStyle);
  header::HeaderLayout kept_;  // the layout before a resize
  Texts texts_{};
  Texts loaded_{};
  std::array<bool, 7> edited_{};
  HeaderMode mode_ = HeaderMode::kViewing;
  bool sectionLayouts_ = false;
  int headerWidth_ = 72;
};

}  // namespace kvt::app
