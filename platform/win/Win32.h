#pragma once
// The Windows API for the platform's Windows sources, without the macros that would clash
// with names of our own (min, max) and without the parts nobody here uses.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win {

// Narrow strings in the platform's interface are in the encoding the C runtime's narrow file
// functions take (the ANSI code page); the Windows API itself is called with UTF-16.
std::wstring Widen(std::string_view text, UINT codePage = CP_ACP);
std::string Narrow(std::wstring_view text, UINT codePage = CP_ACP);

// A path for the C runtime's narrow file functions: in the ANSI code page, or the path's
// short form where the code page cannot spell it.
std::string NarrowPath(const std::wstring& path);

// The folder of the running program's .exe, without a trailing backslash.
std::wstring ProgramFolder();

}  // namespace platform::win
