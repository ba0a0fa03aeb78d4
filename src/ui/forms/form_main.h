/*
 * Declares the main window as a form whose controls are public members, so that other code can
 * reach them directly. Each member is created with its name and, where it is fixed, its caption;
 * the constructor then nests them into menus, frames and the graph and sets places, colours and
 * fonts.
 */
#pragma once
// The main window's controls, named as the rest of the program knows them. The form only
// builds its control tree and the design-time properties. Its handlers are all set in
// app/form_main_wiring.cpp, which says for each control where its handler lives.
#include <array>

#include "core/capture_areas.h"
#include "toolkit/controls.h"

namespace rw {

// The members are initialised before the constructor's body runs, so the body can link them in
// whatever order the layering needs. They live exactly as long as the form, and a pointer or
// reference to one must not be kept longer.
class FormMain : public Form {
 public:
  explicit FormMain(UiBackend& ui);

  // Menu bar.
  Menu menuFile{"menuFile", "File"};
  Menu menuOption{"menuOption", "Setting"};
  Menu menuPatternSave{"menuPatternSave", "Save Pattern"};
  // A dash as caption is the classic mark of a separating line; this one stands between the items
  // above and "End".
  Menu menuFileSep{"menuFileSep", "-"};
  Menu menuEnd{"menuEnd", "End"};
  // Start and Stop go straight onto the menu bar without items of their own, so they act as
  // commands.
  Menu menuRun{"menuRun", "Start"};
  Menu menuStop{"menuStop", "Stop"};
  Menu menuTool{"menuTool", "Tool"};
  Menu menuWageWindow{"menuWageWindow", "Wage Window"};
  Menu menuHistory{"menuHistory", "History"};
  // Checked while the wage window lets the mouse through (it then takes no right-click).
  Menu menuWageClickThrough{"menuWageClickThrough", "Wage Window Click Through"};
  Menu menuToolSep{"menuToolSep", "-"};
  Menu menuPrtScr{"menuPrtScr", "Print Screen"};
  Menu menuTimeLeft{"menuTimeLeft", "How Many Hours ?"};
  Menu menuRandomOne{"menuRandomOne", "Only ONE Randomer"};
  Menu menuRandomSome{"menuRandomSome", "Marvelous Something Randomer"};
  Menu menuHelp{"menuHelp", "Help"};
  Menu menuHowToUse{"menuHowToUse", "How To Use"};
  Menu menuReadMe{"menuReadMe", "Read Me"};
  Menu menuVersion{"menuVersion", "Version Information..."};
  Menu menuOperatingInfo{"menuOperatingInfo", "Operating Information"};

  // Status frame.
  Frame Frame1{"Frame1", "Measure Status"};
  // Column headings. There is none for the percentage: the "Exp" heading is made 80 + 62 = 142
  // wide to span both experience columns.
  Label lblTime_t{"lblTime_t", "Time"};
  Label lblLv_t{"lblLv_t", "Lv"};
  Label lblExp_t{"lblExp_t", "Exp"};
  Label lblMoney_t{"lblMoney_t", "MMO Money"};
  Label lblStart_t{"lblStart_t", "Begin："};
  Label lblEnd_t{"lblEnd_t", "Last："};
  Label lblElapse_t{"lblElapse_t", "Grow："};
  // From here each declaration is one column, with its cells for the Begin, Last and Grow rows.
  // The constructor regroups them by row in a 3 by 5 table, so a new column must be added there
  // and to the column positions too.
  Label lblStartTime{"lblStartTime"}, lblEndTime{"lblEndTime"}, lblElapseTime{"lblElapseTime"};
  Label lblStartLv{"lblStartLv"}, lblEndLv{"lblEndLv"}, lblElapseLv{"lblElapseLv"};
  Label lblStartExp{"lblStartExp"}, lblEndExp{"lblEndExp"}, lblElapseExp{"lblElapseExp"};
  Label lblStartExpPS{"lblStartExpPS"}, lblEndExpPS{"lblEndExpPS"},
      lblElapseExpPS{"lblElapseExpPS"};
  Label lblStartMoney{"lblStartMoney"}, lblEndMoney{"lblEndMoney"},
      lblElapseMoney{"lblElapseMoney"};
  // Two etched pairs, each a shadow line with a highlight one pixel below: 1 and 2 under the
  // headings, 3 and 4 above the Grow row.
  Line Line1{"Line1"}, Line2{"Line2"}, Line3{"Line3"}, Line4{"Line4"};

