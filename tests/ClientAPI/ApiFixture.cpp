#include "ApiFixture.h"

#include <win/modal.h>
#include <win/testing.h>

#include <fstream>
#include <iterator>

#include "Controller/MainWindow/MainWindowController.h"
#include "Controls/IDockClient.h"
#include "Controls/IDockServer.h"
#include "Controls/IModalDialog.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewKind.h"
#include "support/LoopDialog.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork2.h"

namespace VRQTest {

namespace {

using VRQClientAPI::API__Event;

// A dockable window of the main window's as the view manager sees it: what
// it is shown with and told, and whether it was docked.
class RecordingView : public VRQ::UI::IManagedView, public VRQ::UI::IDockClient, public VRQ::UI::IDockServer {
 public:
  // The journal is held by reference, so it must outlive the view. ApiFixture's destructor sees to
  // that by destroying the views while its members still exist.
  RecordingView(unsigned long id, ViewJournal& journal) : id_(id), journal_(journal) {}
  bool showView(int showState) override {
    write("show", " " + std::to_string(showState));
    return false;
  }
  // The untyped pointer is read as an int, so a test that tells a view something must pass the
  // address of an int.
  void tellView(void* what) override { write("tell", " " + std::to_string(*static_cast<int*>(what))); }
  // The dock server is the view itself: a docking is its own line.
  bool canDock(int, int, IDockClient*) override { return true; }
  // False until the first docking and then true for the rest of the view's life, as undocking is
  // refused and nothing resets the flag.
  bool isDocked(IDockClient*) override { return docked_; }
  bool initiateDocking(int, int, IDockClient*) override {
    write("docked", "");
    docked_ = true;
    return true;
  }
  bool initiateUndocking(int, int, IDockClient*) override { return false; }
  void notifyClientDestroyed(IDockClient*) override {}
  void dock(HWND) override {}
  void undock(int, int) override {}
  void close() override {}
  void showClientView(int) override {}
  void getMinMaxSize(SIZE&, SIZE&) override {}
  bool isDocked() override { return docked_; }
  bool isClosed() override { return false; }
  bool isDockable() override { return true; }
  void setUndockedPlacement(int, int, int, int) override {}
  int getDockBarHeight() override { return 0; }
  void getUndockedPlacement(int&, int&, int&, int&) override {}
  // Being its own server, the view receives the docking calls that follow, which is how a docking
  // gets into the journal.
  VRQ::UI::IDockServer* getDockServer() override { return this; }

