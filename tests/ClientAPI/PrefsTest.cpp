// The connection, voice-mail, desk-phone, Office and presence preferences through
// the client API: retrievals answer at once from the groups, changes are
// answered by the groups' own notifications.
#include <gtest/gtest.h>

#include <functional>

#include "ApiFixture.h"
#include "Misc/DbgMsg.h"
#include "support/CaptureLogger.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqmisc/SecureWString.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

using VRQ::ClientAPI::AppCaller2Impl;
using VRQ::Data::PreferencesManager;

PreferencesManager& prefs() { return PreferencesManager::instance(); }

// The advanced-user log of the scope, for the operations' lines.
struct AdvUserLog {
  AdvUserLog() { VRQ::DbgMsg::setAdvUserLogDest(&capture.logger()); }
  ScopedCapture capture{"*"};
};

// What the change cases start from, set before the server listens.
void baseline() {
  VRQ::Data::ConnectionPrefs& connection = prefs().getConnectionPrefs();
  connection.setConnectionSpeed(VRQ::Data::ConnectionSpeed::High);
  connection.setPacketTime(1);
  connection.setSelectedCodecs("PCMU,PCMA");
  prefs().getk700xPrefs().setk700xPrefsValues(false, 0, L"", L"", 0, false, false);
}

void fillProfile() {
  VRQ::Data::ConnectionPrefs& connection = prefs().getConnectionPrefs();
  connection.setConnectionSpeed(VRQ::Data::ConnectionSpeed::Medium);
  connection.setPacketTime(1);
  connection.setSelectedCodecs("G722,PCMU");
  prefs().getk700xPrefs().setk700xPrefsValues(true, 1, L"", L"00:0b:82:1a:2b:3c", 3000, true, false);
  prefs().getPresencePrefs().setPresencePrefsValues(false, 25, true, true, true, 0, 0);
  prefs().getMSOfficePrefs().setMSOfficePrefsValues(true, false, true, true);
  VRQ::Data::VoiceMailPrefs& mail = prefs().getVoiceMailPrefs();
  mail.setVoiceMailPrefsValues(L"+15550100", L"4711", false);
  mail.setPlay(L"1");
  mail.setMem1KeyName(L"Boss");
  mail.setMem1Digits(L"*9");
  mail.setPassword(VRQ::SelfCleanWString(L"Vm-S3cr3t"));
}

