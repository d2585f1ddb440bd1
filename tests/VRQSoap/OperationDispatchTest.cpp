// All 102 operations through the dispatcher: each request reaches its
// remote method with its parameters in order, or with their defaults when it
// carries none, and is answered with its response element.

#include "MemoryConnection.h"
#include "RecordingRemoteMethods.h"
#include "SchemaValues.h"
#include "SoapTestSupport.h"

#include "VRQSoap/ClientApiTypes.h"
#include "Misc/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace VRQClientAPI;
using VRQSoapTest::filled;

namespace OperationDispatch {

// One parameter: its element with a value unlike its default, the text the
// recording shows for that value, and the text for the parameter left out.
struct Parameter
{
    std::string element;
    std::string given;
    std::string absent;
};

struct Operation
{
    const char *name;
    std::vector<Parameter> parameters;
};

int counter = 0; // makes every value of the table its own

// A class-typed parameter, filled and written by the schema's own writer.
template <typename T> std::string written(const T &value, const char *name)
{
    VRQSoapTest::Context context;
    const std::string xml = context.write([&](struct soap *soap) {
        value.soap_serialize(soap);
        return value.soap_put(soap, name, nullptr);
    });
    // Past the XML declaration the writer may put first.
    const std::size_t start = xml.find('<' + std::string(name));
    return start == std::string::npos ? xml : xml.substr(start);
}

template <typename T> Parameter pointer(const char *name)
{
    const T value = filled<T>();
    return {written(value, name), VRQSoapTest::printed(value), "null"};
}

template <typename T> Parameter embedded(const char *name)
{
    const T value = filled<T>();
    return {written(value, name), VRQSoapTest::printed(value), VRQSoapTest::printed(T())};
}

std::string simple(const char *name, const std::string &text)
{
    return '<' + std::string(name) + '>' + text + "</" + name + '>';
}

// Flags alternate so that two flags that change places show.
Parameter flag(const char *name)
{
    const bool value = ++counter % 2 != 0;
    return {simple(name, value ? "true" : "false"), value ? "true" : "false", "false"};
}

Parameter integer(const char *name)
{
    const std::string value = std::to_string(-100 - ++counter);
    return {simple(name, value), value, "0"};
}

Parameter unsignedInt(const char *name)
{
    const std::string value = std::to_string(4000000000u + static_cast<unsigned>(++counter));
    return {simple(name, value), value, "0"};
}

Parameter unsignedLong(const char *name)
{
    const std::string value = std::to_string(18000000000000000000ull + static_cast<unsigned>(++counter));
    return {simple(name, value), value, "0"};
}

Parameter text(const char *name)
{
    const std::string value = std::string(name) + " \xC3\xA9 " + std::to_string(++counter);
    return {simple(name, value), value, ""};
}

Parameter enumeration(const char *name, const char *valueName, int number)
{
    return {simple(name, valueName), std::to_string(number), "0"};
}

const std::vector<Operation> &operations()
{
    static const std::vector<Operation> table = {
        {"GetNextEvent", {}},
        {"RetrieveMeetMeInfo", {}},
        {"NewCall", {pointer<API__NewCallParams>("newCallParams")}},
        {"Answer", {pointer<API__DialogId>("dialogId"), flag("video"), text("customHeader")}},
        {"Hangup", {pointer<API__DialogId>("dialogId")}},
        {"Decline", {pointer<API__DialogId>("dialogId"), text("reason")}},
        {"Ignore", {pointer<API__DialogId>("dialogId"), flag("everywhere")}},
        {"Mute", {pointer<API__DialogId>("dialogId"), flag("mute")}},
        {"Hold", {pointer<API__DialogId>("dialogId")}},
        {"Redirect", {pointer<API__DialogId>("dialogId"), text("target")}},
        {"Activate", {pointer<API__DialogId>("dialogId"), enumeration("quality", "AQLowQuality", 1)}},
        {"SendDTMFTone", {pointer<API__DialogId>("dialogId"), integer("tone")}},
        {"CompleteTransfer", {pointer<API__DialogId>("dialogId"), flag("accept"), unsignedInt("transferID")}},
        {"Transfer", {pointer<API__DialogId>("dialogId"), text("destination"), flag("toVoicemail")}},
        {"StartConference", {pointer<API__ConferenceParams>("conferenceParams")}},
        {"SetVideoWindows", {pointer<API__DialogId>("dialogId"), pointer<API__VideoWindows>("videoWindows")}},
        {"ShowVideoPreview", {pointer<API__DialogId>("dialogId"), flag("showPreview")}},
        {"SetVideoWindowSize",
         {pointer<API__DialogId>("dialogId"), enumeration("videoWindowSize", "VWSExternal1x", 1)}},
        {"ActivateVideoTransmission", {pointer<API__DialogId>("dialogId"), flag("sendVideo")}},
        {"SendIM", {text("contact"), text("message")}},
        {"ActivateIM", {text("contact")}},
        {"SendWebPush", {text("contact"), text("url")}},
        {"StartCollab", {text("contact")}},
        {"StopCollab", {pointer<API__DialogId>("dialogId")}},
        {"AcceptCollab", {pointer<API__DialogId>("dialogId")}},
        {"RejectCollab", {pointer<API__DialogId>("dialogId")}},
        {"StartCollabTask",
         {pointer<API__DialogId>("dialogId"), enumeration("type", "CTFileSharing", 1), text("data")}},
        {"StopCollabTask",
         {pointer<API__DialogId>("dialogId"), enumeration("type", "CTFileSharing", 1), flag("cancelOutgoing"),
          unsignedLong("taskId")}},
        {"ActivateCollabSession", {text("contact"), enumeration("type", "CTFileSharing", 1)}},
        {"GetMWIStatus", {}},
        {"RetrieveVoiceMailPrefs", {}},
        {"Login", {flag("autoSignInOverride")}},
        {"Logout", {}},
        {"GetLoginStatus", {}},
        {"RetrieveServicePackage", {}},
        {"RequestPresenceReports", {}},
        {"SetSelfPresence", {enumeration("presenceState", "PSUnavailable", 1), text("presenceNote")}},
        {"RetrieveAddressBook", {}},
        {"SearchGlobalAddressBook", {pointer<API__FieldFilter>("fieldFilter")}},
        {"ModifyContacts",
         {pointer<API__ContactList>("added"), pointer<API__StringList_>("removed"),
          pointer<API__NickNameContactPairList>("modified")}},
        {"ModifyGroups",
         {pointer<API__StringList_>("added"), pointer<API__StringList_>("removed"),
          pointer<API__GroupNamePairList>("renamed")}},
        {"EnableFriendsPresenceSubscription", {flag("enabled")}},
        {"RetrievePresenceSubscriptionList", {}},
        {"ModifyPresenceSubscriptionList", {pointer<API__StringList_>("sipAddresses")}},
        {"RetrieveCallLogs", {}},
        {"RetrieveMostRecentLists", {integer("maxListEntries")}},
        {"RetrieveUserPrefs", {}},
        {"RetrievePresencePrefs", {}},
        {"SetUsername", {text("username")}},
        {"SetPassword", {text("password")}},
        {"SetAutoSignIn", {flag("rememberPassword"), flag("autoSignIn")}},
        {"RetrieveConnectionPrefs", {}},
        {"SetConnectionSpeed", {enumeration("connectionSpeed", "CSMediumBandwidth", 1)}},
        {"SetSelectedCodecs", {text("selectedCodecs")}},
        {"SetPacketTime", {enumeration("packetTime", "PT20ms", 1)}},
        {"Retrievek700xPrefs", {}},
        {"SetUseTelephone", {flag("useTelephone")}},
        {"SetDuolineMode", {flag("setConverged")}},
        {"SetTelvoxMode", {enumeration("mode", "Duoline", 1)}},
        {"RetrieveVideoPrefs", {}},
        {"SetVideoPrefs",
         {enumeration("videoConfig", "VCVideoVeryLowBW", 1), flag("receiveOnly"), flag("autoTransmit")}},
        {"RetrieveNetworkPrefs", {}},
        {"SetNetworkPrefs",
         {text("proxyAddress"), integer("proxyPort"), text("domain"), integer("firewallPingInterval")}},
        {"RetrieveMSOfficePrefs", {}},
        {"SetMSOfficePrefs",
         {flag("quintarsEnabled"), flag("outlookPluginEnabled"), flag("directoryIsHide"), flag("autoLaunchEnabled")}},
        {"GetDndStatus", {}},
        {"SetDoNotDisturb", {flag("dnd")}},
        {"EnableSessionWindow", {flag("forCall"), flag("forIM"), flag("forCollab")}},
        {"ShowMainWindow", {flag("show")}},
        {"SetPluginRunningState", {flag("state")}},
        {"DisplayPreferencesWindow", {}},
        {"DisplayAbout", {}},
        {"DisplayEditGroups", {}},
        {"DisplayPresenceWatchers", {}},
        {"DisplayPickupWindow", {}},
        {"DisplayMissedCalls", {}},
        {"DisplayNewNotes", {}},
        {"DisplayManageNotes", {}},
        {"DisplayIncomingCalls", {}},
        {"DisplayOutgoingCalls", {}},
        {"DisplayMyFriends", {}},
        {"RetrieveLocationList", {}},
        {"GetActiveLocation", {}},
        {"SetActiveLocation", {unsignedInt("activeLocationId")}},
        {"ExitProcess", {}},
        {"SetMainAppWindow", {pointer<API__WindowWrapper>("appWindow")}},
        {"DisplayPortivo", {text("browser")}},
        {"DisplayHelp", {}},
        {"DisplayRoutes", {text("browser")}},
        {"RetrieveConvergence", {}},
        {"RetrieveTelvoxMode", {}},
        {"RetrieveTelvoxModesAvailable", {}},
        {"ClickToCall", {text("contact")}},
        {"RetrieveASUState", {}},
        {"CheckForASUUpdate", {}},
        {"DownloadASUUpdate", {flag("confirmed"), flag("stopChecking")}},
        {"RegisterIMPlugin", {text("networkLabel"), text("networkId")}},
        {"SetPresence", {embedded<API__PresenceStatusInfo>("presenceInfo"), embedded<API__Contact>("contact")}},
        {"ReceivedIM", {embedded<API__Contact>("from"), text("message")}},
        {"RetrieveParkedCallWithID", {text("callID")}},
        {"HostMeetmeConference", {}},
        {"RetrieveUserInfo", {}},
    };
    return table;
}

std::string request(const Operation &operation, bool withParameters)
{
    std::string body = "<API:" + std::string(operation.name) + '>';
    if (withParameters)
        for (const Parameter &parameter : operation.parameters)
            body += parameter.element;
    return VRQSoapTest::httpPost(VRQSoapTest::envelope(body + "</API:" + operation.name + '>'));
}

class Operations : public ::testing::Test
{
protected:

    // Serves the request; expects one call of the operation with `arguments`
    // and the answer named `response`.
    void expectServed(const Operation &operation, bool withParameters, const std::vector<std::string> &arguments,
                      const std::string &response)
    {
        VRQ::Misc::Runtime run; // each operation is recorded by remote methods of its own
        VRQSoapTest::MemoryConnection connection;
        if (std::string(operation.name) == "GetNextEvent")
            VRQSoapTest::RemoteMethods::instance().queueEvent(std::make_unique<API__NewCallEvent>());
        EXPECT_EQ(SOAP_OK, connection.serve(request(operation, withParameters))) << connection.response();
        const auto &calls = VRQSoapTest::RemoteMethods::instance().calls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(operation.name, calls[0].operation);
        EXPECT_EQ(arguments, calls[0].arguments);
        EXPECT_NE(std::string::npos, connection.response().find("<API:" + response)) << connection.response();
        EXPECT_EQ(std::string::npos, connection.response().find("Fault")) << connection.response();
    }

    void expectEveryOperationServed(bool withParameters)
    {
        for (const Operation &operation : operations()) {
            SCOPED_TRACE(operation.name);
            std::vector<std::string> arguments;
            for (const Parameter &parameter : operation.parameters)
                arguments.push_back(withParameters ? parameter.given : parameter.absent);
            const bool event = std::string(operation.name) == "GetNextEvent";
            expectServed(operation, withParameters, arguments, event ? "GetNextEventResponse" : "NoOutputResponse");
        }
    }
};

TEST_F(Operations, EveryOperationHasARowInDispatchOrder)
{
    ASSERT_EQ(102u, operations().size());
    EXPECT_STREQ("GetNextEvent", operations().front().name);
    EXPECT_STREQ("RetrieveUserInfo", operations().back().name);
}

TEST_F(Operations, EachReachesItsRemoteMethodWithItsParametersInOrder) { expectEveryOperationServed(true); }

TEST_F(Operations, EachWithoutParametersReachesItWithDefaultsAndNullPointers) { expectEveryOperationServed(false); }

TEST_F(Operations, TheEventAnswerCarriesTheQueuedEventsOwnType)
{
    VRQSoapTest::MemoryConnection connection;
    auto event = std::make_unique<API__CollabTaskDoneEvent>();
    event->doneCode = 11;
    event->taskId = 9;
    VRQSoapTest::RemoteMethods::instance().queueEvent(std::move(event));
    ASSERT_EQ(SOAP_OK, connection.serve(request(operations().front(), false)));
    const std::string &response = connection.response();
    EXPECT_NE(std::string::npos, response.find("<event xsi:type=\"API:CollabTaskDoneEvent\"")) << response;
    EXPECT_NE(std::string::npos, response.find("<doneCode xsi:type=\"API:CollabDoneCode\">CDCCompleted</doneCode>"))
        << response;
}

TEST_F(Operations, TheEventRequestWithoutAnEventIsAFault)
{
    VRQSoapTest::MemoryConnection connection;
    EXPECT_NE(SOAP_OK, connection.serve(request(operations().front(), false)));
    EXPECT_NE(std::string::npos, connection.response().find("Event stream lost")) << connection.response();
    EXPECT_EQ(std::string::npos, connection.response().find("GetNextEventResponse"));
}

} // namespace OperationDispatch
