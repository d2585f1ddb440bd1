#pragma once
// Asking the system to log off, shut down or restart. Nothing is carried
// out here: the requests are recorded, for a program that offers a restart
// and for its tests.

#include <kernel/base.h>

#include <vector>

#define EWX_LOGOFF 0x00000000u
#define EWX_SHUTDOWN 0x00000001u
#define EWX_REBOOT 0x00000002u
#define EWX_FORCE 0x00000004u
#define EWX_POWEROFF 0x00000008u

#define SHTDN_REASON_FLAG_PLANNED 0x80000000u
#define SHTDN_REASON_MAJOR_SOFTWARE 0x00030000u
#define SHTDN_REASON_MINOR_INSTALLATION 0x00000002u

// Records the request and answers TRUE.
BOOL ExitWindowsEx(UINT flags, DWORD reason);

namespace win {

struct ExitWindowsRequest {
  UINT flags;
  DWORD reason;
};
// The requests made so far, oldest first, and forgets them.
std::vector<ExitWindowsRequest> takeExitWindowsRequests();

}  // namespace win
