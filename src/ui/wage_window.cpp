#include "ui/wage_window.h"

#include <algorithm>
#include <vector>

#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/view_file.h"
#include "config/wage_text_file.h"
#include "core/program.h"
#include "measure/wage_view.h"
#include "platform/desktop.h"
#include "platform/file_system.h"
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

// The faces of each text size: the two wages large and bold, the other lines (and the compact
// one) smaller; the rows' pitch for each. Medium is the window as it always was.
struct TextSizeLook {
  double wage_points;
  double line_points;
  int wage_pitch;
  int line_pitch;
};
constexpr TextSizeLook kLooks[] = {{10, 8, 20, 16}, {12, 9, 24, 18}, {16, 11, 30, 22}};
constexpr int kFirstTop = 6;
constexpr char kHotKey = 'W';

const TextSizeLook& LookOf(const ViewSettings& v) {
  return kLooks[static_cast<int>(v.wage_text_size)];
}

Font LineFont(double points, bool bold) {
  Font f;
  f.size = points;
  f.bold = bold;
  return f;
}

// The menu's checks as the settings are.
void CheckMenus(Program& prog) {
  Windows& forms = Forms(prog);
  FormWage& w = forms.form_wage;
  const ViewSettings& v = prog.view_settings;
  for (size_t i = 0; i < w.menuWageOpacityLevel.size(); ++i)
    w.menuWageOpacityLevel[i].SetChecked(FormWage::kOpacities[i] == v.wage_opacity);
  w.menuWageClickThrough.SetChecked(v.wage_click_through);
  w.menuWageCompact.SetChecked(v.wage_compact);
  for (size_t i = 0; i < w.menuWageTextSizeLevel.size(); ++i)
    w.menuWageTextSizeLevel[i].SetChecked(static_cast<int>(i) ==
                                          static_cast<int>(v.wage_text_size));
  w.menuWageTextFile.SetChecked(v.wage_text_file);
  forms.form_main.menuWageClickThrough.SetChecked(v.wage_click_through);
}

// How the window shows, from the settings: its fonts, which lines, its opacity, whether the
// mouse passes through it; then its size.
void ApplyLook(Program& prog) {
  FormWage& w = Forms(prog).form_wage;
  const ViewSettings& v = prog.view_settings;
  const TextSizeLook& look = LookOf(v);
  const std::array<Label*, 5> lines = w.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool wage = i < 2;
    lines[i]->SetFont(LineFont(wage ? look.wage_points : look.line_points, wage));
    lines[i]->SetVisible(!v.wage_compact);
  }
  w.lblWageCompact.SetFont(LineFont(look.line_points, true));
  w.lblWageCompact.SetVisible(v.wage_compact);
  w.SetOpacity(v.wage_opacity);
  w.SetClickThrough(v.wage_click_through);
  CheckMenus(prog);
  FitWageWindow(prog);
}

// A choice of the context menu: kept, and shown at once.
void Choose(Program& prog, const ViewSettings& now) {
  SaveView(prog, now);
  ApplyLook(prog);
}

// The lines Wage.txt holds: what the window shows.
std::vector<std::string> FileLines(const FormWage& w, bool compact) {
  if (compact) return {w.lblWageCompact.Caption()};
  return {w.lblWageExp.Caption(), w.lblWageMoney.Caption(), w.lblWageAverage.Caption(),
          w.lblWageLevel.Caption(), w.lblWageSession.Caption()};
}

void WriteWageText(Program& prog) {
  if (!prog.view_settings.wage_text_file) return;
  WriteWageTextFile(prog, DataFolder(prog),
                    FileLines(Forms(prog).form_wage, prog.view_settings.wage_compact));
}

