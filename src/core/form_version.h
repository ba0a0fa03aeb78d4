#pragma once
// The version window: the program's name and version, the credit lines, and a link to the
// support site.
#include <array>
#include <string>

#include "toolkit/controls.h"

namespace rw {

class Program;

// Where the support link leads: the address the build was given (RW_SUPPORT_SITE_URL), or by
// default the guide shipped beside the program, HowToUse_MI.mht, as a file address.
std::string SupportSiteAddress(Program& prog);
// A Windows path as a file address: "C:\A B\x.mht" gives "file:///C:/A%20B/x.mht".
std::string FileAddress(const std::string& path);

class FormVersion : public Form {
 public:
  explicit FormVersion(Program& prog);

  PictureBox imgProfile{"imgProfile"};
  Label lblName{"lblName"};
  Label lblVer{"lblVer"};
  std::array<Label, 2> lblCredit{Label{"lblCredit(0)", "Made by the Ratewright developers"},
                                 Label{"lblCredit(1)", "Reads the game's screen only."}};
  Label Label1{"Label1", "Support Site"};
  Label lblHomePage{"lblHomePage"};

 private:
  void Fill();
  void OpenSupportSite();
  Program& prog_;
};

}  // namespace rw
