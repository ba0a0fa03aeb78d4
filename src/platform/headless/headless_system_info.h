#pragma once
// System information for tests: each query answers the rows recorded for it (none when
// nothing was recorded), or fails when the test says so; the memory is a plain record.
#include <map>
#include <string>
#include <vector>

#include "platform/system_info.h"

namespace rw {

class HeadlessSystemInfo : public SystemInfo {
 public:
  std::vector<WmiObject> Query(const std::string& wql) override;
  MemoryStatus Memory() override;

  // --- For tests ---
  // The objects the query `wql` (exact text) returns from now on.
  void SetRows(const std::string& wql, std::vector<WmiObject> rows);
  // The query fails with this code and description from now on.
  void FailQuery(const std::string& wql, int code = -2147217392,
                 const std::string& description = "Invalid class");
  // Memory() fails from now on.
  void FailMemory() { memory_fails_ = true; }

  MemoryStatus memory;
  // Every query asked, in order.
  std::vector<std::string> queries;

 private:
  struct Failure {
    int code;
    std::string description;
  };
  std::map<std::string, std::vector<WmiObject>> rows_;
  std::map<std::string, Failure> failures_;
  bool memory_fails_ = false;
};

}  // namespace rw
