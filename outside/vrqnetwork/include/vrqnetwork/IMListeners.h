#pragma once
// Instant messages as the library reports them: every exchange (a message
// received, one sent from this client) comes with a handle of its own; the
// outcome of a sent message reaches the listener registered on its handle.
// Everything arrives on the callback queue.

#include <string>

#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Net {

class InstantMessageHandler;
class IMIsComposingHandler;

// Session routing's face: every new exchange.
class INewMessageListener {
 public:
  struct IMDetails {
    enum Type { Received = 0, Sent = 1, SentUnshown = 2 };
    RemotePartyInfo remoteParty;
    int type = Received;
    std::wstring message;
  };
  virtual ~INewMessageListener();
  // The handle carries one reference for the listener, which it releases.
  virtual void onIM(InstantMessageHandler* handler, const IMDetails& details) = 0;
};

// The listener of one exchange.
class IIMEventListener {
 public:
  struct IMResult {
    enum Kind {
      Delivered = 0,
      UserUnavailable = 1,
      BusyHere = 2,
      UserUnknown = 3,
      RequestTimedOut = 4,
      UnknownError = 5,
      NotConfirmed = 6,
      NotSupported = 7,
      WebPushNotSupported = 8,
      RegistrationProblem = 9,
      RedirectError = 10,
    };
    int kind = Delivered;
    std::string reason;      // UTF-8, as the other side gave it
    std::wstring problemKey;  // a text key naming a registration problem, or empty
  };
  virtual ~IIMEventListener();
  virtual void onMessageResult(const IMResult& result) = 0;
  virtual void onIMPartyChanged(const RemotePartyInfo& party) = 0;
};

// Whoever sent a broadcast: one exchange per recipient, each of type
// SentUnshown, whose result comes to the listener registered on it.
class IBroadcastIMHandler {
 public:
  virtual ~IBroadcastIMHandler();
  virtual void onBroadcastIM(InstantMessageHandler* handler, const INewMessageListener::IMDetails& details) = 0;
};

// The typing state exchanged with the party of a conversation. The library
// asks for the local state at a pace of its own.
class IIMIsComposingListener {
 public:
  enum IsComposingStatus { Active = 0, Idle = 1 };
  struct IsComposingStatusInfo {
    RemotePartyInfo remoteParty;
    int status = Idle;
  };
  virtual ~IIMIsComposingListener();
  virtual void onIsComposingStatusChange(const IsComposingStatusInfo& status) = 0;
  virtual void onIsComposingSessionCreated(IMIsComposingHandler* handler) = 0;
  virtual void onIsComposingSessionDestroyed() = 0;
  virtual void onFailedToCreateIMIsComposingSession() = 0;
  virtual void onIsComposingReadyForStatusUpdate() = 0;
};

// The answer to an SMS request: 1000 accepted, anything else a rejection
// with the service's text.
class ISmsResponseListener {
 public:
  static constexpr int kAccepted = 1000;
  virtual ~ISmsResponseListener();
  virtual void onSmsResponse(long requestId, int status, const std::wstring& details) = 0;
};

}  // namespace Net
}  // namespace VRQ
