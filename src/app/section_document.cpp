#include "app/section_document.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/notifications.h"
#include "app/resource_text.h"
#include "app/system_settings.h"
#include "app/user_interface.h"
#include "app/word_driver.h"
#include "convert/word_export.h"
#include "convert/word_import.h"
#include "header/hdr_utils.h"
#include "header/header_layout.h"
#include "platform/soffice_converter.h"
#include "section/tab_format.h"
#include "store/safe_file.h"

namespace kvt::app {
namespace {

std::string format(const char* fmt, auto... args) {
  const int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, fmt, args...);
  return out;
}

// The end of `count` records (lines up to their LF) from `from`; npos when
// the text ends first.
std::size_t recordsEnd(std::string_view text, int count, std::size_t from) {
  for (int n = 0; n < count; ++n) {
    const std::size_t lf = text.find('\n', from);
    if (lf == std::string_view::npos) return lf;
    from = lf + 1;
  }
  return from;
}

// What came back from the word processor with the header block the section
// had when it went there. The header block is the workbench's (its fields,
// layout and merges); the word processor's page header is only a picture
// of it, which the import cannot always read back into the layout's boxes.
// The block runs from the record after the signature line to the header's
// last text line and the attribute line under it. The import's own header
// stays when either header cannot be found.
std::string withOwnHeader(std::string_view original, std::string_view imported, const header::HeaderLayout& layout) {
  const auto block = [&layout](std::string_view text, std::size_t& from, std::size_t& to) {
    header::HDRUtils h;
    h.setLayout(layout);
    if (h.loadHeader(text, false) == 0) return false;
    from = recordsEnd(text, 1, 0);
    to = recordsEnd(text, h.linesBefore() + h.headerSpan(), 0);
    if (from == std::string_view::npos || to == std::string_view::npos) return false;
    if (to < text.size() && text[to] == '@') to = recordsEnd(text, 1, to);
    return to != std::string_view::npos;
  };
  std::size_t ownFrom = 0, ownTo = 0, backFrom = 0, backTo = 0;
  if (!block(original, ownFrom, ownTo) || !block(imported, backFrom, backTo)) return std::string(imported);
  std::string out(imported.substr(0, backFrom));
  out.append(original.substr(ownFrom, ownTo - ownFrom));
  out.append(imported.substr(backTo));
  return out;
}

}  // namespace

CKVT2000Doc::CKVT2000Doc(SectionServices services) : s_(std::move(services)) {}

CKVT2000Doc::~CKVT2000Doc() {
  // The index file goes with the document, and so does the copy of an
  // external document made for its program.
  editor::deleteIndexFile(indexPath_);
  if (kind_ == editor::EditorKind::kPrintViaProgram && !dataPath_.empty()) {
    std::error_code ec;
    std::filesystem::remove(dataPath_, ec);
  }
}

bool CKVT2000Doc::load(const std::string& indexPath) {
  indexPath_ = indexPath;
  std::ifstream in(indexPath, std::ios::binary);
  std::string line;
  editor::IndexLine l;
  if (!in || !std::getline(in, line) || !editor::decodeIndexLine(line, l)) {
    s_.ui.messageBox("KVTDoc: Unable to decode temporary index file name.", kButtonsOk, kIconWarning);
    return false;
  }
  // The handle is built from slot, block and entry, not read from field 1.
  openingHandle_ = ((l.slot - 1) << 10) | ((l.block - 1) * 64 + (l.entry - 1));
  currentHandle_ = openingHandle_;
  knownRunMode_ = editor::runModeFromName(l.runModeName, runMode_);
  kind_ = editor::editorKindFromName(l.editorName);
  french_ = l.language != "ENG";
  dataPath_ = l.dataReference;
  log_.push_back(format("KVTDoc: codenum=%8.8d editor='%s' runmode='%s' lang='%s' path='%s' (from '%s')",
                        openingHandle_, l.editorName.c_str(), l.runModeName.c_str(), l.language.c_str(),
                        dataPath_.c_str(), indexPath.c_str()));
  return true;
}

