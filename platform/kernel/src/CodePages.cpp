/*
 * Converts between byte strings and wide text under the Win32 calling rules, for UTF-8 and Latin-1
 * only. Both directions check their arguments, convert the whole input into a string of their own,
 * and leave the size rules to deliver. A call that only asks for the size therefore does the full
 * conversion and meets the same conversion errors. Failures return 0 with the last error set.
 */
#include <kernel/codepage.h>
#include <kernel/errors.h>

#include <cstring>

#include <kernel/utf8.h>


namespace {

enum class Page { Utf8, Latin1, Unknown };

// The system default pages count as UTF-8, in agreement with GetACP and GetOEMCP.
Page pageOf(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case CP_UTF8:
      return Page::Utf8;
    case CP_LATIN1:
      return Page::Latin1;
    default:
      return Page::Unknown;
  }
}

// Copies a finished conversion out under the Win32 buffer rules: a zero
// count asks for the size, a buffer that is too small is an error.
template <class Char>
int deliver(const std::basic_string<Char>& result, Char* buffer, int capacity) {
  // Counted in characters of the target type, not bytes. No terminating zero is added here: it is
  // present only when the input length took it in.
  const int needed = static_cast<int>(result.size());
  if (capacity == 0) return needed;
  // Nothing is copied when the result does not fit, so the buffer never holds a partial text.
  if (needed > capacity) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (needed > 0) std::memcpy(buffer, result.data(), result.size() * sizeof(Char));
  return needed;
}

}  // namespace

UINT GetACP() { return CP_UTF8; }
UINT GetOEMCP() { return CP_UTF8; }
BOOL IsValidCodePage(UINT codePage) { return pageOf(codePage) != Page::Unknown; }

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteStr, int multiByteCount, LPWSTR wideStr,
                        int wideCount) {
  const Page page = pageOf(codePage);
  // Negative counts other than -1 must stop here, since the count is cast to an unsigned length
  // below.
  if (page == Page::Unknown || multiByteStr == nullptr || multiByteCount == 0 || multiByteCount < -1 ||
      wideCount < 0 || (wideCount > 0 && wideStr == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // -1 means: up to and including the terminating zero.
  const std::size_t length =
      multiByteCount == -1 ? std::strlen(multiByteStr) + 1 : static_cast<std::size_t>(multiByteCount);
  std::wstring result;
  if (page == Page::Latin1) {
    result.reserve(length);
    // Going through unsigned char keeps byte 0xE9 as U+00E9; a signed char would turn it into a
    // negative value.
    for (std::size_t i = 0; i < length; ++i) result.push_back(static_cast<unsigned char>(multiByteStr[i]));
  } else {
    bool invalid = false;
    result = win::fromUtf8(multiByteStr, length, &invalid);
    // Without the flag, the text with its replacements is delivered as a success.
    if (invalid && (flags & MB_ERR_INVALID_CHARS)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  }
  return deliver(result, wideStr, wideCount);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideStr, int wideCount, LPSTR multiByteStr,
                        int multiByteCount, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  const Page page = pageOf(codePage);
  // UTF-8 has no default character, so asking for one is a caller error.
  const bool defaultForUtf8 = page == Page::Utf8 && (defaultChar != nullptr || usedDefaultChar != nullptr);
  if (page == Page::Unknown || defaultForUtf8 || wideStr == nullptr || wideCount == 0 || wideCount < -1 ||
      multiByteCount < 0 || (multiByteCount > 0 && multiByteStr == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::size_t length = wideCount == -1 ? std::wcslen(wideStr) + 1 : static_cast<std::size_t>(wideCount);
  std::string result;
  if (page == Page::Latin1) {
    const char substitute = defaultChar != nullptr ? defaultChar[0] : '?';
    bool used = false;
    result.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
      // Unsigned, so that a negative wchar_t also lands above 0xFF and is substituted. U+20AC, for
      // example, becomes '?' unless the caller named another character.
      const auto c = static_cast<std::uint32_t>(wideStr[i]);
      if (c > 0xFF) {
        used = true;
        result.push_back(substitute);
      } else {
        result.push_back(static_cast<char>(c));
      }
    }
    // Set before the size check, so it is valid for size queries and for buffers that are too
    // small.
    if (usedDefaultChar != nullptr) *usedDefaultChar = used ? TRUE : FALSE;
  } else {
    bool invalid = false;
    result = win::toUtf8(wideStr, length, &invalid);
    if (invalid && (flags & WC_ERR_INVALID_CHARS)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  }
  return deliver(result, multiByteStr, multiByteCount);
}
