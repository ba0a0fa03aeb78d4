#pragma once
// Showing and hiding a notice in the program's message window.
#include <string>

namespace rw {

class Program;
// Shows the message window without making it modal: its caption is title ("message" when
// title is empty), its label shows text in fontSize points. Sets PopupShown.
void ShowPopupMessage(Program& prog, const std::string& text, const std::string& title,
                      double fontSize);
// Hides the message window and clears PopupShown.
void HidePopupMessage(Program& prog);

}  // namespace rw
