#include "vrqdata/k700xPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void k700xPrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  k700xPrefsHandlers_.callHandlers(&Ik700xPrefsHandler::onk700xPrefsChanged);
}

void k700xPrefs::setk700xPrefsValues(bool usePhone, int phoneType, const std::wstring& sipPhoneInstance,
                                     const std::wstring& macAddress, int port, bool networkControlsPhone,
                                     bool clientRoutesToPhone) {
  bool changed = setUsePhoneQuietly(usePhone);
  changed |= setPhoneTypeQuietly(phoneType);
  changed |= setSipPhoneInstanceQuietly(sipPhoneInstance);
  changed |= setMACAddressQuietly(macAddress);
  changed |= setInt("Port", port);
  changed |= setNetworkControlsPhoneQuietly(networkControlsPhone);
  changed |= setRouteVoiceQuietly(clientRoutesToPhone);
  if (changed) notifyChanged();
}

void k700xPrefs::notifyk700xPrefsReviewed() {
  if (listenersEnabled()) k700xPrefsHandlers_.callHandlers(&Ik700xPrefsHandler::onk700xPrefsReviewed);
}

}  // namespace Data
}  // namespace VRQ

namespace VRQ {
namespace Data {

std::string k700xPrefs::getMacAddress() const {
  std::string narrow;
  for (wchar_t c : getMACAddress()) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return narrow;
}

IPellinetPrefs::PellinetType k700xPrefs::getPellinetType() const {
  const int type = getPhoneType();
  return type == StimulusPhone || type == SipPhone ? static_cast<PellinetType>(type) : NoPhone;
}

}  // namespace Data
}  // namespace VRQ
