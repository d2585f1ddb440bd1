#pragma once
// The network library's facade: sign-in and registration, DNS, presence, XCAP
// requests and the values the client pushes from its preferences. Calls are
// accepted from any thread and return at once; outcomes come back through
// the listeners, as functors on the callback queue (the TLS prompts of
// IConnectivityHandler are entered on the library's own thread instead).
// Listeners are looked up when their functor runs, so a listener cleared on
// the callback queue's thread is never called afterwards.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Misc/Functor.h"
#include "vrqnetwork/CallTypes.h"
#include "vrqnetwork/Forward.h"
#include "vrqnetwork/Handles.h"
#include "vrqnetwork/IConnectivityHandler.h"
#include "vrqnetwork/ISipMessageLogger.h"
#include "vrqnetwork/Media.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQ {
namespace Net {

class INetwork {
 public:
  // The facade the library's life (VRQNetworkApi::init) made; null before.
  static INetwork* instance();

  explicit INetwork(std::unique_ptr<NetworkBackend> backend);
  ~INetwork();
  INetwork(const INetwork&) = delete;
  INetwork& operator=(const INetwork&) = delete;

  // Start-up configuration, in this order. The callback queue comes first;
  // null detaches it (callbacks due afterwards are dropped).
  void setCallbackQueue(VRQ::ActionQueue* queue);
  void setGUID(const std::wstring& guid);
  void setSipInstanceId(const std::wstring& instanceId);
  void setUseCompactHeaderNames(bool use);
  void setRtpPortRange(int low, int high);
  void setPrackSupport(bool support);
  void setMediaLogPath(const std::wstring& path);
  bool initAudioEngine(const std::wstring& logFileName);
  void setSipMessageHandler(ISipMessageLogger* logger);
  void terminateAudioEngine();
  // The configuration calls made so far, by name, in call order.
  std::vector<std::string> configurationSteps() const;

  // Listeners, one per setter; null clears. Those of calls, messages, chat,
  // collaboration and media monitoring are declared with those parts of the
  // library; start-up sets them already.
  void setConnectivityHandler(IConnectivityHandler* handler);
  void setNewCallListener(INewCallListener* listener);
  void setNewCollabListener(INewCollabListener* listener);
  void setIMListeners(INewMessageListener* listener);
  void setChatInvitationHandler(IIncomingChatInvitationHandler* handler);
  void setRedirectHandler(IRedirectHandler* handler);
  void setAssociatedURIHandler(IAssociatedURIHandler* handler);
  void setXCAPUIListener(IXCAPUIListener* listener);
  void setXCAPPermPresenceListener(IXCAPPermPresenceListener* listener);
  void setMediaMonitoringListener(IMediaMonitoringListener* listener);
  void setMWIHandler(IMWIHandler* handler);
  void setPresenceChangeHandler(ServicePackages::INetPresenceChangeHandler* handler);
  void setPresenceNotifyHandler(ServicePackages::INotifyHandler* handler);
  void setServicePackageListener(ServicePackages::IServicePackageListener* listener);
  // The user's other SIP phones (after each registration) and the test call.
  void setSipInstancesListener(ISipInstancesListener* listener);
  void setTR87TestCallListener(ITR87Listener* listener);

  // Sign-in and registration.
  void registerWithProxy(const ProxyInfo& info);
  void unregister(IConnectivityHandler::DisconnectReason reason);
  void authCancelled();
  void setNewPassword(const VRQ::SecureWString& password, bool confirmed);
  void setNewPassword(const VRQ::SelfCleanWString& password, bool confirmed);
  void stop(bool networkStopFlag);
  void updateLocalAddress(const std::string& address, int mtu);

  // DNS: every query gets exactly one answer or one failure on `listener`,
  // unless closeDNS comes first (answers still due are then dropped, as the
  // listener may be gone). Queries without initDNS are refused (0).
  void initDNS(const VRQ::NetLink& link, IDNSListener* listener);
  std::uint64_t queryDNSSRVRecords(const std::string& name);
  std::uint64_t queryDNSAddressRecords(const std::string& host);
  void closeDNS();

