#pragma once
// The faces through which a call of the paired desk phone (Duoline) reaches
// its session, and the least of the Duoline call controller a session asks
// of it. The controller itself comes with the desk-phone call modes; until
// then sessions of that mode get theirs from the paired-call maker.

#include "Controller/SessionListener.h"
#include "Misc/HandlerList.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Net {
class ConvCallHandler;
}
namespace Controller {

class IConvCallListener {
 public:
  virtual ~IConvCallListener() = default;
  virtual void convCallBegins(bool incoming) = 0;
  virtual void convCallAnswered() = 0;
  virtual void convCallEnds() = 0;
  virtual void convCallHoldEvent(bool heldRemotely) = 0;
  virtual void convCallVideoEvent(unsigned event) = 0;
  virtual void convCallVideoSizeEvent(int size) = 0;
  virtual void convCallRemotePartyChanged(const VRQ::Net::RemotePartyInfo& party) = 0;
};

class ConvergedCallController : public INewCallListener {
 public:
  class IConvCallEventHandler {
   public:
    virtual ~IConvCallEventHandler() = default;
    virtual void onVideoStatusChanged(unsigned status) = 0;
    virtual void onNetworkMonitoringUpdated(int type, int value) = 0;
  };

  virtual void hangUp() = 0;
  virtual void togglePreview() = 0;
  // The Duoline call's video, where its phone offers one; a phone without
  // video has nothing to size or start.
  virtual void setVideoWindowSize(int /*size*/) {}
  virtual void toggleCamera(bool /*start*/) {}
  // The video status the media monitoring reports for the Duoline call.
  virtual void onVideoStatus(int status) = 0;
  // The Duoline call's own handle, as the media monitoring names it.
  virtual VRQ::Net::ConvCallHandler* getConvCallHandler() = 0;

  HandlerList<IConvCallListener> convCallListeners_;
  HandlerList<IConvCallEventHandler> callEventHandlers_;
};

}  // namespace Controller
}  // namespace VRQ
