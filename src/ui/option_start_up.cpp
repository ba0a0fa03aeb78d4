/*
 * Keeps a start-up application's tick, path box and settings record in agreement. The tick and
 * path handlers first copy their control into prog.SettingData and then test the stored path,
 * switching the entry off when the path does not exist. What they write back to a control can run
 * that control's own handler again.
 */
#include "ui/option_start_up.h"

#include <cstddef>
#include <string>

#include "config/debug_log.h"
#include "config/launch.h"
#include "core/program.h"
#include "platform/file_system.h"
#include "ui/forms/form_option.h"

namespace rw {

namespace {
constexpr char kApplicationFilter[] = "Application(*.exe)|*.exe|All files (*.*)|*.*";
}  // namespace

void StartUpClick(Program& prog, FormOption& f, int i) {
  const size_t k = static_cast<size_t>(i);
  SettingRecord& s = prog.SettingData;
  CheckBox& box = f.chkStartUp.at(k);
  s.StartUp.at(k) = box.Checked();
  if (PathExists(prog, s.StartUpPath[k]) || !box.Checked()) return;
  prog.ui().MsgBox("The application is not found.", MsgButtons::kOk, MsgIcon::kNone,
                   "File path error");
  // Clearing the tick can run this handler again; that inner run finds the box unticked and
  // returns before the message.
  box.SetValue(0);
  s.StartUp[k] = false;
}

void StartUpPathChange(Program& prog, FormOption& f, int i) {
  const size_t k = static_cast<size_t>(i);
  SettingRecord& s = prog.SettingData;
  s.StartUpPath.at(k) = f.txtStartUp.at(k).Text();
  // An entry that is off keeps a path that does not exist, so one can be typed letter by letter.
  if (PathExists(prog, s.StartUpPath[k]) || !s.StartUp[k]) return;
  s.StartUpPath[k].clear();
  f.chkStartUp[k].SetValue(0);
  s.StartUp[k] = false;
}

void StartUpReferClick(Program& prog, FormOption& f, int i) {
  const size_t k = static_cast<size_t>(i);
  SettingRecord& s = prog.SettingData;
  std::string initial_dir;
  std::string initial_file;
  if (PathExists(prog, s.StartUpPath.at(k))) {
    initial_dir = f.txtStartUp[k].Text();
    initial_file = FileNameOf(initial_dir);
  } else {
    initial_dir = prog.fs().ProgramFolder();
  }
  const std::string path =
      OpenFileDialog(prog, f.NativeWindow(), "Application selection" + std::to_string(i),
                     initial_dir, initial_file, "exe", kApplicationFilter);
  if (path.empty()) return;
  s.StartUpPath[k] = path;
  f.txtStartUp[k].SetText(path);
}

}  // namespace rw
