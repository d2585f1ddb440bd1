#pragma once
// The simulated service's calls: the scenario's parties answer, refuse,
// forward, hold and hang up on the service's clock; incoming calls, the
// voice-mail number, the conference bridge, the park lot, pickup offers and
// preemption. All work runs on the library's thread through `post` and
// `after`, which the service hands over.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CallMedia.h"
#include "CallVideo.h"
#include "vrqnetwork/CallBackend.h"
#include "vrqnetwork/ScenarioCalls.h"
#include "vrqnetwork/ServerStore.h"

namespace VRQ {
namespace Net {

class SimulatedCalls : public CallBackend {
 public:
  using Work = std::function<void()>;
  SimulatedCalls(const ScenarioCalls& scenario, std::function<void(Work)> post,
                 std::function<void(std::int64_t, Work)> after, std::int64_t stepMs);

  // Library thread: the user is registered (incoming calls start) / gone.
  void onRegistered(const std::wstring& domain);
  // Library thread: the signed-in user's name, the local end of its dialogs.
  void setLocalUser(const std::wstring& user) { localUser_ = user; }
  void onSignedOut();
  // Where the park lots' counts and the pickup groups with their offered
  // calls are reported (the data library's managers hear them).
  void setReport(std::function<void(const ServerStoreEvent&)> report) { report_ = std::move(report); }
  // Library thread: a directed or targeted pickup request, answered after a
  // step with the calls ringing for the target (SimulatedCallsParking.cpp).
  void answerAdHocPickup(const std::wstring& target, bool directed);
  // Where the service's SIP messages of calls go (the client's SIP log):
  // the digits sent on a call and the answer to a declined call.
  void setSipLog(std::function<void(bool sent, const std::string& message)> log) { sipLog_ = std::move(log); }
  // Library thread: an attended user's call rings and is offered to the
  // assistant as an incoming call from its remote party, until it stops
  // ringing there; `taken` hears when the assistant answers it.
  void offerAttended(const std::wstring& key, const AttendedUser& user, const AttendedCall& call);
  void withdrawAttended(const std::wstring& key, bool answeredThere);
  void setAttendedTaken(std::function<void(const std::wstring& key)> taken) { attendedTaken_ = std::move(taken); }
  // Library thread: the Telvox mode the service sent last, which gives
  // the kind of the desk phone's calls.
  void setNetworkMode(int mode) { networkMode_ = mode; }
  // Library thread: the ports of the signed-in user's conference bridge.
  void setConferencePorts(int ports) { conferencePorts_ = ports; }
  // Library thread: ends every call and gives back every reference held.
  void endAll();

  // How many DTMF digits each party received, and the digits (for tests;
  // traces only ever carry the count).
  std::string digitsReceivedBy(const std::wstring& address) const;
  // How the client answered the last call from `address`: with the desk
  // phone paired, and the custom header it asked the answer to carry.
  struct Answer {
    bool deskPhoneActive = false;
    std::wstring customHeader;
  };
  Answer answerOf(const std::wstring& address) const;
  // How the client placed its last call to `address`: the audio quality it
  // asked for (0 high, 1 lowered) and whether it offered video.
  struct Offer {
    int quality = -1;
    bool video = false;
  };
  Offer offerOf(const std::wstring& address) const;

  void attachCalls(Events* events) override { events_ = events; }
  void newCall(CallId call, CallMode mode, const NewCallParams& params) override;
  void newPickUpCall(CallId call, const NewPickUpCallParams& params) override;
  void startConference(CallId bridge, const ConferenceParams& params) override;
  void retrieveCallWithToken(CallId call, const std::wstring& token, const NewCallParams& params) override;
  void callRequest(CallId call, const CallRequest& request) override;
  void hangUpEveryone() override;
  void setRtpPortRange(int low, int high) override;
  void setMediaDevices(const std::wstring& microphoneGuid, const std::wstring& microphone,
                       const std::wstring& speakerGuid, const std::wstring& speaker) override;

