#pragma once
// The notices part of the main controller: incoming and missed calls, voice
// mail, parked calls, call pickup and software update, and the lists that
// show them.

#include <string>

#include "Controller/MainWindow/MainWindowEvents.h"
#include "Misc/HandlerList.h"

namespace VRQ {
namespace Controller {

class MainWindowNotices {
 public:
  using IReceivingCallHandler = MainWindowEvents::IReceivingCallHandler;
  using IVoiceMailEventHandler = MainWindowEvents::IVoiceMailEventHandler;
  using IParkedCallEventHandler = MainWindowEvents::IParkedCallEventHandler;
  using IDynamicAlertEventHandler = MainWindowEvents::IDynamicAlertEventHandler;
  using IGroupPickupInfoUpdatedHandler = MainWindowEvents::IGroupPickupInfoUpdatedHandler;
  using IAdHocPickupInfoUpdatedHandler = MainWindowEvents::IAdHocPickupInfoUpdatedHandler;
  using IASUStateChangedHandler = MainWindowEvents::IASUStateChangedHandler;

  virtual int getNewMissedCallsCount() const = 0;
  virtual bool isParkedCallWaiting() const = 0;
  // Calls the voice-mail box, or opens the preferences at its page while it
  // has no number.
  virtual void onVoiceMail() = 0;
  virtual void onASU(const std::wstring& link) = 0;
  virtual void onCallPickupCommand() = 0;

  VRQ::HandlerList<IReceivingCallHandler> receivingCallHandlers_;
  VRQ::HandlerList<IVoiceMailEventHandler> voiceMailEventHandlers_;
  VRQ::HandlerList<IParkedCallEventHandler> parkedCallEventHandlers_;
  VRQ::HandlerList<IDynamicAlertEventHandler> dynamicAlertEventHandlers_;
  VRQ::HandlerList<IGroupPickupInfoUpdatedHandler> groupPickupInfoUpdatedHandlers_;
  VRQ::HandlerList<IAdHocPickupInfoUpdatedHandler> adHocPickupInfoUpdatedHandlers_;
  VRQ::HandlerList<IASUStateChangedHandler> asuStateChangedHandlers_;

 protected:
  MainWindowNotices() = default;
  ~MainWindowNotices() = default;
};

}  // namespace Controller
}  // namespace VRQ
