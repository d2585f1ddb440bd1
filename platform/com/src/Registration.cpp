#include <com/registration.h>
#include <kernel/errors.h>
#include <kernel/registry.h>

#include <cwctype>
#include <vector>

namespace win {

namespace {

std::wstring classesPath(bool view32) { return view32 ? L"WOW6432Node\\CLSID" : L"CLSID"; }

HRESULT fromStatus(LSTATUS status) {
  return status == ERROR_SUCCESS ? S_OK : static_cast<HRESULT>(HRESULT_FROM_WIN32(static_cast<unsigned long>(status)));
}

std::wstring comparable(const std::wstring& path) {
  std::wstring out = path;
  for (wchar_t& c : out) c = c == L'\\' ? L'/' : static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
  return out;
}

std::wstring serverOf(HKEY classes, const std::wstring& classId) {
  HKEY server = nullptr;
  if (RegOpenKeyExW(classes, (classId + L"\\InprocServer32").c_str(), 0, KEY_READ, &server) != ERROR_SUCCESS)
    return std::wstring();
  std::vector<wchar_t> value(4096, L'\0');
  DWORD size = static_cast<DWORD>((value.size() - 1) * sizeof(wchar_t));
  DWORD type = 0;
  std::wstring result;
  if (RegQueryValueExW(server, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(value.data()), &size) ==
          ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ))
    result = value.data();
  RegCloseKey(server);
  return result;
}

}  // namespace

std::wstring classRegistrationsKey(bool view32) { return L"HKEY_CLASSES_ROOT\\" + classesPath(view32); }

HRESULT registerInprocServer(const std::wstring& classId, const std::wstring& libraryPath, bool view32) {
  HKEY server = nullptr;
  const std::wstring path = classesPath(view32) + L"\\" + classId + L"\\InprocServer32";
  LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                   nullptr, &server, nullptr);
  if (status != ERROR_SUCCESS) return fromStatus(status);
  status = RegSetValueExW(server, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(libraryPath.c_str()),
                          static_cast<DWORD>((libraryPath.size() + 1) * sizeof(wchar_t)));
  if (status == ERROR_SUCCESS) {
    static const wchar_t kModel[] = L"Apartment";
    status = RegSetValueExW(server, L"ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(kModel), sizeof kModel);
  }
  RegCloseKey(server);
  return fromStatus(status);
}

HRESULT unregisterInprocServer(const std::wstring& classId, bool view32) {
  const std::wstring key = classesPath(view32) + L"\\" + classId;
  HKEY probe = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &probe) != ERROR_SUCCESS) return S_OK;
  RegCloseKey(probe);
  LSTATUS status = RegDeleteKeyW(HKEY_CLASSES_ROOT, (key + L"\\InprocServer32").c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return fromStatus(status);
  return fromStatus(RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str()));
}

bool isInprocServerRegistered(const std::wstring& libraryPath, bool view32) {
  HKEY classes = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, classesPath(view32).c_str(), 0, KEY_READ, &classes) != ERROR_SUCCESS)
    return false;
  const std::wstring wanted = comparable(libraryPath);
  bool found = false;
  for (DWORD index = 0; !found; ++index) {
    wchar_t name[256] = {};
    DWORD length = 256;
    if (RegEnumKeyExW(classes, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    found = comparable(serverOf(classes, name)) == wanted;
  }
  RegCloseKey(classes);
  return found;
}

}  // namespace win