  // Runs `work` on the library's thread and waits for it (tests and
  // benchmarks read the media's figures this way).
  void sync(const Work& work);
  // The media of a call, read on the library's thread; an empty report
  // without media.
  CallMedia::PeerReport peerReport(CallId call, bool withDigits);
  CallMedia::Statistics mediaStatistics();
  pid_t peerPid(CallId call);
  CallId sessionCall();

 private:
  // Failed: an outgoing call refused by the far end, waiting for its hang-up.
  enum class State { Ringing, Connected, HeldHere, HeldThere, Parked, Failed, Ended };
  struct Call {
    CallMode mode = CallMode::Sip;
    bool incoming = false;
    State state = State::Ringing;
    std::wstring address;
    const ScenarioCalls::Party* party = nullptr;
    int quality = 1;
    int precedence = -1;
    // A call in the emergency network, or marked so by its Priority header:
    // the service reports it active as an emergency call.
    bool emergency = false;
    bool watchedOnly = false;
    std::vector<CallId> takenOver;  // references to give back at the end
    unsigned transferId = 0;
    std::wstring transferTarget;
    int forwards = 0;
    bool stepsStarted = false;
    bool video = false;  // the call carries video once connected
    bool videoTold = false;  // the client has heard the video's direction
    bool preempted = false;  // the preemption tone plays until the call ends
    bool answered = false;   // a desk-phone call tells its answer once
    std::size_t incomingEntry = SIZE_MAX;  // the scenario's incoming call it is
    SipDialog dialog;
  };

  void doNewCall(CallId id, CallMode mode, const NewCallParams& params);
  // Hands a new call to the client, its dialog (and the INVITE that opened
  // it) told first.
  void tellNewCall(CallId id, CallMode mode, const INewCallListener::CallDetails& details);
  // A SIP message of the call's dialog: `startLine`, the dialog's headers
  // and `extra` lines; a new request of ours counts the CSeq on. Written to
  // the SIP log and told to the client as the dialog's last message.
  void sipOf(CallId id, bool sent, const std::string& startLine, const std::string& method, bool newRequest,
             const std::string& extra = std::string());
  // The dialog of a call that has none yet; a forwarded call's new far end
  // answers with a tag of its own.
  void openDialog(CallId id, Call& c);
  void newFarEnd(Call& c);
  // The user's end of the call's dialog: where the far end's requests go.
  static const std::wstring& localAddressOf(const Call& c) {
    return c.incoming ? c.dialog.toAddress : c.dialog.fromAddress;
  }
  void ring(CallId id);
  void connect(CallId id, int quality);
  void runSteps(CallId id, const std::vector<ScenarioCalls::Step>& steps, std::size_t next);
  // The scenario's incoming call after this one, when it waits for this
  // one's answer (`answered`) or end.
  void startIncomingAfter(const Call& c, bool answered);
  // The step done once its delay has passed, and the ones after it begun.
  void takeStep(CallId id, const std::vector<ScenarioCalls::Step>& steps, std::size_t next);
  // Steps that wait for the end of a call with another party (afterEndOf).
  struct WaitingStep {
    CallId call;
    const std::vector<ScenarioCalls::Step>* steps;
    std::size_t next;
  };
  std::vector<WaitingStep> waitingSteps_;
  // The call with that party has ended: the steps waiting for it count their
  // delays from now, and those of the call itself wait no more.
  void startStepsWaitingFor(CallId ended, const std::wstring& address);
  // The final response `sipCode` refuses the outgoing call.
  // Puts a call on hold from this side, as the user's Hold does.
  void holdHere(CallId id);
  // Holds the other calls of the same kind that are talking.
  void holdOthers(CallId keep);
  void fail(CallId id, int sipCode, const std::string& phrase, const std::wstring& comment = std::wstring());
  void end(CallId id, int reason);
  void event(CallId id, CallEvent e);
  void doRequest(CallId id, const CallRequest& r);
  void preempt(CallId id);
  void startIncoming(const ScenarioCalls::Incoming& in, unsigned generation);
  void countChanged();
  void startMedia(CallId id);
  void monitor(CallId id);
  Call* find(CallId id);
  RemotePartyInfo partyOf(const std::wstring& address) const;
  void giveBack(std::vector<CallId>& refs);
  // The park lot and the pickup groups (SimulatedCallsParking.cpp).
  struct Parked {
    CallId call = 0;     // this client's parked call; 0 for one parked by somebody else
    CallId watcher = 0;  // the park list's handle on the parked call, if it has one
    std::wstring address;
    std::wstring name;
    std::wstring lot;
  };
  void park(CallId id, const std::wstring& lot);
  void startParked(const ScenarioCalls::ParkedCall& p, unsigned generation);
  // The park list's handle on a parked call, told to the client as a new
  // call with the park flag; 0 without a client.
  CallId announceParked(const std::wstring& address, const std::wstring& name, const std::wstring& lot);
  // Takes an entry out of the lot; its watcher ends, told first when the
  // call was retrieved elsewhere.
  void unpark(const std::wstring& token, bool elsewhere);
  void lotChanged(const std::wstring& lot, CallId newcomer = 0);
  // The entry of a parked call or of its watcher; parked_.end() when none.
  std::map<std::wstring, Parked>::iterator parkedOf(CallId id);
  void attendedAnswered(CallId id);
  void forgetAttendedOffer(CallId id);
  void startOffers(unsigned generation);
  void reportOffers();
  void withdrawOffer(const std::wstring& callId);
  // Whether an offer rings for what a pickup request names: its callee (a
  // full address, or the user part alone), or its group by name, alias or
  // number.
  bool ringsFor(const ScenarioCalls::PickupOffer& offer, const std::wstring& target) const;
  PickupCall pickupCallOf(const ScenarioCalls::PickupOffer& offer) const;

