#pragma once
// What a conversation needs of its session. The session controller
// implements it; until then anything that stands for it (a test) does.

namespace VRQ {
namespace Net {
class InstantMessageHandler;
class RemotePartyInfo;
}  // namespace Net
namespace Controller {

class ICallAlive {
 public:
  virtual ~ICallAlive() = default;
  virtual bool isCallAlive() = 0;
};

class INewCollabHandler {
 public:
  virtual ~INewCollabHandler() = default;
  virtual bool isCollabAlive() = 0;
};

// One session, as its conversation sees it.
class ISessionListener {
 public:
  virtual ~ISessionListener() = default;
  // A copy of the session's current remote party.
  virtual VRQ::Net::RemotePartyInfo getRemotePartyInfo() = 0;
  // Null when the session has no call (no collaboration).
  virtual ICallAlive* getNewCallListener() = 0;
  virtual INewCollabHandler* getNewCollabHandler() = 0;
  // The session takes the party over and re-checks its conversation.
  virtual void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& party) = 0;
  virtual void stopSession(bool force) = 0;
};

}  // namespace Controller
}  // namespace VRQ
