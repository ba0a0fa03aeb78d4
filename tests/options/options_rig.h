#pragma once
// A headless program for the options dialog: the default settings with the full-screen
// capture areas, the main window shown with its layout handlers, and the services the dialog
// reaches (shell dialogs, desktop, sound, image files, mouse), all recording what they do.
//
//   OptionRig rig;
//   FormOption& f = rig.Open();          // the "Setting" menu item
//   rig.Answer("1440", true);            // the next number input dialog: type and confirm
//   f.lblCaptureInterval.Click();
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_image_files.h"
#include "platform/headless/headless_shell.h"
#include "platform/headless/headless_sound.h"
#include "support/test_program.h"
#include "toolkit/headless/headless_mouse_buttons.h"
#include "ui/forms/form_input_check.h"
#include "ui/forms/form_option.h"

namespace rw {

struct OptionRig {
  OptionRig();

  Program& prog() { return t.prog; }
  HeadlessUi& ui() { return t.ui(); }
  HeadlessFileSystem& fs() { return t.fs(); }
  SettingRecord& settings() { return t.prog.SettingData; }

  // Opens the dialog the way the main window's "Setting" item does.
  FormOption& Open();

  // What one number input dialog showed.
  struct Shown {
    std::string caption, guide, min, max, text;
    double step = 0;
  };
  // The next number input dialog: records what it shows, types `text` and presses "Fixed"
  // (confirm) or "Cancel".
  void Answer(const std::string& text, bool confirm, Shown* shown = nullptr);
  // The next number input dialog is driven by `drive` (which must close it).
  void AnswerWith(std::function<void(FormInputCheck&)> drive);

  // The messages of the debug log without their time stamps, in order.
  std::vector<std::string> LogEntries();
  // How many entries are exactly `message`.
  int LogCount(const std::string& message);

  // Declared first: they must outlive the program (the gesture window's unload reaches the
  // mouse when the program goes).
  HeadlessShell shell;
  HeadlessDesktop desktop;
  HeadlessMouseButtons mouse;
  TestProgram t;
  HeadlessSound sound{&t.platform.clock};
  HeadlessImageFiles images{t.platform.fs, &t.platform.clock};
};

}  // namespace rw
