#pragma once
// A window of the system as the platform services take it: an opaque handle (the HWND on
// Windows). The forms toolkit hands out its windows' handles (Form::NativeWindow), so that no
// service needs to know the toolkit's types.
#include <cstdint>

namespace rw {

// An opaque top-level window; 0 means none.
using WindowHandle = uintptr_t;

}  // namespace rw
