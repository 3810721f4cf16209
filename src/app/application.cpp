#include "app/application.h"

#include <cups/cups.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "app/adding_sections.h"
#include "app/list_of_contents_command.h"
#include "app/project_properties.h"
#include "app/resource_text.h"
#include "convert/store_rtf_exporter.h"
#include "app/section_document.h"
#include "app/system_preferences.h"
#include "editor/edi_intrf.h"
#include "editor/tdde_client.h"
#include "platform/soffice_converter.h"
#include "sgml/master_converter.h"
#include "sgml/sgml_parser.h"
#include "store/kvtpio.h"

namespace kvt::app {
namespace {

constexpr std::string_view kEnglishCaption = "KVT-Edit Professional";
constexpr std::string_view kFrenchCaption = "JHW-Edit Professionnel";
constexpr std::string_view kDemoMissing = "Sorry, the demo project file is not available.";
constexpr std::string_view kProgramNotFound = "Error locating / running executable!";

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string absolute(const std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

bool endsWithNoCase(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && lower(s.substr(s.size() - tail.size())) == tail;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine out;
  for (const std::string& a : args) {
    const std::string l = lower(a);
    if (l == "-f" || l == "/f") {
      out.language = 1;
    } else if (l == "-e" || l == "/e") {
      out.language = 0;
    } else if (a.size() > 1 && a[0] == '-') {
      out.unknownSwitches.push_back(a);
    } else if (!a.empty()) {
      out.files.push_back(a);
    }
  }
  return out;
}

int parseWindowPos(std::string_view text, std::array<int, 4>& rect) {
  std::size_t pos = 0;
  int count = 0;
  while (count < 4) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    std::size_t end = pos;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    const std::size_t digits = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
    if (end == digits || end - digits > 9) break;
    rect[static_cast<std::size_t>(count)] = std::atoi(std::string(text.substr(pos, end - pos)).c_str());
    ++count;
    pos = end;
    if (pos >= text.size() || text[pos] != ',') break;
    ++pos;
  }
  return count;
}

std::string formatWindowPos(const std::array<int, 4>& rect) {
  return std::to_string(rect[0]) + "," + std::to_string(rect[1]) + "," + std::to_string(rect[2]) + "," +
         std::to_string(rect[3]);
}

void RecentFiles::load(const std::vector<std::string>& files) {
  files_.clear();
  for (const std::string& f : files) {
    if (!f.empty() && files_.size() < static_cast<std::size_t>(platform::kRecentFileCount)) files_.push_back(f);
  }
}

void RecentFiles::add(const std::string& path) {
  remove(path);
  files_.insert(files_.begin(), path);
  if (files_.size() > static_cast<std::size_t>(platform::kRecentFileCount)) files_.resize(platform::kRecentFileCount);
}

void RecentFiles::remove(const std::string& path) { std::erase(files_, path); }

PrinterDefaults defaultPrinter() {
  PrinterDefaults out;
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest != nullptr) {
    out.present = true;
    out.name = dest->name != nullptr ? dest->name : "";
    cupsFreeDests(1, dest);
  }
  return out;
}

Application::Application(UserInterface& ui) : ui_(ui) {}

Application::~Application() { shutdown(); }

const std::string& Application::caption() const {
  static const std::string english(kEnglishCaption);
  static const std::string french(kFrenchCaption);
  return french_ ? french : english;
}

void Application::start(const std::vector<std::string>& args) {
  // The recent-file list and the settings object with its defaults.
  userPath_ = platform::userSettingsPath();
  userUnreadable_ = userStore_.load(userPath_) == platform::SettingsStore::LoadResult::kUnreadable;
  recent_.load(userStore_.recentFiles());
  settings_ = std::make_unique<SystemSettings>();
  trace_.push_back("settings created");

  // The interface language: the stored one, then the command line's.
  if (auto stored = userStore_.getText(platform::kSettingsSection, "UILanguage")) {
    settings_->setText(Setting::UILanguage, *stored);
  }
  french_ = settings_->frenchInterface();
  commandLine_ = parseCommandLine(args);
  if (commandLine_.language >= 0) french_ = commandLine_.language == 1;
  helpFile_ = settings_->programFolder + (french_ ? "help/fr/index.html" : "help/en/index.html");
  trace_.push_back(french_ ? "language French" : "language English");
  if (onLanguageChosen) onLanguageChosen(french_);

  printer_ = defaultPrinter();

  // Every stored setting, with the language in force written into them.
  platform::SettingsStore machine;
  const auto machineResult = machine.load(platform::systemSettingsPath());
  settings_->read(userStore_, machineResult, machine, &ui_);
  settings_->setText(Setting::UILanguage, french_ ? "French" : "English");
  trace_.push_back("settings read");

  store_ = std::make_unique<store::KVTPIO>();
  trace_.push_back("store created");
  editorLink_ = std::make_unique<editor::TDDEClient>(
      std::string(editor::kEditorService),
      [this](const std::string& topic) {
        // The editor ended a conversation: its topic is the section handle.
        char* end = nullptr;
        const unsigned long handle = std::strtoul(topic.c_str(), &end, 16);
        if (end != topic.c_str()) queue_.post(Notice::kConversationEnded, 0, static_cast<std::uint32_t>(handle & 0xFFFF));
      },
      [](const std::string&) {},
      [this](const std::string& topic, const std::string& item, const std::string& data) {
        // The editor's save and discard replies go to the project window
        // through the main window's user+108.
        const editor::EditorReply r = editor::parseEditorReply(topic, item, data);
        if (r.action < editor::kActionSave || r.action > editor::kActionDiscard) return;
        queue_.post(Notice::kEditorReply,
                    editorReplyFirst(r.lineLength < 0 ? 0 : r.lineLength, r.pageCount, r.action),
                    editorReplySecond(r.handle, r.characterSize < 0 ? 0 : r.characterSize));
      });
  trace_.push_back("editor link created");
  parser_ = std::make_unique<sgml::SGMLParser>();
  converter_ = std::make_unique<sgml::MasterConverter>(*parser_);
  store_->setSgmlConverter(converter_.get());
  store_->setMasterHeaderSource(converter_.get());
  // Sections exported as RTF documents go through the RTF exporter.
  rtfExporter_ = std::make_unique<convert::StoreRtfExporter>();
  store_->setRtfExporter(rtfExporter_.get());
  trace_.push_back("converter created");

  documents_ = std::make_unique<DocumentManager>(*store_, *settings_, ui_);
  findOlderHelp();
  started_ = true;

  if (userUnreadable_) {
    ui_.messageBox(withArgs(ui_.text(kResSettingsUnreadable), {userPath_}), kButtonsOk, kIconWarning);
  }
  for (const std::string& s : commandLine_.unknownSwitches) {
    ui_.messageBox(withArgs(ui_.text(kResUnknownSwitch), {s}), kButtonsOk, kIconWarning);
  }
}

void Application::findOlderHelp() {
  // The older help files: the newest of the three older releases' folders
  // that holds one, for each language.
  const std::array<std::string_view, 2> names{"KVT_Contents.hlp", "JHW_Contents.hlp"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    olderHelp_[i].clear();
    for (std::string_view year : {"2004", "2003", "2002"}) {
      const std::string candidate = settings_->programFolder + "VEVU" + std::string(year) + "/" + std::string(names[i]);
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) {
        olderHelp_[i] = candidate;
        break;
      }
    }
  }
}

