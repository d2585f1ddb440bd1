// The client API's schema: soapcpp2's input, never compiled as C++.
//
// The build generates the classes, serializers and the request dispatcher
// from this file (src/VRQSoap/CMakeLists.txt); code includes them through
// VRQSoap/ClientApiTypes.h. Classes list their members in wire order, base
// members first; the operations stand in the order in which the dispatcher
// compares the body's first element with them.
//
// Every class declares print, every event clone: the generator passes them
// through, and they are written by hand (EsvcEvents.cpp, EsvcValues.cpp).
//
// Numbers, booleans, times and enumerations have serializers written by hand
// (ClientApiPrimitives.cpp): a peer may send any 32-bit number for an
// enumeration, empty or nil content, and a boolean as any integer, all of
// which the generated readers would refuse.

//gsoap API service name: ClientApi
//gsoap API service namespace: urn:quenby:client-api
//gsoap API service style: rpc
//gsoap API service encoding: encoded

namespace VRQClientAPI {

#include <list>
template <class T> class std::list;

// The root of every class (print and clone are written by hand, EsvcEvents.cpp
// and EsvcValues.cpp); the generator sees it as an opaque base.
#include "VRQSoap/ApiPrintable.h"
extern class std::ostream;
extern class VRQSoap::ApiPrintable;

// Scalars with hand-written serializers. The two "plain" types are the
// members that travel without xsi:type; their readers accept any type.
extern typedef int xsd__int;
extern typedef unsigned int xsd__unsignedInt;
extern typedef ULONG64 xsd__unsignedLong;
extern typedef bool xsd__boolean;
extern typedef time_t xsd__time;
extern typedef bool plainBoolean;
extern typedef int plainInt;

// Enumerations: the enum API__<Name>_ holds the value names (an underscore
// is a hyphen on the wire); the type API__<Name> is a 32-bit int, as a peer
// may send any 32-bit number, named or not, and carries the hand-written
// serializer. (soapcpp2 declares custom serializers at global scope, where
// an enum of this namespace could not be named either.)
extern enum API__ASUState_ { ASUIdle, ASUComparing, ASUChecking, ASUCheckFailed, ASUUpdatesAvailable, ASUUpToDate, ASUDownloading, ASUDownloadFailed, ASUDownloadSuccess, ASUNoDiskSpace };
extern typedef int API__ASUState;

extern enum API__PluginDisplayContext_ { PDUserPreferences, PDAddContact };
extern typedef int API__PluginDisplayContext;

extern enum API__VideoConfig_ { VCNoVideo, VCVideoVeryLowBW, VCVideoLowBW, VCVideoMediumBW, VCVideoHighBW, VCVideoCustom };
extern typedef int API__VideoConfig;

extern enum API__PacketTime_ { PT10ms, PT20ms, PT30ms, PT40ms, PT60ms };
extern typedef int API__PacketTime;

extern enum API__ConnectionSpeed_ { CSLowBandwidth, CSMediumBandwidth, CSHighBandwidth };
extern typedef int API__ConnectionSpeed;

extern enum API__TelvoxMode_ { Standard, Duoline, MobileDuoline, PBXTelvox, VoIPMobile, VoIPFixed, RaroDO };
extern typedef int API__TelvoxMode;

extern enum API__MostRecentEventType_ { MostRecentCallers, MostRecentCallees, MostRecentCollabs };
extern typedef int API__MostRecentEventType;

extern enum API__FieldSpec_ { FSAllFields, FSNickName, FSName, FSFirstName, FSLastName, FSPhoneNumber, FSSIPAddress };
extern typedef int API__FieldSpec;

extern enum API__GroupSpec_ { GSAllGroups, GSFriends, GSNoGroup, GSUserGroup };
extern typedef int API__GroupSpec;

extern enum API__ImStatus_ { IMSUnkown, IMSOpen, IMSClosed };
extern typedef int API__ImStatus;

extern enum API__PresenceState_ { PSUnknown, PSUnavailable, PSConnected, PSActive, PSCannotFindUser, PSForbidden, PSPending, PSCantDetermine };
extern typedef int API__PresenceState;

extern enum API__AccessLevel_ { FullAccess, HandsFreeDisabled, RestrictedAccess, NumAccessLevels };
extern typedef int API__AccessLevel;

extern enum API__LoginStatus_ { LSStarting, LSSuccess, LSFailure, LSChallenged };
extern typedef int API__LoginStatus;

extern enum API__LoginPhase_ { LPPrePing, LPPing, LPRegister, LPProvisionning, LPProvisionningNoLogout, LPAddressBook, LPPresence, LPInvite, LPMessage, LPSubscribe, LPUnregister, LPPublish, LPUnregisterStarted, LPUnregisterComplete, LPPhaseUnset };
extern typedef int API__LoginPhase;

extern enum API__LogoutReason_ { LRTimeout, LRManual, LRInvalidIP, LRAlreadyDisconnected, LRQuitting, LRForcedLogout, LRForcedLogoutOnError, LRIPChanged };
extern typedef int API__LogoutReason;

extern enum API__CollabDoneCode_ { CDCStopped, CDCFailed, CDCTimedout, CDCCancelled, CDCCancelledBySender, CDCCancelledByReceiver, CDCRejected, CDCFailedDnd, CDCFailedAuth, CDCUnsupportedMedia, CDCNotSupported, CDCCompleted };
extern typedef int API__CollabDoneCode;

extern enum API__CollabType_ { CTUnknown, CTFileSharing, CTClipboardSharing, CTWhiteBoard, CTWebPush, CTCollabSession, CTAppSharing };
extern typedef int API__CollabType;

extern enum API__VideoStatus_ { VSRemoteBegins, VSRemoteEnded, VSLocalRequested, VSLocalBegins, VSLocalEnded, VSDeclined, VSTimeOut };
extern typedef int API__VideoStatus;

extern enum API__VideoWindowSize_ { VWSEmbedded, VWSExternal1x, VWSExternal2x, VWSExternal4x };
extern typedef int API__VideoWindowSize;

extern enum API__VideoDirections_ { VDDisabled, VDSendOnly, VDReceiveOnly, VDSendReceive };
extern typedef int API__VideoDirections;

extern enum API__ActivationError_ { AEOutgoingCall, AEActivatingCall, AEAudioInUse, AEAudioConfigRunning };
extern typedef int API__ActivationError;

extern enum API__OutgoingCallFailedReason_ { OCFRTimeout, OCFRReject, OCFRUserNotFound, OCFRInvalidDomain, OCFRUserUnavailable, OCFRAuthError, OCFR_AuthInvalid, OCFRUserBusy, OCFRBye, OCFRServerInternalError, OCFRServiceUnavailable, OCFRError, OCFRCallParkError, OCFRRegisterError, OCFRForbidden, OCFRBusyEverywhere, OCFRRedirectError, OCFRRedirectedToNonSipUrl, OCFRNotAcceptableHere, OCFRUnsupportedMediaType };
extern typedef int API__OutgoingCallFailedReason;

extern enum API__NewCallError_ { NCEConverged, NCEOutgoingCall, NCEActiveCall };
extern typedef int API__NewCallError;

extern enum API__ResultCode_ { RCOK, RCUserUnavailable, RCBusyHere, RCUserUnknown, RCTimeout, RCError, RCNotConfirmed, RCChallenged, RCServiceUnavailable, RCWebPushServiceUnavailable, RCRegisterError, RCRedirectError, RCRedirectedToNonSipUrl };
extern typedef int API__ResultCode;

extern enum API__HangupReason_ { HURTimeout, HURCancel, HURLocalCancel, HURBye, HURLocalBye, HURLocalDeclined, HURIgnored, HURMediaError, HURRetrieved, HURTransferred };
extern typedef int API__HangupReason;

extern enum API__HoldType_ { HTLocal, HTRemote, HTParked, HTParkedonHold };
extern typedef int API__HoldType;

extern enum API__AudioQuality_ { AQHighQuality, AQLowQuality, AQCurrentQuality };
extern typedef int API__AudioQuality;

// Classes: every event derives from API__Event; the rest are values and lists.

class API__Event : public VRQSoap::ApiPrintable
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__EventSvrReady : public API__Event
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__SoapErrorEvent : public API__Event
{
  public:
    xsd__int err;
    std::string fault;
    std::string detail;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CurrentUserInfoEvent : public API__Event
{
  public:
    std::wstring firstName;
    std::wstring lastName;
    std::wstring emailAddress;
    std::wstring localPhotoPath;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__MeetMeEvent : public API__Event
{
  public:
    std::wstring bridgeNumbers;
    std::wstring conferenceNumbers;
    std::wstring chairPin;
    std::wstring webCollabURL;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__StringList_ : public VRQSoap::ApiPrintable
{
  public:
    std::list<std::wstring> listMember;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__DialogId : public VRQSoap::ApiPrintable
{
  public:
    std::string callId;
    std::string fromTag;
    std::string toTag;
    xsd__int lastCseq;
    std::wstring sipAddress;
    std::wstring fromAddress;
    std::wstring from;
    std::wstring sipContact;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__DialogIdList : public VRQSoap::ApiPrintable
{
  public:
    std::list<API__DialogId> listMember;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__RemotePartyInfo : public VRQSoap::ApiPrintable
{
  public:
    std::wstring partyId;
    xsd__boolean redirected;
    std::wstring displayName;
    std::wstring pictureUrl;
    std::wstring sipAddress;
    std::wstring userInfo;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__CallDetails : public VRQSoap::ApiPrintable
{
  public:
    xsd__boolean incoming;
    xsd__boolean voiceMail;
    xsd__boolean isParked;
    std::wstring subject;
    std::wstring alertInfo;
    xsd__boolean remoteVideo;
    xsd__boolean autoRetrieved;
    API__DialogId relatedCall;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__NewCallParams : public VRQSoap::ApiPrintable
{
  public:
    std::wstring contact;
    std::wstring subject;
    xsd__boolean video;
    API__AudioQuality quality;
    xsd__boolean autohold;
    xsd__boolean voiceMail;
    API__DialogId relatedCall;
    std::wstring automatedDTMF;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__ConferenceParams : public API__NewCallParams
{
  public:
    xsd__boolean transferAllActiveCalls;
    API__DialogIdList participants;
    xsd__boolean ctFlag;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__WindowWrapper : public VRQSoap::ApiPrintable
{
  public:
    xsd__unsignedLong handle;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__VideoWindows : public VRQSoap::ApiPrintable
{
  public:
    xsd__unsignedLong handle;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__CallEventBase : public API__Event
{
  public:
    API__DialogId dialogId;
    API__RemotePartyInfo remotePartyInfo;
    std::string stateName;
    std::wstring sipMessage;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__NewCallEvent : public API__CallEventBase
{
  public:
    API__CallDetails callDetails;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallPartyInfoChangedEvent : public API__CallEventBase
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallRingingEvent : public API__CallEventBase
{
  public:
    xsd__boolean mediaStreaming;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__UpdateDialogEvent : public API__CallEventBase
{
  public:
    API__DialogId oldDialogId;
    API__DialogId newDialogId;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallActivatedEvent : public API__CallEventBase
{
  public:
    API__AudioQuality audioQuality;
    xsd__boolean emergencyCall;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallMutedEvent : public API__CallEventBase
{
  public:
    xsd__boolean muted;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallHeldEvent : public API__CallEventBase
{
  public:
    API__HoldType holdType;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallHangupEvent : public API__CallEventBase
{
  public:
    API__HangupReason hangupReason;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__OutgoingCallFailedEvent : public API__CallEventBase
{
  public:
    API__OutgoingCallFailedReason reason;
    std::wstring reasonPhrase;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallActivationFailedEvent : public API__CallEventBase
{
  public:
    API__ActivationError error;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__TranserRequestEvent : public API__CallEventBase
{
  public:
    xsd__int transferId;
    std::wstring referredBy;
    std::wstring referTo;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallTransferInitiatedEvent : public API__CallEventBase
{
  public:
    std::wstring destination;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallTransferResultEvent : public API__CallEventBase
{
  public:
    xsd__boolean succeeded;
    std::wstring phrase;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__VideoDirectionChangedEvent : public API__CallEventBase
{
  public:
    API__VideoDirections videoDirection;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__VideoWindowSizeChangedEvent : public API__CallEventBase
{
  public:
    API__VideoWindowSize videoWindowSize;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__VideoStatusChangedEvent : public API__CallEventBase
{
  public:
    API__VideoStatus videoStatus;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__NewCallErrorEvent : public API__Event
{
  public:
    std::wstring contact;
    API__NewCallError error;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallCountEvent : public API__Event
{
  public:
    xsd__int count;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallNotFoundEvent : public API__Event
{
  public:
    API__DialogId dialogId;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__IMEventBase : public API__Event
{
  public:
    std::wstring contact;
    xsd__boolean incoming;
    API__RemotePartyInfo remotePartyInfo;
    std::wstring sipMessage;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__NewIMEvent : public API__IMEventBase
{
  public:
    std::wstring message;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__IMPartyChangedEvent : public API__IMEventBase
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__IMResultEvent : public API__IMEventBase
{
  public:
    API__ResultCode resultCode;
    std::wstring resultText;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__WebPushEventBase : public API__Event
{
  public:
    std::wstring contact;
    xsd__boolean incoming;
    API__RemotePartyInfo remotePartyInfo;
    std::wstring sipMessage;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__NewWebPushEvent : public API__WebPushEventBase
{
  public:
    std::wstring message;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__WebPushPartyChangedEvent : public API__WebPushEventBase
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__WebPushResultEvent : public API__WebPushEventBase
{
  public:
    API__ResultCode resultCode;
    std::wstring resultText;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__LoginEvent : public API__Event
{
  public:
    API__LoginPhase loginPhase;
    API__LoginStatus loginStatus;
    xsd__int responseCode;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__LogoutEvent : public API__Event
{
  public:
    API__LogoutReason logoutReason;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__FirewallEvent : public API__Event
{
  public:
    xsd__boolean firewallDetected;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__ASUStateChangedEvent : public API__Event
{
  public:
    API__ASUState asuState;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__LocationNode : public VRQSoap::ApiPrintable
{
  public:
    xsd__unsignedInt parentLocationId;
    xsd__unsignedInt locationId;
    std::wstring location;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__LocationList : public VRQSoap::ApiPrintable
{
  public:
    std::list<API__LocationNode> listMember;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__LocationListEvent : public API__Event
{
  public:
    API__LocationList locationList;
    xsd__unsignedLong timestamp;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__ActiveLocationEvent : public API__Event
{
  public:
    xsd__unsignedInt activeLocationId;
    std::wstring activeLocation;
    xsd__boolean nonspecificLocation;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__UserPrefsEvent : public API__Event
{
  public:
    std::wstring username;
    xsd__boolean rememberPassword;
    xsd__boolean autoSignIn;
    API__StringList_ redirectedIMSources;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__NetworkPrefsEvent : public API__Event
{
  public:
    std::wstring proxyAddress;
    xsd__int proxyPort;
    std::wstring domain;
    xsd__int firewallPingInterval;
    xsd__boolean firewallDetected;
    std::wstring localNetworkInterface;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__ConnectionPrefsEvent : public API__Event
{
  public:
    API__ConnectionSpeed connectionSpeed;
    std::wstring selectedCodecs;
    API__PacketTime packetTime;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__k700xPrefsEvent : public API__Event
{
  public:
    xsd__boolean useTelephone;
    std::wstring macAddress;
    xsd__int port;
    xsd__boolean networkControls;
    xsd__boolean clientRoutes;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__VideoPrefsEvent : public API__Event
{
  public:
    API__VideoConfig videoConfig;
    xsd__boolean receiveOnly;
    xsd__boolean autoTransmit;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__PresencePrefsEvent : public API__Event
{
  public:
    xsd__boolean reportInactive;
    xsd__int inactiveTimer;
    xsd__boolean reportOnPhone;
    xsd__boolean enhancedAuthorization;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__MSOfficePrefsEvent : public API__Event
{
  public:
    xsd__boolean quintarsEnabled;
    xsd__boolean outlookPluginEnabled;
    xsd__boolean directoryIsHide;
    xsd__boolean autoLaunchEnabled;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__DndStatusEvent : public API__Event
{
  public:
    xsd__boolean dnd;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__VoiceMailPrefsEvent : public API__Event
{
  public:
    std::wstring phoneNumber;
    std::wstring mailboxID;
    std::wstring password;
    std::wstring cmdPlay;
    std::wstring cmdDelete;
    std::wstring cmdPrevious;
    std::wstring cmdNext;
    std::wstring cmdCall;
    std::wstring cmdReply;
    std::wstring mem1KeyName;
    std::wstring mem1Digits;
    std::wstring mem2KeyName;
    std::wstring mem2Digits;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__MWIEvent : public API__Event
{
  public:
    xsd__boolean messageWaiting;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__TelvoxModeList : public VRQSoap::ApiPrintable
{
  public:
    std::list<xsd__int> listMember;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__TelvoxModesAvailableChangedEvent : public API__Event
{
  public:
    API__TelvoxModeList telvoxModesAvailable;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__TelvoxModeChangedEvent : public API__Event
{
  public:
    API__TelvoxMode telvoxMode;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__ConvergenceChangedEvent : public API__Event
{
  public:
    xsd__boolean converged;
    xsd__boolean isDLRaroDO;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__PluginDisplayEvent : public API__Event
{
  public:
    std::wstring networkId;
    API__PluginDisplayContext context;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__PluginRemoveFriendEvent : public API__Event
{
  public:
    std::wstring contact;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__PluginSendIMEvent : public API__Event
{
  public:
    std::wstring contact;
    std::wstring message;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__AdhocParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__int maxPorts;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__PresenceParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__boolean autoPresence;
    xsd__boolean autoPresenceOTP;
    xsd__boolean enhancedAuthorizationNotSet;
    xsd__boolean enhancedAuthorization;
    xsd__int autoPresenceInactiveTimer;
    xsd__int buddiesPerClient;
    xsd__int buddiesPerUser;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__SimRingParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__boolean simRingMode;
    xsd__boolean convergedMode;
    xsd__boolean enabled;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__VideoParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__boolean videoUseH263Codec;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__QoSParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__int qosSig;
    xsd__int qosAudio;
    xsd__int qosVideo;
    xsd__int qos8021p;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__AccessRestrictParams : public VRQSoap::ApiPrintable
{
  public:
    API__AccessLevel accessLevel;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__AddrBookParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__int maxEntries;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__CallParkParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__boolean autoRetrieveParkedCalls;
    xsd__int autoRetrieveTimer;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__CLIDParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__boolean namePrivacy;
    xsd__boolean mediaPrivacy;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__CollabParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__boolean haveSendFile;
    xsd__boolean haveTransferClipboard;
    xsd__boolean haveSendWebPage;
    xsd__boolean haveShareWhiteboard;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__AllowedClientsParams : public VRQSoap::ApiPrintable
{
  public:
    xsd__boolean haveSoftphone;
    xsd__boolean havePellinet;
    xsd__boolean havePellinetSIP;
    xsd__boolean haveMOC;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__MeetMeParams : public VRQSoap::ApiPrintable
{
  public:
    std::wstring conferenceNumbers;
    std::wstring accessCodes;
    std::wstring chairPin;
    std::wstring webCollabURL;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__ServicePackageEvent : public API__Event
{
  public:
    xsd__boolean haveVoiceMail;
    xsd__boolean haveAdHoc;
    API__AdhocParams adHocParams;
    xsd__boolean havePresence;
    API__PresenceParams presenceParams;
    API__PresenceParams presencePrefs;
    API__SimRingParams simRingParams;
    xsd__boolean haveVideo;
    API__VideoParams videoParams;
    xsd__boolean haveAdvScreening;
    xsd__boolean haveQoS;
    API__QoSParams qosParams;
    xsd__boolean haveAccessRestrict;
    API__AccessRestrictParams accessRestrictParams;
    xsd__boolean haveAddressBook;
    API__AddrBookParams addrBookParams;
    xsd__boolean haveCallPark;
    API__CallParkParams callParkParams;
    xsd__boolean haveAssistantSupport;
    xsd__boolean haveAssistantConsole;
    xsd__boolean haveChat;
    xsd__boolean haveCallPickup;
    xsd__boolean haveCallWaitingDisable;
    xsd__boolean haveCLID;
    API__CLIDParams CLIDParams;
    API__CLIDParams CLIDPrefs;
    xsd__boolean haveInstantMessage;
    xsd__boolean haveSharing;
    API__CollabParams collabParams;
    API__AllowedClientsParams allowedClientsParams;
    std::wstring serverURL;
    xsd__boolean haveMeetMe;
    API__MeetMeParams meetMeParams;
    xsd__boolean isDefaultServicePackage;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__Contact : public VRQSoap::ApiPrintable
{
  public:
    std::wstring nickname;
    std::wstring entryID;
    std::wstring primaryContact;
    std::wstring group;
    std::wstring firstName;
    std::wstring lastName;
    std::wstring emailAddress;
    std::wstring businessPhoneNumber;
    std::wstring homePhoneNumber;
    std::wstring mobile;
    std::wstring pager;
    std::wstring fax;
    std::wstring extension;
    std::wstring homeAddress;
    std::wstring city;
    std::wstring state;
    std::wstring zip;
    std::wstring webAddress;
    std::wstring photoURL;
    std::wstring localPhotoPath;
    std::wstring ringSoundPath;
    xsd__boolean buddy;
    xsd__unsignedLong preferredPhoneType;
    xsd__boolean trusted;
    xsd__unsignedLong timestamp;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__ContactList : public VRQSoap::ApiPrintable
{
  public:
    std::list<API__Contact> listMember;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__GroupNamePair : public VRQSoap::ApiPrintable
{
  public:
    std::wstring first;
    std::wstring second;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__GroupNamePairList : public VRQSoap::ApiPrintable
{
  public:
    std::list<API__GroupNamePair> listMember;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__NickNameContactPair : public VRQSoap::ApiPrintable
{
  public:
    std::wstring nickname;
    API__Contact contact;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__NickNameContactPairList : public VRQSoap::ApiPrintable
{
  public:
    std::list<API__NickNameContactPair> listMember;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__FieldFilter : public VRQSoap::ApiPrintable
{
  public:
    API__FieldSpec field;
    std::wstring str;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__GroupFilter : public VRQSoap::ApiPrintable
{
  public:
    API__GroupSpec groupType;
    std::wstring groupName;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__GroupsChangedEvent : public API__Event
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__AddressBookContactsCommittedEvent : public API__Event
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__AddressBookChangedEvent : public API__Event
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__AddressBookEvent : public API__Event
{
  public:
    API__ContactList contactList;
    API__StringList_ groupNameList;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__GlobalAddressSearchResultEvent : public API__Event
{
  public:
    API__ContactList contactList;
    xsd__boolean succeeded;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__PresenceStatusInfo : public VRQSoap::ApiPrintable
{
  public:
    API__PresenceState presenceState;
    std::wstring presenceNote;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__PresenceEvent : public API__Event
{
  public:
    std::wstring address;
    API__PresenceStatusInfo summary;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__PresenceInfoLossEvent : public API__Event
{
  public:
    std::wstring address;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__PresenceSubscriptionListEvent : public API__Event
{
  public:
    API__StringList_ presenceSubscriptionList;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__SimpleLogEntry : public VRQSoap::ApiPrintable
{
  public:
    std::wstring displayName;
    std::wstring callableUrl;
    std::wstring address;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__SimpleLogList : public VRQSoap::ApiPrintable
{
  public:
    std::list<API__SimpleLogEntry> listMember;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__CallLogEntry : public API__SimpleLogEntry
{
  public:
    xsd__int id;
    std::wstring userName;
    xsd__boolean isIncoming;
    xsd__boolean isMissedCall;
    xsd__time startTime;
    xsd__time endTime;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__CallLogList : public VRQSoap::ApiPrintable
{
  public:
    std::list<API__CallLogEntry> listMember;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__CallLogsNewEntryEvent : public API__Event
{
  public:
    API__CallLogEntry newEntry;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallLogsModifiedEntryEvent : public API__Event
{
  public:
    API__CallLogEntry modifiedEntry;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallLogsRemovedEntryEvent : public API__Event
{
  public:
    xsd__int id;
    xsd__boolean isIncoming;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CallLogsRefreshEvent : public API__Event
{
  public:
    API__CallLogList incomingList;
    API__CallLogList outgoingList;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__MostRecentListUpdatedEvent : public API__Event
{
  public:
    API__MostRecentEventType eventType;
    API__SimpleLogList mostRecentList;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CollabDetails : public VRQSoap::ApiPrintable
{
  public:
    xsd__boolean incoming;
    API__CollabType type;
    std::wstring description;
    virtual void print(std::ostream &os, const std::string &indent) const;
};

class API__CollabEventBase : public API__Event
{
  public:
    API__DialogId dialogId;
    API__RemotePartyInfo remotePartyInfo;
    std::string stateName;
    std::wstring sipMessage;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__NewCollabEvent : public API__CollabEventBase
{
  public:
    API__CollabDetails collabDetails;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CollabActivatedEvent : public API__CollabEventBase
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CollabPartyChangedEvent : public API__CollabEventBase
{
  public:
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CollabDoneEvent : public API__CollabEventBase
{
  public:
    API__CollabDoneCode doneCode;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CollabTaskEventBase : public API__Event
{
  public:
    API__DialogId dialogId;
    xsd__unsignedLong taskId;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__NewCollabTaskEvent : public API__CollabTaskEventBase
{
  public:
    API__CollabDetails collabDetails;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CollabTaskProgressEvent : public API__CollabTaskEventBase
{
  public:
    xsd__int progress;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__CollabTaskDoneEvent : public API__CollabTaskEventBase
{
  public:
    API__CollabDoneCode doneCode;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__IncomingFileTransferDoneEvent : public API__CollabTaskEventBase
{
  public:
    std::wstring filename;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

class API__IncomingClipboardTransferDoneEvent : public API__CollabTaskEventBase
{
  public:
    std::wstring tempFile;
    virtual void print(std::ostream &os, const std::string &indent) const;
    virtual API__Event *clone() const;
};

// Responses. Every command answers with the empty response; the event
// operation with the next event, written under its own class's type.
struct API__NoOutputResponse
{
};

struct API__GetNextEventResponse
{
    API__Event *event;
};

// Operations in dispatch order.
int API__GetNextEvent(struct API__GetNextEventResponse &response);
int API__RetrieveMeetMeInfo(struct API__NoOutputResponse &response);
int API__NewCall(API__NewCallParams* newCallParams, struct API__NoOutputResponse &response);
int API__Answer(API__DialogId* dialogId, plainBoolean video, std::wstring customHeader, struct API__NoOutputResponse &response);
int API__Hangup(API__DialogId* dialogId, struct API__NoOutputResponse &response);
int API__Decline(API__DialogId* dialogId, std::wstring reason, struct API__NoOutputResponse &response);
int API__Ignore(API__DialogId* dialogId, xsd__boolean everywhere, struct API__NoOutputResponse &response);
int API__Mute(API__DialogId* dialogId, xsd__boolean mute, struct API__NoOutputResponse &response);
int API__Hold(API__DialogId* dialogId, struct API__NoOutputResponse &response);
int API__Redirect(API__DialogId* dialogId, std::wstring target, struct API__NoOutputResponse &response);
int API__Activate(API__DialogId* dialogId, API__AudioQuality quality, struct API__NoOutputResponse &response);
int API__SendDTMFTone(API__DialogId* dialogId, plainInt tone, struct API__NoOutputResponse &response);
int API__CompleteTransfer(API__DialogId* dialogId, xsd__boolean accept, xsd__unsignedInt transferID, struct API__NoOutputResponse &response);
int API__Transfer(API__DialogId* dialogId, std::wstring destination, xsd__boolean toVoicemail, struct API__NoOutputResponse &response);
int API__StartConference(API__ConferenceParams* conferenceParams, struct API__NoOutputResponse &response);
int API__SetVideoWindows(API__DialogId* dialogId, API__VideoWindows* videoWindows, struct API__NoOutputResponse &response);
int API__ShowVideoPreview(API__DialogId* dialogId, xsd__boolean showPreview, struct API__NoOutputResponse &response);
int API__SetVideoWindowSize(API__DialogId* dialogId, API__VideoWindowSize videoWindowSize, struct API__NoOutputResponse &response);
int API__ActivateVideoTransmission(API__DialogId* dialogId, xsd__boolean sendVideo, struct API__NoOutputResponse &response);
int API__SendIM(std::wstring contact, std::wstring message, struct API__NoOutputResponse &response);
int API__ActivateIM(std::wstring contact, struct API__NoOutputResponse &response);
int API__SendWebPush(std::wstring contact, std::wstring url, struct API__NoOutputResponse &response);
int API__StartCollab(std::wstring contact, struct API__NoOutputResponse &response);
int API__StopCollab(API__DialogId* dialogId, struct API__NoOutputResponse &response);
int API__AcceptCollab(API__DialogId* dialogId, struct API__NoOutputResponse &response);
int API__RejectCollab(API__DialogId* dialogId, struct API__NoOutputResponse &response);
int API__StartCollabTask(API__DialogId* dialogId, API__CollabType type, std::wstring data, struct API__NoOutputResponse &response);
int API__StopCollabTask(API__DialogId* dialogId, API__CollabType type, xsd__boolean cancelOutgoing, xsd__unsignedLong taskId, struct API__NoOutputResponse &response);
int API__ActivateCollabSession(std::wstring contact, API__CollabType type, struct API__NoOutputResponse &response);
int API__GetMWIStatus(struct API__NoOutputResponse &response);
int API__RetrieveVoiceMailPrefs(struct API__NoOutputResponse &response);
int API__Login(xsd__boolean autoSignInOverride, struct API__NoOutputResponse &response);
int API__Logout(struct API__NoOutputResponse &response);
int API__GetLoginStatus(struct API__NoOutputResponse &response);
int API__RetrieveServicePackage(struct API__NoOutputResponse &response);
int API__RequestPresenceReports(struct API__NoOutputResponse &response);
int API__SetSelfPresence(API__PresenceState presenceState, std::wstring presenceNote, struct API__NoOutputResponse &response);
int API__RetrieveAddressBook(struct API__NoOutputResponse &response);
int API__SearchGlobalAddressBook(API__FieldFilter* fieldFilter, struct API__NoOutputResponse &response);
int API__ModifyContacts(API__ContactList* added, API__StringList_* removed, API__NickNameContactPairList* modified, struct API__NoOutputResponse &response);
int API__ModifyGroups(API__StringList_* added, API__StringList_* removed, API__GroupNamePairList* renamed, struct API__NoOutputResponse &response);
int API__EnableFriendsPresenceSubscription(xsd__boolean enabled, struct API__NoOutputResponse &response);
int API__RetrievePresenceSubscriptionList(struct API__NoOutputResponse &response);
int API__ModifyPresenceSubscriptionList(API__StringList_* sipAddresses, struct API__NoOutputResponse &response);
int API__RetrieveCallLogs(struct API__NoOutputResponse &response);
int API__RetrieveMostRecentLists(xsd__int maxListEntries, struct API__NoOutputResponse &response);
int API__RetrieveUserPrefs(struct API__NoOutputResponse &response);
int API__RetrievePresencePrefs(struct API__NoOutputResponse &response);
int API__SetUsername(std::wstring username, struct API__NoOutputResponse &response);
int API__SetPassword(std::wstring password, struct API__NoOutputResponse &response);
int API__SetAutoSignIn(xsd__boolean rememberPassword, xsd__boolean autoSignIn, struct API__NoOutputResponse &response);
int API__RetrieveConnectionPrefs(struct API__NoOutputResponse &response);
int API__SetConnectionSpeed(API__ConnectionSpeed connectionSpeed, struct API__NoOutputResponse &response);
int API__SetSelectedCodecs(std::wstring selectedCodecs, struct API__NoOutputResponse &response);
int API__SetPacketTime(API__PacketTime packetTime, struct API__NoOutputResponse &response);
int API__Retrievek700xPrefs(struct API__NoOutputResponse &response);
int API__SetUseTelephone(xsd__boolean useTelephone, struct API__NoOutputResponse &response);
int API__SetDuolineMode(xsd__boolean setConverged, struct API__NoOutputResponse &response);
int API__SetTelvoxMode(API__TelvoxMode mode, struct API__NoOutputResponse &response);
int API__RetrieveVideoPrefs(struct API__NoOutputResponse &response);
int API__SetVideoPrefs(API__VideoConfig videoConfig, xsd__boolean receiveOnly, xsd__boolean autoTransmit, struct API__NoOutputResponse &response);
int API__RetrieveNetworkPrefs(struct API__NoOutputResponse &response);
int API__SetNetworkPrefs(std::wstring proxyAddress, xsd__int proxyPort, std::wstring domain, xsd__int firewallPingInterval, struct API__NoOutputResponse &response);
int API__RetrieveMSOfficePrefs(struct API__NoOutputResponse &response);
int API__SetMSOfficePrefs(xsd__boolean quintarsEnabled, xsd__boolean outlookPluginEnabled, xsd__boolean directoryIsHide, xsd__boolean autoLaunchEnabled, struct API__NoOutputResponse &response);
int API__GetDndStatus(struct API__NoOutputResponse &response);
int API__SetDoNotDisturb(xsd__boolean dnd, struct API__NoOutputResponse &response);
int API__EnableSessionWindow(xsd__boolean forCall, xsd__boolean forIM, xsd__boolean forCollab, struct API__NoOutputResponse &response);
int API__ShowMainWindow(xsd__boolean show, struct API__NoOutputResponse &response);
int API__SetPluginRunningState(xsd__boolean state, struct API__NoOutputResponse &response);
int API__DisplayPreferencesWindow(struct API__NoOutputResponse &response);
int API__DisplayAbout(struct API__NoOutputResponse &response);
int API__DisplayEditGroups(struct API__NoOutputResponse &response);
int API__DisplayPresenceWatchers(struct API__NoOutputResponse &response);
int API__DisplayPickupWindow(struct API__NoOutputResponse &response);
int API__DisplayMissedCalls(struct API__NoOutputResponse &response);
int API__DisplayNewNotes(struct API__NoOutputResponse &response);
int API__DisplayManageNotes(struct API__NoOutputResponse &response);
int API__DisplayIncomingCalls(struct API__NoOutputResponse &response);
int API__DisplayOutgoingCalls(struct API__NoOutputResponse &response);
int API__DisplayMyFriends(struct API__NoOutputResponse &response);
int API__RetrieveLocationList(struct API__NoOutputResponse &response);
int API__GetActiveLocation(struct API__NoOutputResponse &response);
int API__SetActiveLocation(xsd__unsignedInt activeLocationId, struct API__NoOutputResponse &response);
int API__ExitProcess(struct API__NoOutputResponse &response);
int API__SetMainAppWindow(API__WindowWrapper* appWindow, struct API__NoOutputResponse &response);
int API__DisplayPortivo(std::wstring browser, struct API__NoOutputResponse &response);
int API__DisplayHelp(struct API__NoOutputResponse &response);
int API__DisplayRoutes(std::wstring browser, struct API__NoOutputResponse &response);
int API__RetrieveConvergence(struct API__NoOutputResponse &response);
int API__RetrieveTelvoxMode(struct API__NoOutputResponse &response);
int API__RetrieveTelvoxModesAvailable(struct API__NoOutputResponse &response);
int API__ClickToCall(std::wstring contact, struct API__NoOutputResponse &response);
int API__RetrieveASUState(struct API__NoOutputResponse &response);
int API__CheckForASUUpdate(struct API__NoOutputResponse &response);
int API__DownloadASUUpdate(xsd__boolean confirmed, xsd__boolean stopChecking, struct API__NoOutputResponse &response);
int API__RegisterIMPlugin(std::wstring networkLabel, std::wstring networkId, struct API__NoOutputResponse &response);
int API__SetPresence(API__PresenceStatusInfo presenceInfo, API__Contact contact, struct API__NoOutputResponse &response);
int API__ReceivedIM(API__Contact from, std::wstring message, struct API__NoOutputResponse &response);
int API__RetrieveParkedCallWithID(std::wstring callID, struct API__NoOutputResponse &response);
int API__HostMeetmeConference(struct API__NoOutputResponse &response);
int API__RetrieveUserInfo(struct API__NoOutputResponse &response);

} // namespace VRQClientAPI
