// A scripted section editor for tests: serves the editor service on the
// local IPC channel in its own thread, records every poke, execute and
// advise start in order, and sends saves, discards and disconnects on cue.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc_channel.h"

namespace kvt::testing {

class ScriptedEditor : public platform::IpcHandler {
 public:
  explicit ScriptedEditor(std::string service = "DAZI2000");
  ~ScriptedEditor() override;

  // What the editor was sent, one line each ("poke ITEM=DATA",
  // "execute COMMAND", "advise ITEM hot", "stop ITEM", "connect TOPIC",
  // "disconnected").
  std::vector<std::string> calls();

  // Replies, sent from the editor's thread on every conversation.
  void sendReply(const std::string& item, const std::string& data);
  void endConversations();

 private:
  bool acceptTopic(int, const std::string& topic) override;
  int execute(int, const std::string& command) override;
  int poke(int, const std::string& item, const std::string& data) override;
  int request(int, const std::string& item, std::string& data) override;
  int adviseStart(int, const std::string& item, bool hot) override;
  void adviseStop(int, const std::string& item) override;
  void disconnected(int) override;
  void record(std::string line);
  void post(std::function<void()> task);

  platform::IpcServer server_;
  std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<std::function<void()>> tasks_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace kvt::testing
