#pragma once
// Kernel object handles within the process: events and the objects of
// started processes, with the wait functions over any mix of them.

#include <kernel/base.h>

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
// ACE stands in for these two on systems without them (as int and 0) when
// its headers come first; the Win32 meaning is the one the system's code
// takes. ACE headers read later keep their own stand-in for their own
// declarations, as their library was built with it.
#ifdef LPSECURITY_ATTRIBUTES
#undef LPSECURITY_ATTRIBUTES
#endif
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
#ifdef MAXIMUM_WAIT_OBJECTS
#undef MAXIMUM_WAIT_OBJECTS
#endif

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#undef MAXIMUM_WAIT_OBJECTS  // ACE's placeholder off Windows
#define MAXIMUM_WAIT_OBJECTS 64

BOOL CloseHandle(HANDLE handle);

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// Events. A name makes the event shared by that name within the process.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