bool CKVT2000Doc::start(const editor::EditorRequest* request, std::string& error) {
  if (kind_ == editor::EditorKind::kPrintViaProgram) {
    // The document's own program prints it (the desktop's print command).
    std::string why;
    if (!s_.ui.printFile(dataPath_, why)) {
      s_.ui.messageBox("Error: " + why, kButtonsOk, kIconWarning);
    }
    return true;
  }
  if (kind_ == editor::EditorKind::kWordProcessor) {
    // Its failures are shown here; the caller closes the section again.
    error.clear();
    return startWriter();
  }
  if (kind_ != editor::EditorKind::kSectionEditor || s_.link == nullptr) return true;
  // EXECFILE runs on an editor that is already there; PRINTOLE goes to the
  // document's own program.
  if (!knownRunMode_ || (runMode_ != editor::RunMode::EXECFILE && runMode_ != editor::RunMode::PRINTOLE)) {
    if (s_.startEditor && !s_.startEditor(indexPath_, error)) {
      log_.push_back("Editor not started: " + error);
      return false;
    }
  }
  if (!knownRunMode_ || runMode_ == editor::RunMode::PRINTOLE) return true;
  link_ = std::make_unique<editor::EDIIntrf>(*s_.link, openingHandle_);
  link_->setRetryDelayMs(s_.retryDelayMs);
  link_->setMessageSink(&s_.ui);
  if (s_.printWait) link_->setSleeper(s_.printWait);
  const editor::SectionSettingsPokes pokes =
      editor::sectionSettingsPokes(s_.store, openingHandle_, s_.settings, dataPath_, request);
  s_.ui.busy(true);
  const int rc = link_->openInEditor(pokes, runMode_, request);
  s_.ui.busy(false);
  if (rc == editor::kEditorNotConnected) {
    s_.queue.post(Notice::kStatusMessage, 0, kResEditorUnreachable);
  }
  return true;
}

std::string CKVT2000Doc::number() const {
  const auto entry = s_.store.sectionEntry(openingHandle_);
  return entry ? entry->info.number : std::string();
}

bool CKVT2000Doc::startWriter() {
  // The section's text file as the store wrote it: signature line, header,
  // body. Writer gets it as an RTF document, without the signature line.
  std::ifstream in(dataPath_, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto entry = s_.store.sectionEntry(openingHandle_);
  if (entry && entry->info.sourceKind == store::kSourceSgmlMaster) {
    // A structured master goes to Writer converted into section text, and
    // the section's text file then holds that text.
    store::OpenOptions options;
    options.language = french_ ? 1 : 0;
    options.convertSgml = true;
    std::string converted;
    if (s_.store.readSectionText(openingHandle_, options, converted) != store::kStoreOk ||
        store::writeFileReplacing(dataPath_, converted, true) != 0) {
      s_.ui.messageBox(withArgs(s_.ui.text(kResWriterNotPrepared), {number(), "the master could not be converted"}),
                       kButtonsOk, kIconWarning);
      return false;
    }
    text = std::move(converted);
  }
  const std::size_t firstEnd = text.find('\n');
  std::vector<std::string> lines;
  if (in.good() || in.eof()) {
    lines = convert::sectionToRtf(firstEnd == std::string::npos ? std::string_view() : std::string_view(text).substr(firstEnd + 1), false);
  }
  if (lines.empty()) {
    s_.ui.messageBox(withArgs(s_.ui.text(kResWriterNotPrepared), {number(), "the section text could not be read"}),
                     kButtonsOk, kIconWarning);
    return false;
  }
  std::string rtf;
  for (const std::string& l : lines) rtf += l + "\r\n";
  WordDriver driver(s_.ui, s_.wordProcessor);
  if (!driver.Attach(&rtf)) return false;
  driver.WriteHeading("Text Header", "Column Heading", true);
  headingLines_ = driver.headingLines();
  // The document's name is the section number's letters and digits only
  // (the number comes from the project file).
  std::string name;
  for (const char c : number()) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
  }
  if (name.empty()) name = "section";
  writer_ = std::make_unique<WriterSession>();
  std::string cause;
  if (!writer_->prepare(s_.settings.temporaryFolder, name + ".rtf", rtf, cause)) {
    writer_.reset();
    s_.ui.messageBox(withArgs(s_.ui.text(kResWriterNotPrepared), {number(), cause}), kButtonsOk, kIconWarning);
    return false;
  }
  if (!writer_->launch(driver.application(), cause)) {
    writer_.reset();
    log_.push_back("Writer not started: " + cause);
    s_.ui.messageBox(std::string(WordDriver::kUnableToStart), kButtonsOk, kIconWarning);
    return false;
  }
  log_.push_back("Writer started on '" + writer_->documentPath() + "'");
  s_.queue.post(Notice::kStatusMessage, 0, 0, withArgs(s_.ui.text(kResWriterOpen), {number()}));
  return true;
}

