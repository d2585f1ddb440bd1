#pragma once
// The voice-mail box of the user.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class VoiceMailPrefs : public PrefsGroup {
 public:
  class IVoiceMailPrefsHandler {
   public:
    virtual ~IVoiceMailPrefsHandler() = default;
    virtual void onVoiceMailPrefsChanged() = 0;
  };

  VoiceMailPrefs() : PrefsGroup("VoiceMail") {}

  VRQ_PREF_STRING(getPhoneNumber, setPhoneNumber, "PhoneNumber", L"")
  VRQ_PREF_STRING(getMailboxID, setMailboxID, "MailboxID", L"")
  VRQ_PREF_BOOL(getSendReply, setSendReply, "SendReply", false)
  // The digit strings of the call panel's voice-mail keys, read when a key
  // is pressed.
  VRQ_PREF_STRING(getReplyDigits, setReplyDigits, "ReplyDigits", L"")
  VRQ_PREF_STRING(getCallBack, setCallBack, "CallBackDigits", L"")
  VRQ_PREF_STRING(getPrevious, setPrevious, "PreviousDigits", L"")
  VRQ_PREF_STRING(getNext, setNext, "NextDigits", L"")
  VRQ_PREF_STRING(getPlay, setPlay, "PlayDigits", L"")
  VRQ_PREF_STRING(getDelete, setDelete, "DeleteDigits", L"")
  VRQ_PREF_STRING(getMem1Digits, setMem1Digits, "Mem1Digits", L"")
  VRQ_PREF_STRING(getMem2Digits, setMem2Digits, "Mem2Digits", L"")
  // The names the two memory keys show.
  VRQ_PREF_STRING(getMem1KeyName, setMem1KeyName, "Mem1KeyName", L"")
  VRQ_PREF_STRING(getMem2KeyName, setMem2KeyName, "Mem2KeyName", L"")
  HandlerList<IVoiceMailPrefsHandler> voiceMailPrefsHandlers_;

  // The mailbox password, sent as DTMF digits after the mailbox id; kept in
  // the profile's secrets, never among the plain values.
  SelfCleanWString getPassword() const { return getSecret("Password"); }
  void setPassword(const SelfCleanWString& password);

  void setVoiceMailPrefsValues(const std::wstring& phoneNumber, const std::wstring& mailboxId, bool sendReply);
  // Everything the voice-mail page edits, with one notification; the send
  // reply digits are the reply key's.
  void setVoiceMailPrefsValues(const std::wstring& phoneNumber, const std::wstring& mailboxId,
                               const SelfCleanWString& password, const std::wstring& play, const std::wstring& del,
                               const std::wstring& previous, const std::wstring& next, const std::wstring& callBack,
                               const std::wstring& sendReply, const std::wstring& mem1KeyName,
                               const std::wstring& mem1Digits, const std::wstring& mem2KeyName,
                               const std::wstring& mem2Digits);
  // A phone number, mailbox id or digit sequence: digits with an optional
  // leading "+", "*", "#" and "," (a pause), at most 32 characters; empty
  // is acceptable.
  static bool validateEntry(const std::wstring& entry);

 protected:
  void notifyChanged() override;
};

}  // namespace Data
}  // namespace VRQ
