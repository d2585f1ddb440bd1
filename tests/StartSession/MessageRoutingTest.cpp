// Incoming instant messages reach the session of their party that carries
// the conversation, a new session window or the window-less controller;
// the rest is refused with its reason and its handle given back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/IM/InstantMessageController.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/IM/ViewlessInstantMessageController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/StringUtils.h"
#include "support/IdleCallListener.h"
#include "support/Lines.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using testing::ElementsAre;
using VRQ::Controller::SessionListenersManager;
using VRQTest::Lines;
using IMDetails = VRQ::Net::INewMessageListener::IMDetails;

// An address that is only compared and passed on here, with no object behind it. It lets Handles
// tell the handle of the message under test from another one.
VRQ::Net::InstantMessageHandler* const kHandle = reinterpret_cast<VRQ::Net::InstantMessageHandler*>(0x77);

// A session window of a party: its message face writes what reaches it.
struct Session : VRQ::Controller::ISessionListener,
                 VRQ::Controller::INewInstantMessageHandler,
                 VRQ::Controller::IActivatedIMHandler,
                 VRQ::Controller::INewCollabHandler,
                 VRQ::Controller::IActivatedCollabHandler {
  // Keeps a reference to the test's lines, so those must outlive the session. The party gets an
  // address and an empty display name.
  Session(Lines& lines, std::string name, const std::wstring& address)
      : lines_(lines), name_(std::move(name)), party_(address, L"") {}
  // Only this flag marks a session as carrying the conversation; merely having taken a message
  // does not set it.
  bool activeIM = false;
  // Handed out by getNewCallListener(). A test sets call.alive here to make the session count as
  // being in a call.
  VRQTest::IdleCallListener call;

  bool inActiveIM() override { return activeIM; }
  // Writes the name and the type but not the handle, so "first takes type 0" shows who got the
  // message and nothing about the handle passed along.
  void onIM(VRQ::Net::InstantMessageHandler*, const IMDetails& d) override {
    lines_.push_back(name_ + " takes type " + std::to_string(d.type));
  }
  void onReceivedExternalIM(VRQ::Net::InstantMessageHandler*, const VRQ::Data::Directory::Contact&,
                            std::wstring) override {}
  void onBroadcastIM(VRQ::Net::InstantMessageHandler*, const IMDetails&) override {}
  VRQ::Controller::INewCallListener* getNewCallListener() override { return &call; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return this; }
  // The suffix appears only for an incoming conversation. Expected lines such as "first activated"
  // therefore also check that the flag came as false.
  void onIMActivated(const VRQ::Net::RemotePartyInfo&, bool incoming) override {
    lines_.push_back(name_ + " activated" + (incoming ? " incoming" : ""));
  }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return this; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return this; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return this; }
  bool isCollabAlive() const override { return false; }
  bool hasActiveCollab() const override { return false; }
  bool isAppSharingCollabAlive() const override { return false; }
  bool isMultiCollabAlive() const override { return false; }
  bool isCollabPluginAlive() const override { return false; }
  void onNewCollaboration(VRQ::Net::CollaborationHandler*, const VRQ::Net::INewCollabListener::CollabDetails&) override {}
  void onNewWebPush(VRQ::Net::InstantMessageHandler*, const VRQ::Net::INewCollabListener::CollabDetails&) override {}
  bool setPreemptionHandler(VRQ::Controller::IPreemptionHandler*) override { return false; }
  void onCollabActivated(int type) override { lines_.push_back(name_ + " shares " + std::to_string(type)); }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo&) override {}
  void updateCurrentPartyInfo() override {}
  // Gives back the address from construction, the one by which a session can be recognised as
  // bob's.
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return party_; }
  void stopSession(bool) override {}

 private:
  Lines& lines_;
  std::string name_;
  VRQ::Net::RemotePartyInfo party_;
};

