/*
 * Answers Windows account questions from the system's user database: the name of the user running
 * the process, the SID of a named account, and a SID's text form. LookupAccountNameW builds a
 * 16-byte SID around the uid, in the layout that ConvertSidToStringSidW reads back. Size
 * parameters work both ways, capacity in and length or needed size out. Failures return FALSE with
 * the last error set.
 */
#include <kernel/accounts.h>
#include <kernel/errors.h>
#include <kernel/formatmessage.h>
#include <kernel/utf8.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

const wchar_t kUnixUsers[] = L"Unix User";

// On success the size becomes the length without the terminating zero, otherwise the size needed
// with it: for "Unix User" 9 or 10.
bool copyOut(const std::wstring& text, LPWSTR buffer, LPDWORD size) {
  const DWORD needed = static_cast<DWORD>(text.size() + 1);
  const bool fits = buffer != nullptr && *size >= needed;
  if (fits) std::wmemcpy(buffer, text.c_str(), needed);
  *size = fits ? needed - 1 : needed;
  return fits;
}

bool uidOf(const std::string& name, uid_t& uid) {
  std::vector<char> scratch(16384);
  passwd entry{};
  passwd* found = nullptr;
  // An unknown name gives 0 with a null result, so both are tested.
  if (getpwnam_r(name.c_str(), &entry, scratch.data(), scratch.size(), &found) != 0 || found == nullptr) return false;
  uid = found->pw_uid;
  return true;
}

}  // namespace

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
  if (size == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<char> scratch(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(::getuid(), &entry, scratch.data(), scratch.size(), &found) != 0 || found == nullptr) {
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
  }
  // pw_name points into the scratch buffer, which must still be alive here.
  const std::wstring name = win::fromUtf8(found->pw_name);
  // GetUserNameW counts the terminating zero in what it gives back.
  const DWORD needed = static_cast<DWORD>(name.size() + 1);
  if (buffer == nullptr || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::wmemcpy(buffer, name.c_str(), needed);
  *size = needed;
  return TRUE;
}

BOOL LookupAccountNameW(LPCWSTR systemName, LPCWSTR accountName, PSID sid, LPDWORD sidSize, LPWSTR domainName,
                        LPDWORD domainSize, PSID_NAME_USE use) {
  if (accountName == nullptr || sidSize == nullptr || domainSize == nullptr ||
      (systemName != nullptr && *systemName != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uid_t uid = 0;
  if (!uidOf(win::toUtf8(std::wstring(accountName)), uid)) {
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
  }
  const DWORD needed = 16;  // revision, count, authority, two sub-authorities
  // Compared before the caller's capacity is overwritten with the needed size.
  const bool sidFits = sid != nullptr && *sidSize >= needed;
  *sidSize = needed;
  // Run even when the SID does not fit, so that one call with null buffers reports both sizes, 16
  // and 10.
  const bool domainFits = copyOut(kUnixUsers, domainName, domainSize);
  if (!sidFits || !domainFits) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  BYTE* bytes = static_cast<BYTE*>(sid);
  // Revision 1, two sub-authorities, and authority 22 as six bytes, highest first. Uid 1000 thus
  // reads S-1-22-1-1000.
  const BYTE header[8] = {1, 2, 0, 0, 0, 0, 0, 22};
  const DWORD subs[2] = {1, static_cast<DWORD>(uid)};
  std::memcpy(bytes, header, sizeof header);
  std::memcpy(bytes + 8, subs, sizeof subs);
  if (use != nullptr) *use = SidTypeUser;
  return TRUE;
}

BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* text) {
  if (sid == nullptr || text == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const BYTE* bytes = static_cast<const BYTE*>(sid);
  unsigned long long authority = 0;
  for (int i = 2; i < 8; ++i) authority = (authority << 8) | bytes[i];
  std::wstring out = L"S-" + std::to_wstring(bytes[0]) + L"-" + std::to_wstring(authority);
  for (BYTE i = 0; i < bytes[1]; ++i) {
    DWORD sub = 0;
    // Sub-authorities are in the machine's byte order, unlike the authority, and are copied
    // because the SID may be unaligned.
    std::memcpy(&sub, bytes + 8 + 4 * i, sizeof sub);
    out += L"-" + std::to_wstring(sub);
  }
  // The text passes to the caller, who releases it with LocalFree.
  auto* memory = static_cast<wchar_t*>(LocalAlloc(0, (out.size() + 1) * sizeof(wchar_t)));
  if (memory == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  std::wmemcpy(memory, out.c_str(), out.size() + 1);
  *text = memory;
  return TRUE;
}
