#pragma once
// A headless Program with the services the start and the launchers use: the previous-instance
// test and library probe, the shell, and a desktop that only records the busy pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program.h"
#include "platform/desktop.h"
#include "platform/headless/headless_instance.h"
#include "platform/headless/headless_shell.h"
#include "support/test_program.h"

namespace rw {

// Records the pointer; there are no windows on it.
class PointerDesktop : public Desktop {
 public:
  WindowHandle FindTopWindow(const std::string&) override { return 0; }
  WindowHandle ForegroundWindow() override { return 0; }
  std::optional<ScreenRect> WindowRect(WindowHandle) override { return std::nullopt; }
  std::optional<ScreenRect> ClientRect(WindowHandle) override { return std::nullopt; }
  std::optional<ScreenRect> VisibleFrame(WindowHandle) override { return std::nullopt; }
  bool IsMinimized(WindowHandle) override { return false; }
  ScreenRect VirtualScreen() override { return {0, 0, 1280, 1024}; }
  ScreenRect WorkArea(const ScreenRect&) override { return {0, 0, 1280, 1024}; }
  Image GrabScreen() override { return {}; }
  Image GrabScreenRect(const ScreenRect&) override { return {}; }
  Image GrabWindow(WindowHandle, bool, int32_t, int32_t, int32_t, int32_t) override { return {}; }
  void SetBusyCursor(bool busy) override {
    busy_now = busy;
    changes.push_back(busy);
  }

  bool busy_now = false;
  std::vector<bool> changes;
};

struct LifeProgram {
  LifeProgram() {
    shell.SetFailureHook([](const std::string& message) { ADD_FAILURE() << message; });
    t.prog.sys.instance = &instance;
    t.prog.sys.shell = &shell;
    t.prog.sys.desktop = &desktop;
  }

  Program& prog() { return t.prog; }
  HeadlessUi& ui() { return t.ui(); }
  HeadlessFileSystem& fs() { return t.fs(); }

  // The messages of the debug log without their time stamps, in order. A message of several
  // lines is one entry (only its first line carries a stamp).
  std::vector<std::string> LogEntries() {
    std::vector<std::string> out;
    const std::string text = t.DebugText();
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find("\r\n", pos);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(pos, end - pos);
      // "yyyy/mm/dd hh:mm:ss " is 20 characters.
      const bool stamped = line.size() >= 20 && line[4] == '/' && line[7] == '/' &&
                           line[13] == ':' && line[16] == ':' && line[19] == ' ';
      if (stamped || out.empty()) {
        out.push_back(stamped ? line.substr(20) : line);
      } else {
        out.back() += "\r\n" + line;
      }
      pos = end + 2;
    }
    return out;
  }

  // The entries before the operating-information report that closes every run's log; the
  // report must be the last entry.
  std::vector<std::string> LogEntriesBeforeReport() {
    std::vector<std::string> e = LogEntries();
    if (e.empty() || e.back().rfind("OperatingInformation\r\n", 0) != 0) {
      ADD_FAILURE() << "the log does not end with the operating information";
      return e;
    }
    e.pop_back();
    return e;
  }

  // Declared first: they must outlive the program.
  HeadlessInstance instance;
  HeadlessShell shell;
  PointerDesktop desktop;
  TestProgram t;
};

}  // namespace rw
