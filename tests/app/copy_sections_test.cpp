// Copying sections between two open projects as the drag does it: the
// option bits, the marks, the drop on an empty part of the other list
// (copySections with the options), a click on a row that only ends the
// drag, a drop on its own project, a source closed meanwhile, and the copy
// into a project chosen in the dialog (the keyboard's way).
#include "app/copy_sections.h"

#include <gtest/gtest.h>

#include "app/document_manager.h"
#include "app/project_document.h"
#include "app/resource_text.h"
#include "app/system_settings.h"
#include "app_fixture.h"
#include "scripted_ui.h"

namespace kvt::app {
namespace {

class CopySections : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    makeProject(at("a.spp"), 3);
    makeProject(at("b.spp"), 1);
    settings_ = std::make_unique<SystemSettings>();
    manager_ = std::make_unique<DocumentManager>(store_, *settings_, ui_);
    a_ = manager_->openProject(at("a.spp"));
    b_ = manager_->openProject(at("b.spp"));
    ASSERT_NE(a_, nullptr);
    ASSERT_NE(b_, nullptr);
    // As the main window does: the drag hears of every project closing.
    manager_->onProjectClosing = [this](CKVT2000Prj* p) { drag_.projectClosing(p); };
    ui_.shown.clear();
  }
  void TearDown() override {
    manager_.reset();
    TempHome::TearDown();
  }
  int handle(CKVT2000Prj* p, int code) const { return store::handleOf(p->slot(), code); }
  std::vector<std::string> numbers(CKVT2000Prj* p) const {
    std::vector<std::string> out;
    store::SectionFilter all;
    for (int h = store_.findFirstSection(p->slot(), false, all); h >= 0 && h != store::kNoSection;
         h = store_.findNextSection(h, false, all)) {
      out.push_back(store_.sectionEntry(h)->info.number);
    }
    return out;
  }

  store::KVTPIO store_;
  testing::ScriptedUi ui_;
  std::unique_ptr<SystemSettings> settings_;
  std::unique_ptr<DocumentManager> manager_;
  CKVT2000Prj* a_ = nullptr;
  CKVT2000Prj* b_ = nullptr;
  SectionDrag drag_;
};

TEST(CopyOptions, TheDialogsChoicesBecomeTheStoresOptionBits) {
  CopyDialogData d;  // as the dialog opens: the layout copied, the format not
  EXPECT_EQ(copyOptionBits(d), 1);
  d.copyFormat = true;
  EXPECT_EQ(copyOptionBits(d), 3);
  d.copyLayout = false;
  EXPECT_EQ(copyOptionBits(d), 2);
}

TEST_F(CopySections, ADropOnAnEmptyPartCopiesTheMarkedSections) {
  ui_.copyOptions = CopyDialogData{.whichVersions = 0, .copyLayout = true, .copyFormat = true, .targets = {}};
  const std::vector<int> selected = {handle(a_, 0), handle(a_, 2)};
  EXPECT_EQ(copySelectedSections(*manager_, ui_, *a_, selected, drag_), DropOutcome::kDragging);
  ASSERT_EQ(ui_.copyDialogs.size(), 1u);
  EXPECT_EQ(ui_.copyDialogs[0].targets, std::vector<std::string>{b_->title()});
  EXPECT_TRUE(drag_.active());
  EXPECT_EQ(drag_.options(), 3);
  EXPECT_EQ(drag_.sourceSlot(), a_->slot());
  EXPECT_EQ(ui_.panes.back(), "0:" + withArgs(resourceText(kResCopyReady), {"2"}));

  int code = 0;
  EXPECT_EQ(drag_.drop(*manager_, *b_, false, code), DropOutcome::kCopied);
  EXPECT_GE(code, 0);
  EXPECT_FALSE(drag_.active());
  EXPECT_EQ(numbers(b_), (std::vector<std::string>{"01000", "01000", "01002"}));
  EXPECT_TRUE(b_->modified());
  reportDrop(ui_, DropOutcome::kCopied, code, drag_, b_->title());
  EXPECT_EQ(ui_.panes.back(), "0:" + withArgs(resourceText(kResCopied), {"2", b_->title()}));
  // The source keeps its sections and no marks.
  EXPECT_EQ(numbers(a_).size(), 3u);
  EXPECT_EQ(store_.sideState(handle(a_, 0))->copyMark, 0);
}

