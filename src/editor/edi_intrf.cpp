#include "editor/edi_intrf.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "store/byte_order.h"

namespace kvt::editor {
namespace {

// startAdvise() and closeEditor() both walk this list, so the loops started are the ones stopped.
constexpr std::string_view kAdviseItems[] = {"/DOSAVE", "/DOSAVEEXIT", "/DODISCARD"};

// The result is cut to 255 characters, so paths and names are assigned as strings instead.
// Arguments go through C varargs: each must match its conversion, and a std::string cannot be
// passed.
std::string format(const char* fmt, auto... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

// True for an empty view too, so callers check the size first.
bool allDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Checks neither digits nor overflow; callers pass at most four characters that allDigits() has
// accepted.
int number(std::string_view digits) {
  int v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

std::string_view runModeCommand(RunMode mode) {
  switch (mode) {
    case RunMode::EDITOR: return "/FILEOPEN";
    case RunMode::REPLACE: return "/GLOBREPL";
    case RunMode::UPSTDS: return "/STDSCHECK";
    case RunMode::SPELL: return "/SPELLCHECK";
    case RunMode::PRINT: return "/PRINTDOCUMENT";
    case RunMode::DROPSPEC: return "/DROPSPECS";
    case RunMode::DROPOPT: return "/DROPOPTIONS";
    case RunMode::REFORM: return "/REFORMAT";
    case RunMode::RENUMB: return "/RENUMBER";
    case RunMode::SEPAR_Y: return "/SEPARATE_Y";
    case RunMode::SEPAR_N: return "/SEPARATE_N";
    case RunMode::UNSEPAR: return "/UNSEPARATE";
    case RunMode::EXECFILE: return "/FILEOPEN";  // "/NOCOMMAND" goes out as "/FILEOPEN"
    case RunMode::PRINTOLE: return {};
  }
  return {};
}

std::string printCommand(const EditorRequest* r) {
  // A null request prints with the default values: "/PRINTDOCUMENT N N 0 0".
  const EditorRequest none;
  const EditorRequest& q = r != nullptr ? *r : none;
  return format("%s %s %s %d %d", "/PRINTDOCUMENT", q.separatorPages ? "Y" : "N", q.floatingFooter ? "Y" : "N",
                q.firstPage, q.lastPage);
}

EditorReply parseEditorReply(std::string_view topic, std::string_view item, std::string_view data) {
  EditorReply r;
  if (item == "/DOSAVE") r.action = kActionSave;
  if (item == "/DOSAVEEXIT") r.action = kActionSaveExit;
  if (item == "/DODISCARD") r.action = kActionDiscard;
  if (item == "/DOSAVEAS") r.action = kActionSaveAs;
  // The reverse of topicText(): up to eight hex digits, ending at the first other character.
  // "0001002A" gives 65536 + 42 = 65578; a topic without leading digits gives 0.
  int handle = 0;
  for (char c : topic.substr(0, 8)) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) break;
    handle = handle * 16 + d;
  }
  r.handle = handle;
  // Data may carry the text's NUL or trailing blanks; only the digits count.
  while (!data.empty() && (data.back() == '\0' || data.back() == ' ' || data.back() == '\r' || data.back() == '\n')) {
    data.remove_suffix(1);
  }
  // Four digits fill the page count alone; ten also carry line length and character size.
  // "0012080120" gives 12 pages, length 80 and size 120, which is 12 points. Anything shorter or
  // not numeric leaves the defaults.
  if (data.size() >= 4 && allDigits(data.substr(0, 4))) r.pageCount = number(data.substr(0, 4));
  if (data.size() >= 10 && allDigits(data.substr(0, 10))) {
    r.lineLength = number(data.substr(4, 3));
    r.characterSize = number(data.substr(7, 3));
  }
  return r;
}

SectionSettingsPokes sectionSettingsPokes(const store::KVTPIO& pio, int handle, const app::SystemSettings& settings,
                                          const std::string& textFile, const EditorRequest* request) {
  SectionSettingsPokes p;
  const auto entry = pio.sectionEntry(handle);
  const auto* record = pio.projectRecord(store::slotOfHandle(handle));
  p.fileSpec = textFile;
  if (entry) p.sectionName = entry->info.sourceName;
  if (const auto* file = pio.file(store::slotOfHandle(handle))) p.projectName = file->path();
  if (settings.flag(app::Setting::EditOpenWindowsFull)) p.systemFlags += "[OPENWINDOWSFULL]";
  if (settings.flag(app::Setting::EditFitTextInWindow)) p.systemFlags += "[FITTEXT]";
  if (settings.flag(app::Setting::EditShowIconBar)) p.systemFlags += "[ICONBAR]";
  if (record != nullptr) {
    const std::uint8_t* r = record->data();
    if ((store::getU16(r + 434) & 4) && (store::getU16(r + 436) & 4)) p.projectFlags = "[TOPLINE]";
    p.printMargins = format("%d %d %d %d", store::getU16(r + 472), store::getU16(r + 474), store::getU16(r + 476),
                            store::getU16(r + 478));
    const store::ParagraphFormat project = store::decodeParagraphFormat(r + store::kProjectFormat);
    int width = entry ? entry->format.lineLength & 0x7FFF : 0;
    if (entry && (project.flags & store::kOwnLineLength) && !(entry->format.flags & store::kOwnLineLength)) {
      width = project.lineLength & 0x7FFF;
    }
    p.pageWidth = format("%d", width);
  }
  p.suppressRepaginate = (request != nullptr && request->editorStart) ||
                         settings.flag(app::Setting::SuppressRepaginateOnSave);
  if (entry) {
    // The layout in use: the open section's copy (its header was recomposed
    // with it), else the stored one.
    const auto* copy = pio.layoutCopy(handle);
    const header::HeaderLayout layout = header::decodeLayout(copy != nullptr ? *copy : entry->layout);
    for (int i = 1; i <= 5; ++i) {
      const header::FieldBox& b = layout.box(i);
      if (!p.headerMainLayout.empty()) p.headerMainLayout += ' ';
      p.headerMainLayout += format("%2.2d %2.2d %3.3d %3.3d", b.firstLine, b.lastLine, b.firstColumn, b.lastColumn);
    }
    p.headerLines = format("%s %s", (layout.lineFlags & 2) ? "Y" : "N", (layout.lineFlags & 4) ? "Y" : "N");
  }
  return p;
}

// Only a reference to the client is kept, so it must outlive this object.
EDIIntrf::EDIIntrf(TDDEClient& client, int handle) : client_(client), handle_(handle), topic_(topicText(handle)) {}

std::string EDIIntrf::topicText(int handle) { return format("%8.8X", static_cast<unsigned>(handle)); }

int EDIIntrf::ddeInit() {
  using Clock = std::chrono::steady_clock;
  const auto delay = std::chrono::milliseconds(retryDelayMs_);
  // Without a table entry the editor can never be reached: no tries.
  if (client_.addTopic(topic_) != 1) return kEditorNotConnected;
  std::this_thread::sleep_for(delay);
  // Each try has one retry delay in all: its wait for the editor's answer
  // counts towards it, so that the 32 tries keep to about 8 seconds
  // whether the editor is not there yet or there and not answering.
  for (int attempt = 0; attempt < 32; ++attempt) {
    const auto slotEnd = Clock::now() + delay;
    if (client_.connectTopic(topic_, retryDelayMs_) == 1) {
      connected_ = true;
      return kEditorOk;
    }
    std::this_thread::sleep_until(slotEnd);
  }
  client_.removeTopic(topic_);
  return kEditorNotConnected;
}

// Stops at the first failure; pokes sent before it are not taken back.
int EDIIntrf::sendSectionSettings(const SectionSettingsPokes& p) {
  struct Poke {
    std::string_view item;
    const std::string* data;
  };
  const std::string empty;
  const Poke pokes[] = {
      {"/SETFILESPEC", &p.fileSpec},         {"/SETSECTIONNAME", &p.sectionName},
      {"/SETPROJNAME", &p.projectName},      {"/SETSYSTEMFLAGS", &p.systemFlags},
      {"/SETPROJECTFLAGS", &p.projectFlags}, {"/SETPRINTMARGINS", &p.printMargins},
      {"/SETPAGEWIDTH", &p.pageWidth},
  };
  // The connection is tested before each poke because the client's poke() also answers 1 for a
  // topic it does not know. Without the test, a removed topic would pass as success.
  auto send = [&](std::string_view item, const std::string& data) {
    if (!client_.isConnected(topic_)) return kEditorWindowNotConnected;
    return client_.poke(topic_, item, data) == 1 ? kEditorOk : kEditorFailed;
  };
  for (const Poke& poke : pokes) {
    if (const int rc = send(poke.item, *poke.data); rc != kEditorOk) return rc;
  }
  // Sent only when wanted, since the item itself is the message and its data is empty.
  if (p.suppressRepaginate) {
    if (const int rc = send("/SUPPRESSREPAGINATE", empty); rc != kEditorOk) {
      if (ui_ != nullptr) ui_->messageBox("Poke K1EDISUPPRESSREPAGINATE failed", app::kButtonsOk, app::kIconError);
      return rc;
    }
  }
  if (const int rc = send("/SETHEADERMAINLAYOUT", p.headerMainLayout); rc != kEditorOk) return rc;
  return send("/SETHEADERLINES", p.headerLines);
}

// The true asks for data along with the notice; parseEditorReply() reads the page count and sizes
// from it.
int EDIIntrf::startAdvise() {
  for (std::string_view item : kAdviseItems) {
    if (client_.adviseStart(topic_, item, true) != 1) return kEditorFailed;
  }
  return kEditorOk;
}

int EDIIntrf::runCommand(RunMode mode, const EditorRequest* request) {
  if (mode == RunMode::PRINTOLE) return kEditorOk;
  if (mode == RunMode::PRINT) {
    if (client_.execute(topic_, printCommand(request)) != 1) return kEditorFailed;
    // The wait follows the command and holds up the caller. A null request or a value of 0 or less
    // skips it.
    if (request != nullptr && request->waitSeconds > 0) {
      if (sleeper_) {
        sleeper_(request->waitSeconds);
      } else {
        std::this_thread::sleep_for(std::chrono::seconds(request->waitSeconds));
      }
    }
    return kEditorOk;
  }
  return client_.execute(topic_, runModeCommand(mode)) == 1 ? kEditorOk : kEditorFailed;
}

// The order matters: "/FILEOPEN" carries no file name, so "/SETFILESPEC" must have gone out before
// it, and the advise loops must run before the command can cause a reply. If a step after
// ddeInit() fails, the topic stays registered until closeEditor() or the client removes it.
int EDIIntrf::openInEditor(const SectionSettingsPokes& pokes, RunMode mode, const EditorRequest* request) {
  if (const int rc = ddeInit(); rc != kEditorOk) return rc;
  if (const int rc = sendSectionSettings(pokes); rc != kEditorOk) return rc;
  if (const int rc = startAdvise(); rc != kEditorOk) return rc;
  return runCommand(mode, request);
}

int EDIIntrf::moveWindow(int left, int top) {
  if (!client_.isConnected(topic_)) return kEditorWindowNotConnected;
  return client_.poke(topic_, "/RETMOVEWINDOW", format("%d %d", left, top)) == 1 ? kEditorOk : kEditorFailed;
}

int EDIIntrf::resizeWindow(std::string_view how, int width, int height) {
  if (!client_.isConnected(topic_)) return kEditorWindowNotConnected;
  // `how` is joined outside format(), giving for example "NORM 640 480".
  const std::string data = std::string(how) + format(" %d %d", width, height);
  return client_.poke(topic_, "/RETRESIZEWINDOW", data) == 1 ? kEditorOk : kEditorFailed;
}

// The inactive notice goes out in each mode, the active one only in EDITOR.
int EDIIntrf::activateWindow(bool active, RunMode mode) {
  if (!client_.isConnected(topic_)) return kEditorWindowNotConnected;
  if (active && mode != RunMode::EDITOR) return kEditorOk;  // only an editing session takes the focus
  return client_.execute(topic_, active ? "/RETACTIVEWINDOW" : "/RETINACTIVEWINDOW") == 1 ? kEditorOk : kEditorFailed;
}

// adviseStop() answers 0 once the conversation is gone, so a lost editor ends at the first item
// with kEditorFailed. Both ways out remove the topic and clear connected_.
int EDIIntrf::closeEditor() {
  for (std::string_view item : kAdviseItems) {
    if (client_.adviseStop(topic_, item) != 1) {
      connected_ = false;
      client_.removeTopic(topic_);
      return kEditorFailed;
    }
  }
  // The shutdown needs a live conversation, so it must precede removeTopic().
  if (client_.isConnected(topic_)) client_.execute(topic_, "/CMDSHUTDOWN");
  client_.removeTopic(topic_);
  connected_ = false;
  return kEditorOk;
}

}  // namespace kvt::editor
