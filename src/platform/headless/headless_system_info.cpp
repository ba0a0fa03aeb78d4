/*
 * Answers queries from two maps keyed by the exact query text, looking for a failure before rows;
 * the query is logged first, so failed ones are listed too.
 */
#include "platform/headless/headless_system_info.h"

#include <utility>

#include "platform/error.h"

namespace rw {

std::vector<WmiObject> HeadlessSystemInfo::Query(const std::string& wql) {
  queries.push_back(wql);
  if (const auto f = failures_.find(wql); f != failures_.end())
    Raise(f->second.code, f->second.description);
  const auto it = rows_.find(wql);
  return it == rows_.end() ? std::vector<WmiObject>{} : it->second;
}

MemoryStatus HeadlessSystemInfo::Memory() {
  if (memory_fails_) Raise(kErrInvalidCall, "The memory status cannot be read");
  return memory;
}

void HeadlessSystemInfo::SetRows(const std::string& wql, std::vector<WmiObject> rows) {
  // Without this, an earlier FailQuery for the same text would still hide the new rows.
  failures_.erase(wql);
  rows_[wql] = std::move(rows);
}

void HeadlessSystemInfo::FailQuery(const std::string& wql, int code,
                                   const std::string& description) {
  // Rows already set for this text stay stored but hidden, as Query looks at failures first.
  failures_[wql] = Failure{code, description};
}

}  // namespace rw
