// Requests read through the dispatcher into the recording remote methods:
// the order of children, unknown and repeated children, defaults, nil,
// texts, references, lists, independent elements and header entries. Each
// row is either a recorded call or the runtime error that refused it.

#include "MemoryConnection.h"
#include "RecordingRemoteMethods.h"
#include "SchemaValues.h"

#include "VRQSoap/ClientApiTypes.h"
#include "Misc/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VRQClientAPI;

namespace RequestReading {

API__DialogId dialog(const char *callId, int lastCseq)
{
    API__DialogId id;
    id.callId = callId;
    id.lastCseq = lastCseq;
    return id;
}

const std::string kDialog = "<callId>c1</callId><lastCseq>5</lastCseq>";
const std::string kDialogText = VRQSoapTest::printed(dialog("c1", 5));

API__Contact contact(const wchar_t *nickname, const wchar_t *group)
{
    API__Contact value;
    value.nickname = nickname;
    value.group = group;
    return value;
}

std::string contactText(const wchar_t *nickname, const wchar_t *group)
{
    return VRQSoapTest::printed(contact(nickname, group));
}

template <typename List, typename... Items>
std::string listText(Items... items)
{
    List list;
    (list.listMember.push_back(items), ...);
    return VRQSoapTest::printed(list);
}

struct Case
{
    const char *name;
    std::string body;
    int error;
    // When served: the operation called and its arguments.
    const char *operation;
    std::vector<std::string> arguments;
    std::string header = std::string();
};

const std::vector<Case> &cases()
{
    static const std::vector<Case> table = {
        {"children in reverse order",
         "<API:StopCollabTask><taskId>77</taskId><cancelOutgoing>true</cancelOutgoing><type>CTWebPush</type>"
         "<dialogId>" + kDialog + "</dialogId></API:StopCollabTask>",
         SOAP_OK, "StopCollabTask", {kDialogText, "4", "true", "77"}},
        {"an unknown child between two members is skipped",
         "<API:StopCollabTask><dialogId>" + kDialog + "</dialogId><extra a=\"1\"><taskId>5</taskId>text</extra>"
         "<taskId>77</taskId></API:StopCollabTask>",
         SOAP_OK, "StopCollabTask", {kDialogText, "0", "false", "77"}},
        {"a second taskId is skipped",
         "<API:StopCollabTask><taskId>1</taskId><taskId>2</taskId></API:StopCollabTask>", SOAP_OK,
         "StopCollabTask", {"null", "0", "false", "1"}},
        {"a missing member keeps its default",
         "<API:StopCollabTask><dialogId>" + kDialog + "</dialogId></API:StopCollabTask>", SOAP_OK,
         "StopCollabTask", {kDialogText, "0", "false", "0"}},
        {"an empty-element request is the reset record", "<API:StopCollabTask/>", SOAP_OK, "StopCollabTask",
         {"null", "0", "false", "0"}},
        {"an enumeration as a number it names",
         "<API:StopCollabTask><type>6</type></API:StopCollabTask>", SOAP_OK, "StopCollabTask",
         {"null", "6", "false", "0"}},
        {"an enumeration as a number no name has",
         "<API:StopCollabTask><type>99</type></API:StopCollabTask>", SOAP_OK, "StopCollabTask",
         {"null", "99", "false", "0"}},
        {"an enumeration text that is no name", "<API:StopCollabTask><type>done</type></API:StopCollabTask>",
         SOAP_TYPE, nullptr, {}},
        {"taskId typed as a string",
         "<API:StopCollabTask><taskId xsi:type=\"xsd:string\">7</taskId></API:StopCollabTask>", SOAP_TYPE, nullptr,
         {}},
        {"a dialog id of an unknown type is read as a dialog id",
         "<API:Hangup><dialogId xsi:type=\"API:NoSuchClass\">" + kDialog + "</dialogId></API:Hangup>", SOAP_OK,
         "Hangup", {kDialogText}},
        {"wide text with character references",
         "<API:SendIM><message>a&lt;b&gt;c&#233;d&amp;</message></API:SendIM>", SOAP_OK, "SendIM",
         {"", "a<b>c\xC3\xA9" "d&"}},
        {"wide text in UTF-8", "<API:SendIM><message>a&lt;b>c\xC3\xA9" "d&amp;</message></API:SendIM>", SOAP_OK,
         "SendIM", {"", "a<b>c\xC3\xA9" "d&"}},
        {"a nil text is empty", "<API:SendIM><contact xsi:nil=\"true\"/><message>m</message></API:SendIM>",
         SOAP_OK, "SendIM", {"", "m"}},
        {"children of a request in any order",
         "<API:SendIM><message>m</message><contact>sip:a@b</contact></API:SendIM>", SOAP_OK, "SendIM",
         {"sip:a@b", "m"}},
        // 2.8's text reader takes a text of any xsi:type.
        {"a text typed as a number", "<API:SendIM><contact xsi:type=\"xsd:int\">1</contact></API:SendIM>", SOAP_OK,
         "SendIM", {"1", ""}},
        {"an integer typed short", "<API:RetrieveMostRecentLists><maxListEntries xsi:type=\"xsd:short\">12"
         "</maxListEntries></API:RetrieveMostRecentLists>", SOAP_OK, "RetrieveMostRecentLists", {"12"}},
        {"an integer typed as a string", "<API:RetrieveMostRecentLists><maxListEntries xsi:type=\"xsd:string\">12"
         "</maxListEntries></API:RetrieveMostRecentLists>", SOAP_TYPE, nullptr, {}},
        {"a hang-up without its dialog id", "<API:Hangup></API:Hangup>", SOAP_OK, "Hangup", {"null"}},
        {"two dialog ids in a hang-up: the first is read",
         "<API:Hangup><dialogId>" + kDialog + "</dialogId><dialogId><callId>c2</callId></dialogId></API:Hangup>",
         SOAP_OK, "Hangup", {kDialogText}},
        {"the untyped video flag with any type",
         "<API:Answer><video xsi:type=\"xsd:string\">true</video></API:Answer>", SOAP_OK, "Answer",
         {"null", "true", ""}},
        {"the untyped video flag with another type",
         "<API:Answer><video xsi:type=\"API:Contact\">1</video></API:Answer>", SOAP_OK, "Answer", {"null", "true", ""}},
        {"the untyped video flag without a type", "<API:Answer><video>true</video></API:Answer>", SOAP_OK, "Answer",
         {"null", "true", ""}},
        {"the untyped tone with any type",
         "<API:SendDTMFTone><tone xsi:type=\"xsd:float\">7</tone></API:SendDTMFTone>", SOAP_OK, "SendDTMFTone",
         {"null", "7"}},
        {"the untyped tone without a type", "<API:SendDTMFTone><tone>9</tone></API:SendDTMFTone>", SOAP_OK,
         "SendDTMFTone", {"null", "9"}},
        {"a quality typed as a string",
         "<API:Activate><quality xsi:type=\"xsd:string\">AQLowQuality</quality></API:Activate>", SOAP_TYPE, nullptr,
         {}},
        {"an operation in another namespace", "<x:Hangup xmlns:x=\"urn:other\"/>", SOAP_NO_METHOD, nullptr, {}},
        {"an operation under the API prefix bound elsewhere", "<API:Hangup xmlns:API=\"urn:other\"/>", SOAP_NO_METHOD,
         nullptr, {}},
        {"an operation differing only in case", "<API:hangup/>", SOAP_NO_METHOD, nullptr, {}},
        {"an operation under another prefix of the API namespace",
         "<c:Hangup xmlns:c=\"urn:quenby:client-api\"><dialogId>" + kDialog + "</dialogId></c:Hangup>", SOAP_OK,
         "Hangup", {kDialogText}},
        {"a request typed as another operation is read as its own",
         "<API:Hangup xsi:type=\"API:Answer\"><dialogId>" + kDialog + "</dialogId><video>true</video></API:Hangup>",
         SOAP_OK, "Hangup", {kDialogText}},
        {"the contacts added, absent", "<API:ModifyContacts/>", SOAP_OK, "ModifyContacts", {"null", "null", "null"}},
        {"the contacts added, empty", "<API:ModifyContacts><added/><removed></removed></API:ModifyContacts>", SOAP_OK,
         "ModifyContacts",
         {VRQSoapTest::printed(API__ContactList()), VRQSoapTest::printed(API__StringList_()), "null"}},
        {"the contacts added, nil", "<API:ModifyContacts><added xsi:nil=\"true\"/></API:ModifyContacts>", SOAP_OK,
         "ModifyContacts", {"null", "null", "null"}},
        {"list items with an unknown element between them",
         "<API:ModifyContacts><removed><listMember>a</listMember><other>x</other><listMember>b</listMember>"
         "</removed></API:ModifyContacts>",
         SOAP_OK, "ModifyContacts", {"null", listText<API__StringList_>(L"a", L"b"), "null"}},
        {"a list whose children are all other elements is empty",
         "<API:ModifyContacts><removed><item>a</item></removed></API:ModifyContacts>", SOAP_OK, "ModifyContacts",
         {"null", VRQSoapTest::printed(API__StringList_()), "null"}},
        {"nil items: an empty text and a reset contact",
         "<API:ModifyContacts><added><listMember xsi:nil=\"true\"/><listMember><nickname>n</nickname></listMember>"
         "</added><removed><listMember/><listMember xsi:nil=\"true\"/></removed></API:ModifyContacts>",
         SOAP_OK, "ModifyContacts",
         {listText<API__ContactList>(API__Contact(), contact(L"n", L"")), listText<API__StringList_>(L"", L""),
          "null"}},
        {"Telvox mode items typed short, and a nil item",
         "<API:Logout/><m id=\"m\" xsi:type=\"API:TelvoxModeList\"><listMember xsi:type=\"xsd:short\">3</listMember>"
         "<listMember xsi:type=\"xsd:byte\">1</listMember><listMember xsi:nil=\"true\"/></m>",
         SOAP_OK, "Logout", {}},
        {"a Telvox mode item that is not an integer",
         "<API:Logout/><m id=\"m\" xsi:type=\"API:TelvoxModeList\"><listMember>three</listMember></m>", SOAP_TYPE,
         nullptr, {}},
        {"a list item referring to an element read as another type",
         "<API:ModifyGroups><added><listMember id=\"x\">a</listMember></added>"
         "<renamed><listMember href=\"#x\"/></renamed></API:ModifyGroups>",
         SOAP_HREF, nullptr, {}},
        // The runtime nullifies the references to such an id and copies it
        // into its id buffer: from that very buffer for a list item's own id.
        {"a list item whose own id an element of another type has",
         "<API:StartConference><conferenceParams xsi:type=\"API:ConferenceParams\"><contact id=\"a\">x</contact>"
         "<participants><listMember id=\"a\"><callId>1</callId></listMember></participants></conferenceParams>"
         "</API:StartConference>",
         SOAP_HREF, nullptr, {}},
        {"two texts with one id", "<API:SendIM><contact id=\"x\">a</contact><message id=\"x\">b</message></API:SendIM>",
         SOAP_DUPLICATE_ID, nullptr, {}},
        {"two objects with one id",
         "<API:SetPresence><presenceInfo id=\"x\"/><contact id=\"x\"><nickname>n</nickname></contact>"
         "</API:SetPresence>",
         SOAP_DUPLICATE_ID, nullptr, {}},
        {"a reference to an id that never comes", "<API:Hangup><dialogId href=\"#nowhere\"/></API:Hangup>",
         SOAP_MISSING_ID, nullptr, {}},
        {"a list item referring to an id that never comes",
         "<API:ModifyGroups><added><listMember href=\"#nowhere\"/></added></API:ModifyGroups>", SOAP_MISSING_ID,
         nullptr, {}},
        {"a header entry to be understood", "<API:Logout/>", SOAP_MUSTUNDERSTAND, nullptr, {},
         "<t:Session xmlns:t=\"urn:t\" SOAP-ENV:mustUnderstand=\"1\">5</t:Session>"},
        {"a header entry to be understood, as true", "<API:Logout/>", SOAP_MUSTUNDERSTAND, nullptr, {},
         "<t:Session xmlns:t=\"urn:t\" SOAP-ENV:mustUnderstand=\"true\">5</t:Session>"},
        {"a header entry that need not be understood", "<API:Logout/>", SOAP_OK, "Logout", {},
         "<t:Session xmlns:t=\"urn:t\" SOAP-ENV:mustUnderstand=\"0\">5</t:Session>"},
        {"a header entry for another actor", "<API:Logout/>", SOAP_OK, "Logout", {},
         "<t:Session xmlns:t=\"urn:t\" SOAP-ENV:mustUnderstand=\"1\" SOAP-ENV:actor=\"urn:someone-else\">5"
         "</t:Session>"},
        {"an element after the request to be understood",
         "<API:Logout/><t:Session xmlns:t=\"urn:t\" SOAP-ENV:mustUnderstand=\"1\">5</t:Session>",
         SOAP_MUSTUNDERSTAND, nullptr, {}},
        {"an unknown independent element is skipped",
         "<API:Logout/><other id=\"o\"><deep><deeper>x</deeper></deep></other>", SOAP_OK, "Logout", {}},
        {"independent elements of simple types that nothing refers to",
         "<API:Logout/><a id=\"a\" xsi:type=\"xsd:string\">s</a><b id=\"b\" xsi:type=\"xsd:boolean\">true</b>"
         "<c id=\"c\" xsi:type=\"xsd:int\">3</c><d id=\"d\" xsi:type=\"xsd:QName\">API:Event</d>"
         "<e xsi:type=\"xsd:long\">4</e>",
         SOAP_OK, "Logout", {}},
        {"an independent enumeration that is no name",
         "<API:Logout/><a id=\"a\" xsi:type=\"API:CollabType\">sometimes</a>", SOAP_TYPE, nullptr, {}},
        {"an independent event with members in reverse order and an extra child",
         "<API:Logout/><e id=\"e\" xsi:type=\"API:CollabTaskDoneEvent\"><doneCode>11</doneCode><x/>"
         "<taskId>3</taskId><dialogId>" + kDialog + "</dialogId></e>",
         SOAP_OK, "Logout", {}},
        {"an independent event with an enumeration that is no name",
         "<API:Logout/><e id=\"e\" xsi:type=\"API:CollabTaskDoneEvent\"><doneCode>done</doneCode></e>", SOAP_TYPE,
         nullptr, {}},
        {"a conference call with its participants",
         "<API:NewCall><newCallParams xsi:type=\"API:ConferenceParams\"><contact>sip:c@d</contact>"
         "<participants><listMember><callId>p1</callId></listMember><listMember><callId>p2</callId></listMember>"
         "</participants><ctFlag>true</ctFlag></newCallParams></API:NewCall>",
         SOAP_OK, "NewCall", {[] {
             API__ConferenceParams params;
             params.contact = L"sip:c@d";
             params.participants.listMember = {dialog("p1", 0), dialog("p2", 0)};
             params.ctFlag = true;
             return VRQSoapTest::printed(params);
         }()}},
        {"call parameters of another type, with participants",
         "<API:NewCall><newCallParams xsi:type=\"API:DialogId\"><contact>sip:c@d</contact>"
         "<participants><listMember><callId>p1</callId></listMember></participants></newCallParams></API:NewCall>",
         SOAP_OK, "NewCall", {[] {
             API__NewCallParams params;
             params.contact = L"sip:c@d";
             return VRQSoapTest::printed(params);
         }()}},
        {"a contact by reference to a later element",
         "<API:SetPresence><contact href=\"#c\"/><presenceInfo><presenceState>PSActive</presenceState>"
         "</presenceInfo></API:SetPresence><c id=\"c\" xsi:type=\"API:Contact\"><nickname>n</nickname>"
         "<group>g</group></c>",
         SOAP_OK, "SetPresence", {[] {
             API__PresenceStatusInfo info;
             info.presenceState = 3;
             return VRQSoapTest::printed(info);
         }(), contactText(L"n", L"g")}},
        {"list items by reference keep their place in the document",
         "<API:ModifyGroups><added><listMember href=\"#c\"/><listMember>a</listMember><listMember href=\"#b\"/>"
         "<listMember href=\"#c\"/><listMember href=\"#z\"/><listMember>d</listMember></added></API:ModifyGroups>"
         "<b id=\"b\" xsi:type=\"xsd:string\">B</b><z id=\"z\" xsi:type=\"xsd:string\">Z</z>"
         "<c id=\"c\" xsi:type=\"xsd:string\">C</c>",
         SOAP_OK, "ModifyGroups", {listText<API__StringList_>(L"C", L"a", L"B", L"C", L"Z", L"d"), "null", "null"}},
        {"a request sent the multi-reference way",
         "<API:ModifyContacts><modified href=\"#m\"/><removed href=\"#r\"/><added href=\"#a\"/></API:ModifyContacts>"
         "<i2 id=\"i2\" xsi:type=\"API:Contact\"><nickname>two</nickname></i2>"
         "<r id=\"r\" xsi:type=\"API:StringList\"><listMember href=\"#s2\"/><listMember href=\"#s1\"/>"
         "<listMember href=\"#s2\"/></r>"
         "<a id=\"a\" xsi:type=\"API:ContactList\"><listMember href=\"#i3\"/><listMember>"
         "<nickname>in place</nickname></listMember><listMember href=\"#i1\"/><listMember href=\"#i2\"/></a>"
         "<s1 id=\"s1\" xsi:type=\"xsd:string\">first</s1><m id=\"m\" xsi:type=\"API:NickNameContactPairList\"/>"
         "<i1 id=\"i1\" xsi:type=\"API:Contact\"><nickname>one</nickname></i1>"
         "<s2 id=\"s2\" xsi:type=\"xsd:string\">second</s2>"
         "<i3 id=\"i3\" xsi:type=\"API:Contact\"><nickname>three</nickname></i3>",
         SOAP_OK, "ModifyContacts",
         {listText<API__ContactList>(contact(L"three", L""), contact(L"in place", L""), contact(L"one", L""),
                                     contact(L"two", L"")),
          listText<API__StringList_>(L"second", L"first", L"second"),
          VRQSoapTest::printed(API__NickNameContactPairList())}},
    };
    return table;
}

class Requests : public ::testing::Test
{
protected:
};

TEST_F(Requests, AreReadAsTheirRowSays)
{
    for (const Case &row : cases()) {
        SCOPED_TRACE(row.name);
        VRQ::Misc::Runtime run; // the row starts with the managers new
        VRQSoapTest::MemoryConnection connection;
        const int error =
            connection.serve(VRQSoapTest::httpPost(VRQSoapTest::envelope(row.body, row.header)));
        EXPECT_EQ(row.error, error) << connection.response();
        const auto &calls = VRQSoapTest::RemoteMethods::instance().calls();
        if (row.error != SOAP_OK) {
            EXPECT_TRUE(calls.empty());
            EXPECT_NE(std::string::npos, connection.response().find("<SOAP-ENV:Fault")) << connection.response();
        } else if (calls.size() != 1) {
            ADD_FAILURE() << calls.size() << " calls";
        } else {
            EXPECT_EQ(row.operation, calls[0].operation);
            EXPECT_EQ(row.arguments, calls[0].arguments);
        }
    }
}

} // namespace RequestReading
