// kvt settings: the effective system settings and where each came from.
#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/system_settings.h"
#include "cli.h"
#include "json.h"

namespace kvt::cli {
namespace {

// Messages of the settings code go to the terminal.
class TerminalUi : public app::UserInterface {
 public:
  // Keeps a reference, so the stream has to outlive this object.
  explicit TerminalUi(std::ostream& err) : err_(err) {}
  // Answers OK at once without waiting for input, which lets the settings code run unattended. The
  // two integers of the interface are ignored.
  int messageBox(std::string_view text, int, int) override {
    err_ << "kvt settings: " << text << "\n";
    return app::kAnswerOk;
  }

 private:
  std::ostream& err_;
};

// The switch has no default label, so compilers can warn when an enumerator is added. The last
// return serves values outside the enumeration.
std::string_view sourceName(app::SettingSource s) {
  switch (s) {
    case app::SettingSource::kDefault: return "default";
    case app::SettingSource::kUser: return "user";
    case app::SettingSource::kMachine: return "machine";
  }
  return "default";
}

// Reads through the accessor that matches the setting's kind. Flags and integers come out as bare
// digits, which the JSON output relies on to print them without quotes.
std::string valueText(const app::SystemSettings& settings, app::Setting s) {
  switch (app::settingInfo(s).kind) {
    case app::SettingKind::kFlag: return settings.flag(s) ? "1" : "0";
    case app::SettingKind::kInteger: return std::to_string(settings.integer(s));
    case app::SettingKind::kText:
    case app::SettingKind::kFolder: return settings.text(s);
  }
  return {};
}

}  // namespace

const std::string_view kSettingsHelp =
    "Usage: kvt settings [--json]\n"
    "       kvt settings set NAME VALUE\n"
    "       kvt settings reset\n"
    "\n"
    "Shows the effective system settings, each with where its value came from:\n"
    "the built-in default, the user's settings file or the machine-wide one.\n"
    "'set' changes one setting in the user's file (flags take 0 or 1, integers a\n"
    "number, folders at most 255 characters); 'reset' writes every default.\n"
    "\n"
    "Files: $KVT_CONFIG_HOME (else $XDG_CONFIG_HOME, else ~/.config) and\n"
    "$KVT_SYSTEM_CONFIG_DIR (else /etc/xdg), each followed by\n"
    "'ZUR/KVT-Edit Professional.conf'; the machine-wide file is only read.\n"
    "Both may be written by hand as plain INI files (UILanguage=French,\n"
    "EditShowIconBar=0; names in any case).\n";

int runSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool json = false;
  std::vector<std::string> words;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << kSettingsHelp;
      return kExitOk;
    }
    if (a == "--json") {
      json = true;
    } else if (a.starts_with("--")) {
      err << "kvt settings: unknown option '" << a << "'\nRun 'kvt settings --help' for usage.\n";
      return kExitUsage;
    } else {
      words.push_back(a);
    }
  }
  const bool set = !words.empty() && words[0] == "set";
  const bool reset = !words.empty() && words[0] == "reset";
  if ((!words.empty() && !set && !reset) || (set && words.size() != 3) || (reset && words.size() != 1) ||
      (json && !words.empty())) {
    err << "kvt settings: bad arguments\nRun 'kvt settings --help' for usage.\n";
    return kExitUsage;
  }

  const std::string userPath = platform::userSettingsPath();
  platform::SettingsStore user, machine;
  if (user.load(userPath) == platform::SettingsStore::LoadResult::kUnreadable) {
    err << "kvt settings: cannot read '" << userPath << "': " << user.loadError() << "\n";
    return kExitFailure;
  }
  const auto machineResult = machine.load(platform::systemSettingsPath());
  TerminalUi ui(err);
  app::SystemSettings settings;
  settings.read(user, machineResult, machine, &ui);

  if (set || reset) {
    if (reset) {
      settings.reset();
    } else {
      app::Setting s{};
      if (!app::settingByName(words[1], s)) {
        err << "kvt settings: no setting named '" << words[1] << "'\n";
        return kExitUsage;
      }
      const std::string& v = words[2];
      switch (app::settingInfo(s).kind) {
        case app::SettingKind::kFlag:
          if (v != "0" && v != "1") {
            err << "kvt settings: " << words[1] << " is a flag: 0 or 1\n";
            return kExitUsage;
          }
          settings.setFlag(s, v == "1");
          break;
        case app::SettingKind::kInteger: {
          char* end = nullptr;
          const long n = std::strtol(v.c_str(), &end, 10);
          if (v.empty() || *end != '\0' || n < INT32_MIN || n > INT32_MAX) {
            err << "kvt settings: " << words[1] << " takes a number\n";
            return kExitUsage;
          }
          settings.setInteger(s, static_cast<std::int32_t>(n));
          break;
        }
        case app::SettingKind::kFolder:
          if (v.size() > app::kMaxFolder) {
            err << "kvt settings: a folder holds at most 255 characters\n";
            return kExitUsage;
          }
          settings.setText(s, v);
          break;
        case app::SettingKind::kText:
          settings.setText(s, v);
          break;
      }
    }
    settings.write(user);
    std::string error;
    if (!user.save(userPath, error)) {
      err << "kvt settings: " << error << "\n";
      return kExitFailure;
    }
    return kExitOk;
  }

  if (json) out << "{";
  for (int i = 0; i < static_cast<int>(app::Setting::Count); ++i) {
    const auto s = static_cast<app::Setting>(i);
    const app::SettingInfo& info = app::settingInfo(s);
    if (json) {
      out << (i ? ", " : "") << jsonString(info.name) << ": {\"value\": ";
      if (info.kind == app::SettingKind::kFlag || info.kind == app::SettingKind::kInteger) {
        out << valueText(settings, s);
      } else {
        out << jsonString(valueText(settings, s));
      }
      out << ", \"from\": " << jsonString(sourceName(settings.source(s))) << "}";
    } else {
      std::string name(info.name);
      name.resize(32, ' ');
      std::string from = "(" + std::string(sourceName(settings.source(s))) + ")";
      from.resize(11, ' ');
      out << name << from << valueText(settings, s) << '\n';
    }
  }
  if (json) {
    out << ", \"user_identity\": " << jsonString(app::userIdentity()) << "}\n";
  } else {
    out << "User: " << app::userIdentity() << "\nUser file: " << userPath
        << "\nMachine file: " << platform::systemSettingsPath() << '\n';
  }
  return kExitOk;
}

}  // namespace kvt::cli
