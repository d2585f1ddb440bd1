#pragma once
// User accounts over the system's user database: the logon name of the
// process's user, an account's SID, and the SID's text form. A Unix user's
// SID is S-1-22-1-<uid>, as Linux names Unix users to Windows peers; its
// domain is "Unix User".

#include <kernel/base.h>
#include <kernel/elevation.h>

#define ERROR_NONE_MAPPED 1332L

enum SID_NAME_USE { SidTypeUser = 1 };
typedef SID_NAME_USE* PSID_NAME_USE;

// `size` in characters, the terminating zero included, in and out.
BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
// Only the local system (a null or empty system name). With buffers too
// small (or none) the sizes needed are given and the error is
// ERROR_INSUFFICIENT_BUFFER; an unknown account is ERROR_NONE_MAPPED.
BOOL LookupAccountNameW(LPCWSTR systemName, LPCWSTR accountName, PSID sid, LPDWORD sidSize, LPWSTR domainName,
                        LPDWORD domainSize, PSID_NAME_USE use);
// "S-1-..." in a text freed with LocalFree.
BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* text);
