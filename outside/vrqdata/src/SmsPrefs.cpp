/*
 * Stores the sender map of the SMS preferences under one key and announces a change only when
 * setMap returns true.
 */
#include "vrqdata/SmsPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

std::map<std::wstring, std::wstring> SmsPrefs::getSenderDns() const { return getMap("SenderDns"); }

void SmsPrefs::setSenderDns(const std::map<std::wstring, std::wstring>& senders) {
  if (setMap("SenderDns", senders)) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
