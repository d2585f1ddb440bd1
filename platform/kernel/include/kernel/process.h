#pragma once
// Processes: started from an argument vector (never through a shell), with
// a suspended start that runs nothing until the main thread is resumed, and
// an exit watcher that signals the process handle when the program ends.

#include <kernel/base.h>
#include <kernel/handles.h>

#include <functional>

struct STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
typedef STARTUPINFOW* LPSTARTUPINFOW;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

#define DEBUG_PROCESS 0x00000001u
#define DETACHED_PROCESS 0x00000008u
#define CREATE_SUSPENDED 0x00000004u
#define CREATE_NEW_CONSOLE 0x00000010u
#define CREATE_UNICODE_ENVIRONMENT 0x00000400u
#define CREATE_NO_WINDOW 0x08000000u
#define STILL_ACTIVE 259u
#define ERROR_BAD_EXE_FORMAT 193L
#define ERROR_DIRECTORY 267L

// The application name is a path (or a program name found on PATH). With a
// command line, the program receives it split by the argument rules of
// kernel/cmdline.h; without one, its only argument is the application name.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation);
// Resuming a suspended process is what actually starts the program.
DWORD ResumeThread(HANDLE thread);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
DWORD GetProcessId(HANDLE process);
DWORD GetCurrentProcessId();
// Programs here have no input queue to watch: the real probe reports the
// process ready at once. Tests install a probe of their own.
DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds);

namespace win {

typedef std::function<DWORD(HANDLE process, DWORD milliseconds)> InputIdleProbe;
// Installs the probe behind WaitForInputIdle (an empty one restores the
// real probe); returns the previous one.
InputIdleProbe setInputIdleProbe(InputIdleProbe probe);

// A write to a pipe or socket whose reader is gone fails with EPIPE instead
// of ending the whole program. Every program of ours that writes to one
// calls this first, before any thread starts; the programs CreateProcessW
// starts get the default handling back.
void ignoreBrokenPipes();

}  // namespace win
