#pragma once
// The controller of the make-session dialog in all its modes: it checks the
// addresses the dialog's buttons hand over, places calls, records the
// chosen targets of a transfer, a redirect or an invitation in the caller's
// record, and in the create-room mode listens to the caller's chat session
// until the room exists (or the session is let go). Also used without a
// window as the requesting controller of a call. UI thread only.

#include <list>
#include <string>
#include <vector>

#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Directory/DirectoryController.h"
#include "Misc/ChatUtils.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqnetwork/ChatListeners.h"

namespace VRQ {
class SelfCleanWString;
namespace Net {
class MlppResourcePriority;
}
namespace Controller {

class MakeSessionServices;

struct MakeSessionParams;

class MakeSessionController : public IController,
                              public VRQ::Net::IChatEventListener,
                              public VRQ::Net::ICreateChatroomHandler,
                              public VRQ::Data::EnabledFeaturesHelper {
 public:
  // The dialog's face: -1 the chat session is gone, 0 the room could not be
  // created, 1 the room was created.
  class IMakeSessionDialog {
   public:
    virtual ~IMakeSessionDialog() = default;
    virtual void onReportResult(int result) = 0;
  };

  // Results of makePhoneCall, transferCall and redirectCall.
  enum Result { Done = 0, NotConnected = 1, InvalidAddress = 2, PrefixCancelled = 3 };
  // transferCall's types.
  enum TransferType { DirectTransfer = 0, AnnouncedTransfer = 1, VoiceMailTransfer = 2 };
  static constexpr unsigned long kChatroomWindowId = Skin::ControlId::chatroomFrameWindowID;

  // `params` may be null (no dialog, or a modeless one); not owned. The
  // directory's windows and session starts go through `buddyList`.
  MakeSessionController(const ClientData& data, MakeSessionServices& services, BuddyListServices& buddyList,
                        MakeSessionParams* params);
  ~MakeSessionController() override;
  MakeSessionController(const MakeSessionController&) = delete;
  MakeSessionController& operator=(const MakeSessionController&) = delete;

  void viewAttached() override;
  void viewDetached() override;
  virtual void viewAttached(int viewId);
  virtual void viewDetached(int viewId);
  // A modeless dialog ends: its view, then this controller, go.
  virtual void close();

  DirectoryController* getDirectoryController() { return &directoryController_; }
  // What the dialog starts and shows beside this controller's own starts.
  const MakeSessionUtils& sessionStarts() const { return sessionStarts_; }
  MakeSessionServices& makeSessionServices() const { return makeSessionServices_; }
  BuddyListServices& buddyListServices() const { return buddyList_; }
  std::list<std::wstring> getParticipants() const { return participants_; }
  std::wstring getRoomName() const { return roomName_; }
  std::vector<std::wstring> getChatroomTypes() const { return chatroomTypes_; }
  VRQ::Data::Directory::ContactList getFriends() const;
  const MakeSessionParams* getParams() const { return params_; }
  void setMakeSessionDialog(IMakeSessionDialog* dialog) { makeSessionDialog_ = dialog; }

  bool ensureContactNameValid(const std::wstring& address);
  int makePhoneCall(const std::wstring& address, const std::wstring& subject, bool video, bool autoHold,
                    const VRQ::Net::MlppResourcePriority& priority, int destinationType);
  int transferCall(const std::wstring& target, int transferType, const VRQ::Net::MlppResourcePriority& priority);
  int redirectCall(const std::wstring& target);
  void inviteToChatroom(const std::vector<std::wstring>& invitees);
  void joinMeetmeCall(const std::wstring& address, const std::wstring& accessCode);
  ChatNameValidationResult createChatroom(const std::wstring& roomName, const std::wstring& topic,
                                          const std::list<std::wstring>& invitees, unsigned int roomType,
                                          const VRQ::SelfCleanWString& password,
                                          const VRQ::SelfCleanWString& confirmation);

  // ---- IChatEventListener ----
  void onChatSessionCreated(VRQ::Net::ChatSessionHandler* session) override;
  void onChatSessionExpired(const std::wstring& reason) override;
  void onChatSessionListenerRemoved() override;
  // ---- ICreateChatroomHandler ----
  void onRoomCreated(const std::wstring& roomName, int roomType) override;
  void onRoomCreateFailed(int error, const std::wstring& reason) override;

  // The access code's pauses: each P or p waits 14 digit times.
  static std::wstring meetMeDigits(const std::wstring& accessCode);
  // The room-exists message's room name: the text between the error's only
  // two double quotes; false when it has not exactly two.
  static bool roomNameFromError(const std::wstring& error, std::wstring& roomName);

 private:
  MakeSessionServices& makeSessionServices_;
  BuddyListServices& buddyList_;
  MakeSessionUtils sessionStarts_;
  // Steps shared by the call, transfer and redirect: connected, callable,
  // normalised. Done with `address` filled, or the failure result.
  int checkTarget(const std::wstring& given, std::wstring& address);
  void report(int result);

  ClientData data_;
  int viewId_ = -1;
  DirectoryController directoryController_;
  MakeSessionParams* params_;
  std::list<std::wstring> participants_;
  std::wstring roomName_;
  VRQ::Net::ChatSessionHandler* chatSession_ = nullptr;
  bool listeningToChatSession_ = false;
  bool chatSessionReleased_ = false;
  std::wstring roomTopic_;
  std::list<std::wstring> invitees_;
  std::vector<std::wstring> chatroomTypes_;
  IMakeSessionDialog* makeSessionDialog_ = nullptr;
};

}  // namespace Controller
}  // namespace VRQ
