#pragma once
// The desk phone the client controls.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/IPellinetPrefs.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class k700xPrefs : public PrefsGroup, public IPellinetPrefs {
 public:
  class Ik700xPrefsHandler {
   public:
    virtual ~Ik700xPrefsHandler() = default;
    virtual void onk700xPrefsChanged() = 0;
    virtual void onk700xPrefsReviewed() {}
  };

  k700xPrefs() : PrefsGroup("k700x") {}

  VRQ_PREF_BOOL(getUsePhone, setUsePhone, "UsePhone", false)
  VRQ_PREF_INT(getPhoneType, setPhoneType, "PhoneType", 0)
  VRQ_PREF_BOOL(getRouteVoice, setRouteVoice, "RouteVoice", false)
  VRQ_PREF_BOOL(getNetworkControlsPhone, setNetworkControlsPhone, "NetworkControlsPhone", false)
  VRQ_PREF_STRING(getMACAddress, setMACAddress, "MACAddress", L"")
  // The chosen SIP phone's instance, or "ALL" for every one of the user's.
  VRQ_PREF_STRING(getSipPhoneInstance, setSipPhoneInstance, "SipPhoneInstance", L"")
  // The driver library's face asks for the port too.
  int getPort() const override { return getInt("Port", 0); }
  void setPort(int value) {
    if (setInt("Port", value)) notifyChanged();
  }
  HandlerList<Ik700xPrefsHandler> k700xPrefsHandlers_;

  // The driver library's face: the MAC address narrow, the phone type as
  // the library counts it.
  std::string getMacAddress() const override;
  PellinetType getPellinetType() const override;

  // The client routes the phone's voice (private addresses).
  bool getClientRoutesToPhone() const { return getRouteVoice(); }
  // Every value of the desk-phone page at once; one notification.
  void setk700xPrefsValues(bool usePhone, int phoneType, const std::wstring& sipPhoneInstance,
                           const std::wstring& macAddress, int port, bool networkControlsPhone,
                           bool clientRoutesToPhone);
  // The user reviewed the page without changing anything.
  void notifyk700xPrefsReviewed();

 protected:
  void notifyChanged() override;
};

}  // namespace Data
}  // namespace VRQ
