/*
 * Runs the program's own configuration writer with no real windows and hands any failure back as
 * text. WriteConfigFile builds a Program on a headless clock, a headless UI and a wrapper that
 * reports the requested folder as the program folder. The demonstration settings go in first, then
 * the caller's changes, and only then does ConfigFile write. A failure can show up as a UI failure
 * message, an RwError, a message box or an absent file; the first one noted is returned.
 */
#include "demo_config.h"

#include <string_view>
#include <utility>

#include "config/config_file.h"
#include "config/paths.h"
#include "config/settings.h"
#include "core/program.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/headless/headless_clock.h"
#include "toolkit/headless/headless_ui.h"

namespace rw {

namespace {

// Another folder's file system: everything goes to the real one, but the program folder is
// the given one, so the writer puts the file there.
class FolderFileSystem : public FileSystem {
 public:
  FolderFileSystem(FileSystem& real, std::string folder) : real_(real), folder_(std::move(folder)) {}

  std::string ProgramFolder() override { return folder_; }
  std::string TempFolder() override { return real_.TempFolder(); }
  std::string TempFolderShort() override { return real_.TempFolderShort(); }
  bool PathExists(const std::string& path) override { return real_.PathExists(path); }
  bool FolderExists(const std::string& path) override { return real_.FolderExists(path); }
  bool FileExists(const std::string& path) override { return real_.FileExists(path); }
  void CreateFolder(const std::string& path) override { real_.CreateFolder(path); }
  void CopyFile(const std::string& from, const std::string& to, bool overwrite) override {
    real_.CopyFile(from, to, overwrite);
  }
  void DeleteFile(const std::string& path) override { real_.DeleteFile(path); }
  void ReplaceFile(const std::string& source, const std::string& target) override {
    real_.ReplaceFile(source, target);
  }
  std::string ReadBytes(const std::string& path) override { return real_.ReadBytes(path); }
  void WriteBytes(const std::string& path, std::string_view bytes, bool append) override {
    real_.WriteBytes(path, bytes, append);
  }
  std::string ToNarrow(std::string_view utf8) override { return real_.ToNarrow(utf8); }
  std::string FromNarrow(std::string_view narrow) override { return real_.FromNarrow(narrow); }

 private:
  // Held by reference, so the wrapped file system must outlive this object; the folder text is its
  // own.
  FileSystem& real_;
  std::string folder_;
};

}  // namespace

void ApplyDemoSettings(SettingRecord& s, const std::string& folder) {
  // Both default calls come before the assignments, which would otherwise risk being overwritten.
  ApplyGeneralDefaults(s, folder);
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  s.CaptureInterval = 1;
  s.StartDelay = 0;
  s.AutoStart = true;
  s.MoneyScan = true;
  s.SaveFolder = folder;
}

std::string WriteConfigFile(FileSystem& fs, const std::string& folder,
                            const std::function<void(SettingRecord&)>& adjust,
                            const std::string& window_name) {
  FolderFileSystem folder_fs(fs, folder);
  // The writer asks nothing; a message box would mean the file could not be written.
  HeadlessClock clock;
  HeadlessUi ui(clock);
  std::string failure;
  ui.SetFailureHook([&failure](const std::string& message) {
    if (failure.empty()) failure = message;
  });
  Services services;
  services.clock = &clock;
  services.fs = &folder_fs;
  services.ui = &ui;
  try {
    // Declared inside the try block, so the Program is gone before the checks below and before the
    // services it points to.
    Program prog(services);
    prog.WindowName = window_name;
    prog.ProgramTitle = BuildProgramTitle(prog.WindowName, prog.ProgramVersion);
    ApplyDemoSettings(prog.SettingData, folder);
    // Runs after the demonstration settings so that the caller's values win; an empty function,
    // the default argument, is skipped.
    if (adjust) adjust(prog.SettingData);
    ConfigFile(prog, ConfigMode::kWrite);
  } catch (const RwError& e) {
    // A message the hook already stored is kept over the exception's text. Exceptions other than
    // RwError pass on to the caller.
    if (failure.empty()) failure = e.what();
  }
  if (!ui.msg_boxes.empty() && failure.empty()) failure = ui.msg_boxes.front().text;
  const std::string path = JoinPath(folder, "RW2MConfig.ini");
  if (failure.empty() && !fs.FileExists(path)) failure = "no file was written";
  // For the folder C:\rw with no file there, this gives "C:\rw\RW2MConfig.ini: no file was
  // written".
  if (!failure.empty()) return path + ": " + failure;
  return {};
}

}  // namespace rw
