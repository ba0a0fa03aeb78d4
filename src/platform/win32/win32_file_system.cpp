#include "platform/win32/win32_file_system.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/error.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_headers.h"
// After windows.h.
#include <knownfolders.h>
#include <shlobj.h>

namespace rw {

int ClassicFileError(unsigned long win32_error) {
  switch (win32_error) {
    case ERROR_FILE_NOT_FOUND:
      return kErrFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
      return kErrPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return kErrPermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return kErrDiskFull;
    case ERROR_INVALID_NAME:
      return kErrBadFileName;
    default:
      return kErrPathFileAccess;
  }
}

namespace {

[[noreturn]] void RaiseLastError() { Raise(ClassicFileError(GetLastError())); }

// Drops the trailing backslash of a folder path, except the one of a drive root ("C:\").
std::wstring WithoutTrailingBackslash(std::wstring path) {
  while (!path.empty() && path.back() == L'\\' && !(path.size() == 3 && path[1] == L':')) {
    path.pop_back();
  }
  return path;
}

// File attributes without the system's "insert a disk" prompts for empty drives.
DWORD Attributes(const std::string& path) {
  DWORD old_mode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &old_mode);
  const DWORD attributes = GetFileAttributesW(win32::Widen(path).c_str());
  SetThreadErrorMode(old_mode, nullptr);
  return attributes;
}

// Closes a file handle when the call that opened it ends, however it ends.
class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

}  // namespace

std::string Win32FileSystem::ProgramFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  const size_t slash = buffer.find_last_of(L'\\');
  if (slash == std::wstring::npos) return {};
  buffer.resize(slash);
  if (buffer.size() == 2 && buffer[1] == L':') buffer += L'\\';
  return win32::Narrow(buffer);
}

std::string Win32FileSystem::TempFolder() {
  wchar_t buffer[MAX_PATH + 2];
  const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
  if (n == 0 || n > MAX_PATH + 1) return {};
  return win32::Narrow(WithoutTrailingBackslash(std::wstring(buffer, n)));
}

std::string Win32FileSystem::TempFolderShort() {
  wchar_t long_path[MAX_PATH + 2];
  const DWORD n = GetTempPathW(MAX_PATH + 2, long_path);
  if (n == 0 || n > MAX_PATH + 1) return {};
  const DWORD need = GetShortPathNameW(long_path, nullptr, 0);
  if (need == 0) return {};
  std::wstring short_path(need, L'\0');
  const DWORD got = GetShortPathNameW(long_path, short_path.data(), need);
  if (got == 0 || got >= need) return {};
  short_path.resize(got);
  return win32::Narrow(WithoutTrailingBackslash(short_path));
}

namespace {

// A known folder's path, without creating it; empty when the system has none.
std::string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  const HRESULT hr = SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path);
  std::string result;
  if (SUCCEEDED(hr) && path != nullptr) result = win32::Narrow(WithoutTrailingBackslash(path));
  CoTaskMemFree(path);
  return result;
}

}  // namespace

std::string Win32FileSystem::LocalAppDataFolder() { return KnownFolder(FOLDERID_LocalAppData); }

std::string Win32FileSystem::DocumentsFolder() { return KnownFolder(FOLDERID_Documents); }

