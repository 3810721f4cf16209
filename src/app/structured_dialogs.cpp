#include "app/structured_dialogs.h"

#include <algorithm>
#include <cstdio>

#include "app/resource_text.h"
#include "app/user_interface.h"
#include "section/char_table.h"
#include "sgml/sgml_parser.h"

namespace kvt::app {
namespace {

// The columns "In Gen'l?" and "# Uses" of both lists.
constexpr int kFirstColumnWidth = 239;
constexpr int kGeneralWidth = 55;
constexpr int kUsesWidth = 46;

std::vector<DialogColumn> listColumns(const char* first, bool fr) {
  return {{first, ColumnAlignment::kLeft, kFirstColumnWidth},
          {fr ? "En g\u00e9n. ?" : "In Gen'l?", ColumnAlignment::kCentre, kGeneralWidth},
          {fr ? "Nbre" : "# Uses", ColumnAlignment::kLeft, kUsesWidth}};
}

// "YES" or "-no-", and the uses: the citation in the general part is not
// counted among them.
void addGeneralAndUses(std::vector<std::string>& row, bool inGeneral, int count, bool fr) {
  row.push_back(inGeneral ? (fr ? "OUI" : "YES") : (fr ? "-non-" : "-no-"));
  row.push_back(countText(inGeneral ? count - 1 : count));
}

// A section reference's text "Section 07210 - Building Insulation" as its
// number and title; a text that names no number is kept whole as the
// number.
void splitReference(const std::string& text, std::string& number, std::string& title) {
  std::size_t at = 0;
  for (const char* word : {"Section ", "section "}) {
    const std::string_view w(word);
    if (text.compare(0, w.size(), w) == 0) at = w.size();
  }
  while (at < text.size() && text[at] == ' ') ++at;
  std::size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == at) {
    number = text;
    title.clear();
    return;
  }
  number = text.substr(at, end - at);
  std::size_t rest = end;
  while (rest < text.size() && (text[rest] == ' ' || text[rest] == '-' || text[rest] == ',')) ++rest;
  title = text.substr(rest);
  while (!title.empty() && (title.back() == ' ' || title.back() == '.')) title.pop_back();
}

}  // namespace

std::string countText(int count) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%3d", count);
  std::string out(digits);
  out.erase(0, out.find_first_not_of("0 "));
  return out;
}

std::string sectionIdentification(const sgml::ConvertedSection& section, bool frenchSection) {
  std::string title = frenchSection ? section.titleFrench : section.titleEnglish;
  if (title.empty()) title = frenchSection ? section.titleEnglish : section.titleFrench;
  std::string out = section::dosToUtf8(section.number);
  if (!title.empty()) out += (out.empty() ? "" : " - ") + section::dosToUtf8(title);
  return out;
}

ListDialogData standardsDialogData(const sgml::ConvertedSection& section, bool frenchSection, bool fr) {
  ListDialogData d;
  d.title = (fr ? "Normes de la section " : "Standards in section ") + sectionIdentification(section, frenchSection);
  d.columns = listColumns(fr ? "Norme" : "Standard", fr);
  for (const auto& [key, r] : section.citations.standards) {
    // The name, its joining character, then "[02], [98]" for the editions.
    std::string name = r.designation;
    if (!r.editions.empty()) {
      name += r.separator == 2 ? "-" : r.separator == 0 ? "" : " ";
      for (std::size_t i = 0; i < r.editions.size() && i < 4; ++i) {
        name += (i == 0 ? "[" : ", [") + r.editions[i] + "]";
      }
    }
    std::vector<std::string> row{section::dosToUtf8(name)};
    addGeneralAndUses(row, r.inGeneral, r.count, fr);
    d.rows.push_back(std::move(row));
  }
  return d;
}