TEST(ApiPrefs, EachRetrievalWritesItsLineAndReportsTheGroupAsItIsNowTwiceAlike) {
  ApiFixture a;
  LivePrefs live;
  fillProfile();
  a.api.setEventDispatchIF(&a.events);
  const struct Case {
    const char* logLine;
    void (AppCaller2Impl::*retrieve)();
    const char* event;
  } cases[] = {
      // Medium speed and 20 ms packets: CSMediumBandwidth (1) and PT20ms (1).
      {"API initiated ConnectionPrefs retrieval", &AppCaller2Impl::retrieveConnectionPrefsImpl,
       "connection 1 G722,PCMU 1"},
      {"API initiated k700xPrefs retrieval", &AppCaller2Impl::retrievek700xPrefsImpl,
       "k700x 1 00:0b:82:1a:2b:3c 3000 1 0"},
      {"API initiated PresencePrefs retrieval ", &AppCaller2Impl::retrievePresencePrefsImpl, "presence 0 25 1 1"},
      {"API initiated MSOfficePrefs retrieval", &AppCaller2Impl::retrieveMSOfficePrefsImpl, "office 1 0 1 1"},
      {"API initiated VoiceMailPrefs retrieval", &AppCaller2Impl::retrieveVoiceMailPrefsImpl,
       "voice mail +15550100 4711 Vm-S3cr3t 1 Boss=*9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    AdvUserLog log;
    (a.api.*c.retrieve)();
    (a.api.*c.retrieve)();
    EXPECT_EQ((Lines{c.event, c.event}), a.events.take()) << "no cache: two retrievals, two equal events";
    EXPECT_EQ(2u, log.capture.logger().linesWith(c.logLine).size());
  }
  // A change of the group is reported by its notification, and nothing is
  // kept between retrievals: the next one shows the new value too.
  prefs().getPresencePrefs().setInactiveTimer(5);
  a.api.retrievePresencePrefsImpl();
  EXPECT_EQ((Lines{"presence 0 5 1 1", "presence 0 5 1 1"}), a.events.take());
}

TEST(ApiPrefs, AChangeIsAnsweredOnlyByTheGroupsNotificationWithWhatTheGroupHolds) {
  const std::wstring codecs = L"G722,Opus-\u00c4\u00f6,\u03a9";
  const struct Case {
    const char* name;
    std::function<void(AppCaller2Impl&)> set;
    std::function<bool()> stored;
    const char* logLine;
    const char* event;
  } cases[] = {
      {"connection speed", [](AppCaller2Impl& api) { api.setConnectionSpeedImpl(VRQClientAPI::CSLowBandwidth); },
       [] { return prefs().getConnectionPrefs().getConnectionSpeed() == VRQ::Data::ConnectionSpeed::Low; },
       "ConnectionPrefs changes from API: connectionSpeed=0", "connection 0 PCMU,PCMA 1"},
      {"packet time", [](AppCaller2Impl& api) { api.setPacketTimeImpl(VRQClientAPI::PT40ms); },
       [] { return prefs().getConnectionPrefs().getPacketTime() == 3; },
       "ConnectionPrefs changes from API: packetTime=3", "connection 2 PCMU,PCMA 3"},
      // Stored as UTF-8 and widened again for the event.
      {"codecs with non-ASCII letters", [&](AppCaller2Impl& api) { api.setSelectedCodecsImpl(codecs); },
       [] { return prefs().getConnectionPrefs().getSelectedCodecs() == "G722,Opus-\xc3\x84\xc3\xb6,\xce\xa9"; },
       "ConnectionPrefs changes from API: selectedCodecs=G722,Opus-\xc3\x84\xc3\xb6,\xce\xa9",
       "connection 2 G722,Opus-\xc3\x84\xc3\xb6,\xce\xa9 1"},
      {"use telephone", [](AppCaller2Impl& api) { api.setUseTelephoneImpl(true); },
       [] { return prefs().getk700xPrefs().getUsePhone(); }, "k700xPrefs changes from API: useTelephone=1",
       "k700x 1  0 0 0"},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.name);
    ApiFixture a;
    LivePrefs live;
    baseline();
    a.api.setEventDispatchIF(&a.events);
    AdvUserLog log;
    c.set(a.api);
    EXPECT_TRUE(c.stored());
    EXPECT_EQ(Lines{c.event}, a.events.take()) << "one event: the group's";
    EXPECT_EQ(1u, log.capture.logger().linesWith(c.logLine).size());
    // The same value again: the group does not notify, and the operation
    // answers with the same event itself, once.
    c.set(a.api);
    EXPECT_EQ(Lines{c.event}, a.events.take()) << "the same value again";
    // The group's notification answers a change made elsewhere alike, and
    // only while the server runs.
    a.api.setEventDispatchIF(nullptr);
    prefs().getConnectionPrefs().setPacketTime(0);
    prefs().getk700xPrefs().setUsePhone(false);
    EXPECT_TRUE(a.events.take().empty());
  }
}

TEST(ApiPrefs, TheOfficeFlagsAreStoredInRequestOrderWithoutALogLineAndReportedEachFromItsGetter) {
  using VRQ::Data::MSOfficePrefs;
  // One flag at a time: each lands in its own place.
  const struct Case {
    bool flags[4];
    bool (MSOfficePrefs::*getter)() const;
    const char* event;
  } cases[] = {
      {{true, false, false, false}, &MSOfficePrefs::getQuintarsValue, "office 1 0 0 0"},
      {{false, true, false, false}, &MSOfficePrefs::getEnableOutlookPlugin, "office 0 1 0 0"},
      {{false, false, true, false}, &MSOfficePrefs::getEnableHideDirectory, "office 0 0 1 0"},
      {{false, false, false, true}, &MSOfficePrefs::getEnableStartOutlookPlugin, "office 0 0 0 1"},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.event);
    ApiFixture a;
    LivePrefs live;
    prefs().getMSOfficePrefs().setMSOfficePrefsValues(false, false, false, false);
    a.api.setEventDispatchIF(&a.events);
    ScopedCapture capture("ADVUSERLOG");
    VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
    a.api.setMSOfficePrefsImpl(c.flags[0], c.flags[1], c.flags[2], c.flags[3]);
    EXPECT_TRUE((prefs().getMSOfficePrefs().*c.getter)());
    EXPECT_EQ(Lines{c.event}, a.events.take()) << "one event: the group's";
    EXPECT_TRUE(capture.logger().lines().empty()) << "the change writes no line";
    a.api.retrieveMSOfficePrefsImpl();
    EXPECT_EQ(Lines{c.event}, a.events.take());
    EXPECT_EQ(1u, capture.logger().linesWith("API initiated MSOfficePrefs retrieval").size())
        << "while the retrieval writes its own";
  }
}

