/*
 * Finds the game window and computes positions for the main and wage windows that keep clear of
 * its capture areas. FindGame converts the desktop's screen rectangles to the model pixels of one
 * form, so a result should only be combined with sizes and positions of that same form. The spot
 * functions are pure arithmetic on that snapshot: they list candidates in order of preference,
 * pull them into the work area and reject those over a capture area. Only PlaceMainWindow moves a
 * window.
 */
#include "ui/window_placement.h"

#include <algorithm>
#include <cstdint>

#include "core/program.h"
#include "platform/desktop.h"
#include "ui/forms/windows.h"

namespace rw {

namespace {

ScreenArea AreaOf(const ScreenRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

// Edges are exclusive and 64-bit, so left plus width cannot overflow int.
int64_t Right(const ScreenArea& a) { return int64_t{a.left} + a.width; }
int64_t Bottom(const ScreenArea& a) { return int64_t{a.top} + a.height; }

bool Inside(Spot at, int width, int height, const ScreenArea& work) {
  return at.left >= work.left && at.top >= work.top && int64_t{at.left} + width <= Right(work) &&
         int64_t{at.top} + height <= Bottom(work);
}

// The lower bound is applied last, so an oversized window keeps its start edge visible. With start
// 0 and extent 1920, size 300 at 1800 gives 1620, while size 2000 gives 0 rather than -80.
int Clamp(int64_t v, int size, int start, int extent) {
  return static_cast<int>(
      std::max<int64_t>(start, std::min<int64_t>(v, int64_t{start} + extent - size)));
}

}  // namespace

std::optional<GameOnScreen> FindGame(Program& prog, const Form& form) {
  Desktop* desktop = prog.sys.desktop;
  if (desktop == nullptr) return std::nullopt;
  const WindowHandle game = desktop->FindTopWindow(prog.WindowName);
  if (game == 0 || desktop->IsMinimized(game)) return std::nullopt;
  const std::optional<ScreenRect> frame = desktop->VisibleFrame(game);
  if (!frame || frame->Empty()) return std::nullopt;
  // A missing or empty client rectangle falls back to the visible frame, so the corners in
  // WageSpotOnGame still have an area to work from.
  const ScreenRect client = desktop->ClientRect(game).value_or(*frame);
  UiBackend& ui = prog.ui();
  GameOnScreen g;
  g.frame = ui.ModelFromScreen(&form, AreaOf(*frame));
  g.client = ui.ModelFromScreen(&form, AreaOf(client.Empty() ? *frame : client));
  g.work = ui.ModelFromScreen(&form, AreaOf(desktop->WorkArea(*frame)));
  for (const CaptureRect& r : prog.SettingData.CaptureArea) {
    // Capture offsets count from the visible frame's corner, not the client area's, and are added
    // in screen pixels before the conversion.
    const ScreenArea screen{frame->left + r.sx, frame->top + r.sy, r.ex, r.ey};
    g.capture.push_back(ui.ModelFromScreen(&form, screen));
  }
  return g;
}

// Touching edges do not count as covering: a window at 100 with width 50 ends at 150 and is clear
// of an area starting there. Empty areas are skipped.
bool CoversAny(Spot at, int width, int height, const std::vector<ScreenArea>& areas) {
  const int64_t right = int64_t{at.left} + width, bottom = int64_t{at.top} + height;
  return std::any_of(areas.begin(), areas.end(), [&](const ScreenArea& a) {
    return a.width > 0 && a.height > 0 && a.left < right && Right(a) > at.left && a.top < bottom &&
           Bottom(a) > at.top;
  });
}

Spot KeptInside(Spot at, int width, int height, const ScreenArea& work) {
  return {Clamp(at.left, width, work.left, work.width),
          Clamp(at.top, height, work.top, work.height)};
}

// A window of 100 by 50 at 0,0 and an area starting at 80,40 and reaching past it share 20 by 10,
// giving 200.
int64_t OverlapArea(Spot at, int width, int height, const ScreenArea& area) {
  const int64_t l = std::max<int64_t>(at.left, area.left);
  const int64_t t = std::max<int64_t>(at.top, area.top);
  const int64_t r = std::min<int64_t>(int64_t{at.left} + width, Right(area));
  const int64_t b = std::min<int64_t>(int64_t{at.top} + height, Bottom(area));
  return r > l && b > t ? (r - l) * (b - t) : 0;
}

Spot MainWindowSpot(const GameOnScreen& game, Spot current, int width, int height) {
  const ScreenArea& work = game.work;
  // The horizontal position stays unclamped so that Inside can fail for lack of room. If the game
  // ends at 1100 and the work area at 1920, width 400 fits, but width 900 would reach 2000.
  const Spot right{static_cast<int>(Right(game.frame)),
                   Clamp(game.frame.top, height, work.top, work.height)};
  const Spot below{Clamp(game.frame.left, width, work.left, work.width),
                   static_cast<int>(Bottom(game.frame))};
  for (const Spot& s : {right, below})
    if (Inside(s, width, height, work) && !CoversAny(s, width, height, game.capture)) return s;
  // No room beside or below: of the places in the work area that cover no capture area, the
  // one that covers the least of the game; on a tie the earlier of where the system put it,
  // right of, below, left of and above the game, then the work area's corners.
  const int far_left = static_cast<int>(Right(work)) - width;
  const int far_top = static_cast<int>(Bottom(work)) - height;
  const Spot left{game.frame.left - width, Clamp(game.frame.top, height, work.top, work.height)};
  const Spot above{Clamp(game.frame.left, width, work.left, work.width), game.frame.top - height};
  const Spot candidates[] = {current,
                             right,
                             below,
                             left,
                             above,
                             {far_left, work.top},
                             {far_left, far_top},
                             {work.left, far_top},
                             {work.left, work.top}};
  std::optional<Spot> best;
  int64_t best_cover = 0;
  for (const Spot& c : candidates) {
    // The current spot competes unmoved, even if it reaches outside the work area. The others are
    // clamped before the capture test, because clamping can push a window onto a capture area.
    const Spot s = c == current ? current : KeptInside(c, width, height, work);
    if (CoversAny(s, width, height, game.capture)) continue;
    const int64_t cover = OverlapArea(s, width, height, game.frame);
    // The strict comparison lets the earlier candidate win a tie.
    if (!best || cover < best_cover) {
      best = s;
      best_cover = cover;
    }
  }
  return best.value_or(current);
}

std::optional<Spot> WageSpotOnGame(const GameOnScreen& game, int width, int height) {
  const ScreenArea& c = game.client;
  const int right = static_cast<int>(Right(c)) - width;
  const int bottom = static_cast<int>(Bottom(c)) - height;
  const Spot corners[] = {{right, c.top}, {c.left, c.top}, {right, bottom}, {c.left, bottom}};
  for (const Spot& corner : corners) {
    // The test must use the clamped spot, since that is where the window would open.
    const Spot s = KeptInside(corner, width, height, game.work);
    if (!CoversAny(s, width, height, game.capture)) return s;
  }
  return std::nullopt;
}

Spot WageSpotBesideMain(const ScreenArea& main, const ScreenArea& work, int width, int height) {
  const Spot right{static_cast<int>(Right(main)), main.top};
  const Spot left{main.left - width, main.top};
  // Only horizontal room decides the side; KeptInside then corrects the height position.
  for (const Spot& s : {right, left})
    if (s.left >= work.left && int64_t{s.left} + width <= Right(work))
      return KeptInside(s, width, height, work);
  // With room on neither side, the window is pulled back from the right and may overlap the main
  // window.
  return KeptInside(right, width, height, work);
}

void PlaceMainWindow(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  const std::optional<GameOnScreen> game = FindGame(prog, f);
  if (!game) return;
  const Spot at = MainWindowSpot(*game, {f.Left(), f.Top()}, f.Width(), f.Height());
  f.Move(at.left, at.top, f.Width(), f.Height());
}

}  // namespace rw
