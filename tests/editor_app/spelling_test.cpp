// Spelling with the real Hunspell dictionaries of the Debian packages: the
// words found in a short English and a short French section, what is never
// looked at (spec-note labels, numbers, designations, capitals, addresses),
// and the personal dictionary on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "line_kinds.h"
#include "section_document.h"
#include "spelling.h"

namespace kvt::sectioneditor {
namespace {

using namespace std::string_literals;

// A 46-byte KVT-format signature line, French flag as asked, then CR LF.
std::string signature(bool french) {
  std::string s("\x00\x03!!6 6;@EJOTY^chhhhhh!! ! ! #!", 30);
  s.resize(46, ' ');
  if (french) s[45] = '!';
  return s + "\r\n";
}

const std::string kHeader = "\0Riverside Community Centre        Pantng         Section 09910\r\n"s
                            "\0\r\n"s;

std::string margin(const std::string& m) { return m + std::string(21 - m.size(), ' '); }

const std::string kEnglish = signature(false) + kHeader +
    "\0PART 1 - GENERAL\r\n"s
    "\0\r\n"s +
    "\0"s + margin("1.1  SUBMITTALS") + ".1   Submit shop drawngs and samples of each colour.\r\n"s +
    "\x01.2   Conform to CSA A23.1-04 and CAN/ULC-S102; see Section 09910.\r\n"s
    "\x01SPEC NOTE: Delete this paragraf when the Contractor's mock-up is not required.\r\n"s
    "\x01.3   Visit www.example.ca or write to info@example.ca for 2-hour ratngs.\r\n"s
    "\x01.4   Provide HVAC conections at 300mm and/or as shown.\r\n"s
    "\0$page\r\n"s;

const std::string kFrench = signature(true) + kHeader +
    "\0PARTIE 1 - G\x90N\x90RALIT\x90S\r\n"s
    "\0\r\n"s +
    "\0"s + margin("1.1  DOCUMENTS") + ".1   L'entrepreneur doit soumetre les dessins d'atelier.\r\n"s +
    "\x01REDACTEUR : Supprimer ce paragrafe si la norme CSA A23.1-04 ne s'applique pas.\r\n"s
    "\x01.2   Les travaux de b\x82ton sont conformes \x85 la section 03300.\r\n"s;

// The words of each line that the check looks at.
std::vector<std::string> wordsOf(const SectionDocument& doc) {
  const auto infos = classifyLines(doc.lines(), doc.tabFormat(), doc.french());
  std::vector<std::string> out;
  for (std::size_t i = 0; i < doc.lines().size(); ++i) {
    for (const WordSpan& w : checkableWords(doc.lines()[i].full, infos[i])) {
      out.push_back(doc.lines()[i].full.substr(static_cast<std::size_t>(w.start), static_cast<std::size_t>(w.length)));
    }
  }
  return out;
}

struct Found {
  int line;
  int column;
  std::string word;
};

struct LanguageCase {
  const char* label;
  const std::string* text;
  std::vector<std::string> looked;  // the words checked, in order
  std::vector<Found> misspelled;
};

const LanguageCase kCases[] = {
    {"English: header, labels, numbers, designations, capitals, addresses and directives are left alone",
     &kEnglish,
     {"Submit", "shop", "drawngs", "and", "samples", "of", "each", "colour", "Conform", "to", "and", "see", "Section",
      "Delete", "this", "paragraf", "when", "the", "Contractor's", "mock-up", "is", "not", "required", "Visit", "or",
      "write", "to", "for", "ratngs", "Provide", "conections", "at", "as", "shown"},
     {{4, 38, "drawngs"}, {6, 44, "paragraf"}, {7, 86, "ratngs"}, {8, 39, "conections"}}},
    {"French: the REDACTEUR label, elisions and accents",
     &kFrench,
     {"L'entrepreneur", "doit", "soumetre", "les", "dessins", "d'atelier", "Supprimer", "ce", "paragrafe", "si", "la",
      "norme", "ne", "s'applique", "pas", "Les", "travaux", "de", "b\x82ton", "sont", "conformes", "la", "section"},
     {{4, 46, "soumetre"}, {5, 46, "paragrafe"}}},
};

TEST(Spelling, WordsFoundWithTheRealDictionaries) {
  const std::string home = ::testing::TempDir() + "kvt-spelling-none";
  for (const LanguageCase& c : kCases) {
    SectionDocument doc;
    doc.load(*c.text);
    const std::vector<std::string> looked = wordsOf(doc);
    std::string all;
    for (const std::string& w : looked) all += w + " ";
    EXPECT_EQ(looked, c.looked) << c.label << ": " << all;
    SpellChecker checker;
    std::string error;
    ASSERT_TRUE(checker.open(doc.french(), home + "/none.dic", &error)) << c.label << ": " << error;
    EXPECT_EQ(checker.dictionaryName(), doc.french() ? "fr_CA" : "en_CA") << c.label;
    const auto infos = classifyLines(doc.lines(), doc.tabFormat(), doc.french());
    const SpellingPlan plan = planSpelling(doc.lines(), infos, checker);
    EXPECT_EQ(plan.checked, static_cast<int>(c.looked.size())) << c.label;
    ASSERT_EQ(plan.words.size(), c.misspelled.size()) << c.label;
    for (std::size_t i = 0; i < c.misspelled.size(); ++i) {
      EXPECT_EQ(plan.words[i].word, c.misspelled[i].word) << c.label;
      EXPECT_EQ(plan.words[i].line, c.misspelled[i].line) << c.label << " " << c.misspelled[i].word;
      EXPECT_EQ(plan.words[i].column, c.misspelled[i].column) << c.label << " " << c.misspelled[i].word;
      EXPECT_EQ(doc.lines()[static_cast<std::size_t>(plan.words[i].line)].full.substr(
                    static_cast<std::size_t>(plan.words[i].column), c.misspelled[i].word.size()),
                c.misspelled[i].word)
          << c.label;
    }
    // Ignore All takes a word out of the plan.
    const SpellingPlan rest = planSpelling(doc.lines(), infos, checker, {c.misspelled.front().word});
    EXPECT_EQ(rest.words.size(), c.misspelled.size() - 1) << c.label;
  }
}

TEST(Spelling, SuggestionsComeInTheSectionsCharacterSet) {
  SpellChecker en, fr;
  ASSERT_TRUE(en.open(false, ::testing::TempDir() + "none.dic"));
  ASSERT_TRUE(fr.open(true, ::testing::TempDir() + "none.dic"));
  const auto s = en.suggestions("drawngs");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.front(), "drawings");
  // "béton" is suggested for "beton": é comes back as DOS 0x82.
  const auto f = fr.suggestions("beton");
  EXPECT_NE(std::find(f.begin(), f.end(), "b\x82ton"), f.end());
  EXPECT_TRUE(fr.correct("b\x82ton"));
  EXPECT_FALSE(fr.correct("beton"));
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Spelling, PersonalDictionaryAddPersists) {
  namespace fs = std::filesystem;
  const fs::path home = fs::path(::testing::TempDir()) / "kvt-spelling-home";
  fs::remove_all(home);
  ::setenv("KVT_CONFIG_HOME", home.c_str(), 1);
  const std::string en = personalDictionaryPath(false), fr = personalDictionaryPath(true);
  EXPECT_EQ(en, (home / "ZUR/kvt-editor/personal-en.dic").string());
  EXPECT_EQ(fr, (home / "ZUR/kvt-editor/personal-fr.dic").string());
  {
    SpellChecker c;
    ASSERT_TRUE(c.open(false, en));
    EXPECT_FALSE(c.correct("Kvtcoat"));
    EXPECT_FALSE(c.correct("Kvtprime"));
    ASSERT_TRUE(c.addToPersonal("Kvtcoat"));
    ASSERT_TRUE(c.addToPersonal("Kvtprime"));
    ASSERT_TRUE(c.addToPersonal("Kvtcoat"));  // once in the file
    EXPECT_TRUE(c.correct("Kvtcoat"));
  }
  EXPECT_EQ(fileText(en), "Kvtcoat\nKvtprime\n");
  {
    // A new session knows the words; the French dictionary has its own file.
    SpellChecker again, french;
    ASSERT_TRUE(again.open(false, en));
    EXPECT_TRUE(again.correct("Kvtcoat"));
    EXPECT_TRUE(again.correct("Kvtprime"));
    ASSERT_TRUE(french.open(true, fr));
    EXPECT_FALSE(french.correct("Kvtcoat"));
    ASSERT_TRUE(french.addToPersonal("b\x82tonix"));
    EXPECT_TRUE(french.correct("b\x82tonix"));
  }
  EXPECT_EQ(fileText(fr), "b\xC3\xA9tonix\n");  // UTF-8 on disk
  // A dictionary that cannot be written is said so, and the word is not
  // taken as known.
  std::ofstream(home / "blocker") << "x";
  SpellChecker blocked;
  ASSERT_TRUE(blocked.open(false, (home / "blocker/personal-en.dic").string()));
  std::string error;
  EXPECT_FALSE(blocked.addToPersonal("Kvtseal", &error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
  EXPECT_FALSE(blocked.correct("Kvtseal"));
  ::unsetenv("KVT_CONFIG_HOME");
}

TEST(Spelling, ReplaceWordKeepsTheAttributesOfTheWord) {
  EditLine line;
  line.full = "     .1   Submit drawngs now.";
  line.attrs = std::string(17, kPlain) + std::string(7, kBold) + std::string(5, kPlain);
  const EditLine out = replaceWord(line, 17, 7, "drawings");
  EXPECT_EQ(out.full, "     .1   Submit drawings now.");
  EXPECT_EQ(out.attrs, std::string(17, kPlain) + std::string(8, kBold) + std::string(5, kPlain));
}

}  // namespace
}  // namespace kvt::sectioneditor
