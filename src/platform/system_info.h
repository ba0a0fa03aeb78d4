#pragma once
// What the system tells about the computer: the objects of WMI queries as plain rows, and the
// physical memory.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

// Property names compare without regard to letter case, as WMI's do.
struct PropertyNameLess {
  bool operator()(std::string_view a, std::string_view b) const {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
      const char x = Lower(a[i]), y = Lower(b[i]);
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
  using is_transparent = void;

 private:
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

// One object of a query: property name -> value as text. Numbers are plain decimal text,
// dates WMI's "yyyymmddhhmmss.ffffff+zzz", flags "True"/"False"; a property without a value
// has empty text.
using WmiObject = std::map<std::string, std::string, PropertyNameLess>;

struct MemoryStatus {
  uint32_t memory_load = 0;  // percent of physical memory in use
  uint64_t total_physical = 0;
  uint64_t available_physical = 0;  // bytes
};

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;

  // Runs a WQL query on the local computer's root\cimv2 namespace ("Select * from
  // Win32_Processor") and returns its objects. Raises RwError when the namespace cannot be
  // opened or the query fails.
  virtual std::vector<WmiObject> Query(const std::string& wql) = 0;
  // The physical memory now. Raises RwError when the system cannot tell.
  virtual MemoryStatus Memory() = 0;
};

// The text of a property, empty when the object has none.
inline std::string PropertyText(const WmiObject& object, std::string_view name) {
  const auto it = object.find(name);
  return it == object.end() ? std::string() : it->second;
}

}  // namespace rw
