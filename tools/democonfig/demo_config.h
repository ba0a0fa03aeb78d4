#pragma once
// Writes a configuration file RW2MConfig.ini for a folder of ratewright.exe with the
// program's own writer, so that its bytes are those the program itself would save. The run
// command uses it for its demonstration settings, the end-to-end tests for theirs.
#include <functional>
#include <string>

namespace rw {

class FileSystem;
struct SettingRecord;

// The demonstration settings: the defaults with the full-screen capture areas, a capture
// every minute from the first moment on, logging at once, the money watched, and the record
// folder `folder` (the program folder).
void ApplyDemoSettings(SettingRecord& s, const std::string& folder);

// Writes folder + "\RW2MConfig.ini" through `fs` (whose own program folder does not matter):
// the demonstration settings, then whatever `adjust` changes, under the window name
// `window_name`. Returns an empty text on success, else what went wrong.
std::string WriteConfigFile(FileSystem& fs, const std::string& folder,
                            const std::function<void(SettingRecord&)>& adjust = {},
                            const std::string& window_name = "MapleStory");

}  // namespace rw