 private:
  // The view's id comes second, so showing view 6001 with state 5 gives "show 6001 5" and docking
  // it gives "docked 6001".
  void write(const std::string& what, const std::string& how) {
    journal_.lines.push_back(what + " " + std::to_string(id_) + how);
  }
  unsigned long id_;
  ViewJournal& journal_;
  bool docked_ = false;
};

// The casts are tried from the top and the first match decides the line, so a type derived from
// another one listed here would have to come before it. Flags go through to_string and read 1 or
// 0. Tests compare these lines literally, so a changed separator or field order breaks them.
std::string lineOf(const API__Event& e) {
  using namespace VRQClientAPI;
  using VRQ::toUtf8;
  if (auto* x = dynamic_cast<const API__LoginEvent*>(&e))
    return "login " + std::to_string(x->loginPhase) + "/" + std::to_string(x->loginStatus) + "/" +
           std::to_string(x->responseCode);
  if (auto* x = dynamic_cast<const API__LogoutEvent*>(&e)) return "logout " + std::to_string(x->logoutReason);
  if (auto* x = dynamic_cast<const API__ASUStateChangedEvent*>(&e)) return "asu " + std::to_string(x->asuState);
  if (dynamic_cast<const API__ServicePackageEvent*>(&e) != nullptr) return "service package";
  // This line and the user preferences line further down both begin with "user", so linesOf with
  // "user" returns both kinds.
  if (auto* x = dynamic_cast<const API__CurrentUserInfoEvent*>(&e))
    return "user " + toUtf8(x->firstName) + " " + toUtf8(x->lastName) + " " + toUtf8(x->emailAddress) + " " +
           toUtf8(x->localPhotoPath);
  if (auto* x = dynamic_cast<const API__MeetMeEvent*>(&e))
    return "meet-me " + toUtf8(x->bridgeNumbers) + " " + toUtf8(x->conferenceNumbers) + " " + toUtf8(x->chairPin) +
           " " + toUtf8(x->webCollabURL);
  if (auto* x = dynamic_cast<const API__ConnectionPrefsEvent*>(&e))
    return "connection " + std::to_string(x->connectionSpeed) + " " + toUtf8(x->selectedCodecs) + " " +
           std::to_string(x->packetTime);
  if (auto* x = dynamic_cast<const API__k700xPrefsEvent*>(&e))
    return "k700x " + std::to_string(x->useTelephone) + " " + toUtf8(x->macAddress) + " " + std::to_string(x->port) +
           " " + std::to_string(x->networkControls) + " " + std::to_string(x->clientRoutes);
  if (auto* x = dynamic_cast<const API__PresencePrefsEvent*>(&e))
    return "presence " + std::to_string(x->reportInactive) + " " + std::to_string(x->inactiveTimer) + " " +
           std::to_string(x->reportOnPhone) + " " + std::to_string(x->enhancedAuthorization);
  if (auto* x = dynamic_cast<const API__MSOfficePrefsEvent*>(&e))
    return "office " + std::to_string(x->quintarsEnabled) + " " + std::to_string(x->outlookPluginEnabled) + " " +
           std::to_string(x->directoryIsHide) + " " + std::to_string(x->autoLaunchEnabled);
  // The redirected sources follow the two switches, separated by blanks. With none the line ends
  // after the second digit, as in "user demo 1 1".
  if (auto* x = dynamic_cast<const API__UserPrefsEvent*>(&e)) {
    std::string line = "user " + toUtf8(x->username) + " " + std::to_string(x->rememberPassword) + " " +
                       std::to_string(x->autoSignIn);
    for (const std::wstring& a : x->redirectedIMSources.listMember) line += " " + toUtf8(a);
    return line;
  }
  if (auto* x = dynamic_cast<const API__NetworkPrefsEvent*>(&e))
    return "network " + toUtf8(x->proxyAddress) + ":" + std::to_string(x->proxyPort) + " " + toUtf8(x->domain) + " " +
           std::to_string(x->firewallPingInterval) + " " + std::to_string(x->firewallDetected) + " " +
           toUtf8(x->localNetworkInterface);
  if (auto* x = dynamic_cast<const API__VideoPrefsEvent*>(&e))
    return "video " + std::to_string(x->videoConfig) + " " + std::to_string(x->receiveOnly) + " " +
           std::to_string(x->autoTransmit);
  if (auto* x = dynamic_cast<const API__TelvoxModeChangedEvent*>(&e)) return "telvox " + std::to_string(x->telvoxMode);
  if (auto* x = dynamic_cast<const API__TelvoxModesAvailableChangedEvent*>(&e)) {
    // An empty list leaves the bare word "modes", which linesOf still finds because it accepts the
    // kind on its own.
    std::string line = "modes";
    for (int mode : x->telvoxModesAvailable.listMember) line += " " + std::to_string(mode);
    return line;
  }
  if (auto* x = dynamic_cast<const API__ConvergenceChangedEvent*>(&e))
    return "convergence " + std::to_string(x->converged) + " " + std::to_string(x->isDLRaroDO);
  if (auto* x = dynamic_cast<const API__ActiveLocationEvent*>(&e))
    return "location " + std::to_string(x->activeLocationId) + " " + toUtf8(x->activeLocation) + " " +
           std::to_string(x->nonspecificLocation);
  if (auto* x = dynamic_cast<const API__LocationListEvent*>(&e)) {
    std::string line = "locations " + std::to_string(x->timestamp);
    // Each node is written as id/parent/name, so a node 4 under node 2 named Lobby reads
    // "4/2/Lobby".
    for (const API__LocationNode& n : x->locationList.listMember)
      line += " " + std::to_string(n.locationId) + "/" + std::to_string(n.parentLocationId) + "/" + toUtf8(n.location);
    return line;
  }
  if (auto* x = dynamic_cast<const API__VoiceMailPrefsEvent*>(&e))
    return "voice mail " + toUtf8(x->phoneNumber) + " " + toUtf8(x->mailboxID) + " " + toUtf8(x->password) + " " +
           toUtf8(x->cmdPlay) + " " + toUtf8(x->mem1KeyName) + "=" + toUtf8(x->mem1Digits);
  if (auto* x = dynamic_cast<const API__PluginSendIMEvent*>(&e))
    return "plug-in send " + toUtf8(x->contact) + ": " + toUtf8(x->message);
  if (auto* x = dynamic_cast<const API__PluginDisplayEvent*>(&e))
    return "plug-in display " + toUtf8(x->networkId) + " " + std::to_string(x->context);
  if (auto* x = dynamic_cast<const API__PluginRemoveFriendEvent*>(&e)) return "plug-in remove " + toUtf8(x->contact);
  // Presence, the address book and the call logs.
  if (auto* x = dynamic_cast<const API__PresenceEvent*>(&e))
    return "presence " + toUtf8(x->address) + " " + std::to_string(x->summary.presenceState) + " " +
           toUtf8(x->summary.presenceNote);
  if (auto* x = dynamic_cast<const API__DndStatusEvent*>(&e)) return std::string("dnd ") + (x->dnd ? "1" : "0");
  if (auto* x = dynamic_cast<const API__MWIEvent*>(&e)) return std::string("mwi ") + (x->messageWaiting ? "1" : "0");
  if (auto* x = dynamic_cast<const API__PresenceSubscriptionListEvent*>(&e)) {
    std::string line = "subscriptions";
    for (const std::wstring& a : x->presenceSubscriptionList.listMember) line += " " + toUtf8(a);
    return line;
  }
  // Only the sizes are written. A test that cares about names or their order takes the copied
  // event instead.
  if (auto* x = dynamic_cast<const API__AddressBookEvent*>(&e))
    return "address book " + std::to_string(x->contactList.listMember.size()) + " contacts " +
           std::to_string(x->groupNameList.listMember.size()) + " groups";
  if (dynamic_cast<const API__AddressBookChangedEvent*>(&e) != nullptr) return "contacts changed";
  if (dynamic_cast<const API__AddressBookContactsCommittedEvent*>(&e) != nullptr) return "contacts committed";
  if (dynamic_cast<const API__GroupsChangedEvent*>(&e) != nullptr) return "groups changed";
  if (auto* x = dynamic_cast<const API__GlobalAddressSearchResultEvent*>(&e))
    return std::string("search ") + (x->succeeded ? "succeeded " : "failed ") +
           std::to_string(x->contactList.listMember.size());
  if (auto* x = dynamic_cast<const API__CallLogsRefreshEvent*>(&e))
    return "call logs " + std::to_string(x->incomingList.listMember.size()) + " in " +
           std::to_string(x->outgoingList.listMember.size()) + " out";
  if (auto* x = dynamic_cast<const API__CallLogsNewEntryEvent*>(&e)) return "new entry " + std::to_string(x->newEntry.id);
  if (auto* x = dynamic_cast<const API__CallLogsModifiedEntryEvent*>(&e))
    return "modified entry " + std::to_string(x->modifiedEntry.id);
  if (auto* x = dynamic_cast<const API__CallLogsRemovedEntryEvent*>(&e))
    return "removed entry " + std::to_string(x->id) + (x->isIncoming ? " in" : " out");
  if (auto* x = dynamic_cast<const API__MostRecentListUpdatedEvent*>(&e))
    return "most recent " + std::to_string(x->eventType) + " " + std::to_string(x->mostRecentList.listMember.size());
  // An event without a line of its own still leaves a trace, so a test that compares the whole
  // list notices it.
  return "other event";
}

}  // namespace

// The text and the copy are added under one lock, so the two lists stay in the same order when
// events arrive from several threads. The event is cloned because the reference is good only for
// the duration of the call.
void RecordingDispatch::dispatchEvent(const API__Event& event) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back(lineOf(event));
  events_.emplace_back(event.clone());
}

