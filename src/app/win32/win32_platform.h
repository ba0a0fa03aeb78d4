#pragma once
// The real backends of one program run, for main() and the Win32 tests. Members are built in
// order on the UI thread; the forms backend comes before the services that use it.
#include "core/services.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_image_files.h"
#include "platform/win32/win32_instance.h"
#include "platform/win32/win32_mouse_buttons.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_sound.h"
#include "platform/win32/win32_system_info.h"
#include "toolkit/win32/win32_ui.h"

namespace rw {

struct Win32Platform {
  Win32Clock clock;
  Win32FileSystem fs;
  Win32Ui ui{clock};
  Win32Desktop desktop;
  Win32ImageFiles images{fs};
  Win32Sound sound;
  Win32Shell shell;
  Win32MouseButtons mouse{ui};
  Win32SystemInfo system_info;
  Win32Instance instance;

  Services services() {
    Services s;
    s.clock = &clock;
    s.fs = &fs;
    s.ui = &ui;
    s.desktop = &desktop;
    s.images = &images;
    s.sound = &sound;
    s.shell = &shell;
    s.mouse = &mouse;
    s.system_info = &system_info;
    s.instance = &instance;
    return s;
  }
};

}  // namespace rw
