// Every schema class written with its put operation and read back with its
// get function: members equal, elements in the order of the class's table.

#include "SchemaTable.h"
#include "SchemaValues.h"
#include "SoapTestSupport.h"

#include "VRQSoap/ClientApiTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

using namespace VRQClientAPI;
using VRQSoapTest::Context;
using VRQSoapTest::expectSame;
using VRQSoapTest::fill;

namespace {

struct SchemaClass
{
    const char *name;
    std::vector<std::string> elements;
    std::function<void()> roundTrip;
    std::function<long()> typeId;
};

// The element names of a class table; a list member stands for its two items.
#define ELEMENT_NAME(member) #member,
std::vector<std::string> elementsOf(std::vector<std::string> names)
{
    std::vector<std::string> elements;
    for (const std::string &name : names) {
        elements.push_back(name);
        if (name == "listMember")
            elements.push_back(name);
    }
    return elements;
}

template <typename T, typename Get>
void roundTrip(const std::string &name, const std::vector<std::string> &elements, Get get)
{
    Context writer;
    T original;
    original.soap_default(writer.get());
    int seed = 1;
    fill(original, seed);
    const std::string xml = writer.write([&](struct soap *soap) {
        original.soap_serialize(soap);
        return original.soap_put(soap, "object", nullptr);
    });
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(elements, VRQSoapTest::childNames(xml));
    EXPECT_EQ(name, VRQSoapTest::rootAttribute(xml, "xsi:type"));

    Context reader;
    T back;
    back.soap_default(reader.get());
    ASSERT_EQ(SOAP_OK, reader.read(xml, [&](struct soap *soap) { return get(soap, &back, "object", nullptr) != nullptr; }))
        << xml;
    expectSame(original, back, name);
}

#define SCHEMA_ENTRY(Class, name, members)                                                                        \
    SchemaClass{name, elementsOf({members}),                                                                      \
                [] { roundTrip<Class>(name, elementsOf({members}), soap_get_##Class); },        \
                [] { return Class().soap_type(); }},
const std::vector<SchemaClass> &schemaClasses()
{
    static const std::vector<SchemaClass> classes = {VRQSOAP_SCHEMA_CLASSES(SCHEMA_ENTRY, ELEMENT_NAME)};
    return classes;
}
#undef SCHEMA_ENTRY

TEST(SchemaRoundTripTest, everyClassReadsBackWhatItWroteInItsTablesOrder)
{
    for (const SchemaClass &schemaClass : schemaClasses()) {
        SCOPED_TRACE(schemaClass.name);
        schemaClass.roundTrip();
    }
}

TEST(SchemaRoundTripTest, everyClassHasATypeIdOfItsOwn)
{
    std::set<long> seen;
    for (const SchemaClass &schemaClass : schemaClasses())
        EXPECT_TRUE(seen.insert(schemaClass.typeId()).second) << schemaClass.name;
}

TEST(SchemaRoundTripTest, anObjectWrittenWhereItsBaseIsDeclaredCarriesItsOwnType)
{
    struct Case
    {
        std::function<API__Event *(struct soap *)> make;
        const char *type;
    };
    const Case cases[] = {
        {[](struct soap *soap) { return soap_new_API__CallHeldEvent(soap); }, "API:CallHeldEvent"},
        {[](struct soap *soap) { return soap_new_API__CollabDoneEvent(soap); }, "API:CollabDoneEvent"},
        {[](struct soap *soap) { return soap_new_API__IMResultEvent(soap); }, "API:IMResultEvent"},
        {[](struct soap *soap) { return soap_new_API__GroupsChangedEvent(soap); }, "API:GroupsChangedEvent"},
        {[](struct soap *soap) { return soap_new_API__Event(soap); }, "API:Event"},
    };
    for (const Case &c : cases) {
        Context context;
        API__GetNextEventResponse response;
        soap_default_API__GetNextEventResponse(context.get(), &response);
        response.event = c.make(context.get());
        const std::string xml = context.write([&](struct soap *soap) {
            soap_serialize_API__GetNextEventResponse(soap, &response);
            return soap_put_API__GetNextEventResponse(soap, &response, "API:GetNextEventResponse", "");
        });
        EXPECT_EQ(c.type, VRQSoapTest::childAttribute(xml, "event", "xsi:type"));

        // Read back through the base class's pointer, the type picks the class.
        Context reader;
        API__GetNextEventResponse back;
        soap_default_API__GetNextEventResponse(reader.get(), &back);
        ASSERT_EQ(SOAP_OK, reader.read(xml, [&](struct soap *soap) {
            return soap_get_API__GetNextEventResponse(soap, &back, "API:GetNextEventResponse", "") != nullptr;
        }));
        ASSERT_NE(nullptr, back.event);
        EXPECT_EQ(response.event->soap_type(), back.event->soap_type()) << c.type;
    }
}

} // namespace
