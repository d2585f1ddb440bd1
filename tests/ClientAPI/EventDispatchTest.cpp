// Where the operations' events go: the dispatch interface the server hands
// in, the registrations that follow it, and the plug-in listeners' events.
#include <gtest/gtest.h>

#include <functional>

#include "ApiFixture.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/VideoPrefs.h"

namespace VRQTest {
namespace {

using VRQ::ClientAPI::AppCaller2Impl;
using VRQ::ClientAPI::IEventDispatchIF;
using VRQ::Data::IMPluginManager;

// A plug-in display request: one event per registration that hears it.
void askPluginDisplay() { IMPluginManager::instance().notifyPluginDisplayListeners(L"xmpp", L"AddContact"); }

// Each row sets the interface and then makes one display request. Every registration that hears
// the request sends an event, so a second registration of the same object would show as a count of
// 2.
TEST(EventDispatch, TheInterfaceRegistersOnceAndLaterEventsGoWhereItPoints) {
  IMPluginManager::instance().registerIMPlugin(L"xmpp", L"Jabber");
  RecordingDispatch a;
  RecordingDispatch b;
  // The counts are those of a single step, not running totals.
  const struct Step {
    const char* name;
    IEventDispatchIF* set;
    std::size_t atA;
    std::size_t atB;
  } steps[] = {
      {"none to none: nothing", nullptr, 0, 0},
      {"none to A registers once", &a, 1, 0},
      {"A to A: nothing more", &a, 1, 0},
      {"A to B: the same registrations, events at B only", &b, 0, 1},
      {"B to none unregisters", nullptr, 0, 0},
      {"none to none again: nothing", nullptr, 0, 0},
      {"none to A registers again, once", &a, 1, 0},
  };
  // One object goes through all the rows, so each row starts from the state the row before left.
  // The order of the rows is part of the test: "A to A" means something only after "none to A".
  AppCaller2Impl api{programManagers()};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    api.setEventDispatchIF(step.set);
    askPluginDisplay();
    // Both recorders are emptied on every step, which keeps the counts apart and also shows that a
    // replaced interface hears nothing more.
    EXPECT_EQ(step.atA, a.take().size());
    EXPECT_EQ(step.atB, b.take().size());
  }
  // The last row leaves an interface set. Clearing it unregisters the object before it goes out of
  // scope, and taking the plug-in out keeps it from the tests that follow.
  api.setEventDispatchIF(nullptr);
  IMPluginManager::instance().unregisterIMPlugin(L"xmpp");
}

// The preference groups', the provisioning manager's and the mode manager's
// lists: in while the server runs, out after it stopped.
TEST(EventDispatch, ThePreferenceLocationAndModeListsHoldTheObjectWhileAnInterfaceIsSet) {
  using namespace VRQ::Data;
  PreferencesManager& prefs = PreferencesManager::instance();
  AppCaller2Impl api{programManagers()};
  // Each row is a question and not a stored answer: the lambdas look into the live lists when
  // called, once with the interface set and once after it is cleared. A handler list added to the
  // registration needs a row here, or nothing checks that it is left again.
  const struct List {
    const char* name;
    std::function<bool()> holds;
  } lists[] = {
      {"user name", [&] { return prefs.getUserPrefs().usernameHandlers_.contains(&api); }},
      {"IP address", [&] { return prefs.getUserPrefs().ipAddressHandlers_.contains(&api); }},
      {"video", [&] { return prefs.getVideoPrefs().videoPrefsHandlers_.contains(&api); }},
      {"conference", [&] { return prefs.getConferencePrefs().conferencePrefsHandlers_.contains(&api); }},
      {"network", [&] { return prefs.getNetworkPrefs().networkPrefsHandlers_.contains(&api); }},
      {"locations", [&] { return prefs.getNetworkPrefs().locationHandlers_.contains(&api); }},
      {"Office", [&] { return prefs.getMSOfficePrefs().msOfficePrefsHandlers_.contains(&api); }},
      {"location list", [&] { return ProvisioningManager::instance().locationListHandlers_.contains(&api); }},
      {"Telvox mode", [&] { return TelvoxModeManager::instance().telvoxModeEventHandlers_.contains(&api); }},
  };
  // The recorder is declared after the API object and so is destroyed first. The interface must be
  // cleared before the test ends, or the object would be left pointing at a recorder that is gone.
  RecordingDispatch a;
  api.setEventDispatchIF(&a);
  for (const List& list : lists) EXPECT_TRUE(list.holds()) << list.name;
  api.setEventDispatchIF(nullptr);
  for (const List& list : lists) EXPECT_FALSE(list.holds()) << list.name;
}

TEST(EventDispatch, AChangeWhileNoInterfaceIsSetIsNeverReported) {
  // No interface has been set yet, so the object is in no handler list when the state changes.
  AppCaller2Impl api{programManagers()};
  RecordingDispatch a;
  // The update manager moves on while the server is stopped.
  VRQ::Data::ASUManager::instance().asuStateHandlers_.callHandlers(
      &VRQ::Data::ASUManager::IASUStateHandler::onASUStateChanged, 5);
  // Asking without an interface sends nothing, and the check below shows that the answer is not
  // saved up for later either.
  api.retrieveASUStateImpl();
  api.setEventDispatchIF(&a);
  EXPECT_TRUE(a.take().empty()) << "nothing told for the change made before";
  // Only asking tells the state, which the object did not hear.
  api.retrieveASUStateImpl();
  // The answer is 0 and not the 5 announced above: the object reports the last state it heard
  // itself and does not ask the update manager for the current one.
  EXPECT_EQ(Lines{"asu 0"}, a.take());
  api.setEventDispatchIF(nullptr);
}

TEST(EventDispatch, ThePlugInListenersPassTheRequestsOnAsEvents) {
  IMPluginManager& plugins = IMPluginManager::instance();
  plugins.registerIMPlugin(L"xmpp", L"Jabber");
  AppCaller2Impl api{programManagers()};
  RecordingDispatch events;
  api.setEventDispatchIF(&events);
  // The context is matched exactly, with its case. Only "AddContact" gives the add-contact
  // display; "addcontact", an unrelated word and an empty text all end in the user preferences.
  const struct {
    const wchar_t* context;
    int expected;
  } contexts[] = {
      {L"AddContact", VRQClientAPI::PDAddContact},
      {L"addcontact", VRQClientAPI::PDUserPreferences},
      {L"Preferences", VRQClientAPI::PDUserPreferences},
      {L"", VRQClientAPI::PDUserPreferences},
  };
  for (const auto& c : contexts) {
    SCOPED_TRACE(VRQ::toUtf8(c.context));
    // The network id is passed in capitals, yet the event carries "xmpp", so a client can compare
    // it in lower case.
    plugins.notifyPluginDisplayListeners(L"XMPP", c.context);
    EXPECT_EQ(Lines{"plug-in display xmpp " + std::to_string(c.expected)}, events.take());
  }
  // The scheme before the colon of the contact's address chooses the plug-in. The true result says
  // one was found, and the message reaches the event as it is, markup included.
  EXPECT_TRUE(plugins.sendIM(L"xmpp:ann@jabber.example", L"<b>hi</b>"));
  EXPECT_EQ(Lines{"plug-in send xmpp:ann@jabber.example: <b>hi</b>"}, events.take());
  EXPECT_TRUE(plugins.removeFriend(L"xmpp:ann@jabber.example"));
  EXPECT_EQ(Lines{"plug-in remove xmpp:ann@jabber.example"}, events.take());
  // A SIP contact is no plug-in's.
  EXPECT_FALSE(plugins.removeFriend(L"sip:ann@example.test"));
  EXPECT_TRUE(events.take().empty());

  api.setEventDispatchIF(nullptr);
  // The same request gave an event at the start of this test, so the silence now comes from the
  // cleared interface. The plug-in itself is still registered at this point.
  plugins.notifyPluginDisplayListeners(L"xmpp", L"AddContact");
  EXPECT_TRUE(events.take().empty()) << "unregistered";
  plugins.unregisterIMPlugin(L"xmpp");
}

// The API's request gives the label first and the network id second, the reverse of the manager's
// own registerIMPlugin(id, label). Both are wide strings, so the compiler would not notice a swap.
TEST(EventDispatch, RegisterIMPluginTakesTheLabelAndTheNetworkIdInTheRequestsOrder) {
  AppCaller2Impl api{programManagers()};
  // No dispatch interface is set here: registering a plug-in works without one.
  api.registerIMPluginImpl(L"Jabber", L"xmpp");
  const auto plugins = IMPluginManager::instance().getRegisterredIMPlugins();
  // This has to stop the test on failure, because at() below throws when the key is missing.
  ASSERT_EQ(1u, plugins.count(L"xmpp"));
  EXPECT_EQ(L"Jabber", plugins.at(L"xmpp"));
  EXPECT_TRUE(IMPluginManager::instance().managesContact(L"xmpp:ann@jabber.example"));
  IMPluginManager::instance().unregisterIMPlugin(L"xmpp");
}


// The operations read and listen to the managers their maker gave, not the
// program's: a message-waiting manager and a connection of the test's own.
TEST(EventDispatch, TheOperationsAnswerAndListenThroughTheManagersTheirMakerGave) {
  using namespace VRQ::Data;
  // The program's managers must start in the opposite state. Only then do "mwi 1" and the login
  // line below prove that the answers come from the test's own two.
  ASSERT_FALSE(MWIManager::instance().isMessageWaiting());
  ASSERT_FALSE(ConnectionManager::instance().getConnectionStatus());
  MWIManager mwi;
  ConnectionManager connection;
  mwi.onMWI(true);
  connection.setConnectionState(ConnectionManager::Connected);
  const VRQ::ClientAPI::AppCallerManagers program = programManagers();
  const VRQ::Controller::ClientData& d = program.data;
  // The members are filled by position, so the order in these lists decides which manager is
  // replaced. Only the connection and the message-waiting manager are the test's; the others are
  // passed on from the program's set.
  AppCaller2Impl api{VRQ::ClientAPI::AppCallerManagers{
      VRQ::Controller::ClientData{d.directory, d.sessionLog, d.prefs, d.ini, d.provisioning, connection, d.modes,
                                  d.imPlugins, d.fileCache, d.callPickup, mwi, d.texts},
      program.asu, program.userStatus, program.presenceSubscriptions, program.network2, program.videoConfigurator}};
  RecordingDispatch events;
  api.setEventDispatchIF(&events);
  api.getMwiStatusImpl();
  api.getLoginStatusImpl();
  // Exactly two lines, in the order asked: setting the interface reports no state by itself.
  EXPECT_EQ((Lines{"mwi 1", "login 2/1/200"}), events.take());
  EXPECT_TRUE(mwi.mwiHandlers_.contains(&api));
  EXPECT_FALSE(MWIManager::instance().mwiHandlers_.contains(&api));
  // Nothing is asked this time. The line arrives because the object listens to the given manager,
  // the other half of what this test checks.
  mwi.onMWI(false);
  EXPECT_EQ(Lines{"mwi 0"}, events.take()) << "heard from the given manager";
  // The recorder is destroyed before the API object, and the object before the two managers, so it
  // has to leave their lists here.
  api.setEventDispatchIF(nullptr);
  EXPECT_FALSE(mwi.mwiHandlers_.contains(&api));
}

}  // namespace
}  // namespace VRQTest
