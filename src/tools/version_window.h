#pragma once
// The version window's behaviour: its texts, filled at its load from the program's name and
// version, and the support link.
#include <string>

namespace rw {

class Program;
class FormVersion;

// Where the support link leads: the address the build was given (RW_SUPPORT_SITE_URL), or by
// default the guide shipped beside the program, HowToUse_MI.mht, as a file address.
std::string SupportSiteAddress(Program& prog);
// A Windows path as a file address: "C:\A B\x.mht" gives "file:///C:/A%20B/x.mht".
std::string FileAddress(const std::string& path);

// The window's load: the program's name, its version and the support link's name.
void FillVersionWindow(Program& prog, FormVersion& f);
// Click of the support link: the support site opened by the shell under the busy pointer.
void OpenSupportSite(Program& prog);
// Sets both handlers on a version window.
void WireFormVersion(Program& prog, FormVersion& f);

}  // namespace rw
