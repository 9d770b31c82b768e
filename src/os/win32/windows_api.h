#pragma once

// The one way the Windows layers include the Windows API: Unicode functions, Windows 10's
// declarations, and without the min and max macros that clash with the standard library.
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

#include <windows.h>
