#pragma once
// The options dialog's life in the program: made and wired at its first opening, shown from
// the main window's "Setting" item, refreshed from the settings at every activation.
namespace rw {

class Program;
class FormOption;

// The dialog of this program run: made and wired at the first call, then kept.
FormOption& OptionWindow(Program& prog);
// The dialog when it has been made, else nullptr (for the closing sequence, which unloads it).
FormOption* ExistingOptionWindow(Program& prog);

// That Click: "Click : Option " to the debug log, the area previews emptied, the dialog shown
// without making it modal.
void MenuOptionClick(Program& prog);

// Refresh (every activation of the dialog, and after "Init" and "Lord"): every control from
// the settings. Filling a control whose state changes acts like the user's change: a check box
// runs its Click, an option that becomes selected its Click, a path box its Change.
void RefreshOptions(Program& prog);

}  // namespace rw
