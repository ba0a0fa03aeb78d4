/*
 * Reads local time and the multimedia tick from the system, keeping no state.
 */
#include "platform/win32/win32_clock.h"

#include "platform/win32/windows_headers.h"

// Needs <windows.h> before it.
#include <mmsystem.h>

namespace rw {

DateTime Win32Clock::Now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return MakeDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// The 32-bit tick wraps to zero after about 49.7 days.
uint32_t Win32Clock::TickMs() { return static_cast<uint32_t>(timeGetTime()); }

}  // namespace rw
