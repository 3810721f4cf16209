#include "app/list_of_contents_command.h"

#include "app/resource_text.h"
#include "section/char_table.h"

namespace kvt::app {
namespace {

int iconOf(store::LocIcon icon) {
  switch (icon) {
    case store::LocIcon::kPlain:
      return kIconNone;
    case store::LocIcon::kInformation:
      return kIconInfo;
    case store::LocIcon::kWarning:
      return kIconWarning;
  }
  return kIconNone;
}

void show(UserInterface& ui, const store::LocMessage& m) {
  // The builder's own texts are ASCII; the resources come in the interface's UTF-8.
  const std::string text = m.resource != 0 ? withArgs(ui.text(m.resource), {m.argument}) : m.text;
  ui.messageBox(text, kButtonsOk, iconOf(m.icon));
}

}  // namespace

store::LocOutcome runListOfContents(store::KVTPIO& store, int slot, UserInterface& ui, const std::string& dataFolder) {
  const auto* record = store.projectRecord(slot);
  if (record == nullptr) return store::LocOutcome::kNotBuilt;
  const bool french = (*record)[store::kProjectLanguage] != 0;
  ui.busy(true);
  std::vector<platform::DivisionRecord> records;
  std::string error;
  const bool read = platform::readDivisionTitles(platform::divisionTitlesPath(dataFolder), records, error,
                                                 static_cast<int>(store::kMaxDivisionTitles));
  std::vector<store::DivisionTitle> titles;
  for (const platform::DivisionRecord& r : records) {
    titles.push_back({section::utf8ToWindows1252(r.division), section::utf8ToWindows1252(french ? r.french : r.english)});
  }
  store::LocBuild build = store::buildListOfContents(store, slot, read ? &titles : nullptr);
  if (build.outcome == store::LocOutcome::kBuilt) store::storeListOfContents(store, slot, build);
  ui.busy(false);
  if (!read && build.outcome != store::LocOutcome::kNotBuilt) {
    ui.messageBox(withArgs(ui.text(store::kResLocNoTitles), {error}), kButtonsOk, kIconWarning);
  }
  for (const store::LocMessage& m : build.messages) show(ui, m);
  return build.outcome;
}

std::string checkFindingsText(const store::LocCheck& check, UserInterface& ui) {
  std::string text;
  for (const store::LocFinding& f : check.findings) {
    const std::string listed = section::windows1252ToUtf8(f.listed);
    const std::string current = section::windows1252ToUtf8(f.current);
    switch (f.kind) {
      case store::LocFindingKind::kGone:
        text += withArgs(ui.text(kResLocFindingGone), {f.number, listed});
        break;
      case store::LocFindingKind::kMissing:
        text += withArgs(ui.text(kResLocFindingMissing), {f.number, current});
        break;
      case store::LocFindingKind::kPagesChanged:
        text += withArgs(ui.text(kResLocFindingPages), {f.number, listed, current});
        break;
      case store::LocFindingKind::kTitleChanged:
        text += withArgs(ui.text(kResLocFindingTitle), {f.number, listed, current});
        break;
    }
    text += "\n";
  }
  return text;
}

void runListOfContentsCheck(const store::KVTPIO& store, int slot, UserInterface& ui) {
  const store::LocCheck check = store::checkListOfContents(store, slot);
  if (!check.found) {
    ui.messageBox(ui.text(kResLocCheckNone), kButtonsOk, kIconInfo);
  } else if (check.code != 0) {
    ui.messageBox(withArgs(ui.text(kResLocCheckUnreadable), {std::to_string(check.code)}), kButtonsOk, kIconWarning);
  } else if (check.findings.empty()) {
    ui.messageBox(ui.text(kResLocCheckClean), kButtonsOk, kIconInfo);
  } else {
    ui.messageBox(ui.text(kResLocCheckFound) + "\n\n" + checkFindingsText(check, ui), kButtonsOk, kIconWarning);
  }
}

DivisionTitlesTable divisionTitlesTable(const std::string& dataFolder) {
  DivisionTitlesTable t;
  t.read = platform::readDivisionTitles(platform::divisionTitlesPath(dataFolder), t.rows, t.error);
  return t;
}

}  // namespace kvt::app
