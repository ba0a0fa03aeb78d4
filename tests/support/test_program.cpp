/*
 * Wires a program to the headless clock, file system and user interface, leaving the other
 * services unset, and gives tests short ways to set the time and read files back.
 */
#include "support/test_program.h"

#include <gtest/gtest.h>

#include "config/data_folder.h"
#include "config/paths.h"
#include "core/services.h"
#include "platform/datetime.h"

namespace rw {

namespace {
Services HeadlessServices(HeadlessPlatform& p) {
  Services s;
  s.clock = &p.clock;
  s.fs = &p.fs;
  s.ui = &p.ui;
  return s;
}
}  // namespace

TestProgram::TestProgram() : prog(HeadlessServices(platform)) {
  // An unexpected dialog or a broken expectation fails the test instead of aborting the run.
  platform.ui.SetFailureHook([](const std::string& message) { ADD_FAILURE() << message; });
}

void TestProgram::SetNow(int year, int month, int day, int hour, int minute, int second) {
  platform.clock.SetNow(MakeDateTime(year, month, day, hour, minute, second));
}

// A missing file marks the test failed but lets it run on with an empty text, whereas DebugText
// treats a missing log as simply empty.
std::string TestProgram::ReadFile(const std::string& windows_path) {
  const auto bytes = platform.fs.FileBytes(windows_path);
  if (!bytes) {
    ADD_FAILURE() << "no file " << windows_path;
    return {};
  }
  return *bytes;
}

std::string TestProgram::DebugText() {
  return platform.fs.FileBytes(JoinPath(DataFolder(prog), "debug.txt")).value_or("");
}

}  // namespace rw
