#pragma once
// The one place the Win32 side pulls in <windows.h>, with the settings every win32/ file
// shares: the wide (W) APIs, Windows 10 declarations, and no min/max macros.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#ifndef WINVER
#define WINVER 0x0A00
#endif
#include <windows.h>

// These names are members of FileSystem; the ANSI/wide macros would rename them. The code here
// always calls the W functions by their full names.
#undef CopyFile
#undef DeleteFile
#undef ReplaceFile
