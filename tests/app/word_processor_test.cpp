// Sections edited in the word processor (DefaultProjectEditor 1): the page
// heading the driver writes, Writer not to be found, and the road through
// LibreOffice: the section goes out as an RTF document, what "Writer"
// saved comes back as a new version. Writer is played by small scripts
// that change the document and have the real LibreOffice save it again,
// as Writer would, so that its RTF goes through the import.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/application.h"
#include "app/pfilz_ozadeds.h"
#include "app/project_commands.h"
#include "app/resource_text.h"
#include "app/word_driver.h"
#include "app_fixture.h"
#include "convert/word_export.h"
#include "editor/index_file.h"
#include "scripted_ui.h"

namespace kvt::app {
namespace {

namespace fs = std::filesystem;
using editor::RunMode;

struct TestView : ProjectView {
  ProjectCommands* commands = nullptr;
  void sectionEvent(int type, int handle, SectionDocumentBase* document, std::uint32_t sizes) override {
    commands->sectionEvent(type, handle, document, sizes);
  }
  void refreshList() override {}
};

std::tm fixedDay() {
  std::tm tm{};
  tm.tm_year = 2027 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 3;
  return tm;
}

// Runs a command line of the test's own and returns its standard output.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

class WordProcessorTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    fs::create_directories(at("run"));
    ::chmod(at("run").c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", at("run").c_str(), 1);
  }
  void TearDown() override {
    commands_.reset();
    lists_.reset();
    if (app_) app_->shutdown();
    app_.reset();
    ::unsetenv("XDG_RUNTIME_DIR");
    TempHome::TearDown();
  }

  // The demonstration project with the word processor as its editor and
  // its section 01355 current; `writer` is the word processor's program.
  void openProject(const std::string& writer) {
    fs::create_directories(at("config/ZUR"));
    writeAll(at("config/ZUR/KVT-Edit Professional.conf"), "[Settings]\nDefaultProjectEditor=dword:00000001\n");
    fs::copy_file(std::string(KVT_SHARE_DIR) + "/KVTPDemo.spp", at("p.spp"));
    app_ = std::make_unique<Application>(ui_);
    app_->start({});
    project_ = app_->openProjectFile(at("p.spp"));
    ASSERT_NE(project_, nullptr);
    lists_ = std::make_unique<PFilzOzadeds>(app_->store(), app_->settings(), ui_);
    lists_->setSlot(project_->slot());
    lists_->Refresh(0);
    int row = 0;
    while (row < static_cast<int>(lists_->rows().size()) && lists_->rows()[static_cast<std::size_t>(row)].info.number != "01355") ++row;
    ASSERT_TRUE(lists_->HitTest(row));
    handle_ = lists_->current().handle;
    ASSERT_EQ(app_->store().sectionEntry(handle_)->info.status, store::kStatusEdited);
    SectionServices services = app_->sectionServices();
    services.wordProcessor = writer;
    commands_ = std::make_unique<ProjectCommands>(app_->documents(), *project_, *lists_, services);
    commands_->refresh = [this] { lists_->Refresh(0); };
    view_.commands = commands_.get();
    app_->documents().setView(project_, &view_);
  }

  // A stand-in for Writer: a script run with Writer's arguments, the
  // document last.
  std::string writerScript(const std::string& name, const std::string& body) {
    const std::string path = at(name);
    writeAll(path, "#!/bin/sh\nfor a; do doc=\"$a\"; done\n" + body);
    ::chmod(path.c_str(), 0700);
    return path;
  }

