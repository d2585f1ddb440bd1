// The hundred and one command functions, called as the dispatcher calls them
// on a connection's thread, with records built here: the advanced-user line
// each writes and what it hands to the facade or to the network library.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandDoubles.h"
#include "Misc/DbgMsg.h"
#include "VRQSoap/ClientApiTypes.h"
#include "support/CaptureLogger.h"
#include "support/Lines.h"

namespace {

using namespace VRQClientAPI;
using VRQTest::Lines;

std::string printed(const VRQ::Printable& object) {
  std::ostringstream os;
  VRQ::operator<<(os, object);
  return os.str();
}

// A connection's context, and the advanced-user log as bare lines.
struct Connection {
  Connection() {
    soap = soap_new();
    VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
    CommandDoubles::reset();
  }
  ~Connection() {
    soap_destroy(soap);
    soap_end(soap);
    soap_free(soap);
    CommandDoubles::reset();
  }
  Lines advLines() {
    Lines lines;
    for (const auto& e : capture.logger().entries()) lines.push_back(e.line);
    return lines;
  }
  struct soap* soap;
  API__NoOutputResponse response;
  VRQTest::ScopedCapture capture{"ADVUSERLOG"};
};

API__DialogId dialog() {
  API__DialogId d;
  d.callId = "c1";
  d.fromTag = "f1";
  d.toTag = "t1";
  d.lastCseq = 3;
  d.sipAddress = L"sip:bob@example.test";
  return d;
}

API__Contact apiContact(const wchar_t* nickname, const wchar_t* address) {
  API__Contact c;
  c.nickname = nickname;
  c.primaryContact = address;
  return c;
}

API__StringList_ texts(std::initializer_list<const wchar_t*> items) {
  API__StringList_ list;
  for (const wchar_t* item : items) list.listMember.push_back(item);
  return list;
}

struct Case {
  const char* command;
  std::function<int(Connection&)> call;
  Lines log;     // the advanced-user lines, empty for none
  Lines handed;  // what the facade or the network library received
};

const std::string kPrefix = "Soap Remote Method Call: ";

std::vector<Case> allCommands() {
  static API__DialogId d = dialog();
  static const std::string pd = printed(d);
  static API__NewCallParams callParams = [] {
    API__NewCallParams p;
    p.contact = L"sip:bob@example.test";
    p.subject = L"Budget";
    return p;
  }();
  static API__ConferenceParams conference = [] {
    API__ConferenceParams p;
    p.participants.listMember.push_back(dialog());
    p.participants.listMember.push_back(dialog());
    return p;
  }();
  static API__VideoWindows videoWindows = [] {
    API__VideoWindows w;
    w.handle = 77;
    return w;
  }();
  static API__WindowWrapper appWindow = [] {
    API__WindowWrapper w;
    w.handle = 0x100000042ULL;
    return w;
  }();
  static API__FieldFilter filter = [] {
    API__FieldFilter f;
    f.field = 4;  // FSPhoneNumber
    f.str = L"555";
    return f;
  }();
  static API__ContactList added = [] {
    API__ContactList l;
    l.listMember.push_back(apiContact(L"ann", L"sip:ann@example.test"));
    return l;
  }();
  static API__StringList_ removedNames = texts({L"old"});
  static API__NickNameContactPairList modified = [] {
    API__NickNameContactPairList l;
    API__NickNameContactPair p;
    p.nickname = L"bob";
    p.contact = apiContact(L"bobby", L"sip:bob@example.test");
    l.listMember.push_back(p);
    return l;
  }();
  static API__StringList_ addedGroups = texts({L"Team"});
  static API__StringList_ removedGroups = texts({L"Old", L"Older"});
  static API__GroupNamePairList renamed = [] {
    API__GroupNamePairList l;
    API__GroupNamePair p;
    p.first = L"A";
    p.second = L"B";
    l.listMember.push_back(p);
    return l;
  }();
  static API__StringList_ addresses = texts({L"sip:a@example.test", L"sip:b@example.test"});
  static API__PresenceStatusInfo presence = [] {
    API__PresenceStatusInfo p;
    p.presenceState = 3;
    p.presenceNote = L"In a meeting";
    return p;
  }();

#define CALL(expr) [](Connection& c) { return expr; }
  return {
      // Sign-in, status, application and software update.
      {"Login", CALL(API__Login(c.soap, true, c.response)), {kPrefix + "Login"}, {"facade login(1)"}},
      {"Logout", CALL(API__Logout(c.soap, c.response)), {kPrefix + "Logout"}, {"facade logout()"}},
      {"GetLoginStatus",
       CALL(API__GetLoginStatus(c.soap, c.response)),
       {kPrefix + "GetLoginStatus"},
       {"facade getLoginStatus()"}},
      {"RetrieveServicePackage",
       CALL(API__RetrieveServicePackage(c.soap, c.response)),
       {kPrefix + "RetrieveServicePackage"},
       {"facade retrieveServicePackage()"}},
      {"RetrieveUserInfo", CALL(API__RetrieveUserInfo(c.soap, c.response)), {}, {"facade retrieveUserInfo()"}},
      {"ExitProcess", CALL(API__ExitProcess(c.soap, c.response)), {}, {"facade exitProcess()"}},
      {"SetMainAppWindow",
       CALL(API__SetMainAppWindow(c.soap, &appWindow, c.response)),
       {},
       {"facade setMainAppWindow(window 4294967362)"}},
      {"RetrieveASUState", CALL(API__RetrieveASUState(c.soap, c.response)), {}, {"facade retrieveASUState()"}},
      {"CheckForASUUpdate", CALL(API__CheckForASUUpdate(c.soap, c.response)), {}, {"facade checkForASUUpdate()"}},
      {"DownloadASUUpdate",
       CALL(API__DownloadASUUpdate(c.soap, true, false, c.response)),
       {},
       {"facade downloadASUUpdate(1, 0)"}},
      {"SetPassword",
       CALL(API__SetPassword(c.soap, L"N3w-Secret", c.response)),
       {kPrefix + "SetPassword"},
       {"INetwork setNewPassword(N3w-Secret, 1)", "facade setPassword(N3w-Secret)"}},
      // Windows and web pages.
      {"ShowMainWindow", CALL(API__ShowMainWindow(c.soap, false, c.response)), {}, {"facade showMainWindow(0)"}},
      {"DisplayPreferencesWindow",
       CALL(API__DisplayPreferencesWindow(c.soap, c.response)),
       {},
       {"facade displayPrefsWindow()"}},
      {"DisplayAbout", CALL(API__DisplayAbout(c.soap, c.response)), {}, {"facade displayAbout()"}},
      {"DisplayEditGroups", CALL(API__DisplayEditGroups(c.soap, c.response)), {}, {"facade displayEditGroups()"}},
      {"DisplayNewNotes", CALL(API__DisplayNewNotes(c.soap, c.response)), {}, {"facade displayNewNotes()"}},
      {"DisplayManageNotes", CALL(API__DisplayManageNotes(c.soap, c.response)), {}, {"facade displayManageNotes()"}},
      {"DisplayIncomingCalls",
       CALL(API__DisplayIncomingCalls(c.soap, c.response)),
       {},
       {"facade displayIncomingCalls()"}},
      {"DisplayOutgoingCalls",
       CALL(API__DisplayOutgoingCalls(c.soap, c.response)),
       {},
       {"facade displayOutgoingCalls()"}},
      {"DisplayMissedCalls", CALL(API__DisplayMissedCalls(c.soap, c.response)), {}, {"facade displayMissedCalls()"}},
      {"DisplayMyFriends", CALL(API__DisplayMyFriends(c.soap, c.response)), {}, {"facade displayMyFriends()"}},
      {"DisplayPresenceWatchers",
       CALL(API__DisplayPresenceWatchers(c.soap, c.response)),
       {},
       {"facade displayPresenceWatchers()"}},
      {"DisplayPickupWindow",
       CALL(API__DisplayPickupWindow(c.soap, c.response)),
       {},
       {"facade displayCallPickupWindow()"}},
      {"DisplayPortivo",
       CALL(API__DisplayPortivo(c.soap, L"firefox", c.response)),
       {},
       {"facade displayPortivo(firefox)"}},
      {"DisplayHelp", CALL(API__DisplayHelp(c.soap, c.response)), {}, {"facade displayHelp()"}},
      {"DisplayRoutes", CALL(API__DisplayRoutes(c.soap, L"", c.response)), {}, {"facade displayRoutes()"}},
      // Preferences.
      {"RetrieveUserPrefs",
       CALL(API__RetrieveUserPrefs(c.soap, c.response)),
       {kPrefix + "RetrieveUserPrefs"},
       {"facade retrieveUserPrefs()"}},
      {"RetrievePresencePrefs",
       CALL(API__RetrievePresencePrefs(c.soap, c.response)),
       {kPrefix + "RetrievePresencePrefs"},
       {"facade retrievePresencePrefs()"}},
      {"SetUsername",
       CALL(API__SetUsername(c.soap, L"alice", c.response)),
       {kPrefix + "SetUsername: usernamealice"},
       {"facade setUsername(alice)"}},
      {"SetAutoSignIn",
       CALL(API__SetAutoSignIn(c.soap, true, false, c.response)),
       {kPrefix + "SetAutoSignIn rememberPassword=1 autoSignIn=0"},
       {"facade setAutoSignIn(1, 0)"}},
      {"RetrieveConnectionPrefs",
       CALL(API__RetrieveConnectionPrefs(c.soap, c.response)),
       {kPrefix + "RetrieveConnectionPrefs"},
       {"facade retrieveConnectionPrefs()"}},
      {"SetConnectionSpeed",
       CALL(API__SetConnectionSpeed(c.soap, 2, c.response)),
       {kPrefix + "SetConnectionSpeed: connectionSpeed=2"},
       {"facade setConnectionSpeed(2)"}},
      {"SetSelectedCodecs",
       CALL(API__SetSelectedCodecs(c.soap, L"G722,PCMU", c.response)),
       {kPrefix + "SetSelectedCodecs: selectedCodecs=G722,PCMU"},
       {"facade setSelectedCodecs(G722,PCMU)"}},
      {"SetPacketTime",
       CALL(API__SetPacketTime(c.soap, 1, c.response)),
       {kPrefix + "SetPacketTime: packetTime=1"},
       {"facade setPacketTime(1)"}},
      {"Retrievek700xPrefs",
       CALL(API__Retrievek700xPrefs(c.soap, c.response)),
       {kPrefix + "Retrievek700xPrefs"},
       {"facade retrievek700xPrefs()"}},
      {"SetUseTelephone",
       CALL(API__SetUseTelephone(c.soap, true, c.response)),
       {kPrefix + "SetUseTelephone: useTelephone=1"},
       {"facade setUseTelephone(1)"}},
      {"RetrieveVideoPrefs",
       CALL(API__RetrieveVideoPrefs(c.soap, c.response)),
       {kPrefix + "RetrieveVideoPrefs"},
       {"facade retrieveVideoPrefs()"}},
      {"SetVideoPrefs",
       CALL(API__SetVideoPrefs(c.soap, 3, true, false, c.response)),
       {kPrefix + "SetVideoPrefs: videoConfig=3 receiveOnly=1 autoTransmit=0"},
       {"facade setVideoPrefs(3, 1, 0)"}},
      {"RetrieveNetworkPrefs",
       CALL(API__RetrieveNetworkPrefs(c.soap, c.response)),
       {kPrefix + "RetrieveNetworkPrefs"},
       {"facade retrieveNetworkPrefs()"}},
      {"SetNetworkPrefs",
       CALL(API__SetNetworkPrefs(c.soap, L"proxy.example.test", 5061, L"example.test", 150, c.response)),
       {kPrefix + "SetNetworkPrefs: proxy=proxy.example.test:5061 domain=example.test pingTimer=150"},
       {"facade setNetworkPrefs(proxy.example.test, 5061, example.test, 150)"}},
      {"RetrieveMSOfficePrefs",
       CALL(API__RetrieveMSOfficePrefs(c.soap, c.response)),
       {kPrefix + "RetrieveMSOfficePrefs"},
       {"facade retrieveMSOfficePrefs()"}},
      {"SetMSOfficePrefs",
       CALL(API__SetMSOfficePrefs(c.soap, true, false, true, true, c.response)),
       {kPrefix + "SetMSOfficePrefs: smartTagsEnabled=1"},
       {"facade setMSOfficePrefs(1, 0, 1, 1)"}},
      {"RetrieveVoiceMailPrefs",
       CALL(API__RetrieveVoiceMailPrefs(c.soap, c.response)),
       {},
       {"facade retrieveVoiceMailPrefs()"}},
      // Telvox mode, convergence and locations.
      {"SetDuolineMode",
       CALL(API__SetDuolineMode(c.soap, true, c.response)),
       {kPrefix + "SetDuolineMode: modeFlag=1"},
       {"facade setDuolineMode(1)"}},
      {"SetTelvoxMode",
       CALL(API__SetTelvoxMode(c.soap, 6, c.response)),
       {kPrefix + "SetTelvoxMode: modeFlag=6"},
       {"facade setTelvoxMode(6)"}},
      {"RetrieveConvergence", CALL(API__RetrieveConvergence(c.soap, c.response)), {}, {"facade retrieveConvergence()"}},
      {"RetrieveTelvoxMode", CALL(API__RetrieveTelvoxMode(c.soap, c.response)), {}, {"facade retrieveTelvoxMode()"}},
      {"RetrieveTelvoxModesAvailable",
       CALL(API__RetrieveTelvoxModesAvailable(c.soap, c.response)),
       {},
       {"facade retrieveTelvoxModesAvailable()"}},
      {"RetrieveLocationList",
       CALL(API__RetrieveLocationList(c.soap, c.response)),
       {},
       {"facade retrieveLocationList()"}},
      {"GetActiveLocation", CALL(API__GetActiveLocation(c.soap, c.response)), {}, {"facade getActiveLocation()"}},
      {"SetActiveLocation",
       CALL(API__SetActiveLocation(c.soap, 4000000000u, c.response)),
       {},
       {"facade setActiveLocation(4000000000)"}},
      // Presence, do-not-disturb and message waiting.
      {"RequestPresenceReports",
       CALL(API__RequestPresenceReports(c.soap, c.response)),
       {kPrefix + "RequestPresenceReports"},
       {"facade requestPresenceReports()"}},
      {"GetDndStatus",
       CALL(API__GetDndStatus(c.soap, c.response)),
       {kPrefix + "GetDndStatus"},
       {"facade getDndStatus()"}},
      {"SetDoNotDisturb",
       CALL(API__SetDoNotDisturb(c.soap, true, c.response)),
       {kPrefix + "SetDoNotDisturb: dnd=1"},
       {"facade setDoNotDisturb(1)"}},
      {"GetMWIStatus", CALL(API__GetMWIStatus(c.soap, c.response)), {}, {"facade getMwiStatus()"}},
      {"SetPresence",
       CALL(API__SetPresence(c.soap, presence, apiContact(L"buddy", L"sip:buddy@im.test"), c.response)),
       {},
       {"facade setPresence(presence 3 In a meeting, contact buddy)"}},
      {"RetrievePresenceSubscriptionList",
       CALL(API__RetrievePresenceSubscriptionList(c.soap, c.response)),
       {},
       {"facade retrievePresenceSubscriptionList()"}},
      {"ModifyPresenceSubscriptionList",
       CALL(API__ModifyPresenceSubscriptionList(c.soap, &addresses, c.response)),
       {},
       {"facade modifyPresenceSubscriptionList([sip:a@example.test, sip:b@example.test])"}},
      {"EnableFriendsPresenceSubscription",
       CALL(API__EnableFriendsPresenceSubscription(c.soap, false, c.response)),
       {},
       {"facade enableFriendsPresenceSubscription(0)"}},
      // Address book and global address book.
      {"RetrieveAddressBook",
       CALL(API__RetrieveAddressBook(c.soap, c.response)),
       {kPrefix + "RetrieveAddressBook"},
       {"facade retrieveAddressBook()"}},
      {"SearchGlobalAddressBook",
       CALL(API__SearchGlobalAddressBook(c.soap, &filter, c.response)),
       {kPrefix + "SearchGlobalAddressBook", printed(filter)},
       {"facade searchGlobalAddressBook(filter 4 '555')"}},
      {"ModifyContacts",
       CALL(API__ModifyContacts(c.soap, &added, &removedNames, &modified, c.response)),
       {kPrefix + "ModifyContacts"},
       {"facade sendContactChanges([contact ann sip:ann@example.test], [old], "
        "[bob>contact bobby sip:bob@example.test])"}},
      {"ModifyGroups",
       CALL(API__ModifyGroups(c.soap, &addedGroups, &removedGroups, &renamed, c.response)),
       {kPrefix + "ModifyGroups"},
       {"facade sendGroupChanges([Team], [Old, Older], [A>B])"}},
      // Call logs and most-recent lists.
      {"RetrieveCallLogs",
       CALL(API__RetrieveCallLogs(c.soap, c.response)),
       {kPrefix + "RetrieveCallLogs"},
       {"facade retrieveCallLogs()"}},
      {"RetrieveMostRecentLists",
       CALL(API__RetrieveMostRecentLists(c.soap, 25, c.response)),
       {kPrefix + "RetrieveMostRecentLists"},
       {"facade retrieveMostRecentLists(25)"}},
      // Calls, IM, collaboration, meet-me and plug-ins.
      {"NewCall",
       CALL(API__NewCall(c.soap, &callParams, c.response)),
       {kPrefix + "NewCall " + printed(callParams)},
       {"facade newCall(call sip:bob@example.test, 0)"}},
      {"Answer",
       CALL(API__Answer(c.soap, &d, true, L"X-Tag: 1", c.response)),
       {kPrefix + "Answer " + pd + " video=1"},
       {"facade answer(dialog c1, 1, X-Tag: 1)"}},
      {"ActivateIM",
       CALL(API__ActivateIM(c.soap, L"sip:bob@example.test", c.response)),
       {kPrefix + "ActivateIM to sip:bob@example.test"},
       {"facade activateIM(sip:bob@example.test)"}},
      {"ActivateCollabSession",
       CALL(API__ActivateCollabSession(c.soap, L"sip:bob@example.test", 3, c.response)),
       {},
       {"facade activateCollabSession(sip:bob@example.test, 3)"}},
      {"EnableSessionWindow",
       CALL(API__EnableSessionWindow(c.soap, true, false, true, c.response)),
       {},
       {"facade enableSessionWindow(1, 0, 1)"}},
      {"SetPluginRunningState",
       CALL(API__SetPluginRunningState(c.soap, true, c.response)),
       {},
       {"facade setPluginState(1)"}},
      {"RegisterIMPlugin",
       CALL(API__RegisterIMPlugin(c.soap, L"Chat", L"chat-1", c.response)),
       {},
       {"facade registerIMPlugin(Chat, chat-1)"}},
      {"ReceivedIM",
       CALL(API__ReceivedIM(c.soap, apiContact(L"pal", L"sip:pal@im.test"), L"hi", c.response)),
       {},
       {"facade receivedIM(contact pal, hi)"}},
      {"ClickToCall", CALL(API__ClickToCall(c.soap, L"+15550100", c.response)), {}, {"facade clickToCall(+15550100)"}},
      {"RetrieveParkedCallWithID",
       CALL(API__RetrieveParkedCallWithID(c.soap, L"park-7", c.response)),
       {},
       {"facade retrieveParkedCallWithID(park-7)"}},
      {"RetrieveMeetMeInfo", CALL(API__RetrieveMeetMeInfo(c.soap, c.response)), {}, {"facade retrieveMeetMeInfo()"}},
      {"HostMeetmeConference",
       CALL(API__HostMeetmeConference(c.soap, c.response)),
       {},
       {"facade hostMeetmeConference()"}},
      // On the connection's thread: the network library at once.
      {"Hangup",
       CALL(API__Hangup(c.soap, &d, c.response)),
       {kPrefix + "Hangup " + pd},
       {"INetwork2 callHandler_Hangup(dialog c1)"}},
      {"Decline",
       CALL(API__Decline(c.soap, &d, L"busy", c.response)),
       {kPrefix + "Decline " + pd + " reason=busy"},
       {"INetwork2 callHandler_Decline(dialog c1, busy)"}},
      {"Ignore",
       CALL(API__Ignore(c.soap, &d, true, c.response)),
       {kPrefix + "Ignore " + pd + " everywhere=1"},
       {"INetwork2 callHandler_Ignore(dialog c1, 1)"}},
      {"Mute",
       CALL(API__Mute(c.soap, &d, false, c.response)),
       {kPrefix + "Mute " + pd + " mute=0"},
       {"INetwork2 callHandler_Mute(dialog c1, 0)"}},
      {"Hold",
       CALL(API__Hold(c.soap, &d, c.response)),
       {kPrefix + "Hold " + pd},
       {"INetwork2 callHandler_Hold(dialog c1)"}},
      {"Redirect",
       CALL(API__Redirect(c.soap, &d, L"sip:vm@example.test", c.response)),
       {kPrefix + "Redirect " + pd + " target=sip:vm@example.test"},
       {"INetwork2 callHandler_Redirect(dialog c1, sip:vm@example.test)"}},
      {"Activate",
       CALL(API__Activate(c.soap, &d, 2, c.response)),
       {kPrefix + "Activate " + pd + " quality=2"},
       {"INetwork2 callHandler_Activate(dialog c1, 2)"}},
      {"SendDTMFTone",
       CALL(API__SendDTMFTone(c.soap, &d, 11, c.response)),
       {kPrefix + "Send DTMF Tone " + pd + " tone=11"},
       {"INetwork2 callHandler_SendDTMFTone(dialog c1, 11)"}},
      {"CompleteTransfer",
       CALL(API__CompleteTransfer(c.soap, &d, true, 9, c.response)),
       {kPrefix + "Complete Transfer did=" + pd + " accept=1 transferID=9"},
       {"INetwork2 completeTransfer(dialog c1, 1, 9)"}},
      {"Transfer",
       CALL(API__Transfer(c.soap, &d, L"sip:dee@example.test", true, c.response)),
       {kPrefix + "Transfer " + pd + " destination=sip:dee@example.test toVoiceMail=1"},
       {"INetwork2 callHandler_Transfer(dialog c1, sip:dee@example.test, 1)"}},
      {"StartConference",
       CALL(API__StartConference(c.soap, &conference, c.response)),
       {kPrefix + "Start Conference " + printed(conference)},
       {"INetwork2 startConference(conference of 2)"}},
      {"SetVideoWindows",
       CALL(API__SetVideoWindows(c.soap, &d, &videoWindows, c.response)),
       {kPrefix + "SetVideoWindows " + pd + " videoWindow=77"},
       {"INetwork2 callHandler_SetWindows(dialog c1, video window 77)"}},
      {"ShowVideoPreview",
       CALL(API__ShowVideoPreview(c.soap, &d, true, c.response)),
       {kPrefix + "ShowVideoPreview " + pd + " show=1"},
       {"INetwork2 callHandler_ShowVideoPreview(dialog c1, 1)"}},
      {"SetVideoWindowSize",
       CALL(API__SetVideoWindowSize(c.soap, &d, 2, c.response)),
       {kPrefix + "SetVideoWindowSize " + pd + " size=2"},
       {"INetwork2 callHandler_SetVideoWindowSize(dialog c1, 2)"}},
      {"ActivateVideoTransmission",
       CALL(API__ActivateVideoTransmission(c.soap, &d, false, c.response)),
       {kPrefix + "ActivateVideoTransmission " + pd + " activate=0"},
       {"INetwork2 callHandler_ActivateVideoTransmission(dialog c1, 0)"}},
      {"StopCollab",
       CALL(API__StopCollab(c.soap, &d, c.response)),
       {kPrefix + "StopCollab " + pd},
       {"INetwork2 collaborationHandler_Stop(dialog c1)"}},
      {"AcceptCollab",
       CALL(API__AcceptCollab(c.soap, &d, c.response)),
       {kPrefix + "AcceptCollab " + pd},
       {"INetwork2 collaborationHandler_Accept(dialog c1)"}},
      {"RejectCollab",
       CALL(API__RejectCollab(c.soap, &d, c.response)),
       {kPrefix + "RejectCollab " + pd},
       {"INetwork2 collaborationHandler_Reject(dialog c1)"}},
      {"StartCollabTask",
       CALL(API__StartCollabTask(c.soap, &d, 1, L"C:/notes.txt", c.response)),
       {kPrefix + "StartCollabTask " + pd + " type=1 data=C:/notes.txt"},
       {"INetwork2 collaborationHandler_StartCollabTask(dialog c1, 1, C:/notes.txt)"}},
      {"StopCollabTask",
       CALL(API__StopCollabTask(c.soap, &d, 1, true, 1ULL << 40, c.response)),
       {kPrefix + "StopCollabTask " + pd + " type=1 cancelOutgoing=1 taskId=1099511627776"},
       {"INetwork2 collaborationHandler_StopCollabTask(dialog c1, 1, 1, 1099511627776)"}},
      {"SetSelfPresence",
       CALL(API__SetSelfPresence(c.soap, 2, L"Out to lunch", c.response)),
       {kPrefix + "SetSelfPresence 2 Out to lunch"},
       {"INetwork setSelfPresence(2, Out to lunch, 20)"}},
      {"SendIM",
       CALL(API__SendIM(c.soap, L"sip:bob@example.test", L"Lunch at noon?", c.response)),
       {kPrefix + "SendIM to sip:bob@example.test: message of 14 characters"},
       {"INetwork sendIM(sip:bob@example.test, Lunch at noon?)"}},
      {"SendWebPush",
       // The page's login is handed on, never written.
       CALL(API__SendWebPush(c.soap, L"sip:bob@example.test", L"https://bob:s3cret@example.test/a", c.response)),
       {kPrefix + "SendWebPush to sip:bob@example.test: https://example.test/a"},
       {"INetwork sendWebPage(sip:bob@example.test, https://bob:s3cret@example.test/a)"}},
      {"StartCollab",
       CALL(API__StartCollab(c.soap, L"sip:bob@example.test", c.response)),
       {kPrefix + "StartCollab: contact=sip:bob@example.test"},
       {"INetwork startCollaboration(sip:bob@example.test, 1)"}},
  };
#undef CALL
}

TEST(ClientApiCommands, EachCommandWritesItsLineAndHandsItsArgumentsOnAndAnswersSuccess) {
  for (const Case& c : allCommands()) {
    SCOPED_TRACE(c.command);
    Connection connection;
    EXPECT_EQ(SOAP_OK, c.call(connection));
    EXPECT_EQ(c.log, connection.advLines());
    EXPECT_EQ(c.handed, CommandDoubles::take());
  }
}

TEST(ClientApiCommands, WithTheLogClosedNothingIsWrittenAndEverythingHandedOnAlike) {
  for (const Case& c : allCommands()) {
    SCOPED_TRACE(c.command);
    Connection connection;
    VRQ::DbgMsg::closeAllChannels();
    EXPECT_EQ(SOAP_OK, c.call(connection));
    EXPECT_TRUE(connection.advLines().empty());
    EXPECT_EQ(c.handed, CommandDoubles::take());
  }
}

// A required record that is absent: success, and nothing logged or handed on.
TEST(ClientApiCommands, AMissingRequiredRecordGivesNoLineAndNoCall) {
  API__DialogId d = dialog();
  API__VideoWindows windows;
  const struct {
    const char* command;
    std::function<int(Connection&)> call;
  } cases[] = {
      {"NewCall", [](Connection& c) { return API__NewCall(c.soap, nullptr, c.response); }},
      {"Answer", [](Connection& c) { return API__Answer(c.soap, nullptr, true, L"", c.response); }},
      {"Hangup", [](Connection& c) { return API__Hangup(c.soap, nullptr, c.response); }},
      {"Decline", [](Connection& c) { return API__Decline(c.soap, nullptr, L"r", c.response); }},
      {"Ignore", [](Connection& c) { return API__Ignore(c.soap, nullptr, true, c.response); }},
      {"Mute", [](Connection& c) { return API__Mute(c.soap, nullptr, true, c.response); }},
      {"Hold", [](Connection& c) { return API__Hold(c.soap, nullptr, c.response); }},
      {"Redirect", [](Connection& c) { return API__Redirect(c.soap, nullptr, L"t", c.response); }},
      {"Activate", [](Connection& c) { return API__Activate(c.soap, nullptr, 0, c.response); }},
      {"SendDTMFTone", [](Connection& c) { return API__SendDTMFTone(c.soap, nullptr, 5, c.response); }},
      {"CompleteTransfer", [](Connection& c) { return API__CompleteTransfer(c.soap, nullptr, true, 1, c.response); }},
      {"Transfer", [](Connection& c) { return API__Transfer(c.soap, nullptr, L"x", false, c.response); }},
      {"StartConference", [](Connection& c) { return API__StartConference(c.soap, nullptr, c.response); }},
      {"SetVideoWindows without the call",
       [&windows](Connection& c) { return API__SetVideoWindows(c.soap, nullptr, &windows, c.response); }},
      {"SetVideoWindows without the windows",
       [&d](Connection& c) { return API__SetVideoWindows(c.soap, &d, nullptr, c.response); }},
      {"ShowVideoPreview", [](Connection& c) { return API__ShowVideoPreview(c.soap, nullptr, true, c.response); }},
      {"SetVideoWindowSize", [](Connection& c) { return API__SetVideoWindowSize(c.soap, nullptr, 1, c.response); }},
      {"ActivateVideoTransmission",
       [](Connection& c) { return API__ActivateVideoTransmission(c.soap, nullptr, true, c.response); }},
      {"StopCollab", [](Connection& c) { return API__StopCollab(c.soap, nullptr, c.response); }},
      {"AcceptCollab", [](Connection& c) { return API__AcceptCollab(c.soap, nullptr, c.response); }},
      {"RejectCollab", [](Connection& c) { return API__RejectCollab(c.soap, nullptr, c.response); }},
      {"StartCollabTask", [](Connection& c) { return API__StartCollabTask(c.soap, nullptr, 1, L"d", c.response); }},
      {"StopCollabTask", [](Connection& c) { return API__StopCollabTask(c.soap, nullptr, 1, true, 2, c.response); }},
      // Not required by the table, but there is nothing to set without it.
      {"SetMainAppWindow", [](Connection& c) { return API__SetMainAppWindow(c.soap, nullptr, c.response); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Connection connection;
    EXPECT_EQ(SOAP_OK, c.call(connection));
    EXPECT_TRUE(connection.advLines().empty());
    EXPECT_TRUE(CommandDoubles::take().empty());
  }
}

TEST(ClientApiCommands, SearchWithoutAFilterSearchesEveryFieldForAnEmptyTextAndLogsThatFilter) {
  Connection c;
  EXPECT_EQ(SOAP_OK, API__SearchGlobalAddressBook(c.soap, nullptr, c.response));
  API__FieldFilter used;
  used.field = 0;  // FSAllFields
  EXPECT_EQ((Lines{kPrefix + "SearchGlobalAddressBook", printed(used)}), c.advLines());
  EXPECT_EQ((Lines{"facade searchGlobalAddressBook(filter 0 '')"}), CommandDoubles::take());
}

TEST(ClientApiCommands, ModifyGroupsWithOnlyRenamedHandsTwoEmptyListsThenThePairs) {
  Connection c;
  API__GroupNamePairList renamed;
  for (const auto& names : {std::make_pair(L"Work", L"Office"), std::make_pair(L"Golf", L"Sport")}) {
    API__GroupNamePair pair;
    pair.first = names.first;
    pair.second = names.second;
    renamed.listMember.push_back(pair);
  }
  EXPECT_EQ(SOAP_OK, API__ModifyGroups(c.soap, nullptr, nullptr, &renamed, c.response));
  EXPECT_EQ((Lines{"facade sendGroupChanges([], [], [Work>Office, Golf>Sport])"}), CommandDoubles::take());
}

TEST(ClientApiCommands, ModifyGroupsWithNothingStillHandsThreeEmptyLists) {
  Connection c;
  EXPECT_EQ(SOAP_OK, API__ModifyGroups(c.soap, nullptr, nullptr, nullptr, c.response));
  EXPECT_EQ((Lines{"facade sendGroupChanges([], [], [])"}), CommandDoubles::take());
}

TEST(ClientApiCommands, ModifyContactsHandsThreeModifiedPairsInRequestOrder) {
  Connection c;
  API__NickNameContactPairList modified;
  for (const wchar_t* name : {L"carol", L"alice", L"bob"}) {
    API__NickNameContactPair pair;
    pair.nickname = name;
    pair.contact = apiContact((std::wstring(name) + L"2").c_str(), (L"sip:" + std::wstring(name) + L"@x.test").c_str());
    modified.listMember.push_back(pair);
  }
  EXPECT_EQ(SOAP_OK, API__ModifyContacts(c.soap, nullptr, nullptr, &modified, c.response));
  EXPECT_EQ((Lines{"facade sendContactChanges([], [], [carol>contact carol2 sip:carol@x.test, "
                   "alice>contact alice2 sip:alice@x.test, bob>contact bob2 sip:bob@x.test])"}),
            CommandDoubles::take());
}

TEST(ClientApiCommands, ModifyPresenceSubscriptionListWithoutItsElementHandsAnEmptyList) {
  Connection c;
  EXPECT_EQ(SOAP_OK, API__ModifyPresenceSubscriptionList(c.soap, nullptr, c.response));
  EXPECT_EQ((Lines{"facade modifyPresenceSubscriptionList([])"}), CommandDoubles::take());
}

// Every channel open: the command's own line is the only one that names the
// command, and no line of any channel carries the password.
TEST(ClientApiCommands, SetPasswordReachesTheNetworkFirstAndNoLineCarriesThePassword) {
  Connection c;
  VRQ::DbgMsg::initChannels("*");
  EXPECT_EQ(SOAP_OK, API__SetPassword(c.soap, L"Pa55-w0rd!", c.response));
  EXPECT_EQ((Lines{"INetwork setNewPassword(Pa55-w0rd!, 1)", "facade setPassword(Pa55-w0rd!)"}),
            CommandDoubles::take());
  EXPECT_EQ((Lines{kPrefix + "SetPassword"}), c.capture.logger().linesWith("SetPassword"));
  EXPECT_TRUE(c.capture.logger().linesWith("Pa55").empty());
}

TEST(ClientApiCommands, NewCallPassesTheDeskPhoneStateOfWhenTheRequestArrived) {
  Connection c;
  API__NewCallParams params;
  params.contact = L"sip:bob@example.test";
  CommandDoubles::setDeskPhoneActive(true);
  EXPECT_EQ(SOAP_OK, API__NewCall(c.soap, &params, c.response));
  // The pairing ends before the UI thread places the call.
  CommandDoubles::setDeskPhoneActive(false);
  EXPECT_EQ((Lines{"facade newCall(call sip:bob@example.test, 1)"}), CommandDoubles::take());
}

TEST(ClientApiCommands, HangupAfterAnswerOnOneConnectionReachesTheNetworkFirst) {
  Connection c;
  API__DialogId d = dialog();
  EXPECT_EQ(SOAP_OK, API__Answer(c.soap, &d, false, L"", c.response));
  EXPECT_EQ(SOAP_OK, API__Hangup(c.soap, &d, c.response));
  CommandDoubles::runUiThread();
  EXPECT_EQ((Lines{"facade answer(dialog c1, 0, )", "INetwork2 callHandler_Hangup(dialog c1)",
                   "INetwork2 callHandler_Answer(dialog c1, 0, 0, )"}),
            CommandDoubles::take());
}

TEST(ClientApiCommands, SendIMLogsTheMessagesLengthNeverItsText) {
  Connection c;
  VRQ::DbgMsg::initChannels("*");
  EXPECT_EQ(SOAP_OK, API__SendIM(c.soap, L"sip:bob@example.test", L"the vault code is 1234", c.response));
  EXPECT_TRUE(c.capture.logger().linesWith("vault").empty());
  EXPECT_EQ((Lines{kPrefix + "SendIM to sip:bob@example.test: message of 22 characters"}),
            c.capture.logger().linesWith("SendIM to"));
}

// Before the network library runs, or after it stopped: nothing to reach,
// an error line, and the command still answers success.
TEST(ClientApiCommands, WithoutTheNetworkLibraryTheDirectCommandsDoNothingButSay) {
  Connection c;
  VRQ::DbgMsg::initChannels("ERROR,ADVUSERLOG");
  CommandDoubles::setNetworkRunning(false);
  EXPECT_EQ(SOAP_OK, API__SendIM(c.soap, L"sip:bob@example.test", L"hi", c.response));
  EXPECT_EQ(SOAP_OK, API__SetPassword(c.soap, L"secret", c.response));
  EXPECT_EQ((Lines{"facade setPassword(secret)"}), CommandDoubles::take());
  EXPECT_EQ(1u, c.capture.logger().linesWith("SendIM: the network library is not running").size());
  EXPECT_EQ(1u, c.capture.logger().linesWith("SetPassword: the network library is not running").size());
}

}  // namespace
