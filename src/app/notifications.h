// The main window's private notifications (user+100 to user+111) as typed
// values and a queue. Other parts post them; the event loop of the program
// takes them off the queue in order and hands them to the document manager
// (DocumentManager::deliver), never inside the call that posted them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kvt::app {

// user+100 is 1124: the first private message number is 1024.
inline constexpr int kUserMessage = 1024;

enum class Notice : int {
  kSectionEvent = 100,         // first = event type, second = handle
  kConversationEnded = 101,    // second = handle
  kSectionWindowClosed = 102,  // second = handle
  kCloseSectionWindow = 103,   // second = handle
  kStatusMessage = 104,        // text, or second = string resource
  kStatusPane1 = 105,
  kStatusPane2 = 106,
  kStatusPane3 = 107,
  kEditorReply = 108,          // first = sizes and action, second = editor handle and char size
  kRefreshActiveList = 109,
  kActiveChild = 110,          // sent, not posted: the active child
  kLineLength = 111,           // sent, not posted: always 0
};

// Section event types of user+100 and of the project view.
enum SectionEvent : int {
  kEventSaved = 1,          // saved, editing goes on
  kEventSavedFinally = 2,   // saved and closed
  kEventDiscarded = 3,
  kEventDiscardIfOpen = 5,
};

// Editor reply actions in bits 24..31 of user+108's first parameter.
enum EditorAction : int { kActionSave = 1, kActionSaveExit = 2, kActionDiscard = 3, kActionNone = 4 };

struct Notification {
  Notice notice = Notice::kStatusMessage;
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  std::string text;  // the text of 104 to 107 (the window system passed a pointer)

  int messageNumber() const { return kUserMessage + static_cast<int>(notice); }
};

// user+108's first parameter: line length, page count, action.
constexpr std::uint32_t editorReplyFirst(int lineLength, int pageCount, int action) {
  return (static_cast<std::uint32_t>(lineLength) & 0xFFFFu) | ((static_cast<std::uint32_t>(pageCount) & 0xFFu) << 16) |
         ((static_cast<std::uint32_t>(action) & 0xFFu) << 24);
}
// user+108's second parameter: editor-side handle, character size.
constexpr std::uint32_t editorReplySecond(int editorHandle, int charSize) {
  return (static_cast<std::uint32_t>(editorHandle) & 0xFFFFu) | ((static_cast<std::uint32_t>(charSize) & 0xFFu) << 16);
}
// What a project view receives with an editor save: line length in bits
// 0..15, page count in 16..23, character size in 24..31.
constexpr std::uint32_t repackSizes(std::uint32_t first, std::uint32_t second) {
  return (first & 0xFFFFu) | (first & 0xFF0000u) | (((second >> 16) & 0xFFu) << 24);
}

class NotificationQueue {
 public:
  // Called when a notification lands in an empty queue: the event loop
  // schedules a drain.
  void setWakeup(std::function<void()> wakeup) { wakeup_ = std::move(wakeup); }
  void post(Notification n);
  void post(Notice notice, std::uint32_t first, std::uint32_t second, std::string text = {}) {
    post(Notification{notice, first, second, std::move(text)});
  }
  // Everything posted so far, in order; the queue is empty afterwards.
  std::vector<Notification> takeAll();
  bool empty() const { return items_.empty(); }

 private:
  std::deque<Notification> items_;
  std::function<void()> wakeup_;
};

}  // namespace kvt::app
