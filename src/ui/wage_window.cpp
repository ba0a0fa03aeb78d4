#include "ui/wage_window.h"

#include <algorithm>

#include "config/debug_log.h"
#include "config/view_file.h"
#include "core/program.h"
#include "measure/wage_view.h"
#include "platform/desktop.h"
#include "ui/forms/windows.h"
#include "ui/window_placement.h"

namespace rw {

namespace {

// Keeps the file in step with how the window is now; writes only what changed.
void SaveView(Program& prog, const ViewSettings& now) {
  if (now == prog.view_settings) return;
  prog.view_settings = now;
  WriteViewFile(prog, now);
}

// The player moved the window: its top-right corner is kept.
void WageWindowMoved(Program& prog) {
  FormWage& w = Forms(prog).form_wage;
  ViewSettings v = prog.view_settings;
  v.wage_placed = true;
  v.wage_right = w.Left() + w.Width();
  v.wage_top = w.Top();
  SaveView(prog, v);
}

// The work area around a place (model pixels).
ScreenArea WorkAreaAround(Program& prog, Spot at, int width, int height) {
  Form& w = Forms(prog).form_wage;
  if (Desktop* d = prog.sys.desktop) {
    const ScreenRect r{at.left, at.top, at.left + width, at.top + height};
    const ScreenRect work = d->WorkArea(r);
    return prog.ui().ModelFromScreen(&w, {work.left, work.top, work.Width(), work.Height()});
  }
  return prog.ui().WorkArea(nullptr);
}

Spot WageWindowSpot(Program& prog) {
  FormWage& w = Forms(prog).form_wage;
  const int width = w.Width(), height = w.Height();
  const ViewSettings& v = prog.view_settings;
  if (v.wage_placed) {
    const Spot saved{v.wage_right - width, v.wage_top};
    return KeptInside(saved, width, height, WorkAreaAround(prog, saved, width, height));
  }
  if (const std::optional<GameOnScreen> game = FindGame(prog, w))
    if (const std::optional<Spot> on_game = WageSpotOnGame(*game, width, height)) return *on_game;
  const FormMain& f = Forms(prog).form_main;
  return WageSpotBesideMain({f.Left(), f.Top(), f.Width(), f.Height()},
                            prog.ui().WorkArea(&Forms(prog).form_main), width, height);
}

}  // namespace

void WireWageWindow(Program& prog) {
  FormWage& w = Forms(prog).form_wage;
  // The close box hides the window; the program's end unloads it.
  w.on_query_unload = [&prog](bool& cancel, UnloadReason reason) {
    if (reason != UnloadReason::kFormControlMenu || prog.ProgramClosing) return;
    cancel = true;
    HideWageWindow(prog);
  };
  w.on_moved = [&prog] { WageWindowMoved(prog); };
  for (Label* l : {&w.lblWageExp, &w.lblWageMoney, &w.lblWageAverage})
    l->on_change = [&prog] { FitWageWindow(prog); };
  WageViewEnd(prog);
}

void OpenWageWindowAtStart(Program& prog) {
  prog.view_settings = ReadViewFile(prog);
  if (prog.view_settings.wage_window) ShowWageWindow(prog);
}

void MenuWageWindowClick(Program& prog) {
  DebugLog(prog, "Click : Wage Window ", 0);
  if (Forms(prog).form_wage.Visible()) {
    HideWageWindow(prog);
  } else {
    ShowWageWindow(prog);
  }
}

void ShowWageWindow(Program& prog) {
  FormWage& w = Forms(prog).form_wage;
  if (!w.Visible()) {
    // Its labels measure their real texts once it has a window.
    w.Load();
    FitWageWindow(prog);
    const Spot at = WageWindowSpot(prog);
    w.Move(at.left, at.top, w.Width(), w.Height());
    w.Show();
  }
  Forms(prog).form_main.menuWageWindow.SetChecked(w.Visible());
  ViewSettings v = prog.view_settings;
  v.wage_window = w.Visible();
  SaveView(prog, v);
}

void HideWageWindow(Program& prog) {
  Forms(prog).form_wage.Hide();
  Forms(prog).form_main.menuWageWindow.SetChecked(false);
  ViewSettings v = prog.view_settings;
  v.wage_window = false;
  SaveView(prog, v);
}

void FitWageWindow(Program& prog) {
  FormWage& w = Forms(prog).form_wage;
  int widest = 0;
  for (const Label* l : {&w.lblWageExp, &w.lblWageMoney, &w.lblWageAverage})
    widest = std::max(widest, l->Left() + l->Width());
  const int width = std::max(FormWage::kMinClientWidth, widest + FormWage::kMargin);
  if (width == w.ClientWidth() && w.ClientHeight() == FormWage::kClientHeight) return;
  const int right = w.Left() + w.Width();
  w.SetClientSize(width, FormWage::kClientHeight);
  w.SetLeft(right - w.Width());
}

}  // namespace rw
