#pragma once
// Waits for the delivery result of one exchange (a message sent from this
// client, or a web push): it listens on the exchange's handle, releases it
// when the result comes, tells its listener, shows a failed delivery when
// asked to, and deletes itself. Created with new; never deleted by others.

#include <string>

#include "Controller/Forward.h"
#include "vrqnetwork/IMListeners.h"

namespace VRQ {
namespace Controller {

class IMResultHandler : public VRQ::Net::IIMEventListener {
 public:
  class IIMResultListener {
   public:
    virtual ~IIMResultListener() = default;
    // The handler is alive during the call and deletes itself right after.
    virtual void onMessageResult(IMResultHandler* handler, const IMResult& result) = 0;
    virtual void onIMPartyChanged(const VRQ::Net::RemotePartyInfo& party) = 0;
  };

  // A web push to `remoteAddress`.
  IMResultHandler(IMServices& im, BuddyListServices& buddyList, VRQ::Net::InstantMessageHandler* handler,
                  const std::wstring& remoteAddress, bool report);
  // An instant message.
  IMResultHandler(IMServices& im, BuddyListServices& buddyList, VRQ::Net::InstantMessageHandler* handler,
                  const VRQ::Net::INewMessageListener::IMDetails& details, bool report);
  ~IMResultHandler() override;
  IMResultHandler(const IMResultHandler&) = delete;
  IMResultHandler& operator=(const IMResultHandler&) = delete;

  // A handler for the exchange with `listener` as its listener.
  static IMResultHandler* await(IMServices& im, BuddyListServices& buddyList, VRQ::Net::InstantMessageHandler* handler,
                                const VRQ::Net::INewMessageListener::IMDetails& details, bool report,
                                IIMResultListener* listener);
  // Acknowledges a received message and frees its handle at once.
  static void acceptReceived(IMServices& im, VRQ::Net::InstantMessageHandler* handler);

  // Null before the listener goes away.
  void setListener(IIMResultListener* listener);
  const VRQ::Net::INewMessageListener::IMDetails& getDetails() const { return details_; }

  void onMessageResult(const IMResult& result) override;
  void onIMPartyChanged(const VRQ::Net::RemotePartyInfo& party) override;

  // The title and text that tell the user of a failed delivery to
  // `userName`, as finished texts; false for a delivered message. A
  // registration problem's key replaces both, whatever the kind.
  static bool describeFailure(const IMResult& result, const std::wstring& userName, std::wstring& title,
                              std::wstring& text);

 private:
  void registerWithHandle();

  IMServices& imServices_;
  BuddyListServices& buddyListServices_;
  VRQ::Net::InstantMessageHandler* handler_;
  IIMResultListener* listener_ = nullptr;
  VRQ::Net::INewMessageListener::IMDetails details_;
  bool report_;
};

}  // namespace Controller
}  // namespace VRQ
