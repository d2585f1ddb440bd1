#pragma once
// A fault plan for tests of programs that must survive a failed or
// interrupted change of their files: the n-th file change of this process
// (counted from 1 since the plan was set) fails with a chosen Windows
// error, or ends the process there as kill -9 would. The changes counted
// are the file layer's: a file created or opened for writing, a write, a
// rename, a deletion, a folder made or removed, an attribute change. A
// change refused before it starts (a missing file to delete) is none.
//
// A plan is set in the process (the functions below) or given to it, and
// so to the programs it starts, in the environment variable
// QUENBY_FILE_FAULT: "<n>:<error>" or "<n>:kill", optionally preceded by
// "<program>=" to hold only for the program of that file name; or
// "<n>:killparent": at the n-th change the process that started this one is
// ended as kill -9 would, and this one goes on with the change (a helper
// whose client dies while it works; nothing when it has ended already). When the
// variable QUENBY_FILE_CHANGES names a file (with the same optional prefix),
// the process keeps its count of changes there (written past the file
// layer, uncounted).

#include <kernel/base.h>

namespace win {

void planFileFault(long nth, DWORD error);
void planFileKill(long nth);
// No plan; the count starts again from 0.
void clearFileFaultPlan();
// The changes counted since the plan was set (or cleared).
long fileChangesCounted();
// Whether the planned failure has happened.
bool fileFaultFired();

// For the file functions, at the start of a change: false, with the
// planned error as the last error, when this change is the one to fail.
bool countFileChange();

}  // namespace win