void Application::processCommandLine() {
  if (commandLine_.files.empty()) {
    openLastOrNew();
    return;
  }
  openFiles(commandLine_.files);
}

void Application::openLastOrNew() {
  if (settings_->flag(Setting::OpenLastProject)) {
    for (const std::string& f : recent_.files()) {
      if (upper(f).find(".SPP") == std::string::npos) continue;
      if (openProjectFile(f) != nullptr) return;
      break;
    }
  }
  (void)documents_->newProject();
}

void Application::openFiles(const std::vector<std::string>& files) {
  for (const std::string& f : files) {
    const std::string path = absolute(f);
    if (endsWithNoCase(path, ".prj")) {
      (void)documents_->openOlderProject(path);
    } else {
      (void)openProjectFile(path);
    }
  }
}

CKVT2000Prj* Application::openProjectFile(const std::string& path) {
  CKVT2000Prj* doc = documents_->openProject(path);
  if (doc != nullptr) recent_.add(doc->path());
  return doc;
}

bool Application::queryExit() { return documents_ == nullptr || documents_->closeAll(); }

void Application::shutdown() {
  if (!started_) return;
  started_ = false;
  documents_.reset();
  // The settings are written back (not over a settings file that could
  // not be read: it may hold what the person wants to keep).
  if (!userUnreadable_) {
    settings_->write(userStore_);
    if (!recentCleared_) userStore_.setRecentFiles(recent_.files());
    std::string error;
    if (!userStore_.save(userPath_, error)) {
      ui_.messageBox(withArgs(ui_.text(kResSettingsNotWritten), {userPath_, error}), kButtonsOk, kIconWarning);
    }
  }
  trace_.push_back("settings written");
  settings_.reset();
  trace_.push_back("settings deleted");
  store_.reset();
  trace_.push_back("store deleted");
  editorLink_.reset();
  trace_.push_back("editor link deleted");
  converter_.reset();
  parser_.reset();
  trace_.push_back("converter deleted");
}

