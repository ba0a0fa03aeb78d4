#pragma once
// How the player left the windows, as RW2MView.ini keeps it (config/view_file.h): whether the
// wage window is shown, where they put it, and how it shows over the game.
#include <cstdint>

namespace rw {

enum class WageTextSize { kSmall, kMedium, kLarge };

struct ViewSettings {
  bool wage_window = false;
  // A place the player chose (both values then hold).
  bool wage_placed = false;
  int32_t wage_right = 0;
  int32_t wage_top = 0;
  // The overlay's choices (its context menu): opacity in percent (100, 80, 60, 40), the
  // mouse passing through it, the one-line form, the text size, and Wage.txt for streaming.
  int32_t wage_opacity = 100;
  bool wage_click_through = false;
  bool wage_compact = false;
  WageTextSize wage_text_size = WageTextSize::kMedium;
  bool wage_text_file = false;
  friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

}  // namespace rw
