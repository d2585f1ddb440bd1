// What reading a request leaves behind: objects that references share or
// copy, independent elements in the id table, a document type declaration
// passed over, the classes made for an xsi:type, and the fault texts.

#include "MemoryConnection.h"
#include "RecordingRemoteMethods.h"
#include "SoapTestSupport.h"

#include "VRQSoap/ClientApiFaults.h"
#include "VRQSoap/ClientApiTypes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <typeinfo>

using namespace VRQClientAPI;

namespace RequestObjects {

// The fixture needs no SetUp, because the recorder starts empty for each test. A test serves a
// request from memory, then looks at two places: the recorded call, for what the remote method
// received, and the connection's id table, for what was read under an id.
class RequestObjects : public ::testing::Test
{
protected:

    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    // With no call it returns an empty one, so that at() in the test throws instead of reading
    // past the end. The reference points into the recorder's vector and does not outlast another
    // call.
    const VRQSoapTest::RecordedCall &onlyCall()
    {
        const auto &calls = VRQSoapTest::RemoteMethods::instance().calls();
        EXPECT_EQ(1u, calls.size());
        static const VRQSoapTest::RecordedCall none;
        return calls.empty() ? none : calls.front();
    }

    // The object read under `id`, from the connection's id table (which
    // keys an id with its "#").
    static void *objectWithId(VRQSoapTest::MemoryConnection &connection, const std::string &id)
    {
        const soap_ilist *entry = soap_lookup(connection.get(), ('#' + id).c_str());
        // Null when the request had no such id. The pointer has no type, so the test must cast it
        // to the class that the element's xsi:type named.
        return entry ? entry->ptr : nullptr;
    }

