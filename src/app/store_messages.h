// Connects the project store's messages to the application's message
// boxes.
#pragma once

#include "app/user_interface.h"
#include "store/kvtpio.h"

namespace kvt::app {

class StoreMessagesToUser : public store::StoreMessages {
 public:
  explicit StoreMessagesToUser(UserInterface& ui) : ui_(ui) {}
  int messageBox(std::string_view text, int buttons, int icon) override { return ui_.messageBox(text, buttons, icon); }

 private:
  UserInterface& ui_;
};

}  // namespace kvt::app
