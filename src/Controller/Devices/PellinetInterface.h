#pragma once
// The pairing with a desk phone driven through the outside driver library
// "libVRQIpcm.so" of the installation's plug-in folder: loads the library,
// starts and stops its driver as the preferences, the sign-in, the service
// package and the calls change, hands calls and transfers to it, and tells
// the phone-status listeners. One per process, on the UI thread; the
// driver's callbacks from its own threads are moved onto the UI queue.

#include <functional>
#include <memory>
#include <string>

#include "Controller/Context/ConnectionFollower.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Hxr/Ref.h"
#include "Misc/HandlerList.h"
#include "vrqdata/IPhoneStatusListener.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqnetwork/QuorbelDriver.h"

class ACE_DLL;

namespace VRQ {

class ActionQueue;
class TimerScheduler;
struct Timer;

// A SIP transaction of the pairing: none is ever held.
class SIPClientTransaction;

namespace Controller {

class PellinetInterface : public Net::IDriverListener,
                          public INewCallListener,
                          public Data::k700xPrefs::Ik700xPrefsHandler,
                          public ConnectionFollower,
                          public Net::ISwitchControllerHandler {
 public:
  static const char* const kLibraryName;  // "libVRQIpcm.so"

  // What the pairing shows.
  class IViews {
   public:
    virtual ~IViews() = default;
    // An information box; `text` is final, `titleKey` a string-table key; a
    // non-zero `boxKey` allows one open box of that key.
    virtual void infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey) = 0;
    virtual void closeMessageBoxByCaption(const std::wstring& titleKey) = 0;
    // A modal Yes/No question whose default answer is No; 2 is Yes.
    virtual int askYesNo(const std::wstring& text, const std::wstring& titleKey) = 0;
    // The preferences window, opened (or brought up) at the page of that title.
    virtual void showPreferencesPage(const std::wstring& pageTitle) = 0;
  };

  // Everything the pairing asks of the rest of the client.
  struct Environment {
    Data::k700xPrefs* prefs = nullptr;
    IViews* views = nullptr;
    // The UI thread's queue: boxes, driver callbacks, the transfer question
    // and the reconnect timer run there.
    ActionQueue* queue = nullptr;
    // Absolute folder of the driver library; a relative one is refused.
    std::wstring pluginFolder;
    std::function<unsigned()> enabledFeatures;
    std::function<std::wstring()> userName;
    std::function<std::wstring()> localAddress;
    std::function<std::wstring()> domain;
    std::function<std::wstring()> clientVersion;
    std::function<std::wstring(const char*)> text;  // localised text of a key
    std::function<bool()> converged;
    std::function<bool()> hasActiveOrHeldCall;
    std::function<void()> callForwardOff;
    std::function<void(Net::CallHandler*, Net::ICallEventListener*)> registerCallEventListener;
    std::function<void(int, const std::string&, Net::ISwitchControllerHandler*)> switchController;
    std::function<void(Net::CallHandler*, bool, unsigned, const Net::MlppResourcePriority&)> completeTransfer;
    std::function<void(Net::CallHandler*)> addRef;
    std::function<void(Net::CallHandler*)> release;
    // Where the pairing's advanced-user log lines go (null: nowhere).
    std::function<void(const std::string&)> advancedLog;
    std::function<void(PellinetInterface*, bool join)> joinLists;
    // The session routing hands new calls to the pairing while it is paired
    // (the pairing, or null).
    std::function<void(INewCallListener*)> routeCalls;
  };

  // The application's pairing over the client's own services.
  static Environment defaultEnvironment();
  // The boxes of the running client, as defaultEnvironment hands them out.
  static IViews& clientViews();
  static void initInstance();
  static void initInstance(Environment environment);
  static PellinetInterface* instance();
  static void exitInstance();
  // The main controller's hooks: listening to the pairing, and letting the
  // phone go at logout and exit. Nothing happens while there is no pairing.
  static void joinPhoneStatusListeners(IPhoneStatusListener* listener, bool join);
  static void releasePhone();
  // Whether a pairing is there and active; false while there is none.
  static bool pairingActive();

