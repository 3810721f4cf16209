// The Qt user interface for window tests: every message box is answered
// without saving anything (OK, No, Ignore) and its text recorded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gui/qt_user_interface.h"

namespace kvt::gui {

class RecordingUi : public QtUserInterface {
 public:
  int messageBox(std::string_view text, int buttons, int) override {
    shown.push_back(std::string(text));
    switch (buttons) {
      case app::kButtonsYesNo:
      case app::kButtonsYesNoCancel: return app::kAnswerNo;
      case app::kButtonsAbortRetryIgnore: return app::kAnswerIgnore;
      default: return app::kAnswerOk;
    }
  }
  std::vector<std::string> shown;
};

}  // namespace kvt::gui
