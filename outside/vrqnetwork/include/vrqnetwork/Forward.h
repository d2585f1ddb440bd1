#pragma once
// The network library's class names, for headers that only need a pointer
// or a reference.

namespace VRQ {
class ActionQueue;
class SecureWString;
class SelfCleanWString;
class SSLCertificateAlertEvent;
class SSLClientCertRequestEvent;
struct NetLink;

namespace Net {
class IServerStoreListener;
struct ParkedCallInfo;
struct ServerStoreEvent;
struct ServerStoreRequest;
class INetwork;
class NetworkBackend;
class HandleRegistry;
class IConnectivityHandler;
class IDNSListener;
class IRedirectHandler;
class IAssociatedURIHandler;
class ISipInstancesListener;
class ITR87Listener;
struct RegContact;
class IXCAPUIListener;
class IXCAPPermPresenceListener;
class IMWIHandler;
class ISwitchControllerHandler;
class IPCTRHandler;
class ISipMessageLogger;
class INewCallListener;
class INewCollabListener;
class INewMessageListener;
class IIMEventListener;
class IIMIsComposingListener;
class IBroadcastIMHandler;
class IChatEventListener;
class IIncomingChatInvitationHandler;
class ISmsResponseListener;
class MessagingBackend;
class MessagingSink;
class CollabBackend;
class CollabSink;
class ICollabEventListener;
class RemotePartyInfo;
class IMIsComposingHandler;
class IMediaMonitoringListener;
class PresenceStatusInfo;
class ServicePackage;
class MlppResourcePriority;
class SimulatedService;
struct ProxyInfo;
struct Scenario;
class ScenarioError;

class CallHandler;
class ConvCallHandler;
class DL3CallHandler;
class CSTACallHandler;
class InstantMessageHandler;
class ChatSessionHandler;
class CollaborationHandler;
class XCAPRequestHandler;

namespace Opi {
class LocationInfo;
}
namespace Media {
struct AudioParameters;
}
namespace ServicePackages {
class INotifyHandler;
class INetPresenceChangeHandler;
class IServicePackageListener;
struct Subscription;
struct PresenceChange;
}  // namespace ServicePackages
namespace XCAPTypes {
struct ListEntry;
}
}  // namespace Net
}  // namespace VRQ