// A program that sets a value and waits for the event that confirms it gets
// the event also when the value was already held; the group's own
// listeners are not told of a change that did not happen.
TEST(ApiPrefs, ASetToTheValueAlreadyHeldIsAnsweredByItsEventOnce) {
  const struct Case {
    const char* name;
    std::function<void(AppCaller2Impl&)> set;
    const char* event;
  } cases[] = {
      {"do not disturb", [](AppCaller2Impl& api) { api.setDoNotDisturbImpl(true); }, "dnd 1"},
      {"office flags", [](AppCaller2Impl& api) { api.setMSOfficePrefsImpl(true, false, true, false); },
       "office 1 0 1 0"},
      {"connection speed", [](AppCaller2Impl& api) { api.setConnectionSpeedImpl(VRQClientAPI::CSHighBandwidth); },
       "connection 2 PCMU,PCMA 1"},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.name);
    ApiFixture a;
    LivePrefs live;
    baseline();
    prefs().getUserSettings().setDoNotDisturb(true);
    prefs().getMSOfficePrefs().setMSOfficePrefsValues(true, false, true, false);
    a.api.setEventDispatchIF(&a.events);
    for (int i = 1; i <= 2; ++i) {
      c.set(a.api);
      EXPECT_EQ(Lines{c.event}, a.events.take()) << "set " << i;
    }
  }
}

TEST(ApiPrefs, DoNotDisturbSwitchedOnInTheClientSendsTheStatusEventAndNoPreferencesEvent) {
  ApiFixture a;
  LivePrefs live;
  prefs().getUserSettings().setDoNotDisturb(false);
  a.api.setEventDispatchIF(&a.events);
  prefs().getUserSettings().setDoNotDisturb(true);
  EXPECT_EQ(Lines{"dnd 1"}, a.events.take());
  prefs().getUserSettings().setDoNotDisturb(false);
  EXPECT_EQ(Lines{"dnd 0"}, a.events.take());
}

TEST(ApiPrefs, WithoutADispatchInterfaceRetrievalsWriteTheirLinesAndChangesStillReachTheGroups) {
  ApiFixture a;
  LivePrefs live;
  RecordingDispatch later;
  AdvUserLog log;
  a.api.retrievePresencePrefsImpl();
  a.api.retrieveConnectionPrefsImpl();
  a.api.retrievek700xPrefsImpl();
  a.api.retrieveVoiceMailPrefsImpl();
  a.api.retrieveMSOfficePrefsImpl();
  a.api.setUseTelephoneImpl(true);
  a.api.setMSOfficePrefsImpl(false, true, false, false);
  a.api.setConnectionSpeedImpl(VRQClientAPI::CSMediumBandwidth);
  EXPECT_TRUE(log.capture.logger().contains("API initiated PresencePrefs retrieval "));
  EXPECT_TRUE(log.capture.logger().contains("API initiated VoiceMailPrefs retrieval"));
  EXPECT_TRUE(log.capture.logger().contains("API initiated MSOfficePrefs retrieval"));
  EXPECT_TRUE(prefs().getk700xPrefs().getUsePhone());
  EXPECT_TRUE(prefs().getMSOfficePrefs().getEnableOutlookPlugin());
  EXPECT_EQ(VRQ::Data::ConnectionSpeed::Medium, prefs().getConnectionPrefs().getConnectionSpeed());
  a.api.setEventDispatchIF(&later);
  EXPECT_TRUE(later.take().empty()) << "nothing was built for the changes made before";
  EXPECT_TRUE(a.events.take().empty());
}

TEST(ApiPrefs, TheVoiceMailEventCarriesThePasswordWhileNoTraceLineShowsIt) {
  ApiFixture a;
  LivePrefs live;
  fillProfile();
  a.api.setEventDispatchIF(&a.events);
  AdvUserLog log;
  a.api.retrieveVoiceMailPrefsImpl();
  // A change of the group, the password too, is reported by its notification.
  prefs().getVoiceMailPrefs().setPassword(VRQ::SelfCleanWString(L"N3w-Vm-Pw"));
  EXPECT_EQ((Lines{"voice mail +15550100 4711 Vm-S3cr3t 1 Boss=*9", "voice mail +15550100 4711 N3w-Vm-Pw 1 Boss=*9"}),
            a.events.take());
  EXPECT_FALSE(log.capture.logger().lines().empty()) << "the channels were open";
  for (const std::string& line : log.capture.logger().lines()) {
    EXPECT_EQ(std::string::npos, line.find("S3cr3t")) << line;
    EXPECT_EQ(std::string::npos, line.find("N3w-Vm-Pw")) << line;
  }
}

}  // namespace
}  // namespace VRQTest