void CKVT2000Doc::poll() {
  if (!writer_ || writerFinished_ || writer_->running()) return;
  finishWriter(false);
  // Writer's window is the section's: its end ends the section document.
  s_.queue.post(Notice::kConversationEnded, 0, static_cast<std::uint32_t>(openingHandle_));
}

void CKVT2000Doc::finishWriter(bool now) {
  if (!writer_ || writerFinished_) return;
  writerFinished_ = true;
  // Ended from the workbench (the section closed while Writer has it):
  // how Writer then ends is no news to the person.
  const bool endedHere = writer_->running();
  writer_->end();
  const std::string crash = endedHere ? std::string() : writer_->endCause();
  int event = kEventDiscardIfOpen;
  if (writer_->changed()) {
    // What Writer saved comes back through the word-processor import,
    // without the heading the driver put in front of the section's header,
    // into the section's text file: then it is stored as the editor's
    // save-and-close is.
    platform::SofficeConverter converter(s_.wordProcessor);
    convert::WordImportMeta import(&converter);
    import.setDroppedHeaderLines(headingLines_);
    const auto entry = s_.store.sectionEntry(openingHandle_);
    if (entry && entry->format.tabColumns[0] == 5) import.setTabFormat(section::kTabsZir);
    std::ifstream in(dataPath_, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string signature = original.substr(0, original.find('\n'));
    if (!signature.empty() && signature.back() == '\r') signature.pop_back();
    signature += "\r\n";
    std::string section;
    std::string cause;
    int rc = import.importDocument(writer_->documentPath(), signature, section);
    if (rc != convert::kImportOk) {
      cause = import.cause().empty() ? "error=" + std::to_string(rc) : import.cause();
    } else {
      if (entry) section = withOwnHeader(original, section, header::decodeLayout(entry->layout));
      std::ofstream out(dataPath_, std::ios::binary | std::ios::trunc);
      out.write(section.data(), static_cast<std::streamsize>(section.size()));
      out.close();
      if (!out) cause = dataPath_ + ": " + std::strerror(errno);
    }
    if (cause.empty()) {
      event = kEventSavedFinally;
      log_.push_back("Writer saved the section");
      s_.queue.post(Notice::kStatusMessage, 0, 0, withArgs(s_.ui.text(kResWriterStored), {number()}));
    } else {
      // Nothing is stored; Writer's file stays where it is for the person.
      writer_->keep();
      s_.ui.messageBox(withArgs(s_.ui.text(kResWriterNotRead), {number(), cause, writer_->documentPath()}),
                       kButtonsOk, kIconWarning);
    }
  } else if (crash.empty()) {
    s_.queue.post(Notice::kStatusMessage, 0, 0, withArgs(s_.ui.text(kResWriterUnchanged), {number()}));
  }
  if (!crash.empty()) {
    log_.push_back("Writer ended with " + crash);
    s_.ui.messageBox(withArgs(s_.ui.text(kResWriterEnded), {number(), crash}), kButtonsOk, kIconWarning);
  }
  const Notification n{Notice::kSectionEvent, static_cast<std::uint32_t>(event),
                       static_cast<std::uint32_t>(currentHandle_), {}};
  if (now && s_.deliverNow) {
    s_.deliverNow(n);
  } else {
    s_.queue.post(n);
  }
}

void CKVT2000Doc::savedAs(int newHandle, int oldHandle) {
  currentHandle_ = newHandle;
  if (editorHandle_ == 0xFFFF) editorHandle_ = oldHandle;
}

void CKVT2000Doc::closeDocument() {
  if (closed_) return;
  closed_ = true;
  // The document manager forgets this document as the section's open one
  // while it closes it (a posted notice could come after the section was
  // opened again, and forget the new document).
  if (kind_ == editor::EditorKind::kSectionEditor) {
    if (link_) (void)link_->closeEditor();
    // Stored finally after the framework's save, else discarded if the
    // editor left it open.
    s_.queue.post(Notice::kSectionEvent,
                  static_cast<std::uint32_t>(frameworkSaved_ ? kEventSavedFinally : kEventDiscardIfOpen),
                  static_cast<std::uint32_t>(currentHandle_));
  }
  // Closing the section from the workbench ends Writer and takes what it
  // last saved.
  // Its project may be closing: what Writer saved is stored before the
  // project is asked to be saved.
  if (kind_ == editor::EditorKind::kWordProcessor) finishWriter(true);
  link_.reset();
  if (onClosed) onClosed();
}

bool CKVT2000Doc::closeFirstView() {
  // The section editor's window is the editor's own: there is no view to
  // close apart from the document.
  return false;
}

}  // namespace kvt::app
