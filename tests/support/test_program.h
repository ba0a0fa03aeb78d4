#pragma once
// A Program on the headless backend, fresh for each test: virtual clock, scripted forms
// backend and a file system in its own sandbox folder (program folder C:\Ratewright).
//
//   TestProgram t;
//   t.SetNow(2024, 3, 5, 7, 8, 9);
//   DebugLog(t.prog, "Hello ", 0);
//   EXPECT_EQ(t.DebugText(), "2024/03/05 07:08:09 Hello \r\n");
#include <string>

#include "core/program.h"
#include "toolkit/headless/headless_platform.h"

namespace rw {

struct TestProgram {
  TestProgram();

  HeadlessClock& clock() { return platform.clock; }
  HeadlessFileSystem& fs() { return platform.fs; }
  HeadlessUi& ui() { return platform.ui; }

  // Sets the local date-time the program sees.
  void SetNow(int year, int month, int day, int hour, int minute, int second);
  // The bytes of a file (the headless narrow code page is UTF-8). A missing file fails the
  // test and reads as "".
  std::string ReadFile(const std::string& windows_path);
  // The contents of debug.txt in the program folder; "" when nothing has been logged yet.
  std::string DebugText();

  // Declared first: the platform must outlive the program and its forms.
  HeadlessPlatform platform;
  Program prog;
};

}  // namespace rw