WindowPlacement Application::placement() const {
  WindowPlacement p;
  p.maximised = userStore_.getInt(platform::kSettingsSection, "WindowMaximised").value_or(0) == 1;
  p.rect = {-1, -1, -1, -1};
  if (auto pos = userStore_.getText(platform::kSettingsSection, "WindowPos")) parseWindowPos(*pos, p.rect);
  return p;
}

void Application::setPlacement(const WindowPlacement& placement) {
  userStore_.setInt(platform::kSettingsSection, "WindowMaximised", placement.maximised ? 1 : 0);
  userStore_.setText(platform::kSettingsSection, "WindowPos", formatWindowPos(placement.rect));
}

void Application::drainNotifications() {
  for (const Notification& n : queue_.takeAll()) documents_->deliver(n);
}

CommandContext Application::commandContext() const {
  CommandContext c;
  const CKVT2000Prj* active = documents_ ? documents_->active() : nullptr;
  c.hasActiveDocument = active != nullptr;
  c.activeIsProject = active != nullptr;
  c.recentListCleared = recentCleared_;
  c.recentFileCount = static_cast<int>(recent_.files().size());
  c.olderHelpEnglish = !olderHelp_[0].empty();
  c.olderHelpFrench = !olderHelp_[1].empty();
  c.printerAvailable = printer_.present;
  return c;
}

std::string Application::chooseFile(int titleResource, Setting folderSetting, const std::string& filter) {
  FileRequest request;
  request.title = ui_.text(titleResource);
  request.folder = settings_->text(folderSetting);
  request.filter = filter;
  std::string chosen = ui_.chooseOpenFile(request);
  if (!chosen.empty()) {
    const std::string folder = folderOf(chosen);
    if (!folder.empty()) settings_->setText(folderSetting, folder);
  }
  return chosen;
}

void Application::openDemoProject() {
  const std::string folder = settings_->programFolder;
  const std::string project = folder + (french_ ? "JHWPDemo.spp" : "KVTPDemo.spp");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(project, ec)) {
    ui_.messageBox(kDemoMissing, kButtonsOk, kIconWarning);
    return;
  }
  (void)openProjectFile(project);
  const std::string instructions = folder + (french_ ? "JHWDemoInst.html" : "KVTDemoInst.html");
  if (!ui_.openWithDesktop(instructions)) ui_.messageBox(kProgramNotFound, kButtonsOk, kIconWarning);
}

void Application::resetSettings() {
  if (ui_.messageBox(ui_.text(kResConfirmReset), kButtonsOkCancel, kIconQuestion) != kAnswerOk) return;
  settings_->reset();
  settings_->setText(Setting::UILanguage, french_ ? "French" : "English");
  userStore_.erase(platform::kSettingsSection, "WindowMaximised");
  userStore_.erase(platform::kSettingsSection, "WindowPos");
}

void Application::editProjectProperties() {
  CKVT2000Prj* doc = documents_->active();
  if (doc == nullptr || doc->slot() <= 0) return;
  ProjectProperties properties(*store_, doc->slot(), ui_, french_,
                               [this](Notice n) { return documents_->send(n); });
  properties.closeHeaderWindow = [this](int slot) {
    if (closeHeaderWindow) closeHeaderWindow(slot);
  };
  if (!ui_.editProjectProperties(properties)) return;
  (void)properties.apply();
  doc->noteStoreChanges();
}

void Application::editSystemPreferences() {
  SystemPreferences preferences(*settings_);
  // ViewHeaderSectionLayout is the whole program's: every open header window
  // took it when it was opened (which layout it shows, whether its buttons
  // only warn), so each one is closed, not only the active project's.
  preferences.closeHeaderWindow = [this] {
    if (!closeHeaderWindow) return;
    for (const auto& project : documents_->projects()) {
      if (project->slot() > 0) closeHeaderWindow(project->slot());
    }
  };
  preferences.refreshActiveList = [this] { queue_.post(Notice::kRefreshActiveList, 0, 0); };
  if (!ui_.editSystemPreferences(preferences)) return;
  preferences.apply();
}

void Application::clearRecentFiles() {
  recent_.clear();
  userStore_.setRecentFiles({});
  std::string error;
  if (!userUnreadable_ && !userStore_.save(userPath_, error)) {
    ui_.messageBox(withArgs(ui_.text(kResSettingsNotWritten), {userPath_, error}), kButtonsOk, kIconWarning);
  }
  recentCleared_ = true;
}

