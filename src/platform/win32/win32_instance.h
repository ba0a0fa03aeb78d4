#pragma once
// One copy per user session, told by a named mutex that the first copy creates and holds until
// it ends; and the library probe with LoadLibraryW / FreeLibrary.
#include <string>

#include "platform/instance.h"

namespace rw {

// The mutex every copy of the program claims.
inline constexpr char kProgramMutexName[] = "Local\\Ratewright.Program.SingleInstance";

class Win32Instance : public Instance {
 public:
  // Tests give a mutex name of their own, so that test programs running side by side do not
  // see one another.
  explicit Win32Instance(std::string mutex_name = kProgramMutexName);
  ~Win32Instance() override;
  Win32Instance(const Win32Instance&) = delete;
  Win32Instance& operator=(const Win32Instance&) = delete;

  bool PreviousInstance() override;
  void ReleaseInstance() override;
  bool LibraryLoads(const std::string& file_name) override;

 private:
  std::string mutex_name_;
  void* mutex_ = nullptr;  // HANDLE, held until destruction
  bool checked_ = false;
  bool previous_ = false;
};

}  // namespace rw
