// Arbitrary text as a URL from outside (pushed pages, contact photos):
// cracked into its parts, stripped of credentials for the log, and checked
// by the browser opener, which must refuse all but web and mail URLs
// without starting anything.

#include <kernel/shellapi.h>
#include <windows.h>
#include <wininet.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "Misc/BrowserUtils.h"
#include "Misc/StringUtils.h"

namespace {

bool isWebOrMail(const std::wstring& url) {
  for (const wchar_t* scheme : {L"http://", L"https://", L"mailto:"}) {
    const std::wstring s = scheme;
    if (url.size() >= s.size()) {
      bool same = true;
      for (std::size_t i = 0; i < s.size() && same; ++i) same = std::towlower(url[i]) == s[i];
      if (same) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool launched = false;
  static const bool installed = [] {
    win::setShellLauncher([](const std::vector<std::string>&, const std::string&) {
      launched = true;
      return true;
    });
    return true;
  }();
  (void)installed;

  std::wstring url;
  for (std::size_t i = 0; i + 1 < size; i += 2) url += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));

  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUserNameLength = parts.dwPasswordLength =
      parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  if (InternetCrackUrlW(url.c_str(), 0, 0, &parts)) {
    const wchar_t* end = url.c_str() + url.size();
    for (const wchar_t* p : {parts.lpszScheme, parts.lpszHostName, parts.lpszUrlPath, parts.lpszExtraInfo})
      if (p != nullptr && (p < url.c_str() || p > end)) std::abort();
  }
  const std::wstring logged = VRQ::urlWithoutCredentials(url);
  if (logged.size() > url.size()) std::abort();

  launched = false;
  const bool opened = VRQ::displayURL(url, false, L"");
  if ((opened || launched) && !isWebOrMail(url)) std::abort();
  return 0;
}
