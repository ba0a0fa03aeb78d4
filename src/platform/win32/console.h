#pragma once
// What the console programs (ratewright-read.exe, ratewright-history.exe) share: their
// standard streams in binary (the lines they write end in CR LF already), their arguments as
// UTF-8, and text for the error output.
#include <string>
#include <vector>

namespace rw::win32 {

// Standard output and error take bytes as they are, without a translation of line ends.
void UseBinaryStandardStreams();
// The program's arguments (wmain's, less the program's name) as UTF-8.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);
// Text for the error output: shown as it is on a console, in the ANSI code page when the
// output goes to a file or a pipe.
void WriteErrorText(const std::string& utf8);

}  // namespace rw::win32
