/*
 * Opens documents and programs through the shell and runs the system's file and folder dialogs.
 * Text goes in as narrow strings, is widened for the wide APIs, and a chosen path is narrowed
 * again on the way out. Open hands back a failure as words, whereas the dialogs answer an empty
 * string both for a cancel and for an error. The constructor and destructor bracket COM for the
 * calling thread, so an object has to be destroyed on the thread that made it.
 */
#include "platform/win32/win32_shell.h"

#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_headers.h"

#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace rw {

namespace {

// The window of a loaded form, or none.
HWND OwnerWindow(WindowHandle owner) { return reinterpret_cast<HWND>(owner); }

// The text of a buffer up to its first NUL.
std::string UpToNul(const std::vector<wchar_t>& buffer) {
  // The scan stops at the buffer's size too, so a buffer without a NUL is taken whole.
  size_t n = 0;
  while (n < buffer.size() && buffer[n] != L'\0') ++n;
  return win32::Narrow(std::wstring_view(buffer.data(), n));
}

}  // namespace

std::string ShellOpenError(long long answer) {
  const char* text = nullptr;
  switch (answer) {
    case 0: text = "out of memory"; break;
    case ERROR_FILE_NOT_FOUND: text = "file not found"; break;
    case ERROR_PATH_NOT_FOUND: text = "path not found"; break;
    case ERROR_BAD_FORMAT: text = "not a valid program"; break;
    case SE_ERR_ACCESSDENIED: text = "access denied"; break;
    case SE_ERR_OOM: text = "out of memory"; break;
    case SE_ERR_SHARE: text = "sharing violation"; break;
    case SE_ERR_ASSOCINCOMPLETE: text = "incomplete association"; break;
    case SE_ERR_DDETIMEOUT: text = "DDE timeout"; break;
    case SE_ERR_DDEFAIL: text = "DDE failed"; break;
    case SE_ERR_DDEBUSY: text = "DDE busy"; break;
    case SE_ERR_NOASSOC: text = "no program is associated with it"; break;
    case SE_ERR_DLLNOTFOUND: text = "DLL not found"; break;
    default: break;
  }
  // The number is kept even for a known code: 5 gives "access denied (ShellExecute 5)", while an
  // unlisted 10 gives just "ShellExecute 10".
  const std::string code = "ShellExecute " + std::to_string(answer);
  return text != nullptr ? std::string(text) + " (" + code + ")" : code;
}

Win32Shell::Win32Shell() {
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // A thread already in the multithreaded apartment makes the call fail; uninitialising then would
  // undo a count that belongs to someone else.
  com_initialised_ = SUCCEEDED(hr);  // S_FALSE too: each success is balanced by an uninitialise
}

Win32Shell::~Win32Shell() {
  if (com_initialised_) CoUninitialize();
}

ShellOpenResult Win32Shell::Open(const std::string& target) {
  const std::wstring file = win32::Widen(target);
  // ShellExecute answers a value above 32 for a success, else one of these errors.
  const auto answer = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (answer > 32) return {};
  return {false, ShellOpenError(answer)};
}

std::string Win32Shell::OpenFileDialog(const OpenFileRequest& request) {
  return FileDialog(request, false);
}

std::string Win32Shell::SaveFileDialog(const OpenFileRequest& request) {
  return FileDialog(request, true);
}

std::string Win32Shell::FileDialog(const OpenFileRequest& request, bool save) {
  // The filter carries its own NULs; the string adds the terminating one after them.
  const std::wstring filter = win32::Widen(request.filter);
  const std::wstring title = win32::Widen(request.title);
  const std::wstring initial_dir = win32::Widen(request.initial_dir);
  const std::wstring default_ext = win32::Widen(request.default_ext);
  const std::wstring initial_file = win32::Widen(request.initial_file);
  // Zero or a negative size falls back to MAX_PATH, which also keeps the cast to size_t below from
  // wrapping.
  const int max_file = request.max_file > 0 ? request.max_file : MAX_PATH;

  // The initial file followed by room for max_file characters, as the dialog fills it.
  std::vector<wchar_t> file(initial_file.size() + static_cast<size_t>(max_file) + 1, L'\0');
  // Copies no terminator; the zero-filled vector supplies it. With a 10-character name and
  // max_file 260 the buffer holds 271 characters, of which the dialog is told 260.
  initial_file.copy(file.data(), initial_file.size());
  std::vector<wchar_t> file_title(static_cast<size_t>(max_file) + 1, L'\0');

  // The structure only borrows pointers into the locals above, so they must live until the dialog
  // returns.
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = OwnerWindow(request.owner);
  ofn.hInstance = GetModuleHandleW(nullptr);
  ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  // With no custom filter, 0 selects the first filter of the list.
  ofn.nFilterIndex = 0;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(max_file);
  ofn.lpstrFileTitle = file_title.data();
  ofn.nMaxFileTitle = static_cast<DWORD>(max_file);
  ofn.lpstrInitialDir = initial_dir.empty() ? nullptr : initial_dir.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.Flags = request.flags;
  ofn.lpstrDefExt = default_ext.empty() ? nullptr : default_ext.c_str();
  if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return {};
  return UpToNul(file);
}

std::string Win32Shell::BrowseFolder(const BrowseFolderRequest& request) {
  const std::wstring prompt = win32::Widen(request.prompt);
  std::vector<wchar_t> display_name(MAX_PATH, L'\0');
  BROWSEINFOW bi{};
  bi.hwndOwner = OwnerWindow(request.owner);
  bi.pidlRoot = nullptr;  // the desktop
  bi.pszDisplayName = display_name.data();
  bi.lpszTitle = prompt.c_str();
  bi.ulFlags = request.flags;
  PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&bi);
  if (list == nullptr) return {};
  std::vector<wchar_t> path(MAX_PATH, L'\0');
  const BOOL ok = SHGetPathFromIDListW(list, path.data());
  // The caller owns the returned list, so it is freed before the result is checked and both
  // outcomes release it.
  CoTaskMemFree(list);
  // Items outside the file system, such as virtual folders, have no path and end here.
  if (!ok) return {};
  return UpToNul(path);
}

}  // namespace rw
