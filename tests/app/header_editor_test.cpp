// The header window's rules without a window: the buttons and modes, the
// events a confirmed change sends, resizing through the packed shapes, the
// width and line rulers and the pane texts.
#include "app/header_editor.h"

#include <gtest/gtest.h>

#include "app/resource_text.h"

namespace kvt::app {
namespace {

using header::kColumnStyle;
using header::kRowStyle;

struct Sent {
  int code;
  std::string text;
  bool operator==(const Sent&) const = default;
};

class HeaderEditorTest : public ::testing::Test {
 protected:
  void load(int style) {
    HeaderEditor::Texts t{};
    t[header::kFieldProject] = "Riverside Community Centre";
    t[header::kFieldTitle] = "General Requirements";
    t[header::kFieldNumber] = "Section 01000";
    t[header::kFieldPage] = "Page 1";
    t[header::kFieldDate] = "2026-12-01";
    t[header::kFieldProject2] = "Phase 2";
    editor_.load(header::defaultLayout(style), t);
    editor_.sendEvent = [this](int code, std::string_view text) { sent_.push_back({code, std::string(text)}); };
    editor_.storeLayout = [this](const header::HeaderLayout& l) {
      stored_ = l;
      sent_.push_back({-1, "stored"});
    };
  }
  HeaderEditor editor_;
  std::vector<Sent> sent_;
  header::HeaderLayout stored_;
};

TEST_F(HeaderEditorTest, ButtonsLeadThroughTheModes) {
  load(kColumnStyle);
  EXPECT_EQ(editor_.firstButtonText(), kResHeaderChange);
  EXPECT_EQ(editor_.secondButtonText(), kResHeaderResize);
  EXPECT_FALSE(editor_.setText(header::kFieldDate, "2027-01-03"));  // viewing: the panes are read only

  EXPECT_EQ(editor_.firstButton(), HeaderButtonResult::kChangeStarted);
  EXPECT_EQ(editor_.mode(), HeaderMode::kChanging);
  EXPECT_EQ(editor_.firstButtonText(), kResHeaderOk);
  EXPECT_EQ(editor_.secondButtonText(), kResHeaderCancel);
  EXPECT_FALSE(editor_.resize(header::kFieldProject, 2, 0));  // not resizing
  EXPECT_TRUE(editor_.setText(header::kFieldProject, "Harbour Library"));
  EXPECT_TRUE(editor_.changed());
  // Cancel puts the texts back and sends nothing.
  EXPECT_EQ(editor_.secondButton(), HeaderButtonResult::kCancelled);
  EXPECT_EQ(editor_.mode(), HeaderMode::kViewing);
  EXPECT_EQ(editor_.text(header::kFieldProject), "Riverside Community Centre");
  EXPECT_TRUE(sent_.empty());

  // Section layouts shown: both buttons only warn.
  editor_.setSectionLayouts(true);
  EXPECT_EQ(editor_.firstButton(), HeaderButtonResult::kWarned);
  EXPECT_EQ(editor_.secondButton(), HeaderButtonResult::kWarned);
  EXPECT_EQ(editor_.mode(), HeaderMode::kViewing);
}

TEST_F(HeaderEditorTest, ConfirmedChangeSendsTheEditedFields) {
  struct Case {
    int style;
    std::vector<std::pair<int, std::string>> edits;
    std::vector<Sent> expected;
  };
  const Case cases[] = {
      {kColumnStyle, {{header::kFieldDate, "2027-01-03"}}, {{255, ""}, {5, "2027-01-03"}, {0, ""}}},
      {kColumnStyle,
       {{header::kFieldProject2, "Phase 3"}, {header::kFieldProject, "Harbour\x0ELibrary"}},
       {{255, ""}, {1, "Harbour\x0ELibrary"}, {0, ""}}},  // no second-line pane in column style
      {kRowStyle,
       {{header::kFieldProject2, "Phase 3"}, {header::kFieldDate, "2027"}},
       {{255, ""}, {5, "2027"}, {6, "Phase 3"}, {0, ""}}},
      {kRowStyle, {{header::kFieldTitle, "Not sent"}}, {}},
      {kColumnStyle, {{header::kFieldDate, "2026-12-01"}}, {}},  // typed back to what it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.size());
    sent_.clear();
    load(c.style);
    ASSERT_EQ(editor_.firstButton(), HeaderButtonResult::kChangeStarted);
    for (const auto& [field, text] : c.edits) (void)editor_.setText(field, text);
    EXPECT_EQ(editor_.firstButton(), HeaderButtonResult::kApplied);
    EXPECT_EQ(sent_, c.expected);
    EXPECT_EQ(editor_.mode(), HeaderMode::kViewing);
    EXPECT_FALSE(editor_.changed());
  }
}

TEST_F(HeaderEditorTest, ResizeStoresTheLayoutThenSends254) {
  load(kColumnStyle);
  ASSERT_EQ(editor_.secondButton(), HeaderButtonResult::kResizeStarted);
  ASSERT_TRUE(editor_.resize(header::kFieldProject, -3, 0));
  // The title follows the narrower project-name box and keeps its width.
  EXPECT_EQ(editor_.layout().box(header::kFieldProject).lastColumn, 22);
  EXPECT_EQ(editor_.layout().box(header::kFieldTitle).firstColumn, 24);
  EXPECT_EQ(editor_.layout().box(header::kFieldTitle).width(), 29);
  EXPECT_EQ(editor_.layout().width, 69);
  ASSERT_TRUE(editor_.resize(header::kFieldDate, 0, 1));  // a 4-line header
  EXPECT_EQ(editor_.layout().height, 4);
  EXPECT_EQ(editor_.layout().box(header::kFieldDate).lastLine, 4);
  EXPECT_EQ(editor_.layout().box(header::kFieldProject).lastLine, 4);
  EXPECT_EQ(editor_.lineRuler(), "^\n4\n|\nv");
  EXPECT_FALSE(editor_.resize(header::kFieldTitle, 0, 1));  // its lines follow the stacked boxes
  EXPECT_EQ(editor_.firstButton(), HeaderButtonResult::kApplied);
  EXPECT_EQ(sent_, (std::vector<Sent>{{-1, "stored"}, {254, ""}}));
  EXPECT_EQ(stored_, editor_.layout());

  // Too wide for the header: refused, still resizing; Cancel puts it back.
  sent_.clear();
  const header::HeaderLayout before = editor_.layout();
  ASSERT_EQ(editor_.secondButton(), HeaderButtonResult::kResizeStarted);
  ASSERT_TRUE(editor_.resize(header::kFieldNumber, 5, 0));
  EXPECT_EQ(editor_.layout().width, 74);
  EXPECT_EQ(editor_.firstButton(), HeaderButtonResult::kRefused);
  EXPECT_EQ(editor_.mode(), HeaderMode::kResizing);
  EXPECT_EQ(editor_.secondButton(), HeaderButtonResult::kCancelled);
  EXPECT_EQ(editor_.layout(), before);
  EXPECT_TRUE(sent_.empty());
  // A wider printer takes it.
  editor_.setHeaderWidth(80);
  ASSERT_EQ(editor_.secondButton(), HeaderButtonResult::kResizeStarted);
  ASSERT_TRUE(editor_.resize(header::kFieldNumber, 5, 0));
  EXPECT_EQ(editor_.firstButton(), HeaderButtonResult::kApplied);
  EXPECT_EQ(sent_.back(), (Sent{254, ""}));
}

TEST_F(HeaderEditorTest, ResizeInRowStyle) {
  load(kRowStyle);
  ASSERT_EQ(editor_.secondButton(), HeaderButtonResult::kResizeStarted);
  ASSERT_TRUE(editor_.resize(header::kFieldTitle, -10, 0));
  EXPECT_EQ(editor_.layout().width, 62);
  EXPECT_EQ(editor_.layout().box(header::kFieldTitle).lastColumn, 62);
  EXPECT_EQ(editor_.layout().box(header::kFieldNumber).lastColumn, 62);  // moved to end at the width
  EXPECT_EQ(editor_.layout().box(header::kFieldPage).lastColumn, 62);
  EXPECT_FALSE(editor_.resize(header::kFieldProject2, 4, 0));  // its width follows the page box
  ASSERT_TRUE(editor_.resize(header::kFieldProject, 0, 1));     // project name and title on two lines
  EXPECT_EQ(editor_.layout().height, 4);
  EXPECT_EQ(editor_.layout().box(header::kFieldTitle).lineCount(), 2);
  EXPECT_EQ(editor_.layout().box(header::kFieldPage).firstLine, 4);
}

TEST(HeaderRulers, WidthRuler) {
  const std::pair<int, const char*> cases[] = {
      {3, "<3>"},        {4, "<4->"},       {5, "<-5->"},       {6, "<-6-->"},
      {7, "<--7-->"},    {8, "<--8--->"},   {9, "<-9 col->"},   {10, "<-10 cols->"},
      {20, "<------20 cols----->"},
  };
  for (const auto& [cols, ruler] : cases) EXPECT_EQ(HeaderEditor::widthRuler(cols), ruler) << cols;
  EXPECT_EQ(HeaderEditor::widthRuler(20).size(), 20u);
  EXPECT_EQ(HeaderEditor::widthRuler(21).size(), 21u);
}

TEST(HeaderRulers, PaneTextsAndLineRuler) {
  HeaderEditor e;
  HeaderEditor::Texts t{};
  t[header::kFieldTitle] = "General";
  t[header::kFieldProject] = "Riverside\x0E" "Centre";
  e.load(header::defaultLayout(kRowStyle), t);
  EXPECT_EQ(e.lineRuler(), "^\n3\nv");
  // The row style's title is right-aligned in its 51 columns.
  EXPECT_EQ(e.paneText(header::kFieldTitle), std::string(44, ' ') + "General");
  EXPECT_EQ(e.paneText(header::kFieldProject), "Riverside\nCentre");
  e.load(header::defaultLayout(kColumnStyle), t);
  EXPECT_EQ(e.paneText(header::kFieldProject), "Riverside\nCentre\n");  // padded to 3 lines
  ASSERT_EQ(e.secondButton(), HeaderButtonResult::kResizeStarted);
  EXPECT_EQ(e.paneText(header::kFieldNumber), "\n<-" + std::string(3, '-') + "16 cols" + std::string(2, '-') + "->");
  const auto whole = e.wholeHeader();
  ASSERT_EQ(whole.size(), 3u);
  EXPECT_EQ(whole[0].substr(0, 9), "Riverside");
  EXPECT_EQ(whole[0].substr(26, 7), "General");
}

}  // namespace
}  // namespace kvt::app
