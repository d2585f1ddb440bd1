/*
 * Splits a URL into scheme, user, password, host, port, path and extra info (from the first ? or #
 * on). The parsing works on a copy of the text and notes each part as an offset and a length. When
 * the whole URL has proved well formed, the parts are handed out through give, either as pointers
 * into the caller's own string or as copies in the caller's buffers.
 */
#include <wininet.h>

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

// Offsets rather than pointers, because parsing runs on a local copy while the pointers given out
// must lead into the caller's URL. The default of length 0 stands for a part that is absent.
struct Part {
  std::size_t start = 0;
  std::size_t length = 0;
};

INTERNET_SCHEME schemeOf(const std::wstring& scheme) {
  std::wstring s = scheme;
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  if (s == L"http") return INTERNET_SCHEME_HTTP;
  if (s == L"https") return INTERNET_SCHEME_HTTPS;
  if (s == L"ftp") return INTERNET_SCHEME_FTP;
  if (s == L"file") return INTERNET_SCHEME_FILE;
  if (s == L"mailto") return INTERNET_SCHEME_MAILTO;
  if (s == L"news") return INTERNET_SCHEME_NEWS;
  if (s == L"gopher") return INTERNET_SCHEME_GOPHER;
  // Not an error: a URL with an unknown scheme is still split, with port 0 unless it names one.
  return INTERNET_SCHEME_UNKNOWN;
}

// Hands a part out as asked: a pointer into the URL when the caller gave
// only a length, or a copy into the caller's buffer.
bool give(const wchar_t* url, const Part& part, LPWSTR& pointer, DWORD& length) {
  if (pointer == nullptr) {
    // A null pointer with length 0 means the part is not wanted, and both fields stay as they are.
    // A pointer given out here has no terminating zero after the part, so the caller must go by
    // the length.
    if (length != 0) {
      pointer = const_cast<LPWSTR>(url + part.start);
      length = static_cast<DWORD>(part.length);
    }
    return true;
  }
  // The buffer must also hold the zero: a host of 4 characters needs a length of at least 5, and 5
  // is what a shorter buffer gets back.
  if (length <= part.length) {
    length = static_cast<DWORD>(part.length + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  std::wmemcpy(pointer, url + part.start, part.length);
  pointer[part.length] = L'\0';
  length = static_cast<DWORD>(part.length);
  return true;
}

}  // namespace

BOOL InternetCrackUrlW(LPCWSTR url, DWORD urlLength, DWORD, LPURL_COMPONENTSW c) {
  if (url == nullptr || c == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::wstring text(url, urlLength != 0 ? urlLength : std::wcslen(url));
  const std::size_t colon = text.find(L':');
  if (colon == std::wstring::npos || colon == 0) {
    SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    return FALSE;
  }
  for (std::size_t i = 0; i < colon; ++i) {
    const wchar_t ch = text[i];
    if (!std::iswalnum(static_cast<wint_t>(ch)) && ch != L'+' && ch != L'-' && ch != L'.') {
      SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
      return FALSE;
    }
  }
  Part scheme{0, colon};
  Part user, password, host, path, extra;
  INTERNET_PORT port = 0;
  const INTERNET_SCHEME kind = schemeOf(text.substr(0, colon));
  std::size_t pos = colon + 1;
  // Without "//" there is no authority: for "mailto:x" the host stays empty and the path is "x".
  if (text.compare(pos, 2, L"//") == 0) {
    pos += 2;
    const std::size_t authorityEnd = std::min(text.find_first_of(L"/?#", pos), text.size());
    std::size_t hostStart = pos;
    // The last @ counts, so a password may hold one: "u:p@q@h" gives password "p@q" and host "h".
    const std::size_t at = text.rfind(L'@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    if (at != std::wstring::npos && at >= pos && at < authorityEnd) {
      const std::size_t sep = text.find(L':', pos);
      if (sep != std::wstring::npos && sep < at) {
        user = {pos, sep - pos};
        password = {sep + 1, at - sep - 1};
      } else {
        user = {pos, at - pos};
      }
      hostStart = at + 1;
    }
    std::size_t hostEnd = authorityEnd;
    // A bracketed IPv6 host has colons of its own, so the port is looked for only after the
    // closing bracket. The brackets stay part of the host.
    if (hostStart < authorityEnd && text[hostStart] == L'[') {
      const std::size_t close = text.find(L']', hostStart);
      if (close == std::wstring::npos || close > authorityEnd) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return FALSE;
      }
      hostEnd = close + 1;
    } else {
      const std::size_t portColon = text.find(L':', hostStart);
      if (portColon != std::wstring::npos && portColon < authorityEnd) hostEnd = portColon;
    }
    host = {hostStart, hostEnd - hostStart};
    if (hostEnd < authorityEnd) {
      if (text[hostEnd] != L':' || hostEnd + 1 == authorityEnd) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return FALSE;
      }
      unsigned long value = 0;
      for (std::size_t i = hostEnd + 1; i < authorityEnd; ++i) {
        // Checked digit by digit, so the value cannot overflow however many digits follow: 65536
        // is refused at its last digit.
        if (!std::iswdigit(static_cast<wint_t>(text[i])) || (value = value * 10 + (text[i] - L'0')) > 65535) {
          SetLastError(ERROR_INTERNET_INVALID_URL);
          return FALSE;
        }
      }
      port = static_cast<INTERNET_PORT>(value);
    } else if (kind == INTERNET_SCHEME_HTTP) {
      port = INTERNET_DEFAULT_HTTP_PORT;
    } else if (kind == INTERNET_SCHEME_HTTPS) {
      port = INTERNET_DEFAULT_HTTPS_PORT;
    } else if (kind == INTERNET_SCHEME_FTP) {
      port = 21;
    }
    pos = authorityEnd;
    if ((kind == INTERNET_SCHEME_HTTP || kind == INTERNET_SCHEME_HTTPS) && host.length == 0) {
      SetLastError(ERROR_INTERNET_INVALID_URL);
      return FALSE;
    }
  }
  const std::size_t extraStart = std::min(text.find_first_of(L"?#", pos), text.size());
  path = {pos, extraStart - pos};
  extra = {extraStart, text.size() - extraStart};

  // The chain stops at the first buffer that is too small; scheme number and port are then not
  // written.
  if (!give(url, scheme, c->lpszScheme, c->dwSchemeLength) || !give(url, host, c->lpszHostName, c->dwHostNameLength) ||
      !give(url, user, c->lpszUserName, c->dwUserNameLength) ||
      !give(url, password, c->lpszPassword, c->dwPasswordLength) ||
      !give(url, path, c->lpszUrlPath, c->dwUrlPathLength) || !give(url, extra, c->lpszExtraInfo, c->dwExtraInfoLength))
    return FALSE;
  c->nScheme = kind;
  c->nPort = port;
  return TRUE;
}
