#include "ui/main_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "app/form_main_wiring.h"
#include "core/program.h"
#include "support/test_program.h"
#include "ui/forms/windows.h"
#include "ui/graph_display.h"

namespace rw {
namespace {

// The main window loaded on the headless backend (frame: 16 px across, 38 + 20 for the caption
// and the menu bar), with the layout wired as the lifecycle does.
class MainLayoutTest : public ::testing::Test {
 protected:
  MainLayoutTest() : prog(tp.prog), f(Forms(prog).form_main) {
    prog.SettingData.Graph = true;
    prog.SettingData.GraphTimeScale = 20;
    prog.SettingData.CaptureInterval = 6;
    prog.graph.GraphBuffer = CreateGraphBuffer(prog);
    f.menuRun.SetEnabled(false);
    WireGraphHandlers(prog);
    WireMainLayout(prog);
    f.Load();
  }

  // What the window reports when the user drags its frame to an outer size.
  void UserDrag(int width, int height) { f.UserResized(width, height, width - 16, height - 58); }

  const Line* FormLine(const std::string& name) {
    for (const Control* c : f.children())
      if (c->kind() == ControlKind::kLine && c->name() == name) return static_cast<const Line*>(c);
    return nullptr;
  }

  TestProgram tp;
  Program& prog;
  FormMain& f;
};

TEST_F(MainLayoutTest, ResizeSnapsToTheMinimumSizes) {
  // The minimums hold for the client area whatever the window frame measures; without the
  // graph the outer width is pinned.
  struct Case {
    const char* what;
    bool graph;
    int drag_w, drag_h;  // outer size the user drags to
    int outer_w;         // expected outer width, or -1
    int client_w;        // expected client width, or -1
    int client_h;
    bool graph_visible;
    int graph_w, graph_h;  // the graph frame (when visible)
  };
  const Case cases[] = {
      {"roomy with the graph", true, 1000, 500, 1000, 984, 442, true, 494, 436},
      {"too low: client 300 px", true, 1000, 300, 1000, 984, 300, true, 494, 294},
      {"too narrow for the graph: client 710 px", true, 600, 500, -1, 710, 442, true, 220, 436},
      {"both too small", true, 300, 200, -1, 710, 300, true, 220, 294},
      {"no graph: pinned at 488 px", false, 1000, 500, 488, -1, 442, false, 0, 0},
      {"no graph, narrower", false, 300, 500, 488, -1, 442, false, 0, 0},
      {"no graph, too low", false, 488, 250, 488, -1, 300, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prog.SettingData.Graph = c.graph;
    UserDrag(c.drag_w, c.drag_h);
    if (c.outer_w >= 0) {
      EXPECT_EQ(f.Width(), c.outer_w);
    }
    if (c.client_w >= 0) {
      EXPECT_EQ(f.ClientWidth(), c.client_w);
    }
    EXPECT_EQ(f.ClientHeight(), c.client_h);
    EXPECT_EQ(f.frmGraph.Visible(), c.graph_visible);
    if (c.graph_visible) {
      EXPECT_EQ(f.frmGraph.Left(), 480);
      EXPECT_EQ(f.frmGraph.Width(), c.graph_w);
      EXPECT_EQ(f.frmGraph.Height(), c.graph_h);
      EXPECT_FALSE(f.frmGraph.Border());
      // The graph was laid out and drawn in the new frame: 38 pixels left of the plot, and
      // right of it 2 more than " k Money" takes (48 here); at the smallest width the time
      // title in its shorter form, which fits between "Memory" and "Now".
      EXPECT_EQ(f.picGraph.Width(), c.graph_w - 38 - 50);
      EXPECT_EQ(f.picGraph.drawing().width, c.graph_w - 38 - 50);
      EXPECT_EQ(f.lblGraph_Tt.Caption(),
                c.graph_w > 220 ? "Elapase Time(Interval 30min)" : "Interval 30min");
    }
    EXPECT_EQ(f.txtLog.Width(), 465);
  }
}

TEST_F(MainLayoutTest, MinimisedWindowKeepsItsLayout) {
  UserDrag(1000, 500);
  f.txtLog.SetWidth(300);
  f.UserStateChanged(WindowState::kMinimized);
  f.UserResized(160, 28, 144, 0);
  EXPECT_EQ(f.Width(), 160);
  EXPECT_EQ(f.Height(), 28);
  EXPECT_EQ(f.frmGraph.Width(), 494);
  EXPECT_EQ(f.txtLog.Width(), 300);

  f.UserStateChanged(WindowState::kNormal);
  f.UserResized(1000, 500, 984, 442);
  EXPECT_EQ(f.txtLog.Width(), 465);
  EXPECT_EQ(f.frmGraph.Width(), 494);
}

TEST_F(MainLayoutTest, DebugItemsTakeTheirSpaceFromTheTextLog) {
  UserDrag(1000, 500);  // client height 442
  EXPECT_FALSE(f.frmDebug.Visible());
  EXPECT_EQ(f.txtLog.Height(), 442 - 152 - 8);

  prog.DebugMode = true;
  UserDrag(1000, 520);  // client height 462
  EXPECT_TRUE(f.frmDebug.Visible());
  for (const PictureBox& p : f.picCapture) EXPECT_TRUE(p.Visible()) << p.name();
  EXPECT_EQ(f.frmDebug.Top(), 462 - 37 - 8);
  EXPECT_EQ(f.txtLog.Height(), 462 - 152 - 37 - 16);

  DebugItemDisplay(prog, false);
  EXPECT_FALSE(f.frmDebug.Visible());
  for (const PictureBox& p : f.picCapture) EXPECT_FALSE(p.Visible()) << p.name();
  EXPECT_EQ(f.txtLog.Height(), 462 - 152 - 8);
}

TEST_F(MainLayoutTest, EtchedSeparatorAndStatusLines) {
  f.Line1.SetBorderColor(Rgb(1, 2, 3));
  UserDrag(1000, 500);
  const Line* shadow = FormLine("linEtched(0)");
  const Line* light = FormLine("linEtched(1)");
  ASSERT_NE(shadow, nullptr);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ((std::array<int, 4>{shadow->X1(), shadow->Y1(), shadow->X2(), shadow->Y2()}),
            (std::array<int, 4>{0, 0, 984, 0}));
  EXPECT_EQ((std::array<int, 4>{light->X1(), light->Y1(), light->X2(), light->Y2()}),
            (std::array<int, 4>{0, 1, 984, 1}));
  EXPECT_EQ(shadow->BorderColor(), syscolor::kButtonShadow);
  EXPECT_EQ(light->BorderColor(), syscolor::k3DHighlight);
  EXPECT_EQ(f.Line1.BorderColor(), syscolor::kButtonShadow);
  EXPECT_EQ(f.Line3.BorderColor(), syscolor::kButtonShadow);
  EXPECT_EQ(f.Line2.BorderColor(), syscolor::k3DHighlight);
  EXPECT_EQ(f.Line4.BorderColor(), syscolor::k3DHighlight);
}

TEST_F(MainLayoutTest, ResizeAndClickAreLogged) {
  UserDrag(1000, 500);
  EXPECT_NE(tp.DebugText().find("Resaizing Form ･･･ End \r\n"), std::string::npos);
  f.Click();
  EXPECT_NE(tp.DebugText().find("Click : Window Refresh \r\n"), std::string::npos);
}

TEST_F(MainLayoutTest, DebugItemFailuresAreTrapped) {
  f.Unload();
  f.SetClientSize(897, 150);  // unloaded: no Resize, a client too low for the text log
  DebugItemDisplay(prog, true);
  EXPECT_TRUE(f.frmDebug.Visible());  // the other steps still ran
  EXPECT_EQ(f.frmDebug.Top(), 150 - 37 - 8);
  EXPECT_NE(
      tp.DebugText().find("Error Trap : DebugItemDisplay : CODE380  Invalid property value\r\n"),
      std::string::npos);
}

TEST_F(MainLayoutTest, GraphLabelsHaveTheirToolTips) {
  struct Case {
    const Label* label;
    const char* tip;
  };
  const Case cases[] = {
      {&f.lblGraph_El[0], " The spindle is temporarily expanded. "},
      {&f.lblGraph_Ml[0], " The spindle is temporarily expanded. "},
      {&f.lblGraph_Et, " The spindle is temporarily reduced. "},
      {&f.lblGraph_Mt, " The spindle is temporarily reduced. "},
      {&f.lblGraph_Tl[1], " The person memory moves temporarily in the time axis in the past. "},
      {&f.lblGraph_Tl[0], " The person memory moves temporarily in the time axis now. "},
      {&f.lblGraph_El[1], ""},
      {&f.lblGraph_Tt, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.label->ToolTipText(), c.tip) << c.label->name();
}

}  // namespace
}  // namespace rw
