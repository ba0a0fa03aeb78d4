/*
 * Stores a session's steps as a line-based text trace, reads such a trace back and compares two of
 * them. TraceWriter writes a step's action, the state fields that changed since the previous step,
 * and the step's events; ReadTrace replays those changes to rebuild each step's full state. Both
 * sides rely on the same escaping, which keeps an item on one line and a key free of blanks.
 * CompareTraces then describes the first step that differs. The hash functions condense bytes or
 * words to 16 hex digits.
 */
#include "trace_log.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace rw {

// Doubling the backslash itself is what makes the escaping reversible: a literal backslash
// followed by n becomes two backslashes and n, distinct from an escaped line feed. Bytes from 0x80
// up pass unchanged, so UTF-8 text stays readable.
std::string EscapeTraceValue(const std::string& v) {
  std::string out;
  out.reserve(v.size());
  for (const char ch : v) {
    // Where char is signed, bytes from 0x80 up would be negative and fall into the control
    // character branch.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      // Two digits always, as the reader takes exactly two: 0x1B becomes \x1B.
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out;
}

std::string UnescapeTraceValue(const std::string& v) {
  std::string out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (v[i] != '\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    const char n = v[++i];
    if (n == 'r') {
      out += '\r';
    } else if (n == 'n') {
      out += '\n';
    } else if (n == 't') {
      // Here i stands on the x, and both digits must lie within the text. A cut-off "\x4" goes to
      // the last branch and gives "x4"; std::stoi throws when the first character is no hex digit.
      out += '\t';
    } else if (n == 'x' && i + 2 < v.size()) {
      out += static_cast<char>(std::stoi(v.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      // Drops the backslash and keeps the character, which also turns a doubled backslash into
      // one.
      out += n;
    }
  }
  return out;
}

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

std::string Hex64(uint64_t h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

std::string HashText(const std::string& bytes) {
  uint64_t h = kFnvOffset;
  for (const char c : bytes) {
    // The cast keeps a negative char from being sign-extended, which would flip the upper 56 bits.
    // The multiplication wraps modulo 2^64.
    h ^= static_cast<unsigned char>(c);
    h *= kFnvPrime;
  }
  return Hex64(h);
}

std::string HashWords(const std::vector<uint32_t>& words) {
  uint64_t h = kFnvOffset;
  for (const uint32_t w : words) {
    // Feeds the low byte first whatever the machine's byte order, so the word 0x64636261 hashes
    // like the text "abcd".
    for (int b = 0; b < 4; ++b) {
      h ^= (w >> (8 * b)) & 0xFF;
      h *= kFnvPrime;
    }
  }
  return Hex64(h);
}

namespace {

// A field's name: escaped as a value is, and its blanks too (a blank ends the name).
std::string EscapeKey(const std::string& key) {
  std::string out;
  // Blanks are replaced after the general escaping; in the other order the backslash of \x20 would
  // itself be doubled.
  for (const char c : EscapeTraceValue(key))
    out += c == ' ' ? std::string("\\x20") : std::string(1, c);
  return out;
}

}  // namespace

// After a state {a=1, b=2}, a step with {a=1, b=3} writes just "= b 3", and one with {a=1} writes
// "- b". The first step writes all its fields, as last_ is still empty.
void TraceWriter::Add(const TraceStep& step) {
  text_ += "@ " + std::to_string(steps_++) + " " + EscapeTraceValue(step.action) + "\n";
  for (const auto& [key, value] : step.state) {
    const auto it = last_.find(key);
    if (it == last_.end() || it->second != value)
      text_ += "= " + EscapeKey(key) + " " + EscapeTraceValue(value) + "\n";
  }
  for (const auto& [key, value] : last_)
    if (!step.state.contains(key)) text_ += "- " + EscapeKey(key) + "\n";
  // Events belong to one step, so they are written in full and in order, repeats included.
  for (const auto& [key, value] : step.events)
    text_ += "+ " + EscapeKey(key) + " " + EscapeTraceValue(value) + "\n";
  // Replaced last, since both loops over the state above compare with the previous step.
  last_ = step.state;
}

// On failure error names the line, and steps holds what was read so far, its last step still
// without state. On success error is left untouched.
bool ReadTrace(const std::string& text, std::vector<TraceStep>& steps, std::string& error) {
  steps.clear();
  TraceFields state;
  std::istringstream in(text);
  std::string line;
  size_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A carriage return that belongs to a value is stored escaped, so a raw one can only be part
    // of the line ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a checkout with CR LF
    if (line.empty() || line[0] == '#') continue;
    if (line.size() < 2 || line[1] != ' ') {
      error = "line " + std::to_string(number) + " is not a trace item: " + line;
      return false;
    }
    const std::string rest = line.substr(2);
    // Only the first blank separates, so a value may contain blanks: "@ 3 click OK" gives the key
    // "3", which is not used for a step, and the action "click OK".
    const size_t blank = rest.find(' ');
    const std::string key = UnescapeTraceValue(rest.substr(0, blank));
    const std::string value =
        blank == std::string::npos ? std::string() : UnescapeTraceValue(rest.substr(blank + 1));
    if (line[0] == '@') {
      // A step's state is complete only when the next step begins, so it is filled in here; the
      // last step gets its state after the loop.
      if (!steps.empty()) steps.back().state = state;
      steps.push_back({value, {}, {}});
      continue;
    }
    if (steps.empty()) {
      error = "line " + std::to_string(number) + " comes before the first step";
      return false;
    }
    if (line[0] == '=') {
      state[key] = value;
    } else if (line[0] == '-') {
      state.erase(key);
    } else if (line[0] == '+') {
      steps.back().events.emplace_back(key, value);
    } else {
      error = "line " + std::to_string(number) + " is not a trace item: " + line;
      return false;
    }
  }
  if (!steps.empty()) steps.back().state = state;
  return true;
}

namespace {

// A value for a message: quoted, escaped, long ones cut in the middle.
std::string Shown(const std::string* v) {
  // Keeps an absent field, (none), apart from an empty one, shown as "".
  if (v == nullptr) return "(none)";
  std::string e = EscapeTraceValue(*v);
  if (e.size() > 400) e = e.substr(0, 200) + " ... " + e.substr(e.size() - 150);
  return "\"" + e + "\"";
}

// Joins the values of one key's events in their order, so a changed order within the key shows as
// a difference.
std::string Events(const std::vector<std::pair<std::string, std::string>>& events,
                   const std::string& key) {
  std::string joined;
  for (const auto& [k, v] : events)
    if (k == key) joined += (joined.empty() ? "" : "\n") + v;
  return joined;
}

}  // namespace

std::string CompareTraces(const std::vector<TraceStep>& expected,
                          const std::vector<TraceStep>& actual, size_t limit) {
  // Compares the common steps first; a difference in length is reported only when all of those
  // agree.
  const size_t n = std::min(expected.size(), actual.size());
  for (size_t i = 0; i < n; ++i) {
    const TraceStep& e = expected[i];
    const TraceStep& a = actual[i];
    std::ostringstream out;
    size_t differences = 0;
    auto differ = [&](const std::string& field, const std::string* ev, const std::string* av) {
      // Counts past the limit but stops writing: with a limit of 2 and three differences, two are
      // shown and the heading still says 3.
      if (differences++ < limit)
        out << "\n  " << field << "\n    expected " << Shown(ev) << "\n    actual   " << Shown(av);
    };
    if (e.action != a.action) differ("(the step's action)", &e.action, &a.action);
    // The union of both sides' keys, so a field present on one side alone is found too; the set
    // reports them in sorted order.
    std::set<std::string> keys;
    for (const auto& [k, v] : e.state) keys.insert(k);
    for (const auto& [k, v] : a.state) keys.insert(k);
    for (const std::string& k : keys) {
      const auto ei = e.state.find(k);
      const auto ai = a.state.find(k);
      const std::string* ev = ei == e.state.end() ? nullptr : &ei->second;
      const std::string* av = ai == a.state.end() ? nullptr : &ai->second;
      if (ev == nullptr || av == nullptr || *ev != *av) differ(k, ev, av);
    }
    std::set<std::string> event_keys;
    for (const auto& [k, v] : e.events) event_keys.insert(k);
    for (const auto& [k, v] : a.events) event_keys.insert(k);
    for (const std::string& k : event_keys) {
      const std::string ev = Events(e.events, k);
      const std::string av = Events(a.events, k);
      if (ev != av) differ(k + " (this step's)", &ev, &av);
    }
    // Comparing key by key cannot see events of different keys changing places, such as A, B
    // against B, A. Equal counts make the shared index valid, and the first mismatch is enough.
    if (e.events.size() == a.events.size() && differences == 0) {
      // Same events per key, but perhaps in another order.
      for (size_t j = 0; j < e.events.size(); ++j)
        if (e.events[j] != a.events[j]) {
          differ("(order of this step's events, item " + std::to_string(j) + ")",
                 &e.events[j].first, &a.events[j].first);
          break;
        }
    }
    if (differences > 0) {
      // The heading is built last because the number of differences is not known earlier.
      std::ostringstream head;
      head << "step " << i << " (" << EscapeTraceValue(e.action) << "): " << differences
           << " field(s) differ";
      if (differences > limit) head << ", the first " << limit << " shown";
      return head.str() + out.str();
    }
  }
  if (expected.size() != actual.size())
    return "the session has " + std::to_string(actual.size()) + " steps, the expected trace " +
           std::to_string(expected.size());
  return "";
}

}  // namespace rw
