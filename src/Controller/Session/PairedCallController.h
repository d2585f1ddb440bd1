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
  // What sets one kind of paired call apart: its calls, its lines and the
  // form that asks for a new one.
  struct Kind {
    // Names the controller in its lines ("DL3CallController").
    const char* controller;
    // Takes the CSTA calls; otherwise the DL3 calls.
    bool csta;
    const char* receivingLine;
    const char* makingLine;
    const char* activationLine;
    unsigned long makeCallDialog;
  };

  PairedCallController(InSessionController* owner, ISessionListener* session, CallServices* services,
                       const Kind& kind);
  ~PairedCallController() override;

  void startCamera() override;
  void stopCamera() override;
  void setVideoWindowSize(int size) override;
  void togglePreview() override;
  void setWindows(Net::VideoWindows* windows) override { videoWindows_ = windows; }
  // Other parts answer or ignore a paired call only on the phone.
  void answerCall() override {}
  void ignoreCall() override {}

  // Opens the kind's make-call form.
  virtual void makeNewCall();
  using CallController::makeNewCall;
  // A call of the kind goes to onCallTaken; any other call is a routing
  // fault, asserted and dropped.
  void onNewDL3Call(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                    int callLogId) override;
  void onNewCSTACall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                     int callLogId) override;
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
  // A new call of the controller's kind, just taken.
  virtual void onCallTaken(const Net::INewCallListener::CallDetails& details) = 0;
  // Gives the call's handle back to the network library.
  virtual void releaseHandle(Net::CallHandler* call) = 0;
  // Writes the call's end to its entry (once).
  virtual void closeLog();
  void notImplemented(const std::string& what) const;

  const Kind kindOf_;
  const char* kind_;
  bool incoming_ = false;
  int callLogId_ = -1;
  bool answered_ = false;
  bool logClosed_ = true;
};

}  // namespace Controller
}  // namespace VRQ