// Swapping hands over the lines and leaves an empty list in one step under the lock. The copied
// events are not touched and go on collecting from the start of the test.
Lines RecordingDispatch::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  Lines out;
  out.swap(lines_);
  return out;
}

// Works like the dispatch's take() but without a lock, so the journal is to be written and read on
// one thread.
Lines ViewJournal::take() {
  Lines out;
  out.swap(lines);
  return out;
}

// A file that cannot be opened gives an empty string and no error here; the trouble then shows
// where the text is parsed.
std::string demoScenario() {
  std::ifstream in(VRQ::toUtf8(VRQ::getInstallationPath() + L"/scenarios/demo.json"));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The managers are fetched at the time of the call, so the result belongs to the run that is
// current then and should not be kept for a later one.
VRQ::ClientAPI::AppCallerManagers programManagers() {
  using namespace VRQ::Data;
  // The values are matched to the members of the struct by position, so this order has to follow
  // its declaration.
  return {VRQ::Controller::ClientData::ofRun(),  ASUManager::instance(),
          UserStatusManager::instance(),         PresenceSubscriptionManager::instance(),
          VRQ::ClientAPI::INetwork2::instance(), VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance()};
}

// The controller fixture is built first, in the initializer list, because the body already uses
// its network and queue.
ApiFixture::ApiFixture(const std::string& scenario, ControllerFixture::NetworkLife life) : f(scenario, nullptr, life) {
  f.setActiveEntry(L"127.0.0.1", L"demo.quenby.test");
  f.net->setServicePackageListener(&VRQ::Data::ProvisioningManager::instance());
  viewManager = std::make_unique<VRQ::UI::ViewManager>(&viewHost, VRQ::Skin::SkinManager::instance());
  viewManager->setMainWindowController(&parent);
  // Views are made only for these ids. A test that opens another window of this kind needs its id
  // added here.
  for (unsigned long id : {5423ul, 6001ul, 6028ul, 6079ul, 6088ul, 6405ul, 6418ul}) {
    VRQ::UI::ViewKind kind;
    // The id is captured by value because the loop variable is gone when the view is made. The
    // captured this ties the factory to the fixture, whose journal it writes to.
    kind.makeView = [this, id](const VRQ::UI::ViewCreation&) -> VRQ::UI::IManagedView* {
      // Written before the view exists, so a first showing reads "create 6001" and then its "show"
      // line; a second "create" for the same id means the view was made anew.
      journal.lines.push_back("create " + std::to_string(id));
      return new RecordingView(id, journal);
    };
    viewManager->registerViewKind(id, kind);
  }
  // The host is filled in before it is installed, so whoever asks for it finds the queue and the
  // view manager set. The main window controller follows in startSignedOut().
  host.recursiveActionWindow = &f.recursiveQueue;
  host.viewManager = viewManager.get();
  VRQ::ClientAPI::AppCallerHost::install(&host);
}

ApiFixture::~ApiFixture() {
  // Events are cut off first, so the steps below send none to the recorder. The host is then
  // withdrawn before the views it leads to are destroyed, and the views go last, while the journal
  // they refer to is still alive.
  api.setEventDispatchIF(nullptr);
  VRQ::ClientAPI::AppCallerHost::install(nullptr);
  f.net->setServicePackageListener(nullptr);
  viewManager->destroyAllViews();
}

MainWindowController& ApiFixture::startSignedOut() {
  VRQ::Data::UserPrefs& user = f.prefs().getUserPrefs();
  // The account and the switches are stored before f.start(), so the controller finds them when it
  // starts. Setting them later would leave it to start with whatever the preferences held before.
  user.setUserName(L"demo");
  user.setSipUserName(L"demo");
  f.prefs().getNetworkPrefs().setAutoSignIn(true);
  user.setLoginInfo(VRQ::SelfCleanWString(L"demo1234"), true);
  user.setSipPassword(VRQ::SelfCleanWString(L"demo1234"));
  MainWindowController& controller = f.start();
  // Known only after the start, so until this line the fixture's host has no main window
  // controller to offer.
  host.mainWindowController = &controller;
  return controller;
}

MainWindowController& ApiFixture::startSignedIn() {
  MainWindowController& controller = startSignedOut();
  // Signing in begins with this command and finishes over simulated time: the 2000 ms below let
  // the service answer and the queues run.
  controller.onLoginCommand(false);
  advance(2000);
  // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A failed
  // sign-in is recorded and the test goes on.
  EXPECT_TRUE(signedIn());
  // Drops what the sign-in left in the window and view recordings, so a test sees its own effects.
  // The API events are not cleared here; a test that connected them earlier empties them itself.
  f.window.take();
  f.views.take();
  return controller;
}

void ApiFixture::advance(long long ms) {
  // What the view manager queued (a retry after its dialogs closed) first:
  // its work then has the time to take effect.
  while (viewHost.queue.runAll() > 0) f.runQueues();
  // The loop before this ends when a pass over the view queue finds nothing to run, since work run
  // there may queue more.
  f.advance(ms);
}

// The kind must be the whole line or be followed by a blank. "location" therefore picks "location
// 3 Attic 0" but not "locations 12", and "modes" also picks a line without values. The order of
// the lines is kept.
Lines linesOf(const Lines& lines, const std::string& kind) {
  Lines out;
  for (const std::string& line : lines)
    if (line == kind || line.rfind(kind + " ", 0) == 0) out.push_back(line);
  return out;
}

// Runs an operation while a modal dialog is up, to test what the API does in that state. The
// answer must be in place before runModal() starts the loop, because the operation is called from
// inside it; both objects live until that call returns with the dialog's result.
int whileADialogIsOpen(ApiFixture& a, const std::function<void()>& operation) {
  LoopDialog dialog;
  win::ScopedModalAnswer answer([&](win::ModalLoop&) { operation(); });
  return a.viewManager->runModal(&dialog, &a.parent);
}

// The interface is set on a shared instance as a plain pointer, so the recorder must outlive this
// object.
NetworkLibraryEvents::NetworkLibraryEvents(RecordingDispatch& events) {
  VRQ::ClientAPI::INetwork2::instance().setEventDispatchIF(&events);
}

// Sets the interface to null and does not bring back an earlier one, so two of these objects
// should not overlap.
NetworkLibraryEvents::~NetworkLibraryEvents() { VRQ::ClientAPI::INetwork2::instance().setEventDispatchIF(nullptr); }

// Asks the connection manager and not the controller, so it tells the state of the connection
// whatever the window shows.
bool ApiFixture::signedIn() const { return VRQ::Data::ConnectionManager::instance().getConnectionStatus(); }

}  // namespace VRQTest
