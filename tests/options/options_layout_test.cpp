// The options dialog's window, tab strip, pages and every control's caption and place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options_rig.h"

namespace rw {
namespace {

// The kind tag picks the downcast, so each static_cast relies on kind() matching the object's real
// class. A kind with no case yields "<no caption>", so a table row naming such a control fails
// with that text in the message.
std::string CaptionOf(const Control& c) {
  switch (c.kind()) {
    case ControlKind::kLabel:
      return static_cast<const Label&>(c).Caption();
    case ControlKind::kButton:
      return static_cast<const Button&>(c).Caption();
    case ControlKind::kCheckBox:
      return static_cast<const CheckBox&>(c).Caption();
    case ControlKind::kOptionButton:
      return static_cast<const OptionButton&>(c).Caption();
    case ControlKind::kFrame:
      return static_cast<const Frame&>(c).Caption();
    default:
      return "<no caption>";
  }
}

TEST(OptionLayoutTest, WindowAndTabStrip) {
  OptionRig rig;
  FormOption& f = rig.Open();
  EXPECT_EQ(f.Caption(), "オプション");
  EXPECT_EQ(f.border_style(), FormBorderStyle::kFixedSingle);
  EXPECT_FALSE(f.ControlBox());
  EXPECT_FALSE(f.MinButton());
  EXPECT_FALSE(f.MaxButton());
  // The padding blanks are part of the compared captions. The order matters too: the position of a
  // tab is the index of its page in frmOption, which the other tests rely on.
  EXPECT_EQ(f.tabOption.Tabs(),
            (std::vector<std::string>{"  Basic Setting  ", "  Extend Setting  ",
                                      " Auto Start Setting ", "   Area Setting   "}));
  // Shown without making it modal: the main window stays usable.
  EXPECT_TRUE(f.Visible());
  // Modality is checked twice, on the form's own flag and on the list of modal forms kept by the
  // UI double.
  EXPECT_FALSE(f.Modal());
  EXPECT_TRUE(rig.ui().modal_forms.empty());
}

TEST(OptionLayoutTest, CaptionsOfEveryControlOnItsPage) {
  OptionRig rig;
  FormOption& f = rig.Open();
  struct Case {
    const Control* control;
    const char* caption;
    int page;  // -1: the top row, on the window itself
  };
  // Captions are compared exactly, so the two blanks in "Hi  Short", the leading blank before "＋"
  // and the full-width colons all count.
  const Case cases[] = {
      {&f.cmdInit, "Init", -1},
      {&f.lblSave[0], "When being start next time, the setting is", -1},
      {&f.lblSave[1], "not succeeded if it doesn't preserve it.", -1},
      {&f.cmdLoad, "Lord", -1},
      {&f.cmdSave, "Save", -1},
      {&f.cmdEnd, "Return", -1},

      {&f.lblCaptureInterval_t, "Capture Interval", 0},
      {&f.lblCaptureInterval_u, "min", 0},
      {&f.lblBeepBeep, "The sound is sounded at capture", 0},
      {&f.optBeepBeep[0], "No", 0},
      {&f.optBeepBeep[1], "Small", 0},
      {&f.optBeepBeep[2], "Low Short", 0},
      {&f.optBeepBeep[3], "Hi  Short", 0},
      {&f.optBeepBeep[4], "Low Long", 0},
      {&f.optBeepBeep[5], "Hi Long", 0},
      {&f.chkAutoStart, "Logging is begun at the same time as starting.", 0},
      {&f.lblStartDelay_t, "Watch delay time", 0},
      {&f.lblStartDelay_u, "sec", 0},
      {&f.chkMoneyScan, "MMO Money Watch", 0},
      {&f.lblMoneyWait_t, "Money watch standby time", 0},
      {&f.lblMoneyWait_u, "msec", 0},
      {&f.lblSaveFolder_t, "SaveFolder", 0},
      {&f.cmdSaveFolder, "refer", 0},
      {&f.lblSaveFolder_u, " ＋\\LOG\\", 0},
      {&f.lblSaveFile_t, "File Name", 0},
      {&f.chkSaveCsv, "It preserves it with the CSV file.", 0},
      {&f.chkSaveDistance, "Every one month is filed.", 0},

      {&f.lblSaveFormatB_t, "ScreenShot File Format", 1},
      {&f.optSaveFormatB, "BMP Format", 1},
      {&f.optSaveFormatP, "PNG Format", 1},
      {&f.optSaveFormatJ9, "JPEG Format 90%", 1},
      {&f.optSaveFormatJ7, "JPEG Format 70%", 1},
      {&f.chkDebug, "Debug Mode (slowly)", 1},
      {&f.lblLag_t, "Capture adjustment time", 1},
      {&f.lblLag_u, "msec", 1},
      {&f.chkGraph, "Graph Display", 1},
      {&f.lblGraphTimeScale_u, "average", 1},
      {&f.chkDoHLCheckExec, "Automatic ScreenShot", 1},
      {&f.lblDoHLInterval_t, "Watch interval", 1},
      {&f.lblDoHLInterval_u, "msec", 1},
      {&f.chkGesture, "Mouse Button Gesture", 1},
      {&f.lblGestureTime_t, "Gesture input waiting time", 1},
      {&f.lblGestureTime_u, "msec", 1},
      {&f.lblGesture[0], "L-R-L-L(R)：Suspend ON(OFF)", 1},
      {&f.lblGesture[1], "L-R-R-L(R)：Money watch ON(OFF)", 1},
      {&f.lblGesture[2], "R-L-L-L(R) ：Auto ScreenShot ON(OFF)", 1},
      {&f.lblGesture[3], "R-R-R-R    ：Interval reset", 1},
      {&f.lblGesture[4], "LR-LR      ：ScreenShot taking", 1},

      {&f.chkStartUp[0], "Auto Start Application 1", 2},
      {&f.chkStartUp[1], "Auto Start Application 2", 2},
      {&f.cmdStartUp[0], "refer", 2},
      {&f.cmdStartUp[1], "refer", 2},
      {&f.lblStartUpDelay_t, "application 2 delay time", 2},
      {&f.lblStartUpDelay_u, "Sec", 2},

      {&f.lblCapture_t[0], "Capture Area 1", 3},
      {&f.lblCapture_t[1], "Capture Area 2", 3},
      {&f.lblCapture_t[2], "Capture Area 3", 3},
      {&f.cmdCapture, "Test", 3},
      {&f.lblCapture_h[0], "Capture after 10 sec", 3},
  };
  for (const Case& c : cases) {
    // The loop shares one set of expectations, so the trace is what names the failing control.
    SCOPED_TRACE(c.control->name());
    EXPECT_EQ(CaptionOf(*c.control), c.caption);
    // The cast gives both branches a common pointer type. The test for a negative page must come
    // first, since -1 turned into size_t would index far outside frmOption.
    const Control* want_parent =
        c.page < 0 ? static_cast<const Control*>(&f) : &f.frmOption[static_cast<size_t>(c.page)];
    // Parents are compared by address, so a control with the right caption on the wrong page still
    // fails.
    EXPECT_EQ(c.control->parent(), want_parent);
  }
  // Each area has its two lines: "Start X：.. Y：.. pix" and "Size X：.. Y：.. pix".
  for (size_t i = 0; i < 3; ++i) {
    // The labels stand in reading order, the start line and then the size line, and pair with want
    // by index: k = 5 is lblCapture_ex_t and must read "X：".
    const Label* texts[] = {&f.lblCaptureStart_t[i], &f.lblCapture_sx_t[i],  &f.lblCapture_sy_t[i],
                            &f.lblCaptureStart_u[i], &f.lblCaptureSize_t[i], &f.lblCapture_ex_t[i],
                            &f.lblCapture_ey_t[i],   &f.lblCaptureSize_u[i]};
    const char* want[] = {"Start", "X：", "Y：", "pix", "Size", "X：", "Y：", "pix"};
    // 8 is the length of both arrays; a label added to one needs its text in the other and a new
    // bound here.
    for (size_t k = 0; k < 8; ++k) {
      EXPECT_EQ(texts[k]->Caption(), want[k]) << texts[k]->name();
      EXPECT_EQ(texts[k]->parent(), &f.frmOption[3]);
    }
  }
}

TEST(OptionLayoutTest, PagesLieOverTheTabStripAndFollowTheSelectedTab) {
  OptionRig rig;
  FormOption& f = rig.Open();
  const TabStrip& tab = f.tabOption;
  for (const Frame& page : f.frmOption) {
    SCOPED_TRACE(page.name());
    EXPECT_FALSE(page.Border());
    // The four offsets place the page inside the strip: 1 from the left and 21 from the top, below
    // the tabs. With the width 3 less and the height 29 less, 2 remain at the right (3 - 1) and 8
    // at the bottom (29 - 21).
    EXPECT_EQ(page.Left(), tab.Left() + 1);
    EXPECT_EQ(page.Top(), tab.Top() + 21);
    EXPECT_EQ(page.Width(), tab.Width() - 3);
    EXPECT_EQ(page.Height(), tab.Height() - 29);
  }
  // The picks go back and forth and end by choosing tab 1 twice, so selecting the current tab
  // again must keep its page. The checks after reopening expect this last pick.
  for (int pick : {2, 0, 3, 1, 1}) {
    f.tabOption.UserSelect(pick);
    EXPECT_EQ(f.VisiblePage(), pick);
    // Every page is looked at after each pick, so showing the new page without hiding the previous
    // one fails.
    for (size_t i = 0; i < f.frmOption.size(); ++i)
      EXPECT_EQ(f.frmOption[i].Visible(), static_cast<int>(i) == pick) << pick << " " << i;
  }
  // The page stays when the dialog is hidden and opened again.
  f.cmdEnd.Click();
  // The result is not needed: f still refers to the same dialog, and opening it again must not
  // reset the page.
  rig.Open();
  EXPECT_EQ(f.VisiblePage(), 1);
  EXPECT_TRUE(f.frmOption[1].Visible());
  EXPECT_FALSE(f.frmOption[0].Visible());
}

// Every control of a page lies inside it, and no two of them overlap (the plate behind a
// number is a shape and is drawn under its value).
TEST(OptionLayoutTest, ControlsFitTheirPagesWithoutOverlapping) {
  OptionRig rig;
  FormOption& f = rig.Open();
  // The window is an area like the pages, which checks the top row by the same rules. Positions
  // count from the parent's corner, so each area is measured on its own.
  std::vector<const Container*> areas = {&f};
  for (const Frame& page : f.frmOption) areas.push_back(&page);
  for (const Container* area : areas) {
    // A window's outer size includes its frame and title, so its client size is the limit. The
    // pages have no border and can use their full size.
    const int width = area == &f ? f.ClientWidth() : area->Width();
    const int height = area == &f ? f.ClientHeight() : area->Height();
    std::vector<const Control*> solid;
    for (const Control* c : area->children()) {
      // The pages share one place on the window and would all overlap there; each is checked as an
      // area of its own instead.
      if (c->kind() == ControlKind::kFrame) continue;
      EXPECT_GE(c->Left(), 0) << c->name();
      EXPECT_GE(c->Top(), 0) << c->name();
      EXPECT_LE(c->Left() + c->Width(), width) << c->name();
      EXPECT_LE(c->Top() + c->Height(), height) << c->name();
      // Shapes and the tab strip have passed the bounds checks above and are left out of the
      // overlap check only.
      if (c->kind() != ControlKind::kShape && c->kind() != ControlKind::kTabStrip)
        solid.push_back(c);
    }
    // Starting b after a compares each pair once and no control with itself. Visibility is not
    // asked, so hidden controls need free room too.
    for (size_t a = 0; a < solid.size(); ++a) {
      for (size_t b = a + 1; b < solid.size(); ++b) {
        const Control& p = *solid[a];
        const Control& q = *solid[b];
        // One separating side is enough, and touching edges are allowed: a control at 10 with
        // width 20 ends at 30, and a neighbour starting at 30 counts as apart.
        const bool apart = p.Left() + p.Width() <= q.Left() || q.Left() + q.Width() <= p.Left() ||
                           p.Top() + p.Height() <= q.Top() || q.Top() + q.Height() <= p.Top();
        EXPECT_TRUE(apart) << p.name() << " overlaps " << q.name();
      }
    }
  }
}

TEST(OptionLayoutTest, NumberFieldsSitOnTheirPlates) {
  OptionRig rig;
  FormOption& f = rig.Open();
  // The capture areas are represented by two samples, from different areas and different values;
  // the other number fields are listed singly.
  const struct {
    const Shape* plate;
    const Label* value;
  } fields[] = {
      {&f.shpCaptureInterval, &f.lblCaptureInterval},
      {&f.shpStartDelay, &f.lblStartDelay},
      {&f.shpMoneyWait, &f.lblMoneyWait},
      {&f.shpLag, &f.lblLag},
      {&f.shpGraphTimeScale, &f.lblGraphTimeScale},
      {&f.shpGraphAveNum, &f.lblGraphAveNum},
      {&f.shpDoHLInterval, &f.lblDoHLInterval},
      {&f.shpGestureTime, &f.lblGestureTime},
      {&f.shpStartUpDelay, &f.lblStartUpDelay},
      {&f.shpCapture_sx[1], &f.lblCapture_sx[1]},
      {&f.shpCapture_ey[2], &f.lblCapture_ey[2]},
  };
  for (const auto& c : fields) {
    SCOPED_TRACE(c.value->name());
    // Left and Top count from the parent, so the position checks below mean something only when
    // plate and value share one.
    EXPECT_EQ(c.plate->parent(), c.value->parent());
    EXPECT_EQ(c.plate->fill_style(), FillStyle::kSolid);
    // A caption label of the first page gives the ordinary font size that the numbers must exceed.
    EXPECT_GT(c.value->font().size, f.lblCaptureInterval_t.font().size);
    // An opaque label would paint over the plate it lies on.
    EXPECT_TRUE(c.value->Transparent());
    // The value's rectangle must lie within the plate's, and equal edges are accepted.
    EXPECT_GE(c.value->Left(), c.plate->Left());
    EXPECT_GE(c.value->Top(), c.plate->Top());
    EXPECT_LE(c.value->Left() + c.value->Width(), c.plate->Left() + c.plate->Width());
    EXPECT_LE(c.value->Top() + c.value->Height(), c.plate->Top() + c.plate->Height());
  }
}

TEST(OptionLayoutTest, AreaPageTextsAreGreyAndPreviewsHaveTheirDesignSize) {
  OptionRig rig;
  FormOption& f = rig.Open();
  int labels = 0;
  // Only labels are held to the grey; the button and the previews on this page are passed over.
  for (const Control* c : f.frmOption[3].children()) {
    if (c->kind() != ControlKind::kLabel) continue;
    // The count keeps the loop honest: with no labels on the page the colour check would pass
    // without testing anything.
    ++labels;
    EXPECT_EQ(c->ForeColor(), 0x00808080u) << c->name();
  }
  // 3 areas x (heading, 8 texts, 4 numbers) and the note.
  EXPECT_EQ(labels, 3 * 13 + 1);
  for (const PictureBox& pic : f.picCapture) {
    EXPECT_EQ(pic.parent(), &f.frmOption[3]);
    // Both divisions are exact, giving a preview of 185 by 45.
    EXPECT_EQ(pic.Width(), 2775 / 15);
    EXPECT_EQ(pic.Height(), 675 / 15);
  }
}

}  // namespace
}  // namespace rw
