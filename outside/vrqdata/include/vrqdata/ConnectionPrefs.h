#pragma once
// The connection speed and the media codecs.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/ConnectionSpeed.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class ConnectionPrefs : public PrefsGroup {
 public:
  class IConnectionPrefsHandler {
   public:
    virtual ~IConnectionPrefsHandler() = default;
    virtual void onConnectionPrefsChanged() = 0;
  };

  ConnectionPrefs() : PrefsGroup("Connection") {}

  VRQ_PREF_INT(getPacketTime, setPacketTime, "PacketTime", 1)
  HandlerList<IConnectionPrefsHandler> connectionPrefsHandlers_;

  ConnectionSpeed::Enum getConnectionSpeed() const;
  // The value as stored, also one outside the enumeration (the set-up
  // wizard shows such a value as low speed).
  int getStoredConnectionSpeed() const { return getInt("ConnectionSpeed", ConnectionSpeed::High); }
  void setConnectionSpeed(ConnectionSpeed::Enum speed);
  // The codecs offered, in order, as the media engine names them.
  std::string getSelectedCodecs() const { return getNarrow("SelectedCodecs", "PCMU,PCMA,telephone-event"); }
  void setSelectedCodecs(const std::string& codecs) {
    if (setNarrow("SelectedCodecs", codecs)) notifyChanged();
  }

 protected:
  void notifyChanged() override;
};

}  // namespace Data
}  // namespace VRQ
