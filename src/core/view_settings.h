#pragma once
// How the player left the windows, as RW2MView.ini keeps it (config/view_file.h): whether the
// wage window is shown, and where they put it.
#include <cstdint>

namespace rw {

struct ViewSettings {
  bool wage_window = false;
  // A place the player chose (both values then hold).
  bool wage_placed = false;
  int32_t wage_right = 0;
  int32_t wage_top = 0;
  friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

}  // namespace rw
