#pragma once
// A model of Windows' protected machine locations and elevated processes,
// so that programs' routes for "no rights here, ask an elevated helper" can
// be run and tested the same whoever runs them (root included). It is not a
// security boundary: a real installation's files are protected by the file
// system's permissions.
//
// Protected roots are folders and registry keys named in the platform's
// store (a per-machine installation folder, the installer cache, the class
// registrations, the network configuration); the installer stand-in and
// tests set them, and there are none by default. A change under one
// (create, write, rename, delete, attributes, registry writes) from a
// process that is not elevated fails with ERROR_ACCESS_DENIED.
//
// A process is elevated when the platform started it so (ShellExecuteExW of
// a program whose manifest asks for administrator rights, with the
// desktop's consent); its children inherit the mark.

#include <kernel/base.h>
#include <kernel/handles.h>

#include <functional>
#include <string>
#include <vector>

// True for an elevated process, and for root, unless a test fixes the answer.
BOOL IsUserAnAdmin();

// Group identifiers, for the token-membership test: only the built-in
// administrators group is known.
struct SID_IDENTIFIER_AUTHORITY {
  BYTE Value[6];
};
typedef SID_IDENTIFIER_AUTHORITY* PSID_IDENTIFIER_AUTHORITY;
typedef void* PSID;
#define SECURITY_NT_AUTHORITY \
  {                           \
    { 0, 0, 0, 0, 0, 5 }      \
  }
#define SECURITY_BUILTIN_DOMAIN_RID 0x00000020u
#define DOMAIN_ALIAS_RID_ADMINS 0x00000220u

BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE subAuthorityCount, DWORD sub0, DWORD sub1,
                              DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6, DWORD sub7, PSID* sid);
void* FreeSid(PSID sid);
// With no token, the calling process's: a member of the administrators
// group exactly when IsUserAnAdmin says so.
BOOL CheckTokenMembership(HANDLE token, PSID sid, BOOL* isMember);

namespace win {

// The roots, kept in the per-user data folder's "protected-roots" file so
// that every process of the user sees them: one line each, "folder <path>"
// or "key <HKEY_...\path>".
void setProtectedRoots(const std::vector<std::string>& folders, const std::vector<std::wstring>& keys);
void clearProtectedRoots();
// Ends this module's watch on the roots file's folder, the next change
// looking at the file and watching it again. A watch still there when the
// process ends holds its exit for the kernel's grace period (several
// milliseconds); ended a little earlier, that wait happens meanwhile.
void endProtectedRootsWatch();

bool isProcessElevated();
// Whether a change at the path (POSIX form) would be refused here.
bool isProtectedFolderChange(const std::string& path);
// For the file functions: true, with ERROR_ACCESS_DENIED as the last
// error, when a change at the path (relative to the current folder or
// absolute) is refused.
bool refuseProtectedChange(const std::string& path);
// Either path protected: the roots read once for both.
bool refuseProtectedChange(const std::string& first, const std::string& second);
// Whether a change of the key (root name and path) would be refused here.
bool isProtectedKeyChange(const std::wstring& keyPath);

// The desktop's consent to start a program elevated: true to allow. None
// installed: refused (a session without a person cannot consent).
typedef std::function<bool(const std::string& program)> ConsentPrompt;
ConsentPrompt setConsentPrompt(ConsentPrompt prompt);
bool askConsent(const std::string& program);

// IsUserAnAdmin's and the token-membership test's answer: -1 as the
// process is, 0 never, 1 always.
void fixAdminAnswer(int answer);

// The environment variable that marks an elevated child.
extern const char* const kElevatedVariable;

}  // namespace win
