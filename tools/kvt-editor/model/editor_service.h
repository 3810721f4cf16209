// The editor's side of the editor protocol: the service "DAZI2000" on the
// local IPC channel, one conversation per open section, named by its topic.
//
// A section waits for its conversation under its topic (from the index
// file). The workbench connects, pokes the settings, starts hot advise
// loops on "/DOSAVE", "/DOSAVEEXIT" and "/DODISCARD", and sends commands;
// the section's host (the editor window) carries them out. Replies go back
// as advise data; after "/DOSAVEEXIT" and "/DODISCARD" the editor ends the
// conversation. A conversation that ends without "/CMDSHUTDOWN" and
// without the editor ending it means the workbench went away.
//
// Everything runs on the caller's thread: serve() must be called often
// (the window pumps it from its event loop). Hosts are told of commands
// while the transaction is answered, so they must not wait for the user
// there; they schedule the work.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "page_layout.h"
#include "platform/ipc_channel.h"

namespace kvt::sectioneditor {

inline constexpr std::string_view kServiceName = "DAZI2000";
inline constexpr std::string_view kItemSave = "/DOSAVE";
inline constexpr std::string_view kItemSaveExit = "/DOSAVEEXIT";
inline constexpr std::string_view kItemDiscard = "/DODISCARD";

// What the settings pokes said (texts as sent, Windows-1252).
struct SessionSettings {
  std::string fileSpec, sectionName, projectName, systemFlags, projectFlags;
  std::array<int, 4> margins{25, 25, 25, 25};  // left, top, right, bottom; hundredths of an inch
  int pageWidth = 0;                           // hundredths of an inch; 0 not sent
  bool suppressRepaginate = false;
  std::string headerMainLayout, headerLines;
};

// Run-mode commands the editor carries out as operations on the section
// ("/DROPSPECS", ...): the host opens the section, runs the operation and
// leaves the result for the user to review and save.
bool isOperationCommand(std::string_view command);

// Commands that belong to later work of the editor: answered as refused,
// and the host says so in its window.
bool isDeferredRunCommand(std::string_view command);

class SessionHost {
 public:
  virtual ~SessionHost() = default;
  virtual void openSection() = 0;                                  // "/FILEOPEN", "/NOCOMMAND"
  virtual void printSection(const PrintOptions& options) = 0;      // "/PRINTDOCUMENT"
  virtual void runOperation(const std::string& command) = 0;       // "/DROPSPECS", ...
  virtual void commandNotAvailable(const std::string& command) = 0;
  virtual void shutdownRequested() = 0;                            // "/CMDSHUTDOWN"
  virtual void moveRequested(int left, int top) = 0;               // "/RETMOVEWINDOW"
  virtual void resizeRequested(const std::string& how, int width, int height) = 0;
  virtual void activeChanged(bool active) = 0;                     // "/RETACTIVEWINDOW", "/RETINACTIVEWINDOW"
  virtual void settingsChanged() = 0;                              // after any settings poke
  virtual void linkLost() = 0;                                     // the workbench went away
};

class EditorService;

// One section's conversation.
class EditorSession {
 public:
  EditorSession(EditorService& service, std::string topic, SessionHost& host);
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  const std::string& topic() const { return topic_; }
  const SessionSettings& settings() const { return settings_; }
  // Connected and not ended.
  bool linked() const { return conversation_ > 0; }
  bool adviseActive(std::string_view item) const { return links_.count(std::string(item)) > 0; }
  // True once the workbench asked the editor to end.
  bool shutdownReceived() const { return shutdown_; }

  // Replies. Each returns the channel's result (kIpcOk when sent).
  int sendSave(const std::string& data);
  // Sends "/DOSAVEEXIT" or "/DODISCARD" and ends the conversation.
  int sendSaveExit(const std::string& data);
  int sendDiscard();
  // Ends the conversation without a reply (the editor closes).
  void end();

 private:
  friend class EditorService;
  int execute(const std::string& command);
  int poke(const std::string& item, const std::string& data);
  int sendAndEnd(std::string_view item, const std::string& data);

  EditorService& service_;
  std::string topic_;
  SessionHost& host_;
  int conversation_ = 0;
  bool shutdown_ = false;
  bool endedHere_ = false;
  SessionSettings settings_;
  std::set<std::string> links_;
};

class EditorService : public platform::IpcHandler {
 public:
  EditorService() : server_(*this) {}
  ~EditorService() override = default;

  // Starts serving "DAZI2000" (or `service`, for tests). kIpcSystem with
  // `error` when another live editor serves it.
  int listen(std::string& error, std::string_view service = kServiceName);
  // Answers what arrived within `timeoutMs`.
  int serve(int timeoutMs) { return server_.serve(timeoutMs); }

  // Lines of the channel's log (refused peers, bad frames).
  const std::vector<std::string>& log() const { return server_.log(); }

 private:
  friend class EditorSession;
  void add(EditorSession* s) { sessions_.push_back(s); }
  void remove(EditorSession* s);
  EditorSession* byConversation(int conversation);

  bool acceptTopic(int conversation, const std::string& topic) override;
  int execute(int conversation, const std::string& command) override;
  int poke(int conversation, const std::string& item, const std::string& data) override;
  int request(int conversation, const std::string& item, std::string& data) override;
  int adviseStart(int conversation, const std::string& item, bool hot) override;
  void adviseStop(int conversation, const std::string& item) override;
  void disconnected(int conversation) override;

  platform::IpcServer server_;
  std::vector<EditorSession*> sessions_;
};

}  // namespace kvt::sectioneditor
