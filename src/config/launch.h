#pragma once
// Handing files, web pages and programs to the shell, and the system's file and folder
// pickers: the launchers with their waits, messages and debug-log entries.
#include <cstdint>
#include <string>

#include "platform/window_handle.h"

namespace rw {

class Program;

// Opens an existing file with the shell under the busy pointer, then waits waitMs handling
// window events. A missing file gets the "  The file is not found." message instead; a file the
// shell cannot open, "The file could not be opened:" and its path (caption "Launch").
void ExecuteFile(Program& prog, const std::string& path, int32_t waitMs);
// The same for a web address; an empty address gets "  The site is not found.", one the shell
// cannot open the same message as a file.
void OpenUrl(Program& prog, const std::string& url, int32_t waitMs);

// The last component of a path as the shell finds it (PathFindFileName): the text after the
// last '\', '/' or ':' that is followed by something other than a separator, else the whole
// text. "C:\X\Game.exe" gives "Game.exe", "Game.exe" itself, "" gives "".
std::string FileNameOf(const std::string& path);
// The file dialog's filter: every "|"-separated piece followed by NUL, and one more NUL.
std::string FilterString(const std::string& filter);

// The flags of the file-open dialog: hide the read-only box, the path and the file must exist.
inline constexpr unsigned kOpenFileFlags = 0x1804;
// Characters the dialog may put into its file-name buffer.
inline constexpr int kOpenFileMaxChars = 511;
// The file-open dialog; "" when the user cancels. owner is the native window of the form that
// owns it (Form::NativeWindow), 0 for none.
std::string OpenFileDialog(Program& prog, WindowHandle owner, const std::string& title,
                           const std::string& initialDir, const std::string& initialFile,
                           const std::string& defaultExt, const std::string& filter);

inline constexpr char kBrowseFolderPrompt[] =
    "Please make to the click of the foldername of hope, and the folder icon opening, and push "
    "[OK].";
// The folder browser, rooted at the desktop, file-system folders only; "" when cancelled.
std::string BrowseFolder(Program& prog, WindowHandle owner);

// Starts the auto-start applications the way the start of logging does: application 1, then
// after StartUpDelay seconds application 2 (when both are on). Returns false when the program
// began to close during the delay (logging is then not started).
bool StartAutoStartApplications(Program& prog);

}  // namespace rw
