#pragma once
// SMS messages.

#include <map>
#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class SmsPrefs : public PrefsGroup {
 public:
  SmsPrefs() : PrefsGroup("Sms") {}

  VRQ_PREF_STRING(getPreferredPhoneNumber, setPreferredPhoneNumber, "PreferredPhoneNumber", L"")

  // The sender numbers (DNs) the user may send from, each with its name:
  // number to name (two numbers may share a name).
  std::map<std::wstring, std::wstring> getSenderDns() const;
  void setSenderDns(const std::map<std::wstring, std::wstring>& senders);
};

}  // namespace Data
}  // namespace VRQ