// The windows: a new session window registers its session, unless the
// test makes creation fail.
struct Windows : VRQ::Controller::ISessionViews {
  // The manager must outlive this object, because createSessionView() registers sessions with it.
  // The tests declare the manager first for that reason.
  Windows(Lines& lines, SessionListenersManager& manager) : lines_(lines), manager_(manager) {}
  bool moreWindows = true;
  bool creationFails = false;
  // Owns the sessions made here while the manager holds plain pointers to them. Since the vector
  // holds pointers, growing it does not move a registered session. A test must unregister them
  // before this object goes.
  std::vector<std::unique_ptr<Session>> made;
  bool canOpenMoreWindows(int) override { return moreWindows; }
  // Writes its line before it can fail, so a failed creation still shows "window type 1" ahead of
  // "reject 1" and "release". On success the session is registered before the id is returned, so
  // the manager can already find it when the call comes back.
  unsigned long createSessionView(int type, VRQ::Controller::SessionViewParams* params, bool) override {
    lines_.push_back("window type " + std::to_string(type));
    if (creationFails) return INVALID_VIEW_ID;
    made.push_back(std::make_unique<Session>(lines_, "new", params->remoteParty.getSipAddress()));
    manager_.registerListener(made.back().get());
    return 100;
  }
  bool showView(unsigned long, int) override { return true; }
  unsigned long createView(unsigned long, void*, bool) override { return INVALID_VIEW_ID; }
  // Keeps only the text; the second string and both numbers are dropped, so the tests do not check
  // them.
  void infoBox(const std::wstring& text, const std::wstring&, int, int) override {
    lines_.push_back("box " + VRQ::toUtf8(text));
  }

 private:
  Lines& lines_;
  SessionListenersManager& manager_;
};

// Writes into the same lines as the sessions and windows, so the order of refusal, release and
// window attempts can be compared. A handle that is not kHandle gets the prefix "other ", which
// makes the comparison fail.
struct Handles : SessionListenersManager::IMessageHandles {
  explicit Handles(Lines& lines) : lines_(lines) {}
  void rejectIM(VRQ::Net::InstantMessageHandler* h, int reason) override {
    lines_.push_back(std::string(h == kHandle ? "" : "other ") + "reject " + std::to_string(reason));
  }
  void releaseIM(VRQ::Net::InstantMessageHandler* h) override {
    lines_.push_back(std::string(h == kHandle ? "" : "other ") + "release");
  }

 private:
  Lines& lines_;
};

// The maker below takes no arguments and so cannot be given the lines of a round. This pointer
// carries them instead; it must be set before a message arrives and is good only for the round
// that set it.
Lines* viewlessLines = nullptr;
struct Viewless : VRQ::Controller::ViewlessInstantMessageController {
  Viewless() : ViewlessInstantMessageController(VRQ::Controller::ClientContext::current()) {}
  void onIM(VRQ::Net::InstantMessageHandler*, const IMDetails& d) override {
    viewlessLines->push_back("window-less takes type " + std::to_string(d.type));
  }
};
// Makes a new receiver on each call and keeps no pointer to it, so the test itself never deletes
// one.
VRQ::Controller::IViewlessIMReceiver* makeViewless() { return new Viewless; }

}  // namespace