bool Win32FileSystem::PathExists(const std::string& path) {
  return !path.empty() && Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSystem::FolderExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32FileSystem::FileExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::vector<std::string> Win32FileSystem::FileNames(const std::string& folder) {
  if (!FolderExists(folder)) Raise(kErrPathNotFound);
  std::wstring pattern = WithoutTrailingBackslash(win32::Widen(folder));
  if (pattern.empty() || pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  std::vector<std::string> names;
  if (find == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return names;
    Raise(kErrPathFileAccess);
  }
  do {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      names.push_back(win32::Narrow(data.cFileName));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

void Win32FileSystem::CreateFolder(const std::string& path) {
  if (!CreateDirectoryW(win32::Widen(path).c_str(), nullptr)) RaiseLastError();
}

void Win32FileSystem::CopyFile(const std::string& from, const std::string& to, bool overwrite) {
  if (!CopyFileW(win32::Widen(from).c_str(), win32::Widen(to).c_str(), overwrite ? FALSE : TRUE)) {
    RaiseLastError();
  }
}

void Win32FileSystem::DeleteFile(const std::string& path) {
  if (!DeleteFileW(win32::Widen(path).c_str())) RaiseLastError();
}

void Win32FileSystem::ReplaceFile(const std::string& source, const std::string& target) {
  if (!MoveFileExW(win32::Widen(source).c_str(), win32::Widen(target).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    RaiseLastError();
  }
}

namespace {

HANDLE OpenForReading(const std::string& path) {
  return CreateFileW(win32::Widen(path).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

uint64_t FileLength(HANDLE file) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) RaiseLastError();
  return size.QuadPart < 0 ? 0 : static_cast<uint64_t>(size.QuadPart);
}

// Up to `size` bytes from the file pointer on; the result is cut where the file ends.
std::string ReadFromPointer(HANDLE file, uint64_t size) {
  if (size > 0x7FFFFFFFull) Raise(kErrOutOfMemory);
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (!ReadFile(file, bytes.data() + done, want, &got, nullptr)) RaiseLastError();
    if (got == 0) break;  // the file shrank while being read
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::string Win32FileSystem::ReadBytes(const std::string& path) {
  FileHandle file(OpenForReading(path));
  if (!file.valid()) RaiseLastError();
  return ReadFromPointer(file.get(), FileLength(file.get()));
}

std::string Win32FileSystem::ReadBytesRange(const std::string& path, uint64_t offset, size_t size) {
  FileHandle file(OpenForReading(path));
  if (!file.valid()) RaiseLastError();
  const uint64_t length = FileLength(file.get());
  if (offset >= length) return {};
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);  // below the length, so below 2^63
  if (!SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN)) RaiseLastError();
  return ReadFromPointer(file.get(), std::min<uint64_t>(size, length - offset));
}

uint64_t Win32FileSystem::FileSize(const std::string& path) {
  FileHandle file(OpenForReading(path));
  if (!file.valid()) RaiseLastError();
  return FileLength(file.get());
}

namespace {

// Writes all of `bytes` at the file pointer. Raises the failure of the write that stopped; a
// write that puts nothing down counts as a full disk.
void WriteAll(HANDLE file, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (!WriteFile(file, bytes.data() + done, want, &put, nullptr)) RaiseLastError();
    if (put == 0) Raise(kErrDiskFull);
    done += put;
  }
}

HANDLE OpenForWriting(const std::string& path, DWORD disposition) {
  return CreateFileW(win32::Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// Written from empty, an existing file is overwritten in place and then cut to length: the same
// bytes as emptying it first (CREATE_ALWAYS), for much less work where the file system would
// otherwise free and allocate all of its space again. An append goes on at the end the file had
// when it was opened, and a failed one is cut back to that length.
void Win32FileSystem::WriteBytes(const std::string& path, std::string_view bytes, bool append) {
  FileHandle file(OpenForWriting(path, OPEN_ALWAYS));
  if (!file.valid()) RaiseLastError();
  if (append) {
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(FileLength(file.get()));
    if (!SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN)) RaiseLastError();
    try {
      WriteAll(file.get(), bytes);
    } catch (const RwError&) {
      if (SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN)) SetEndOfFile(file.get());
      throw;
    }
    return;
  }
  try {
    WriteAll(file.get(), bytes);
  } catch (const RwError&) {
    // No stale old bytes behind a write that failed part way: the file ends where it did.
    SetEndOfFile(file.get());
    throw;
  }
  if (!SetEndOfFile(file.get())) RaiseLastError();
}

void Win32FileSystem::WriteBytesToDisk(const std::string& path, std::string_view bytes) {
  FileHandle file(OpenForWriting(path, CREATE_ALWAYS));
  if (!file.valid()) RaiseLastError();
  WriteAll(file.get(), bytes);
  if (!FlushFileBuffers(file.get())) RaiseLastError();
}

std::string Win32FileSystem::ToNarrow(std::string_view utf8) {
  return win32::ToCodePage(win32::Widen(utf8), CP_ACP);
}

std::string Win32FileSystem::FromNarrow(std::string_view narrow) {
  return win32::Narrow(win32::FromCodePage(narrow, CP_ACP));
}

}  // namespace rw
