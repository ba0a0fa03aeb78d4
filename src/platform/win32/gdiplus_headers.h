#pragma once
// The one way the win32/ files pull in GDI+: <gdiplus.h> wants <windows.h> (with the settings
// of windows_headers.h) and the COM declarations before it, and, with MSVC, min and max in its
// own namespace, as NOMINMAX takes away the macros it was written for.
#include "platform/win32/windows_headers.h"
// Only after <windows.h>: the COM declarations would include it without those settings.
#include <objbase.h>
#ifdef _MSC_VER
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#endif
#include <gdiplus.h>
