#include <kernel/errors.h>
#include <kernel/formatmessage.h>
#include <kernel/typedformat.h>

#include <cstdlib>
#include <cstring>
#include <string>

HLOCAL LocalAlloc(UINT flags, std::size_t bytes) {
  void* memory = (flags & LMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  if (memory == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return memory;
}

HLOCAL LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}

namespace {

// The system's texts of the errors this platform's calls report, in its
// neutral language (US English).
const struct {
  DWORD code;
  const wchar_t* text;
} kSystemTexts[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, L"Incorrect function."},
    {ERROR_FILE_NOT_FOUND, L"The file was not found."},
    {ERROR_PATH_NOT_FOUND, L"The path was not found."},
    {ERROR_ACCESS_DENIED, L"Access denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory to complete the operation."},
    {ERROR_NOT_SUPPORTED, L"The request is not supported."},
    {ERROR_FILE_EXISTS, L"The file exists."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
    {ERROR_ALREADY_EXISTS, L"The file already exists."},
    {ERROR_CANCELLED, L"The operation was cancelled by the user."},
    {ERROR_TIMEOUT, L"The operation timed out."},
};

const wchar_t* systemText(DWORD code) {
  for (const auto& entry : kSystemTexts)
    if (entry.code == code) return entry.text;
  return nullptr;
}

// 317: the system has no text for the message number.
const DWORD kMessageNotFound = 317;
// 1815: no text in the language asked for.
const DWORD kLanguageNotFound = 1815;

}  // namespace

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     va_list* arguments) {
  if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) && !(flags & FORMAT_MESSAGE_FROM_STRING)) {
    // Neutral, the user's default, or US English.
    if (languageId != 0 && languageId != 0x400 && languageId != 1033) {
      SetLastError(kLanguageNotFound);
      return 0;
    }
    const wchar_t* text = systemText(messageId);
    if (text == nullptr) {
      SetLastError(kMessageNotFound);
      return 0;
    }
    const std::wstring line = std::wstring(text) + L"\r\n";
    return FormatMessageW((flags & ~FORMAT_MESSAGE_FROM_SYSTEM) | FORMAT_MESSAGE_FROM_STRING |
                              FORMAT_MESSAGE_IGNORE_INSERTS,
                          line.c_str(), messageId, 0, buffer, size, arguments);
  }
  if (!(flags & FORMAT_MESSAGE_FROM_STRING) || source == nullptr || buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring format(static_cast<const wchar_t*>(source));
  const bool ignoreInserts = (flags & FORMAT_MESSAGE_IGNORE_INSERTS) != 0;
  std::wstring text;
  if (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) {
    text = winfmt::formatInsertsFromList(format, nullptr, reinterpret_cast<const std::uintptr_t*>(arguments),
                                         ignoreInserts);
  } else {
    text = winfmt::formatInsertsFromList(format, arguments, nullptr, ignoreInserts);
  }
  const std::size_t chars = text.size() + 1;
  wchar_t* target = buffer;
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    const std::size_t allocated = chars > size ? chars : size;
    target = static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, allocated * sizeof(wchar_t)));
    if (target == nullptr) return 0;
    *reinterpret_cast<LPWSTR*>(buffer) = target;
  } else if (chars > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(target, text.c_str(), chars * sizeof(wchar_t));
  return static_cast<DWORD>(text.size());
}
