#pragma once
// The start and end of a program's use of Windows sockets. Sockets here are
// the system's own and need no start; the count is kept so that a program
// that ends its use without starting it is told so, as on Windows.

#include <kernel/base.h>

#define WSANOTINITIALISED 10093
#define WSAVERNOTSUPPORTED 10092
#define SOCKET_ERROR (-1)

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
};
typedef WSADATA* LPWSADATA;

// Versions 1.1 to 2.2; 0 on success, else the error.
int WSAStartup(WORD versionRequested, LPWSADATA data);
// 0, or SOCKET_ERROR when no start is outstanding.
int WSACleanup();

namespace win {

// Starts not yet ended, in the whole process.
int winsockUsers();

}  // namespace win
