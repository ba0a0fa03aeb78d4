#pragma once
// Where the program's windows open so that they stay off the game: the main window beside the
// game window, the wage window at the game's top-right corner, neither over the capture areas
// (a window there would be read instead of the game's digits).
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/ui_backend.h"

namespace rw {

class Form;
class Program;

// A window's top-left corner.
struct Spot {
  int left = 0;
  int top = 0;
  friend bool operator==(const Spot&, const Spot&) = default;
};

// The game window as a form sees it (model pixels): its frame as the screen shows it, its client
// area, the work area of its monitor and the three capture areas measured from its corner.
struct GameOnScreen {
  ScreenArea frame;
  ScreenArea client;
  ScreenArea work;
  std::vector<ScreenArea> capture;
};

// The game window (exact title WindowName) unless there is none or it is minimised, in the
// model pixels of `form`.
std::optional<GameOnScreen> FindGame(Program& prog, const Form& form);

// Whether a window of that size at `at` covers any of the areas.
bool CoversAny(Spot at, int width, int height, const std::vector<ScreenArea>& areas);
// `at` moved the least so that the window lies inside `work` (its top-left corner first when it
// is larger).
Spot KeptInside(Spot at, int width, int height, const ScreenArea& work);

// The pixels a window of that size at `at` covers of `area`.
int64_t OverlapArea(Spot at, int width, int height, const ScreenArea& area);
// The main window: right of the game when the work area has room for it there, else below it;
// else, of the places that cover no capture area, the one covering the least of the game
// window: where the system put it (`current`), or right of, below, left of or above the game,
// or a corner of the work area (top-right, bottom-right, bottom-left, top-left), each kept
// inside the work area, the earlier on a tie; else `current`.
Spot MainWindowSpot(const GameOnScreen& game, Spot current, int width, int height);
// The wage window beside a game: at the top-right corner of its client area (its title bar
// and buttons stay free), else the first of its other corners (top-left, bottom-right,
// bottom-left) that covers no capture area, each kept inside the work area; none when every
// corner covers one.
std::optional<Spot> WageSpotOnGame(const GameOnScreen& game, int width, int height);
// The wage window beside the main window (`main`, outer): right of it, else left of it, kept
// inside the work area.
Spot WageSpotBesideMain(const ScreenArea& main, const ScreenArea& work, int width, int height);

// Moves the main window (loaded, sized, not shown yet) beside the game window; without a game
// window it stays where the system put it.
void PlaceMainWindow(Program& prog);

}  // namespace rw
