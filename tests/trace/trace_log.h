#pragma once
// The trace of a session: after every step, what the program shows and writes, as named
// fields. A state field (a caption, a file's size and hash, a graph sample) keeps its value
// until it changes; an event field (log lines appended, a message box, a sound) belongs to the
// one step that made it.
//
// On disk a trace is text, one line per item, and holds only what changed:
//   @ 12 run 61000            step 12 and what it did
//   = main.lblEndExp 1,234    a state field's new value
//   - wage.lblWageExp         a state field gone
//   + log+ 12/21 03:15 ...    an event of this step
// Values are escaped (\\, \r, \n, \t, other control bytes as \xNN), so each is one line.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rw {

using TraceFields = std::map<std::string, std::string>;

struct TraceStep {
  std::string action;
  TraceFields state;                                        // every state field after it
  std::vector<std::pair<std::string, std::string>> events;  // in the order they came
};

// Writes steps as changes against the previous step's state.
class TraceWriter {
 public:
  void Add(const TraceStep& step);
  const std::string& text() const { return text_; }

 private:
  TraceFields last_;
  size_t steps_ = 0;
  std::string text_;
};

// Reads a written trace back into whole steps. Returns false (with a reason) when the text is
// not a trace.
bool ReadTrace(const std::string& text, std::vector<TraceStep>& steps, std::string& error);

// Where a session's steps first differ from the expected ones: the step, its action and, for
// each differing field (at most `limit`), the expected and actual values. Empty when equal.
std::string CompareTraces(const std::vector<TraceStep>& expected,
                          const std::vector<TraceStep>& actual, size_t limit = 12);

std::string EscapeTraceValue(const std::string& v);
std::string UnescapeTraceValue(const std::string& v);

// A 64-bit FNV-1a hash as 16 hex digits.
std::string HashText(const std::string& bytes);
std::string HashWords(const std::vector<uint32_t>& words);

}  // namespace rw
