// The few Windows services the frame calls: Windows' own in the Windows build
// (windows_win32.cpp); elsewhere stand-ins (windows.cpp), where window enumeration answers from
// the host (functions it exports), as Windows would answer from the desktop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#if defined(_WIN32)
#include "xlcall.h"  // <windows.h>, as Excel's interface includes it
typedef DWORD THREADID;
#else
typedef void* HWND;
typedef intptr_t LPARAM;
typedef int (*WNDENUMPROC)(HWND, LPARAM);
typedef unsigned long THREADID;
#endif

// What a host exports so that the add-in can see its windows.
extern "C" {
typedef int (*HostEnumThreadWindowsFn)(THREADID thread, WNDENUMPROC proc, LPARAM lparam);
typedef int (*HostGetWindowTextFn)(HWND window, char* buffer, int size);
}

namespace win {
constexpr unsigned long LOCALE_US_ENGLISH = 1033;

THREADID current_thread_id();
int EnumThreadWindows(THREADID thread, WNDENUMPROC proc, LPARAM lparam);
int GetClassNameA(HWND window, char* buffer, int size);
int GetWindowTextA(HWND window, char* buffer, int size);
// Returns 2 when equal (CSTR_EQUAL), 1 less, 3 greater; ignores case when asked.
int CompareStringA(unsigned long locale, bool ignore_case, const char* a, int len_a, const char* b, int len_b);
// Full path of the shared library that holds this code, in UTF-16 as the system gives it.
std::u16string module_file_name();
bool file_exists(const std::u16string& path);
// Appends ";" and the folder to PATH when PATH is not empty, so that Windows finds DLLs beside
// the add-in; the outcome goes to the error stream. PATH is left alone on Linux.
void append_folder_to_path(const std::u16string& folder);
// Silent unless a debugger listens (see debug_output.h).
void OutputDebugStringA(const char* text);
// Fills the buffer from the system's random source (BCryptGenRandom on Windows, the kernel's
// getrandom here), which differs between processes; false when the source fails.
bool system_random(void* buffer, std::size_t size);
}  // namespace win
