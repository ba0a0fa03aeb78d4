#pragma once
// The History window, made when the player first opens it. Held as a plain form here: its
// class and what it shows belong to the display layer (ui/history_window).
#include <memory>

#include "toolkit/controls.h"

namespace rw {

struct HistoryState {
  std::unique_ptr<Form> form_history;
};

}  // namespace rw
