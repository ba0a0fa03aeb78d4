/*
 * Answers a user's attempt to close the message window by playing texts in its label and then
 * refusing the close. The unload handler raises a counter, which picks either an animation from a
 * fixed table or a single remark. Each text goes in through the label's caption, whose Change
 * handler centres the label and enlarges the window if needed. The notice shown before is saved
 * first and put back last. WirePopupClose has to run before any of this takes effect.
 */
#include "ui/popup_close.h"

#include <cstdint>
#include <memory>
#include <string>

#include "capture/popup.h"
#include "core/program.h"
#include "toolkit/event_loop.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/windows.h"

namespace rw {

namespace {

// Waits that yield to window events, as every wait of the program does.
void Pause(Program& prog, int ms) { WaitMs(prog.ui(), ms); }

// The text is shown through the label's caption, so its Change handling re-centres it.
void ShowFrame(FormPopup& popup, const std::string& text) { popup.lblPopUpMsg.SetCaption(text); }

}  // namespace

// The table is built at the first call and lives until the program ends, so references and
// pointers into it stay valid between calls.
const std::vector<PopupAnimation>& PopupAnimations() {
  // Full-width blanks are written \u3000 so that they can be counted; every trailing blank
  // belongs to the frame (it keeps the label's width while the figure moves).
  static const std::vector<PopupAnimation> animations = {
      {25,
       {
           {" ┃\u3000\u3000                    ", 2000},
           {" ┃ーﾟ)                    ", 2000},
           {" ┃彡                      ", 0},
       }},
      {30,
       {
           {" (´・ω・`)                         ", 2000},
           {" (´・ω・`)                         ", 1000},
           {" (´・ω:;.:...                      ", 1000},
           {" (´:;....::;.:. :::;.. ...          ", 1000},
           {"         .. ...;.:.  .. ...          ", 1000},
           {"               ...\u3000....:::::;.・´) ", 1000},
           {"                      ....:::ω・´) ", 1000},
           {"                         (`・ω・´) ", 1000},
           {"                         (`・ω・´) ", 0},
       }},
      {35,
       {
           {"ヾ(^-^)ゞ ", 1000},
           {"ヾ(._.)〃 ", 1000},
           {"ヾ(^o^)ゞ ", 1000},
           {"ヾ(._.)〃 ", 0},
       }},
      {45,
       {
           {" (´∀｀  )\u3000                         ", 2000},
           {" (´∀｀| )\u3000                         ", 1000},
           {" (´∀｀||)\u3000                         ", 1000},
           {" (´∀｀|・|)\u3000                       ", 2000},
           {" (´∀｀|Д・)っ|)                    ", 1000},
           {" (´∀｀|Д・)っ|)＜中の人などいない！", 1000},
           {" (´∀｀||)三\u3000                       ", 1000},
           {" (´∀｀  )\u3000                         ", 0},
       }},
      {50,
       {
           {" (\u3000´_ゝ｀)KuKuKu･･･  ", 2000},
           {" (\u3000´ ∀｀)FuHaHaHa･･･\u3000  ", 2000},
           {" (\u3000゜ ∀゜)Ha-Ha-Ha-HaHaHa!! ", 0},
       }},
      {55,
       {
           {" m9(^Д^)  \u3000\u3000\u3000\u3000       "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ",
            500},
           {" m9(^Д^)PuGaaa!  "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000 ",
            1000},
           {" ⊂｀⌒m9^Д^)⊃PuGaaaｰ!!  "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ",
            1000},
           {" ﾌﾟｷﾞｬ━⊂｀⌒m9^Д^)⊃━!!!   "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000",
            1000},
           {" ﾌﾟｷﾞｬ━━≡≡≡⊂｀⌒m9^Д^)⊃━━ !!!!   "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000",
            1000},
           {" ﾌﾟｷﾞｬ━━━━≡≡≡≡⊂｀⌒m9^Д^)⊃━━━━ !!!!!   "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ",
            1000},
           {" ﾌﾟｷﾞｬ━━━━━━━≡≡≡≡≡⊂｀⌒m9^Д^)⊃━━ !!!!!!   "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000",
            1000},
           {" \u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000Σ(ﾟ∀´(┗┐ヽ(・∀・ )ﾉShut Up! ",
            0},
       }},
  };
  return animations;
}

// Counts 2 to 7 give three remarks, two closes each; the first close and those from 8 on get the
// default, apart from the counts that play an animation, which never get here.
std::string PopupRemark(int32_t count, const std::string& window_name) {
  switch (count) {
    case 2:
    case 3:
      return "If the " + window_name + " is started, it shuts without permission.";
    case 4:
    case 5:
      return "Or, though it shuts even if logging ends.";
    case 6:
    case 7:
      return "Ratewright is rather shut.";
    default:
      return "Please do not close.";
  }
}

// Height and width are handled separately, so a long single line widens the window without
// changing its height.
void CentrePopupLabel(FormPopup& popup) {
  Label& label = popup.lblPopUpMsg;
  int top = (popup.ClientHeight() - label.Height()) / 2;
  if (top < 0) {
    // Window height less client height is the frame. With a window of 130, a client area of 100
    // and a label of 140, top is -20 and the new height is 30 * 2 + 140 = 200.
    popup.SetHeight((popup.Height() - popup.ClientHeight()) * 2 + label.Height());
    top = 0;
  }
  int left = (popup.ClientWidth() - label.Width()) / 2;
  if (left < 0) {
    popup.SetWidth((popup.Width() - popup.ClientWidth()) * 2 + label.Width());
    left = 0;
  }
  // The label's own size is passed back unchanged; only its position is set.
  label.Move(left, top, label.Width(), label.Height());
  label.Refresh();
}

void PopupQueryUnload(Program& prog, FormPopup& popup, int32_t& close_count, bool& cancel,
                      UnloadReason reason) {
  // Other unload reasons, and any close while the program is ending, leave cancel and the counter
  // untouched.
  if (reason != UnloadReason::kFormControlMenu || prog.ProgramClosing) return;
  // Taken before the first frame, because the frames and remarks overwrite this same caption.
  const std::string kept = popup.lblPopUpMsg.Caption();
  // Raised before the lookup, so the first refused close is number 1.
  const int32_t n = ++close_count;
  const PopupAnimation* animation = nullptr;
  for (const PopupAnimation& a : PopupAnimations()) {
    // Only an exact count matches: the 25th close plays an animation, the 26th falls back to a
    // remark.
    if (a.count == n) animation = &a;
  }
  if (animation != nullptr) {
    for (const PopupFrame& frame : animation->frames) {
      ShowFrame(popup, frame.text);
      // A wait of 0 skips the pause, leaving the last frame to the common second below. At count
      // 35 the waits are three times 1000 ms plus that second, 4 seconds in all.
      if (frame.wait_ms > 0) Pause(prog, frame.wait_ms);
    }
  } else {
    ShowFrame(popup, PopupRemark(n, prog.WindowName));
  }
  popup.lblPopUpMsg.Refresh();
  Pause(prog, 1000);
  // The label is centred again for the old text, but a window widened by a long frame keeps its
  // new size.
  popup.lblPopUpMsg.SetCaption(kept);
  popup.lblPopUpMsg.Refresh();
  cancel = true;
}

void WirePopupClose(Program& prog) {
  FormPopup& popup = Forms(prog).form_popup;
  // The handlers hold the window by reference, so it must outlive them.
  popup.lblPopUpMsg.on_change = [&popup] { CentrePopupLabel(popup); };
  // Before its first load the label has only an estimated size: centred again once the window
  // exists and the label measures its real text, before it first appears.
  popup.on_load = [&popup] { CentrePopupLabel(popup); };
  // The counter goes with the window object: the handler holds it.
  auto close_count = std::make_shared<int32_t>(0);
  // Copies of the handler share one counter through the shared pointer. Wiring again would install
  // a handler with a new counter, starting at 0.
  popup.on_query_unload = [&prog, &popup, close_count](bool& cancel, UnloadReason reason) {
    PopupQueryUnload(prog, popup, *close_count, cancel, reason);
  };
}

}  // namespace rw