  // Lets the section document watch "Writer" until its document has gone
  // (the script's LibreOffice run takes a few seconds).
  bool waitForWriter() {
    for (int i = 0; i < 1200; ++i) {
      app_->documents().pollSectionDocuments();
      app_->drainNotifications();
      if (app_->documents().sectionDocuments().empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  int newestHandle() const {
    int newest = store::kNoSection;
    store::SectionFilter all;
    for (int h = app_->store().findFirstSection(project_->slot(), false, all); h != store::kNoSection;
         h = app_->store().findNextSection(h, false, all)) {
      newest = h;
    }
    return newest;
  }
  // What is left in the temporary folder.
  std::vector<std::string> leftOver() const {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(at("tmp"))) out.push_back(f.path().filename().string());
    return out;
  }
  bool shown(const std::string& text) const {
    for (const auto& s : ui_.shown) {
      if (s.text == text) return true;
    }
    return false;
  }

  kvt::testing::ScriptedUi ui_;
  std::unique_ptr<Application> app_;
  CKVT2000Prj* project_ = nullptr;
  std::unique_ptr<PFilzOzadeds> lists_;
  std::unique_ptr<ProjectCommands> commands_;
  TestView view_;
  int handle_ = 0;
};

// The heading goes first into the page header, in the word processor's
// order: first text and date (centred; bold 14 pt only with the format
// flag, which Attach clears), an empty line, the second text, then the
// section's own header lines. Read back from a PDF made by LibreOffice.
TEST_F(WordProcessorTest, DriverWritesTheHeadingBeforeTheSectionHeader) {
  kvt::testing::ScriptedUi ui;
  WordDriver started(ui, "sh");
  ASSERT_TRUE(started.Start(true, false));
  started.today = fixedDay;
  started.WriteHeading("Text Header", "Column Heading", true);
  EXPECT_NE(started.document().find("{\\header \\pard\\plain\\qc\\b\\fs28 Text Header1/3/27\\par \\par \\ql "
                                    "Column Heading\\par "),
            std::string::npos)
      << started.document();

  const std::string section = readAll(std::string(KVT_SAMPLES_DIR) + "/09910_painting.kvt");
  std::string rtf;
  for (const std::string& l : convert::sectionToRtf(std::string_view(section).substr(section.find('\n') + 1), false)) {
    rtf += l + "\r\n";
  }
  WordDriver attached(ui, "sh");
  ASSERT_TRUE(attached.Attach(&rtf));
  EXPECT_FALSE(attached.formatFlag());
  EXPECT_TRUE(attached.secondFlag());
  attached.today = fixedDay;
  attached.WriteHeading("Text Header", "Column Heading", true);
  EXPECT_EQ(attached.headingLines(), (std::vector<std::string>{"Text Header1/3/27", "Column Heading"}));
  EXPECT_NE(rtf.find("{\\header \\pard\\plain\\qc Text Header1/3/27\\par \\par \\ql Column Heading\\par "),
            std::string::npos);
  EXPECT_TRUE(ui.shown.empty());

  if (findProgram("soffice").empty() || findProgram("pdftotext").empty()) GTEST_SKIP() << "no LibreOffice";
  writeAll(at("heading.rtf"), rtf);
  run("soffice -env:UserInstallation=file://" + at("profile") + " --headless --convert-to pdf --outdir " +
      at("pdf") + " " + at("heading.rtf") + " >/dev/null 2>&1");
  const std::string page = run("pdftotext -l 1 -layout " + at("pdf/heading.pdf") + " -");
  const std::size_t heading = page.find("Text Header1/3/27");
  const std::size_t column = page.find("Column Heading");
  const std::size_t own = page.find("Riverside Community");
  ASSERT_NE(heading, std::string::npos) << page;
  ASSERT_NE(column, std::string::npos) << page;
  ASSERT_NE(own, std::string::npos) << page;
  EXPECT_LT(heading, column);
  EXPECT_LT(column, own);
  // The blank line between them: the heading's line, an empty one, then
  // the second text.
  const std::string between = page.substr(heading, column - heading);
  EXPECT_GE(std::count(between.begin(), between.end(), '\n'), 2) << between;
}

// Without LibreOffice, or with one that has no window system's plugin (it
// would run unseen and never end), the system's own message is shown and
// the section stays closed, nothing left behind.
TEST_F(WordProcessorTest, WriterNotFound) {
  for (const std::string writer : {"soffice", "nogui/program/soffice"}) {
    SCOPED_TRACE(writer);
    TearDown();
    SetUp();
    ui_.shown.clear();
    fs::create_directories(at("empty"));
    fs::create_directories(at("nogui/program"));
    writeAll(at("nogui/program/soffice.bin"), "");
    writeAll(at("nogui/program/soffice"), "#!/bin/sh\nsleep 600\n");
    ::chmod(at("nogui/program/soffice").c_str(), 0700);
    openProject(writer == "soffice" ? writer : at(writer));
    const int before = newestHandle();
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", at("empty").c_str(), 1);
    const bool opened = commands_->open(handle_, RunMode::EDITOR, 2);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(opened);
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.shown.front().text, "Unable to start Microsoft Word");
    EXPECT_FALSE(app_->store().sideState(handle_)->open);
    EXPECT_TRUE(app_->documents().sectionDocuments().empty());
    EXPECT_EQ(leftOver(), std::vector<std::string>{});
    EXPECT_EQ(newestHandle(), before);
  }
}

// What "Writer" leaves decides: a saved change comes back as a version of
// status 4 without the driver's heading; an unchanged document stores
// nothing; a crash before saving says so and stores nothing; a saved
// document that cannot be read is kept for the person.
TEST_F(WordProcessorTest, WhatWriterSavedComesBackAsAVersion) {
  if (findProgram("soffice").empty()) GTEST_SKIP() << "no LibreOffice";
  // Writer's save: the document is changed and LibreOffice writes it anew.
  const std::string resave =
      "sed -i 's/four separate bins/five separate bins/' \"$doc\"\n"
      "d=$(mktemp -d)\n"
      "soffice -env:UserInstallation=file://$d/p --headless --convert-to rtf --outdir \"$d/out\" \"$doc\" "
      ">/dev/null 2>&1\n"
      "mv \"$d/out/$(basename \"$doc\")\" \"$doc\"\nrm -rf \"$d\"\n";
  struct Case {
    const char* label;
    std::string body;
    bool stored;
    int message;  // resource shown, 0 none
  };
  const Case cases[] = {
      {"saved", resave, true, 0},
      {"unchanged", "exit 0\n", false, 0},
      {"crashed", "kill -SEGV $$\n", false, kResWriterEnded},
      {"unreadable", "printf '\\001\\002binary' > \"$doc\"\n", false, kResWriterNotRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TearDown();
    SetUp();
    ui_.shown.clear();
    openProject(writerScript("writer.sh", c.body));
    const int before = newestHandle();
    ASSERT_TRUE(commands_->open(handle_, RunMode::EDITOR, 2));
    // While Writer has it, the section is open (the row shows it).
    EXPECT_TRUE(app_->store().sideState(handle_)->open);
    ASSERT_TRUE(lists_->HitTest(lists_->rowOfHandle(handle_)));
    EXPECT_EQ(lists_->current().icon, kIconOpenEdited);
    ASSERT_TRUE(waitForWriter());
    EXPECT_FALSE(app_->store().sideState(handle_)->open);
    const int newest = newestHandle();
    if (c.stored) {
      ASSERT_NE(newest, before);
      const auto e = app_->store().sectionEntry(newest);
      EXPECT_EQ(e->info.status, store::kStatusEdited);
      EXPECT_EQ(e->info.number, "01355");
      EXPECT_EQ(e->info.title, "Waste Management and Disposal");
      std::string text;
      std::string old;
      ASSERT_EQ(app_->store().readSectionText(newest, text), store::kStoreOk);
      ASSERT_EQ(app_->store().readSectionText(handle_, old), store::kStoreOk);
      EXPECT_NE(text.find("five separate bins"), std::string::npos);
      EXPECT_EQ(text.find("four separate bins"), std::string::npos);
      EXPECT_EQ(text.find("Text Header"), std::string::npos);
      EXPECT_EQ(text.find("Column Heading"), std::string::npos);
      // The section keeps its own header block, record for record.
      const auto header = [](const std::string& t) {
        const std::size_t from = t.find('\n') + 1;
        return t.substr(from, t.find(std::string("\0\r\n", 3), from) - from);
      };
      EXPECT_EQ(header(text), header(old));
      EXPECT_NE(header(text).find("Waste Management and"), std::string::npos);
      EXPECT_TRUE(project_->modified());
    } else {
      EXPECT_EQ(newest, before);
      EXPECT_FALSE(app_->store().sectionEntry(handle_)->removed());
    }
    if (c.message != 0) {
      ASSERT_EQ(ui_.shown.size(), 1u);
      EXPECT_EQ(ui_.shown.front().text.substr(0, 12), resourceText(c.message).substr(0, 12));
    } else {
      EXPECT_TRUE(ui_.shown.empty()) << ui_.shown.front().text;
    }
    // Only an unreadable document is kept (in its private folder).
    const std::vector<std::string> left = leftOver();
    if (c.message == kResWriterNotRead) {
      ASSERT_EQ(left.size(), 1u);
      EXPECT_EQ(left.front().rfind("kvt-writer-", 0), 0u);
      EXPECT_TRUE(fs::exists(at("tmp/" + left.front() + "/01355.rtf")));
    } else {
      EXPECT_EQ(left, std::vector<std::string>{});
    }
  }
}

// Closing the section from the list while Writer still has it ends Writer,
// stores what it last saved (here nothing) and tells of no crash.
TEST_F(WordProcessorTest, ClosingFromTheListEndsWriter) {
  openProject(writerScript("writer.sh", "exec sleep 600\n"));
  const int before = newestHandle();
  ASSERT_TRUE(commands_->open(handle_, RunMode::EDITOR, 2));
  app_->documents().pollSectionDocuments();
  ASSERT_EQ(app_->documents().sectionDocuments().size(), 1u);
  commands_->openOrClose();
  // The document's end, then the discard it posts.
  app_->drainNotifications();
  app_->drainNotifications();
  EXPECT_TRUE(app_->documents().sectionDocuments().empty());
  EXPECT_TRUE(ui_.shown.empty()) << ui_.shown.front().text;
  EXPECT_FALSE(app_->store().sideState(handle_)->open);
  EXPECT_EQ(newestHandle(), before);
  EXPECT_EQ(leftOver(), std::vector<std::string>{});
}

// A project closed while Writer still has one of its sections: what Writer
// saved is stored before the project asks to be saved.
TEST_F(WordProcessorTest, ClosingTheProjectStoresWhatWriterSaved) {
  openProject(writerScript("writer.sh", "sed -i 's/four separate bins/five separate bins/' \"$doc\"\n"
                                        "touch \"$doc.done\"\nexec sleep 600\n"));
  const int before = newestHandle();
  ASSERT_TRUE(commands_->open(handle_, RunMode::EDITOR, 2));
  const std::string folder = at("tmp/" + leftOver().back());
  for (int i = 0; i < 200 && !fs::exists(folder + "/01355.rtf.done"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(project_->canClose());
  const int stored = newestHandle();
  ASSERT_NE(stored, before);
  std::string text;
  ASSERT_EQ(app_->store().readSectionText(stored, text), store::kStoreOk);
  EXPECT_NE(text.find("five separate bins"), std::string::npos);
  EXPECT_EQ(app_->store().sectionEntry(stored)->info.status, store::kStatusEdited);
}

// An index line that names no section (slot, block or entry out of range)
// is refused like one that does not decode.
TEST(IndexFile, LinesNamingNoSectionAreRefused) {
  const struct {
    const char* line;
    bool decodes;
  } cases[] = {
      {"00000443 2 02 04 KVTEDIT EDITOR ENG 0 /tmp/KVTa.kvt\r\n", true},
      {"00000443 8 16 64 KVTEDIT EDITOR ENG 0 /tmp/KVTa.kvt\r\n", true},
      {"00000443 0 02 04 KVTEDIT EDITOR ENG 0 /tmp/KVTa.kvt\r\n", false},
      {"00000443 9 02 04 KVTEDIT EDITOR ENG 0 /tmp/KVTa.kvt\r\n", false},
      {"00000443 2 00 04 KVTEDIT EDITOR ENG 0 /tmp/KVTa.kvt\r\n", false},
      {"00000443 2 17 04 KVTEDIT EDITOR ENG 0 /tmp/KVTa.kvt\r\n", false},
      {"00000443 2 02 00 KVTEDIT EDITOR ENG 0 /tmp/KVTa.kvt\r\n", false},
      {"00000443 2 02 65 KVTEDIT EDITOR ENG 0 /tmp/KVTa.kvt\r\n", false},
      {"00000443 -1 02 04 KVTEDIT EDITOR ENG 0 /tmp/KVTa.kvt\r\n", false},
  };
  for (const auto& c : cases) {
    editor::IndexLine line;
    EXPECT_EQ(editor::decodeIndexLine(c.line, line), c.decodes) << c.line;
  }
}

}  // namespace
}  // namespace kvt::app
