#pragma once
// A Program for ratewright-read: the program's own routines (the configuration reader, the
// pixel buffer, the recogniser) run on it without windows, questions or files. Its clock and
// dialogs are the headless ones, every question answered as closing its box would (No to taking
// another window name, OK to a notice); its program folder holds at most the bytes of one
// configuration file, and whatever the routines write goes nowhere.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "platform/headless/headless_clock.h"
#include "settings_text.h"
#include "toolkit/headless/headless_ui.h"

namespace rw {

// The program folder of a ToolProgram.
inline constexpr char kToolProgramFolder[] = "C:\\ratewright-read";

class ToolProgram {
 public:
  // The program folder's RW2MConfig.ini holds config_bytes when given. Other folders exist
  // where folder_exists says so (none without it).
  explicit ToolProgram(std::optional<std::string> config_bytes = std::nullopt,
                       NarrowToUtf8 from_narrow = {}, FolderTest folder_exists = {});
  ~ToolProgram();
  ToolProgram(const ToolProgram&) = delete;
  ToolProgram& operator=(const ToolProgram&) = delete;

  Program& prog() { return *prog_; }
  // Every message box the routines showed, in order.
  const std::vector<HeadlessUi::MsgBoxCall>& msg_boxes() const { return ui_.msg_boxes; }

 private:
  std::unique_ptr<FileSystem> fs_;
  HeadlessClock clock_;
  HeadlessUi ui_;
  std::unique_ptr<Program> prog_;  // last: it goes before the services it uses
};

}  // namespace rw