    // Returns the connection's soap error code, SOAP_OK for a request that was read and answered.
    int serve(VRQSoapTest::MemoryConnection &connection, const std::string &body)
    {
        return connection.serve(VRQSoapTest::httpPost(VRQSoapTest::envelope(body)));
    }
};

TEST_F(RequestObjects, AnEmbeddedContactByReferenceIsACopyOfTheLaterElement)
{
    VRQSoapTest::MemoryConnection connection;
    // The reference comes before the element it names, so the contact can be filled only once the
    // rest of the body has been read.
    ASSERT_EQ(SOAP_OK, serve(connection, "<API:SetPresence><contact href=\"#c\"/></API:SetPresence>"
                                         "<c id=\"c\" xsi:type=\"API:Contact\"><nickname>n</nickname></c>"));
    const auto *independent = static_cast<API__Contact *>(objectWithId(connection, "c"));
    ASSERT_NE(nullptr, independent);
    // Object 1 is the contact; object 0 is the presence information, which this request leaves
    // out.
    const auto *passed = static_cast<const API__Contact *>(onlyCall().objects.at(1).get());
    EXPECT_NE(independent, passed);
    // The nickname has arrived, so the reference was resolved before the remote method was called.
    EXPECT_EQ(L"n", passed->nickname);
    // Changing the element in the id table must not show in the contact that was passed.
    const_cast<API__Contact *>(independent)->nickname = L"changed";
    EXPECT_EQ(L"n", passed->nickname);
}

TEST_F(RequestObjects, TwoPointersReferringToOneElementShareOneObject)
{
    VRQSoapTest::MemoryConnection connection;
    ASSERT_EQ(SOAP_OK,
              serve(connection, "<API:ModifyGroups><added href=\"#g\"/><removed href=\"#g\"/></API:ModifyGroups>"
                                "<g id=\"g\" xsi:type=\"API:StringList\"><listMember>x</listMember></g>"));
    const auto &call = onlyCall();
    // Checked first, because two null pointers would also compare equal.
    ASSERT_NE(nullptr, call.objects.at(0));
    EXPECT_EQ(call.objects.at(0), call.objects.at(1));
    // The pointers lead to the element's own object in the id table and not to a copy of it.
    EXPECT_EQ(objectWithId(connection, "g"), call.objects.at(0).get());
    // The request has no "renamed", and the pointer for it stays null.
    EXPECT_EQ(nullptr, call.objects.at(2));
}

TEST_F(RequestObjects, ACallParametersPointerTypedAsAConferenceHoldsAConference)
{
    VRQSoapTest::MemoryConnection connection;
    ASSERT_EQ(SOAP_OK, serve(connection, "<API:NewCall><newCallParams xsi:type=\"API:ConferenceParams\">"
                                         "<participants><listMember><callId>p</callId></listMember></participants>"
                                         "</newCallParams></API:NewCall>"));
    // The recorder stored the address of an API__NewCallParams, so the cast goes back to that
    // class before the one to the derived class.
    const auto *params = static_cast<const API__NewCallParams *>(onlyCall().objects.at(0).get());
    ASSERT_NE(nullptr, params);
    // Must be an ASSERT: the static_cast below is valid only if the object really is a conference.
    ASSERT_EQ(typeid(API__ConferenceParams), typeid(*params));
    const auto &participants = static_cast<const API__ConferenceParams *>(params)->participants.listMember;
    ASSERT_EQ(1u, participants.size());
    EXPECT_EQ("p", participants.front().callId);
}

TEST_F(RequestObjects, IndependentElementsAreReadWithTheirMembers)
{
    VRQSoapTest::MemoryConnection connection;
    // Nothing refers to the three elements after the call; they are reached through their ids
    // alone.
    ASSERT_EQ(SOAP_OK,
              serve(connection,
                    "<API:Logout/>"
                    "<m id=\"m\" xsi:type=\"API:TelvoxModeList\"><listMember xsi:type=\"xsd:short\">3</listMember>"
                    "<listMember xsi:nil=\"true\"/><listMember xsi:type=\"xsd:int\">6</listMember></m>"
                    "<e id=\"e\" xsi:type=\"API:CollabTaskDoneEvent\"><doneCode>11</doneCode><x><y/></x>"
                    "<taskId>3</taskId><taskId>4</taskId><dialogId><callId>c</callId></dialogId></e>"
                    "<f id=\"f\" xsi:type=\"API:MSOfficePrefsEvent\"/>"));
    const auto *modes = static_cast<API__TelvoxModeList *>(objectWithId(connection, "m"));
    ASSERT_NE(nullptr, modes);
    // The members may be typed as short or int, and the nil member still takes a place in the
    // list, with the value 0.
    EXPECT_EQ((std::list<int>{3, 0, 6}), modes->listMember);
    const auto *done = static_cast<API__CollabTaskDoneEvent *>(objectWithId(connection, "e"));
    ASSERT_NE(nullptr, done);
    EXPECT_EQ(11, done->doneCode);
    // The first "taskId" counts, and the second, 4, is passed over. The unknown element "x" before
    // it was skipped together with its child.
    EXPECT_EQ(3u, done->taskId);
    EXPECT_EQ("c", done->dialogId.callId);
    const auto *office = static_cast<API__MSOfficePrefsEvent *>(objectWithId(connection, "f"));
    ASSERT_NE(nullptr, office);
    // An empty element leaves all four flags false.
    EXPECT_FALSE(office->quintarsEnabled || office->outlookPluginEnabled || office->directoryIsHide ||
                 office->autoLaunchEnabled);
}

TEST_F(RequestObjects, ADocumentTypeDeclarationIsPassedOverAndItsEntitiesAreNotExpanded)
{
    const std::string secret = ::testing::TempDir() + "soap-entity-secret.txt";
    // The temporary stream is closed at the end of this statement, so the file has its content
    // before the request is served.
    std::ofstream(secret) << "SECRET";
    std::string request = VRQSoapTest::envelope("<API:SendIM><message>a&inner;b&outer;c</message></API:SendIM>");
    const std::string declaration = "<!DOCTYPE SOAP-ENV:Envelope [<!ENTITY inner \"EXPANDED\">"
                                    "<!ENTITY outer SYSTEM \"file://" +
                                    secret + "\">]>";
    // A document type declaration has to stand before the root element.
    request.insert(request.find("<SOAP-ENV:Envelope"), declaration);

    VRQSoapTest::MemoryConnection connection;
    ASSERT_EQ(SOAP_OK, connection.serve(VRQSoapTest::httpPost(request))) << connection.response();
    // The literal expected below is cut after each \x7F because the letters "b" and "c" are
    // hexadecimal digits and would otherwise be taken into the escape.
    const std::string message = onlyCall().arguments.at(1);
    EXPECT_EQ(std::string::npos, message.find("EXPANDED")) << message;
    EXPECT_EQ(std::string::npos, message.find("SECRET")) << message;
    // 2.8 reads a reference to an entity it does not know as U+007F.
    EXPECT_EQ("a\x7F"
              "b\x7F"
              "c",
              message);
    std::remove(secret.c_str());
}

// The class that an element declared as a base becomes, by its xsi:type.
struct Instantiation
{
    // Empty for an element without the attribute.
    const char *xsiType;
    // Further namespace declarations for the element itself; they can rebind a prefix that the
    // enclosing element binds.
    const char *declarations;
    const std::type_info &made;
};

// The prefix counts only through the namespace it is bound to: "c" bound to the API's namespace
// works, while "API" bound to another does not. A name that is unknown, differs in case or belongs
// to a class that is no event is not an error; the element then becomes the declared API__Event.
TEST_F(RequestObjects, AnEventElementBecomesTheClassItsTypeNames)
{
    const Instantiation table[] = {
        {"API:NewCallEvent", "", typeid(API__NewCallEvent)},
        {"c:NewCallEvent", " xmlns:c=\"urn:quenby:client-api\"", typeid(API__NewCallEvent)},
        {"o:NewCallEvent", " xmlns:o=\"urn:other\"", typeid(API__Event)},
        {"API:NewCallEvent", " xmlns:API=\"urn:other\"", typeid(API__Event)},
        {"API:newCallEvent", "", typeid(API__Event)},
        {"API:IMEventBase", "", typeid(API__IMEventBase)},
        {"API:CollabTaskDoneEvent", "", typeid(API__CollabTaskDoneEvent)},
        {"API:Event", "", typeid(API__Event)},
        {"API:Contact", "", typeid(API__Event)},
        {"", "", typeid(API__Event)},
    };
    for (const Instantiation &row : table) {
        SCOPED_TRACE(std::string(row.xsiType) + row.declarations);
        // A new context for each row, so that the head of its object list below is the event of
        // this row.
        VRQSoapTest::Context context;
        API__Event *event = nullptr;
        const std::string type = *row.xsiType ? std::string(" xsi:type=\"") + row.xsiType + "\"" : "";
        // The declarations of the row on the element, inside one that binds the
        // API's namespaces.
        const std::string xml =
            "<w" + VRQSoapTest::namespaceDeclarations() + "><e" + row.declarations + type + "/></w>";
        // The element functions return 0 on success and the reading function a non-null pointer,
        // hence the two negations. The chain opens the wrapper, reads the event and closes the
        // wrapper, stopping at the first failure.
        ASSERT_EQ(SOAP_OK, context.read(xml, [&](struct soap *soap) {
            return !soap_element_begin_in(soap, "w", 0, nullptr) &&
                   soap_in_PointerToAPI__Event(soap, "e", &event, "API:Event") && !soap_element_end_in(soap, "w");
        }));
        ASSERT_NE(nullptr, event);
        EXPECT_EQ(row.made, typeid(*event));
        // The context owns the object under the type id of the class made.
        EXPECT_EQ(event, context.get()->clist->ptr);
        // The context uses this id to choose how it deletes the object, so it must be that of the
        // class made and not of the declared base.
        EXPECT_EQ(event->soap_type(), context.get()->clist->type);
    }
}

TEST_F(RequestObjects, AnIntermediateBaseMakesOnlyItsOwnDerivedClasses)
{
    // An API:NewCallEvent is an event but not derived from this base, so here it falls back to
    // API__IMEventBase, although an element declared as API__Event would become that class.
    const Instantiation table[] = {
        {"API:NewIMEvent", "", typeid(API__NewIMEvent)},
        {"API:NewCallEvent", "", typeid(API__IMEventBase)},
        {"API:IMEventBase", "", typeid(API__IMEventBase)},
    };
    for (const Instantiation &row : table) {
        SCOPED_TRACE(row.xsiType);
        VRQSoapTest::Context context;
        API__IMEventBase *event = nullptr;
        const std::string xml = "<e" + VRQSoapTest::namespaceDeclarations() + " xsi:type=\"" + row.xsiType +
                                "\"><contact>sip:a@b</contact></e>";
        // Passing no object makes the reading function create one; the lambda stores it for the
        // checks and reports success if it is not null.
        ASSERT_EQ(SOAP_OK, context.read(xml, [&](struct soap *soap) {
            return (event = soap_in_API__IMEventBase(soap, "e", nullptr, nullptr)) != nullptr;
        }));
        EXPECT_EQ(row.made, typeid(*event));
        // The inherited member is read in every row, whichever class was made.
        EXPECT_EQ(L"sip:a@b", event->contact);
    }
}

// The fault a refused request is answered with names its cause.
struct FaultCase
{
    const char *body;
    // The code that serve returns, checked apart from the text sent to the client.
    int error;
    const char *text;
};

// Covers a wrong or missing type, an unknown method name (names are case-sensitive), a reference
// to nothing, a reference to an object of another class, and a header-style mustUnderstand on an
// element nobody handles.
TEST_F(RequestObjects, ARefusedRequestIsAnsweredWithTheFaultTextOfItsError)
{
    const FaultCase table[] = {
        {"<API:StopCollabTask><taskId xsi:type=\"xsd:string\">7</taskId></API:StopCollabTask>", SOAP_TYPE,
         "Data type 'xsd:string' mismatch in element 'taskId'"},
        {"<API:StopCollabTask><type>done</type></API:StopCollabTask>", SOAP_TYPE,
         "Data type '' mismatch in element 'type'"},
        {"<API:hangup/>", SOAP_NO_METHOD, "Method 'API:hangup' not implemented"},
        {"<API:Hangup><dialogId href=\"#nowhere\"/></API:Hangup>", SOAP_MISSING_ID,
         "Missing id: referenced data is missing or had to be ignored"},
        {"<API:ModifyGroups><added><listMember id=\"x\">a</listMember></added>"
         "<renamed><listMember href=\"#x\"/></renamed></API:ModifyGroups>",
         SOAP_HREF, "Invalid XML: object reference with href attribute is incompatible with actual object referred to"},
        {"<API:Logout/><t:S xmlns:t=\"urn:t\" SOAP-ENV:mustUnderstand=\"1\"/>", SOAP_MUSTUNDERSTAND,
         "The data in element 't:S' must be understood but cannot be handled"},
    };
    for (const FaultCase &row : table) {
        SCOPED_TRACE(row.body);
        VRQSoapTest::MemoryConnection connection;
        EXPECT_EQ(row.error, serve(connection, row.body));
        // The tags are part of the text searched for, so the fault string must match as a whole
        // and not just contain the expected words.
        EXPECT_NE(std::string::npos,
                  connection.response().find(std::string("<faultstring>") + row.text + "</faultstring>"))
            << connection.response();
        // Of these errors one has a fault code of its own; the others are reported as the
        // client's.
        const char *code = row.error == SOAP_MUSTUNDERSTAND ? "SOAP-ENV:MustUnderstand" : "SOAP-ENV:Client";
        EXPECT_NE(std::string::npos, connection.response().find(std::string("<faultcode>") + code + "</faultcode>"))
            << connection.response();
    }
}

TEST_F(RequestObjects, EveryReadingErrorHasAFaultText)
{
    for (const int error : {SOAP_TAG_MISMATCH, SOAP_TYPE, SOAP_DUPLICATE_ID, SOAP_MISSING_ID, SOAP_HREF,
                            SOAP_MUSTUNDERSTAND, SOAP_EOM, SOAP_NO_TAG, SOAP_NO_METHOD})
        EXPECT_NE(nullptr, VRQSoap::faultFormat(error)) << error;
    // Success and a closed connection have no text, so a caller must expect null from faultFormat.
    EXPECT_EQ(nullptr, VRQSoap::faultFormat(SOAP_OK));
    EXPECT_EQ(nullptr, VRQSoap::faultFormat(SOAP_EOF));
}

} // namespace RequestObjects
