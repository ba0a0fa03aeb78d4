#pragma once
// The Help menu's documents and version window.
namespace rw {

class Program;

// "How To Use" and "Read Me": the guides shipped in the program folder, opened by the shell.
void MenuHowToUseClick(Program& prog);
void MenuReadMeClick(Program& prog);
// "Version Information...": the version window, modal; each opening starts afresh.
void MenuVersionClick(Program& prog);

}  // namespace rw
