#pragma once
// What a scenario says about messaging: the remote parties with their
// scripts (answers, typing, messages of their own, going offline, new names,
// invitations and how they answer the user's), the chat server with its
// rooms, and the SMS service. Times count from the user's sign-in.
// What parties write is passed to the client unchanged, markup and all.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Net {

struct CollabScript;

struct MessagingScenario {
  struct Say {
    std::int64_t atMs = 0;
    std::wstring text;
    int count = 1;  // a burst: the same text `count` times
    std::int64_t everyMs = 0;
    bool privately = false;  // in a room: to the user alone
  };
  struct Step {
    std::int64_t atMs = 0;
    bool online = true;
  };
  struct Rename {
    std::int64_t atMs = 0;
    std::wstring name;
  };
  struct Invite {
    std::int64_t atMs = 0;
    std::wstring room;
    bool acceptedElsewhere = false;  // the user already took it on another client
  };
  struct Party {
    std::wstring address;
    std::wstring name;
    bool online = true;
    std::vector<Step> presence;
    // What a message to the party gives when it is online: 0 delivered.
    int resultKind = 0;
    std::string resultReason;
    std::wstring problemKey;
    // Answers: the texts in turn, or what it got.
    std::vector<std::wstring> replies;
    bool echo = false;
    std::int64_t replyMs = 1000;
    std::int64_t typingMs = 0;  // shows it types this long before each answer
    std::vector<Say> says;
    std::vector<Rename> renames;
    std::vector<Invite> invites;
    // The answer to the user's invitations: "accept", "decline", "none".
    enum Answer { Accept, Decline, NoAnswer } answer = Accept;
    std::wstring declineReason;
    std::int64_t answerMs = 2000;
    // Collaborations; null when the party takes none.
    std::shared_ptr<const CollabScript> collab;
  };
  struct Participant {
    std::wstring address;
    std::wstring name;  // the name text the server shows, quotes and all
    std::int64_t joinMs = 0;
    std::int64_t leaveMs = -1;  // stays
    std::vector<Say> says;
    // Answers every message the user sends it (to all, or privately to it)
    // with this text after `replyMs`; empty: never answers.
    std::wstring reply;
    std::int64_t replyMs = 1000;
  };
  struct Room {
    std::wstring name;
    int type = 0;  // 0 public, 1 private (by invitation), 2 password
    VRQ::SelfCleanWString password;
    std::wstring topic;
    int capacity = 0;  // 0: no limit
    int joinErrorCode = -1;  // a server refusing every join, with its text
    std::wstring joinErrorReason;
    std::vector<Participant> participants;
  };
  struct Expiry {
    std::int64_t atMs = 0;
    std::wstring reason;
  };
  struct ChatServer {
    std::vector<Room> rooms;
    std::int64_t answerMs = 100;
    int maxMessageLength = 1000;
    int maxRooms = 0;  // rooms the server holds at most; 0: no limit
    int roomListError = -1;
    int createErrorCode = -1;
    std::wstring createErrorReason;
    std::int64_t invitationTimeoutMs = 30000;
    std::vector<Expiry> expiries;
  };
  struct Sms {
    std::vector<std::wstring> senders;
    std::vector<std::wstring> destinations;  // empty: any
    std::int64_t answerMs = 500;
    std::wstring rejection = L"Destination not allowed";
  };

  std::int64_t resultMs = 100;  // a message's result
  std::int64_t isComposingPaceMs = 2000;
  std::vector<Party> parties;
  ChatServer chat;
  Sms sms;

  const Party* findParty(const std::wstring& address) const;
};

}  // namespace Net
}  // namespace VRQ
