// `TDDEClient`: the one client of the editor link. Each open section is one
// conversation with the section editor, named by its topic; transactions go
// over the local IPC channel with the editor link's time-outs, and the
// editor's advise data and disconnects come back through three callbacks,
// delivered on the caller's thread.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ipc_channel.h"

namespace kvt::editor {

inline constexpr std::string_view kEditorService = "DAZI2000";
inline constexpr int kMaxTopics = 128;
inline constexpr std::size_t kMaxTopicLength = 20;
inline constexpr int kRequestTimeoutMs = 2000;
inline constexpr int kPokeTimeoutMs = 2000;
inline constexpr int kExecuteTimeoutMs = 3000;
inline constexpr int kAdviseTimeoutMs = 3000;
// How long one connection try waits for the editor's answer: the retry
// delay, so that the retries of an opening keep to their time in all.
inline constexpr int kConnectTryTimeoutMs = 250;

class TDDEClient {
 public:
  using TopicCallback = std::function<void(const std::string& topic)>;
  using AdviseCallback = std::function<void(const std::string& topic, const std::string& item, const std::string& data)>;

  TDDEClient(std::string service, TopicCallback onDisconnect, TopicCallback onComplete, AdviseCallback onAdvise);
  ~TDDEClient();
  TDDEClient(const TDDEClient&) = delete;
  TDDEClient& operator=(const TDDEClient&) = delete;

  // 1 when the topic took a free entry, 0 when the table is full.
  int addTopic(std::string_view topic);
  // 1 when the registered topic got connected. A try waits at most
  // `timeoutMs` for the editor's answer; a connection the editor took but
  // has not answered yet is waited on by the next try, not made again.
  int connectTopic(std::string_view topic, int timeoutMs = kConnectTryTimeoutMs);
  // 1 when the topic was registered; its conversation is ended.
  int removeTopic(std::string_view topic);
  // 1 with the data (cut to `bufferSize` bytes); 0 on failure. A busy
  // editor is asked again for up to about 2 seconds.
  int request(std::string_view topic, std::string_view item, std::string& data, std::size_t bufferSize);
  // 1 when sent on a connected topic (the editor's answer is not looked
  // at), 1 for a topic not in the table, 0 for one not connected.
  int poke(std::string_view topic, std::string_view item, std::string_view text);
  // 1 when sent on a connected topic; 0 for an unknown or unconnected one.
  // With `async` the completion callback is called once it is done.
  int execute(std::string_view topic, std::string_view command, bool async = false);
  int adviseStart(std::string_view topic, std::string_view item, bool withData);
  int adviseStop(std::string_view topic, std::string_view item);

  bool isConnected(std::string_view topic) const;
  int usedCount() const { return usedCount_; }
  // Delivers advise data and disconnects that arrived (the message loop's
  // part), waiting up to `timeoutMs` in all.
  void processMessages(int timeoutMs);

 private:
  struct Entry {
    bool used = false;
    std::string topic;
    std::unique_ptr<platform::IpcClient> conversation;
  };
  Entry* find(std::string_view topic);
  const Entry* find(std::string_view topic) const;
  platform::IpcClient* connectedClient(std::string_view topic);
  void recount();

  std::string service_;
  TopicCallback onDisconnect_;
  TopicCallback onComplete_;
  AdviseCallback onAdvise_;
  std::array<Entry, kMaxTopics> table_;
  int usedCount_ = 0;
  // Conversations of removed topics, kept until no call of theirs can be
  // on the stack (a callback may remove the topic it reports on).
  std::vector<std::unique_ptr<platform::IpcClient>> retired_;
};

}  // namespace kvt::editor
