#pragma once
// What the call controllers of a call carried by the paired phone (DL3 and
// CSTA) share: the voice never passes through the client, so there is no
// mute and no video here; the call's entry, statuses and end are kept as
// for a SIP call.

#include <string>

#include "Controller/Calls/CallController.h"

namespace VRQ {
namespace Controller {

class InSessionController;

class PairedCallController : public CallController {
 public:
  // `kind` names the controller in its lines ("DL3CallController").
  PairedCallController(InSessionController* owner, ISessionListener* session, CallServices* services,
                       const char* kind);
  ~PairedCallController() override;

  void startCamera() override;
  void stopCamera() override;
  void setVideoWindowSize(int size) override;
  void togglePreview() override;
  void setWindows(Net::VideoWindows* windows) override { videoWindows_ = windows; }
  // Other parts answer or ignore a paired call only on the phone.
  void answerCall() override {}
  void ignoreCall() override {}

  void onNewCall(Net::ConvergedCall* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onNewCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;

  void onActivated(int quality, bool emergency) override;
  void onHangUp(int reason) override;
  void onMuted(bool muted) override;
  void onVideoDirectionChanged(int direction) override;
  void onVideoWindowSizeChanged(int size) override;
  void onVideoStatusMessage(int message) override;
  void onVideoPaused(bool paused) override;

 protected:
  // Takes a new call, tells the views and becomes the call's listener.
  void takeCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details, int callLogId);
  // Gives the call's handle back to the network library.
  virtual void releaseHandle(Net::CallHandler* call) = 0;
  // Writes the call's end to its entry (once).
  virtual void closeLog();
  // The line of `onActivated`.
  virtual const char* activationLine() const = 0;
  void notImplemented(const std::string& what) const;

  const char* kind_;
  bool incoming_ = false;
  int callLogId_ = -1;
  bool answered_ = false;
  bool logClosed_ = true;
};

}  // namespace Controller
}  // namespace VRQ