  // The etched separator across the top of the client area (shadow over highlight).
  std::array<Line, 2> linEtched{Line{"linEtched(0)"}, Line{"linEtched(1)"}};

  Button cmdTempStop{"cmdTempStop", "Suspend"};
  // The index is the capture area's number in this array and the next two. The constructor holds
  // one position per area and checks the count at compile time, so another area does not build
  // until it has a place.
  std::array<Label, kAreaCount> lblCapture_t = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCapture_t", a), Area(a).main_caption};
  });
  std::array<Label, kAreaCount> lblCapture =
      PerArea<Label>([](int a) { return Label{AreaControlName("lblCapture", a)}; });
  // Hidden by the constructor until other code shows them.
  std::array<PictureBox, kAreaCount> picCapture =
      PerArea<PictureBox>([](int a) { return PictureBox{AreaControlName("picCapture", a)}; });
  // Uses the log's own font, since the headings only line up with the columns below in the same
  // fixed pitch.
  Label lblLog_t{"lblLog_t"};
  TextBox txtLog{"txtLog"};

  // Debug items.
  Frame frmDebug{"frmDebug"};
  // The debug frame starts hidden because it overlaps the log: it begins at 352, while the log
  // reaches down to 384.
  Button cmdCapture{"cmdCapture", "Capture"};
  Button cmdRecognize{"cmdRecognize", "Recognize"};
  Label lblElapse{"lblElapse", "0.000 Sec"};

  // Graph.
  Frame frmGraph{"frmGraph"};
  // The grid lines are children of this picture, the axis labels of the frame around it. The
  // constructor sets their colours and styles but not their positions.
  PictureBox picGraph{"picGraph"};
  std::array<Line, 5> linGraphX{Line{"linGraphX(0)"}, Line{"linGraphX(1)"}, Line{"linGraphX(2)"},
                                Line{"linGraphX(3)"}, Line{"linGraphX(4)"}};
  std::array<Line, 9> linGraphY{Line{"linGraphY(0)"}, Line{"linGraphY(1)"}, Line{"linGraphY(2)"},
                                Line{"linGraphY(3)"}, Line{"linGraphY(4)"}, Line{"linGraphY(5)"},
                                Line{"linGraphY(6)"}, Line{"linGraphY(7)"}, Line{"linGraphY(8)"}};
  // The experience labels are blue and the money labels red, as are the unit labels below.
  std::array<Label, 4> lblGraph_El{Label{"lblGraph_El(0)"}, Label{"lblGraph_El(1)"},
                                   Label{"lblGraph_El(2)"}, Label{"lblGraph_El(3)"}};
  std::array<Label, 4> lblGraph_Ml{Label{"lblGraph_Ml(0)"}, Label{"lblGraph_Ml(1)"},
                                   Label{"lblGraph_Ml(2)"}, Label{"lblGraph_Ml(3)"}};
  Label lblGraph_Et{"lblGraph_Et", " k EXP"};
  Label lblGraph_Mt{"lblGraph_Mt", " k Money"};
  // The order matters: the constructor gives each index its own tooltip.
  std::array<Label, 2> lblGraph_Tl{Label{"lblGraph_Tl(0)", "Now"},
                                   Label{"lblGraph_Tl(1)", "Memory"}};
  Label lblGraph_Tt{"lblGraph_Tt"};

  // Timers.
  Timer timCaptureInterval{"timCaptureInterval"};
  Timer timDoHLInterval{"timDoHLInterval"};
};

}  // namespace rw
