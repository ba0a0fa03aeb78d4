/*
 * Makes the gesture window on demand and ties its load and unload to the mouse set-up and
 * tear-down, so that whether the form is loaded decides whether gestures run.
 */
#include "ui/gesture_window.h"

#include <memory>

#include "capture/gestures.h"
#include "core/program.h"
#include "ui/forms/windows.h"

namespace rw {

void LoadFormDirectX(Program& prog) {
  std::unique_ptr<FormDirectX>& form = Forms(prog).form_direct_x;
  if (!form) {
    form = std::make_unique<FormDirectX>(prog.ui());
    // Attached before the first Load, so that load already runs DirectXSetUp.
    form->on_load = [&prog] { DirectXSetUp(prog); };
    form->on_unload = [&prog](bool&) { DirectXTearDown(prog); };
  }
  if (!form->Loaded()) form->Load();
}

void UnloadFormDirectX(Program& prog) {
  const std::unique_ptr<FormDirectX>& form = Forms(prog).form_direct_x;
  if (form && form->Loaded()) form->Unload();
}

bool FormDirectXLoaded(Program& prog) {
  const std::unique_ptr<FormDirectX>& form = Forms(prog).form_direct_x;
  return form != nullptr && form->Loaded();
}

}  // namespace rw
