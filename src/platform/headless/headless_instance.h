#pragma once
// The previous-instance test and the library probe for tests: a test says whether another
// copy "runs" and which libraries are "missing"; every probe is recorded.
#include <set>
#include <string>
#include <vector>

#include "platform/instance.h"

namespace rw {

class HeadlessInstance : public Instance {
 public:
  bool PreviousInstance() override;
  void ReleaseInstance() override { ++releases; }
  bool LibraryLoads(const std::string& file_name) override;

  // --- For tests ---
  bool another_copy_running = false;
  // File names that do not load (compared ignoring letter case).
  std::set<std::string> missing_libraries;
  // Every probed file name, in order.
  std::vector<std::string> probed;
  int instance_checks = 0;
  int releases = 0;
};

}  // namespace rw