TEST_F(CopySections, ADropThatDoesNotCopy) {
  struct Case {
    const char* label;
    bool onRow;
    bool onSource;
    bool closeSource;
    DropOutcome outcome;
  } cases[] = {
      {"a click on a row", true, false, false, DropOutcome::kEnded},
      {"its own project", false, true, false, DropOutcome::kSameProject},
      {"the source closed", false, false, true, DropOutcome::kSourceClosed},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(copySelectedSections(*manager_, ui_, *a_, {handle(a_, 1)}, drag_), DropOutcome::kDragging) << c.label;
    const std::string title = a_->title();
    if (c.closeSource) {
      ASSERT_TRUE(manager_->closeProject(a_));
      // Another project takes the slot the source had.
      makeProject(at("c.spp"), 2);
      CKVT2000Prj* c2 = manager_->openProject(at("c.spp"));
      ASSERT_NE(c2, nullptr);
      EXPECT_EQ(c2->slot(), drag_.sourceSlot());
    }
    int code = 0;
    EXPECT_EQ(drag_.drop(*manager_, c.onSource ? *a_ : *b_, c.onRow, code), c.outcome) << c.label;
    EXPECT_FALSE(drag_.active()) << c.label;
    EXPECT_EQ(numbers(b_).size(), 1u) << c.label;  // nothing copied
    ui_.shown.clear();
    reportDrop(ui_, c.outcome, code, drag_, b_->title());
    EXPECT_EQ(ui_.panes.back(), "0:" + resourceText(c.outcome == DropOutcome::kSameProject ? kResCopySameProject
                                                                                          : kResCopyEnded))
        << c.label;
    if (c.closeSource) {
      ASSERT_EQ(ui_.shown.size(), 1u);
      EXPECT_EQ(ui_.shown[0].text, withArgs(resourceText(kResCopySourceClosed), {title}));
    } else {
      EXPECT_TRUE(ui_.shown.empty()) << c.label;
    }
  }
  // No drag going on: a click is only a click.
  int code = 0;
  EXPECT_EQ(drag_.drop(*manager_, *b_, false, code), DropOutcome::kNoDrag);
}

TEST_F(CopySections, OpenSectionsAreNotCopiedAndTheDialogCanNameTheTarget) {
  ASSERT_EQ(store_.ZopenSection(handle(a_, 0)), store::kStoreOk);
  EXPECT_FALSE(copyCommandEnabled(store_, {handle(a_, 0)}));
  EXPECT_TRUE(copyCommandEnabled(store_, {handle(a_, 0), handle(a_, 1)}));
  EXPECT_EQ(copySelectedSections(*manager_, ui_, *a_, {handle(a_, 0)}, drag_), DropOutcome::kNoDrag);
  EXPECT_FALSE(drag_.active());
  EXPECT_EQ(ui_.panes.back(), "0:" + resourceText(kResCopyNothing));

  // The dialog's target: copied at once, without a drag.
  ui_.copyOptions = CopyDialogData{.whichVersions = 0, .targets = {}, .target = 0};
  EXPECT_EQ(copySelectedSections(*manager_, ui_, *a_, {handle(a_, 0), handle(a_, 1)}, drag_), DropOutcome::kCopied);
  EXPECT_FALSE(drag_.active());
  EXPECT_EQ(numbers(b_), (std::vector<std::string>{"01000", "01001"}));

  // A marked section opened before the drop: the store refuses the copy,
  // and the failure is told with its code.
  (void)store_.resetSection(handle(a_, 0));
  ui_.copyOptions = CopyDialogData{.whichVersions = 0, .targets = {}};
  ASSERT_EQ(copySelectedSections(*manager_, ui_, *a_, {handle(a_, 2)}, drag_), DropOutcome::kDragging);
  ASSERT_EQ(store_.ZopenSection(handle(a_, 2)), store::kStoreOk);
  int code = 0;
  EXPECT_EQ(drag_.drop(*manager_, *b_, false, code), DropOutcome::kFailed);
  EXPECT_EQ(code, store::kAlreadyOpen);
  reportDrop(ui_, DropOutcome::kFailed, code, drag_, b_->title());
  EXPECT_EQ(ui_.shown.back().text,
            "ZERI2000RUdiz::OnLButtonDown::copySelectedSectionsToProject - error copying sections, rc=-22");
  EXPECT_EQ(numbers(b_).size(), 2u);
  (void)store_.resetSection(handle(a_, 2));
}

}  // namespace
}  // namespace kvt::app
