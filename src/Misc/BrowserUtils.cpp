#include "Misc/BrowserUtils.h"

#include <kernel/cmdline.h>
#include <windows.h>

#include <cwctype>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {

namespace {

const std::vector<std::wstring>& outlookKeys() {
  static const std::vector<std::wstring> keys = {
      L"SOFTWARE\\Microsoft\\Office\\9.0\\Outlook",
      L"SOFTWARE\\Microsoft\\Office\\11.0\\Outlook",
      L"SOFTWARE\\Microsoft\\Office\\12.0\\Outlook",
      L"SOFTWARE\\Microsoft\\Office\\14.0\\Outlook",
  };
  return keys;
}

// Web pages pushed by other users arrive here, so only what a browser or a
// mail program should open is let through.
bool isOpenableUrl(const std::wstring& url) {
  const std::size_t colon = url.find(L':');
  if (colon == std::wstring::npos) return false;
  const std::wstring scheme = url.substr(0, colon);
  if (equalsIgnoreCase(scheme, L"mailto")) return true;
  return (equalsIgnoreCase(scheme, L"http") || equalsIgnoreCase(scheme, L"https")) &&
         url.compare(colon + 1, 2, L"//") == 0;
}

HKEY openOutlookKey(const std::wstring& keyPath) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) return key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS)
    return key;
  return nullptr;
}

bool shellSucceeded(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; }

}  // namespace

std::wstring getDefaultBrowser() {
  VRQ_TRACE_FUNCTION();
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::wstring();
  DWORD longest = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                       nullptr) != ERROR_SUCCESS ||
      longest == 0) {
    RegCloseKey(key);
    return std::wstring();
  }
  std::vector<wchar_t> buffer(longest / sizeof(wchar_t) + 1, L'\0');
  DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  DWORD type = 0;
  const LSTATUS rc = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::wstring();
  std::wstring command(buffer.data());
  if (command.empty()) return std::wstring();

  for (wchar_t& c : command) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  const std::size_t exe = command.find(L".EXE");
  if (exe == std::wstring::npos) return std::wstring();
  if (command[0] != L'"') return command.substr(0, exe + 4);
  // The quoted path with its closing quote, also when the line ends early.
  std::wstring path = command.substr(0, exe + 5);
  if (path.size() == exe + 5)
    path.back() = L'"';
  else
    path += L'"';
  return path;
}

bool displayURL(const std::wstring& url, bool useBrowser, const std::wstring& browserPath) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "url=" << urlWithoutCredentials(url));
  if (!isOpenableUrl(url)) {
    VRQ_TRACE_ERROR("refusing to open a URL that is not http, https or mailto: url=" << urlWithoutCredentials(url));
    return false;
  }
  const std::wstring formed = url.find(L' ') != std::wstring::npos ? L"\"" + url + L"\"" : url;
  if (useBrowser) {
    const std::wstring browser = browserPath.empty() ? getDefaultBrowser() : browserPath;
    if (browser.empty()) {
      VRQ_TRACE_ERROR("could not determine default browser");
    } else {
      // Quoted by the argument rules, so that the URL reaches the browser as
      // exactly one argument whatever quotes it holds.
      const std::wstring parameters = win::quoteArgument(url);
      if (shellSucceeded(ShellExecuteW(nullptr, nullptr, browser.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL)))
        return true;
      VRQ_TRACE_ERROR("could not execute default browser: [" << browser << "]");
    }
  }
  if (!shellSucceeded(ShellExecuteW(nullptr, nullptr, formed.c_str(), nullptr, nullptr, SW_SHOWNORMAL))) {
    VRQ_TRACE_ERROR("could not open URL");
    return false;
  }
  return true;
}

bool detectOutlook(const std::wstring& keyPath) {
  VRQ_TRACE_FUNCTION();
  if (keyPath.empty()) return false;
  HKEY key = openOutlookKey(keyPath);
  if (key == nullptr) return false;
  wchar_t path[MAX_PATH] = {};
  DWORD size = sizeof path;
  const bool found =
      RegQueryValueExW(key, L"Path", nullptr, nullptr, reinterpret_cast<LPBYTE>(path), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found;
}

std::wstring detectOutlookBitness(const std::wstring& keyPath) {
  VRQ_TRACE_FUNCTION();
  if (keyPath.empty()) return std::wstring();
  HKEY key = openOutlookKey(keyPath);
  if (key == nullptr) return std::wstring();
  wchar_t bitness[MAX_PATH + 1] = {};
  DWORD size = sizeof bitness - sizeof(wchar_t);  // keeps a terminating zero
  std::wstring result;
  if (RegQueryValueExW(key, L"Bitness", nullptr, nullptr, reinterpret_cast<LPBYTE>(bitness), &size) == ERROR_SUCCESS)
    result = bitness;
  RegCloseKey(key);
  return result;
}

bool canRegisterOutlookPlugin32() {
  VRQ_TRACE_FUNCTION();
  for (const std::wstring& path : outlookKeys())
    if (detectOutlook(path + L"\\InstallRoot") && detectOutlookBitness(path) != L"x64") return true;
  return false;
}

bool canRegisterOutlookPlugin64() {
  VRQ_TRACE_FUNCTION();
  for (const std::wstring& path : outlookKeys())
    if (detectOutlook(path + L"\\InstallRoot") && detectOutlookBitness(path) == L"x64") return true;
  return false;
}

}  // namespace VRQ
