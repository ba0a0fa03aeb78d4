#pragma once
// Everything a test needs from the headless backend in one object: a virtual clock, the forms
// backend on it, and a file system in a fresh sandbox folder that goes with the object.
// Make it before the forms of a test, so that it outlives them.
#include <filesystem>

#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_file_system.h"
#include "toolkit/headless/headless_ui.h"

namespace rw {

struct HeadlessPlatform {
  HeadlessPlatform();
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  std::filesystem::path sandbox;
  HeadlessClock clock;
  HeadlessUi ui;
  HeadlessFileSystem fs;
};

}  // namespace rw
