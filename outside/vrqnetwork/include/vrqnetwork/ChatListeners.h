#pragma once
// Chat sessions with the chat server: one session per room joined or
// created, its events delivered to the session's listener, and each group of
// them to the handler the listener names for it. Everything arrives on the
// callback queue.

#include <list>
#include <string>

namespace VRQ {
namespace Net {

class ChatSessionHandler;

struct ChatroomListEntry {
  std::wstring name;
  int userCount = 0;
  bool passwordProtected = false;
};

// A room's types; also what a join reports.
enum ChatroomType { Chatroom_Public = 0, Chatroom_Private = 1, Chatroom_Password = 2 };

struct ChatMessage {
  bool systemMessage = false;
  bool privateMessage = false;
  std::wstring sender;  // as the server writes it, may carry <b> tags
  std::wstring message;
};

// What became of a message sent into the room.
struct ChatMessageResult {
  enum Code { Sent = 0, TooLong = 1, NotInRoom = 2 };
  int code = Sent;
  std::wstring details;
};

// The name text (a display name stands between double quotes in it) and the
// address of one participant.
struct ChatParticipantEntry {
  std::wstring name;
  std::wstring address;
};

class IInChatroomHandler {
 public:
  enum ChatParticipantEvent { Joined = 0, Left = 1 };
  enum ChatInvitationResponseType { InviteeUnavailable = 0, InvitationSent = 1, Declined = 2, NoResponse = 3 };
  virtual ~IInChatroomHandler();
  virtual void onChatMessage(const ChatMessage& message) = 0;
  virtual void onChatMessageResult(const ChatMessageResult& result, const std::list<std::wstring>& recipients) = 0;
  virtual void onParticipantList(const std::list<ChatParticipantEntry>& participants) = 0;
  virtual void onTopic(const std::wstring& topic, const std::wstring& changingParticipant) = 0;
  virtual void onTopicRejected() = 0;
  virtual void onParticipantEvent(int event, const std::wstring& participant) = 0;
  virtual void onInvitationResponse(int type, const std::wstring& invitee, const std::wstring& response) = 0;
};

class IJoinChatHandler {
 public:
  // Codes of a failed join; the reason names the room between double quotes.
  enum Error {
    ServerError = 0,
    RoomNotExist = 1,
    RoomFull = 2,
    InvalidPassword = 3,
    PasswordRequired = 4,
    InviteOnly = 5,
    OtherError = 6,
    AlreadyAccepted = 7,
  };
  virtual ~IJoinChatHandler();
  virtual void onJoinedRoom(const std::wstring& roomName, int roomType) = 0;
  virtual void onJoinRoomFailed(int error, const std::wstring& details) = 0;
};

class IChatroomListHandler {
 public:
  enum Error { TimeOut = 0, NoRooms = 1, ServerError = 2 };
  virtual ~IChatroomListHandler();
  virtual void onRoomList(const std::list<ChatroomListEntry>& rooms) = 0;
  virtual void onRoomListError(int error) = 0;
};

class ICreateChatroomHandler {
 public:
  enum Error {
    TimeOut = 0,
    InvalidRoomName = 1,
    InvalidPassword = 2,
    MaxRoomsCreated = 3,
    AlreadyInRoom = 4,
    RoomAlreadyExists = 5,
    NotInRoom = 6,
    Unknown = 7,
  };
  static std::string errorToString(int error);
  virtual ~ICreateChatroomHandler();
  virtual void onRoomCreated(const std::wstring& roomName, int roomType) = 0;
  virtual void onRoomCreateFailed(int error, const std::wstring& reason) = 0;
};

// The listener of one chat session. The four handlers are looked up when an
// event is delivered; a group whose handler is null is dropped.
class IChatEventListener {
 public:
  virtual ~IChatEventListener();
  virtual void onChatSessionCreated(ChatSessionHandler* session) = 0;
  virtual void onChatSessionExpired(const std::wstring& reason) = 0;
  // The listener was replaced or removed: the last call it gets from the
  // session.
  virtual void onChatSessionListenerRemoved() = 0;

  IInChatroomHandler* inChatroomHandler = nullptr;
  IChatroomListHandler* chatroomListHandler = nullptr;
  ICreateChatroomHandler* createChatroomHandler = nullptr;
  IJoinChatHandler* joinChatHandler = nullptr;
};

// Invitations into rooms. The session handle carries one reference for the
// handler; the invitation is answered through it.
class IIncomingChatInvitationHandler {
 public:
  virtual void onInvite(const std::wstring& inviter, const std::wstring& roomName, ChatSessionHandler* session) = 0;
  virtual ~IIncomingChatInvitationHandler();
};

}  // namespace Net
}  // namespace VRQ
