// How application logic talks to the person: message boxes, answered by the
// GUI, by a terminal, or by a script in tests.
#pragma once

#include <string_view>

namespace kvt::app {

enum MessageButtons : int { kButtonsOk = 0, kButtonsOkCancel = 1, kButtonsYesNo = 4 };
enum MessageIcon : int { kIconNone = 0, kIconError = 0x10, kIconQuestion = 0x20, kIconWarning = 0x30, kIconInfo = 0x40 };
enum MessageAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // Shows a message and returns the button chosen.
  virtual int messageBox(std::string_view text, int buttons, int icon) = 0;
};

}  // namespace kvt::app
