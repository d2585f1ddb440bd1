#pragma once
// The preferences window's controller: the pages' road to the rest of the
// client. It hands out the preference groups and the enabled features,
// remembers the category to open at, stores an OK's changes in one save
// (telling the user when that fails), and closes the window and itself.
// For the desk phone it reads the phone's state when the window opens,
// listens to the pairing, the SIP terminal control and the desk-phone
// preferences while the window lives, and passes what the desk-phone and
// audio pages need on to them.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/ConnectionSpeed.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SipTerminalControlManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqnetwork/SipPhones.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
}  // namespace VRQ

namespace VRQ {
namespace Controller {

class PellinetInterface;

// The configurator's type of a video configuration: 0 to 5 the same, 6 the
// sixth configuration's 12; any other value is logged and gives 0.
int ConvertConfig(int videoConfig);

class PreferencesController : public IController,
                              public Data::EnabledFeaturesHelper,
                              public Data::k700xPrefs::Ik700xPrefsHandler,
                              public Data::SipTerminalControlManagerListener,
                              public Net::ISipInstancesListener,
                              public Net::ITR87Listener,
                              public Data::ITelvoxModeEventHandler {
 public:
  using Id = Skin::ControlId;

  // The desk-phone and audio device pages.
  class IRefreshk700xPhone {
   public:
    virtual ~IRefreshk700xPhone() = default;
    virtual void onPhoneStateChanged(const int& state) = 0;
    virtual void onk700xPrefsChanged() = 0;
    virtual void onSipInstanceContactsUpdated(const std::vector<Net::RegContact>& contacts) = 0;
  };

  // The desk-phone page: the progress of a TR/87 test call.
  class IRefreshTR87TestCall {
   public:
    virtual ~IRefreshTR87TestCall() = default;
    virtual void onStateChanged(const int& state) = 0;
    virtual void onFailed(const int& value) = 0;
  };

  class IConnectionSpeedChangedHandler {
   public:
    virtual ~IConnectionSpeedChangedHandler() = default;
    virtual void onConnectionSpeedChanged(const Data::ConnectionSpeed::Enum& speed) = 0;
  };
  class IEnableVideoPrefs {
   public:
    virtual ~IEnableVideoPrefs() = default;
    virtual void onEnableVideoPrefs(const bool& enable) = 0;
  };
  class IRefreshVideoPrefs {
   public:
    virtual ~IRefreshVideoPrefs() = default;
    virtual void onRefreshVideoPrefs() = 0;
  };

  // The boxes and modal dialogs the controller opens (a test records them).
  class IDialogs {
   public:
    virtual ~IDialogs() = default;
    virtual int messageBox(const std::wstring& text, const std::wstring& title, int type, int icon) = 0;
    // The answer, and the check box's final state.
    virtual std::pair<int, bool> messageBoxWithCheck(const std::wstring& text, const std::wstring& title, int type,
                                                     int icon, const std::wstring& checkBoxText) = 0;
    virtual int showModalDialog(unsigned long viewId, void* data) = 0;
  };

  // Over the process-wide pairing, SIP terminal control and preferences.
  PreferencesController();
  // `pairing` may be null: no pairing was started.
  PreferencesController(PellinetInterface* pairing, Data::k700xPrefs& prefs, Data::SipTerminalControlManager& sip);
  // The window's controller, made by `views` (null: nothing to destroy at
  // close), opening at `category` when it names one, else where the last
  // OK left the window.
  PreferencesController(UI::ViewManager* views, const std::wstring* category);
  ~PreferencesController() override;
  PreferencesController(const PreferencesController&) = delete;
  PreferencesController& operator=(const PreferencesController&) = delete;

  void viewAttached() override {}
  void viewDetached() override {}

  // Destroys the window through the view manager, then this controller:
  // neither may be used afterwards.
  void close();
  // Stores the preferences (one transaction). A failure is told in a box:
  // the changes stay in force and the next save stores them. False then.
  bool serializePreferences();
  void setClosing(bool closing) { closing_ = closing; }
  bool isClosing() const { return closing_; }
  std::wstring getInitialCategoryName() const { return initialCategory_; }
  bool isConfiguringVideo() const;

  Data::PreferencesManager& prefs() const { return Data::PreferencesManager::instance(); }
  Data::UserPrefs& getUserPrefs() const { return prefs().getUserPrefs(); }
  Data::ConnectionPrefs& getConnectionPrefs() const { return prefs().getConnectionPrefs(); }
  Data::NetworkPrefs& getNetworkPrefs() const { return prefs().getNetworkPrefs(); }
  Data::AudioPrefs& getAudioPrefs() const { return prefs().getAudioPrefs(); }
  Data::VoiceMailPrefs& getVoiceMailPrefs() const { return prefs().getVoiceMailPrefs(); }
  Data::VideoPrefs& getVideoPrefs() const { return prefs().getVideoPrefs(); }
  Data::k700xPrefs& getk700xPrefs() const { return prefs().getk700xPrefs(); }
  Data::DisplayPrefs& getDisplayPrefs() const { return prefs().getDisplayPrefs(); }
  Data::PresencePrefs& getPresencePrefs() const { return prefs().getPresencePrefs(); }
  Data::MeetMePrefs& getMeetMePrefs() const { return prefs().getMeetMePrefs(); }
  Data::IMPrefs& getIMPrefs() const { return prefs().getIMPrefs(); }
  Data::TelvoxPrefs& getTelvoxPrefs() const { return prefs().getTelvoxPrefs(); }
  Data::FileExchangePrefs& getFileExchPrefs() const { return prefs().getFileExchPrefs(); }
  Data::MSOfficePrefs& getMSOfficePrefs() const { return prefs().getMSOfficePrefs(); }
  Data::SystemPrefs& getSystemPrefs() const { return prefs().getSystemPrefs(); }
  Data::MiscPrefs& getMiscPrefs() const { return prefs().getMiscPrefs(); }
  Data::UserIntfPrefs& getUserIntfPrefs() const { return prefs().getUserIntfPrefs(); }
  Data::CallsPrefs& getCallsPrefs() const { return prefs().getCallsPrefs(); }
  Data::SmsPrefs& getSmsPrefs() const { return prefs().getSmsPrefs(); }
  Data::QuickDialPrefs& getQuickDialPrefs() const { return prefs().getQuickDialPrefs(); }
  Data::ConferencePrefs& getConferencePrefs() const { return prefs().getConferencePrefs(); }
  Data::LDAPPrefs& getLDAPPrefs() const { return prefs().getLDAPPrefs(); }
  Data::AttendedUsersPrefs& getAttendedUsersPrefs() const { return prefs().getAttendedUsersPrefs(); }

  // ---- Connection speed and video ----
  Data::ConnectionSpeed::Enum getConnectionSpeed() const { return connectionSpeed_; }
  int getCurrentVideoConfig() const { return videoConfig_; }
  // The client ini lets the user add and remove server entries.
  bool isAddRemoveProxyAllowed() const;
  // The machine's own addresses, loopback left out, IPv4 first.
  std::vector<std::string> getAllIPAddr() const;
  // Where getAllIPAddr looks instead of the machine (a test's list); null:
  // the machine again.
  void setLocalAddressSource(std::function<std::vector<std::string>()> source) {
    localAddresses_ = std::move(source);
  }
  // Tells the speed's listeners; meanwhile no video call is reported.
  void setConnectionSpeed(Data::ConnectionSpeed::Enum speed);
  bool isInVideoCall() const;
  // 0 no video, 1 receive only, 2 send and receive.
  int getVideoCapabilities() const;
  std::wstring getVideoParams() const;
  void backupVideoConfig();
  void restoreVideoConfig();
  void enableVideoPrefs(bool enable);
  void refreshVideoPrefs();
  // Disables the video page until the selection completes; without
  // completion only a later completion enables it again.
  void selectVideoConfig(int videoConfig, bool withoutCompletion);
  void setRecieveOnly(bool receiveOnly);
  void configureVideoCodec(bool configure);
  // The configurator's state after a selection, read back as the
  // configuration in force; the video page enabled and refreshed.
  void postVideoConfig();

  // ---- Sessions ----
  // A session, a chat room or a broadcast is open.
  bool hasOpenSessions() const;
  bool canStopAllSessionsWithoutWarning() const;
  bool hasIMSessions() const;
  bool hasActiveCall() const;

  // ---- Dialogs and questions ----
  // Whether the server entry of `address` may be removed, asking the user
  // where needed; removes nothing itself.
  bool removeNetworkConfig(const std::wstring& address, int count);
  // The location choice, when the client ini offers locations.
  void launchSelectLocationDialog();
  // The modal dialogs of the pages; `data` is the caller's record. True
  // (or the end code) when confirmed.
  bool addEditNetworkConfig(void* data);
  bool editDisplayLDAPSchemaMapConfig(void* data);
  void launchAudioWizard();
  int launchAudioAdvancedOptions(void* data);
  void launchSelectIdentityDialog();
  int launchDictionaryOptionsDialog();
  std::wstring getCurrentDictionary() const;
  bool spellCheckInitialized() const;

  HandlerList<IConnectionSpeedChangedHandler> connectionSpeedChangedHandlers_;
  HandlerList<IEnableVideoPrefs> enableVideoPrefsHandlers_;
  HandlerList<IRefreshVideoPrefs> refreshVideoPrefsHandlers_;

  // Null: the view manager's own boxes and dialogs.
  void setDialogs(IDialogs* dialogs) { dialogs_ = dialogs; }
  // The pages' boxes, over the window.
  int messageBox(const std::wstring& text, const std::wstring& title, int type, int icon) {
    return dialogs().messageBox(text, title, type, icon);
  }
  std::pair<int, bool> messageBoxWithCheck(const std::wstring& text, const std::wstring& title, int type, int icon,
                                           const std::wstring& checkBoxText) {
    return dialogs().messageBoxWithCheck(text, title, type, icon, checkBoxText);
  }

  // The Telvox mode manager's news, passed on to the pages' list.
  void onMultipleModesAvailable() override;
  void onTelvoxModeChanged() override;
  HandlerList<Data::ITelvoxModeEventHandler> telvoxModeEventHandlers_;

  // The phone's state when the window opened; the pages follow it from there.
  int getPellinetState() const { return pellinetState_; }

  void onPhoneStateChanged(int state) override;
  void onPhoneConnectionLost() override;
  void onPhoneControlFailed(const std::wstring& instance) override;
  void onk700xPrefsChanged() override;
  void onk700xPrefsReviewed() override {}

  HandlerList<IRefreshk700xPhone> refreshk700xPhoneHandlers_;

  // ---- The user's SIP phones and the TR/87 test call ----
  const std::vector<Net::RegContact>& getSipInstanceContacts() const { return contacts_; }
  void startTR87TestCall(const std::wstring& deviceId);
  // Nothing while no test call runs.
  void stopTR87TestCall();
  void onContactsUpdated(const std::vector<Net::RegContact>& contacts) override;
  void onContactsLost() override {}
  void onTR87StateChanged(int state, int value) override;
  void onTR87Failed(int value, int value2) override;
  HandlerList<IRefreshTR87TestCall> refreshTR87TestCallHandlers_;

 private:
  PellinetInterface* pairing_;
  Data::k700xPrefs& prefs_;
  Data::SipTerminalControlManager& sip_;
  int pellinetState_ = 0;
  int tr87State_ = Net::ITR87Listener::Ended;
  std::vector<Net::RegContact> contacts_;
  IDialogs& dialogs();

  UI::ViewManager* views_ = nullptr;
  IDialogs* dialogs_ = nullptr;
  std::unique_ptr<IDialogs> ownDialogs_;
  Data::ConnectionSpeed::Enum connectionSpeed_;
  int videoConfig_ = 0;
  bool changingSpeed_ = false;
  std::wstring initialCategory_;
  bool closing_ = false;
  std::function<std::vector<std::string>()> localAddresses_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
