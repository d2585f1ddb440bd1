/*
 * Escapes and classifies URLs and turns file URLs into paths, keeping no state between calls. A
 * common scheme scan decides whether a text is a URL at all. The two converting functions build
 * their result in full before a common last step checks the caller's buffer, so a buffer that is
 * too small is left untouched.
 */
#include <kernel/shlwapi.h>

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include <kernel/utf8.h>

namespace {

bool isAsciiAlpha(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool isAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The length of a URL scheme at the start of `url` (letters, digits, "+",
// "-", "." after a first letter), or 0 when there is no scheme followed by
// ":". One-letter schemes are drive letters, not schemes.
std::size_t schemeLength(const wchar_t* url) {
  if (url == nullptr || !isAsciiAlpha(url[0])) return 0;
  std::size_t n = 1;
  while (isAsciiAlpha(url[n]) || isAsciiDigit(url[n]) || url[n] == L'+' || url[n] == L'-' || url[n] == L'.') ++n;
  return (url[n] == L':' && n >= 2) ? n : 0;
}

// Only the URL is lowered, so `scheme` must be given in lower case. A text without a scheme has
// length 0 and matches no non-empty name.
bool hasScheme(const wchar_t* url, const wchar_t* scheme) {
  const std::size_t n = schemeLength(url);
  if (n != std::wcslen(scheme)) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (static_cast<wchar_t>(std::towlower(url[i])) != scheme[i]) return false;
  }
  return true;
}

// "%" is not in the set because UrlEscapeW decides on it by flag before it gets here.
bool isUnsafe(wchar_t c) {
  return c < 0x20 || c == 0x7F || std::wcschr(L" \"<>{}|\\^`[]", c) != nullptr;
}

void appendEscape(std::wstring& out, unsigned char byte) {
  static const wchar_t hex[] = L"0123456789ABCDEF";
  out.push_back(L'%');
  out.push_back(hex[byte >> 4]);
  out.push_back(hex[byte & 0x0F]);
}

int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// On entry `size` is the buffer's capacity with the terminator; on success it becomes the length
// without it, on failure the capacity needed. "abc" with 4 returns S_OK and 3; with 3 it returns
// E_POINTER and 4.
HRESULT deliver(const std::wstring& text, LPWSTR buffer, DWORD* size) {
  if (text.size() + 1 > *size) {
    *size = static_cast<DWORD>(text.size() + 1);
    return E_POINTER;
  }
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  *size = static_cast<DWORD>(text.size());
  return S_OK;
}

}  // namespace

HRESULT UrlEscapeW(LPCWSTR url, LPWSTR escaped, DWORD* size, DWORD flags) {
  // A null buffer is allowed with a size of 0, as a way to ask for the needed size: deliver then
  // returns before it copies.
  if (url == nullptr || size == nullptr || (escaped == nullptr && *size > 0)) return E_INVALIDARG;
  const bool spacesOnly = (flags & URL_ESCAPE_SPACES_ONLY) != 0;
  const bool segmentOnly = (flags & URL_ESCAPE_SEGMENT_ONLY) != 0;
  std::wstring out;
  bool inExtraInfo = false;  // after the first "?" or "#", unless the text is one segment
  for (const wchar_t* p = url; *p; ++p) {
    const wchar_t c = *p;
    // The flag is set before the mark itself is judged, so outside the spaces-only mode the "?" or
    // "#" is copied as it is, along with all that follows.
    if (!segmentOnly && !inExtraInfo && (c == L'?' || c == L'#')) inExtraInfo = true;
    bool escape;
    if (spacesOnly) {
      // In this mode a space after the mark is still escaped unless the caller asks to leave the
      // extra part alone.
      escape = c == L' ' && !(inExtraInfo && (flags & URL_DONT_ESCAPE_EXTRA_INFO));
    } else if (inExtraInfo) {
      escape = false;
    } else if (c == L'%') {
      escape = (flags & URL_ESCAPE_PERCENT) != 0;
    } else if (c >= 0x80) {
      escape = (flags & URL_ESCAPE_AS_UTF8) != 0;
    } else {
      escape = isUnsafe(c) || (segmentOnly && (c == L'/' || c == L'?' || c == L'#'));
    }
    if (!escape) {
      out.push_back(c);
    } else if (c < 0x80) {
      appendEscape(out, static_cast<unsigned char>(c));
    } else {
      // One character can give several escapes: U+00E9 is the bytes C3 A9 and becomes "%C3%A9".
      for (char byte : win::toUtf8(p, 1)) appendEscape(out, static_cast<unsigned char>(byte));
    }
  }
  return deliver(out, escaped, size);
}

BOOL UrlIsW(LPCWSTR url, URLIS what) {
  if (url == nullptr) return FALSE;
  const std::size_t scheme = schemeLength(url);
  switch (what) {
    case URLIS_URL:
      return scheme > 0;
    case URLIS_OPAQUE:
      return scheme > 0 && url[scheme + 1] != L'/' && url[scheme + 1] != L'\\';
    case URLIS_FILEURL:
      return hasScheme(url, L"file");
    case URLIS_HASQUERY:
      return std::wcschr(url, L'?') != nullptr;
    case URLIS_DIRECTORY: {
      const std::size_t n = std::wcslen(url);
      return n > 0 && (url[n - 1] == L'/' || url[n - 1] == L'\\');
    }
    default:
      return FALSE;
  }
}

BOOL PathIsURLW(LPCWSTR path) { return schemeLength(path) > 0; }

HRESULT PathCreateFromUrlW(LPCWSTR url, LPWSTR path, DWORD* size, DWORD /*reserved*/) {
  if (url == nullptr || path == nullptr || size == nullptr) return E_INVALIDARG;
  if (!hasScheme(url, L"file")) return E_INVALIDARG;
  // Skips the five characters of "file:", which the check above has established.
  std::wstring rest(url + 5);
  if (rest.compare(0, 2, L"//") == 0) {
    const std::size_t slash = rest.find(L'/', 2);
    std::wstring host = rest.substr(2, slash == std::wstring::npos ? std::wstring::npos : slash - 2);
    for (wchar_t& c : host) c = static_cast<wchar_t>(std::towlower(c));
    // Only this machine's files are paths here; there are no network shares.
    if (!host.empty() && host != L"localhost") return E_INVALIDARG;
    rest = slash == std::wstring::npos ? std::wstring() : rest.substr(slash);
  }
  if (rest.empty() || rest[0] != L'/') return E_INVALIDARG;
  // Undo the escapes byte by byte, then read the bytes as UTF-8.
  std::string bytes;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // A "%" without two hex digits after it is kept as a plain character.
    if (rest[i] == L'%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2])));
      i += 2;
    } else {
      bytes += win::toUtf8(&rest[i], 1);
    }
  }
  std::wstring result = win::fromUtf8(bytes);
  // "/C:/dir" or "/C|/dir": a drive path, written the drive's way.
  if (result.size() >= 3 && isAsciiAlpha(result[1]) && (result[2] == L':' || result[2] == L'|') &&
      (result.size() == 3 || result[3] == L'/')) {
    // "/C|/dir/a" becomes "C:\dir\a". A path without a drive never gets here and keeps its forward
    // slashes.
    result = result.substr(1);
    result[1] = L':';
    for (wchar_t& c : result) {
      if (c == L'/') c = L'\\';
    }
  }
  return deliver(result, path, size);
}
