#pragma once
// The data folder: where the program keeps what it writes beside itself (settings, the view
// file, the debug log, the capture files, the default record and screenshot folder, kept-row
// files). It is the program folder when that can be written, else the player's own
// %LOCALAPPDATA%\Ratewright, so that a program unzipped under Program Files or into a folder
// that refuses writes still keeps its settings and records.
#include <string>
#include <vector>

namespace rw {

class Program;
class FileSystem;

// The folder's name below %LOCALAPPDATA%.
inline constexpr char kDataFolderName[] = "Ratewright";
// The message's caption when the program cannot write in its folder.
inline constexpr char kDataFolderCaption[] = "Ratewright folder";

// %LOCALAPPDATA%\Ratewright; empty when the system names no local application-data folder.
std::string FallbackDataFolder(FileSystem& fs);
// True when a file can be made (and is removed again) in the folder.
bool FolderWritable(FileSystem& fs, const std::string& folder);
// True when two paths name the same folder: letter case and a trailing backslash aside.
bool SameFolder(const std::string& a, const std::string& b);

struct DataFolderChoice {
  std::string folder;
  // The program folder could not be written and the fallback is used.
  bool fell_back = false;
};
// The program folder when it can be written; else the fallback, made when missing, when that
// can be written; else the program folder all the same (its writes then fail and say so, as
// they always did).
DataFolderChoice ChooseDataFolder(FileSystem& fs);

// The folder chosen at this start; the program folder before (and without) a choice.
std::string DataFolder(Program& prog);
// Chooses the data folder for this run and keeps it in the program's state.
DataFolderChoice SetUpDataFolder(Program& prog);

// The message that says where the files go instead.
std::string DataFolderMessage(const std::string& program_folder, const std::string& data_folder);

// Where RW2MConfig.ini (`name`) is read from: a fallen-back data folder's own file first (the
// player's latest settings were saved there), then the program folder, then the fallback. When
// no folder has the file, the data folder.
std::string SettingsFileToRead(Program& prog, const std::string& name);

// The folders a file of kept rows may go to, in order and each once: the data folder,
// %LOCALAPPDATA%\Ratewright, the user's Documents folder.
std::vector<std::string> KeptRowFolders(Program& prog);

}  // namespace rw
