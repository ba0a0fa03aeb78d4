// democonfig.exe FOLDER [--force]: writes the demonstration settings into FOLDER\RW2MConfig.ini
// (the folder of ratewright.exe) when that folder has none yet, with the program's own writer.
// The run command calls it so that a first run measures at once, without the first-start
// questions.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "demo_config.h"
#include "config/paths.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/utf.h"

namespace {

std::string Utf8(const wchar_t* text) {
  std::u16string units;
  for (; *text != L'\0'; ++text) units.push_back(static_cast<char16_t>(*text));
  return rw::Utf16ToUtf8(units);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring folder_arg;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--force") {
      force = true;
    } else if (folder_arg.empty() && !a.empty() && a[0] != L'-') {
      folder_arg = a;
    } else {
      folder_arg.clear();
      break;
    }
  }
  if (folder_arg.empty()) {
    std::fputs("usage: democonfig.exe FOLDER [--force]\n"
               "Writes FOLDER\\RW2MConfig.ini with the demonstration settings (full-screen\n"
               "areas, a capture every minute, logging at once, money watched, records in\n"
               "FOLDER) unless the folder has one already (--force: replace it).\n",
               stderr);
    return 2;
  }
  try {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder_arg, error);
    const std::string folder = Utf8((error ? std::filesystem::path(folder_arg) : absolute)
                                        .lexically_normal()
                                        .native()
                                        .c_str());
    // Without a trailing backslash, as the program folder is written.
    std::string program_folder = folder;
    while (program_folder.size() > 3 && program_folder.back() == '\\') program_folder.pop_back();

    rw::Win32FileSystem fs;
    if (!fs.FolderExists(program_folder)) {
      std::fprintf(stderr, "democonfig: no folder %s\n", program_folder.c_str());
      return 1;
    }
    const std::string path = rw::JoinPath(program_folder, "RW2MConfig.ini");
    if (fs.FileExists(path) && !force) {
      std::printf("%s exists: left as it is\n", path.c_str());
      return 0;
    }
    const std::string failure = rw::WriteConfigFile(fs, program_folder);
    if (!failure.empty()) {
      std::fprintf(stderr, "democonfig: %s\n", failure.c_str());
      return 1;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "democonfig: %s\n", e.what());
    return 1;
  }
}
