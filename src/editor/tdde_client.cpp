#include "editor/tdde_client.h"

#include <chrono>
#include <thread>

namespace kvt::editor {

using platform::IpcClient;
using platform::kIpcOk;

TDDEClient::TDDEClient(std::string service, TopicCallback onDisconnect, TopicCallback onComplete,
                       AdviseCallback onAdvise)
    : service_(std::move(service)),
      onDisconnect_(std::move(onDisconnect)),
      onComplete_(std::move(onComplete)),
      onAdvise_(std::move(onAdvise)) {}

TDDEClient::~TDDEClient() {
  for (Entry& e : table_) {
    // The argument views the entry's own string, which removeTopic() no longer reads once it has
    // cleared it.
    if (e.used) removeTopic(e.topic);
  }
}

// The key is cut to 20 characters just as addTopic() stores it, so topics that differ only after
// that count as the same.
TDDEClient::Entry* TDDEClient::find(std::string_view topic) {
  const std::string_view key = topic.substr(0, kMaxTopicLength);
  for (Entry& e : table_) {
    if (e.used && e.topic == key) return &e;
  }
  return nullptr;
}

const TDDEClient::Entry* TDDEClient::find(std::string_view topic) const {
  return const_cast<TDDEClient*>(this)->find(topic);
}

// Yields the highest used index plus one, not the number of used entries: with entries 0 and 5 in
// use it gives 6.
void TDDEClient::recount() {
  usedCount_ = 0;
  for (int i = 0; i < kMaxTopics; ++i) {
    if (table_[static_cast<std::size_t>(i)].used) usedCount_ = i + 1;
  }
}

int TDDEClient::addTopic(std::string_view topic) {
  for (Entry& e : table_) {
    if (e.used) continue;
    e.used = true;
    e.topic = std::string(topic.substr(0, kMaxTopicLength));
    e.conversation.reset();
    recount();
    return 1;
  }
  return 0;
}

int TDDEClient::connectTopic(std::string_view topic, int timeoutMs) {
  Entry* e = find(topic);
  if (e == nullptr || (e->conversation && e->conversation->connected())) return 0;
  if (e->conversation) {
    // A try still waiting for the editor's answer, or a conversation the
    // editor ended: connect() goes on with the one, starts over for the other.
    return e->conversation->connect(service_, e->topic, timeoutMs) == kIpcOk ? 1 : 0;
  }
  auto client = std::make_unique<IpcClient>();
  const std::string name = e->topic;
  // The editor's replies and its end of the conversation reach the rest of
  // the program through the callbacks, with the topic they belong to.
  client->onAdvise([this, name](const std::string& item, const std::string& data) {
    if (onAdvise_) onAdvise_(name, item, data);
  });
  client->onDisconnect([this, name] {
    if (onDisconnect_) onDisconnect_(name);
  });
  const int rc = client->connect(service_, e->topic, timeoutMs);
  e->conversation = std::move(client);  // kept half-open after a time-out
  return rc == kIpcOk ? 1 : 0;
}

int TDDEClient::removeTopic(std::string_view topic) {
  Entry* e = find(topic);
  if (e == nullptr) return 0;
  if (e->conversation) {
    e->conversation->onDisconnect(nullptr);  // ended by us: no callback
    e->conversation->disconnect();
  }
  // Moving the conversation out frees the entry for reuse at once, even while a callback of that
  // conversation is still running.
  if (e->conversation) retired_.push_back(std::move(e->conversation));
  e->used = false;
  e->topic.clear();
  recount();
  return 1;
}

IpcClient* TDDEClient::connectedClient(std::string_view topic) {
  Entry* e = find(topic);
  return e != nullptr && e->conversation && e->conversation->connected() ? e->conversation.get() : nullptr;
}

bool TDDEClient::isConnected(std::string_view topic) const {
  const Entry* e = find(topic);
  return e != nullptr && e->conversation && e->conversation->connected();
}

int TDDEClient::request(std::string_view topic, std::string_view item, std::string& data, std::size_t bufferSize) {
  IpcClient* c = connectedClient(topic);
  if (c == nullptr) return 0;
  // A local reply leaves `data` unchanged on failure.
  std::string reply;
  // A busy editor is asked again, 50 ms apart, for about 2 seconds.
  if (c->request(item, reply, kRequestTimeoutMs, 40) != kIpcOk) return 0;
  data = reply.substr(0, bufferSize);
  return 1;
}

int TDDEClient::poke(std::string_view topic, std::string_view item, std::string_view text) {
  // A topic not in the table counts as done, so callers who need to know must ask isConnected()
  // first.
  if (find(topic) == nullptr) return 1;
  IpcClient* c = connectedClient(topic);
  if (c == nullptr) return 0;
  (void)c->poke(item, text, kPokeTimeoutMs);
  return 1;
}

int TDDEClient::execute(std::string_view topic, std::string_view command, bool async) {
  IpcClient* c = connectedClient(topic);
  if (c == nullptr) return 0;
  const std::string name(topic.substr(0, kMaxTopicLength));
  (void)c->execute(command, kExecuteTimeoutMs);
  // Runs before execute() returns, with the topic cut to its stored length.
  if (async && onComplete_) onComplete_(name);
  return 1;
}

int TDDEClient::adviseStart(std::string_view topic, std::string_view item, bool withData) {
  IpcClient* c = connectedClient(topic);
  if (c == nullptr) return 0;
  (void)c->adviseStart(item, withData, kAdviseTimeoutMs);
  return 1;
}

int TDDEClient::adviseStop(std::string_view topic, std::string_view item) {
  IpcClient* c = connectedClient(topic);
  if (c == nullptr) return 0;
  (void)c->adviseStop(item, kAdviseTimeoutMs);
  return 1;
}

void TDDEClient::processMessages(int timeoutMs) {
  // Destroys the parked conversations, so this must not be called from a callback that has removed
  // its own topic.
  retired_.clear();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // At least one round runs, even with a time-out of 0. The deadline is checked between rounds, so
  // a call can overrun it by one round.
  do {
    bool any = false;
    // The array never moves its entries, so callbacks may add or remove topics during the walk.
    for (Entry& e : table_) {
      if (e.used && e.conversation && e.conversation->connected()) {
        any = true;
        (void)e.conversation->pump(5);
      }
    }
    // Keeps the loop from spinning when no topic is connected.
    if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
}

}  // namespace kvt::editor
