// Every schema class written with its put operation and read back with its
// get function: members equal, elements in the order of the class's table.

#include "SchemaTable.h"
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

namespace {

// Non-default values, different for every member: `seed` counts the members filled.
void fill(std::wstring &value, int &seed) { value = L"w" + std::to_wstring(seed++) + L" \u00e9<&>"; }
void fill(std::string &value, int &seed) { value = "n" + std::to_string(seed++) + " \xc3\xa9"; }
void fill(int &value, int &seed) { value = seed % 2 ? seed : -seed; ++seed; }
void fill(unsigned int &value, int &seed) { value = 4000000000u + static_cast<unsigned int>(seed++); }
void fill(ULONG64 &value, int &seed) { value = 18000000000000000000ull + static_cast<ULONG64>(seed++); }
void fill(bool &value, int &seed) { value = true, ++seed; }
void fill(time_t &value, int &seed) { value = 1700000000 + seed++; }
template <typename T> void fill(std::list<T> &list, int &seed);

#define DECLARE_FILL(Class, name, members) void fill(Class &object, int &seed);
VRQSOAP_SCHEMA_CLASSES(DECLARE_FILL, )
#undef DECLARE_FILL

#define FILL_MEMBER(member) fill(object.member, seed);
#define DEFINE_FILL(Class, name, members)                                                                         \
    void fill(Class &object, int &seed)                                                                         \
    {                                                                                                             \
        (void)object, (void)seed;                                                                                 \
        members                                                                                                   \
    }
VRQSOAP_SCHEMA_CLASSES(DEFINE_FILL, FILL_MEMBER)
#undef DEFINE_FILL

template <typename T> void fill(std::list<T> &list, int &seed)
{
    list.assign(2, T());
    for (T &item : list)
        fill(item, seed);
}

// Member by member, naming the path of the first difference.
template <typename T> void expectSame(const T &expected, const T &actual, const std::string &path)
{
    EXPECT_EQ(expected, actual) << path;
}
template <typename T> void expectSame(const std::list<T> &expected, const std::list<T> &actual, const std::string &path);

#define DECLARE_SAME(Class, name, members) void expectSame(const Class &, const Class &, const std::string &);
VRQSOAP_SCHEMA_CLASSES(DECLARE_SAME, )
#undef DECLARE_SAME

#define SAME_MEMBER(member) expectSame(expected.member, actual.member, path + "." #member);
#define DEFINE_SAME(Class, name, members)                                                                         \
    void expectSame(const Class &expected, const Class &actual, const std::string &path)                          \
    {                                                                                                             \
        (void)expected, (void)actual, (void)path;                                                                 \
        members                                                                                                   \
    }
VRQSOAP_SCHEMA_CLASSES(DEFINE_SAME, SAME_MEMBER)
#undef DEFINE_SAME

template <typename T> void expectSame(const std::list<T> &expected, const std::list<T> &actual, const std::string &path)
{
    ASSERT_EQ(expected.size(), actual.size()) << path;
    auto item = actual.begin();
    for (const T &expectedItem : expected)
        expectSame(expectedItem, *item++, path + "[]");
}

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
