/*
 * Carries the program's values to the windows: the logic calls the Display interface, and each
 * override sets controls on a form or hands the work to a display helper. Windows owns the forms
 * and keeps a reference to its Program, which the graph and wage helpers need. Display code that
 * needs the forms themselves gets them back through Forms.
 */
#include "ui/forms/windows.h"

#include "core/program.h"
#include "toolkit/ui_backend.h"
#include "ui/graph_display.h"
#include "ui/text_log.h"
#include "ui/wage_window.h"

namespace rw {

namespace {

// Lines the text log keeps.
constexpr int kLogLines = 512;
constexpr Color kSuspendedColour = Rgb(255, 0, 0);

}  // namespace

// The caller owns the result, which refers to prog and so must not be used after prog is gone.
std::unique_ptr<Display> MakeDisplay(Program& prog) { return std::make_unique<Windows>(prog); }

// The cast is unchecked: with a display of another class the result would be undefined behaviour.
Windows& Forms(const Program& prog) { return static_cast<Windows&>(prog.display()); }

// The three forms held by value are built here from prog.ui(), so that must be usable already; the
// forms held by pointer start out null.
Windows::Windows(Program& prog)
    : form_main(prog.ui()), form_popup(prog.ui()), form_wage(prog.ui()), prog_(prog) {}

Windows::~Windows() = default;

void Windows::ShowStatus(const StatusCaptions& c) {
  FormMain& f = form_main;
  f.lblStartTime.SetCaption(c.start_time);
  f.lblEndTime.SetCaption(c.end_time);
  f.lblElapseTime.SetCaption(c.elapse_time);
  f.lblStartLv.SetCaption(c.start_lv);
  f.lblEndLv.SetCaption(c.end_lv);
  f.lblElapseLv.SetCaption(c.elapse_lv);
  f.lblStartExp.SetCaption(c.start_exp);
  f.lblEndExp.SetCaption(c.end_exp);
  f.lblElapseExp.SetCaption(c.elapse_exp);
  f.lblStartExpPS.SetCaption(c.start_exp_ps);
  f.lblEndExpPS.SetCaption(c.end_exp_ps);
  f.lblElapseExpPS.SetCaption(c.elapse_exp_ps);
  f.lblStartMoney.SetCaption(c.start_money);
  f.lblEndMoney.SetCaption(c.end_money);
  f.lblElapseMoney.SetCaption(c.elapse_money);
  // Refreshing after the last caption lets the frame repaint with the whole set of new values.
  f.Frame1.Refresh();
}

void Windows::RefreshStatus() { form_main.Frame1.Refresh(); }

void Windows::ShowRecognition(int area, const std::string& caption) {
  // A negative area turns into a huge index in the cast, so at() throws std::out_of_range for it
  // just as for one that is too large.
  form_main.lblCapture.at(static_cast<size_t>(area)).SetCaption(caption);
}

void Windows::ShowCaptureArea(int area, const Image& part, int dx, int dy) {
  PictureBox& box = form_main.picCapture.at(static_cast<size_t>(area));
  // Clearing first means an empty image leaves the box blank instead of showing the previous
  // capture.
  box.Cls();
  if (!part.empty()) box.PaintImage(part, dx, dy);
}

void Windows::AppendLog(const std::string& text) { AppendText(form_main.txtLog, text, kLogLines); }

// Exactly one of the two menu entries is enabled at a time, so a run can't be started twice or
// stopped when none is on.
void Windows::ShowLogging(bool logging) {
  form_main.menuRun.SetEnabled(!logging);
  form_main.menuStop.SetEnabled(logging);
  form_main.menuRun.SetCaption(logging ? "Log" : "Bigin");
}

void Windows::RunCaptureTimer(bool on) { form_main.timCaptureInterval.SetEnabled(on); }

void Windows::SetWatchTimer(int32_t interval_ms, bool on) {
  // The interval is set before the timer is switched, so an enabled timer doesn't start on the old
  // one.
  form_main.timDoHLInterval.SetInterval(interval_ms);
  form_main.timDoHLInterval.SetEnabled(on);
}

// Switches the timer without touching its interval, which stays as SetWatchTimer last set it.
void Windows::RunWatchTimer(bool on) { form_main.timDoHLInterval.SetEnabled(on); }

void Windows::ShowSuspended(bool suspended) {
  form_main.cmdTempStop.SetBackColor(suspended ? kSuspendedColour : syscolor::kButtonFace);
}

void Windows::EnableTestButtons(bool enabled) {
  form_main.cmdCapture.SetEnabled(enabled);
  form_main.cmdRecognize.SetEnabled(enabled);
}

void Windows::ShowRecognizeTime(const std::string& text) { form_main.lblElapse.SetCaption(text); }

void Windows::ShowMainWindow() { form_main.Show(); }

void Windows::ShowGraph(int32_t index, float scale) { GraphDataDisplay(prog_, index, scale); }

void Windows::ShowPopup(const std::string& text, const std::string& title, double font_size) {
  FormPopup& popup = form_popup;
  // The owner must be set before Show, because the form centres itself on it.
  popup.SetOwner(&form_main);
  popup.SetCaption(title);
  // Starting from the label's current font changes the size alone and keeps the bold set by the
  // form's constructor.
  Font f = popup.lblPopUpMsg.font();
  f.size = font_size;
  popup.lblPopUpMsg.SetFont(f);
  popup.lblPopUpMsg.SetCaption(text);
  popup.Show();
}

void Windows::HidePopup() { form_popup.Hide(); }

void Windows::SizePopup(int width, int height) {
  form_popup.SetWidth(width);
  form_popup.SetHeight(height);
}

void Windows::ShowWage(const WageLines& lines, bool to_front) {
  ShowWageLines(prog_, lines, to_front);
}

// Returns a zero handle while the gesture window doesn't exist, so callers must check for it.
WindowHandle Windows::GestureWindow() {
  return form_direct_x ? form_direct_x->NativeWindow() : WindowHandle{0};
}

}  // namespace rw
