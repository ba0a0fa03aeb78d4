#pragma once
// Files and folders. Paths are Windows paths with '\' on every backend; the headless backend
// maps them into a sandbox folder. Failures raise RwError with the classic file codes
// (53 not found, 61 disk full, 70 permission denied, 75 path/file access, 76 path not found).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

#include "platform/text_file.h"

namespace rw {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Folder of the executable, without a trailing backslash except at a drive root.
  virtual std::string ProgramFolder() = 0;
  // The temporary folder as the system gives it (long form) and its short (8.3) form.
  // Either may come back empty when the system does not know it.
  virtual std::string TempFolder() = 0;
  virtual std::string TempFolderShort() = 0;
  // The user's local application-data folder (%LOCALAPPDATA%) and Documents folder as the
  // system's known folders name them; empty when the system does not know them.
  virtual std::string LocalAppDataFolder() { return {}; }
  virtual std::string DocumentsFolder() { return {}; }

  // True when a file or a folder of that name exists.
  virtual bool PathExists(const std::string& path) = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  // Creates one folder level; its parent must exist.
  virtual void CreateFolder(const std::string& path) = 0;
  virtual void CopyFile(const std::string& from, const std::string& to, bool overwrite) = 0;
  virtual void DeleteFile(const std::string& path) = 0;
  // Replaces `target` by `source` in one step (source is gone afterwards); the change of
  // names is on the disk when the call returns.
  virtual void ReplaceFile(const std::string& source, const std::string& target) = 0;

  // Whole file as bytes.
  virtual std::string ReadBytes(const std::string& path) = 0;
  // Up to `size` bytes of a file from byte `offset` on: fewer where the file ends first, none
  // from its end on. Fails as ReadBytes does. Backends override it to read only the bytes
  // asked for (a reader that needs a few rows of a large bitmap).
  virtual std::string ReadBytesRange(const std::string& path, uint64_t offset, size_t size) {
    std::string bytes = ReadBytes(path);
    if (offset >= bytes.size()) return {};
    return bytes.substr(static_cast<size_t>(offset), size);
  }
  // Length of a file in bytes. Fails as ReadBytes does.
  virtual uint64_t FileSize(const std::string& path) { return ReadBytes(path).size(); }
  // Writes bytes, creating the file, from empty or appended. The file is closed on return.
  // Written from empty, the file holds exactly `bytes` afterwards; backends may overwrite an
  // existing file in place and cut it to length, which costs far less than emptying it first.
  // An append that fails (a full disk part way, a write refused) is cut back to the file's
  // previous length, so no half-written piece stays behind it.
  virtual void WriteBytes(const std::string& path, std::string_view bytes, bool append) = 0;
  // Writes the file from empty and returns only once its bytes are on the disk itself, not
  // just in the system's cache: a power cut after the call cannot leave it short. For a file
  // that is then put in place of another with ReplaceFile. The plain write here is for file
  // systems that only pass calls on to another one; the real backends override it.
  virtual void WriteBytesToDisk(const std::string& path, std::string_view bytes) {
    WriteBytes(path, bytes, false);
  }

  // The names of the files (not folders) directly in a folder, in no particular order. Raises
  // 76 when there is no such folder. File systems without listings raise 5.
  virtual std::vector<std::string> FileNames(const std::string& folder) {
    (void)folder;
    Raise(kErrInvalidCall);
  }

  // Text in the program (UTF-8) to the narrow code page of text files and back.
  // Windows: the ANSI code page; headless: UTF-8 unchanged.
  virtual std::string ToNarrow(std::string_view utf8) = 0;
  virtual std::string FromNarrow(std::string_view narrow) = 0;
  // True when the narrow code page holds every character of the text: it comes back from the
  // code page unchanged (no default character, no look-alike put in its place).
  virtual bool NarrowHolds(std::string_view utf8) { return FromNarrow(ToNarrow(utf8)) == utf8; }
};

// Text-file helpers: the text is converted to the narrow code page; line ends are the
// caller's (the program writes CR LF). For files whose text may hold any character, see
// platform/text_file.h; reading takes either kind of file.
inline void WriteTextFile(FileSystem& fs, const std::string& path, std::string_view utf8,
                          bool append) {
  fs.WriteBytes(path, fs.ToNarrow(utf8), append);
}
inline std::string ReadTextFile(FileSystem& fs, const std::string& path) {
  return LoadTextFile(fs, path);
}

}  // namespace rw
