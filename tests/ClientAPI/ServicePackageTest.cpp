// The service package, the current user and the software update through the
// client API: sent when asked, and sent unasked when they change.
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/Directory.h"

namespace VRQTest {
namespace {

using VRQClientAPI::API__ServicePackageEvent;

// The demo's package with a server address beyond ASCII and the services no
// feature bit names, some on and some off.
std::string packageScenario() {
  std::string text = demoScenario();
  // The text must match the scenario character for character, including the space after the colon.
  const std::string from = "\"serverUrl\": \"https://provisioning.demo.quenby.test/\"";
  const std::size_t at = text.find(from);
  // An EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in
  // a function that returns a string. The check that follows keeps replace from throwing on npos
  // when the text is not found.
  EXPECT_NE(std::string::npos, at) << "the demo's server address moved";
  if (at != std::string::npos)
    text.replace(at, from.size(),
                 "\"serverUrl\": \"https://pr\xc3\xb6visioning.d\xc3\xa9mo.quenby.test/\xe6\x9c\x8d\", "
                 "\"haveQoS\": true, \"haveCLID\": true, \"haveAddressBook\": true, \"haveAccessRestrict\": false, "
                 "\"haveAssistantSupport\": true, \"haveCallWaitingDisable\": false, \"haveAdvScreening\": true");
  return text;
}

// Shared by the unasked and the asked event, so both are held to the same content. Flags come from
// two sources: the bits of the feature word, and the separate entries packageScenario adds. In
// 0x06F8B3E7 the top byte is 0x06, which sets bits 25 and 26 and leaves bit 24 clear, hence no
// video.
void expectTheDemosPackage(const API__ServicePackageEvent& e) {
  // The feature word 0x06F8B3E7.
  EXPECT_TRUE(e.haveVoiceMail);
  // Off in the feature word, although the ad-hoc record further down still carries its 6 ports: a
  // record is passed on whether or not its service is enabled.
  EXPECT_FALSE(e.haveAdHoc);
  EXPECT_TRUE(e.havePresence);
  EXPECT_TRUE(e.haveCallPark);
  EXPECT_TRUE(e.haveAssistantConsole);
  EXPECT_TRUE(e.haveChat);
  EXPECT_TRUE(e.haveCallPickup);
  EXPECT_TRUE(e.haveInstantMessage);
  EXPECT_TRUE(e.haveSharing);
  EXPECT_TRUE(e.haveMeetMe);
  // Bit 24 is off, whatever the video record says.
  EXPECT_FALSE(e.haveVideo);
  // The services of their own.
  EXPECT_TRUE(e.haveQoS);
  EXPECT_TRUE(e.haveCLID);
  EXPECT_TRUE(e.haveAddressBook);
  // Written as false in the scenario, as is haveCallWaitingDisable, so the mix of values shows
  // that each flag follows its own entry and that they are not simply all set.
  EXPECT_FALSE(e.haveAccessRestrict);
  EXPECT_TRUE(e.haveAssistantSupport);
  EXPECT_FALSE(e.haveCallWaitingDisable);
  EXPECT_TRUE(e.haveAdvScreening);
  // The records.
  EXPECT_EQ(6, e.adHocParams.maxPorts);
  EXPECT_TRUE(e.presenceParams.autoPresence);
  EXPECT_TRUE(e.presenceParams.enhancedAuthorization);
  EXPECT_EQ(10, e.presenceParams.autoPresenceInactiveTimer);
  EXPECT_EQ(400, e.presencePrefs.buddiesPerUser);
  EXPECT_FALSE(e.simRingParams.enabled);
  EXPECT_FALSE(e.videoParams.videoUseH263Codec);
  EXPECT_EQ(24, e.qosParams.qosSig);
  EXPECT_EQ(46, e.qosParams.qosAudio);
  EXPECT_EQ(34, e.qosParams.qosVideo);
  EXPECT_EQ(5, e.qosParams.qos8021p);
  // The service is off and its level is 0, while the address book, which is on, carries its limit
  // of 1000.
  EXPECT_EQ(0, e.accessRestrictParams.accessLevel);
  EXPECT_EQ(1000, e.addrBookParams.maxEntries);
  EXPECT_TRUE(e.callParkParams.autoRetrieveParkedCalls);
  EXPECT_EQ(120, e.callParkParams.autoRetrieveTimer);
  EXPECT_FALSE(e.CLIDParams.namePrivacy);
  EXPECT_FALSE(e.CLIDPrefs.mediaPrivacy);
  EXPECT_TRUE(e.collabParams.haveSendFile);
  EXPECT_TRUE(e.collabParams.haveShareWhiteboard);
  EXPECT_TRUE(e.allowedClientsParams.haveSoftphone);
  EXPECT_TRUE(e.allowedClientsParams.havePellinet);
  EXPECT_FALSE(e.allowedClientsParams.haveMOC);
  // The scenario holds this address as UTF-8 bytes and the event as wide characters: c3 b6 becomes
  // U+00F6, c3 a9 becomes U+00E9 and e6 9c 8d becomes U+670D. A conversion byte by byte would fail
  // here.
  EXPECT_EQ(L"https://pr\u00f6visioning.d\u00e9mo.quenby.test/\u670d", e.serverURL);
  EXPECT_EQ(L"+15550100,conference", e.meetMeParams.conferenceNumbers);
  EXPECT_EQ(L"4711", e.meetMeParams.accessCodes);
  // This is the package's own pin; the meet-me information event can carry a different one, taken
  // from the preferences.
  EXPECT_EQ(L"2468", e.meetMeParams.chairPin);
  EXPECT_EQ(L"https://meet.demo.quenby.test/dana", e.meetMeParams.webCollabURL);
  EXPECT_FALSE(e.isDefaultServicePackage);
}

TEST(ApiServicePackage, NothingBeforeItArrivesThenOneEventUnaskedAndTheSameWhenAsked) {
  ApiFixture a(packageScenario());
  a.startSignedOut();
  // The dispatch interface is attached before the sign-in, so the event sent on the package's
  // arrival is caught.
  a.api.setEventDispatchIF(&a.events);
  a.api.retrieveServicePackageImpl();
  EXPECT_TRUE(a.events.take().empty()) << "no package yet";

  a.f.controller().onLoginCommand(false);
  a.advance(3000);
  ASSERT_TRUE(a.signedIn());
  // eventsOf keeps the typed events for the whole test, while take empties just the recorded
  // lines. That is why the count below is 2 after the second event, although take was called in
  // between.
  auto sent = a.events.eventsOf<API__ServicePackageEvent>();
  ASSERT_EQ(1u, sent.size()) << "once, unasked";
  expectTheDemosPackage(sent[0]);

  // Drops the lines of the sign-in, so the next take shows what the request alone produced.
  a.events.take();
  a.api.retrieveServicePackageImpl();
  EXPECT_EQ(Lines{"service package"}, a.events.take());
  sent = a.events.eventsOf<API__ServicePackageEvent>();
  ASSERT_EQ(2u, sent.size());
  expectTheDemosPackage(sent[1]);

  // Without a dispatch interface nothing is built.
  a.api.setEventDispatchIF(nullptr);
  // The package is present by now, so the silence comes from the missing interface and not from
  // missing data.
  a.api.retrieveServicePackageImpl();
  EXPECT_TRUE(a.events.take().empty());
}

TEST(ApiServicePackage, TheCurrentUsersRecordIsSentWhenAskedAndWhenItChanges) {
  ApiFixture a;
  a.startSignedIn();
  // Attached after the sign-in, so the first line expected below is the one caused by
  // setCurrentUserInfo.
  a.api.setEventDispatchIF(&a.events);
  VRQ::Data::Directory::Contact dana;
  dana.firstName = L"Dana";
  dana.lastName = L"Demo";
  dana.emailAddress = L"dana@demo.quenby.test";
  dana.localPhotoPath = L"/home/dana/dana.png";
  dana.primaryContact = L"sip:demo@demo.quenby.test";
  // Setting the record is enough to send it; no request is made until retrieveUserInfoImpl, which
  // must give the same line.
  VRQ::Data::Directory::instance().setCurrentUserInfo(dana);
  EXPECT_EQ(Lines{"user Dana Demo dana@demo.quenby.test /home/dana/dana.png"}, a.events.take()) << "changed";
  a.api.retrieveUserInfoImpl();
  EXPECT_EQ(Lines{"user Dana Demo dana@demo.quenby.test /home/dana/dana.png"}, a.events.take()) << "asked";
}

TEST(ApiServicePackage, TheUpdateStateIsIdleUntilReportedAndEveryStartIsTheSameUpdate) {
  VRQ::Data::ASUManager& asu = VRQ::Data::ASUManager::instance();
  // The manager is a shared instance, so it is initialised here before the test relies on the idle
  // state, reported as 0.
  asu.initInstance();
  VRQ::ClientAPI::AppCaller2Impl api{programManagers()};
  RecordingDispatch events;
  api.setEventDispatchIF(&events);
  api.retrieveASUStateImpl();
  EXPECT_EQ(Lines{"asu 0"}, events.take()) << "before any update activity";

  // Besides moving the state to 1, this leaves the address in the manager. The starts below pass
  // none and must still end with this one.
  ASSERT_TRUE(asu.startUpdatingNow(L"https://update.demo.quenby.test/asu", false));
  EXPECT_EQ(Lines{"asu 1"}, events.take()) << "a change is reported";
  api.retrieveASUStateImpl();
  EXPECT_EQ(Lines{"asu 1"}, events.take());

  const struct {
    const char* name;
    std::function<void()> start;
  } starts[] = {
      {"check", [&] { api.checkForASUUpdateImpl(); }},
      {"download", [&] { api.downloadASUUpdateImpl(false, false); }},
      {"download confirmed", [&] { api.downloadASUUpdateImpl(true, false); }},
      {"download, stop checking", [&] { api.downloadASUUpdateImpl(true, true); }},
  };
  for (const auto& s : starts) {
    SCOPED_TRACE(s.name);
    // Back to idle, so that the next start is a change of state and gets reported. The take after
    // it discards any line the reset itself caused.
    asu.setState(VRQ::Data::ASUManager::Idle);
    events.take();
    s.start();
    EXPECT_EQ(Lines{"asu 1"}, events.take());
    EXPECT_EQ(L"https://update.demo.quenby.test/asu", asu.getUpdateAddress());
  }
  // events is declared after api and is therefore destroyed first; detaching it keeps api from
  // holding a pointer to a destroyed object.
  api.setEventDispatchIF(nullptr);
}

}  // namespace
}  // namespace VRQTest