bool Application::execute(int command) {
  if (!enabled(command)) return true;
  if (command >= kCmdRecentFirst && command <= kCmdRecentLast) {
    const std::string path = recent_.files()[static_cast<std::size_t>(command - kCmdRecentFirst)];
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      recent_.remove(path);
      ui_.messageBox(withArgs(ui_.text(kResRecentMissing), {path}), kButtonsOk, kIconWarning);
      return true;
    }
    (void)openProjectFile(path);
    return true;
  }
  switch (command) {
    case kCmdFileNew:
    case kCmdNewProject:
      (void)documents_->newProject();
      return true;
    case kCmdFileOpen:
    case kCmdOpenProject: {
      const std::string path = chooseFile(kResOpenProjectTitle, Setting::OpenProjectPath, ui_.text(kResProjectFilter));
      if (!path.empty()) (void)openProjectFile(path);
      return true;
    }
    case kCmdImportOlderProject: {
      const std::string path =
          chooseFile(kResImportOlderTitle, Setting::ImportKVT1ProjectPath, ui_.text(kResOlderProjectFilter));
      if (!path.empty()) (void)documents_->openOlderProject(path);
      return true;
    }
    case kCmdOpenSectionFile: {
      const std::string path = chooseFile(kResOpenSectionTitle, Setting::OpenSectionPath, ui_.text(kResSectionFilter));
      if (!path.empty()) (void)documents_->openSectionFile(path);
      return true;
    }
    case kCmdAddMasterFiles:
    case kCmdAddWordDocuments: {
      CKVT2000Prj* doc = documents_->active();
      if (doc == nullptr) return true;
      const int slot = doc->slot();
      if (command == kCmdAddMasterFiles) {
        (void)addMasterFiles(*store_, slot, ui_, *settings_);
      } else {
        platform::SofficeConverter converter;
        (void)addWordDocuments(*store_, slot, ui_, *settings_, &converter);
      }
      doc->noteStoreChanges();
      if (ProjectView* view = documents_->viewOf(doc)) view->refreshList();
      return true;
    }
    case kCmdFileSave:
    case kCmdFileSaveAs: {
      CKVT2000Prj* doc = documents_->active();
      if (doc == nullptr) return true;
      if (command == kCmdFileSave ? doc->save() : doc->saveAs()) {
        if (!doc->path().empty()) recent_.add(doc->path());
        ui_.setStatusPane(0, withArgs(ui_.text(kResSavedProject), {doc->title()}));
      }
      return true;
    }
    case kCmdFileClose:
      (void)documents_->closeProject(documents_->active());
      return true;
    case kCmdResetSettings:
      resetSettings();
      return true;
    case kCmdProjectProperties:
      editProjectProperties();
      return true;
    case kCmdPreferences:
      editSystemPreferences();
      return true;
    case kCmdCheckListOfContents:
      if (const CKVT2000Prj* doc = documents_->active()) runListOfContentsCheck(*store_, doc->slot(), ui_);
      return true;
    case kCmdDemoProject:
      openDemoProject();
      return true;
    case kCmdClearRecentFiles:
      clearRecentFiles();
      return true;
    case kCmdOlderHelpEnglish:
    case kCmdOlderHelpFrench: {
      const std::string& file = olderHelp_[command == kCmdOlderHelpFrench ? 1 : 0];
      if (!ui_.openWithDesktop(file)) ui_.messageBox(kProgramNotFound, kButtonsOk, kIconWarning);
      return true;
    }
    case kCmdHelpIndex:
    case kCmdHelpUsing:
      ui_.showHelp(helpFile_, 101);
      return true;
    default:
      return false;
  }
}

std::string editorProgram() {
  if (const char* set = std::getenv("KVT_EDITOR_COMMAND"); set != nullptr && *set != '\0') return set;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Installed: beside the workbench; in a build: the editor's own folder.
    for (const std::filesystem::path& p : {self.parent_path() / "kvt-editor",
                                           self.parent_path().parent_path() / "kvt-editor" / "kvt-editor"}) {
      if (::access(p.c_str(), X_OK) == 0) return p.string();
    }
  }
  return "kvt-editor";
}

SectionServices Application::sectionServices() {
  SectionServices s{*store_, *settings_, ui_, queue_, editorLink_.get(), {}, 250, {}};
  s.deliverNow = [this](const Notification& n) { documents_->deliver(n); };
  s.converter = parser_.get();
  s.startEditor = [this](const std::string& indexPath, std::string& error) {
    const std::string program = editorProgram();
    if (ui_.startProgram(program, {indexPath}, error)) return true;
    error = program + ": " + error;
    return false;
  };
  return s;
}

}  // namespace kvt::app
