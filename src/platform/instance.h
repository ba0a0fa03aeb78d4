#pragma once
// What the program asks the system about itself before any window exists: whether another
// copy already runs, and whether the system libraries it relies on can be loaded.
#include <string>

namespace rw {

class Instance {
 public:
  virtual ~Instance() = default;

  // True when another copy of the program is already running. The first call claims the
  // program for this process; the claim lasts as long as this object.
  virtual bool PreviousInstance() = 0;
  // The program has ended (its windows are gone, the process is about to go): another copy
  // may start from now on.
  virtual void ReleaseInstance() = 0;
  // True when the system library of that file name ("user32.dll") loads; it is released at
  // once.
  virtual bool LibraryLoads(const std::string& file_name) = 0;
};

}  // namespace rw
