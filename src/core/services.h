#pragma once
// The platform services one program run uses. The backend (win32 or headless) owns them;
// the program only holds references. Services that a backend does not offer yet are null.
namespace rw {

class Clock;
class FileSystem;
class UiBackend;
class Desktop;
class ImageFiles;
class Sound;
class Shell;
class MouseButtons;
class SystemInfo;
class Instance;

struct Services {
  Clock* clock = nullptr;
  FileSystem* fs = nullptr;
  UiBackend* ui = nullptr;
  Desktop* desktop = nullptr;
  ImageFiles* images = nullptr;
  Sound* sound = nullptr;
  Shell* shell = nullptr;
  MouseButtons* mouse = nullptr;
  SystemInfo* system_info = nullptr;
  Instance* instance = nullptr;
};

}  // namespace rw