ListDialogData referencesDialogData(const sgml::ConvertedSection& section, bool frenchSection, bool fr) {
  ListDialogData d;
  d.title = (fr ? "Renvois de la section " : "Section references in ") + sectionIdentification(section, frenchSection);
  d.columns = listColumns("Section", fr);
  for (const auto& [text, r] : section.citations.references) {
    std::string number, title;
    splitReference(text, number, title);
    std::vector<std::string> row{section::dosToUtf8(title.empty() ? number : number + " - " + title)};
    addGeneralAndUses(row, r.inGeneral, r.count, fr);
    d.rows.push_back(std::move(row));
  }
  return d;
}

FilterDialogData filterDialogData(const sgml::ConvertedSection& section, bool frenchSection, bool fr,
                                  int initialChoice, UserInterface& ui) {
  FilterDialogData d;
  d.title = (fr ? "Section \u00e0 structure tagg\u00e9e " : "Filter structured section ") +
            sectionIdentification(section, frenchSection);
  d.choices = {ui.text(kResFilterNone), ui.text(kResFilterPrivate), ui.text(kResFilterPublic)};
  d.choice = std::clamp(initialChoice, 0, 2);

  const auto& c = section.citations;
  int standardsInGeneral = 0, citations = 0;
  for (const auto& [key, r] : c.standards) {
    standardsInGeneral += r.inGeneral ? 1 : 0;
    citations += r.count;
  }
  int referencesInGeneral = 0, references = 0;
  for (const auto& [key, r] : c.references) {
    referencesInGeneral += r.inGeneral ? 1 : 0;
    references += r.count;
  }
  const int standards = static_cast<int>(c.standards.size());
  const int sections = static_cast<int>(c.references.size());
  d.standardsLabels = {ui.text(kResStandardsInGeneral), ui.text(kResStandardCitations), ui.text(kResStandardsCited)};
  d.standardsTotals = {countText(standardsInGeneral), countText(citations), countText(standards)};
  d.referencesLabels = {ui.text(kResSectionsInGeneral), ui.text(kResSectionReferences),
                        ui.text(kResSectionsReferenced)};
  d.referencesTotals = {countText(referencesInGeneral), countText(references), countText(sections)};
  d.standardsEnabled = standards > 0;
  d.referencesEnabled = sections > 0;

  d.columns = {{fr ? "Partie" : "Part", ColumnAlignment::kLeft, fr ? 81 : 70},
               {fr ? "Type de donn\u00e9es" : "Data Type", ColumnAlignment::kLeft, fr ? 95 : 90},
               {fr ? "Priv\u00e9" : "Private", ColumnAlignment::kRight, fr ? 41 : 48},
               {"Public", ColumnAlignment::kRight, fr ? 41 : 48},
               {fr ? "Les deux" : "Both", ColumnAlignment::kRight, fr ? 55 : 48},
               {"Total", ColumnAlignment::kRight, 0}};
  const auto row = [&](std::string part, const char* type, const sgml::VisibilityCounts& n) {
    d.rows.push_back({std::move(part), type, countText(n.privateOnly), countText(n.publicOnly), countText(n.both),
                      countText(n.total())});
  };
  const char* note = fr ? "R\u00e9dacteur" : "Spec Note";
  row("Introduction", note, section.counts.introductionNotes);
  static constexpr const char* kPartEnglish[] = {"GENERAL", "PRODUCTS", "EXECUTION"};
  static constexpr const char* kPartFrench[] = {"G\u00c9N\u00c9RALITES", "PRODUITS", "EX\u00c9CUTION"};
  for (int p = 0; p < 3; ++p) {
    d.rows.push_back(std::vector<std::string>(6));
    const auto& part = section.counts.parts[p];
    row(fr ? kPartFrench[p] : kPartEnglish[p], fr ? "Paragraphe" : "Paragraph", part[sgml::kParagraphs]);
    row({}, fr ? "Sous-paragraphe" : "Sub-Paragraph", part[sgml::kSubParagraphs]);
    row({}, fr ? "Option" : "Option Field", part[sgml::kOptionFields]);
    row({}, note, part[sgml::kSpecNotes]);
  }
  d.standards = standardsDialogData(section, frenchSection, fr);
  d.references = referencesDialogData(section, frenchSection, fr);
  return d;
}

}  // namespace kvt::app
