#pragma once
// Files and folders through the wide Win32 file APIs. Every file is opened and closed within
// one call; writers let other programs read the file meanwhile.
#include "platform/file_system.h"

namespace rw {

class Win32FileSystem : public FileSystem {
 public:
  std::string ProgramFolder() override;
  std::string TempFolder() override;
  std::string TempFolderShort() override;
  // SHGetKnownFolderPath (FOLDERID_LocalAppData, FOLDERID_Documents).
  std::string LocalAppDataFolder() override;
  std::string DocumentsFolder() override;

  bool PathExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  void CreateFolder(const std::string& path) override;
  void CopyFile(const std::string& from, const std::string& to, bool overwrite) override;
  void DeleteFile(const std::string& path) override;
  void ReplaceFile(const std::string& source, const std::string& target) override;

  std::string ReadBytes(const std::string& path) override;
  std::string ReadBytesRange(const std::string& path, uint64_t offset, size_t size) override;
  uint64_t FileSize(const std::string& path) override;
  // An existing file written from empty is overwritten in place and cut to length; a failed
  // append is cut back to the length the file had.
  void WriteBytes(const std::string& path, std::string_view bytes, bool append) override;
  // FlushFileBuffers before the file is closed.
  void WriteBytesToDisk(const std::string& path, std::string_view bytes) override;

  std::string ToNarrow(std::string_view utf8) override;
  std::string FromNarrow(std::string_view narrow) override;
};

// The classic runtime code for a Windows error code (ERROR_FILE_NOT_FOUND -> 53 ...).
int ClassicFileError(unsigned long win32_error);

}  // namespace rw
