#pragma once
// The Help menu's documents and version window, and the wiring of the Tool and Help menus.
namespace rw {

class Program;

// "How To Use" and "Read Me": the guides shipped in the program folder, opened by the shell.
void MenuHowToUseClick(Program& prog);
void MenuReadMeClick(Program& prog);
// "Version Information...": the version window, modal; each opening starts afresh.
void MenuVersionClick(Program& prog);

// Sets the handlers of menuTimeLeft, menuRandomOne, menuRandomSome, menuHowToUse,
// menuReadMe, menuVersion and menuOperatingInfo on the main window. Called once at its load.
void WireToolMenus(Program& prog);

}  // namespace rw
