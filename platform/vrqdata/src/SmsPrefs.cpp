/*
 * Keeps the SMS sender numbers as a list of text lines and rebuilds the map from name to number on
 * reading.
 */
#include "vrqdata/SmsPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

// Kept one sender a line: name, a tab, number.
std::map<std::wstring, std::wstring> SmsPrefs::getSenderDns() const {
  std::map<std::wstring, std::wstring> senders;
  for (const std::wstring& line : getList("SenderDns")) {
    const std::size_t tab = line.find(L'\t');
    // A line without a tab is skipped; when a name occurs twice, the later line wins.
    if (tab != std::wstring::npos) senders[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return senders;
}

void SmsPrefs::setSenderDns(const std::map<std::wstring, std::wstring>& senders) {
  std::vector<std::wstring> lines;
  for (const auto& sender : senders) lines.push_back(sender.first + L"\t" + sender.second);
  if (setList("SenderDns", lines)) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
