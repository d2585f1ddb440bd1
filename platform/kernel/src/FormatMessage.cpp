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

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD /*messageId*/, DWORD /*languageId*/, LPWSTR buffer,
                     DWORD size, va_list* arguments) {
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