void WireContextMenu(Program& prog) {
  FormWage& w = Forms(prog).form_wage;
  w.on_context_menu = [&prog] { Forms(prog).form_wage.ShowContextMenu(Forms(prog).form_wage.menuWage); };
  for (size_t i = 0; i < w.menuWageOpacityLevel.size(); ++i) {
    w.menuWageOpacityLevel[i].on_click = [&prog, i] {
      ViewSettings v = prog.view_settings;
      v.wage_opacity = FormWage::kOpacities[i];
      Choose(prog, v);
    };
  }
  w.menuWageClickThrough.on_click = [&prog] { MenuWageClickThroughClick(prog); };
  w.menuWageCompact.on_click = [&prog] {
    ViewSettings v = prog.view_settings;
    v.wage_compact = !v.wage_compact;
    Choose(prog, v);
    WriteWageText(prog);
  };
  for (size_t i = 0; i < w.menuWageTextSizeLevel.size(); ++i) {
    w.menuWageTextSizeLevel[i].on_click = [&prog, i] {
      ViewSettings v = prog.view_settings;
      v.wage_text_size = static_cast<WageTextSize>(i);
      Choose(prog, v);
    };
  }
  w.menuWageTextFile.on_click = [&prog] {
    ViewSettings v = prog.view_settings;
    v.wage_text_file = !v.wage_text_file;
    Choose(prog, v);
    WriteWageText(prog);
  };
  w.menuWageHide.on_click = [&prog] { HideWageWindow(prog); };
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

void KeepWageWindowAbove(Program& prog, KeepAbove& state) {
  FormWage& w = Forms(prog).form_wage;
  Desktop* d = prog.sys.desktop;
  if (d == nullptr || !w.Visible()) return;
  // Looking the game up by its title costs more than the rest of the tick: it is looked up
  // again only every kGameLookupTicks ticks (and while none is known).
  if (state.game == 0 || ++state.ticks_since_lookup >= KeepAbove::kGameLookupTicks) {
    state.game = d->FindTopWindow(prog.WindowName);
    state.ticks_since_lookup = 0;
  }
  if (state.game != 0 && d->IsAbove(state.game, w.NativeWindow())) w.ZOrder();
}

void WireWageWindow(Program& prog) {
  FormWage& w = Forms(prog).form_wage;
  // The close box hides the window; the program's end unloads it.
  w.on_query_unload = [&prog](bool& cancel, UnloadReason reason) {
    if (reason != UnloadReason::kFormControlMenu || prog.ProgramClosing) return;
    cancel = true;
    HideWageWindow(prog);
  };
  w.on_moved = [&prog] { WageWindowMoved(prog); };
  w.timKeepAbove.on_timer = [&prog, state = KeepAbove{}]() mutable {
    KeepWageWindowAbove(prog, state);
  };
  for (Label* l : w.Lines()) l->on_change = [&prog] { FitWageWindow(prog); };
  w.lblWageCompact.on_change = [&prog] { FitWageWindow(prog); };
  WireContextMenu(prog);
  ApplyLook(prog);
  WageViewEnd(prog);
}

void ShowWageLines(Program& prog, const WageLines& lines, bool to_front) {
  FormWage& w = Forms(prog).form_wage;
  // The window is fitted once for the new lines, not once for each of them: every fitting
  // of a shown window is a move of a real window.
  Forms(prog).wage_fit_held = true;
  w.lblWageExp.SetCaption(lines.exp);
  w.lblWageMoney.SetCaption(lines.money);
  w.lblWageAverage.SetCaption(lines.average);
  w.lblWageLevel.SetCaption(lines.level);
  w.lblWageSession.SetCaption(lines.session);
  w.lblWageCompact.SetCaption(lines.compact);
  Forms(prog).wage_fit_held = false;
  FitWageWindow(prog);
  if (to_front) w.ZOrder();
  WriteWageText(prog);
}

void ToggleWageWindow(Program& prog) {
  if (Forms(prog).form_wage.Visible()) {
    HideWageWindow(prog);
  } else {
    ShowWageWindow(prog);
  }
}

void RegisterWageHotKey(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  f.on_hot_key = [&prog] { ToggleWageWindow(prog); };
  if (!f.RegisterHotKey(kHotKey))
    DebugLog(prog, "Hot Key Ctrl+Alt+W is held by another program: not used ", 0);
}

void MenuWageClickThroughClick(Program& prog) {
  DebugLog(prog, "Click : Wage Window Click Through ", 0);
  ViewSettings v = prog.view_settings;
  v.wage_click_through = !v.wage_click_through;
  Choose(prog, v);
}

void OpenWageWindowAtStart(Program& prog) {
  prog.view_settings = ReadViewFile(prog);
  ApplyLook(prog);
  RegisterWageHotKey(prog);
  if (prog.view_settings.wage_window) ShowWageWindow(prog);
}

void MenuWageWindowClick(Program& prog) {
  DebugLog(prog, "Click : Wage Window ", 0);
  ToggleWageWindow(prog);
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
  w.timKeepAbove.SetEnabled(w.Visible());
  Forms(prog).form_main.menuWageWindow.SetChecked(w.Visible());
  ViewSettings v = prog.view_settings;
  v.wage_window = w.Visible();
  SaveView(prog, v);
}

void HideWageWindow(Program& prog) {
  Forms(prog).form_wage.timKeepAbove.SetEnabled(false);
  Forms(prog).form_wage.Hide();
  Forms(prog).form_main.menuWageWindow.SetChecked(false);
  ViewSettings v = prog.view_settings;
  v.wage_window = false;
  SaveView(prog, v);
}

void FitWageWindow(Program& prog) {
  if (Forms(prog).wage_fit_held) return;
  FormWage& w = Forms(prog).form_wage;
  const TextSizeLook& look = LookOf(prog.view_settings);
  int widest = 0, top = kFirstTop, bottom = kFirstTop;
  if (prog.view_settings.wage_compact) {
    w.lblWageCompact.SetTop(top);
    widest = w.lblWageCompact.Left() + w.lblWageCompact.Width();
    bottom = top + look.line_pitch;
  } else {
    const std::array<Label*, 5> lines = w.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      lines[i]->SetTop(top);
      widest = std::max(widest, lines[i]->Left() + lines[i]->Width());
      top += i < 2 ? look.wage_pitch : look.line_pitch;
    }
    bottom = top;
  }
  const int width = std::max(FormWage::kMinClientWidth, widest + FormWage::kMargin);
  const int height = bottom + FormWage::kMargin / 2;
  if (width == w.ClientWidth() && height == w.ClientHeight()) return;
  const int right = w.Left() + w.Width();
  w.SetClientSize(width, height);
  w.SetLeft(right - w.Width());
}

}  // namespace rw