// Each round builds a new manager with its doubles, delivers one message from bob and compares
// everything written, in order. A refusal must show both its reason number and the release of the
// handle.
TEST(MessageRouting, EachMessageFindsItsSessionOrIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    bool imEnabled;
    // 0 for a received message and 1 for a sent one; the same number comes back at the end of
    // "takes type".
    int type;
    bool emergency;
    bool dnd;
    bool moreWindows;
    bool creationFails;
    bool viewless;
    int sessions;        // of bob: 0, 1 or 2 (the second with the active IM)
    Lines lines;
  };
  // Neighbouring rows mostly differ in one condition. With do not disturb, type 0 ends in "reject
  // 0" while type 1 still opens a window. In emergency mode bob's registered session gets nothing:
  // the reason is 1 while windows may open, but 0 at the window limit, so the limit decides the
  // reason first.
  const Case cases[] = {
      {"IM off, received", false, 0, false, false, true, false, false, 1, {"reject 1", "release"}},
      {"IM off, sent", false, 1, false, false, true, false, false, 1, {"first takes type 1"}},
      {"a session of the party", true, 0, false, false, true, false, false, 1, {"first takes type 0"}},
      {"the active conversation, registered later", true, 0, false, false, true, false, false, 2,
       {"second takes type 0"}},
      {"a new window", true, 0, false, false, true, false, false, 0, {"window type 1", "new takes type 0"}},
      {"window limit", true, 0, false, false, false, false, false, 0, {"reject 0", "release"}},
      {"do not disturb", true, 0, false, true, true, false, false, 0, {"reject 0", "release"}},
      {"do not disturb, a sent message", true, 1, false, true, true, false, false, 0,
       {"window type 1", "new takes type 1"}},
      {"emergency mode, window limit", true, 0, true, false, false, false, false, 1, {"reject 0", "release"}},
      {"emergency mode", true, 0, true, false, true, false, false, 1, {"reject 1", "release"}},
      {"no window made, nothing window-less", true, 0, false, false, true, true, false, 0,
       {"window type 1", "reject 1", "release"}},
      {"window-less mode", true, 0, false, false, true, false, true, 0, {"window-less takes type 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings object is shared by the whole process, so a round writes the value both ways
    // rather than relying on a default or on what the round before left.
    VRQ::Data::KeswinIni::instance().readKeswinIniText(c.imEnabled ? "[Features]\nIMEnabled=1\n"
                                                                   : "[Features]\nIMEnabled=0\n");
    VRQ::Data::PreferencesManager::instance().getUserSettings().setDoNotDisturb(c.dnd);
    // Declared ahead of the manager, the doubles and the sessions, which refer to it directly or
    // through each other; locals are destroyed in reverse order, so it goes last.
    Lines lines;
    viewlessLines = &lines;
    SessionListenersManager manager;
    Windows windows(lines, manager);
    windows.moreWindows = c.moreWindows;
    windows.creationFails = c.creationFails;
    Handles handles(lines);
    manager.setViews(&windows);
    manager.setMessageHandles(&handles);
    manager.setViewlessIMMaker(makeViewless);
    if (c.viewless) manager.setViewlessModeForIM(true);
    if (c.emergency) manager.activateEmergencyMode(1);
    // Both sessions exist in every round with the same address. Whether the manager knows them
    // depends only on the registrations below.
    Session first(lines, "first", L"sip:bob@example.test");
    Session second(lines, "second", L"sip:bob@example.test");
    // The active one is registered last on purpose: a manager that simply took the first match
    // would give "first takes type 0" where the table wants "second takes type 0".
    second.activeIM = true;
    if (c.sessions >= 1) manager.registerListener(&first);
    if (c.sessions >= 2) manager.registerListener(&second);
    IMDetails details;
    // The display name differs from the empty one of the sessions, so the match has to come from
    // the address.
    details.remoteParty = VRQ::Net::RemotePartyInfo(L"sip:bob@example.test", L"Bob");
    details.type = c.type;
    manager.onIM(kHandle, details);
    EXPECT_EQ(c.lines, lines);
    // Made even for sessions this round never registered, for example both of them when sessions
    // is 0, so unregistering an unknown listener has to be harmless.
    manager.unregisterListener(&first);
    manager.unregisterListener(&second);
    // The windows are destroyed before the manager and take their sessions along; unregistering
    // first keeps the manager from holding pointers to freed sessions.
    for (auto& made : windows.made) manager.unregisterListener(made.get());
  }
  // Do not disturb outlives the test in the shared preferences and would make later tests refuse
  // received messages.
  VRQ::Data::PreferencesManager::instance().getUserSettings().setDoNotDisturb(false);
}

// Here the user starts the conversation, so there is no handle to reject or release. When no
// window may open, the user gets a message box instead.
TEST(MessageRouting, AnIMTheUserStartsGoesToTheActiveConversationOrANewWindow) {
  struct Case {
    const char* name;
    int sessions;  // of bob: 0, 1 or 2 (the second with the active IM)
    bool moreWindows;
    Lines lines;
  };
  const Case cases[] = {
      {"one session", 1, true, {"first activated"}},
      {"the active conversation, registered later", 2, true, {"second activated"}},
      {"a new window", 0, true, {"window type 1", "new activated"}},
      {"window limit", 0, false, {"box INSESSION_TOOMANYOPENWINDOWS_TEXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;
    SessionListenersManager manager;
    Windows windows(lines, manager);
    windows.moreWindows = c.moreWindows;
    manager.setViews(&windows);
    Session first(lines, "first", L"sip:bob@example.test");
    Session second(lines, "second", L"sip:bob@example.test");
    // As above, the active session is the later one, so registration order alone cannot lead to
    // the expected line.
    second.activeIM = true;
    if (c.sessions >= 1) manager.registerListener(&first);
    if (c.sessions >= 2) manager.registerListener(&second);
    manager.activateIM(L"sip:bob@example.test");
    EXPECT_EQ(c.lines, lines);
    const auto recent = VRQ::Data::SessionLog::instance().getRecentCollaborators(1);
    // Ends the test if the list is empty, because front() on an empty vector is undefined.
    ASSERT_EQ(1u, recent.size());
    EXPECT_EQ(L"bob@example.test", recent.front().address.getAddress());
    manager.unregisterListener(&first);
    manager.unregisterListener(&second);
    for (auto& made : windows.made) manager.unregisterListener(made.get());
  }
}

// The choice between two sessions rests on a live call here, not on an active conversation:
// activeIM stays false in both. Without a call the first registered session is taken.
TEST(MessageRouting, ACollaborationTheUserStartsGoesToTheSessionInACallOrANewWindow) {
  struct Case {
    const char* name;
    int sessions;        // of bob
    bool secondInCall;   // the second session has a live call
    bool moreWindows;
    Lines lines;
  };
  // The 6 in the expected lines is the type given to activateCollaboration(), passed through
  // unchanged. The new window is of type 2, where a message opens type 1.
  const Case cases[] = {
      {"one session", 1, false, true, {"first shares 6"}},
      {"the session in a call, registered later", 2, true, true, {"second shares 6"}},
      {"two sessions, no call: the first", 2, false, true, {"first shares 6"}},
      {"a new window", 0, false, true, {"window type 2", "new shares 6"}},
      {"window limit", 0, false, false, {"box INSESSION_TOOMANYOPENWINDOWS_TEXT"}},
  };
  // A bare user is completed with the active server's domain.
  VRQ::Data::NetworkConfig server;
  server.domain = L"example.test";
  VRQ::Data::PreferencesManager::instance().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;
    SessionListenersManager manager;
    Windows windows(lines, manager);
    windows.moreWindows = c.moreWindows;
    manager.setViews(&windows);
    Session first(lines, "first", L"sip:bob@example.test");
    Session second(lines, "second", L"sip:bob@example.test");
    // Set in every round, but it matters only when the second session is registered, which takes
    // sessions to be 2.
    second.call.alive = c.secondInCall;
    if (c.sessions >= 1) manager.registerListener(&first);
    if (c.sessions >= 2) manager.registerListener(&second);
    manager.activateCollaboration(L"bob", 6);
    EXPECT_EQ(c.lines, lines);
    manager.unregisterListener(&first);
    manager.unregisterListener(&second);
    for (auto& made : windows.made) manager.unregisterListener(made.get());
  }
}
