#pragma once
// One message to many contacts. The frame controller keeps the participant
// list of a broadcast window and owns the broadcast controller, an IM
// controller that composes like any conversation and sends to all
// participants: one broadcast through the network library for ordinary
// contacts, one message each through the IM plug-ins for theirs.

#include <memory>
#include <string>
#include <vector>

#include "Controller/Forward.h"
#include "Controller/IM/InstantMessageController.h"

namespace VRQ {
namespace Controller {

class BroadcastIMController;

class BroadcastIMFrameController : public IController {
 public:
  class IBroadcastIMFrameWindow {
   public:
    virtual ~IBroadcastIMFrameWindow() = default;
    virtual void onParticipantList(const std::vector<std::wstring>& participants) = 0;
    virtual void onInstantMessage(const std::wstring& html) = 0;
  };

  // Duplicates of the list are dropped, the first kept in place.
  BroadcastIMFrameController(ClientContext& context, const std::vector<std::wstring>& addresses);
  ~BroadcastIMFrameController() override;
  BroadcastIMFrameController(const BroadcastIMFrameController&) = delete;
  BroadcastIMFrameController& operator=(const BroadcastIMFrameController&) = delete;

  void viewAttached() override {}
  void viewDetached() override {}
  virtual void viewAttached(unsigned long viewId) { viewId_ = viewId; }
  virtual void viewDetached(unsigned long /*viewId*/) {}

  BroadcastIMController* getBroadcastIMController() const { return broadcastIMController_.get(); }
  // The window registers (it gets the list at once) and unregisters (null).
  void setFrameWindow(IBroadcastIMFrameWindow* window);
  IBroadcastIMFrameWindow* getFrameWindow() const { return frameWindow_; }
  void addParticipants(const std::vector<std::wstring>& addresses);
  void removeParticipants(const std::vector<std::wstring>& addresses);
  const std::vector<std::wstring>& getParticipants() const { return participants_; }
  // Destroys the window and then this controller, with its broadcast
  // controller: nothing of either may be used after it.
  void close();

 private:
  BuddyListServices& buddyListServices_;
  void pushList();

  IBroadcastIMFrameWindow* frameWindow_ = nullptr;
  unsigned long viewId_ = 0;
  // Owned here so that it goes with the window's controller, after the
  // window (whose view detaches from it) is gone.
  std::unique_ptr<BroadcastIMController> broadcastIMController_;
  std::vector<std::wstring> participants_;
};

class BroadcastIMController : public InstantMessageController, public VRQ::Net::IBroadcastIMHandler {
 public:
  // The broadcast view: the conversation view and what a broadcast adds.
  class IBroadcastIMView : public IInstantMessageView {
   public:
    virtual void onInstantMessage(const std::wstring& html) = 0;
    virtual void onParticipantList(const std::vector<std::wstring>& participants) = 0;
  };

  // The make-session dialog's invite form and its result when contacts were chosen.
  static constexpr unsigned long kInviteDialogId = 5815;
  static constexpr int kInvited = 12;

  BroadcastIMController(ClientContext& context, BroadcastIMFrameController* frameController);
  ~BroadcastIMController() override;

  // No replay of the log into the view, no remote party to follow.
  void viewAttached() override {}
  void viewDetached() override {}
  void onIMPartyChanged(const VRQ::Net::RemotePartyInfo&) override {}
  void sendMessageToNetwork() override;
  // The network library's results of the broadcast, awaited like a conversation's.
  void onBroadcastIM(VRQ::Net::InstantMessageHandler* newIM,
                     const VRQ::Net::INewMessageListener::IMDetails& details) override;

  BroadcastIMFrameController* getFrameController() const { return frameController_; }
  void onAddButton();
  void removeParticipants(const std::vector<std::wstring>& addresses);

 private:
  void handleBroadcast();
  void sendIMToPlugins(const std::vector<std::wstring>& contacts);

  BroadcastIMFrameController* frameController_;
};

}  // namespace Controller
}  // namespace VRQ
