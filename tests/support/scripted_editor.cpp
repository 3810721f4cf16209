/*
 * Runs an IPC server on a thread of its own and logs the calls it receives as text lines. The
 * constructor listens before it starts the thread, so a failure throws with no thread to clean up.
 * The loop then alternates between serving and running queued tasks. Replies and disconnects go
 * through that queue, which keeps the server on one thread once it runs. One mutex guards both log
 * and queue; the destructor sets the stop flag and joins.
 */
#include "scripted_editor.h"

#include <chrono>
#include <stdexcept>

namespace kvt::testing {

ScriptedEditor::ScriptedEditor(std::string service) : server_(*this) {
  std::string error;
  if (server_.listen(service, error) != platform::kIpcOk) throw std::runtime_error(error);
  thread_ = std::thread([this] {
    while (!stop_) {
      server_.serve(5);
      std::vector<std::function<void()>> tasks;
      {
        std::lock_guard lock(mutex_);
        // The swap lets tasks run without the lock, so one that ends in record() or post() cannot
        // deadlock on it.
        tasks.swap(tasks_);
      }
      for (auto& t : tasks) t();
    }
  });
}

ScriptedEditor::~ScriptedEditor() {
  stop_ = true;
  thread_.join();
}

std::vector<std::string> ScriptedEditor::calls() {
  std::lock_guard lock(mutex_);
  return calls_;
}

void ScriptedEditor::record(std::string line) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(line));
}

void ScriptedEditor::post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

void ScriptedEditor::sendReply(const std::string& item, const std::string& data) {
  // Captured by value: the task runs after the caller has returned.
  post([this, item, data] {
    for (int id : server_.conversations()) server_.advise(id, item, data);
  });
}

void ScriptedEditor::endConversations() {
  post([this] {
    for (int id : server_.conversations()) server_.disconnect(id);
  });
}

bool ScriptedEditor::acceptTopic(int, const std::string& topic) {
  record("connect " + topic);
  return true;
}
int ScriptedEditor::execute(int, const std::string& command) {
  record("execute " + command);
  return platform::kIpcOk;
}
int ScriptedEditor::poke(int, const std::string& item, const std::string& data) {
  record("poke " + item + "=" + data);
  return platform::kIpcOk;
}
int ScriptedEditor::request(int, const std::string& item, std::string& data) {
  record("request " + item);
  data = "0001";
  return platform::kIpcOk;
}
int ScriptedEditor::adviseStart(int, const std::string& item, bool hot) {
  record("advise " + item + (hot ? " hot" : " warm"));
  return platform::kIpcOk;
}
void ScriptedEditor::adviseStop(int, const std::string& item) { record("stop " + item); }
void ScriptedEditor::disconnected(int) { record("disconnected"); }

}  // namespace kvt::testing
