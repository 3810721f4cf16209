// A scripted person for tests of the application logic: records every
// message box and status pane, and answers message boxes and file choosers
// from queues given in advance (OK, or the first button, when the queue is
// empty).
#pragma once

#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/user_interface.h"

namespace kvt::testing {

class ScriptedUi : public app::UserInterface {
 public:
  struct Shown {
    std::string text;
    int buttons;
    int icon;
  };

  int messageBox(std::string_view text, int buttons, int icon) override {
    shown.push_back({std::string(text), buttons, icon});
    if (!answers.empty()) {
      const int a = answers.front();
      answers.pop_front();
      return a;
    }
    switch (buttons) {
      case app::kButtonsAbortRetryIgnore: return app::kAnswerAbort;
      case app::kButtonsYesNo:
      case app::kButtonsYesNoCancel: return app::kAnswerYes;
      default: return app::kAnswerOk;
    }
  }
  std::string chooseOpenFile(const app::FileRequest& r) override {
    requests.push_back(r);
    return next(files);
  }
  std::string chooseSaveFile(const app::FileRequest& r) override {
    requests.push_back(r);
    return next(files);
  }
  void setStatusPane(int pane, std::string_view text) override {
    panes.push_back(std::to_string(pane) + ":" + std::string(text));
  }
  bool openWithDesktop(const std::string& path) override {
    opened.push_back(path);
    return desktopWorks;
  }
  int chooseOne(std::string_view title, const std::vector<std::string>&, int initial) override {
    choiceTitles.emplace_back(title);
    if (choiceAnswers.empty()) return initial;
    const int a = choiceAnswers.front();
    choiceAnswers.pop_front();
    return a;
  }
  void showHelp(const std::string& file, int topic) override { help.push_back(file + "#" + std::to_string(topic)); }
  // The print-options dialog: the values set here (the caller's when none),
  // or Cancel.
  // The project properties as the person leaves them; null cancels.
  std::function<void(app::ProjectProperties&)> projectProperties;
  bool editProjectProperties(app::ProjectProperties& properties) override {
    if (!projectProperties) return false;
    projectProperties(properties);
    return true;
  }
  bool editPrintOptions(app::PrintOptionsData& data, bool wholeProject) override {
    printDialogs.push_back(wholeProject);
    if (printOptions) data = *printOptions;
    return !cancelPrintOptions;
  }
  // The filter dialog of a structured master: its data is recorded; the
  // answer is `filterAnswer` (the dialog's own choice when unset).
  int filterStructuredSection(const app::FilterDialogData& data) override {
    filterDialogs.push_back(data);
    return filterAnswer ? *filterAnswer : data.choice;
  }
  // Printing a file: the file's name and its first bytes are recorded.
  bool printFile(const std::string& path, std::string& error) override {
    std::ifstream in(path, std::ios::binary);
    std::string head(16, '\0');
    in.read(head.data(), 16);
    head.resize(static_cast<std::size_t>(in.gcount()));
    printed.push_back(path + "|" + head);
    if (!printWorks) error = "lp: Error - No default destination.";
    return printWorks;
  }
  // Folders: the next one queued (empty: Cancel).
  std::string chooseFolder(const app::FileRequest& r) override {
    requests.push_back(r);
    return next(folders);
  }
  // The export and copy dialogs: the values set here (the caller's when
  // none), or Cancel.
  bool editExportOptions(app::ExportDialogData& data) override {
    exportDialogs.push_back(data);
    if (exportOptions) data = *exportOptions;
    return !cancelDialog;
  }
  bool editCopyOptions(app::CopyDialogData& data) override {
    copyDialogs.push_back(data);
    if (copyOptions) {
      const auto targets = data.targets;
      data = *copyOptions;
      data.targets = targets;
    }
    return !cancelDialog;
  }
  // Progress: every item told is recorded; the person cancels before the
  // item numbered `cancelAt` (-1: never).
  bool progress(int done, std::string_view item) override {
    if (!item.empty()) progressItems.push_back(std::string(item));
    return done != cancelAt;
  }

  // The texts shown, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Shown& s : shown) out.push_back(s.text);
    return out;
  }

  std::deque<int> answers;
  std::deque<std::string> files;
  std::vector<Shown> shown;
  std::vector<app::FileRequest> requests;
  std::vector<std::string> panes;
  std::vector<std::string> opened;
  std::vector<std::string> help;
  bool desktopWorks = true;
  std::vector<std::string> progressItems;
  std::vector<std::string> printed;
  bool printWorks = true;
  std::optional<app::PrintOptionsData> printOptions;
  bool cancelPrintOptions = false;
  std::vector<bool> printDialogs;
  std::vector<app::FilterDialogData> filterDialogs;
  std::optional<int> filterAnswer;
  // chooseOne(): the titles asked, and the answers to give (the initial
  // choice when none is left).
  std::vector<std::string> choiceTitles;
  std::deque<int> choiceAnswers;
  int cancelAt = -1;
  std::deque<std::string> folders;
  std::optional<app::ExportDialogData> exportOptions;
  std::optional<app::CopyDialogData> copyOptions;
  std::vector<app::ExportDialogData> exportDialogs;
  std::vector<app::CopyDialogData> copyDialogs;
  bool cancelDialog = false;

 private:
  static std::string next(std::deque<std::string>& q) {
    if (q.empty()) return {};
    std::string s = q.front();
    q.pop_front();
    return s;
  }
};

}  // namespace kvt::testing
