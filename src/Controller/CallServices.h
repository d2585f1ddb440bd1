#pragma once
// What a call controller asks of the rest of the client: the network
// library, session routing, the main action queue, the preferences and
// client settings it reads at the moment of use, the call sounds, the call
// log, the string table and the session's dialogs and boxes. The program
// uses the defaults; tests put in their own.

#include <string>

namespace VRQ {
class ActionQueue;
namespace Net {
class INetwork;
class MlppResourcePriority;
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
  };
  // The digit strings of the voice-mail keys.
  enum VoiceMailKey { KeyReply, KeyCallBack, KeyPrevious, KeyNext, KeyPlay, KeyDelete, KeyMem1, KeyMem2 };

  static CallServices& instance();
  // Null puts the default back. Not owned.
  static void setInstance(CallServices* services);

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

  // Sounds. play honours the call-sounds preference unless `always`; a new
  // sound replaces the one this controller played.
  virtual void playSound(Sound sound, bool loop, bool always);
  virtual void stopSound();

  // The call log.
  virtual void setCallStartTime(int entry, bool received);
  virtual void setCallHandled(int entry);
  // `withEndTime` false: an end without duration.
  virtual void setCallEndTime(int entry, bool received, bool withEndTime);
  virtual void setCallPickedup(int entry);

  // The text of a string-table key; the key itself when missing.
  virtual std::wstring text(const std::wstring& key);
  // The session's modal dialogs, run by the view manager.
  virtual int showModalDialog(unsigned long viewId, IController* owner, void* parameter);
  virtual void abortModalDialogs(IController* owner);
  virtual void infoBox(const std::wstring& text, const std::wstring& title, int icon, int key);
  // Opens or activates the instant-message session with `address`.
  virtual void activateIM(const std::wstring& address);
  // Places a call built in full; the network reports it back through
  // session routing. 0 placed (or refused with a box of its own), 3
  // cancelled.
  virtual int placeCall(const Net::NewCallParams& params, IController* parent);
};

}  // namespace Controller
}  // namespace VRQ
