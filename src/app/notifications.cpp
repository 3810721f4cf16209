#include "app/notifications.h"

namespace kvt::app {

void NotificationQueue::post(Notification n) {
  const bool wasEmpty = items_.empty();
  items_.push_back(std::move(n));
  if (wasEmpty && wakeup_) wakeup_();
}

std::vector<Notification> NotificationQueue::takeAll() {
  std::vector<Notification> out(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
  items_.clear();
  return out;
}

}  // namespace kvt::app