  explicit PellinetInterface(Environment environment);
  ~PellinetInterface() override;
  PellinetInterface(const PellinetInterface&) = delete;
  PellinetInterface& operator=(const PellinetInterface&) = delete;

  bool isActive() const;
  bool isConnecting() const { return state_ >= 0 && state_ <= 2; }
  bool isKeepAlive() const;
  int getPhoneState() const { return state_; }
  bool isDriverLibraryLoaded() const { return driverLibraryLoaded_; }
  bool isDriverLoaded() const { return isDriverLibraryLoaded(); }
  void loadResources();
  void activate(int nextState);
  void deactivate(bool withoutHandBack, bool forReLogin);
  // Told by the call controller when the user transfers a call.
  void onLocalTransferInitiated(bool blind);

  // Driver listener (any thread).
  std::wstring getClientFirmwareVersion() override { return std::wstring(); }
  void registerCallEventListener(Net::CallHandler* call, Net::ICallEventListener* listener) override;
  void onActivateResult(int result) override;
  void onNewConnection() override;
  void onConnectionLost() override;
  virtual int getRtpPortAlloc() { return 0; }
  virtual std::wstring getAverageTotalPacketLoss() { return L"0"; }

  // Preferences, connectivity, service package, user name.
  void onk700xPrefsChanged() override;
  void onk700xPrefsReviewed() override;
  void onConnectionEvent(const ConnectionEvent& event) override;
  void onFirewallDetectionResult(int result) override;
  void onDisconnect(DisconnectReason reason) override;
  void onSwitchControllerSuccess() override;
  void onSwitchControllerFailure() override;
  void onServicePackageUpdated();
  void onUsernameChanged();

  // Calls on the paired phone.
  bool isCallAlive() override;
  bool isCallParked() override;
  bool isCallonHold() override;
  bool isRetrievingParkedCall() override;
  int getCallDirection() override { return 0; }
  void onNewCall(Net::ConvergedCall* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onNewCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onNewDL3Call(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onNewCSTACall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onCallCountChange(int count) override;
  void answerCall() override {}
  void ignoreCall() override {}
  Net::CallHandler* getCallHandler() override { return nullptr; }
  void onTransferRequest(Net::CallHandler* call, const std::wstring& from, const std::wstring& target,
                         unsigned transferId, const Net::MlppResourcePriority& priority) override;
  void completeTransferRequest(Net::CallHandler* call, std::wstring from, std::wstring target, unsigned transferId,
                               Net::MlppResourcePriority priority);

  HandlerList<IPhoneStatusListener> phoneStatusListeners_;

  // Reconnection after a lost connection: the first wait, its ceiling, and
  // the number of tries before the pairing gives up.
  static constexpr int kFirstReconnectSeconds = 4;
  static constexpr int kMaxReconnectSeconds = 300;
  static constexpr int kMaxReconnects = 10;
  int reconnectAttempts() const { return reconnects_; }
  bool reconnectPending() const { return reconnectTimer_ != nullptr; }

 private:
  bool phoneUsable() const;
  bool onUiThread() const;
  // Runs `member` now on the UI thread, or queues it there.
  void onUi(void (PellinetInterface::*member)());
  void handleActivateResult(int result);
  void handleNewConnection();
  void handleConnectionLost();
  void scheduleReconnect();
  void reconnect();
  void cancelReconnect();
  void tellState(int state);
  void log(const std::string& line);

  Environment env_;
  RefTemplate<SIPClientTransaction> transactionRef_;
  Net::IQuorbelDriver* quorbelDriver_ = nullptr;
  int state_ = Net::PellinetIdle;
  bool registered_ = false;
  bool networkControlsPhone_ = false;
  std::unique_ptr<ACE_DLL> driverLibrary_;
  bool driverLibraryLoaded_ = false;
  bool deactivateWhenIdle_ = false;
  int callCount_ = 0;
  std::unique_ptr<TimerScheduler> scheduler_;
  Timer* reconnectTimer_ = nullptr;
  int reconnects_ = 0;
  // Queued work checks it: the pairing may be gone when the queue gets there.
  std::shared_ptr<bool> alive_;
};

}  // namespace Controller
}  // namespace VRQ
