#pragma once
// The class registrations of in-process servers, as a library's
// DllRegisterServer and DllUnregisterServer keep them: a class under
// HKEY_CLASSES_ROOT\CLSID\{class}, its InprocServer32 default value naming
// the library. The 32-bit view is HKEY_CLASSES_ROOT\WOW6432Node\CLSID.
// Writes under a protected key fail with the registry's error, so a process
// without the rights gets E_ACCESSDENIED (0x80070005).

#include <kernel/base.h>
#include <kernel/hresult.h>

#include <string>

namespace win {

// "HKEY_CLASSES_ROOT\CLSID" or its 32-bit view, as the protected roots name it.
std::wstring classRegistrationsKey(bool view32);
// The class (text form with braces) served by the library; replaces an
// earlier entry of the class.
HRESULT registerInprocServer(const std::wstring& classId, const std::wstring& libraryPath, bool view32);
// S_OK also when the class was not registered.
HRESULT unregisterInprocServer(const std::wstring& classId, bool view32);
// Whether any class of the view names the library as its server (the path
// compared with "\" and "/" alike, letter case ignored).
bool isInprocServerRegistered(const std::wstring& libraryPath, bool view32);

}  // namespace win
