#include "vrqdata/VoiceMailPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void VoiceMailPrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  voiceMailPrefsHandlers_.callHandlers(&IVoiceMailPrefsHandler::onVoiceMailPrefsChanged);
}

void VoiceMailPrefs::setVoiceMailPrefsValues(const std::wstring& phoneNumber, const std::wstring& mailboxId,
                                             bool sendReply) {
  bool changed = setPhoneNumberQuietly(phoneNumber);
  changed |= setMailboxIDQuietly(mailboxId);
  changed |= setSendReplyQuietly(sendReply);
  if (changed) notifyChanged();
}

void VoiceMailPrefs::setVoiceMailPrefsValues(const std::wstring& phoneNumber, const std::wstring& mailboxId,
                                             const SelfCleanWString& password, const std::wstring& play,
                                             const std::wstring& del, const std::wstring& previous,
                                             const std::wstring& next, const std::wstring& callBack,
                                             const std::wstring& sendReply, const std::wstring& mem1KeyName,
                                             const std::wstring& mem1Digits, const std::wstring& mem2KeyName,
                                             const std::wstring& mem2Digits) {
  bool changed = setPhoneNumberQuietly(phoneNumber);
  changed |= setMailboxIDQuietly(mailboxId);
  changed |= password.empty() ? remove("Password") : setSecret("Password", password);
  changed |= setPlayQuietly(play);
  changed |= setDeleteQuietly(del);
  changed |= setPreviousQuietly(previous);
  changed |= setNextQuietly(next);
  changed |= setCallBackQuietly(callBack);
  changed |= setReplyDigitsQuietly(sendReply);
  changed |= setMem1KeyNameQuietly(mem1KeyName);
  changed |= setMem1DigitsQuietly(mem1Digits);
  changed |= setMem2KeyNameQuietly(mem2KeyName);
  changed |= setMem2DigitsQuietly(mem2Digits);
  if (changed) notifyChanged();
}

void VoiceMailPrefs::setPassword(const SelfCleanWString& password) {
  const bool changed = password.empty() ? remove("Password") : setSecret("Password", password);
  if (changed) notifyChanged();
}

bool VoiceMailPrefs::validateEntry(const std::wstring& entry) {
  if (entry.size() > 32) return false;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    const wchar_t c = entry[i];
    if ((c >= L'0' && c <= L'9') || c == L'*' || c == L'#' || c == L',' || (c == L'+' && i == 0)) continue;
    return false;
  }
  return true;
}

}  // namespace Data
}  // namespace VRQ
