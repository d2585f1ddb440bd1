#pragma once
// The call side of a scenario ("calls"): the parties the user can call and
// how each answers, what they do once connected, the calls that come in,
// the voice-mail number, the conference bridge, the park lot, the pickup
// offers and the user's desk phone.

#include <cstdint>
#include <string>
#include <vector>

#include "vrqnetwork/CallPickup.h"

namespace VRQ {
namespace Net {

struct ScenarioCalls {
  // Something a connected party does, some time after the previous step
  // (or the answer).
  struct Step {
    enum Type { Hold, Resume, TransferRequest, Dtmf, PartyChange, HangUp, Preempt, Precedence };
    Type type = HangUp;
    std::int64_t afterMs = 0;
    std::wstring target;  // TransferRequest: where to; PartyChange: the new address
    std::wstring name;    // PartyChange
    std::string digits;   // Dtmf
    // Precedence: the call's new resource priority; -1 tells a change that
    // carries no precedence.
    int precedence = -1;
    std::string precedenceDomain = "dsn";
    // Set: `afterMs` counts from the end of the next call with this party
    // instead, so that one party's step waits for another's call however
    // long that lasts.
    std::wstring afterEndOf;
  };

  struct Party {
    enum Answer { Answers, Busy, Declines, NoAnswer, Forwards, VoiceMail };
    std::wstring address;
    std::wstring name;
    Answer answer = Answers;
    std::int64_t ringMs = 2000;
    std::wstring comment;    // Declines: the user comment given back
    std::wstring forwardTo;  // Forwards: the party the call goes on to
    std::string media = "tone";  // tone, echo or silence
    int toneHz = 440;
    bool musicOnHold = false;
    std::vector<Step> steps;
  };

  struct Incoming {
    // DeskPhone: a call of the user's desk phone, reported in the kind the
    // Telvox mode in force gives (the network mode the service last sent).
    enum Mode { Sip, Duoline, DL3, CSTA, DeskPhone };
    std::int64_t atMs = 0;  // after the registration
    // `atMs` counts from the end of the list's call before this one instead,
    // so that calls come one after the other however long each lasts.
    bool afterPrevious = false;
    // `atMs` counts from the user's answer of the list's call before this
    // one (or from its end, if it was never answered), so that a call comes
    // while that one is talking however long the user took to answer it.
    bool afterPreviousAnswer = false;
    std::wstring from;
    std::wstring name;
    Mode mode = Sip;
    std::wstring subject;
    bool video = false;
    std::wstring alertInfo;
    std::wstring priorityHeader;  // "emergency", ...
    int precedence = -1;          // MLPP resource priority, -1 none
    std::string precedenceDomain = "dsn";
    // The priority's precedence domain where it is written apart from the
    // network domain (empty: the same).
    std::string precedenceNamespace;
    std::int64_t cancelAfterMs = 0;  // the caller gives up; 0 never
    std::int64_t answerAfterMs = 0;  // Duoline: the desk phone answers; 0 never
    std::vector<Step> steps;
  };

  // A call ringing at a member of the user's pickup group.
  struct PickupOffer {
    std::wstring callId;
    std::wstring from;
    std::int64_t atMs = 0;
    std::int64_t pickedElsewhereAfterMs = 0;  // 0 never
    std::wstring group;   // the pickup group it is offered in; empty: none
    std::wstring callee;  // the member it rings at
    std::wstring name;    // the caller's name
  };

  // A call somebody else parks in a lot the user watches.
  struct ParkedCall {
    std::int64_t atMs = 0;  // after the registration
    std::wstring from;      // the parked party
    std::wstring name;
    std::wstring lot = L"general";
    std::wstring token;
    std::int64_t retrievedElsewhereAfterMs = 0;  // 0 never
  };

  std::vector<Party> parties;
  std::vector<Incoming> incoming;
  std::vector<PickupOffer> pickups;
  std::vector<PickupGroup> pickupGroups;
  std::vector<ParkedCall> parked;
  std::wstring voiceMail;  // the voice-mail number's address
  // The access numbers of the users' service packages: each, at the voice
  // mail's domain, reaches the voice mail too.
  std::vector<std::wstring> voiceMailNumbers;
  int conferencePorts = 3;
  std::int64_t noAnswerMs = 30000;  // an unanswered call times out
  std::int64_t parkTimeoutMs = 0;   // a parked call comes back after; 0 never
  // How the service meets a directed or targeted pickup request: it answers
  // with the calls ringing for the target, refuses it, or never answers.
  enum class AdHocPickup { Answer, Refuse, Silent };
  AdHocPickup adHocPickup = AdHocPickup::Answer;
  // How long a preempted call's parties hear the preemption tone before
  // the service ends it.
  std::int64_t preemptionToneMs = 3000;
  // Whether calls carry real RTP on loopback to a peer program per call.
  bool media = false;
  // With media, a folder where each party's far end records what it hears of
  // each call ("<user>-<n>.wav", n counting that party's calls from 1).
  std::string recordings;
  // Video calls show one frame of their pictures and keep it, so that what
  // the windows show can be compared with a reference picture.
  bool stillVideo = false;

  const Party* findParty(const std::wstring& address) const;
  // Whether two addresses name one party: URI parameters and the case of
  // letters do not tell parties apart.
  static bool sameParty(const std::wstring& a, const std::wstring& b);
  // True for the voice mail's address and for an access number at its domain.
  bool isVoiceMail(const std::wstring& address) const;
};

}  // namespace Net
}  // namespace VRQ