  // Presence: the user's own status, and other users' on demand (the
  // contacts of the user's list arrive after each registration).
  void publishPresence(const PresenceStatusInfo& status);
  // The client API sets the user's presence: published as publishPresence
  // does, and told to the store listener, so that the client takes it as
  // its own (`priority` is the publication's, kept by the service).
  void setSelfPresence(int state, const std::wstring& note, int priority);
  // The user's contact list as the user changed it (the friends, each with
  // its address and name): the service keeps it for the next sign-ins.
  void updateContactList(const std::vector<XCAPTypes::ListEntry>& contacts);
  int subscribePresence(const std::wstring& address, int expiry);
  void unsubscribePresence(int subscriptionId);

  // XCAP requests that waited for the user's decision.
  void xcapRequestHandler_retryRequest(XCAPRequestHandler* request);
  void xcapRequestHandler_cancelRequest(XCAPRequestHandler* request);
  long xcapRequestHandler_AddRef(XCAPRequestHandler* request);
  long xcapRequestHandler_Release(XCAPRequestHandler* request);
  long callHandler_AddRef(CallHandler* call);
  long callHandler_Release(CallHandler* call);

  // Values pushed from the preferences; the latest of each is kept.
  void setMediaParameters(const Media::AudioParameters& parameters);
  void setPreferredIdentity(const std::wstring& identity);
  void updateIsTypingProperties(bool enabled, int idleTimeout);
  void setLocationId(std::uint32_t locationId);
  void setProfileCachePath(const std::wstring& path, bool subscriptionReuse);
  void setAllowedVideoCodecs();
  void setAllowedVideoCodecs(const std::vector<std::string>& codecs);
  // The call video's receive-only switch: true, video can only be received.
  // The run's, as the call video is; off at its start. The video
  // configurator's receive-only selections set it; tests set it directly.
  static bool tvc_enableRecieveOnly();
  static void setEnableRecieveOnly(bool receiveOnly);

  // What the service keeps for the user (ServerStore.h): every answer comes
  // as one event on the store listener. A global search returns its number
  // (its one answer carries it), 0 when no listener would hear the answer.
  void setServerStoreListener(IServerStoreListener* listener);
  void storeServerList(int list, const std::vector<XCAPTypes::ListEntry>& entries);
  void refreshServerLists();
  void refreshPresRules();
  void refreshWatcherList(int listID);
  void moveWatchers(int fromListID, int toListID, const std::vector<std::wstring>& addresses);
  std::uint64_t searchGlobalAddressBook(const std::wstring& book, unsigned fields, const std::wstring& text);
  // The assistant route of an attended user, switched over.
  void toggleAttendedUserRoute(const std::wstring& address);
  // Rings the user's SIP phone of `deviceId`: its states come on the TR/87
  // listener, 6 when it ends (stopped or unanswered); a phone the service
  // does not know fails.
  void startTR87TestCall(const std::wstring& deviceId);
  void stopTR87TestCall();
  // Takes a parked call back to this client: the parked call's record and
  // the settings of a new call.
  void retrieveCallWithInfo(const ParkedCallInfo& info, const NewCallParams& params);
  // Asks which calls ring for a user or group (directed) or for a typed
  // number, alias or group (targeted); one AdHocPickupCalls or
  // AdHocPickupFailure event answers, unless the service stays silent.
  void requestAdHocPickup(const std::wstring& target, bool directed);

  // Parked calls: takes the call parked under `token` back to this client.
  void retrieveCallWithToken(const std::wstring& token, const NewCallParams& params);

