// The wire form of the responses, events, values and requests that a peer
// sees, compared as canonical XML with what the writers produce.

#include "SoapTestSupport.h"

#include "VRQSoap/ClientApiTypes.h"
#include "support/TextPattern.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace VRQClientAPI;
using VRQSoapTest::Context;
using VRQSoapTest::canonical;

namespace {

// An expected document written readably: the indentation between elements
// goes, and the root gets the namespace declarations that the first element
// of a message carries.
std::string golden(const std::string &text)
{
    std::string compact = VRQTest::TextPattern(">\\s+<").replacedIn(text, "><");
    compact = VRQTest::TextPattern("^\\s+|\\s+$").replacedIn(compact, "");
    compact.insert(compact.find_first_of(" />", 1), VRQSoapTest::namespaceDeclarations());
    return canonical(compact);
}

// What `put` writes after the marking pass `mark`, in canonical form.
std::string written(const std::function<void(struct soap *)> &mark, const std::function<int(struct soap *)> &put)
{
    Context context;
    const std::string xml = context.write([&](struct soap *soap) {
        mark(soap);
        return put(soap);
    });
    EXPECT_FALSE(xml.empty()) << "the writer failed";
    return canonical(xml);
}

template <typename T> std::string writtenObject(const T &object, const char *tag)
{
    return written([&](struct soap *soap) { object.soap_serialize(soap); },
                   [&](struct soap *soap) { return object.soap_put(soap, tag, nullptr); });
}

template <typename T> T defaulted()
{
    Context context;
    T object;
    object.soap_default(context.get());
    return object;
}

TEST(WireGoldenTest, anEventGoesOutUnderItsOwnTypeInTheEventResponse)
{
    Context context;
    API__NewCallEvent event = defaulted<API__NewCallEvent>();
    event.stateName = "ringing";
    API__GetNextEventResponse response;
    soap_default_API__GetNextEventResponse(context.get(), &response);
    response.event = &event;

    EXPECT_EQ(golden(R"(
<API:GetNextEventResponse>
    <event xsi:type="API:NewCallEvent">
        <dialogId xsi:type="API:DialogId">
            <callId xsi:type="xsd:string"></callId>
            <fromTag xsi:type="xsd:string"></fromTag>
            <toTag xsi:type="xsd:string"></toTag>
            <lastCseq xsi:type="xsd:int">0</lastCseq>
            <sipAddress xsi:type="xsd:string"></sipAddress>
            <fromAddress xsi:type="xsd:string"></fromAddress>
            <from xsi:type="xsd:string"></from>
            <sipContact xsi:type="xsd:string"></sipContact>
        </dialogId>
        <remotePartyInfo xsi:type="API:RemotePartyInfo">
            <partyId xsi:type="xsd:string"></partyId>
            <redirected xsi:type="xsd:boolean">false</redirected>
            <displayName xsi:type="xsd:string"></displayName>
            <pictureUrl xsi:type="xsd:string"></pictureUrl>
            <sipAddress xsi:type="xsd:string"></sipAddress>
            <userInfo xsi:type="xsd:string"></userInfo>
        </remotePartyInfo>
        <stateName xsi:type="xsd:string">ringing</stateName>
        <sipMessage xsi:type="xsd:string"></sipMessage>
        <callDetails xsi:type="API:CallDetails">
            <incoming xsi:type="xsd:boolean">false</incoming>
            <voiceMail xsi:type="xsd:boolean">false</voiceMail>
            <isParked xsi:type="xsd:boolean">false</isParked>
            <subject xsi:type="xsd:string"></subject>
            <alertInfo xsi:type="xsd:string"></alertInfo>
            <remoteVideo xsi:type="xsd:boolean">false</remoteVideo>
            <autoRetrieved xsi:type="xsd:boolean">false</autoRetrieved>
            <relatedCall xsi:type="API:DialogId">
                <callId xsi:type="xsd:string"></callId>
                <fromTag xsi:type="xsd:string"></fromTag>
                <toTag xsi:type="xsd:string"></toTag>
                <lastCseq xsi:type="xsd:int">0</lastCseq>
                <sipAddress xsi:type="xsd:string"></sipAddress>
                <fromAddress xsi:type="xsd:string"></fromAddress>
                <from xsi:type="xsd:string"></from>
                <sipContact xsi:type="xsd:string"></sipContact>
            </relatedCall>
        </callDetails>
    </event>
</API:GetNextEventResponse>)"),
              written([&](struct soap *soap) { soap_serialize_API__GetNextEventResponse(soap, &response); },
                      [&](struct soap *soap) {
                          return soap_put_API__GetNextEventResponse(soap, &response, "API:GetNextEventResponse", "");
                      }));
}

TEST(WireGoldenTest, conferenceParametersFollowTheNewCallParametersTheyExtend)
{
    EXPECT_EQ(golden(R"(
<conferenceParams xsi:type="API:ConferenceParams">
    <contact xsi:type="xsd:string"></contact>
    <subject xsi:type="xsd:string"></subject>
    <video xsi:type="xsd:boolean">false</video>
    <quality xsi:type="API:AudioQuality">AQHighQuality</quality>
    <autohold xsi:type="xsd:boolean">false</autohold>
    <voiceMail xsi:type="xsd:boolean">false</voiceMail>
    <relatedCall xsi:type="API:DialogId">
        <callId xsi:type="xsd:string"></callId>
        <fromTag xsi:type="xsd:string"></fromTag>
        <toTag xsi:type="xsd:string"></toTag>
        <lastCseq xsi:type="xsd:int">0</lastCseq>
        <sipAddress xsi:type="xsd:string"></sipAddress>
        <fromAddress xsi:type="xsd:string"></fromAddress>
        <from xsi:type="xsd:string"></from>
        <sipContact xsi:type="xsd:string"></sipContact>
    </relatedCall>
    <automatedDTMF xsi:type="xsd:string"></automatedDTMF>
    <transferAllActiveCalls xsi:type="xsd:boolean">false</transferAllActiveCalls>
    <participants xsi:type="API:DialogIdList"></participants>
    <ctFlag xsi:type="xsd:boolean">false</ctFlag>
</conferenceParams>
)"),
              writtenObject(defaulted<API__ConferenceParams>(), "conferenceParams"));
}

TEST(WireGoldenTest, aServicePackageWritesEveryRecordWholeWhateverItsFlags)
{
    EXPECT_EQ(golden(R"(
<servicePackage xsi:type="API:ServicePackageEvent">
    <haveVoiceMail xsi:type="xsd:boolean">false</haveVoiceMail>
    <haveAdHoc xsi:type="xsd:boolean">false</haveAdHoc>
    <adHocParams xsi:type="API:AdhocParams">
        <maxPorts xsi:type="xsd:int">0</maxPorts>
    </adHocParams>
    <havePresence xsi:type="xsd:boolean">false</havePresence>
    <presenceParams xsi:type="API:PresenceParams">
        <autoPresence xsi:type="xsd:boolean">false</autoPresence>
        <autoPresenceOTP xsi:type="xsd:boolean">false</autoPresenceOTP>
        <enhancedAuthorizationNotSet xsi:type="xsd:boolean">false</enhancedAuthorizationNotSet>
        <enhancedAuthorization xsi:type="xsd:boolean">false</enhancedAuthorization>
        <autoPresenceInactiveTimer xsi:type="xsd:int">0</autoPresenceInactiveTimer>
        <buddiesPerClient xsi:type="xsd:int">0</buddiesPerClient>
        <buddiesPerUser xsi:type="xsd:int">0</buddiesPerUser>
    </presenceParams>
    <presencePrefs xsi:type="API:PresenceParams">
        <autoPresence xsi:type="xsd:boolean">false</autoPresence>
        <autoPresenceOTP xsi:type="xsd:boolean">false</autoPresenceOTP>
        <enhancedAuthorizationNotSet xsi:type="xsd:boolean">false</enhancedAuthorizationNotSet>
        <enhancedAuthorization xsi:type="xsd:boolean">false</enhancedAuthorization>
        <autoPresenceInactiveTimer xsi:type="xsd:int">0</autoPresenceInactiveTimer>
        <buddiesPerClient xsi:type="xsd:int">0</buddiesPerClient>
        <buddiesPerUser xsi:type="xsd:int">0</buddiesPerUser>
    </presencePrefs>
    <simRingParams xsi:type="API:SimRingParams">
        <simRingMode xsi:type="xsd:boolean">false</simRingMode>
        <convergedMode xsi:type="xsd:boolean">false</convergedMode>
        <enabled xsi:type="xsd:boolean">false</enabled>
    </simRingParams>
    <haveVideo xsi:type="xsd:boolean">false</haveVideo>
    <videoParams xsi:type="API:VideoParams">
        <videoUseH263Codec xsi:type="xsd:boolean">false</videoUseH263Codec>
    </videoParams>
    <haveAdvScreening xsi:type="xsd:boolean">false</haveAdvScreening>
    <haveQoS xsi:type="xsd:boolean">false</haveQoS>
    <qosParams xsi:type="API:QoSParams">
        <qosSig xsi:type="xsd:int">0</qosSig>
        <qosAudio xsi:type="xsd:int">0</qosAudio>
        <qosVideo xsi:type="xsd:int">0</qosVideo>
        <qos8021p xsi:type="xsd:int">0</qos8021p>
    </qosParams>
    <haveAccessRestrict xsi:type="xsd:boolean">false</haveAccessRestrict>
    <accessRestrictParams xsi:type="API:AccessRestrictParams">
        <accessLevel xsi:type="API:AccessLevel">FullAccess</accessLevel>
    </accessRestrictParams>
    <haveAddressBook xsi:type="xsd:boolean">false</haveAddressBook>
    <addrBookParams xsi:type="API:AddrBookParams">
        <maxEntries xsi:type="xsd:int">0</maxEntries>
    </addrBookParams>
    <haveCallPark xsi:type="xsd:boolean">false</haveCallPark>
    <callParkParams xsi:type="API:CallParkParams">
        <autoRetrieveParkedCalls xsi:type="xsd:boolean">false</autoRetrieveParkedCalls>
        <autoRetrieveTimer xsi:type="xsd:int">0</autoRetrieveTimer>
    </callParkParams>
    <haveAssistantSupport xsi:type="xsd:boolean">false</haveAssistantSupport>
    <haveAssistantConsole xsi:type="xsd:boolean">false</haveAssistantConsole>
    <haveChat xsi:type="xsd:boolean">false</haveChat>
    <haveCallPickup xsi:type="xsd:boolean">false</haveCallPickup>
    <haveCallWaitingDisable xsi:type="xsd:boolean">false</haveCallWaitingDisable>
    <haveCLID xsi:type="xsd:boolean">false</haveCLID>
    <CLIDParams xsi:type="API:CLIDParams">
        <namePrivacy xsi:type="xsd:boolean">false</namePrivacy>
        <mediaPrivacy xsi:type="xsd:boolean">false</mediaPrivacy>
    </CLIDParams>
    <CLIDPrefs xsi:type="API:CLIDParams">
        <namePrivacy xsi:type="xsd:boolean">false</namePrivacy>
        <mediaPrivacy xsi:type="xsd:boolean">false</mediaPrivacy>
    </CLIDPrefs>
    <haveInstantMessage xsi:type="xsd:boolean">false</haveInstantMessage>
    <haveSharing xsi:type="xsd:boolean">false</haveSharing>
    <collabParams xsi:type="API:CollabParams">
        <haveSendFile xsi:type="xsd:boolean">false</haveSendFile>
        <haveTransferClipboard xsi:type="xsd:boolean">false</haveTransferClipboard>
        <haveSendWebPage xsi:type="xsd:boolean">false</haveSendWebPage>
        <haveShareWhiteboard xsi:type="xsd:boolean">false</haveShareWhiteboard>
    </collabParams>
    <allowedClientsParams xsi:type="API:AllowedClientsParams">
        <haveSoftphone xsi:type="xsd:boolean">false</haveSoftphone>
        <havePellinet xsi:type="xsd:boolean">false</havePellinet>
        <havePellinetSIP xsi:type="xsd:boolean">false</havePellinetSIP>
        <haveMOC xsi:type="xsd:boolean">false</haveMOC>
    </allowedClientsParams>
    <serverURL xsi:type="xsd:string"></serverURL>
    <haveMeetMe xsi:type="xsd:boolean">false</haveMeetMe>
    <meetMeParams xsi:type="API:MeetMeParams">
        <conferenceNumbers xsi:type="xsd:string"></conferenceNumbers>
        <accessCodes xsi:type="xsd:string"></accessCodes>
        <chairPin xsi:type="xsd:string"></chairPin>
        <webCollabURL xsi:type="xsd:string"></webCollabURL>
    </meetMeParams>
    <isDefaultServicePackage xsi:type="xsd:boolean">false</isDefaultServicePackage>
</servicePackage>
)"),
              writtenObject(defaulted<API__ServicePackageEvent>(), "servicePackage"));
}

TEST(WireGoldenTest, telvoxModesTravelAsNumbersNotNames)
{
    API__TelvoxModeList modes = defaulted<API__TelvoxModeList>();
    modes.listMember = {Standard, PBXTelvox};
    EXPECT_EQ(golden(R"(
<modes xsi:type="API:TelvoxModeList">
    <listMember xsi:type="xsd:int">0</listMember>
    <listMember xsi:type="xsd:int">3</listMember>
</modes>)"),
              writtenObject(modes, "modes"));
}

TEST(WireGoldenTest, userPreferencesWithoutRedirectedSourcesKeepTheirEmptyList)
{
    EXPECT_EQ(golden(R"(
<event xsi:type="API:UserPrefsEvent">
    <username xsi:type="xsd:string"></username>
    <rememberPassword xsi:type="xsd:boolean">false</rememberPassword>
    <autoSignIn xsi:type="xsd:boolean">false</autoSignIn>
    <redirectedIMSources xsi:type="API:StringList"></redirectedIMSources>
</event>)"),
              writtenObject(defaulted<API__UserPrefsEvent>(), "event"));
}

TEST(WireGoldenTest, responsesCarryNoTypeAndTheCommandResponseIsEmpty)
{
    Context context;
    API__NoOutputResponse noOutput;
    soap_default_API__NoOutputResponse(context.get(), &noOutput);
    EXPECT_EQ(golden("<API:NoOutputResponse/>"),
              written([&](struct soap *soap) { soap_serialize_API__NoOutputResponse(soap, &noOutput); },
                      [&](struct soap *soap) {
                          return soap_put_API__NoOutputResponse(soap, &noOutput, "API:NoOutputResponse", "");
                      }));

    API__GetNextEventResponse noEvent;
    soap_default_API__GetNextEventResponse(context.get(), &noEvent);
    EXPECT_EQ(golden("<API:GetNextEventResponse/>"),
              written([&](struct soap *soap) { soap_serialize_API__GetNextEventResponse(soap, &noEvent); },
                      [&](struct soap *soap) {
                          return soap_put_API__GetNextEventResponse(soap, &noEvent, "API:GetNextEventResponse", "");
                      }));
}

TEST(WireGoldenTest, aRequestLeavesANullParameterOutAndItsUntypedParameterUntyped)
{
    Context context;
    struct API__Hangup hangup;
    soap_default_API__Hangup(context.get(), &hangup);
    EXPECT_EQ(golden("<API:Hangup/>"),
              written([&](struct soap *soap) { soap_serialize_API__Hangup(soap, &hangup); },
                      [&](struct soap *soap) { return soap_put_API__Hangup(soap, &hangup, "API:Hangup", ""); }));

    struct API__Answer answer;
    soap_default_API__Answer(context.get(), &answer);
    answer.video = true;
    answer.customHeader = L"X-Test: 1";
    EXPECT_EQ(golden(R"(
<API:Answer>
    <video>true</video>
    <customHeader xsi:type="xsd:string">X-Test: 1</customHeader>
</API:Answer>)"),
              written([&](struct soap *soap) { soap_serialize_API__Answer(soap, &answer); },
                      [&](struct soap *soap) { return soap_put_API__Answer(soap, &answer, "API:Answer", ""); }));
}

} // namespace
