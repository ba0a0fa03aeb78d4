#pragma once
// Files for tests: Windows paths mapped into a sandbox folder on the real disk.
//
//   C:\a\b.txt            -> <root>/C/a/b.txt   (drive letters in capitals)
//   \\server\share\x      -> <root>/UNC/server/share/x
//   relative paths        -> below the program folder (the current folder of a started program)
//
// Names compare without regard to case, as on Windows: each level of a path is looked up
// among the entries that exist (ASCII letters folded), and a new entry takes the spelling
// given. Drive C exists from the start, with the program and temporary folders; other drives
// (AddDrive) and network shares (AddShare) exist only once a test makes them. Faults can be
// injected by path (FailWrites, FailReads, SetReadOnly, Lock) and as a disk that fills up
// (SetFreeSpace). Every write opens, writes and closes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace rw {

class HeadlessFileSystem : public FileSystem {
 public:
  // root must be an existing, private folder (a fresh temporary folder per test).
  explicit HeadlessFileSystem(std::filesystem::path root);

  std::string ProgramFolder() override { return program_folder_; }
  std::string TempFolder() override { return temp_folder_; }
  std::string TempFolderShort() override { return temp_folder_short_; }
  std::string LocalAppDataFolder() override { return local_app_data_; }
  std::string DocumentsFolder() override { return documents_; }

  bool PathExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  // Raises 76 when the parent is missing, 58 when the name exists already.
  void CreateFolder(const std::string& path) override;
  // 53 (source missing), 58 (target exists, no overwrite), 76 (target folder missing).
  void CopyFile(const std::string& from, const std::string& to, bool overwrite) override;
  // 53 when there is no such file.
  void DeleteFile(const std::string& path) override;
  // The target may be missing (then this is a rename); 53 when the source is missing.
  void ReplaceFile(const std::string& source, const std::string& target) override;
  // 53 when missing, 76 when its folder is missing.
  std::string ReadBytes(const std::string& path) override;
  // Fails as ReadBytes; reads only the bytes asked for.
  std::string ReadBytesRange(const std::string& path, uint64_t offset, size_t size) override;
  uint64_t FileSize(const std::string& path) override;
  // 76 when the folder is missing; 75 when the name is a folder. An existing file is
  // overwritten in place and cut to length; a failed append is cut back.
  void WriteBytes(const std::string& path, std::string_view bytes, bool append) override;
  // As WriteBytes from empty; the flush is noted in DiskEvents().
  void WriteBytesToDisk(const std::string& path, std::string_view bytes) override;
  // UTF-8 unchanged, or the simulated single-byte code page (SetNarrowCodePage).
  std::string ToNarrow(std::string_view utf8) override;
  std::string FromNarrow(std::string_view narrow) override;

  // --- For tests ---
  // The folders are not created (use MakeFolders).
  void SetProgramFolder(std::string path) { program_folder_ = std::move(path); }
  void SetTempFolder(std::string long_form, std::string short_form) {
    temp_folder_ = std::move(long_form);
    temp_folder_short_ = std::move(short_form);
  }
  // The known folders; empty for a system that has none. Not created (use MakeFolders).
  void SetLocalAppDataFolder(std::string path) { local_app_data_ = std::move(path); }
  void SetDocumentsFolder(std::string path) { documents_ = std::move(path); }
  // The narrow code page of text files: UTF-8 (the default), or Latin-1 as a stand-in for a
  // Western ANSI code page (one byte per character up to U+00FF, '?' for any other).
  enum class NarrowCodePage { kUtf8, kLatin1 };
  void SetNarrowCodePage(NarrowCodePage page) { code_page_ = page; }
  void AddDrive(char letter);
  void AddShare(const std::string& server, const std::string& share);
  // Creates every missing level of a folder path (its drive or share must exist).
  void MakeFolders(const std::string& path);
  // Creates a file with its folders.
  void PutFile(const std::string& path, std::string_view bytes);
  // The bytes of a file, or nothing when there is no such file.
  std::optional<std::string> FileBytes(const std::string& path);
  // Names in a folder, sorted; folder names end with "\". Empty when there is no such folder.
  std::vector<std::string> List(const std::string& folder);
  // Where a path lives on the real disk.
  std::filesystem::path HostPath(const std::string& path);
  const std::filesystem::path& root() const { return root_; }

  // Every write (create, write, copy to, delete, replace, new folder) at or below the prefix
  // raises the code: 61 disk full, 70 permission denied, 75 a file locked by another program.
  void FailWrites(const std::string& path_prefix, int code);
  // Every read at or below the prefix raises the code (70 for a file locked against reading).
  void FailReads(const std::string& path_prefix, int code);
  // Nothing inside the folder can be created, changed or deleted (70).
  void SetReadOnly(const std::string& folder);
  // The file is held open by another program that shares it with nobody: every read, write,
  // copy, delete or replace of it raises 70 (the sharing violation), while it is still seen
  // to exist. Unlock releases it.
  void Lock(const std::string& path);
  void Unlock(const std::string& path);
  // Only `bytes` more can be written, over all files: a write that needs more puts down what
  // fits and raises 61 (an append is then cut back, as WriteBytes promises, and its room is
  // free again).
  void SetFreeSpace(uint64_t bytes) { free_space_ = bytes; }
  // Clears every fault above, the free-space limit included.
  void ClearFaults();

  // What was made sure on the disk, in order: "flush <path>" for WriteBytesToDisk,
  // "replace <source> -> <target>" for ReplaceFile.
  const std::vector<std::string>& DiskEvents() const { return disk_events_; }

 private:
  struct Fault {
    std::vector<std::string> prefix;  // folded components
    int code;
  };
  // The components of a path: "C" or "UNC", server, share, then the levels. Raises 52 on a
  // name Windows would refuse.
  std::vector<std::string> Split(const std::string& path) const;
  // Roots are the drive (1 component) or the share (3 components).
  static size_t RootSize(const std::vector<std::string>& parts);
  std::filesystem::path Resolve(const std::vector<std::string>& parts) const;
  void CheckFaults(const std::vector<Fault>& faults, const std::vector<std::string>& parts) const;
  void CheckWrite(const std::vector<std::string>& parts) const;
  void CheckLock(const std::vector<std::string>& parts) const;
  // Writes to the host file within the free space left.
  void WriteHostChecked(const std::filesystem::path& host, std::string_view bytes, bool append);
  // Checks that the folder holding `parts` exists (76 otherwise) and returns the host path.
  std::filesystem::path ParentChecked(const std::vector<std::string>& parts) const;
  // The host path of an existing file to read: 76, read faults, 75 for a folder, 53.
  std::filesystem::path FileToRead(const std::string& path) const;

  std::filesystem::path root_;
  std::string program_folder_ = "C:\\Ratewright";
  std::string temp_folder_ = "C:\\Users\\Player\\AppData\\Local\\Temp";
  std::string temp_folder_short_ = "C:\\Users\\Player\\AppData\\Local\\Temp";
  std::string local_app_data_ = "C:\\Users\\Player\\AppData\\Local";
  std::string documents_ = "C:\\Users\\Player\\Documents";
  NarrowCodePage code_page_ = NarrowCodePage::kUtf8;
  std::vector<Fault> write_faults_;
  std::vector<Fault> read_faults_;
  std::vector<std::vector<std::string>> read_only_;
  std::vector<std::vector<std::string>> locked_;
  std::optional<uint64_t> free_space_;
  std::vector<std::string> disk_events_;
};

}  // namespace rw
