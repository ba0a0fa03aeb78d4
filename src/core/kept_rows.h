#pragma once
// Record rows that could not be written yet (the record file locked by another program or
// read-only, the disk full, the folder gone), kept in memory in the order they were measured
// until their file can be written again.
#include <cstddef>
#include <deque>
#include <string>

namespace rw {

// One row as it would have been written: where it belongs, the header its file gets when it is
// new, and the row's text (without its line break).
struct KeptRecordRow {
  std::string save_folder;  // SaveFolder when the row was measured
  std::string path;         // its record file
  bool csv = false;
  std::string text;
};

// At most this many rows are kept in memory: more than three days of a capture every minute,
// three weeks at the default six minutes. Past it the kept rows go to a file of their own (in
// the data folder, or a fallback of it); only when even that cannot be written is the oldest
// row given up. Both are said in the text log and the debug log.
inline constexpr size_t kMaxKeptRecordRows = 5000;

struct KeptRecordRows {
  std::deque<KeptRecordRow> rows;
  // Rows of the present outage written to their files so far.
  int written = 0;
  // The closing has dealt with the kept rows: a row kept after it is saved at once.
  bool closed = false;
};

}  // namespace rw
