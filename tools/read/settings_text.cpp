#include "settings_text.h"

#include <algorithm>

#include "config/config_file.h"
#include "tool_program.h"

namespace rw {

namespace {

// The caption of the screen-mode question, which the reader asks only when it has given up on
// the file and goes on with the defaults.
constexpr const char* kScreenModeCaption = "Inspection area follow selection";

}  // namespace

bool ReadSettingsText(const std::string& bytes, const NarrowToUtf8& from_narrow,
                      SettingRecord& settings, std::string* window_name,
                      const FolderTest& folder_exists) {
  ToolProgram tool(bytes, from_narrow, folder_exists);
  ConfigFile(tool.prog(), ConfigMode::kRead);
  const auto& boxes = tool.msg_boxes();
  if (std::any_of(boxes.begin(), boxes.end(), [](const HeadlessUi::MsgBoxCall& box) {
        return box.caption == kScreenModeCaption;
      }))
    return false;
  settings = tool.prog().SettingData;
  if (window_name) *window_name = tool.prog().WindowName;
  return true;
}

}  // namespace rw
