/*
 * Sets up the headless program that the options dialog tests run in, then drives it and reads its
 * log. The constructor connects the services, applies default settings, wires the handlers and
 * shows the main window, whose menu item Open clicks. Answer and AnswerWith register how to handle
 * a number input dialog, so they must be called before the click that opens one.
 */
#include "options_rig.h"

#include "app/form_main_wiring.h"
#include "config/settings.h"
#include "measure/column_codes.h"
#include "platform/file_system.h"
#include "ui/forms/windows.h"
#include "ui/main_layout.h"
#include "ui/option_dialog.h"

namespace rw {

OptionRig::OptionRig() {
  shell.SetFailureHook([](const std::string& message) { ADD_FAILURE() << message; });
  Program& p = t.prog;
  p.sys.shell = &shell;
  p.sys.desktop = &desktop;
  p.sys.mouse = &mouse;
  p.sys.sound = &sound;
  p.sys.images = &images;
  desktop.screen = Image(800, 600, 0x203040);
  ApplyGeneralDefaults(p.SettingData, t.fs().ProgramFolder());
  ApplyAreaDefaults(p.SettingData, ScreenMode::kFullScreen);
  SecurePixels(p);
  WireMainLayout(p);
  WireOptionMenu(p);
  Forms(p).form_main.Show();
}

FormOption& OptionRig::Open() {
  Forms(t.prog).form_main.menuOption.Click();
  return OptionWindow(t.prog);
}

void OptionRig::Answer(const std::string& text, bool confirm, Shown* shown) {
  AnswerWith([text, confirm, shown](FormInputCheck& d) {
    // Read before the typing below, so `text` is what the dialog opened with. `shown` is kept as a
    // pointer and must still exist when the dialog appears.
    if (shown != nullptr) {
      *shown = {d.Caption(),         d.lblmsg.Caption(), d.lblminV.Caption(),
                d.lblmaxv.Caption(), d.txtInput.Text(),  d.Step()};
    }
    d.txtInput.UserEdit(text);
    if (confirm) {
      d.cmdEnter.Click();
    } else {
      d.cmdCancel.Click();
    }
  });
}

void OptionRig::AnswerWith(std::function<void(FormInputCheck&)> drive) {
  ui().ExpectModal("FormInputCheck", [drive](Form& f) { drive(static_cast<FormInputCheck&>(f)); });
}

std::vector<std::string> OptionRig::LogEntries() {
  std::vector<std::string> out;
  const std::string text = t.DebugText();
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    // "yyyy/mm/dd hh:mm:ss " is 20 characters.
    out.push_back(line.size() >= 20 ? line.substr(20) : line);
    // Skips the line break; after a last line without one, this passes the end of the text and
    // stops the loop.
    pos = end + 2;
  }
  return out;
}

int OptionRig::LogCount(const std::string& message) {
  int n = 0;
  for (const std::string& e : LogEntries()) n += e == message ? 1 : 0;
  return n;
}

}  // namespace rw
