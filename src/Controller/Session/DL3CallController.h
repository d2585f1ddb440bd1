#pragma once
// The controller of a DL3 call: a call of the paired mobile phone that the
// client drives through the network library's DL3 operations while the
// voice stays outside the client. It keeps the call log, plays the call's
// sounds and keeps session routing's counts of ringing DL3 calls; mute and
// video do not apply.

#include "Controller/CallController.h"

namespace VRQ {
namespace Controller {

class InSessionController;

class DL3CallController : public CallController {
 public:
  DL3CallController(InSessionController* owner, ISessionListener* session, CallServices* services = nullptr);
  ~DL3CallController() override;

  // True when `remote` is the voice-mail address `voiceMail` ("number@host"):
  // the same user and the same host, nothing longer.
  static bool isVoiceMailAddress(const std::wstring& remote, const std::wstring& voiceMail);

  // ---- Requests of the call view ----
  void hangUp() override;
  void onHoldCommand() override;
  void startCamera() override;
  void stopCamera() override;
  void onConferenceCommand() override;
  void ignore() override;
  void declineCall(bool askReason) override;
  void setWindows(Net::VideoWindows* windows) override;
  void setVideoWindowSize(int size) override;
  void togglePreview() override;
  virtual void makeNewCall();
  using CallController::makeNewCall;

  // ---- INewCallListener ----
  void onNewCall(Net::ConvergedCall* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onNewCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onNewDL3Call(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                    int callLogId) override;
  void onNewCSTACall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                     int callLogId) override;
  // Other parts answer or ignore a DL3 call only on the phone.
  void answerCall() override {}
  void ignoreCall() override {}

  // ---- Net::ICallEventListener ----
  void onActivated(int quality, bool emergency) override;
  void onCallAnswered() override;
  void onHold(int holdType) override;
  void onHangUp(int reason) override;
  void onCallDone() override;
  void onMuted(bool muted) override;
  void onVideoDirectionChanged(int direction) override;
  void onVideoWindowSizeChanged(int size) override;
  void onVideoStatusMessage(int message) override;
  void onVideoPaused(bool paused) override;

 private:
  // Takes the call out of routing's ringing counts.
  void uncountRinging();
  // Writes the end of the call to its entry and the counts, once.
  void closeLog();

  bool incoming_ = false;
  int callLogId_ = -1;
  bool answered_ = false;
  bool parkedCallRetrieval_ = false;
  // The call still counts among the ringing (or the logged) calls.
  bool countedRinging_ = false;
  bool countedLogged_ = false;
  bool logClosed_ = true;
};

}  // namespace Controller
}  // namespace VRQ
