// `CKVT2000Doc`: a section being edited, checked or printed. It is made
// from the temporary index file the project commands write, starts the
// program that works on the section, drives it over the editor link, keeps
// a log of what happened, and when it closes tells the project window to
// store or discard what the editor left and deletes its index file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/document_manager.h"
#include "app/notifications.h"
#include "editor/edi_intrf.h"
#include "app/writer_session.h"
#include "editor/index_file.h"

namespace kvt::sgml {
class SGMLParser;
}

namespace kvt::app {

class NotificationQueue;
class SystemSettings;
class UserInterface;

// What a section document needs of the program around it.
struct SectionServices {
  store::KVTPIO& store;
  SystemSettings& settings;
  UserInterface& ui;
  NotificationQueue& queue;
  editor::TDDEClient* link = nullptr;
  // Starts the section editor on an index file; false with the reason.
  std::function<bool(const std::string& indexPath, std::string& error)> startEditor;
  // Waits between connection tries (tests shorten it).
  int retryDelayMs = 250;
  // Waits the seconds a print request asks for after printing; null for a
  // real wait (tests plug in a clock of their own).
  std::function<void(int seconds)> printWait;
  // The word processor's program (LibreOffice), found on PATH unless it
  // holds a '/'.
  std::string wordProcessor = "soffice";
  // Carries out a notification at once (the store of what the word
  // processor saved, when its section closes with its project); null:
  // posted.
  std::function<void(const Notification&)> deliverNow = nullptr;
  // The SGML converter, whose statistics of the master it converted last
  // the structured-section dialogs show; null when there is none.
  const sgml::SGMLParser* converter = nullptr;
};

class CKVT2000Doc : public SectionDocumentBase {
 public:
  explicit CKVT2000Doc(SectionServices services);
  ~CKVT2000Doc() override;

  // Reads the index file. False after "KVTDoc: Unable to decode temporary
  // index file name." (the document stays empty).
  bool load(const std::string& indexPath);
  // Starts work: topic, program, the run mode's command. `request` is the
  // section's editor request (print pages, start flag), or null. False,
  // with the reason, when the editor program could not be started (nothing
  // was sent then).
  bool start(const editor::EditorRequest* request, std::string& error);

  int openingHandle() const override { return openingHandle_; }
  int currentHandle() const override { return currentHandle_; }
  int editorHandle() const override { return editorHandle_; }
  void savedAs(int newHandle, int oldHandle) override;
  void closeDocument() override;
  bool closeFirstView() override;
  // The word processor: once Writer has ended, the section is stored or
  // discarded and the document's end is posted.
  void poll() override;

  editor::RunMode runMode() const { return runMode_; }
  bool knownRunMode() const { return knownRunMode_; }
  editor::EditorKind editorKind() const { return kind_; }
  bool french() const { return french_; }
  const std::string& dataPath() const { return dataPath_; }
  const std::string& indexPath() const { return indexPath_; }
  const std::vector<std::string>& log() const { return log_; }
  // Set when the document was stored through the framework's save: its
  // closing then stores the section finally instead of discarding it.
  void setFrameworkSaved() { frameworkSaved_ = true; }
  // Called once the document is closed (the GUI drops its window).
  std::function<void()> onClosed;

 private:
  bool startWriter();
  // Takes what Writer left (ending Writer first when it still runs) and
  // posts the store or the discard of the section (carries it out at once
  // with `now` and a deliverNow); once.
  void finishWriter(bool now);
  std::string number() const;

  SectionServices s_;
  std::string indexPath_;
  std::string dataPath_;
  int openingHandle_ = store::kNoSection;
  int currentHandle_ = store::kNoSection;
  int editorHandle_ = 0xFFFF;
  editor::RunMode runMode_ = editor::RunMode::EDITOR;
  bool knownRunMode_ = false;
  editor::EditorKind kind_ = editor::EditorKind::kUnknown;
  bool french_ = false;
  bool frameworkSaved_ = false;
  bool closed_ = false;
  std::unique_ptr<editor::EDIIntrf> link_;
  std::vector<std::string> log_;
  std::unique_ptr<WriterSession> writer_;
  std::vector<std::string> headingLines_;  // the driver's heading, left out again on the way back
  bool writerFinished_ = false;
};

}  // namespace kvt::app
