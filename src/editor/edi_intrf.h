// `EDIIntrf`: what the program says to the section editor about one open
// section, over the editor link, and what the editor's replies mean.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/system_settings.h"
#include "editor/tdde_client.h"
#include "store/kvtpio.h"

namespace kvt::editor {

enum EditorResult : int {
  kEditorOk = 0,
  kEditorNotConnected = -11,  // no connection within the retries
  kEditorWindowNotConnected = -13,
  kEditorFailed = -21,
};

// The per-section record of print and start values the print commands fill.
struct EditorRequest {
  int firstPage = 0;
  int lastPage = 0;
  int waitSeconds = 0;
  bool separatorPages = false;
  bool floatingFooter = false;
  bool editorStart = false;
};

enum class RunMode { EDITOR, REPLACE, UPSTDS, SPELL, PRINT, DROPSPEC, DROPOPT, REFORM, RENUMB, SEPAR_Y, SEPAR_N,
                     UNSEPAR, EXECFILE, PRINTOLE };

// The command a run mode sends (empty for PRINTOLE; PRINT without arguments).
std::string_view runModeCommand(RunMode mode);
// The print command: "/PRINTDOCUMENT N Y 1 999".
std::string printCommand(const EditorRequest* request);

// Editor reply actions.
enum EditorAction : int { kActionNone = 0, kActionSave = 1, kActionSaveExit = 2, kActionDiscard = 3, kActionSaveAs = 4 };

struct EditorReply {
  int action = kActionNone;
  int handle = 0;          // the topic read as hexadecimal
  int pageCount = 0;
  int lineLength = -1;     // -1: not given
  int characterSize = -1;  // tenths of a point; -1: not given
};

// Reads a reply: the topic, the advise item and its data (4 or 10 digits).
EditorReply parseEditorReply(std::string_view topic, std::string_view item, std::string_view data);

// The values the ten settings pokes carry, worked out from the store, the
// settings and the section's editor request.
struct SectionSettingsPokes {
  std::string fileSpec, sectionName, projectName, systemFlags, projectFlags, printMargins, pageWidth, headerMainLayout,
      headerLines;
  bool suppressRepaginate = false;
};
SectionSettingsPokes sectionSettingsPokes(const store::KVTPIO& store, int handle, const app::SystemSettings& settings,
                                          const std::string& textFile, const EditorRequest* request);

class EDIIntrf {
 public:
  EDIIntrf(TDDEClient& client, int handle);

  // The topic of a section: its handle as 8 upper-case hex digits.
  static std::string topicText(int handle);
  const std::string& topic() const { return topic_; }
  bool connected() const { return connected_; }

  // Registers and connects the topic: a first try after the retry delay,
  // then up to 31 more with the delay between them. -11 when none succeeds
  // (the topic is removed again).
  int ddeInit();
  int sendSectionSettings(const SectionSettingsPokes& pokes);
  // The hot advise loops on "/DOSAVE", "/DOSAVEEXIT" and "/DODISCARD".
  int startAdvise();
  int runCommand(RunMode mode, const EditorRequest* request);
  // The whole opening: connect, settings, advise loops, run-mode command.
  int openInEditor(const SectionSettingsPokes& pokes, RunMode mode, const EditorRequest* request);

  int moveWindow(int left, int top);
  int resizeWindow(std::string_view how, int width, int height);  // "MAX", "MIN" or "NORM"
  int activateWindow(bool active, RunMode mode);
  int closeEditor();

  // Waits between connection tries (250 ms); tests shorten it.
  void setRetryDelayMs(int ms) { retryDelayMs_ = ms; }
  // Waits after a print command, in seconds (the request's value); tests
  // plug in their own clock.
  void setSleeper(std::function<void(int seconds)> sleeper) { sleeper_ = std::move(sleeper); }
  // Shows a message (the failed "/SUPPRESSREPAGINATE" poke).
  void setMessageSink(app::UserInterface* ui) { ui_ = ui; }

 private:
  TDDEClient& client_;
  int handle_;
  std::string topic_;
  bool connected_ = false;
  int retryDelayMs_ = 250;
  std::function<void(int)> sleeper_;
  app::UserInterface* ui_ = nullptr;
};

}  // namespace kvt::editor