  // Calls (CallFacade.cpp; the events' contract is in CallListeners.h).
  // Every operation returns at once; outcomes come as call events. An
  // operation on a handle that is not a live call of that kind writes an
  // ERROR line and does nothing.
  void newCall(const NewCallParams& params, bool deskPhoneActive);
  void newCSTACall(const NewCallParams& params);
  void newPickUpCall(const NewPickUpCallParams& params);
  void startConference(const ConferenceParams& params);
  void startCSTAConference(const ConferenceParams& params);
  // Ends every call this client carries (the client is closing).
  void doHangUpEveryone();

  void callHandler_RegisterListener(CallHandler* call, ICallEventListener* listener);
  void callHandler_RegisterMediaListener(CallHandler* call, IMediaFeedbackListener* listener);
  void callHandler_Answer(CallHandler* call, bool sendVideo, bool deskPhoneActive, bool withCamera,
                          const std::wstring& text);
  void callHandler_Ringing(CallHandler* call);
  void callHandler_Ignore(CallHandler* call, bool decline);
  void callHandler_Decline(CallHandler* call, const std::wstring& reason);
  void callHandler_Redirect(CallHandler* call, const std::wstring& target);
  void callHandler_DoNotDisturb(CallHandler* call);
  void callHandler_Hangup(CallHandler* call);
  // A call carried here ends at the far end as with a hang-up; a call only
  // watched here (a parked call of the park list, a pickup offer) only stops
  // being reported.
  void callHandler_ReleaseCall(CallHandler* call);
  void callHandler_Hold(CallHandler* call);
  void callHandler_Activate(CallHandler* call, int audioQuality);
  void callHandler_RetrieveCall(CallHandler* call, int audioQuality);
  void callHandler_Mute(CallHandler* call, bool mute);
  void callHandler_AudioMute(CallHandler* call, bool mute);
  void callHandler_GetMicrophoneLevel(CallHandler* call);
  void callHandler_SetMicrophoneLevel(CallHandler* call, int level);
  void callHandler_GetSpeakersLevel(CallHandler* call);
  void callHandler_SetSpeakersLevel(CallHandler* call, int level);
  void callHandler_Transfer(CallHandler* call, const std::wstring& target, bool toVoiceMail, CallHandler* consultation);
  void callHandler_singleStepTransfer(CallHandler* call, const std::wstring& target, const std::wstring& fullAddress);
  // Transfers `transferred` to the party of `target` (an announced transfer).
  void consultativeTransfer(CallHandler* transferred, CallHandler* target);
  // The user's answer to a transfer request of the far end.
  void completeTransfer(CallHandler* call, bool accept, unsigned transferId, const MlppResourcePriority& priority);
  // Takes the desk phone at `port` / `macAddress` over from the client that
  // controls it; the outcome goes to `handler`. No desk phone is reachable on
  // this platform: the handler hears of a failure at once.
  void switchPellinetController(int port, const std::string& macAddress, ISwitchControllerHandler* handler);
  void callHandler_ParkCall(CallHandler* call, const std::wstring& target);
  void callHandler_Preempt(CallHandler* call);
  // Tones 0-9, 10 "*", 11 "#".
  void callHandler_SendDTMFTone(CallHandler* call, int tone);
  void callHandler_ActivateVideoTransmission(CallHandler* call, bool on);
  void callHandler_VideoPause(CallHandler* call, bool pause);
  void callHandler_SetWindows(CallHandler* call, VideoWindows* windows);
  void callHandler_SetVideoWindowSize(CallHandler* call, int size);
  void callHandler_UpdateVideoWindowSize(CallHandler* call);
  void callHandler_TogglePreview(CallHandler* call);

