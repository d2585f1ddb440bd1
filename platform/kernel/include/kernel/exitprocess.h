#pragma once
// Windows exit codes are 32 bits; a process's status here keeps 8. A
// program of this platform that ends with ExitProcess leaves its whole code
// for a parent that started it with CreateProcessW, whose GetExitCodeProcess
// reads it; a shell sees the low byte.

#include <kernel/base.h>

// Ends the program as returning from main does.
[[noreturn]] void ExitProcess(UINT exitCode);

namespace win {

// The environment variable naming the file that carries the whole code.
extern const char* const kExitCodeFileVariable;

}  // namespace win
