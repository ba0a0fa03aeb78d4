/*
 * Supplies the texts of the version window and opens its support link. WireFormVersion connects
 * both to the form: loading fills the labels, and a click has SupportSiteAddress choose the
 * target, with FileAddress turning a local path into an address. The link's address and name are
 * build-time macros with defaults here.
 */
#include "tools/version_window.h"

#include <cstdio>

#include "config/launch.h"
#include "config/paths.h"
#include "core/program.h"
#include "platform/desktop.h"
#include "platform/file_system.h"
#include "ui/forms/form_version.h"

#ifndef RW_SUPPORT_SITE_URL
#define RW_SUPPORT_SITE_URL ""
#endif
#ifndef RW_SUPPORT_SITE_NAME
#define RW_SUPPORT_SITE_NAME "Ratewright Guide"
#endif

namespace rw {

std::string FileAddress(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  std::string out = p.rfind("//", 0) == 0 ? "file:" : "file:///";
  for (char c : p) {
    if (c == ' ' || c == '%' || c == '#' || c == '?') {
      // Room for the percent sign, two hex digits and the terminating null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string SupportSiteAddress(Program& prog) {
  const std::string configured = RW_SUPPORT_SITE_URL;
  if (!configured.empty()) return configured;
  return FileAddress(JoinPath(prog.fs().ProgramFolder(), "HowToUse_MI.mht"));
}

void FillVersionWindow(Program& prog, FormVersion& f) {
  f.lblName.SetCaption("Ratewright  for  " + prog.WindowName);
  f.lblVer.SetCaption(prog.ProgramVersion);
  f.lblHomePage.SetCaption(RW_SUPPORT_SITE_NAME);
}

void OpenSupportSite(Program& prog) {
  Desktop* desktop = prog.sys.desktop;
  if (desktop != nullptr) desktop->SetBusyCursor(true);
  // The busy pointer must also be taken back when opening fails; the exception then goes on to the
  // caller.
  try {
    OpenUrl(prog, SupportSiteAddress(prog), 500);
  } catch (...) {
    if (desktop != nullptr) desktop->SetBusyCursor(false);
    throw;
  }
  if (desktop != nullptr) desktop->SetBusyCursor(false);
}

void WireFormVersion(Program& prog, FormVersion& f) {
  // The handlers keep references, so prog must outlive the form's use of them.
  f.on_load = [&prog, &f] { FillVersionWindow(prog, f); };
  f.lblHomePage.on_click = [&prog] { OpenSupportSite(prog); };
}

}  // namespace rw