  // The paired desk phone (Telvox mode 1) calls `target`: the call comes
  // back as an outgoing Duoline call of the desk phone.
  void newDeskPhoneCall(const std::wstring& target, int protocol);
  // Duoline calls of the user's desk phone.
  void convCall_RegisterListener(ConvCallHandler* call, IConvCallEventListener* listener);
  void convCall_Hangup(ConvCallHandler* call);
  void convCall_DoNotDisturb(ConvCallHandler* call);
  void convCall_ToggleVideo(ConvCallHandler* call, bool on);
  void convCall_EndVideo(ConvCallHandler* call);
  void convCall_TogglePreview(ConvCallHandler* call);
  void convCall_UpdateVideoWindowSize(ConvCallHandler* call);
  void convcall_SetVideoWindowSize(ConvCallHandler* call, int size);
  void convcall_SetWindows(ConvCallHandler* call, VideoWindows* windows);
  long convCall_AddRef(ConvCallHandler* call);
  long convCall_Release(ConvCallHandler* call);
  // DL3 and CSTA calls are call handles driven through the desk phone.
  void dl3call_Answer(CallHandler* call);
  void dl3call_Activate(CallHandler* call, int audioQuality);
  void dl3call_Hold(CallHandler* call);
  void dl3call_Decline(CallHandler* call, const std::wstring& reason);
  void dl3call_Ignore(CallHandler* call);
  void dl3call_DoNotDisturb(CallHandler* call);
  void dl3call_Hangup(CallHandler* call);
  long dl3call_Release(CallHandler* call);
  void cstacall_Answer(CallHandler* call);
  void cstacall_DoNotDisturb(CallHandler* call);
  void cstacall_Hangup(CallHandler* call);

  // What the setters above hold (for the library's parts and for tests).
  struct Values;
  Values values() const;

  HandleRegistry& handles();

  // Instant messages, is-composing, broadcasts, chat sessions and SMS
  // (INetworkMessaging.cpp). A handle the library hands to a listener
  // carries one reference for the client, which the client releases.
  void sendIM(const std::wstring& address, const std::wstring& message);
  void instantMessageHandler_Accept(InstantMessageHandler* handler);
  long instantMessageHandler_Release(InstantMessageHandler* handler);
  void instantMessageHandler_RegisterListener(InstantMessageHandler* handler, IIMEventListener* listener);
  void registerIMIsComposingListeners(IIMIsComposingListener* listener, const RemotePartyInfo& party);
  void unRegisterIMIsComposingListeners(IIMIsComposingListener* listener, IMIsComposingHandler* handler);
  // The listener is going away: none of its is-composing sessions calls it
  // again, not even to say it ended.
  void forgetIMIsComposingListener(IIMIsComposingListener* listener);
  void notifyIsComposing(IMIsComposingHandler* handler, int status);
  void notifyIsComposingResetState(IMIsComposingHandler* handler);
  void notifyIsComposingPartyChange(IMIsComposingHandler* handler, const RemotePartyInfo& party);
  void sendBroadcastIM(std::vector<std::wstring>& recipients, const std::wstring& message,
                       IBroadcastIMHandler* handler);
  // A broadcast sender going away: exchanges still due for it are dropped.
  void forgetBroadcastIMHandler(IBroadcastIMHandler* handler);
  void createChatSession(IChatEventListener* listener);
  void chatSessionHandler_setListener(ChatSessionHandler* session, IChatEventListener* listener);
  long chatSessionHandler_addRef(ChatSessionHandler* session);
  long chatSessionHandler_release(ChatSessionHandler* session);
  void chatSessionHandler_requestRoomList(ChatSessionHandler* session);
  void chatSessionHandler_joinRoom(ChatSessionHandler* session, const std::wstring& roomName,
                                   const VRQ::SelfCleanWString& password);
  void chatSessionHandler_joinRoom(ChatSessionHandler* session, const std::wstring& roomName,
                                   const VRQ::SecureWString& password);
  void chatSessionHandler_createRoom(ChatSessionHandler* session, const std::wstring& roomName, bool privateRoom,
                                     const VRQ::SelfCleanWString& password);
  void chatSessionHandler_createRoom(ChatSessionHandler* session, const std::wstring& roomName, bool privateRoom,
                                     const VRQ::SecureWString& password);
  void chatSessionHandler_requestParticipantList(ChatSessionHandler* session);
  void chatSessionHandler_sendMessage(ChatSessionHandler* session, const std::list<std::wstring>& recipients,
                                      const std::wstring& message);
  void chatSessionHandler_invite(ChatSessionHandler* session, const std::list<std::wstring>& invitees);
  void chatSessionHandler_setTopic(ChatSessionHandler* session, const std::wstring& topic);
  void chatSessionHandler_respondToInvitation(ChatSessionHandler* session, bool decline, const std::wstring& reason);
  void chatSessionHandler_endSession(ChatSessionHandler* session);
  // True when the request went to the service; its answer comes to `listener`.
  bool sendSms(long requestId, const std::wstring& sender, const std::wstring& recipients,
               const std::wstring& message, ISmsResponseListener* listener);

