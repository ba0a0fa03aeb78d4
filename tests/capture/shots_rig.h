#pragma once
// The capture rig with what screenshots, the watch and the gestures add: image files and a
// mouse on the headless backend, beeps recorded with their virtual times, and the handlers of
// the screenshot commands and the watch timer wired. BeepBeep is 1 (the default beep, which
// takes no time), so the beep times show the waits between them exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "capture/screenshot.h"
#include "capture_rig.h"
#include "platform/headless/headless_image_files.h"
#include "platform/sound.h"
#include "toolkit/headless/headless_mouse_buttons.h"

namespace rw {

// Every beep or tone with the virtual time it began at.
class TimedSound : public Sound {
 public:
  explicit TimedSound(HeadlessClock& clock) : clock_(clock) {}
  void DefaultBeep() override { at.push_back(clock_.Elapsed()); }
  void Tone(int, int duration_ms) override {
    at.push_back(clock_.Elapsed());
    clock_.Advance(static_cast<uint64_t>(duration_ms));
  }
  std::vector<uint64_t> at;

  // Gaps between consecutive beeps.
  std::vector<uint64_t> Gaps() const {
    std::vector<uint64_t> g;
    for (size_t i = 1; i < at.size(); ++i) g.push_back(at[i] - at[i - 1]);
    return g;
  }

 private:
  HeadlessClock& clock_;
};

struct ShotsRig : CaptureRig {
  ShotsRig() {
    prog.sys.images = &images;
    prog.sys.mouse = &mouse;
    prog.sys.sound = &beeps;
    prog.SettingData.BeepBeep = 1;
    WireScreenshots(prog);
  }

  // The files in the screenshot folder, sorted.
  std::vector<std::string> ScreenshotFiles() { return fs().List("C:\\Ratewright\\ss"); }

  HeadlessImageFiles images{platform.fs, &platform.clock};
  HeadlessMouseButtons mouse;
  TimedSound beeps{platform.clock};
};

}  // namespace rw
