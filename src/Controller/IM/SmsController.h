#pragma once
// The controller of one SMS window: the user's sender numbers, the one
// request the window can have in flight with the SMS manager, the state the
// window shows, and the connection events that change it.

#include <string>
#include <vector>

#include "Controller/Context/ConnectionFollower.h"
#include "Controller/Forward.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/SmsManager.h"

namespace VRQ {
namespace Controller {

class SmsController : public IController, public VRQ::Data::ISmsEventHandler, public ConnectionFollower {
 public:
  enum SmsState { Ready = 0, SendFailed = 1, Disconnected = 2, Sending = 3, Sent = 4, Rejected = 5 };
  static constexpr int kStatusSent = 1000;

  class ISmsControllerEventHandler {
   public:
    virtual ~ISmsControllerEventHandler() = default;
    virtual void onSmsStateChanged() = 0;
  };

  // The counters of the window for a text of `length` characters: how many
  // SMS it takes and how many characters are left in the last one (160 for
  // the first, 305 for two, 152 for each further one).
  static void countMessages(int length, int maxLength, int& messages, int& charactersLeft);

  SmsController(ClientContext& context, const std::wstring& defaultReceiverDn);
  ~SmsController() override;
  SmsController(const SmsController&) = delete;
  SmsController& operator=(const SmsController&) = delete;

  void viewAttached() override {}
  void viewDetached() override { viewId_ = -1; }
  void viewAttached(long viewId) { viewId_ = viewId; }

  int getSmsState() const { return smsState_; }
  void setSmsStateListener(ISmsControllerEventHandler* listener) { smsStateListener_ = listener; }
  std::wstring getSmsStatusDescription() const { return smsStatusDescription_; }
  std::wstring getDefaultReceiverDn() const { return defaultReceiverDn_; }
  std::vector<std::wstring> getSenderDns() const { return senderDns_; }

  // The sender as the window lists it ("label: number").
  void sendSms(const std::wstring& sender, const std::wstring& recipients, const std::wstring& message);
  // Hides and destroys the window and deletes this controller.
  void close();

  // ISmsEventHandler
  void handleResponse(const VRQ::Data::SmsSubmitResponse& response) override;
  // IConnectivityHandler
  void onConnectionEvent(const ConnectionEvent& event) override;
  void onFirewallDetectionResult(int) override {}
  void onDisconnect(DisconnectReason reason) override;

 private:
  BuddyListServices& buddyListServices_;
  void setState(SmsState state);

  long requestId_ = -1;
  int smsState_ = Ready;
  ISmsControllerEventHandler* smsStateListener_ = nullptr;
  std::wstring smsStatusDescription_;
  std::vector<std::wstring> senderDns_;
  long viewId_ = -1;
  std::wstring defaultReceiverDn_;
};

}  // namespace Controller
}  // namespace VRQ
