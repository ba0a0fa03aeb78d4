#pragma once
// The program's windows: the forms the display layer owns for one Program, and the Display
// that puts the logic's values on them. The main window, the message window and the wage
// window live as long as the Program; the options dialog is made at its first opening
// (ui/option_dialog.h), the hidden gesture window at its first load (ui/gesture_window.h).
#include <memory>
#include <string>

#include "core/display.h"
#include "ui/forms/form_direct_x.h"
#include "ui/forms/form_main.h"
#include "ui/forms/form_option.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/form_wage.h"

namespace rw {

class Windows final : public Display {
 public:
  explicit Windows(Program& prog);
  ~Windows() override;
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  // The hidden gesture window, while it exists; the options dialog, once opened.
  std::unique_ptr<FormDirectX> form_direct_x;
  std::unique_ptr<FormOption> form_option;
  // The History window, made when the player first opens it (ui/history_window.h).
  std::unique_ptr<Form> form_history;
  FormMain form_main;
  // The message window (loaded when first shown).
  FormPopup form_popup;
  // The wage window (loaded when first shown).
  FormWage form_wage;
  // While the wage window's lines change together, their labels leave its fitting to the end.
  bool wage_fit_held = false;

  void ShowStatus(const StatusCaptions& captions) override;
  void RefreshStatus() override;
  void ShowRecognition(int area, const std::string& caption) override;
  void ShowCaptureArea(int area, const Image& part, int dx, int dy) override;
  void AppendLog(const std::string& text) override;
  void ShowLogging(bool logging) override;
  void RunCaptureTimer(bool on) override;
  void SetWatchTimer(int32_t interval_ms, bool on) override;
  void RunWatchTimer(bool on) override;
  void ShowSuspended(bool suspended) override;
  void EnableTestButtons(bool enabled) override;
  void ShowRecognizeTime(const std::string& text) override;
  void ShowMainWindow() override;
  void ShowGraph(int32_t index, float scale) override;
  void ShowPopup(const std::string& text, const std::string& title, double font_size) override;
  void HidePopup() override;
  void SizePopup(int width, int height) override;
  void ShowWage(const WageLines& lines, bool to_front) override;
  WindowHandle GestureWindow() override;

 private:
  Program& prog_;
};

// The windows of a Program (its Display is always a Windows).
Windows& Forms(const Program& prog);

}  // namespace rw
