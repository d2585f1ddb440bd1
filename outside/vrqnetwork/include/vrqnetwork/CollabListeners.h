#pragma once
// Collaborations as the library reports them: a session with the party of a
// conversation, the tasks that run inside it (files, clipboard data, the
// whiteboard), application sharing and plug-in collaborations, each behind
// a collaboration handle; and web pushes, which travel as messages. Events
// arrive on the callback queue; those of a handle reach the listener
// registered on it at the time they run.

#include <cstdint>
#include <string>

#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Net {

class CollaborationHandler;
class InstantMessageHandler;

namespace Collab {
using CollaborationHandler = Net::CollaborationHandler;
// The kinds of task; the numbers are those the client's task rows use.
enum CollabType {
  FileTransfer = 1,
  ClipboardTransfer = 2,
  Whiteboard = 3,
  WebPush = 4,
  CollabSession = 5,
  AppSharing = 6,
  CollabPlugin = 7,
};
enum CollabRejectReason { RejectedByUser = 0, Busy = 1, Withdrawn = 2 };
}  // namespace Collab

// Session routing's face: every new collaboration and every web push.
class INewCollabListener {
 public:
  struct CollabDetails {
    RemotePartyInfo remoteParty;
    std::uint64_t id = 0;
    bool incoming = false;
    int type = 0;  // Collab::CollabType
    std::wstring data;
  };
  virtual ~INewCollabListener();
  // The handle carries one reference for the listener, which it releases.
  virtual void onNewCollaboration(CollaborationHandler* handler, const CollabDetails& details) = 0;
  // A push received or sent; the message handle carries one reference for
  // the listener. A sent push's result comes to the listener registered on
  // the handle (instantMessageHandler_RegisterListener).
  virtual void onNewWebPush(InstantMessageHandler* handler, const CollabDetails& details) = 0;
};

// Application sharing has begun: which side shares the screen, and where
// the watching side's program connects.
struct AppSharingActivation {
  bool sharingSide = false;
  std::string address;  // UTF-8
  int port = 0;
  int display = 0;  // the second number of the sharing programs' command line
};

// What the client hands a plug-in's openSession: the activation record's
// addresses and numbers in the order the plug-in reads them.
struct CollabPluginSessionInfo {
  std::string firstAddress = "0.0.0.0";
  std::string secondAddress = "0.0.0.0";
  int firstNumber = -1;
  int secondNumber = -1;
  bool servingSide = false;
};

// A plug-in's function table, as the plug-in hands it over: the client calls
// the entries at 10 to 13.
struct CollabPluginFunctions {
  using OpenSession = bool (*)(CollabPluginSessionInfo* info, CollaborationHandler* handler, const wchar_t* text);
  using StartSession = bool (*)();
  using StopSession = void (*)(int how);
  using CloseSession = void (*)();
  void* reserved[10] = {};
  OpenSession openSession = nullptr;
  StartSession startSession = nullptr;
  StopSession stopSession = nullptr;
  CloseSession closeSession = nullptr;
};

struct CollabPluginActivation {
  bool servingSide = false;
  std::string firstAddress;
  std::string secondAddress;
  std::string text;  // UTF-8
  int firstNumber = -1;
  int secondNumber = -1;
  CollabPluginFunctions* functions = nullptr;
};

// The listener of one collaboration handle.
class ICollabEventListener {
 public:
  enum DoneCode {
    Stopped = 0,
    Failed = 1,
    TimedOut = 2,
    SessionExpired = 3,
    Cancelled = 4,
    CancelledBySender = 5,
    CancelledByReceiver = 6,
    Rejected = 7,
    FailedOther = 8,
    UnsupportedMedia = 9,
    NotSupported = 10,
    Completed = 11,
    FailedTransfer = 12,
  };
  virtual ~ICollabEventListener();
  virtual void onCollaborationActivated(std::uint64_t id) = 0;
  virtual void onCollaborationDone(std::uint64_t id, DoneCode code) = 0;
  virtual void onCollaborationPartyChanged(const RemotePartyInfo& party) = 0;
  virtual void onNewCollaborationTask(const INewCollabListener::CollabDetails& details) = 0;
  virtual void onCollaborationTaskDone(std::uint64_t id, DoneCode code) = 0;
  virtual void onCollaborationTaskProgress(std::uint64_t id, int percent) = 0;
  // The received file's path (UTF-8, which is the system's code page here).
  virtual void onIncomingFileTransferDone(std::uint64_t id, const std::string& tempPath) = 0;
  virtual void onIncomingClipboardTransferDone(std::uint64_t id, const std::string& fileName) = 0;
  virtual void onIncomingWhiteboardPacket(std::uint64_t id, const std::string& line) = 0;
  virtual void onAppSharingActivated(const RemotePartyInfo& party, const AppSharingActivation& activation) = 0;
  virtual void onAppSharingDeactivated() = 0;
  virtual void onCollabPluginActivated(const RemotePartyInfo& party, const CollabPluginActivation& activation) = 0;
  virtual void onCollabPluginDeactivated() = 0;
};

}  // namespace Net
}  // namespace VRQ
