#pragma once
// The message window's own behaviour: its label keeps itself centred, widening or heightening
// the window when a text does not fit (the window never shrinks); and the user cannot close
// it while the program runs. Each refused close raises a counter and shows a remark for a
// second, or at some counts a little text animation, then the notice comes back.
#include <cstdint>
#include <string>
#include <vector>

namespace rw {

class Program;
class FormPopup;
enum class UnloadReason;

struct PopupFrame {
  const char* text;
  int wait_ms;  // after the frame; 0 for the last one, which the common second follows
};
struct PopupAnimation {
  int32_t count;  // the refused close that plays it
  std::vector<PopupFrame> frames;
};
// The animations, at the counts 25, 30, 35, 45, 50 and 55.
const std::vector<PopupAnimation>& PopupAnimations();
// The remark of a refused close that plays no animation.
std::string PopupRemark(int32_t count, const std::string& window_name);

// The label's Change handling: centre it; a label larger than the client area makes the
// window (frame x 2 + label) large in that direction and sits at that edge.
void CentrePopupLabel(FormPopup& popup);
// The window's QueryUnload: a close by the user is refused with the remark of the new count
// while the program is not closing; any other close passes.
void PopupQueryUnload(Program& prog, FormPopup& popup, int32_t& close_count, bool& cancel,
                      UnloadReason reason);
// Sets both handlers on the program's message window; its counter starts at 0.
void WirePopupClose(Program& prog);

}  // namespace rw
