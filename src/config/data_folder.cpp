/*
 * Finds a folder that takes files by really writing a probe file, first in the program folder,
 * then in the fallback. SetUpDataFolder stores the result in prog.DataFolderPath, and DataFolder
 * reads it back for the functions that build search lists. A call made before SetUpDataFolder
 * therefore works from the program folder, even if that cannot be written.
 */
#include "config/data_folder.h"

#include "config/paths.h"
#include "core/program.h"
#include "platform/error.h"
#include "platform/file_system.h"

namespace rw {

namespace {

// The probe overwrites and then deletes a file of this name, so no file worth keeping may bear it.
constexpr char kProbeName[] = "RW2MWriteTest.tmp";

// Gives the form used for comparing only: "D:\Games\" becomes "d:\games". Only A to Z are folded,
// so paths that differ in the case of an accented letter count as different.
std::string FoldedFolder(std::string path) {
  // A drive root keeps its backslash, since "D:" alone means the current folder on that drive.
  while (path.size() > 1 && path.back() == '\\' && !(path.size() == 3 && path[1] == ':'))
    path.pop_back();
  for (char& c : path)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return path;
}

}  // namespace

std::string FallbackDataFolder(FileSystem& fs) {
  const std::string local = fs.LocalAppDataFolder();
  if (local.empty()) return {};
  return JoinPath(local, kDataFolderName);
}

bool FolderWritable(FileSystem& fs, const std::string& folder) {
  if (folder.empty()) return false;
  const std::string probe = JoinPath(folder, kProbeName);
  try {
    fs.WriteBytes(probe, "", false);
  } catch (const RwError&) {
    return false;
  }
  try {
    fs.DeleteFile(probe);
  } catch (const RwError&) {
    // Written but not removable: the folder still takes files.
  }
  return true;
}

bool SameFolder(const std::string& a, const std::string& b) {
  return FoldedFolder(a) == FoldedFolder(b);
}

DataFolderChoice ChooseDataFolder(FileSystem& fs) {
  const std::string program = fs.ProgramFolder();
  if (FolderWritable(fs, program)) return {program, false};
  const std::string fallback = FallbackDataFolder(fs);
  if (!fallback.empty()) {
    try {
      if (!fs.FolderExists(fallback)) fs.CreateFolder(fallback);
    } catch (const RwError&) {
      // Tested below like any folder that cannot be written.
    }
    if (FolderWritable(fs, fallback)) return {fallback, true};
  }
  return {program, false};
}

std::string DataFolder(Program& prog) {
  return prog.DataFolderPath.empty() ? prog.fs().ProgramFolder() : prog.DataFolderPath;
}

DataFolderChoice SetUpDataFolder(Program& prog) {
  DataFolderChoice choice = ChooseDataFolder(prog.fs());
  prog.DataFolderPath = choice.folder;
  return choice;
}

std::string DataFolderMessage(const std::string& program_folder, const std::string& data_folder) {
  return "Ratewright cannot write in its folder:\r\n" + program_folder +
         "\r\nSettings, records and screenshots are kept in:\r\n" + data_folder +
         "\r\nMove the program to a folder of your own to keep them beside it.";
}

std::string SettingsFileToRead(Program& prog, const std::string& name) {
  FileSystem& fs = prog.fs();
  const std::string data = DataFolder(prog);
  const std::string program = fs.ProgramFolder();
  std::vector<std::string> folders;
  // After a fall back the order is data, program, fallback; otherwise program, fallback, so
  // settings saved during an earlier fall back are still found.
  if (!SameFolder(data, program)) folders.push_back(data);
  folders.push_back(program);
  const std::string fallback = FallbackDataFolder(fs);
  if (!fallback.empty()) folders.push_back(fallback);
  for (const std::string& folder : folders) {
    const std::string path = JoinPath(folder, name);
    if (fs.PathExists(path)) return path;
  }
  return JoinPath(data, name);
}

std::vector<std::string> KeptRowFolders(Program& prog) {
  FileSystem& fs = prog.fs();
  std::vector<std::string> folders;
  for (const std::string& folder :
       {DataFolder(prog), FallbackDataFolder(fs), fs.DocumentsFolder()}) {
    if (folder.empty()) continue;
    bool seen = false;
    for (const std::string& f : folders) seen = seen || SameFolder(f, folder);
    // The first spelling is kept. After a fall back the first two candidates are the same folder,
    // leaving at most two entries.
    if (!seen) folders.push_back(folder);
  }
  return folders;
}

}  // namespace rw
