#include "editor_service.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace kvt::sectioneditor {
namespace {

using platform::kIpcOk;
using platform::kIpcRefused;

bool sameTopic(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The command word (up to the first space) and the rest.
std::string_view commandWord(std::string_view command) { return command.substr(0, command.find(' ')); }

bool parsePrint(std::string_view command, PrintOptions& o) {
  std::istringstream in{std::string(command)};
  std::string word, separator, footer;
  int first = 0, last = 0;
  if (!(in >> word >> separator >> footer >> first >> last)) return false;
  if ((separator != "Y" && separator != "N") || (footer != "Y" && footer != "N") || first < 0 || last < 0) return false;
  o.separatorPage = separator == "Y";
  o.floatingFooter = footer == "Y";
  o.firstPage = first;
  o.lastPage = last;
  return true;
}

}  // namespace

bool isOperationCommand(std::string_view command) {
  static constexpr std::string_view kBuilt[] = {"/DROPSPECS", "/GLOBREPL", "/STDSCHECK", "/SPELLCHECK", "/RENUMBER", "/DROPOPTIONS",
                                                "/REFORMAT", "/SEPARATE_Y", "/SEPARATE_N", "/UNSEPARATE"};
  const std::string_view word = commandWord(command);
  return std::find(std::begin(kBuilt), std::end(kBuilt), word) != std::end(kBuilt);
}

bool isDeferredRunCommand(std::string_view command) {
  // Every run-mode command of the protocol is carried out now; a command
  // added to the protocol later is listed here until the editor does it.
  static constexpr std::array<std::string_view, 0> kDeferred{};
  const std::string_view word = commandWord(command);
  return std::find(kDeferred.begin(), kDeferred.end(), word) != kDeferred.end();
}

// ---- EditorSession ----------------------------------------------------------

EditorSession::EditorSession(EditorService& service, std::string topic, SessionHost& host)
    : service_(service), topic_(std::move(topic)), host_(host) {
  service_.add(this);
}

EditorSession::~EditorSession() {
  end();
  service_.remove(this);
}

int EditorSession::sendSave(const std::string& data) {
  if (!linked()) return platform::kIpcDisconnected;
  return service_.server_.advise(conversation_, kItemSave, data);
}

int EditorSession::sendAndEnd(std::string_view item, const std::string& data) {
  if (!linked()) return platform::kIpcDisconnected;
  const int rc = service_.server_.advise(conversation_, item, data);
  end();
  return rc;
}

int EditorSession::sendSaveExit(const std::string& data) { return sendAndEnd(kItemSaveExit, data); }
int EditorSession::sendDiscard() { return sendAndEnd(kItemDiscard, {}); }

void EditorSession::end() {
  if (!linked()) return;
  endedHere_ = true;
  service_.server_.disconnect(conversation_);
  conversation_ = 0;
  links_.clear();
}

int EditorSession::execute(const std::string& command) {
  const std::string_view word = commandWord(command);
  if (word == "/FILEOPEN" || word == "/NOCOMMAND") {
    host_.openSection();
    return kIpcOk;
  }
  if (word == "/PRINTDOCUMENT") {
    PrintOptions o;
    if (command != "/PRINTDOCUMENT" && !parsePrint(command, o)) return kIpcRefused;
    host_.printSection(o);
    return kIpcOk;
  }
  if (word == "/CMDSHUTDOWN") {
    shutdown_ = true;
    host_.shutdownRequested();
    return kIpcOk;
  }
  if (word == "/RETACTIVEWINDOW" || word == "/RETINACTIVEWINDOW") {
    host_.activeChanged(word == "/RETACTIVEWINDOW");
    return kIpcOk;
  }
  if (isOperationCommand(command)) {
    host_.runOperation(std::string(word));
    return kIpcOk;
  }
  if (isDeferredRunCommand(command)) {
    host_.commandNotAvailable(std::string(word));
    return kIpcRefused;
  }
  return kIpcRefused;
}

int EditorSession::poke(const std::string& item, const std::string& data) {
  SessionSettings& s = settings_;
  if (item == "/RETMOVEWINDOW") {
    int left = 0, top = 0;
    if (std::sscanf(data.c_str(), "%d %d", &left, &top) != 2) return kIpcRefused;
    host_.moveRequested(left, top);
    return kIpcOk;
  }
  if (item == "/RETRESIZEWINDOW") {
    char how[8] = {};
    int w = 0, h = 0;
    if (std::sscanf(data.c_str(), "%7s %d %d", how, &w, &h) != 3) return kIpcRefused;
    const std::string kind(how);
    if (kind != "MAX" && kind != "MIN" && kind != "NORM") return kIpcRefused;
    host_.resizeRequested(kind, w, h);
    return kIpcOk;
  }
  if (item == "/SETFILESPEC") s.fileSpec = data;
  else if (item == "/SETSECTIONNAME") s.sectionName = data;
  else if (item == "/SETPROJNAME") s.projectName = data;
  else if (item == "/SETSYSTEMFLAGS") s.systemFlags = data;
  else if (item == "/SETPROJECTFLAGS") s.projectFlags = data;
  else if (item == "/SETPRINTMARGINS") {
    std::array<int, 4> m{};
    if (std::sscanf(data.c_str(), "%d %d %d %d", &m[0], &m[1], &m[2], &m[3]) != 4) return kIpcRefused;
    for (int v : m) {
      if (v < 0 || v > 400) return kIpcRefused;
    }
    s.margins = m;
  } else if (item == "/SETPAGEWIDTH") {
    int w = 0;
    if (std::sscanf(data.c_str(), "%d", &w) != 1 || w < 100 || w > 999) return kIpcRefused;
    s.pageWidth = w;
  } else if (item == "/SUPPRESSREPAGINATE") s.suppressRepaginate = true;
  else if (item == "/SETHEADERMAINLAYOUT") s.headerMainLayout = data;
  else if (item == "/SETHEADERLINES") s.headerLines = data;
  else return kIpcRefused;
  host_.settingsChanged();
  return kIpcOk;
}

// ---- EditorService ----------------------------------------------------------

int EditorService::listen(std::string& error, std::string_view service) { return server_.listen(service, error); }

void EditorService::remove(EditorSession* s) { sessions_.erase(std::remove(sessions_.begin(), sessions_.end(), s), sessions_.end()); }

EditorSession* EditorService::byConversation(int conversation) {
  for (auto* s : sessions_) {
    if (s->conversation_ == conversation) return s;
  }
  return nullptr;
}

bool EditorService::acceptTopic(int conversation, const std::string& topic) {
  for (auto* s : sessions_) {
    if (!s->linked() && sameTopic(s->topic_, topic)) {
      s->conversation_ = conversation;
      s->endedHere_ = false;
      return true;
    }
  }
  return false;
}

int EditorService::execute(int conversation, const std::string& command) {
  auto* s = byConversation(conversation);
  return s ? s->execute(command) : kIpcRefused;
}

int EditorService::poke(int conversation, const std::string& item, const std::string& data) {
  auto* s = byConversation(conversation);
  return s ? s->poke(item, data) : kIpcRefused;
}

int EditorService::request(int, const std::string&, std::string&) { return kIpcRefused; }

int EditorService::adviseStart(int conversation, const std::string& item, bool) {
  auto* s = byConversation(conversation);
  if (!s || (item != kItemSave && item != kItemSaveExit && item != kItemDiscard)) return kIpcRefused;
  s->links_.insert(item);
  return kIpcOk;
}

void EditorService::adviseStop(int conversation, const std::string& item) {
  if (auto* s = byConversation(conversation)) s->links_.erase(item);
}

void EditorService::disconnected(int conversation) {
  auto* s = byConversation(conversation);
  if (!s) return;
  s->conversation_ = 0;
  s->links_.clear();
  if (!s->endedHere_ && !s->shutdown_) s->host_.linkLost();
}

}  // namespace kvt::sectioneditor
