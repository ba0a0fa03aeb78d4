/*
 * Makes a uniquely named folder under the system's temporary folder for each HeadlessPlatform and
 * deletes it with everything in it when the object goes.
 */
#include "toolkit/headless/headless_platform.h"

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <system_error>

namespace rw {

namespace {

// A new, empty folder under the system's temporary folder.
std::filesystem::path MakeSandbox() {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string name = "rw-headless-" + std::to_string(random()) + "-" +
                             std::to_string(stamp) + "-" + std::to_string(counter++);
    // A name already taken makes create_directory return false without an error, so the loop tries
    // another name.
    std::error_code ec;
    if (std::filesystem::create_directory(base / name, ec)) return base / name;
    if (attempt > 100) throw std::filesystem::filesystem_error("no sandbox folder", base / name, ec);
  }
}

}  // namespace

// Members initialise in declaration order: ui needs clock, and fs needs sandbox, already made.
HeadlessPlatform::HeadlessPlatform() : sandbox(MakeSandbox()), ui(clock), fs(sandbox) {}

HeadlessPlatform::~HeadlessPlatform() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(sandbox, ec);
}

}  // namespace rw