  // Collaborations and web pushes (INetworkCollab.cpp): announced to the
  // INewCollabListener, each with a handle carrying one reference for the
  // client. Calls on a handle that is not live are traced and ignored.
  void startCollaboration(const std::wstring& address, bool video);
  void startAppSharing(const std::wstring& address);
  void sendWebPage(const std::wstring& address, const std::wstring& url);
  void collaborationHandler_Accept(CollaborationHandler* handler);
  void collaborationHandler_Reject(CollaborationHandler* handler, int reason);
  void collaborationHandler_Stop(CollaborationHandler* handler);
  long collaborationHandler_Release(CollaborationHandler* handler);
  void collaborationHandler_RegisterListener(CollaborationHandler* handler, ICollabEventListener* listener);
  void collaborationHandler_StartCollabTask(CollaborationHandler* handler, int type, const std::wstring& data);
  void collaborationHandler_StopCollabTask(CollaborationHandler* handler, int type, bool outgoing, std::uint64_t id);
  void collaborationHandler_CollabTaskDone(CollaborationHandler* handler, int type, std::uint64_t id);
  void collaborationHandler_SendWhiteboardData(CollaborationHandler* handler, const std::string& line);
  // Where the client stored a received file; empty when it did not take it.
  void collaborationHandler_NotifyIncomingFileTransferReceived(CollaborationHandler* handler, std::uint64_t id,
                                                               const std::wstring& target);

  struct State;
  class CallSink;
  // The client API's side of the library reaches the calls' book and the
  // callback queue through these.
  CallSink& callSink() { return *callSink_; }
  const std::shared_ptr<State>& state() const { return state_; }
  // IAppCaller::queueArbitraryAction on this facade's callback queue.
  void queueAction(const Functor& functor);

 private:
  class EventSink;
  std::shared_ptr<State> state_;
  std::unique_ptr<EventSink> events_;
  std::unique_ptr<MessagingSink> messaging_;
  std::unique_ptr<CollabSink> collab_;
  std::unique_ptr<NetworkBackend> backend_;
  std::unique_ptr<CallSink> callSink_;
};

struct INetwork::Values {
  std::wstring guid;
  std::wstring sipInstanceId;
  bool useCompactHeaderNames = false;
  int rtpPortLow = 0;
  int rtpPortHigh = 0;
  bool prackSupport = false;
  std::wstring mediaLogPath;
  std::wstring audioEngineLogFile;
  bool audioEngineRunning = false;
  std::wstring preferredIdentity;
  bool isTypingEnabled = false;
  int imIdleTimeout = 0;
  std::uint32_t locationId = 0;
  std::wstring profileCachePath;
  bool subscriptionReuse = false;
  std::vector<std::string> allowedVideoCodecs;
  Media::AudioParameters mediaParameters;
  int mediaParameterUpdates = 0;
  // The last parked call asked back, and how many were.
  std::wstring retrievedCallToken;
  NewCallParams retrievedCallParams;
  int callRetrievals = 0;
};

}  // namespace Net
}  // namespace VRQ
