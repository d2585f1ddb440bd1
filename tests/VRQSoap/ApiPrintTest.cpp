// How the API classes write themselves for the log: the forms of chosen
// cases in full, the common rules over every class, and the trace of print
// and clone.

#include "SchemaTable.h"
#include "SchemaValues.h"

#include "support/CaptureLogger.h"
#include "support/TextPattern.h"
#include "VRQSoap/ClientApiTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

using namespace VRQClientAPI;
using VRQSoapTest::filled;
using VRQSoapTest::printed;

namespace {

// Checks the text that API objects write about themselves, in three ways: whole expected strings
// for chosen classes, shared rules over the classes that VRQSOAP_SCHEMA_CLASSES lists, and the log
// lines that print and clone leave. The first tests set a few fields, call printed with an indent
// and compare with a literal, so unset fields show their defaults. For the shared rules, describe
// first walks an object to collect label kinds and secret values, and checkCommonRules then reads
// the printed text against them. The trace test needs its capture alive while it prints and
// clones.
API__DialogId dialog(const char *callId)
{
    API__DialogId id;
    id.callId = callId;
    return id;
}

// The text of a dialog identity with only its Call-ID set, at an indent.
std::string dialogText(const std::string &indent, const char *callId)
{
    // Fields stand two spaces deeper than the header, and the closing bracket returns to the
    // header's indent. No newline follows the bracket, so callers add their own. With four spaces
    // given, the fields stand at six and the bracket at four.
    const std::string in = indent + "  ";
    return indent + "API__DialogId[\n" + in + "callId=" + callId + "\n" + in + "fromTag=\n" + in + "from=\n" + in +
           "toTag=\n" + in + "lastCseq=0\n" + in + "sipContact=\n" + in + "sipAddress=\n" + in + "fromAddress=\n" +
           indent + "]";
}

TEST(ApiPrintTest, anEventWithoutFieldsIsOneLineAtItsIndent)
{
    EXPECT_EQ("  API__EventSvrReady[]", printed(API__EventSvrReady(), "  "));
}

TEST(ApiPrintTest, theOneLineEventsShowTheirValueInTheBrackets)
{
    API__MWIEvent waiting;
    waiting.messageWaiting = true;
    EXPECT_EQ("API__MWIEvent[1]", printed(waiting));

    API__CallCountEvent calls;
    calls.count = 3;
    EXPECT_EQ(" API__CallCountEvent[3]", printed(calls, " "));

    // Left as constructed, so the 0 is the default of its field.
    API__DndStatusEvent dnd;
    EXPECT_EQ("API__DndStatusEvent[0]", printed(dnd));
}

TEST(ApiPrintTest, aListIsOneLineOfItems)
{
    // The opening bracket and each item are followed by one space, which is why an empty list
    // reads "[ ]" and not "[]".
    API__StringList_ strings;
    EXPECT_EQ("[ ]", printed(strings));
    // Wide text comes out as UTF-8: U+00E9 becomes the bytes C3 A9. In the expected literal a hex
    // escape runs on as long as hex digits follow, so the letter after it matters: "t" ends the
    // escape, while a letter from a to f would be swallowed by it.
    strings.listMember = {L"one", L"\u00e9t\u00e9"};
    EXPECT_EQ("  [ one \xc3\xa9t\xc3\xa9 ]", printed(strings, "  "));

    API__TelvoxModeList modes;
    modes.listMember = {0, 6, -1};
    EXPECT_EQ("[ 0 6 -1 ]", printed(modes));
}

TEST(ApiPrintTest, anAddressBookWithoutContactsShowsTheEmptyList)
{
    // contactList is left empty on purpose. As a field, a list follows its label on the same line
    // and adds no indent of its own.
    API__AddressBookEvent book;
    book.groupNameList.listMember = {L"Team"};
    EXPECT_EQ("API__AddressBookEvent[\n"
              "  contactList=[ ]\n"
              "  groupNameList=[ Team ]\n"
              "]",
              printed(book));
}

TEST(ApiPrintTest, aCallEventShowsItsBaseBlockAndItsNestedObjectsDeeper)
{
    // The fields of the base class stand in a block of their own, one level in, before the event's
    // own field. Each level adds two spaces: base block at two, dialog identity at four, its
    // fields at six. The nested objects here have no label, only their class name.
    API__CallMutedEvent muted;
    muted.dialogId = dialog("c1");
    muted.remotePartyInfo.displayName = L"Ann";
    muted.stateName = "Muted";
    muted.muted = true;
    EXPECT_EQ("API__CallMutedEvent[\n"
              "  API__CallEventBase[\n" +
                  dialogText("    ", "c1") +
                  "\n"
                  "    API__RemotePartyInfo[\n"
                  "      partyId=\n"
                  "      redirected=0\n"
                  "      displayName=Ann\n"
                  "      pictureUrl=\n"
                  "      sipAddress=\n"
                  "      userInfo=\n"
                  "    ]\n"
                  "    stateName=Muted\n"
                  "    sipMessage=\n"
                  "  ]\n"
                  "  muted=1\n"
                  "]",
              printed(muted));
}

TEST(ApiPrintTest, thePresenceSummaryIsALabelledBlock)
{
    // An object printed under a label starts on the line after "summary=", two spaces deeper than
    // the label. From an indent of one, the label stands at three, the class name at five and the
    // fields at seven.
    API__PresenceEvent presence;
    presence.address = L"sip:ann@example.org";
    // Enumerators print as their number and not their name, so renumbering this one would change
    // the expected 3.
    presence.summary.presenceState = PSActive;
    presence.summary.presenceNote = L"in a meeting";
    EXPECT_EQ(" API__PresenceEvent[\n"
              "   address=sip:ann@example.org\n"
              "   summary=\n"
              "     API__PresenceStatusInfo[\n"
              "       presenceState=3\n"
              "       presenceNote=in a meeting\n"
              "     ]\n"
              " ]",
              printed(presence, " "));
}

// The id is chosen so that its digits occur in no other field; a search for 4242 in the printed
// text can then only hit the id. isMissedCall stays unset and shows as 0.
API__CallLogEntry logEntry()
{
    API__CallLogEntry entry;
    entry.id = 4242;
    entry.userName = L"ann";
    entry.displayName = L"Ann";
    entry.address = L"sip:ann@example.org";
    entry.callableUrl = L"sip:ann@example.org;user=phone";
    entry.isIncoming = true;
    entry.startTime = 1700000000;
    entry.endTime = 1700000060;
    return entry;
}

// Its eight lines at an indent: no base block, no id.
std::string logEntryText(const std::string &indent)
{
    // The labels are compared letter by letter and do not all equal the member names: userName,
    // address and startTime print with a trailing underscore, displayName and isMissedCall without
    // one.
    const std::string in = indent + "  ";
    return indent + "API__CallLogEntry[\n" + in + "userName_=ann\n" + in + "displayName=Ann\n" + in +
           "address_=sip:ann@example.org\n" + in + "callableUrl_=sip:ann@example.org;user=phone\n" + in +
           "isIncoming_=1\n" + in + "isMissedCall=0\n" + in + "startTime_=1700000000\n" + in +
           "endTime_=1700000060\n" + indent + "]";
}

TEST(ApiPrintTest, aCallLogEntryIsOneLevelWithoutItsId)
{
    EXPECT_EQ(logEntryText(""), printed(logEntry()));
    EXPECT_EQ(std::string::npos, printed(logEntry()).find("4242"));

    // callableUrl is set but has no line in the expected text, so a print that starts to show it
    // fails here.
    API__SimpleLogEntry recent;
    recent.displayName = L"Bob";
    recent.callableUrl = L"sip:hidden@example.org";
    recent.address = L"sip:bob@example.org";
    EXPECT_EQ("API__SimpleLogEntry[\n"
              "  displayName=Bob\n"
              "  address_=sip:bob@example.org\n"
              "]",
              printed(recent));
}

TEST(ApiPrintTest, anObjectInsertedInALineHasItsLinesUnderThatLine)
{
    // The entry begins right after "newEntry=", so the indent of its first line is cut: substr(4)
    // drops the four leading spaces of logEntryText. Its later lines keep theirs, with fields at
    // six spaces and the closing bracket at four.
    API__CallLogsNewEntryEvent added;
    added.newEntry = logEntry();
    EXPECT_EQ("  API__CallLogsNewEntryEvent[\n"
              "    newEntry=" +
                  logEntryText("    ").substr(4) +
                  "\n"
                  "  ]",
              printed(added, "  "));

    API__LocationListEvent locations;
    locations.timestamp = 99;
    API__LocationNode lab;
    lab.parentLocationId = 1;
    lab.locationId = 12;
    lab.location = L"Lab";
    // The same node goes in twice and is expected twice, so a list shows duplicates as they are.
    // Each node is a one-line value, which keeps the whole list on one line.
    locations.locationList.listMember = {lab, lab};
    EXPECT_EQ("API__LocationListEvent[\n"
              "  timestamp=99\n"
              "  locationList=[ API__LocationNode[12, location=Lab, parent=1] API__LocationNode[12, location=Lab, "
              "parent=1] ]\n"
              "]",
              printed(locations));
}

TEST(ApiPrintTest, theUserPrefsListStandsAtTheEventsIndentAndEndsOnItsClosingLine)
{
    // The list has no label and stands at the event's indent of two, not at the fields' four. No
    // newline follows it, so the event's closing line, indent included, is joined on: "  [ sip:a@x
    // sip:b@x ]" and then "  ]".
    API__UserPrefsEvent prefs;
    prefs.username = L"ann";
    prefs.rememberPassword = true;
    prefs.redirectedIMSources.listMember = {L"sip:a@x", L"sip:b@x"};
    EXPECT_EQ("  API__UserPrefsEvent[\n"
              "    username=ann\n"
              "    rememberPassword=1\n"
              "    autoSignIn=0\n"
              "  [ sip:a@x sip:b@x ]  ]",
              printed(prefs, "  "));
}

TEST(ApiPrintTest, aNickNamedContactClosesTwice)
{
    API__NickNameContactPair pair;
    pair.nickname = L"annie";
    pair.contact.firstName = L"Ann";
    // The largest unsigned 64-bit value is set here, yet the expected text has no line for
    // preferredPhoneType.
    pair.contact.preferredPhoneType = 18446744073709551615ull;
    // The member trusted prints under the label trustedUser.
    pair.contact.trusted = true;
    EXPECT_EQ("API__NickNameContactPair[\n"
              "  nickname=annie\n"
              "  API__Contact[\n"
              "    nickname=\n"
              "    entryID=\n"
              "    primaryContact=\n"
              "    group=\n"
              "    firstName=Ann\n"
              "    lastName=\n"
              "    emailAddress=\n"
              "    businessPhoneNumber=\n"
              "    homePhoneNumber=\n"
              "    mobile=\n"
              "    pager=\n"
              "    fax=\n"
              "    extension=\n"
              "    homeAddress=\n"
              "    city=\n"
              "    state=\n"
              "    zip=\n"
              "    webAddress=\n"
              "    photoURL=\n"
              "    localPhotoPath=\n"
              "    ringSoundPath=\n"
              "    buddy=0\n"
              "    trustedUser=1\n"
              "    timestamp=0\n"
              "  ]\n"
              "]",
              printed(pair));
}

TEST(ApiPrintTest, aDialogIdPrintsItsTagsBeforeItsAddresses)
{
    // The fields are assigned in another order than they print, and each has its own value, so two
    // swapped lines or a value under the wrong label cannot pass unnoticed.
    API__DialogId id;
    id.callId = "c@h";
    id.fromTag = "ft";
    id.toTag = "tt";
    id.lastCseq = 7;
    id.sipAddress = L"sip:s@x";
    id.fromAddress = L"sip:f@x";
    id.from = L"Ann <sip:f@x>";
    id.sipContact = L"sip:c@10.0.0.1";
    EXPECT_EQ("API__DialogId[\n"
              "  callId=c@h\n"
              "  fromTag=ft\n"
              "  from=Ann <sip:f@x>\n"
              "  toTag=tt\n"
              "  lastCseq=7\n"
              "  sipContact=sip:c@10.0.0.1\n"
              "  sipAddress=sip:s@x\n"
              "  fromAddress=sip:f@x\n"
              "]",
              printed(id));
}

TEST(ApiPrintTest, thePresenceParamsPrintTheirNumbersBeforeTheAuthorizationFlags)
{
    // The numbers 5, 6 and 7 differ so that each is tied to its label. Only one of the two
    // authorization flags is set, which tells them apart after the numbers.
    API__PresenceParams params;
    params.autoPresence = true;
    params.enhancedAuthorizationNotSet = true;
    params.autoPresenceInactiveTimer = 5;
    params.buddiesPerClient = 6;
    params.buddiesPerUser = 7;
    EXPECT_EQ("API__PresenceParams[\n"
              "  autoPresence=1\n"
              "  autoPresenceOTP=0\n"
              "  autoPresenceInactiveTimer=5\n"
              "  buddiesPerClient=6\n"
              "  buddiesPerUser=7\n"
              "  enhancedAuthorizationNotSet=1\n"
              "  enhancedAuthorization=0\n"
              "]",
              printed(params));
}

TEST(ApiPrintTest, theOneLineValuesShowTheirFieldsInTheirOwnOrder)
{
    // The id prints first and without a label, although the parent is assigned first. 4000000000
    // lies above 2147483647, the largest signed 32-bit value, so printing it as a signed number
    // would give a negative one.
    API__LocationNode node;
    node.parentLocationId = 1;
    node.locationId = 4000000000u;
    node.location = L"B\u00fcro";
    EXPECT_EQ("  API__LocationNode[4000000000, location=B\xc3\xbcro, parent=1]", printed(node, "  "));

    // This value shows neither its class name nor labels, just the two names in order;
    // checkCommonRules makes an exception for it.
    API__GroupNamePair names;
    names.first = L"Old";
    names.second = L"New";
    EXPECT_EQ("[Old New]", printed(names));

    API__GroupFilter groups;
    groups.groupType = GSUserGroup;
    groups.groupName = L"Team";
    EXPECT_EQ("API__GroupFilter[groupType=3 groupName=Team]", printed(groups));

    API__FieldFilter search;
    search.field = FSLastName;
    search.str = L"Smith";
    EXPECT_EQ("API__FieldFilter[field=4 str=Smith]", printed(search));

    API__WindowWrapper window;
    // The value is 2^32 + 1, or 4294967297. Cut to 32 bits it would print as 1.
    window.handle = 0x100000001ull;
    EXPECT_EQ("API__WindowWrapper[handle=4294967297]", printed(window));
}

TEST(ApiPrintTest, aTaskEventShowsItsBaseInBracketsOfItsOwn)
{
    API__CollabTaskDoneEvent done;
    done.dialogId = dialog("c2");
    // 5000000000 does not fit in 32 bits, whose largest value is 4294967295, so the test also
    // shows that the task id keeps its full width. It belongs to the base block, while doneCode
    // follows after that block has closed.
    done.taskId = 5000000000ull;
    done.doneCode = CDCCompleted;
    EXPECT_EQ("API__CollabTaskDoneEvent[\n"
              "  API__CollabTaskEventBase[\n" +
                  dialogText("    ", "c2") +
                  "\n"
                  "    taskId=5000000000\n"
                  "  ]\n"
                  "  doneCode=11\n"
                  "]",
              printed(done));
}

TEST(ApiPrintTest, theMeetMeEventShowsNoField)
{
    // Starts from a filled object and not a default one, so the empty brackets cannot be put down
    // to unset fields.
    API__MeetMeEvent meetMe = filled<API__MeetMeEvent>();
    EXPECT_EQ("API__MeetMeEvent[]", printed(meetMe));
}

TEST(ApiPrintTest, theVoiceMailPasswordShowsAsStars)
{
    // The first field follows the opening bracket on the same line and only the later ones get
    // lines of their own. The password has six characters but shows three stars, so the text does
    // not give its length away.
    API__VoiceMailPrefsEvent prefs;
    prefs.phoneNumber = L"5000";
    prefs.mailboxID = L"12";
    prefs.password = L"s3cr3t";
    prefs.cmdPlay = L"1";
    prefs.cmdDelete = L"7";
    prefs.cmdPrevious = L"4";
    prefs.cmdNext = L"6";
    prefs.cmdCall = L"8";
    prefs.cmdReply = L"9";
    prefs.mem1KeyName = L"Home";
    prefs.mem1Digits = L"*1";
    prefs.mem2KeyName = L"Desk";
    prefs.mem2Digits = L"*2";
    EXPECT_EQ("API__VoiceMailPrefsEvent[phoneNumber=5000\n"
              "  mailboxID=12\n"
              "  password=***\n"
              "  cmdPlay=1\n"
              "  cmdDelete=7\n"
              "  cmdPrevious=4\n"
              "  cmdNext=6\n"
              "  cmdCall=8\n"
              "  cmdReply=9\n"
              "  mem1KeyName=Home\n"
              "  mem1Digits=*1\n"
              "  mem2KeyName=Desk\n"
              "  mem2Digits=*2\n"
              "]",
              printed(prefs));
}

TEST(ApiPrintTest, theServicePackageShowsItsRecordsAsLabelledBlocksWithoutSecrets)
{
    // A block prints whether or not its flag is set: maxPorts=6 appears under haveAdHoc=0. Of the
    // values set here, chairPin, isDefaultServicePackage and haveSoftphone have no line in the
    // expected text.
    API__ServicePackageEvent package;
    package.haveVoiceMail = true;
    package.adHocParams.maxPorts = 6;
    package.presenceParams.buddiesPerUser = 50;
    package.qosParams.qosAudio = 46;
    package.accessRestrictParams.accessLevel = RestrictedAccess;
    package.allowedClientsParams.haveSoftphone = true;
    package.allowedClientsParams.haveMOC = true;
    package.serverURL = L"https://provisioning.example.org";
    package.haveMeetMe = true;
    package.meetMeParams.conferenceNumbers = L"5551000";
    package.meetMeParams.accessCodes = L"77";
    package.meetMeParams.chairPin = L"9911";
    package.meetMeParams.webCollabURL = L"https://meet.example.org";
    package.isDefaultServicePackage = true;
    // Flags, labels and blocks alternate in a fixed order. A label stands at two spaces, its class
    // name at four and the fields at six. The same class can appear under two labels, as
    // API__PresenceParams does for presenceParams and presencePrefs, and only the label tells
    // which one holds buddiesPerUser=50.
    EXPECT_EQ("API__ServicePackageEvent[\n"
              "  haveVoiceMail=1\n"
              "  haveAdHoc=0\n"
              "  adHocParams=\n"
              "    API__AdhocParams[\n"
              "      maxPorts=6\n"
              "    ]\n"
              "  havePresence=0\n"
              "  presenceParams=\n"
              "    API__PresenceParams[\n"
              "      autoPresence=0\n"
              "      autoPresenceOTP=0\n"
              "      autoPresenceInactiveTimer=0\n"
              "      buddiesPerClient=0\n"
              "      buddiesPerUser=50\n"
              "      enhancedAuthorizationNotSet=0\n"
              "      enhancedAuthorization=0\n"
              "    ]\n"
              "  presencePrefs=\n"
              "    API__PresenceParams[\n"
              "      autoPresence=0\n"
              "      autoPresenceOTP=0\n"
              "      autoPresenceInactiveTimer=0\n"
              "      buddiesPerClient=0\n"
              "      buddiesPerUser=0\n"
              "      enhancedAuthorizationNotSet=0\n"
              "      enhancedAuthorization=0\n"
              "    ]\n"
              "  simRingParams=\n"
              "    API__SimRingParams[\n"
              "      simRingMode=0\n"
              "      convergedMode=0\n"
              "      enabled=0\n"
              "    ]\n"
              "  haveVideo=0\n"
              "  videoParams=\n"
              "    API__VideoParams[\n"
              "      videoUseH263Codec=0\n"
              "    ]\n"
              "  haveAdvScreening=0\n"
              "  haveQoS=0\n"
              "  qosParams=\n"
              "    API__QoSParams[\n"
              "      qosSig=0\n"
              "      qosAudio=46\n"
              "      qosVideo=0\n"
              "      qos8021p=0\n"
              "    ]\n"
              "  haveAccessRestrict=0\n"
              "  accessRestrictParams=\n"
              "    API__AccessRestrictParams[\n"
              "      accessLevel=2\n"
              "    ]\n"
              "  haveAddressBook=0\n"
              "  addrBookParams=\n"
              "    API__AddrBookParams[\n"
              "      maxEntries=0\n"
              "    ]\n"
              "  haveCallPark=0\n"
              "  callParkParams=\n"
              "    API__CallParkParams[\n"
              "      autoRetrieveParkedCalls=0\n"
              "      autoRetrieveTimer=0\n"
              "    ]\n"
              "  haveAssistantSupport=0\n"
              "  haveAssistantConsole=0\n"
              "  haveChat=0\n"
              "  haveCallPickup=0\n"
              "  haveCallWaitingDisable=0\n"
              "  haveCLID=0\n"
              "  CLIDParams=\n"
              "    API__CLIDParams[\n"
              "      namePrivacy=0\n"
              "      mediaPrivacy=0\n"
              "    ]\n"
              "  CLIDPrefs=\n"
              "    API__CLIDParams[\n"
              "      namePrivacy=0\n"
              "      mediaPrivacy=0\n"
              "    ]\n"
              "  haveInstantMessage=0\n"
              "  haveSharing=0\n"
              "  collabParams=\n"
              "    API__CollabParams[\n"
              "      haveSendFile=0\n"
              "      haveTransferClipboard=0\n"
              "      haveSendWebPage=0\n"
              "      haveShareWhiteboard=0\n"
              "    ]\n"
              "  allowedClientsParams=\n"
              "    API__AllowedClientsParams[\n"
              "      havePellinet=0\n"
              "      havePellinetSIP=0\n"
              "      haveMOC=1\n"
              "    ]\n"
              "  serverURL=https://provisioning.example.org\n"
              "  haveMeetMe=1\n"
              "  meetMeParams=\n"
              "    API__MeetMeParams[\n"
              "      conferenceNumbers=5551000\n"
              "      accessCodes=77\n"
              "      webCollabURL=https://meet.example.org\n"
              "    ]\n"
              "]",
              printed(package));
}

TEST(ApiPrintTest, aConferenceShowsItsCallParamsThenItsOwnFieldsThenItsParticipants)
{
    API__ConferenceParams conference;
    conference.contact = L"sip:room@x";
    // automatedDTMF is set but has no line in the expected text.
    conference.automatedDTMF = L"1234#";
    conference.relatedCall = dialog("r");
    conference.ctFlag = true;
    // The participant starts on the line of the list's opening bracket, so substr(4) drops the
    // indent of its first line. Its other lines keep theirs, and the list closes right after the
    // participant's own bracket.
    conference.participants.listMember = {dialog("p1")};
    EXPECT_EQ("API__ConferenceParams[\n"
              "  API__NewCallParams[\n"
              "    contact=sip:room@x\n"
              "    subject=\n"
              "    video=0\n"
              "    quality=0\n"
              "    autohold=0\n"
              "    voiceMail=0\n"
              "    relatedCall=\n" +
                  dialogText("      ", "r") +
                  "\n"
                  "  ]\n"
                  "  transferAllActiveCalls=0\n"
                  "  ctFlag=1\n"
                  "  participants=[ " +
                  dialogText("    ", "p1").substr(4) +
                  " ]\n"
                  "]",
              printed(conference));
}

TEST(ApiPrintTest, theInsertionPrintsAnObjectAtTheStartOfALineWithoutIndent)
{
    // The insertion adds no newline of its own, so the '|' follows the closing bracket directly.
    // The dialog's later lines are indented from the start of the line and not from the column
    // where the object began.
    std::ostringstream text;
    text << "event: " << filled<API__CallCountEvent>() << '|' << dialog("c");
    EXPECT_EQ("event: API__CallCountEvent[1]|" + dialogText("", "c"), text.str());
}

// What the common rules need to know of a class: the kind of each label
// (a label used with two kinds is not checked) and the texts that must
// not be printed.
enum class Kind { Flag, Number, Text, Object, Mixed };
using Kinds = std::map<std::string, Kind>;

// The first kind of a label is kept, since emplace does not overwrite. A different kind later
// turns it into Mixed, and it stays so because no caller passes Mixed: Flag, then Text, then Flag
// again ends as Mixed.
void note(Kinds &kinds, const std::string &label, Kind kind)
{
    auto found = kinds.emplace(label, kind).first;
    if (found->second != kind)
        found->second = Kind::Mixed;
}

// For a bool this plain function wins over the template below, which would match it just as well.
// Without it, flags would be noted as numbers and a printed 2 would pass.
void describe(const bool &, const char *label, Kinds &kinds, std::vector<std::string> &) { note(kinds, label, Kind::Flag); }
template <typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value>>
void describe(const T &, const char *label, Kinds &kinds, std::vector<std::string> &)
{
    note(kinds, label, Kind::Number);
}
// Only the labels password and chairPin mark a secret. Empty values are left out because an empty
// string is found in every text, so the search in checkCommonRules would fail for each object with
// an unset password.
void describe(const std::string &value, const char *label, Kinds &kinds, std::vector<std::string> &secrets)
{
    note(kinds, label, Kind::Text);
    if ((std::string(label) == "password" || std::string(label) == "chairPin") && !value.empty())
        secrets.push_back(value);
}
// Secrets are searched for in narrow text, so wide values are converted before they are stored.
// The operator is called with its namespace because lookup by argument would search std for a
// std::wstring, not VRQ.
void describe(const std::wstring &value, const char *label, Kinds &kinds, std::vector<std::string> &secrets)
{
    std::ostringstream narrow;
    VRQ::operator<<(narrow, value);
    describe(narrow.str(), label, kinds, secrets);
}
// Declared ahead because the two sides call each other: a class passes its list members here, and
// a list passes its items back to the overloads of their classes.
template <typename T>
void describe(const std::list<T> &list, const char *label, Kinds &kinds, std::vector<std::string> &secrets);

// The table is expanded twice. This first pass only declares an overload for each class, so the
// bodies of the second pass can describe a member whose class comes later in the table. There each
// member becomes a describe call with its own name as the label, which is the name later looked up
// for a printed line.
#define DECLARE_DESCRIBE(Class, name, members) \
    void describe(const Class &object, const char *label, Kinds &kinds, std::vector<std::string> &secrets);
VRQSOAP_SCHEMA_CLASSES(DECLARE_DESCRIBE, )
#undef DECLARE_DESCRIBE

#define DESCRIBE_MEMBER(member) describe(object.member, #member, kinds, secrets);
#define DEFINE_DESCRIBE(Class, name, members)                                                                     \
    void describe(const Class &object, const char *label, Kinds &kinds, std::vector<std::string> &secrets)        \
    {                                                                                                             \
        note(kinds, label, Kind::Object);                                                                         \
        (void)object, (void)secrets;                                                                              \
        members                                                                                                   \
    }
VRQSOAP_SCHEMA_CLASSES(DEFINE_DESCRIBE, DESCRIBE_MEMBER)
#undef DEFINE_DESCRIBE
#undef DESCRIBE_MEMBER

template <typename T>
void describe(const std::list<T> &list, const char *label, Kinds &kinds, std::vector<std::string> &secrets)
{
    // The list's own label counts as Object, so a printed "groupNameList=[ Team ]" is not held to
    // the form of a flag or a number.
    note(kinds, label, Kind::Object);
    for (const T &item : list)
        describe(item, "listMember", kinds, secrets);
    // A default item stands in for an empty list, so the labels of the item type are noted whether
    // or not the list has items.
    if (list.empty())
        describe(T(), "listMember", kinds, secrets);
}

// Splits at newlines without dropping anything: "a\nb" gives two lines, a trailing newline gives
// an empty last line, and empty text gives one empty line, so the result has at least one entry.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        // At the last line end is npos and the length becomes a huge number, which substr cuts to
        // what is left of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// Prints one object at one indent and checks its first line, its last character, the indent of
// each line, the form of known flags and numbers, and that no collected secret appears.
void checkCommonRules(const std::string &className, const VRQ::Printable &object, const Kinds &kinds,
                      const std::vector<std::string> &secrets, const std::string &indent)
{
    SCOPED_TRACE("indent \"" + indent + "\"");
    const std::string text = printed(object, indent);
    // Must stop here on empty text, since back() on the next line needs at least one character.
    ASSERT_FALSE(text.empty());
    EXPECT_NE('\n', text.back()) << text;

    const std::vector<std::string> lines = linesOf(text);
    // The lists and the group-name pair print without their class's name.
    const bool nameless = className == "API__GroupNamePair" || VRQTest::TextPattern("List_?$").foundIn(className);
    // A reverse search from position 0 can match only at the very start, so the result is 0 when
    // the text begins with the wanted header and npos otherwise. API__StringList_ and
    // API__TelvoxModeList both count as nameless and need just the bracket after the indent.
    EXPECT_EQ(0u, lines.front().rfind(indent + (nameless ? "[" : className + "["), 0)) << text;
    EXPECT_EQ(']', lines.back().back()) << text;

    static const VRQTest::TextPattern fieldLine("^ *(\\w+)=(.*)$");
    for (const std::string &line : lines) {
        // Fatal on purpose: the substr below throws when a line is shorter than the indent.
        ASSERT_EQ(0u, line.rfind(indent, 0)) << "line \"" << line << "\" of\n" << text;
        EXPECT_GT(line.size(), indent.size()) << text;
        std::vector<std::string> field;
        const std::string rest = line.substr(indent.size());
        if (!fieldLine.matches(rest, field))
            continue;
        const auto kind = kinds.find(field[1]);
        // Some printed labels are not member names, for example trustedUser for the member
        // trusted; they have no known kind and are skipped.
        if (kind == kinds.end())
            continue;
        if (kind->second == Kind::Flag) {
            EXPECT_TRUE(field[2] == "0" || field[2] == "1") << line;
        }
        if (kind->second == Kind::Number) {
            EXPECT_TRUE(VRQTest::TextPattern("-?[0-9]+").matches(field[2])) << line;
        }
    }
    // The search covers the whole text and not single fields, so a secret is found under whatever
    // label it is printed.
    for (const std::string &secret : secrets)
        EXPECT_EQ(std::string::npos, text.find(secret)) << secret << " in\n" << text;
}

template <typename T> void checkCommonRules(const char *className)
{
    // The default object covers unset fields and empty lists, the filled one covers values and
    // secrets. Kinds and secrets are collected afresh for each, so values of one object are not
    // searched for in the text of the other.
    for (const T &object : {T(), filled<T>()}) {
        Kinds kinds;
        std::vector<std::string> secrets;
        describe(object, "", kinds, secrets);
        // The second indent is not made of spaces only, so a print that pads a line with the right
        // number of spaces, instead of repeating the indent it was given, fails on that line.
        for (const char *indent : {"  ", "#  "})
            checkCommonRules(className, object, kinds, secrets, indent);
    }
}

TEST(ApiPrintTest, everyClassFollowsTheCommonRules)
{
// The braces end the trace message with its class. A fatal check inside the helper leaves only
// that helper, so the remaining classes are still checked.
#define CHECK_CLASS(Class, name, members)                                                                          \
    {                                                                                                              \
        SCOPED_TRACE(#Class);                                                                                      \
        checkCommonRules<Class>(#Class);                                                                           \
    }
    VRQSOAP_SCHEMA_CLASSES(CHECK_CLASS, )
#undef CHECK_CLASS
}

// The trace lines of the functions named `function`.
std::vector<std::string> traced(VRQTest::CaptureLogger &logger, const std::string &function)
{
    // The brackets around the name make the match exact at both ends, so a longer name that merely
    // contains it is not counted.
    return logger.linesWith("(" + function + ")");
}

TEST(ApiPrintTest, printAndCloneAreTracedOnEntryUnderTheirClassNames)
{
    const API__CallMutedEvent event = filled<API__CallMutedEvent>();
    std::string quietText;
    std::string quietCloneText;
    {
        // With the level at ERROR nothing may be logged. The two texts taken here are the
        // reference for the traced run below, and the block ends this capture before the next one
        // starts.
        VRQTest::ScopedCapture capture("ERROR");
        quietText = printed(event);
        std::unique_ptr<API__Event> clone(event.clone());
        quietCloneText = printed(*clone);
        EXPECT_TRUE(capture.logger().lines().empty());
    }

    VRQTest::ScopedCapture capture("ENTRY");
    EXPECT_EQ(quietText, printed(event));
    // The clone is made through the base reference, and the trace must still name the derived
    // class. The caller owns the result, hence the unique_ptr.
    std::unique_ptr<API__Event> clone(static_cast<const API__Event &>(event).clone());
    EXPECT_EQ(quietCloneText, printed(*clone));

    // The first line must come from the event's own print, entered before the prints of its base
    // and nested objects.
    const std::vector<std::string> lines = capture.logger().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::string::npos, lines.front().find("(VRQClientAPI::API__CallMutedEvent::print) ")) << lines.front();
    const auto prints = traced(capture.logger(), "VRQClientAPI::API__CallMutedEvent::print");
    // Two objects are printed, the event and its clone, and each print logs an entry and a return,
    // which makes four lines. The second is the return of the first print. The base print runs
    // once inside each, so it also has four.
    ASSERT_EQ(4u, prints.size());
    EXPECT_NE(std::string::npos, prints[1].find("<ret Time:")) << prints[1];
    EXPECT_EQ(4u, traced(capture.logger(), "VRQClientAPI::API__CallEventBase::print").size());
    EXPECT_FALSE(traced(capture.logger(), "VRQClientAPI::API__DialogId::print").empty());

    const auto clones = traced(capture.logger(), "VRQClientAPI::API__CallMutedEvent::clone");
    // One call gives two lines: the entry, without a time, and then the return with it.
    ASSERT_EQ(2u, clones.size());
    EXPECT_EQ(std::string::npos, clones[0].find("<ret Time:")) << clones[0];
    EXPECT_NE(std::string::npos, clones[1].find("<ret Time:")) << clones[1];
}

} // namespace
