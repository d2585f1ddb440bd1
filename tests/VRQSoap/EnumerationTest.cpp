// Enumerations and booleans travel as the names of their values; a number
// without a name travels as its decimal text, and any 32-bit number is kept.

#include "SoapTestSupport.h"

#include "VRQSoap/ClientApiTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VRQClientAPI;
using VRQSoapTest::Context;
using VRQSoapTest::element;

namespace {

using EnumReader = int *(*)(struct soap *, const char *, int *, const char *);
using EnumWriter = int (*)(struct soap *, const char *, int, const int *, const char *);

// The result of reading `text` into a value that held 5.
struct ReadResult
{
    int error;
    int value;
};

ReadResult readEnum(EnumReader in, const char *type, const std::string &text)
{
    Context reader;
    int value = 5;
    const int error = reader.read(element(type, text), [&](struct soap *soap) {
        return in(soap, "v", &value, type) != nullptr;
    });
    return {error, value};
}

std::string writeEnum(EnumWriter out, const char *type, int value)
{
    Context writer;
    const std::string xml = writer.write([&](struct soap *soap) { return out(soap, "v", -1, &value, type); });
    const std::size_t start = xml.find('>', xml.find("<v")) + 1;
    return xml.substr(start, xml.rfind("</") - start);
}

TEST(EnumerationTest, readsANameOrAnyIntegerAndRefusesAnythingElse)
{
    struct Case
    {
        EnumReader in;
        const char *type;
        const char *text;
        int error;
        int value;
    };
    const Case cases[] = {
        {soap_in_API__ASUState, "API:ASUState", "ASUNoDiskSpace", SOAP_OK, 9},
        {soap_in_API__ASUState, "API:ASUState", "10", SOAP_OK, 10},
        {soap_in_API__ASUState, "API:ASUState", "-1", SOAP_OK, -1},
        {soap_in_API__ASUState, "API:ASUState", "", SOAP_OK, 0},
        {soap_in_API__ASUState, "API:ASUState", "asuidle", SOAP_TYPE, 5},
        {soap_in_API__ASUState, "API:ASUState", "API:ASUIdle", SOAP_TYPE, 5},
        {soap_in_API__ASUState, "API:ASUState", "1x", SOAP_TYPE, 5},
        {soap_in_API__ASUState, "API:ASUState", "4294967296", SOAP_TYPE, 5},
        {soap_in_API__PacketTime, "API:PacketTime", "PT60ms", SOAP_OK, 4},
        {soap_in_API__PacketTime, "API:PacketTime", "4", SOAP_OK, 4},
        {soap_in_API__PacketTime, "API:PacketTime", "PT50ms", SOAP_TYPE, 5},
        {soap_in_API__OutgoingCallFailedReason, "API:OutgoingCallFailedReason", "OCFR-AuthInvalid", SOAP_OK, 6},
        {soap_in_API__OutgoingCallFailedReason, "API:OutgoingCallFailedReason", "OCFRAuthInvalid", SOAP_TYPE, 5},
        {soap_in_API__OutgoingCallFailedReason, "API:OutgoingCallFailedReason", "OCFR_AuthInvalid", SOAP_TYPE, 5},
        {soap_in_API__ImStatus, "API:ImStatus", "IMSUnkown", SOAP_OK, 0},
        {soap_in_API__ImStatus, "API:ImStatus", "IMSUnknown", SOAP_TYPE, 5},
        {soap_in_API__LoginPhase, "API:LoginPhase", "LPProvisionning", SOAP_OK, 3},
        {soap_in_API__LoginPhase, "API:LoginPhase", "LPProvisioning", SOAP_TYPE, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " \"" + c.text + "\"");
        const ReadResult result = readEnum(c.in, c.type, c.text);
        EXPECT_EQ(c.error, result.error);
        if (c.error == SOAP_OK) {
            EXPECT_EQ(c.value, result.value);
        }
    }
}

TEST(EnumerationTest, writesTheNameOfANumberOrItsDecimalText)
{
    struct Case
    {
        EnumWriter out;
        EnumReader in;
        const char *type;
        int value;
        const char *text;
    };
    const Case cases[] = {
        {soap_out_API__ASUState, soap_in_API__ASUState, "API:ASUState", ASUNoDiskSpace, "ASUNoDiskSpace"},
        {soap_out_API__ASUState, soap_in_API__ASUState, "API:ASUState", 10, "10"},
        {soap_out_API__ASUState, soap_in_API__ASUState, "API:ASUState", -1, "-1"},
        {soap_out_API__TelvoxMode, soap_in_API__TelvoxMode, "API:TelvoxMode", 42, "42"},
        {soap_out_API__OutgoingCallFailedReason, soap_in_API__OutgoingCallFailedReason, "API:OutgoingCallFailedReason",
         OCFR_AuthInvalid, "OCFR-AuthInvalid"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, writeEnum(c.out, c.type, c.value));
        const ReadResult back = readEnum(c.in, c.type, c.text);
        EXPECT_EQ(SOAP_OK, back.error);
        EXPECT_EQ(c.value, back.value);
    }
}

TEST(EnumerationTest, booleansReadTheirNamesAndAnyIntegerAndAreWrittenAsNames)
{
    struct Case
    {
        const char *text;
        int error;
        bool value;
    };
    const Case cases[] = {
        {"true", SOAP_OK, true},   {"false", SOAP_OK, false},  {"1", SOAP_OK, true},       {"2", SOAP_OK, true},
        {"-7", SOAP_OK, true},     {"0", SOAP_OK, false},      {"", SOAP_OK, false},       {"TRUE", SOAP_TYPE, true},
        {"True", SOAP_TYPE, true}, {"yes", SOAP_TYPE, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Context reader;
        bool value = true;
        EXPECT_EQ(c.error, reader.read(element("xsd:boolean", c.text), [&](struct soap *soap) {
            return soap_in_xsd__boolean(soap, "v", &value, "xsd:boolean") != nullptr;
        }));
        EXPECT_EQ(c.value, value);
    }
    Context context;
    EXPECT_STREQ("true", soap_xsd__boolean2s(context.get(), true));
    EXPECT_STREQ("false", soap_xsd__boolean2s(context.get(), false));
    EXPECT_STREQ("true", soap_plainBoolean2s(context.get(), true));
}

// Every value of every enumeration, by number and wire name.
struct EnumTable
{
    const char *type;
    std::vector<std::string> names;
    const char *(*toText)(struct soap *, int);
    int (*fromText)(struct soap *, const char *, int *);
};

#define ENUM(Name, ...) EnumTable{"API:" #Name, {__VA_ARGS__}, soap_API__##Name##2s, soap_s2API__##Name}
const EnumTable kEnumerations[] = {
    ENUM(ASUState, "ASUIdle", "ASUComparing", "ASUChecking", "ASUCheckFailed", "ASUUpdatesAvailable", "ASUUpToDate", "ASUDownloading", "ASUDownloadFailed", "ASUDownloadSuccess", "ASUNoDiskSpace"),
    ENUM(PluginDisplayContext, "PDUserPreferences", "PDAddContact"),
    ENUM(VideoConfig, "VCNoVideo", "VCVideoVeryLowBW", "VCVideoLowBW", "VCVideoMediumBW", "VCVideoHighBW", "VCVideoCustom"),
    ENUM(PacketTime, "PT10ms", "PT20ms", "PT30ms", "PT40ms", "PT60ms"),
    ENUM(ConnectionSpeed, "CSLowBandwidth", "CSMediumBandwidth", "CSHighBandwidth"),
    ENUM(TelvoxMode, "Standard", "Duoline", "MobileDuoline", "PBXTelvox", "VoIPMobile", "VoIPFixed", "RaroDO"),
    ENUM(MostRecentEventType, "MostRecentCallers", "MostRecentCallees", "MostRecentCollabs"),
    ENUM(FieldSpec, "FSAllFields", "FSNickName", "FSName", "FSFirstName", "FSLastName", "FSPhoneNumber", "FSSIPAddress"),
    ENUM(GroupSpec, "GSAllGroups", "GSFriends", "GSNoGroup", "GSUserGroup"),
    ENUM(ImStatus, "IMSUnkown", "IMSOpen", "IMSClosed"),
    ENUM(PresenceState, "PSUnknown", "PSUnavailable", "PSConnected", "PSActive", "PSCannotFindUser", "PSForbidden", "PSPending", "PSCantDetermine"),
    ENUM(AccessLevel, "FullAccess", "HandsFreeDisabled", "RestrictedAccess", "NumAccessLevels"),
    ENUM(LoginStatus, "LSStarting", "LSSuccess", "LSFailure", "LSChallenged"),
    ENUM(LoginPhase, "LPPrePing", "LPPing", "LPRegister", "LPProvisionning", "LPProvisionningNoLogout", "LPAddressBook", "LPPresence", "LPInvite", "LPMessage", "LPSubscribe", "LPUnregister", "LPPublish", "LPUnregisterStarted", "LPUnregisterComplete", "LPPhaseUnset"),
    ENUM(LogoutReason, "LRTimeout", "LRManual", "LRInvalidIP", "LRAlreadyDisconnected", "LRQuitting", "LRForcedLogout", "LRForcedLogoutOnError", "LRIPChanged"),
    ENUM(CollabDoneCode, "CDCStopped", "CDCFailed", "CDCTimedout", "CDCCancelled", "CDCCancelledBySender", "CDCCancelledByReceiver", "CDCRejected", "CDCFailedDnd", "CDCFailedAuth", "CDCUnsupportedMedia", "CDCNotSupported", "CDCCompleted"),
    ENUM(CollabType, "CTUnknown", "CTFileSharing", "CTClipboardSharing", "CTWhiteBoard", "CTWebPush", "CTCollabSession", "CTAppSharing"),
    ENUM(VideoStatus, "VSRemoteBegins", "VSRemoteEnded", "VSLocalRequested", "VSLocalBegins", "VSLocalEnded", "VSDeclined", "VSTimeOut"),
    ENUM(VideoWindowSize, "VWSEmbedded", "VWSExternal1x", "VWSExternal2x", "VWSExternal4x"),
    ENUM(VideoDirections, "VDDisabled", "VDSendOnly", "VDReceiveOnly", "VDSendReceive"),
    ENUM(ActivationError, "AEOutgoingCall", "AEActivatingCall", "AEAudioInUse", "AEAudioConfigRunning"),
    ENUM(OutgoingCallFailedReason, "OCFRTimeout", "OCFRReject", "OCFRUserNotFound", "OCFRInvalidDomain", "OCFRUserUnavailable", "OCFRAuthError", "OCFR-AuthInvalid", "OCFRUserBusy", "OCFRBye", "OCFRServerInternalError", "OCFRServiceUnavailable", "OCFRError", "OCFRCallParkError", "OCFRRegisterError", "OCFRForbidden", "OCFRBusyEverywhere", "OCFRRedirectError", "OCFRRedirectedToNonSipUrl", "OCFRNotAcceptableHere", "OCFRUnsupportedMediaType"),
    ENUM(NewCallError, "NCEConverged", "NCEOutgoingCall", "NCEActiveCall"),
    ENUM(ResultCode, "RCOK", "RCUserUnavailable", "RCBusyHere", "RCUserUnknown", "RCTimeout", "RCError", "RCNotConfirmed", "RCChallenged", "RCServiceUnavailable", "RCWebPushServiceUnavailable", "RCRegisterError", "RCRedirectError", "RCRedirectedToNonSipUrl"),
    ENUM(HangupReason, "HURTimeout", "HURCancel", "HURLocalCancel", "HURBye", "HURLocalBye", "HURLocalDeclined", "HURIgnored", "HURMediaError", "HURRetrieved", "HURTransferred"),
    ENUM(HoldType, "HTLocal", "HTRemote", "HTParked", "HTParkedonHold"),
    ENUM(AudioQuality, "AQHighQuality", "AQLowQuality", "AQCurrentQuality"),
};
#undef ENUM

TEST(EnumerationTest, everyValueHasItsNumberAndItsWireName)
{
    for (const EnumTable &table : kEnumerations) {
        SCOPED_TRACE(table.type);
        Context context;
        const int count = static_cast<int>(table.names.size());
        for (int number = 0; number < count; ++number) {
            EXPECT_EQ(table.names[number], table.toText(context.get(), number));
            int value = -5;
            EXPECT_EQ(SOAP_OK, table.fromText(context.get(), table.names[number].c_str(), &value));
            EXPECT_EQ(number, value) << table.names[number];
        }
        EXPECT_EQ(std::to_string(count), table.toText(context.get(), count));
    }
}

} // namespace
