/*
 * Each hook hands the Program straight to its feature's own routine; only the gesture hook tests a
 * setting first, the others call unconditionally.
 */
#include "core/hooks.h"

#include "capture/gestures.h"
#include "capture/watch.h"
#include "core/form_direct_x.h"
#include "core/program.h"
#include "tools/operating_info.h"

namespace rw {

void LoadGestureWindowAtStart(Program& prog) {
  if (prog.SettingData.Gesture) LoadFormDirectX(prog);
}

void SetUpWatchTimerAtStart(Program& prog) { SetUpWatchTimer(prog); }

void WriteOperatingInformationAtEnd(Program& prog) { WriteOperatingInformation(prog); }

}  // namespace rw