  const ScenarioCalls& scenario_;
  std::function<void(Work)> post_;
  std::function<void(std::int64_t, Work)> after_;
  std::int64_t stepMs_;
  Events* events_ = nullptr;
  std::map<CallId, Call> calls_;
  std::map<std::wstring, Parked> parked_;  // by token
  std::function<void(const ServerStoreEvent&)> report_;
  std::map<std::wstring, CallId> attendedOffers_;  // by the attended call's key
  std::function<void(const std::wstring&)> attendedTaken_;
  std::vector<const ScenarioCalls::PickupOffer*> offered_;  // ringing in the user's active groups now
  std::vector<const ScenarioCalls::PickupOffer*> ringing_;  // ringing anywhere now, for ad-hoc requests
  mutable std::mutex digitsMutex_;
  std::map<std::wstring, std::string> digits_;
  std::map<std::wstring, Answer> answers_;  // under digitsMutex_
  std::map<std::wstring, Offer> offers_;    // under digitsMutex_
  // The custom header line the next 200 OK of an answer carries.
  std::string answerHeader_;
  std::map<std::wstring, bool> pickupTaken_;
  std::wstring domain_;
  unsigned generation_ = 0;
  int lastCount_ = 0;
  void startVideo(CallId id);
  void videoTick();
  CallVideo video_;
  bool videoTicking_ = false;
  CallMedia::Config mediaConfig_;
  std::unique_ptr<CallMedia> media_;
  // The file the far end of a new call records into, when the scenario
  // names a folder for recordings; empty otherwise.
  std::string nextRecording(const std::wstring& address);
  std::map<std::wstring, int> recordingsMade_;
  std::function<void(bool, const std::string&)> sipLog_;
  void sip(bool sent, const std::string& message) const {
    if (sipLog_) sipLog_(sent, message);
  }
  int nextToken_ = 70;
  std::wstring localUser_;
  unsigned nextDialog_ = 0;
  int conferencePorts_ = 0;
  int networkMode_ = 0;
  unsigned nextTransfer_ = 0;
};

}  // namespace Net
}  // namespace VRQ
