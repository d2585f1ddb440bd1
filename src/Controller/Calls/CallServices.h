#pragma once
// What a call controller asks of the rest of the client: the network
// library, session routing, the main action queue, the preferences and
// client settings it reads at the moment of use, the call sounds, the call
// log, the string table and the session's dialogs and boxes. The program
// uses the defaults; tests put in their own.

#include "Controller/Context/ClientContext.h"
#include <cstdint>
#include <map>
#include <string>

#include "vrqdata/Directory.h"
#include "vrqdata/SessionLog.h"

namespace VRQ {
class ActionQueue;
namespace Data {
struct CallPickupEntry;
}
namespace Net {
class INetwork;
class MlppResourcePriority;
class RemotePartyInfo;
struct NewCallParams;
}
namespace Controller {

class IController;
class SessionListenersManager;

class CallServices {
 public:
  // The sounds a call plays.
  enum Sound {
    SoundRingin,
    SoundCallWaiting,
    SoundCallPickup,
    SoundRingback,
    SoundBusy,
    SoundCallDone,
    SoundPrecedenceRingin,
    SoundPrecedenceCallWaiting,
    SoundPrecedenceRingback,
    SoundIncomingIM,
    // The preemption tones of a connected call and of a held one.
    SoundPreemption,
    SoundPreemptionHeld,
  };
  // The digit strings of the voice-mail keys.
  enum VoiceMailKey { KeyReply, KeyCallBack, KeyPrevious, KeyNext, KeyPlay, KeyDelete, KeyMem1, KeyMem2 };


  virtual ~CallServices();

  virtual Net::INetwork& network();
  virtual SessionListenersManager& sessions();
  virtual ActionQueue* mainQueue();

  // Client settings.
  virtual int autoAnswer();
  virtual bool callWaitingToneOnce();
  virtual int lingeringSessionsLimit();
  virtual bool redirectWithQuickDials();
  virtual std::wstring plusPrefixReplacement();
  // Preferences.
  virtual bool hangupClose();
  virtual int skinMode();
  virtual bool ignoreButtonStopsRingTone();
  virtual bool ignoreButtonDeclines();
  virtual bool autoTransmitVideo();
  virtual int telvoxMode();
  // The service package's feature bits as the account has them.
  virtual std::uint32_t enabledFeatures();
  virtual std::wstring mailboxId();
  // The mailbox password: sent as digits, never written anywhere.
  virtual std::wstring mailboxPassword();
  virtual std::wstring voiceMailKey(VoiceMailKey key);
  // The voice-mail service's address, as the party of a call shows it.
  virtual std::wstring voiceMailAddress();
  virtual bool deskPhoneActive();
  // A precedence call: the service package knows the priority's namespace
  // and the value is not its routine one.
  virtual bool isPrecedenceCall(const Net::MlppResourcePriority& priority);
  // The connection speed preference: 0 low, 1 medium, 2 high.
  virtual int connectionSpeed();
  virtual bool videoReceiveOnly();
  virtual bool videoEnabled();
  virtual bool canOfferVideo();
  virtual bool callerIdBlocking();
  // The desk phone's SIP-phone instance setting ("ALL": every phone).
  virtual std::wstring deskPhoneInstance();
  // The transfer dialog with quick dials.
  virtual bool transferWithQuickDials();
  // The service package's conference ports; -1 before the package came.
  virtual int conferencePorts();
  virtual bool mlppEnabled();
  // The service package says the call log of a failed call is missing.
  virtual bool callLogMissing();
  // The quick dials, key to target, in key order.
  virtual std::map<std::wstring, std::wstring> quickDials();
  virtual void directoryMatches(const std::wstring& text, std::size_t limit, Data::Directory::ContactList& out);
  virtual void callLogMatches(const std::wstring& text, std::size_t limit, Data::Directory::ContactList& out,
                              bool flag);
  // The personal ring tone of the contact the party is, or "".
  virtual std::wstring contactRingTone(const std::wstring& address, bool phoneUser);
  // The alert information's distinctive tone for a first or a waiting call,
  // when it names one whose file exists.
  virtual bool distinctiveTone(const std::wstring& alertInfo, bool firstCall, std::wstring& file, bool& loop,
                               bool& device);

  // The desk phone hears that a transfer starts here.
  virtual void onLocalTransferInitiated(bool announced);
  virtual void ignorePickupCall(const Data::CallPickupEntry& entry);

  // Sounds. play honours the call-sounds preference unless `always`; a new
  // sound replaces the one this controller played.
  virtual void playSound(Sound sound, bool loop, bool always);
  virtual void stopSound();
  virtual void playSoundFile(const std::wstring& file, bool loop, bool device);
  // The volume of the sound this controller plays (the ring tone).
  virtual void setSoundVolume(int volume);
  virtual int soundVolume();

  // The call log; `watch` false stops the recent lists' reports.
  virtual void watchRecents(Data::CallLogger::IRecentsChangedEventHandler* handler, bool watch);
  virtual void setCallStartTime(int entry, bool received);
  virtual void setCallHandled(int entry);
  // `withEndTime` false: an end without duration.
  virtual void setCallEndTime(int entry, bool received, bool withEndTime);
  virtual void setCallPickedup(int entry);
  virtual void setCallDisplayName(int entry, bool received, const std::wstring& name);
  virtual void setCallableUrl(int entry, bool received, const std::wstring& url);
  virtual void setCallAddress(int entry, bool received, const std::wstring& address);

  // The text of a string-table key; the key itself when missing.
  virtual std::wstring text(const std::wstring& key);
  virtual bool stringExists(const std::wstring& key);
  // Where dialogs that a network event raises run (priority 5).
  virtual ActionQueue* secondQueue();
  // A modal box; type 0 OK, 2 Yes/No; the button chosen (IDYES 6).
  virtual int messageBox(IController* parent, const std::wstring& text, const std::wstring& title, int type, int icon);
  // The session's modal dialogs, run by the view manager.
  virtual int showModalDialog(unsigned long viewId, IController* owner, void* parameter);
  virtual void abortModalDialogs(IController* owner);
  virtual void infoBox(const std::wstring& text, const std::wstring& title, int icon, int key);
  // Opens or activates the instant-message session with `address`.
  virtual void activateIM(const std::wstring& address);
  // Places a call built in full; the network reports it back through
  // session routing. 0 placed (or refused with a box of its own), 3
  // cancelled.
  virtual int makePhoneCall(const Net::NewCallParams& params, IController* parent);
};

// The default the context answers when no context was given one.
inline const bool kCallServicesDefaultProvided = ClientContext::provideDefault(&madeDefault<CallServices>);

}  // namespace Controller
}  // namespace VRQ
