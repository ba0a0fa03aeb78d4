/*
 * Feeds one configuration file's bytes to the program's own routines through a file system kept in
 * memory. The constructor hands that file system, a headless clock and a headless user interface
 * to a Program as its services; when a routine then reads the configuration path, the held bytes
 * come back. Other files count as missing, and folders are put to the caller's test. Writes are
 * dropped, so a routine that writes a file and reads it again still gets the first bytes or an
 * error.
 */
#include "tool_program.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "config/paths.h"
#include "core/services.h"
#include "platform/error.h"
#include "platform/file_system.h"

namespace rw {

namespace {

constexpr const char* kFolder = kToolProgramFolder;

// Compares without regard to case, as Windows does with file names, so "rw2mconfig.INI" finds the
// configuration file. The casts matter for bytes above 0x7F: as a negative char they would be
// outside what tolower accepts.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// A program folder holding nothing but, maybe, the configuration file. Writes go nowhere.
class ToolFileSystem : public FileSystem {
 public:
  ToolFileSystem(std::optional<std::string> config_bytes, NarrowToUtf8 from_narrow,
                 FolderTest folder_exists)
      : config_bytes_(std::move(config_bytes)),
        from_narrow_(std::move(from_narrow)),
        folder_exists_(std::move(folder_exists)),
        config_(JoinPath(kFolder, "RW2MConfig.ini")) {}

  std::string ProgramFolder() override { return kFolder; }
  std::string TempFolder() override { return {}; }
  std::string TempFolderShort() override { return {}; }
  bool PathExists(const std::string& path) override {
    return FileExists(path) || FolderExists(path);
  }
  bool FolderExists(const std::string& path) override {
    return SameName(path, kFolder) || (folder_exists_ && folder_exists_(path));
  }
  bool FileExists(const std::string& path) override {
    return config_bytes_ && SameName(path, config_);
  }
  void CreateFolder(const std::string&) override {}
  void CopyFile(const std::string&, const std::string&, bool) override {}
  void DeleteFile(const std::string&) override {}
  void ReplaceFile(const std::string&, const std::string&) override {}
  std::string ReadBytes(const std::string& path) override {
    // Without configuration bytes FileExists is false for the configuration path too, so the
    // reader meets a missing file and not an empty one.
    if (!FileExists(path)) Raise(kErrFileNotFound);
    return *config_bytes_;
  }
  void WriteBytes(const std::string&, std::string_view, bool) override {}
  std::string ToNarrow(std::string_view utf8) override { return std::string(utf8); }
  std::string FromNarrow(std::string_view narrow) override {
    return from_narrow_ ? from_narrow_(narrow) : std::string(narrow);
  }

 private:
  std::optional<std::string> config_bytes_;
  NarrowToUtf8 from_narrow_;
  FolderTest folder_exists_;
  std::string config_;
};

}  // namespace

ToolProgram::ToolProgram(std::optional<std::string> config_bytes, NarrowToUtf8 from_narrow,
                         FolderTest folder_exists)
    : fs_(std::make_unique<ToolFileSystem>(std::move(config_bytes), std::move(from_narrow),
                                           std::move(folder_exists))),
      ui_(clock_) {
  ui_.SetFailureHook([](const std::string&) {});
  Services services;
  services.clock = &clock_;
  services.fs = fs_.get();
  services.ui = &ui_;
  prog_ = std::make_unique<Program>(services);
}

ToolProgram::~ToolProgram() = default;

}  // namespace rw
