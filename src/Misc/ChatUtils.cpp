#include "Misc/ChatUtils.h"

#include <locale>

#include "Misc/DbgMsg.h"

namespace VRQ {

namespace {

const std::size_t kMaxLength = 20;
const std::size_t kMinNameLength = 3;
const std::size_t kMinPasswordLength = 4;

bool isLetter(wchar_t c, const std::locale& locale) { return std::isalpha(c, locale); }
bool isLetterOrDigit(wchar_t c, const std::locale& locale) { return std::isalnum(c, locale); }

}  // namespace

ChatNameValidationResult validateChatroomName(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  if (name.empty()) return ChatName_Empty;
  if (name.find(L' ') != std::wstring::npos) return ChatName_HasBlank;
  const std::locale locale;
  if (!isLetter(name[0], locale)) return ChatName_NoLetterStart;
  for (wchar_t c : name) {
    if (!isLetterOrDigit(c, locale) && std::wstring(L"._%=+-").find(c) == std::wstring::npos) {
      return ChatName_BadCharacter;
    }
  }
  if (name.size() > kMaxLength) return ChatName_TooLong;
  if (name.size() < kMinNameLength) return ChatName_TooShort;
  return ChatName_Valid;
}

ChatNameValidationResult validateChatroomPassword(const std::wstring& password, const std::wstring& confirmation) {
  if (password.empty()) return ChatPassword_Empty;
  if (password.size() < kMinPasswordLength) return ChatPassword_TooShort;
  if (password.size() > kMaxLength) return ChatPassword_TooLong;
  if (password.find(L' ') != std::wstring::npos) return ChatPassword_HasBlank;
  const std::locale locale;
  if (!isLetter(password[0], locale)) return ChatPassword_NoLetterStart;
  for (wchar_t c : password) {
    if (!isLetterOrDigit(c, locale) && c != L'.') return ChatPassword_BadCharacter;
  }
  if (password != confirmation) return ChatPassword_NotConfirmed;
  return ChatName_Valid;
}

bool convertToValidChatroomName(std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  if (name.empty()) return false;
  const std::locale locale;
  std::wstring kept;
  for (wchar_t c : name) {
    if (c < 128 && (isLetterOrDigit(c, locale) || c == L'.')) kept += c;
  }
  std::size_t start = 0;
  while (start < kept.size() && !isLetter(kept[start], locale)) ++start;
  name = kept.substr(start, kMaxLength);
  return !name.empty();
}

}  // namespace VRQ
