#pragma once
// The version window: the program's name and version, the credit lines, and a link to the
// support site. The form lays out its controls and draws its emblem; its texts and the link
// come with its handlers (WireFormVersion, tools/version_window.h).
#include <array>

#include "toolkit/controls.h"

namespace rw {

class FormVersion : public Form {
 public:
  explicit FormVersion(UiBackend& ui);

  PictureBox imgProfile{"imgProfile"};
  Label lblName{"lblName"};
  Label lblVer{"lblVer"};
  std::array<Label, 2> lblCredit{Label{"lblCredit(0)", "Made by the Ratewright developers"},
                                 Label{"lblCredit(1)", "Reads the game's screen only."}};
  Label Label1{"Label1", "Support Site"};
  Label lblHomePage{"lblHomePage"};
};

}  // namespace rw
